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

#include "Tinkerdesk/Base64/Base64State.h"
#include "Tinkerdesk/CSV/CSVState.h"
#include "Tinkerdesk/CodeFormat/CodeFormatStates.h"
#include "Tinkerdesk/Escape/EscapeState.h"
#include "Tinkerdesk/Gzip/GzipState.h"
#include "Tinkerdesk/HTMLEntities/HTMLState.h"
#include "Tinkerdesk/Hex/HexState.h"
#include "Tinkerdesk/NumberBase/NumberBaseState.h"
#include "Tinkerdesk/Scripts/ScriptsState.h"
#include "Tinkerdesk/URL/URLState.h"
#include "Tinkerdesk/YAML/YAMLState.h"
#include "Tinkerdesk/Editor/EditorFileCommands.h"
#include "Tinkerdesk/ImagePack/ImagePackScreens.h"
#include "Tinkerdesk/JSONPack/JSONPackStringifyState.h"
#include "Tinkerdesk/LiveCompute/LiveCompute.h"
#include "Tinkerdesk/Foundation/Pasteboard.h"
#include "Tinkerdesk/QR/QRReaderState.h"
#include "Tinkerdesk/Scripts/ScriptsFolder.h"
#include "Tinkerdesk/Foundation/StoredValues.h"
#include "Tinkerdesk/ToolInputRegistry.h"
#include "Tinkerdesk/ToolRegistration.h"
#include "TinkerdeskKit/Detection/ToolDetector.h"
#include "TinkerdeskKit/QR/QRDecoder.h"
#include "TinkerdeskKit/QR/QRPayload.h"
#include "TinkerdeskKit/Scripts/ScriptLibrary.h"
#include "TinkerdeskKit/JSON/JSONParser.h"
#include "TinkerdeskKit/Platform/Unicode.h"
#include "TinkerdeskKit/Transforms/RecipeStore.h"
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

// One serial queue for every recipe write of the process, so writes land in
// call order and quitting can wait for them.
QThreadPool& recipesQueue() {
    static QThreadPool* pool = [] {
        auto* made = new QThreadPool;
        made->setMaxThreadCount(1);
        made->setObjectName(QStringLiteral("app.vantrell.tinkerdesk.recipes"));
        return made;
    }();
    return *pool;
}

// One thread for script loads, so that the last reload asked for is the
// last one published.
QThreadPool& scriptsQueue() {
    static QThreadPool* pool = [] {
        auto* made = new QThreadPool;
        made->setMaxThreadCount(1);
        made->setObjectName(QStringLiteral("app.vantrell.tinkerdesk.scripts"));
        return made;
    }();
    return *pool;
}

// The pool for the quick background steps of opening a tool.
QThreadPool& openQueue() { return *QThreadPool::globalInstance(); }

// Runs f on the GUI thread later. The application object outlives every
// model, so it is the safe target; f itself checks that its model is alive.
template <class F>
void onGuiThread(F&& f) {
    QMetaObject::invokeMethod(QCoreApplication::instance(), std::forward<F>(f), Qt::QueuedConnection);
}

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

// A name for a copy of the unreadable recipes file that no earlier copy has.
std::filesystem::path backupLocation(const std::filesystem::path& location) {
    std::error_code error;
    std::filesystem::path candidate = location;
    candidate += ".backup";
    for (int number = 2; std::filesystem::exists(candidate, error); ++number) {
        candidate = location;
        candidate += ".backup-" + std::to_string(number);
    }
    return candidate;
}

struct RecipeWriteOutcome {
    bool saved = false;
    QString message;  // why it failed, for the user
};

// Writes the recipes, first keeping a copy of a file that is there but
// cannot be read as recipes: that file may be a newer version's or a
// hand-edited one, and the user would lose it to the rewrite.
RecipeWriteOutcome writeRecipes(const std::vector<Recipe>& recipes, const std::filesystem::path& location) {
    std::error_code error;
    const bool present = std::filesystem::exists(std::filesystem::symlink_status(location, error));
    if (present && !RecipeStore::read(location)) {
        const std::optional<std::string> bytes = SecureFile::read(location);
        if (!bytes)
            return {false, QStringLiteral("The recipes file “%1” could not be read, so it was kept and your recipes "
                                          "were not saved.")
                               .arg(QString::fromStdString(location.string()))};
        const auto copied = SecureFile::write(bytesOf(*bytes), backupLocation(location));
        if (!copied)
            return {false, QStringLiteral("The unreadable recipes file could not be kept as a backup, so your recipes "
                                          "were not saved. %1")
                               .arg(QString::fromStdString(copied.error().message))};
    }
    const auto saved = RecipeStore::save(recipes, location);
    if (!saved) return {false, QString::fromStdString(saved.error().message)};
    return {true, {}};
}

}  // namespace

