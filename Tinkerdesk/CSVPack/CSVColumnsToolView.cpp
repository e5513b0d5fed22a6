#include "Tinkerdesk/CSVPack/CSVColumnsToolView.h"

#include <QKeyEvent>
#include <QListView>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QSplitter>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>

#include "Tinkerdesk/CSVPack/CSVColumnsToolState.h"
#include "Tinkerdesk/CSVPack/CSVPackControls.h"
#include "Tinkerdesk/CSVPack/CSVPackLayout.h"
#include "Tinkerdesk/CSVPack/CSVPackPanes.h"
#include "Tinkerdesk/Chrome/AdaptiveSplit.h"
#include "Tinkerdesk/Chrome/PackOptionsMenu.h"
#include "Tinkerdesk/Panes/PackScreenParts.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/Chrome/ResultWidgets.h"
#include "Tinkerdesk/Chrome/StatusLine.h"
#include "Tinkerdesk/Chrome/ToolBarFlowLayout.h"
#include "Tinkerdesk/Panes/ToolPanes.h"
#include "Tinkerdesk/Chrome/ToolScreen.h"
#include "Tinkerdesk/Chrome/ValueViews.h"
#include "Tinkerdesk/LiveCompute/LiveUTF8.h"
#include "Tinkerdesk/Core/PackStates.h"
#include "VantrellUI/VantrellTypography.h"

namespace tinkerdesk {

using MoveTarget = CSVColumnsToolState::MoveTarget;

namespace {

// Rows are dragged within the list only; the model moves them in the state.
void allowColumnMoves(QListView& list) {
    list.setDragDropMode(QAbstractItemView::InternalMove);
    list.setDefaultDropAction(Qt::MoveAction);
    list.setDragEnabled(true);
    list.setAcceptDrops(true);
    list.setDropIndicatorShown(true);
}

// End (with any modifier) in the list goes to the last column: the list
// holds only the names fetched so far, and goes no further than the rows its
// batches have laid out, so it takes every name and lays them all out first,
// once, at the user's asking.
class EndReachesTheLastName final : public QObject {
public:
    EndReachesTheLastName(QListView& list, CSVColumnsListModel& model) : QObject(&list), list_(list), model_(model) {
        list.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(event)->key() != Qt::Key_End) return false;
        model_.fetchAll();
        const int rows = model_.rowCount();
        if (rows > 0 && !list_.visualRect(model_.index(rows - 1)).isValid()) {
            const QListView::LayoutMode mode = list_.layoutMode();
            list_.setLayoutMode(QListView::SinglePass);
            list_.doItemsLayout();
            list_.setLayoutMode(mode);
        }
        return false;
    }

private:
    QListView& list_;
    CSVColumnsListModel& model_;
};

// A list view keeps the positions of the most rows it ever laid out (two
// numbers a row, and the room they grew into) after its model has fewer:
// for a header of millions of names, tens of megabytes behind an empty
// list. Its layout is made anew with its view mode, which forgets what the
// list lets drag and drop, so that is given back.
void releaseRowLayout(QListView& list) {
    list.setViewMode(QListView::IconMode);
    list.setViewMode(QListView::ListMode);
    allowColumnMoves(list);
}

}  // namespace

namespace {

int firstFetch(std::size_t names) { return static_cast<int>(std::min<std::size_t>(names, CSVColumnsListModel::rowsAFetch)); }

}  // namespace

CSVColumnsListModel::CSVColumnsListModel(CSVColumnsToolState& state, QObject* parent)
    : QAbstractListModel(parent), state_(state), shown_(state.sharedSpecs()), fetched_(firstFetch(shown_->size())) {}

