/*
 * Counts the text off the GUI thread and shows the result as a table that can be sorted again
 * without a new count. A run counts, sorts, writes the CSV and finds the top count; showCounted()
 * then takes it all over on the GUI thread. A header click goes through clickColumn() instead,
 * which sorts the kept table_ and shares the new order with later runs. Both paths end in
 * showRows(), which fills the model and calls refresh(); that brings the controls in line with the
 * settings and queues the copy text if it is out of date.
 */
#include "Tinkerdesk/TextPack/WordFrequencyToolView.h"

#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QTableView>
#include <QVBoxLayout>

#include "Tinkerdesk/Chrome/ChromeStyle.h"
#include "Tinkerdesk/Chrome/CopyButton.h"
#include "Tinkerdesk/Chrome/ModeTabs.h"
#include "Tinkerdesk/Chrome/PackOptionsMenu.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/Chrome/ResultWidgets.h"
#include "Tinkerdesk/Chrome/StatusLine.h"
#include "Tinkerdesk/Chrome/ToolBarFlowLayout.h"
#include "Tinkerdesk/Panes/ToolPanes.h"
#include "Tinkerdesk/Chrome/ToolScreen.h"
#include "Tinkerdesk/Chrome/ValueViews.h"
#include "Tinkerdesk/Editor/EditorFileCommands.h"
#include "Tinkerdesk/LiveCompute/ReleaseHeld.h"
#include "Tinkerdesk/Chrome/TextPackControls.h"
#include "Tinkerdesk/TextPack/TextPackOptions.h"
#include "VantrellUI/VantrellTypography.h"

namespace tinkerdesk {

namespace Text = WordFrequencyScreenText;
namespace Type = vantrell::VantrellType;
using TextPackOptions::write;

namespace {

// Used by paint() to inset the text and by fitRankColumn() to work out the width needed, so the
// two stay in agreement.
constexpr int cellPadding = 6;
constexpr int barHeight = 6;

// The widths of the columns other than the item's, which takes the rest.
struct ColumnWidth {
    FrequencyColumn column;
    int minimum, ideal, maximum;
};
// Rank stays the first entry, since fitRankColumn() reads entry 0. The maximum for count is so
// large that it hardly limits a drag.
constexpr ColumnWidth columnWidths[] = {
    {FrequencyColumn::rank, 32, 40, 64},
    {FrequencyColumn::count, 90, 130, 100'000},
    {FrequencyColumn::percent, 48, 56, 80},
};

// Clamping keeps the cast within the four columns: section -1 is read as 0 and section 7 as 3.
FrequencyColumn columnAt(int section) { return static_cast<FrequencyColumn>(std::clamp(section, 0, 3)); }

}  // namespace

// ---------------------------------------------------------------------------

namespace {

// Ctrl+End (Shift too) in the table goes to the last row: the table holds
// only the rows fetched so far, so it takes them all first, once, at the
// user's asking.
class EndReachesTheLastRow final : public QObject {
public:
    // The table is the parent and deletes the filter, so no one else has to keep the pointer.
    EndReachesTheLastRow(QTableView& table, WordFrequencyTableModel& model) : QObject(&table), model_(model) {
        table.installEventFilter(this);
    }

protected:
    // The filter sees the key before the table does. It has the model take its remaining rows,
    // then returns false so that the table still handles the key itself and finds the real last
    // row in place. Returning true would swallow the key and leave the selection where it was.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_End && key->modifiers().testFlag(Qt::ControlModifier)) model_.fetchAll();
        return false;
    }

private:
    WordFrequencyTableModel& model_;
};

// Starts at 1, so an empty list gives 1 and not 0; counts of 3, 8 and 5 give 8.
std::int64_t topCount(const std::vector<FrequencyRow>& rows) {
    std::int64_t top = 1;
    for (const FrequencyRow& row : rows) top = std::max(top, row.count);
    return top;
}

}  // namespace

// Rows, top count and fetched count all change between the begin and end of the reset, so no view
// reads new rows with an old count.
void WordFrequencyTableModel::setRows(std::vector<FrequencyRow> rows, std::optional<std::int64_t> top) {
    beginResetModel();
    // The rows replaced can be a pasted text's hundreds of thousands.
    replaceHeld(rows_, std::move(rows));
    // A pasted text's rows are hundreds of thousands: walked on the GUI
    // thread only when no run found their top count.
    top_ = top ? *top : topCount(rows_);
    // 25,000 rows start with 10,000 in the table; the next fetch adds 10,000 and the last one
    // 5,000. A list shorter than one fetch is held whole at once.
    fetched_ = static_cast<int>(std::min<std::size_t>(rows_.size(), rowsAFetch));
    endResetModel();
}

// refresh() calls this every time, so an unchanged unit returns before any signal. The signal
// covers section 1 alone: if the unit came to alter another column's title, the range would have
// to grow.
void WordFrequencyTableModel::setUnit(WordFrequencyUnit unit) {
    if (unit_ == unit) return;
    unit_ = unit;
    emit headerDataChanged(Qt::Horizontal, 1, 1);
}

// This is the number fetched, not the total. Code that needs the total takes rows().size(), as
// fitRankColumn() and the pane's detail do.
int WordFrequencyTableModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : fetched_; }

