#pragma once
// The curl screen's words: the target titles and colouring, the request
// summary's counts and notes, and the Run button's help.

#include <QString>

#include "TinkerdeskKit/Text/SyntaxHighlighter.h"
#include "TinkerdeskKit/Web/CurlCode.h"
#include "TinkerdeskKit/Web/CurlTool.h"

namespace tinkerdesk::CurlText {

inline const QString inputTitle = QStringLiteral("curl command");
inline const QString outputAccessibleLabel = QStringLiteral("Generated code");
inline const QString runTitle = QStringLiteral("Run");
inline const QString runSymbol = QStringLiteral("play.fill");
inline const QString runHelp = QStringLiteral("Send this request and show the response (Ctrl+Return)");
inline const QString notesSymbol = QStringLiteral("info.circle");

// "Swift URLSession", "JavaScript fetch", "Python requests": the tab and the
// output pane's title.
QString targetTitle(CurlTarget target);
SyntaxLanguage outputLanguage(CurlTarget target);

// "2 headers · body 54 bytes · 1 form fields": the header count, the body's
// size when there is a body, the form fields when there are any.
QString summaryCounts(const CurlRequest& request);
// "Not translated: -o out.json, --max-time 5", or empty when every option was
// translated (the screen then shows no info symbol).
QString notesHelp(const CurlRequest& request);
// The summary read as one element: method, address, counts and the notes.
QString summaryAccessibilityLabel(const CurlRequest& request);

}  // namespace tinkerdesk::CurlText
