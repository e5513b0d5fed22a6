/*
 * Shows the HTTP reference as a table beside a card and passes the user's edits on to the model.
 * Control runs in a circle: a widget's signal calls a setter of the state, the state emits
 * changed(), and refresh() copies the tab, search text, rows and selection back into the widgets.
 * The table and the card are filled from the same row pointers in one refresh, so they agree.
 * refreshing_ marks the time in which a move of the table's current row is not the user's.
 */
#include "Tinkerdesk/SecurityPack/SecurityHTTPStatusView.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QScrollArea>
#include <QTableView>
#include <QVBoxLayout>

#include "Tinkerdesk/Chrome/AdaptiveSplit.h"
#include "Tinkerdesk/Chrome/IOSplit.h"
#include "Tinkerdesk/Chrome/ModeTabs.h"
#include "Tinkerdesk/Chrome/ShortField.h"
#include "Tinkerdesk/Panes/PackScreenParts.h"
#include "Tinkerdesk/Chrome/ResultWidgets.h"
#include "Tinkerdesk/Chrome/StatusLine.h"
#include "Tinkerdesk/Chrome/ToolBarFlowLayout.h"
#include "Tinkerdesk/Chrome/ToolScreen.h"
#include "Tinkerdesk/Core/PackStates.h"
#include "Tinkerdesk/Foundation/PartVisibility.h"
#include "Tinkerdesk/Foundation/PlainItemDelegate.h"
#include "Tinkerdesk/SecurityPack/SecurityHTTPText.h"
#include "Tinkerdesk/SecurityPack/SecurityPackViews.h"
#include "VantrellUI/VantrellTypography.h"

namespace tinkerdesk {

namespace {

namespace Text = SecurityHTTPText;
namespace Type = vantrell::VantrellType;

// The length comes from the view, so the text need not end in a null character.
QString qt(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

constexpr double cardLabelWidth = 72;
constexpr int statusCodeWidth = 64;
constexpr int statusPhraseWidth = 200;
constexpr int headerNameWidth = 240;

}  // namespace

// --- Table

void SecurityHTTPTableModel::setStatusRows(std::vector<const HTTPStatusCode*> rows) {
    // The same pointers in the same order are the same rows, and skipping the reset keeps the
    // table's selection and current row. The tab is tested too, because an empty result equals the
    // other tab's emptied list, and the columns must still change.
    if (tab_ == SecurityHTTPTab::status && rows == status_) return;
    beginResetModel();
    tab_ = SecurityHTTPTab::status;
    status_ = std::move(rows);
    // The other tab's list is emptied inside the reset, so the view never asks for rows of one tab
    // while the lists hold the other's.
    headers_.clear();
    endResetModel();
}

void SecurityHTTPTableModel::setHeaderRows(std::vector<const HTTPHeaderInfo*> rows) {
    if (tab_ == SecurityHTTPTab::headers && rows == headers_) return;
    beginResetModel();
    tab_ = SecurityHTTPTab::headers;
    headers_ = std::move(rows);
    status_.clear();
    endResetModel();
}

int SecurityHTTPTableModel::rowCount(const QModelIndex& parent) const {
    // The table is flat: a valid parent is a cell, and cells have no children.
    if (parent.isValid()) return 0;
    return static_cast<int>(tab_ == SecurityHTTPTab::status ? status_.size() : headers_.size());
}

int SecurityHTTPTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(Text::columns(tab_).size());
}

QVariant SecurityHTTPTableModel::data(const QModelIndex& index, int role) const {
    // The row is checked before either list is read, since operator[] on a vector checks nothing.
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const auto row = static_cast<std::size_t>(index.row());
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole) {
        if (tab_ == SecurityHTTPTab::status) {
            const HTTPStatusCode& status = *status_[row];
            switch (index.column()) {
                case 0: return QString::number(status.code);
                case 1: return qt(status.phrase);
                case 2: return Text::classText(status);
                default: return {};
            }
        }
        const HTTPHeaderInfo& header = *headers_[row];
        switch (index.column()) {
            case 0: return qt(header.name);
            case 1: return Text::directionText(header.direction);
            default: return {};
        }
    }
    // Column 0 holds the code or the header name, and only it is monospaced. For the other columns
    // the empty answer leaves the view's own font.
    if (role == Qt::FontRole && index.column() == 0) return Type::font(Type::Style::mono);
    if (role == Qt::ToolTipRole) {
        return tab_ == SecurityHTTPTab::status ? qt(status_[row]->description) : qt(headers_[row]->description);
    }
    return {};
}

