/*
 * Builds the sort and filter screen once and from then on only brings it up to date. Buttons and
 * rows write to the state and never change what is shown by themselves; refresh() reads state and
 * document again and sets every widget from them. recompute() hands a snapshot of table, options
 * and delimiter to the background computation, whose answer goes into the state through apply().
 * The editor rows are made anew only when the set of items or the header differs from what is
 * shown. The result grid arrives later than the rest, so code that uses it has to allow for its
 * absence.
 */
#include "Tinkerdesk/CSVPack/CSVSortFilterToolView.h"

#include <QFrame>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QSplitter>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>

#include "Tinkerdesk/CSVPack/CSVPackControls.h"
#include "Tinkerdesk/CSVPack/CSVPackDocument.h"
#include "Tinkerdesk/CSVPack/CSVPackLayout.h"
#include "Tinkerdesk/CSVPack/CSVPackPanes.h"
#include "Tinkerdesk/CSVPack/CSVSortFilterRows.h"
#include "Tinkerdesk/CSVPack/CSVSortFilterToolState.h"
#include "Tinkerdesk/Chrome/AdaptiveSplit.h"
#include "Tinkerdesk/Chrome/ChromeStyle.h"
#include "Tinkerdesk/Chrome/ModeTabs.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/Chrome/ResultWidgets.h"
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
    // There is no key before a table has been parsed, and the size is then 0.
    return doc.parsed().key ? doc.parsed().key->textBytes : 0;
}

// The rule between the filter rows and the sort rows.
class Divider final : public QWidget {
public:
    Divider() { setFixedHeight(1); }

protected:
    // The colour is asked for at each paint, so a repaint picks up a changed style.
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), ChromeStyle::hairline(this)); }
};

SampleLink* makeLink(const QString& title, std::function<void()> action) {
    auto* link = new SampleLink(title, std::move(action));
    link->setToolTip(QString());
    return link;
}

}  // namespace

