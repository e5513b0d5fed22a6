#pragma once
// One line of text cut where the room runs short (at the tail, or in the
// middle when both ends say more than either half). It asks for its whole
// width but accepts any less. Drawn in a colour given to it, else the
// theme's text colour resolved at paint.

#include <QColor>
#include <QFontMetricsF>
#include <QPainter>
#include <QWidget>

#include <cmath>
#include <optional>

#include "Tinkerdesk/Chrome/ChromeStyle.h"

namespace tinkerdesk {

class ElidedLine final : public QWidget {
public:
    explicit ElidedLine(Qt::TextElideMode mode, QWidget* parent = nullptr) : QWidget(parent), mode_(mode) {}

    void setText(const QString& text) {
        if (text == text_) return;
        text_ = text;
        updateGeometry();
        update();
    }
    const QString& text() const { return text_; }
    void setColor(const QColor& color) {
        color_ = color;
        update();
    }
    // Whole pixels up from the text's exact advance, so a line given all it
    // asked for is never cut.
    int idealWidth() const { return static_cast<int>(std::ceil(QFontMetricsF(font()).horizontalAdvance(text_))) + 1; }
    QSize sizeHint() const override { return {idealWidth(), fontMetrics().height()}; }
    QSize minimumSizeHint() const override { return {0, fontMetrics().height()}; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setPen(color_ ? *color_ : ChromeStyle::themed(vantrell::VantrellThemeToken::text, this));
        const QString shown = width() >= idealWidth() ? text_ : fontMetrics().elidedText(text_, mode_, width());
        painter.drawText(rect(), Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, shown);
    }

private:
    Qt::TextElideMode mode_;
    QString text_;
    std::optional<QColor> color_;
};

}  // namespace tinkerdesk
