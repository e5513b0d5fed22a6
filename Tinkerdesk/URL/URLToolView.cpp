/*
 * Builds the URL screen and keeps it in step with URLState: the codec panes above a divider, the
 * URL's components and the query table below it. A new result comes in through showOutput(), while
 * changes of mode, option or working state come in through refresh(). Both end in showDetails(),
 * which does nothing unless the result or the mode is a different one. The table's model holds no
 * items of its own but points into the state's output, so it has to be reset after each new
 * result.
 */
#include "Tinkerdesk/URL/URLToolView.h"

#include <QAction>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QGridLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMenu>
#include <QScrollArea>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>

#include "Tinkerdesk/Foundation/LayoutIntent.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/Chrome/StatusChips.h"
#include "Tinkerdesk/Panes/ToolPanes.h"
#include "Tinkerdesk/Chrome/ValueViews.h"
#include "Tinkerdesk/LiveCompute/LiveUTF8.h"
#include "Tinkerdesk/Foundation/Pasteboard.h"
#include "VantrellUI/VantrellThemeStore.h"
#include "VantrellUI/VantrellTypography.h"

namespace tinkerdesk {

namespace Text = URLText;
namespace Type = vantrell::VantrellType;
using LiveUTF8::qt;

namespace {

// The two halves of the vertical split, at their least.
constexpr int panesMinimumHeight = 164;
constexpr int detailsMinimumHeight = 120;
// The parameters table shows at least this many rows before the details scroll.
constexpr int tableMinimumRows = 4;

void copyText(const QString& text) { Pasteboard::copy(text, Pasteboard::isSensitive(text)); }

}  // namespace

// --- The parameters table

URLQueryModel::URLQueryModel(QObject* parent) : QAbstractTableModel(parent) {}

// Keeps the pointer only: the vector must stay alive until the next call, and null means an empty
// table. The count is capped because Qt numbers rows with int. The reset also makes attached views
// drop their selection and read everything again.
void URLQueryModel::setItems(const std::vector<QueryItem>* items) {
    beginResetModel();
    items_ = items;
    count_ = items ? static_cast<int>(std::min<std::size_t>(items->size(), std::numeric_limits<int>::max())) : 0;
    endResetModel();
}

const std::vector<QueryItem>& URLQueryModel::items() const {
    static const std::vector<QueryItem> none;
    return items_ ? *items_ : none;
}

// A valid parent is a cell, and cells of a flat table have no children.
int URLQueryModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : count_; }

int URLQueryModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 2; }

QVariant URLQueryModel::data(const QModelIndex& index, int role) const {
    // count_ dates from the last reset, while the vector is read in place and changes as soon as
    // the state stores a new result, shortly before the reset. With a count of 5 and a new list of
    // 2 items, a request for row 3 passes the first test and is stopped by the size test.
    if (!index.isValid() || !items_ || index.row() >= count_ || static_cast<std::size_t>(index.row()) >= items_->size())
        return {};
    const QueryItem& item = (*items_)[static_cast<std::size_t>(index.row())];
    const bool isName = index.column() == static_cast<int>(Column::name);
    switch (role) {
        case Qt::DisplayRole:
        case Qt::ToolTipRole:
        case Qt::AccessibleTextRole:
            if (isName) return qt(item.name);
            // An item without a value shows the same blank cell as one whose value is empty.
            return item.value ? qt(*item.value) : QString();
        case Qt::FontRole: return Type::font(Type::Style::mono);
        default: return {};
    }
}

QVariant URLQueryModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return QAbstractTableModel::headerData(section, orientation, role);
    return section == static_cast<int>(Column::name) ? Text::nameColumn : Text::valueColumn;
}

// --- A component's value

MiddleElidedValue::MiddleElidedValue(QWidget* parent) : QLabel(parent) {
    setFont(Type::font(Type::Style::mono));
    // Left to guess the format, QLabel would render a value that holds tags such as "<b>" as rich
    // text.
    setTextFormat(Qt::PlainText);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setContextMenuPolicy(Qt::DefaultContextMenu);
    // With the width ignored, a long value cannot widen the details; the label takes what the grid
    // gives it and fit() shortens the text to that.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    LayoutIntent::markElidesText(this);
}

