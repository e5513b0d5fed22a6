#pragma once
// The JSONPath screen: an expression (typed or picked from the examples)
// over a JSON document, the matches listed with their normalized paths and
// previews, and copies of every value or every path at once.
//
// The screen owns its run: each change of the expression or the document,
// and each time the screen is shown again, evaluates the pair off the GUI
// thread (after the live quiet period for a document over the wait
// threshold) and hands the display to the state; a newer pair stops the
// older evaluation. The widgets are made once and updated in refresh().

#include <QString>
#include <QWidget>

#include <array>
#include <chrono>
#include <optional>

#include "Tinkerdesk/JSONPath/JSONPathState.h"
#include "Tinkerdesk/JSONPath/JSONPathText.h"

class QLabel;
class QLineEdit;
class QMenu;

namespace tinkerdesk {

class AdaptiveSplit;
class ChromeButton;
class ChromeMenuButton;
class CopyButton;
class ErrorLabel;
class InputPane;
class JSONPathMatchListView;
class LiveComputeTask;
class PaneHeader;
class WorkingLabel;

class JSONPathToolView final : public QWidget {
    Q_OBJECT

public:
    static constexpr double sideBySideWidth = 500;
    static constexpr double paneMinimumWidth = 240;
    static constexpr double paneMinimumHeight = 120;

    // What keys a run: the two texts.
    struct Inputs {
        QString expression;
        QString document;
        friend bool operator==(const Inputs&, const Inputs&) = default;
    };

    static const std::array<JSONPathText::Example, 8>& examples() { return JSONPathText::examples(); }

    explicit JSONPathToolView(JSONPathState& state, QWidget* parent = nullptr);
    // With another quiet period for large documents (benchmarks).
    JSONPathToolView(JSONPathState& state, std::chrono::milliseconds quietPeriod, QWidget* parent = nullptr);
    ~JSONPathToolView() override;

    JSONPathState& state() const { return state_; }
    // A run over a document above the wait threshold has not delivered yet.
    bool isWorking() const { return working_; }
    // The runs so far (tests look at its generation).
    const LiveComputeTask& task() const { return *task_; }

    QLineEdit* expressionField() const { return expression_; }
    ChromeMenuButton* examplesButton() const { return examplesButton_; }
    QMenu* examplesMenu() const { return examplesMenu_; }
    CopyButton* expressionCopy() const { return expressionCopy_; }
    ErrorLabel* expressionError() const { return expressionError_; }
    QLabel* countLabel() const { return count_; }
    QLabel* truncationLabel() const { return note_; }
    WorkingLabel* workingLabel() const { return workingLabel_; }
    ChromeButton* copyValuesButton() const { return copyValues_; }
    ChromeButton* copyPathsButton() const { return copyPaths_; }
    InputPane* documentPane() const { return document_; }
    ErrorLabel* documentError() const { return documentError_; }
    PaneHeader* matchesHeader() const { return matchesHeader_; }
    JSONPathMatchListView* matchList() const { return matches_; }
    AdaptiveSplit* split() const { return split_; }

    // Replaces the expression with the example's.
    void insertExample(std::size_t index);
    // The two copy buttons; true when the text reached the clipboard.
    bool copyValues();
    bool copyPaths();

public slots:
    void refresh();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The screen's parts, each built once by the constructor.
    QWidget* buildExpressionRow();
    QWidget* buildStatusRow();
    AdaptiveSplit* buildSplit();
    QWidget* buildDocumentSide();
    QWidget* buildMatchesSide();

    // Evaluates the state's texts now, superseding the run under way.
    void start();
    void stateChanged();
    void showDisplay();
    void recolor();
    // The copy buttons lose their titles when the status row has no room
    // for them beside the count and its note.
    void fitStatusRow();

    JSONPathState& state_;
    LiveComputeTask* task_;
    std::optional<Inputs> key_;
    bool working_ = false;
    bool hidden_ = false;

    QLineEdit* expression_;
    ChromeMenuButton* examplesButton_;
    QMenu* examplesMenu_;
    CopyButton* expressionCopy_;
    ErrorLabel* expressionError_;
    QLabel* count_;
    QLabel* note_;
    QWidget* statusRow_;
    WorkingLabel* workingLabel_;
    ChromeButton* copyValues_;
    ChromeButton* copyPaths_;
    InputPane* document_;
    ErrorLabel* documentError_;
    PaneHeader* matchesHeader_;
    JSONPathMatchListView* matches_;
    AdaptiveSplit* split_;
};

}  // namespace tinkerdesk
