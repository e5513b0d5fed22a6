/*
 * Turns two shared state objects and one stored setting into a form with a result body below it.
 * Edits, tabs, samples and Today buttons do not touch the result themselves: they write to the
 * state, the options or the defaults store, whose change notices lead to refresh(). That reads all
 * inputs back, has dateCalcOutcome() compute a complete outcome for the last clock time and passes
 * it to showOutcome(), which picks a page of the stack and fills it. The constructor has to build
 * every widget before refresh() may run, and the stack's page order has to match the Page enum.
 */
#include "Tinkerdesk/MiscPack/MiscDateCalcView.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "Tinkerdesk/Chrome/ChromeStyle.h"
#include "Tinkerdesk/Chrome/ModeTabs.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/Chrome/ResultWidgets.h"
#include "Tinkerdesk/Chrome/StatusLine.h"
#include "Tinkerdesk/Chrome/ToolBarFlowLayout.h"
#include "Tinkerdesk/Chrome/ToolScreen.h"
#include "Tinkerdesk/MiscPack/MiscPackSettings.h"
#include "Tinkerdesk/Core/PackStates.h"
#include "VantrellUI/VantrellDefaults.h"
#include "VantrellUI/VantrellSymbols.h"
#include "VantrellUI/VantrellThemeStore.h"

