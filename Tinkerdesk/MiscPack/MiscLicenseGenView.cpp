/*
 * Builds the licence screen and keeps it in step with the stored settings. Control runs in one
 * direction: a click or an edit writes a setting, or for the popover MiscLicenseState, and the
 * change leads to refresh, which reads the settings again and updates the controls, the generated
 * text and the popover. The two models keep no rows of their own but look them up in the licence
 * tables when asked. The constructor has to build the toolbar, the split, the status line and the
 * popover before the first refresh, which uses them all.
 */
#include "Tinkerdesk/MiscPack/MiscLicenseGenView.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QListView>
#include <QPainter>
#include <QScopedValueRollback>
#include <QScreen>
#include <QScrollArea>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

#include "Tinkerdesk/Chrome/AdaptiveSplit.h"
#include "Tinkerdesk/Chrome/ChromeStyle.h"
#include "Tinkerdesk/Chrome/ModeTabs.h"
#include "Tinkerdesk/Panes/PackScreenParts.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/Chrome/ScrollWhenShort.h"
#include "Tinkerdesk/Chrome/ShortField.h"
#include "Tinkerdesk/Chrome/StatusLine.h"
#include "Tinkerdesk/Chrome/ToolBarFlowLayout.h"
#include "Tinkerdesk/Panes/ToolPanes.h"
#include "Tinkerdesk/Chrome/ToolScreen.h"
#include "Tinkerdesk/Editor/EditorFileCommands.h"
#include "Tinkerdesk/MiscPack/MiscPackSettings.h"
#include "Tinkerdesk/MiscPack/MiscPackText.h"
#include "Tinkerdesk/MiscPack/MiscPackViews.h"
#include "VantrellUI/VantrellDefaults.h"
#include "VantrellUI/VantrellSymbols.h"
#include "VantrellUI/VantrellThemeStore.h"
#include "VantrellUI/VantrellTypography.h"

namespace tinkerdesk {

namespace Text = MiscPackText;
namespace Words = MiscPackText::LicenseWords;
using vantrell::VantrellThemeToken;
using Style = vantrell::VantrellType::Style;

// The early return ends the circle between the state and the popover: hiding the popover reports
// back here with false, and if the state is false already nothing is emitted, so refresh is not
// started again.
void MiscLicenseState::setShowComparison(bool show) {
    if (showComparison_ == show) return;
    showComparison_ = show;
    emit changed();
}

// --- The list

int MiscLicenseListModel::rowCount(const QModelIndex& parent) const {
    // The list is flat, so a valid parent has no rows. data() calls this without a parent and gets
    // the full count.
    return parent.isValid() ? 0 : static_cast<int>(allLicenseKinds.size());
}

// A row is a position in allLicenseKinds; an invalid index or a row past the end gives an empty
// value. The accessible text joins title and summary, so that a screen reader gets both of the
// things the delegate paints.
QVariant MiscLicenseListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const LicenseKind kind = allLicenseKinds[static_cast<std::size_t>(index.row())];
    switch (role) {
    case Qt::DisplayRole: return Text::qt(title(kind));
    case summaryRole: return Text::licenseSummary(kind);
    case Qt::AccessibleTextRole: return Text::qt(title(kind)) + QStringLiteral(", ") + Text::licenseSummary(kind);
    default: return {};
    }
}

namespace {

// A licence's title over its summary (footnote, secondary, two lines at most).
class LicenseRowDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    static constexpr int padding = 2;
    static constexpr int spacing = 2;
    static constexpr int inset = 6;