bool WordFrequencyTableModel::canFetchMore(const QModelIndex& parent) const {
    return !parent.isValid() && static_cast<std::size_t>(fetched_) < rows_.size();
}

void WordFrequencyTableModel::fetchMore(const QModelIndex& parent) {
    if (!canFetchMore(parent)) return;
    fetch(static_cast<int>(std::min<std::size_t>(rows_.size() - static_cast<std::size_t>(fetched_), rowsAFetch)));
}

void WordFrequencyTableModel::fetchAll() {
    if (canFetchMore({})) fetch(static_cast<int>(rows_.size() - static_cast<std::size_t>(fetched_)));
}

// Needs more to be at least 1 and at most the rows left, which both callers ensure through
// canFetchMore(). With 10,000 fetched and 5,000 more, rows 10,000 to 14,999 are announced; with 0
// the last row would come before the first.
void WordFrequencyTableModel::fetch(int more) {
    beginInsertRows({}, fetched_, fetched_ + more - 1);
    fetched_ += more;
    endInsertRows();
}

int WordFrequencyTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : frequencyColumnCount;
}

QVariant WordFrequencyTableModel::data(const QModelIndex& index, int role) const {
    // Rows past fetched_ exist in rows_ but have not been announced to the view, so they answer
    // with nothing.
    if (!index.isValid() || index.row() >= fetched_) return {};
    const FrequencyRow& row = rows_[static_cast<std::size_t>(index.row())];
    const FrequencyColumn column = columnAt(index.column());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole: return Text::cellText(row, column);
    // The raw numbers let the delegate size the bar without parsing the formatted cell text.
    case countRole: return QVariant::fromValue<qlonglong>(row.count);
    case topRole: return QVariant::fromValue<qlonglong>(top_);
    default: return {};
    }
}

QVariant WordFrequencyTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return QAbstractTableModel::headerData(section, orientation, role);
    return Text::columnTitle(columnAt(section), unit_);
}

// ---------------------------------------------------------------------------

void WordFrequencyDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    // The style draws the cell's background and selection from a copy whose text is blanked; the
    // text is then painted by hand below. Left in, it would be drawn twice.
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const QString text = opt.text;
    opt.text.clear();
    const QWidget* widget = option.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);

    const bool selected = option.state.testFlag(QStyle::State_Selected);
    const QColor primary = selected ? option.palette.color(QPalette::HighlightedText)
                                    : ChromeStyle::themed(vantrell::VantrellThemeToken::text, widget);
    // On a selected row the secondary colour gives way to the highlight's text colour, so rank and
    // percent stay readable there.
    const QColor secondary = selected ? primary : ChromeStyle::themed(vantrell::VantrellThemeToken::textSecondary, widget);
    const QRect area = option.rect.adjusted(cellPadding, 0, -cellPadding, 0);
    // Font and pen are changed for each column. Every case leaves by break, so restore() is
    // reached and the next cell starts from the painter's earlier state.
    painter->save();
    switch (columnAt(index.column())) {
    case FrequencyColumn::rank:
    case FrequencyColumn::percent:
        painter->setFont(Type::font(Type::Style::subheadline));
        painter->setPen(secondary);
        // Right-aligned text too long for its cell loses its first digits,
        // and rank 30000 read as 0000: cut short, it shows that it is.
        painter->drawText(area, Qt::AlignRight | Qt::AlignVCenter,
                          painter->fontMetrics().elidedText(text, Qt::ElideRight, area.width()));
        break;
    case FrequencyColumn::item: {
        const QFont mono = Type::font(Type::Style::mono);
        painter->setFont(mono);
        painter->setPen(primary);
        painter->drawText(area, Qt::AlignLeft | Qt::AlignVCenter,
                          QFontMetrics(mono).elidedText(text, Qt::ElideMiddle, area.width()));
        break;
    }
    case FrequencyColumn::count: {
        const QFont sub = Type::font(Type::Style::subheadline);
        painter->setFont(sub);
        painter->setPen(primary);
        const int textWidth = QFontMetrics(sub).horizontalAdvance(text);
        // The number and a gap of 8 are set aside first and the bar gets the rest: a cell 130 wide
        // has an area of 118, and a number 30 wide leaves 80. In a very narrow column the bar's
        // room drops to 0 instead of turning negative.
        const int available = std::max(0, area.width() - textWidth - 8);
        const double width = WordCounterScreenText::barWidth(index.data(WordFrequencyTableModel::countRole).toLongLong(),
                                                             index.data(WordFrequencyTableModel::topRole).toLongLong(),
                                                             available);
        // center() names a whole pixel, and 0.5 moves to its middle: in a row 25 high starting at
        // 0 the centre is 12, so the bar runs from 9.5 to 15.5. The width is capped so that the
        // bar cannot run into the number.
        paintTextPackBar(*painter, QRectF(area.left(), area.center().y() - barHeight / 2.0 + 0.5,
                                          std::min<double>(width, available), barHeight));
        // Placed after the whole room for the bar, not after the bar's own end, so numbers line up
        // at the right edge whatever the length of their bars.
        painter->drawText(QRect(area.left() + available + 8, area.top(), textWidth, area.height()),
                          Qt::AlignLeft | Qt::AlignVCenter, text);
        break;
    }
    }
    painter->restore();
}

// ---------------------------------------------------------------------------

WordFrequencyToolView::WordFrequencyToolView(PackToolState& io, QWidget* parent)
    : WordFrequencyToolView(io, vantrell::VantrellDefaults::standard(), parent) {}

