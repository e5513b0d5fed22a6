#pragma once
// The flexbox builder's words: the status summary and hint, the item
// stepper's label and help, the item section's title, each box's help text
// and the help texts of the controls. Pure functions of the layout, tested
// in tables without widgets. Numbers are written with a full stop in every
// locale.

#include <QString>
#include <QStringList>

#include "TinkerdeskKit/CSS/FlexLayout.h"

namespace tinkerdesk::WebFlexboxText {

// "row · nowrap · 4 items"; one item reads "1 items" (no plural form).
QString summary(const FlexLayout& layout);
QString hint();
// "4 Items"
QString itemCountLabel(int count);
// "Number of boxes (1–12)"
QString itemCountHelp();
QString itemCountAccessibleName();
// "Item 2" for index 1.
QString itemTitle(int index);
// "Item 2: flex 1 1 120px"
QString boxHelp(int index, const FlexItem& item);
QString resetHelp();
QString alignContentHelp();
QString presetsTitle();

// The common flex-basis values of the basis field's menu, in menu order.
QStringList commonBasisValues();

// The CSS keywords of one keyword table, in picker order.
template <class Table>
QStringList keywords(const Table& table) {
    QStringList out;
    for (const auto& row : table) out << QString::fromUtf8(row.rawValue.data(), qsizetype(row.rawValue.size()));
    return out;
}

}  // namespace tinkerdesk::WebFlexboxText
