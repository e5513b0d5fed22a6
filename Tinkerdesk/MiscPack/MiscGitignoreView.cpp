/*
 * Lets the user tick .gitignore templates in a searchable list and shows the combined file beside
 * it. The selection and the duplicate setting live in the defaults, the query in
 * MiscGitignoreState; user actions only write there, and the resulting change signal or watch
 * leads to refresh. refresh reads everything again, combines the output and pushes it into the
 * widgets, so the model, header, buttons and status agree. The model shows the templates either
 * grouped by kind or, during a search, as a flat list.
 */
#include "Tinkerdesk/MiscPack/MiscGitignoreView.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QHelpEvent>
#include <QPainter>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QStyledItemDelegate>
#include <QToolTip>
#include <QTreeView>
#include <QVBoxLayout>

#include "Tinkerdesk/Chrome/AdaptiveSplit.h"
#include "Tinkerdesk/Chrome/ChromeStyle.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/Chrome/QueryField.h"
#include "Tinkerdesk/Chrome/StatusChips.h"
#include "Tinkerdesk/Chrome/StatusLine.h"
#include "Tinkerdesk/Chrome/ToolBarFlowLayout.h"
#include "Tinkerdesk/Panes/ToolPanes.h"
#include "Tinkerdesk/Chrome/ToolScreen.h"
#include "Tinkerdesk/Editor/EditorFileCommands.h"
#include "Tinkerdesk/MiscPack/MiscGitignoreText.h"
#include "Tinkerdesk/MiscPack/MiscPackSettings.h"
#include "Tinkerdesk/MiscPack/MiscPackText.h"
#include "VantrellUI/VantrellDefaults.h"
#include "VantrellUI/VantrellTypography.h"

