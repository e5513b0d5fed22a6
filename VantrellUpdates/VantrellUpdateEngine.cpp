/*
 * Runs update sessions as a state machine on the GUI thread, with phase_ saying which step is
 * current. A check goes from beginCheck() through feedArrived() and feedRead() to present(); an
 * install answer continues through download(), downloadFinished(), verify() and verified(). Feed
 * parsing and signature checking run on the thread pool and post their results back. Sessions end
 * in finish(), directly or by way of fail(), which returns to idle and sets the timer for the next
 * check. networkRefusal_ carries the engine's own reason for stopping a transfer to the code that
 * handles its end, where it outranks Qt's error.
 */
#include "VantrellUpdates/VantrellUpdateEngine.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslConfiguration>
#include <QStandardPaths>
#include <QThreadPool>

#include "TinkerdeskKit/Platform/PublicKeyCrypto.h"
#include "VantrellUI/VantrellDefaults.h"
#include "VantrellUI/VantrellHelp.h"
#include "VantrellUpdates/PackageWriter.h"
#include "VantrellUpdates/UpdateVersion.h"
#include "VantrellUpdates/VantrellUpdater.h"

Q_DECLARE_LOGGING_CATEGORY(updaterLog)

namespace vantrell::updates {

namespace {

// Also stands in for a stored interval that is missing or under an hour; see scheduleNext().
constexpr qint64 defaultIntervalSeconds = 24 * 60 * 60;

// A message that ends in a reason from elsewhere (the feed reader's phrases,
// Qt's network and parser texts, with or without their own full stop) is
// still one sentence.
QString sentence(QString text) {
    if (!text.endsWith(QLatin1Char('.'))) text += QLatin1Char('.');
    return text;
}

// Hands on data's own pointer, which is good only while data is alive and unchanged.
tinkerdesk::ByteView bytesOf(const QByteArray& data) {
    return {reinterpret_cast<const std::uint8_t*>(data.constData()), static_cast<std::size_t>(data.size())};
}

QString cacheFolder() {
    // A relative XDG_CACHE_HOME is ignored like an unset one. With "/var/c" the folder is
    // /var/c/Tinkerdesk/Updates; with "c" it is .cache/Tinkerdesk/Updates under the home folder.
    QString base = qEnvironmentVariable("XDG_CACHE_HOME");
    if (base.isEmpty() || !QDir::isAbsolutePath(base)) base = QDir::homePath() + QStringLiteral("/.cache");
    return base + QStringLiteral("/Tinkerdesk/Updates");
}

}  // namespace

VantrellUpdateEngine::Configuration VantrellUpdateEngine::Configuration::forBuild() {
    Configuration configuration;
    // A missing or damaged key passes through here without complaint and is reported by start(),
    // which tests its length and form.
    const QString key = buildInformation().value(publicKeyInfoKey).toString().trimmed();
    configuration.publicKey = QByteArray::fromBase64(key.toLatin1());
    configuration.runningVersion = QCoreApplication::applicationVersion();
    configuration.arch = debianArchitecture();
    configuration.cacheDirectory = cacheFolder();
    configuration.defaults = &VantrellDefaults::standard();
    return configuration;
}

VantrellUpdateEngine::VantrellUpdateEngine(EngineUpdaterDelegate& feed, EngineUserDriverDelegate& driverDelegate,
                                           Configuration configuration, QObject* parent)
    : UpdateEngine(parent), feed_(feed), driverDelegate_(driverDelegate), configuration_(std::move(configuration)) {
    // Filled in here so that recordCheck() and scheduleNext() can call now without testing it.
    if (!configuration_.now) configuration_.now = [] { return QDateTime::currentDateTimeUtc(); };
    // The timer fires once per arming, so each path out of a check has to reach scheduleNext() or
    // scheduled checks stop.
    schedule_.setSingleShot(true);
    connect(&schedule_, &QTimer::timeout, this, &VantrellUpdateEngine::checkInBackground);
}

VantrellUpdateEngine::~VantrellUpdateEngine() {
    // A transfer cut short by the end of the engine tells no one.
    if (reply_) {
        // Disconnecting comes first because abort() emits finished, and its handler would then run
        // on an engine that is being destroyed.
        reply_->disconnect(this);
        reply_->abort();
    }
}

bool VantrellUpdateEngine::start(QString* error) {
    // The outcome is worked out on the first call and kept. Later calls return the same result and
    // error text, even if the feed address has changed since, and do not arm the timer or emit
    // again.
    if (!startResult_) {
        const QUrl feed(feed_.feedURLString());
        if (configuration_.runningVersion.trimmed().isEmpty())
            startError_ = QStringLiteral("The application has no version.");
        else if (configuration_.publicKey.size() != 32 ||
                 !tinkerdesk::PlatformKey::ed25519Public(bytesOf(configuration_.publicKey)))
            startError_ = QStringLiteral("The build's public key is not an Ed25519 key.");
        else if (auto refusal = refusedURL(feed))
            startError_ = *refusal;
        startResult_ = startError_.isEmpty();
        if (*startResult_) {
            // started_ is set before the signal because canCheckForUpdates() reads it, and
            // network_ exists before a listener can react by starting a check.
            started_ = true;
            network_ = std::make_unique<QNetworkAccessManager>();
            network_->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
            network_->setTransferTimeout(static_cast<int>(configuration_.transferTimeout.count()));
            emit canCheckForUpdatesChanged(true);
            scheduleNext();
        }
    }
    if (!*startResult_ && error) *error = startError_;
    return *startResult_;
}

bool VantrellUpdateEngine::canCheckForUpdates() const { return started_ && phase_ == Phase::idle; }

std::optional<QDateTime> VantrellUpdateEngine::lastUpdateCheckDate() const {
    if (!configuration_.defaults) return std::nullopt;
    const auto text = configuration_.defaults->string(UpdateSettingKeys::lastCheck);
    // No date, or one that does not parse, reads as "never checked"; scheduleNext() then waits
    // just firstScheduledDelay.
    if (!text) return std::nullopt;
    QDateTime date = QDateTime::fromString(*text, Qt::ISODateWithMs);
    if (!date.isValid()) return std::nullopt;
    return date.toUTC();
}

bool VantrellUpdateEngine::automaticallyChecksForUpdates() const {
    // contains() tells a setting never made, which means on, from one stored as false.
    if (!configuration_.defaults || !configuration_.defaults->contains(UpdateSettingKeys::automaticallyChecks))
        return true;
    return configuration_.defaults->boolValue(UpdateSettingKeys::automaticallyChecks);
}

void VantrellUpdateEngine::setAutomaticallyChecksForUpdates(bool on) {
    if (configuration_.defaults) configuration_.defaults->setValue(UpdateSettingKeys::automaticallyChecks, on);
    // Takes effect at once: turning checks off stops the waiting timer, turning them on arms it. A
    // session already running goes on.
    scheduleNext();
}

// The engine owns the driver. Null is allowed, since each use tests driver_ first.
void VantrellUpdateEngine::setUserDriver(std::unique_ptr<UpdateUserDriver> driver) { driver_ = std::move(driver); }

void VantrellUpdateEngine::checkForUpdates() {
    if (!started_) return;
    // Tested before the idle check below, because a held update is not idle and would be turned
    // away there. The item is copied out first: present() clears held_, which would leave a
    // reference into it dangling.
    if (phase_ == Phase::holding && held_) {
        // The update a scheduled check held back comes up now.
        const FeedItem item = *held_;
        driverDelegate_.didReceiveUserAttention(item);
        sessionUserInitiated_ = true;
        present(item);
        return;
    }
    if (phase_ != Phase::idle) return;
    beginCheck(true);
}

void VantrellUpdateEngine::checkInBackground() {
    // The timer may fire while a session is running or an update is held. That check is dropped
    // and the timer armed again, since it does not repeat by itself.
    if (!started_ || phase_ != Phase::idle) {
        scheduleNext();
        return;
    }
    beginCheck(false);
}

std::optional<QString> VantrellUpdateEngine::refusedURL(const QUrl& url) const {
    if (!url.isValid() || url.scheme().toLower() != QLatin1String("https") || url.host().isEmpty())
        return QStringLiteral("Only https addresses are used for updates: ") + url.toString(QUrl::FullyEncoded);
    return std::nullopt;
}

// Starts the one transfer of the current step. Needs network_, so start() must have succeeded. The
// caller connects its own handlers to the reply and releases it with deleteLater().
QNetworkReply* VantrellUpdateEngine::get(const QUrl& url) {
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setMaximumRedirectsAllowed(5);
    request.setTransferTimeout(static_cast<int>(configuration_.transferTimeout.count()));
    request.setHeader(QNetworkRequest::UserAgentHeader,
                      QStringLiteral("Tinkerdesk/%1").arg(configuration_.runningVersion));
    if (!configuration_.extraTrustedCertificates.isEmpty()) {
        QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
        // The extra certificates are added to the default ones, so servers the system already
        // trusts keep working.
        QList<QSslCertificate> trusted = ssl.caCertificates();
        trusted += configuration_.extraTrustedCertificates;
        ssl.setCaCertificates(trusted);
        request.setSslConfiguration(ssl);
    }
    QNetworkReply* reply = network_->get(request);
    // A reason left from an earlier transfer would make this one fail as well. For the same
    // reason, callers must not set networkRefusal_ before calling get().
    networkRefusal_.clear();
    // Belt and braces over the policy: every hop must stay https.
    connect(reply, &QNetworkReply::redirected, this, [this, reply](const QUrl& target) {
        // The reason is stored before abort(), because the finished handler that follows reads it.
        if (auto refusal = refusedURL(target)) {
            networkRefusal_ = QStringLiteral("The update server redirected to an address that is not https.");
            reply->abort();
        }
    });
    // A QPointer, so it turns null once the reply is deleted and the destructor does not touch a
    // dead one.
    reply_ = reply;
    return reply;
}

void VantrellUpdateEngine::beginCheck(bool userInitiated) {
    sessionUserInitiated_ = userInitiated;
    setPhase(Phase::checking);
    const QUrl feed(feed_.feedURLString());
    QNetworkReply* reply = get(feed);
    // Shared by the two handlers below, which both outlive this function.
    auto body = std::make_shared<QByteArray>();
    connect(reply, &QNetworkReply::readyRead, this, [this, reply, body] {
        body->append(reply->readAll());
        // Tested as the data comes in, so an oversized feed is cut off early instead of being
        // gathered whole.
        if (body->size() > maximumFeedBytes) {
            networkRefusal_ = QStringLiteral("The update feed is larger than 4 MB.");
            reply->abort();
        }
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply, body, userInitiated] {
        // Picks up what arrived after the last readyRead. An aborted reply may already be closed
        // and cannot be read.
        if (reply->isOpen()) body->append(reply->readAll());
        // feedArrived() takes the body from this property, so it has to be set before the call.
        reply->setProperty("vantrellBody", *body);
        feedArrived(reply, userInitiated);
    });
}

void VantrellUpdateEngine::feedArrived(QNetworkReply* reply, bool userInitiated) {
    // Deleted later because this runs inside the reply's own finished signal.
    reply->deleteLater();
    const QByteArray body = reply->property("vantrellBody").toByteArray();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    QString problem;
    // The engine's own reason comes first, as an abort otherwise shows up as a plain "cancelled"
    // error. Qt also reports an error for HTTP failures, so the status decides the wording: a lost
    // connection before any answer has status 0 and gives Qt's text, while a 404 gives "answered
    // 404".
    if (!networkRefusal_.isEmpty())
        problem = networkRefusal_;
    else if (reply->error() != QNetworkReply::NoError && status < 400)
        problem = sentence(QStringLiteral("The update feed could not be fetched: ") + reply->errorString());
    else if (status != 200)
        problem = QStringLiteral("The update server answered %1 for the feed.").arg(status);
    else if (body.size() > maximumFeedBytes)
        problem = QStringLiteral("The update feed is larger than 4 MB.");
    if (!problem.isEmpty()) {
        fail(problem, userInitiated);
        return;
    }
    // Up to 4 MB of XML: read off the GUI thread.
    QPointer<VantrellUpdateEngine> self(this);
    // The job carries copies and posts back to the application object, not to the engine, which
    // may be gone by then. self is tested in the posted call, on the GUI thread where the engine
    // lives.
    QThreadPool::globalInstance()->start([self, body, userInitiated] {
        auto read = std::make_shared<FeedReadResult>(readFeed(body));
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self, read, userInitiated] {
                if (self) self->feedRead(*read, userInitiated);
            },
            Qt::QueuedConnection);
    });
}

