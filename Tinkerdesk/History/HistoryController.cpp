#include "Tinkerdesk/History/HistoryController.h"

#include <QCoreApplication>
#include <QThreadPool>
#include <QTimer>

#include <algorithm>
#include <string>

#include "Tinkerdesk/Core/RecipeBook.h"
#include "Tinkerdesk/Core/ShellSession.h"
#include "Tinkerdesk/Core/ToolNavigator.h"
#include "Tinkerdesk/History/HistoryText.h"
#include "Tinkerdesk/Foundation/Pasteboard.h"
#include "Tinkerdesk/Foundation/StoredValues.h"
#include "Tinkerdesk/ToolInputRegistry.h"
#include "TinkerdeskKit/Catalog/ToolCatalog.h"
#include "TinkerdeskKit/Clipboard/ClipboardPrivacy.h"
#include "TinkerdeskKit/Clipboard/SensitivityDetector.h"
#include "TinkerdeskKit/Platform/Unicode.h"
#include "VantrellUI/VantrellDefaults.h"

namespace tinkerdesk {

namespace {

const std::vector<Tool>& trackedList() {
    static const std::vector<Tool> tools = [] {
        std::vector<Tool> list;
        for (Tool tool : allTools()) {
            if (tool == Tool::uuid || tool == Tool::lorem || tool == Tool::password || tool == Tool::scripts) continue;
            list.push_back(tool);
        }
        return list;
    }();
    return tools;
}

constexpr std::array<Tool, 13> defaultInputTools = {
    Tool::timestamp, Tool::regex, Tool::numberBase, Tool::jsonPath, Tool::color, Tool::textCase, Tool::cron,
    Tool::qrCode, Tool::curl, Tool::markdown, Tool::stringInspector, Tool::permissions, Tool::pipeline,
};

bool sensitiveInput(std::string_view input, Tool tool) { return SensitivityDetector::isSensitive(input, tool); }

// A file written by hand or by another program can hold labels of any
// length; the popover and the bar show at most what renaming keeps.
void cutLabels(HistoryState& state) {
    for (HistoryEntry& entry : state.entries) {
        if (!entry.label) continue;
        const std::string_view kept = Unicode::prefixCharacters(*entry.label, HistoryEntry::maxLabelLength);
        if (kept.size() != entry.label->size()) entry.label = std::string(kept);
    }
}

}  // namespace

HistoryController& HistoryController::shared() {
    static HistoryController* controller = new HistoryController;
    return *controller;
}

HistoryController::HistoryController(HistoryEnvironment environment, QObject* parent)
    : QObject(parent), environment_(std::move(environment)), saveTimer_(new QTimer(this)),
      saveQueue_(std::make_unique<QThreadPool>()) {
    saveQueue_->setMaxThreadCount(1);
    saveQueue_->setObjectName(QStringLiteral("app.vantrell.tinkerdesk.history"));
    saveTimer_->setSingleShot(true);
    saveTimer_->setInterval(saveDelay);
    connect(saveTimer_, &QTimer::timeout, this, &HistoryController::saveNow);
}

HistoryController::~HistoryController() { saveQueue_->waitForDone(); }

std::span<const Tool> HistoryController::trackedTools() { return trackedList(); }

bool HistoryController::isTracked(Tool tool) {
    return tool != Tool::uuid && tool != Tool::lorem && tool != Tool::password && tool != Tool::scripts;
}

bool HistoryController::keepsHistory(Tool tool) { return isTracked(tool) && ToolInputRegistry::hasInput(tool); }

std::span<const Tool> HistoryController::toolsWithDefaultInput() { return defaultInputTools; }

AppModel* HistoryController::model() const { return model_.get(); }

vantrell::VantrellDefaults& HistoryController::defaults() const {
    return environment_.defaults ? *environment_.defaults : vantrell::VantrellDefaults::standard();
}

std::filesystem::path HistoryController::fileLocation() const {
    if (!environment_.file.empty()) return environment_.file;
    return applicationSupportFolder() / std::string(HistoryState::fileName);
}

HistoryDate HistoryController::now() const {
    return environment_.now ? environment_.now() : std::chrono::system_clock::now();
}

bool HistoryController::storedSetting(const char* key, bool fallback) const {
    return storedBool(defaults(), QString::fromLatin1(key), fallback);
}

bool HistoryController::isConcealed(const QString& text) const {
    if (environment_.isConcealed) return environment_.isConcealed(text);
    return Pasteboard::concealedTexts().matches(text.toStdString());
}

HistoryState& HistoryController::mutableState() {
    // Held elsewhere only by a write still queued or running.
    if (state_.use_count() > 1) state_ = std::make_shared<HistoryState>(*state_);
    return *state_;
}

void HistoryController::setState(HistoryState state) {
    state_ = std::make_shared<HistoryState>(std::move(state));
    emit changed();
}

void HistoryController::attach(AppModel& model) {
    if (attached_) return;
    attached_ = true;
    model_ = &model;
    HistoryState loaded = HistoryState::load(fileLocation(), HistoryPolicy::standard, now());
    cutLabels(loaded);
    setState(std::move(loaded));

    if (storedSetting("restoreSession", true)) {
        for (Tool tool : trackedTools()) {
            const std::optional<std::string> saved = state_->sessionInput(tool);
            if (!saved) continue;
            const std::optional<QString> current = ToolInputRegistry::read(model, tool);
            if (!current) continue;
            const bool replaces = std::ranges::find(defaultInputTools, tool) != defaultInputTools.end();
            if (current->isEmpty() || replaces) ToolInputRegistry::write(model, tool, QString::fromStdString(*saved));
        }
    }
    // Watching starts after the restore and from the text each tool holds
    // now, so neither the restored inputs nor the ones the tools start with
    // become history.
    for (Tool tool : trackedTools()) watch(tool);

    if (QCoreApplication* app = QCoreApplication::instance())
        connect(app, &QCoreApplication::aboutToQuit, this, &HistoryController::applicationWillTerminate);
}

void HistoryController::watch(Tool tool) {
    AppModel* model = model_.get();
    if (!model) return;
    QObject* source = ToolInputRegistry::source(*model, tool);
    if (!source) return;
    const std::size_t index = catalogIndex(tool);
    auto* timer = new QTimer(this);
    timer->setSingleShot(true);
    timer->setInterval(settleDelay);
    connect(timer, &QTimer::timeout, this, [this, tool] { settle(tool); });
    settleTimers_[index] = timer;
    lastSettled_[index] = ToolInputRegistry::read(*model, tool).value_or(QString());
    // Every change of the state (of any of its fields) restarts the wait;
    // the text is compared only once it has settled. The state classes
    // differ per tool, so their common signal is named.
    connect(source, SIGNAL(changed()), timer, SLOT(start()));
}

bool HistoryController::isSettling(Tool tool) const {
    const QTimer* timer = settleTimers_[catalogIndex(tool)];
    return timer && timer->isActive();
}

void HistoryController::settleNow(Tool tool) {
    QTimer* timer = settleTimers_[catalogIndex(tool)];
    if (!timer || !timer->isActive()) return;
    timer->stop();
    settle(tool);
}

void HistoryController::settle(Tool tool) {
    AppModel* model = model_.get();
    if (!model) return;
    const std::optional<QString> input = ToolInputRegistry::read(*model, tool);
    if (!input) return;
    std::optional<QString>& last = lastSettled_[catalogIndex(tool)];
    // Far past what an entry may hold: never compared or converted, only
    // the older session input goes, since it no longer stands for the tool.
    if (input->size() > maxCapturedLength) {
        last.reset();
        dropSession(tool);
        return;
    }
    if (last && *last == *input) return;
    last = *input;
    capture(tool, *input);
}

void HistoryController::dropSession(Tool tool) {
    if (!state_->sessionInput(tool)) return;
    mutableState().setSession(tool, {}, false, HistoryPolicy::standard, sensitiveInput);
    emit changed();
    scheduleSave();
}

void HistoryController::capture(Tool tool, const QString& input) {
    if (input.size() > maxCapturedLength) {
        dropSession(tool);
        return;
    }
    if (isConcealed(input)) {
        dropSession(tool);
        return;
    }
    const bool allowSensitive = storedSetting("historyRecordSensitive", false);
    const bool enabled = storedSetting("historyEnabled", true);
    const std::string text = input.toStdString();
    bool edited = false;
    if (enabled) {
        mutableState().record(tool, text, std::nullopt, allowSensitive, HistoryPolicy::standard, now(), sensitiveInput);
        edited = true;
    }
    if (storedSetting("restoreSession", true)) {
        mutableState().setSession(tool, text, allowSensitive, HistoryPolicy::standard, sensitiveInput);
        emit changed();
        scheduleSave();
        return;
    }
    if (state_->sessionInput(tool)) {
        mutableState().setSession(tool, {}, false, HistoryPolicy::standard, sensitiveInput);
        edited = true;
    }
    if (edited) {
        emit changed();
        scheduleSave();
    }
}

void HistoryController::scheduleSave() { saveTimer_->start(); }

bool HistoryController::isSavePending() const { return saveTimer_->isActive(); }

void HistoryController::saveNow() {
    saveTimer_->stop();
    // The queue writes this very state; an edit made before the write ends
    // copies it first (mutableState), so the GUI thread copies only then.
    std::shared_ptr<const HistoryState> written = state_;
    const std::filesystem::path location = fileLocation();
    saveQueue_->start([written, location] { (void)written->save(location); });
}

void HistoryController::waitForWrites() const { saveQueue_->waitForDone(); }

void HistoryController::writeNow() {
    saveTimer_->stop();
    // Behind any write already queued, as a synchronous step of the queue.
    saveQueue_->waitForDone();
    (void)state_->save(fileLocation());
}

void HistoryController::applicationWillTerminate() {
    writeNow();
    if (model_ && environment_.waitsForRecipeWrites) RecipeBook::waitForRecipeWrites();
}

void HistoryController::clearAll(bool keepPinned) {
    mutableState().clearAll(keepPinned);
    emit changed();
    writeNow();
}

void HistoryController::clearSession() {
    if (state_->session.empty()) return;
    mutableState().session.clear();
    emit changed();
    scheduleSave();
}

void HistoryController::remove(const UUID& id) {
    if (!state_->entry(id)) return;
    mutableState().remove(id);
    emit changed();
    scheduleSave();
}

void HistoryController::setPinned(const UUID& id, bool pinned) {
    if (!state_->entry(id)) return;
    mutableState().setPinned(id, pinned);
    emit changed();
    scheduleSave();
}

void HistoryController::rename(const UUID& id, const QString& label) {
    if (!state_->entry(id)) return;
    mutableState().rename(id, label.toStdString());
    emit changed();
    scheduleSave();
}

void HistoryController::clear(Tool tool, bool keepPinned) {
    mutableState().clear(tool, keepPinned);
    emit changed();
    scheduleSave();
}

void HistoryController::restore(const HistoryEntry& entry) {
    const std::optional<Tool> tool = toolFromRawValue(entry.tool);
    AppModel* model = model_.get();
    if (!tool || !model) return;
    ToolInputRegistry::write(*model, *tool, QString::fromStdString(entry.input));
    navigatorOf(*model).navigate(*tool);
}

void HistoryController::restoreInKeyWindow(const HistoryEntry& entry) {
    const std::optional<Tool> tool = toolFromRawValue(entry.tool);
    AppModel* model = model_.get();
    if (!tool || !model) return;
    AppModel* key = sessionOf(*model).keyWindowStates();
    ToolInputRegistry::write(key ? *key : *model, *tool, QString::fromStdString(entry.input));
}

std::vector<HistoryCommandItem> HistoryController::pinnedCommandBarItems() const {
    std::vector<HistoryCommandItem> items;
    for (const HistoryEntry& entry : state_->pinnedEntries(std::nullopt))
        if (std::optional<HistoryCommandItem> item = commandBarItem(entry)) items.push_back(std::move(*item));
    return items;
}

std::optional<HistoryCommandItem> HistoryController::commandBarItem(const HistoryEntry& entry) const {
    const std::optional<Tool> tool = toolFromRawValue(entry.tool);
    if (!tool) return std::nullopt;
    const QString uuid = QString::fromStdString(entry.id.uuidString());
    return HistoryCommandItem{
        QStringLiteral("h.") + uuid,
        HistoryText::commandTitle(entry, *tool),
        HistoryText::commandSubtitle(entry),
        QStringLiteral("history:") + uuid,
        QStringLiteral("pin"),
    };
}

bool HistoryController::performCommandBarAction(const QString& actionId) {
    static const QString prefix = QStringLiteral("history:");
    if (!actionId.startsWith(prefix)) return false;
    const std::optional<UUID> id = UUID::parse(actionId.mid(prefix.size()).toStdString());
    if (!id) return false;
    const std::optional<HistoryEntry> entry = state_->entry(*id);
    if (!entry || !toolFromRawValue(entry->tool)) return false;
    restore(*entry);
    return true;
}

}  // namespace tinkerdesk

#include "moc_HistoryController.cpp"
