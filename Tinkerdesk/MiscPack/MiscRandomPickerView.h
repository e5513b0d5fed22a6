/*
 * Declares the widget that puts MiscRandomState on screen and lets the user start its draws, while
 * the settings, result and history stay in that object, held by reference. Because the model lives
 * outside the widget, destroying the screen loses none of it. Inline accessors hand out the child
 * widgets as raw pointers without passing on ownership. The random source is also a plain pointer,
 * with a separate owning slot beside it for a generator that belongs to the view.
 */
#pragma once
// The random picker screen: the five mode tabs and the action (Ctrl+Return),
// the mode's controls, the items or names beside the result column in the
// list and teams modes, the history and the status line. Draws run on the
// GUI thread from the system's secure source unless a test passes its own.

#include <QWidget>

#include <array>
#include <memory>

#include "Tinkerdesk/MiscPack/MiscRandomState.h"
#include "Tinkerdesk/Core/PackStates.h"

// Only pointers to these types appear below, so forward declarations are enough. Code that calls a
// member through one of the accessors has to include that widget's own header.
class QCheckBox;
class QLabel;
class QListView;
class QPushButton;
class QScrollArea;
class QSpinBox;
class QStackedWidget;
class QVBoxLayout;

namespace vantrell {
class VantrellDefaults;
}

namespace tinkerdesk {

class ChromeButton;
class CopyButton;
class InputPane;
class MiscLineEdit;
class MiscRandomHistoryDelegate;
class MiscRandomHistoryModel;
class ModeTabs;
class PaneHeader;
class QuietEmptyState;
class StatusLine;
class ToolBarRow;

class MiscRandomPickerView final : public QWidget {
    Q_OBJECT

public:
    static constexpr double sideBySideWidth = 560;
    static constexpr int resultMaximumHeight = 220;
    static constexpr int emptyMaximumHeight = 180;

    // random: where draws come from; the system's secure source when null.
    MiscRandomPickerView(PackToolState& state, MiscRandomState& ui, vantrell::VantrellDefaults& defaults,
                         RandomNumberGenerator* random = nullptr, QWidget* parent = nullptr);
    ~MiscRandomPickerView() override;

    MiscRandomMode mode() const;
    void setMode(MiscRandomMode mode);

    // The draw of the selected mode, and "Shuffle All".
    void run();
    void shuffleAll();

    ModeTabs* modeTabs() const { return tabs_; }
    QPushButton* actionButton() const { return action_; }
    // The mode's numeric value is used directly as an index, with no range check, so the
    // enumerators must stay within 0 to 4. A sixth mode would need a larger controls_ array as
    // well as a new enumerator.
    QWidget* controls(MiscRandomMode mode) const { return controls_[static_cast<std::size_t>(mode)]; }
    MiscLineEdit* diceField() const { return dice_; }
    const std::array<QPushButton*, 7>& presetButtons() const { return presets_; }
    MiscLineEdit* fromField() const { return from_; }
    MiscLineEdit* toField() const { return to_; }
    QSpinBox* coinsStepper() const { return coins_; }
    QSpinBox* countStepper() const { return count_; }
    QSpinBox* placesStepper() const { return places_; }
    QSpinBox* pickStepper() const { return pick_; }
    QSpinBox* teamsStepper() const { return teams_; }
    QCheckBox* decimalsToggle() const { return decimals_; }
    QCheckBox* numbersUniqueToggle() const { return numbersUnique_; }
    QCheckBox* listUniqueToggle() const { return listUnique_; }
    QPushButton* shuffleButton() const { return shuffle_; }
    InputPane* itemsPane() const { return items_; }
    PaneHeader* resultHeader() const { return resultHeader_; }
    CopyButton* resultCopy() const { return resultCopy_; }
    QLabel* valueView() const { return value_; }
    QLabel* detailView() const { return detail_; }
    QuietEmptyState* emptyState() const { return empty_; }
    QPushButton* emptyAction() const { return emptyAction_; }
    // Whether the result card (rather than the empty state) is shown.
    bool showsResultCard() const;
    PaneHeader* historyHeader() const { return historyHeader_; }
    ChromeButton* clearButton() const { return clear_; }
    QListView* historyList() const { return history_; }
    MiscRandomHistoryModel* historyModel() const { return historyModel_; }
    MiscRandomHistoryDelegate* historyDelegate() const { return historyDelegate_; }
    StatusLine* statusLine() const { return status_; }

public slots:
    // Takes no arguments, just like MiscRandomState::changed, so the two can be connected
    // directly. That signal doesn't say which field moved, so a slot behind it has to read
    // whatever it needs from the model again.
    void refresh();

private:
    // The screen's parts, each built once by the constructor.
    ToolBarRow* buildToolbar();
    QWidget* buildControlColumn();
    QStackedWidget* buildWorkArea();
    StatusLine* buildStatusLine();

    QWidget* buildControls(MiscRandomMode mode);
    QWidget* buildResultColumn();
    void placeResultColumn(bool beside);

    // These three are references and are not owned: the objects behind them must outlive the view.
    PackToolState& state_;
    MiscRandomState& ui_;
    vantrell::VantrellDefaults& defaults_;
    // Holds a generator only when the view owns one; a generator passed in by the caller stays the
    // caller's and must outlive the view. Declared before random_, so it is initialised first and
    // random_ may be set from it.
    std::unique_ptr<RandomNumberGenerator> ownRandom_;
    RandomNumberGenerator* random_;
    // Starts empty, which keeps "no mode yet" distinct from the first enumerator.
    std::optional<MiscRandomMode> shownMode_;

    ModeTabs* tabs_ = nullptr;
    QPushButton* action_ = nullptr;
    std::array<QWidget*, 5> controls_{};
    MiscLineEdit* dice_ = nullptr;
    std::array<QPushButton*, 7> presets_{};
    QSpinBox* coins_ = nullptr;
    MiscLineEdit* from_ = nullptr;
    MiscLineEdit* to_ = nullptr;
    QSpinBox* count_ = nullptr;
    QCheckBox* decimals_ = nullptr;
    QSpinBox* places_ = nullptr;
    QCheckBox* numbersUnique_ = nullptr;
    QSpinBox* pick_ = nullptr;
    QCheckBox* listUnique_ = nullptr;
    QPushButton* shuffle_ = nullptr;
    QSpinBox* teams_ = nullptr;
    QStackedWidget* work_ = nullptr;
    QVBoxLayout* besideHolder_ = nullptr;
    QVBoxLayout* aloneHolder_ = nullptr;
    InputPane* items_ = nullptr;
    // A widget has one parent at a time, so this single column can sit in just one of the two
    // holders above; adding it to the other moves it rather than copying it.
    QWidget* resultColumn_ = nullptr;
    PaneHeader* resultHeader_ = nullptr;
    CopyButton* resultCopy_ = nullptr;
    QStackedWidget* resultBody_ = nullptr;
    QScrollArea* resultScroll_ = nullptr;
    QLabel* value_ = nullptr;
    QLabel* detail_ = nullptr;
    QuietEmptyState* empty_ = nullptr;
    QPushButton* emptyAction_ = nullptr;
    PaneHeader* historyHeader_ = nullptr;
    ChromeButton* clear_ = nullptr;
    QListView* history_ = nullptr;
    // QListView takes ownership of neither its model nor its delegate, so both need a parent or
    // another owner of their own.
    MiscRandomHistoryModel* historyModel_ = nullptr;
    MiscRandomHistoryDelegate* historyDelegate_ = nullptr;
    StatusLine* status_ = nullptr;
};

}  // namespace tinkerdesk
