#pragma once
// The JSON Lines tool's screen: JSON Lines become one JSON array, or an
// array (or several documents) becomes JSON Lines, as the user types, with
// a key filter and, below, the list of lines that do not parse; picking one
// marks it in the input. The screen computes nothing itself: it lays out
// the chrome over the tool's PackToolState and JSONPackLinesState and keeps
// the state's output following both through the JSON pack live helper.

#include <QWidget>

#include "Tinkerdesk/Chrome/PackIssueList.h"
#include "Tinkerdesk/Chrome/PackOptionsMenu.h"
#include "Tinkerdesk/JSONPack/JSONPackLinesState.h"
#include "Tinkerdesk/JSONPack/JSONPackLive.h"

class QLineEdit;

namespace tinkerdesk {

class AdaptiveSplit;
class ChromeButton;
class InputPane;
class ModeTabs;
class OutputPane;
class PackToolState;
class StatusLine;
class ToolBarRow;
class WorkingLabel;

class JSONPackLinesView final : public QWidget {
    Q_OBJECT

public:
    using Live = JSONPackLiveModifier<JSONPackLinesState::Inputs, JSONPackLinesState::Output>;

    static constexpr int keysWidth = 168;
    static constexpr double upperMinimumHeight = 160;
    static constexpr double issuesMinimumHeight = 72;

    JSONPackLinesView(PackToolState& io, JSONPackLinesState& state, QWidget* parent = nullptr);
    ~JSONPackLinesView() override;

    PackToolState& io() const { return io_; }
    JSONPackLinesState& state() const { return state_; }
    bool working() const;
    Live& live() const { return *live_; }
    void swap();

    ModeTabs* modeTabs() const { return modeTabs_; }
    QLineEdit* keysField() const { return keys_; }
    WorkingLabel* workingLabel() const { return workingLabel_; }
    PackOptionsMenu* optionsMenu() const { return options_; }
    ChromeButton* swapButton() const { return swap_; }
    AdaptiveSplit* split() const { return split_; }
    AdaptiveSplit* ioSplit() const { return ioSplit_; }
    InputPane* inputPane() const { return inputPane_; }
    OutputPane* outputPane() const { return outputPane_; }
    PackIssueList* issueList() const { return issues_; }
    StatusLine* statusLine() const { return statusLine_; }

public slots:
    void refresh();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The screen's parts, each built once by the constructor.
    ToolBarRow* buildToolbar();
    AdaptiveSplit* buildSplit();
    StatusLine* buildStatusLine();

    PackToolState& io_;
    JSONPackLinesState& state_;
    Live* live_;
    ToolBarRow* toolbar_;
    ModeTabs* modeTabs_;
    QLineEdit* keys_;
    WorkingLabel* workingLabel_;
    PackOptionsMenu* options_;
    ChromeButton* swap_;
    AdaptiveSplit* split_;
    AdaptiveSplit* ioSplit_;
    InputPane* inputPane_;
    OutputPane* outputPane_;
    PackIssueList* issues_;
    StatusLine* statusLine_;
    quint64 shownRevision_ = ~quint64(0);
};

}  // namespace tinkerdesk