namespace tinkerdesk {

namespace Text = MiscPackText;
namespace Words = MiscPackText::GitignoreWords;

void MiscGitignoreState::setQuery(const QString& query) {
    // An unchanged query must not emit: refresh writes the query back into the search field, and a
    // field reporting that same text would otherwise start another refresh.
    if (query_ == query) return;
    query_ = query;
    emit changed();
}

// --- The list's model

namespace {
// The internal id of an index tells the levels apart: 0 marks a top-level row, and a template
// inside section s carries s + 1. Section 0 therefore gives its children id 1, which cannot be
// confused with a top-level row.
constexpr quintptr noSection = 0;
}

MiscGitignoreModel::MiscGitignoreModel(std::function<void(const QString&)> toggle, QObject* parent)
    : QAbstractItemModel(parent), toggle_(std::move(toggle)) {}

// Chooses between a repaint and a full reset. The list counts as unchanged when the grouping and
// the sequence of ids are the same; then just the selection is taken over, which spares the view a
// reset on each tick. Any other change rebuilds the sections.
void MiscGitignoreModel::setContent(bool grouped, std::vector<GitignoreTemplate> results, QStringList selection) {
    const bool sameList = grouped == grouped_ && results.size() == results_.size() &&
                          std::equal(results.begin(), results.end(), results_.begin(),
                                     [](const auto& a, const auto& b) { return a.id == b.id; });
    if (sameList) {
        if (selection == selection_) return;
        selection_ = std::move(selection);
        // Only the marks and badges change: repaint them in place.
        if (grouped_) {
            for (int s = 0; s < static_cast<int>(sections_.size()); ++s) {
                const int rows = static_cast<int>(sections_[static_cast<std::size_t>(s)].rows.size());
                // dataChanged covers rows under a single parent, so each section needs its own
                // signal. Empty sections are skipped because they have no first or last row to
                // name.
                if (rows > 0) emit dataChanged(index(0, 0, index(s, 0)), index(rows - 1, 0, index(s, 0)));
            }
        } else if (!results_.empty()) {
            emit dataChanged(index(0, 0), index(static_cast<int>(results_.size()) - 1, 0));
        }
        return;
    }
    // Everything that indexes depend on changes between begin and end: internal ids refer to
    // sections_, and section rows refer to positions in results_.
    beginResetModel();
    grouped_ = grouped;
    results_ = std::move(results);
    selection_ = std::move(selection);
    sections_.clear();
    if (grouped_) {
        for (GitignoreTemplate::Kind kind : allGitignoreKinds) {
            // A kind without templates still gets its section, so section numbers follow
            // allGitignoreKinds. Rows store positions in results_ and keep the order of the
            // results.
            Section section{kind, {}};
            for (int i = 0; i < static_cast<int>(results_.size()); ++i)
                if (results_[static_cast<std::size_t>(i)].kind == kind) section.rows.push_back(i);
            sections_.push_back(std::move(section));
        }
    }
    endResetModel();
}

// Returns null for an invalid index and for a section heading, which is how data, setData and
// flags tell headings from templates. The pointer leads into results_, so it must not be kept
// across a setContent that replaces the list.
const GitignoreTemplate* MiscGitignoreModel::entry(const QModelIndex& index) const {
    if (!index.isValid()) return nullptr;
    if (!grouped_) {
        const auto row = static_cast<std::size_t>(index.row());
        return row < results_.size() ? &results_[row] : nullptr;
    }
    if (index.internalId() == noSection) return nullptr;
    // The id is one more than the section's position, so id 3 means sections_[2]; index.row() then
    // selects within that section.
    const Section& section = sections_[index.internalId() - 1];
    return &results_[static_cast<std::size_t>(section.rows[static_cast<std::size_t>(index.row())])];
}

// Searches the current layout, so the result is a top-level index in a flat list and a child index
// in a grouped one. An id that the present results do not contain gives an invalid index.
QModelIndex MiscGitignoreModel::indexOf(const QString& id) const {
    const std::string wanted = id.toStdString();
    if (!grouped_) {
        for (int i = 0; i < static_cast<int>(results_.size()); ++i)
            if (results_[static_cast<std::size_t>(i)].id == wanted) return index(i, 0);
        return {};
    }
    for (int s = 0; s < static_cast<int>(sections_.size()); ++s) {
        const Section& section = sections_[static_cast<std::size_t>(s)];
        for (int r = 0; r < static_cast<int>(section.rows.size()); ++r)
            if (results_[static_cast<std::size_t>(section.rows[static_cast<std::size_t>(r)])].id == wanted)
                return index(r, 0, index(s, 0));
    }
    return {};
}

// Builds the two-level tree. Without a parent the rows are sections or, in a flat list, templates;
// with one, the parent must be a section heading, since templates have no children. Anything out
// of range gives an invalid index.
QModelIndex MiscGitignoreModel::index(int row, int column, const QModelIndex& parent) const {
    if (column != 0 || row < 0) return {};
    if (!parent.isValid()) {
        const std::size_t count = grouped_ ? sections_.size() : results_.size();
        return static_cast<std::size_t>(row) < count ? createIndex(row, 0, noSection) : QModelIndex();
    }
    if (!grouped_ || parent.internalId() != noSection) return {};
    const auto section = static_cast<std::size_t>(parent.row());
    if (section >= sections_.size() || static_cast<std::size_t>(row) >= sections_[section].rows.size()) return {};
    return createIndex(row, 0, static_cast<quintptr>(section + 1));
}

// The parent's row comes from the id alone: a child with id 3 belongs to the heading at row 2.
// Top-level rows, and so all rows of a flat list, have no parent.
QModelIndex MiscGitignoreModel::parent(const QModelIndex& child) const {
    if (!child.isValid() || !grouped_ || child.internalId() == noSection) return {};
    return createIndex(static_cast<int>(child.internalId() - 1), 0, noSection);
}

int MiscGitignoreModel::rowCount(const QModelIndex& parent) const {
    if (!parent.isValid()) return static_cast<int>(grouped_ ? sections_.size() : results_.size());
    // Templates report no children in either layout; in a flat list their id is 0 too, so grouped_
    // has to be tested as well.
    if (!grouped_ || parent.column() != 0 || parent.internalId() != noSection) return 0;
    return static_cast<int>(sections_[static_cast<std::size_t>(parent.row())].rows.size());
}

int MiscGitignoreModel::columnCount(const QModelIndex&) const { return 1; }

QVariant MiscGitignoreModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    const GitignoreTemplate* item = entry(index);
    if (!item) {
        // A valid index without an entry is a section heading, and its row is the position in
        // sections_.
        const GitignoreTemplate::Kind kind = sections_[static_cast<std::size_t>(index.row())].kind;
        if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole) return Text::gitignoreSectionTitle(kind);
        if (role == Qt::FontRole) {
            QFont font = vantrell::VantrellType::font(vantrell::VantrellType::Style::sectionLabel);
            return font;
        }
        return {};
    }
    const QString id = Text::qt(item->id);
    switch (role) {
    case Qt::DisplayRole: return Text::qt(item->name);
    case Qt::AccessibleTextRole: return Text::qt(item->name);
    case Qt::ToolTipRole: return Text::gitignoreRowHelp(*item);
    // The tick and the badge number both come from selection_, the model's copy from the last
    // setContent, not from the defaults.
    case Qt::CheckStateRole: return selection_.contains(id) ? Qt::Checked : Qt::Unchecked;
    case orderRole: return Text::gitignoreOrder(selection_, id);
    case idRole: return id;
    default: return {};
    }
}

