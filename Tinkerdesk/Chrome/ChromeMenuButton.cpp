#include "Tinkerdesk/Chrome/ChromeMenuButton.h"

#include <QPainter>

#include <algorithm>

#include "Tinkerdesk/Chrome/ChromeStyle.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "VantrellUI/VantrellSymbols.h"

namespace tinkerdesk {

ChromeMenuButton::ChromeMenuButton(QWidget* parent) : QToolButton(parent) {
    setAutoRaise(true);
    setPopupMode(QToolButton::InstantPopup);
    setToolButtonStyle(Qt::ToolButtonTextOnly);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize ChromeMenuButton::sizeHint() const {
    const QFontMetrics metrics(font());
    const int width = ChromeButtonStyle::horizontalPadding + metrics.horizontalAdvance(text()) + indicatorSpacing +
                      indicatorSide + ChromeButtonStyle::horizontalPadding;
    return {width, std::max(ChromeButtonStyle::minimumSide, metrics.height() + 4)};
}

void ChromeMenuButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Borderless: no wash; pressed (the menu open) dims the label.
    if (isDown()) painter.setOpacity(0.6);
    if (hasFocus()) ChromeButtonStyle::paintFocusRing(painter, rect(), this);
    const QFontMetrics metrics(font());
    const int textWidth = metrics.horizontalAdvance(text());
    const int contentWidth = textWidth + indicatorSpacing + indicatorSide;
    const int left = std::max(ChromeButtonStyle::horizontalPadding, (width() - contentWidth) / 2);
    painter.setFont(font());
    painter.setPen(ChromeButtonStyle::foreground(this, isEnabled()));
    painter.drawText(QRect(left, 0, textWidth + 1, height()), Qt::AlignLeft | Qt::AlignVCenter, text());
    const QColor indicator = ChromeStyle::themed(vantrell::VantrellThemeToken::textSecondary, this);
    painter.drawPixmap(QRect(left + textWidth + indicatorSpacing, (height() - indicatorSide) / 2 + 1, indicatorSide,
                             indicatorSide),
                       vantrell::VantrellSymbols::pixmap(QStringLiteral("chevron.down"), indicatorSide, indicator,
                                                         vantrell::VantrellSymbols::Weight::semibold,
                                                         devicePixelRatioF()));
}

}  // namespace tinkerdesk