    // Room for two summary lines is reserved even when the summary fits on one, so rows sharing a
    // font have the same height, which the list's uniform item sizes rely on. With a title height
    // of 16 and a footnote line spacing of 13 the row is 2 * 2 + 16 + 2 + 2 * 13 = 48 high.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override {
        const QFontMetrics title(option.font);
        const QFontMetrics foot(vantrell::VantrellType::font(Style::footnote));
        return {option.rect.width(), padding * 2 + title.height() + spacing + foot.lineSpacing() * 2};
    }

    // Paints in two passes: the style draws the item without its text, which leaves the background
    // and the selection, and then the title and the summary are drawn over that by hand.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QStyleOptionViewItem plain = option;
        initStyleOption(&plain, index);
        // With its text left in, the style would draw the title a second time beneath the one
        // painted below.
        plain.text.clear();
        const QWidget* view = plain.widget;
        QApplication::style()->drawControl(QStyle::CE_ItemViewItem, &plain, painter, view);
        const bool selected = option.state & QStyle::State_Selected;
        // The view goes on to paint other rows with the same painter, so the font and pen set here
        // must be undone by the restore at the end.
        painter->save();
        const QRect area = option.rect.adjusted(inset, padding, -inset, -padding);
        const QFontMetrics titleMetrics(option.font);
        painter->setFont(option.font);
        // A selected row takes the palette's highlighted text colour for both texts, because the
        // theme's colours are chosen for the plain background and not for the highlight.
        painter->setPen(selected ? option.palette.color(QPalette::HighlightedText)
                                 : ChromeStyle::themed(VantrellThemeToken::text, view));
        painter->drawText(QRect(area.left(), area.top(), area.width(), titleMetrics.height()),
                          Qt::AlignLeft | Qt::AlignVCenter,
                          titleMetrics.elidedText(index.data().toString(), Qt::ElideRight, area.width()));
        const QFont footFont = vantrell::VantrellType::font(Style::footnote);
        const QFontMetrics foot(footFont);
        painter->setFont(footFont);
        painter->setPen(selected ? option.palette.color(QPalette::HighlightedText)
                                 : ChromeStyle::themed(VantrellThemeToken::textSecondary, view));
        const QRect summary(area.left(), area.top() + titleMetrics.height() + spacing, area.width(),
                            foot.lineSpacing() * 2);
        // Two lines at most, the second cut short.
        const QString text = index.data(MiscLicenseListModel::summaryRole).toString();
        QString first = text;
        QString second;
        // Words are added to the first line while they fit, and the rest go to the second. In a
        // width of 100, with words 40 wide and spaces of 5, two words take 85 and a third would
        // make 130, so the loop stops at i = 2 and the second line starts with the third word.
        if (foot.horizontalAdvance(text) > area.width()) {
            const QStringList words = text.split(QLatin1Char(' '));
            first.clear();
            int i = 0;
            for (; i < words.size(); ++i) {
                const QString next = first.isEmpty() ? words[i] : first + QLatin1Char(' ') + words[i];
                // The first word is taken even if it is too wide by itself. Otherwise the first
                // line would stay empty; this way the word is cut short when it is drawn.
                if (foot.horizontalAdvance(next) > area.width() && !first.isEmpty()) break;
                first = next;
            }
            // If the loop used up the words, as with a single overlong one, mid(i) is empty,
            // second stays empty and no second line is drawn.
            second = foot.elidedText(QStringList(words.mid(i)).join(QLatin1Char(' ')), Qt::ElideRight, area.width());
        }
        painter->drawText(QRect(summary.left(), summary.top(), summary.width(), foot.lineSpacing()),
                          Qt::AlignLeft | Qt::AlignVCenter, foot.elidedText(first, Qt::ElideRight, area.width()));
        if (!second.isEmpty())
            painter->drawText(QRect(summary.left(), summary.top() + foot.lineSpacing(), summary.width(),
                                    foot.lineSpacing()),
                              Qt::AlignLeft | Qt::AlignVCenter, second);
        painter->restore();
    }
};

}  // namespace

// --- The comparison

int MiscLicenseComparisonModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(LicenseGenTool::comparison().size());
}

// The count must match the Column enum, whose values data() switches on and the popover uses as
// column numbers.
int MiscLicenseComparisonModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 5; }

