// The editor's context menu and file drops. For now the view behaves as a
// plain text edit here: the standard menu, and drops of text.

#include "Tinkerdesk/Editor/EditorTextView.h"

namespace tinkerdesk {

void EditorTextView::contextMenuEvent(QContextMenuEvent* event) { QPlainTextEdit::contextMenuEvent(event); }

void EditorTextView::dragEnterEvent(QDragEnterEvent* event) { QPlainTextEdit::dragEnterEvent(event); }

void EditorTextView::dragMoveEvent(QDragMoveEvent* event) { QPlainTextEdit::dragMoveEvent(event); }

void EditorTextView::dragLeaveEvent(QDragLeaveEvent* event) { QPlainTextEdit::dragLeaveEvent(event); }

void EditorTextView::dropEvent(QDropEvent* event) { QPlainTextEdit::dropEvent(event); }

}  // namespace tinkerdesk
