/*
 * Shows a list of converted timestamps as a read-only table, one row for each input, and writes
 * the same kind of rows as tab-separated text. The table hands its rows to the model, whose data()
 * gets each converted cell through value(). A null from there marks an input without a result, and
 * the cell then shows a dash with its own tooltip and colour. tsv() works from the rows it is
 * given, not from those in the model.
 */
#include "Tinkerdesk/Timestamp/TimestampBatchTable.h"

#include <QHeaderView>
#include <QStyledItemDelegate>

#include "Tinkerdesk/Chrome/ChromeStyle.h"
#include "VantrellUI/VantrellThemeStore.h"

namespace tinkerdesk {

namespace {

QString qt(const std::string& text) { return QString::fromStdString(text); }

// The pointer leads into the row itself, so it holds until the rows are replaced. It is null when
// the row has no evaluation, and for any column other than the four listed.
const std::string* value(const TimestampBatchRow& row, int column) {
    if (!row.evaluation) return nullptr;
    const TimestampResult& result = row.evaluation->result;
    switch (column) {
        case TimestampBatchModel::localColumn: return &result.local;
        case TimestampBatchModel::isoColumn: return &result.iso8601UTC;
        case TimestampBatchModel::unixColumn: return &result.unixSeconds;
        case TimestampBatchModel::relativeColumn: return &result.relative;
        default: return nullptr;
    }
}

// The input keeps its start and end in view: the middle gives way.
class MiddleElidingDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        // The table's own mode cuts text at the right; this replaces it for the one column that
        // uses the delegate.
        option->textElideMode = Qt::ElideMiddle;
    }
};

}  // namespace

TimestampBatchModel::TimestampBatchModel(QObject* parent) : QAbstractTableModel(parent) {}

void TimestampBatchModel::setRows(std::vector<TimestampBatchRow> rows) {
    // Views drop their old indexes at the reset, so the number of rows may change freely.
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
}

int TimestampBatchModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int TimestampBatchModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : Column::columnTotal; }

QVariant TimestampBatchModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= static_cast<int>(rows_.size())) return {};
    const TimestampBatchRow& row = rows_[static_cast<std::size_t>(index.row())];
    const int column = index.column();
    // The input is shown as typed even when it has no result, and its tooltip gives the full text
    // that the cell may cut short.
    if (column == inputColumn) {
        if (role == Qt::DisplayRole || role == Qt::ToolTipRole) return qt(row.input);
        if (role == Qt::FontRole) return ChromeStyle::codeFont();
        return {};
    }
    const std::string* text = value(row, column);
    switch (role) {
        case Qt::DisplayRole: return text ? qt(*text) : TimestampBatchText::dash;
        // A cell with a value gives no tooltip; the help explains the dash alone.
        case Qt::ToolTipRole: return text ? QVariant() : QVariant(TimestampBatchText::dashHelp);
        case Qt::FontRole: return ChromeStyle::codeFont();
        case Qt::ForegroundRole:
            // The colour is resolved against the view. Without one, or for a real value, nothing
            // is returned and the default colour applies.
            if (!text && view_) return vantrell::VantrellThemeColor::resolve(vantrell::VantrellThemeToken::textTertiary, view_);
            return {};
        case Qt::UserRole: return text != nullptr;  // whether the cell holds a value
        default: return {};
    }
}

QVariant TimestampBatchModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    switch (section) {
        case inputColumn: return QStringLiteral("Input");
        case localColumn: return QStringLiteral("Local");
        case isoColumn: return QStringLiteral("ISO 8601 (UTC)");
        case unixColumn: return QStringLiteral("Unix");
        case relativeColumn: return QStringLiteral("Relative");
        default: return {};
    }
}

TimestampBatchTable::TimestampBatchTable(QWidget* parent) : QTableView(parent), model_(new TimestampBatchModel(this)) {
    // Comes first because the header has no sections to size until a model is set.
    setModel(model_);
    model_->setColorSource(this);
    setItemDelegateForColumn(TimestampBatchModel::inputColumn, new MiddleElidingDelegate(this));
    setAccessibleName(TimestampBatchText::accessibleLabel);
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setWordWrap(false);
    setTextElideMode(Qt::ElideRight);
    setShowGrid(false);
    setFrameShape(QFrame::NoFrame);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 8);
    QHeaderView* columns = horizontalHeader();
    // The local column takes the spare width instead of the last one.
    columns->setStretchLastSection(false);
    columns->setSectionResizeMode(QHeaderView::Interactive);
    columns->setSectionResizeMode(TimestampBatchModel::localColumn, QHeaderView::Stretch);
    // Applies to every column, not just the relative one it is named after.
    columns->setMinimumSectionSize(relativeMinimumWidth);
    columns->resizeSection(TimestampBatchModel::inputColumn, 160);
    columns->resizeSection(TimestampBatchModel::isoColumn, 200);
    columns->resizeSection(TimestampBatchModel::unixColumn, unixIdealWidth);
    columns->resizeSection(TimestampBatchModel::relativeColumn, relativeIdealWidth);
}

void TimestampBatchTable::setRows(std::vector<TimestampBatchRow> rows) {
    model_->setRows(std::move(rows));
}

QString TimestampBatchTable::tsv(const std::vector<TimestampBatchRow>& rows) {
    QStringList lines;
    // One more than the rows, for the header line.
    lines.reserve(static_cast<qsizetype>(rows.size()) + 1);
    lines << TimestampBatchText::header;
    const QChar tab = QLatin1Char('\t');
    for (const TimestampBatchRow& row : rows) {
        if (!row.evaluation) {
            // Three tabs leave three empty fields, so the line has four like the others: an input
            // of abc gives abc and three tabs.
            lines << qt(row.input) + QStringLiteral("\t\t\t");
            continue;
        }
        const TimestampResult& r = row.evaluation->result;
        // The relative text has no field here, unlike in the table.
        lines << qt(row.input) + tab + qt(r.local) + tab + qt(r.iso8601UTC) + tab + qt(r.unixSeconds);
    }
    // Newlines stand between lines and not after the last: two rows give three lines and two
    // newlines, and no rows give the header alone.
    return lines.join(QLatin1Char('\n'));
}

}  // namespace tinkerdesk

#include "moc_TimestampBatchTable.cpp"