// runOrder_ starts as a copy of sortOrder_, so sortOrder_ has to stay declared before it: members
// are initialised in the order of their declaration.
WordFrequencyToolView::WordFrequencyToolView(PackToolState& io, vantrell::VantrellDefaults& defaults, QWidget* parent)
    : TextPackScreen(Tool::wordFrequency, io, defaults, parent), table_(FrequencyTable::empty()),
      sortOrder_(Text::initialSortOrder()), runOrder_(std::make_shared<SharedOrder>(sortOrder_)),
      model_(new WordFrequencyTableModel(this)) {
    std::vector<std::pair<WordFrequencyUnit, QString>> units;
    for (const auto& row : wordFrequencyUnitTable) units.emplace_back(row.value, textPackQt(row.rawValue));
    unitTabs_ = new ModeTabs(std::move(units), ModeBinding<WordFrequencyUnit>{
                                                   [this] { return settings().unit; },
                                                   [this](const WordFrequencyUnit& unit) {
                                                       // this-> is needed, as the constructor's parameter
                                                       // of the same name hides the accessor.
                                                       write(this->defaults(), TextPackKeys::wordFrequencyUnit, rawValue(unit));
                                                   }});
    unitTabs_->setAccessibleName(Text::unitLabel);
    toolbar()->addLeading(unitTabs_);
    caseFold_ = makeToggle(Text::caseFoldTitle, QString(), TextPackKeys::wordFrequencyCaseFold);
    toolbar()->addLeading(caseFold_);
    stopWords_ = makeToggle(Text::stopWordsTitle, Text::stopWordsHelp, TextPackKeys::wordFrequencyIgnoreStopWords);
    toolbar()->addLeading(stopWords_);

    // Each unit has its own menu; refresh() shows the current unit's.
    wordsOptions_ = new PackOptionsMenu(QStringLiteral("Options"));
    // The picker works in int, while the setting is written as a 64-bit integer; both lambdas
    // convert at this border.
    wordsOptions_->addPicker(Text::minLengthTitle, Text::minLengthChoices(),
                             [this] { return static_cast<int>(settings().minLength); },
                             [this](int n) { write(this->defaults(), TextPackKeys::wordFrequencyMinLength, std::int64_t{n}); });
    toolbar()->addTrailing(wordsOptions_);
    lettersOptions_ = new PackOptionsMenu(QStringLiteral("Options"));
    lettersOptions_->addToggle(Text::includeDigitsTitle, [this] { return settings().includeDigits; },
                               [this](bool on) { write(this->defaults(), TextPackKeys::wordFrequencyIncludeDigits, on); });
    toolbar()->addTrailing(lettersOptions_);
    copy_ = new CopyButton(QString(), false, Text::copyName, true);
    copy_->setToolTip(Text::copyHelp);
    toolbar()->addTrailing(copy_);

    // makeResultPane() creates the header, save button, table, box and empty state, and puts
    // model_ into the table. refresh() uses all of these without a null check, so it may not be
    // called before this line.
    addInputAndResult(Text::inputTitle, Text::inputLabel, makeResultPane(), Text::sideBySideWidth,
                      Text::inputMinimumWidth, Text::resultMinimumWidth, 120);
    addStatusLine();
    // The second function runs on the pool and captures the shared order, not the screen, so it
    // touches no widget and its order stays alive even if the screen goes first. The last one
    // takes the result back to the screen.
    makeCompute<WordFrequencySettings, WordFrequencyCounted>(
        [this] { return settings(); },
        [order = runOrder_](const TextPackKey<WordFrequencySettings>& key, const CancellationToken& token) {
            // Braces evaluate from left to right: the count finishes before the order is read. A
            // click made during the count is thus already in the order the rows are sorted by, and
            // one made later is caught by showCounted().
            WordFrequencyCounted counted{Text::compute(key, token), {}, order->get(), key.options.unit, {}, 1};
            // Checked between the count and the sort, so a cancelled run does not pay for sorting
            // and writing the CSV.
            if (token.isCancelled()) return counted;
            counted.rows = Text::sortedRows(counted.table.rows, counted.order);
            // Without rows the CSV stays empty, with no lone header line, just as updateCopyText()
            // leaves it.
            if (!counted.rows.empty()) counted.csv = Text::csv(counted.rows, counted.unit);
            counted.top = topCount(counted.rows);
            return counted;
        },
        [this](WordFrequencyCounted counted) { showCounted(std::move(counted)); });
    refresh();
}

