/*
 * Shows a shared, read-only table as a grid and copies its selected cells as tab-separated text.
 * setTable gives the table to the model and measures the column widths, at once for a small table
 * and on a worker pool for a large one, whose widths are applied later if that table is still
 * shown. Model column 0 holds the row numbers, so data column c is always section c + 1. The
 * delegate and the header use the same paddings and baseline rule, which keeps titles above their
 * cells. Copying goes back to the table's full text, never to the shortened text on screen.
 */
#include "Tinkerdesk/Chrome/DataTableView.h"

#include <QAction>
#include <QApplication>
#include <QItemSelectionModel>
#include <QKeySequence>
#include <QPainter>
#include <QPainterPath>
#include <QPromise>
#include <QStyledItemDelegate>

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>

#include "Tinkerdesk/Chrome/ChromeStyle.h"
#include "Tinkerdesk/Chrome/ValuePreviewModifier.h"
#include "Tinkerdesk/Foundation/Pasteboard.h"
#include "Tinkerdesk/LiveCompute/LiveCompute.h"
#include "TinkerdeskKit/Platform/Unicode.h"
#include "VantrellUI/VantrellThemeStore.h"
#include "VantrellUI/VantrellTypography.h"

namespace tinkerdesk {

namespace {

namespace Type = vantrell::VantrellType;
using vantrell::VantrellThemeToken;

// The length is passed along because a string_view need not end in a zero byte.
QString qs(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// Characters (grapheme clusters) of the text, counting no further than limit.
std::size_t characters(std::string_view text, std::size_t limit) {
    if (text.empty()) return 0;
    Unicode::Characters walk(text);
    std::size_t count = 0;
    while (count < limit && walk.next()) ++count;
    return count;
}

// Past this many characters every column is as wide as it gets.
std::size_t saturatingLength() {
    // At this count the width formula has already passed the maximum, so counting can stop without
    // changing the result. With a maximum of 300, a padding of 20 and an advance of 7, say, it is
    // ceil(280 / 7) + 1 = 41.
    return static_cast<std::size_t>(
               std::ceil((DataTableText::maximumColumnWidth - DataTableText::widthPadding) /
                         DataTableText::characterAdvance)) +
           1;
}

// A cell's text is cut here before it is shown: far more than the widest
// column holds, and a cell of megabytes is never laid out to draw one line.
constexpr std::size_t shownBytesLimit = 1024;

// Every caller gets the same pointer, so an empty table can be compared by identity like any
// other, and the model's table is never null.
std::shared_ptr<const DataTable> emptyTable() {
    static const auto table = std::make_shared<const DataTable>();
    return table;
}

QFont cellFont() { return Type::font(Type::Style::monoSmall); }
QFont headerFont() {
    return Type::spec(Type::Style::monoSmall).withWeight(vantrell::VantrellFontWeight::semibold).font();
}

// Every second row shaded across the whole row, the row numbers in the
// tertiary colour, the cells on one line cut at the tail, and a ring on the
// current cell while the grid has the keyboard. The colours are resolved
// once per paint of the grid, not per cell.
class DataTableDelegate final : public QStyledItemDelegate {
public:
    struct Colors {
        QColor shade, selection, number, text, ring;
    };

    explicit DataTableDelegate(QWidget* view) : QStyledItemDelegate(view), view_(view) { resolveColors(); }

    // The view calls this at the start of each of its paints, before any cell is drawn. paint() is
    // const and only reads the result.
    void resolveColors() {
        colors_.shade = ChromeStyle::themed(VantrellThemeToken::text, view_, DataTableText::oddRowOpacity);
        colors_.selection = ChromeStyle::themed(VantrellThemeToken::accent, view_, 0.22);
        colors_.number = ChromeStyle::themed(VantrellThemeToken::textTertiary, view_);
        colors_.text = ChromeStyle::themed(VantrellThemeToken::text, view_);
        colors_.ring = ChromeStyle::accent();
        colors_.ring.setAlphaF(0.7f);
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        painter->save();
        const QRect rect = option.rect;
        // Rows count from 0, so the shaded ones are those numbered 2, 4, 6. The selection goes
        // over the shade and under the text, and being translucent it lets the shade through.
        if (index.row() % 2 == 1) painter->fillRect(rect, colors_.shade);
        if (option.state & QStyle::State_Selected) painter->fillRect(rect, colors_.selection);

        const QString text = index.data(Qt::DisplayRole).toString();
        painter->setFont(option.font);
        const QFontMetrics& metrics = option.fontMetrics;
        // Centres the line of text in the row: with a row 22 high, a font height of 15 and an
        // ascent of 12, the baseline is (22 - 15 + 1) / 2 + 12 = 16 below the top.
        const int baseline = rect.top() + (rect.height() - metrics.height() + 1) / 2 + metrics.ascent();
        if (index.column() == 0) {
            painter->setPen(colors_.number);
            // Numbers end at numberWidth rather than at the edge of the section, which applyWidths
            // makes wider by the gap before the first data column.
            const int right = rect.left() + DataTableText::numberWidth;
            painter->drawText(QPoint(right - metrics.horizontalAdvance(text), baseline), text);
        } else {
            painter->setPen(colors_.text);
            const int room = rect.width() - 2 * DataTableText::cellPadding;
            // Most cells are short: one that fits at the font's widest
            // character needs no eliding, which would lay it out once more.
            const bool fits = text.size() * static_cast<qsizetype>(metrics.maxWidth()) <= room;
            // Twenty characters at a widest of 10 could need 200, so with room for 120 the text is
            // measured. elidedText returns it unchanged if it fits after all.
            const QString shown = fits ? text : metrics.elidedText(text, Qt::ElideRight, room);
            painter->drawText(QPoint(rect.left() + DataTableText::cellPadding, baseline), shown);
        }

        if ((option.state & QStyle::State_HasFocus) && view_->hasFocus()) {
            painter->setRenderHint(QPainter::Antialiasing);
            painter->setPen(QPen(colors_.ring, 1));
            painter->setBrush(Qt::NoBrush);
            painter->drawRoundedRect(QRectF(rect).adjusted(1.5, 1.5, -1.5, -1.5), 4, 4);
        }
        painter->restore();
    }

    // The same for every cell, whatever it holds, so no text is measured for it.
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override {
        return {DataTableText::numberWidth, DataTableView::rowHeight()};
    }

private:
    QWidget* view_;
    Colors colors_;
};

}  // namespace

// --- Words and measures

namespace DataTableText {

// Rows may be shorter than the header. A missing field reads as empty, and callers need no range
// check on the column.
std::string_view cell(const DataTable::Row& row, std::size_t column) {
    return column < row.size() ? std::string_view(row[column]) : std::string_view();
}

double columnWidth(const DataTable& table, std::size_t column) {
    const std::size_t limit = saturatingLength();
    // The title counts as well as the sampled rows, and the loop ends as soon as the limit is
    // reached. A longer cell below the sample does not widen the column; it is cut when drawn.
    std::size_t longest = column < table.columns.size() ? characters(table.columns[column], limit) : 0;
    const std::size_t sample = std::min(table.rows.size(), widthSampleRows);
    for (std::size_t r = 0; r < sample && longest < limit; ++r)
        longest = std::max(longest, characters(cell(table.rows[r], column), limit));
    const double width = static_cast<double>(longest) * characterAdvance + widthPadding;
    return std::min(std::max(width, minimumColumnWidth), maximumColumnWidth);
}

// The most cells columnWidths can look at, the title included: 12 columns and 3 rows, all within
// the sample, make 12 × (1 + 3) = 48. setTable uses it to decide where to measure.
std::size_t measuredCells(const DataTable& table) {
    return table.columns.size() * (1 + std::min(table.rows.size(), widthSampleRows));
}

std::vector<double> columnWidths(const DataTable& table) {
    std::vector<double> widths;
    widths.reserve(table.columns.size());
    for (std::size_t c = 0; c < table.columns.size(); ++c) widths.push_back(columnWidth(table, c));
    return widths;
}

QString shownText(std::string_view cell) {
    // Only the first line is shown, and the ellipsis tells that more follows: a cell of "a", a
    // line break and "b" reads "a…", and one that starts with a line break reads just "…".
    const std::size_t lineEnd = cell.find_first_of("\r\n");
    std::string_view line = cell.substr(0, lineEnd);
    bool cut = lineEnd != std::string_view::npos;
    // In UTF-8 every byte of a character after its first has the top bits 10. If a three-byte
    // character fills bytes 1023 to 1025, byte 1024 is such a byte, so the cut moves back to 1023
    // and drops the whole character.
    if (line.size() > shownBytesLimit) {
        // Back to the start of a character, so no sequence is split.
        std::size_t end = shownBytesLimit;
        while (end > 0 && (static_cast<unsigned char>(line[end]) & 0xC0) == 0x80) --end;
        line = line.substr(0, end);
        cut = true;
    }
    QString text = qs(line);
    if (cut) text += QStringLiteral("…");
    return text;
}

// The row count spoken is totalRows, not the number of rows the table holds.
QString accessibleLabel(const DataTable& table) {
    return QStringLiteral("Table with %1 columns and %2 rows")
        .arg(QString::number(table.columns.size()), QString::number(table.totalRows));
}

// A cell without tabs, line breaks or quotes is copied as it is. Any other is wrapped in quotes
// with its own quotes doubled, so a"b becomes "a""b" and a tab inside it does not start a new
// field.
std::string tsvField(std::string_view cell) {
    if (cell.find_first_of("\t\r\n\"") == std::string_view::npos) return std::string(cell);
    std::string quoted;
    quoted.reserve(cell.size() + 2);
    quoted += '"';
    for (const char c : cell) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    quoted += '"';
    return quoted;
}

std::string copyText(const DataTable& table, std::vector<std::pair<std::size_t, std::size_t>> cells) {
    // The walk below relies on cells ordered by row and then column, without repeats. A repeated
    // cell would not match any later column and would start a second line for its row.
    std::sort(cells.begin(), cells.end());
    cells.erase(std::unique(cells.begin(), cells.end()), cells.end());
    std::set<std::size_t> columns;
    for (const auto& [row, column] : cells) columns.insert(column);
    std::string text;
    auto next = cells.begin();
    bool first = true;
    // Each row with a chosen cell gives one line, and each column chosen in any row gives one
    // field. Cells (0,0), (0,2) and (1,2) use columns 0 and 2, so the second line starts with an
    // empty field and the columns stay aligned. Rows without a chosen cell give no line.
    while (next != cells.end()) {
        const std::size_t row = next->first;
        if (!first) text += '\n';
        first = false;
        bool firstField = true;
        for (const std::size_t column : columns) {
            if (!firstField) text += '\t';
            firstField = false;
            // Every cell's column is in the set, so one pass over the columns uses up all cells of
            // the row. That is what moves the outer loop forward.
            if (next != cells.end() && next->first == row && next->second == column) {
                if (row < table.rows.size()) text += tsvField(cell(table.rows[row], column));
                ++next;
            }
        }
    }
    return text;
}

}  // namespace DataTableText

// --- Model

DataTableModel::DataTableModel(QObject* parent) : QAbstractTableModel(parent), table_(emptyTable()) {}

void DataTableModel::setTable(std::shared_ptr<const DataTable> table) {
    beginResetModel();
    // The reset makes attached views drop their selection and current cell, which would otherwise
    // refer to positions in the old table.
    table_ = table ? std::move(table) : emptyTable();
    endResetModel();
}

int DataTableModel::rowCount(const QModelIndex& parent) const {
    // A table has no child rows; only the invisible root has any.
    if (parent.isValid()) return 0;
    return static_cast<int>(std::min<std::size_t>(table_->rows.size(), std::numeric_limits<int>::max()));
}

int DataTableModel::columnCount(const QModelIndex& parent) const {
    if (parent.isValid()) return 0;
    // Capped one below the largest int, so adding the row number column cannot overflow.
    return static_cast<int>(std::min<std::size_t>(table_->columns.size(), std::numeric_limits<int>::max() - 1)) + 1;
}

QVariant DataTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const auto row = static_cast<std::size_t>(index.row());
    if (index.column() == 0) {
        if (role == Qt::DisplayRole) return QString::number(row + 1);
        if (role == Qt::TextAlignmentRole) return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    }
    const std::string_view text = DataTableText::cell(table_->rows[row], static_cast<std::size_t>(index.column() - 1));
    switch (role) {
    // Only the display role is shortened. The preview, the tooltip and assistive technologies get
    // the whole cell.
    case Qt::DisplayRole: return DataTableText::shownText(text);
    case CellTextRole: return qs(text);
    case Qt::ToolTipRole:
        // An invalid value means no tooltip, where an empty string would still count as data.
        if (text.empty()) return {};
        return qs(text);
    case Qt::AccessibleTextRole: return qs(text);
    case Qt::TextAlignmentRole: return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
    default: return {};
    }
}

QVariant DataTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal) return {};
    if (section == 0) {
        if (role == Qt::DisplayRole) return DataTableText::numberTitle;
        return {};
    }
    // A negative section wraps to a huge number here, so the range check below rejects it as well.
    const auto column = static_cast<std::size_t>(section - 1);
    if (column >= table_->columns.size()) return {};
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole) return qs(table_->columns[column]);
    return {};
}