// Creates all widgets but fills in none of the changing values; those come from refresh(). The
// computation object is made in the initialiser list because the callbacks wired up below rely on
// it.
CSVSortFilterToolView::CSVSortFilterToolView(PackToolState& base, CSVSortFilterToolState& state, CSVPackDocument& doc,
                                             QWidget* parent)
    : QWidget(parent), base_(base), state_(state), doc_(doc), compute_(new CSVPackCompute<Key>(this)) {
    auto* screen = PackScreenParts::makeScreen(this);

    auto* toolbar = new ToolBarRow;
    // The tabs hold no mode of their own: the first function reads it from the state and the
    // second writes it back, with true standing for Match All.
    modes_ = new ModeTabs(std::vector<std::pair<bool, QString>>{{true, QStringLiteral("Match All")},
                                                                {false, QStringLiteral("Match Any")}},
                          ModeBinding<bool>{[this] { return state_.options().matchAll; },
                                            [this](const bool& on) { state_.setMatchAll(on); }});
    modes_->setToolTip(QStringLiteral("Match All: every condition (AND) · Match Any: at least one (OR)"));
    toolbar->addLeading(modes_);
    addFilter_ = makeTitledChromeButton(QStringLiteral("line.3.horizontal.decrease"), QStringLiteral("Add Filter"), {},
                                        [this] { state_.addCondition(); });
    toolbar->addLeading(addFilter_);
    addSort_ = makeTitledChromeButton(QStringLiteral("arrow.up.arrow.down"), QStringLiteral("Add Sort"), {},
                                      [this] { state_.addSort(); });
    toolbar->addLeading(addSort_);

    workingLabel_ = new WorkingLabel;
    toolbar->addTrailing(workingLabel_);
    options_ = new PackOptionsMenu(QStringLiteral("Options"));
    options_->addToggle(QStringLiteral("Case Sensitive"), [this] { return state_.options().caseSensitive; },
                        [this](bool on) { state_.setCaseSensitive(on); });
    options_->addSeparator();
    addCSVPackOutputDelimiters(*options_, state_);
    toolbar->addTrailing(options_);
    clear_ = new QPushButton(QStringLiteral("Clear"));
    clear_->setToolTip(QStringLiteral("Remove all filters and sorts (Esc)"));
    connect(clear_, &QPushButton::clicked, this, [this] { state_.clear(); });
    // Escape anywhere in the screen, at once (a button's own shortcut clicks
    // only after its press animation); a disabled button ignores it.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setContext(Qt::WidgetWithChildrenShortcut);
    // Going through the button's click gives Escape the same rule as the mouse: refresh() disables
    // the button while there is nothing to clear, and a click on it then does nothing.
    connect(escape, &QShortcut::activated, clear_, &QPushButton::click);
    toolbar->addTrailing(clear_);
    screen->addContent(toolbar);

    input_ = new CSVPackInputPane(QStringLiteral("CSV"), base_, CSVPackInputPane::Text::input, doc_, Tool::csvSortFilter);
    input_->setMinimumHeight(110);

    auto* editor = new QWidget;
    auto* editorLayout = new QVBoxLayout(editor);
    editorLayout->setContentsMargins(0, 4, 0, 0);
    editorLayout->setSpacing(4);
    editorHeader_ = new PaneHeader(QStringLiteral("Filters & Sort"));
    editorLayout->addWidget(editorHeader_);
    editorPages_ = new QStackedWidget;
    placeholder_ = new QuietEmptyState(QStringLiteral("line.3.horizontal.decrease.circle"),
                                       QStringLiteral("Add a filter or a sort"));
    emptyAddFilter_ = makeLink(QStringLiteral("Add Filter"), [this] { state_.addCondition(); });
    emptyAddSort_ = makeLink(QStringLiteral("Add Sort"), [this] { state_.addSort(); });
    placeholder_->addAction(emptyAddFilter_);
    placeholder_->addAction(emptyAddSort_);
    scroll_ = new QScrollArea;
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    rowsHost_ = new QWidget;
    rowsHost_->setAutoFillBackground(false);
    rowsLayout_ = new QVBoxLayout(rowsHost_);
    rowsLayout_->setContentsMargins(8, 8, 8, 8);
    rowsLayout_->setSpacing(8);
    rowsLayout_->setAlignment(Qt::AlignTop);
    divider_ = new Divider;
    rowsLayout_->addWidget(divider_);
    scroll_->setWidget(rowsHost_);
    scroll_->viewport()->setAutoFillBackground(false);
    editorPages_->addWidget(placeholder_);
    editorPages_->addWidget(scroll_);
    editorLayout->addWidget(new EditorBox(editorPages_), 1);
    // At least room for the empty state's symbol, title and links: a fixed
    // least height squeezed its title to a cut-off line once the panes stack.
    editor->setMinimumHeight(std::max(120, editor->minimumSizeHint().height()));

    auto* inputHolder = new QWidget;
    auto* inputLayout = new QVBoxLayout(inputHolder);
    inputLayout->setContentsMargins(0, 0, 0, 4);
    inputLayout->addWidget(input_);
    QSplitter* left = CSVPackLayout::stacked(inputHolder, editor);

    // The result grid comes the frame after a tool switch.
    deferred_ = deferredCSVPackResultPane(result_, QStringLiteral("Result"), QStringLiteral("filtered"),
                                          QStringLiteral("Paste, open or drop a CSV file"),
                                          QStringLiteral("line.3.horizontal.decrease.circle"), Tool::csvSortFilter, this,
                                          [this] {
                                              // The new pane has shown nothing yet. Any applied
                                              // output has a revision of at least 1, so 0 makes it
                                              // count as new and refresh() hands it to the pane at
                                              // once.
                                              shownOutput_ = 0;
                                              refresh();
                                          });
    // This call also provides status_, which refresh() uses without a test, so it has to come
    // before anything that can trigger a refresh.
    split_ = CSVPackLayout::addBody(screen, 660, {left, 320, 280}, {deferred_, 300, 120}, status_);

    // Comes last because both callbacks reach widgets and members set up above.
    followCSVPackScreen(this, doc_, state_, compute_, [this] { recompute(); }, [this] { refresh(); });
}

CSVSortFilterToolView::~CSVSortFilterToolView() = default;

bool CSVSortFilterToolView::working() const { return compute_->working(); }

QWidget* CSVSortFilterToolView::currentEditor() const { return editorPages_->currentWidget(); }

void CSVSortFilterToolView::recompute() {
    // The key holds everything the result depends on: the parse, the options and the delimiter.
    const Key key{doc_.revision(), state_.options(), state_.outputDelimiter()};
    // An unchanged key means this computation was already asked for. The check also ends a circle:
    // apply() emits changed(), and a recompute reached from that signal finds the same key and
    // stops.
    if (compute_->key() == key) return;
    // The work captures the table and copies of the options and delimiter, so it reads nothing
    // from the state or the document while the user goes on editing.
    compute_->update(
        key, parsedBytes(doc_),
        [table = doc_.table(), options = key.options, delimiter = key.delimiter](const CancellationToken& token) {
            return CSVSortFilterToolState::compute(table, options, delimiter, token);
        },
        [this](CSVSortFilterToolState::Computed computed) { state_.apply(std::move(computed)); });
}