// Passes a tick on without touching selection_. The callback changes the stored setting, and the
// new mark comes back through refresh and setContent, which emits dataChanged.
bool MiscGitignoreModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    const GitignoreTemplate* item = entry(index);
    if (!item || role != Qt::CheckStateRole) return false;
    const QString id = Text::qt(item->id);
    const bool on = value.toInt() == Qt::Checked;
    // toggle_ flips the state whatever it was, so a request for the state already shown must stop
    // here or it would undo itself.
    if (on == selection_.contains(id)) return false;
    if (toggle_) toggle_(id);
    return true;
}

Qt::ItemFlags MiscGitignoreModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    // Headings are enabled but can be neither selected nor ticked.
    if (!entry(index)) return Qt::ItemIsEnabled;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable;
}

// --- The order badge

namespace {

// Draws a template's place in the generated file at the right end of its row, and explains that
// number in a tooltip.
class OrderBadgeDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QStyledItemDelegate::paint(painter, option, index);
        const int order = index.data(MiscGitignoreModel::orderRole).toInt();
        // Covers unticked templates, whose order is 0, and headings, whose missing value converts
        // to 0.
        if (order <= 0) return;
        const auto* view = qobject_cast<const QWidget*>(parent());
        // The painter is shared with the rows drawn afterwards, so the font and pen must be put
        // back.
        painter->save();
        painter->setFont(vantrell::VantrellType::font(vantrell::VantrellType::Style::monoSmall));
        painter->setPen(ChromeStyle::themed(vantrell::VantrellThemeToken::textSecondary, view));
        painter->drawText(badgeRect(option), Qt::AlignRight | Qt::AlignVCenter, QString::number(order));
        painter->restore();
    }

    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override {
        // Only a visible badge answers here; elsewhere the base class shows the row's own help
        // from ToolTipRole.
        if (event->type() == QEvent::ToolTip && index.data(MiscGitignoreModel::orderRole).toInt() > 0 &&
            badgeRect(option).contains(event->pos())) {
            QToolTip::showText(event->globalPos(), Words::orderHelp, view);
            return true;
        }
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    }

private:
    // Painting and the tooltip test share this area so that they cannot drift apart. For a row
    // from x 0 to 199 it runs from 159 to 191; in a narrow row it starts no further left than the
    // row itself.
    static QRect badgeRect(const QStyleOptionViewItem& option) {
        QRect area = option.rect.adjusted(0, 0, -8, 0);
        area.setLeft(std::max(area.left(), area.right() - 32));
        return area;
    }
};

// Stacks a header over a body that takes all the spare height. The column has no parent yet, so
// the caller must place it in a widget that adopts it.
QWidget* paneColumn(PaneHeader* header, QWidget* body) {
    auto* column = new QWidget;
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    layout->addWidget(header);
    layout->addWidget(body, 1);
    return column;
}

}  // namespace

// --- The screen

MiscGitignoreView::MiscGitignoreView(MiscGitignoreState& ui, vantrell::VantrellDefaults& defaults, QWidget* parent)
    : QWidget(parent), ui_(ui), defaults_(defaults) {
    // ui_ and defaults_ are kept as references, so both must outlive the view.
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* screen = new ToolScreen(this);
    outer->addWidget(screen);

    screen->addContent(buildToolbar());
    screen->addContent(buildSplit(), 1);
    screen->addContent(buildStatusLine());

    connect(&ui_, &MiscGitignoreState::changed, this, &MiscGitignoreView::refresh);
    MiscPackSettings::watch(defaults_, {MiscPackKeys::gitignoreSelection, MiscPackKeys::gitignoreDedupe}, this,
                            [this] { refresh(); });
    // Must come after the three build calls, since refresh uses the widgets they create without
    // checking for null.
    refresh();
}

