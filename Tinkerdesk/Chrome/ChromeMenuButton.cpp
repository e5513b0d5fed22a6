/*
 * Draws and measures a text button with an optional leading symbol and a trailing chevron, in
 * place of the style's own look. sizeHint() and paintEvent() add up the same parts through
 * leadingWidth() and shownText(), so the room reserved is the room painted; a change to one has to
 * be made in the other. The constructor fixes the size policy, so layouts keep the button at its
 * hint.
 */
#include "Tinkerdesk/Chrome/ChromeMenuButton.h"

#include <QPainter>

#include <algorithm>

#include "Tinkerdesk/Chrome/ChromeStyle.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "VantrellUI/VantrellSymbols.h"
#include "VantrellUI/VantrellTitles.h"

namespace tinkerdesk {

ChromeMenuButton::ChromeMenuButton(QWidget* parent) : QToolButton(parent) {
    setAutoRaise(true);
    setPopupMode(QToolButton::InstantPopup);
    setToolButtonStyle(Qt::ToolButtonTextOnly);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void ChromeMenuButton::setLeadingSymbol(const QString& symbol) {
    if (leadingSymbol_ == symbol) return;
    leadingSymbol_ = symbol;
    // A symbol that comes or goes changes the hint, so the layout has to ask again; a repaint
    // alone would squeeze the text.
    updateGeometry();
    update();
}

// Zero without a symbol. Otherwise the symbol's side, the font height less 2, plus a gap of 4: a
// font height of 16 gives 14 + 4 = 18.
int ChromeMenuButton::leadingWidth() const {
    if (leadingSymbol_.isEmpty()) return 0;
    return QFontMetrics(font()).height() - 2 + indicatorSpacing + 1;
}

QString ChromeMenuButton::shownText() const { return vantrell::shownTitle(text()); }

QSize ChromeMenuButton::sizeHint() const {
    const QFontMetrics metrics(font());
    const int width = ChromeButtonStyle::horizontalPadding + leadingWidth() + metrics.horizontalAdvance(shownText()) +
                      indicatorSpacing +
                      indicatorSide + ChromeButtonStyle::horizontalPadding;
    return {width, std::max(ChromeButtonStyle::minimumSide, metrics.height() + 4)};
}

void ChromeMenuButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Borderless: no wash; pressed (the menu open) dims the label.
    if (isDown()) painter.setOpacity(0.6);
    if (hasFocus()) ChromeButtonStyle::paintFocusRing(painter, rect(), this);
    const QFontMetrics metrics(font());
    const QString shown = shownText();
    const int textWidth = metrics.horizontalAdvance(shown);
    const int leading = leadingWidth();
    const int contentWidth = leading + textWidth + indicatorSpacing + indicatorSide;
    // Centres the content in a wide button, but never starts left of the padding. At width 100, a
    // text 40 wide without a symbol makes 52 of content and starts at 24, unless the padding is
    // larger.
    int left = std::max(ChromeButtonStyle::horizontalPadding, (width() - contentWidth) / 2);
    const QColor foreground = ChromeButtonStyle::foreground(this, isEnabled());
    if (leading > 0) {
        // Has to stay the side that leadingWidth() counts, or the text would overlap the symbol or
        // drift from it.
        const int side = metrics.height() - 2;
        painter.drawPixmap(QRect(left, (height() - side) / 2, side, side),
                           vantrell::VantrellSymbols::pixmap(leadingSymbol_, side, foreground, {}, devicePixelRatioF()));
        left += leading;
    }
    painter.setFont(font());
    painter.setPen(foreground);
    painter.drawText(QRect(left, 0, textWidth + 1, height()), Qt::AlignLeft | Qt::AlignVCenter, shown);
    const QColor indicator = ChromeStyle::themed(vantrell::VantrellThemeToken::textSecondary, this);
    painter.drawPixmap(QRect(left + textWidth + indicatorSpacing, (height() - indicatorSide) / 2 + 1, indicatorSide,
                             indicatorSide),
                       vantrell::VantrellSymbols::pixmap(QStringLiteral("chevron.down"), indicatorSide, indicator,
                                                         vantrell::VantrellSymbols::Weight::semibold,
                                                         devicePixelRatioF()));
}

}  // namespace tinkerdesk

#include "moc_ChromeMenuButton.cpp"