// The label's own text may be shortened, so the tooltip and the accessible name carry the whole
// value. fit() is called here because a new value does not by itself resize the label, and
// updateGeometry() because sizeHint() depends on the value.
void MiddleElidedValue::setValue(const QString& value) {
    if (value_ == value) return;
    value_ = value;
    setToolTip(value);
    setAccessibleName(value);
    fit();
    updateGeometry();
}

// Measured on the whole value, not on the text shown; otherwise a label once shortened would go on
// asking for the shortened width.
QSize MiddleElidedValue::sizeHint() const {
    const QFontMetrics metrics(font());
    return {metrics.horizontalAdvance(value_) + 2, metrics.height()};
}

QSize MiddleElidedValue::minimumSizeHint() const {
    const QFontMetrics metrics(font());
    return {metrics.horizontalAdvance(QStringLiteral("\u2026")), metrics.height()};
}

void MiddleElidedValue::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    fit();
}

void MiddleElidedValue::changeEvent(QEvent* event) {
    QLabel::changeEvent(event);
    // Another font changes how much fits even when the size stays the same, so no resize event can
    // be relied on here.
    if (event->type() == QEvent::FontChange) fit();
}

// Starts from value_ each time, never from the text shown, so a label that grows gets its hidden
// middle back. The lower bound of 0 covers a label narrower than its margins.
void MiddleElidedValue::fit() {
    const QString shown = fontMetrics().elidedText(value_, Qt::ElideMiddle, std::max(0, contentsRect().width()));
    if (shown != text()) setText(shown);
}

void MiddleElidedValue::keyPressEvent(QKeyEvent* event) {
    // The shortened text is only what fits: a copy of all of it is the value.
    if (event->matches(QKeySequence::Copy) && hasSelectedText() && selectedText() == text() && text() != value_) {
        // Reached only when the whole shortened text is selected. A selection of some characters,
        // or a value shown in full, goes on to QLabel, which copies exactly what is selected.
        copyText(value_);
        event->accept();
        return;
    }
    QLabel::keyPressEvent(event);
}

void MiddleElidedValue::contextMenuEvent(QContextMenuEvent* event) {
    QMenu menu(this);
    const bool partial = hasSelectedText() && selectedText() != text();
    const QString copied = partial ? selectedText() : value_;
    menu.addAction(QStringLiteral("Copy"), this, [copied] { copyText(copied); });
    menu.exec(event->globalPos());
}

// --- The screen

URLToolView::URLToolView(URLState& state, QWidget* parent)
    : QWidget(parent), state_(state), model_(new URLQueryModel(this)) {
    plusAsSpace_ = new QCheckBox(Text::plusAsSpaceTitle);
    plusAsSpace_->setToolTip(Text::plusAsSpaceHelp);
    connect(plusAsSpace_, &QCheckBox::toggled, this, [this](bool on) { state_.setPlusAsSpace(on); });

    // No swap and no status line: the output pane shows any error, and the
    // details take the room under the panes.
    CodecScreenSetup setup = codecScreenSetup(Tool::url, state_);
    setup.modeLabel = Text::modeLabel;
    setup.options = {plusAsSpace_};
    setup.inputTitle = Text::inputTitle;
    setup.inputAccessibleLabel = Text::inputAccessibleLabel(state_.mode());
    setup.outputTitle = Text::outputTitle;
    setup.outputAccessibleLabel = Text::outputAccessibleLabel(state_.mode());
    // The splitter, the component rows and the table are created inside this callback, so it must
    // have run before showOutput() and refresh() touch them.
    setup.placePanes = [this](QWidget* split) { return placeOverDetails(split); };
    setup.statusLine = false;
    parts_ = buildCodecScreen(this, std::move(setup));

    // Has to be set before the first refresh(), which asks it whether work is going on.
    compute_ = liveCompute(state_, this);
    connect(compute_, &LiveComputeBase::workingChanged, this, &URLToolView::refresh);
    connect(&state_, &URLState::outputChanged, this, &URLToolView::showOutput);
    connect(&state_, &URLState::changed, this, &URLToolView::refresh);
    // The signals only tell of later changes; these two calls show what the state holds already.
    showOutput();
    refresh();
}

URLToolView::~URLToolView() = default;

