#pragma once
// The ASCII table and Unicode browser's words: the two modes and their
// stored raw values, the query field's prompt, the empty hints, the status
// lines, the copy texts, the detail cards' rows, the block list's start,
// the grid header and a glyph square's tooltip and spoken name. Pure
// functions, no widgets.

#include <QString>

#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "Tinkerdesk/Chrome/StatusLine.h"
#include "Tinkerdesk/MiscPack/MiscPackText.h"
#include "TinkerdeskKit/Misc/ASCIITable.h"

namespace tinkerdesk {

enum class MiscASCIIMode { ascii, unicode };
inline constexpr std::array<MiscASCIIMode, 2> allMiscASCIIModes = {MiscASCIIMode::ascii, MiscASCIIMode::unicode};
std::string_view rawValue(MiscASCIIMode mode) noexcept;

namespace MiscPackText {

namespace ASCIIWords {
inline const QString copyTableTitle = QStringLiteral("Copy Table");
inline const QString copyTableSymbol = QStringLiteral("tablecells");
inline const QString copyTableHelp = QStringLiteral("Copy the visible rows as tab-separated text");
inline const QString tableLabel = QStringLiteral("ASCII table");
inline const QString blocksLabel = QStringLiteral("Unicode blocks");
inline const QString asciiTrailing = QStringLiteral("double-click copies the character \u00B7 right-click for more");
inline const QString unicodeTrailing = QStringLiteral("click a character to copy it");
inline const QString asciiEmptySymbol = QStringLiteral("character");
inline const QString unicodeEmptySymbol = QStringLiteral("character.magnify");
inline const QString glyphHint = QStringLiteral("Copies the character");
inline const QStringList columnTitles = {QStringLiteral("Dec"),    QStringLiteral("Hex"),  QStringLiteral("Oct"),
                                         QStringLiteral("Binary"), QStringLiteral("Char"), QStringLiteral("HTML"),
                                         QStringLiteral("Escape"), QStringLiteral("Name")};
inline const QStringList menuTitles = {QStringLiteral("Copy Character"), QStringLiteral("Copy Decimal"),
                                       QStringLiteral("Copy Hex"), QStringLiteral("Copy HTML Entity"),
                                       QStringLiteral("Copy Escape")};
inline constexpr int queryIdealWidth = 260;
inline constexpr int asciiLabelWidth = 64;
inline constexpr int unicodeLabelWidth = 72;
inline constexpr std::size_t searchLimit = 500;
inline constexpr std::size_t blockLimit = 4096;
}  // namespace ASCIIWords

QString asciiPrompt(MiscASCIIMode mode);
QString asciiQueryLabel(MiscASCIIMode mode);
// "No ASCII character matches “{query}”", the query as typed.
QString asciiNoMatch(const QString& query);
// "{visible} of 128".
QString asciiCount(std::size_t visible);
// The name, then two spaces and the caret notation when there is one.
QString asciiNameCell(const ASCIITableRow& row);

// What each copy action of a row copies; a control copies its own
// character (a real tab for 9), the space row one space.
enum class ASCIICopy { character, decimal, hex, html, escape };
inline constexpr std::array<ASCIICopy, 5> allASCIICopies = {ASCIICopy::character, ASCIICopy::decimal, ASCIICopy::hex,
                                                          ASCIICopy::html, ASCIICopy::escape};
QString asciiCopyText(const ASCIITableRow& row, ASCIICopy what);

// The card's two columns: Decimal, Hex, Octal | Binary, HTML, Escape.
std::array<std::vector<Row>, 2> asciiCardColumns(const ASCIITableRow& row);
// Character, UTF-8, UTF-16, Block | HTML, Swift, JS / JSON, Decimal.
std::array<std::vector<Row>, 2> unicodeCardColumns(const UnicodeCharRow& row);

// The query counts as a search when not blank.
bool unicodeSearching(const QString& query);
// A block's start as the list shows it: "80".
QString blockStart(const UnicodeBlockInfo& block);
// The grid's header: "Results" and "{n} characters" ("500+ characters"
// at the cap), or the block's name and "U+80–U+FF".
struct GridHeader {
    QString title;
    QString detail;
    friend bool operator==(const GridHeader&, const GridHeader&) = default;
};
GridHeader unicodeGridHeader(bool searching, std::size_t count, const UnicodeBlockInfo& block);
// The hint of an empty grid.
QString unicodeNoResults(bool searching, const QString& query);
QString glyphLabel(const UnicodeCharRow& row);    // the glyph, "·" when it has none
QString glyphTooltip(const UnicodeCharRow& row);  // "U+00E9 name — click to copy"
QString glyphAxLabel(const UnicodeCharRow& row);  // "name, U+00E9"
QString scalarText(char32_t scalar);              // the character of the scalar
// "{codePoint} copied · {name}", or none.
StatusLineValues unicodeStatus(const std::optional<UnicodeCharRow>& selected);
StatusLineValues asciiStatus(std::size_t visible);

}  // namespace MiscPackText

}  // namespace tinkerdesk
