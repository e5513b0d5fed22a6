#pragma once
// The words of the SQL, XML and web formatter screens, as pure functions of
// their states' values: tab and pane titles, accessible names, the pickers'
// choices and the status line's texts.

#include <QString>

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>
#include <utility>

#include "Tinkerdesk/Chrome/StatusLine.h"
#include "Tinkerdesk/CodeFormat/CodeFormatStates.h"
#include "TinkerdeskKit/Text/SQLFormatter.h"
#include "TinkerdeskKit/Text/SyntaxHighlighter.h"
#include "TinkerdeskKit/Transforms/SourceError.h"
#include "TinkerdeskKit/WebDocs/WebTool.h"

namespace tinkerdesk::CodeFormatText {

// --- Shared by the three screens

inline const QString modeLabel = QStringLiteral("Mode");
inline const QString formatTab = QStringLiteral("Format");
inline const QString beautifyTab = QStringLiteral("Beautify");
inline const QString minifyTab = QStringLiteral("Minify");
inline const QString indentTitle = QStringLiteral("Indent");

// A choice of a picker: its label and the value it stands for.
template <class Value>
using Choice = std::pair<const char*, Value>;

// SQL indents by spaces only; XML and web also by tab (0).
inline constexpr std::array<Choice<int>, 2> sqlIndentChoices = {{{"2 Spaces", 2}, {"4 Spaces", 4}}};
inline constexpr std::array<Choice<int>, 3> indentChoices = {{{"2 Spaces", 2}, {"4 Spaces", 4}, {"Tab", 0}}};

// The index of the choice holding value, or -1 for none.
template <class Value, std::size_t N>
int choiceIndex(const std::array<Choice<Value>, N>& choices, const Value& value) {
    for (std::size_t i = 0; i < N; ++i)
        if (choices[i].second == value) return static_cast<int>(i);
    return -1;
}

// The number of lines of the text that hold something: the pieces between
// line feeds that are not empty.
std::size_t nonEmptyLineCount(std::string_view text);

// --- SQL

inline const QString keywordsTitle = QStringLiteral("Keywords");
inline constexpr std::array<Choice<SQLKeywordCase>, 3> keywordChoices = {
    {{"UPPER", SQLKeywordCase::upper}, {"lower", SQLKeywordCase::lower}, {"Preserve", SQLKeywordCase::preserve}}};
inline const QString sqlInputTitle = QStringLiteral("SQL");
inline const QString sqlInputLabel = QStringLiteral("SQL input");
inline const QString sqlTrailing = QStringLiteral("strings, comments & quoted names kept verbatim");

QString sqlOutputTitle(bool minify);   // "Formatted", "Minified"
QString sqlOutputLabel(bool minify);   // "Formatted SQL", "Minified SQL"
// N + " lines" for an output that is not empty ("1 lines" too).
std::optional<QString> sqlSuccess(const LocatedOutcome& output);
StatusLineValues sqlStatus(const LocatedOutcome& output);

// --- XML

inline const QString keepCommentsTitle = QStringLiteral("Keep comments");
inline const QString xmlInputTitle = QStringLiteral("XML");
inline const QString xmlInputLabel = QStringLiteral("XML input");
inline const QString wellFormed = QStringLiteral("Well-formed");

QString xmlOutputTitle(bool minify);  // "Formatted", "Minified"
QString xmlOutputLabel(bool minify);  // "Formatted XML", "Minified XML"
// "validated by libxml2 · external entities off · depth ≤ 256"
QString xmlTrailing();
// "Well-formed" for an output that is not empty and has no error.
std::optional<QString> xmlSuccess(const LocatedOutcome& output);
StatusLineValues xmlStatus(const LocatedOutcome& output);

// --- Web

inline const QString languageTitle = QStringLiteral("Language");
inline const QString autoLanguage = QStringLiteral("Auto");
inline const QString webInputLabel = QStringLiteral("Code input");
inline const QString webOutputLabel = QStringLiteral("Formatted code");
inline const QString asiTrailing = QStringLiteral("newlines kept where ASI needs them");
// The picker's languages after "Auto" and its divider.
inline constexpr std::array<WebLanguage, 3> languageChoices = {WebLanguage::html, WebLanguage::css,
                                                               WebLanguage::javascript};

QString languageName(WebLanguage language);  // "HTML", "CSS", "JavaScript"
SyntaxLanguage highlight(WebLanguage language);
QString webOutputTitle(bool minify);  // "Beautified", "Minified"
// The pill with the detected language shows while the language is
// detected and there is text to detect it in.
bool showsDetectionPill(const std::optional<WebLanguage>& chosen, bool inputEmpty);
// The size comparison: "2 KB → 1 KB (50%)"; empty for an empty input.
QString sizeComparison(std::size_t inputBytes, std::size_t outputBytes);
// ASI's hint while JavaScript is minified.
std::optional<QString> webTrailing(WebLanguage used, bool minify);
StatusLineValues webStatus(const WebOutput& output, std::size_t inputBytes, bool minify);

}  // namespace tinkerdesk::CodeFormatText
