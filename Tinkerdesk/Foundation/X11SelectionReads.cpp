/*
 * Asks the owner of an X11 selection directly, on a short-lived xcb connection, for the start of
 * its UTF-8 text or for the formats it offers. Both entry points build a SelectionReader, give up
 * unless it is valid, and then read. A read requests a conversion, waits for the owner's
 * notification and takes the answer from a property on the reader's own window, in one piece or in
 * incremental pieces. One deadline covers the event waits of a whole call, including the second
 * read for the password manager hint.
 */
#include "Tinkerdesk/Foundation/X11SelectionReads.h"

#include <QDeadlineTimer>
#include <QGuiApplication>

#include <poll.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

#include "Tinkerdesk/Foundation/Pasteboard.h"

namespace tinkerdesk {

namespace {

// How long the owner may take to answer: it has just answered Qt.
constexpr int answerWaitMs = 500;

// xcb allocates replies and events with malloc and leaves them to the caller, so they must go back
// through free, not delete.
struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};
template <typename T>
using Reply = std::unique_ptr<T, FreeReply>;

// The 0 asks the server to create the atom when it does not exist yet, so XCB_ATOM_NONE here means
// that the request failed.
xcb_atom_t internedAtom(xcb_connection_t* connection, const char* name) {
    const xcb_intern_atom_cookie_t cookie = xcb_intern_atom(connection, 0, uint16_t(qstrlen(name)), name);
    const Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(connection, cookie, nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// The next event, waiting no later than the deadline; none after it.
Reply<xcb_generic_event_t> nextEvent(xcb_connection_t* connection, const QDeadlineTimer& deadline) {
    for (;;) {
        // xcb's own queue comes first: an event it has already read from the socket would not wake
        // poll(). An event that is already there is thus returned even after the deadline.
        if (xcb_generic_event_t* event = xcb_poll_for_event(connection)) return Reply<xcb_generic_event_t>(event);
        const qint64 left = deadline.remainingTime();
        // On a broken connection poll() could return at once each time, and the loop would spin
        // until the deadline.
        if (xcb_connection_has_error(connection) || left <= 0) return nullptr;
        // The result of poll() is not needed: after data, a timeout or a signal the loop looks
        // again and works out the time left afresh.
        pollfd descriptor{xcb_get_file_descriptor(connection), POLLIN, 0};
        ::poll(&descriptor, 1, int(left));
    }
}


// A connection of our own with a window to receive the answers on; the
// owner's answers never reach Qt's connection, nor Qt's events ours.
class SelectionReader {
public:
    // Each early return leaves valid_ false, which callers must check before reading. X11 has no
    // find buffer selection, so that mode is turned away with the other platforms.
    explicit SelectionReader(QClipboard::Mode mode) : connection_(nullptr, xcb_disconnect) {
        if (QGuiApplication::platformName() != QLatin1String("xcb") || mode == QClipboard::FindBuffer) return;
        int screenNumber = 0;
        connection_.reset(xcb_connect(nullptr, &screenNumber));
        xcb_connection_t* connection = connection_.get();
        // xcb_connect hands back an object even when connecting fails, and that too must be
        // disconnected; connection_ already holds it.
        if (!connection || xcb_connection_has_error(connection)) return;
        xcb_screen_iterator_t screen = xcb_setup_roots_iterator(xcb_get_setup(connection));
        // Walks to the screen the display name selects; rem falls to 0 when the server has fewer
        // screens.
        for (int i = 0; i < screenNumber && screen.rem; ++i) xcb_screen_next(&screen);
        if (!screen.rem) return;
        window_ = xcb_generate_id(connection);
        // Incremental pieces are announced by property changes, which must be selected for. The
        // selection notification needs no mask, as it is sent to the requesting window itself.
        const uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_create_window(connection, XCB_COPY_FROM_PARENT, window_, screen.data->root, 0, 0, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &events);
        // PRIMARY is predefined by the protocol; CLIPBOARD has to be looked up by name.
        selection_ = mode == QClipboard::Selection ? xcb_atom_t(XCB_ATOM_PRIMARY) : atom("CLIPBOARD");
        incremental_ = atom("INCR");
        property_ = atom("TINKERDESK_SELECTION_READ");
        valid_ = selection_ && incremental_ && property_;
    }

    bool valid() const { return valid_; }
    xcb_atom_t atom(const char* name) const { return internedAtom(connection_.get(), name); }
    QByteArray atomName(xcb_atom_t atom) const {
        xcb_connection_t* connection = connection_.get();
        const Reply<xcb_get_atom_name_reply_t> reply(
            xcb_get_atom_name_reply(connection, xcb_get_atom_name(connection, atom), nullptr));
        if (!reply) return {};
        // The name in the reply is not null-terminated, so its length must go along.
        return QByteArray(xcb_get_atom_name_name(reply.get()), xcb_get_atom_name_name_length(reply.get()));
    }

    // The owner's answer for the target, up to `bytes` bytes; nothing when
    // it refuses or does not answer in time.
    std::optional<QByteArray> read(xcb_atom_t target, int bytes, const QDeadlineTimer& deadline) {
        // An atom that could not be interned is 0 and ends here as no answer.
        if (!valid_ || !target) return std::nullopt;
        xcb_connection_t* connection = connection_.get();
        xcb_convert_selection(connection, window_, selection_, target, property_, XCB_CURRENT_TIME);
        // xcb buffers requests; unsent, this one would leave the loop below waiting for nothing
        // until the deadline.
        xcb_flush(connection);
        for (;;) {
            const Reply<xcb_generic_event_t> event = nextEvent(connection, deadline);
            if (!event) return std::nullopt;
            // The top bit marks events sent by another client, as this one is, and has to be
            // masked off. The property change from the owner writing its answer is skipped here
            // too.
            if ((event->response_type & 0x7F) != XCB_SELECTION_NOTIFY) continue;
            const auto* notify = reinterpret_cast<const xcb_selection_notify_event_t*>(event.get());
            if (notify->requestor != window_ || notify->target != target) continue;
            // No property means that the owner refused the target or that nobody owns the
            // selection.
            if (notify->property == XCB_ATOM_NONE) return std::nullopt;
            break;
        }
        // The first look does not delete: the type tells whether this is the answer or only the
        // marker of an incremental transfer.
        Reply<xcb_get_property_reply_t> first = property(false, bytes);
        if (!first) return std::nullopt;
        if (first->type != incremental_) {
            // Lengths are asked for in units of four bytes, so more than wanted can arrive: for 5
            // bytes, 2 units bring up to 8, and left() trims them. The value is a copy, so
            // replacing the reply next does not touch it.
            QByteArray value = valueOf(first.get()).left(bytes);
            first = property(true, 0);
            return value;
        }
        // A text sent in pieces: each piece is taken to the end, so that the
        // owner is never left waiting, and the first bytes kept.
        first = property(true, 0);
        QByteArray lead;
        // Deleting the marker above started the transfer. Running out of time in this loop drops
        // even the bytes already gathered.
        for (;;) {
            const Reply<xcb_generic_event_t> event = nextEvent(connection, deadline);
            if (!event) return std::nullopt;
            if ((event->response_type & 0x7F) != XCB_PROPERTY_NOTIFY) continue;
            const auto* change = reinterpret_cast<const xcb_property_notify_event_t*>(event.get());
            // Our own deletions are reported as property changes as well, with the deleted state;
            // only a new value is a piece.
            if (change->window != window_ || change->atom != property_ || change->state != XCB_PROPERTY_NEW_VALUE)
                continue;
            const Reply<xcb_get_property_reply_t> piece = property(true, 0);
            if (!piece) return std::nullopt;
            // An empty piece is the owner's sign that the text is complete.
            if (xcb_get_property_value_length(piece.get()) == 0) return lead;
            // With 4 bytes wanted and pieces of 3 and 5, the first gives 3 and the second 1; later
            // pieces are read but not kept.
            if (lead.size() < bytes) lead += valueOf(piece.get()).left(bytes - lead.size());
        }
    }

private:
    // Read whole, the property is deleted, which asks an incremental owner
    // for its next piece.
    Reply<xcb_get_property_reply_t> property(bool whole, int bytes) {
        xcb_connection_t* connection = connection_.get();
        // The server deletes a property only when the read reaches its end, so a whole read asks
        // for 0x1FFFFFFF units, just under 2 GiB, which still fits an int.
        const uint32_t longs = whole ? 0x1FFFFFFF : uint32_t((bytes + 3) / 4);
        return Reply<xcb_get_property_reply_t>(xcb_get_property_reply(
            connection, xcb_get_property(connection, whole, window_, property_, XCB_GET_PROPERTY_TYPE_ANY, 0, longs),
            nullptr));
    }
    // Copies the bytes, since the reply they lie in is freed soon after.
    static QByteArray valueOf(const xcb_get_property_reply_t* reply) {
        const int length = xcb_get_property_value_length(reply);
        return QByteArray(static_cast<const char*>(xcb_get_property_value(reply)), length);
    }

    // Closing the connection also makes the server destroy the window, so there is no separate
    // cleanup.
    std::unique_ptr<xcb_connection_t, void (*)(xcb_connection_t*)> connection_;
    xcb_window_t window_ = 0;
    xcb_atom_t selection_ = 0;
    xcb_atom_t incremental_ = 0;
    xcb_atom_t property_ = 0;
    bool valid_ = false;
};

}  // namespace

std::optional<QByteArray> x11SelectionLead(QClipboard::Mode mode, int bytes) {
    SelectionReader reader(mode);
    if (!reader.valid()) return std::nullopt;
    return reader.read(reader.atom("UTF8_STRING"), bytes, QDeadlineTimer(answerWaitMs));
}

std::optional<Pasteboard::OfferedFormats> x11SelectionFormats(QClipboard::Mode mode) {
    SelectionReader reader(mode);
    if (!reader.valid()) return std::nullopt;
    const QDeadlineTimer deadline(answerWaitMs);
    // A hint is a few bytes; a list of a few hundred targets is long.
    constexpr int listBytes = 4096;
    const std::optional<QByteArray> list = reader.read(reader.atom("TARGETS"), listBytes, deadline);
    if (!list) return std::nullopt;
    Pasteboard::OfferedFormats offered;
    const auto* atoms = reinterpret_cast<const xcb_atom_t*>(list->constData());
    // The list is an array of 4-byte atoms, at most 1024 in 4096 bytes; the division drops an
    // incomplete one at the end.
    for (qsizetype i = 0; i < list->size() / qsizetype(sizeof(xcb_atom_t)); ++i) {
        const QString name = QString::fromLatin1(reader.atomName(atoms[i]));
        // An atom whose name cannot be fetched is left out, and the rest of the list still counts.
        if (name.isEmpty()) continue;
        offered.types << name;
        // This read reuses the same property, which is possible because the list is already a
        // copy. If it fails the hint stays empty and the formats are still returned.
        if (name == Pasteboard::passwordManagerHintType)
            offered.passwordManagerHint = reader.read(atoms[i], 256, deadline).value_or(QByteArray());
    }
    return offered;
}

void installX11SelectionReaders() {
    // A lambda, because a function pointer would not carry the default of 4 bytes.
    Pasteboard::setSelectionLeadReader([](QClipboard::Mode mode) { return x11SelectionLead(mode); });
    Pasteboard::setOfferedFormatsReader(&x11SelectionFormats);
}

}  // namespace tinkerdesk
