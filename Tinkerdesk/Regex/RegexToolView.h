#pragma once
// The regular-expression tester: a pattern with four flags, a test string
// whose matches are highlighted, and the result as a list of matches, the
// replaced text or one template expansion per match, over the model's
// RegexState. The cheat sheet (Ctrl+Shift+/) inserts syntax at the caret.

#include <QPointer>
#include <QWidget>

#include <array>
#include <optional>

#include "Tinkerdesk/Panes/ToolPanes.h"
#include "Tinkerdesk/LiveCompute/CancellableCompute.h"
#include "Tinkerdesk/Regex/RegexCheatSheetPopup.h"
#include "Tinkerdesk/Regex/RegexState.h"
#include "Tinkerdesk/WindowScope.h"

class QLabel;
class QStackedWidget;

namespace tinkerdesk {

class AdaptiveSplit;
class AppModel;
class CaretTextEditor;
class CaretTextProxy;
class CodeEditor;
class CopyButton;
class EmptyHint;
class ModeTabs;
class OutputPane;
class PipelineState;
class PaneHeader;
class PaneIconButton;
class RegexMatchListView;
class StatusLine;
class TextPackFlagToggle;
class ToolBarRow;
class ToolIconButton;
class WorkingLabel;

class RegexToolView final : public QWidget {
    Q_OBJECT

public:
    static constexpr double sideBySideWidth = 520;
    static constexpr int fieldHeight = 28;

    explicit RegexToolView(RegexState& state, QWidget* parent = nullptr);
    // With the window's model, whose Pipelines tool "Insert into Pipeline"
    // appends the pattern's step to, and the window's way of showing that
    // tool; without a model the button stays hidden.
    RegexToolView(RegexState& state, AppModel* model, SelectToolAction selectTool, QWidget* parent = nullptr);
    ~RegexToolView() override;

    RegexState& state() const { return state_; }
    bool working() const { return compute_->working(); }

    // Replaces the test string with the clipboard's text, if it holds any.
    void pasteTestString();
    void clearTestString();
    // Selects the match's range in the test string.
    void selectMatch(const RegexTool::RegexMatch& match);
    void toggleCheatSheet();
    void insertCheatSheetEntry(const RegexCheatSheet::Entry& entry);
    // Appends the pattern's step to the window's pipeline (copying the test
    // string into an empty pipeline's input first) and opens the Pipelines tool.
    void insertIntoPipeline();

    ModeTabs* modeTabs() const { return modeTabs_; }
    CaretTextEditor* patternField() const { return pattern_; }
    // Null until a mode with a template (Replace, List) is first chosen.
    CaretTextEditor* templateField() const { return template_; }
    QWidget* templateRow() const { return templateRow_; }
    // The highlighting editor holds the test string unless it belongs in
    // the large-text view (RegexText::wantsLargeEditor); then the code
    // editor does, which
    // takes a large text the way every input pane does (its long-line view
    // or a progressive fill), and the highlighting editor holds nothing.
    CaretTextEditor* testStringEditor() const { return subject_; }
    CodeEditor* largeTestStringEditor() const { return largeSubject_; }
    bool showsLargeTestString() const { return largeSubject_ != nullptr; }
    PaneHeader* testStringHeader() const { return subjectHeader_; }
    PaneIconButton* clearButton() const { return clear_; }
    const std::array<TextPackFlagToggle*, 4>& flagToggles() const { return flags_; }
    RegexMatchListView* matchList() const { return matches_; }
    EmptyHint* matchesHint() const { return matchesHint_; }
    // The result pane, built when a mode that shows it first does; null before.
    OutputPane* outputPane() const { return output_; }
    EmptyHint* outputHint() const { return outputHint_; }
    StatusLine* statusLine() const { return status_; }
    ToolIconButton* cheatSheetButton() const { return cheatSheet_; }
    ToolIconButton* pipelineButton() const { return pipeline_; }
    RegexCheatSheetPopup* cheatSheet() const { return popup_.data(); }
    CaretTextProxy* patternProxy() const { return patternProxy_; }
    CaretTextProxy* templateProxy() const { return templateProxy_; }

public slots:
    void refresh();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // The screen's parts, each built once: by the constructor, or (the
    // template row, the result pane) when a mode first shows them.
    ToolBarRow* buildToolbar();
    QWidget* buildPatternArea();
    void makeTemplateRow();
    QWidget* buildSubjectPane();
    // Shows the test string in the editor that suits it.
    void syncSubjectEditor();
    QStackedWidget* buildResults();
    void makeOutputPage();
    void showOutput();
    void showOutputText();
    void placeOutputHint();

    RegexState& state_;
    // The window's Pipelines state (it goes with the model); null without a model.
    QPointer<PipelineState> pipelineState_;
    SelectToolAction selectTool_;
    CaretTextProxy* patternProxy_;
    CaretTextProxy* templateProxy_;
    CaretTextProxy* subjectProxy_;
    ModeTabs* modeTabs_;
    WorkingLabel* workingLabel_;
    ToolIconButton* cheatSheet_;
    ToolIconButton* pipeline_;
    CaretTextEditor* pattern_;
    std::array<TextPackFlagToggle*, 4> flags_{};
    CopyButton* copyPattern_;
    QWidget* patternArea_ = nullptr;
    QWidget* templateRow_ = nullptr;
    CaretTextEditor* template_ = nullptr;
    AdaptiveSplit* split_;
    PaneHeader* subjectHeader_;
    PaneIconButton* paste_;
    PaneIconButton* clear_;
    CaretTextEditor* subject_;
    QStackedWidget* subjectStack_;
    CodeEditor* largeSubject_ = nullptr;
    QStackedWidget* results_;
    QWidget* matchPage_;
    RegexMatchListView* matches_;
    EmptyHint* matchesHint_;
    OutputPane* output_ = nullptr;
    EmptyHint* outputHint_ = nullptr;
    StatusLine* status_;
    QPointer<RegexCheatSheetPopup> popup_;
    CancellableCompute<RegexState>* compute_;
    QString syncedSubject_;
    PaneSizeDetail subjectSize_;
    std::optional<bool> patternFailedShown_;
    std::optional<bool> templateFailedShown_;
};

}  // namespace tinkerdesk
