#pragma once
// The application's central model: what the window shell shows and where it
// goes next, what the clipboard holds, the user's sidebar layout and saved
// recipes, and the tool states. There is one shared instance, which the
// window shell follows for selection, navigation and detections, and one
// further instance for each independent window, which shows the tool states
// of its own instance. Everything here is touched on the GUI thread only.

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "Tinkerdesk/Core/PackStates.h"
#include "Tinkerdesk/Core/RecipeBook.h"
#include "Tinkerdesk/Core/SettingsStore.h"
#include "Tinkerdesk/Core/ShellSession.h"
#include "Tinkerdesk/Core/SidebarLayoutStore.h"
#include "Tinkerdesk/Core/ToolNavigator.h"
#include "Tinkerdesk/Core/UserScriptService.h"
#include "TinkerdeskKit/Catalog/Tool.h"
#include "TinkerdeskKit/Detection/Detection.h"
#include "TinkerdeskKit/Platform/Expected.h"
#include "TinkerdeskKit/Scripts/UserScript.h"
#include "TinkerdeskKit/Clipboard/ClipboardSuggestion.h"
#include "TinkerdeskKit/Search/SidebarLayout.h"
#include "TinkerdeskKit/Support/CancellationToken.h"
#include "TinkerdeskKit/Support/UUID.h"
#include "TinkerdeskKit/Transforms/Recipe.h"
#include "TinkerdeskKit/Transforms/ScriptStepRunner.h"
#include "TinkerdeskKit/Transforms/SecureFile.h"

class QMimeData;

namespace vantrell {
class VantrellDefaults;
}

namespace tinkerdesk {

class AppModel;

// The model owns the services of Core/ (the settings store, the sidebar
// layout, the recipe book, the user scripts) and is the application's
// ToolNavigator; a screen that needs only one of them is handed that one.
// The model's own methods over them forward to them.
class AppModel final : public QObject, public ToolNavigator {
    Q_OBJECT

public:
    // Reads the stored default tool, the stored sidebar layout and the
    // recipes file; writes nothing.
    explicit AppModel(QObject* parent = nullptr);
    explicit AppModel(AppModelEnvironment environment, QObject* parent = nullptr);
    ~AppModel() override;

    // The process's instance, made on first use and kept until exit.
    static AppModel& shared();

    // --- Published fields: every setter emits changed() and its own signal.
    // The window-facing ones are the session's (session()); these forward.

    std::optional<Tool> selection() const { return session_->selection(); }
    void setSelection(std::optional<Tool> tool) { session_->setSelection(tool); }
    const std::optional<NavigationRequest>& navigation() const { return session_->navigation(); }
    void setNavigation(std::optional<NavigationRequest> request) { session_->setNavigation(std::move(request)); }
    const std::optional<ClipboardSuggestion>& suggestion() const { return session_->suggestion(); }
    void setSuggestion(std::optional<ClipboardSuggestion> suggestion) { session_->setSuggestion(std::move(suggestion)); }
    // Every assignment of detections runs detectionsDidChange() with the
    // previous list.
    const std::vector<Detection>& detections() const { return session_->detections(); }
    void setDetections(std::vector<Detection> detections) { session_->setDetections(std::move(detections)); }
    const std::vector<Detection>& clipboardMatches() const { return session_->clipboardMatches(); }
    void setClipboardMatches(std::vector<Detection> matches) { session_->setClipboardMatches(std::move(matches)); }
    const std::optional<AutoOpenRecord>& autoOpened() const { return session_->autoOpened(); }
    void setAutoOpened(std::optional<AutoOpenRecord> record) { session_->setAutoOpened(std::move(record)); }

    // Pinned, hidden and ordered tools and the use counts. Every assignment
    // is stored at once (saveSidebarLayout()).
    const SidebarLayout& layout() const { return layout_->layout(); }
    void setLayout(SidebarLayout layout) { layout_->setLayout(std::move(layout)); }

    // The saved recipes. Assigning does not write the file: saveRecipes() does.
    const std::vector<Recipe>& recipes() const { return recipes_->recipes(); }
    void setRecipes(std::vector<Recipe> recipes) { recipes_->setRecipes(std::move(recipes)); }

    bool commandBarVisible() const { return session_->commandBarVisible(); }
    void setCommandBarVisible(bool visible) { session_->setCommandBarVisible(visible); }