namespace tinkerdesk {

namespace {

namespace Text = MiscPackText;
using Kind = MiscDateCalcOutcome::Kind;

// Passes the length along because a string_view need not end in a null byte; the QString holds its
// own converted copy.
QString qt(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// Auto-default is switched off so that, inside a dialog, Enter typed in a field does not press
// this button.
QPushButton* todayButton(QWidget* parent) {
    auto* button = new QPushButton(Text::dateCalcToday, parent);
    button->setToolTip(Text::dateCalcTodayHelp);
    button->setAutoDefault(false);
    return button;
}

// Adding the two widgets to the layout makes them children of the new row, so callers may create
// them without a parent. Only the left one has a stretch factor, so it takes the spare width while
// the right one keeps its own size.
QWidget* row(QWidget* left, QWidget* right, QWidget* parent) {
    auto* widget = new QWidget(parent);
    auto* layout = new QHBoxLayout(widget);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    layout->addWidget(left, 1, Qt::AlignVCenter);
    layout->addWidget(right, 0, Qt::AlignVCenter);
    return widget;
}

}  // namespace

// The state, options and defaults are held by reference and must outlive this view.
MiscDateCalcView::MiscDateCalcView(PackToolState& state, MiscDateCalcState& options,
                                   vantrell::VantrellDefaults& defaults, TickingClock::TimeSource now,
                                   QWidget* parent)
    : QWidget(parent), state_(state), options_(options), defaults_(defaults) {
    // Read before the inputs are built, since buildInputs() labels the first field according to
    // mode_.
    mode_ = readDateCalcMode(defaults_);
    auto* screen = new ToolScreen;

    screen->addContent(buildToolbar());
    screen->addContent(buildInputs());
    screen->addContent(buildResultArea(), 1);

    status_ = new StatusLine;
    screen->addContent(status_);

    // Three sources lead to the same refresh: the typed texts, the amount options and the stored
    // mode. A notice that arrives while the constructor is still running is dropped by the built_
    // check.
    connect(&state_, &PackToolState::changed, this, &MiscDateCalcView::refresh);
    connect(&options_, &MiscDateCalcState::changed, this, &MiscDateCalcView::refresh);
    MiscPackSettings::watch(defaults_, {MiscPackKeys::dateCalcMode}, this, [this] { refresh(); });

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    // Set before the clock is made, because the clock calls back during its construction and
    // refresh() would otherwise return without drawing anything.
    built_ = true;
    // The clock hands over its first time at once, which draws the first frame.
    clock_ = new MiscMinuteClock(
        [this](const QDateTime& time) {
            // Stored before refresh(), which gets its time through now(). Edits made between two
            // ticks are computed for this same stored time.
            shownTime_ = time;
            refresh();
        },
        screen, std::move(now), this);
    // The clock was given the screen as its content, so the clock is what goes into the outer
    // layout.
    outer->addWidget(clock_);
}

ToolBarRow* MiscDateCalcView::buildToolbar() {
    auto* bar = new ToolBarRow;
    std::vector<std::pair<MiscDateCalcMode, QString>> modes;
    for (const auto& entry : miscDateCalcModeTable) modes.emplace_back(entry.value, qt(entry.rawValue));
    // The tabs keep no mode of their own here: they read mode_ and report a click to setMode(), so
    // they show the new choice once refresh() has updated mode_.
    tabs_ = new ModeTabs(modes, ModeBinding<MiscDateCalcMode>{[this] { return mode_; },
                                                              [this](const MiscDateCalcMode& m) { setMode(m); }});
    bar->addLeading(tabs_);
    help_ = new QLabel;
    help_->setToolTip(Text::dateCalcHelp);
    help_->setAccessibleName(Text::dateCalcHelpLabel);
    help_->setAccessibleDescription(Text::dateCalcHelp);
    bar->addTrailing(help_);
    recolorHelp();
    return bar;
}

// Builds the rows for all modes at once. refresh() later hides those the current mode does not
// use, and their texts stay in the state, so switching modes back and forth loses nothing.
QWidget* MiscDateCalcView::buildInputs() {
    auto* inputs = new QWidget;
    auto* inputColumn = new QVBoxLayout(inputs);
    inputColumn->setContentsMargins(0, 0, 0, 0);
    inputColumn->setSpacing(4);
    first_ = new MiscLabeledField(Text::dateCalcFirstLabel(mode_), Text::dateCalcFirstPrompt,
                                  TextBinding{[this] { return state_.input(); },
                                              [this](const QString& text) { state_.setInput(text); }},
                                  Text::dateCalcLabelWidth);
    firstToday_ = todayButton(nullptr);
    // Writes the word "today" and not a date, so the text is read again against the current time
    // at each refresh and the result moves on after midnight.
    connect(firstToday_, &QPushButton::clicked, this, [this] { state_.setInput(Text::dateCalcTodayText); });
    inputColumn->addWidget(row(first_, firstToday_, inputs));

    second_ = new MiscLabeledField(Text::dateCalcSecondLabel, Text::dateCalcSecondPrompt,
                                   TextBinding{[this] { return state_.secondary(); },
                                               [this](const QString& text) { state_.setSecondary(text); }},
                                   Text::dateCalcLabelWidth);
    secondToday_ = todayButton(nullptr);
    connect(secondToday_, &QPushButton::clicked, this, [this] { state_.setSecondary(Text::dateCalcTodayText); });
    // Kept as a member because the whole row, button included, is shown or hidden with the mode.
    secondRow_ = row(second_, secondToday_, inputs);
    inputColumn->addWidget(secondRow_);
    inputColumn->addWidget(buildAmountRow(inputs));
    return inputs;
}

// The picker and the amount share one row. The picker's bool is the subtract flag itself: false
// stands for Add, true for Subtract.
QWidget* MiscDateCalcView::buildAmountRow(QWidget* inputs) {
    operation_ = new ModeTabs(std::vector<std::pair<bool, QString>>{{false, Text::dateCalcAdd},
                                                                    {true, Text::dateCalcSubtract}},
                              ModeBinding<bool>{[this] { return options_.subtract(); },
                                                [this](const bool& subtract) { options_.setSubtract(subtract); }});
    operation_->setAccessibleName(Text::dateCalcOperation);
    // The frame has a fixed width and a leading stretch, so the picker sits against its right edge
    // and the amount field starts at the same place whatever the picker's own width is: 184 for
    // the frame plus 8 of spacing.
    auto* operationFrame = new QWidget;
    operationFrame->setFixedWidth(Text::dateCalcOperationWidth);
    auto* operationLayout = new QHBoxLayout(operationFrame);
    operationLayout->setContentsMargins(0, 0, 0, 0);
    operationLayout->addStretch(1);
    operationLayout->addWidget(operation_);
    amount_ = new MiscLineEdit(TextBinding{[this] { return options_.amount(); },
                                           [this](const QString& text) { options_.setAmount(text); }});
    amount_->setPlaceholderText(Text::dateCalcAmountPrompt);
    amountRow_ = new QWidget(inputs);
    auto* amountLayout = new QHBoxLayout(amountRow_);
    amountLayout->setContentsMargins(0, 0, 0, 0);
    amountLayout->setSpacing(8);
    amountLayout->addWidget(operationFrame, 0, Qt::AlignVCenter);
    amountLayout->addWidget(amount_, 1, Qt::AlignVCenter);
    return amountRow_;
}

// Every body is made now, one shown at a time.
QStackedWidget* MiscDateCalcView::buildResultArea() {
    body_ = new QStackedWidget;
    empty_ = new QuietEmptyState(Text::dateCalcEmptySymbol, Text::dateCalcEmptyTitle);
    for (const Text::DateCalcSample& sample : Text::dateCalcSamples()) {
        // The sample is captured by value, so the link does not depend on the loop's reference.
        auto* link = new SampleLink(sample.title, [this, sample] { applySample(sample); });
        empty_->addAction(link);
        samples_.push_back(link);
    }
    // Pages are added in the order of the Page enum: emptyDate 0, emptySecond 1, error 2, between
    // 3, facts 4, age 5. page() and showOutcome() cast between index and enum, so a page inserted
    // or moved here needs the same change there.
    body_->addWidget(empty_);

    secondEmpty_ = new QuietEmptyState(Text::dateCalcSecondEmptySymbol, Text::dateCalcSecondEmptyTitle);
    secondSamples_.push_back(new SampleLink(Text::dateCalcToday, [this] { state_.setSecondary(Text::dateCalcTodayText); }));
    // The date is worked out at the click, not when the link is made, so a window left open over
    // New Year offers the new year's end. Unlike "today" it is written as a fixed text, for
    // example 2026-12-31 during 2026.
    secondSamples_.push_back(new SampleLink(Text::dateCalcEndOfYear, [this] {
        state_.setSecondary(Text::dateCalcEndOfYearText(this->now(), zone()));
    }));
    for (SampleLink* link : secondSamples_) secondEmpty_->addAction(link);
    body_->addWidget(secondEmpty_);

    auto* errorPage = new QWidget;
    auto* errorColumn = new QVBoxLayout(errorPage);
    errorColumn->setContentsMargins(0, 0, 0, 0);
    error_ = new MiscErrorLine;
    errorColumn->addWidget(error_);
    errorColumn->addStretch(1);
    body_->addWidget(errorPage);

    body_->addWidget(makeResultPage(between_, QStringLiteral("Difference"), QStringLiteral("Totals")));
    body_->addWidget(makeResultPage(facts_, QStringLiteral("Date"), QStringLiteral("Date")));
    body_->addWidget(makeResultPage(age_, QStringLiteral("Age"), QStringLiteral("Age")));
    return body_;
}

// Fills the given ResultPage with pointers to the widgets it makes; the scroll area returned is
// also page.page, which showOutcome() selects by pointer. The card starts without rows, as
// showRows() makes them on demand, and the names given here are starting values that an outcome
// can replace.
QWidget* MiscDateCalcView::makeResultPage(ResultPage& page, const QString& axName, const QString& cardTitle) {
    QScrollArea* scroll = makeVerticalScroll();
    scroll->setAccessibleName(axName);
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    page.headline = new MiscHeadline(axName);
    page.card = new MiscCard(cardTitle);
    column->addWidget(page.headline);
    column->addWidget(page.card);
    column->addStretch(1);
    // Called after the content has its layout, as QScrollArea needs in order to size and show the
    // content properly.
    scroll->setWidget(content);
    page.page = scroll;
    return scroll;
}

// Reuses row widgets by position: slot i belongs to the i-th row of the outcome, and a DataRow is
// created only when that position first needs the given look.
void MiscDateCalcView::showRows(ResultPage& page, const std::vector<MiscPackText::Row>& rows) {
    // Grown before the loop takes references into the vector, since a resize may move its
    // elements.
    if (page.slots_.size() < rows.size()) page.slots_.resize(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const MiscPackText::Row& r = rows[i];
        ResultPage::Slot& slot = page.slots_[i];
        // A reference to the slot's pointer, so the assignment below stores the new widget in the
        // slot and the next call finds it.
        DataRow*& shown = r.code ? slot.code : slot.plain;
        if (!shown) {
            shown = new DataRow(r.label, r.value, DataRow::Layout::inlined(Text::dateCalcRowLabelWidth), r.code,
                                r.info);
            // The other look of the same row, when there is one, sits in its place.
            DataRow* other = r.code ? slot.plain : slot.code;
            // A second look has to go next to the first, not at the end of the card. If the
            // monospaced look is at layout index 2, the plain one is inserted at 3; with one of
            // the two hidden, the row keeps its place.
            QVBoxLayout* layout = page.card->card()->contentLayout();
            if (other) layout->insertWidget(layout->indexOf(other) + 1, shown);
            else page.card->addRow(shown);
        }
        shown->setValue(r.value);
        shown->setVisible(true);
        // The two looks of a slot must not show together, or the same row would appear twice.
        if (DataRow* other = r.code ? slot.plain : slot.code) other->setVisible(false);
    }
}

// Valid only once the stack has been filled, since an empty QStackedWidget reports index -1, which
// is no Page value.
MiscDateCalcView::Page MiscDateCalcView::page() const { return static_cast<Page>(body_->currentIndex()); }

MiscHeadline* MiscDateCalcView::headline() const {
    switch (page()) {
    case Page::between: return between_.headline;
    case Page::facts: return facts_.headline;
    case Page::age: return age_.headline;
    default: return nullptr;
    }
}

MiscCard* MiscDateCalcView::card() const {
    switch (page()) {
    case Page::between: return between_.card;
    case Page::facts: return facts_.card;
    case Page::age: return age_.card;
    default: return nullptr;
    }
}

// Gives at most one widget per slot, in slot order, and an empty list on the two empty pages and
// the error page.
std::vector<DataRow*> MiscDateCalcView::rows() const {
    const ResultPage* shown = nullptr;
    switch (page()) {
    case Page::between: shown = &between_; break;
    case Page::facts: shown = &facts_; break;
    case Page::age: shown = &age_; break;
    default: return {};
    }
    std::vector<DataRow*> list;
    for (const ResultPage::Slot& slot : shown->slots_) {
        // isHidden() tests the row's own flag, whereas isVisible() would also be false for each
        // row while the window itself is not shown.
        if (slot.code && !slot.code->isHidden()) list.push_back(slot.code);
        else if (slot.plain && !slot.plain->isHidden()) list.push_back(slot.plain);
    }
    return list;
}

// Asked for on each call and not stored, so the view holds no zone of its own that could go out of
// date.
TimeZone MiscDateCalcView::zone() const { return TimeZone::current(); }

// Uses the clock's last time and falls back to the system clock only while none has been
// delivered. Dividing by 1000.0 keeps the fraction of a second: 1500 ms becomes 1.5.
TimestampInstant MiscDateCalcView::now() const {
    const QDateTime time = shownTime_.isValid() ? shownTime_ : QDateTime::currentDateTimeUtc();
    return timestampInstant(static_cast<double>(time.toMSecsSinceEpoch()) / 1000.0);
}

// Written at once; the store's valueChanged refreshes every window showing the tool.
void MiscDateCalcView::setMode(MiscDateCalcMode mode) { writeDateCalcMode(defaults_, mode); }

// Each setter can set off a refresh of its own, so an outcome may be computed from a partly
// applied sample before the last one settles it. A sample without a second date or amount leaves
// what the user typed there.
void MiscDateCalcView::applySample(const MiscPackText::DateCalcSample& sample) {
    setMode(sample.mode);
    state_.setInput(sample.first);
    if (sample.second) state_.setSecondary(*sample.second);
    if (sample.amount) {
        options_.setAmount(*sample.amount);
        // A sample's amount is meant to be added, so a Subtract left over from earlier use is
        // cleared.
        options_.setSubtract(false);
    }
}

void MiscDateCalcView::refresh() {
    if (!built_) return;
    // Must come before tabs_->refresh(), because the tabs read mode_ through their binding.
    mode_ = readDateCalcMode(defaults_);
    tabs_->refresh();
    const QString firstLabel = Text::dateCalcFirstLabel(mode_);
    first_->labelView()->setText(firstLabel);
    first_->field()->setAccessibleName(firstLabel);
    first_->showText(state_.input());
    secondRow_->setVisible(mode_ == MiscDateCalcMode::between);
    amountRow_->setVisible(mode_ == MiscDateCalcMode::add);
    second_->showText(state_.secondary());
    operation_->refresh();
    amount_->showText(options_.amount());
    amount_->setAccessibleName(Text::dateCalcAmountLabel(options_.subtract()));

    // The braces fill MiscDateCalcInputs by position: mode, first, second, amount, subtract. Three
    // neighbouring members are QStrings, so swapping them would still compile. All are passed in
    // every mode, including the texts of hidden rows.
    outcome_ = Text::dateCalcOutcome({mode_, state_.input(), state_.secondary(), options_.amount(), options_.subtract()},
                                     now(), zone());
    showOutcome();
}

// The empty and error kinds return early, so only a result gets to the page selection at the end.
// The status line is hidden for the empty kinds and has to be shown again explicitly for the
// others.
void MiscDateCalcView::showOutcome() {
    switch (outcome_.kind) {
    case Kind::emptyDate:
        body_->setCurrentIndex(static_cast<int>(Page::emptyDate));
        status_->setVisible(false);
        return;
    case Kind::emptySecond:
        body_->setCurrentIndex(static_cast<int>(Page::emptySecond));
        status_->setVisible(false);
        return;
    case Kind::error:
        error_->setError(outcome_.message);
        body_->setCurrentIndex(static_cast<int>(Page::error));
        // The error message goes in the third position and a result's status text in the first;
        // the trailing text is fourth in both cases.
        status_->setValues({std::nullopt, std::nullopt, outcome_.message, outcome_.trailing});
        status_->setVisible(true);
        return;
    case Kind::result: break;
    }
    // Any mode other than between and age uses the facts page, so its headline name and card title
    // are set from the outcome each time.
    ResultPage& shown = mode_ == MiscDateCalcMode::between ? between_
                        : mode_ == MiscDateCalcMode::age   ? age_
                                                           : facts_;
    if (shown.headline->accessibleName() != outcome_.headlineAxName) shown.headline->setAxName(outcome_.headlineAxName);
    shown.headline->setValue(outcome_.headline, outcome_.caption);
    shown.card->header()->setTitle(outcome_.cardTitle);
    showRows(shown, outcome_.rows);
    body_->setCurrentWidget(shown.page);
    status_->setValues({outcome_.status, std::nullopt, std::nullopt, outcome_.trailing});
    status_->setVisible(true);
}

// A pixmap has its colour and resolution fixed when drawn, so it is rendered from the current
// theme colour and pixel ratio on each call.
void MiscDateCalcView::recolorHelp() {
    help_->setPixmap(vantrell::VantrellSymbols::pixmap(
        // The way to the syntax help: a graphic at 3:1, which the tertiary colour misses.
        QStringLiteral("questionmark.circle"), 14, ChromeStyle::themed(vantrell::VantrellThemeToken::textSecondary, this),
        vantrell::VantrellSymbols::Weight::regular, devicePixelRatioF()));
}

void MiscDateCalcView::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // A palette change may arrive before buildToolbar() has made the label, hence the null check.
    if (event->type() == QEvent::PaletteChange && help_) recolorHelp();
}

}  // namespace tinkerdesk

#include "moc_MiscDateCalcView.cpp"
