#pragma once
// The string inspector screen's words and derived values, as pure
// functions tested without widgets: the statistics cells, the graphemes
// header detail, and what each character row shows.

#include <QString>

#include <cstddef>
#include <vector>

#include "Tinkerdesk/StringInspector/StringInspectorState.h"

namespace tinkerdesk::StringInspectorText {

struct StatCell {
    QString label;
    QString value;
    bool highlighted = false;
    friend bool operator==(const StatCell&, const StatCell&) = default;
};
// The nine cells in order: "Characters" … "Line endings".
std::vector<StatCell> statCells(const StringStats& stats);

// "12", or "first 2000" once the rows reach the limit.
QString graphemesDetail(std::size_t count);

bool hasInvisible(const GraphemeInfo& info);
// What the Char column draws: the character itself, or "␠", "⇥", "⏎" or
// "◌" for a space, a tab, a line break and anything invisible.
QString displayGlyph(const GraphemeInfo& info);
// "U+1F469 U+200D U+1F4BB".
QString codePoints(const GraphemeInfo& info);
// "WOMAN + ZERO WIDTH JOINER + PERSONAL COMPUTER".
QString names(const GraphemeInfo& info);
// One line per scalar ("U+00E9 LATIN SMALL LETTER E WITH ACUTE — Letter,
// lowercase"), and "UTF-8: C3 A9" last when that column is hidden.
QString nameToolTip(const GraphemeInfo& info, bool showUTF8);
// What assistive technologies read for a row, as one element.
QString rowAccessibleLabel(const GraphemeInfo& info);

// The row's background: an orange tint for an invisible scalar, else a
// faint one on odd rows (zebra), else none.
enum class RowTint { invisible, zebra, none };
RowTint rowTint(const GraphemeInfo& info);

bool removeEnabled(const InspectorOutput& output);
// The UTF-8 column needs a table at least this wide.
inline constexpr int utf8ColumnMinimumWidth = 580;
inline bool showsUTF8(int tableWidth) { return tableWidth >= utf8ColumnMinimumWidth; }

// The columns' widths; the Name column takes what is left, at least its
// minimum.
inline constexpr int numberWidth = 44;
inline constexpr int charWidth = 56;
inline constexpr int codePointsWidth = 150;
inline constexpr int nameMinimumWidth = 100;
inline constexpr int utf8Width = 140;

inline const QString copyRevealedTitle = QStringLiteral("Copy Revealed");
inline const QString copyRevealedHelp = QString::fromUtf8("Copy with invisible characters shown as \u27E8U+200B\u27E9");
inline const QString removeInvisiblesTitle = QStringLiteral("Remove Invisibles");
inline const QString inputTitle = QStringLiteral("Text");
inline const QString inputAccessibleLabel = QStringLiteral("Text to inspect");
inline const QString graphemesTitle = QStringLiteral("Graphemes");
inline const QString numberTitle = QStringLiteral("#");
inline const QString charTitle = QStringLiteral("Char");
inline const QString codePointsTitle = QStringLiteral("Code points");
inline const QString nameTitle = QStringLiteral("Name");
inline const QString utf8Title = QStringLiteral("UTF-8");

}  // namespace tinkerdesk::StringInspectorText
