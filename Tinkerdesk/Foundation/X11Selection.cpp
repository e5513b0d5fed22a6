#include "Tinkerdesk/Foundation/X11Selection.h"

#include <QGuiApplication>
#include <QStringDecoder>

#include <poll.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <memory>
#include <vector>

#include "Tinkerdesk/Foundation/Pasteboard.h"

namespace tinkerdesk::X11Selection {

namespace {

using Clock = std::chrono::steady_clock;

template <typename T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

template <typename T>
Reply<T> owned(T* reply) {
    return Reply<T>(reply, &std::free);
}

// A property is read in pieces of this many bytes: a reply is one buffer of
// the library's, and a smaller one is cheaper to have twice.
constexpr std::uint32_t pieceBytes = 4u << 20;
// What an owner's announced size may reserve at most: the size is its word.
constexpr std::uint32_t reserveLimit = 256u << 20;

// The text of UTF-8 bytes as they are: QString::fromUtf8 drops a leading
// byte order mark, which is the text's own first character here.
QString exactUTF8(const QByteArray& bytes) {
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
    return decoder.decode(bytes);
}

class Session {
public:
    Session(const QByteArray& display, Which which, std::chrono::milliseconds patience) : patience_(patience) {
        int screenNumber = 0;
        c_ = xcb_connect(display.isEmpty() ? nullptr : display.constData(), &screenNumber);
        if (xcb_connection_has_error(c_)) return;
        const xcb_setup_t* setup = xcb_get_setup(c_);
        xcb_screen_iterator_t screens = xcb_setup_roots_iterator(setup);
        for (int i = 0; i < screenNumber && screens.rem; ++i) xcb_screen_next(&screens);
        if (!screens.rem) return;
        const char* names[] = {"CLIPBOARD",   "UTF8_STRING",           "TARGETS",    "INCR", "TEXT",
                               "text/plain;charset=utf-8", "text/plain", "x-kde-passwordManagerHint",
                               "_TINKERDESK_SELECTION"};
        xcb_intern_atom_cookie_t cookies[std::size(names)];
        for (std::size_t i = 0; i < std::size(names); ++i)
            cookies[i] = xcb_intern_atom(c_, 0, std::uint16_t(std::strlen(names[i])), names[i]);
        xcb_atom_t* atoms[] = {&clipboard_, &utf8_, &targets_, &incr_, &textAtom_, &plainUTF8_, &plain_, &hint_, &property_};
        for (std::size_t i = 0; i < std::size(names); ++i) {
            auto reply = owned(xcb_intern_atom_reply(c_, cookies[i], nullptr));
            if (!reply) return;
            *atoms[i] = reply->atom;
        }
        selection_ = which == Which::primary ? xcb_atom_t(XCB_ATOM_PRIMARY) : clipboard_;
        window_ = xcb_generate_id(c_);
        const std::uint32_t values[] = {1, XCB_EVENT_MASK_PROPERTY_CHANGE};
        xcb_create_window(c_, XCB_COPY_FROM_PARENT, window_, screens.data->root, -10, -10, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT,
                          XCB_CW_OVERRIDE_REDIRECT | XCB_CW_EVENT_MASK, values);
        ready_ = true;
    }

    ~Session() { xcb_disconnect(c_); }

    // Whether someone owns the selection.
    bool hasOwner() {
        if (!ready_) return false;
        auto owner = owned(xcb_get_selection_owner_reply(c_, xcb_get_selection_owner(c_, selection_), nullptr));
        return owner && owner->owner != XCB_NONE;
    }

    // The owner's list of formats, with their names and the hint's bytes
    // in `contents`; false when it gives none.
    bool askOffered(Contents& contents, std::vector<xcb_atom_t>& offered) {
        const std::optional<QByteArray> list = convert(targets_);
        if (!list) return false;
        const auto* atoms = reinterpret_cast<const xcb_atom_t*>(list->constData());
        offered.assign(atoms, atoms + list->size() / qsizetype(sizeof(xcb_atom_t)));
        contents.formats = atomNames(offered);
        if (std::find(offered.begin(), offered.end(), hint_) != offered.end())
            contents.passwordManagerHint = convert(hint_).value_or(QByteArray());
        return true;
    }

    std::optional<Contents> offered() {
        if (!hasOwner()) return std::nullopt;
        Contents contents;
        std::vector<xcb_atom_t> atoms;
        if (!askOffered(contents, atoms)) return std::nullopt;
        return contents;
    }

    std::optional<QByteArray> lead(qsizetype bytes) {
        if (!hasOwner()) return std::nullopt;
        return convert(utf8_, bytes);
    }

