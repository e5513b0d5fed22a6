#pragma once
// Reads of another program's X11 selection over a connection of our own,
// for what Qt's clipboard does not give: the first bytes of a UTF-8 text
// before Qt's conversion drops a leading byte order mark, and the formats
// the owner offers right now (Qt keeps the list it asked for until it hears
// of the change of owner, which may come after a read).

#include <QByteArray>
#include <QClipboard>
#include <QStringList>

#include <optional>

#include "Tinkerdesk/Foundation/Pasteboard.h"

namespace tinkerdesk {

// The selection's UTF-8 text as its owner sends it, up to `bytes` bytes;
// nothing off X11, without an owner, or when it does not answer in time.
std::optional<QByteArray> x11SelectionLead(QClipboard::Mode mode, int bytes = 4);

// The formats the selection's owner offers, and the password manager hint's
// value when it offers one; nothing as above.
std::optional<Pasteboard::OfferedFormats> x11SelectionFormats(QClipboard::Mode mode);

// Makes the clipboard's readers use them (Pasteboard).
void installX11SelectionReaders();

}  // namespace tinkerdesk
