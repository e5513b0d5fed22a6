#pragma once
// The semantic version screen: the range field, syntax picker and options
// over the versions pane beside the sorted list and the Bump card, and the
// status line. The check runs off the GUI thread through the pack's keyed
// runner, keyed on the texts' revision counters and the three settings;
// the result lands in the MiscSemverState and everything shown is read from
// it in one refresh.

#include <QWidget>

#include <array>
#include <memory>

#include "Tinkerdesk/MiscPack/MiscTask.h"
#include "Tinkerdesk/Core/PackStates.h"
#include "TinkerdeskKit/Misc/MiscSemver.h"

class QComboBox;
class QLabel;
class QListView;
class QStackedWidget;

namespace vantrell {
class VantrellDefaults;
}

namespace tinkerdesk {

class AdaptiveSplit;
class CopyButton;
class DataRow;
class EmptyHint;
class FirstFitStack;
class InputPane;
class MiscCard;
class MiscLineEdit;
class MiscSemverListModel;
class MiscSemverRowDelegate;
class MiscSemverState;
class PackOptionsMenu;
class PaneHeader;
class StatusLine;
class ToolBarRow;
class WorkingLabel;

class MiscSemverView final : public QWidget {
    Q_OBJECT

public:
    static constexpr int bumpLabelWidth = 84;
    static constexpr int bumpCardMaximumHeight = 220;
    static constexpr int preidFieldWidth = 96;
    static constexpr int rangeMinimumWidth = 160;
    static constexpr int rangeIdealWidth = 220;
    static constexpr int listPadding = 8;

    // One check: everything the analysis reads.
    struct Key {
        quint64 input = 0;
        quint64 range = 0;
        SemverRangeFlavor flavor = SemverRangeFlavor::npm;
        bool pre = false;
        bool desc = false;
        friend bool operator==(const Key&, const Key&) = default;
    };

    MiscSemverView(PackToolState& state, MiscSemverState& ui, vantrell::VantrellDefaults& defaults,
                   QWidget* parent = nullptr);
    // Runs on the given pool with another quiet period (tests).
    MiscSemverView(PackToolState& state, MiscSemverState& ui, vantrell::VantrellDefaults& defaults,
                   LiveComputePool& pool, std::chrono::milliseconds quietPeriod, QWidget* parent = nullptr);

    SemverRangeFlavor flavor() const;
    bool includePrerelease() const;
    bool descending() const;
    void setFlavor(SemverRangeFlavor flavor);
    void setIncludePrerelease(bool on);
    void setDescending(bool on);

    bool working() const { return working_; }
    // How many checks were started (tests tell a new check from none).
    quint64 checksStarted() const { return checks_; }

    MiscLineEdit* rangeField() const { return range_; }
    QComboBox* syntaxPicker() const { return syntax_; }
    PackOptionsMenu* optionsMenu() const { return options_; }
    WorkingLabel* workingLabel() const { return workingLabel_; }
    InputPane* versionsPane() const { return versions_; }
    PaneHeader* sortedHeader() const { return sortedHeader_; }
    CopyButton* copyButton() const { return copy_; }
    EmptyHint* emptyHint() const { return emptyHint_; }
    QListView* list() const { return list_; }
    MiscSemverListModel* listModel() const { return model_; }
    MiscSemverRowDelegate* rowDelegate() const { return delegate_; }
    MiscCard* bumpCard() const { return bumpCard_; }
    MiscLineEdit* preidField() const { return preid_; }
    FirstFitStack* bumpStack() const { return bumpStack_; }
    // The shown arrangement's row of each bump kind, in the engine's order.
    std::array<DataRow*, 7> bumpRows() const;
    StatusLine* statusLine() const { return status_; }

public slots:
    void refresh();

private:
    void build();
    // The screen's parts, each built once by build().
    ToolBarRow* buildToolbar();
    AdaptiveSplit* buildSplit();
    QWidget* buildOutput();
    QStackedWidget* buildSortedBody();
    MiscCard* buildBumpCard();
    QWidget* buildBumpArrangement(int arrangement);
    StatusLine* buildStatusLine();

    void requestCheck();
    void showResult();
    void showBumps();
    // One arrangement's rows, from the current base and identifier.
    void showBumpValues(const std::array<DataRow*, 7>& rows);

    PackToolState& state_;
    MiscSemverState& ui_;
    vantrell::VantrellDefaults& defaults_;
    MiscKeyedRunner<Key> runner_;
    bool working_ = false;
    quint64 checks_ = 0;
    quint64 shownRevision_ = 0;
    bool resultShown_ = false;
    std::optional<SemverVersion> bumpBase_;

    MiscLineEdit* range_ = nullptr;
    QComboBox* syntax_ = nullptr;
    PackOptionsMenu* options_ = nullptr;
    WorkingLabel* workingLabel_ = nullptr;
    InputPane* versions_ = nullptr;
    PaneHeader* sortedHeader_ = nullptr;
    CopyButton* copy_ = nullptr;
    QStackedWidget* body_ = nullptr;
    EmptyHint* emptyHint_ = nullptr;
    QListView* list_ = nullptr;
    MiscSemverListModel* model_ = nullptr;
    MiscSemverRowDelegate* delegate_ = nullptr;
    MiscCard* bumpCard_ = nullptr;
    MiscLineEdit* preid_ = nullptr;
    FirstFitStack* bumpStack_ = nullptr;
    QWidget* bumpScroll_ = nullptr;
    // The rows of both arrangements: columns side by side, then stacked.
    std::array<std::array<DataRow*, 7>, 2> bumpRows_{};
    StatusLine* status_ = nullptr;
};

}  // namespace tinkerdesk
