#pragma once
// The home grid: what a main window shows when no tool is selected. Every
// visible tool as a card, in sections: the tools matching the clipboard, the
// pinned tools, then the fifteen categories; a search turns it into one
// section of results. Driven from the keyboard as well as the mouse: the
// arrows move the focus ring, Return opens (Alt+Return in a new window), a
// letter or digit starts a search, Escape clears it.
//
// The screen owns no lasting data: it reads the shared model's layout and
// clipboard matches and the badge store, and derives the grid again on each
// change. The grid without a search and the visible-tool count are kept in
// two process-wide one-entry caches.

#include <QWidget>

#include <optional>
#include <vector>

#include "Tinkerdesk/WindowScope.h"
#include "TinkerdeskKit/Catalog/Tool.h"
#include "TinkerdeskKit/Search/HomeGrid.h"
#include "TinkerdeskKit/Search/SidebarLayout.h"

class QKeyEvent;
class QLabel;
class QMenu;

namespace tinkerdesk {

class AllHiddenState;
class AppModel;
class HomeGridModel;
class HomeGridView;
class NativeSearchField;
class NewBadgeStore;
class QuietEmptyState;
class WindowRoute;
struct Detection;

// The two caches, shared by every window, on the GUI thread only.
namespace HomeCaches {
// The grid without a search for the layout's pinned, hidden and ordered
// tools and the clipboard's tools; built again only when one of them changes.
const HomeGrid& browsingGrid(const SidebarLayout& layout, const std::vector<Tool>& clipboard);
// The number of visible tools, for the layout's hidden and ordered tools.
int visibleToolCount(const SidebarLayout& layout);
// How often each cache was built since the process started.
int gridBuilds();
int countBuilds();
}  // namespace HomeCaches

class HomeView final : public QWidget {
    Q_OBJECT

public:
    // `model` is the shared model (layout, clipboard, key window); `route`,
    // when given, is the window's, whose home focus token the grid follows.
    HomeView(AppModel& model, NewBadgeStore& badges, SelectToolAction selectTool, const WindowRoute* route = nullptr,
             QWidget* parent = nullptr);
    ~HomeView() override;

    const HomeGrid& grid() const;
    const QString& query() const { return query_; }
    // The search text exactly as typed; the grid follows at once.
    void setQuery(const QString& query);
    std::optional<HomeGrid::Position> focused() const { return focused_; }
    // The focused card, else the grid's first.
    std::optional<HomeGrid::Position> currentPosition() const;
    bool isGridFocused() const { return gridFocused_; }
    int columns() const;
    // How many cards the last refresh repainted.
    int lastRepaintedCards() const { return lastRepainted_; }

    NativeSearchField* searchField() const { return field_; }
    HomeGridView* gridView() const { return view_; }
    HomeGridModel* gridModel() const { return cards_; }
    AllHiddenState* allHiddenState() const { return allHidden_; }
    QuietEmptyState* noResultsState() const { return noResults_; }
    QLabel* countLabel() const { return count_; }

    // What a card does: open (the clipboard's detection applied first in the
    // clipboard section), open in a new window, pin or unpin.
    void openCard(HomeGrid::Position position);
    void openInNewWindow(Tool tool);
    void togglePin(Tool tool);
    // The window shows the grid again after another screen: it starts as a
    // newly built grid would, with no search, no ring and at the top, and
    // takes the focus on its showing when the window asks for that.
    void startVisit();

    // A key while the grid has the focus; false leaves it to the window.
    bool handleGridKey(QKeyEvent* event);
    // "Open", "Open in New Window", a divider, "Unpin" or "Pin to Top"; the
    // caller owns the menu.
    QMenu* makeCardMenu(HomeGrid::Position position, QWidget* parent = nullptr);

signals:
    void openInNewWindowRequested(tinkerdesk::Tool tool);
    // "Manage Tools…" of the all-hidden state.
    void manageToolsRequested();

protected:
    void showEvent(QShowEvent* event) override;
    // A screen moved into another window keeps the grid's focus.
    bool event(QEvent* event) override;

private:
    void refresh();
    void refreshCards();
    void showCards(const HomeGrid& grid);
    void setFocused(std::optional<HomeGrid::Position> position);
    void focusGrid();
    void applyClipboardMatch(const Detection& detection);
    void submitSearch();
    void searchMoved(int step);

    AppModel& model_;
    NewBadgeStore& badges_;
    SelectToolAction selectTool_;
    const WindowRoute* route_;
    QString query_;
    std::optional<HomeGrid::Position> focused_;
    int searchFocus_ = 0;
    bool gridFocused_ = false;
    // The grid lost the focus while the cards still show its ring.
    bool ringStale_ = false;
    bool wasShown_ = false;
    bool moving_ = false;
    bool refocusAfterMove_ = false;
    int lastRepainted_ = 0;
    HomeGrid searchGrid_;

    QLabel* count_;
    NativeSearchField* field_;
    HomeGridView* view_;
    HomeGridModel* cards_;
    AllHiddenState* allHidden_;
    QuietEmptyState* noResults_;
};

}  // namespace tinkerdesk
