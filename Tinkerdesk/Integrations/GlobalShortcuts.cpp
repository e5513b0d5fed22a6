/*
 * Maps named actions to system-wide key combinations and runs an action's handler when its key is
 * let go. Combinations live in the defaults; each change to them made here goes through bindAll(),
 * which hands the whole set to one backend, and the backend answers with bound, pressed and
 * released. down_ holds the names whose press was seen and whose release is awaited, and it is
 * emptied whenever the bindings or the suspension change. Without a backend the shortcuts can
 * still be read and stored, but none fires.
 */
#include "Tinkerdesk/Integrations/GlobalShortcuts.h"

#include "Tinkerdesk/Integrations/PortalShortcutBackend.h"
#include "Tinkerdesk/Integrations/ShortcutBackend.h"
#include "Tinkerdesk/Integrations/X11ShortcutBackend.h"
#include "Tinkerdesk/Integrations/ShortcutStoredForm.h"

#include "VantrellUI/VantrellDefaults.h"

#include <QKeySequence>

namespace tinkerdesk {

namespace GlobalShortcutsText {
QString display(QKeyCombination combination) {
    return QKeySequence(combination).toString(QKeySequence::PortableText);
}
}  // namespace GlobalShortcutsText

namespace {

QString descriptionOf(const QString& name) {
    if (name == QLatin1String("quickPanel")) return QStringLiteral("Quick Panel");
    if (name == QLatin1String("instantReplace")) return QStringLiteral("Detect & Replace Clipboard");
    if (name == QLatin1String("compactOverlay")) return QStringLiteral("Compact Overlay");
    return name;
}

}  // namespace

GlobalShortcuts& GlobalShortcuts::shared() {
    // The registry is held by a plain pointer and not deleted, so no static destructor takes the
    // backend down after the application object is gone.
    static GlobalShortcuts* registry = [] {
        std::unique_ptr<ShortcutBackend> backend;
        // The portal first: it is the desktop's own way and works beyond
        // X11; key grabs where it is missing.
        if (PortalShortcuts::offered(QDBusConnection::sessionBus()))
            backend = std::make_unique<PortalShortcutBackend>(QDBusConnection::sessionBus());
        else
            backend = X11ShortcutBackend::make();
        return new GlobalShortcuts(std::move(backend), GlobalShortcutsText::noBackend,
                                   vantrell::VantrellDefaults::standard());
    }();
    return *registry;
}

GlobalShortcuts::GlobalShortcuts(std::unique_ptr<ShortcutBackend> backend, QString unavailableReason,
                                 vantrell::VantrellDefaults& defaults, QObject* parent)
    : QObject(parent), defaults_(defaults), backend_(std::move(backend)),
      unavailableReason_(backend_ ? QString() : std::move(unavailableReason)) {
    if (backend_) {
        // Each answer replaces the previous one whole, so an empty failure also clears an older
        // reason. With a backend, shortcutsChanged waits for this answer, since isTaken() is out
        // of date until then.
        connect(backend_.get(), &ShortcutBackend::bound, this, [this](const QStringList& taken, const QString& failure) {
            taken_ = taken;
            unavailableReason_ = failure;
            emit shortcutsChanged();
        });
        connect(backend_.get(), &ShortcutBackend::pressed, this, &GlobalShortcuts::keyPressed);
        connect(backend_.get(), &ShortcutBackend::released, this, &GlobalShortcuts::keyReleased);
    }
    // Comes after the connections, so that an answer the backend gives at once is not missed.
    bindAll();
}

GlobalShortcuts::~GlobalShortcuts() = default;

const QStringList& GlobalShortcuts::names() {
    static const QStringList list = {QStringLiteral("quickPanel"), QStringLiteral("instantReplace"),
                                     QStringLiteral("compactOverlay")};
    return list;
}

// "compactOverlay" is a known name without a default: it stays unbound until the user sets a
// combination.
std::optional<QKeyCombination> GlobalShortcuts::defaultShortcut(const QString& name) {
    if (name == QLatin1String("quickPanel")) return QKeyCombination(Qt::ControlModifier | Qt::AltModifier, Qt::Key_B);
    if (name == QLatin1String("instantReplace"))
        return QKeyCombination(Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier, Qt::Key_B);
    return std::nullopt;
}

std::optional<QKeyCombination> GlobalShortcuts::shortcut(const QString& name) const { return shortcutIn(defaults_, name); }

std::optional<QKeyCombination> GlobalShortcuts::shortcutIn(const vantrell::VantrellDefaults& defaults,
                                                           const QString& name) {
    // A removed shortcut and an absent one differ. With nothing stored, "quickPanel" gives
    // Ctrl+Alt+B; once the user has removed it, it gives none and the default does not come back.
    // An unreadable value is treated as absent.
    const ShortcutStoredForm::Stored stored =
        ShortcutStoredForm::read(defaults.value(ShortcutStoredForm::settingsKey(name)));
    switch (stored.kind) {
    case ShortcutStoredForm::Stored::Kind::removed: return std::nullopt;
    case ShortcutStoredForm::Stored::Kind::shortcut: return stored.combination;
    case ShortcutStoredForm::Stored::Kind::absent:
    case ShortcutStoredForm::Stored::Kind::unreadable: break;
    }
    return defaultShortcut(name);
}

void GlobalShortcuts::setShortcut(const QString& name, const std::optional<QKeyCombination>& combination) {
    const QVariant value = ShortcutStoredForm::write(combination);
    // A key the stored form cannot keep would not survive a restart, so it
    // is not taken now either.
    if (!value.isValid()) return;
    defaults_.setValue(ShortcutStoredForm::settingsKey(name), value);
    bindAll();
}

// Deletes the stored value instead of writing the default into it, so the name follows
// defaultShortcut() again.
void GlobalShortcuts::resetToDefault(const QString& name) {
    defaults_.remove(ShortcutStoredForm::settingsKey(name));
    bindAll();
}

// One handler is kept for each name; a second call replaces the first. No rebinding is needed, as
// the handler is looked up at release.
void GlobalShortcuts::onKeyUp(const QString& name, std::function<void()> handler) {
    handlers_.insert(name, std::move(handler));
}

bool GlobalShortcuts::isTaken(const QString& name) const { return taken_.contains(name); }

QString GlobalShortcuts::grantedTrigger(const QString& name) const {
    return backend_ ? backend_->grantedTrigger(name) : QString();
}

QString GlobalShortcuts::unavailableReason() const { return unavailableReason_; }

QString GlobalShortcuts::backendKind() const { return backend_ ? backend_->kind() : QString(); }

void GlobalShortcuts::reload() { bindAll(); }

// Suspensions are counted, so callers may nest them: after two calls to suspend() the first
// resume() changes nothing and the second wakes the backend. The backend hears only of the first
// suspend and the last resume.
void GlobalShortcuts::suspend() {
    if (++suspensions_ > 1) return;
    // A key held now is let go while suspended: its release runs nothing.
    down_.clear();
    if (backend_) backend_->setSuspended(true);
}

void GlobalShortcuts::resume() {
    // A resume without its suspend is ignored, which keeps the count from falling below zero.
    if (suspensions_ == 0 || --suspensions_ > 0) return;
    down_.clear();
    if (backend_) backend_->setSuspended(false);
}

// Sends the full list each time, leaving out names without a combination; the list is sent even
// when it is empty, so the backend also learns that the last shortcut is gone. A key held across
// the call is forgotten, and its release runs nothing.
void GlobalShortcuts::bindAll() {
    down_.clear();
    if (!backend_) {
        emit shortcutsChanged();
        return;
    }
    std::vector<ShortcutBinding> bindings;
    for (const QString& name : names())
        if (const std::optional<QKeyCombination> combination = shortcut(name))
            bindings.push_back({name, descriptionOf(name), *combination});
    backend_->bind(bindings);
}

void GlobalShortcuts::keyPressed(const QString& name) {
    // A backend that cannot let go still reports the recorder's keys.
    if (isSuspended()) return;
    // A held key repeats its press; only the first one counts.
    if (!down_.contains(name)) down_ << name;
}

// Press, repeated press and release together run the handler once. removeOne() is tested first, so
// the name leaves down_ even when the suspension then stops the handler.
void GlobalShortcuts::keyReleased(const QString& name) {
    // A release without its press (the shortcut was rebound meanwhile, or
    // the press went to another program) runs nothing.
    if (!down_.removeOne(name) || isSuspended()) return;
    // A name without a handler is passed over, and so is an empty one, because calling an empty
    // std::function throws.
    const auto handler = handlers_.constFind(name);
    if (handler != handlers_.constEnd() && *handler) (*handler)();
}

}  // namespace tinkerdesk

#include "moc_GlobalShortcuts.cpp"
#include "moc_ShortcutBackend.cpp"