// Colours, fonts and icons are worked out anew at each call from the theme of the widget that owns
// the model, so after a theme change a repaint is enough and nothing here has to be reset.
QVariant MiscLicenseComparisonModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const LicenseComparisonRow& row = LicenseGenTool::comparison()[static_cast<std::size_t>(index.row())];
    // The model's parent is expected to be the table showing it. Without a widget as parent, table
    // is null and the light variant is used.
    const auto* table = qobject_cast<const QWidget*>(QObject::parent());
    const bool dark = table && vantrell::VantrellEnvironment::isDark(table);
    // Answers for the two yes-or-no columns. They show an icon and no display text, so the
    // accessible text has to say whether the mark is set; the tooltip explains the column and is
    // the same for both marks.
    auto mark = [&](bool on, const QString& help) -> QVariant {
        switch (role) {
        case Qt::DecorationRole:
            return on ? vantrell::VantrellSymbols::icon(QStringLiteral("checkmark"), ChromeStyle::systemGreen(dark))
                      : vantrell::VantrellSymbols::icon(QStringLiteral("minus"),
                                                        ChromeStyle::themed(VantrellThemeToken::textSecondary, table));
        case Qt::ToolTipRole: return help;
        case Qt::AccessibleTextRole: return Text::markLabel(on);
        default: return {};
        }
    };
    switch (index.column()) {
    case licence:
        if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole) return Text::qt(title(row.kind));
        if (role == Qt::ToolTipRole) return Text::licenseUseHelp(row.kind);
        // Accent colour and underline make the title look like a link, matching the click on this
        // column that chooses the licence.
        if (role == Qt::ForegroundRole) return ChromeStyle::accentColor(dark);
        if (role == Qt::FontRole) {
            QFont font = vantrell::VantrellType::font(Style::callout);
            font.setUnderline(true);
            return font;
        }
        return {};
    case copyleft:
        if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole) return Text::copyleftWord(row.copyleft);
        if (role == Qt::ForegroundRole)
            return ChromeStyle::themed(row.copyleft == LicenseComparisonRow::Copyleft::none
                                           ? VantrellThemeToken::textSecondary
                                           : VantrellThemeToken::text,
                                       table);
        return {};
    case patents: return mark(row.patentGrant, Words::patentsHelp);
    case notice: return mark(row.noticeRequired, Words::noticeHelp);
    case summary:
        if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole) return Text::qt(row.summary);
        if (role == Qt::ForegroundRole) return ChromeStyle::themed(VantrellThemeToken::textSecondary, table);
        if (role == Qt::FontRole) return vantrell::VantrellType::font(Style::footnote);
        return {};
    default: return {};
    }
}

// The range check follows the list of header words, so a column without a word gets an empty
// header rather than a read past the end.
QVariant MiscLicenseComparisonModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= Words::comparisonHeaders.size()) return {};
    if (role == Qt::DisplayRole) return Words::comparisonHeaders[section];
    if (role == Qt::FontRole) {
        QFont font = vantrell::VantrellType::font(Style::caption);
        font.setWeight(QFont::DemiBold);
        return font;
    }
    if (role == Qt::TextAlignmentRole) return int(Qt::AlignLeft | Qt::AlignVCenter);
    return {};
}

// As a Qt::Popup the frame closes by itself on a click outside it. Such a close never passes
// through choose(), which is why the owner is told from hideEvent.
MiscLicenseComparison::MiscLicenseComparison(QWidget* parent) : QFrame(parent, Qt::Popup) {
    setFrameShape(QFrame::StyledPanel);
    setFixedWidth(Words::comparisonWidth);
    setAccessibleName(Words::compareTitle);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->setSpacing(8);
    auto* heading = new QLabel(Words::compareTitle);
    vantrell::VantrellType::apply(heading, Style::headline);
    layout->addWidget(heading);

    table_ = new QTableView;
    // The table is made the model's parent for more than ownership: data() casts that parent to a
    // widget to find the theme.
    model_ = new MiscLicenseComparisonModel(table_);
    table_->setModel(model_);
    table_->setAccessibleName(Words::compareTitle);
    table_->verticalHeader()->hide();
    table_->setShowGrid(false);
    table_->setFrameShape(QFrame::NoFrame);
    table_->setSelectionMode(QAbstractItemView::NoSelection);
    table_->setFocusPolicy(Qt::NoFocus);
    table_->setWordWrap(true);
    // With both scroll bars off, whatever does not fit cannot be reached, so the table has to be
    // as tall as its rows. fitRows sees to that.
    table_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table_->setFont(vantrell::VantrellType::font(Style::callout));
    table_->viewport()->setAutoFillBackground(false);
    table_->horizontalHeader()->setHighlightSections(false);
    table_->horizontalHeader()->setSectionsClickable(false);
    // Needs the model and the font set above, since it measures the cells. The widths it gives the
    // first four columns are added up next.
    table_->resizeColumnsToContents();
    // The summary takes what the other columns leave of the popover's width
    // (at most its own width) and wraps to full height within it.
    int others = 0;
    for (int column = 0; column < MiscLicenseComparisonModel::summary; ++column) others += table_->columnWidth(column);
    const int room = Words::comparisonWidth - 2 * 16 - 2;
    // The summary gets at least 120 even if the others leave less: with 90 left it is still 120
    // wide. std::clamp requires its lower bound not to exceed the upper one, so
    // Words::summaryWidth must not go below 120.
    table_->setColumnWidth(MiscLicenseComparisonModel::summary, std::clamp(room - others, 120, Words::summaryWidth));
    table_->horizontalHeader()->setStretchLastSection(true);
    // Ignored lets the layout set the table's width without regard to its size hint, and Fixed
    // leaves the height to fitRows.
    table_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    table_->setTextElideMode(Qt::ElideNone);
    // Row heights depend on how the summaries wrap, so this has to follow the column widths.
    fitRows();
    connect(table_, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) {
        if (index.column() == MiscLicenseComparisonModel::licence) choose(index.row());
    });
    layout->addWidget(table_);

    legend_ = new QLabel(Words::legend);
    legend_->setWordWrap(true);
    vantrell::VantrellType::apply(legend_, Style::footnote);
    layout->addWidget(legend_);
    notAdvice_ = new QLabel(Words::notAdvice);
    vantrell::VantrellType::apply(notAdvice_, Style::footnote);
    layout->addWidget(notAdvice_);
    recolor();
}

