/*
 * Builds the de-duplication screen and keeps it in step with its state. Controls write to the
 * state and never to each other; recompute() turns document, options and delimiter into a
 * background run, whose outcome goes into the state through apply(), and refresh() copies the
 * state back into the widgets. The group list is a model over the shared result, drawn by a
 * delegate that fits key, rows and count on one line. Revisions and keys are compared first, so
 * repeated calls with nothing new cost little.
 */
#include "Tinkerdesk/CSVPack/CSVDedupeToolView.h"

#include <QComboBox>
#include <QFontMetricsF>
#include <QListView>
#include <QPainter>
#include <QLocale>
#include <QSplitter>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "Tinkerdesk/CSVPack/CSVDedupeToolState.h"
#include "Tinkerdesk/CSVPack/CSVPackControls.h"
#include "Tinkerdesk/CSVPack/CSVPackLayout.h"
#include "Tinkerdesk/CSVPack/CSVPackPanes.h"
#include "Tinkerdesk/Chrome/AdaptiveSplit.h"
#include "Tinkerdesk/Chrome/ChromeStyle.h"
#include "Tinkerdesk/Chrome/ModeTabs.h"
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
#include "VantrellUI/VantrellThemeStore.h"
#include "VantrellUI/VantrellTypography.h"

namespace tinkerdesk {

// The swap sits between the reset calls, so attached views drop indexes into the old groups before
// they read the new ones. Holding the shared pointer keeps the groups alive for as long as they
// are listed, even after the state has moved on to another result.
void CSVDedupeGroupModel::setResult(std::shared_ptr<const CSVDedupeResult> result) {
    beginResetModel();
    result_ = std::move(result);
    endResetModel();
}

// The list is flat, so a valid parent has no rows. Long results are cut at shownGroups: 5,000
// groups give 2,000 rows, while the pane's heading still counts all 5,000.
int CSVDedupeGroupModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid() || !result_) return 0;
    return static_cast<int>(std::min(result_->groups.size(), CSVDedupeText::shownGroups));
}

QString CSVDedupeGroupModel::countText(const CSVDedupeGroup& group) {
    return QStringLiteral("×") + QString::number(group.rows.size());
}

QVariant CSVDedupeGroupModel::data(const QModelIndex& index, int role) const {
    // rowCount() is 0 without a result, so this check also guards the dereference of result_
    // below.
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const CSVDedupeGroup& group = result_->groups[static_cast<std::size_t>(index.row())];
    switch (role) {
        case Qt::DisplayRole:
        case Qt::AccessibleTextRole:
            // The whole line as one text, such as "a, rows 3, 8 · keeps 3, ×2", for assistive
            // tools and other readers of the display role. The delegate asks for the three parts
            // by their own roles, since it places and colours them separately.
            return CSVDedupeText::keyText(group) + QStringLiteral(", ") + CSVDedupeText::rowsText(group) +
                   QStringLiteral(", ") + countText(group);
        case keyRole: return CSVDedupeText::keyText(group);
        case rowsRole: return CSVDedupeText::rowsText(group);
        case countRole: return countText(group);
        case Qt::ToolTipRole: {
            // Gives the key values in full, as the painted key may have lost its middle. Empty
            // values stay empty here, unlike in keyText.
            QStringList values;
            for (const std::string& value : group.key) values << QString::fromStdString(value);
            return values.join(QStringLiteral(", "));
        }
        default: return {};
    }
}

namespace {

namespace Type = vantrell::VantrellType;

QFont monoSmallFont() { return Type::font(Type::Style::monoSmall); }
QFont countFont() { return Type::spec(Type::Style::caption).withWeight(vantrell::VantrellFontWeight::semibold).font(); }

// Rounds up and adds a pixel, so 41.2 becomes 43. A text given exactly this width is not cut
// because of a fraction lost in rounding.
int advance(const QFont& font, const QString& text) {
    return static_cast<int>(std::ceil(QFontMetricsF(font).horizontalAdvance(text))) + 1;
}

}  // namespace