AppModel::AppModel(QObject* parent) : AppModel(AppModelEnvironment{}, parent) {}

AppModel::AppModel(AppModelEnvironment environment, QObject* parent)
    : QObject(parent),
      defaults_(environment.defaults ? environment.defaults : &vantrell::VantrellDefaults::standard()),
      supportFolder_(environment.supportFolder.empty() ? applicationSupportFolder() : environment.supportFolder) {
    // Files that are not text, loaded into an editor, go to the tools.
    EditorFileCommands::setBinaryFileRoute(&EditorFileCommands::routeBinaryFile);
    // Copies made while a sensitive tool is on screen are concealed.
    Pasteboard::setSelectedToolReader([]() -> std::optional<Tool> { return AppModel::shared().selection(); });
    selection_ = Tool::json;
    if (const std::optional<QString> stored = defaults_->string(defaultToolKey)) {
        if (const auto tool = toolFromRawValue(toUTF8(*stored))) selection_ = *tool;
    }
    layout_ = loadSidebarLayout(*defaults_);
    states_ = std::make_unique<PackStates>();
    ToolRegistration::shared().makeStates(*states_, *defaults_);
    packs_ = std::make_unique<PackStates>();

    pendingUse_ = new QTimer(this);
    pendingUse_->setSingleShot(true);
    pendingUse_->setInterval(std::chrono::milliseconds(1000));
    connect(pendingUse_, &QTimer::timeout, this, [this] {
        if (const auto tool = std::exchange(pendingUseTool_, std::nullopt)) recordToolUse(*tool);
    });

    loadRecipes();
}

AppModel::~AppModel() = default;

// The tool states' accessors are defined beside their registrations, in
// each tool's folder.

AppModel& AppModel::shared() {
    static AppModel* instance = new AppModel;
    return *instance;
}

// --- Published fields

void AppModel::setSelection(std::optional<Tool> tool) {
    selection_ = tool;
    emit selectionChanged();
    emit changed();
}

void AppModel::setNavigation(std::optional<NavigationRequest> request) {
    navigation_ = std::move(request);
    emit navigationChanged();
    emit changed();
}

void AppModel::setSuggestion(std::optional<ClipboardSuggestion> suggestion) {
    suggestion_ = std::move(suggestion);
    emit suggestionChanged();
    emit changed();
}

void AppModel::setDetections(std::vector<Detection> detections) {
    std::vector<Detection> previous = std::exchange(detections_, std::move(detections));
    emit detectionsChanged();
    emit changed();
    detectionsDidChange(previous);
}

void AppModel::setClipboardMatches(std::vector<Detection> matches) {
    clipboardMatches_ = std::move(matches);
    emit clipboardMatchesChanged();
    emit changed();
}

void AppModel::setAutoOpened(std::optional<AutoOpenRecord> record) {
    autoOpened_ = std::move(record);
    emit autoOpenedChanged();
    emit changed();
}

void AppModel::setLayout(SidebarLayout layout) {
    layout_ = std::move(layout);
    emit layoutChanged();
    emit changed();
    saveSidebarLayout();
}

void AppModel::setRecipes(std::vector<Recipe> recipes) {
    recipes_ = std::move(recipes);
    emit recipesChanged();
    emit changed();
}

void AppModel::setCommandBarVisible(bool visible) {
    commandBarVisible_ = visible;
    emit commandBarVisibleChanged();
    emit changed();
}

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
    if (mainWindowCount_ != 0 && !kept.isEmpty()) {
        QWindow* window = kept.front();
        if (window->windowStates() & Qt::WindowMinimized) window->setWindowStates(window->windowStates() & ~Qt::WindowMinimized);
        window->raise();
        window->requestActivate();
        return;
    }
    if (openMainWindow_) openMainWindow_();
}

const Recipe* AppModel::recipe(const QString& name) const {
    const std::string wanted = toUTF8(name);
    for (const Recipe& recipe : recipes_)
        if (recipe.name == wanted) return &recipe;
    const std::string lowered = Unicode::lowercased(wanted);
    for (const Recipe& recipe : recipes_)
        if (Unicode::lowercased(recipe.name) == lowered) return &recipe;
    return nullptr;
}

void AppModel::clearDetections() {
    setDetections({});
    setSuggestion(std::nullopt);
}