void CSVColumnsListModel::reload() {
    // The list shown is the state's own, shared: no copy of tens of
    // thousands of entries per change.
    if (shown_ == state_.sharedSpecs()) return;
    if (shown_->size() == state_.specs().size()) {
        // The same number of rows: repaint them, so an open name editor stays.
        shown_ = state_.sharedSpecs();
        if (fetched_ > 0) emit dataChanged(index(0), index(fetched_ - 1));
        return;
    }
    beginResetModel();
    shown_ = state_.sharedSpecs();
    fetched_ = firstFetch(shown_->size());
    endResetModel();
}

int CSVColumnsListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : fetched_; }

bool CSVColumnsListModel::canFetchMore(const QModelIndex& parent) const {
    return !parent.isValid() && static_cast<std::size_t>(fetched_) < shown_->size();
}

void CSVColumnsListModel::fetchMore(const QModelIndex& parent) {
    if (!canFetchMore(parent)) return;
    fetch(static_cast<int>(std::min<std::size_t>(shown_->size() - static_cast<std::size_t>(fetched_), rowsAFetch)));
}

void CSVColumnsListModel::fetchAll() {
    if (canFetchMore({})) fetch(static_cast<int>(shown_->size() - static_cast<std::size_t>(fetched_)));
}

void CSVColumnsListModel::fetch(int more) {
    beginInsertRows({}, fetched_, fetched_ + more - 1);
    fetched_ += more;
    endInsertRows();
}

QVariant CSVColumnsListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const CSVColumnsSpec& spec = (*shown_)[static_cast<std::size_t>(index.row())];
    const QString original = QString::fromStdString(spec.original);
    switch (role) {
        case Qt::DisplayRole:
            if (CSVColumnsText::carriesNewName(spec))
                return QString::fromStdString(spec.name) + QStringLiteral("   ") + original;
            return spec.name.empty() ? original : QString::fromStdString(spec.name);
        case Qt::EditRole: return QString::fromStdString(spec.name);
        case Qt::CheckStateRole: return spec.included ? Qt::Checked : Qt::Unchecked;
        case Qt::ToolTipRole: return CSVColumnsText::carriesNewName(spec) ? QStringLiteral("Original name: ") + original : QVariant();
        case Qt::AccessibleTextRole: return QStringLiteral("Name of column ") + original;
        case Qt::ForegroundRole:
            if (!spec.included) {
                QColor faded = QPalette().color(QPalette::Text);
                faded.setAlphaF(0.5F);
                return faded;
            }
            return {};
        case originalRole: return original;
        default: return {};
    }
}

bool CSVColumnsListModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || index.row() >= rowCount()) return false;
    const auto row = static_cast<std::size_t>(index.row());
    if (role == Qt::CheckStateRole) {
        state_.setIncluded(row, value.toInt() == Qt::Checked);
        return true;
    }
    if (role == Qt::EditRole) {
        state_.setName(row, value.toString().toStdString());
        return true;
    }
    return false;
}

Qt::ItemFlags CSVColumnsListModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::ItemIsDropEnabled;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable | Qt::ItemIsEditable |
           Qt::ItemIsDragEnabled | Qt::ItemNeverHasChildren;
}

QStringList CSVColumnsListModel::mimeTypes() const { return {QString::fromLatin1(mimeType)}; }

QMimeData* CSVColumnsListModel::mimeData(const QModelIndexList& indexes) const {
    if (indexes.isEmpty()) return nullptr;
    auto* data = new QMimeData;
    data->setData(QString::fromLatin1(mimeType), QByteArray::number(indexes.front().row()));
    return data;
}

bool CSVColumnsListModel::dropMimeData(const QMimeData* data, Qt::DropAction, int row, int, const QModelIndex& parent) {
    if (!data || !data->hasFormat(QString::fromLatin1(mimeType))) return false;
    bool ok = false;
    const int from = data->data(QString::fromLatin1(mimeType)).toInt(&ok);
    if (!ok) return false;
    int to = row >= 0 ? row : (parent.isValid() ? parent.row() : rowCount());
    state_.moveTo(static_cast<std::size_t>(from), static_cast<std::size_t>(to));
    // The state has moved the column: the view must not remove a source row.
    return false;
}

