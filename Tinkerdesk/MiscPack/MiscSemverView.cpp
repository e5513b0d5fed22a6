/*
 * Builds the screen once, then keeps it current through a single refresh that runs on each change
 * of the texts, the result, the identifier or the settings. Controls write to the states or the
 * settings and do not update the widgets themselves; the change signal brings the new value back.
 * refresh asks the runner for a check, whose result goes into ui_, and the signal from there leads
 * to showResult and showBumps. bumpBase_ and bumpRows_ link the two halves: the first is derived
 * from the result, the second is filled as the card's arrangements get built.
 */
#include "Tinkerdesk/MiscPack/MiscSemverView.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "Tinkerdesk/Chrome/CopyButton.h"
#include "Tinkerdesk/Chrome/FirstFitStack.h"
#include "Tinkerdesk/Chrome/IOSplit.h"
#include "Tinkerdesk/Chrome/PackOptionsMenu.h"
#include "Tinkerdesk/Panes/PackScreenParts.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/Chrome/ResultWidgets.h"
#include "Tinkerdesk/Chrome/StatusChips.h"
#include "Tinkerdesk/Chrome/StatusLine.h"
#include "Tinkerdesk/Chrome/ToolBarFlowLayout.h"
#include "Tinkerdesk/Panes/ToolPanes.h"
#include "Tinkerdesk/Chrome/ToolScreen.h"
#include "Tinkerdesk/Chrome/ValueViews.h"
#include "Tinkerdesk/LiveCompute/LiveUTF8.h"
#include "Tinkerdesk/MiscPack/MiscPackSettings.h"
#include "Tinkerdesk/MiscPack/MiscPackViews.h"
#include "Tinkerdesk/MiscPack/MiscSemverRows.h"
#include "Tinkerdesk/MiscPack/MiscSemverState.h"
#include "Tinkerdesk/MiscPack/MiscSemverText.h"
#include "VantrellUI/VantrellTypography.h"

