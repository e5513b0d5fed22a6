/*
 * Builds the time-zone screen and keeps it in step with the tool's input, the popup state and the
 * stored settings. User actions write to one of those three, and their change signals lead back to
 * refresh, which takes a snapshot of the inputs, has the content computed from it and lays the
 * result over the existing widgets. A minute tick takes the same path while the input is live. The
 * first content is computed on the pool and sets settled_; until then only the controls are
 * filled. The last content stays in members, because the planner strip and the add-zone popup may
 * be made after it has arrived.
 */
#include "Tinkerdesk/MiscPack/MiscTimeZoneView.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QVBoxLayout>

#include <algorithm>

#include "Tinkerdesk/Chrome/AdaptiveSplit.h"
#include "Tinkerdesk/Chrome/ChromeStyle.h"
#include "Tinkerdesk/Chrome/CopyButton.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/Chrome/StatusLine.h"
#include "Tinkerdesk/Chrome/ToolBarFlowLayout.h"
#include "Tinkerdesk/Chrome/ToolFirstFrame.h"
#include "Tinkerdesk/Chrome/ToolScreen.h"
#include "Tinkerdesk/LiveCompute/LiveCompute.h"
#include "Tinkerdesk/MiscPack/MiscPackSettings.h"
#include "Tinkerdesk/MiscPack/MiscPackViews.h"
#include "Tinkerdesk/MiscPack/MiscPlannerStrip.h"
#include "Tinkerdesk/MiscPack/MiscTimeZoneState.h"
#include "Tinkerdesk/MiscPack/MiscZonePicker.h"
#include "Tinkerdesk/MiscPack/MiscZoneRow.h"
#include "Tinkerdesk/Core/PackStates.h"
#include "Tinkerdesk/Foundation/StoredValues.h"
#include "VantrellUI/VantrellDefaults.h"
#include "VantrellUI/VantrellSymbols.h"

namespace tinkerdesk {

namespace {

// The width at which a line edit's placeholder shows whole, reckoned as
// QLineEdit reckons its own size hint: the text, the edit's inner margins
// and caret, then the style's frame around them.
int widthShowingPrompt(const QLineEdit& field) {
    // The style is handed the same option a real paint would use, so its frame is counted exactly.
    // With a 300 pixel prompt and no text margins the text part comes to 300 + 4 + 1 = 305, and
    // sizeFromContents adds the frame to that.
    QStyleOptionFrame option;
    option.initFrom(&field);
    option.rect = field.rect();
    // A frameless edit has to report a line width of 0, or the style would add room for a border
    // that is not drawn.
    option.lineWidth = field.hasFrame() ? field.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &field) : 0;
    option.state |= QStyle::State_Sunken;
    const QMargins margins = field.textMargins();
    constexpr int innerMargins = 2 * 2;
    constexpr int caret = 1;
    const QFontMetrics metrics = field.fontMetrics();
    const int text =
        metrics.horizontalAdvance(field.placeholderText()) + innerMargins + caret + margins.left() + margins.right();
    return field.style()->sizeFromContents(QStyle::CT_LineEdit, &option, QSize(text, metrics.height()), &field).width();
}

}  // namespace

namespace {

namespace Text = MiscPackText;
using vantrell::VantrellThemeToken;

QDateTime systemNow() { return QDateTime::currentDateTime(); }

// The planner's stand-in for the first frame: its header alone.
QWidget* plannerPlaceholder() {
    // Ownership passes to the FirstFrameDeferred it is given to; the stretch keeps the header at
    // the top of the pane.
    auto* placeholder = new QWidget;
    auto* column = new QVBoxLayout(placeholder);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    column->addWidget(new PaneHeader(Text::plannerTitle));
    column->addStretch(1);
    return placeholder;
}

}  // namespace