    Contents read() {
        Contents contents;
        if (!hasOwner()) return contents;

        std::vector<xcb_atom_t> offered;
        askOffered(contents, offered);
        const auto offers = [&](xcb_atom_t atom) { return std::find(offered.begin(), offered.end(), atom) != offered.end(); };

        // The text in the first of these the owner offers; an owner that
        // lists nothing (no TARGETS) is asked for UTF-8.
        struct Form {
            xcb_atom_t atom;
            bool latin1;
        };
        const Form forms[] = {{utf8_, false}, {plainUTF8_, false}, {XCB_ATOM_STRING, true}, {textAtom_, true}, {plain_, false}};
        for (const Form& form : forms) {
            if (!offered.empty() && !offers(form.atom)) continue;
            const std::optional<QByteArray> bytes = convert(form.atom);
            if (bytes) contents.text = form.latin1 ? QString::fromLatin1(*bytes) : exactUTF8(*bytes);
            contents.incremental = incremental_;
            break;
        }
        return contents;
    }

private:
    QStringList atomNames(const std::vector<xcb_atom_t>& atoms) {
        std::vector<xcb_get_atom_name_cookie_t> cookies;
        cookies.reserve(atoms.size());
        for (const xcb_atom_t atom : atoms) cookies.push_back(xcb_get_atom_name(c_, atom));
        QStringList names;
        for (const xcb_get_atom_name_cookie_t cookie : cookies) {
            auto reply = owned(xcb_get_atom_name_reply(c_, cookie, nullptr));
            if (reply)
                names.append(QString::fromLatin1(xcb_get_atom_name_name(reply.get()),
                                                 xcb_get_atom_name_name_length(reply.get())));
        }
        return names;
    }

    // The next event that `wanted` takes, the others dropped; none when the
    // owner keeps silent past the patience or the connection breaks.
    template <typename Wanted>
    Reply<xcb_generic_event_t> waitFor(Wanted wanted) {
        const Clock::time_point deadline = Clock::now() + patience_;
        xcb_flush(c_);
        for (;;) {
            while (xcb_generic_event_t* event = xcb_poll_for_event(c_)) {
                auto held = owned(event);
                if (wanted(held.get())) return held;
            }
            if (xcb_connection_has_error(c_)) return owned<xcb_generic_event_t>(nullptr);
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
            if (left <= 0) return owned<xcb_generic_event_t>(nullptr);
            pollfd descriptor{xcb_get_file_descriptor(c_), POLLIN, 0};
            ::poll(&descriptor, 1, int(left));
        }
    }

    // The property's value, up to `keep` bytes (all of it when negative),
    // its type, and in `size` its whole size; none when it is gone.
    std::optional<QByteArray> property(xcb_atom_t* type, qsizetype keep = -1, qsizetype* size = nullptr) {
        QByteArray value;
        std::uint32_t offset = 0;  // in 32-bit units, as the protocol counts
        for (;;) {
            const qsizetype want =
                keep < 0 ? qsizetype(pieceBytes) : std::min<qsizetype>(pieceBytes, std::max<qsizetype>(keep - value.size(), 0));
            auto reply = owned(xcb_get_property_reply(
                c_,
                xcb_get_property(c_, 0, window_, property_, XCB_GET_PROPERTY_TYPE_ANY, offset, std::uint32_t(want + 3) / 4),
                nullptr));
            if (!reply) return std::nullopt;
            *type = reply->type;
            const int length = xcb_get_property_value_length(reply.get());
            if (size && offset == 0) *size = qsizetype(length) + qsizetype(reply->bytes_after);
            if (keep < 0 && value.isEmpty() && reply->bytes_after)
                value.reserve(qsizetype(length) + qsizetype(reply->bytes_after));
            value.append(static_cast<const char*>(xcb_get_property_value(reply.get())), length);
            if (!reply->bytes_after || (keep >= 0 && value.size() >= keep)) break;
            offset += std::uint32_t(length) / 4;
        }
        if (keep >= 0 && value.size() > keep) value.truncate(keep);
        return value;
    }