// A row outside the table is ignored. The choice is announced while the popover is still open, so
// a refresh it sets off leaves the popover where it is; hide() then closes it and leads to
// dismissed as well.
void MiscLicenseComparison::choose(int row) {
    const auto& rows = LicenseGenTool::comparison();
    if (row < 0 || static_cast<std::size_t>(row) >= rows.size()) return;
    emit chosen(rows[static_cast<std::size_t>(row)].kind);
    hide();
}

// Makes the table exactly as tall as its header and wrapped rows. A header of 24 and three rows of
// 30 add up to 114, and the table is fixed at 116.
void MiscLicenseComparison::fitRows() {
    table_->resizeRowsToContents();
    int height = table_->horizontalHeader()->sizeHint().height();
    for (int row = 0; row < model_->rowCount(); ++row) height += table_->rowHeight(row);
    // Setting the height can cause another resize, which calls this method again. Stopping when
    // the height is already right ends that recursion. The minimum is compared too, because a
    // height that matches by chance is not yet fixed.
    if (table_->height() == height + 2 && table_->minimumHeight() == height + 2) return;
    table_->setFixedHeight(height + 2);
    // The popover grows with its wrapped rows rather than crowding its legend.
    if (layout()) {
        // Activating the layout first lets it take in the table's new height, which the minimum
        // size read next then includes.
        layout()->activate();
        setMinimumHeight(layout()->minimumSize().height());
    }
}

void MiscLicenseComparison::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    // The summaries wrap at the width the table has now.
    fitRows();
}

// Closing by hide() and closing by a click outside both end up here. If the state were not told,
// it would still say open, the next press of the compare button would count as no change, and the
// popover would not come back.
void MiscLicenseComparison::hideEvent(QHideEvent* event) {
    QFrame::hideEvent(event);
    emit dismissed();
}

// The two labels have their colour set explicitly, so it must be set again on a restyle. The
// table's cells need no such step, as the model looks up their colours when painting.
void MiscLicenseComparison::changeEvent(QEvent* event) {
    QFrame::changeEvent(event);
    if (ChromeStyle::isRestyle(event)) recolor();
}

void MiscLicenseComparison::recolor() {
    const QColor hint = ChromeStyle::themed(VantrellThemeToken::textSecondary, this);
    ChromeStyle::setTextColor(legend_, hint);
    ChromeStyle::setTextColor(notAdvice_, hint);
}

// --- The screen

MiscLicenseGenView::MiscLicenseGenView(MiscLicenseState& ui, vantrell::VantrellDefaults& defaults, QWidget* parent)
    : MiscLicenseGenView(ui, defaults, Text::accountFullName(), QDate::currentDate().year(), parent) {}

