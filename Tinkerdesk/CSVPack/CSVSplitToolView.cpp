/*
 * Builds the split screen and keeps it in step with the state: a toolbar, the CSV input, and the
 * list of output files over a preview of the chosen one. Controls write to the state and never to
 * each other, apart from the stepper, which also rewrites the rows field. recompute() runs two
 * keyed computations, first the split and then the preview of one part, and their results go back
 * into the state. refresh() copies the state into the widgets, using revision counters to reload
 * the list and the preview grid only when their content is new.
 */
#include "Tinkerdesk/CSVPack/CSVSplitToolView.h"

#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QLocale>
#include <QPainter>
#include <QSplitter>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

#include "Tinkerdesk/CSVPack/CSVPackControls.h"
#include "Tinkerdesk/CSVPack/CSVPackLayout.h"
#include "Tinkerdesk/CSVPack/CSVPackPanes.h"
#include "Tinkerdesk/CSVPack/CSVSplitExport.h"
#include "Tinkerdesk/Chrome/AdaptiveSplit.h"
#include "Tinkerdesk/Chrome/ModeTabs.h"
#include "Tinkerdesk/Chrome/PackOptionsMenu.h"
#include "Tinkerdesk/Panes/PackScreenParts.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/Chrome/ResultWidgets.h"
#include "Tinkerdesk/Chrome/StatusLine.h"
#include "Tinkerdesk/Chrome/ToolBarFlowLayout.h"
#include "Tinkerdesk/Chrome/ToolFirstFrame.h"
#include "Tinkerdesk/Panes/ToolPanes.h"
#include "Tinkerdesk/Chrome/ToolScreen.h"
#include "Tinkerdesk/Chrome/ValueViews.h"
#include "Tinkerdesk/LiveCompute/LiveUTF8.h"
#include "Tinkerdesk/Core/PackStates.h"
#include "VantrellUI/VantrellSymbols.h"
#include "VantrellUI/VantrellThemeStore.h"
#include "VantrellUI/VantrellTypography.h"

namespace tinkerdesk {

namespace {

using Mode = CSVSplitToolState::Mode;
namespace Type = vantrell::VantrellType;

constexpr int rowHeight = 24;
constexpr int iconSize = 14;

}  // namespace

// The reset makes the list forget its current row without a currentChanged signal, so refresh()
// has to set the row again after calling this.
void CSVSplitPartModel::setResult(std::shared_ptr<const CSVSplitResult> result) {
    beginResetModel();
    result_ = std::move(result);
    endResetModel();
}

// The list is flat, so a valid parent has no children. Before the first setResult() there is no
// result and the count is 0.
int CSVSplitPartModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid() || !result_) return 0;
    return static_cast<int>(result_->parts.size());
}

// The file name is the display text, and the view reads it back as the key of the selection, so it
// must stay the exact name. The delegate fetches the label and the row count through their own
// roles. The accessible text joins all three, since the painted row is not readable as one string.
QVariant CSVSplitPartModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const CSVSplitPart& part = result_->parts[static_cast<std::size_t>(index.row())];
    switch (role) {
        case Qt::DisplayRole:
        case Qt::ToolTipRole: return QString::fromStdString(part.fileName);
        case Qt::AccessibleTextRole:
            return QString::fromStdString(part.fileName) + QStringLiteral(", ") + QString::fromStdString(part.label) +
                   QStringLiteral(", ") + csvPackRowsText(part.table.rowCount());
        case labelRole: return QString::fromStdString(part.label);
        case rowsRole: return csvPackRowsText(part.table.rowCount());
        default: return {};
    }
}

// Gives the first match, or -1 when no part has the name or no result is set.
int CSVSplitPartModel::rowOf(const std::string& fileName) const {
    if (!result_) return -1;
    const auto& parts = result_->parts;
    const auto found = std::find_if(parts.begin(), parts.end(),
                                    [&](const CSVSplitPart& part) { return part.fileName == fileName; });
    return found == parts.end() ? -1 : static_cast<int>(found - parts.begin());
}

