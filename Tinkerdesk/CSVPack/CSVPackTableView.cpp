#include "Tinkerdesk/CSVPack/CSVPackTableView.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QMenu>
#include <QPainter>
#include <QStyle>
#include <QTimerEvent>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <utility>

#include "Tinkerdesk/Foundation/Pasteboard.h"
#include "Tinkerdesk/Foundation/PlainItemDelegate.h"
#include "VantrellUI/VantrellTypography.h"

namespace tinkerdesk {

namespace {

int headerMeasureCount = 0;

std::shared_ptr<const CSVPackTable> emptyTable() {
    static const auto table = std::make_shared<const CSVPackTable>();
    return table;
}

// Grapheme clusters of the text, counting no further than limit.
int graphemes(const QString& text, int limit) {
    if (text.isEmpty()) return 0;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    int count = 0;
    while (count < limit && finder.toNextBoundary() != -1) ++count;
    return count;
}

int digits(std::int64_t value) {
    int count = 1;
    while (value >= 10) {
        value /= 10;
        ++count;
    }
    return count;
}

// Vertical lines over the alternating rows only, as the plain grid draws
// no grid of its own. The cells themselves are drawn with their text laid
// out once, which was most of a page's paint.
class CSVPackCellDelegate final : public PlainItemDelegate {
public:
    using PlainItemDelegate::PlainItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        PlainItemDelegate::paint(painter, option, index);
        if (index.row() % 2 == 0) return;
        painter->save();
        QColor line = option.palette.color(QPalette::Mid);
        line.setAlphaF(0.4F);
        painter->setPen(line);
        painter->drawLine(option.rect.topRight(), option.rect.bottomRight());
        painter->restore();
    }

protected:
    // The row numbers take the view's own secondary colour, so they follow a
    // palette set on the window as well as the application's.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        if (index.column() == 0) option->palette.setColor(QPalette::Text, option->palette.color(QPalette::PlaceholderText));
    }
};

}  // namespace

namespace CSVPackGrid {

int columnWidth(const std::string& title, const std::vector<CSVPackTable::Row>& rows, std::size_t column) {
    int longest = graphemes(QString::fromStdString(title), std::numeric_limits<int>::max());
    const std::size_t sample = std::min<std::size_t>(rows.size(), widthSampleRows);
    for (std::size_t r = 0; r < sample; ++r) {
        if (column >= rows[r].size()) continue;
        const std::string_view cell = rows[r][column];
        if (cell.empty()) continue;
        // Past 240 bytes a cell holds more than 60 characters whatever they are.
        const int length =
            cell.size() > 240 ? 60 : graphemes(QString::fromUtf8(cell.data(), static_cast<qsizetype>(cell.size())), 60);
        longest = std::max(longest, length);
    }
    return std::min(std::max(7 * longest + 18, 60), 320);
}

int numberWidth(std::int64_t rowCount, const CSVPackRowLabels& labels) {
    std::int64_t largest = rowCount;
    if (labels && !labels->empty()) largest = *std::max_element(labels->begin(), labels->end());
    if (largest < 2) largest = 1;
    return std::max(7 * digits(largest) + 16, 36);
}

QString shownText(const std::string& value) {
    QString text = QString::fromStdString(value);
    // Line feed, vertical tab, form feed, carriage return, next line, line
    // and paragraph separators; every cell in view is scanned on each paint,
    // so by code rather than by a search of a list per character.
    const auto lineBreak = [](QChar c) {
        const char16_t u = c.unicode();
        return (u >= 0x0A && u <= 0x0D) || u == 0x85 || u == 0x2028 || u == 0x2029;
    };
    if (std::none_of(text.cbegin(), text.cend(), lineBreak)) return text;
    text.replace(QStringLiteral("\r\n"), QStringLiteral(" ⏎ "));
    text.replace(QLatin1Char('\n'), QStringLiteral(" ⏎ "));
    return text;
}

std::optional<QString> toolTip(const std::string& value) {
    const QString text = QString::fromStdString(value);
    if (graphemes(text, 25) < 25) return std::nullopt;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype end = 0;
    for (int k = 0; k < 1000; ++k) {
        const qsizetype next = finder.toNextBoundary();
        if (next == -1) break;
        end = next;
    }
    return text.left(end);
}

QString rowText(const std::vector<std::string>& header, const CSVPackTable::Row& row) {
    // The row's own cells, not padded to the header, written by the table
    // writer with the comma and no header line.
    CSVPackTable one;
    one.header = header;
    one.rows = {row};
    one.hasHeader = true;
    one.delimiter = ',';
    return QString::fromStdString(one.csv(std::nullopt, false, "\n"));
}

int headerMeasures() { return headerMeasureCount; }

}  // namespace CSVPackGrid