// Compares what should be shown with what is shown, and leaves the rows alone if both agree. An
// edited value changes neither ids nor header, so the field being typed in survives; its row only
// gets a refresh.
void CSVSortFilterToolView::rebuildRows() {
    std::vector<std::int64_t> ids;
    for (const CSVFilterCondition& condition : state_.conditions()) ids.push_back(condition.id);
    // Item ids start at 2, so 0 cannot be mistaken for one. Conditions 2 and 3 with sort key 4
    // give 2, 3, 0, 4; without the mark, a lone condition 2 and a lone sort key 2 would look
    // alike.
    ids.push_back(0);  // the divider between the lists
    for (const CSVSortKey& key : state_.sorts()) ids.push_back(key.id);
    const CSVPackHeader header = csvPackHeader(doc_.table());
    if (ids == shownIDs_ && sameCSVPackHeader(header, shownHeader_)) return;
    shownIDs_ = std::move(ids);
    shownHeader_ = header;

    // A row may be rebuilt from its own remove button: it leaves once that
    // click is over.
    for (CSVFilterRow* row : filterRows_) {
        // Hidden at once, because the layout gives no room to hidden widgets while the old row
        // waits for its deletion.
        row->hide();
        row->deleteLater();
    }
    for (CSVSortRow* row : sortRows_) {
        row->hide();
        row->deleteLater();
    }
    filterRows_.clear();
    sortRows_.clear();
    // The divider is kept and only taken out of the layout, so that it can go back in behind the
    // new filter rows and ahead of the sort rows.
    rowsLayout_->removeWidget(divider_);
    for (const CSVFilterCondition& condition : state_.conditions()) {
        // The row's functions capture the id, not a reference to the item: adding or removing
        // items can move or destroy the list's elements while the row lives on.
        const std::int64_t id = condition.id;
        auto* row = new CSVFilterRow(
            [this, id] {
                for (const CSVFilterCondition& c : state_.conditions())
                    if (c.id == id) return c;
                // Reached when the item is gone but its row has not been deleted yet; the row then
                // reads a default condition.
                return CSVFilterCondition();
            },
            [this](const CSVFilterCondition& c) { state_.setCondition(c); }, header,
            [this, id] { state_.removeCondition(id); });
        rowsLayout_->addWidget(row);
        filterRows_.push_back(row);
    }
    rowsLayout_->addWidget(divider_);
    // The rows follow the order of the keys, which refresh() relies on when it treats index 0 as
    // the most significant one.
    for (const CSVSortKey& key : state_.sorts()) {
        const std::int64_t id = key.id;
        auto* row = new CSVSortRow(
            [this, id] {
                for (const CSVSortKey& k : state_.sorts())
                    if (k.id == id) return k;
                return CSVSortKey();
            },
            [this](const CSVSortKey& k) { state_.setSort(k); }, header, [this, id] { state_.removeSort(id); });
        rowsLayout_->addWidget(row);
        sortRows_.push_back(row);
    }
}

void CSVSortFilterToolView::refresh() {
    const auto& conditions = state_.conditions();
    const auto& sorts = state_.sorts();
    const CSVPackTable& parsed = *doc_.table();
    modes_->refresh();
    // Without a header there is no column to choose, so all four ways of adding an item are off.
    addFilter_->setEnabled(!parsed.header.empty());
    addSort_->setEnabled(!parsed.header.empty());
    emptyAddFilter_->setEnabled(!parsed.header.empty());
    emptyAddSort_->setEnabled(!parsed.header.empty());
    clear_->setEnabled(!state_.isClear());
    // Parsing and computing are separate stages, and the label covers both.
    workingLabel_->setVisible(compute_->working() || doc_.parsing());
    options_->refresh();

    // Has to run before the loops below, which would otherwise refresh rows of removed items and
    // miss new ones.
    rebuildRows();
    for (CSVFilterRow* row : filterRows_) row->refresh();
    for (std::size_t k = 0; k < sortRows_.size(); ++k) sortRows_[k]->refresh(k == 0);
    divider_->setVisible(!conditions.empty() && !sorts.empty());
    editorHeader_->setDetail(CSVSortFilterText::editorDetail(conditions, sorts));
    editorPages_->setCurrentWidget(state_.isClear() ? static_cast<QWidget*>(placeholder_) : scroll_);

    // Refreshes come far more often than new output, for example on each edit, so the grid is
    // filled only when the revision has moved. While the pane is missing the revision is not
    // marked as shown.
    if (result_ && shownOutput_ != state_.outputRevision()) {
        shownOutput_ = state_.outputRevision();
        result_->setOutput(state_.output(), state_.rowLabels(), std::nullopt, 0);
    }
    StatusLineValues values;
    values.ok = CSVSortFilterText::statusOk(parsed, state_.result(), conditions, sorts);
    // Two sources of trouble are passed on separately: the parse error of the document, and the
    // message or exception that compute() stored in the output.
    values.error = doc_.parsed().error;
    if (state_.output().error) values.errorText = QString::fromStdString(*state_.output().error);
    values.trailing = CSVSortFilterText::trailing(parsed);
    status_->setValues(values);
}

}  // namespace tinkerdesk

#include "moc_CSVSortFilterToolView.cpp"
