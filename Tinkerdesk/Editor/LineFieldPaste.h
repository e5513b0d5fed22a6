#pragma once
// A one-line field (QLineEdit) reads the clipboard itself when it pastes,
// through Qt on the GUI thread, which waits there for another program's
// whole text and converts it there. Once installed, a paste key (Ctrl+V,
// Shift+Insert) in a field, while another program owns the clipboard on
// X11, is taken over: the text is received off the GUI thread and inserted
// as the field's own paste would (up to its length limit) when it arrives.
// Everywhere else the field pastes as it always has.

namespace tinkerdesk {

// Installs the takeover on the application, once; later calls do nothing.
void installLineFieldPaste();

}  // namespace tinkerdesk
