/*
 * Supplies the combo boxes and menus with which the CSV screens pick delimiters and columns. The
 * controls keep no choice of their own: they read it through a getter or from the document, write
 * it through a setter, and show it again when refreshed. Columns are identified by position,
 * counted from 0, and one list model turns a header into the rows of a column box. Menus with
 * checkable entries are filled when they open, so their marks match the current choice without
 * being kept in step in between.
 */
#include "Tinkerdesk/CSVPack/CSVPackControls.h"

#include <QActionGroup>
#include <QListView>
#include <QMenu>

#include <algorithm>
#include <utility>
#include <vector>

#include "Tinkerdesk/CSVPack/CSVPackDocument.h"
#include "Tinkerdesk/Chrome/PackOptionsMenu.h"
#include "VantrellUI/VantrellTitles.h"

namespace tinkerdesk {

// The button's text follows each change of the document, while the entries are rebuilt just before
// the menu shows. doc is kept by reference and must outlive the button's use of it.
CSVPackParseMenu::CSVPackParseMenu(CSVPackDocument& doc, QString title, QWidget* parent)
    : QToolButton(parent), doc_(doc), title_(std::move(title)), menu_(new QMenu(this)) {
    setAutoRaise(true);
    setPopupMode(QToolButton::InstantPopup);
    setToolButtonStyle(Qt::ToolButtonTextOnly);
    setToolTip(QStringLiteral("%1: delimiter and header row").arg(title_));
    setMenu(menu_);
    connect(menu_, &QMenu::aboutToShow, this, [this] { rebuild(); });
    connect(&doc_, &CSVPackDocument::changed, this, [this] { refresh(); });
    rebuild();
    refresh();
}

void CSVPackParseMenu::refresh() {
    const QString label = doc_.formatLabel();
    setText(label);
    setAccessibleName(QStringLiteral("%1 format: %2").arg(title_, label));
}

// Starts from an empty menu each time and sets the check marks from the document's current values.
void CSVPackParseMenu::rebuild() {
    menu_->clear();
    menu_->addSection(QStringLiteral("Delimiter"));
    auto* group = new QActionGroup(menu_);
    // The helper refers to local variables and is used only within this call. The action's own
    // handler runs later, so it captures the delimiter by value.
    auto add = [&](const QString& name, CSVDelimiter delimiter) {
        QAction* action = menu_->addAction(name, this, [this, delimiter] { doc_.setDelimiter(delimiter); });
        action->setCheckable(true);
        action->setChecked(doc_.delimiter() == delimiter);
        group->addAction(action);
    };
    add(QStringLiteral("Auto-Detect"), CSVDelimiter::auto_);
    menu_->addSeparator();
    add(QStringLiteral("Comma"), CSVDelimiter::comma);
    add(QStringLiteral("Semicolon"), CSVDelimiter::semicolon);
    add(QStringLiteral("Tab"), CSVDelimiter::tab);
    add(QStringLiteral("Pipe"), CSVDelimiter::pipe);
    menu_->addSeparator();
    // The handler is tied to triggered, which fires when the user picks the entry. The
    // setChecked() below does not fire it, so filling the menu never writes to the document.
    QAction* header = menu_->addAction(QStringLiteral("First Row Is Header"), this,
                                       [this](bool on) { doc_.setHasHeader(on); });
    header->setCheckable(true);
    header->setChecked(doc_.hasHeader());
}

// Only set is moved into the handler; get stays a member for refresh(). The items must be added
// before the refresh() at the end, which selects one of them.
CSVPackOutputDelimiterPicker::CSVPackOutputDelimiterPicker(std::function<CSVPackOutputDelimiter()> get,
                                                           std::function<void(CSVPackOutputDelimiter)> set,
                                                           QWidget* parent)
    : QComboBox(parent), get_(std::move(get)) {
    setAccessibleName(QStringLiteral("Output Delimiter"));
    setToolTip(QStringLiteral("Output Delimiter"));
    setSizeAdjustPolicy(QComboBox::AdjustToContents);
    for (CSVPackOutputDelimiter delimiter : allCSVPackOutputDelimiters) addItem(rawValue(delimiter));
    // activated reports a choice made by the user, not one made by setCurrentIndex(), so refresh()
    // cannot call set and start a loop.
    connect(this, &QComboBox::activated, this, [set = std::move(set)](int index) {
        if (index >= 0 && index < static_cast<int>(allCSVPackOutputDelimiters.size()))
            set(allCSVPackOutputDelimiters[static_cast<std::size_t>(index)]);
    });
    refresh();
}

// Uses the enum's number as the item position, so allCSVPackOutputDelimiters must list the values
// in numeric order starting at 0.
void CSVPackOutputDelimiterPicker::refresh() {
    const int index = static_cast<int>(get_());
    if (currentIndex() != index) setCurrentIndex(index);
}

// The same choice as a menu section. Each entry carries the enum's number, which is cast back on
// selection.
void addCSVPackOutputDelimiters(PackOptionsMenu& menu, std::function<CSVPackOutputDelimiter()> get,
                                std::function<void(CSVPackOutputDelimiter)> set) {
    std::vector<std::pair<QString, int>> delimiters;
    for (CSVPackOutputDelimiter delimiter : allCSVPackOutputDelimiters)
        delimiters.emplace_back(rawValue(delimiter), static_cast<int>(delimiter));
    menu.addPicker(
        QStringLiteral("Output Delimiter"), delimiters, [get = std::move(get)] { return static_cast<int>(get()); },
        [set = std::move(set)](int value) { set(static_cast<CSVPackOutputDelimiter>(value)); });
}

CSVPackColumnList::CSVPackColumnList(std::vector<Lead> leads, QObject* parent)
    : QAbstractListModel(parent), leads_(std::move(leads)) {}

// Returns whether the rows changed, so that a caller can skip refitting its box. A null header
// stands for no columns and is replaced by an empty one, because the other methods read header_
// without checking it.
bool CSVPackColumnList::setHeader(CSVPackHeader header) {
    if (!header) header = csvPackHeader(nullptr);
    if (sameCSVPackHeader(header, header_)) return false;
    beginResetModel();
    header_ = std::move(header);
    endResetModel();
    return true;
}

bool CSVPackColumnList::setHeader(const std::vector<std::string>& header) {
    return setHeader(std::make_shared<const std::vector<std::string>>(header));
}

// Leads are searched first, so a lead wins over a column with the same value, and dividers never
// match. With one lead of value -1 and three columns, -1 gives row 0, column 2 gives row 1 + 2 =
// 3, and 3 gives -1 for not found.
int CSVPackColumnList::rowOf(qlonglong value) const {
    for (std::size_t k = 0; k < leads_.size(); ++k)
        if (!leads_[k].title.isEmpty() && leads_[k].value == value) return static_cast<int>(k);
    if (value < 0 || value >= static_cast<qlonglong>(header_->size())) return -1;
    return leadCount() + static_cast<int>(value);
}

int CSVPackColumnList::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : leadCount() + static_cast<int>(header_->size());
}

