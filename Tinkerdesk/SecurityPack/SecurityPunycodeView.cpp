/*
 * Builds the Punycode screen and keeps it in step with its model. The constructor makes the
 * toolbar, the panes, the labels table and the status line, then starts the live helper and
 * connects the signals. Edits and tab clicks go into the model; its changed() signal and the
 * helper's workingChanged() both lead to refresh(), which reads the whole state again. Because
 * refresh() runs so often, the costly parts (pane text, pane titles, table rows) are compared with
 * what is already shown and left alone when equal.
 */
#include "Tinkerdesk/SecurityPack/SecurityPunycodeView.h"

#include <QEvent>

#include <algorithm>
#include <QHeaderView>
#include <QScrollArea>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

#include "Tinkerdesk/Chrome/ScrollWhenShort.h"
#include "Tinkerdesk/Chrome/AdaptiveSplit.h"
#include "Tinkerdesk/Chrome/ChromeStyle.h"
#include "Tinkerdesk/Chrome/IOSplit.h"
#include "Tinkerdesk/Chrome/ModeTabs.h"
#include "Tinkerdesk/Panes/PackScreenParts.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/Chrome/StatusChips.h"
#include "Tinkerdesk/Chrome/StatusLine.h"
#include "Tinkerdesk/Chrome/ToolBarFlowLayout.h"
#include "Tinkerdesk/Panes/ToolPanes.h"
#include "Tinkerdesk/Chrome/ToolScreen.h"
#include "Tinkerdesk/Chrome/ValueViews.h"
#include "Tinkerdesk/Foundation/ShownText.h"
#include "Tinkerdesk/LiveCompute/LiveUTF8.h"
#include "Tinkerdesk/LiveCompute/ReleaseHeld.h"
#include "Tinkerdesk/Core/PackStates.h"
#include "Tinkerdesk/SecurityPack/SecurityPackViews.h"
#include "Tinkerdesk/SecurityPack/SecurityPunycodeText.h"
#include "VantrellUI/VantrellSymbols.h"
#include "VantrellUI/VantrellThemeStore.h"
#include "VantrellUI/VantrellTypography.h"

namespace tinkerdesk {

namespace {

namespace Text = SecurityPunycodeText;
namespace Type = vantrell::VantrellType;

// Units a label cell shows; the output pane keeps the whole label.
constexpr qsizetype shownCellLimit = 1000;
using vantrell::VantrellThemeToken;

// The labels section and the panes cannot shrink below these heights, so the splitter needs at
// least 96 + 160 = 256 pixels, plus its handle.
constexpr int labelsMinimumHeight = 96;
constexpr int panesMinimumHeight = 160;

}  // namespace

// --- Labels table

void SecurityPunycodeLabelsModel::setLabels(const std::vector<PunycodeLabel>& labels) {
    // refresh() passes the labels on every change of state, also when only the working flag moved.
    // A model reset drops the table's selection and current cell, so equal rows must not cause
    // one.
    if (labels == labels_) return;
    beginResetModel();
    // The rows of a cleared input go with their room, not kept for the next.
    std::vector<PunycodeLabel> previous = std::exchange(labels_, labels);
    // The previous rows are let go only after the reset has ended, when the views already read the
    // new ones.
    endResetModel();
    releaseIfLarge(std::move(previous), previous.capacity() * sizeof(PunycodeLabel));
}

void SecurityPunycodeLabelsModel::restyle() {
    // With no rows the last index would be row -1, which is not a valid cell. Only the colour and
    // icon roles are announced, because no other role in data() depends on the theme.
    if (labels_.empty()) return;
    emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount_ - 1), {Qt::ForegroundRole, Qt::DecorationRole});
}

int SecurityPunycodeLabelsModel::rowCount(const QModelIndex& parent) const {
    // Cells have no children in a table, so a valid parent gives 0 here and in columnCount().
    return parent.isValid() ? 0 : static_cast<int>(labels_.size());
}

int SecurityPunycodeLabelsModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : columnCount_;
}

