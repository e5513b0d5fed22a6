#pragma once
// Every copy of text the application makes, and its reads of clipboard text,
// go through here: copies of sensitive text carry the markers that clipboard
// managers honour (the concealed and transient types, and KDE's password
// manager hint), and the application remembers the clipboard change its own
// write made, so its clipboard detection never reacts to its own output.
// GUI thread only.

#include <QByteArray>
#include <QClipboard>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

#include "TinkerdeskKit/Catalog/Tool.h"

class QMimeData;

namespace tinkerdesk {
class ConcealedTextRegistry;
}

namespace tinkerdesk::Pasteboard {

inline const QString plainTextType = QStringLiteral("text/plain");
// Clipboard history tools must not keep or show the contents.
inline const QString concealedType = QStringLiteral("org.nspasteboard.ConcealedType");
// The contents are short-lived.
inline const QString transientType = QStringLiteral("org.nspasteboard.TransientType");
// Klipper and the clipboard managers that follow it skip contents whose hint
// is "secret".
inline const QString passwordManagerHintType = QStringLiteral("x-kde-passwordManagerHint");

// Replaces the clipboard's contents with the text alone, marked concealed
// and/or transient as asked (the markers carry no bytes; concealed text also
// gets the password manager hint). True when the clipboard holds the text
// afterwards: a copy that did not take must not be reported as copied.
bool copy(const QString& text, bool concealed, bool transient = false);

// The clipboard's change count: how many times its contents changed since
// the count was first asked for. Qt has no count of its own, so it is kept
// from the clipboard's change signal.
qint64 changeCount();
// The change count right after the application's latest own write (-1
// before any, so that a clipboard the application found at its start is
// never taken for its own). Image copies that write the clipboard themselves call noteOwnWrite().
qint64 ownChangeCount();
void noteOwnWrite();

// The clipboard's plain text; nullopt when it holds none (an image, nothing).
// A text that arrived concealed is also remembered in concealedTexts(), so
// it stays sensitive after it has left the clipboard; what to do with it
// otherwise is the caller's decision.
std::optional<QString> readString();
// The same of the clipboard or of the selection (X11's primary selection).
std::optional<QString> readString(QClipboard::Mode mode);

// Whether the clipboard (or the selection) is another program's on X11,
// where Qt would wait on the GUI thread for the whole transfer of its text
// and convert it there, holding the window for as long.
bool isOtherProgramsText(QClipboard::Mode mode);
// Hands readString(mode) to `take` on the GUI thread: at once, unless
// another program owns the text on X11 (isOtherProgramsText); its text is
// then received and converted on a worker, over an X connection of its
// own, and handed over once it is in (none when it offers no text, or it
// did not arrive within a few seconds). A newer read, or cancelRead(),
// drops the one under way: its `take` is never called, nor after
// `receiver` is gone.
void readStringThen(QClipboard::Mode mode, QObject* receiver, std::function<void(std::optional<QString>)> take);
void cancelRead();
// The clipboard or the selection whose contents `data` is, if either's.
std::optional<QClipboard::Mode> modeOf(const QMimeData* data);
// Whether a read is under way: begun and neither handed over nor dropped.
bool isReading();

// The plain text of clipboard or selection contents (or a drop) exactly as
// they offer it, a leading byte order mark included: Qt's conversion of
// another program's UTF-8 text drops one.
QString exactText(const QMimeData* data);
// Most of how long a text may be for the leading bytes of another program's
// selection to be asked again: its owner sends the whole text once more.
inline constexpr qsizetype leadAskedUpTo = 256 * 1024;
// Asks the owner of an X11 selection for its UTF-8 text over a connection
// of its own, and gives the first bytes (nothing when there is no owner or
// no answer). The application installs it where it runs on X11.
using SelectionLeadReader = std::optional<QByteArray> (*)(QClipboard::Mode mode);
void setSelectionLeadReader(SelectionLeadReader reader);

// Whether the contents carry one of the markers password managers and
// clipboard utilities use, or the password manager hint "secret".
bool isConcealed(const QMimeData* data);

// The formats another program's clipboard offers, as its owner lists them
// now, with the password manager hint's value when it is among them.
struct OfferedFormats {
    QStringList types;
    QByteArray passwordManagerHint;
};
bool isConcealed(const OfferedFormats& offered);
// Asks the owner of a selection for its formats; nothing when it cannot.
// The application installs it where it runs on X11.
using OfferedFormatsReader = std::optional<OfferedFormats> (*)(QClipboard::Mode mode);
void setOfferedFormatsReader(OfferedFormatsReader reader);
// Whether the clipboard's present contents are concealed, decided from the
// formats they are offered in, whatever text they hold or lack: another
// program's owner is asked itself, since the contents Qt holds can still be
// the previous owner's.
bool clipboardConcealed();

// The process's texts that arrived concealed, for the life of the process
// and never saved. Guarded, so the text tests of isSensitive may run on any
// thread; the returned registry is a copy.
ConcealedTextRegistry concealedTexts();
void registerConcealedText(const QString& text);
// Forgets every remembered text (tests).
void forgetConcealedTexts();

// Whether a text should be copied concealed (and kept out of history): the
// first of these that holds says yes.
// 1. On the GUI thread only: the shared model's selection is a sensitive
//    tool and the focused window is a main window (its name begins with
//    "main"), so the text comes from the sensitive tool on screen.
// 2. The text itself looks like a credential.
// 3. The text contains, or is part of, a text that arrived concealed.
bool isSensitive(const QString& text);
// The shared model's selection, for rule 1. The model sets it as it is made,
// so the clipboard links without the model (the previewer copies through
// here); until then no tool counts as on screen.
void setSelectedToolReader(std::optional<Tool> (*reader)());
// What that reader gives: none before the model is made. The panes' file
// commands read it too, for a screen that names no tool.
std::optional<Tool> selectedTool();
// isSensitive's first rule alone (false off the GUI thread), for callers
// that test the text on a worker.
bool isSensitiveToolOnScreen();

}  // namespace tinkerdesk::Pasteboard