// The widget pointers have no value until the build methods have run, so refresh must not be
// called before the last of them and the popover exist. The name and the year are kept for the
// life of the view as defaults for reading the settings.
MiscLicenseGenView::MiscLicenseGenView(MiscLicenseState& ui, vantrell::VantrellDefaults& defaults, QString fullName,
                                       int year, QWidget* parent)
    : QWidget(parent), ui_(ui), defaults_(defaults), fullName_(std::move(fullName)), yearDefault_(year) {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* screen = new ToolScreen(this);
    outer->addWidget(screen);

    screen->addContent(buildToolbar());
    screen->addContent(scrollWhenShort(buildSplit()), 1);
    screen->addContent(buildStatusLine());

    comparison_ = new MiscLicenseComparison(this);
    connect(comparison_, &MiscLicenseComparison::chosen, this, [this](LicenseKind kind) { setKind(kind); });
    connect(comparison_, &MiscLicenseComparison::dismissed, this, [this] { ui_.setShowComparison(false); });

    connect(&ui_, &MiscLicenseState::changed, this, &MiscLicenseGenView::refresh);
    // The setters and the text fields just write to defaults_; the screen follows through this
    // watch. A setting missing from the list would be stored without the screen showing it.
    MiscPackSettings::watch(defaults_,
                            {MiscLicenseKeys::kind, MiscLicenseKeys::holder, MiscLicenseKeys::year,
                             MiscLicenseKeys::project, MiscLicenseKeys::output, MiscLicenseKeys::comment},
                            this, [this] { refresh(); });
    // Nothing has changed yet at this point, so the stored values need this first call to reach
    // the controls.
    refresh();
}

ToolBarRow* MiscLicenseGenView::buildToolbar() {
    auto* toolbar = new ToolBarRow;
    std::vector<std::pair<MiscLicenseOutput, QString>> outputs;
    for (MiscLicenseOutput output : allMiscLicenseOutputs) outputs.emplace_back(output, Text::qt(rawValue(output)));
    tabs_ = new ModeTabs(std::move(outputs),
                         ModeBinding<MiscLicenseOutput>{[this] { return settings().output; },
                                                        [this](const MiscLicenseOutput& o) { setOutput(o); }});
    toolbar->addLeading(tabs_);
    commentBox_ = new QWidget;
    auto* commentLayout = new QHBoxLayout(commentBox_);
    commentLayout->setContentsMargins(0, 0, 0, 0);
    commentLayout->setSpacing(4);
    commentLayout->addWidget(new QLabel(Words::commentTitle));
    comment_ = PackScreenParts::makePicker(Words::commentTitle, Words::commentHelp);
    for (MiscCommentStyle style : allMiscCommentStyles) comment_->addItem(Text::qt(rawValue(style)));
    // activated is sent for a choice by the user and not when refresh sets the current item, so
    // this handler needs no check of refreshing_.
    connect(comment_, &QComboBox::activated, this, [this](int index) {
        if (index >= 0 && index < static_cast<int>(allMiscCommentStyles.size()))
            setComment(allMiscCommentStyles[static_cast<std::size_t>(index)]);
    });
    commentLayout->addWidget(comment_);
    toolbar->addLeading(commentBox_);
    compare_ = makeTitledChromeButton(Words::compareSymbol, Words::compareTitle, Words::compareTitle);
    // The button just changes the state; refresh places and shows the popover when the state
    // reports the change.
    connect(compare_, &QAbstractButton::clicked, this, [this] { ui_.setShowComparison(true); });
    toolbar->addTrailing(compare_);
    // The wording for the full licence is a starting value, replaced by refresh according to the
    // stored output.
    save_ = makeTitledChromeButton(Words::saveSymbol, Text::licenseSaveTitle(MiscLicenseOutput::license),
                       Text::licenseSaveHelp(MiscLicenseOutput::license));
    connect(save_, &QAbstractButton::clicked, this, [this] { save(); });
    toolbar->addTrailing(save_);
    return toolbar;
}

AdaptiveSplit* MiscLicenseGenView::buildSplit() {
    auto* split = new AdaptiveSplit(Words::sideBySideWidth);
    QWidget* choices = buildChoices();
    // Stacked, the list and the card need their own height before the text
    // gets any, or they would be drawn over each other (the pane's inset
    // toward the divider comes on top).
    const int choicesHeight = std::max(120, choices->minimumSizeHint().height()) + PaneSplitLayout::paneInset;
    constexpr int outputHeight = 120;
    split->addPane(choices, AdaptivePanePosition::first, 240, choicesHeight);
    split->addPane(buildOutputPane(), AdaptivePanePosition::last, 300, outputHeight);
    // Stacked, both together need more than the smallest window leaves.
    keepLeastHeightWhenStacked(split, choicesHeight + outputHeight);
    return split;
}

