/*
 * Supplies and draws the tree of tool, transform and recipe links. The model holds pairs of title
 * and link, built once for tools and transforms and rebuilt for recipes on each recipesChanged,
 * and hands them out through data. The delegate keeps no rows of its own: it reads the model's
 * roles and tells a group by isGroup, the empty-state line by its empty url, and a link by a url
 * with text. Drawing and tooltips share titleRect, so a tip matches the column under the pointer.
 */
#include "Tinkerdesk/Settings/LinkRow.h"

#include <QAbstractItemView>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>
#include <QTreeView>

#include <algorithm>

#include "Tinkerdesk/Core/RecipeBook.h"
#include "Tinkerdesk/Chrome/ChromeStyle.h"
#include "Tinkerdesk/Chrome/CopyButton.h"
#include "TinkerdeskKit/Catalog/Tool.h"
#include "TinkerdeskKit/Transforms/TransformID.h"
#include "TinkerdeskKit/Transforms/URLCommand.h"
#include "VantrellUI/VantrellTypography.h"

namespace tinkerdesk {

namespace Type = vantrell::VantrellType;
using vantrell::VantrellThemeToken;

namespace {

// The length is passed along because a string_view need not end in a null character.
QString qt(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// A group row has no parent; a child's internal id is its group plus one.
constexpr quintptr groupId = 0;

// The titles stand in the order of LinkModel::Group, and the index is not checked, so it must be 0
// to 2. A change to the enum has to be made here too.
const QString& groupTitle(int group) {
    static const QString* titles[] = {&LinkRowText::tools, &LinkRowText::transforms, &LinkRowText::recipes};
    return *titles[group];
}

// rowHeight measures and paint draws with these same three fonts, so the row height fits the text.
QFont titleFont() { return Type::font(Type::Style::body); }
QFont urlFont() { return Type::font(Type::Style::monoSmall); }
QFont groupFont() { return Type::font(Type::Style::headline); }

}  // namespace

QString LinkRowText::accessibleName(const QString& title) { return title + QStringLiteral(" link"); }

LinkModel::LinkModel(RecipeBook& recipes, QObject* parent) : QAbstractItemModel(parent), recipes_(recipes) {
    const std::span<const Tool> tools = allTools();
    links_[toolsGroup].reserve(tools.size());
    for (Tool tool : tools) links_[toolsGroup].push_back({qt(title(tool)), qt(URLCommand::openURL(tool))});
    for (TransformID transform : allTransforms()) {
        // With one transform left out, a row number in this group cannot be taken for a position
        // in allTransforms().
        if (transform == TransformID::script) continue;
        links_[transformsGroup].push_back({qt(title(transform)), qt(URLCommand::runURL(transform))});
    }
    links_[recipesGroup] = recipeLinks();
    // An empty group still counts one row, for the empty-state line: no recipes give 1, three
    // recipes give 3.
    recipeRows_ = std::max<int>(1, static_cast<int>(links_[recipesGroup].size()));
    connect(&recipes_, &RecipeBook::recipesChanged, this, [this] {
        // Replaced in two steps, so the tree keeps which groups are open.
        const QModelIndex group = groupIndex(recipesGroup);
        // recipeRows_ still holds the old count here and is at least 1, so the range is valid.
        // Going from no recipes to two removes row 0, the empty-state line, and then inserts rows
        // 0 to 1. A model reset would instead make the tree forget its open groups.
        beginRemoveRows(group, 0, recipeRows_ - 1);
        links_[recipesGroup].clear();
        recipeRows_ = 0;
        endRemoveRows();
        // The new list is built before the insertion is announced, since its size sets the
        // announced range.
        std::vector<Link> fresh = recipeLinks();
        const int rows = std::max<int>(1, static_cast<int>(fresh.size()));
        beginInsertRows(group, 0, rows - 1);
        // Links and count must both be in place before endInsertRows, when views read the new
        // rows.
        links_[recipesGroup] = std::move(fresh);
        recipeRows_ = rows;
        endInsertRows();
    });
}

// Keeps the book's order. The link is made from the recipe's name alone, so a renamed recipe gets
// a different link.
std::vector<LinkModel::Link> LinkModel::recipeLinks() const {
    std::vector<Link> links;
    links.reserve(recipes_.recipes().size());
    for (const Recipe& recipe : recipes_.recipes())
        links.push_back({qt(recipe.name), qt(URLCommand::recipeURL(recipe.name))});
    return links;
}

// The recipe count is kept apart from its vector because it includes the empty-state line and must
// read 0 between removal and insertion.
int LinkModel::shownRows(Group group) const {
    return group == recipesGroup ? recipeRows_ : static_cast<int>(links_[group].size());
}

// The internal id carries the parent: group row 2 has id 0, and its child at row 4 has row 4 and
// id 3. Links have no children, so a parent with any other id than 0 yields an invalid index.
QModelIndex LinkModel::index(int row, int column, const QModelIndex& parent) const {
    if (column != 0 || row < 0) return {};
    if (!parent.isValid()) return row < groupCount ? createIndex(row, 0, groupId) : QModelIndex();
    if (parent.internalId() != groupId || parent.row() >= groupCount) return {};
    if (row >= shownRows(static_cast<Group>(parent.row()))) return {};
    return createIndex(row, 0, static_cast<quintptr>(parent.row() + 1));
}

// Reverses index: a child with id 3 belongs to group row 3 - 1 = 2. The result must equal what
// index returns for that group, or views would lose track of the tree.
QModelIndex LinkModel::parent(const QModelIndex& child) const {
    if (!child.isValid() || child.internalId() == groupId) return {};
    return createIndex(static_cast<int>(child.internalId() - 1), 0, groupId);
}

int LinkModel::rowCount(const QModelIndex& parent) const {
    if (!parent.isValid()) return groupCount;
    if (parent.internalId() != groupId) return 0;
    return shownRows(static_cast<Group>(parent.row()));
}

int LinkModel::columnCount(const QModelIndex&) const { return 1; }

QVariant LinkModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    if (index.internalId() == groupId) {
        switch (role) {
            case Qt::DisplayRole:
            case Qt::AccessibleTextRole: return groupTitle(index.row());
            case LinkRoles::isGroup: return true;
            case LinkRoles::url: return QString();
            default: return {};
        }
    }
    const auto group = static_cast<Group>(index.internalId() - 1);
    const std::vector<Link>& links = links_[group];
    const auto row = static_cast<std::size_t>(index.row());
    // Reached only for an empty recipe group, where index allows row 0 although the vector holds
    // nothing.
    if (row >= links.size()) {
        // The empty-state line of the recipes.
        switch (role) {
            case Qt::DisplayRole:
            case Qt::AccessibleTextRole: return LinkRowText::noRecipes;
            case LinkRoles::url: return QString();
            case LinkRoles::isGroup: return false;
            default: return {};
        }
    }
    const Link& link = links[row];
    switch (role) {
        case Qt::DisplayRole: return link.title;
        case Qt::AccessibleTextRole: return LinkRowText::accessibleName(link.title);
        // A screen reader gets the title with " link" as the name and the link itself as the
        // description.
        case Qt::AccessibleDescriptionRole:
        case Qt::ToolTipRole:
        case LinkRoles::url: return link.url;
        case LinkRoles::isGroup: return false;
        default: return {};
    }
}

Qt::ItemFlags LinkModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    // Enabled but not selectable or editable: a row can still become current and be activated from
    // the keyboard.
    return Qt::ItemIsEnabled;
}

