#pragma once
// What the window shell shows and follows besides the tool states: the
// selected tool, the latest request to show one, what the clipboard holds
// and what an automatic open from it changed, the command bar, and which
// window is key. The model owns one and hands it out (sessionOf()); a screen
// that follows only these connects here, so a change to the model's class
// does not rebuild it. GUI thread only.

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

#include "TinkerdeskKit/Catalog/Tool.h"
#include "TinkerdeskKit/Clipboard/ClipboardSuggestion.h"
#include "TinkerdeskKit/Detection/Detection.h"
#include "TinkerdeskKit/Support/UUID.h"

namespace tinkerdesk {

class AppModel;

// A request to show a tool (nullopt: the home grid). Every request is new,
// even for the same tool, so a window follows each one.
struct NavigationRequest {
    UUID id;
    std::optional<Tool> tool;

    friend bool operator==(const NavigationRequest&, const NavigationRequest&) = default;
};

// What an automatic open from the clipboard changed, while it can be undone.
struct AutoOpenRecord {
    UUID id;
    Tool tool = Tool::json;
    QString label;                     // the detection kind's label, shown in the chip
    std::optional<Tool> previousTool;  // the selection before the open; nullopt: home
    QPointer<AppModel> states;         // the model whose tool state received the input
    std::function<void()> restore;     // puts back what the open changed

    // A record is identified by its id.
    friend bool operator==(const AutoOpenRecord& a, const AutoOpenRecord& b) { return a.id == b.id; }
};

class ShellSession final : public QObject {
    Q_OBJECT

public:
    explicit ShellSession(QObject* parent = nullptr);
    ~ShellSession() override;

    // --- Published fields: every setter emits its own signal, then changed().

    // The tool of the key main window; nullopt means the home grid.
    std::optional<Tool> selection() const { return selection_; }
    void setSelection(std::optional<Tool> tool);

    // The latest request to show a tool.
    const std::optional<NavigationRequest>& navigation() const { return navigation_; }
    void setNavigation(std::optional<NavigationRequest> request);

    const std::optional<ClipboardSuggestion>& suggestion() const { return suggestion_; }
    void setSuggestion(std::optional<ClipboardSuggestion> suggestion);

    // What the clipboard holds, best first. Every assignment, after its
    // signals, runs the change handler with the previous list.
    const std::vector<Detection>& detections() const { return detections_; }
    void setDetections(std::vector<Detection> detections);
    using DetectionsHandler = std::function<void(const std::vector<Detection>& previous)>;
    void setDetectionsHandler(DetectionsHandler handler) { detectionsHandler_ = std::move(handler); }

    // The detections the sidebar's clipboard strip shows; the change
    // handler keeps them in step with detections().
    const std::vector<Detection>& clipboardMatches() const { return clipboardMatches_; }
    void setClipboardMatches(std::vector<Detection> matches);

    const std::optional<AutoOpenRecord>& autoOpened() const { return autoOpened_; }
    void setAutoOpened(std::optional<AutoOpenRecord> record);

    bool commandBarVisible() const { return commandBarVisible_; }
    void setCommandBarVisible(bool visible);

    // Empties the detections (running the change handler) and the suggestion.
    void clearDetections();
    // The same, leaving the clipboard matches as they are: what a chip the
    // user chose does, so the strip keeps what it offered.
    void clearDetectionsKeepingMatches();

    // --- Plain fields (not announced).

    // While true, emptying detections leaves clipboardMatches as they are.
    bool keepsClipboardMatches() const { return keepsClipboardMatches_; }
    void setKeepsClipboardMatches(bool keeps) { keepsClipboardMatches_ = keeps; }

    // On the shared model's session: the model of the key main window when
    // that window has its own, else nullptr. Held weakly.
    AppModel* keyWindowStates() const;
    void setKeyWindowStates(AppModel* states);

    // Opens a new main window; set by the window shell.
    const std::function<void()>& openMainWindow() const { return openMainWindow_; }
    void setOpenMainWindow(std::function<void()> action) { openMainWindow_ = std::move(action); }

    // Main windows on screen. The window shell adds one when a window is
    // shown and takes one away (never below 0) when it goes.
    int mainWindowCount() const { return mainWindowCount_; }
    void setMainWindowCount(int count) { mainWindowCount_ = count < 0 ? 0 : count; }
    void mainWindowShown() { setMainWindowCount(mainWindowCount_ + 1); }
    void mainWindowClosed() { setMainWindowCount(mainWindowCount_ - 1); }

signals:
    // Any published field changed.
    void changed();
    void selectionChanged();
    void navigationChanged();
    void suggestionChanged();
    void detectionsChanged();
    void clipboardMatchesChanged();
    void autoOpenedChanged();
    void commandBarVisibleChanged();

private:
    std::optional<Tool> selection_;
    std::optional<NavigationRequest> navigation_;
    std::optional<ClipboardSuggestion> suggestion_;
    std::vector<Detection> detections_;
    DetectionsHandler detectionsHandler_;
    std::vector<Detection> clipboardMatches_;
    std::optional<AutoOpenRecord> autoOpened_;
    bool commandBarVisible_ = false;
    bool keepsClipboardMatches_ = false;
    QPointer<AppModel> keyWindowStates_;
    std::function<void()> openMainWindow_;
    int mainWindowCount_ = 0;
};

}  // namespace tinkerdesk