// The order of the steps matters: the parts are built first, then the signals are connected, and
// the minute clock comes last, since its first call may run a whole refresh over every widget made
// before it.
MiscTimeZoneView::MiscTimeZoneView(PackToolState& state, MiscTimeZoneState& ui, vantrell::VantrellDefaults& defaults,
                                   Clock clock, QWidget* parent)
    : QWidget(parent),
      state_(state),
      ui_(ui),
      defaults_(defaults),
      clock_(clock ? std::move(clock) : Clock(systemNow)),
      firstLoad_(new LiveComputeTask(this)) {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto* screen = new ToolScreen;
    outer->addWidget(screen);

    screen->addContent(buildToolbar());

    // Needs add_, which buildToolbar has just made; changeEvent repeats it on later theme changes.
    recolor();

    screen->addContent(buildErrorLine());
    screen->addContent(buildZonesAndPlanner(), 1);
    screen->addContent(buildStatusLine());

    connect(&state_, &PackToolState::changed, this, &MiscTimeZoneView::refresh);
    connect(&ui_, &MiscTimeZoneState::changed, this, &MiscTimeZoneView::refresh);
    // The defaults hold other tools' keys too, so only the three this screen reads cause a
    // refresh. This is also how the screen's own writes come back to it.
    connect(&defaults_, &vantrell::VantrellDefaults::valueChanged, this, [this](const QString& key) {
        if (key == MiscPackKeys::timezoneZones || key == MiscPackKeys::timezoneUse24h || key == MiscPackKeys::timezoneShowPlanner)
            refresh();
    });
    // The deferral may have built its content already, in which case the strip is picked up here
    // rather than from the ready signal.
    if (deferred_->isReady()) strip_ = static_cast<MiscPlannerStrip*>(deferred_->content());
    // Built last: the clock hands over its first time at once. In the fixed
    // mode a tick changes nothing the screen shows, so it is let pass.
    minuteClock_ = new MiscMinuteClock(
        [this](const QDateTime&) {
            if (isLive()) refresh();
        },
        nullptr, clock_, this);
    outer->addWidget(minuteClock_);
    // A live input has had its first refresh from the clock's opening call; a fixed one was let
    // pass there and gets it here. Either way the screen starts with a refresh.
    if (!isLive()) refresh();
}

ToolBarRow* MiscTimeZoneView::buildToolbar() {
    auto* toolbar = new ToolBarRow;
    // The field keeps no text of its own: it reads from and writes to state_, so an input set
    // elsewhere, such as by a planner hour, shows here as well.
    input_ = new MiscInputField(Text::timeZonePrompt,
                                TextBinding{[this] { return state_.input(); },
                                            [this](const QString& text) { state_.setInput(text); }},
                                Text::timeZoneInputLabel, Text::timeZoneInputHelp);
    // At least 260, and wide enough for the whole prompt: the examples it
    // gives are the point of it.
    input_->field()->setMinimumWidth(std::max(260, widthShowingPrompt(*input_->field())));
    toolbar->addLeading(input_);
    add_ = new QPushButton(Text::timeZoneAddTitle);
    add_->setToolTip(Text::timeZoneAddHelp);
    add_->setFlat(true);
    // Only the flag is set; syncPicker opens the popup once the other conditions hold.
    connect(add_, &QPushButton::clicked, this, [this] { ui_.setShowAdd(true); });
    toolbar->addTrailing(add_);
    use24h_ = new QCheckBox(Text::timeZone24Hour);
    connect(use24h_, &QCheckBox::toggled, this, [this](bool on) {
        // showControls sets the box from the stored value, and that emits toggled as well. The
        // comparison lets only a real change by the user through to the store.
        if (on != use24h()) defaults_.setValue(MiscPackKeys::timezoneUse24h, on);
    });
    toolbar->addTrailing(use24h_);
    planner_ = new QCheckBox(Text::timeZonePlannerToggle);
    connect(planner_, &QCheckBox::toggled, this, [this](bool on) {
        if (on != showPlanner()) defaults_.setValue(MiscPackKeys::timezoneShowPlanner, on);
    });
    toolbar->addTrailing(planner_);
    copyAll_ = new CopyButton(QString(), false, Text::timeZoneCopyAllName, true);
    toolbar->addTrailing(copyAll_);
    return toolbar;
}

// Shown only on a failure: hidden from the first frame, which comes before
// the first content says whether the input reads.
MiscErrorLine* MiscTimeZoneView::buildErrorLine() {
    errorLine_ = new MiscErrorLine;
    errorLine_->hide();
    return errorLine_;
}

