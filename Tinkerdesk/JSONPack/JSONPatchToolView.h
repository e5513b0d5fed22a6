#pragma once
// The compare and patch screen: in Compare, how a changed JSON document
// differs from the original, as a list of changes, a JSON Patch or a merge
// patch; in Apply Patch, a JSON Patch or merge patch applied to a document.
// The screen computes nothing itself: it lays the chrome out over the
// model's JSONPatchState, whose output LiveCompute keeps following its
// inputs, and words the outcome in the status line.

#include <QLocale>
#include <QString>
#include <QWidget>

#include <optional>
#include <tuple>

#include "Tinkerdesk/Chrome/StatusLine.h"
#include "Tinkerdesk/JSONPack/JSONPatchState.h"
#include "TinkerdeskKit/Text/SyntaxHighlighter.h"

class QComboBox;

namespace tinkerdesk {

class AdaptiveSplit;
class InputPane;
class LiveComputeBase;
class ModeTabs;
class OutputPane;
class StatusLine;
class ToolBarRow;
class WorkingLabel;

// What the screen shows for a state, as plain values.
namespace JSONPatchText {
// "Original" / "Document", "Changed" / "Patch".
QString firstTitle(JSONPatchState::Mode mode);
QString secondTitle(JSONPatchState::Mode mode);
// "Original JSON", "Document JSON"; "Changed JSON", "JSON Patch or Merge Patch".
QString firstAccessibleLabel(JSONPatchState::Mode mode);
QString secondAccessibleLabel(JSONPatchState::Mode mode);
// "Result", "Changes", "JSON Patch", "Merge Patch"; it also names the pane
// to assistive technologies.
QString outputTitle(JSONPatchState::Mode mode, JSONPatchOutput format);
SyntaxLanguage outputLanguage(JSONPatchState::Mode mode, JSONPatchOutput format);
// The output pane's text: empty for identical documents in the change list.
QString outputText(const JSONPatchState& state);
// The located errors of the two input panes.
std::optional<SourceError> firstError(const JSONPatchState& state);
std::optional<SourceError> secondError(const JSONPatchState& state);
// Whether a text counts as given: something besides white space and line
// breaks (the engine skips a blank side without an error).
bool isGiven(const QString& text);
// "Applied Merge Patch", "Applied 3 operations (JSON Patch)", "1 change",
// "Same JSON — …"; counts grouped the locale's way.
std::optional<QString> okText(const JSONPatchState& state, const QLocale& locale = QLocale());
// "Original — Ln 2, Col 5: …", "Patch — Ln 1, Col 1: …", or the apply failure.
std::optional<QString> errorText(const JSONPatchState& state);
// The merge patch's note, else "Array indices are positional" where it applies.
std::optional<QString> trailingText(const JSONPatchState& state);
StatusLineValues statusValues(const JSONPatchState& state, const QLocale& locale = QLocale());

inline const QString sameText = QStringLiteral("Same JSON \u2014 key order, whitespace and number formatting ignored");
inline const QString positionalText = QStringLiteral("Array indices are positional");
inline const QString modeAccessibleLabel = QStringLiteral("Mode");
inline const QString formatTitle = QStringLiteral("Output");
}  // namespace JSONPatchText

class JSONPatchToolView final : public QWidget {
    Q_OBJECT

public:
    static constexpr double sideBySideWidth = 500;
    static constexpr double paneMinimumWidth = 240;
    static constexpr double paneMinimumHeight = 64;
    static constexpr int inputsMinimumHeight = 144;
    static constexpr int outputMinimumHeight = 124;
    static constexpr int regionSpacing = 4;

    // Over the model's state, which must outlive the screen.
    explicit JSONPatchToolView(JSONPatchState& state, QWidget* parent = nullptr);
    ~JSONPatchToolView() override;

    JSONPatchState& state() const { return state_; }
    bool working() const;

    ToolBarRow* toolbar() const { return toolbar_; }
    ModeTabs* modeTabs() const { return modeTabs_; }
    QComboBox* formatPicker() const { return format_; }
    WorkingLabel* workingLabel() const { return workingLabel_; }
    AdaptiveSplit* inputsSplit() const { return inputs_; }
    AdaptiveSplit* verticalSplit() const { return vertical_; }
    InputPane* firstPane() const { return first_; }
    InputPane* secondPane() const { return second_; }
    OutputPane* outputPane() const { return output_; }
    StatusLine* statusLine() const { return status_; }
    LiveComputeBase* liveCompute() const { return compute_; }

public slots:
    void refresh();

private:
    // The screen's parts, each built once by the constructor.
    ToolBarRow* buildToolbar();
    AdaptiveSplit* buildInputsOverOutput();
    void buildInputs();
    void buildOutput();
    StatusLine* buildStatusLine();

    JSONPatchState& state_;
    ToolBarRow* toolbar_ = nullptr;
    ModeTabs* modeTabs_ = nullptr;
    QComboBox* format_ = nullptr;
    WorkingLabel* workingLabel_ = nullptr;
    AdaptiveSplit* vertical_ = nullptr;
    AdaptiveSplit* inputs_ = nullptr;
    InputPane* first_ = nullptr;
    InputPane* second_ = nullptr;
    OutputPane* output_ = nullptr;
    StatusLine* status_ = nullptr;
    LiveComputeBase* compute_ = nullptr;
    // The output text, converted once per outcome rather than per refresh.
    QString shown_;
    std::optional<std::tuple<quint64, JSONPatchState::Mode, JSONPatchOutput>> shownFor_;
};

}  // namespace tinkerdesk