// The style paints the background and selection, then the icon, name, label and row count are
// drawn by hand. The count is placed first, from the right edge, and the name and label share what
// is left. In a row 300 wide starting at 0, with a count 60 wide, the count begins at 233 and the
// name at 26; the room between is 199, so a long name gets 119 and the label the last 72.
void CSVSplitPartDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    QStyleOptionViewItem background = option;
    initStyleOption(&background, index);
    // initStyleOption() has filled in the file name; left there, the style would draw it
    // underneath the text painted below.
    background.text.clear();
    const QWidget* view = option.widget;
    QStyle* style = view ? view->style() : nullptr;
    if (style) style->drawControl(QStyle::CE_ItemViewItem, &background, painter, view);

    const QRect row = option.rect;
    const bool selected = option.state & QStyle::State_Selected;
    painter->save();
    // On a selected row every piece takes the highlight's text colour, because the theme's text
    // shades are chosen for the normal background.
    const auto color = [&](vantrell::VantrellThemeToken token) {
        return selected ? option.palette.color(QPalette::HighlightedText)
                        : vantrell::VantrellThemeColor::resolve(token, view);
    };
    int x = row.left() + 4;
    // The pixmap is made for the pixel ratio of the device being painted on, so the icon stays
    // sharp on high-density screens and in images.
    painter->drawPixmap(x, row.center().y() - iconSize / 2,
                        vantrell::VantrellSymbols::pixmap(QStringLiteral("doc.text"), iconSize,
                                                          color(vantrell::VantrellThemeToken::textSecondary),
                                                          vantrell::VantrellSymbols::Weight::regular,
                                                          painter->device()->devicePixelRatioF()));
    x += iconSize + 8;

    // Measured with the painter's own metrics: the device may be an image
    // of another resolution than the screen (snapshots, drag pixmaps).
    const QString rows = index.data(CSVSplitPartModel::rowsRole).toString();
    painter->setFont(Type::font(Type::Style::subheadline));
    const int rowsWidth = painter->fontMetrics().horizontalAdvance(rows) + 1;
    const int rowsLeft = row.right() - 6 - rowsWidth;
    painter->setPen(color(vantrell::VantrellThemeToken::textTertiary));
    painter->drawText(QRect(rowsLeft, row.top(), rowsWidth, row.height()), Qt::AlignVCenter | Qt::AlignLeft, rows);

    const QString name = index.data().toString();
    // The name may take at most three fifths of the room, so that a long one cannot push the label
    // out; a shorter name leaves its unused width to the label. The room is held at 0 in a row too
    // narrow for both.
    const int room = std::max(0, rowsLeft - 8 - x);
    painter->setFont(Type::font(Type::Style::monoSmall));
    const int nameWidth = std::min(painter->fontMetrics().horizontalAdvance(name) + 1, room * 3 / 5);
    painter->setPen(color(vantrell::VantrellThemeToken::text));
    painter->drawText(QRect(x, row.top(), nameWidth, row.height()), Qt::AlignVCenter | Qt::AlignLeft,
                      painter->fontMetrics().elidedText(name, Qt::ElideMiddle, nameWidth));
    x += nameWidth + 8;

    const int labelWidth = std::max(0, rowsLeft - 8 - x);
    painter->setFont(Type::font(Type::Style::subheadline));
    painter->setPen(color(vantrell::VantrellThemeToken::textSecondary));
    painter->drawText(QRect(x, row.top(), labelWidth, row.height()), Qt::AlignVCenter | Qt::AlignLeft,
                      painter->fontMetrics().elidedText(index.data(CSVSplitPartModel::labelRole).toString(),
                                                        Qt::ElideRight, labelWidth));
    painter->restore();
}

// The list gives each row its whole width; a row that asked for the
// list's own width (its frame and scroll bar included) would run past the
// rows' room and scroll the list sideways.
QSize CSVSplitPartDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const { return {1, rowHeight}; }

