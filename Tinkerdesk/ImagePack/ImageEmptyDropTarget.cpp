/*
 * Takes images into a batch by drop, file chooser or clipboard, and shows the batch's message
 * under the buttons. Both widgets here test a drag with offersImages and hand the dropped data to
 * the batch's paste. The first also paints a dashed frame that lights up during a drag, driven by
 * targeted_; the second adds no look of its own. The batch belongs to someone else and is checked
 * before use.
 */
#include "Tinkerdesk/ImagePack/ImageEmptyDropTarget.h"

#include <QDragEnterEvent>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMimeData>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "Tinkerdesk/Chrome/ChromeStyle.h"
#include "Tinkerdesk/ImagePack/ImagePackBatch.h"
#include "Tinkerdesk/ImagePack/ImagePackText.h"
#include "VantrellUI/VantrellSymbols.h"
#include "VantrellUI/VantrellThemeStore.h"
#include "VantrellUI/VantrellTypography.h"

namespace tinkerdesk {

namespace {

namespace Type = vantrell::VantrellType;
using vantrell::VantrellThemeToken;

constexpr int symbolSide = 32;

}  // namespace

// Links pass whatever they point to, so a text file dragged from a file manager is accepted too
// and it is left to the batch to sort it out. Without links, one format such as "image/png" is
// enough; "text/plain" alone is refused.
bool offersImages(const QMimeData& data) {
    if (data.hasUrls()) return true;
    for (const QString& format : data.formats())
        if (format.startsWith(QLatin1String("image/"))) return true;
    return false;
}

ImageEmptyDropTarget::ImageEmptyDropTarget(ImageBatchState& batch, QString symbol, QString title, QString hint,
                                           QWidget* parent)
    : QWidget(parent), batch_(&batch), symbol_(std::move(symbol)) {
    setAcceptDrops(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->setSpacing(8);
    // This stretch and the one at the end share the spare height, which keeps the content centred.
    layout->addStretch(1);
    symbolView_ = new QLabel(this);
    symbolView_->setAlignment(Qt::AlignCenter);
    layout->addWidget(symbolView_);
    title_ = new QLabel(title, this);
    title_->setAlignment(Qt::AlignCenter);
    title_->setWordWrap(true);
    Type::apply(title_, Type::Style::headline);
    layout->addWidget(title_);
    hint_ = new QLabel(hint, this);
    hint_->setAlignment(Qt::AlignCenter);
    hint_->setWordWrap(true);
    Type::apply(hint_, Type::Style::subheadline);
    layout->addWidget(hint_);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    buttons->addStretch(1);
    open_ = new QPushButton(ImagePackText::openButton, this);
    paste_ = new QPushButton(ImagePackText::pasteButton, this);
    buttons->addWidget(open_);
    buttons->addWidget(paste_);
    buttons->addStretch(1);
    layout->addLayout(buttons);
    message_ = new QLabel(this);
    message_->setAlignment(Qt::AlignCenter);
    message_->setWordWrap(true);
    Type::apply(message_, Type::Style::footnote);
    layout->addWidget(message_);
    layout->addStretch(1);
    setAccessibleName(ImagePackText::dropZoneAccessibleName(title, hint));

    // Guarded, so the buttons do nothing once the batch is gone.
    QPointer<ImageBatchState> target(&batch);
    connect(open_, &QPushButton::clicked, this, [target] { if (target) target->chooseFiles(); });
    connect(paste_, &QPushButton::clicked, this, [target] { if (target) target->pasteFromClipboard(); });
    connect(&batch, &ImageBatchState::changed, this, &ImageEmptyDropTarget::refresh);
    // The symbol is drawn only in refreshColours, so without this call it would stay blank until
    // the first palette or style change. Refresh then picks up a message the batch had before the
    // signal was connected.
    refreshColours();
    refresh();
}

void ImageEmptyDropTarget::refresh() {
    const std::optional<QString> message = batch_ ? batch_->message() : std::nullopt;
    // A hidden label takes no room in the layout, so an absent message leaves no gap.
    message_->setVisible(message.has_value());
    message_->setText(message.value_or(QString()));
}

void ImageEmptyDropTarget::refreshColours() {
    const QColor secondary = ChromeStyle::themed(VantrellThemeToken::textSecondary, this);
    ChromeStyle::setTextColor(hint_, secondary);
    ChromeStyle::setTextColor(message_, secondary);
    // The colour is baked into the pixmap, so a theme change needs a newly drawn one.
    symbolView_->setPixmap(vantrell::VantrellSymbols::pixmap(symbol_, symbolSide,
                                                             ChromeStyle::themed(VantrellThemeToken::textTertiary, this)));
}

void ImageEmptyDropTarget::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange) refreshColours();
}

void ImageEmptyDropTarget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The pen is 1 wide and centred on its path, so half of it would fall outside the widget. With
    // a width of 100 the path runs from 0.5 to 99.5 and the stroke covers 0 to 1 and 99 to 100.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QColor fill = targeted_ ? ChromeStyle::accent() : ChromeStyle::textColor(this);
    fill.setAlphaF(targeted_ ? 0.08f : 0.025f);
    QPen pen(targeted_ ? ChromeStyle::accent() : ChromeStyle::hairline(this), 1);
    // Dash lengths count in pen widths: 5 on, 4 off. The default square cap would lengthen each
    // dash by half a width at both ends, giving 6 on and 3 off, hence the flat cap.
    pen.setDashPattern({5, 4});
    pen.setCapStyle(Qt::FlatCap);
    painter.setPen(pen);
    painter.setBrush(fill);
    painter.drawRoundedRect(box, 6, 6);
}

void ImageEmptyDropTarget::dragEnterEvent(QDragEnterEvent* event) {
    // A drag left unaccepted here is not dropped on this widget, and the frame stays unlit.
    if (!offersImages(*event->mimeData())) return;
    event->acceptProposedAction();
    targeted_ = true;
    update();
}

void ImageEmptyDropTarget::dragLeaveEvent(QDragLeaveEvent* event) {
    QWidget::dragLeaveEvent(event);
    targeted_ = false;
    update();
}

void ImageEmptyDropTarget::dropEvent(QDropEvent* event) {
    // A drop brings no leave event, so the highlight is cleared here, before the checks that may
    // return early.
    targeted_ = false;
    update();
    if (!batch_ || !offersImages(*event->mimeData())) return;
    event->acceptProposedAction();
    batch_->paste(*event->mimeData());
}

// A plain container that takes drops. A drag over a child that accepts none itself is offered to
// this parent, so the whole column works as a target.
ImageDropColumn::ImageDropColumn(ImageBatchState& batch, QWidget* parent) : QWidget(parent), batch_(&batch) {
    setAcceptDrops(true);
}

void ImageDropColumn::dragEnterEvent(QDragEnterEvent* event) {
    if (offersImages(*event->mimeData())) event->acceptProposedAction();
}

void ImageDropColumn::dropEvent(QDropEvent* event) {
    if (!batch_ || !offersImages(*event->mimeData())) return;
    event->acceptProposedAction();
    batch_->paste(*event->mimeData());
}

}  // namespace tinkerdesk