QWidget* MiscLicenseGenView::buildChoices() {
    auto* choices = new QWidget;
    auto* column = new QVBoxLayout(choices);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    listHeader_ = new PaneHeader(Words::listTitle);
    column->addWidget(listHeader_);
    list_ = new QListView;
    listModel_ = new MiscLicenseListModel(list_);
    list_->setModel(listModel_);
    list_->setItemDelegate(new LicenseRowDelegate(list_));
    // Lets the view measure one row and use that height for the rest, which holds because the
    // delegate's size does not depend on the row.
    list_->setUniformItemSizes(true);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setFrameShape(QFrame::NoFrame);
    list_->setAccessibleName(Words::listLabel);
    list_->viewport()->setAutoFillBackground(false);
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Connected after setModel, because setting a model gives the view a new selection model and a
    // connection to the earlier one would hear nothing. Unlike the picker's signal, this one also
    // fires when refresh selects a row.
    connect(list_->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        // While refresh is moving the selection to the stored licence, writing that licence back
        // would be pointless and could start another refresh.
        if (refreshing_) return;
        const QModelIndexList rows = list_->selectionModel()->selectedRows();
        if (rows.isEmpty()) {
            refresh();  // clearing the selection keeps the current licence
            return;
        }
        // The list's rows follow allLicenseKinds, so the row number picks the licence directly.
        setKind(allLicenseKinds[static_cast<std::size_t>(rows.first().row())]);
    });
    auto* box = new EditorBox(list_);
    box->setMinimumHeight(160);
    column->addWidget(box, 1);
    auto* details = new MiscCard(Words::detailsTitle);
    // The three fields hold no setting themselves: one function reads the current value from the
    // settings and the other stores the edited text.
    name_ = new MiscLabeledField(
        Words::nameLabel, Words::namePrompt,
        {[this] { return settings().holder; },
         [this](const QString& t) { MiscPackSettings::writeString(defaults_, MiscLicenseKeys::holder, t); }},
        Words::fieldLabelWidth);
    yearField_ = new MiscLabeledField(
        Words::yearLabel, Words::yearPrompt,
        {[this] { return settings().year; },
         [this](const QString& t) { MiscPackSettings::writeString(defaults_, MiscLicenseKeys::year, t); }},
        Words::fieldLabelWidth);
    project_ = new MiscLabeledField(
        Words::projectLabel, Words::projectPrompt,
        {[this] { return settings().project; },
         [this](const QString& t) { MiscPackSettings::writeString(defaults_, MiscLicenseKeys::project, t); }},
        Words::fieldLabelWidth);
    // The details are stored in the settings and written into the licence:
    // a pasted document held the window 1.6 seconds (64 MB) and went into
    // the settings file whole.
    for (MiscLabeledField* field : {name_, yearField_, project_}) {
        keepShort(field->field());
        details->addRow(field);
    }
    // Maximum keeps the card from growing beyond its size hint, so spare height goes to the list
    // box, which has the stretch.
    details->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    column->addWidget(details);
    return choices;
}

OutputPane* MiscLicenseGenView::buildOutputPane() {
    OutputPaneOptions options;
    options.axLabel = Text::licenseOutputLabel(MiscLicenseOutput::license);
    options.primary = true;
    options.tool = Tool::licenseGen;
    // The title starts with the wording for the full licence; refresh sets both title and label
    // once the stored output is known.
    outputPane_ = new OutputPane(Text::licenseOutputTitle(MiscLicenseOutput::license), std::move(options));
    return outputPane_;
}

StatusLine* MiscLicenseGenView::buildStatusLine() {
    status_ = new StatusLine;
    return status_;
}

// Reads the store at each call and keeps no copy, so callers get the latest written values,
// including those from a setter called just before.
Text::LicenseSettings MiscLicenseGenView::settings() const {
    return Text::readLicenseSettings(defaults_, fullName_, yearDefault_);
}

// Like setOutput and setComment, this does nothing to the widgets itself. The text, the list and
// the popover's owner catch up when the watch calls refresh.
void MiscLicenseGenView::setKind(LicenseKind kind) {
    MiscPackSettings::writeEnum(defaults_, MiscLicenseKeys::kind, kind);
}

