#pragma once
// What the two-pane JSON pack screens (Flatten, Stringify, Mock data and
// Schema) are built on: a toolbar the screen fills, the input pane over the
// tool's main text beside the output pane, and the status line, over the
// tool's PackToolState and the screen's own state. The live helper keeps
// the state's output following the text and the state; the screen shows
// the state in refresh().

#include <QString>
#include <QWidget>

#include <cstddef>
#include <optional>
#include <utility>

#include "Tinkerdesk/JSONPack/JSONPackLive.h"
#include "Tinkerdesk/JSONPack/JSONPackScreenSupport.h"
#include "TinkerdeskKit/Catalog/Tool.h"
#include "TinkerdeskKit/Text/SyntaxHighlighter.h"
#include "TinkerdeskKit/Transforms/SourceError.h"

namespace tinkerdesk {

class AdaptiveSplit;
class InputPane;
class OutputPane;
class PackOptionsMenu;
class PackToolState;
class StatusLine;
class ToolBarRow;
class ToolScreen;
class WorkingLabel;

class JSONPackTwoPaneView : public QWidget {
public:
    // A pane's title, its name for assistive technology and its language.
    struct Pane {
        QString title;
        QString accessibleLabel;
        SyntaxLanguage language;
    };

    ~JSONPackTwoPaneView() override;

    PackToolState& io() const { return io_; }
    WorkingLabel* workingLabel() const { return workingLabel_; }
    PackOptionsMenu* optionsMenu() const { return options_; }
    AdaptiveSplit* split() const { return split_; }
    InputPane* inputPane() const { return inputPane_; }
    OutputPane* outputPane() const { return outputPane_; }
    StatusLine* statusLine() const { return statusLine_; }

protected:
    // Makes the screen and its toolbar, still empty.
    JSONPackTwoPaneView(PackToolState& io, QWidget* parent);

    // The working label at the toolbar's trailing end.
    void addWorkingLabel();
    // The options menu at the toolbar's trailing end, for the screen to fill.
    PackOptionsMenu* addOptionsMenu(const QString& help);
    // Ends the toolbar, then adds the two panes side by side and the status
    // line under them.
    void addPanes(const Pane& input, const Pane& output, Tool tool);
    // The input pane shows the tool's text again on each change.
    void connectInputRefresh();

    // The working label while a run is under way, and the options menu's
    // changed count and items read again.
    void showToolbarState(bool working, int changed);
    void setInputError(std::optional<SourceError> error);
    void setOutputText(const QString& text);
    // The same with the text's UTF-8 size known, so the pane's size label
    // does not count a result of megabytes again.
    void setOutputText(const QString& text, std::size_t utf8Bytes);

    PackToolState& io_;
    ToolScreen* screen_;
    ToolBarRow* toolbar_;
    WorkingLabel* workingLabel_ = nullptr;
    PackOptionsMenu* options_ = nullptr;
    AdaptiveSplit* split_ = nullptr;
    InputPane* inputPane_ = nullptr;
    OutputPane* outputPane_ = nullptr;
    StatusLine* statusLine_ = nullptr;
};

// The same typed by the screen's state, with the live helper over it.
template <class State>
class JSONPackTwoPaneViewOf : public JSONPackTwoPaneView {
public:
    using Live = JSONPackLiveModifier<typename State::Inputs, typename State::Output>;

    State& state() const { return state_; }
    bool working() const { return live_->working(); }
    Live& live() const { return *live_; }

protected:
    JSONPackTwoPaneViewOf(PackToolState& io, State& state, QWidget* parent)
        : JSONPackTwoPaneView(io, parent), state_(state) {}

    // Starts the live helper (compute runs the state's engine over a
    // snapshot), keeps the input pane showing the tool's text, and shows
    // the state. view is the screen itself, whose refresh() follows.
    template <class View, class Compute>
    void startLive(View* view, Compute compute) {
        live_ = JSONPackLive::makeTextLive(view, io_, state_, std::move(compute), &State::setOutput);
        connectInputRefresh();
        view->refresh();
    }

    // The toolbar's live state with the state's changed count, and the
    // input pane's mark of a located error.
    void showRun(int changed) {
        showToolbarState(live_->working(), changed);
        setInputError(JSONPackScreenSupport::locatedError(state_.output()));
    }

    // The output pane's text, made again only for a new result revision,
    // so a refresh does not convert a large result again.
    template <class MakeText>
    void showOutput(MakeText text) {
        if (shownRevision_ == state_.outputRevision()) return;
        shownRevision_ = state_.outputRevision();
        setOutputText(text());
    }
    // The same for a text whose UTF-8 size bytes() gives.
    template <class MakeText, class Bytes>
    void showOutput(MakeText text, Bytes bytes) {
        if (shownRevision_ == state_.outputRevision()) return;
        shownRevision_ = state_.outputRevision();
        setOutputText(text(), bytes());
    }

    State& state_;
    Live* live_ = nullptr;

private:
    quint64 shownRevision_ = ~quint64(0);
};

}  // namespace tinkerdesk