// Keeps no value of its own: each press reads the current one through get and hands the new one to
// set, so it cannot drift from the state. Both functions are called for as long as the stepper
// lives, so whatever they capture must live as long.
CSVSplitStepper::CSVSplitStepper(std::function<std::int64_t()> get, std::function<void(std::int64_t)> set,
                                 std::int64_t minimum, std::int64_t maximum, std::int64_t step, QWidget* parent)
    : QWidget(parent), get_(std::move(get)), set_(std::move(set)), minimum_(minimum), maximum_(maximum), step_(step) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    up_ = new QToolButton;
    up_->setArrowType(Qt::UpArrow);
    up_->setAccessibleName(QStringLiteral("Increment"));
    down_ = new QToolButton;
    down_->setArrowType(Qt::DownArrow);
    down_->setAccessibleName(QStringLiteral("Decrement"));
    for (QToolButton* button : {up_, down_}) {
        button->setAutoRaise(true);
        // While a button is held it keeps emitting clicked, and each of those signals takes one
        // more step.
        button->setAutoRepeat(true);
        button->setFixedSize(16, 11);
        // Pressing a button leaves the keyboard focus where it is, so a rows field being edited
        // does not finish editing because of a step.
        button->setFocusPolicy(Qt::NoFocus);
        layout->addWidget(button);
    }
    connect(up_, &QToolButton::clicked, this, [this] { stepBy(1); });
    connect(down_, &QToolButton::clicked, this, [this] { stepBy(-1); });
    setAccessibleName(QStringLiteral("Rows per File"));
    setToolTip(QStringLiteral("Rows per File"));
}

// The sum is clamped rather than refused: with a step of 100 and a minimum of 1, going down from
// 50 gives 1, and going up from there gives 101, not 100. At the maximum, a step up sets the same
// value again.
void CSVSplitStepper::stepBy(int steps) {
    const std::int64_t value = std::clamp(get_() + steps * step_, minimum_, maximum_);
    set_(value);
}

// The base state, split state and document are kept as references and must outlive the view. Both
// computations are children of the view and are deleted with it.
CSVSplitToolView::CSVSplitToolView(PackToolState& base, CSVSplitToolState& state, CSVPackDocument& doc,
                                   QWidget* parent)
    : QWidget(parent),
      base_(base),
      state_(state),
      doc_(doc),
      compute_(new CSVPackCompute<Key>(this)),
      partCompute_(new CSVPackCompute<PartKey>(this)) {
    build();
}

CSVSplitToolView::CSVSplitToolView(PackToolState& base, CSVSplitToolState& state, CSVPackDocument& doc,
                                   LiveComputePool& pool, std::chrono::milliseconds quietPeriod, QWidget* parent)
    : QWidget(parent),
      base_(base),
      state_(state),
      doc_(doc),
      compute_(new CSVPackCompute<Key>(pool, quietPeriod, this)),
      partCompute_(new CSVPackCompute<PartKey>(pool, quietPeriod, this)) {
    build();
}

// Order matters here: input_ must exist before the body is laid out, and the screen is followed
// last because recompute() and refresh() use the widgets made above without checking most of them.
void CSVSplitToolView::build() {
    auto* screen = PackScreenParts::makeScreen(this);

    screen->addContent(buildToolbar());
    buildInput();
    QSplitter* right = buildFilesAndPreview();
    split_ = CSVPackLayout::addBody(screen, 620, {input_, 260, 120}, {right, 300, 260}, status_);

    followCSVPackScreen(this, doc_, state_, compute_, [this] { recompute(); }, [this] { refresh(); });
}

