// The editor's context menu and file drops: the editor's own commands at the
// top of the standard menu, and a file dragged onto an editable view loaded
// into it in place of its text. Drags of anything but a file keep the
// standard behaviour of a text edit.

#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMenu>
#include <QMimeData>
#include <QPointer>
#include <QUrl>

#include <memory>

#include "Tinkerdesk/Editor/EditorFileCommands.h"
#include "Tinkerdesk/Editor/EditorMenuTarget.h"
#include "Tinkerdesk/Editor/EditorTextView.h"

namespace tinkerdesk {

QString EditorTextView::draggedFile(const QMimeData* data) {
    if (!data || !data->hasUrls()) return {};
    for (const QUrl& url : data->urls())
        if (url.isLocalFile()) return url.toLocalFile();
    return {};
}

void EditorTextView::contextMenuEvent(QContextMenuEvent* event) {
    if (!menuTarget_) menuTarget_ = new EditorMenuTarget(this);
    std::unique_ptr<QMenu> menu(makeContextMenu(event->pos()));
    if (!menu) menu = std::make_unique<QMenu>();
    menuTarget_->addItems(menu.get());
    menu->exec(event->globalPos());
    event->accept();
}

void EditorTextView::dragEnterEvent(QDragEnterEvent* event) {
    if (draggedFile(event->mimeData()).isEmpty()) {
        QPlainTextEdit::dragEnterEvent(event);
        return;
    }
    if (isReadOnly()) {
        event->ignore();
        return;
    }
    setDropHighlighted(true);
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

void EditorTextView::dragMoveEvent(QDragMoveEvent* event) {
    if (draggedFile(event->mimeData()).isEmpty()) {
        QPlainTextEdit::dragMoveEvent(event);
        return;
    }
    if (isReadOnly()) {
        event->ignore();
        return;
    }
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

void EditorTextView::dragLeaveEvent(QDragLeaveEvent* event) {
    setDropHighlighted(false);
    QPlainTextEdit::dragLeaveEvent(event);
}

void EditorTextView::dropEvent(QDropEvent* event) {
    const QString path = draggedFile(event->mimeData());
    if (path.isEmpty()) {
        QPlainTextEdit::dropEvent(event);
        return;
    }
    setDropHighlighted(false);
    if (isReadOnly()) {
        event->ignore();
        return;
    }
    // The drop succeeds at once; the file arrives when it has been read, and
    // only while the view is still there.
    QPointer<EditorTextView> self(this);
    EditorFileCommands::loadFile(
        path,
        [self](const QString& text) {
            if (self) self->replaceAllText(text);
        },
        tool());
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

}  // namespace tinkerdesk
