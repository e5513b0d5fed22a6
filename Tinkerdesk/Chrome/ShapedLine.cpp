#include "Tinkerdesk/Chrome/ShapedLine.h"

#include <QPaintDevice>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>

namespace tinkerdesk {

namespace {

// drawText lays a line that may not wrap out this wide.
constexpr qreal unboundedLineWidth = 0x01000000;

bool isOneLine(const QString& text) {
    return std::none_of(text.begin(), text.end(), [](QChar c) {
        return c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QLatin1Char('\t') ||
               c == QChar::LineSeparator;
    });
}

// The font's sizes in pixels follow the device's resolution, which a font
// does not compare by.
int deviceDpi(const QPainter& painter) { return painter.device() ? painter.device()->logicalDpiY() : 0; }

}  // namespace

ShapedLine::ShapedLine(const QString& text, const QPainter& painter)
    : text_(text), font_(painter.font()), direction_(painter.layoutDirection()), dpi_(deviceDpi(painter)) {
    // Right to left, drawText puts a left-aligned line at the right: that
    // painter draws by drawText itself.
    if (text_.isEmpty() || !isOneLine(text_) || direction_ == Qt::RightToLeft) return;
    // The font as the painter holds it, already resolved for its device.
    layout_ = std::make_unique<QTextLayout>(text_, font_);
    QTextOption option;
    option.setTextDirection(direction_);
    option.setAlignment(Qt::AlignLeft);
    layout_->setTextOption(option);
    layout_->setCacheEnabled(true);
    layout_->beginLayout();
    QTextLine line = layout_->createLine();
    line.setLineWidth(unboundedLineWidth);
    line.setPosition(QPointF(0, 0));
    layout_->endLayout();
    // The line's exact height, which drawText centres (QTextLine::height()
    // rounds it up).
    height_ = line.ascent() + line.descent();
    width_ = line.naturalTextWidth();
}

ShapedLine::~ShapedLine() = default;
ShapedLine::ShapedLine(ShapedLine&&) noexcept = default;
ShapedLine& ShapedLine::operator=(ShapedLine&&) noexcept = default;

bool ShapedLine::fits(const QString& text, const QPainter& painter) const {
    return text == text_ && painter.layoutDirection() == direction_ && painter.font() == font_ &&
           deviceDpi(painter) == dpi_;
}

void ShapedLine::draw(QPainter& painter, const QRect& rect) const {
    if (!layout_) {
        painter.drawText(rect, Qt::AlignVCenter | Qt::AlignLeft, text_);
        return;
    }
    if (painter.pen().style() == Qt::NoPen) return;
    const QRectF room(rect);
    const qreal top = room.y() + (room.height() - height_) / 2;
    // Cut only where the line overhangs its room, as drawText does.
    const bool cut = !room.contains(QRectF(room.x(), top, width_, height_));
    if (cut) {
        painter.save();
        painter.setClipRect(room, Qt::IntersectClip);
    }
    layout_->lineAt(0).draw(&painter, QPointF(room.x(), top));
    if (cut) painter.restore();
}

}  // namespace tinkerdesk