CSVColumnsToolView::CSVColumnsToolView(PackToolState& base, CSVColumnsToolState& state, CSVPackDocument& doc,
                                       QWidget* parent)
    : QWidget(parent), base_(base), state_(state), doc_(doc), compute_(new CSVPackCompute<Key>(this)) {
    auto* screen = PackScreenParts::makeScreen(this);

    auto* toolbar = new ToolBarRow;
    keepAll_ = new QPushButton(QStringLiteral("Keep All"));
    connect(keepAll_, &QPushButton::clicked, this, [this] { state_.keepAll(); });
    removeAll_ = new QPushButton(QStringLiteral("Remove All"));
    connect(removeAll_, &QPushButton::clicked, this, [this] { state_.removeAll(); });
    reset_ = new QPushButton(QStringLiteral("Reset"));
    reset_->setToolTip(QStringLiteral("Original order, names and columns"));
    connect(reset_, &QPushButton::clicked, this, [this] { state_.reset(); });
    toolbar->addLeading(keepAll_);
    toolbar->addLeading(removeAll_);
    toolbar->addLeading(reset_);
    workingLabel_ = new WorkingLabel;
    toolbar->addTrailing(workingLabel_);
    options_ = new PackOptionsMenu(QStringLiteral("Options"));
    addCSVPackOutputDelimiters(*options_, state_);
    toolbar->addTrailing(options_);
    screen->addContent(toolbar);

    input_ = new CSVPackInputPane(QStringLiteral("CSV"), base_, CSVPackInputPane::Text::input, doc_, Tool::csvColumns);
    input_->setMinimumHeight(120);
    auto* columnPane = new QWidget;
    auto* columnLayout = new QVBoxLayout(columnPane);
    columnLayout->setContentsMargins(0, 4, 0, 0);
    columnLayout->setSpacing(4);
    columnsHeader_ = new PaneHeader(QStringLiteral("Columns"));
    columnLayout->addWidget(columnsHeader_);
    columnPages_ = new QStackedWidget;
    placeholder_ = new QuietEmptyState(QStringLiteral("rectangle.split.3x1"), QStringLiteral("Columns appear here"));
    list_ = new QListView;
    columns_ = new CSVColumnsListModel(state_, list_);
    list_->setModel(columns_);
    allowColumnMoves(*list_);
    new EndReachesTheLastName(*list_, *columns_);
    list_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                           QAbstractItemView::SelectedClicked);
    list_->setFont(vantrell::VantrellType::font(vantrell::VantrellType::Style::monoSmall));
    list_->setFrameShape(QFrame::NoFrame);
    // One row is measured and the others take its size: measuring every
    // name (shaping its text) took the GUI thread about 5 ms per hundred
    // names, so a header of tens of thousands of columns held every turn
    // while the list was laid out. A name longer than the pane is elided.
    list_->setUniformItemSizes(true);
    list_->setTextElideMode(Qt::ElideMiddle);
    // Laid out a batch per turn of the event loop, so a list of tens of
    // thousands of rows never takes one long turn.
    list_->setLayoutMode(QListView::Batched);
    list_->setBatchSize(100);
    // Scrolled by pixel: scrolling by row sizes the scroll bar from a copy
    // of every row's position, made on the GUI thread once the last batch
    // is laid out (a one-line paste of 64 MB, millions of names, held that
    // turn for 30-50 ms).
    list_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    list_->setAccessibleName(QStringLiteral("Columns"));
    list_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(list_, &QListView::customContextMenuRequested, this, [this](const QPoint& point) {
        const QModelIndex index = list_->indexAt(point);
        if (index.isValid()) contextMenuFor(index.row())->popup(list_->viewport()->mapToGlobal(point));
    });
    columnPages_->addWidget(placeholder_);
    columnPages_->addWidget(list_);
    columnLayout->addWidget(new EditorBox(columnPages_), 1);
    columnPane->setMinimumHeight(140);
    QSplitter* left = CSVPackLayout::stacked(input_, columnPane);

    result_ = new CSVPackResultPane(QStringLiteral("Result"), QStringLiteral("columns"),
                                    QStringLiteral("Paste, open or drop a CSV file"), QStringLiteral("tablecells"),
                                    Tool::csvColumns);
    split_ = CSVPackLayout::addBody(screen, 620, {left, 260, 280}, {result_, 300, 120}, status_);

    state_.followParse();
    followCSVPackScreen(this, doc_, state_, compute_, [this] { recompute(); }, [this] { refresh(); });
}

