#pragma once
// Reads a selection another X client owns, on a connection of its own, as
// any other client would: the owner's offered formats first, then the text
// in the best of them, in one piece or in the incremental pieces (INCR) an
// owner hands a large text over in. Blocking, for any thread. Qt reads a
// foreign selection on the GUI thread, waiting there for every piece and
// converting the bytes there, which holds the window for as long as a
// transfer of megabytes takes; and it gives neither what its conversion
// drops (a leading byte order mark) nor the formats offered right now (it
// keeps the list it asked for until it hears of the change of owner, which
// may come after a read).

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <chrono>
#include <optional>

namespace tinkerdesk::X11Selection {

enum class Which { clipboard, primary };

struct Contents {
    // The text; none when nobody owns the selection, the owner offers no
    // text, or the transfer failed.
    std::optional<QString> text;
    // The names of the formats the owner offered.
    QStringList formats;
    // The bytes of the password manager hint, when it is offered.
    QByteArray passwordManagerHint;
    // Whether the owner handed the text over in pieces.
    bool incremental = false;
};

// `display` names the X display (empty: $DISPLAY). The owner has `patience`
// to answer each request and to hand over each piece.
Contents read(const QByteArray& display, Which which, std::chrono::milliseconds patience);

// The formats the owner offers and the password manager hint's bytes,
// without the text (`text` stays none); none without an owner, or when it
// does not answer within the patience.
std::optional<Contents> offered(const QByteArray& display, Which which, std::chrono::milliseconds patience);

// The first `bytes` bytes of the selection's UTF-8 text as its owner sends
// it (a text in pieces is still taken to its end, so that the owner is not
// left waiting); none as above, or when it refuses UTF-8.
std::optional<QByteArray> lead(const QByteArray& display, Which which, qsizetype bytes,
                               std::chrono::milliseconds patience);

// Makes the clipboard's readers (Pasteboard) ask the owner through these
// where the application runs on X11, on $DISPLAY.
void installClipboardReaders();

}  // namespace tinkerdesk::X11Selection