void VantrellUpdateEngine::feedRead(const FeedReadResult& read, bool userInitiated) {
    // Recorded before the feed is judged, so an unreadable feed still counts as a check and waits
    // a full interval. A feed that never arrived is not recorded, so an overdue check comes round
    // again after firstScheduledDelay.
    recordCheck();
    if (!read.ok()) {
        fail(sentence(QStringLiteral("The update feed could not be read: ") + read.error), userInitiated);
        return;
    }
    const QString skipped =
        configuration_.defaults ? configuration_.defaults->string(UpdateSettingKeys::skippedVersion).value_or(QString())
                                : QString();
    // A chosen check leaves the skipped version out of the choice, so a person who asks is offered
    // it again.
    const auto item = newestApplicableItem(read.items, configuration_.os, configuration_.arch,
                                           configuration_.runningVersion, userInitiated ? QString() : skipped);
    if (!item) {
        qCInfo(updaterLog, "No update newer than %s", qUtf8Printable(configuration_.runningVersion));
        if (userInitiated && driver_) driver_->showUpToDate(configuration_.runningVersion);
        finish(QString());
        return;
    }
    if (!userInitiated) {
        // A delegate without gentle reminders is not asked, and the dialog is shown. Otherwise its
        // answer decides, and false parks the item in held_ until checkForUpdates() is called.
        const bool handle = !driverDelegate_.supportsGentleScheduledUpdateReminders() ||
                            driverDelegate_.shouldHandleShowingScheduledUpdate(*item, false);
        driverDelegate_.willHandleShowingUpdate(handle, *item, UpdateState{false});
        if (!handle) {
            held_ = *item;
            setPhase(Phase::holding);
            return;
        }
    } else {
        driverDelegate_.willHandleShowingUpdate(true, *item, UpdateState{true});
    }
    present(*item);
}

