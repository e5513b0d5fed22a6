/*
 * Builds the pivot screen and keeps it in step with the state. The controls hold no choices of
 * their own: they read them through getters and write them through the state's setters.
 * recompute() packs the document revision and the choices into a Key, starts a background run if
 * that key is new, and hands the outcome to the state's apply(). refresh() then copies the state
 * into the widgets, using stored revisions to skip costly updates.
 */
#include "Tinkerdesk/CSVPack/CSVPivotToolView.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>

#include "Tinkerdesk/CSVPack/CSVPackControls.h"
#include "Tinkerdesk/CSVPack/CSVPackDocument.h"
#include "Tinkerdesk/CSVPack/CSVPackLayout.h"
#include "Tinkerdesk/CSVPack/CSVPackPanes.h"
#include "Tinkerdesk/CSVPack/CSVPivotToolState.h"
#include "Tinkerdesk/Chrome/AdaptiveSplit.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/Chrome/StatusLine.h"
#include "Tinkerdesk/Chrome/ToolFirstFrame.h"
#include "Tinkerdesk/Chrome/ToolBarFlowLayout.h"
#include "Tinkerdesk/Panes/ToolPanes.h"
#include "Tinkerdesk/Chrome/ToolScreen.h"
#include "Tinkerdesk/Chrome/ValueViews.h"
#include "Tinkerdesk/Core/PackStates.h"
#include "Tinkerdesk/Chrome/PackOptionsMenu.h"
#include "Tinkerdesk/Panes/PackScreenParts.h"