QWidget* WordFrequencyToolView::makeResultPane() {
    auto* pane = new QWidget;
    auto* layout = new QVBoxLayout(pane);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    header_ = new PaneHeader(Text::paneTitle(settings().unit));
    save_ = new PaneIconButton(Text::saveSymbol, Text::saveHelp, Text::saveLabel, [this] { save(); });
    header_->addTrailing(save_);
    layout->addWidget(header_);

    tableView_ = new QTableView;
    tableView_->setModel(model_);
    // Made after setModel() and owned by the table.
    new EndReachesTheLastRow(*tableView_, *model_);
    tableView_->setItemDelegate(new WordFrequencyDelegate(tableView_));
    tableView_->setFrameShape(QFrame::NoFrame);
    tableView_->setShowGrid(false);
    tableView_->setAlternatingRowColors(true);
    tableView_->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Qt's own sorting would call the model's sort(), which this model does not override. Clicks
    // reach clickColumn() through the header, which is why its sections are made clickable below.
    tableView_->setSortingEnabled(false);
    tableView_->setWordWrap(false);
    tableView_->verticalHeader()->hide();
    tableView_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    tableView_->verticalHeader()->setDefaultSectionSize(QFontMetrics(Type::font(Type::Style::mono)).height() + 8);
    QHeaderView* columns = tableView_->horizontalHeader();
    columns->setSectionsClickable(true);
    columns->setSortIndicatorShown(true);
    columns->setHighlightSections(false);
    columns->setMinimumSectionSize(32);
    // Sets every section, so the stretch for the item column has to come after it or would be
    // undone. The calls for single sections also need the model in place, since the header has no
    // sections before that.
    columns->setSectionResizeMode(QHeaderView::Interactive);
    columns->setSectionResizeMode(static_cast<int>(FrequencyColumn::item), QHeaderView::Stretch);
    for (const ColumnWidth& width : columnWidths) columns->resizeSection(static_cast<int>(width.column), width.ideal);
    // A dragged column stays within its bounds.
    connect(columns, &QHeaderView::sectionResized, this, [columns](int section, int, int size) {
        // Percent dragged to 120 is put back to 80. That resize raises the signal again, but the
        // size is then within bounds and the handler stops. The item column is not in the list and
        // passes untouched.
        for (const ColumnWidth& width : columnWidths) {
            if (static_cast<int>(width.column) != section) continue;
            const int bounded = std::clamp(size, width.minimum, width.maximum);
            if (bounded != size) columns->resizeSection(section, bounded);
        }
    });
    // The table sorts its rows itself: a click rewrites the order and
    // re-sorts what was counted, never counting again.
    connect(columns, &QHeaderView::sectionClicked, this, [this](int section) { clickColumn(columnAt(section)); });
    box_ = new EditorBox(tableView_);
    layout->addWidget(box_, 1);
    empty_ = new QuietEmptyState(Text::emptySymbol, Text::emptyTitle(true, settings().unit));
    layout->addWidget(empty_, 1);
    return pane;
}

PackOptionsMenu* WordFrequencyToolView::optionsMenu() const {
    return settings().unit == WordFrequencyUnit::letters ? lettersOptions_ : wordsOptions_;
}

// Returns a copy made under the lock; a reference would be read after the lock was gone, while a
// click might be writing.
FrequencySortOrder WordFrequencyToolView::SharedOrder::get() const {
    const std::lock_guard lock(mutex_);
    return order_;
}

void WordFrequencyToolView::SharedOrder::set(FrequencySortOrder order) {
    const std::lock_guard lock(mutex_);
    order_ = std::move(order);
}

// Both orders have to change: with sortOrder_ alone, the next run would sort the old way and
// showCounted() would have to sort again on the GUI thread.
void WordFrequencyToolView::clickColumn(FrequencyColumn column) {
    sortOrder_ = Text::clickedColumn(sortOrder_, column);
    runOrder_->set(sortOrder_);
    showRows();
}

void WordFrequencyToolView::showCounted(WordFrequencyCounted counted) {
    // Stored before either path below, because showRows() without arguments sorts table_ and the
    // status line is worked out from it.
    replaceHeld(table_, std::move(counted.table));
    // A click while the run sorted: the rows follow the click, sorted here.
    if (counted.order != sortOrder_) {
        showRows();
        return;
    }
    showRows(std::move(counted.rows), counted.top);
    // This has to follow showRows(), which clears copyUnit_ and has refresh() queue
    // updateCopyText(). With copyUnit_ set here, the queued call finds the unit matching and does
    // nothing. If the unit was switched during the run, the CSV has the wrong header and the
    // queued call writes a new one.
    if (counted.unit == settings().unit) {
        copyUnit_ = counted.unit;
        copy_->setCopyText(counted.csv);
    }
}

// Takes all rows, including those the table has not fetched yet.
QString WordFrequencyToolView::csv() const { return Text::csv(model_->rows(), settings().unit); }

void WordFrequencyToolView::save() {
    if (model_->rows().empty()) return;
    EditorFileCommands::save(csv(), Text::fileName(settings().unit), QApplication::activeWindow());
}

void WordFrequencyToolView::updateCopyText() {
    // Cleared first, so that a later refresh() can queue again even when this call returns early.
    // The unit is read anew, as it may have changed since the call was queued.
    copyQueued_ = false;
    const WordFrequencyUnit unit = settings().unit;
    if (copyUnit_ && *copyUnit_ == unit) return;
    copyUnit_ = unit;
    if (!model_->rows().empty()) ++arrangedHere_;
    copy_->setCopyText(model_->rows().empty() ? QString() : csv());
}