LinkRowDelegate::LinkRowDelegate(QTreeView* view) : CopyRowDelegate(view, LinkRoles::url) {}

// One height serves groups, links and the empty-state line alike, as the tree's uniform row
// heights require. With fonts 16, 14 and 17 high and a copySide of 20, it would be 20 + 2 * 3 =
// 26.
int LinkRowDelegate::rowHeight() {
    const int text = std::max({QFontMetrics(titleFont()).height(), QFontMetrics(urlFont()).height(),
                               QFontMetrics(groupFont()).height()});
    return std::max(text, copySide) + 2 * verticalPadding;
}

// Two fifths of the row, held between 120 and 220: a row 400 wide gives 160, 200 gives 120 and 700
// gives 220. A very narrow row then limits the width to what the padding leaves, and never below
// 0.
QRect LinkRowDelegate::titleRect(const QRect& row) {
    const int width = std::min(std::clamp(row.width() * 2 / 5, minimumTitleWidth, maximumTitleWidth),
                               row.width() - 2 * horizontalPadding);
    return QRect(row.left() + horizontalPadding, row.top(), std::max(0, width), row.height());
}

QRect LinkRowDelegate::urlRect(const QRect& row) {
    // QRect::right() is the last pixel inside the rectangle, hence the 1 before the gap.
    const int left = titleRect(row).right() + 1 + spacing;
    const int right = copyRect(row).left() - spacing;
    // A row too narrow for both columns gives a width of 0 instead of a negative one.
    return QRect(left, row.top(), std::max(0, right - left), row.height());
}