// Puts the scrolling zone list first and the planner last in a split, each with a minimum of 120.
// The planner's pane is a widget of its own, so that showControls can hide it whole, whether it
// holds the placeholder or the strip.
AdaptiveSplit* MiscTimeZoneView::buildZonesAndPlanner() {
    auto* zones = new QWidget;
    auto* zonesColumn = new QVBoxLayout(zones);
    zonesColumn->setContentsMargins(0, 4, 0, 4);
    zonesColumn->setSpacing(4);
    // The rows get a layout of their own inside the column. refreshRows can then append to it
    // freely while the column's stretch stays below the last row.
    rowsLayout_ = new QVBoxLayout;
    rowsLayout_->setContentsMargins(0, 0, 0, 0);
    rowsLayout_->setSpacing(4);
    zonesColumn->addLayout(rowsLayout_);
    zonesColumn->addStretch(1);
    zoneScroll_ = makeVerticalScroll();
    zoneScroll_->setAccessibleName(QStringLiteral("Zones"));
    zoneScroll_->setWidget(zones);
    // Lets the list take the viewport's width, so the rows stretch with the pane instead of
    // staying at their size hint.
    zoneScroll_->setWidgetResizable(true);
    plannerPane_ = new QWidget;
    auto* plannerColumn = new QVBoxLayout(plannerPane_);
    plannerColumn->setContentsMargins(0, 0, 0, 0);
    deferred_ = new FirstFrameDeferred(
        [this](QWidget* parent) {
            auto* strip = new MiscPlannerStrip([this](TimestampInstant slot) { usePlannerSlot(slot); }, parent);
            return static_cast<QWidget*>(strip);
        },
        plannerPlaceholder());
    // Content computed before the strip existed is waiting in plan_, so the strip is filled as
    // soon as it arrives. The cast holds because the factory above makes nothing but a
    // MiscPlannerStrip.
    connect(deferred_, &FirstFrameDeferred::ready, this, [this](QWidget* content) {
        strip_ = static_cast<MiscPlannerStrip*>(content);
        refreshPlanner();
    });
    plannerColumn->addWidget(deferred_);
    split_ = makeStackedPaneSplit();
    split_->addPane(zoneScroll_, AdaptivePanePosition::first, 0, 120);
    split_->addPane(plannerPane_, AdaptivePanePosition::last, 0, 120);
    return split_;
}

StatusLine* MiscTimeZoneView::buildStatusLine() {
    status_ = new StatusLine;
    return status_;
}

void MiscTimeZoneView::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (ChromeStyle::isRestyle(event)) recolor();
}

void MiscTimeZoneView::recolor() {
    // The icon is made in one fixed colour, so a new theme needs a new icon.
    add_->setIcon(vantrell::VantrellSymbols::icon(QStringLiteral("plus"), ChromeStyle::themed(VantrellThemeToken::text, this)));
}

MiscTimeZoneView::~MiscTimeZoneView() {
    // The popup's end must not reach the state through a screen half gone.
    if (picker_) {
        // The destroyed handler set in syncPicker would clear the showAdd flag. With it
        // disconnected the flag stays set, and a later view over the same state opens the popup
        // again.
        disconnect(picker_, nullptr, this, nullptr);
        delete picker_;
    }
}

TimestampInstant MiscTimeZoneView::now() const {
    // Whole milliseconds become seconds with a fraction: 1500 ms gives 1.5. Reading through clock_
    // keeps a stepped clock in force here too.
    return timestampInstant(static_cast<double>(clock_().toMSecsSinceEpoch()) / 1000.0);
}

// Read from the store on every call, not from shownZones_, so that an edit builds on the latest
// list even when the screen has not caught up with it.
MiscZoneList MiscTimeZoneView::zones() const {
    return MiscTimeZoneZones::read(storedString(defaults_, MiscPackKeys::timezoneZones, QString()), TimeZone::current());
}

bool MiscTimeZoneView::use24h() const { return storedBool(defaults_, MiscPackKeys::timezoneUse24h, true); }