QVariant SecurityPunycodeLabelsModel::data(const QModelIndex& index, int role) const {
    // An index kept from before a reset to fewer rows would read past the end of labels_, so the
    // row is checked again.
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const PunycodeLabel& label = labels_[static_cast<std::size_t>(index.row())];
    const auto column = static_cast<Column>(index.column());
    switch (role) {
        case Qt::DisplayRole:
            switch (column) {
                // A cell shows one line: a label of a megabyte is elided from its
                // whole layout, which held the window a second.
                case unicode: return ShownText::start(LiveUTF8::qt(label.unicode), shownCellLimit);
                case ascii: return ShownText::start(LiveUTF8::qt(label.ascii), shownCellLimit);
                // A label with a warning shows the icon from the decoration role instead of words;
                // the text stays reachable through the tooltip and the accessible text.
                case status: return label.warning ? QVariant() : QVariant(Text::labelStatus(label));
                default: return {};
            }
        case Qt::AccessibleTextRole:
            if (column == status) return Text::labelStatus(label);
            // The two text columns are read out exactly as displayed, so the cell limit applies to
            // assistive technology too.
            return data(index, Qt::DisplayRole);
        case Qt::ToolTipRole:
            if (column == status && label.warning) return Text::labelStatus(label);
            return {};
        case Qt::DecorationRole:
            if (column == status && label.warning) {
                const bool dark = vantrell::VantrellEnvironment::isDark(context_);
                return vantrell::VantrellSymbols::icon(Text::warningSymbol, ChromeStyle::systemOrange(dark));
            }
            return {};
        case Qt::FontRole:
            if (column == ascii) return Type::font(Type::Style::mono);
            if (column == status) return Type::font(Type::Style::subheadline);
            return {};
        case Qt::ForegroundRole:
            // A warned cell gets no text colour, since it draws only the icon. Otherwise a
            // converted label uses the secondary colour and a plain ASCII one the fainter tertiary
            // colour.
            if (column == status && !label.warning)
                return ChromeStyle::themed(label.converted ? VantrellThemeToken::textSecondary
                                                           : VantrellThemeToken::textTertiary,
                                           context_);
            return {};
        default: return {};
    }
}

QVariant SecurityPunycodeLabelsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal) return {};
    if (role == Qt::DisplayRole) {
        if (section == unicode) return Text::unicodeColumn;
        if (section == ascii) return Text::asciiColumn;
        // The status column has no heading. The empty string keeps it blank, where the base class
        // would answer with the section number, 3.
        return QString();
    }
    if (role == Qt::FontRole) return Type::font(Type::Style::callout);
    if (role == Qt::TextAlignmentRole) return QVariant::fromValue(Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter));
    return {};
}

// --- Screen

SecurityPunycodeView::SecurityPunycodeView(SecurityPunycodeModel& state, QWidget* parent)
    : QWidget(parent), state_(state) {
    ToolScreen* screen = PackScreenParts::makeScreen(this);

    // refresh() touches the widgets of all three parts, so they must exist before the signals
    // below are connected.
    screen->addContent(buildToolbar());
    // The panes and the labels need more height together than the smallest
    // window leaves.
    screen->addContent(scrollWhenShort(buildSplit()), 1);
    screen->addContent(buildStatusLine());

    // The helper is created after the widgets and before the first refresh(), which reads its
    // working flag.
    live_ = liveCompute(state_, this);
    connect(&state_, &SecurityPunycodeModel::changed, this, &SecurityPunycodeView::refresh);
    connect(live_, &LiveComputeBase::workingChanged, this, &SecurityPunycodeView::refresh);
    // The input pane follows the pack's shared text directly, so text put there by a swap shows up
    // without passing through refresh().
    connect(&state_.base(), &PackToolState::changed, inputPane_, &InputPane::refresh);
    refresh();
}

SecurityPunycodeView::~SecurityPunycodeView() = default;

ToolBarRow* SecurityPunycodeView::buildToolbar() {
    auto* toolbar = new ToolBarRow;
    // The tabs read and write the direction through the binding. When autoDirection() or a swap
    // changes it in the model, refresh() has the tabs read it again.
    modeTabs_ = new ModeTabs(std::vector<std::pair<bool, QString>>{{true, Text::toPunycodeTitle},
                                                                  {false, Text::toUnicodeTitle}},
                             ModeBinding<bool>{[this] { return state_.toASCII(); },
                                               [this](const bool& toASCII) { state_.setToASCII(toASCII); }});
    modeTabs_->setAccessibleName(Text::directionLabel);
    toolbar->addLeading(modeTabs_);
    workingLabel_ = new WorkingLabel;
    toolbar->addTrailing(workingLabel_);
    swap_ = new SecuritySwapButton([this] { state_.swapDirection(); });
    toolbar->addTrailing(swap_);
    return toolbar;
}

QSplitter* SecurityPunycodeView::buildSplit() {
    AdaptiveSplit* panes = buildPanes();
    QWidget* labelsSection = buildLabelsSection();
    auto* split = new QSplitter(Qt::Vertical);
    // Neither half can be dragged shut, so the panes and the labels both stay reachable.
    split->setChildrenCollapsible(false);
    split->addWidget(panes);
    split->addWidget(labelsSection);
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 2);
    return split;
}

AdaptiveSplit* SecurityPunycodeView::buildPanes() {
    // The first titles must match the model's direction: shownDirection_ starts as true, so
    // refresh() leaves them alone when the model starts with To Punycode.
    const bool toASCII = state_.toASCII();
    inputPane_ = PackScreenParts::makeInputPane(Text::inputTitle(toASCII), PackScreenParts::mainText(state_.base()),
                                                Text::inputAccessibleLabel(toASCII), SyntaxLanguage::plain,
                                                Tool::punycode);
    outputPane_ = PackScreenParts::makeOutputPane(Text::outputTitle(toASCII), Text::outputAccessibleLabel(toASCII),
                                                  SyntaxLanguage::plain, Tool::punycode);
    AdaptiveSplit* panes = IOSplit::make(inputPane_, outputPane_);
    panes->setMinimumHeight(panesMinimumHeight);
    return panes;
}

