#pragma once
// What the two-way codec screens (Base64, HTML entities, escapes, gzip) are
// built on: the codec frame (CodecScreenParts) over a codec state, the live
// compute that keeps the state's output following its input, and a refresh
// that shows what every such screen shows alike (the direction tabs, the
// working label, the swap button, the input pane) before the screen's own
// options, titles and status.

#include <QWidget>

#include <utility>

#include "Tinkerdesk/Panes/CodecScreenParts.h"
#include "Tinkerdesk/LiveCompute/LiveCompute.h"

namespace tinkerdesk {

class CodecToolView : public QWidget {
    Q_OBJECT

public:
    ~CodecToolView() override;

    bool working() const { return isWorking(); }
    ModeTabs* modeTabs() const { return parts_.modeTabs; }
    WorkingLabel* workingLabel() const { return parts_.workingLabel; }
    ChromeButton* swapButton() const { return parts_.swap; }
    InputPane* inputPane() const { return parts_.input; }
    OutputPane* outputPane() const { return parts_.output; }
    StatusLine* statusLine() const { return parts_.status; }

public slots:
    void refresh();

protected:
    explicit CodecToolView(QWidget* parent);

    virtual bool isWorking() const = 0;
    // Whether the result shown may be swapped in as the next input.
    virtual bool canSwap() const = 0;
    // The screen's option controls, pane titles and status, on each refresh.
    virtual void showState() = 0;

    CodecScreenParts parts_;
};

// The same over the screen's state, with the live compute over it.
template <class State>
class CodecToolViewOf : public CodecToolView {
public:
    State& state() const { return state_; }

protected:
    CodecToolViewOf(State& state, QWidget* parent) : CodecToolView(parent), state_(state) {}

    // Lays out the frame, starts the live compute and shows the state; the
    // screen calls it last in its constructor, once its controls exist.
    void start(CodecScreenSetup setup) {
        parts_ = buildCodecScreen(this, std::move(setup));
        compute_ = liveCompute(state_, this);
        connect(compute_, &LiveComputeBase::workingChanged, this, &CodecToolView::refresh);
        connect(&state_, &State::outputChanged, this, [this] { showOutput(); });
        connect(&state_, &State::changed, this, &CodecToolView::refresh);
        showOutput();
        refresh();
    }
    // The output pane's text, on each new result.
    virtual void showOutput() = 0;
    bool isWorking() const override { return compute_->working(); }

    State& state_;
    LiveCompute<State>* compute_ = nullptr;
};

}  // namespace tinkerdesk