bool MiscTimeZoneView::showPlanner() const { return storedBool(defaults_, MiscPackKeys::timezoneShowPlanner, true); }

bool MiscTimeZoneView::isLive() const { return Text::isLiveMoment(state_.input()); }

// The one place the list is written. The edits below read the list, change it and pass it here,
// and the rows follow when valueChanged brings a refresh.
void MiscTimeZoneView::writeZones(const MiscZoneList& zones) {
    defaults_.setValue(MiscPackKeys::timezoneZones, MiscTimeZoneZones::write(zones));
}

void MiscTimeZoneView::addZone(const std::string& identifier) {
    writeZones(MiscTimeZoneZones::added(zones(), identifier));
}

void MiscTimeZoneView::removeZone(const std::string& identifier) {
    writeZones(MiscTimeZoneZones::removed(zones(), identifier));
}

void MiscTimeZoneView::makeReferenceZone(const std::string& identifier) {
    writeZones(MiscTimeZoneZones::madeReference(zones(), identifier));
}

void MiscTimeZoneView::moveZone(const std::string& identifier, int delta) {
    // No list back means there is nothing to change, and the store is left alone. The row's menu
    // passes -1 for up and 1 for down whatever the row's place, so this is where an impossible
    // move ends.
    if (const std::optional<MiscZoneList> moved = MiscTimeZoneZones::moved(zones(), identifier, delta))
        writeZones(*moved);
}

void MiscTimeZoneView::usePlannerSlot(TimestampInstant slot) {
    // Written out in the zone the strip was last drawn for, which is the zone whose hours the user
    // clicked on.
    state_.setInput(Text::plannerSlotInput(slot, reference_));
}

// Takes everything the content depends on by value, the time included. The computation can then
// run on the pool without touching the widgets, the state or the settings.
Text::TimeZoneScreenInputs MiscTimeZoneView::readInputs() const {
    return {storedString(defaults_, MiscPackKeys::timezoneZones, QString()), state_.input(), now(), use24h(),
            showPlanner()};
}

void MiscTimeZoneView::refresh() {
    // A write made while refreshing (a toggle set to the stored value) must
    // not start a second pass over the same widgets.
    if (refreshing_) return;
    Text::TimeZoneScreenInputs inputs = readInputs();
    if (settled_) {
        showContent(Text::timeZoneScreenContent(std::move(inputs)));
        return;
    }
    // The first content reads the database's index and zone files and loads
    // ICU's formatters: on the pool, while the first frame shows the
    // controls. A refresh before it arrives supersedes the run.
    refreshing_ = true;
    // setChecked and showText may send change signals; with the flag up, a refresh they set off
    // returns at once.
    showControls(inputs);
    refreshing_ = false;
    // The work owns its snapshot, and the lambda is mutable so that the snapshot can be moved on
    // into the computation.
    firstLoad_->run(
        0, [inputs = std::move(inputs)]() mutable { return Text::timeZoneScreenContent(std::move(inputs)); },
        [this](Text::TimeZoneScreenContent content) {
            // Must be set before showContent, whose syncPicker call opens a waiting popup only on
            // a settled screen.
            settled_ = true;
            showContent(std::move(content));
        });
}

void MiscTimeZoneView::showControls(const Text::TimeZoneScreenInputs& inputs) {
    input_->showText(inputs.input);
    use24h_->setChecked(inputs.use24h);
    planner_->setChecked(inputs.showPlanner);
    plannerPane_->setVisible(inputs.showPlanner);
}

// Takes the content by value so that its larger parts can be moved into the members. Those are
// stored first because refreshPlanner and syncPicker read them, not the content. refreshing_ stays
// up until the popup is dealt with, since opening or closing it can change the ui state.
void MiscTimeZoneView::showContent(Text::TimeZoneScreenContent content) {
    refreshing_ = true;
    const Text::TimeZoneScreenInputs& inputs = content.inputs;
    reference_ = content.reference;
    shownZones_ = std::move(content.zones);
    moment_ = std::move(content.moment);
    plan_ = std::move(content.planner);
    shownUse24h_ = inputs.use24h;

    showControls(inputs);
    copyAll_->setCopyText(content.summary);
    // Without an error the old text is left in place and the line is just hidden.
    if (moment_.error) errorLine_->setError(*moment_.error);
    errorLine_->setVisible(moment_.error.has_value());
    refreshRows(content.rows, inputs.use24h);
    // A hidden planner is not filled. Turning its toggle on writes the setting, and the refresh
    // that follows fills it.
    if (inputs.showPlanner) refreshPlanner();
    StatusLineValues values;
    values.ok = std::move(content.status);
    values.trailing = Text::timeZoneTrailing;
    status_->setValues(values);
    syncPicker();
    refreshing_ = false;
}

