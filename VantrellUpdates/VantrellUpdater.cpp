/*
 * Checks the build's update settings, starts an engine from them and mirrors its state for the
 * application. start passes the settings through UpdaterSetup::resolve, makes the two delegates,
 * has the factory build the engine around them, and connects the engine's signals once it runs. In
 * the other direction, the reminder delegate writes the pending version to the updater, where the
 * menu title is read from. controller_ tells whether an engine exists: without one a check does
 * nothing and the automatic setting reads as off.
 */
#include "VantrellUpdates/VantrellUpdater.h"

#include <QApplication>
#include <QLoggingCategory>
#include <QWidget>

#include "VantrellUpdates/UpdateFeed.h"
#include "VantrellUpdates/VantrellUpdateEngine.h"
#include "VantrellUpdates/VantrellUpdatesBuildInfo.h"

Q_LOGGING_CATEGORY(updaterLog, "app.vantrell.updates.updater")

namespace vantrell::updates {

namespace {

// The engine's name in the start-failure text.
const QString engineName = QStringLiteral("The update engine");

// The default factory. The user driver is set here, before VantrellUpdater::start starts the
// engine.
std::unique_ptr<UpdateEngine> realEngine(EngineUpdaterDelegate& feed, EngineUserDriverDelegate& driver) {
    auto engine = std::make_unique<VantrellUpdateEngine>(feed, driver, VantrellUpdateEngine::Configuration::forBuild());
    engine->setUserDriver(makeStandardUserDriver());
    return engine;
}

// A main window that shows: the application is in regular use rather than
// living in the tray.
bool anyMainWindowVisible() {
    // Dialogs, menus and tool windows carry other window types, so an open one does not count as
    // regular use.
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->isVisible() && widget->isWindow() && widget->windowType() == Qt::Window &&
            !widget->inherits("QSystemTrayIcon"))
            return true;
    return false;
}

}  // namespace

QVariantMap buildInformation() {
    return {{feedURLInfoKey, QStringLiteral(VANTRELL_UPDATES_INFO_FEED_URL)},
            {publicKeyInfoKey, QStringLiteral(VANTRELL_UPDATES_INFO_PUBLIC_KEY)}};
}

QString buildVersion() { return QStringLiteral(VANTRELL_UPDATES_BUILD_VERSION); }

