#pragma once
// The words of the SCSS / LESS formatter screen: the dialect chip, the pane
// titles, the size saving of a minified sheet and the status line. Pure
// functions of the screen's state, so they are tested without widgets.

#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>

#include "Tinkerdesk/Chrome/StatusLine.h"
#include "TinkerdeskKit/WebDocs/SCSSFormatter.h"

namespace tinkerdesk {

namespace WebPackSettings {
inline const QString scssFormatMinify = QStringLiteral("scssFormat.minify");
inline const QString scssFormatIndent = QStringLiteral("scssFormat.indent");
inline const QString scssFormatBlankLines = QStringLiteral("scssFormat.blankLines");
inline const QString scssFormatExpandMaps = QStringLiteral("scssFormat.expandMaps");
inline const QString scssFormatKeepBang = QStringLiteral("scssFormat.keepBang");
}  // namespace WebPackSettings

namespace WebSCSSText {

// The indentation choices of the picker, in order: 0 stands for a tab.
inline constexpr std::array<int, 3> indentChoices{2, 4, 0};
inline constexpr int defaultIndent = 2;
QString indentLabel(int indent);  // "2 Spaces", "4 Spaces", "Tab"
// A stored indentation that is none of the choices reads as the default, so
// a hand-edited settings file cannot ask the beautifier for a million spaces.
int validIndent(std::int64_t stored);

// "SCSS", "LESS", "CSS".
QString dialectLabel(SCSSDialect dialect);

// 0 for an empty output, else one more than its line feeds.
int lineCount(std::string_view output);

// (1 − output ∕ input) × 100 truncated towards zero; 0 for an empty input.
std::int64_t savingPercent(std::int64_t inputBytes, std::int64_t outputBytes);
// "12 KB → 8 KB (−33%)"; a larger output reads "(+4%)".
QString savingText(std::int64_t inputBytes, std::int64_t outputBytes);

QString outputTitle(bool minify);            // "Minified", "Formatted"
QString outputAccessibleLabel(bool minify);  // "Minified stylesheet", "Formatted stylesheet"
QString trailing(bool minify);

// What the status line shows for the last applied result, measured against
// the current input's UTF-8 size.
StatusLineValues statusValues(const std::optional<SCSSFormatResult>& result, bool minify, std::int64_t inputBytes,
                              int lineCount);

inline const QString modeLabel = QStringLiteral("Mode");
inline const QString beautifyTitle = QStringLiteral("Beautify");
inline const QString minifyTitle = QStringLiteral("Minify");
inline const QString indentTitle = QStringLiteral("Indent");
inline const QString optionsHelp = QStringLiteral("Options");
inline const QString keepBangTitle = QStringLiteral("Keep /*! Comments");
inline const QString blankLinesTitle = QStringLiteral("Blank Line Between Rules");
inline const QString expandMapsTitle = QStringLiteral("One Map Entry Per Line");
inline const QString dialectSymbol = QStringLiteral("wand.and.stars");
inline const QString dialectHelp =
    QStringLiteral("Detected from the syntax ($variables, @mixin / @include, @var:, .mixin(), guards\u2026)");
inline const QString inputTitle = QStringLiteral("SCSS / LESS");
inline const QString inputAccessibleLabel = QStringLiteral("Stylesheet input");
inline const QString placeholder = QStringLiteral("SCSS and LESS \u00B7 indented .sass isn't supported");

}  // namespace WebSCSSText

}  // namespace tinkerdesk