void AppModel::detectClipboard(bool force) {
    const QClipboard* board =
        qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::clipboard() : nullptr;
    const qint64 count = Pasteboard::changeCount();
    if (!force) {
        if (!storedBool(*defaults_, QStringLiteral("clipboardDetection"), true)) {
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
    lastCheckedChangeCount_ = count;
    const QMimeData* data = board ? board->mimeData(QClipboard::Clipboard) : nullptr;

    // A password manager's copy is shown only when the user asked, and is
    // then remembered as sensitive (readString does that).
    if (!force && Pasteboard::isConcealed(data)) {
        // Nor may an earlier text's run, finishing now, show its detections
        // over the concealed contents.
        ++detectionGeneration_;
        clearDetections();
        return;
    }
    const std::optional<QString> text = Pasteboard::readString();

    QPointer<AppModel> self(this);
    if (text && !text->isEmpty()) {
        const qint64 generation = ++detectionGeneration_;
        const std::optional<Tool> selected = selection_;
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
    if (data) image = QRDecoder::pasteboardImage(*data);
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
    if (!(detections_.empty() && keepsClipboardMatches_) && clipboardMatches_ != detections_)
        setClipboardMatches(detections_);
    if (detections_.empty() || detections_ == previous) return;
    if (autoOpened_) setAutoOpened(std::nullopt);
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
    switch (ToolInputRegistry::detectionTarget(detection)) {
        case DetectionTarget::toolInput:
            setInput(text, detection.tool);
            break;
        case DetectionTarget::jsonStringifyParse:
            // The screen opens in the Parse direction over the detected
            // text: the mode first, so the text is never stringified.
            packs().custom<JSONPackStringifyState>(Tool::jsonStringify).setMode(JSONPackStringifyState::Mode::parse);
            packs().state(Tool::jsonStringify).setInput(text);
            break;
        case DetectionTarget::numberBaseHex:
        case DetectionTarget::numberBaseBinary:
        case DetectionTarget::numberBaseDecimal: {
            // The base first, so the text is never read in the old one.
            const auto target = ToolInputRegistry::detectionTarget(detection);
            numberBase().setBase(target == DetectionTarget::numberBaseHex      ? NumberBase::hexadecimal
                                 : target == DetectionTarget::numberBaseBinary ? NumberBase::binary
                                                                               : NumberBase::decimal);
            numberBase().setInput(text);
            break;
        }
        case DetectionTarget::htmlDecode:
            // Decoding first, so the entities are never encoded again.
            html().setMode(CodecMode::decode);
            html().setInput(text);
            break;
        case DetectionTarget::webHTML:
        case DetectionTarget::webCSS:
        case DetectionTarget::webJavaScript: {
            // The detected language first, so the text is never formatted
            // as another.
            const auto target = ToolInputRegistry::detectionTarget(detection);
            web().setLanguage(target == DetectionTarget::webHTML  ? WebLanguage::html
                              : target == DetectionTarget::webCSS ? WebLanguage::css
                                                                  : WebLanguage::javascript);
            web().setInput(text);
            break;
        }
        case DetectionTarget::csvToJSON:
        case DetectionTarget::jsonToCSV:
            // The direction first, so the text is never read the other way.
            csv().setDirection(ToolInputRegistry::detectionTarget(detection) == DetectionTarget::csvToJSON
                                   ? CSVDirection::csvToJSON
                                   : CSVDirection::jsonToCSV);
            csv().setInput(text);
            break;
        case DetectionTarget::gzipDecode:
            // Decompressing first, so the data is never compressed again.
            gzip().setMode(CodecMode::decode);
            gzip().setInput(text);
            break;
        case DetectionTarget::hexDecode:
            // Decoding first, so the hex is never encoded again.
            hex().setMode(CodecMode::decode);
            hex().setInput(text);
            break;
        case DetectionTarget::escapeDecode:
            // The options first, so the text is never escaped again.
            escape().setMode(CodecMode::decode);
            escape().setStyle(EscapeStyle::backslash);
            escape().setInput(text);
            break;
        case DetectionTarget::urlDecode:
            // Decoding first, so the escapes are never encoded again.
            url().setMode(CodecMode::decode);
            url().setInput(text);
            break;
        case DetectionTarget::base64Decode:
            // Text with "-" or "_" is of the URL-safe alphabet.
            base64().setMode(CodecMode::decode);
            base64().setURLSafe(text.contains(QLatin1Char('-')) || text.contains(QLatin1Char('_')));
            base64().setInput(text);
            break;
        case DetectionTarget::yamlToJSON:
            // The direction first, so the YAML is never read as JSON.
            yaml().setDirection(YAMLDirection::yamlToJSON);
            yaml().setInput(text);
            break;
        case DetectionTarget::qrReader:
            QRReaderState::shared().paste();
            break;
        default:
            // The states these kinds fill, with their options, come with
            // their screens; until then the detection only opens its tool.
            break;
    }
    navigate(detection.tool);
}

ImageBatchState* AppModel::imageState(Tool tool) {
    AppModel* target = keyWindowStates();
    return imagePackBatch(tool, (target ? target : this)->packs());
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
    // Text to inspect is decoded; plain content is encoded.
    const CodecMode codecMode = detect ? CodecMode::decode : CodecMode::encode;
    if (detection) {
        apply(*detection);
    } else if (tool == Tool::base64) {
        base64().setMode(codecMode);
        base64().setInput(input);
    } else if (tool == Tool::url) {
        url().setMode(codecMode);
        url().setInput(input);
    } else if (tool == Tool::html) {
        html().setMode(codecMode);
        html().setInput(input);
    } else if (tool == Tool::csv) {
        // A text that opens like JSON is read as JSON, valid or not.
        csv().setDirection(startsLikeJSON ? CSVDirection::jsonToCSV : CSVDirection::csvToJSON);
        csv().setInput(input);
    } else if (tool == Tool::yaml) {
        // Valid JSON (or too large to check) converts to YAML; anything
        // else is read as YAML.
        yaml().setDirection(isJSON ? YAMLDirection::jsonToYAML : YAMLDirection::yamlToJSON);
        yaml().setInput(input);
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
            if (AppModel* target = self->keyWindowStates()) {
                target->apply(*first);
                if (target != self) self->navigate(first->tool);
            } else {
                self->apply(*first);
            }
            self->setKeepsClipboardMatches(true);
            self->clearDetections();
            self->setKeepsClipboardMatches(false);
            self->bringMainWindowToFront();
        });
    });
}