ToolBarRow* MiscGitignoreView::buildToolbar() {
    auto* toolbar = new ToolBarRow;
    // The field reads and writes the query through ui_, so the text belongs to the state object
    // and not to this widget.
    search_ = new QueryField(Words::searchPrompt, Words::searchLabel, Words::searchIdealWidth,
                             {[this] { return ui_.query(); }, [this](const QString& text) { ui_.setQuery(text); }});
    toolbar->addLeading(search_);
    dedupe_ = new QCheckBox(Words::dedupeTitle);
    dedupe_->setToolTip(Words::dedupeHelp);
    // The toggled signal also fires on setChecked, which is why refresh blocks it while syncing
    // the box.
    connect(dedupe_, &QCheckBox::toggled, this, [this](bool on) { setDedupe(on); });
    toolbar->addLeading(dedupe_);
    clear_ = new ChromeButton(Words::clearSymbol);
    clear_->setTitle(Words::clearTitle);
    clear_->setShowsTitle(true);
    clear_->setAccessibleName(Words::clearTitle);
    clear_->setToolTip(Words::clearHelp);
    connect(clear_, &QAbstractButton::clicked, this, [this] { clearSelection(); });
    toolbar->addTrailing(clear_);
    save_ = new ChromeButton(Words::saveSymbol);
    save_->setTitle(Words::saveTitle);
    save_->setShowsTitle(true);
    save_->setAccessibleName(Words::saveTitle);
    save_->setToolTip(Words::saveHelp);
    connect(save_, &QAbstractButton::clicked, this, [this] { save(); });
    toolbar->addTrailing(save_);
    return toolbar;
}

AdaptiveSplit* MiscGitignoreView::buildSplit() {
    auto* split = new AdaptiveSplit(Words::sideBySideWidth);
    split->addPane(buildTemplates(), AdaptivePanePosition::first, 220, 120);
    split->addPane(buildOutputStack(), AdaptivePanePosition::last, 280, 120);
    return split;
}

QWidget* MiscGitignoreView::buildTemplates() {
    templatesHeader_ = new PaneHeader(Words::templatesTitle);
    listStack_ = new QStackedWidget;
    noMatch_ = new EmptyHint(QString(), Words::noMatchSymbol);
    listStack_->addWidget(noMatch_);
    tree_ = new QTreeView;
    model_ = new MiscGitignoreModel([this](const QString& id) { toggle(id); }, tree_);
    // Set before the connection below: Qt calls slots in the order they were connected, so the
    // tree handles the reset itself before expandAll runs.
    tree_->setModel(model_);
    // The sections always stand open: a new list opens them again.
    connect(model_, &QAbstractItemModel::modelReset, tree_, &QTreeView::expandAll);
    // The tree is passed as parent not only for ownership: the delegate's paint uses it to look up
    // the themed colour.
    tree_->setItemDelegate(new OrderBadgeDelegate(tree_));
    tree_->setHeaderHidden(true);
    tree_->setRootIsDecorated(false);
    tree_->setItemsExpandable(false);
    tree_->setUniformRowHeights(true);
    tree_->setFrameShape(QFrame::NoFrame);
    tree_->setSelectionMode(QAbstractItemView::SingleSelection);
    tree_->setAccessibleName(Words::templatesTitle);
    tree_->viewport()->setAutoFillBackground(false);
    tree_->setAutoFillBackground(false);
    listStack_->addWidget(tree_);
    return paneColumn(templatesHeader_, new EditorBox(listStack_));
}

QStackedWidget* MiscGitignoreView::buildOutputStack() {
    outputStack_ = new QStackedWidget;
    OutputPaneOptions options;
    options.axLabel = Words::outputLabel;
    options.primary = true;
    options.tool = Tool::gitignore;
    outputPane_ = new OutputPane(Words::outputTitle, std::move(options));
    outputStack_->addWidget(outputPane_);
    // refresh picks these pages by number, so the output pane must stay page 0 and the empty hint
    // page 1.
    outputStack_->addWidget(
        paneColumn(new PaneHeader(Words::outputTitle), new EditorBox(new EmptyHint(Words::emptyText, Words::emptySymbol))));
    return outputStack_;
}