void MiscLicenseGenView::setOutput(MiscLicenseOutput output) {
    MiscPackSettings::writeEnum(defaults_, MiscLicenseKeys::output, output);
}

void MiscLicenseGenView::setComment(MiscCommentStyle comment) {
    MiscPackSettings::writeEnum(defaults_, MiscLicenseKeys::comment, comment);
}

// Writes the text as the last refresh produced it, so the file matches what the output pane was
// given.
void MiscLicenseGenView::save() {
    EditorFileCommands::save(text_, Text::licenseSuggestedName(settings().output), window());
}

// The popover is sized first, because its width decides where its left edge goes.
void MiscLicenseGenView::placeComparison() {
    comparison_->adjustSize();
    // Lines up the popover's right edge with the button's, 4 below it. With a button 100 wide and
    // a popover 600 wide the offset is -500.
    QPoint at = compare_->mapToGlobal(QPoint(compare_->width() - comparison_->width(), compare_->height() + 4));
    if (const QScreen* shown = compare_->screen()) {
        const QRect room = shown->availableGeometry();
        // Keeps the popover within the screen's width: a left edge worked out as -200 on a screen
        // starting at 0 becomes 0. The inner max keeps the upper bound from falling below the
        // lower one when the popover is wider than the screen, and it then starts at the left
        // edge.
        at.setX(std::clamp(at.x(), room.left(), std::max(room.left(), room.right() - comparison_->width())));
    }
    comparison_->move(at);
}

// Brings the whole screen in line with one reading of the settings. It may be called at any time
// after construction, also when nothing has changed.
void MiscLicenseGenView::refresh() {
    // The rollback puts back the earlier value instead of plain false, so a refresh started from
    // within another one does not lift the guard too early.
    const QScopedValueRollback<bool> guard(refreshing_, true);
    const Text::LicenseSettings s = settings();
    tabs_->refresh();
    // The comment marker matters just for the source-file header, so its picker is hidden for the
    // other output.
    commentBox_->setVisible(s.output == MiscLicenseOutput::header);
    // The enum value serves as the item's position, so the order of MiscCommentStyle must match
    // that of allMiscCommentStyles, which fills the picker.
    PackScreenParts::select(comment_, static_cast<int>(s.comment));
    save_->setTitle(Text::licenseSaveTitle(s.output));
    save_->setAccessibleName(Text::licenseSaveTitle(s.output));
    save_->setToolTip(Text::licenseSaveHelp(s.output));
    listHeader_->setDetail(Text::qt(rawValue(s.kind)));
    // Here too the enum value is used as the row, so LicenseKind has to keep the order of
    // allLicenseKinds.
    const QModelIndex current = listModel_->index(static_cast<int>(s.kind), 0);
    // Selecting just on a difference leaves the list alone during refreshes that have another
    // cause, such as typing a name.
    if (list_->selectionModel()->selectedRows() != QModelIndexList{current}) {
        list_->selectionModel()->select(current, QItemSelectionModel::ClearAndSelect);
        // Moves the keyboard position to the chosen row as well, so the arrow keys go on from
        // there; NoUpdate leaves the selection made above as it is.
        list_->selectionModel()->setCurrentIndex(current, QItemSelectionModel::NoUpdate);
    }
    name_->showText(s.holder);
    yearField_->showText(s.year);
    project_->showText(s.project);
    text_ = Text::licenseText(s);
    outputPane_->setTitle(Text::licenseOutputTitle(s.output), Text::licenseOutputLabel(s.output));
    outputPane_->setText(text_);
    status_->setValues(Text::licenseStatus(s.kind, s.output));
    // The popover is touched only when the state and its visibility differ, so a refresh while it
    // is open does not move it. It is placed before it is shown, to appear in the right spot at
    // once.
    if (ui_.showComparison() && !comparison_->isVisible()) {
        placeComparison();
        comparison_->show();
    } else if (!ui_.showComparison() && comparison_->isVisible()) {
        // This leads through hideEvent back to setShowComparison(false), which finds the state
        // already false and emits nothing.
        comparison_->hide();
    }
}

}  // namespace tinkerdesk

#include "moc_MiscLicenseGenView.cpp"
