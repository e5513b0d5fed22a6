/*
 * Builds the flexbox screen's wording from plain values, holding no state. The item title is
 * shared: boxHelp() starts with it, and the preview and the item section use it too, so a change
 * to itemTitle() shows in all of them.
 */
#include "Tinkerdesk/WebPack/WebFlexboxText.h"

#include "TinkerdeskKit/CSS/CSSUnitsConverter.h"

namespace tinkerdesk::WebFlexboxText {

namespace {
// A string_view need not end in a null character, so the length is passed along.
QString utf8(std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }
}  // namespace

QString summary(const FlexLayout& layout) {
    return utf8(rawValue(layout.container.direction)) + QStringLiteral(" · ") + utf8(rawValue(layout.container.wrap)) +
           QStringLiteral(" · ") + QString::number(layout.items.size()) + QStringLiteral(" items");
}

QString hint() { return QStringLiteral("click a box to edit it"); }

QString itemCountLabel(int count) { return QString::number(count) + QStringLiteral(" Items"); }

// The upper bound comes from FlexLayout::maxItems, so the text follows the limit.
QString itemCountHelp() {
    return QStringLiteral("Number of boxes (1–%1)").arg(FlexLayout::maxItems);
}

QString itemCountAccessibleName() { return QStringLiteral("Number of items"); }

QString itemTitle(int index) { return QStringLiteral("Item ") + QString::number(index + 1); }

// The basis is inserted as stored, without escaping; WebFlexPreview escapes the whole string
// before using it as a tooltip.
QString boxHelp(int index, const FlexItem& item) {
    return itemTitle(index) + QStringLiteral(": flex ") +
           QString::fromStdString(CSSUnitsConverter::format(item.grow, 2)) + QLatin1Char(' ') +
           QString::fromStdString(CSSUnitsConverter::format(item.shrink, 2)) + QLatin1Char(' ') +
           QString::fromStdString(item.basis);
}

QString resetHelp() { return QStringLiteral("Reset this item to flex: 0 1 auto"); }

QString alignContentHelp() { return QStringLiteral("Only applies when items wrap onto several lines"); }

QString presetsTitle() { return QStringLiteral("Presets"); }

QStringList commonBasisValues() {
    return {QStringLiteral("auto"), QStringLiteral("0%"),    QStringLiteral("25%"),
            QStringLiteral("50%"),  QStringLiteral("100px"), QStringLiteral("160px")};
}

}  // namespace tinkerdesk::WebFlexboxText