// Works from right to left, each part leaving less room for the next. Suppose inner starts at 10
// and is 300 wide, and spacing is 8. A count of 30 starts at 309 + 1 - 30 = 280; rows of 120 start
// at 280 - 8 - 120 = 152; the key gets 152 - 8 - 10 = 134.
CSVDedupeGroupDelegate::Line CSVDedupeGroupDelegate::layout(const QString& key, const QString& rows,
                                                            const QString& count, const QRect& rect) {
    const QRect inner = rect.adjusted(horizontalPadding, verticalPadding, -horizontalPadding, -verticalPadding);
    const QFontMetrics mono(monoSmallFont());
    Line line;
    // From the trailing end: the count whole, then the rows, then what is
    // left (past the spacer's least width) for the key.
    const int countWidth = std::min(advance(countFont(), count), std::max(0, inner.width()));
    line.count = count;
    // QRect::right() is left + width - 1, so the 1 is added back to make the count end exactly at
    // the inner edge.
    line.countRect = QRect(inner.right() + 1 - countWidth, inner.top(), countWidth, inner.height());
    // The clamp to 0 matters in a very narrow list, where the subtraction goes below zero and
    // would give rectangles of negative width.
    const int rowsRoom = std::max(0, line.countRect.left() - spacing - inner.left());
    const int rowsWidth = std::min(advance(monoSmallFont(), rows), rowsRoom);
    // Rows lose their tail, while the key is cut in its middle so that both its first and last
    // values stay recognisable.
    line.rows = rowsWidth < advance(monoSmallFont(), rows) ? mono.elidedText(rows, Qt::ElideRight, rowsWidth) : rows;
    line.rowsRect = QRect(line.countRect.left() - spacing - rowsWidth, inner.top(), rowsWidth, inner.height());
    const int keyRoom = std::max(0, line.rowsRect.left() - spacing - inner.left());
    line.key = advance(monoSmallFont(), key) <= keyRoom ? key : mono.elidedText(key, Qt::ElideMiddle, keyRoom);
    line.keyRect = QRect(inner.left(), inner.top(), keyRoom, inner.height());
    return line;
}

QSize CSVDedupeGroupDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
    // The height depends on the fonts alone and not on the index. Equal heights are what
    // setUniformItemSizes(true) on the list promises, so a height that varied by group would break
    // the layout.
    const int height = std::max(QFontMetrics(monoSmallFont()).height(), QFontMetrics(countFont()).height());
    int width = option.rect.width();
    // The option may come without a usable rectangle when the view asks for sizes, so the
    // viewport's width is used instead, and never less than 1.
    if (width <= 0)
        if (const auto* view = qobject_cast<const QAbstractItemView*>(option.widget)) width = view->viewport()->width();
    return {std::max(width, 1), height + 2 * verticalPadding};
}

void CSVDedupeGroupDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                   const QModelIndex& index) const {
    const QWidget* context = option.widget;
    const Line line = layout(index.data(CSVDedupeGroupModel::keyRole).toString(),
                             index.data(CSVDedupeGroupModel::rowsRole).toString(),
                             index.data(CSVDedupeGroupModel::countRole).toString(), option.rect);
    const QFontMetrics mono(monoSmallFont());
    const QFontMetrics caption(countFont());
    // The three share the first line's baseline.
    const int ascent = std::max(mono.ascent(), caption.ascent());
    const int height = std::max(mono.height(), caption.height());
    // Centres the taller font's line box and then steps down by the larger ascent. With a
    // rectangle 20 high, mono at ascent 11 and height 15, and caption at 12 and 14, the baseline
    // lies (20 - 15) / 2 + 12 = 14 below the top.
    const int baseline = line.keyRect.top() + (line.keyRect.height() - height) / 2 + ascent;
    const bool dark = context && vantrell::VantrellEnvironment::isDark(context);
    // The view paints its rows with the same painter, so the font and pens set here must not leak
    // into the next row.
    painter->save();
    painter->setFont(monoSmallFont());
    // Without a widget there is no theme to ask, so plain black and gray stand in.
    painter->setPen(context ? ChromeStyle::textColor(context) : QColor(Qt::black));
    painter->drawText(QPoint(line.keyRect.left(), baseline), line.key);
    painter->setPen(context ? ChromeStyle::themed(vantrell::VantrellThemeToken::textSecondary, context) : QColor(Qt::gray));
    painter->drawText(QPoint(line.rowsRect.left(), baseline), line.rows);
    painter->setFont(countFont());
    painter->setPen(ChromeStyle::systemOrange(dark));
    painter->drawText(QPoint(line.countRect.left(), baseline), line.count);
    painter->restore();
}