CSVPackTableModel::CSVPackTableModel(QObject* parent) : QAbstractTableModel(parent), table_(emptyTable()) {}

namespace {

// A pasted one-line text reads as a header of millions of names: the same
// header is not compared name by name.
bool sameHeader(const CSVPackTable& a, const CSVPackTable& b) { return &a.header == &b.header || a.header == b.header; }

}  // namespace

bool CSVPackTableModel::setTable(std::shared_ptr<const CSVPackTable> table, CSVPackRowLabels labels, int firstRows) {
    if (!table) table = emptyTable();
    const bool headerChanged = !sameHeader(*table, *table_);
    if (headerChanged) {
        beginResetModel();
        table_ = std::move(table);
        labels_ = std::move(labels);
        shown_ = std::min(tableRowCount(), std::max(0, firstRows));
        shownColumns_ = std::min(tableColumnCount(), CSVPackGrid::firstColumnBatch);
        endResetModel();
        scheduleMoreRows();
        return true;
    }
    // The same columns: the header view keeps its sections and the user's
    // widths. Every row is a fixed-height section, so the rows already shown
    // stay as they are and only their count changes; their cells are new.
    const int wanted = static_cast<int>(std::min<std::int64_t>(table->rowCount(), std::numeric_limits<int>::max()));
    if (wanted < shown_) {
        beginRemoveRows({}, wanted, shown_ - 1);
        shown_ = wanted;
        table_ = std::move(table);
        labels_ = std::move(labels);
        endRemoveRows();
    } else {
        table_ = std::move(table);
        labels_ = std::move(labels);
    }
    if (shown_ > 0) emit dataChanged(index(0, 0), index(shown_ - 1, columnCount() - 1));
    showRows(std::min(wanted, shown_ + CSVPackGrid::firstRowBatch));
    scheduleMoreRows();
    return false;
}

int CSVPackTableModel::tableRowCount() const {
    return static_cast<int>(std::min<std::int64_t>(table_->rowCount(), std::numeric_limits<int>::max()));
}

int CSVPackTableModel::tableColumnCount() const {
    return static_cast<int>(std::min<std::size_t>(table_->header.size(), std::numeric_limits<int>::max() - 1));
}

void CSVPackTableModel::showColumns(int count) {
    count = std::min(count, tableColumnCount());
    if (count <= shownColumns_) return;
    // The "#" column comes first.
    beginInsertColumns({}, shownColumns_ + 1, count);
    shownColumns_ = count;
    endInsertColumns();
}

void CSVPackTableModel::showRows(int count) {
    count = std::min(count, tableRowCount());
    if (count <= shown_) return;
    beginInsertRows({}, shown_, count - 1);
    shown_ = count;
    endInsertRows();
}

void CSVPackTableModel::scheduleMoreRows() {
    if (allRowsShown() && allColumnsShown())
        more_.stop();
    else if (!more_.isActive())
        more_.start(0, this);
}

void CSVPackTableModel::timerEvent(QTimerEvent* event) {
    if (event->timerId() != more_.timerId()) {
        QAbstractTableModel::timerEvent(event);
        return;
    }
    showColumns(shownColumns_ + CSVPackGrid::columnBatch);
    showRows(shown_ + CSVPackGrid::rowBatch);
    scheduleMoreRows();
}

int CSVPackTableModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid()) return 0;
    return shown_;
}

int CSVPackTableModel::columnCount(const QModelIndex& parent) const {
    if (parent.isValid()) return 0;
    return shownColumns_ + 1;
}

