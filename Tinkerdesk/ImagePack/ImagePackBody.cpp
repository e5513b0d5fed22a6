/*
 * Builds plain widgets around a batch that they don't own: every callback goes through a QPointer,
 * so a widget that outlives the batch does nothing. Clicks call into the batch, and the batch's
 * changed signal drives the list and the action bar, which rebuild their whole state from it. Both
 * also refresh once while being built, since no signal may come for a batch that is already
 * filled.
 */
#include "Tinkerdesk/ImagePack/ImagePackBody.h"

#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QStringListModel>

#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/Chrome/ResultWidgets.h"
#include "Tinkerdesk/ImagePack/ImagePackBatch.h"
#include "Tinkerdesk/ImagePack/ImagePackText.h"
#include "VantrellUI/VantrellTypography.h"

namespace VantrellType = vantrell::VantrellType;

namespace tinkerdesk::ImagePackBody {

QWidget* makeDropZone(ImageBatchState& batch, const QString& symbol, const QString& title, const QString& hint) {
    auto* zone = new QuietEmptyState(symbol, title);
    zone->setAccessibleName(ImagePackText::dropZoneAccessibleName(title, hint));
    auto* hintLabel = new QLabel(hint);
    VantrellType::apply(hintLabel, VantrellType::Style::footnote);
    HintForeground::apply(hintLabel);
    zone->addAction(hintLabel);
    auto* open = new QPushButton(ImagePackText::openButton);
    QPointer<ImageBatchState> weak(&batch);
    QObject::connect(open, &QPushButton::clicked, zone, [weak] {
        if (weak) weak->chooseFiles();
    });
    zone->addAction(open);
    return zone;
}

QWidget* makeFileList(ImageBatchState& batch, bool showsOutput) {
    auto* list = new QListView;
    list->setAccessibleName(ImagePackText::listAccessibleName);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setUniformItemSizes(true);
    auto* model = new QStringListModel(list);
    list->setModel(model);
    QPointer<ImageBatchState> weak(&batch);
    // The model is a child of the list, and the list is also the context of the connection below,
    // so this can't run on a deleted model.
    const auto refresh = [weak, model, showsOutput] {
        if (!weak) return;
        QStringList rows;
        for (const ImageBatchItem& item : weak->items()) {
            QString row = item.name + QStringLiteral(" · ") + ImagePackText::rowDetail(item) + QStringLiteral(" · ") +
                          ImagePackText::rowSizeText(item, showsOutput);
            // An error is appended here just for items whose size is known, giving four parts
            // instead of three.
            if (item.error && item.size) row += QStringLiteral(" · ") + *item.error;
            rows << row;
        }
        // Setting the list resets the model, which drops the current row and selection, so a
        // change that leaves the row texts alone must not reach it.
        if (model->stringList() != rows) model->setStringList(rows);
    };
    QObject::connect(&batch, &ImageBatchState::changed, list, refresh);
    refresh();
    return list;
}

QWidget* makeBatchActions(ImageBatchState& batch, const QString& exportTitle) {
    auto* bar = new QWidget;
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    auto* progress = new QLabel;
    VantrellType::apply(progress, VantrellType::Style::subheadline, true);
    HintForeground::apply(progress);
    auto* cancel = new QPushButton(ImagePackText::cancel);
    // Qt ignores the shortcut of a hidden button, so Escape stays free for other uses while no
    // progress is shown.
    cancel->setShortcut(QKeySequence(Qt::Key_Escape));
    auto* exporter = new QPushButton(exportTitle);
    exporter->setShortcut(QKeySequence(QStringLiteral("Ctrl+Shift+E")));
    exporter->setToolTip(ImagePackText::exportAllHelp);
    // The layout already belongs to the bar, so adding parents the widgets at once; showing a
    // parentless one in refresh would open it as a window.
    row->addWidget(progress);
    row->addWidget(cancel);
    row->addWidget(exporter);
    QPointer<ImageBatchState> weak(&batch);
    QObject::connect(cancel, &QPushButton::clicked, bar, [weak] {
        if (weak) weak->cancelRun();
    });
    QObject::connect(exporter, &QPushButton::clicked, bar, [weak] {
        if (weak) weak->exportAll();
    });
    const auto refresh = [weak, progress, cancel, exporter] {
        if (!weak) return;
        const auto& p = weak->progress();
        progress->setVisible(p.has_value());
        cancel->setVisible(p.has_value());
        if (p) progress->setText(ImagePackText::progressText(p->done, p->total));
        // Outputs that exist before the run ends don't enable the export: at 3 of 5 images it
        // still waits for the progress to clear.
        exporter->setEnabled(weak->outputCount() > 0 && !p);
    };
    QObject::connect(&batch, &ImageBatchState::changed, bar, refresh);
    refresh();
    return bar;
}

}  // namespace tinkerdesk::ImagePackBody