CSVDedupeToolView::CSVDedupeToolView(PackToolState& base, CSVDedupeToolState& state, CSVPackDocument& doc,
                                     QWidget* parent)
    : QWidget(parent), base_(base), state_(state), doc_(doc), compute_(new CSVPackCompute<Key>(this)) {
    auto* screen = PackScreenParts::makeScreen(this);

    auto* toolbar = new ToolBarRow;
    std::vector<std::pair<CSVDedupeOutput, QString>> modes;
    for (CSVDedupeOutput mode : allCSVDedupeOutputs) modes.emplace_back(mode, CSVDedupeText::modeTitle(mode));
    // The tabs hold no mode of their own: they read it from the state and write it back there, and
    // refresh() makes them read again.
    modes_ = new ModeTabs(std::move(modes), ModeBinding<CSVDedupeOutput>{
                                                [this] { return state_.options().output; },
                                                [this](const CSVDedupeOutput& mode) { state_.setOutputMode(mode); }});
    modes_->setToolTip(QStringLiteral(
        "Unique: one row per key · Removed: the rows de-duplicating drops · Duplicates: every row that has a twin"));
    toolbar->addLeading(modes_);
    keys_ = new CSVPackColumnsMenu(QStringLiteral("Key"), QStringLiteral("Whole Row"),
                                   [this] { return state_.options().keyColumns; },
                                   [this](std::vector<std::int64_t> columns) { state_.setKeyColumns(std::move(columns)); });
    toolbar->addLeading(keys_);
    keep_ = PackScreenParts::makePicker(QStringLiteral("Keep"), QStringLiteral("Which row of each duplicate group is kept"));
    // The order of these items must match both allCSVDedupeKeeps, which the handler indexes by
    // position, and the numeric values of CSVDedupeKeep, which refresh() uses to select an item.
    keep_->addItem(QStringLiteral("Keep First"));
    keep_->addItem(QStringLiteral("Keep Last"));
    // activated fires for a choice made by the user and not for a selection set from code, so
    // refresh() can select the current item without writing back to the state.
    connect(keep_, &QComboBox::activated, this, [this](int index) {
        if (index >= 0 && index < static_cast<int>(allCSVDedupeKeeps.size()))
            state_.setKeep(allCSVDedupeKeeps[static_cast<std::size_t>(index)]);
    });
    toolbar->addLeading(keep_);
    workingLabel_ = new WorkingLabel;
    toolbar->addTrailing(workingLabel_);
    options_ = new PackOptionsMenu(QStringLiteral("Options"));
    options_->addToggle(QStringLiteral("Ignore Case"), [this] { return state_.options().ignoreCase; },
                        [this](bool on) { state_.setIgnoreCase(on); });
    options_->addToggle(QStringLiteral("Trim Whitespace"), [this] { return state_.options().trimWhitespace; },
                        [this](bool on) { state_.setTrimWhitespace(on); });
    options_->addSeparator();
    addCSVPackOutputDelimiters(*options_, state_);
    toolbar->addTrailing(options_);
    screen->addContent(toolbar);

    input_ = new CSVPackInputPane(QStringLiteral("CSV"), base_, CSVPackInputPane::Text::input, doc_, Tool::csvDedupe);

    placeholder_ = new QuietEmptyState(QStringLiteral("square.on.square"), QStringLiteral("Duplicate groups appear here"));
    list_ = new QListView;
    groups_ = new CSVDedupeGroupModel(list_);
    list_->setModel(groups_);
    list_->setItemDelegate(new CSVDedupeGroupDelegate(list_));
    list_->setSelectionMode(QAbstractItemView::NoSelection);
    list_->setUniformItemSizes(true);
    // A line fits its room, cut in its key; it never scrolls sideways.
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Lays the rows out again when the list is resized, so each line is fitted to the new width.
    list_->setResizeMode(QListView::Adjust);
    const CSVPackLayout::ListPane groups =
        CSVPackLayout::makeListPane(QStringLiteral("Duplicate Groups"), placeholder_, list_, 100);
    groupsHeader_ = groups.header;
    groupPages_ = groups.pages;

    result_ = new CSVPackResultPane(CSVDedupeText::modeTitle(CSVDedupeOutput::unique), CSVDedupeText::fileStem(CSVDedupeOutput::unique),
                                    QStringLiteral("Paste, open or drop a CSV file"), QStringLiteral("tablecells"),
                                    Tool::csvDedupe);
    result_->setMinimumHeight(140);
    QSplitter* right = CSVPackLayout::stacked(groups.pane, result_);

    split_ = CSVPackLayout::addBody(screen, 620, {input_, 260, 120}, {right, 300, 260}, status_);

    // Comes last because refresh() uses the widgets and recompute() uses compute_, so all of them
    // must exist before either can be called.
    followCSVPackScreen(this, doc_, state_, compute_, [this] { recompute(); }, [this] { refresh(); });
}

