#pragma once
// Qt's own text widgets read the clipboard themselves when they paste,
// through Qt on the GUI thread, which waits there for another program's
// whole text and converts it there. Once installed, a paste key (Ctrl+V,
// Shift+Insert) in a one-line field or a text box of exactly Qt's classes
// (QLineEdit, QPlainTextEdit, QTextEdit; the application's own classes,
// the editor's views among them, read it off the GUI thread themselves or
// paste their own way), while another
// program owns the clipboard on X11, is taken over: the text is received
// off the GUI thread and inserted at the caret as the widget's own paste
// would (a field up to its length limit) when it arrives. Everywhere else
// the widgets paste as they always have. Every main window installs it.

namespace tinkerdesk {

// Installs the takeover on the application, once; later calls do nothing.
void installLineFieldPaste();

}  // namespace tinkerdesk