std::optional<std::string> CSVPackTableModel::rawValue(int row, int column) const {
    if (row < 0 || row >= rowCount() || column < 1) return std::nullopt;
    const auto& cells = table_->rows[static_cast<std::size_t>(row)];
    const auto index = static_cast<std::size_t>(column - 1);
    if (index >= cells.size()) return std::nullopt;
    return std::string(cells[index]);
}

QVariant CSVPackTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    const int row = index.row();
    if (index.column() == 0) {
        switch (role) {
            case Qt::DisplayRole:
                if (labels_ && static_cast<std::size_t>(row) < labels_->size())
                    return QString::number((*labels_)[static_cast<std::size_t>(row)]);
                return QString::number(row + 1);
            case Qt::TextAlignmentRole: return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
            default: return {};
        }
    }
    switch (role) {
        case Qt::DisplayRole: return CSVPackGrid::shownText(rawValue(row, index.column()).value_or(std::string()));
        case Qt::ToolTipRole:
            if (auto tip = CSVPackGrid::toolTip(rawValue(row, index.column()).value_or(std::string()))) return *tip;
            return {};
        case Qt::TextAlignmentRole: return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
        default: return {};
    }
}

QVariant CSVPackTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal) return {};
    if (section == 0) {
        if (role == Qt::DisplayRole) return QStringLiteral("#");
        if (role == Qt::TextAlignmentRole) return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    }
    const auto column = static_cast<std::size_t>(section - 1);
    if (column >= table_->header.size()) return {};
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole) return QString::fromStdString(table_->header[column]);
    return {};
}

QString CSVPackTableModel::rowText(int row) const {
    if (row < 0 || row >= rowCount()) return {};
    return CSVPackGrid::rowText(table_->header, table_->rows[static_cast<std::size_t>(row)]);
}

namespace {

// The header's own measure (the tallest title of its first and last hundred
// sections, each laid out) is dropped at every section resize, and a new
// table's columns are sized and shown with the view asking for it after
// each run of resizes: over a one-line text read as thousands of columns, a
// few milliseconds each time. A section's width does not change its
// title's measure, so it is kept until the titles or their look change.
class ColumnHeader final : public QHeaderView {
public:
    explicit ColumnHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {
        // Connected before the view's own, which asks for the measure.
        connect(this, &QHeaderView::sectionCountChanged, this, [this] { measured_.reset(); });
        connect(this, &QHeaderView::sortIndicatorChanged, this, [this] { measured_.reset(); });
    }

    void setModel(QAbstractItemModel* model) override {
        QObject::disconnect(titlesChanged_);
        measured_.reset();
        QHeaderView::setModel(model);
        if (model)
            titlesChanged_ = connect(model, &QAbstractItemModel::headerDataChanged, this, [this] { measured_.reset(); });
    }
    // A reset to as many columns as before changes no count.
    void reset() override {
        measured_.reset();
        QHeaderView::reset();
    }
    QSize sizeHint() const override {
        if (!measured_) {
            ++headerMeasureCount;
            measured_ = QHeaderView::sizeHint();
        }
        return *measured_;
    }

protected:
    bool event(QEvent* event) override {
        forgetOnRestyle(event);
        return QHeaderView::event(event);
    }
    bool viewportEvent(QEvent* event) override {
        forgetOnRestyle(event);
        return QHeaderView::viewportEvent(event);
    }

private:
    void forgetOnRestyle(const QEvent* event) {
        if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) measured_.reset();
    }

    mutable std::optional<QSize> measured_;
    QMetaObject::Connection titlesChanged_;
};

QHeaderView* makeColumnHeader(QWidget* parent) {
    auto* header = new ColumnHeader(parent);
    header->setSectionsClickable(true);
    header->setHighlightSections(true);
    header->setSectionsMovable(false);
    header->setStretchLastSection(false);
    header->setMinimumSectionSize(32);
    header->setSectionResizeMode(QHeaderView::Interactive);
    return header;
}

}  // namespace