QVariant SecurityHTTPTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal) return {};
    const QStringList titles = Text::columns(tab_);
    if (role == Qt::DisplayRole && section >= 0 && section < titles.size()) return titles[section];
    // Left aligned to stand over the cells' text; a horizontal header centres its titles by
    // default.
    if (role == Qt::TextAlignmentRole) return QVariant::fromValue(Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter));
    return {};
}

// --- Screen

SecurityHTTPStatusView::SecurityHTTPStatusView(SecurityHTTPModel& state, QWidget* parent)
    : QWidget(parent), state_(state) {
    ToolScreen* screen = PackScreenParts::makeScreen(this);

    screen->addContent(buildToolbar());
    screen->addContent(buildPanes(), 1);
    screen->addContent(buildStatusLine());

    connect(&state_, &SecurityHTTPModel::changed, this, &SecurityHTTPStatusView::refresh);
    // The first fill is done by hand, as no change has been announced to this view yet. It must
    // follow the three build calls, because most widget pointers have no value until then.
    refresh();
}

SecurityHTTPStatusView::~SecurityHTTPStatusView() = default;

ToolBarRow* SecurityHTTPStatusView::buildToolbar() {
    auto* toolbar = new ToolBarRow;
    modeTabs_ = new ModeTabs(
        std::vector<std::pair<SecurityHTTPTab, QString>>{{SecurityHTTPTab::status, Text::statusTabTitle},
                                                         {SecurityHTTPTab::headers, Text::headersTabTitle}},
        ModeBinding<SecurityHTTPTab>{[this] { return state_.tab(); },
                                     [this](const SecurityHTTPTab& tab) { state_.setTab(tab); }});
    modeTabs_->setAccessibleName(Text::tabsLabel);
    toolbar->addLeading(modeTabs_);

    search_ = new QLineEdit;
    keepShort(search_);
    search_->setClearButtonEnabled(true);
    search_->setAccessibleName(Text::searchLabel);
    search_->setMinimumWidth(180);
    // textEdited comes from the user's edits and not from setText(), so the text that refresh()
    // puts in is not sent back to the input.
    connect(search_, &QLineEdit::textEdited, this, [this](const QString& text) { state_.base().setInput(text); });
    toolbar->addLeading(search_);

    unofficial_ = new QCheckBox(Text::unofficialTitle);
    unofficial_->setToolTip(Text::unofficialHelp);
    connect(unofficial_, &QCheckBox::toggled, this, [this](bool on) { state_.setShowUnofficial(on); });
    toolbar->addTrailing(unofficial_);

    direction_ = PackScreenParts::makePicker(Text::directionTitle, Text::directionHelp);
    for (const auto& direction : Text::directions) direction_->addItem(Text::directionLabel(direction));
    // The items were added in the order of Text::directions, so the index serves for both: 0 is no
    // filter, 1 request, 2 response. An index outside the array is ignored.
    connect(direction_, &QComboBox::activated, this, [this](int index) {
        if (index >= 0 && index < static_cast<int>(Text::directions.size()))
            state_.setDirection(Text::directions[static_cast<std::size_t>(index)]);
    });
    toolbar->addTrailing(direction_);
    return toolbar;
}

AdaptiveSplit* SecurityHTTPStatusView::buildPanes() {
    QWidget* list = buildTable();
    QWidget* details = buildCard();
    return IOSplit::make(list, details);
}

QWidget* SecurityHTTPStatusView::buildTable() {
    auto* list = new QWidget;
    auto* listLayout = new QVBoxLayout(list);
    listLayout->setContentsMargins(0, 0, 0, 0);
    listLayout->setSpacing(0);
    // The screen owns the row model, as setModel() does not take ownership.
    rows_ = new SecurityHTTPTableModel(this);
    table_ = new QTableView;
    table_->setModel(rows_);
    table_->setItemDelegate(new PlainItemDelegate(table_));
    table_->setShowGrid(false);
    table_->setAlternatingRowColors(true);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setWordWrap(false);
    table_->setAccessibleName(Text::statusTabTitle);
    table_->verticalHeader()->hide();
    table_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Every row gets the same height, that of the monospaced font plus 8 pixels, so no row is
    // measured by its contents.
    table_->verticalHeader()->setDefaultSectionSize(QFontMetrics(Type::font(Type::Style::mono)).height() + 8);
    table_->horizontalHeader()->setHighlightSections(false);
    table_->horizontalHeader()->setStretchLastSection(true);
    table_->horizontalHeader()->setDefaultSectionSize(120);
    listLayout->addWidget(table_, 1);
    // The selection model exists only after setModel(), and another setModel() would replace it
    // and leave this connection behind. Both tabs therefore share one row model that is refilled.
    connect(table_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                // Without the guard, a first row shown as a fallback would overwrite the user's
                // choice. With 404 selected, a search that lists only 200 moves the table to 200,
                // yet 404 stays stored and is shown again when the search is cleared.
                if (refreshing_ || !current.isValid()) return;
                const auto row = static_cast<std::size_t>(current.row());
                // The tab is asked of the row model and not of the state, because the row number
                // counts in the list the table holds.
                if (rows_->tab() == SecurityHTTPTab::status && row < rows_->statusRows().size())
                    state_.setSelectedCode(rows_->statusRows()[row]->code);
                else if (rows_->tab() == SecurityHTTPTab::headers && row < rows_->headerRows().size())
                    state_.setSelectedHeader(qt(rows_->headerRows()[row]->name));
            });
    return list;
}

