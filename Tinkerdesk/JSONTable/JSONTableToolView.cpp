/*
 * Lays out a toolbar, a split with the JSON input beside the table, and a status line, all over
 * one JSONTableState. Edits go to the state's setters, and the state's signals come back to two
 * slots: showOutput() redraws the result, refresh() brings the controls into line. The constructor
 * builds every part before it connects and calls these slots, because they use the widgets without
 * null checks; only the grid may still be missing.
 */
#include "Tinkerdesk/JSONTable/JSONTableToolView.h"

#include <QCheckBox>
#include <QSignalBlocker>
#include <QStackedLayout>
#include <QVBoxLayout>

#include "Tinkerdesk/Chrome/AdaptiveSplit.h"
#include "Tinkerdesk/Chrome/DataTableView.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/Chrome/StatusChips.h"
#include "Tinkerdesk/Chrome/StatusLine.h"
#include "Tinkerdesk/Chrome/ToolBarFlowLayout.h"
#include "Tinkerdesk/Panes/ToolPanes.h"
#include "Tinkerdesk/Chrome/ToolScreen.h"
#include "Tinkerdesk/Chrome/ValueViews.h"
#include "Tinkerdesk/LiveCompute/LiveUTF8.h"
#include "Tinkerdesk/Foundation/Pasteboard.h"

namespace tinkerdesk {

namespace Text = JSONTableText;

JSONTableToolView::JSONTableToolView(JSONTableState& state, QWidget* parent) : QWidget(parent), state_(state) {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* screen = new ToolScreen(this);
    outer->addWidget(screen);

    screen->addContent(buildToolbar());
    screen->addContent(buildSplit(), 1);
    screen->addContent(buildStatusLine());

    // Must exist before the first refresh(), which asks it whether a run is under way.
    compute_ = liveCompute(state_, this);
    connect(compute_, &LiveComputeBase::workingChanged, this, &JSONTableToolView::refresh);
    connect(&state_, &JSONTableState::outputChanged, this, &JSONTableToolView::showOutput);
    connect(&state_, &JSONTableState::changed, this, &JSONTableToolView::refresh);
    // The state can already hold an output when the view is made, and no signal repeats it, so
    // both slots are run once by hand.
    showOutput();
    refresh();
}

JSONTableToolView::~JSONTableToolView() = default;

ToolBarRow* JSONTableToolView::buildToolbar() {
    auto* toolbar = new ToolBarRow;
    // A new check box is unticked while the state's flatten starts as true; the first refresh()
    // ticks it.
    flatten_ = new QCheckBox(Text::flattenTitle);
    connect(flatten_, &QCheckBox::toggled, this, [this](bool on) { state_.setFlatten(on); });
    toolbar->addLeading(flatten_);
    workingLabel_ = new WorkingLabel;
    toolbar->addTrailing(workingLabel_);
    copyCSV_ = makeTitledChromeButton(Text::copyCSVSymbol, Text::copyCSVTitle, {}, [this] { copyCSV(); });
    toolbar->addTrailing(copyCSV_);
    copyMarkdown_ = makeTitledChromeButton(Text::copyMarkdownSymbol, Text::copyMarkdownTitle, {}, [this] { copyMarkdown(); });
    toolbar->addTrailing(copyMarkdown_);
    return toolbar;
}

AdaptiveSplit* JSONTableToolView::buildSplit() {
    split_ = new AdaptiveSplit(Text::sideBySideWidth);
    InputPaneOptions inputOptions;
    inputOptions.axLabel = Text::inputAccessibleLabel;
    inputOptions.language = SyntaxLanguage::json;
    inputOptions.tool = Tool::jsonTable;
    input_ = new InputPane(Text::inputTitle,
                           TextBinding{[this] { return state_.input(); },
                                       [this](const QString& text) { state_.setInput(text); }},
                           std::move(inputOptions));
    split_->addPane(input_, AdaptivePanePosition::first, 240, 120);

    auto* side = new QWidget;
    auto* column = new QVBoxLayout(side);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    header_ = new PaneHeader(Text::tableTitle);
    column->addWidget(header_);
    auto* area = new QWidget;
    stack_ = new QStackedLayout(area);
    stack_->setContentsMargins(0, 0, 0, 0);
    // The hint is the stack's only page until showOutput() adds the grid beside it.
    hint_ = new EmptyHint(Text::emptyHint, Text::emptySymbol);
    stack_->addWidget(hint_);
    column->addWidget(new EditorBox(area), 1);
    split_->addPane(side, AdaptivePanePosition::last, 320, 120);
    return split_;
}

StatusLine* JSONTableToolView::buildStatusLine() {
    status_ = new StatusLine;
    return status_;
}

void JSONTableToolView::showOutput() {
    const TableOutput& output = state_.output();
    const bool table = Text::hasTable(output.shown());
    if (table) {
        // The grid is made with the first table: a screen that never shows
        // one (most visits start empty) never pays for it.
        if (!table_) {
            table_ = new DataTableView;
            stack_->addWidget(table_);
        }
        table_->setTable(output.table);
    } else if (table_) {
        // The rows of the last table go; the grid stays for the next one.
        table_->setTable(std::make_shared<const DataTable>());
    }
    // With a table, table_ can't be null here, since the branch above made it. The cast gives both
    // arms of the conditional a common pointer type.
    stack_->setCurrentWidget(table ? static_cast<QWidget*>(table_) : hint_);
    header_->setDetail(Text::tableDetail(output.shown()));
    // Detail, error and status are handed over for each output, empty optionals included, not only
    // when there is a table.
    input_->setError(output.error);
    status_->setValues(Text::statusValues(output));
}

void JSONTableToolView::refresh() {
    if (flatten_->isChecked() != state_.flatten()) {
        // setChecked() emits toggled just as a click does; blocking it keeps a change that came
        // from the state from being sent back to setFlatten().
        const QSignalBlocker quiet(flatten_);
        flatten_->setChecked(state_.flatten());
    }
    workingLabel_->setVisible(compute_->working());
    // The same column test as in the copy methods, so the buttons are enabled only when there is
    // something to copy. New input doesn't clear the last output, so they stay enabled over the
    // earlier table until setOutput() replaces it.
    const bool table = Text::hasTable(state_.output().shown());
    copyCSV_->setEnabled(table);
    copyMarkdown_->setEnabled(table);
    input_->refresh();
}

bool JSONTableToolView::copy(const std::string& text) {
    // Converted once, so the text judged for sensitivity is exactly the text that is copied.
    const QString copied = LiveUTF8::qt(text);
    return Pasteboard::copy(copied, Pasteboard::isSensitive(copied), false);
}

bool JSONTableToolView::copyCSV() {
    // The reference points into the table the state holds, so it must not be kept across a
    // setOutput(). Without a table it is the shared empty one, which the next line turns away.
    const DataTable& table = state_.output().shown();
    if (!Text::hasTable(table)) return false;
    return copy(Text::csvCopy(table));
}

bool JSONTableToolView::copyMarkdown() {
    const DataTable& table = state_.output().shown();
    // Tested here as well as in refresh(), because this method is public and can be called while
    // the button is disabled.
    if (!Text::hasTable(table)) return false;
    return copy(Text::markdownCopy(table));
}

}  // namespace tinkerdesk

#include "moc_JSONTableToolView.cpp"
