/*
 * Builds the frame around an image list: a header whose buttons act on the shared batch, and a
 * body that switches between a drop zone and the file list. Button clicks call the batch through
 * weak pointers. The batch's changed signal then refreshes the header's detail text and the clear
 * button. The switching body doesn't listen to the batch; its owner has to call showBatch() after
 * a change.
 */
#include "Tinkerdesk/ImagePack/ImagePackListPane.h"

#include <QHBoxLayout>
#include <QKeySequence>
#include <QShortcut>
#include <QVBoxLayout>

#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/ImagePack/ImagePackBatch.h"
#include "Tinkerdesk/ImagePack/ImagePackDrop.h"
#include "Tinkerdesk/ImagePack/ImagePackFileList.h"
#include "Tinkerdesk/ImagePack/ImagePackText.h"

namespace tinkerdesk {

ImageListHeaderButtons::ImageListHeaderButtons(ImageBatchState& batch, QWidget* parent)
    : QWidget(parent), batch_(&batch) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(PaneHeader::trailingSpacing);
    // The callbacks copy this pointer, so a click after the batch is gone does nothing.
    const QPointer<ImageBatchState> weak(&batch);
    open_ = new PaneIconButton(QStringLiteral("plus"), ImagePackText::addHelp(batch.allowsMultiple()),
                               ImagePackText::addAccessibleName(batch.allowsMultiple()),
                               [weak] {
                                   if (weak) weak->chooseFiles();
                               },
                               this);
    // A window shortcut: it fires only while this pane is on screen. Not the
    // button's own shortcut, whose click is animated on a timer.
    auto* shortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_O), open_);
    connect(shortcut, &QShortcut::activated, this, [weak] {
        if (weak) weak->chooseFiles();
    });
    paste_ = new PaneIconButton(QStringLiteral("doc.on.clipboard"), ImagePackText::pasteHelp,
                                ImagePackText::pasteAccessibleName,
                                [weak] {
                                    if (weak) weak->pasteFromClipboard();
                                },
                                this);
    clear_ = new PaneIconButton(QStringLiteral("xmark.circle"), ImagePackText::clearHelp,
                                ImagePackText::clearAccessibleName,
                                [weak] {
                                    if (weak) weak->clear();
                                },
                                this);
    row->addWidget(open_);
    row->addWidget(paste_);
    row->addWidget(clear_);
    connect(&batch, &ImageBatchState::changed, this, &ImageListHeaderButtons::refresh);
    // The signal reports later changes only, so the first state is set by hand here, as the pane
    // below does for its header.
    refresh();
}

void ImageListHeaderButtons::refresh() {
    clear_->setEnabled(batch_ && !batch_->items().empty());
}

ImageListPane::ImageListPane(ImageBatchState& batch, QString title, QWidget* content, QWidget* parent)
    : QWidget(parent),
      batch_(&batch),
      header_(new PaneHeader(std::move(title), std::nullopt, this)),
      buttons_(new ImageListHeaderButtons(batch, this)),
      content_(content) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    header_->addTrailing(buttons_);
    column->addWidget(header_);
    // A stretch of 1 gives the body all the height the header leaves.
    if (content_) column->addWidget(content_, 1);
    connect(&batch, &ImageBatchState::changed, this, &ImageListPane::refresh);
    refresh();
}

void ImageListPane::refresh() {
    // Without a batch the header gets no detail at all.
    header_->setDetail(batch_ ? ImagePackText::listDetail(*batch_) : std::nullopt);
}

ImageBatchBody::ImageBatchBody(ImageBatchState& batch, const QString& dropSymbol, const QString& dropTitle,
                               const QString& dropHint, QWidget* parent)
    : QStackedWidget(parent),
      dropZone_(new ImageDropZone(batch, dropSymbol, dropTitle, dropHint)),
      fileList_(new ImageFileList(batch, true)) {
    // Both pages are made without a parent and belong to the stack from here on. The first page
    // added becomes the current one, so the drop zone shows until showBatch() is called.
    addWidget(dropZone_);
    addWidget(fileList_);
}

bool ImageBatchBody::showsDropZone() const { return currentWidget() == dropZone_; }

void ImageBatchBody::showBatch(const ImageBatchState& batch) {
    // The two page types don't convert to each other, so one is cast to give the conditional a
    // common type.
    setCurrentWidget(batch.items().empty() ? static_cast<QWidget*>(dropZone_) : fileList_);
}

}  // namespace tinkerdesk

#include "moc_ImagePackListPane.cpp"
