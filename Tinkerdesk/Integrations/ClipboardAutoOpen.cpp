#include "Tinkerdesk/Integrations/ClipboardAutoOpen.h"

#include <QPointer>

#include <string_view>
#include <utility>

#include "Tinkerdesk/AppModel.h"
#include "Tinkerdesk/Foundation/StoredValues.h"
#include "Tinkerdesk/Core/ToolRegistration.h"
#include "VantrellUI/VantrellDefaults.h"

namespace tinkerdesk {

namespace {

QString qt(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// Both flags, read the way the automatic checks read them.
bool opensByItself(const vantrell::VantrellDefaults& defaults) {
    return storedBool(defaults, ClipboardDetectionSettings::detectionKey, true) &&
           storedBool(defaults, ClipboardDetectionSettings::autoOpenKey, false);
}

void clearKeepingMatches(AppModel& model) {
    model.setKeepsClipboardMatches(true);
    model.clearDetections();
    model.setKeepsClipboardMatches(false);
}

}  // namespace

// --- Words

namespace ClipboardAutoOpenText {

QString chipToolTip(const QString& label) { return openedFrom + QLatin1Char(' ') + separator + QLatin1Char(' ') + label; }

QString undoToolTip(Tool tool) { return QStringLiteral("Restore the previous input of ") + qt(title(tool)); }

QString chipAccessibleName(Tool tool, const QString& label) {
    return QStringLiteral("Opened %1 from clipboard: %2").arg(qt(title(tool)), label);
}

QString modeTitle(ClipboardDetectionMode mode) { return qt(title(mode)); }

QString modeHint(ClipboardDetectionMode mode) {
    switch (mode) {
    case ClipboardDetectionMode::off:
        return QStringLiteral(
            "Tinkerdesk doesn't look at the clipboard by itself. Ctrl+Shift+K still checks on demand.");
    case ClipboardDetectionMode::suggest:
        return QStringLiteral("Shows matching tools above the editor and a bolt next to them in the sidebar.");
    case ClipboardDetectionMode::autoOpen:
        return QStringLiteral("Loads the clipboard into the matching tool when one tool clearly wins, with Undo. "
                              "Numbers and dates never open by themselves.");
    }
    return {};
}

}  // namespace ClipboardAutoOpenText

// --- The stored mode

namespace ClipboardDetectionSettings {

ClipboardDetectionMode storedMode(const vantrell::VantrellDefaults& defaults) {
    return resolveClipboardDetectionMode(storedBool(defaults, detectionKey, true), storedBool(defaults, autoOpenKey, false));
}

void choose(ClipboardDetectionMode mode, vantrell::VantrellDefaults& defaults, AppModel& shared) {
    defaults.setValue(detectionKey, detectionEnabled(mode));
    defaults.setValue(autoOpenKey, opensAutomatically(mode));
    if (mode != ClipboardDetectionMode::off) return;
    // A check still classifying must not bring the strip back.
    shared.setDetectionGeneration(shared.detectionGeneration() + 1);
    clearKeepingMatches(shared);
    shared.setClipboardMatches({});
}

}  // namespace ClipboardDetectionSettings

// --- The application model's automatic open

void AppModel::autoOpenIfConfident() {
    if (!opensByItself(*defaults_)) return;
    const std::optional<Detection> winner = AutoOpenPolicy::winner(detections());
    if (!winner) return;
    // An own-model window that is key takes the input; the shared model
    // follows to the tool so that window switches.
    AppModel* target = keyWindowStates() ? keyWindowStates() : this;
    const std::optional<Tool> previous = selection();
    // Captured before anything changes.
    std::function<void()> restore = target->restoreAction(winner->tool);
    target->apply(*winner);
    if (target != this) navigate(winner->tool);
    // The strip goes; the sidebar's markers stay.
    clearKeepingMatches(*this);
    setAutoOpened(AutoOpenRecord{UUID::random(), winner->tool, qt(label(winner->kind)), previous, target,
                                 std::move(restore)});
}

std::function<void()> AppModel::restoreAction(Tool tool) {
    // The options apply() may set for the tool, captured now by the route
    // its folder registered; written back before the input, or after it
    // where the input resets them.
    RestoreSteps steps;
    if (const ToolClipboardRoute* route = ToolRegistration::shared().clipboardRoute(tool)) steps = (*route)(*this);
    const QString previous = input(tool).value_or(QString());
    QPointer<AppModel> self(this);
    return [self, tool, previous, before = std::move(steps.before), after = std::move(steps.after)] {
        if (!self) return;
        if (before) before(*self);
        self->setInput(previous, tool);
        if (after) after(*self);
    };
}

void AppModel::undoAutoOpen() {
    std::optional<AutoOpenRecord> record = autoOpened();
    if (!record) return;
    setAutoOpened(std::nullopt);
    if (record->restore) record->restore();
    if (!record->previousTool)
        navigateHome();
    else if (*record->previousTool != record->tool)
        navigate(*record->previousTool);
}

}  // namespace tinkerdesk
