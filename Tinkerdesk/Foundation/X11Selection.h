#pragma once
// Reads the text of a selection another X client owns, on a connection of
// its own, as any other client would: the owner's offered formats first,
// then the text in the best of them, in one piece or in the incremental
// pieces (INCR) an owner hands a large text over in. Blocking, for any
// thread. Qt reads a foreign selection on the GUI thread, waiting there for
// every piece and converting the bytes there, which holds the window for as
// long as a transfer of megabytes takes.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>
#include <optional>

namespace tinkerdesk::X11Selection {

enum class Which { clipboard, primary };

struct Contents {
    // The text; none when nobody owns the selection, the owner offers no
    // text, or the transfer failed or was stopped.
    std::optional<QString> text;
    // The names of the formats the owner offered.
    QStringList formats;
    // The bytes of the password manager hint, when it is offered.
    QByteArray passwordManagerHint;
    // Whether the owner handed the text over in pieces.
    bool incremental = false;
};

// `display` names the X display (empty: $DISPLAY). The owner has `patience`
// to answer each request and to hand over each piece; `stop`, asked while
// waiting, abandons the transfer when it returns true.
Contents read(const QByteArray& display, Which which, std::chrono::milliseconds patience,
              const std::function<bool()>& stop = {});

}  // namespace tinkerdesk::X11Selection