CSVColumnsToolView::~CSVColumnsToolView() = default;

bool CSVColumnsToolView::working() const { return compute_->working() || state_.matching(); }

QMenu* CSVColumnsToolView::contextMenuFor(int row) {
    if (!menu_) menu_ = new QMenu(this);
    menu_->clear();
    if (row < 0 || row >= static_cast<int>(state_.specs().size())) return menu_;
    const CSVColumnsSpec spec = state_.specs()[static_cast<std::size_t>(row)];
    const std::pair<const char*, MoveTarget> moves[] = {
        {"Move to Top", MoveTarget::top},
        {"Move Up", MoveTarget::up},
        {"Move Down", MoveTarget::down},
        {"Move to Bottom", MoveTarget::bottom},
    };
    for (const auto& [title, target] : moves)
        menu_->addAction(QString::fromLatin1(title), this,
                         [this, original = spec.original, target] { state_.move(original, target); });
    menu_->addSeparator();
    QAction* restore = menu_->addAction(QStringLiteral("Restore Original Name"), this, [this, original = spec.original] {
        // Held: each restored name gives the state a new list.
        const auto specs = state_.sharedSpecs();
        for (std::size_t k = 0; k < specs->size(); ++k)
            if ((*specs)[k].original == original) state_.restoreName(k);
    });
    restore->setEnabled(CSVColumnsText::carriesNewName(spec));
    return menu_;
}

void CSVColumnsToolView::recompute() {
    Key key{doc_.revision(), state_.sharedSpecs(), state_.outputDelimiter()};
    if (compute_->key() == key) return;
    compute_->update(
        key, LiveUTF8::sizeMeasure(base_.input()),
        [table = doc_.table(), specs = key.specs, delimiter = key.delimiter](const CancellationToken& token) {
            return CSVColumnsToolState::compute(table, *specs, delimiter, token);
        },
        [this](CSVPackOutput output) { state_.apply(std::move(output)); });
}

void CSVColumnsToolView::refresh() {
    // The counts come with the list: a pasted one-line text can make it
    // millions of entries, too many to walk on every redraw.
    const CSVColumnsToolState::Counts& counts = state_.counts();
    keepAll_->setEnabled(counts.columns != 0 && counts.kept != static_cast<std::int64_t>(counts.columns));
    removeAll_->setEnabled(counts.kept != 0);
    reset_->setEnabled(!counts.isDefault);
    workingLabel_->setVisible(working() || doc_.parsing());
    options_->refresh();
    columnsHeader_->setDetail(CSVColumnsText::headerDetail(counts.columns, counts.kept));
    const int listed = columns_->rowCount();
    columns_->reload();
    if (columns_->rowCount() < listed) releaseRowLayout(*list_);
    columnPages_->setCurrentWidget(counts.columns == 0 ? static_cast<QWidget*>(placeholder_) : list_);
    if (shownOutput_ != state_.outputRevision()) {
        shownOutput_ = state_.outputRevision();
        result_->setOutput(state_.output());
    }
    status_->setValues(CSVColumnsText::statusValues(doc_, counts, state_.output()));
}

}  // namespace tinkerdesk

#include "moc_CSVColumnsToolView.cpp"
