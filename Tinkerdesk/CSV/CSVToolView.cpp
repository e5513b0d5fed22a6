/*
 * Builds the CSV screen and keeps it in step with CSVState, which holds the values the widgets
 * show. A control's signal calls a setter on the state; the state's changed() signal leads to
 * refresh(), and outputChanged() leads to showOutput(), which fills the result pane, the error,
 * the status line and the grid. The constructor makes the widgets and the compute before it calls
 * either method, since both use them without null checks. The grid alone is made later, so
 * showTable() runs both on new output and once the grid is ready.
 */
#include "Tinkerdesk/CSV/CSVToolView.h"

#include <QCheckBox>
#include <QComboBox>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <utility>
#include <vector>

#include "Tinkerdesk/Chrome/AdaptiveSplit.h"
#include "Tinkerdesk/Chrome/DataTableView.h"
#include "Tinkerdesk/Chrome/ModeTabs.h"
#include "Tinkerdesk/Panes/PackScreenParts.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/Chrome/StatusLine.h"
#include "Tinkerdesk/Chrome/ToolBarFlowLayout.h"
#include "Tinkerdesk/Chrome/ToolFirstFrame.h"
#include "Tinkerdesk/Panes/ToolPanes.h"
#include "Tinkerdesk/Chrome/ToolScreen.h"
#include "Tinkerdesk/Chrome/ValueViews.h"
#include "Tinkerdesk/LiveCompute/LiveUTF8.h"
#include "Tinkerdesk/Chrome/TextPackControls.h"