// Rows are the leads followed by the columns. columnRole gives the lead's value or the column's
// number, so a reader need not know how many leads there are.
QVariant CSVPackColumnList::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() < 0 || index.row() >= rowCount()) return {};
    const auto row = static_cast<std::size_t>(index.row());
    if (row < leads_.size()) {
        const Lead& lead = leads_[row];
        // The combo box draws a row described so as a divider.
        if (lead.title.isEmpty())
            return role == Qt::AccessibleDescriptionRole ? QVariant(QStringLiteral("separator")) : QVariant();
        if (role == Qt::DisplayRole || role == Qt::EditRole) return lead.title;
        if (role == columnRole) return QVariant::fromValue(lead.value);
        return {};
    }
    // With two leads, row 2 is column 0. Names are converted to QString only when asked for, and
    // namesRead_ counts those conversions.
    const std::size_t column = row - leads_.size();
    if (role == Qt::DisplayRole || role == Qt::EditRole) {
        ++namesRead_;
        return QString::fromStdString((*header_)[column]);
    }
    if (role == columnRole) return QVariant::fromValue(static_cast<qlonglong>(column));
    return {};
}

// A divider gets no flags at all, so it can be neither highlighted nor chosen.
Qt::ItemFlags CSVPackColumnList::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    const auto row = static_cast<std::size_t>(index.row());
    if (row < leads_.size() && leads_[row].title.isEmpty()) return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

// Meant to be called after a header change. It works in both directions: a table with few columns
// brings back the policy given in fewColumns and per-row measuring.
void fitCSVPackColumnList(QComboBox& box, const CSVPackColumnList& list, QComboBox::SizeAdjustPolicy fewColumns) {
    const bool many = list.header().size() > CSVPackColumnList::measuredItems;
    // Sized to its contents the box measures every item's text whenever its
    // size is asked; a wide table's box is as wide as a long column name.
    box.setSizeAdjustPolicy(many ? QComboBox::AdjustToMinimumContentsLengthWithIcon : fewColumns);
    // The open list otherwise measures every row to lay them out.
    if (auto* view = qobject_cast<QListView*>(box.view())) view->setUniformItemSizes(many);
}

// The None entry, when allowed, is a lead of value -1 and moves the columns down by one row. get
// is already called in here, through setHeader(), so whatever it reads must be ready before the
// picker is made.
CSVPackColumnPicker::CSVPackColumnPicker(QString title, std::function<std::optional<std::int64_t>()> get,
                                         std::function<void(std::optional<std::int64_t>)> set, bool allowsNone,
                                         QString noneTitle, QWidget* parent)
    : QComboBox(parent),
      get_(std::move(get)),
      allowsNone_(allowsNone),
      list_(new CSVPackColumnList(allowsNone ? std::vector<CSVPackColumnList::Lead>{{std::move(noneTitle), -1}}
                                             : std::vector<CSVPackColumnList::Lead>{},
                                  this)) {
    setAccessibleName(title);
    setToolTip(title);
    // Before there is a column to choose, the box says what it will hold.
    setPlaceholderText(title);
    setSizeAdjustPolicy(QComboBox::AdjustToContents);
    setModel(list_);
    // Items stand for columns by their position, so repeated names stay
    // distinct.
    connect(this, &QComboBox::activated, this, [this, set = std::move(set)](int index) {
        // With None, item 0 becomes -1 and thus no column, and item 3 becomes column 2. Without it
        // the position is the column.
        const std::int64_t column = index - (allowsNone_ ? 1 : 0);
        set(column >= 0 && column < static_cast<std::int64_t>(list_->header().size())
                ? std::optional<std::int64_t>(column)
                : std::nullopt);
    });
    setHeader(csvPackHeader(nullptr));
}