QSize LinkRowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
    // The width follows the view's rectangle, with 1 as the floor when that is empty.
    return {std::max(option.rect.width(), 1), rowHeight()};
}

void LinkRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const QWidget* context = option.widget;
    const QColor primary = ChromeStyle::themed(VantrellThemeToken::text, context);
    const QColor secondary = ChromeStyle::themed(VantrellThemeToken::textSecondary, context);
    const QString title = index.data(Qt::DisplayRole).toString();
    // Each of the three ways out below restores the painter; a new early return must do so too.
    painter->save();
    // The tint goes under the text, and only while the view itself has the focus, so it marks the
    // current row for keyboard use.
    if (option.state.testFlag(QStyle::State_HasFocus) && context && context->hasFocus()) {
        QColor focus = ChromeStyle::themed(VantrellThemeToken::text, context);
        focus.setAlphaF(0.07);
        painter->fillRect(option.rect, focus);
    }
    if (index.data(LinkRoles::isGroup).toBool()) {
        const QFont font = groupFont();
        painter->setFont(font);
        painter->setPen(primary);
        const QRect text = option.rect.adjusted(horizontalPadding, 0, -horizontalPadding, 0);
        painter->drawText(text, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine,
                          QFontMetrics(font).elidedText(title, Qt::ElideRight, text.width()));
        painter->restore();
        return;
    }
    const QString url = index.data(LinkRoles::url).toString();
    if (url.isEmpty()) {
        // The empty-state line, across the whole row.
        const QFont font = titleFont();
        painter->setFont(font);
        painter->setPen(secondary);
        const QRect text = option.rect.adjusted(horizontalPadding, 0, -horizontalPadding, 0);
        painter->drawText(text, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine,
                          QFontMetrics(font).elidedText(title, Qt::ElideRight, text.width()));
        painter->restore();
        return;
    }
    const QRect titleArea = titleRect(option.rect);
    painter->setFont(titleFont());
    painter->setPen(primary);
    painter->drawText(titleArea, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine,
                      QFontMetrics(titleFont()).elidedText(title, Qt::ElideRight, titleArea.width()));
    const QRect urlArea = urlRect(option.rect);
    painter->setFont(urlFont());
    painter->setPen(secondary);
    // Cut in the middle, the link keeps its scheme and its end, where links of one kind differ.
    painter->drawText(urlArea, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine,
                      QFontMetrics(urlFont()).elidedText(url, Qt::ElideMiddle, urlArea.width()));
    paintCopyButton(painter, option.rect, index, secondary, context ? context->devicePixelRatioF() : 1.0);
    painter->restore();
}

bool LinkRowDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                                const QModelIndex& index) {
    if (!event || event->type() != QEvent::ToolTip || !index.isValid()) {
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    }
    const QString url = index.data(LinkRoles::url).toString();
    if (url.isEmpty()) {
        // Groups and the empty-state line have no tip, so one left over from another row is taken
        // down and the event counts as handled.
        QToolTip::hideText();
        return true;
    }
    const QPoint at = event->pos();
    QString tip;
    if (titleRect(option.rect).contains(at)) {
        tip = index.data(Qt::DisplayRole).toString();
    } else if (copyRect(option.rect).contains(at)) {
        tip = CopyButton::helpText(false);
    } else {
        // Anywhere else, the gaps included, the tip is the whole link, which the row may show cut.
        tip = url;
    }
    QToolTip::showText(event->globalPos(), tip, view);
    return true;
}

bool LinkRowDelegate::editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                                  const QModelIndex& index) {
    // Only link rows have a button; a click elsewhere is the tree's (a
    // group row opens and closes).
    if (index.data(LinkRoles::url).toString().isEmpty()) {
        return QStyledItemDelegate::editorEvent(event, model, option, index);
    }
    return CopyRowDelegate::editorEvent(event, model, option, index);
}

}  // namespace tinkerdesk

#include "moc_LinkRow.cpp"