CSVPackTableView::CSVPackTableView(QWidget* parent) : QTableView(parent), model_(new CSVPackTableModel(this)) {
    setModel(model_);
    setItemDelegate(new CSVPackCellDelegate(this));
    setAlternatingRowColors(true);
    setShowGrid(false);
    setWordWrap(false);
    setTextElideMode(Qt::ElideRight);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setFrameShape(QFrame::NoFrame);
    setFont(vantrell::VantrellType::font(vantrell::VantrellType::Style::monoSmall));
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(CSVPackGrid::rowHeight);
    verticalHeader()->setMinimumSectionSize(CSVPackGrid::rowHeight);
    setHorizontalHeader(makeColumnHeader(this));

    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& current) {
        if (applyingSelection_ || !current.isValid()) return;
        emit rowSelected(current.row());
    });

    auto* copy = new QAction(QStringLiteral("Copy"), this);
    copy->setShortcut(QKeySequence::Copy);
    copy->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(copy, &QAction::triggered, this, [this] { copySelection(); });
    addAction(copy);
}

void CSVPackTableView::releaseTable() {
    if (model_->table() == emptyTable()) return;
    model_->setTable(nullptr, nullptr, 0);
    // A header keeps room for every section it ever had: a pasted one-line
    // text read as hundreds of thousands of columns left megabytes of it
    // behind the cleared grid. A new header starts with none.
    setHorizontalHeader(makeColumnHeader(this));
    rebuildColumns(*model_->table());
}

void CSVPackTableView::update(const Value& value) {
    setAccessibleName(value.axLabel);
    const auto table = value.table ? value.table : emptyTable();
    bool reloaded = false;
    bool scroll = value.scrollRequest != lastScrollRequest_;
    const bool headerChanged = !made_ || !sameHeader(*table, *model_->table());
    if (headerChanged) {
        // The columns are sized while the model shows no rows: every section
        // resize makes the view lay out its rows again, which over a million
        // rows costs far more than the rows' later insertion. The table
        // itself is shown, not a copy of its header (millions of names for
        // a pasted one-line text).
        model_->setTable(table, nullptr, 0);
        rebuildColumns(*table);
        model_->setTable(table, value.rowLabels);
        sizeNumberColumn();
        reloaded = true;
    } else if (table == model_->table() && value.rowLabels == model_->labels()) {
        if (!scroll) return;
    } else {
        model_->setTable(table, value.rowLabels);
        sizeNumberColumn();
        reloaded = true;
    }
    made_ = true;
    lastScrollRequest_ = value.scrollRequest;
    // A reload starts at the top, as a new table does, though the views
    // keep the rows they had.
    if (reloaded) scrollToTop();
    applyingSelection_ = true;
    const auto rows = static_cast<std::int64_t>(model_->tableRowCount());
    if (value.selectedRow && *value.selectedRow >= 0 && *value.selectedRow < rows) {
        // A row past the batches shown so far comes in at once.
        model_->showRows(static_cast<int>(*value.selectedRow) + 1);
        const QModelIndex index = model_->index(static_cast<int>(*value.selectedRow), 0);
        selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        if (scroll) scrollTo(index);
    } else if (reloaded) {
        selectionModel()->clear();
    }
    applyingSelection_ = false;
}

namespace {

// A header that repaints resizes only its sections' positions for its
// viewport, and finding a position after a resize walks every section: over
// the millions of columns of a pasted one-line text, each resize cost the
// GUI thread a walk of them all. Held across a run of resizes, the walk is
// made once, when the header next lays out or paints.
class HeaderResizes {
public:
    explicit HeaderResizes(QHeaderView* header) : header_(header), updating_(header->updatesEnabled()) {
        if (updating_) header_->setUpdatesEnabled(false);
    }
    ~HeaderResizes() {
        if (updating_) header_->setUpdatesEnabled(true);
    }
    HeaderResizes(const HeaderResizes&) = delete;
    HeaderResizes& operator=(const HeaderResizes&) = delete;

private:
    QHeaderView* header_;
    bool updating_;
};

}  // namespace