// Passes no top count, so the model finds it by walking the sorted rows.
void WordFrequencyToolView::showRows() {
    ++arrangedHere_;
    showRows(Text::sortedRows(table_.rows, sortOrder_));
}

void WordFrequencyToolView::showRows(std::vector<FrequencyRow> rows, std::optional<std::int64_t> top) {
    model_->setRows(std::move(rows), top);
    fitRankColumn();
    // Must come before refresh(), which takes an empty copyUnit_ as the sign that the copy text is
    // out of date.
    copyUnit_.reset();
    const FrequencySortKey& first = sortOrder_.front();
    // Moving the indicator is not a click, so the header stays silent meanwhile. fitRankColumn()
    // runs above this line because the table and the bounds check have to hear of its resize.
    const QSignalBlocker blocker(tableView_->horizontalHeader());
    tableView_->horizontalHeader()->setSortIndicator(static_cast<int>(first.column),
                                                     first.ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
    refresh();
}

void WordFrequencyToolView::fitRankColumn() {
    // The rank column starts narrow; the last rank of a long table (five
    // digits and more) widens it, up to the most it may be dragged to.
    static_assert(columnWidths[0].column == FrequencyColumn::rank);
    // With digits 8 wide, 12,345 rows need 5 * 8 + 12 + 2 = 54, so a column of 40 grows to 54.
    // Past 64 it stops and paint() cuts the rank short. It does not shrink for a shorter table,
    // which also leaves a column the user has widened alone.
    const ColumnWidth& bounds = columnWidths[0];
    const int rank = static_cast<int>(FrequencyColumn::rank);
    const int needed = QFontMetrics(Type::font(Type::Style::subheadline))
                           .horizontalAdvance(QString::number(model_->rows().size())) + 2 * cellPadding + 2;
    QHeaderView* columns = tableView_->horizontalHeader();
    if (columns->sectionSize(rank) < needed) columns->resizeSection(rank, std::min(needed, bounds.maximum));
}

void WordFrequencyToolView::refresh() {
    const WordFrequencySettings s = settings();
    const bool inputEmpty = io().input().isEmpty();
    const bool words = s.unit == WordFrequencyUnit::words;
    const bool hasRows = !model_->rows().empty();
    unitTabs_->refresh();
    caseFold_->setChecked(s.caseFold);
    stopWords_->setVisible(words);
    stopWords_->setChecked(s.ignoreStopWords);
    workingLabel()->setVisible(working());
    wordsOptions_->setVisible(words);
    lettersOptions_->setVisible(!words);
    // optionsMenu() is the menu just made visible; the hidden one is brought up to date when its
    // unit is chosen and refresh() runs again.
    optionsMenu()->setChanged(Text::changedCount(s));
    optionsMenu()->refresh();
    // The CSV is made again only when the rows or the unit (its header)
    // changed, and after the turn that changed them: a header click over
    // tens of thousands of rows repaints the table first.
    if ((!copyUnit_ || *copyUnit_ != s.unit) && !copyQueued_) {
        // Set before queueing, so several refreshes in one turn lead to a single rewrite. The
        // screen is the call's context object, so Qt drops the call if the screen is destroyed
        // first.
        copyQueued_ = true;
        QMetaObject::invokeMethod(this, [this] { updateCopyText(); }, Qt::QueuedConnection);
    }

    model_->setUnit(s.unit);
    header_->setTitle(Text::paneTitle(s.unit));
    header_->setDetail(Text::paneDetail(model_->rows().size(), locale()));
    save_->setEnabled(hasRows);
    // The box and the empty state share one layout and hang on the same flag, so exactly one of
    // them is shown.
    box_->setVisible(hasRows);
    tableView_->setAccessibleName(Text::tableLabel(s.unit));
    empty_->setVisible(!hasRows);
    empty_->setTitle(Text::emptyTitle(inputEmpty, s.unit));
    statusLine()->setValues(Text::statusValues(inputEmpty, table_, s.unit, locale()));
}

}  // namespace tinkerdesk

#include "moc_WordFrequencyToolView.cpp"