ToolBarRow* CSVSplitToolView::buildToolbar() {
    auto* toolbar = new ToolBarRow;
    modes_ = new ModeTabs(std::vector<std::pair<Mode, QString>>{{Mode::rows, CSVSplitText::modeTitle(Mode::rows)},
                                                                {Mode::column, CSVSplitText::modeTitle(Mode::column)}},
                          ModeBinding<Mode>{[this] { return state_.mode(); },
                                            [this](const Mode& mode) { state_.setMode(mode); }});
    modes_->setAccessibleName(QStringLiteral("Split mode"));
    toolbar->addLeading(modes_);
    column_ = new CSVPackColumnPicker(QStringLiteral("Column"), [this] { return state_.column(); },
                                      [this](std::optional<std::int64_t> column) { state_.setColumn(column); }, false,
                                      QStringLiteral("None"));
    toolbar->addLeading(column_);
    rows_ = new QLineEdit;
    rows_->setFixedWidth(72);
    rows_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    rows_->setAccessibleName(QStringLiteral("Rows per file"));
    rows_->setToolTip(QStringLiteral("Rows"));
    rows_->setFont(Type::font(Type::Style::subheadline));
    // textEdited reports only the user's typing, so the setText() calls in refresh() do not come
    // back through here. Text that is no number leaves the state at its last value: after 1000 is
    // replaced by abc, the state still holds 1000.
    connect(rows_, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (const auto rows = CSVSplitText::rowsValue(text)) state_.setRowsPerFile(*rows);
    });
    // Leaving the field or pressing Return replaces whatever was typed with the state's number in
    // the locale's format, which also clears away text that never became a number.
    connect(rows_, &QLineEdit::editingFinished, this,
            [this] { rows_->setText(CSVSplitText::rowsText(state_.rowsPerFile())); });
    toolbar->addLeading(rows_);
    stepper_ = new CSVSplitStepper([this] { return state_.rowsPerFile(); },
                                   [this](std::int64_t rows) {
                                       // A step replaces whatever is being typed.
                                       state_.setRowsPerFile(rows);
                                       // Needed besides the state change, because refresh() leaves
                                       // text that is no number alone while the field has focus.
                                       // With the field emptied and still focused, a step would
                                       // otherwise change the state and leave the field blank.
                                       rows_->setText(CSVSplitText::rowsText(rows));
                                   },
                                   CSVSplitToolState::minimumRows, CSVSplitToolState::maximumRows,
                                   CSVSplitToolState::rowsStep);
    toolbar->addLeading(stepper_);
    rowsLabel_ = new QLabel(QStringLiteral("rows per file"));
    rowsLabel_->setFont(Type::font(Type::Style::subheadline));
    HintForeground::apply(rowsLabel_);
    toolbar->addLeading(rowsLabel_);

    workingLabel_ = new WorkingLabel;
    toolbar->addTrailing(workingLabel_);
    baseName_ = new QLineEdit;
    baseName_->setFixedWidth(96);
    baseName_->setPlaceholderText(QStringLiteral("File Name"));
    baseName_->setAccessibleName(QStringLiteral("File name prefix"));
    baseName_->setFont(Type::font(Type::Style::subheadline));
    connect(baseName_, &QLineEdit::textEdited, this, [this](const QString& text) { state_.setBaseName(text); });
    toolbar->addTrailing(baseName_);
    options_ = new PackOptionsMenu(QStringLiteral("Options"));
    addCSVPackOutputDelimiters(*options_, state_);
    toolbar->addTrailing(options_);
    export_ = new ChromeButton(QStringLiteral("folder.badge.plus"));
    export_->setTitle(QStringLiteral("Export to Folder…"));
    export_->setShowsTitle(true);
    export_->setToolTip(QStringLiteral("Write every part as its own CSV file"));
    export_->setAccessibleName(QStringLiteral("Export to Folder…"));
    // The window is looked up at the click, because the view may not yet sit in its final window
    // while the toolbar is being built.
    connect(export_, &QAbstractButton::clicked, this, [this] { CSVSplitExport::start(window(), state_); });
    toolbar->addTrailing(export_);
    return toolbar;
}

void CSVSplitToolView::buildInput() {
    input_ = new CSVPackInputPane(QStringLiteral("CSV"), base_, CSVPackInputPane::Text::input, doc_, Tool::csvSplit);
}

