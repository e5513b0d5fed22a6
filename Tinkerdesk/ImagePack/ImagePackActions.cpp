/*
 * Builds the action bar's widgets and keeps them in step with an ImageBatchState. Clicks and
 * shortcuts go to the batch through weak pointers, and the batch answers with changed(), which
 * leads to refresh(). The bar holds no run state of its own: refresh() reads progress and output
 * count afresh each time, so it can be called at any moment, even after the batch is gone.
 */
#include "Tinkerdesk/ImagePack/ImagePackActions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>

#include <algorithm>

#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/ImagePack/ImagePackBatch.h"
#include "Tinkerdesk/ImagePack/ImagePackText.h"
#include "VantrellUI/VantrellTypography.h"

namespace tinkerdesk {

namespace VantrellType = vantrell::VantrellType;

ImageBatchActions::ImageBatchActions(ImageBatchState& batch, QString exportTitle, QWidget* parent)
    : QWidget(parent),
      batch_(&batch),
      progressGroup_(new QWidget(this)),
      progress_(new QProgressBar(progressGroup_)),
      progressText_(new QLabel(progressGroup_)),
      cancel_(new QPushButton(ImagePackText::cancel, this)),
      reveal_(nullptr),
      export_(new QPushButton(std::move(exportTitle), this)),
      cancelShortcut_(new QShortcut(QKeySequence(Qt::Key_Escape), cancel_)),
      exportShortcut_(new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_E), export_)) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);

    auto* group = new QHBoxLayout(progressGroup_);
    group->setContentsMargins(0, 0, 0, 0);
    group->setSpacing(4);
    progress_->setFixedWidth(progressWidth);
    progress_->setTextVisible(false);
    progress_->setMaximumHeight(8);
    VantrellType::apply(progressText_, VantrellType::Style::subheadline, true);
    HintForeground::apply(progressText_);
    group->addWidget(progress_, 0, Qt::AlignVCenter);
    group->addWidget(progressText_, 0, Qt::AlignVCenter);
    // One element: the bar and its text are read as "Processing 2 of 5".
    ChromeAccessibility::present(progressGroup_, ChromeAccessibility::Presentation::merged);
    row->addWidget(progressGroup_);
    cancel_->setAutoDefault(false);
    row->addWidget(cancel_);

    // The callbacks hold a weak pointer because the bar does not own the batch; once the batch is
    // deleted they do nothing.
    const QPointer<ImageBatchState> weak(&batch);
    reveal_ = new PaneIconButton(QStringLiteral("folder"), ImagePackText::showInFileManager,
                                 ImagePackText::showInFileManager,
                                 [weak] {
                                     if (weak) weak->reveal();
                                 },
                                 this);
    row->addWidget(reveal_);
    export_->setToolTip(ImagePackText::exportAllHelp);
    export_->setAutoDefault(false);
    row->addWidget(export_);

    auto cancel = [weak] {
        if (weak) weak->cancelRun();
    };
    connect(cancel_, &QPushButton::clicked, this, cancel);
    // Escape and Ctrl+Shift+E fire only while their buttons can be used:
    // a hidden Cancel leaves Escape to whoever else wants it.
    connect(cancelShortcut_, &QShortcut::activated, this, cancel);
    auto exportAll = [weak] {
        if (weak) weak->exportAll();
    };
    connect(export_, &QPushButton::clicked, this, exportAll);
    connect(exportShortcut_, &QShortcut::activated, this, [this, exportAll] {
        // isEnabled() is also false when a parent widget is disabled, which the shortcut's own
        // enabled flag does not record.
        if (export_->isEnabled()) exportAll();
    });
    connect(&batch, &ImageBatchState::changed, this, &ImageBatchActions::refresh);
    // Must come after the children are built, since refresh() dereferences reveal_, which starts
    // out null. It sets the first visibility and enabled states without waiting for a signal.
    refresh();
}

void ImageBatchActions::refresh() {
    const std::optional<ImageBatchProgress> progress = batch_ ? batch_->progress() : std::nullopt;
    progressGroup_->setVisible(progress.has_value());
    cancel_->setVisible(progress.has_value());
    cancelShortcut_->setEnabled(progress.has_value());
    if (progress) {
        // A QProgressBar with the range 0 to 0 shows a busy animation, so the maximum is at least
        // 1. With 2 of 5 done the range is 0 to 5 and the value 2.
        progress_->setRange(0, std::max(1, progress->total));
        progress_->setValue(std::clamp(progress->done, 0, std::max(1, progress->total)));
        progressText_->setText(ImagePackText::progressText(progress->done, progress->total));
        progressGroup_->setAccessibleName(ImagePackText::progressAccessibleName(progress->done, progress->total));
    }
    reveal_->setEnabled(batch_ && batch_->canReveal());
    // Progress has a value while a run goes, so outputs already finished cannot be exported until
    // it is reset.
    const bool canExport = batch_ && batch_->outputCount() > 0 && !progress;
    export_->setEnabled(canExport);
    exportShortcut_->setEnabled(canExport);
}

}  // namespace tinkerdesk

#include "moc_ImagePackActions.cpp"