QWidget* SecurityHTTPStatusView::buildCard() {
    // The wrapper lets refresh() hide the scroll area and the card together when nothing matches.
    details_ = new QWidget;
    auto* detailsLayout = new QVBoxLayout(details_);
    detailsLayout->setContentsMargins(0, 0, 0, 0);
    card_ = new ResultCard;
    // Given to the scroll area while empty: it measures and shows what it is
    // given at once, and the rows are measured at their real width anyway
    // when the screen shows.
    QScrollArea* scroll = makeVerticalScroll();
    scroll->setAccessibleName(QStringLiteral("Details"));
    scroll->setWidget(card_);
    scroll->setWidgetResizable(true);
    title_ = new SecurityValueLine(Text::statusTabTitle, QString(), true);
    card_->addWidget(title_);
    class_ = new DataRow(Text::classLabel, QString(), DataRow::Layout::inlined(cardLabelWidth));
    card_->addWidget(class_);
    registry_ = new DataRow(Text::registryLabel, QString(), DataRow::Layout::inlined(cardLabelWidth));
    card_->addWidget(registry_);
    description_ = new DataRow(Text::descriptionLabel, QString(), DataRow::Layout::inlined(cardLabelWidth));
    card_->addWidget(description_);
    detailsLayout->addWidget(scroll, 1);
    return details_;
}

// The empty state and the header's direction row are seen only with a
// search that matches nothing and on the headers tab: each is made the first
// time it shows, hidden in its place (under the table; under the registry
// row).
void SecurityHTTPStatusView::buildEmptyState() {
    empty_ = new QuietEmptyState(Text::emptySymbol, Text::emptyTitle(state_.tab()));
    empty_->hide();
    // The cast relies on buildTable() giving the table's parent a QVBoxLayout; another kind of
    // layout there means a change here.
    auto* list = static_cast<QVBoxLayout*>(table_->parentWidget()->layout());
    // The stretch of 1 equals the table's, so the empty state fills the room the hidden table
    // leaves.
    list->insertWidget(list->indexOf(table_) + 1, empty_, 1);
}

void SecurityHTTPStatusView::buildDirectionRow() {
    headerDirection_ = new DataRow(Text::directionTitle, QString(), DataRow::Layout::inlined(cardLabelWidth));
    headerDirection_->hide();
    QVBoxLayout* rows = card_->contentLayout();
    // The place is found from the registry row and not from a fixed number, so rows can be added
    // above it without a change here.
    rows->insertWidget(rows->indexOf(registry_) + 1, headerDirection_);
}

StatusLine* SecurityHTTPStatusView::buildStatusLine() {
    statusLine_ = new StatusLine;
    return statusLine_;
}