namespace tinkerdesk {

namespace {

// The UTF-8 size of the text the current table was parsed from: known
// without measuring a text of many megabytes on the GUI thread again.
std::size_t parsedBytes(const CSVPackDocument& doc) {
    // Without a parse key there is no measured text, and the size counts as 0.
    return doc.parsed().key ? doc.parsed().key->textBytes : 0;
}

// A picker with its title before it, so the toolbar reads "Sum of Amount".
QWidget* titled(const QString& title, QWidget* picker) {
    // Created without a parent, like the label: the layout makes the label and the picker children
    // of the row, and the row itself is left for the toolbar to adopt.
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    auto* label = new QLabel(title);
    HintForeground::apply(label);
    layout->addWidget(label);
    layout->addWidget(picker);
    return row;
}

}  // namespace

// The widgets come first and the wiring last, since refresh() and recompute() use nearly all of
// them. compute_ already exists by then because the initialiser list creates it.
CSVPivotToolView::CSVPivotToolView(PackToolState& base, CSVPivotToolState& state, CSVPackDocument& doc,
                                   QWidget* parent)
    : QWidget(parent), base_(base), state_(state), doc_(doc), compute_(new CSVPackCompute<Key>(this)) {
    auto* screen = PackScreenParts::makeScreen(this);

    auto* toolbar = new ToolBarRow;
    // The lambdas read and write the state directly, so a choice changed elsewhere, such as by a
    // suggestion, shows at the next refresh().
    rows_ = new CSVPackColumnsMenu(QStringLiteral("Rows"), QStringLiteral("None"),
                                   [this] { return state_.options().rowFields; },
                                   [this](std::vector<std::int64_t> fields) { state_.setRowFields(std::move(fields)); });
    rows_->setToolTip(QStringLiteral("Group by these columns (one output row per combination)"));
    toolbar->addLeading(rows_);
    column_ = new CSVPackColumnPicker(
        QStringLiteral("Columns"), [this] { return state_.options().columnField; },
        [this](std::optional<std::int64_t> field) { state_.setColumnField(field); }, true, QStringLiteral("None"));
    column_->setToolTip(QStringLiteral("Optional: one output column per distinct value"));
    toolbar->addLeading(titled(QStringLiteral("Columns"), column_));
    aggregate_ = PackScreenParts::makePicker(QStringLiteral("Aggregate"), QStringLiteral("Aggregate"));
    // Items are added in array order, so a combo index is also an index into
    // allCSVPivotAggregates. The handler below and refresh() both depend on that.
    for (CSVPivotAggregate aggregate : allCSVPivotAggregates) aggregate_->addItem(CSVPivotText::aggregateTitle(aggregate));
    // activated comes only from the user, not from setCurrentIndex, so a selection made by code
    // isn't written back to the state as a choice.
    connect(aggregate_, &QComboBox::activated, this, [this](int index) {
        // The lower bound matters as much as the upper: -1, Qt's index for no item, would turn
        // into a huge number in the cast to size_t.
        if (index >= 0 && index < static_cast<int>(allCSVPivotAggregates.size()))
            state_.setAggregate(allCSVPivotAggregates[static_cast<std::size_t>(index)]);
    });
    toolbar->addLeading(aggregate_);
    value_ = new CSVPackColumnPicker(
        QStringLiteral("of"), [this] { return state_.options().valueField; },
        [this](std::optional<std::int64_t> field) { state_.setValueField(field); }, true, QStringLiteral("Rows"));
    value_->setToolTip(QStringLiteral("The value field (Count without one counts rows)"));
    toolbar->addLeading(titled(QStringLiteral("of"), value_));

    workingLabel_ = new WorkingLabel;
    toolbar->addTrailing(workingLabel_);
    options_ = new PackOptionsMenu(QStringLiteral("Options"));
    options_->addToggle(QStringLiteral("Totals"), [this] { return state_.options().totals; },
                        [this](bool on) { state_.setTotals(on); });
    options_->addToggle(QStringLiteral("Sort Groups"), [this] { return state_.options().sortGroups; },
                        [this](bool on) { state_.setSortGroups(on); });
    options_->addSeparator();
    addCSVPackOutputDelimiters(*options_, state_);
    toolbar->addTrailing(options_);
    screen->addContent(toolbar);

    input_ = new CSVPackInputPane(QStringLiteral("CSV"), base_, CSVPackInputPane::Text::input, doc_, Tool::csvPivot);
    // The result grid comes the frame after a tool switch.
    deferred_ = deferredCSVPackResultPane(result_, QStringLiteral("Pivot"), QStringLiteral("pivot"),
                                          QStringLiteral("Paste, open or drop a CSV file"), QStringLiteral("rotate.right"),
                                          Tool::csvPivot, this, [this] {
                                              // The new pane has shown nothing yet. With the state
                                              // at revision 3, resetting to 0 makes the refresh()
                                              // below hand over that output; at revision 0 no
                                              // output has been applied, and there is nothing to
                                              // hand over.
                                              shownOutput_ = 0;
                                              refresh();
                                          });
    // Both panes must exist before this call, which also supplies the status line that refresh()
    // writes to.
    split_ = CSVPackLayout::addBody(screen, 620, {input_, 260, 120}, {deferred_, 320, 120}, status_);

    // Comes last because the callbacks given here reach into the controls, the panes and the
    // status line.
    followCSVPackScreen(this, doc_, state_, compute_, [this] { recompute(); }, [this] { refresh(); });
}

CSVPivotToolView::~CSVPivotToolView() = default;

// A pending suggestion counts as work, since recompute() starts no run until it has arrived.
bool CSVPivotToolView::working() const { return compute_->working() || state_.awaitingSuggestion(); }

void CSVPivotToolView::recompute() {
    // Choices about to be replaced by a suggestion are not worth a run.
    if (state_.awaitingSuggestion()) return;
    // The key names everything the result depends on. apply() emits changed(), which can lead back
    // here, and the comparison below then keeps a finished run from starting the same one again.
    const Key key{doc_.revision(), state_.options(), state_.outputDelimiter()};
    if (compute_->key() == key) return;
    // A new table's suggestion was made within the engine's quiet period,
    // which counts from the parse: its time is not waited again.
    if (!compute_->key() || compute_->key()->revision != key.revision) compute_->quietSince(doc_.publishedAt());
    // The quiet period is set before this call so that it applies to this run. The job captures
    // the table, options and delimiter by value, so later edits in the GUI can't alter its input;
    // only the last callback touches the state.
    compute_->update(
        key, parsedBytes(doc_),
        [table = doc_.table(), options = key.options, delimiter = key.delimiter](const CancellationToken& token) {
            return CSVPivotToolState::compute(table, options, delimiter, token);
        },
        [this](CSVPivotToolState::Computed computed) { state_.apply(std::move(computed)); });
}

void CSVPivotToolView::refresh() {
    const CSVPivotOptions& options = state_.options();
    // The column controls rebuild their items only for a new parse.
    if (shownHeader_ != doc_.revision() + 1) {
        // Stored as the revision plus one, so the initial 0 means no header was shown. At revision
        // 0 the test compares 0 with 1, and the first refresh still fills the pickers.
        shownHeader_ = doc_.revision() + 1;
        const CSVPackHeader header = csvPackHeader(doc_.table());
        rows_->setHeader(header);
        column_->setHeader(header);
        value_->setHeader(header);
    }
    // Called after the headers are set, so that a choice is matched against the current columns.
    // These calls run on each refresh, because choices change without a new parse.
    rows_->refresh();
    column_->refresh();
    value_->refresh();
    // The reverse of the handler's mapping: finds the index whose aggregate equals the current
    // one.
    for (std::size_t k = 0; k < allCSVPivotAggregates.size(); ++k)
        if (allCSVPivotAggregates[k] == options.aggregate) PackScreenParts::select(aggregate_, static_cast<int>(k));
    // Parsing is tested separately because working() covers only the pivot run and the suggestion.
    workingLabel_->setVisible(working() || doc_.parsing());
    options_->refresh();

    // Until the deferred pane exists, shownOutput_ stays behind and the output waits in the state.
    // Afterwards the pane is set only for a new revision, not when, say, a toggle merely changes a
    // choice.
    if (result_ && shownOutput_ != state_.outputRevision()) {
        shownOutput_ = state_.outputRevision();
        result_->setOutput(state_.output());
    }
    StatusLineValues values;
    values.ok = CSVPivotText::statusOk(state_.output(), state_.result(), options.columnField.has_value());
    // Two separate sources of failure: the document's parse error here, and below it the message
    // of a pivot that failed on a table that did parse.
    values.error = doc_.parsed().error;
    if (state_.output().error) values.errorText = QString::fromStdString(*state_.output().error);
    values.trailing = doc_.formatSummary();
    status_->setValues(values);
}

}  // namespace tinkerdesk

#include "moc_CSVPivotToolView.cpp"