void CSVPackTableView::rebuildColumns(const CSVPackTable& table) {
    QHeaderView* header = horizontalHeader();
    const HeaderResizes resizes(header);
    header->setSectionResizeMode(0, QHeaderView::Fixed);
    header->resizeSection(0, CSVPackGrid::numberColumnWidth);
    sizedColumns_.assign(table.header.size(), false);
    if (table.header.size() <= CSVPackGrid::eagerlySizedColumns) {
        for (std::size_t c = 0; c < table.header.size(); ++c) {
            header->resizeSection(static_cast<int>(c) + 1, CSVPackGrid::columnWidth(table.header[c], table.rows, c));
            sizedColumns_[c] = true;
        }
        return;
    }
    // The first columns are sized from the table given, which holds the rows
    // the widths are sampled from; the model has none of them yet.
    // (As many as a wide window shows at their narrowest.)
    const auto first = std::min<std::size_t>(table.header.size(), 48);
    for (std::size_t c = 0; c < first; ++c) {
        header->resizeSection(static_cast<int>(c) + 1, CSVPackGrid::columnWidth(table.header[c], table.rows, c));
        sizedColumns_[c] = true;
    }
}

void CSVPackTableView::sizeShownColumns() {
    if (sizingColumns_ || sizedColumns_.empty()) return;
    const CSVPackTable& table = *model_->table();
    if (table.header.size() != sizedColumns_.size()) return;
    sizingColumns_ = true;
    QHeaderView* header = horizontalHeader();
    const HeaderResizes resizes(header);
    // Sizing a column moves the ones after it, so the columns in view are
    // looked for again until none of them is new.
    for (int pass = 0; pass < 4; ++pass) {
        const int left = std::max(1, header->logicalIndexAt(0));
        int right = header->logicalIndexAt(std::max(0, viewport()->width() - 1));
        if (right < 0) right = header->count() - 1;
        // A few past the edge, so a scroll by a column or two finds them sized.
        right = std::min(header->count() - 1, right + 8);
        bool sized = false;
        for (int section = left; section <= right; ++section) {
            const auto c = static_cast<std::size_t>(section - 1);
            if (c >= sizedColumns_.size() || sizedColumns_[c]) continue;
            sizedColumns_[c] = true;
            header->resizeSection(section, CSVPackGrid::columnWidth(table.header[c], table.rows, c));
            sized = true;
        }
        if (!sized) break;
    }
    sizingColumns_ = false;
}

void CSVPackTableView::resizeEvent(QResizeEvent* event) {
    QTableView::resizeEvent(event);
    sizeShownColumns();
}

void CSVPackTableView::scrollContentsBy(int dx, int dy) {
    QTableView::scrollContentsBy(dx, dy);
    if (dx != 0) sizeShownColumns();
}

void CSVPackTableView::sizeNumberColumn() {
    horizontalHeader()->resizeSection(0, CSVPackGrid::numberWidth(model_->tableRowCount(), model_->labels()));
}

QMenu* CSVPackTableView::contextMenuFor(const QModelIndex& index) {
    if (!menu_) menu_ = new QMenu(this);
    menu_->clear();
    if (!index.isValid()) return menu_;
    const int row = index.row();
    if (auto value = model_->rawValue(row, index.column())) {
        const QString text = QString::fromStdString(*value);
        menu_->addAction(QStringLiteral("Copy Value"), this,
                         [text] { Pasteboard::copy(text, Pasteboard::isSensitive(text)); });
    }
    menu_->addAction(QStringLiteral("Copy Row"), this, [this, row] {
        const QString text = model_->rowText(row);
        Pasteboard::copy(text, Pasteboard::isSensitive(text));
    });
    return menu_;
}

void CSVPackTableView::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = contextMenuFor(indexAt(event->pos()));
    if (!menu->isEmpty()) menu->popup(event->globalPos());
}

void CSVPackTableView::copySelection() {
    const QModelIndexList rows = selectionModel()->selectedRows();
    if (rows.isEmpty()) {
        QApplication::beep();
        return;
    }
    const QString text = model_->rowText(rows.front().row());
    Pasteboard::copy(text, Pasteboard::isSensitive(text));
}

}  // namespace tinkerdesk

#include "moc_CSVPackTableView.cpp"
