#include "Tinkerdesk/SystemServices/SystemServicesBus.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QPointer>

#include <string>

#include "Tinkerdesk/Core/AppServices.h"
#include "Tinkerdesk/Core/RecipeBook.h"
#include "Tinkerdesk/Core/UserScriptService.h"
#include "Tinkerdesk/Foundation/AppIdentity.h"
#include "Tinkerdesk/SystemServices/ServicesProvider.h"
#include "TinkerdeskKit/Intents/IntentTransform.h"
#include "TinkerdeskKit/Intents/Intents.h"
#include "TinkerdeskKit/Scripts/ScriptLibrary.h"
#include "TinkerdeskKit/Support/MessageQuote.h"

namespace tinkerdesk {

struct SystemServicesShared {
    SystemServicesEnvironment environment;
    QDBusConnection connection;
};

namespace {

constexpr int maxWorkers = 4;

QString fromUtf8(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// An error reply's sentence: a control or format character it quotes is
// shown as an escape, never handed to the caller's terminal or log raw.
QString errorText(std::string_view message) { return fromUtf8(MessageQuote::escapedControls(message)); }

// A call's text as the kit reads it. The bytes are viewed, not copied again
// into a string of their own (a megabyte on the largest calls).
struct UTF8 {
    explicit UTF8(const QString& text) : bytes(text.toUtf8()) {}
    std::string_view view() const { return {bytes.constData(), static_cast<std::size_t>(bytes.size())}; }
    QByteArray bytes;
};

// Runs `work` on the pool; its result (text or error sentence) becomes the
// reply to `call`.
void replyLater(const QDBusConnection& connection, const QDBusMessage& call,
                std::function<Intents::Result()> work) {
    call.setDelayedReply(true);
    QDBusConnection bus = connection;
    QDBusMessage message = call;
    SystemServices::pool().start([bus, message, work = std::move(work)]() mutable {
        const Intents::Result result = work();
        QDBusMessage reply = result ? message.createReply(fromUtf8(result.value()))
                                    : message.createErrorReply(SystemServices::errorName,
                                                               errorText(result.error().message));
        bus.send(reply);
    });
}

// Runs `step` on the GUI thread, later.
void onGUIThread(std::function<void()> step) {
    QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(step), Qt::QueuedConnection);
}

void registerTypes() {
    static const bool once = [] {
        qDBusRegisterMetaType<DBusTransformEntry>();
        qDBusRegisterMetaType<QList<DBusTransformEntry>>();
        qDBusRegisterMetaType<DBusAppShortcut>();
        qDBusRegisterMetaType<QList<DBusAppShortcut>>();
        return true;
    }();
    (void)once;
}

}  // namespace

QDBusArgument& operator<<(QDBusArgument& argument, const DBusTransformEntry& entry) {
    argument.beginStructure();
    argument << entry.rawValue << entry.title;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, DBusTransformEntry& entry) {
    argument.beginStructure();
    argument >> entry.rawValue >> entry.title;
    argument.endStructure();
    return argument;
}

QDBusArgument& operator<<(QDBusArgument& argument, const DBusAppShortcut& shortcut) {
    argument.beginStructure();
    argument << shortcut.method << shortcut.phrase << shortcut.shortTitle << shortcut.symbol;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, DBusAppShortcut& shortcut) {
    argument.beginStructure();
    argument >> shortcut.method >> shortcut.phrase >> shortcut.shortTitle >> shortcut.symbol;
    argument.endStructure();
    return argument;
}

namespace SystemServices {

QThreadPool& pool() {
    static QThreadPool* const workers = [] {
        auto* made = new QThreadPool(QCoreApplication::instance());
        made->setMaxThreadCount(maxWorkers);
        return made;
    }();
    return *workers;
}

SystemServicesEnvironment applicationEnvironment() {
    SystemServicesEnvironment environment;
    environment.recipesFile = [] { return appService<RecipeBook>().recipesLocation(); };
    environment.scriptsFolder = [] { return appService<UserScriptService>().scriptsFolder(); };
    environment.showInspection = [](const ServicesRequests::InspectPlan& plan, const QString& text) {
        ServicesProvider::showInspection(plan, text);
    };
    environment.signalNotRecognised = &ServicesProvider::signalNotRecognised;
    environment.replaceSelection = [](const InstantReplacement& replacement) {
        InstantReplaceController::shared().replaceWith(replacement);
    };
    return environment;
}

void attach(QObject* exported, SystemServicesEnvironment environment, const QDBusConnection& connection) {
    registerTypes();
    auto shared = std::make_shared<SystemServicesShared>(SystemServicesShared{std::move(environment), connection});
    new ServicesAdaptor(exported, shared);
    new IntentsAdaptor(exported, shared);
}

}  // namespace SystemServices

ServicesAdaptor::ServicesAdaptor(QObject* exported, std::shared_ptr<SystemServicesShared> shared)
    : QDBusAbstractAdaptor(exported), shared_(std::move(shared)) {}

ServicesAdaptor::~ServicesAdaptor() = default;

void ServicesAdaptor::Inspect(const QString& text, const QDBusMessage& message) {
    if (text.isEmpty()) {
        message.setDelayedReply(true);
        shared_->connection.send(
            message.createErrorReply(SystemServices::errorName, errorText(ServicesRequests::noTextMessage)));
        return;
    }
    // Answered at once; the ranking runs on a worker and the tool opens
    // on the GUI thread once it is done.
    auto now = shared_->environment.now;
    std::weak_ptr<SystemServicesShared> weak = shared_;
    SystemServices::pool().start([text, now, weak] {
        auto plan = std::make_shared<ServicesRequests::InspectPlan>(ServicesRequests::inspect(UTF8(text).view(), now()));
        onGUIThread([plan, text, weak] {
            if (const auto shared = weak.lock(); shared && shared->environment.showInspection)
                shared->environment.showInspection(*plan, text);
        });
    });
}

QString ServicesAdaptor::TransformInPlace(const QString& text, const QDBusMessage& message) {
    message.setDelayedReply(true);
    const SystemServicesEnvironment& environment = shared_->environment;
    auto now = environment.now;
    auto zone = environment.zone;
    QDBusConnection bus = shared_->connection;
    std::weak_ptr<SystemServicesShared> weak = shared_;
    SystemServices::pool().start([bus, message, text, now, zone, weak] {
        const UTF8 bytes(text);
        ServicesRequests::InPlaceResult result;
        std::optional<InstantReplacement> replacement = prepareReplacement(bytes.view(), [&] {
            result = ServicesRequests::transformInPlace(bytes.view(), now(), zone());
            return std::move(result.conversion);
        });
        if (!replacement) {
            if (result.signalsFailure) {
                onGUIThread([weak] {
                    if (const auto shared = weak.lock(); shared && shared->environment.signalNotRecognised)
                        shared->environment.signalNotRecognised();
                });
            }
            bus.send(message.createErrorReply(SystemServices::errorName, errorText(result.message)));
            return;
        }
        // Answered once the clipboard holds the replacement, so that the
        // caller can paste it at once.
        onGUIThread([bus, message, weak, replacement = std::move(*replacement)] {
            if (const auto shared = weak.lock(); shared && shared->environment.replaceSelection)
                shared->environment.replaceSelection(replacement);
            bus.send(message.createReply(replacement.output));
        });
    });
    return {};
}

IntentsAdaptor::IntentsAdaptor(QObject* exported, std::shared_ptr<SystemServicesShared> shared)
    : QDBusAbstractAdaptor(exported), shared_(std::move(shared)) {}

IntentsAdaptor::~IntentsAdaptor() = default;

QList<DBusAppShortcut> IntentsAdaptor::appShortcuts() const {
    QList<DBusAppShortcut> rows;
    for (const auto& shortcut : TinkerdeskShortcuts::appShortcuts(AppIdentity::appName.toStdString()))
        rows.append({fromUtf8(shortcut.method), fromUtf8(shortcut.phrase), fromUtf8(shortcut.shortTitle),
                     fromUtf8(shortcut.symbol)});
    return rows;
}

QString IntentsAdaptor::TransformText(const QString& text, const QString& transform, const QDBusMessage& message) {
    const std::optional<IntentTransform> chosen =
        transform.isEmpty() ? std::optional(defaultIntentTransform) : intentTransformFromRawValue(transform.toStdString());
    if (!chosen) {
        message.setDelayedReply(true);
        shared_->connection.send(message.createErrorReply(
            QDBusError::InvalidArgs, fromUtf8(Intents::unknownTransformMessage(UTF8(transform).view()))));
        return {};
    }
    auto now = shared_->environment.now;
    const IntentTransform picked = *chosen;
    replyLater(shared_->connection, message,
               [text, picked, now] { return Intents::transformText(UTF8(text).view(), picked, now()); });
    return {};
}

QString IntentsAdaptor::DetectAndTransform(const QString& text, const QDBusMessage& message) {
    auto now = shared_->environment.now;
    auto zone = shared_->environment.zone;
    replyLater(shared_->connection, message,
               [text, now, zone] { return Intents::detectAndTransform(UTF8(text).view(), now(), zone()); });
    return {};
}

QString IntentsAdaptor::RunRecipe(const QString& name, const QString& text, const QDBusMessage& message) {
    const SystemServicesEnvironment& environment = shared_->environment;
    // Settings are read here, on the GUI thread; the file on the worker.
    std::filesystem::path recipesFile = environment.recipesFile ? environment.recipesFile() : std::filesystem::path();
    std::filesystem::path scriptsFolder =
        environment.scriptsFolder ? environment.scriptsFolder() : std::filesystem::path();
    auto now = environment.now;
    replyLater(shared_->connection, message, [name, text, recipesFile, scriptsFolder, now] {
        const ScriptStepRunner script = ScriptLibrary::makeUserScriptRunner(scriptsFolder);
        return Intents::runRecipe(UTF8(name).view(), UTF8(text).view(), now(), recipesFile, script);
    });
    return {};
}

QList<DBusTransformEntry> IntentsAdaptor::Transforms() {
    QList<DBusTransformEntry> rows;
    for (const IntentTransform transform : allIntentTransforms())
        rows.append({fromUtf8(rawValue(transform)), fromUtf8(title(transform))});
    return rows;
}

}  // namespace tinkerdesk

#include "moc_SystemServicesBus.cpp"
