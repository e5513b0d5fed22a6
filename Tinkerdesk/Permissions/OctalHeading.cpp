/*
 * Draws the change from one set of digits to the next as a short animation over an ordinary label.
 * setDigits() stores the new text at once, keeps the old text in from_ and starts the animation;
 * paintEvent() then draws both texts by the animation's progress. Once the animation stops,
 * painting goes back to QLabel.
 */
#include "Tinkerdesk/Permissions/OctalHeading.h"

#include <QPainter>
#include <QVariantAnimation>

#include "VantrellUI/VantrellAccessibility.h"

namespace tinkerdesk {

namespace OctalRoll {

// From 644 to 640 gives false, false, true; from 755 to 4755 gives four times true. Returning
// early on unequal lengths also keeps from.at(i) within range.
std::vector<bool> rolled(const QString& from, const QString& to) {
    std::vector<bool> result(static_cast<std::size_t>(to.size()), true);
    if (from.size() != to.size()) return result;
    for (qsizetype i = 0; i < to.size(); ++i) result[static_cast<std::size_t>(i)] = from.at(i) != to.at(i);
    return result;
}

}  // namespace OctalRoll

OctalHeading::OctalHeading(QWidget* parent) : QLabel(parent), animation_(new QVariantAnimation(this)) {
    setTextFormat(Qt::PlainText);
    setTextInteractionFlags(Qt::TextSelectableByMouse);
    animation_->setStartValue(0.0);
    animation_->setEndValue(1.0);
    animation_->setDuration(durationMs);
    animation_->setEasingCurve(QEasingCurve::OutCubic);
    connect(animation_, &QVariantAnimation::valueChanged, this, [this] { update(); });
    // By now the animation counts as stopped, so this last repaint is drawn by the label itself.
    connect(animation_, &QVariantAnimation::finished, this, [this] { update(); });
}

void OctalHeading::setDigits(const QString& digits) {
    if (digits == text()) return;
    // Has to be read before setText(). During a roll text() is already the target, so from_ is
    // kept: if 644 is rolling to 755 and 700 arrives, the new roll starts from 644.
    const QString previous = isRolling() ? from_ : text();
    setText(digits);
    // Nothing to roll from, nobody to see it, or motion is unwanted: a roll still running is ended
    // too, or it would go on with an outdated from_.
    if (previous.isEmpty() || !isVisible() || vantrell::VantrellAccessibility::reduceMotion()) {
        finishRoll();
        return;
    }
    from_ = previous;
    // start() does nothing on a running animation, so it is stopped first to begin again from 0.
    animation_->stop();
    animation_->start();
}

bool OctalHeading::isRolling() const { return animation_->state() == QAbstractAnimation::Running; }

void OctalHeading::finishRoll() {
    if (!isRolling()) return;
    animation_->stop();
    // Stopping part way does not emit finished, so the repaint has to be asked for here.
    update();
}

void OctalHeading::paintEvent(QPaintEvent* event) {
    if (!isRolling()) {
        QLabel::paintEvent(event);
        return;
    }
    const qreal t = animation_->currentValue().toReal();
    const QString to = text();
    const std::vector<bool> rolled = OctalRoll::rolled(from_, to);
    const QRectF area = contentsRect();
    const QFontMetricsF metrics(font());
    // Bottom-aligned, as the label draws its text.
    const qreal baseline = area.bottom() + 1 - metrics.descent();
    // With a line height of 20 the shift is 12. At t = 0.25 a new digit is 9 below its place at
    // opacity 0.25, and the old one 3 above at 0.75.
    const qreal shift = metrics.height() * travel;
    const QColor color = palette().color(foregroundRole());

    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(font());
    painter.setPen(color);
    painter.setClipRect(area);
    for (qsizetype i = 0; i < to.size(); ++i) {
        // The place is the width of the text before the digit, so it holds for fonts whose digits
        // differ in width.
        const qreal x = area.left() + metrics.horizontalAdvance(to.left(i));
        const bool rolls = rolled[static_cast<std::size_t>(i)];
        painter.setOpacity(rolls ? t : 1);
        painter.drawText(QPointF(x, baseline + (rolls ? (1 - t) * shift : 0)), to.mid(i, 1));
    }
    // When the lengths differ, every old digit leaves. Testing this first also guards the index:
    // from 4755 to 755, rolled has three entries but from_ has four digits.
    const bool shifted = from_.size() != to.size();
    for (qsizetype i = 0; i < from_.size(); ++i) {
        if (!shifted && !rolled[static_cast<std::size_t>(i)]) continue;
        const qreal x = area.left() + metrics.horizontalAdvance(from_.left(i));
        painter.setOpacity(1 - t);
        painter.drawText(QPointF(x, baseline - t * shift), from_.mid(i, 1));
    }
}

}  // namespace tinkerdesk

#include "moc_OctalHeading.cpp"