namespace tinkerdesk {

namespace Text = CSVText;
using LiveUTF8::qt;

namespace {

// The toggled signal fires for setChecked() as well as for clicks, so a value read from the state
// has to be shown through showChecked().
QCheckBox* makeToggle(const QString& title, const QString& help, std::function<void(bool)> write) {
    auto* toggle = new QCheckBox(title);
    if (!help.isEmpty()) toggle->setToolTip(help);
    QObject::connect(toggle, &QCheckBox::toggled, toggle, [write = std::move(write)](bool on) { write(on); });
    return toggle;
}

// Shows a value from the state without sending it back: unblocked, setChecked() would emit toggled
// and run the write function given to makeToggle().
void showChecked(QCheckBox* toggle, bool on) {
    if (toggle->isChecked() == on) return;
    const QSignalBlocker quiet(toggle);
    toggle->setChecked(on);
}

}  // namespace

CSVToolView::CSVToolView(CSVState& state, QWidget* parent) : QWidget(parent), state_(state) {
    auto* screen = PackScreenParts::makeScreen(this);

    screen->addContent(buildToolbar());
    screen->addContent(buildSplit(), 1);
    screen->addContent(buildStatusLine());

    // Has to be set before refresh() runs, which asks compute_->working() without a null check.
    compute_ = liveCompute(state_, this);
    connect(compute_, &LiveComputeBase::workingChanged, this, &CSVToolView::refresh);
    connect(&state_, &CSVState::outputChanged, this, &CSVToolView::showOutput);
    connect(&state_, &CSVState::changed, this, &CSVToolView::refresh);
    showOutput();
    refresh();
}

CSVToolView::~CSVToolView() = default;

ToolBarRow* CSVToolView::buildToolbar() {
    auto* toolbar = new ToolBarRow;
    std::vector<std::pair<CSVDirection, QString>> directions;
    for (CSVDirection direction : allCSVDirections) directions.emplace_back(direction, Text::directionTitle(direction));
    modeTabs_ = new ModeTabs(std::move(directions),
                             ModeBinding<CSVDirection>{[this] { return state_.direction(); },
                                                       [this](const CSVDirection& d) { state_.setDirection(d); }});
    modeTabs_->setAccessibleName(Text::directionLabel);
    toolbar->addLeading(modeTabs_);
    delimiter_ = PackScreenParts::makePicker(Text::delimiterTitle, Text::delimiterTitle);
    // QComboBox emits activated when the user picks an entry and not when code sets the index, so
    // the selection made in refresh() does not come back here as a choice.
    connect(delimiter_, &QComboBox::activated, this, [this](int index) {
        if (!pickerDirection_) return;
        // The index counts in the list the picker was filled with, so the choices are looked up by
        // pickerDirection_ and not by the state's present direction.
        const std::vector<CSVDelimiter> choices = Text::delimiterChoices(*pickerDirection_);
        if (index >= 0 && index < static_cast<int>(choices.size()))
            state_.setDelimiter(choices[static_cast<std::size_t>(index)]);
    });
    toolbar->addLeading(delimiter_);
    hasHeader_ = makeToggle(Text::headerRowTitle, {}, [this](bool on) { state_.setHasHeader(on); });
    inferTypes_ = makeToggle(Text::inferTypesTitle, Text::inferTypesHelp, [this](bool on) { state_.setInferTypes(on); });
    flatten_ = makeToggle(Text::flattenTitle, Text::flattenHelp, [this](bool on) { state_.setFlatten(on); });
    toolbar->addLeading(hasHeader_);
    toolbar->addLeading(inferTypes_);
    toolbar->addLeading(flatten_);
    workingLabel_ = new WorkingLabel;
    toolbar->addTrailing(workingLabel_);
    swap_ = makeTextPackSwapButton([this] { state_.swap(); });
    toolbar->addTrailing(swap_);
    return toolbar;
}

// Titles, labels and languages are those of the direction at build time; refresh() sets them anew
// later. The outer split holds the input beside a nested split with the text result and the table.
AdaptiveSplit* CSVToolView::buildSplit() {
    const CSVDirection direction = state_.direction();
    InputPaneOptions inputOptions;
    inputOptions.axLabel = Text::inputAccessibleLabel(direction);
    inputOptions.language = Text::inputLanguage(direction);
    inputOptions.tool = Tool::csv;
    input_ = new InputPane(Text::inputTitle(direction),
                           TextBinding{[this] { return state_.input(); },
                                       [this](const QString& text) { state_.setInput(text); }},
                           std::move(inputOptions));
    OutputPaneOptions outputOptions;
    outputOptions.axLabel = Text::outputAccessibleLabel(direction);
    outputOptions.language = Text::outputLanguage(direction);
    outputOptions.primary = true;
    outputOptions.tool = Tool::csv;
    output_ = new OutputPane(Text::outputTitle(direction), std::move(outputOptions));

    auto* tablePane = new QWidget;
    auto* tableLayout = new QVBoxLayout(tablePane);
    tableLayout->setContentsMargins(0, 0, 0, 0);
    tableLayout->setSpacing(4);
    tableHeader_ = new PaneHeader(Text::tableTitle, Text::tableDetail(state_.output().table));
    tableLayout->addWidget(tableHeader_);
    // table_ stays null until this factory runs. Results that arrive before then are not queued:
    // the ready signal calls showTable(), which reads the latest one from the state.
    deferredTable_ = new FirstFrameDeferred(
        [this](QWidget* parent) {
            table_ = new DataTableView(parent);
            return table_;
        },
        new QWidget);
    connect(deferredTable_, &FirstFrameDeferred::ready, this, [this] { showTable(); });
    tableLayout->addWidget(new EditorBox(deferredTable_), 1);

    AdaptiveSplit* result = makeStackedPaneSplit();
    result->addPane(output_, AdaptivePanePosition::first, 0, 120);
    result->addPane(tablePane, AdaptivePanePosition::last, 0, 120);
    split_ = new AdaptiveSplit(sideBySideWidth);
    split_->addPane(input_, AdaptivePanePosition::first, 240, 120);
    split_->addPane(result, AdaptivePanePosition::last, 280, 248);
    return split_;
}

StatusLine* CSVToolView::buildStatusLine() {
    status_ = new StatusLine;
    return status_;
}

// Refills the picker when the direction differs from the one it lists; pickerDirection_ starts
// empty, so the first call fills it. Clearing drops the selected entry, so refresh() selects one
// after this call.
void CSVToolView::fillDelimiterPicker(CSVDirection direction) {
    if (pickerDirection_ == direction) return;
    pickerDirection_ = direction;
    const QSignalBlocker quiet(delimiter_);
    delimiter_->clear();
    for (CSVDelimiter delimiter : Text::delimiterChoices(direction)) delimiter_->addItem(Text::delimiterLabel(delimiter));
}

void CSVToolView::showOutput() {
    const CSVResult& result = state_.output();
    output_->setText(qt(result.output), result.output.size());
    tableHeader_->setDetail(Text::tableDetail(result.table));
    input_->setError(result.error);
    status_->setValues(Text::statusValues(result));
    showTable();
}

void CSVToolView::showTable() {
    if (!table_) return;
    const DataTable& table = state_.output().table;
    // Tables are compared by value: a new result with an equal table leaves the grid untouched.
    if (shownTable_ && *shownTable_ == table) return;
    // The grid gets a copy of its own, because the state's output can be replaced while the grid
    // still shows the old table.
    shownTable_ = std::make_shared<const DataTable>(table);
    table_->setTable(shownTable_);
}

void CSVToolView::refresh() {
    const CSVDirection direction = state_.direction();
    modeTabs_->refresh();
    fillDelimiterPicker(direction);
    const std::vector<CSVDelimiter> choices = Text::delimiterChoices(direction);
    const CSVDelimiter shown = Text::shownDelimiter(direction, state_.delimiter());
    // Positions match because the picker was filled from the same list for the same direction just
    // above. If the shown delimiter is not among the choices, the selection stays as it is.
    for (std::size_t i = 0; i < choices.size(); ++i)
        if (choices[i] == shown) PackScreenParts::select(delimiter_, static_cast<int>(i));
    // The switches of the other direction are hidden and keep their values.
    hasHeader_->setVisible(Text::showsReadSwitches(direction));
    inferTypes_->setVisible(Text::showsReadSwitches(direction));
    flatten_->setVisible(Text::showsFlatten(direction));
    // Hidden switches are brought up to date too, so they are right when a change of direction
    // shows them again.
    showChecked(hasHeader_, state_.hasHeader());
    showChecked(inferTypes_, state_.inferTypes());
    showChecked(flatten_, state_.flatten());
    workingLabel_->setVisible(compute_->working());
    swap_->setEnabled(Text::swapEnabled(state_.output(), compute_->working()));

    input_->setTitle(Text::inputTitle(direction), Text::inputAccessibleLabel(direction));
    input_->setLanguage(Text::inputLanguage(direction));
    input_->refresh();
    output_->setTitle(Text::outputTitle(direction), Text::outputAccessibleLabel(direction));
    output_->setLanguage(Text::outputLanguage(direction));
}

}  // namespace tinkerdesk

#include "moc_CSVToolView.cpp"
