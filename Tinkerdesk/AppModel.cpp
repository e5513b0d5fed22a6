#include "Tinkerdesk/AppModel.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QThreadPool>
#include <QWindow>

#include <chrono>
#include <system_error>

#include <QClipboard>
#include <QMimeData>

#include "Tinkerdesk/LiveCompute/LiveCompute.h"
#include "Tinkerdesk/Foundation/Pasteboard.h"
#include "Tinkerdesk/Foundation/X11Selection.h"
#include "Tinkerdesk/Core/AppServices.h"
#include "Tinkerdesk/Core/ModelServices.h"
#include "Tinkerdesk/Core/ModelStates.h"
#include "Tinkerdesk/Core/WorkQueues.h"
#include "Tinkerdesk/Foundation/StoredValues.h"
#include "Tinkerdesk/ToolInputRegistry.h"
#include "Tinkerdesk/Core/ToolRegistration.h"
#include "TinkerdeskKit/Detection/ToolDetector.h"
#include "TinkerdeskKit/QR/QRDecoder.h"
#include "TinkerdeskKit/QR/QRPayload.h"
#include "TinkerdeskKit/JSON/JSONParser.h"
#include "TinkerdeskKit/Platform/Unicode.h"
#include "VantrellUI/VantrellDefaults.h"