// The panes over the details.
QWidget* URLToolView::placeOverDetails(QWidget* split) {
    splitter_ = new QSplitter(Qt::Vertical);
    // Together with the two minimum heights, this keeps the divider from hiding either half.
    splitter_->setChildrenCollapsible(false);

    auto* panes = new QWidget;
    auto* panesLayout = new QVBoxLayout(panes);
    panesLayout->setContentsMargins(0, 0, 0, 4);
    panesLayout->addWidget(split);
    panes->setMinimumHeight(panesMinimumHeight);
    splitter_->addWidget(panes);

    // The details scroll: seven components and a table do not always fit
    // the room the divider leaves them.
    auto* details = new QWidget;
    auto* detailsFrame = new QVBoxLayout(details);
    detailsFrame->setContentsMargins(0, 4, 0, 0);
    details->setMinimumHeight(detailsMinimumHeight);
    QScrollArea* scroll = makeVerticalScroll();
    scroll->setAccessibleName(Text::componentsTitle);
    auto* detailsContent = new QWidget;
    auto* detailsLayout = new QVBoxLayout(detailsContent);
    detailsLayout->setContentsMargins(0, 0, 0, 0);
    detailsLayout->setSpacing(8);

    componentsHeader_ = new PaneHeader(Text::componentsTitle);
    detailsLayout->addWidget(componentsHeader_);
    componentsGrid_ = new QWidget;
    auto* grid = new QGridLayout(componentsGrid_);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(4);
    grid->setColumnStretch(1, 1);
    // The rows are made once and showDetails() only fills, shows or hides them, so a new result
    // creates no widgets. A part beyond componentRows would have no row to appear in.
    for (int row = 0; row < componentRows; ++row) {
        auto* label = new QLabel;
        label->setFont(Type::font(Type::Style::callout));
        HintForeground::apply(label);
        auto* value = new MiddleElidedValue;
        grid->addWidget(label, row, 0, Qt::AlignLeft | Qt::AlignVCenter);
        grid->addWidget(value, row, 1);
        componentLabels_[static_cast<std::size_t>(row)] = label;
        componentValues_[static_cast<std::size_t>(row)] = value;
    }
    detailsLayout->addWidget(componentsGrid_);

    queryHeader_ = new PaneHeader(Text::queryTitle);
    detailsLayout->addWidget(queryHeader_);
    table_ = new QTableView;
    table_->setModel(model_);
    table_->setFrameShape(QFrame::NoFrame);
    table_->setShowGrid(false);
    table_->setAlternatingRowColors(true);
    table_->setSelectionBehavior(QAbstractItemView::SelectItems);
    table_->setWordWrap(false);
    table_->setTextElideMode(Qt::ElideMiddle);
    table_->verticalHeader()->hide();
    // One fixed height spares the view measuring rows, which matters when a query has a hundred
    // thousand items.
    table_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table_->verticalHeader()->setDefaultSectionSize(QFontMetrics(Type::font(Type::Style::mono)).height() + 6);
    table_->horizontalHeader()->setHighlightSections(false);
    table_->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    table_->horizontalHeader()->setStretchLastSection(true);
    table_->horizontalHeader()->resizeSection(static_cast<int>(URLQueryModel::Column::name), 200);
    table_->setAccessibleName(Text::queryTitle);
    // Uses the row height set above, so it must come after it. With a font 15 pixels high a row is
    // 21, and four rows take 84 plus the header.
    table_->setMinimumHeight(tableMinimumRows * table_->verticalHeader()->defaultSectionSize() +
                             table_->horizontalHeader()->sizeHint().height());
    // The selected cells copy as text, a row per line and a tab between cells.
    auto* copy = new QAction(table_);
    copy->setShortcut(QKeySequence::Copy);
    // Only the focused table answers the shortcut, so copying in the text panes or a component's
    // value is left to them.
    copy->setShortcutContext(Qt::WidgetShortcut);
    connect(copy, &QAction::triggered, this, [this] {
        QModelIndexList cells = table_->selectionModel()->selectedIndexes();
        if (cells.isEmpty() && table_->currentIndex().isValid()) cells.push_back(table_->currentIndex());
        // The selection comes in no promised order, while the loop below needs the cells of a row
        // side by side. Model indexes sort by row, then by column.
        std::sort(cells.begin(), cells.end());
        QString text;
        int row = -1;
        for (const QModelIndex& cell : cells) {
            // No separator precedes the first cell, as row is still -1. Cells "a" and "1" of row 0
            // and "3" of row 2 become "a", tab, "1", newline, "3": the unselected row 1 leaves no
            // blank line.
            if (row >= 0) text += cell.row() == row ? QLatin1Char('\t') : QLatin1Char('\n');
            row = cell.row();
            text += cell.data().toString();
        }
        // With nothing selected and no current cell, the clipboard keeps what it had.
        if (!cells.isEmpty()) copyText(text);
    });
    table_->addAction(copy);
    tableBox_ = new EditorBox(table_);
    detailsLayout->addWidget(tableBox_, 1);
    hint_ = new EmptyHint(Text::emptyQueryHint(state_.mode()), Text::emptyQuerySymbol);
    detailsLayout->addWidget(hint_, 1);
    scroll->setWidget(detailsContent);
    detailsFrame->addWidget(scroll);
    splitter_->addWidget(details);
    splitter_->setStretchFactor(0, 1);
    splitter_->setStretchFactor(1, 1);
    return splitter_;
}

