#pragma once
// The words of the grid builder: its summary, hints and status texts, the
// track lists' help and accessibility texts, the brush chips' texts, the
// track fields' help, and the preview's accessibility label.

#include <QString>

#include <optional>
#include <string_view>

#include "TinkerdeskKit/CSS/CSSGridBuilder.h"

namespace tinkerdesk::WebGridText {

// "3 × 3 grid · 4 areas" (never singular).
QString summary(const CSSGridLayout& layout);
// The auto-fill note while a repeat template stands for the columns, else
// the painting hint.
QString hint(const CSSGridLayout& layout);
// The validation message of the areas, only when some cell is named.
std::optional<QString> areaProblem(const CSSGridLayout& layout);
inline constexpr const char* areaProblemTrailing = "areas must be rectangles";

// "Columns · 3".
QString sectionTitle(const QString& pluralTitle, int count);
// "column" from "Columns".
QString noun(const QString& pluralTitle);
QString removeHelp(const QString& pluralTitle);
QString removeAccessibleLabel(const QString& pluralTitle);
QString addHelp(const QString& pluralTitle);
QString addAccessibleLabel(const QString& pluralTitle);
QString setAllHelp(const QString& pluralTitle);
QString setAllAccessibleLabel(const QString& pluralTitle);
QString setAllTitle(std::string_view option);

// Chips: the label ("Erase" for the eraser), help and accessibility label.
QString chipLabel(std::string_view chip);
QString chipHelp(std::string_view chip);
QString chipAccessibleLabel(std::string_view chip);

// Track fields: "Column 3" when valid, else the correction; "Row 2 size".
QString trackFieldHelp(const QString& axis, int index, bool valid);
QString trackFieldAccessibleLabel(const QString& axis, int index);

// "Grid preview, 3 columns by 3 rows, areas: header, sidebar, main, footer".
QString previewAccessibleLabel(const CSSGridLayout& layout);
// One painted cell for assistive technology: "Row 1, column 2: header" or "… empty".
QString cellAccessibleName(const CSSGridLayout& layout, int row, int column);

}  // namespace tinkerdesk::WebGridText