namespace tinkerdesk {

namespace {

const QString defaultToolKey = QStringLiteral("defaultTool");

// A YAML open of a text this long that starts like JSON is taken as JSON
// without validating it, to keep the open quick.
constexpr std::size_t jsonValidationLimit = 2'000'000;

// Counts open requests of every instance: a deferred step writes its input
// only while it belongs to the latest request. GUI thread only.
qint64 openRequestSerial = 0;

// The pool for the quick background steps of opening a tool.
QThreadPool& openQueue() { return backgroundPool(); }

// Best first: what a detecting open and detectAndOpen choose from. Runs on
// the open queue, never on the GUI thread.
std::vector<Detection> rankDetections(std::string_view text, std::size_t limit) {
    return ToolDetector::rank(text, std::chrono::system_clock::now(), static_cast<std::ptrdiff_t>(limit));
}

// Whether the text's first character that is not white space opens a JSON
// object or array.
bool startsLikeJSON(std::string_view text) {
    bool result = false;
    Unicode::forEachCharacter(text, [&](std::string_view character, std::size_t) {
        if (Unicode::isWhitespace(character)) return true;
        result = character == "{" || character == "[";
        return false;
    });
    return result;
}

std::string toUTF8(const QString& text) {
    const QByteArray bytes = text.toUtf8();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

}  // namespace

AppModel::AppModel(QObject* parent) : AppModel(AppModelEnvironment{}, parent) {}

AppModel::AppModel(AppModelEnvironment environment, QObject* parent)
    : QObject(parent),
      settings_(environment),
      layout_(new SidebarLayoutStore(settings_.defaults(), this)),
      recipes_(new RecipeBook(settings_.supportFolder(), this)),
      scripts_(std::make_unique<UserScriptService>(
          settings_, *this, [this](std::vector<UserScript> loaded) { applyLoadedScripts(std::move(loaded)); })),
      session_(new ShellSession(this)) {
    // The process's hook, the same for every model, set by the first one:
    // copies made while a sensitive tool is on screen are concealed.
    [[maybe_unused]] static const bool hooksSet = [] {
        Pasteboard::setSelectedToolReader([]() -> std::optional<Tool> { return AppModel::shared().selection(); });
        return true;
    }();
    // Another program's text is pasted with its leading mark.
    X11Selection::installClipboardReaders();
    std::optional<Tool> selection = Tool::json;
    if (const std::optional<QString> stored = defaults().string(defaultToolKey)) {
        if (const auto tool = toolFromRawValue(toUTF8(*stored))) selection = *tool;
    }
    session_->setSelection(selection);  // before anyone can follow it
    session_->setDetectionsHandler(
        [this](const std::vector<Detection>& previous) { detectionsDidChange(previous); });
    states_ = std::make_unique<PackStates>();
    ToolRegistration::shared().makeStates(*states_, defaults());
    packs_ = std::make_unique<PackStates>();

    // The model's own signals follow its services', in the order they always
    // came: the field's signal, then changed().
    connect(session_, &ShellSession::selectionChanged, this, &AppModel::selectionChanged);
    connect(session_, &ShellSession::navigationChanged, this, &AppModel::navigationChanged);
    connect(session_, &ShellSession::suggestionChanged, this, &AppModel::suggestionChanged);
    connect(session_, &ShellSession::detectionsChanged, this, &AppModel::detectionsChanged);
    connect(session_, &ShellSession::clipboardMatchesChanged, this, &AppModel::clipboardMatchesChanged);
    connect(session_, &ShellSession::autoOpenedChanged, this, &AppModel::autoOpenedChanged);
    connect(session_, &ShellSession::commandBarVisibleChanged, this, &AppModel::commandBarVisibleChanged);
    connect(session_, &ShellSession::changed, this, &AppModel::changed);
    connect(layout_, &SidebarLayoutStore::layoutChanged, this, [this] {
        emit layoutChanged();
        emit changed();
    });
    connect(recipes_, &RecipeBook::recipesChanged, this, [this] {
        emit recipesChanged();
        emit changed();
    });
    connect(recipes_, &RecipeBook::recipesSaved, this, &AppModel::recipesSaved);
    connect(recipes_, &RecipeBook::recipesSaveFailed, this, &AppModel::recipesSaveFailed);
}

AppModel::~AppModel() = default;

PackStates& toolStates(AppModel& model) { return model.states(); }
const PackStates& toolStates(const AppModel& model) { return model.states(); }
PackStates& packStates(AppModel& model) { return model.packs(); }
void AppModelDeleter::operator()(AppModel* model) const { delete model; }
OwnedAppModel makeAppModel(AppModelEnvironment environment) { return OwnedAppModel(new AppModel(std::move(environment))); }

AppModel& AppModel::shared() {
    static AppModel* instance = new AppModel;
    return *instance;
}

AppModel& sharedAppModel() { return AppModel::shared(); }
vantrell::VantrellDefaults& defaultsOf(const AppModel& model) { return model.defaults(); }
RecipeBook& recipeBookOf(const AppModel& model) { return model.recipeBook(); }
UserScriptService& userScriptsOf(const AppModel& model) { return model.userScripts(); }
ToolNavigator& navigatorOf(AppModel& model) { return model.navigator(); }
ShellSession& sessionOf(const AppModel& model) { return model.session(); }
SidebarLayoutStore& sidebarLayoutOf(const AppModel& model) { return model.sidebarLayout(); }
void detectClipboard(AppModel& model, bool force) { model.detectClipboard(force); }
WeakAppModel::WeakAppModel(AppModel* model) : model_(model), guard_(model) {}

void applyInKeyWindow(AppModel& shared, const Detection& detection) {
    AppModel* target = shared.keyWindowStates() ? shared.keyWindowStates() : &shared;
    target->apply(detection);
    if (target != &shared) shared.navigate(detection.tool);
}

template <>
SidebarLayoutStore& appService<SidebarLayoutStore>() { return AppModel::shared().sidebarLayout(); }
template <>
RecipeBook& appService<RecipeBook>() { return AppModel::shared().recipeBook(); }
template <>
UserScriptService& appService<UserScriptService>() { return AppModel::shared().userScripts(); }
template <>
const SettingsStore& appService<const SettingsStore>() { return AppModel::shared().settings(); }
template <>
ToolNavigator& appService<ToolNavigator>() { return AppModel::shared(); }

// --- Navigation

void AppModel::navigate(Tool tool) {
    setSelection(tool);
    setNavigation(NavigationRequest{UUID::random(), tool});
}

void AppModel::navigateHome() {
    setSelection(std::nullopt);
    setNavigation(NavigationRequest{UUID::random(), std::nullopt});
}

void AppModel::bringMainWindowToFront() {
    // Main windows are the windows whose object name begins with "main" (a
    // widget's window takes its widget's name). Qt keeps no stacking order,
    // so the focused window counts as the front one and the rest follow in
    // the order the application lists them.
    QList<QWindow*> kept;
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        auto isMain = [](QWindow* window) {
            return window && window->isVisible() && window->objectName().startsWith(QLatin1String("main"));
        };
        if (QWindow* focused = QGuiApplication::focusWindow(); isMain(focused)) kept.append(focused);
        for (QWindow* window : QGuiApplication::topLevelWindows())
            if (isMain(window) && !kept.contains(window)) kept.append(window);
    }
    if (mainWindowCount() != 0 && !kept.isEmpty()) {
        QWindow* window = kept.front();
        if (window->windowStates() & Qt::WindowMinimized) window->setWindowStates(window->windowStates() & ~Qt::WindowMinimized);
        window->raise();
        window->requestActivate();
        return;
    }
    if (openMainWindow()) openMainWindow()();
}

void AppModel::detectClipboard(bool force) {
    const qint64 count = Pasteboard::changeCount();
    if (!force) {
        if (!storedBool(defaults(), QStringLiteral("clipboardDetection"), true)) {
            // A run still in flight must not bring its detections back.
            ++detectionGeneration_;
            clearDetections();
            return;
        }
        if (count == lastCheckedChangeCount_) return;
        if (count == Pasteboard::ownChangeCount()) {
            lastCheckedChangeCount_ = count;
            return;
        }
    }
    const bool othersText = Pasteboard::isOtherProgramsText(QClipboard::Clipboard);
    // Only one read of another program's text runs at a time, and a newer
    // one drops the older: a suggestion must not cost the user a paste under
    // way. The change stays unexamined, so the next check looks at it.
    if (othersText && Pasteboard::isReading()) return;
    lastCheckedChangeCount_ = count;

    // A password manager's copy is shown only when the user asked, and is
    // then remembered as sensitive (readString does that).
    if (!force && Pasteboard::isConcealed(clipboardData())) {
        // Nor may an earlier text's run, finishing now, show its detections
        // over the concealed contents.
        ++detectionGeneration_;
        clearDetections();
        return;
    }
    if (!othersText) {
        detectClipboardText(Pasteboard::readString());
        return;
    }
    // Another program's text is received and converted off the GUI thread
    // (a large copy made elsewhere would otherwise hold the window when the
    // user comes back to it); a check made meanwhile publishes instead.
    const qint64 generation = ++detectionGeneration_;
    Pasteboard::readStringThen(QClipboard::Clipboard, this, [this, generation](std::optional<QString> text) {
        if (detectionGeneration_ == generation) detectClipboardText(std::move(text));
    });
}

const QMimeData* AppModel::clipboardData() {
    const QClipboard* board =
        qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::clipboard() : nullptr;
    return board ? board->mimeData(QClipboard::Clipboard) : nullptr;
}

void AppModel::detectClipboardText(std::optional<QString> text) {
    QPointer<AppModel> self(this);
    if (text && !text->isEmpty()) {
        const qint64 generation = ++detectionGeneration_;
        const std::optional<Tool> selected = selection();
        std::optional<QString> openInput;
        if (selected) openInput = input(*selected);
        // Both texts travel as shared QStrings: encoding a large clipboard
        // is the worker's job, not the GUI thread's.
        LiveComputePool::shared().pool().start([self, generation, text = *text, selected, openInput] {
            const std::string bytes = toUTF8(text);
            std::vector<Detection> ranked = ToolDetector::rank(bytes, std::chrono::system_clock::now(), 3);
            // The clipboard holds what the user already has open in the
            // selected tool.
            bool alreadyOpen = false;
            if (!ranked.empty() && selected && openInput && ranked.front().tool == *selected)
                alreadyOpen = toUTF8(openInput->trimmed()) == ranked.front().text;
            onGuiThread([self, generation, ranked = std::move(ranked), alreadyOpen]() mutable {
                if (!self || self->detectionGeneration_ != generation) return;
                if (alreadyOpen) {
                    self->clearDetections();
                    return;
                }
                std::optional<ClipboardSuggestion> suggestion;
                if (!ranked.empty()) suggestion = ranked.front().suggestion();
                self->setDetections(std::move(ranked));
                self->setSuggestion(std::move(suggestion));
            });
        });
        return;
    }

    std::optional<QRDecoder::PasteboardImage> image;
    if (const QMimeData* data = clipboardData()) image = QRDecoder::pasteboardImage(*data);
    if (!image) {
        ++detectionGeneration_;
        clearDetections();
        return;
    }
    const qint64 generation = ++detectionGeneration_;
    auto request = std::make_shared<QRDecoder::PasteboardImage>(std::move(*image));
    LiveComputePool::shared().pool().start([self, generation, request] {
        std::optional<Detection> detection;
        // A decoding error counts as no codes.
        if (const auto codes = QRDecoder::decode(*request)) {
            std::vector<std::string> payloads;
            for (const DecodedCode& code : codes.value()) payloads.push_back(code.payload);
            detection = QRPayload::detection(payloads);
        }
        onGuiThread([self, generation, detection = std::move(detection)]() mutable {
            if (!self || self->detectionGeneration_ != generation) return;
            if (!detection) {
                self->clearDetections();
                return;
            }
            self->setDetections({std::move(*detection)});
            self->setSuggestion(std::nullopt);
        });
    });
}

void AppModel::detectionsDidChange(const std::vector<Detection>& previous) {
    const std::vector<Detection>& detections = session_->detections();
    if (!(detections.empty() && keepsClipboardMatches()) && clipboardMatches() != detections)
        setClipboardMatches(detections);
    if (detections.empty() || detections == previous) return;
    if (autoOpened()) setAutoOpened(std::nullopt);
    QTimer::singleShot(0, this, [this] {
        emit autoOpenEvaluationRequested();
        autoOpenIfConfident();
    });
}

// --- Tool inputs

std::optional<QString> AppModel::input(Tool tool) { return ToolInputRegistry::read(*this, tool); }

void AppModel::setInput(const QString& text, Tool tool) { ToolInputRegistry::write(*this, tool, text); }

void AppModel::apply(const Detection& detection) {
    using ToolInputRegistry::DetectionTarget;
    const QString text = QString::fromStdString(detection.text);
    const DetectionTarget target = ToolInputRegistry::detectionTarget(detection);
    if (target == DetectionTarget::toolInput) {
        setInput(text, detection.tool);
    } else if (const ToolDetectionLoader* load =
                   ToolRegistration::shared().detection(ToolInputRegistry::detectionTargetTool(target))) {
        // The receiving tool sets the options the kind implies, then the text.
        (*load)(*this, detection, text);
    }
    navigate(detection.tool);
}

// --- Opening tools with an input

void AppModel::open(Tool tool, const QString& input, bool detect) {
    if (AppModel* target = keyWindowStates(); target && target != this) {
        target->open(tool, input, detect);
        clearDetections();
        navigate(tool);
        bringMainWindowToFront();
        return;
    }
    const qint64 token = ++openRequestSerial;
    clearDetections();
    navigate(tool);
    bringMainWindowToFront();

    // The text is encoded on the queue: an opened file can be tens of
    // megabytes, which take tens of milliseconds to encode.
    QPointer<AppModel> self(this);
    openQueue().start([self, token, tool, detect, input] {
        const std::string text = toUTF8(input);
        const bool likeJSON = startsLikeJSON(text);
        std::optional<Detection> detection;
        bool isJSON = false;
        if (detect) {
            for (Detection& candidate : rankDetections(text, 5)) {
                if (candidate.tool == tool) {
                    detection = std::move(candidate);
                    break;
                }
            }
        }
        if (!detection && tool == Tool::yaml && likeJSON)
            isJSON = text.size() > jsonValidationLimit || !JSONTool::validate(text);
        onGuiThread([self, token, tool, detect, likeJSON, input, detection = std::move(detection), isJSON] {
            if (!self || token != openRequestSerial) return;
            self->finishOpen(tool, input, detect, detection, isJSON, likeJSON);
        });
    });
}

void AppModel::finishOpen(Tool tool, const QString& input, bool detect, std::optional<Detection> detection,
                          bool isJSON, bool startsLikeJSON) {
    if (detection) {
        apply(*detection);
    } else if (const ToolOpenLoader* load = ToolRegistration::shared().open(tool)) {
        // The tool sets its options from what is known of the text first.
        (*load)(*this, input, OpenedText{detect, isJSON, startsLikeJSON});
    } else {
        // Every other tool takes the text as it is.
        setInput(input, tool);
    }
    clearDetections();
    navigate(tool);
}

void AppModel::detectAndOpen(const QString& text, std::function<void()> onNothing) {
    const qint64 token = ++openRequestSerial;
    QPointer<AppModel> self(this);
    openQueue().start([self, token, input = text, onNothing = std::move(onNothing)]() mutable {
        std::vector<Detection> ranked = rankDetections(toUTF8(input), 3);
        std::optional<Detection> first;
        if (!ranked.empty()) first = std::move(ranked.front());
        onGuiThread([self, token, first = std::move(first), onNothing = std::move(onNothing)] {
            if (!self || token != openRequestSerial) return;
            if (!first) {
                if (onNothing) onNothing();
                return;
            }
            applyInKeyWindow(*self, *first);
            self->session_->clearDetectionsKeepingMatches();
            self->bringMainWindowToFront();
        });
    });
}

// applyLoadedScripts() is defined where the scripts tool's state is seen
// (StateAccessors/AppModelStates.cpp).

}  // namespace tinkerdesk

#include "moc_AppModel.cpp"