void URLToolView::showOutput() {
    const TextOutcome& outcome = state_.output().outcome;
    // The size passed along is that of the UTF-8 result in bytes, not the length of the converted
    // QString.
    parts_.output->setText(qt(outcome.output), outcome.output.size());
    parts_.output->setError(outcome.error ? std::optional<QString>(qt(*outcome.error)) : std::nullopt);
    // Must come before showDetails(): the items keep their address inside the state from one
    // result to the next, so this number is what tells a new result from the one shown.
    ++outputGeneration_;
    // The table reads the state's items in place, and these are new ones.
    showDetails();
}

void URLToolView::refresh() {
    const CodecMode mode = state_.mode();
    parts_.modeTabs->refresh();
    if (plusAsSpace_->isChecked() != state_.plusAsSpace()) {
        // The state has this value already; without the blocker, setting the box would send it
        // back through toggled().
        const QSignalBlocker quiet(plusAsSpace_);
        plusAsSpace_->setChecked(state_.plusAsSpace());
    }
    parts_.workingLabel->setVisible(compute_->working());
    parts_.input->setTitle(Text::inputTitle, Text::inputAccessibleLabel(mode));
    parts_.input->refresh();
    parts_.output->setTitle(Text::outputTitle, Text::outputAccessibleLabel(mode));
    showDetails();
}

void URLToolView::showDetails() {
    const CodecMode mode = state_.mode();
    // refresh() also runs for changes that leave the details as they are, such as the working
    // state. Going on would reset the table and lose the user's selection in it.
    if (detailsShown_ && shownGeneration_ == outputGeneration_ && shownMode_ == mode) return;
    detailsShown_ = true;
    shownGeneration_ = outputGeneration_;
    shownMode_ = mode;

    const std::optional<std::vector<URLOutput::Part>> parts = Text::shownParts(state_.output(), mode);
    componentsHeader_->setVisible(parts.has_value());
    componentsGrid_->setVisible(parts.has_value());
    for (int row = 0; row < componentRows; ++row) {
        const auto at = static_cast<std::size_t>(row);
        // A URL with three parts fills rows 0 to 2 and hides the rest; without any parts every row
        // is hidden.
        const bool present = parts && at < parts->size();
        componentLabels_[at]->setVisible(present);
        componentValues_[at]->setVisible(present);
        if (!present) continue;
        componentLabels_[at]->setText(qt((*parts)[at].label));
        componentValues_[at]->setValue(qt((*parts)[at].value));
    }

    // Must stay a reference: the model keeps the address, and a local copy would be gone when this
    // method returns.
    const std::vector<QueryItem>& items = Text::shownItems(state_.output(), mode);
    queryHeader_->setDetail(Text::queryDetail(items.size()));
    const bool hasItems = !items.empty();
    model_->setItems(hasItems ? &items : nullptr);
    tableBox_->setVisible(hasItems);
    hint_->setText(Text::emptyQueryHint(mode));
    // The table and the hint take the same room in the layout, so exactly one of them is shown.
    hint_->setVisible(!hasItems);
}

}  // namespace tinkerdesk

#include "moc_URLToolView.cpp"