CSVDedupeToolView::~CSVDedupeToolView() = default;

bool CSVDedupeToolView::working() const { return compute_->working(); }

void CSVDedupeToolView::recompute() {
    // The key names everything the output depends on. The delimiter belongs to it because
    // compute() also writes the output text, so changing it alone starts a new run.
    Key key{doc_.revision(), state_.options(), state_.outputDelimiter()};
    // apply() emits changed(), and a recompute set off by that signal ends here, since the key is
    // still the same. Without the check, each result would start the next run.
    if (compute_->key() == key) return;
    compute_->update(
        key, LiveUTF8::sizeMeasure(base_.input()),
        [table = doc_.table(), options = key.options, delimiter = key.delimiter](const CancellationToken& token) {
            return CSVDedupeToolState::compute(table, options, delimiter, token);
        },
        [this](CSVDedupeToolState::Computed computed) { state_.apply(std::move(computed)); });
}

void CSVDedupeToolView::refresh() {
    const CSVDedupeOptions& options = state_.options();
    modes_->refresh();
    keys_->setHeader(csvPackHeader(doc_.table()));
    PackScreenParts::select(keep_, static_cast<int>(options.keep));
    // Shown during the parse as well as the run, as the result on screen is behind the input in
    // both phases.
    workingLabel_->setVisible(compute_->working() || doc_.parsing());
    options_->refresh();

    // Until a new run is applied, this result may belong to an earlier table than the one read
    // below.
    const CSVDedupeResult& result = state_.result();
    const CSVPackTable& parsed = *doc_.table();
    groupsHeader_->setDetail(result.groups.empty() ? std::nullopt
                                                   : std::optional<QString>(QLocale().toString(
                                                         static_cast<qlonglong>(result.groups.size()))));
    // refresh() is also called for changes that bring no new output. Resetting the model each time
    // would throw away the list's scroll position and hand the result pane the same output again.
    if (shownOutput_ != state_.outputRevision()) {
        shownOutput_ = state_.outputRevision();
        // The model shares the state's result, which a new run replaces.
        groups_->setResult(state_.sharedResult());
        result_->setOutput(state_.output());
    }
    placeholder_->setTitle(CSVDedupeText::placeholderTitle(parsed));
    // The cast gives both branches a common type, which two unrelated widget pointers do not have.
    groupPages_->setCurrentWidget(result.groups.empty() ? static_cast<QWidget*>(placeholder_) : list_);
    // Followed apart from the output revision, so the title changes as soon as a mode is picked,
    // before its rows have been computed.
    if (shownMode_ != options.output) {
        shownMode_ = options.output;
        result_->header()->setTitle(CSVDedupeText::modeTitle(options.output));
    }
    StatusLineValues values;
    // Stays unset for an empty table, so a blank screen does not claim that there are no
    // duplicates.
    values.ok = CSVDedupeText::statusOk(parsed, result);
    values.error = doc_.parsed().error;
    values.trailing = doc_.formatSummary();
    status_->setValues(values);
}

}  // namespace tinkerdesk

#include "moc_CSVDedupeToolView.cpp"
