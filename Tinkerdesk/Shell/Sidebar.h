#pragma once
// The left column of a main window: a search field over one list holding
// the home row, the pinned tools, the frequently used tools and one
// collapsible group per category. While the user types the list becomes a
// single "Results" section. The list's selection is the window's selection.

#include <QPointer>
#include <QStandardItemModel>
#include <QWidget>

#include <map>
#include <optional>
#include <set>
#include <vector>

#include "TinkerdeskKit/Catalog/Tool.h"
#include "TinkerdeskKit/Detection/Detection.h"
#include "TinkerdeskKit/Search/SidebarLayout.h"

class QLabel;
class QMenu;
class QTreeView;

namespace vantrell {
class VantrellDefaults;
namespace VantrellSymbols {
struct Request;
}
}

namespace tinkerdesk {

class AppModel;
class NativeSearchField;
class WindowRoute;
struct SidebarDestination;

class Sidebar final : public QWidget {
    Q_OBJECT

public:
    // What a list row is.
    enum class RowKind { home, section, tool };
    enum Role {
        KindRole = Qt::UserRole + 1,
        ToolRole,      // the tool's raw value (tool rows)
        CategoryRole,  // the category's raw value (category sections)
        SectionRole,   // "Pinned", "Frequently Used", "Results" or the category title
        QueryRole,     // the search text a result row highlights
        NewRole,       // the row carries the "New" badge
        MatchRole,     // the row's tool matches the clipboard
        HighlightRole, // matched character positions of the title (QList<int>)
    };

    // The model is the one the window's sidebar arranges (the shared one);
    // the route is the window's.
    Sidebar(AppModel& model, WindowRoute& route, vantrell::VantrellDefaults& defaults, QWidget* parent = nullptr);
    ~Sidebar() override;

    NativeSearchField* searchField() const { return field_; }
    QTreeView* list() const { return list_; }
    QStandardItemModel* items() const { return items_; }

    QString searchText() const { return search_; }
    void setSearchText(const QString& text);
    // The search text, trimmed of white space other than line breaks, is not empty.
    bool isFiltering() const;
    const std::vector<Tool>& results() const { return results_; }
    const std::vector<Tool>& frequent() const { return frequent_; }

    // Raised by the window on Ctrl+/; each new value focuses the field.
    void setFocusRequest(int request);

    // The collapsed categories as stored.
    std::set<std::string> collapsedGroups() const;
    bool isCollapsed(ToolCategory category) const;
    void setGroupCollapsed(ToolCategory category, bool collapsed);
    void setAllGroupsCollapsed(bool collapsed);

    // The tools of the rows the arrow keys walk through, in list order: one
    // entry for each row shown, so a tool listed twice comes twice.
    std::vector<Tool> navigableTools() const;
    // Up (-1) or Down (+1) from the selected row, without wrapping.
    void moveSelection(int step);
    // Return in the search field.
    void submitSearch();
    void refreshFrequent();
    // Switches the "New" badges off for good.
    void turnOffNewBadges();

    // Rows dragged within the "Pinned" section or a category section to the
    // gap before row `destination` (the row count: the end) of the list as
    // it was; the other sections cannot be reordered.
    void moveRows(const QModelIndex& section, const std::set<int>& rows, int destination);

    // How many times a row's title was cut to its room since the sidebar
    // was made; drawing unchanged rows again cuts none.
    int titleFits() const;
    // How many rows and headers were drawn since the sidebar was made.
    int rowsPainted() const;
    // How many row images were drawn since the sidebar was made: a row
    // drawn again as it was comes from its kept image.
    int rowImagesMade() const;
    // Off, the rows are drawn straight onto the list each time (a reference
    // the kept images must match).
    void setKeepsRowImages(bool keeps);

    // The symbols the rows and headers draw, each once, as their drawing
    // asks for them now: every row's icon selected and not, and the
    // headers' chevrons open and closed. The colours follow the list's
    // theme and appearance, so the list changes with them and with the
    // pixel ratio of the screen the list is on.
    QList<vantrell::VantrellSymbols::Request> rowSymbols() const;

    // The context menus, built for the row or header they belong to.
    QMenu* makeRowMenu(Tool tool, QWidget* parent);
    QMenu* makeGroupMenu(QWidget* parent);

signals:
    // Return in the search field chose the tool.
    void searchSubmitted(Tool tool);
    // "Open in New Window" of a row: a new independent window for the tool.
    void openInNewWindowRequested(Tool tool);
    void manageToolsRequested();

public slots:
    // Rebuilds the rows from the model, the filter and the collapsed groups.
    void refresh();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A tool row as the list shows it: its section's title and its place
    // there. It names the same row across rebuilds of an unchanged list.
    struct RowPlace {
        QString section;
        int row = -1;
        friend bool operator==(const RowPlace&, const RowPlace&) = default;
    };

    void rebuild();
    bool isSectionOpen(const QModelIndex& section, const std::set<std::string>& collapsed) const;
    std::vector<QModelIndex> navigableRows() const;
    QModelIndex indexOf(const RowPlace& place) const;
    static RowPlace placeOf(const QModelIndex& index);
    void chooseRow(const QModelIndex& index);
    void applyExpansion();
    void syncSelection();
    void selectionMadeInList();
    void routeSelectionChanged();
    void layoutChanged();
    void storeCollapsed(const std::string& value);
    void showContextMenu(const QPoint& position);
    void toggleSection(const QModelIndex& index);
    void editLayout(const std::function<void(SidebarLayout&)>& edit);
    std::map<Tool, const Detection*> matchesByTool() const;
    QStandardItem* makeToolRow(Tool tool, const QString& query, const std::map<Tool, const Detection*>& matches) const;

    AppModel& model_;
    WindowRoute& route_;
    vantrell::VantrellDefaults& defaults_;
    NativeSearchField* field_;
    QTreeView* list_;
    QStandardItemModel* items_;
    QLabel* empty_;
    QString search_;
    std::vector<Tool> results_;
    std::vector<Tool> frequent_;
    SidebarLayout lastLayout_;
    // The row the list's selection last went to: of the rows showing the
    // route's tool, the one to keep selected and to move on from.
    std::optional<RowPlace> place_;
    bool syncing_ = false;
};

}  // namespace tinkerdesk
