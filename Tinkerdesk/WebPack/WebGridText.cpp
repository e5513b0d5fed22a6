/*
 * Turns grid layouts, track titles and brush chips into the strings the grid builder shows or
 * gives to assistive technology. The functions keep no state, so the same input gives the same
 * text. Button texts are derived from one plural title through noun(), and the chip texts treat
 * the chip "." as the eraser.
 */
#include "Tinkerdesk/WebPack/WebGridText.h"

#include <QStringList>

namespace tinkerdesk::WebGridText {

namespace {
QString capitalised(const QString& text) { return text.isEmpty() ? text : text.left(1).toUpper() + text.mid(1); }
}  // namespace

// The column count is the size of the layout's own column list, also while autoColumns is set.
QString summary(const CSSGridLayout& layout) {
    return QStringLiteral("%1 × %2 grid · %3 areas")
        .arg(layout.columns.size())
        .arg(layout.rows.size())
        .arg(layout.areaNames().size());
}

QString hint(const CSSGridLayout& layout) {
    return layout.autoColumns ? QStringLiteral("auto-fill: preview shows 4 columns")
                              : QStringLiteral("drag on the grid to paint areas");
}

// An empty result covers two cases: no cell is named, so validation is not run, or validation
// found nothing to report.
std::optional<QString> areaProblem(const CSSGridLayout& layout) {
    if (!layout.hasAreas()) return std::nullopt;
    const auto problem = CSSGridBuilder::validateAreas(layout.areas);
    if (!problem) return std::nullopt;
    return QString::fromStdString(*problem);
}

QString sectionTitle(const QString& pluralTitle, int count) {
    return pluralTitle + QStringLiteral(" · ") + QString::number(count);
}

// Lowercases and drops the last character, so "Columns" becomes "column"; a title whose plural is
// not a plain final "s" would come out wrong. The check for an empty title matters because
// chopped() must not be asked to remove more than there is.
QString noun(const QString& pluralTitle) { return pluralTitle.toLower().chopped(pluralTitle.isEmpty() ? 0 : 1); }

QString removeHelp(const QString& pluralTitle) { return QStringLiteral("Remove the last ") + noun(pluralTitle); }
QString removeAccessibleLabel(const QString& pluralTitle) { return QStringLiteral("Remove ") + noun(pluralTitle); }
QString addHelp(const QString& pluralTitle) { return QStringLiteral("Add a ") + noun(pluralTitle); }
QString addAccessibleLabel(const QString& pluralTitle) { return QStringLiteral("Add ") + noun(pluralTitle); }
QString setAllHelp(const QString& pluralTitle) {
    return QStringLiteral("Set every ") + noun(pluralTitle) + QStringLiteral(" at once");
}
QString setAllAccessibleLabel(const QString& pluralTitle) { return QStringLiteral("Set all ") + pluralTitle.toLower(); }
// A string_view need not end in a null character, so the length is passed along with the pointer.
QString setAllTitle(std::string_view option) {
    return QStringLiteral("All ") + QString::fromUtf8(option.data(), static_cast<qsizetype>(option.size()));
}

QString chipLabel(std::string_view chip) {
    if (chip == ".") return QStringLiteral("Erase");
    return QString::fromUtf8(chip.data(), static_cast<qsizetype>(chip.size()));
}

QString chipHelp(std::string_view chip) {
    if (chip == ".") return QStringLiteral("Erase cells");
    return QStringLiteral("Paint “") + chipLabel(chip) + QStringLiteral("” on the grid");
}

QString chipAccessibleLabel(std::string_view chip) {
    if (chip == ".") return QStringLiteral("Eraser");
    return QStringLiteral("Area brush ") + chipLabel(chip);
}

// The index is printed as given, so callers pass it counted from 1. An invalid track gets the
// correction alone, without axis or number.
QString trackFieldHelp(const QString& axis, int index, bool valid) {
    if (!valid) return QStringLiteral("Not a track size — use fr, px, %, auto, minmax() or fit-content()");
    return capitalised(axis) + QLatin1Char(' ') + QString::number(index);
}

QString trackFieldAccessibleLabel(const QString& axis, int index) {
    return capitalised(axis) + QLatin1Char(' ') + QString::number(index) + QStringLiteral(" size");
}

QString previewAccessibleLabel(const CSSGridLayout& layout) {
    QStringList names;
    for (const auto& name : layout.areaNames()) names << QString::fromStdString(name);
    // The names are put in last, so a "%1" inside an area name cannot be taken for a place marker
    // by a later arg().
    return QStringLiteral("Grid preview, %1 columns by %2 rows, areas: %3")
        .arg(layout.columns.size())
        .arg(layout.rows.size())
        .arg(names.isEmpty() ? QStringLiteral("none") : names.join(QStringLiteral(", ")));
}

// Takes row and column counted from 0 and speaks them counted from 1: (0, 1) gives "Row 1, column
// 2: …". A position outside the areas reads as "empty", just like a "." cell, and the column is
// checked against the length of its own row.
QString cellAccessibleName(const CSSGridLayout& layout, int row, int column) {
    QString name = QStringLiteral("empty");
    if (row >= 0 && column >= 0 && static_cast<std::size_t>(row) < layout.areas.size()) {
        const auto& cells = layout.areas[static_cast<std::size_t>(row)];
        if (static_cast<std::size_t>(column) < cells.size() && cells[static_cast<std::size_t>(column)] != ".")
            name = QString::fromStdString(cells[static_cast<std::size_t>(column)]);
    }
    return QStringLiteral("Row %1, column %2: %3").arg(row + 1).arg(column + 1).arg(name);
}

}  // namespace tinkerdesk::WebGridText
