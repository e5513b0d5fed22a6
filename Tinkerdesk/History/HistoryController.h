#pragma once
// The one owner of the per-tool input history of the process: it keeps the
// HistoryState of "history.json", puts each tool's session input back at
// launch, records an input once it has stayed unchanged for two seconds, and
// writes the file one second after the last change (off the GUI thread) and
// synchronously when the application quits. The history popover, the
// toolbar and the command bar all work on the shared instance.
//
// GUI thread only; only copies of the state leave it, for the file writes.

#include <QObject>
#include <QString>

#include <array>
#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "Tinkerdesk/Core/ModelServices.h"
#include "TinkerdeskKit/Catalog/Tool.h"
#include "TinkerdeskKit/History/HistoryState.h"
#include "TinkerdeskKit/Support/UUID.h"

class QTimer;
class QThreadPool;

namespace vantrell {
class VantrellDefaults;
}

namespace tinkerdesk {

class AppModel;

// One command-bar row for a pinned entry, in the fields the bar's item
// record has: running it is the action payload ("history:" + the entry's id).
struct HistoryCommandItem {
    QString id;        // "h." + the entry's UUID string
    QString title;     // "Load “…” into <tool>"
    QString subtitle;  // the preview when labelled, else the input's size
    QString payload;   // "history:" + the entry's UUID string
    QString symbol;    // "pin"

    friend bool operator==(const HistoryCommandItem&, const HistoryCommandItem&) = default;
};

// What the controller reads and writes besides the tools. The application
// uses the defaults; tests give a folder, a store and a clock of their own.
struct HistoryEnvironment {
    vantrell::VantrellDefaults* defaults = nullptr;  // nullptr: the standard store
    std::filesystem::path file;                      // empty: "history.json" in applicationSupportFolder()
    std::function<HistoryDate()> now;                // empty: the system clock
    // Whether a text is one that arrived concealed on the clipboard; empty:
    // the pasteboard's registry of concealed texts.
    std::function<bool(const QString&)> isConcealed;
    // Whether quitting waits for the recipe writes too (the application does).
    bool waitsForRecipeWrites = true;
};

class HistoryController final : public QObject {
    Q_OBJECT

public:
    // How long an input must stay unchanged before it is recorded, and how
    // long after the last change the file is written.
    static constexpr std::chrono::milliseconds settleDelay{2000};
    static constexpr std::chrono::milliseconds saveDelay{1000};
    // A settled text longer than this (UTF-16 units) is not recorded and
    // ends the tool's session input, without being converted first: no
    // input of that length can fit the policy's bytes per entry.
    static constexpr qsizetype maxCapturedLength = 200'000;

    // The process's instance, made on first use and kept until exit.
    static HistoryController& shared();

    explicit HistoryController(HistoryEnvironment environment = {}, QObject* parent = nullptr);
    ~HistoryController() override;

    // Every tool but the identifier, lorem, password and scripts tools, in
    // catalogue order: only these are watched and restored.
    static std::span<const Tool> trackedTools();
    static bool isTracked(Tool tool);
    // Whether the tool keeps history here: tracked and with an input (a pack
    // tool only when its pack gives it one). The toolbar's History button.
    static bool keepsHistory(Tool tool);
    // The tools whose saved session input replaces the text they start with.
    static std::span<const Tool> toolsWithDefaultInput();

    // The history. Every change emits changed().
    const HistoryState& state() const { return *state_; }
    // The model whose tools are watched; nullptr before attach or once gone.
    AppModel* model() const;
    vantrell::VantrellDefaults& defaults() const;
    std::filesystem::path fileLocation() const;
    HistoryDate now() const;

    // Loads the file, restores the session inputs and starts watching the
    // model's tools. Once: a second call does nothing.
    void attach(AppModel& model);
    // Records a settled input of a tool by the settings and the sensitivity
    // rules (the input watch calls it).
    void capture(Tool tool, const QString& input);
    // Writes a copy of the state one second after the last call.
    void scheduleSave();
    // The quit step: writes the state now, then waits for the recipe writes.
    void applicationWillTerminate();
    // Empties the history (keeping the pinned entries when asked) and the
    // session inputs, and writes the file at once.
    void clearAll(bool keepPinned);
    void clearSession();

    // The popover's edits; each schedules a save.
    void remove(const UUID& id);
    void setPinned(const UUID& id, bool pinned);
    void rename(const UUID& id, const QString& label);
    void clear(Tool tool, bool keepPinned);

    // Puts the entry's input into its tool of the attached model and shows
    // the tool (the command bar).
    void restore(const HistoryEntry& entry);
    // The same into the key window's own model when it has one, else the
    // attached model, without switching tools (the popover).
    void restoreInKeyWindow(const HistoryEntry& entry);

    // The pinned entries of every tool, newest first, as command-bar rows.
    std::vector<HistoryCommandItem> pinnedCommandBarItems() const;
    // Nothing for an entry of a tool this version does not know.
    std::optional<HistoryCommandItem> commandBarItem(const HistoryEntry& entry) const;
    // Restores the entry a "history:" action names; false (nothing done) for
    // any other id, a malformed UUID or an entry that is gone.
    bool performCommandBarAction(const QString& actionId);

    // --- The timers, for the quit step and for tests that drive them.
    bool isSettling(Tool tool) const;
    // Runs the tool's pending settle now (nothing when none is pending).
    void settleNow(Tool tool);
    bool isSavePending() const;
    // Runs the pending delayed save now, handing it to the write queue.
    void saveNow();
    // Blocks until every queued write has finished.
    void waitForWrites() const;

signals:
    void changed();

private:
    void watch(Tool tool);
    void settle(Tool tool);
    void dropSession(Tool tool);
    void setState(HistoryState state);
    HistoryState& mutableState();
    void writeNow();
    bool isConcealed(const QString& text) const;
    bool storedSetting(const char* key, bool fallback) const;

    HistoryEnvironment environment_;
    // Shared with the write queue while a save of it is pending there.
    std::shared_ptr<HistoryState> state_ = std::make_shared<HistoryState>();
    WeakAppModel model_;
    bool attached_ = false;
    QTimer* saveTimer_ = nullptr;
    std::unique_ptr<QThreadPool> saveQueue_;
    // One settle timer per watched tool, made when the tool is watched.
    std::array<QTimer*, toolCount> settleTimers_{};
    // The last text each tool settled on; nullopt after one too long to keep.
    std::array<std::optional<QString>, toolCount> lastSettled_{};
};

}  // namespace tinkerdesk
