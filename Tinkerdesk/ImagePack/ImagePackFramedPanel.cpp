/*
 * Draws a rounded panel with a hairline border behind a single content widget, which the layout
 * stretches to fill it.
 */
#include "Tinkerdesk/ImagePack/ImagePackFramedPanel.h"

#include <QPainter>
#include <QVBoxLayout>

#include "Tinkerdesk/Chrome/ChromeStyle.h"

namespace tinkerdesk {

ImageFramedPanel::ImageFramedPanel(QWidget* content, QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    // The margin of 1 keeps the content from covering the border that paintEvent() draws.
    layout->setContentsMargins(1, 1, 1, 1);
    layout->addWidget(content);
}

void ImageFramedPanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(ChromeStyle::hairline(this), 1));
    painter.setBrush(ChromeStyle::textBackground(this));
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
}

}  // namespace tinkerdesk
