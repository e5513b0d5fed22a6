/*
 * Registers global shortcuts with the desktop portal over D-Bus and turns its signals into
 * pressed() and released(). The portal answers a request later, through a Response signal on a
 * request object, so binding runs as a small state machine: bind() asks for a session,
 * onResponse() stores it and calls sendBind(), and the second response ends in bound(). One
 * request is awaited at a time, described by step_ and pendingPath_. A failure at either stage
 * also ends in bound(), with a message.
 */
#include "Tinkerdesk/Integrations/PortalShortcutBackend.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusPendingCall>
#include <QDBusReply>
#include <QKeySequence>

namespace tinkerdesk {

namespace {

// One element of the portal's shortcut list, a(sa{sv}) on the wire. The two operators below must
// stream the fields in this same order, since the order is what makes the signature.
struct PortalShortcut {
    QString id;
    QVariantMap options;
};

QDBusArgument& operator<<(QDBusArgument& argument, const PortalShortcut& shortcut) {
    argument.beginStructure();
    argument << shortcut.id << shortcut.options;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, PortalShortcut& shortcut) {
    argument.beginStructure();
    argument >> shortcut.id >> shortcut.options;
    argument.endStructure();
    return argument;
}

const QString requestInterface = QStringLiteral("org.freedesktop.portal.Request");

}  // namespace

}  // namespace tinkerdesk

// The macro has to stand at global scope, so the namespace is closed before it and opened again
// after.
Q_DECLARE_METATYPE(tinkerdesk::PortalShortcut)

namespace tinkerdesk {

namespace PortalShortcuts {

// Modifiers come first in a fixed order, then the key. Ctrl+Shift+F5 gives "CTRL+SHIFT+F5", while
// a letter is written in lower case, as in "LOGO+k".
QString trigger(QKeyCombination combination) {
    QStringList parts;
    const Qt::KeyboardModifiers modifiers = combination.keyboardModifiers();
    if (modifiers & Qt::ControlModifier) parts << QStringLiteral("CTRL");
    if (modifiers & Qt::AltModifier) parts << QStringLiteral("ALT");
    if (modifiers & Qt::ShiftModifier) parts << QStringLiteral("SHIFT");
    if (modifiers & Qt::MetaModifier) parts << QStringLiteral("LOGO");
    const Qt::Key key = combination.key();
    // Qt's codes for these keys equal their character codes, so the key converts straight to a
    // character.
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9))
        parts << QString(QChar(key)).toLower();
    else
        parts << QKeySequence(key).toString(QKeySequence::PortableText);
    return parts.join(QLatin1Char('+'));
}

bool offered(const QDBusConnection& bus) {
    if (!bus.isConnected()) return false;
    // Reading the version property is a cheap probe: a portal without the interface answers with
    // an error. The call blocks for up to two seconds, and a timeout counts as not offered.
    QDBusMessage get = QDBusMessage::createMethodCall(service, path, QStringLiteral("org.freedesktop.DBus.Properties"),
                                                      QStringLiteral("Get"));
    get << interface << QStringLiteral("version");
    // Starts the portal when it is activatable; a session without one
    // answers at once with an error.
    const QDBusMessage reply = QDBusConnection(bus).call(get, QDBus::Block, 2000);
    return reply.type() == QDBusMessage::ReplyMessage;
}

}  // namespace PortalShortcuts

PortalShortcutBackend::PortalShortcutBackend(QDBusConnection bus, QObject* parent)
    : ShortcutBackend(parent), bus_(std::move(bus)) {
    // Both the element and the list must be registered before sendBind() puts the list into a
    // message, or Qt D-Bus cannot marshal it.
    qDBusRegisterMetaType<PortalShortcut>();
    qDBusRegisterMetaType<QList<PortalShortcut>>();
    // The whole message rather than typed arguments: a slot typed to match
    // is not found by the bus until its argument types are registered
    // there, which a first start cannot count on.
    for (const char* member : {"Activated", "Deactivated"})
        bus_.connect(PortalShortcuts::service, PortalShortcuts::path, PortalShortcuts::interface,
                     QString::fromLatin1(member), this, SLOT(onShortcutSignal(QDBusMessage)));
}