// The file list over the preview of the chosen part.
QSplitter* CSVSplitToolView::buildFilesAndPreview() {
    placeholder_ = new QuietEmptyState(QStringLiteral("square.split.2x1"), QStringLiteral("Output files appear here"));
    list_ = new QListView;
    parts_ = new CSVSplitPartModel(list_);
    list_->setModel(parts_);
    list_->setItemDelegate(new CSVSplitPartDelegate(list_));
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    // Holds because the delegate gives every row the same height; the list can then lay out many
    // files without measuring each one.
    list_->setUniformItemSizes(true);
    // Must follow setModel(), which gives the list a new selection model. An invalid index means
    // the list has lost its current row, not that the user chose nothing, so the state keeps its
    // selection.
    connect(list_->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& current) {
        if (!current.isValid()) return;
        state_.setSelectedPart(current.data().toString().toStdString());
    });
    const CSVPackLayout::ListPane files = CSVPackLayout::makeListPane(QStringLiteral("Files"), placeholder_, list_, 100);
    filesHeader_ = files.header;
    filesPages_ = files.pages;

    // The preview's grid comes a frame after a tool switch.
    deferredPreview_ = deferredCSVPackResultPane(preview_, QStringLiteral("Part"), QStringLiteral("part"),
                                                 QStringLiteral("Paste, open or drop a CSV file"),
                                                 QStringLiteral("square.split.2x1"), Tool::csvSplit, this, [this] {
                                                     // All ones means that nothing is shown yet.
                                                     // Revisions count up from 0, so the refresh() that
                                                     // follows sees a difference and fills the new grid
                                                     // even if the preview was computed before the grid
                                                     // existed.
                                                     shownPart_ = ~std::uint64_t{0};
                                                     refresh();
                                                 });
    auto* previewBox = new QWidget;
    auto* previewLayout = new QVBoxLayout(previewBox);
    previewLayout->setContentsMargins(0, 4, 0, 0);
    previewLayout->addWidget(deferredPreview_);
    previewBox->setMinimumHeight(140);
    return CSVPackLayout::stacked(files.pane, previewBox);
}

CSVSplitToolView::~CSVSplitToolView() = default;

bool CSVSplitToolView::working() const { return compute_->working(); }

bool CSVSplitToolView::partWorking() const { return partCompute_->working(); }

QWidget* CSVSplitToolView::filesPage() const { return filesPages_->currentWidget(); }

// Called for any change, so each stage first compares its key with the last one and starts only
// when an input differs. Choosing another file or delimiter therefore renders a new preview
// without splitting again. The stages are linked by the result revision: once apply() has raised
// it, the next call finds a new part key and renders from the new split.
void CSVSplitToolView::recompute() {
    // Every input of the split has to be in this key, with the document's revision standing for
    // its table. An option left out would change without a new split.
    Key key{doc_.revision(), state_.mode(), state_.rowsPerFile(), state_.column(), state_.baseName()};
    if (compute_->key() != key) {
        // The work captures the table, mode and name by value and touches neither the view nor the
        // state, so edits made while it runs cannot reach it. Only the second function, which
        // takes the finished result, uses the view.
        compute_->update(
            key, LiveUTF8::sizeMeasure(base_.input()),
            [table = doc_.table(), mode = state_.splitMode(),
             baseName = state_.baseName().toStdString()](const CancellationToken& token) {
                return CSVSplitToolState::compute(table, mode, baseName, token);
            },
            [this](CSVSplitToolState::Computed computed) { state_.apply(std::move(computed)); });
    }

    const std::int64_t index = state_.currentPartIndex();
    const CSVSplitPart* part = state_.currentPart();
    // The file name is in the key because choosing another part does not raise the result
    // revision. Without parts it is empty, and the preview becomes the empty output.
    PartKey partKey{state_.resultRevision(), part ? std::optional<std::string>(part->fileName) : std::nullopt,
                    state_.outputDelimiter()};
    if (partCompute_->key() == partKey) return;
    // The size passed along is 40 for each row, so a part of 1,000 rows counts as 40,000 and no
    // part as 0. The index is captured together with the result it belongs to, so it stays in
    // range even if the state moves on to a shorter split.
    partCompute_->update(
        partKey, part ? static_cast<std::size_t>(40 * part->table.rowCount()) : 0,
        [result = state_.sharedResult(), index, delimiter = state_.outputDelimiter()](const CancellationToken&) {
            if (index < 0) return CSVPackOutput::empty();
            // The part's table is shared with the result, never copied.
            std::shared_ptr<const CSVPackTable> table(result, &result->parts[static_cast<std::size_t>(index)].table);
            // The table pointer shares ownership of the whole result, so the split stays in memory
            // for as long as the output holds on to this table.
            return CSVPackOutput::fromTable(std::move(table), delimiter);
        },
        [this](CSVPackOutput output) { state_.setPartOutput(std::move(output)); });
}