namespace tinkerdesk {

namespace Text = MiscPackText::Semver;
namespace Type = vantrell::VantrellType;
namespace Settings = MiscPackSettings;

namespace {

// The range field: at least 160 wide, ideally 220.
class RangeField final : public QWidget {
public:
    // The layout makes the field a child of this widget, so field_ is only a borrowed pointer for
    // the size hint.
    explicit RangeField(MiscLineEdit* field) : field_(field) {
        auto* layout = new QHBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(field);
        field->setMinimumWidth(MiscSemverView::rangeMinimumWidth);
    }
    // Replaces the layout's hint, which would follow the line edit's own ideal width. Only the
    // width is fixed; the height stays that of the field.
    QSize sizeHint() const override {
        return {MiscSemverView::rangeIdealWidth, field_->sizeHint().height()};
    }

private:
    MiscLineEdit* field_;
};

// The bump rows scroll inside the card once they would take it past its
// height limit (seven stacked rows on a narrow window); otherwise the scroll
// is exactly as tall as the rows.
class BumpScroll final : public QScrollArea {
public:
    // setWidget takes ownership of the content. The Maximum policy makes the size hint the upper
    // limit: the area can shrink and scroll, but spare height in the card does not stretch it past
    // its rows.
    explicit BumpScroll(QWidget* content) {
        setWidget(content);
        setWidgetResizable(true);
        setFrameShape(QFrame::NoFrame);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
        viewport()->setAutoFillBackground(false);
        // setWidget gave the content a fill of its own; the card draws one.
        content->setAutoFillBackground(false);
    }
    // The cap is part of the size hint, so the parent layout must be told to ask again. showBumps
    // calls this on each refresh, hence the early return for an unchanged cap.
    void setCap(int cap) {
        if (cap_ == cap) return;
        cap_ = cap;
        updateGeometry();
    }
    QSize sizeHint() const override {
        QWidget* content = widget();
        // The height depends on the width, because a narrow card stacks all seven rows while a
        // wide one shows two columns. Until the viewport has a width, the content's ideal width
        // stands in. With content 300 tall and a cap of 120 the hint is 120 and the rest scrolls.
        const int width = viewport()->width() > 0 ? viewport()->width() : content->sizeHint().width();
        const int height = content->hasHeightForWidth() ? content->heightForWidth(width) : content->sizeHint().height();
        return {content->sizeHint().width(), std::min(height, cap_)};
    }
    // A minimum width of 0 lets the card get narrower than its rows' ideal. Rows 150 tall under a
    // cap of 120 may shrink to 48; rows only 30 tall ask for 30.
    QSize minimumSizeHint() const override { return {0, std::min(sizeHint().height(), minimumRows)}; }

private:
    static constexpr int minimumRows = 48;
    // No limit until the first setCap.
    int cap_ = QWIDGETSIZE_MAX;
};

// The two columns side by side. A row's own ideal width is that of its
// text box, far wider than a version; this arrangement asks for what the
// rows show: the label column, the longest value and the copy button.
class BumpColumns final : public QWidget {
public:
    // Keeps a reference and not a copy, since the array is still empty at this point;
    // buildBumpArrangement fills it afterwards. sizeHint dereferences all seven rows, so it must
    // not be asked before that.
    explicit BumpColumns(const std::array<DataRow*, 7>& rows) : rows_(rows) {}
    QSize sizeHint() const override {
        const QSize natural = QWidget::sizeHint();
        int widest = 0;
        for (DataRow* row : rows_)
            widest = std::max(widest, QFontMetrics(row->valueView()->font()).horizontalAdvance(row->value()));
        // Both columns are given the width of the widest value, so neither has to elide. The 8 is
        // the gap buildBumpArrangement sets between them: a column of 200 gives 2 * 200 + 8 = 408.
        const int column = 2 * DataRow::padding + MiscSemverView::bumpLabelWidth + 2 * DataRow::spacing + widest +
                           rows_[0]->copyButton()->sizeHint().width();
        return {2 * column + 8, natural.height()};
    }

private:
    const std::array<DataRow*, 7>& rows_;
};

QLabel* secondaryLabel(const QString& text, Type::Style style) {
    auto* label = new QLabel(text);
    label->setFont(Type::font(style));
    HintForeground::apply(label);
    return label;
}

}  // namespace

// The two states and the defaults are held by reference and must outlive the view.
MiscSemverView::MiscSemverView(PackToolState& state, MiscSemverState& ui, vantrell::VantrellDefaults& defaults,
                               QWidget* parent)
    : QWidget(parent), state_(state), ui_(ui), defaults_(defaults) {
    build();
}

MiscSemverView::MiscSemverView(PackToolState& state, MiscSemverState& ui, vantrell::VantrellDefaults& defaults,
                               LiveComputePool& pool, std::chrono::milliseconds quietPeriod, QWidget* parent)
    : QWidget(parent), state_(state), ui_(ui), defaults_(defaults), runner_(pool, quietPeriod) {
    build();
}

// The order matters: refresh dereferences nearly all the widgets, so they must exist before the
// signals are connected and before the first refresh at the end. The split alone has a stretch
// factor and takes the spare height.
void MiscSemverView::build() {
    ToolScreen* screen = PackScreenParts::makeScreen(this);

    screen->addContent(buildToolbar());
    screen->addContent(buildSplit(), 1);
    screen->addContent(buildStatusLine());

    connect(&state_, &PackToolState::changed, this, &MiscSemverView::refresh);
    // This signal stands for a new result as well as a new identifier; refresh tells them apart by
    // the result revision.
    connect(&ui_, &MiscSemverState::changed, this, &MiscSemverView::refresh);
    Settings::watch(defaults_, {MiscPackKeys::semverFlavor, MiscPackKeys::semverIncludePrerelease,
                                MiscPackKeys::semverDescending},
                    this, [this] { refresh(); });
    refresh();
}

ToolBarRow* MiscSemverView::buildToolbar() {
    auto* toolbar = new ToolBarRow;
    auto* rangeGroup = new QWidget;
    auto* rangeLayout = new QHBoxLayout(rangeGroup);
    rangeLayout->setContentsMargins(0, 0, 0, 0);
    rangeLayout->setSpacing(4);
    rangeLayout->addWidget(secondaryLabel(Text::rangeLabel, Type::Style::subheadline), 0, Qt::AlignVCenter);
    range_ = new MiscLineEdit(TextBinding{[this] { return state_.secondary(); },
                                          [this](const QString& text) { state_.setSecondary(text); }});
    range_->setPlaceholderText(Text::rangePlaceholder);
    range_->setAccessibleName(Text::rangeAccessibleLabel);
    range_->setToolTip(Text::rangeHelp);
    rangeLayout->addWidget(new RangeField(range_), 1, Qt::AlignVCenter);
    toolbar->addLeading(rangeGroup);

    syntax_ = PackScreenParts::makePicker(Text::syntaxLabel, Text::syntaxHelp);
    // Items are added in the order of allSemverRangeFlavors, so a picker index is also an index
    // into that array. The handler below and the selection in refresh both rely on it.
    for (SemverRangeFlavor flavor : allSemverRangeFlavors) syntax_->addItem(PackScreenParts::qt(rawValue(flavor)));
    // activated is emitted for the user's choice only, so a selection made by refresh does not
    // write the setting again.
    connect(syntax_, &QComboBox::activated, this, [this](int index) {
        if (index >= 0 && index < static_cast<int>(allSemverRangeFlavors.size()))
            setFlavor(allSemverRangeFlavors[static_cast<std::size_t>(index)]);
    });
    toolbar->addLeading(syntax_);

    workingLabel_ = new WorkingLabel;
    workingLabel_->hide();
    toolbar->addTrailing(workingLabel_);
    options_ = new PackOptionsMenu(Text::optionsTitle);
    options_->addToggle(Text::includePrereleaseTitle, [this] { return includePrerelease(); },
                        [this](bool on) { setIncludePrerelease(on); });
    options_->addToggle(Text::descendingTitle, [this] { return descending(); },
                        [this](bool on) { setDescending(on); });
    toolbar->addTrailing(options_);
    return toolbar;
}

AdaptiveSplit* MiscSemverView::buildSplit() {
    versions_ = PackScreenParts::makeInputPane(Text::versionsTitle, PackScreenParts::mainText(state_),
                                               Text::versionsAccessibleLabel, SyntaxLanguage::plain, Tool::semver);
    QWidget* output = buildOutput();
    AdaptiveSplit* split = IOSplit::make(versions_, output);
    return split;
}

QWidget* MiscSemverView::buildOutput() {
    auto* output = new QWidget;
    auto* outputLayout = new QVBoxLayout(output);
    outputLayout->setContentsMargins(0, 0, 0, 0);
    outputLayout->setSpacing(4);
    sortedHeader_ = new PaneHeader(Text::sortedTitle);
    // Text and name are placeholders until showResult sets them from the result.
    copy_ = new CopyButton(QString(), true, QStringLiteral("sorted versions"), true);
    sortedHeader_->addTrailing(copy_);
    outputLayout->addWidget(sortedHeader_);
    outputLayout->addWidget(new EditorBox(buildSortedBody()), 1);
    outputLayout->addWidget(buildBumpCard());
    return output;
}

QStackedWidget* MiscSemverView::buildSortedBody() {
    // Page 0 is the hint and page 1 the list; showResult switches by these numbers, so the order
    // of the addWidget calls must stay.
    body_ = new QStackedWidget;
    emptyHint_ = new EmptyHint(Text::emptyHint, Text::emptySymbol);
    body_->addWidget(emptyHint_);
    auto* listHolder = new QWidget;
    auto* listLayout = new QVBoxLayout(listHolder);
    listLayout->setContentsMargins(listPadding, listPadding, listPadding, listPadding);
    list_ = new QListView;
    // A view does not own its model, so the list is made the parent to free it.
    model_ = new MiscSemverListModel(list_);
    list_->setModel(model_);
    delegate_ = new MiscSemverRowDelegate(list_);
    list_->setItemDelegate(delegate_);
    // Lets the view take one row's size for all of them and not ask for each of thousands. It
    // holds only while the delegate gives every row the same height.
    list_->setUniformItemSizes(true);
    list_->setFrameShape(QFrame::NoFrame);
    list_->setSelectionMode(QAbstractItemView::NoSelection);
    list_->setFocusPolicy(Qt::NoFocus);
    list_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Without tracking, moves arrive only while a mouse button is down, and the row's copy button
    // has to follow the bare pointer.
    list_->setMouseTracking(true);
    list_->viewport()->setAttribute(Qt::WA_Hover);
    list_->viewport()->setAutoFillBackground(false);
    list_->setAccessibleName(Text::sortedTitle);
    listLayout->addWidget(list_);
    body_->addWidget(listHolder);
    return body_;
}

// The identifier, then the seven rows in two columns or one, whichever fits
// first.
MiscCard* MiscSemverView::buildBumpCard() {
    bumpCard_ = new MiscCard(Text::bumpTitle);
    auto* preidRow = new QWidget;
    auto* preidLayout = new QHBoxLayout(preidRow);
    preidLayout->setContentsMargins(0, 0, 0, 0);
    preidLayout->setSpacing(8);
    preidLayout->addWidget(secondaryLabel(Text::preidLabel, Type::Style::callout), 0, Qt::AlignVCenter);
    preid_ = new MiscLineEdit(TextBinding{[this] { return ui_.preid(); },
                                          [this](const QString& text) { ui_.setPreid(text); }});
    preid_->setPlaceholderText(Text::preidPlaceholder);
    preid_->setAccessibleName(Text::preidAccessibleLabel);
    preid_->setFixedWidth(preidFieldWidth);
    preidLayout->addWidget(preid_, 0, Qt::AlignVCenter);
    preidLayout->addStretch(1);
    bumpCard_->addRow(preidRow);

    bumpStack_ = new FirstFitStack;
    // Built at once, because the minimum width given for the second arrangement is read from these
    // rows.
    bumpStack_->addArrangement(buildBumpArrangement(0));
    // The one column waits for a card too narrow for two; stacked, the same
    // rows are as narrow as the narrower column lets them be.
    const std::array<DataRow*, 7>& columns = bumpRows_[0];
    // The second arrangement is passed as a function, so its rows need not exist yet. columns
    // refers to the member array, not to a local copy, and so stays valid after this method
    // returns.
    bumpStack_->addArrangement([this] { return buildBumpArrangement(1); },
                               [&columns] {
                                   // Rows 0 and 3 each start a column, so their parents are the
                                   // two column widgets. Stacked, the wider one decides: minimum
                                   // widths of 150 and 130 give 150.
                                   return std::max(columns[0]->parentWidget()->minimumSizeHint().width(),
                                                   columns[3]->parentWidget()->minimumSizeHint().width());
                               });
    bumpScroll_ = new BumpScroll(bumpStack_);
    bumpCard_->addRow(bumpScroll_);
    // Stays hidden until showResult finds a version to start from.
    bumpCard_->hide();
    return bumpCard_;
}

// The seven rows in two columns (arrangement 0) or in one.
QWidget* MiscSemverView::buildBumpArrangement(int arrangement) {
    // Only the side by side form needs the special width hint; the stacked one uses a plain
    // widget.
    QWidget* holder = arrangement == 0 ? static_cast<QWidget*>(new BumpColumns(bumpRows_[0])) : new QWidget;
    QBoxLayout* layout = arrangement == 0 ? static_cast<QBoxLayout*>(new QHBoxLayout(holder))
                                          : static_cast<QBoxLayout*>(new QVBoxLayout(holder));
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(arrangement == 0 ? 8 : 0);
    QVBoxLayout* column = nullptr;
    for (std::size_t k = 0; k < SemverTool::allBumps.size(); ++k) {
        // Rows 0 to 2 form the first column and 3 to 6 the second. The stacked form keeps both
        // groups and places them under each other without a gap. The loop runs over allBumps,
        // which must not hold more than the seven kinds bumpRows_ has room for.
        if (k == 0 || k == 3) {
            auto* columnWidget = new QWidget;
            column = new QVBoxLayout(columnWidget);
            column->setContentsMargins(0, 0, 0, 0);
            column->setSpacing(0);
            layout->addWidget(columnWidget, 1, Qt::AlignTop);
        }
        auto* row = new DataRow(PackScreenParts::qt(SemverTool::title(SemverTool::allBumps[k])), QString(),
                                DataRow::Layout::inlined(bumpLabelWidth), true);
        column->addWidget(row);
        bumpRows_[static_cast<std::size_t>(arrangement)][k] = row;
    }
    if (arrangement == 0) {
        // The columns each keep to their own content.
        static_cast<QHBoxLayout*>(layout)->setAlignment(Qt::AlignTop);
    }
    // An arrangement built on demand can come after showBumps has run, when its rows were still
    // null and were passed over. It is filled here so that it does not appear blank. The first
    // arrangement is built before there is a base and skips this.
    if (bumpBase_) showBumpValues(bumpRows_[static_cast<std::size_t>(arrangement)]);
    return holder;
}

StatusLine* MiscSemverView::buildStatusLine() {
    status_ = new StatusLine;
    return status_;
}

SemverRangeFlavor MiscSemverView::flavor() const {
    return Settings::readEnum(defaults_, MiscPackKeys::semverFlavor, allSemverRangeFlavors, SemverRangeFlavor::npm);
}
bool MiscSemverView::includePrerelease() const {
    return Settings::readBool(defaults_, MiscPackKeys::semverIncludePrerelease, false);
}
bool MiscSemverView::descending() const { return Settings::readBool(defaults_, MiscPackKeys::semverDescending, false); }
// The setters only write the setting. The watch installed in build then calls refresh, which
// updates the controls and requests the check.
void MiscSemverView::setFlavor(SemverRangeFlavor flavor) {
    Settings::writeEnum(defaults_, MiscPackKeys::semverFlavor, flavor);
}
void MiscSemverView::setIncludePrerelease(bool on) {
    Settings::writeBool(defaults_, MiscPackKeys::semverIncludePrerelease, on);
}
void MiscSemverView::setDescending(bool on) { Settings::writeBool(defaults_, MiscPackKeys::semverDescending, on); }

std::array<DataRow*, 7> MiscSemverView::bumpRows() const {
    // The arrangement shown is built by now; asking for it builds it anyway.
    const int shown = std::max(0, bumpStack_->currentIndex());
    bumpStack_->arrangementAt(shown);
    return bumpRows_[static_cast<std::size_t>(shown)];
}

// Can run at any time after build and as often as needed. showResult must come before showBumps,
// which works from the base version the former stores.
void MiscSemverView::refresh() {
    requestCheck();

    range_->showText(state_.secondary());
    const SemverRangeFlavor chosen = flavor();
    for (std::size_t i = 0; i < allSemverRangeFlavors.size(); ++i)
        if (allSemverRangeFlavors[i] == chosen) PackScreenParts::select(syntax_, static_cast<int>(i));
    options_->refresh();
    workingLabel_->setVisible(working_);
    versions_->refresh();

    // The revision check spares the list a reset when only the identifier or a control changed.
    // resultShown_ is needed for the first call: both revisions start at 0 and would look equal,
    // leaving the initial empty result unshown.
    if (!resultShown_ || shownRevision_ != ui_.resultRevision()) showResult();
    showBumps();
}

void MiscSemverView::requestCheck() {
    const SemverRangeFlavor chosen = flavor();
    // Revision counters stand in for the texts, so comparing two keys costs the same however long
    // the input is. A new setting that affects the analysis has to be added to Key as well, or a
    // change of it would not be noticed.
    const Key key{state_.inputRevision(), state_.secondaryRevision(), chosen, includePrerelease(), descending()};
    // The texts are shared copies; the compute encodes them on the pool.
    const QString input = state_.input();
    const QString range = state_.secondary();
    // The result callback only stores into ui_; its changed signal leads back to refresh, which
    // shows it. The working callback sets the label itself, because that change emits no signal.
    const bool started = runner_.request(
        key, LiveUTF8::sizeMeasure(input),
        [this](bool working) {
            if (working_ == working) return;
            working_ = working;
            workingLabel_->setVisible(working);
        },
        [this](SemverTool::ListResult result) { ui_.setResult(std::move(result)); },
        [input, range](const Key& key) {
            // Runs on the pool, so it works on its captured texts and the settings in the key and
            // does not touch the view, the states or the defaults.
            return SemverTool::analyze(LiveUTF8::utf8(input), LiveUTF8::utf8(range), key.flavor, key.pre, key.desc);
        });
    if (started) ++checks_;
}

// Updates everything that depends on the result alone. The revision is recorded first, so a
// refresh that finds the same one does not come here again.
void MiscSemverView::showResult() {
    resultShown_ = true;
    shownRevision_ = ui_.resultRevision();
    const std::shared_ptr<const SemverTool::ListResult>& result = ui_.result();
    model_->setResult(result);
    body_->setCurrentIndex(result->entries.empty() ? 0 : 1);
    sortedHeader_->setDetail(Text::listDetail(*result));
    copy_->setCopyText(Text::copyText(*result));
    copy_->setAxName(Text::copyName(*result));
    status_->setValues(Text::statusValues(*result));
    // The base ignores the range: with 1.2.0 and 2.0.0 under ^1.0 it is 2.0.0, although only 1.2.0
    // matches. Without a valid version it is empty and the card is hidden.
    bumpBase_ = Text::bumpBase(*result);
    bumpCard_->setDetail(bumpBase_ ? std::optional<QString>(PackScreenParts::qt(bumpBase_->description()))
                                   : std::nullopt);
    bumpCard_->setVisible(bumpBase_.has_value());
}

void MiscSemverView::showBumps() {
    preid_->showText(ui_.preid());
    // What the card holds besides the rows: its header, its padding and the
    // identifier row; the rows get the rest of the 220.
    const int others = bumpCard_->header()->sizeHint().height() + MiscCard::spacing + 2 * ResultCard::padding +
                       preid_->parentWidget()->sizeHint().height() + ResultCard::spacing;
    // With 100 taken by the other parts the rows get 120; with 190 taken only 30 would remain, so
    // the floor of 48 applies and the card may exceed its limit. The cast is needed because
    // BumpScroll is local to these definitions and the member is a plain QWidget; buildBumpCard
    // assigns nothing else to it.
    static_cast<BumpScroll*>(bumpScroll_)->setCap(std::max(48, bumpCardMaximumHeight - others));
    if (!bumpBase_) return;
    // Both arrangements are kept current, so a change of width shows correct values at once. A
    // null first row marks an arrangement not built yet.
    for (const std::array<DataRow*, 7>& rows : bumpRows_)
        if (rows[0]) showBumpValues(rows);
}

// Needs a base version; both callers test bumpBase_ first.
void MiscSemverView::showBumpValues(const std::array<DataRow*, 7>& rows) {
    for (std::size_t k = 0; k < SemverTool::allBumps.size(); ++k) {
        const QString value = Text::bumpValue(*bumpBase_, SemverTool::allBumps[k], ui_.preid());
        // Rows whose value is unchanged are left alone, as refresh comes through here for
        // unrelated changes too.
        if (rows[k]->value() != value) rows[k]->setValue(value);
    }
}

}  // namespace tinkerdesk

#include "moc_MiscSemverView.cpp"