    // The selection converted to `target`, as the owner hands it over, up
    // to `keep` bytes of it (all when negative).
    std::optional<QByteArray> convert(xcb_atom_t target, qsizetype keep = -1) {
        xcb_convert_selection(c_, window_, selection_, target, property_, XCB_CURRENT_TIME);
        auto notified = waitFor([this](const xcb_generic_event_t* event) {
            if ((event->response_type & 0x7f) != XCB_SELECTION_NOTIFY) return false;
            const auto* notify = reinterpret_cast<const xcb_selection_notify_event_t*>(event);
            return notify->requestor == window_ && notify->selection == selection_;
        });
        if (!notified) return std::nullopt;
        const auto* notify = reinterpret_cast<const xcb_selection_notify_event_t*>(notified.get());
        if (notify->property == XCB_NONE) return std::nullopt;
        xcb_atom_t type = XCB_NONE;
        // The first value of an incremental transfer is its size's bound.
        std::optional<QByteArray> value = property(&type, keep < 0 ? -1 : std::max<qsizetype>(keep, 4));
        xcb_delete_property(c_, window_, property_);
        if (!value || type != incr_) {
            xcb_flush(c_);
            if (value && keep >= 0 && value->size() > keep) value->truncate(keep);
            return value;
        }
        // Incremental: the deletion asks for the first piece; each piece
        // read and deleted asks for the next, until an empty one.
        QByteArray whole;
        // The first value is the owner's lower bound of the size.
        if (keep < 0 && value->size() >= 4) {
            std::uint32_t bound = 0;
            std::memcpy(&bound, value->constData(), sizeof bound);
            whole.reserve(qsizetype(std::min<std::uint32_t>(bound, reserveLimit)));
        }
        incremental_ = true;
        for (;;) {
            auto piece = waitFor([this](const xcb_generic_event_t* event) {
                if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY) return false;
                const auto* change = reinterpret_cast<const xcb_property_notify_event_t*>(event);
                return change->window == window_ && change->atom == property_ && change->state == XCB_PROPERTY_NEW_VALUE;
            });
            if (!piece) return std::nullopt;
            // Past what is kept, each piece is only measured: its deletion
            // asks for the next, and the empty one ends the transfer.
            qsizetype size = 0;
            const std::optional<QByteArray> bytes =
                property(&type, keep < 0 ? -1 : std::max<qsizetype>(keep - whole.size(), 0), &size);
            xcb_delete_property(c_, window_, property_);
            xcb_flush(c_);
            if (!bytes) return std::nullopt;
            if (size == 0) return whole;
            whole.append(*bytes);
        }
    }

    xcb_connection_t* c_ = nullptr;
    std::chrono::milliseconds patience_;
    bool ready_ = false;
    bool incremental_ = false;
    xcb_window_t window_ = XCB_NONE;
    xcb_atom_t selection_ = XCB_NONE;
    xcb_atom_t clipboard_ = XCB_NONE, utf8_ = XCB_NONE, targets_ = XCB_NONE, incr_ = XCB_NONE, textAtom_ = XCB_NONE,
               plainUTF8_ = XCB_NONE, plain_ = XCB_NONE, hint_ = XCB_NONE, property_ = XCB_NONE;
};

}  // namespace

Contents read(const QByteArray& display, Which which, std::chrono::milliseconds patience) {
    Session session(display, which, patience);
    return session.read();
}

std::optional<Contents> offered(const QByteArray& display, Which which, std::chrono::milliseconds patience) {
    Session session(display, which, patience);
    return session.offered();
}

std::optional<QByteArray> lead(const QByteArray& display, Which which, qsizetype bytes,
                               std::chrono::milliseconds patience) {
    Session session(display, which, patience);
    return session.lead(bytes);
}

namespace {

// How long the owner may take to answer the clipboard's readers: it has
// just answered Qt.
constexpr std::chrono::milliseconds answerPatience{500};

// The selection a clipboard mode names, where the application runs on X11.
std::optional<Which> selectionOf(QClipboard::Mode mode) {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return std::nullopt;
    switch (mode) {
        case QClipboard::Clipboard: return Which::clipboard;
        case QClipboard::Selection: return Which::primary;
        case QClipboard::FindBuffer: return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace

void installClipboardReaders() {
    Pasteboard::setSelectionLeadReader([](QClipboard::Mode mode) -> std::optional<QByteArray> {
        const std::optional<Which> which = selectionOf(mode);
        if (!which) return std::nullopt;
        return lead(QByteArray(), *which, 4, answerPatience);
    });
    Pasteboard::setOfferedFormatsReader([](QClipboard::Mode mode) -> std::optional<Pasteboard::OfferedFormats> {
        const std::optional<Which> which = selectionOf(mode);
        if (!which) return std::nullopt;
        std::optional<Contents> contents = offered(QByteArray(), *which, answerPatience);
        if (!contents) return std::nullopt;
        return Pasteboard::OfferedFormats{std::move(contents->formats), std::move(contents->passwordManagerHint)};
    });
}

}  // namespace tinkerdesk::X11Selection