// Can run at any time and repeatedly: it reads everything from the state and the document, and
// skips the writes that would disturb typing, the selection or the scroll position.
void CSVSplitToolView::refresh() {
    const Mode mode = state_.mode();
    const bool rows = mode == Mode::rows;
    const CSVSplitResult& result = state_.result();
    modes_->refresh();
    column_->setVisible(!rows);
    column_->setHeader(csvPackHeader(doc_.table()));
    rows_->setVisible(rows);
    stepper_->setVisible(rows);
    rowsLabel_->setVisible(rows);
    // A number in the field that differs came from elsewhere; a text that
    // is no number yet is the user's typing and stays.
    const auto typed = CSVSplitText::rowsValue(rows_->text());
    // With 1000 in the state, a field reading 500 is rewritten even while focused, abc is
    // rewritten only without focus, and 1000 typed without a separator is left as it is, since the
    // numbers agree.
    if (typed != state_.rowsPerFile() && (typed || !rows_->hasFocus()))
        rows_->setText(CSVSplitText::rowsText(state_.rowsPerFile()));
    workingLabel_->setVisible(compute_->working() || doc_.parsing() || state_.exporting());
    // Setting the text moves the cursor to the end, so equal text is left alone while the user
    // types in the middle of the name.
    if (baseName_->text() != state_.baseName()) baseName_->setText(state_.baseName());
    baseName_->setToolTip(CSVSplitText::fileNamesHelp(state_.baseName()));
    options_->refresh();
    // Off during an export as well, so a second one cannot be started from here before the first
    // has ended.
    export_->setEnabled(!result.parts.empty() && !state_.exporting());

    // The model has to be reloaded before the current row is set below, because the row index
    // counts in the new result. Resetting it on every refresh would lose the list's current row
    // each time.
    if (shownResult_ != state_.resultRevision()) {
        shownResult_ = state_.resultRevision();
        parts_->setResult(state_.sharedResult());
    }
    filesHeader_->setDetail(result.parts.empty()
                                ? std::nullopt
                                : std::optional<QString>(QLocale().toString(static_cast<qlonglong>(result.parts.size()))));
    filesPages_->setCurrentWidget(result.parts.empty() ? static_cast<QWidget*>(placeholder_) : list_);
    {
        // The row follows the state here, so the signal is blocked to keep it from being taken for
        // the user's choice and written back.
        const QSignalBlocker blocker(list_->selectionModel());
        const int row = state_.currentPartIndex();
        const QModelIndex current = parts_->index(row, 0);
        if (row >= 0 && list_->selectionModel()->currentIndex() != current)
            list_->selectionModel()->setCurrentIndex(current, QItemSelectionModel::ClearAndSelect);
        // With its signals blocked, the selection model does not tell the list that the row
        // changed, so the repaint is asked for here.
        list_->viewport()->update();
    }

    // The preview pane is created later than the rest, and until then there is nothing to fill.
    // The labels are set on each refresh, but the output only at a new revision, which spares the
    // grid a reload.
    if (preview_) {
        const CSVSplitPart* part = state_.currentPart();
        preview_->setLabels(CSVSplitText::previewTitle(part), CSVSplitText::previewStem(part),
                            QStringLiteral("Paste, open or drop a CSV file"));
        if (shownPart_ != state_.partOutputRevision()) {
            shownPart_ = state_.partOutputRevision();
            preview_->setOutput(state_.partOutput());
        }
    }

    // A failed parse and a failed split reach the status line through separate fields, so one does
    // not overwrite the other. With no parts the ok text is absent.
    StatusLineValues values;
    values.ok = CSVSplitText::statusOk(result, *doc_.table());
    values.error = doc_.parsed().error;
    if (state_.error()) values.errorText = QString::fromStdString(*state_.error());
    values.trailing = CSVSplitText::trailing(doc_);
    status_->setValues(values);
}

}  // namespace tinkerdesk

#include "moc_CSVSplitToolView.cpp"
