/*
 * Shows one colour as a swatch and edits it through a colour dialog. setColor() brings a colour in
 * without a signal, while everything from the dialog goes through pick(), which stores it and
 * emits colorPicked(). The dialog is created at the first click, belongs to the well and is
 * reused, so openDialog() has to load it with the current colour each time.
 */
#include "Tinkerdesk/Chrome/ColorWell.h"

#include <QColorDialog>
#include <QPainter>
#include <QPainterPath>

#include "Tinkerdesk/Chrome/Checkerboard.h"

namespace tinkerdesk {

namespace {
constexpr int wellWidth = 44;
constexpr int wellHeight = 24;
constexpr qreal radius = 5;
}  // namespace

ColorWell::ColorWell(QString title, bool supportsOpacity, QWidget* parent)
    : QToolButton(parent), title_(std::move(title)), supportsOpacity_(supportsOpacity) {
    setToolTip(title_.toHtmlEscaped());
    setAccessibleName(title_);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    connect(this, &QToolButton::clicked, this, &ColorWell::openDialog);
}

void ColorWell::setColor(const QColor& color) {
    // An invalid colour is shown as grey, so color_ always holds something that can be painted and
    // named.
    const QColor shown = color.isValid() ? color : QColor(Qt::gray);
    if (shown == color_) return;
    color_ = shown;
    setAccessibleDescription(color_.name(supportsOpacity_ ? QColor::HexArgb : QColor::HexRgb).toUpper());
    update();
}

QSize ColorWell::sizeHint() const { return {wellWidth, wellHeight}; }

void ColorWell::openDialog() {
    if (!dialog_) {
        dialog_ = new QColorDialog(this);
        dialog_->setWindowTitle(title_);
        dialog_->setOption(QColorDialog::ShowAlphaChannel, supportsOpacity_);
        // Live, so the preview follows the dialog; the final pick repeats
        // the last colour, which the screens ignore as no change.
        connect(dialog_, &QColorDialog::currentColorChanged, this, &ColorWell::pick);
        connect(dialog_, &QColorDialog::colorSelected, this, &ColorWell::pick);
    }
    // A copy, because pick() overwrites color_ while the dialog is open and Cancel needs the
    // colour from before.
    const QColor start = color_;
    dialog_->setCurrentColor(start);
    // Cancel puts back the colour the dialog opened with, since every
    // colour passed through was already written.
    disconnect(dialog_, &QColorDialog::rejected, this, nullptr);
    // The earlier handler had to go first, since the dialog is reused: opened at red and later at
    // blue, a Cancel would otherwise report red and then blue.
    connect(dialog_, &QColorDialog::rejected, this, [this, start] { pick(start); });
    dialog_->open();
}

void ColorWell::pick(QColor color) {
    if (!color.isValid()) return;
    if (!supportsOpacity_) color.setAlpha(255);
    color_ = color;
    update();
    emit colorPicked(color);
}

void ColorWell::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The inset of 1.5 leaves room for the focus outline, whose 2 wide pen reaches 1 beyond the
    // path.
    const QRectF frame = QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5);
    QPainterPath shape;
    shape.addRoundedRect(frame, radius, radius);
    painter.save();
    painter.setClipPath(shape);
    if (color_.alpha() < 255) {
        painter.fillRect(frame, Qt::white);
        // The checkerboard gets only a size, so the painter's origin is moved to the frame's
        // corner and back again before the colour is laid over it.
        painter.translate(frame.topLeft());
        Checkerboard::paint(painter, frame.size(), 4, QColor(0, 0, 0, 40));
        painter.translate(-frame.topLeft());
    }
    painter.fillRect(frame, color_);
    // Drops the clip before the outline is drawn; with it, the outer half of the stroke would be
    // cut off.
    painter.restore();
    QColor edge = palette().color(QPalette::WindowText);
    edge.setAlphaF(hasFocus() ? 0.6 : 0.25);
    painter.setPen(QPen(edge, hasFocus() ? 2 : 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(shape);
}

}  // namespace tinkerdesk

#include "moc_ColorWell.cpp"