StatusLine* MiscGitignoreView::buildStatusLine() {
    status_ = new StatusLine;
    return status_;
}

// Read from the defaults on each call, so there is no second copy to keep in step.
QStringList MiscGitignoreView::selection() const {
    return Text::gitignoreSelection(
        MiscPackSettings::readString(defaults_, MiscPackKeys::gitignoreSelection, Words::defaultSelection));
}

bool MiscGitignoreView::dedupe() const {
    return MiscPackSettings::readBool(defaults_, MiscPackKeys::gitignoreDedupe, Words::defaultDedupe);
}

void MiscGitignoreView::setDedupe(bool on) { MiscPackSettings::writeBool(defaults_, MiscPackKeys::gitignoreDedupe, on); }

// Starts from the stored text with the same fallback as selection(); a different one would toggle
// against another list than the one shown. With swift toggled off, the default "macos,swift,xcode"
// is stored as "macos,xcode", provided those names are known templates.
void MiscGitignoreView::toggle(const QString& id) {
    const QString stored =
        MiscPackSettings::readString(defaults_, MiscPackKeys::gitignoreSelection, Words::defaultSelection);
    MiscPackSettings::writeString(defaults_, MiscPackKeys::gitignoreSelection, Text::gitignoreToggled(stored, id));
}

void MiscGitignoreView::clearSelection() {
    MiscPackSettings::writeString(defaults_, MiscPackKeys::gitignoreSelection, QString());
}

void MiscGitignoreView::save() {
    // Saves the text of the last refresh without combining again; the Save button is disabled
    // under the same condition.
    if (output_.text.empty()) return;
    EditorFileCommands::save(Text::qt(output_.text), Words::fileName, window());
}

// Brings every widget in line with the stored settings and the query. The selection and the
// duplicate flag are read once at the top, so the output, the marks and the status line all
// describe the same choice.
void MiscGitignoreView::refresh() {
    const QStringList chosen = selection();
    const bool removeDuplicates = dedupe();
    std::vector<std::string> ids;
    ids.reserve(static_cast<std::size_t>(chosen.size()));
    // The ids go to combine in selection order, the order the badges number.
    for (const QString& id : chosen) ids.push_back(id.toStdString());
    output_ = Gitignore::combine(ids, removeDuplicates, true);

    search_->showText(ui_.query());
    if (dedupe_->isChecked() != removeDuplicates) {
        // Without the blocker, setChecked would emit toggled and send the value just read back
        // through setDedupe.
        const QSignalBlocker blocker(dedupe_);
        dedupe_->setChecked(removeDuplicates);
    }
    clear_->setEnabled(!chosen.isEmpty());
    save_->setEnabled(!output_.text.empty());

    templatesHeader_->setDetail(
        Text::gitignoreTemplatesDetail(static_cast<int>(chosen.size()), static_cast<int>(Gitignore::templates().size())));
    std::vector<GitignoreTemplate> results = Gitignore::search(ui_.query().toStdString());
    // A query of only spaces and tabs keeps the grouped layout; any other text switches to the
    // flat list.
    const bool searching = Text::gitignoreSearching(ui_.query());
    // With no results the model keeps its former list and marks behind the hint. The next search
    // with results compares against that list, so setContent still brings it up to date.
    if (results.empty()) {
        noMatch_->setText(Text::gitignoreNoMatch(ui_.query()));
        listStack_->setCurrentWidget(noMatch_);
    } else {
        model_->setContent(!searching, std::move(results), chosen);
        listStack_->setCurrentWidget(tree_);
    }

    if (output_.text.empty()) {
        outputStack_->setCurrentIndex(1);
    } else {
        outputPane_->setText(Text::qt(output_.text));
        outputStack_->setCurrentIndex(0);
    }
    status_->setValues(Text::gitignoreStatus(static_cast<int>(chosen.size()), output_, removeDuplicates));
}

}  // namespace tinkerdesk

#include "moc_MiscGitignoreView.cpp"
