#pragma once
// The QR reader's words: pure functions of the reader's state, tested in
// tables without widgets.

#include <QString>

#include <functional>
#include <optional>
#include <vector>

#include "Tinkerdesk/QR/QRReaderState.h"

namespace tinkerdesk::QRText {

inline const QString readTab = QStringLiteral("Read");
inline const QString generateTab = QStringLiteral("Generate");
inline const QString modeTabsLabel = QStringLiteral("QR mode");

inline const QString pasteTitle = QStringLiteral("Paste Image");
inline const QString pasteSymbol = QStringLiteral("doc.on.clipboard");
inline const QString pasteHelp = QStringLiteral("Decode the image on the clipboard (Ctrl+V)");
inline const QString openTitle = QStringLiteral("Open Image\u2026");
inline const QString openSymbol = QStringLiteral("photo");
inline const QString captureTitle = QStringLiteral("Capture from Screen\u2026");
inline const QString captureSymbol = QStringLiteral("viewfinder");
inline const QString captureHelp = QStringLiteral("Drag over a code anywhere on screen");
inline const QString captureUnavailableHelp =
    QStringLiteral("Screen capture needs the desktop's screenshot portal or an X11 session.");
inline const QString clearTitle = QStringLiteral("Clear");

inline const QString imageHint = QStringLiteral("Paste, drop or capture an image of a code");
inline const QString imageHintSymbol = QStringLiteral("qrcode.viewfinder");
inline const QString imageAccessibleName = QStringLiteral("Image being read");
inline const QString dropAreaName = QStringLiteral("Image drop area");

inline const QString resultsTitle = QStringLiteral("Decoded");
inline const QString waitingHint = QStringLiteral("Codes found in the image appear here");
inline const QString waitingSymbol = QStringLiteral("text.viewfinder");
inline const QString noCodeHint = QStringLiteral("No code found in this image");
inline const QString noCodeSymbol = QStringLiteral("questionmark.square.dashed");
inline const QString permissionSymbol = QStringLiteral("lock.shield");
inline const QString permissionTitle = QStringLiteral("Allow screenshots to capture");
inline const QString permissionHint = QStringLiteral("Paste and drop work without it.");

inline const QString clipboardMessage =
    QStringLiteral("The clipboard has no image. Copy a screenshot of the code (Print Screen), then paste.");

// Named apart from the generator's copyTitle ("Copy Image") in the same
// namespace: two inline variables of one name are one variable to the linker.
inline const QString copyPayloadTitle = QStringLiteral("Copy");
inline const QString copyPasswordTitle = QStringLiteral("Copy Password");
inline const QString openLinkTitle = QStringLiteral("Open Link\u2026");
inline const QString openLinkQuestion = QStringLiteral("Open this link in your browser?");
inline const QString openButton = QStringLiteral("Open");
inline const QString cancelButton = QStringLiteral("Cancel");

// The header's detail: "2 codes" from two results on, none below.
std::optional<QString> resultsDetail(std::size_t count);

// What the results pane's body shows.
enum class Body { results, waiting, noCode, permission, error };
Body body(const QRReaderState::Status& status, bool hasResults);

// "Detected as URL".
QString badgeAccessibleName(const QRPayloadKind& kind);
// "Open in JSON Formatter", or none without a tool.
std::optional<QString> openInToolTitle(const std::optional<Tool>& tool);
// The Wi-Fi password to offer, when there is a non-empty one.
std::optional<QString> wifiPassword(const QRPayloadKind& kind);
// The link to offer for a URL payload.
std::optional<QString> link(const QRPayloadKind& kind);
// The payload as shown: at most maxLines lines, an ellipsis closing the last
// one when more follow, each line passed through fit.
QString payloadLines(const QString& payload, int maxLines, const std::function<QString(const QString&)>& fit);
// Whether copying the payload conceals it on the clipboard.
bool concealsPayload(const QRReadResult& result);

}  // namespace tinkerdesk::QRText