Qt::ItemFlags DataTableModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    // Row numbers are not part of what is copied.
    if (index.column() == 0) return Qt::ItemIsEnabled;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

// --- Header

DataTableHeader::DataTableHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {
    setFont(headerFont());
    setSectionsClickable(false);
    setSectionsMovable(false);
    setHighlightSections(false);
    setStretchLastSection(false);
    setSectionResizeMode(QHeaderView::Fixed);
    setMinimumSectionSize(1);
    setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

// The height comes from the cells' text style, by the same kind of sum as rowHeight, and not from
// the platform style's header.
QSize DataTableHeader::sizeHint() const {
    const int height = static_cast<int>(std::ceil(Type::spec(Type::Style::monoSmall).lineHeight)) +
                       2 * DataTableText::headerPadding;
    return {QHeaderView::sizeHint().width(), height};
}

void DataTableHeader::paintEvent(QPaintEvent* event) {
    {
        // The inner scope ends this painter before the base class opens its own on the viewport; a
        // widget can have only one active painter at a time.
        QPainter painter(viewport());
        painter.fillRect(viewport()->rect(), ChromeStyle::themed(VantrellThemeToken::sidebar, this));
    }
    QHeaderView::paintEvent(event);
    QPainter painter(viewport());
    // The style draws an empty section past the last column; the bar goes on.
    const int last = count() > 0 ? logicalIndex(count() - 1) : -1;
    // The right edge of the last column in viewport coordinates, scrolling included. Sections
    // ending at 160 in a viewport 400 wide leave 240 to fill.
    const int end = last >= 0 ? sectionViewportPosition(last) + sectionSize(last) : 0;
    if (end < viewport()->width())
        painter.fillRect(QRect(end, 0, viewport()->width() - end, viewport()->height()),
                         ChromeStyle::themed(VantrellThemeToken::sidebar, this));
    painter.setRenderHint(QPainter::Antialiasing);
    // Half a pixel high, so it relies on the antialiasing set above to appear as a faint line.
    const QRectF line(0, viewport()->height() - 0.5, viewport()->width(), 0.5);
    painter.fillRect(line, ChromeStyle::hairline(this));
}

// Draws the title alone and does not call the base, so the platform style adds no frame or
// background; paintEvent has already filled the bar.
void DataTableHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const {
    if (!rect.isValid()) return;
    const QString text = model() ? model()->headerData(logicalIndex, Qt::Horizontal, Qt::DisplayRole).toString()
                                 : QString();
    painter->save();
    painter->setFont(font());
    painter->setPen(ChromeStyle::themed(VantrellThemeToken::text, this));
    const QFontMetrics metrics(font());
    const int baseline = rect.top() + (rect.height() - metrics.height() + 1) / 2 + metrics.ascent();
    if (logicalIndex == 0) {
        const int right = rect.left() + DataTableText::numberWidth;
        painter->drawText(QPoint(right - metrics.horizontalAdvance(text), baseline), text);
    } else {
        // The same room and left edge as the delegate's cells, so a title is cut where the text
        // under it is.
        const int room = rect.width() - 2 * DataTableText::cellPadding;
        painter->drawText(QPoint(rect.left() + DataTableText::cellPadding, baseline),
                          metrics.elidedText(text, Qt::ElideRight, room));
    }
    painter->restore();
}

// --- View

DataTableView::DataTableView(QWidget* parent) : DataTableView(DataTable(), parent) {}

DataTableView::DataTableView(DataTable table, QWidget* parent)
    : QTableView(parent), model_(new DataTableModel(this)) {
    setHorizontalHeader(new DataTableHeader(this));
    setModel(model_);
    delegate_ = new DataTableDelegate(this);
    setItemDelegate(delegate_);
    setFont(cellFont());
    widthsWatcher_ = new QFutureWatcher<MeasuredWidths>(this);
    connect(widthsWatcher_, &QFutureWatcherBase::finished, this, &DataTableView::widthsMeasured);
    setShowGrid(false);
    setWordWrap(false);
    setAlternatingRowColors(false);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setFrameShape(QFrame::NoFrame);
    setCornerButtonEnabled(false);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setMinimumSectionSize(1);
    // All rows share this fixed height, so a long table needs no measuring row by row.
    verticalHeader()->setDefaultSectionSize(rowHeight());

    auto* copy = new QAction(QStringLiteral("Copy"), this);
    copy->setShortcut(QKeySequence::Copy);
    // The shortcut works only while the grid or one of its children has the focus, so Copy
    // elsewhere in the window is left alone.
    copy->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(copy, &QAction::triggered, this, &DataTableView::copySelection);
    addAction(copy);

    // The preview gets the full cell text. Row numbers and places without a cell have none.
    preview_ = ValuePreviewModifier::attach(this, [](const QModelIndex& index) -> std::optional<QString> {
        if (!index.isValid() || index.column() == 0) return std::nullopt;
        return index.data(DataTableModel::CellTextRole).toString();
    });

    // Last, because it uses the model, the watcher and the preview set up above.
    setTable(std::move(table));
}

void DataTableView::paintEvent(QPaintEvent* event) {
    // The theme can change between paints; a paint resolves its colours once.
    static_cast<DataTableDelegate*>(delegate_)->resolveColors();
    QTableView::paintEvent(event);
}

// Adds the padding that the delegate takes off again to find the room for text. With a cell
// padding of 8, say, 72.6 becomes 73 + 16 = 89.
int DataTableView::sectionWidth(double columnWidth) {
    return static_cast<int>(std::lround(columnWidth)) + 2 * DataTableText::cellPadding;
}

int DataTableView::rowHeight() {
    return static_cast<int>(std::ceil(Type::spec(Type::Style::monoSmall).lineHeight)) + 2 * DataTableText::rowPadding;
}

void DataTableView::setTable(std::shared_ptr<const DataTable> table) {
    if (!table) table = emptyTable();
    // Setting the same table again keeps the scroll position and the selection. The test on widths
    // lets the first call through, when the model already holds the shared empty table but nothing
    // has been measured.
    if (table == model_->table() && (!widths_.empty() || widthsPending_)) return;
    widthsPending_ = DataTableText::measuredCells(*table) > DataTableText::measuredInPlaceCells;
    if (widthsPending_) {
        widths_.clear();
        // Shared: the pool takes only copyable work.
        auto promise = std::make_shared<QPromise<MeasuredWidths>>();
        widthsWatcher_->setFuture(promise->future());
        // The work holds its own reference to the table and does not touch the view, so either may
        // be replaced or destroyed while it runs.
        LiveComputePool::shared().pool().start([table, promise] {
            promise->start();
            promise->addResult(MeasuredWidths{table, DataTableText::columnWidths(*table)});
            promise->finish();
        });
    } else {
        // The last measuring's result holds the table it measured (and its
        // widths): a cleared input's empty table would leave the grid of the
        // pasted one alive in it.
        widthsWatcher_->setFuture(QFuture<MeasuredWidths>());
        widths_ = DataTableText::columnWidths(*table);
    }
    // An open preview shows a cell of the table about to be replaced.
    if (preview_) preview_->dismiss();
    model_->setTable(std::move(table));
    // After the model reset, since the header has sections for the new columns only then. The
    // pointer has been moved from as well, so the next line asks the model for the table.
    if (!widthsPending_) applyWidths();
    setAccessibleName(DataTableText::accessibleLabel(*model_->table()));
    scrollToTop();
}

void DataTableView::widthsMeasured() {
    const QFuture<MeasuredWidths> future = widthsWatcher_->future();
    // The empty future that setTable puts in place has no result, and asking it for one would be
    // an error.
    if (future.resultCount() == 0) return;
    MeasuredWidths measured = future.result();
    // The widths of a table that has since been replaced.
    if (!widthsPending_ || measured.table != model_->table()) return;
    widthsPending_ = false;
    widths_ = std::move(measured.widths);
    applyWidths();
}

void DataTableView::applyWidths() {
    QHeaderView* header = horizontalHeader();
    // With updates on, each resize finds the section's place on screen from
    // every section before it: a row split into 12,000 columns (a megabyte
    // of one-line JSON) took two seconds. Off, the header skips that and
    // draws once at the end.
    const bool updating = header->updatesEnabled();
    header->setUpdatesEnabled(false);
    // The row number section includes the gap before the first data column.
    header->resizeSection(0, DataTableText::numberWidth + DataTableText::numberSpacing);
    for (std::size_t c = 0; c < widths_.size(); ++c)
        header->resizeSection(static_cast<int>(c) + 1, sectionWidth(widths_[c]));
    // Puts back the earlier state instead of forcing updates on, in case the caller had turned
    // them off.
    header->setUpdatesEnabled(updating);
    if (updating) header->viewport()->update();
}

QString DataTableView::selectionText() const {
    std::vector<std::pair<std::size_t, std::size_t>> cells;
    const QModelIndexList selected = selectionModel()->selectedIndexes();
    for (const QModelIndex& index : selected) {
        if (index.column() < 1) continue;
        cells.emplace_back(static_cast<std::size_t>(index.row()), static_cast<std::size_t>(index.column() - 1));
    }
    // With nothing selected, the current cell is copied instead. If that is a row number or there
    // is none, the text is empty.
    if (cells.empty()) {
        const QModelIndex current = currentIndex();
        if (!current.isValid() || current.column() < 1) return {};
        cells.emplace_back(static_cast<std::size_t>(current.row()), static_cast<std::size_t>(current.column() - 1));
    }
    return qs(DataTableText::copyText(table(), std::move(cells)));
}

void DataTableView::copySelection() {
    const QString text = selectionText();
    // An empty text alone is no reason to beep: a selected cell may be empty, and its empty text
    // is still copied.
    if (text.isEmpty() && selectionModel()->selectedIndexes().isEmpty()) {
        QApplication::beep();
        return;
    }
    Pasteboard::copy(text, Pasteboard::isSensitive(text));
}

}  // namespace tinkerdesk

#include "moc_DataTableView.cpp"
