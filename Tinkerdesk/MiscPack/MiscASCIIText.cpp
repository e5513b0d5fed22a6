/*
 * Builds the strings shown by the ASCII table and the Unicode grid from rows, modes, counts and
 * block bounds passed in. Each function works from its arguments and constants alone and keeps no
 * state, so calls may come in any order. Functions that take a mode test for unicode and treat any
 * other value as ASCII. The card functions return two row lists, left column first, while the
 * status functions fill a StatusLineValues whose trailing hint is always set.
 */
#include "Tinkerdesk/MiscPack/MiscASCIIText.h"

namespace tinkerdesk {

// Both views point at string literals, so they stay valid for the whole run. These are the stored
// raw values: changing the spelling here would stop an already stored choice from matching.
std::string_view rawValue(MiscASCIIMode mode) noexcept {
    return mode == MiscASCIIMode::unicode ? std::string_view("Unicode") : std::string_view("ASCII");
}

namespace MiscPackText {

QString asciiPrompt(MiscASCIIMode mode) {
    return mode == MiscASCIIMode::unicode ? QStringLiteral("Search: snowman, arrow, U+1F600, \u00E9")
                                          : QStringLiteral("Filter: 65, 0x1B, LF, tab, A");
}

QString asciiQueryLabel(MiscASCIIMode mode) {
    return mode == MiscASCIIMode::unicode ? QStringLiteral("Search Unicode characters")
                                          : QStringLiteral("Filter ASCII table");
}

QString asciiNoMatch(const QString& query) {
    return QStringLiteral("No ASCII character matches \u201C") + query + QStringLiteral("\u201D");
}

// The total is a fixed 128 and is not taken from the table, so visible is expected to lie between
// 0 and 128.
QString asciiCount(std::size_t visible) { return QStringLiteral("%1 of 128").arg(visible); }

QString asciiNameCell(const ASCIITableRow& row) {
    QString text = qt(row.name);
    if (!row.caret.empty()) text += QStringLiteral("  ") + qt(row.caret);
    return text;
}

QString asciiCopyText(const ASCIITableRow& row, ASCIICopy what) {
    switch (what) {
    case ASCIICopy::character:
        // Built from the code instead of the glyph field, so code 10 gives a real line feed and
        // code 32 a real space. The rows left over copy their glyph.
        if (row.isControl || row.code == 32) return QString(QChar(static_cast<char16_t>(row.code)));
        return qt(row.glyph);
    case ASCIICopy::decimal: return QString::number(row.code);
    case ASCIICopy::hex: return qt(row.hex);
    case ASCIICopy::html: return qt(row.html);
    case ASCIICopy::escape: return qt(row.escape);
    }
    // Reached only by a value outside the enum. Leaving out a default case lets a compiler warn
    // when a new enumerator is not handled.
    return {};
}

std::array<std::vector<Row>, 2> asciiCardColumns(const ASCIITableRow& row) {
    return {std::vector<Row>{{QStringLiteral("Decimal"), QString::number(row.code)},
                             {QStringLiteral("Hex"), qt(row.hex)},
                             {QStringLiteral("Octal"), qt(row.octal)}},
            std::vector<Row>{{QStringLiteral("Binary"), qt(row.binary)},
                             {QStringLiteral("HTML"), qt(row.html)},
                             {QStringLiteral("Escape"), qt(row.escape)}}};
}

// The result is one character but not always one QChar: U+1F600 becomes a surrogate pair, so its
// size() is 2.
QString scalarText(char32_t scalar) { return QString::fromUcs4(&scalar, 1); }

// The Character row goes through the scalar and not the glyph field, so it is filled even where
// glyphLabel falls back to its dot. Decimal is the scalar as a number: U+1F600 gives 128512.
std::array<std::vector<Row>, 2> unicodeCardColumns(const UnicodeCharRow& row) {
    return {std::vector<Row>{{QStringLiteral("Character"), scalarText(row.scalar)},
                             {QStringLiteral("UTF-8"), qt(row.utf8)},
                             {QStringLiteral("UTF-16"), qt(row.utf16)},
                             {QStringLiteral("Block"), qt(row.block), false}},
            std::vector<Row>{{QStringLiteral("HTML"), qt(row.html)},
                             {QStringLiteral("Swift"), qt(row.swift)},
                             {QStringLiteral("JS / JSON"), qt(row.js)},
                             {QStringLiteral("Decimal"), QString::number(static_cast<std::uint32_t>(row.scalar))}}};
}

bool unicodeSearching(const QString& query) { return !query.trimmed().isEmpty(); }

// QString::number writes lower-case hex without padding, hence toUpper: 0x2C00 would otherwise
// read "2c00", and a start of 0 is just "0".
QString blockStart(const UnicodeBlockInfo& block) {
    return QString::number(static_cast<std::uint32_t>(block.start), 16).toUpper();
}

GridHeader unicodeGridHeader(bool searching, std::size_t count, const UnicodeBlockInfo& block) {
    // The block is ignored while searching. A count of 499 reads "499 characters" and 500 reads
    // "500+ characters", because a count at the limit may stand for a list that was cut off there.
    if (searching)
        return {QStringLiteral("Results"),
                QStringLiteral("%1%2 characters")
                    .arg(count)
                    .arg(count >= ASCIIWords::searchLimit ? QStringLiteral("+") : QString())};
    return {qt(block.name), QStringLiteral("U+") + blockStart(block) + QStringLiteral("\u2013U+") +
                                QString::number(static_cast<std::uint32_t>(block.end), 16).toUpper()};
}

// The query is used only while searching; otherwise the empty grid belongs to a block and the text
// names no query.
QString unicodeNoResults(bool searching, const QString& query) {
    return searching ? QStringLiteral("No character matches \u201C") + query + QStringLiteral("\u201D in the common blocks")
                     : QStringLiteral("No assigned characters");
}

QString glyphLabel(const UnicodeCharRow& row) { return row.glyph.empty() ? QStringLiteral("\u00B7") : qt(row.glyph); }

QString glyphTooltip(const UnicodeCharRow& row) {
    return qt(row.codePoint) + QLatin1Char(' ') + qt(row.name) + QStringLiteral(" \u2014 click to copy");
}

QString glyphAxLabel(const UnicodeCharRow& row) { return qt(row.name) + QStringLiteral(", ") + qt(row.codePoint); }

StatusLineValues unicodeStatus(const std::optional<UnicodeCharRow>& selected) {
    StatusLineValues values;
    // Without a selection the ok part keeps its default and only the trailing hint is filled in.
    if (selected) values.ok = qt(selected->codePoint) + QStringLiteral(" copied \u00B7 ") + qt(selected->name);
    values.trailing = ASCIIWords::unicodeTrailing;
    return values;
}

StatusLineValues asciiStatus(std::size_t visible) {
    StatusLineValues values;
    values.ok = asciiCount(visible);
    values.trailing = ASCIIWords::asciiTrailing;
    return values;
}

}  // namespace MiscPackText

}  // namespace tinkerdesk
