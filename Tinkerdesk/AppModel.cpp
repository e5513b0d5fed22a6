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
#include "Tinkerdesk/Core/AppServices.h"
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
QThreadPool& openQueue() { return *QThreadPool::globalInstance(); }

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
          settings_, *this, [this](std::vector<UserScript> loaded) { applyLoadedScripts(std::move(loaded)); })) {
    // Files that are not text, loaded into an editor, go to the tools.
    EditorFileCommands::setBinaryFileRoute(&EditorFileCommands::routeBinaryFile);
    // Copies made while a sensitive tool is on screen are concealed.
    Pasteboard::setSelectedToolReader([]() -> std::optional<Tool> { return AppModel::shared().selection(); });
    selection_ = Tool::json;
    if (const std::optional<QString> stored = defaults().string(defaultToolKey)) {
        if (const auto tool = toolFromRawValue(toUTF8(*stored))) selection_ = *tool;
    }
    states_ = std::make_unique<PackStates>();
    ToolRegistration::shared().makeStates(*states_, defaults());
    packs_ = std::make_unique<PackStates>();

    // The model's own signals follow its services', in the order they always
    // came: the field's signal, then changed().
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

// The tool states' accessors are defined beside their registrations, in
// each tool's folder.

AppModel& AppModel::shared() {
    static AppModel* instance = new AppModel;
    return *instance;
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

void AppModel::clearDetections() {
    setDetections({});
    setSuggestion(std::nullopt);
}

void AppModel::detectClipboard(bool force) {
    const QClipboard* board =
        qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::clipboard() : nullptr;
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

void AppModel::applyLoadedScripts(std::vector<UserScript> scripts) { AppModel::scripts().adoptScripts(std::move(scripts)); }

}  // namespace tinkerdesk
