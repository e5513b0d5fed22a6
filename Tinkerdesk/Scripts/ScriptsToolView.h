#pragma once
// The Scripts screen: the user scripts of the scripts folder in a list, an
// input, and the selected script run over it (live as the user types, or on
// Run), with its output, its messages and its errors; new scripts from a
// template, and the output written back into the input as one undoable edit.
//
// A run goes to the computation pool through a live task whose token the
// engine polls: a newer key (a keystroke, another script, a selection, Run)
// kills the superseded run's helper, so the screen has at most one script
// running, whatever the script does. Inputs over 32,000 UTF-8 bytes first
// wait 300 ms of quiet.

#include <QAbstractListModel>
#include <QFont>
#include <QFontMetrics>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QWidget>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "Tinkerdesk/Scripts/ScriptsText.h"
#include "TinkerdeskKit/Scripts/ScriptTypes.h"
#include "TinkerdeskKit/Scripts/UserScript.h"

class QCheckBox;
class QListView;
class QMenu;

namespace tinkerdesk {

class AdaptiveSplit;
class AppModel;
class ChromeButton;
class EditorTextView;
class InputPane;
class LiveComputePool;
class LiveComputeTask;
class OutputPane;
class PaneHeader;
class ScriptsState;
class StatusLine;
class ToolBarRow;
class UserScriptService;
class WorkingLabel;

inline constexpr std::chrono::milliseconds scriptsQuietPeriod{300};
inline constexpr double scriptsTimeLimit = 2.0;

// The rows of the script list: name, description and help of each script.
class ScriptListModel final : public QAbstractListModel {
    Q_OBJECT

public:
    enum Role { descriptionRole = Qt::UserRole + 1, idRole };

    using QAbstractListModel::QAbstractListModel;
    // Resets the rows only when what they show changed.
    void setScripts(const std::vector<UserScript>& scripts);
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    // The row of the script with that id, or -1.
    int rowOf(const std::string& id) const;

private:
    struct Row {
        std::string id;
        QString name;
        QString description;
        friend bool operator==(const Row&, const Row&) = default;
    };
    std::vector<Row> rows_;
};

// The name on one line, the description under it on at most two.
class ScriptListDelegate final : public QStyledItemDelegate {
    Q_OBJECT

public:
    explicit ScriptListDelegate(QObject* parent = nullptr);
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // Measured with metrics made once: a reload of 200 scripts asks for
    // every row's size.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    QFont nameFont_;
    QFont descriptionFont_;
    QFontMetrics nameMetrics_;
    QFontMetrics descriptionMetrics_;
};

class ScriptsToolView final : public QWidget {
    Q_OBJECT

public:
    ScriptsToolView(ScriptsState& state, AppModel& model, QWidget* parent = nullptr);
    // Runs on the given pool instead of the shared one, with another quiet
    // period (tests and benchmarks).
    ScriptsToolView(ScriptsState& state, AppModel& model, LiveComputePool& pool,
                    std::chrono::milliseconds quietPeriod, QWidget* parent = nullptr);
    ~ScriptsToolView() override;

    ScriptsState& state() const { return state_; }

    // The view state: "Live", the Run count, the input editor's non-empty
    // selections and what the last successful run reported.
    bool autoRun() const { return autoRun_; }
    void setAutoRun(bool on);
    int runToken() const { return runToken_; }
    const std::vector<ScriptTextRange>& selections() const { return selections_; }
    const std::vector<ScriptTextRange>& resultSelections() const { return resultSelections_; }
    std::int64_t selectionCount() const { return selectionCount_; }
    const std::vector<QString>& infos() const { return infos_; }
    // The key of the last run asked for, and how many runs were started.
    const ScriptsText::RunKey& runKey() const { return key_; }
    int runsStarted() const { return runsStarted_; }

    ChromeButton* openFolderButton() const { return openFolder_; }
    ChromeButton* newScriptButton() const { return newScript_; }
    ChromeButton* reloadButton() const { return reload_; }
    WorkingLabel* workingLabel() const { return working_; }
    QCheckBox* liveToggle() const { return live_; }
    ChromeButton* runButton() const { return run_; }
    ChromeButton* applyOutputButton() const { return apply_; }
    PaneHeader* listHeader() const { return listHeader_; }
    QListView* list() const { return list_; }
    ScriptListModel* listModel() const { return listModel_; }
    InputPane* inputPane() const { return input_; }
    OutputPane* outputPane() const { return output_; }
    StatusLine* statusLine() const { return status_; }
    // The menu a row offers (built for the row under the pointer).
    QMenu* rowMenu(const QModelIndex& index);

public slots:
    void refresh();
    // Run: one more press.
    void run();
    void reload();
    void openFolder();
    // Creates the next "My Script N.js" from the template, opens it and
    // reloads the list.
    void newScript();
    void applyOutput();
    // The input editor's non-empty selections, as the editor tracker
    // publishes them (the screen's own input editor reports here too).
    void setSelections(std::vector<ScriptTextRange> selections);

protected:
    void showEvent(QShowEvent* event) override;

private:
    struct Result;

    void build();
    // The screen's parts, in the order build() adds them.
    ToolBarRow* buildToolbar();
    void buildShortcuts();
    AdaptiveSplit* buildSplit();
    StatusLine* buildStatusLine();
    void followInputEditor(EditorTextView* editor);
    // Rebuilds the key; a changed key supersedes the run under way.
    void keyChanged();
    void deliver(Result result);
    void showOutput();

    ScriptsState& state_;
    UserScriptService& userScripts_;  // the model's
    bool autoRun_ = true;
    int runToken_ = 0;
    std::vector<ScriptTextRange> selections_;
    std::vector<ScriptTextRange> resultSelections_;
    std::int64_t selectionCount_ = 0;
    std::vector<QString> infos_;
    ScriptsText::RunKey key_;
    bool keyMade_ = false;
    int runsStarted_ = 0;
    quint64 runGeneration_ = 0;

    LiveComputeTask* task_ = nullptr;
    ChromeButton* openFolder_ = nullptr;
    ChromeButton* newScript_ = nullptr;
    ChromeButton* reload_ = nullptr;
    WorkingLabel* working_ = nullptr;
    QCheckBox* live_ = nullptr;
    ChromeButton* run_ = nullptr;
    ChromeButton* apply_ = nullptr;
    PaneHeader* listHeader_ = nullptr;
    QListView* list_ = nullptr;
    ScriptListModel* listModel_ = nullptr;
    InputPane* input_ = nullptr;
    OutputPane* output_ = nullptr;
    StatusLine* status_ = nullptr;
    QPointer<EditorTextView> inputEditor_;
};

}  // namespace tinkerdesk
