/*
 * Builds the three plain widgets that sit around a shared image batch: an empty-state invitation
 * with a message line, a list of the images, and a row with progress, Cancel and Export. Each
 * keeps a guarded pointer to the batch, which it doesn't own, and redraws from it in refresh().
 * None of them subscribes to the batch's changes, so the owner has to call refresh() after one.
 * Input flows the other way through the batch's own calls: picking a row sets its selection, and
 * the buttons cancel or export.
 */
#include "Tinkerdesk/ImagePack/ImageCompressParts.h"

#include <QAbstractListModel>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QVBoxLayout>

#include "Tinkerdesk/Chrome/ResultWidgets.h"
#include "Tinkerdesk/ImagePack/ImagePackBatch.h"
#include "Tinkerdesk/ImagePack/ImagePackText.h"
#include "TinkerdeskKit/Images/ImageBytes.h"

namespace tinkerdesk {

namespace {
QString qt(const std::string& text) { return QString::fromStdString(text); }
}  // namespace

// A view of the batch's items without a copy of its own: each data() call reads the batch as it is
// then, so reload() has to follow when items are added, removed or updated.
class ImageFileListModel final : public QAbstractListModel {
public:
    ImageFileListModel(ImageBatchState& batch, bool showsOutput, QObject* parent)
        : QAbstractListModel(parent), batch_(batch), showsOutput_(showsOutput) {}

    int rowCount(const QModelIndex& parent) const override {
        return parent.isValid() ? 0 : static_cast<int>(batch_.items().size());
    }
    QVariant data(const QModelIndex& index, int role) const override {
        // The batch can shrink before reload() runs, and the view may still ask for a row that is
        // gone; such a row gives an empty value.
        if (!index.isValid() || index.row() >= rowCount({})) return {};
        const ImageBatchItem& item = batch_.items()[static_cast<std::size_t>(index.row())];
        if (role == Qt::DisplayRole) {
            QString detail;
            // An error wins over everything else. Next comes the size change with its note, only
            // where outputs are shown and exist; until then the row shows the original's size.
            if (item.error) detail = *item.error;
            else if (showsOutput_ && !item.outputs.empty())
                detail = qt(ImageBytes::change(item.bytes, item.outputBytes())) +
                         (item.note ? QStringLiteral(" \u00B7 ") + *item.note : QString());
            else detail = qt(ImageBytes::label(item.bytes));
            return item.name + QStringLiteral("  \u2014  ") + detail;
        }
        if (role == Qt::ToolTipRole) return item.error.value_or(item.name);
        return {};
    }
    void reload() {
        // Nothing happens between the two calls because the batch has already changed. The reset
        // makes attached views drop their current index, which ImageFileList::refresh() then
        // restores.
        beginResetModel();
        endResetModel();
    }

private:
    ImageBatchState& batch_;
    bool showsOutput_;
};

ImageDropZone::ImageDropZone(ImageBatchState& batch, QString symbol, QString title, QString hint, QWidget* parent)
    : QWidget(parent), batch_(&batch) {
    auto* column = new QVBoxLayout(this);
    auto* empty = new QuietEmptyState(std::move(symbol), std::move(title));
    auto* hintLabel = new QLabel(std::move(hint));
    hintLabel->setWordWrap(true);
    hintLabel->setAlignment(Qt::AlignCenter);
    message_ = new QLabel;
    message_->setAlignment(Qt::AlignCenter);
    message_->setWordWrap(true);
    column->addStretch(1);
    column->addWidget(empty);
    column->addWidget(hintLabel);
    column->addWidget(message_);
    column->addStretch(1);
    refresh();
}

void ImageDropZone::refresh() {
    // A batch that is gone and one without a message both give an empty string, which hides the
    // label so that it takes no room in the column.
    const QString message = batch_ ? batch_->message().value_or(QString()) : QString();
    message_->setText(message);
    message_->setVisible(!message.isEmpty());
}

ImageFileList::ImageFileList(ImageBatchState& batch, bool showsOutput, QWidget* parent)
    : QWidget(parent), batch_(&batch), model_(new ImageFileListModel(batch, showsOutput, this)), view_(new QListView) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    view_->setModel(model_);
    view_->setUniformItemSizes(true);
    // Eliding in the middle keeps the start of the name and the end of the size or note readable
    // in a narrow list.
    view_->setTextElideMode(Qt::ElideMiddle);
    column->addWidget(view_);
    // Connected after setModel(), which is what gives the view the selection model used here.
    connect(view_->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& index) {
        if (!batch_ || !index.isValid() || index.row() >= static_cast<int>(batch_->items().size())) return;
        batch_->setSelection(batch_->items()[static_cast<std::size_t>(index.row())].id);
    });
}

void ImageFileList::refresh() {
    model_->reload();
    if (!batch_) return;
    if (const ImageBatchItem* selected = batch_->selectedItem()) {
        for (std::size_t row = 0; row < batch_->items().size(); ++row)
            if (batch_->items()[row].id == selected->id) {
                // Puts the batch's own selection back into the view. With signals blocked, the
                // handler above doesn't send that same selection to the batch again.
                const QSignalBlocker quiet(view_->selectionModel());
                view_->setCurrentIndex(model_->index(static_cast<int>(row)));
            }
    }
}

ImageBatchActions::ImageBatchActions(ImageBatchState& batch, QString exportTitle, QWidget* parent)
    : QWidget(parent), batch_(&batch) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    progress_ = new QLabel;
    cancel_ = new QPushButton(ImagePackText::cancel);
    // Qt ignores the shortcut of a hidden button, so Escape is taken only while refresh() shows
    // Cancel, that is, during a run.
    cancel_->setShortcut(Qt::Key_Escape);
    export_ = new QPushButton(std::move(exportTitle));
    export_->setToolTip(ImagePackText::exportAllHelp);
    row->addWidget(progress_);
    row->addWidget(cancel_);
    row->addWidget(export_);
    connect(cancel_, &QPushButton::clicked, this, [this] {
        if (batch_) batch_->cancelRun();
    });
    connect(export_, &QPushButton::clicked, this, [this] {
        if (batch_) batch_->exportAll();
    });
    refresh();
}

void ImageBatchActions::refresh() {
    if (!batch_) return;
    const auto& progress = batch_->progress();
    progress_->setVisible(progress.has_value());
    cancel_->setVisible(progress.has_value());
    if (progress) progress_->setText(ImagePackText::progressText(progress->done, progress->total));
    // Depends on the outputs alone, not on progress, so a run under way doesn't by itself disable
    // the export.
    export_->setEnabled(batch_->outputCount() > 0);
}

}  // namespace tinkerdesk