PortalShortcutBackend::~PortalShortcutBackend() { closeSession(); }

// Works out the request object's path as the portal builds it, from the connection's unique name
// and the token. For the name ":1.42" and the token "tinkerdesk3" the path ends in
// "/request/1_42/tinkerdesk3". Knowing it beforehand is what lets await() subscribe before the
// call is sent.
QString PortalShortcutBackend::requestPath(const QString& token) const {
    QString sender = bus_.baseService();
    if (sender.startsWith(QLatin1Char(':'))) sender.remove(0, 1);
    sender.replace(QLatin1Char('.'), QLatin1Char('_'));
    return PortalShortcuts::path + QStringLiteral("/request/") + sender + QLatin1Char('/') + token;
}

// Drops the subscription to the previous request, so an answer to a request that has been replaced
// is no longer listened for. Call it with the same token that goes out as handle_token, otherwise
// the response comes on another path.
void PortalShortcutBackend::await(Step step, const QString& token) {
    // Subscribed before the call goes out, so a fast answer is not missed.
    if (!pendingPath_.isEmpty())
        bus_.disconnect(QString(), pendingPath_, requestInterface, QStringLiteral("Response"), this,
                        SLOT(onResponse(uint, QVariantMap)));
    pendingPath_ = requestPath(token);
    step_ = step;
    bus_.connect(QString(), pendingPath_, requestInterface, QStringLiteral("Response"), this,
                 SLOT(onResponse(uint, QVariantMap)));
}

void PortalShortcutBackend::closeSession() {
    if (session_.isEmpty()) return;
    // Sent without waiting for a reply, so neither the destructor nor a new bind() stalls on the
    // portal.
    bus_.call(QDBusMessage::createMethodCall(PortalShortcuts::service, session_,
                                             QStringLiteral("org.freedesktop.portal.Session"), QStringLiteral("Close")),
              QDBus::NoBlock);
    // With no session stored, onShortcutSignal() ignores whatever still arrives for the old one.
    session_.clear();
}

void PortalShortcutBackend::bind(const std::vector<ShortcutBinding>& bindings) {
    wanted_ = bindings;
    // A session binds once, so new shortcuts take a new session.
    closeSession();
    // The counter runs on across both kinds of request, so no path is used twice. The first bind()
    // creates with "tinkerdesk1" and "tinkerdesk_session1" and binds with "tinkerdesk2"; the next
    // bind() starts at "tinkerdesk3".
    const QString token = QStringLiteral("tinkerdesk%1").arg(++tokenCount_);
    await(Step::creating, token);
    QDBusMessage create = QDBusMessage::createMethodCall(PortalShortcuts::service, PortalShortcuts::path,
                                                         PortalShortcuts::interface, QStringLiteral("CreateSession"));
    create << QVariantMap{{QStringLiteral("handle_token"), token},
                          {QStringLiteral("session_handle_token"), QStringLiteral("tinkerdesk_session%1").arg(tokenCount_)}};
    const QDBusPendingCall call = bus_.asyncCall(create);
    auto* watcher = new QDBusPendingCallWatcher(call, this);
    // The direct reply matters only when it is an error, such as no portal on the bus. Success
    // here means just that the request was accepted; the outcome comes to onResponse().
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* done) {
        done->deleteLater();
        if (done->isError()) fail(done->error().message());
    });
}