UpdaterSetup UpdaterSetup::resolve(const QVariantMap& info, const std::optional<QUrl>& feedURL) {
    // A passed address wins outright: if it fails the https rule below, the information's entry is
    // not tried in its place.
    std::optional<QUrl> feed = feedURL;
    if (!feed) {
        const QVariant entry = info.value(feedURLInfoKey);
        // An entry of another type, or one that does not parse, leaves feed empty and is reported
        // as a missing address.
        if (entry.typeId() == QMetaType::QString) {
            const QString trimmed = entry.toString().trimmed();
            const QUrl parsed(trimmed, QUrl::StrictMode);
            if (!trimmed.isEmpty() && parsed.isValid()) feed = parsed;
        }
    }
    if (!feed)
        return disabled(QStringLiteral("No ") + feedURLInfoKey +
                        QStringLiteral(" in the build's information and no feed URL passed to start(feedURL:)."));
    // The scheme alone is not enough: "https:/appcast.xml" names no host and is refused.
    if (feed->scheme().toLower() != QLatin1String("https") || feed->host().isEmpty())
        return disabled(QStringLiteral("Feed URL must be https: ") + feed->toString(QUrl::FullyEncoded));
    const QVariant key = info.value(publicKeyInfoKey);
    if (key.typeId() != QMetaType::QString)
        return disabled(QStringLiteral("No ") + publicKeyInfoKey + QStringLiteral(" in the build's information."));
    // Aborting on errors makes a stray character fail the decoding instead of being skipped. A
    // 32-byte key is 44 base64 characters with its padding.
    const auto decoded = QByteArray::fromBase64Encoding(key.toString().trimmed().toLatin1(),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    // True only for pure ASCII text: an é, say, is one byte in Latin-1 but two in UTF-8. Without
    // this, toLatin1 could replace characters before the decoder sees them.
    const bool latin = key.toString().trimmed().toLatin1() == key.toString().trimmed().toUtf8();
    if (!latin || !decoded || decoded.decoded.size() != 32)
        return disabled(publicKeyInfoKey + QStringLiteral(" is a placeholder or not a base64 ed25519 public key."));
    // The key has only been checked; the result carries the feed address alone.
    return ready(*feed);
}

namespace VantrellUpdateFeed {

// Built once, on first use, and given a closing slash if the configured path lacks one.
const QUrl& defaultBase() {
    static const QUrl base = [] {
        QUrl url(QStringLiteral(VANTRELL_UPDATES_DEFAULT_BASE));
        if (!url.path().endsWith(QLatin1Char('/'))) url.setPath(url.path() + QLatin1Char('/'));
        return url;
    }();
    return base;
}

std::optional<QUrl> url(const QString& slug, const QUrl& base) {
    // The empty test has to come first, as front() needs at least one character.
    if (slug.isEmpty() || slug.front() == QLatin1Char('-')) return std::nullopt;
    // Refusing "/", "." and "%" keeps the slug a single path segment. With a base path of
    // "/updates/", the slug "notes" gives "/updates/notes/appcast.xml".
    for (const QChar c : slug)
        if (!((c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
              c == QLatin1Char('-')))
            return std::nullopt;
    QUrl result = base;
    QString path = result.path();
    if (!path.endsWith(QLatin1Char('/'))) path += QLatin1Char('/');
    result.setPath(path + slug + QStringLiteral("/appcast.xml"));
    return result;
}

}  // namespace VantrellUpdateFeed

QString updateAvailableTitle(const QString& version) {
    const QString trimmed = version.trimmed();
    if (trimmed.isEmpty()) return QStringLiteral("Update Available\u2026");
    return QStringLiteral("Update Available (") + trimmed + QStringLiteral(")\u2026");
}

// True leaves the showing to the engine. If the owner is gone, the visible windows decide instead.
bool GentleReminderDelegate::shouldHandleShowingScheduledUpdate(const FeedItem&, bool immediateFocus) const {
    const bool regular = owner_ ? owner_->runsWithRegularActivation() : anyMainWindowVisible();
    return regular || immediateFocus;
}

void GentleReminderDelegate::willHandleShowingUpdate(bool handleShowingUpdate, const FeedItem& item,
                                                     const UpdateState&) {
    // A version is kept only when the engine does not show the update itself; otherwise the menus
    // would announce what is already on screen.
    if (!owner_ || handleShowingUpdate) return;
    owner_->setPendingUpdateVersion(item.displayVersion);
}

void GentleReminderDelegate::didReceiveUserAttention(const FeedItem&) {
    if (owner_) owner_->setPendingUpdateVersion(std::nullopt);
}

// Also clears a version that the person never attended to, so no announcement outlives its
// session.
void GentleReminderDelegate::willFinishUpdateSession() {
    if (owner_) owner_->setPendingUpdateVersion(std::nullopt);
}

// Never deleted, so its destructor does not run during static teardown, when QApplication may be
// gone.
VantrellUpdater& VantrellUpdater::shared() {
    static VantrellUpdater* updater = new VantrellUpdater();
    return *updater;
}

VantrellUpdater& VantrellUpdater::start(const std::optional<QUrl>& feedURL) {
    VantrellUpdater& updater = shared();
    updater.start(feedURL, buildInformation());
    return updater;
}

// An empty factory selects realEngine, so factory_ can be called without a test.
VantrellUpdater::VantrellUpdater(EngineFactory factory, QObject* parent)
    : QObject(parent), factory_(factory ? std::move(factory) : EngineFactory(realEngine)) {}

// Members are destroyed in reverse order of declaration, so the engine goes before the two
// delegates it was handed by reference.
VantrellUpdater::~VantrellUpdater() = default;

void VantrellUpdater::start(const std::optional<QUrl>& feedURL, const QVariantMap& info) {
    // Once an engine exists, further calls do nothing, even if it failed to start. A refused
    // configuration makes no engine, so start may be called again with other settings.
    if (controller_) return;
    const UpdaterSetup setup = UpdaterSetup::resolve(info, feedURL);
    if (const auto* disabled = std::get_if<UpdaterSetup::Disabled>(&setup.value)) {
        setDisabledReason(disabled->reason);
        qCInfo(updaterLog, "Auto-updates disabled: %s", qUtf8Printable(disabled->reason));
        return;
    }
    const QUrl feed = std::get<UpdaterSetup::Ready>(setup.value).feedURL;
    auto feedDelegate = std::make_unique<FeedURLDelegate>(feed.toString(QUrl::FullyEncoded));
    auto reminderDelegate = std::make_unique<GentleReminderDelegate>(this);
    // The factory gets references to the delegates. Moving the unique_ptrs into members afterwards
    // leaves the objects where they are, so those references stay valid.
    std::unique_ptr<UpdateEngine> engine = factory_(*feedDelegate, *reminderDelegate);
    feedDelegate_ = std::move(feedDelegate);
    reminderDelegate_ = std::move(reminderDelegate);
    controller_ = std::move(engine);
    QString error;
    // The engine and delegates are already stored here, so a callback during the start finds them
    // in place.
    if (!controller_->start(&error)) {
        setDisabledReason(engineName + QStringLiteral(" failed to start: ") + error);
        qCCritical(updaterLog, "%s failed to start: %s", qUtf8Printable(engineName), qUtf8Printable(error));
        return;
    }
    isRunning_ = true;
    emit isRunningChanged();
    setDisabledReason(std::nullopt);
    // The current values first, then every change; the engine announces
    // them on the GUI thread, queued so each lands after the engine's own
    // update finished.
    connect(controller_.get(), &UpdateEngine::canCheckForUpdatesChanged, this,
            &VantrellUpdater::setCanCheckForUpdates, Qt::QueuedConnection);
    connect(controller_.get(), &UpdateEngine::lastUpdateCheckDateChanged, this,
            &VantrellUpdater::setLastUpdateCheckDate, Qt::QueuedConnection);
    // The values are read now but applied from the event loop. A change announced later is queued
    // behind them, so these older values cannot overwrite it. Until the loop runs,
    // canCheckForUpdates still answers false.
    QMetaObject::invokeMethod(
        this,
        [this, canCheck = controller_->canCheckForUpdates(), date = controller_->lastUpdateCheckDate()] {
            setCanCheckForUpdates(canCheck);
            setLastUpdateCheckDate(date);
        },
        Qt::QueuedConnection);
}

void VantrellUpdater::checkForUpdates() {
    if (!controller_) return;
    // A pending version lets the call through even when the engine reports that no check is
    // possible, so the menu entry announcing that update still works.
    if (!controller_->canCheckForUpdates() && !pendingUpdateVersion_) return;
    // Bring the application forward, so the check's dialog is seen.
    QWidget* front = QApplication::activeWindow();
    // No window is active when the person is in another application or uses the tray, so the first
    // visible main window stands in. With none at all, the check still goes ahead.
    if (!front)
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (widget->isVisible() && widget->windowType() == Qt::Window) {
                front = widget;
                break;
            }
    if (front) {
        front->raise();
        front->activateWindow();
    }
    controller_->checkForUpdates();
}

bool VantrellUpdater::automaticallyChecksForUpdates() const {
    return controller_ && controller_->automaticallyChecksForUpdates();
}

void VantrellUpdater::setAutomaticallyChecksForUpdates(bool on) {
    // Without an engine the choice is dropped, not kept for a later start. The setting lives in
    // the engine, with no copy here.
    if (!controller_ || controller_->automaticallyChecksForUpdates() == on) return;
    controller_->setAutomaticallyChecksForUpdates(on);
    emit automaticallyChecksForUpdatesChanged();
}

std::optional<QString> VantrellUpdater::updateMenuTitle() const {
    if (!pendingUpdateVersion_) return std::nullopt;
    return updateAvailableTitle(*pendingUpdateVersion_);
}

// A function given through setRegularActivation replaces the scan of the windows.
bool VantrellUpdater::runsWithRegularActivation() const {
    return regularActivation_ ? regularActivation_() : anyMainWindowVisible();
}

void VantrellUpdater::setPendingUpdateVersion(std::optional<QString> version) {
    // Two empty values compare equal, so when attention and then the session's end both clear the
    // version, the signal fires once.
    if (pendingUpdateVersion_ == version) return;
    pendingUpdateVersion_ = std::move(version);
    emit pendingUpdateVersionChanged();
}

// Reached through the event loop, both for the value read in start and for later changes; a
// repeated value stays silent.
void VantrellUpdater::setCanCheckForUpdates(bool canCheck) {
    if (canCheckForUpdates_ == canCheck) return;
    canCheckForUpdates_ = canCheck;
    emit canCheckForUpdatesChanged();
}

void VantrellUpdater::setLastUpdateCheckDate(std::optional<QDateTime> date) {
    if (lastUpdateCheckDate_ == date) return;
    lastUpdateCheckDate_ = std::move(date);
    emit lastUpdateCheckDateChanged();
}

// The reason begins as "Updater not started.", so the first successful start also emits the signal
// when it clears it.
void VantrellUpdater::setDisabledReason(std::optional<QString> reason) {
    if (disabledReason_ == reason) return;
    disabledReason_ = std::move(reason);
    emit disabledReasonChanged();
}

}  // namespace vantrell::updates

#include "moc_VantrellUpdater.cpp"