// Matches rows to widgets by identifier. With A, B, C shown and C, A, D wanted, C and A are taken
// out of rowsById_ and updated, D is made, B is left over and deleted, and the layout is filled
// again as C, A, D.
void MiscTimeZoneView::refreshRows(const std::vector<TimeZoneRow>& rows, bool use24) {
    std::vector<MiscZoneRow*> order;
    order.reserve(rows.size());
    std::map<std::string, MiscZoneRow*> kept;
    const MiscZoneRow::Actions actions{
        [this](const std::string& id) { removeZone(id); },
        [this](const std::string& id) { makeReferenceZone(id); },
        [this](const std::string& id, int delta) { moveZone(id, delta); },
    };
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const TimeZoneRow& row = rows[i];
        MiscZoneRow* widget = nullptr;
        if (const auto found = rowsById_.find(row.identifier); found != rowsById_.end()) {
            widget = found->second;
            rowsById_.erase(found);
        } else {
            widget = new MiscZoneRow(row.identifier, actions);
        }
        // The first row is the reference and cannot be made one again, and a row can be removed
        // only while there are at least two. A single row therefore offers neither action.
        widget->setContent(row, i == 0, use24, rows.size() >= 2, i > 0);
        kept.emplace(row.identifier, widget);
        order.push_back(widget);
    }
    // Zones that left the list.
    for (auto& [id, widget] : rowsById_) delete widget;
    rowsById_ = std::move(kept);
    // Comparing pointers is enough: new rows are made before old ones are deleted, so a new row
    // cannot have the address of one in rowOrder_. A plain minute tick leaves the order equal and
    // the layout untouched.
    if (order != rowOrder_) {
        // addWidget appends, so taking every row out and adding it again gives the wanted order.
        // For a row just made the removal does nothing, and the adding gives it its parent.
        for (MiscZoneRow* widget : order) rowsLayout_->removeWidget(widget);
        for (MiscZoneRow* widget : order) rowsLayout_->addWidget(widget);
        rowOrder_ = std::move(order);
    }
}

// Called both when content arrives and when the strip is built, in whichever order these happen.
// The earlier call finds one half missing and returns; the later one fills the strip.
void MiscTimeZoneView::refreshPlanner() {
    if (!strip_ || !plan_) return;
    strip_->setContent(*plan_, reference_, moment_.at, shownUse24h_);
}

// A refresh made while the screen was hidden could not open the popup, so the check is made again
// now that it is visible.
void MiscTimeZoneView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    syncPicker();
}

void MiscTimeZoneView::syncPicker() {
    // A popup left open when the screen was last shown opens again once
    // this screen is on screen, under its own button, and knows its zones.
    if (ui_.showAdd() && !picker_ && isVisible() && settled_) {
        // The popup gets the zones as shown at this moment and keeps that list while it is open.
        picker_ = new MiscZonePicker(
            ui_.search(), shownZones_, [this](const QString& query) { ui_.setSearch(query); },
            [this](const std::string& id) { addZone(id); });
        // However the popup ends, this clears the pointer and the flag together. Were the flag
        // left set, the next refresh would open the popup again.
        connect(picker_, &QObject::destroyed, this, [this] {
            picker_ = nullptr;
            ui_.setShowAdd(false);
        });
        picker_->popUpUnder(add_);
    } else if (!ui_.showAdd() && picker_) {
        // picker_ is not cleared here; the destroyed handler does that when the popup is really
        // gone.
        picker_->close();
    }
}

}  // namespace tinkerdesk

#include "moc_MiscTimeZoneView.cpp"