QWidget* SecurityPunycodeView::buildLabelsSection() {
    auto* labelsSection = new QWidget;
    auto* labelsLayout = new QVBoxLayout(labelsSection);
    labelsLayout->setContentsMargins(0, 4, 0, 0);
    labelsLayout->setSpacing(4);
    labelsHeader_ = new PaneHeader(Text::labelsTitle);
    labelsLayout->addWidget(labelsHeader_);
    // The hint and the table share the space under the header with equal stretch; refresh() shows
    // one of them at a time, depending on whether there are labels.
    labelsHint_ = new EmptyHint(Text::labelsEmptyHint, Text::labelsEmptySymbol);
    labelsLayout->addWidget(labelsHint_, 1);
    labels_ = new SecurityPunycodeLabelsModel(this);
    labelsTable_ = new QTableView;
    // The context is set before the table gets the model, so the first colours asked for already
    // have a widget to take the theme from.
    labels_->setContext(this);
    labelsTable_->setModel(labels_);
    labelsTable_->setFrameShape(QFrame::NoFrame);
    labelsTable_->setShowGrid(false);
    labelsTable_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    labelsTable_->setWordWrap(false);
    labelsTable_->setAccessibleName(Text::labelsTitle);
    labelsTable_->verticalHeader()->hide();
    labelsTable_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Rows have one fixed height, the mono font's line plus 8 pixels, so no row is measured from
    // its content. With word wrap off, one line is enough.
    labelsTable_->verticalHeader()->setDefaultSectionSize(QFontMetrics(Type::font(Type::Style::mono)).height() + 8);
    labelsTable_->horizontalHeader()->setHighlightSections(false);
    labelsTable_->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    labelsTable_->horizontalHeader()->setDefaultSectionSize(200);
    // The status column takes the width left over by the two text columns, which start at 200
    // pixels and can be dragged.
    labelsTable_->horizontalHeader()->setStretchLastSection(true);
    labelsTable_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    labelsLayout->addWidget(labelsTable_, 1);
    // At least 96 high, and never less than the header over the whole hint.
    labelsSection->setMinimumHeight(std::max(labelsMinimumHeight, labelsSection->minimumSizeHint().height()));
    return labelsSection;
}

StatusLine* SecurityPunycodeView::buildStatusLine() {
    statusLine_ = new StatusLine;
    return statusLine_;
}

void SecurityPunycodeView::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // The table model is no widget and gets no change events of its own, so the screen passes the
    // restyle on.
    if (ChromeStyle::isRestyle(event)) labels_->restyle();
}

void SecurityPunycodeView::refresh() {
    const bool toASCII = state_.toASCII();
    const PunycodeResult& result = state_.output();
    const bool working = live_ && live_->working();
    modeTabs_->refresh();
    workingLabel_->setVisible(working);
    swap_->setDisabledState(Text::swapDisabled(result, working));

    // Titles are set only when the direction really flips, not on each refresh during typing.
    if (toASCII != shownDirection_) {
        shownDirection_ = toASCII;
        inputPane_->setTitle(Text::inputTitle(toASCII), Text::inputAccessibleLabel(toASCII));
        outputPane_->setTitle(Text::outputTitle(toASCII), Text::outputAccessibleLabel(toASCII));
    }
    // A large output is handed to the pane only when it changed.
    if (!outputShown_ || result.output != shownOutput_) {
        // Moved out, not assigned over: the empty output of a cleared
        // input would keep the long one's buffer for the screen's life.
        std::string previous = std::exchange(shownOutput_, result.output);
        releaseIfLarge(std::move(previous), previous.capacity());
        // shownOutput_ starts empty, so an empty first result would compare equal and never reach
        // the pane. The flag forces the first setText(), and from then on the comparison alone
        // decides.
        outputShown_ = true;
        // The size passed along is the length in UTF-8 bytes, not in QString units: "bücher"
        // counts 7 here, though the QString has 6.
        outputPane_->setText(LiveUTF8::qt(result.output), result.output.size());
    }

    // Called without a check because setLabels() compares the rows itself.
    labels_->setLabels(result.labels);
    labelsHeader_->setDetail(Text::labelsDetail(result));
    labelsHint_->setVisible(result.labels.empty());
    labelsTable_->setVisible(!result.labels.empty());

    StatusLineValues values;
    // Both texts can be set at once: output with a warning fills ok and errorText. With an error
    // ok stays empty, and a cleared input without error or warnings leaves only the trailing note.
    values.ok = Text::successText(result);
    values.errorText = Text::errorText(result);
    values.trailing = Text::trailingText;
    statusLine_->setValues(std::move(values));
}

}  // namespace tinkerdesk

#include "moc_SecurityPunycodeView.cpp"
