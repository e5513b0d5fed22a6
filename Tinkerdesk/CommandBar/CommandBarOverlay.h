#pragma once
// The Ctrl+K command bar: a search panel over a main window's content. The
// user types, the list of CommandBarResults follows, the arrow keys move the
// highlight, Return runs the highlighted row, Escape or a click beside the
// panel closes it. It is a child of the window (a dimmed backdrop under a
// floating panel), never a window of its own, made anew for each showing,
// and it gives the keyboard focus back where it was when it goes.

#include <QPointer>
#include <QWidget>

#include <functional>
#include <string>
#include <vector>

#include "Tinkerdesk/CommandBar/CommandBarItem.h"
#include "Tinkerdesk/CommandBar/CommandBarResults.h"
#include "Tinkerdesk/CommandBar/CommandBarRun.h"
#include "Tinkerdesk/CommandBar/CommandBarServices.h"

class QLabel;
class QLineEdit;
class QListView;

namespace tinkerdesk {

class RecipeBook;
class SidebarLayoutStore;
class ToolNavigator;
class CommandBarListModel;

class CommandBarOverlay final : public QWidget {
    Q_OBJECT

public:
    using Item = CommandBarItem;
    using ResultsMemo = CommandBarResultsMemo;

    static constexpr int panelWidth = 560;
    static constexpr int panelTop = 70;
    static constexpr int panelMargin = 16;
    static constexpr int panelRadius = 22;
    static constexpr int listMaximumHeight = 360;
    static constexpr qreal backdropOpacity = 0.18;

    struct Context {
        // The layout and recipes listed (none: no tools pinned or hidden, no recipes).
        const SidebarLayoutStore* layout = nullptr;
        const RecipeBook* recipes = nullptr;
        const CommandBarServices* services = nullptr;
        CommandBarWindowActions window;
        std::function<std::vector<CommandBarItem>()> pinnedItems;
        std::function<SidebarClock::time_point()> now;
        // Whether tool search may ask the meaning-based index yet.
        std::function<bool()> semantic;
        std::string homeFolder;

        // The application's: the shared model's navigation, layout and
        // recipes, the process's services, the pinned history entries, the
        // clock and the prewarmed search.
        static Context standard(ToolNavigator& navigator, const SidebarLayoutStore& layout, const RecipeBook& recipes,
                                std::function<void(Tool)> selectTool,
                                std::function<void(Tool)> openInNewWindow);
    };

    // Covers the host (a main window) and takes the keyboard focus.
    CommandBarOverlay(QWidget* host, Context context);
    ~CommandBarOverlay() override;

    // The list for the field's text, through the memo.
    const std::vector<Item>& results();
    int highlighted() const { return highlighted_; }
    void setHighlighted(int row);
    // Runs the highlighted row: closes the bar, then the row's effect.
    // Nothing (and the bar stays) when no row is highlighted.
    void run(CommandBarModifiers modifiers);
    // Closes the bar without running anything.
    void dismiss();
    void focusSearch();
    bool isDismissed() const { return dismissed_; }

    QLineEdit* field() const { return field_; }
    QListView* list() const { return list_; }
    QLabel* countLabel() const { return count_; }
    QLabel* emptyLabel() const { return empty_; }
    QWidget* panel() const { return panel_; }

signals:
    // The bar has closed (before a row's effect runs).
    void closed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void refresh();
    void place();
    bool handleKey(QKeyEvent* event);
    std::vector<Item> compute(std::string_view rawQuery) const;

    Context context_;
    QPointer<QWidget> host_;
    QPointer<QWidget> previousFocus_;
    ResultsMemo memo_;
    int highlighted_ = 0;
    bool dismissed_ = false;
    QWidget* panel_;
    // Drawn in the theme's colour, so redrawn when the theme changes.
    QLabel* glass_ = nullptr;
    void applySymbolColors();
    QLineEdit* field_;
    QListView* list_;
    CommandBarListModel* model_;
    QLabel* empty_;
    QLabel* count_;
};

}  // namespace tinkerdesk
