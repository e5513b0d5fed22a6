#pragma once
// Qt's own text widgets read the clipboard themselves when they paste,
// through Qt on the GUI thread, which waits there for another program's
// whole text and converts it there. Once installed, a paste into a one-line
// field or a text box that pastes through Qt (QLineEdit, QPlainTextEdit,
// QTextEdit and the application's classes built on them that leave the
// paste to Qt), while another program owns the clipboard (or the primary
// selection) on X11, is taken over: the text is received off the GUI
// thread and inserted at the caret as the widget's own paste would (a field
// up to its length limit) when it arrives. It takes over the paste keys
// (Ctrl+V, Shift+Insert; a spin box's and an editable combo box's too, for
// their field), a middle click and the widget's own context menu's Paste;
// the Edit menu's Paste goes through pasteInto. The editor's views and the
// fields that pasteItsOwnWay read the clipboard off the GUI thread
// themselves or paste their own way. Everywhere else the
// widgets paste as they always have. Every main window installs it.

#include <QClipboard>

#include <functional>

class QLineEdit;
class QString;
class QWidget;

namespace tinkerdesk {

// Installs the takeover on the application, once; later calls do nothing.
void installLineFieldPaste();

// Pastes the clipboard (or the selection) into the text widget as its own
// paste would, another program's text once it has arrived. False, and
// nothing done, when the widget is not one the takeover serves, or is read
// only: the caller pastes its own way.
bool pasteInto(QWidget* widget, QClipboard::Mode mode);

// A field of the application's own that pastes its own way (one that keeps
// a large text out of its line edit): its keys and middle click are left to
// it, and its Edit menu Paste and, while another program holds the
// clipboard, its context menu's Paste call `paste` with the clipboard mode.
void pasteItsOwnWay(QWidget* widget, std::function<void(QClipboard::Mode)> paste);

// The part of a pasted text that the field keeps, as its own paste would:
// what its length limit leaves room for once the selection is replaced,
// never half of a surrogate pair; all of it for a field with an input mask.
QString fieldShareOf(const QLineEdit& field, const QString& text);

}  // namespace tinkerdesk
