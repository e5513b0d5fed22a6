/*
 * Draws the preview box and turns file drops on it into a signal. PreviewBox stacks three pages
 * (picture, error, hint) over a checkerboard, and its show functions pick the page and record the
 * choice in shown_. PictureView paints the shared image at the place fittedRect() works out. The
 * drag handlers switch DropHighlight on and off through setDropTargeted(), and a drop that holds a
 * file ends in fileDropped().
 */
#include "Tinkerdesk/Base64Image/Base64ImageViews.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>

#include "Tinkerdesk/Base64Image/Base64ImageText.h"
#include "Tinkerdesk/Chrome/Checkerboard.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/Chrome/StatusChips.h"
#include "Tinkerdesk/Chrome/ToolScreen.h"
#include "Tinkerdesk/Chrome/ValueViews.h"
#include "VantrellUI/VantrellAccent.h"

namespace tinkerdesk::Base64ImageViews {

// The smaller of the two ratios wins, so neither side overflows. For example, a 200 by 100 picture
// in a 100 by 100 PictureView has a room of 76 by 76, a scale of min(0.38, 0.76) = 0.38, and is
// drawn 76 by 38 at (12, 31). The test for empty sizes also keeps zero out of the divisions.
QRectF fittedRect(QSizeF image, const QRectF& room) {
    if (image.isEmpty() || room.isEmpty()) return {};
    const qreal scale = std::min(room.width() / image.width(), room.height() / image.height());
    const QSizeF size(image.width() * scale, image.height() * scale);
    return QRectF(QPointF(room.center().x() - size.width() / 2, room.center().y() - size.height() / 2), size);
}

// --- Picture

PictureView::PictureView(QWidget* parent) : QWidget(parent) {
    // The layout gives this widget whatever room there is, and the picture's own size plays no
    // part in it.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    // With no background filled in, the checkerboard behind shows through the margin and the
    // picture's transparent pixels.
    setAttribute(Qt::WA_NoSystemBackground);
}

// Compares the pointers, not the pixels: setting the same shared image again costs no repaint.
void PictureView::setImage(std::shared_ptr<const QImage> image) {
    if (image_ == image) return;
    image_ = std::move(image);
    update();
}

// A widget no more than 24 wide or high has no room left inside the insets, and the result is
// empty.
QRectF PictureView::pictureRect() const {
    if (!image_) return {};
    return fittedRect(QSizeF(image_->size()), QRectF(rect()).adjusted(inset, inset, -inset, -inset));
}

void PictureView::paintEvent(QPaintEvent*) {
    const QRectF target = pictureRect();
    // Also covers a missing picture, for which pictureRect() is empty, so image_ is not null
    // below.
    if (target.isEmpty()) return;
    QPainter painter(this);
    // No smoothing: nearest-neighbour both ways.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(target, *image_, QRectF(image_->rect()));
}

// --- Drop highlight

DropHighlight::DropHighlight(QWidget* target) : FeedbackOverlay(target) { hide(); }

void DropHighlight::place() {
    if (target()) setGeometry(target()->rect());
}

void DropHighlight::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // With a width of 2 and a dash length of 6 the pattern is {3, 3}: six on, six off.
    QPen pen(vantrell::VantrellAccent::tinkerdesk().dark, lineWidth);
    // Qt counts dashes in line widths.
    pen.setDashPattern({dashLength / lineWidth, dashLength / lineWidth});
    pen.setDashOffset(0);
    // Qt's default square cap would lengthen each dash by half a width at both ends, making it 8
    // on and 4 off.
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    pen.setMiterLimit(10);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // Inside the border: the line's centre half a width in.
    const qreal half = lineWidth / 2;
    // The radius shrinks with the rectangle: the centre line has radius 5, so the outer edge of
    // the stroke has the full 6.
    painter.drawRoundedRect(QRectF(rect()).adjusted(half, half, -half, -half), cornerRadius - half, cornerRadius - half);
}

// --- Box

PreviewBox::PreviewBox(QWidget* parent) : QWidget(parent) {
    setAcceptDrops(true);
    stage_ = new QWidget;
    // The checkerboard is in no layout, so eventFilter() resizes it along with the stage.
    stage_->installEventFilter(this);
    checkerboard_ = new CheckerboardBackground(stage_);
    auto* stageLayout = new QVBoxLayout(stage_);
    stageLayout->setContentsMargins(0, 0, 0, 0);
    pages_ = new QStackedWidget;
    stageLayout->addWidget(pages_);

    picture_ = new PictureView;
    pages_->addWidget(picture_);
    errorPage_ = new QWidget;
    auto* errorColumn = new QVBoxLayout(errorPage_);
    errorColumn->setContentsMargins(errorInset, errorInset, errorInset, errorInset);
    errorColumn->addStretch(1);
    error_ = new ErrorLabel;
    errorColumn->addWidget(error_, 0, Qt::AlignHCenter);
    errorColumn->addStretch(1);
    pages_->addWidget(errorPage_);
    hint_ = new EmptyHint(Base64ImageText::emptyHint, Base64ImageText::emptySymbol);
    pages_->addWidget(hint_);
    // Matches the initial value of shown_.
    pages_->setCurrentWidget(hint_);
    checkerboard_->lower();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    box_ = new EditorBox(stage_);
    layout->addWidget(box_);
    highlight_ = new DropHighlight(box_);
}

void PreviewBox::showPicture(std::shared_ptr<const QImage> image, const QString& accessibleName) {
    picture_->setImage(std::move(image));
    picture_->setAccessibleName(accessibleName);
    pages_->setCurrentWidget(picture_);
    shown_ = Shown::picture;
}

// Setting a null picture gives up this view's share of the image, so a hidden page does not keep
// it in memory.
void PreviewBox::showError(const QString& message) {
    picture_->setImage(nullptr);
    error_->setMessage(message);
    pages_->setCurrentWidget(errorPage_);
    shown_ = Shown::error;
}

void PreviewBox::showHint() {
    picture_->setImage(nullptr);
    pages_->setCurrentWidget(hint_);
    shown_ = Shown::hint;
}

bool PreviewBox::eventFilter(QObject* watched, QEvent* event) {
    if (watched == stage_ && event->type() == QEvent::Resize) {
        checkerboard_->setGeometry(stage_->rect());
        checkerboard_->lower();
    }
    // The resize is only observed, and the stage still handles it itself.
    return QWidget::eventFilter(watched, event);
}

void PreviewBox::setDropTargeted(bool targeted) {
    if (dropTargeted_ == targeted) return;
    dropTargeted_ = targeted;
    highlight_->setVisible(targeted);
    if (targeted) highlight_->raise();
}

void PreviewBox::dragEnterEvent(QDragEnterEvent* event) {
    if (!Base64ImageText::firstDroppedFile(event->mimeData())) return event->ignore();
    setDropTargeted(true);
    event->acceptProposedAction();
}

void PreviewBox::dragLeaveEvent(QDragLeaveEvent* event) {
    setDropTargeted(false);
    QWidget::dragLeaveEvent(event);
}

// Qt sends no leave event after a drop, so the highlight is cleared here, and before the test, so
// that an ignored drop clears it too. The path is looked up again because dragEnterEvent() keeps
// none.
void PreviewBox::dropEvent(QDropEvent* event) {
    setDropTargeted(false);
    const auto path = Base64ImageText::firstDroppedFile(event->mimeData());
    if (!path) return event->ignore();
    event->acceptProposedAction();
    emit fileDropped(*path);
}

}  // namespace tinkerdesk::Base64ImageViews

#include "moc_Base64ImageViews.cpp"