    // --- Plain fields (not announced); the session's but the last two.

    bool keepsClipboardMatches() const { return session_->keepsClipboardMatches(); }
    void setKeepsClipboardMatches(bool keeps) { session_->setKeepsClipboardMatches(keeps); }
    AppModel* keyWindowStates() const { return session_->keyWindowStates(); }
    void setKeyWindowStates(AppModel* states) { session_->setKeyWindowStates(states); }
    const std::function<void()>& openMainWindow() const { return session_->openMainWindow(); }
    void setOpenMainWindow(std::function<void()> action) { session_->setOpenMainWindow(std::move(action)); }
    int mainWindowCount() const { return session_->mainWindowCount(); }
    void setMainWindowCount(int count) { session_->setMainWindowCount(count); }
    void mainWindowShown() { session_->mainWindowShown(); }
    void mainWindowClosed() { session_->mainWindowClosed(); }

    // Bookkeeping of the clipboard detection.
    qint64 lastCheckedChangeCount() const { return lastCheckedChangeCount_; }
    void setLastCheckedChangeCount(qint64 count) { lastCheckedChangeCount_ = count; }
    qint64 detectionGeneration() const { return detectionGeneration_; }
    void setDetectionGeneration(qint64 generation) { detectionGeneration_ = generation; }

    // --- Tool states: constant for the life of the instance. Every one is
    // kept in states() under its tool, made with the model from its folder's
    // registration (ToolRegistration.h); code that wants one asks for it by
    // its class and tool (stateOf in Core/ModelStates.h), so the model names
    // no tool's state and a change to one rebuilds only what can see it.

    // The states of the tools not in a pack, one per tool.
    PackStates& states() { return *states_; }
    const PackStates& states() const { return *states_; }

    // Texts and custom models of the pack tools.
    PackStates& packs() { return *packs_; }
    const PackStates& packs() const { return *packs_; }

    // --- The services.

    const SettingsStore& settings() const { return settings_; }
    SidebarLayoutStore& sidebarLayout() const { return *layout_; }
    RecipeBook& recipeBook() const { return *recipes_; }
    UserScriptService& userScripts() const { return *scripts_; }
    ToolNavigator& navigator() { return *this; }
    // What the window shell shows and follows besides the tool states.
    ShellSession& session() const { return *session_; }

    // --- Navigation.

    // Selects the tool and publishes a new request for it.
    void navigate(Tool tool) override;
    // The same for the home grid.
    void navigateHome() override;
    // Raises a main window, opening one (openMainWindow) when none is on
    // screen. Main windows are those whose object name begins with "main".
    void bringMainWindowToFront() override;
    void openNewMainWindow() override {
        if (openMainWindow()) openMainWindow()();
    }
    // The recipe named exactly so, else the first whose name matches
    // ignoring letter case, else nullptr. The pointer lasts until recipes
    // are next assigned.
    const Recipe* recipe(const QString& name) const { return recipes_->recipe(name); }
    // Empties the detections (running the change handler) and the suggestion.
    void clearDetections() { session_->clearDetections(); }
    // Looks at the clipboard and publishes what it holds: the ranked
    // detections of its text, or of the QR codes in its image, and the
    // suggestion for the top one. Automatic checks (force false: the
    // application became active, a main window was shown) do nothing while
    // "clipboardDetection" is off (they empty the detections), for a
    // clipboard they already examined or the application wrote, and for
    // concealed contents; a forced one ("Check Clipboard", the command bar)
    // always looks. The classification runs off the GUI thread; only the
    // newest check publishes.
    void detectClipboard(bool force);
    // After every assignment of detections: keeps the clipboard matches in
    // step unless they are to be kept, drops a stale automatic-open record
    // and asks for the automatic-open evaluation (autoOpenEvaluationRequested).
    void detectionsDidChange(const std::vector<Detection>& previous);
    // When both clipboard settings let matches open by themselves and one
    // detection clearly wins: loads it into its tool (in the key window's
    // own model when one is key), shows the tool and keeps the record Undo
    // needs in autoOpened(). Runs on the turn after new detections.
    void autoOpenIfConfident();
    // On the model about to receive an input for the tool: puts back the
    // tool's input as it is now, with the options an apply may change.
    // Holds this model weakly.
    std::function<void()> restoreAction(Tool tool);
    // Puts back what the latest automatic open changed and returns to the
    // screen shown before it; nothing without a record.
    void undoAutoOpen();