void VantrellUpdateEngine::present(const FeedItem& item) {
    // From here the item lives in the caller's copy and the reply's capture, so item must not
    // refer into held_.
    held_.reset();
    setPhase(Phase::showing);
    if (!driver_) {
        // Nobody to ask: the update waits for the next chosen check.
        finish(QString());
        return;
    }
    QPointer<VantrellUpdateEngine> self(this);
    // The answer can come long after this returns, even after the engine is gone, hence the
    // QPointer and the item captured by value.
    driver_->showUpdateFound(item, configuration_.runningVersion, [self, item](UpdateChoice choice) {
        if (self) self->choose(item, choice);
    });
}

void VantrellUpdateEngine::choose(const FeedItem& item, UpdateChoice choice) {
    // An answer that comes in another phase is dropped, such as a second "install" once the
    // download has begun.
    if (phase_ != Phase::showing) return;
    switch (choice) {
    case UpdateChoice::install:
        download(item);
        return;
    case UpdateChoice::skip:
        // Stores version, not displayVersion: feedRead() passes this value back to
        // newestApplicableItem().
        if (configuration_.defaults) configuration_.defaults->setValue(UpdateSettingKeys::skippedVersion, item.version);
        finish(QString());
        return;
    case UpdateChoice::remindLater:
        finish(QString());
        return;
    }
}

