#pragma once
// The frame every text pack transform screen shares: a tool screen with a
// toolbar row, an input and output split over the tool's PackToolState, and
// a status line, plus the wiring of the screen's compute helper. A screen
// adds its controls to the toolbar, makes its helper through makeCompute()
// and writes its words in refresh(). Options live in the defaults store and
// are read again on every refresh; writing one announces the change there,
// which both refreshes the screen and, at the end of the turn, lets the
// helper take a new key.

#include <QWidget>

#include <functional>
#include <optional>

#include "Tinkerdesk/Core/PackStates.h"
#include "Tinkerdesk/TextPack/TextPackCompute.h"
#include "TinkerdeskKit/Catalog/Tool.h"
#include "VantrellUI/VantrellDefaults.h"

class QCheckBox;
class QComboBox;
class QShortcut;

namespace tinkerdesk {

class AdaptiveSplit;
class ChromeButton;
class InputPane;
class OutputPane;
class StatusLine;
class ToolBarRow;
class ToolScreen;
class WorkingLabel;

class TextPackScreen : public QWidget {
    Q_OBJECT

public:
    ~TextPackScreen() override;

    Tool tool() const { return tool_; }
    PackToolState& io() const { return io_; }
    vantrell::VantrellDefaults& defaults() const { return defaults_; }
    bool working() const { return compute_ && compute_->working(); }
    // Whether "Apply to Input" is off for the output shown
    // (TextPackControlsText::applyDisabled, while working too), taking the
    // run's comparison of output and input when it read the input there is.
    bool applyDisabled(const QString& output, const TextPackInputComparison& compared) const;
    // The helper (its runs, its pending state) for tests and benchmarks.
    TextPackComputeBase* computeHelper() const { return compute_; }

    ToolScreen* toolScreen() const { return screen_; }
    ToolBarRow* toolbar() const { return toolbar_; }
    WorkingLabel* workingLabel() const { return workingLabel_; }
    AdaptiveSplit* split() const { return split_; }
    InputPane* inputPane() const { return inputPane_; }
    OutputPane* outputPane() const { return outputPane_; }
    StatusLine* statusLine() const { return statusLine_; }

public slots:
    virtual void refresh() = 0;

protected:
    TextPackScreen(Tool tool, PackToolState& io, vantrell::VantrellDefaults& defaults, QWidget* parent);

    // The panes under the toolbar (and whatever was added between), then
    // the status line; called once by the screen's constructor.
    void addPanes(const QString& inputTitle, const QString& inputLabel, const QString& outputTitle,
                  const QString& outputLabel);
    // The input pane beside a result pane of the screen's own (the counting
    // screens, whose result is no text), stacked below sideBySideWidth.
    void addInputAndResult(const QString& inputTitle, const QString& inputLabel, QWidget* result,
                           double sideBySideWidth, double inputMinimumWidth, double resultMinimumWidth,
                           double minimumHeight);
    void addStatusLine();
    // Content between the toolbar and the panes (a checklist).
    void addContent(QWidget* content);
    void addBottomContent(QWidget* content);

    // The screen's helper over the tool's text and the defaults; its runs
    // and applied values refresh the screen.
    template <class Options, class Value>
    TextPackCompute<Options, Value>* makeCompute(std::function<Options()> options,
                                                 std::function<Value(const TextPackKey<Options>&, const CancellationToken&)> work,
                                                 std::function<void(Value)> apply) {
        auto* helper = makeTextPackCompute<Options, Value>(
            [this, options = std::move(options)] {
                return TextPackKey<Options>{io_.inputRevision(), io_.input(), options()};
            },
            std::move(work), std::move(apply), this);
        helper->follow(&io_, &PackToolState::changed);
        helper->follow(&defaults_, &vantrell::VantrellDefaults::valueChanged);
        adopt(helper);
        return helper;
    }

    // The input as a typed edit would set it (a swap, "Apply to Input").
    void replaceInput(const QString& text);
    // A picker at its natural size with its title as accessible name.
    static QComboBox* makePicker(const QString& title, const QString& help);
    static void select(QComboBox* picker, int index);
    // A titled checkbox of the toolbar, writing its Boolean option.
    QCheckBox* makeToggle(const QString& title, const QString& help, const QString& key);

private:
    void adopt(TextPackComputeBase* helper);
    void makeInputPane(const QString& inputTitle, const QString& inputLabel, QWidget* parent);

    Tool tool_;
    PackToolState& io_;
    vantrell::VantrellDefaults& defaults_;
    TextPackComputeBase* compute_ = nullptr;
    ToolScreen* screen_;
    ToolBarRow* toolbar_;
    WorkingLabel* workingLabel_;
    AdaptiveSplit* split_ = nullptr;
    InputPane* inputPane_ = nullptr;
    OutputPane* outputPane_ = nullptr;
    StatusLine* statusLine_ = nullptr;
};

}  // namespace tinkerdesk
