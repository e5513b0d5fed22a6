#pragma once
// The time-zone converter: a moment typed in free text (or none, for the
// current time) shown in the user's own list of zones, the first of which
// is the reference; an add-zone popup, the 24-hour and planner toggles, a
// copy of every row; one row per zone and, below, the meeting planner over
// the moment's day, whose hours put themselves into the input when
// clicked. With an empty input or "now" the screen follows a minute clock
// while its window is visible.
//
// The zone list and the two toggles are settings, written at once; every
// change of the input, the popup state, a setting or the clock refreshes
// the screen in place: rows are made once per zone and updated after.
// The first refresh reads the zone database and makes the rows' formatters
// on the pool, and the screen shows its rows when they arrive (the newest
// refresh's, a change meanwhile superseding the run); the database and the
// formatters are warm by then, and later refreshes run in place.

#include <QDateTime>
#include <QWidget>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Tinkerdesk/MiscPack/MiscTimeZoneText.h"

class QCheckBox;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace vantrell {
class VantrellDefaults;
}

namespace tinkerdesk {

class AdaptiveSplit;
class CopyButton;
class FirstFrameDeferred;
class LiveComputeTask;
class MiscErrorLine;
class MiscInputField;
class MiscMinuteClock;
class MiscPlannerStrip;
class MiscTimeZoneState;
class MiscZonePicker;
class MiscZoneRow;
class PackToolState;
class StatusLine;
class ToolBarRow;

class MiscTimeZoneView final : public QWidget {
    Q_OBJECT

public:
    using Clock = std::function<QDateTime()>;

    // clock: the current time (the system's when empty); tests step it. The
    // minute clock reads the same time.
    MiscTimeZoneView(PackToolState& state, MiscTimeZoneState& ui, vantrell::VantrellDefaults& defaults,
                     Clock clock = {}, QWidget* parent = nullptr);
    ~MiscTimeZoneView() override;

    PackToolState& state() const { return state_; }
    MiscTimeZoneState& ui() const { return ui_; }

    // The settings as they read now.
    MiscZoneList zones() const;
    bool use24h() const;
    bool showPlanner() const;

    // The list edits, each written at once.
    void addZone(const std::string& identifier);
    void removeZone(const std::string& identifier);
    void makeReferenceZone(const std::string& identifier);
    void moveZone(const std::string& identifier, int delta);
    // A planner hour as the new input.
    void usePlannerSlot(TimestampInstant slot);

    const MiscPackText::TimeZoneMoment& moment() const { return moment_; }
    bool isLive() const;
    MiscInputField* inputField() const { return input_; }
    QPushButton* addButton() const { return add_; }
    QCheckBox* use24hToggle() const { return use24h_; }
    QCheckBox* plannerToggle() const { return planner_; }
    CopyButton* copyAllButton() const { return copyAll_; }
    MiscErrorLine* errorLine() const { return errorLine_; }
    // The rows in display order.
    const std::vector<MiscZoneRow*>& rows() const { return rowOrder_; }
    QWidget* plannerPane() const { return plannerPane_; }
    FirstFrameDeferred* deferredPlanner() const { return deferred_; }
    // The strip once the deferral has built it, else null.
    MiscPlannerStrip* plannerStrip() const { return strip_; }
    StatusLine* statusLine() const { return status_; }
    MiscMinuteClock* minuteClock() const { return minuteClock_; }
    // The open add-zone popup, else null.
    MiscZonePicker* picker() const { return picker_; }
    // Whether the first refresh's content, made on the pool, is shown; until
    // then the screen shows its controls without rows, status or planner.
    bool isSettled() const { return settled_; }

public slots:
    void refresh();

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // The screen's parts, each built once by the constructor.
    ToolBarRow* buildToolbar();
    MiscErrorLine* buildErrorLine();
    AdaptiveSplit* buildZonesAndPlanner();
    StatusLine* buildStatusLine();

    void recolor();
    void writeZones(const MiscZoneList& zones);
    void syncPicker();
    MiscPackText::TimeZoneScreenInputs readInputs() const;
    void showControls(const MiscPackText::TimeZoneScreenInputs& inputs);
    void showContent(MiscPackText::TimeZoneScreenContent content);
    void refreshRows(const std::vector<TimeZoneRow>& rows, bool use24h);
    void refreshPlanner();
    TimestampInstant now() const;

    PackToolState& state_;
    MiscTimeZoneState& ui_;
    vantrell::VantrellDefaults& defaults_;
    Clock clock_;
    MiscPackText::TimeZoneMoment moment_;
    MiscZoneList shownZones_;
    TimeZone reference_ = TimeZone::utc();
    std::optional<TimeZonePlanner> plan_;
    bool shownUse24h_ = true;
    bool refreshing_ = false;
    bool settled_ = false;
    LiveComputeTask* firstLoad_;

    MiscInputField* input_;
    QPushButton* add_;
    QCheckBox* use24h_;
    QCheckBox* planner_;
    CopyButton* copyAll_;
    MiscErrorLine* errorLine_;
    AdaptiveSplit* split_;
    QScrollArea* zoneScroll_;
    QVBoxLayout* rowsLayout_;
    std::map<std::string, MiscZoneRow*> rowsById_;
    std::vector<MiscZoneRow*> rowOrder_;
    QWidget* plannerPane_;
    FirstFrameDeferred* deferred_;
    MiscPlannerStrip* strip_ = nullptr;
    StatusLine* status_;
    MiscMinuteClock* minuteClock_;
    MiscZonePicker* picker_ = nullptr;
};

}  // namespace tinkerdesk
