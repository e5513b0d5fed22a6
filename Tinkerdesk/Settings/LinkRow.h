#pragma once
// The application links of the Integrations tab: a tree of three groups,
// "Tools" (every tool in catalogue order), "Transforms" (every transform
// but the user-script one) and "Recipes" (the shared model's saved recipes,
// in its order, following recipesChanged), each row a title and the link
// that opens, runs or replays it without input. A recipe group with nothing
// in it holds one line saying so, without a link.
//
// The rows are drawn, never widgets: the title, the link in the small
// monospaced style cut in the middle, and a copy button for the link.

#include <QAbstractItemModel>
#include <QString>

#include <vector>

#include "Tinkerdesk/Chrome/CopyRowDelegate.h"

class QTreeView;

namespace tinkerdesk {

class RecipeBook;

namespace LinkRowText {
inline const QString tools = QStringLiteral("Tools");
inline const QString transforms = QStringLiteral("Transforms");
inline const QString recipes = QStringLiteral("Recipes");
inline const QString noRecipes = QString::fromUtf8("No recipes yet \u2014 save one in Pipelines.");
// The accessible name of a link row: the title and " link".
QString accessibleName(const QString& title);
}  // namespace LinkRowText

namespace LinkRoles {
// The link's absolute text; empty for a group and for the empty-state line.
inline constexpr int url = Qt::UserRole + 1;
// True for the three group rows.
inline constexpr int isGroup = Qt::UserRole + 2;
}  // namespace LinkRoles

class LinkModel final : public QAbstractItemModel {
    Q_OBJECT

public:
    enum Group : int { toolsGroup = 0, transformsGroup = 1, recipesGroup = 2 };
    static constexpr int groupCount = 3;

    struct Link {
        QString title;
        QString url;
    };

    explicit LinkModel(RecipeBook& recipes, QObject* parent = nullptr);

    // The link rows of a group (the empty-state line is not one).
    const std::vector<Link>& links(Group group) const { return links_[group]; }
    QModelIndex groupIndex(Group group) const { return index(group, 0); }

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    std::vector<Link> recipeLinks() const;
    // The rows shown under a group: its links, or the one empty-state line.
    int shownRows(Group group) const;

    RecipeBook& recipes_;
    std::vector<Link> links_[groupCount];
    // The recipe group's rows: its links, else 1 for the empty-state line
    // (0 only while the rows are being replaced).
    int recipeRows_ = 1;
};

class LinkRowDelegate final : public CopyRowDelegate {
    Q_OBJECT

public:
    static constexpr int verticalPadding = 3;
    static constexpr int spacing = 8;
    // The title column's share of the row, within these bounds.
    static constexpr int minimumTitleWidth = 120;
    static constexpr int maximumTitleWidth = 220;

    explicit LinkRowDelegate(QTreeView* view);

    static int rowHeight();
    // Where a link row's title and link text sit within the row.
    static QRect titleRect(const QRect& row);
    static QRect urlRect(const QRect& row);

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

protected:
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;
};

}  // namespace tinkerdesk