// --- Layout and recipes

void AppModel::saveSidebarLayout() {
    const std::string encoded = encodeJSON(layout_);
    defaults_->setValue(QString::fromUtf8(SidebarLayout::defaultsKey),
                        QByteArray(encoded.data(), static_cast<qsizetype>(encoded.size())));
}

void AppModel::noteToolUse(Tool tool) {
    pendingUseTool_ = tool;
    pendingUse_->start();
}

void AppModel::recordToolUse(Tool tool) {
    SidebarLayout updated = layout_;
    updated.recordUse(tool, SidebarClock::now());
    setLayout(std::move(updated));
}

std::filesystem::path AppModel::recipesLocation() const { return RecipeStore::location(supportFolder_); }

std::filesystem::path AppModel::scriptsFolder() const { return effectiveScriptsFolder(*defaults_, supportFolder_); }

ScriptStepRunner AppModel::userScriptRunner() const { return ScriptLibrary::makeUserScriptRunner(scriptsFolder()); }

ScriptStepRunner AppModel::userScriptRunner(const CancellationToken& token) const {
    return ScriptLibrary::makeUserScriptRunner(scriptsFolder(), token);
}

Expected<std::string, std::string> AppModel::runUserScript(std::string_view name, std::string_view input) const {
    return userScriptRunner()(name, input);
}

void AppModel::reloadScripts() {
    // Resolved here: the settings store is not read off the GUI thread.
    const bool usesDefault = !configuredScriptsFolder(*defaults_);
    const std::filesystem::path folder = scriptsFolder();
    QPointer<AppModel> self(this);
    scriptsQueue().start([self, folder, usesDefault] {
        // A folder that cannot be made or written still loads (empty).
        if (usesDefault) (void)ScriptLibrary::installSamples(folder);
        std::vector<UserScript> loaded = ScriptLibrary::load(folder);
        onGuiThread([self, loaded = std::move(loaded)]() mutable {
            if (self) self->applyLoadedScripts(std::move(loaded));
        });
    });
}

void AppModel::applyLoadedScripts(std::vector<UserScript> scripts) { AppModel::scripts().adoptScripts(std::move(scripts)); }

void AppModel::waitForScriptLoads() { scriptsQueue().waitForDone(); }

void AppModel::loadRecipes() {
    std::optional<std::vector<Recipe>> loaded = RecipeStore::load(recipesLocation());
    // Without a file the starter recipes are shown, never written: the
    // user's file (if any) stays as it is until a save, which first keeps a
    // copy of it.
    recipesLoadedFromFile_ = loaded.has_value();
    setRecipes(RecipeStore::offered(std::move(loaded)));
}

void AppModel::saveRecipes() {
    QPointer<AppModel> self(this);
    recipesQueue().start([self, snapshot = recipes_, location = recipesLocation()] {
        RecipeWriteOutcome outcome = writeRecipes(snapshot, location);
        onGuiThread([self, outcome = std::move(outcome)] {
            if (!self) return;
            if (outcome.saved) {
                self->recipesLoadedFromFile_ = true;
                emit self->recipesSaved();
            } else {
                emit self->recipesSaveFailed(outcome.message);
            }
        });
    });
}

void AppModel::waitForRecipeWrites() { recipesQueue().waitForDone(); }

}  // namespace tinkerdesk