QString VantrellUpdateEngine::safeFileName(const QUrl& url) {
    // The last segment as sent, decoded only after the split, so an encoded
    // "/" stays in the name and is replaced below.
    const QString encodedPath = url.path(QUrl::FullyEncoded);
    // For a path ending in "/a%2Fb~1.deb" the segment is "a%2Fb~1.deb", decoded to "a/b~1.deb" and
    // returned as "a_b_1.deb".
    QString name = QUrl::fromPercentEncoding(encodedPath.section(QLatin1Char('/'), -1).toLatin1());
    for (QChar& c : name) {
        const bool safe = (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
                          (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
                          (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('.') ||
                          c == QLatin1Char('-') || c == QLatin1Char('_') || c == QLatin1Char('+');
        if (!safe) c = QLatin1Char('_');
    }
    while (name.startsWith(QLatin1Char('.'))) name.remove(0, 1);
    // Tested after the dots are stripped, since a name of dots alone becomes empty there, as does
    // an address ending in "/".
    if (name.isEmpty()) name = QStringLiteral("update.deb");
    // The name is plain ASCII by now, so 200 characters are 200 bytes, within the 255 that common
    // Linux file systems allow.
    return name.left(200);
}

void VantrellUpdateEngine::download(const FeedItem& item) {
    // The address comes from the feed, so it gets the same test as the feed's own, before anything
    // on disk is touched.
    if (auto refusal = refusedURL(item.enclosureURL)) {
        fail(*refusal, true);
        return;
    }
    setPhase(Phase::downloading);
    QDir folder(configuration_.cacheDirectory);
    // mkpath(".") makes the folder with its parents and succeeds if it is already there. The
    // permissions are set each time, so an existing folder is narrowed to its owner too.
    if (!folder.mkpath(QStringLiteral(".")) ||
        !QFile::setPermissions(folder.absolutePath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                          QFileDevice::ExeOwner)) {
        fail(QStringLiteral("The update folder could not be made: ") + folder.absolutePath(), true);
        return;
    }
    packagePath_ = folder.absoluteFilePath(safeFileName(item.enclosureURL));
    // A package left by an earlier session has to go first, because NewOnly fails on a file that
    // exists.
    QFile::remove(packagePath_);
    auto file = std::make_unique<QFile>(packagePath_);
    if (!file->open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        fail(QStringLiteral("The update could not be saved: ") + file->errorString(), true);
        return;
    }
    // Both are reset before the transfer starts, as they still hold the previous download's
    // values.
    received_ = 0;
    overLength_ = false;
    QNetworkReply* reply = get(item.enclosureURL);
    // Pieces of at most about a megabyte: unbounded, the transfer thread
    // gathered up to 14 MB between two reads, and taking that in one read
    // held the GUI thread for up to 28 ms. The pieces are written on the
    // writer's thread; a failed write stops the transfer as soon as it is
    // known.
    reply->setReadBufferSize(1 << 20);
    writer_ = std::make_unique<PackageWriter>(std::move(file), this, [this](const QString& error) {
        // The first reason wins: a write error that follows an abort, or comes after the download
        // phase, does not replace it.
        if (phase_ != Phase::downloading || !networkRefusal_.isEmpty()) return;
        networkRefusal_ = QStringLiteral("The update could not be saved: ") + error;
        if (reply_ && !reply_->isFinished()) reply_->abort();
    });
    connect(reply, &QNetworkReply::readyRead, this, [this, reply, total = item.length] {
        if (overLength_ || !networkRefusal_.isEmpty()) return;
        QByteArray piece = reply->readAll();
        // The excess piece is not written. With a declared length of 1000 and 900 received, a
        // piece of 150 would make 1050, so the transfer stops at 900.
        if (received_ + piece.size() > total) {
            overLength_ = true;
            networkRefusal_ = QStringLiteral("The update is longer than the feed says.");
            reply->abort();
            return;
        }
        // Counted before the move below, after which piece no longer has its size.
        received_ += piece.size();
        writer_->append(std::move(piece));
        if (driver_) driver_->showDownloadProgress(received_, total);
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply, item] { downloadFinished(reply, item); });
}

void VantrellUpdateEngine::downloadFinished(QNetworkReply* reply, const FeedItem& item) {
    reply->deleteLater();
    if (!networkRefusal_.isEmpty() || !overLength_) {
        // Takes what was still buffered when the transfer ended, held to the same length limit.
        // Nothing more is read once there is a reason to fail.
        QByteArray rest = networkRefusal_.isEmpty() && reply->isOpen() ? reply->readAll() : QByteArray();
        if (received_ + rest.size() > item.length && networkRefusal_.isEmpty())
            networkRefusal_ = QStringLiteral("The update is longer than the feed says.");
        else if (!rest.isEmpty()) {
            received_ += rest.size();
            writer_->append(std::move(rest));
        }
    }
    // Read now and passed on as text, because the reply may be deleted before the writer has
    // closed the file.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    QString transferProblem;
    if (reply->error() != QNetworkReply::NoError && status < 400)
        transferProblem = sentence(QStringLiteral("The update could not be downloaded: ") + reply->errorString());
    else if (status != 200)
        transferProblem = QStringLiteral("The update server answered %1 for the update.").arg(status);
    else if (received_ != item.length)
        transferProblem =
            QStringLiteral("The update is %1 bytes, not the %2 the feed says.").arg(received_).arg(item.length);
    // Judged once the file is written whole and closed.
    writer_->close([this, item, transferProblem](const QString& writeError) {
        // From the most to the least specific: the engine's own reason, a failed write, then the
        // transfer's error, which may be no more than the result of an abort made for one of the
        // first two.
        writer_.reset();
        QString problem;
        if (!networkRefusal_.isEmpty())
            problem = networkRefusal_;
        else if (!writeError.isEmpty())
            problem = QStringLiteral("The update could not be saved: ") + writeError;
        else
            problem = transferProblem;
        if (!problem.isEmpty()) {
            // A partial package is never left behind under the final name.
            QFile::remove(packagePath_);
            fail(problem, true);
            return;
        }
        verify(item);
    });
}

void VantrellUpdateEngine::verify(const FeedItem& item) {
    setPhase(Phase::verifying);
    if (driver_) driver_->showVerifying();
    QPointer<VantrellUpdateEngine> self(this);
    // The job gets its own copies, since the engine may be destroyed while the package is being
    // read.
    const QString path = packagePath_;
    const QByteArray key = configuration_.publicKey;
    const QByteArray signature = item.edSignature;
    // One SHA-512 pass over the whole package: off the GUI thread.
    QThreadPool::globalInstance()->start([self, path, key, signature, item] {
        // A static function that touches no engine state, so it can run on the pool thread.
        const bool valid = verifyPackage(path, key, signature);
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self, item, valid] {
                if (self) self->verified(item, valid);
            },
            Qt::QueuedConnection);
    });
}

bool VantrellUpdateEngine::verifyPackage(const QString& path, const QByteArray& publicKey,
                                         const QByteArray& signature) {
    if (signature.isEmpty()) return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    auto key = tinkerdesk::PlatformKey::ed25519Public(bytesOf(publicKey));
    if (!key) return false;
    const qint64 size = file.size();
    // An empty file cannot be mapped, so its signature is checked against an empty message
    // instead.
    if (size == 0) return key->verifyEd25519({}, bytesOf(signature));
    // Mapped, so a large package costs address space rather than memory.
    uchar* mapped = file.map(0, size);
    // A failed mapping counts as "not valid", and verified() then deletes the package just as for
    // a wrong signature.
    if (!mapped) return false;
    const bool valid =
        key->verifyEd25519(tinkerdesk::ByteView(mapped, static_cast<std::size_t>(size)), bytesOf(signature));
    // Unmapped only after the check, which reads straight from the mapping.
    file.unmap(mapped);
    return valid;
}

void VantrellUpdateEngine::verified(const FeedItem& item, bool valid) {
    if (!valid) {
        // Deleted before the error is shown, so the message is true when it is read.
        QFile::remove(packagePath_);
        fail(item.edSignature.isEmpty()
                 ? QStringLiteral("The update has no signature, so it was deleted and not installed.")
                 : QStringLiteral("The update's signature does not match, so it was deleted and not installed."),
             true);
        return;
    }
    qCInfo(updaterLog, "Update %s verified; handing it to the system", qUtf8Printable(item.displayVersion));
    // When no program takes the package, the file is kept and the message names its path, so it
    // can still be installed by hand.
    if (!VantrellWorkspace::open(QUrl::fromLocalFile(packagePath_))) {
        fail(QStringLiteral("No program on this system opens the update: ") + packagePath_, true);
        return;
    }
    if (driver_) driver_->showInstallStarted(packagePath_);
    finish(QString());
}

void VantrellUpdateEngine::fail(const QString& message, bool tell) {
    // Logged in every case; tell decides whether the person hears of it too. The session ends
    // either way, so callers must return straight after.
    qCWarning(updaterLog, "%s", qUtf8Printable(message));
    if (tell && driver_) driver_->showError(message);
    finish(message);
}

void VantrellUpdateEngine::finish(const QString& message) {
    held_.reset();
    // Runs while the session still counts as busy, so a delegate that calls checkForUpdates() from
    // here has no effect.
    driverDelegate_.willFinishUpdateSession();
    setPhase(Phase::idle);
    scheduleNext();
    // Emitted last, when the phase is idle and the timer armed, so a listener may start a new
    // check directly.
    emit sessionFinished(message);
}

void VantrellUpdateEngine::setPhase(Phase phase) {
    // Compared before and after, so moves between two busy phases, such as checking to showing,
    // emit nothing.
    const bool before = canCheckForUpdates();
    phase_ = phase;
    if (before != canCheckForUpdates()) emit canCheckForUpdatesChanged(canCheckForUpdates());
}

void VantrellUpdateEngine::recordCheck() {
    const QDateTime now = configuration_.now().toUTC();
    if (configuration_.defaults)
        configuration_.defaults->setValue(UpdateSettingKeys::lastCheck, now.toString(Qt::ISODateWithMs));
    emit lastUpdateCheckDateChanged(now);
}

void VantrellUpdateEngine::scheduleNext() {
    // Stopped first, so switching automatic checks off also cancels a check already waiting.
    schedule_.stop();
    if (!started_ || !automaticallyChecksForUpdates()) return;
    qint64 interval = configuration_.defaults ? configuration_.defaults->integer(UpdateSettingKeys::checkInterval) : 0;
    if (interval < 3600) interval = defaultIntervalSeconds;
    qint64 dueInMs = configuration_.firstScheduledDelay.count();
    if (const auto last = lastUpdateCheckDate()) {
        const qint64 sinceMs = last->msecsTo(configuration_.now());
        // With the default 24 hours and a check 20 hours ago, 86,400,000 − 72,000,000 leaves
        // 14,400,000 ms, or 4 hours. After 30 hours the difference is negative and
        // firstScheduledDelay applies.
        dueInMs = std::max<qint64>(dueInMs, interval * 1000 - sinceMs);
    }
    // The cap covers a last check that lies in the future, as after the clock was set back:
    // sinceMs is then negative and the wait would exceed a full interval.
    schedule_.start(std::chrono::milliseconds(std::min<qint64>(dueInMs, interval * 1000)));
}

}  // namespace vantrell::updates

#include "moc_UpdateEngine.cpp"
#include "moc_VantrellUpdateEngine.cpp"