// Second stage, run from onResponse() once session_ is set and only when some shortcut is wanted.
// The binding's name serves as the portal's id, which is how the bound list and the later signals
// are matched to it.
void PortalShortcutBackend::sendBind() {
    QList<PortalShortcut> shortcuts;
    for (const ShortcutBinding& binding : wanted_)
        shortcuts.push_back({binding.name,
                             {{QStringLiteral("description"), binding.description},
                              {QStringLiteral("preferred_trigger"), PortalShortcuts::trigger(binding.combination)}}});
    const QString token = QStringLiteral("tinkerdesk%1").arg(++tokenCount_);
    await(Step::binding, token);
    QDBusMessage bind = QDBusMessage::createMethodCall(PortalShortcuts::service, PortalShortcuts::path,
                                                       PortalShortcuts::interface, QStringLiteral("BindShortcuts"));
    bind << QVariant::fromValue(QDBusObjectPath(session_)) << QVariant::fromValue(shortcuts) << QString()
         << QVariantMap{{QStringLiteral("handle_token"), token}};
    const QDBusPendingCall call = bus_.asyncCall(bind);
    auto* watcher = new QDBusPendingCallWatcher(call, this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* done) {
        done->deleteLater();
        if (done->isError()) fail(done->error().message());
    });
}

// The list of taken names stays empty, as no single shortcut is to blame; the message carries the
// failure. A session already made stays open until the next bind() or the destructor closes it.
void PortalShortcutBackend::fail(const QString& reason) {
    step_ = Step::none;
    granted_.clear();
    emit bound({}, QStringLiteral("The desktop's shortcuts portal refused the shortcuts: %1").arg(reason));
}

void PortalShortcutBackend::onResponse(uint response, const QVariantMap& results) {
    // The step is taken and cleared first, because sendBind() below sets it to binding; clearing
    // it at the end would lose the second response.
    const Step step = step_;
    step_ = Step::none;
    // The portal answers 0 for success, 1 when the user cancelled and 2 when the request ended
    // some other way.
    if (response != 0) {
        fail(response == 1 ? QStringLiteral("the request was dismissed.") : QStringLiteral("the request failed."));
        return;
    }
    if (step == Step::creating) {
        session_ = results.value(QStringLiteral("session_handle")).toString();
        // The handle is accepted as a plain string or as an object path, and only when both
        // readings are empty is the session missing.
        if (session_.isEmpty()) session_ = qvariant_cast<QDBusObjectPath>(results.value(QStringLiteral("session_handle"))).path();
        if (session_.isEmpty()) {
            fail(QStringLiteral("no session was made."));
            return;
        }
        if (wanted_.empty()) {
            emit bound({}, QString());
            return;
        }
        sendBind();
        return;
    }
    if (step != Step::binding) return;
    QList<PortalShortcut> shortcuts;
    const QVariant list = results.value(QStringLiteral("shortcuts"));
    // Qt hands over a list of structures still undecoded, and streaming it out runs the operator
    // above. If the list is absent, shortcuts stays empty and every wanted name is reported as
    // taken.
    if (list.canConvert<QDBusArgument>()) qvariant_cast<QDBusArgument>(list) >> shortcuts;
    granted_.clear();
    for (const PortalShortcut& shortcut : shortcuts) {
        const QString description = shortcut.options.value(QStringLiteral("trigger_description")).toString();
        // A shortcut without a description is still bound; grantedTrigger() then returns an empty
        // string for it.
        if (!description.isEmpty()) granted_.insert(shortcut.id, description);
    }
    QStringList taken;
    // Taken is what was wanted but not returned: with quickPanel and compactOverlay wanted and
    // only quickPanel in the answer, compactOverlay is reported.
    for (const ShortcutBinding& binding : wanted_) {
        const bool boundHere = std::any_of(shortcuts.begin(), shortcuts.end(),
                                           [&](const PortalShortcut& shortcut) { return shortcut.id == binding.name; });
        if (!boundHere) taken << binding.name;
    }
    emit bound(taken, QString());
}

void PortalShortcutBackend::onShortcutSignal(const QDBusMessage& message) {
    const QList<QVariant> arguments = message.arguments();
    // The session path and the shortcut id are the first two arguments; the rest are not needed.
    if (session_.isEmpty() || arguments.size() < 2) return;
    if (qvariant_cast<QDBusObjectPath>(arguments.at(0)).path() != session_) return;
    const QString id = arguments.at(1).toString();
    if (message.member() == QLatin1String("Activated")) emit pressed(id);
    else if (message.member() == QLatin1String("Deactivated")) emit released(id);
}

}  // namespace tinkerdesk

#include "moc_PortalShortcutBackend.cpp"
