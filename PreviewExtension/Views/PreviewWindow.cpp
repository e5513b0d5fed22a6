/*
 * Keeps one view at a time in a marginless layout: a preview or a failure notice, each built here
 * and swapped in by replace(). The window loads nothing itself; a dropped file leaves as the
 * fileDropped signal, and the outcome comes back through showPreview() or showFailure().
 */
#include "PreviewExtension/Views/PreviewWindow.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QShortcut>
#include <QUrl>
#include <QVBoxLayout>

#include <cstdio>

#include "PreviewExtension/Views/PreviewText.h"

namespace tinkerdesk {

// Two files, or a single web link, give nullopt, as does null data.
std::optional<QString> PreviewWindow::droppedFile(const QMimeData* data) {
    if (!data || !data->hasUrls()) return std::nullopt;
    const QList<QUrl> urls = data->urls();
    if (urls.size() != 1 || !urls.front().isLocalFile()) return std::nullopt;
    return urls.front().toLocalFile();
}

PreviewWindow::PreviewWindow(PreviewHeader::Locator locator, QWidget* parent)
    : QWidget(parent), locator_(std::move(locator)) {
    resize(defaultSize);
    setAcceptDrops(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Ctrl+Q too: the previewer's one window is all of it, so quitting is
    // closing it, as the last window closed ends the run.
    for (const QKeySequence& keys :
         {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W), QKeySequence(Qt::CTRL | Qt::Key_Q)}) {
        auto* shortcut = new QShortcut(keys, this);
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, &QWidget::close);
    }
}

void PreviewWindow::replace(QWidget* view) {
    QLayout* layout = this->layout();
    while (QLayoutItem* item = layout->takeAt(0)) {
        // takeAt() hands over the item but not its widget, so both need deleting; the widget waits
        // for the event loop, in case one of its own handlers led here.
        if (QWidget* old = item->widget()) old->deleteLater();
        delete item;
    }
    // The cast that doesn't match yields null, so neither pointer is left on the outgoing view.
    root_ = qobject_cast<QuickLookRootView*>(view);
    failure_ = qobject_cast<PreviewFailureView*>(view);
    layout->addWidget(view);
}

void PreviewWindow::showPreview(LoadedPreview preview, const QString& filePath) {
    setWindowTitle(QFileInfo(filePath).fileName());
    replace(new QuickLookRootView(std::move(preview), filePath, locator_, this));
}

void PreviewWindow::showFailure(const QString& filePath, const QString& sentence) {
    const QString name = QFileInfo(filePath).fileName();
    std::fprintf(stderr, "%s\n", qPrintable(PreviewText::failureLine(name, sentence)));
    std::fflush(stderr);
    // Title and view stay with the earlier preview; a failure shown before is replaced by the
    // newer one.
    if (root_) return;
    setWindowTitle(name);
    replace(new PreviewFailureView(name, sentence, this));
}

void PreviewWindow::dragEnterEvent(QDragEnterEvent* event) {
    // Qt delivers a drop only after the drag has been accepted.
    if (droppedFile(event->mimeData())) event->acceptProposedAction();
}

void PreviewWindow::dropEvent(QDropEvent* event) {
    if (const std::optional<QString> file = droppedFile(event->mimeData())) {
        event->acceptProposedAction();
        emit fileDropped(*file);
    }
}

}  // namespace tinkerdesk

#include "moc_PreviewWindow.cpp"