// header must not be null here, as it is read at once. That happens before it is moved into the
// list below.
void CSVPackColumnPicker::setHeader(CSVPackHeader header) {
    const bool empty = header->empty();
    {
        // Resetting the model moves the box's current item; the blocker keeps listeners from
        // taking that for a choice. refresh() then selects the right item again.
        const QSignalBlocker blocker(this);
        if (list_->setHeader(std::move(header))) fitCSVPackColumnList(*this, *list_, QComboBox::AdjustToContents);
    }
    setEnabled(!empty);
    refresh();
}

void CSVPackColumnPicker::setHeader(const std::vector<std::string>& header) {
    setHeader(std::make_shared<const std::vector<std::string>>(header));
}

// A chosen column the header does not have shows as None, or as no item when None is not offered;
// the stored choice is left as it is. With None and three columns, column 2 selects item 3 and
// column 5 selects item 0.
void CSVPackColumnPicker::refresh() {
    const auto selected = get_();
    int index = -1;
    if (selected && *selected >= 0 && *selected < static_cast<std::int64_t>(list_->header().size()))
        index = static_cast<int>(*selected) + (allowsNone_ ? 1 : 0);
    else if (allowsNone_)
        index = 0;
    const QSignalBlocker blocker(this);
    if (currentIndex() != index) setCurrentIndex(index);
}

// Lets several columns be chosen. The button shows the selection in its label, and the getter is
// already called here, through setHeader().
CSVPackColumnsMenu::CSVPackColumnsMenu(QString title, QString emptyLabel, std::function<std::vector<std::int64_t>()> get,
                                       std::function<void(std::vector<std::int64_t>)> set, QWidget* parent)
    : QToolButton(parent),
      title_(std::move(title)),
      emptyLabel_(std::move(emptyLabel)),
      get_(std::move(get)),
      set_(std::move(set)),
      menu_(new QMenu(this)) {
    setPopupMode(QToolButton::InstantPopup);
    setToolTip(title_);
    setMenu(menu_);
    connect(menu_, &QMenu::aboutToShow, this, [this] { rebuild(); });
    setHeader(csvPackHeader(nullptr));
}

void CSVPackColumnsMenu::setHeader(const std::vector<std::string>& header) {
    setHeader(std::make_shared<const std::vector<std::string>>(header));
}

// An open menu gets no further aboutToShow, so it is refilled at once; a closed one waits until it
// opens.
void CSVPackColumnsMenu::setHeader(CSVPackHeader header) {
    header_ = std::move(header);
    setEnabled(!header_->empty());
    // The items are made when the menu opens: a table of tens of thousands
    // of columns would otherwise make them on every recompute.
    if (menu_->isVisible()) rebuild();
    refresh();
}

void CSVPackColumnsMenu::refresh() {
    const QString label = csvPackColumnsMenuLabel(title_, *header_, get_(), emptyLabel_);
    setText(vantrell::literalTitle(label));
    setAccessibleName(label);
}

// Selected columns past the offered ones have no entry here but still count as selected, and Clear
// Selection removes them too.
void CSVPackColumnsMenu::rebuild() {
    menu_->clear();
    const auto selection = get_();
    // A menu adds each item in time proportional to those it has, and a
    // list of thousands cannot be read anyway: the first columns are offered.
    const std::size_t offered = std::min(header_->size(), maximumItems);
    for (std::size_t c = 0; c < offered; ++c) {
        const auto column = static_cast<std::int64_t>(c);
        QAction* toggle = menu_->addAction(vantrell::literalTitle(QString::fromStdString((*header_)[c])));
        toggle->setCheckable(true);
        toggle->setChecked(std::find(selection.begin(), selection.end(), column) != selection.end());
        // Connected after setChecked(), which would otherwise report the initial mark as a change.
        // The selection is read afresh on each toggle rather than taken from the copy above, so
        // earlier toggles are not lost.
        connect(toggle, &QAction::toggled, this, [this, column](bool on) {
            set_(csvPackToggleColumn(get_(), column, on));
            refresh();
        });
    }
    if (offered < header_->size()) {
        QAction* more = menu_->addAction(csvPackMoreColumnsLabel(header_->size() - offered));
        more->setEnabled(false);
    }
    // Offered only when there is something to clear; the test covers the whole selection, not just
    // the columns listed.
    if (!selection.empty()) {
        menu_->addSeparator();
        menu_->addAction(QStringLiteral("Clear Selection"), this, [this] {
            set_({});
            refresh();
        });
    }
}

}  // namespace tinkerdesk

#include "moc_CSVPackControls.cpp"