    // --- Tool inputs (the tool input registry).

    // The tool's main text; nullopt for a tool without one (or whose state
    // does not exist yet). A pack tool's state is made on first read.
    std::optional<QString> input(Tool tool);
    // Writes the tool's main text through its state, as if the user typed it;
    // ignored for a tool without one.
    void setInput(const QString& text, Tool tool);
    // Puts the detection's text into its tool with the options its kind
    // implies, then navigates to the tool.
    void apply(const Detection& detection);

    // --- Opening tools with an input.

    // Shows the tool in the key main window and puts the text into it; with
    // detect, the text is inspected to choose the tool's options. The slow
    // part runs off the GUI thread; a later open request cancels it.
    void open(Tool tool, const QString& input, bool detect) override;
    // Finds the tool for the text and opens it, or runs onNothing.
    void detectAndOpen(const QString& text, std::function<void()> onNothing) override;

    // --- Layout, recipes, scripts persistence: the services' own calls.

    void saveSidebarLayout() { layout_->saveSidebarLayout(); }
    void noteToolUse(Tool tool) { layout_->noteToolUse(tool); }
    void recordToolUse(Tool tool) { layout_->recordToolUse(tool); }
    void saveRecipes() { recipes_->saveRecipes(); }
    bool recipesLoadedFromFile() const { return recipes_->recipesLoadedFromFile(); }
    std::filesystem::path recipesLocation() const { return recipes_->recipesLocation(); }
    // The settings store this model reads and writes.
    vantrell::VantrellDefaults& defaults() const { return settings_.defaults(); }
    static void waitForRecipeWrites() { RecipeBook::waitForRecipeWrites(); }
    std::filesystem::path scriptsFolder() const { return scripts_->scriptsFolder(); }
    ScriptStepRunner userScriptRunner() const { return scripts_->userScriptRunner(); }
    ScriptStepRunner userScriptRunner(const CancellationToken& token) const {
        return scripts_->userScriptRunner(token);
    }
    Expected<std::string, std::string> runUserScript(std::string_view name, std::string_view input) const {
        return scripts_->runUserScript(name, input);
    }
    // Loads the scripts off the GUI thread and hands them to
    // applyLoadedScripts().
    void reloadScripts() { scripts_->reloadScripts(); }
    // Publishes a loaded library in the scripts state, keeping the selection
    // while it names a loaded script.
    void applyLoadedScripts(std::vector<UserScript> scripts);
    static void waitForScriptLoads() { UserScriptService::waitForScriptLoads(); }

signals:
    // Any published field changed.
    void changed();
    void selectionChanged();
    void navigationChanged();
    void suggestionChanged();
    void detectionsChanged();
    void clipboardMatchesChanged();
    void autoOpenedChanged();
    void layoutChanged();
    void recipesChanged();
    void commandBarVisibleChanged();
    // New detections arrived: the automatic open from the clipboard decides.
    void autoOpenEvaluationRequested();
    void recipesSaved();
    // The recipe file could not be written; the message is for the user.
    void recipesSaveFailed(const QString& message);

private:
    friend class AppModelTestAccess;

    void finishOpen(Tool tool, const QString& input, bool detect, std::optional<Detection> detection, bool isJSON,
                    bool startsLikeJSON);
    // The clipboard's contents as Qt holds them; none without a GUI.
    static const QMimeData* clipboardData();
    // detectClipboard's classification of the text read, or of the image
    // the clipboard holds when there is no text.
    void detectClipboardText(std::optional<QString> text);

    SettingsStore settings_;
    vantrell::VantrellDefaults* defaults_ = &settings_.defaults();  // the store, for the model's own sources
    // Children of the model, so they go with it.
    SidebarLayoutStore* layout_ = nullptr;
    RecipeBook* recipes_ = nullptr;
    std::unique_ptr<UserScriptService> scripts_;
    ShellSession* session_ = nullptr;
    std::unique_ptr<PackStates> states_;
    std::unique_ptr<PackStates> packs_;
    qint64 lastCheckedChangeCount_ = -1;
    qint64 detectionGeneration_ = 0;
};

}  // namespace tinkerdesk