void SecurityHTTPStatusView::selectShownRow(int row) {
    const QModelIndex index = rows_->index(row, 0);
    // Both tests are needed, as a row can be current without being selected. When both hold,
    // nothing is touched.
    if (table_->selectionModel()->currentIndex().row() == row && table_->selectionModel()->isRowSelected(row))
        return;
    // Making the row current, and not just selected, also lets the arrow keys go on from it.
    table_->selectionModel()->setCurrentIndex(index,
                                              QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void SecurityHTTPStatusView::refresh() {
    refreshing_ = true;
    const SecurityHTTPTab tab = state_.tab();
    const bool status = tab == SecurityHTTPTab::status;
    modeTabs_->refresh();
    // While the user types, the field already equals the input and is left alone, as setText()
    // would clear its undo history. Text that comes from elsewhere keeps the caret at its old
    // position, or at the end if the new text is shorter.
    if (search_->text() != state_.input()) {
        const int caret = search_->cursorPosition();
        search_->setText(state_.input());
        search_->setCursorPosition(caret);
    }
    search_->setPlaceholderText(Text::searchPrompt(tab));
    PartVisibility::setShown(unofficial_, status);
    {
        // setChecked() emits toggled, which would call the model's setter in the middle of the
        // refresh. The direction picker needs no blocker, since activated comes from user choices
        // only.
        const QSignalBlocker blocker(unofficial_);
        unofficial_->setChecked(state_.showUnofficial());
    }
    PartVisibility::setShown(direction_, !status);
    // The state holds a direction and not an index, so the item is found by comparing. An unset
    // direction equals the unset entry at index 0.
    for (std::size_t i = 0; i < Text::directions.size(); ++i)
        if (Text::directions[i] == state_.direction()) PackScreenParts::select(direction_, static_cast<int>(i));
    table_->setAccessibleName(status ? Text::statusTabTitle : Text::headersTabTitle);

    std::size_t count = 0;
    // With rows 200, 404 and 500 and 404 selected, this becomes 1. It stays -1 when no row
    // matches, and then no row is selected.
    int shownRow = -1;
    if (status) {
        std::vector<const HTTPStatusCode*> rows = state_.statusRows();
        const HTTPStatusCode* shown = SecurityHTTPModel::shownStatus(rows, state_.selectedCode());
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (rows[i] == shown) shownRow = static_cast<int>(i);
        // Counted before the rows are moved away. The shown pointer outlives the move, because it
        // points at the entry itself and not into the vector.
        count = rows.size();
        rows_->setStatusRows(std::move(rows));
        if (shown) {
            title_->setLabel(Text::statusTabTitle);
            title_->setValue(Text::statusTitle(*shown));
            class_->setValue(qt(displayName(shown->statusClass)));
            registry_->setValue(Text::registryText(*shown));
            description_->setValue(qt(shown->description));
        }
        // With no match the card keeps its old texts, but hidden.
        PartVisibility::setShown(details_, shown != nullptr);
    } else {
        // This has to come before the direction value is set below, where the pointer is used
        // without a test.
        if (!headerDirection_) buildDirectionRow();
        std::vector<const HTTPHeaderInfo*> rows = state_.headerRows();
        const HTTPHeaderInfo* shown = SecurityHTTPModel::shownHeader(rows, state_.selectedHeader());
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (rows[i] == shown) shownRow = static_cast<int>(i);
        count = rows.size();
        rows_->setHeaderRows(std::move(rows));
        if (shown) {
            title_->setLabel(Text::headersTabTitle);
            title_->setValue(qt(shown->name));
            headerDirection_->setValue(Text::directionText(shown->direction));
            description_->setValue(qt(shown->description));
        }
        PartVisibility::setShown(details_, shown != nullptr);
    }
    // A header has no class or registry entry, so on that tab the direction row takes their place.
    PartVisibility::setShown(class_, status);
    PartVisibility::setShown(registry_, status);
    if (headerDirection_) PartVisibility::setShown(headerDirection_, !status);
    // A reset of the rows gives the columns their default widths back.
    QHeaderView* columns = table_->horizontalHeader();
    // The width of column 0 stands for the whole set: 64 means the status widths are in place, 240
    // the header width. The last column stretches over the rest and needs none.
    if (status && columns->sectionSize(0) != statusCodeWidth) {
        columns->resizeSection(0, statusCodeWidth);
        columns->resizeSection(1, statusPhraseWidth);
    } else if (!status && columns->sectionSize(0) != headerNameWidth) {
        columns->resizeSection(0, headerNameWidth);
    }
    // Done once the new rows are in, because the number counts in them, and while refreshing_ is
    // still set, so the move is not stored as a choice.
    if (shownRow >= 0) selectShownRow(shownRow);
    PartVisibility::setShown(table_, count > 0);
    if (count == 0 && !empty_) buildEmptyState();
    if (empty_) {
        empty_->setVisible(count == 0);
        // Set each time, since the one widget serves both tabs and may have been made on the
        // other.
        empty_->setTitle(Text::emptyTitle(tab));
    }

    StatusLineValues values;
    values.ok = Text::countText(tab, count);
    statusLine_->setValues(std::move(values));
    // Every path has to reach this line. An early return added above would leave the user's row
    // choices ignored until a later refresh ran to its end.
    refreshing_ = false;
}

}  // namespace tinkerdesk

#include "moc_SecurityHTTPStatusView.cpp"
