#pragma once
// The detail column of a main window: the routed screen of the window's
// tool. With a keep-alive capacity of 0 every switch builds a fresh tool
// screen, while the home grid, which follows the model's changes by itself
// and is visited between most switches, is built once and shown again as
// new;
// with 1 to 12 the screens of recently used tools stay mounted, hidden and
// inert, so switching back shows one with its view state intact. 0.4 s after
// the last switch of a burst the stack is trimmed to the capacity.

#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "Tinkerdesk/Shell/ScreenRecents.h"
#include "Tinkerdesk/Shell/ToolRouter.h"
#include "Tinkerdesk/Shell/WindowAnchor.h"
#include "TinkerdeskKit/Catalog/Tool.h"

namespace tinkerdesk {

class AppModel;
class HomeView;
class ScreenStack;

class ToolDetailView final : public QWidget {
    Q_OBJECT

public:
    static constexpr int evictionDelayMs = 400;
    static constexpr int maximumCapacity = 12;
    // A screen a switch leaves stays, hidden, this long before it is deleted:
    // past the frame that shows the next one.
    static constexpr int retireDelayMs = 50;

    // Builds screens over the context's states, which must outlive the view.
    ToolDetailView(ToolScreenContext context, int capacity, QWidget* parent = nullptr);
    ~ToolDetailView() override;

    int capacity() const { return capacity_; }
    std::optional<Tool> tool() const { return tool_; }
    bool hasTool() const { return started_; }
    // Shows the tool's screen (none: the home grid).
    void setTool(std::optional<Tool> tool);

    // The screen shown now, and every mounted one in mounting order.
    QWidget* currentScreen() const;
    QList<QWidget*> mountedScreens() const;
    const ScreenRecents& recents() const { return recents_; }
    // Times the stack was trimmed after a burst of switches.
    int evictions() const { return evictions_; }
    const WindowAnchor& anchor() const { return anchor_; }

signals:
    // A new screen joined the view (built for the first time or again).
    void screenMounted(QWidget* screen, std::optional<Tool> tool);
    void screenShown(QWidget* screen, std::optional<Tool> tool);

private:
    QWidget* mount(std::optional<Tool> tool);
    void show(QWidget* screen, std::optional<Tool> tool);
    // Where focus left in the screen a switch leaves goes in the one shown.
    static QWidget* focusTarget(QWidget* screen, QWidget* focused);
    void releaseHiddenFocus();
    void evict();
    bool isRetired(const QWidget* screen) const;
    void retire(QWidget* screen);
    void deleteRetired();

    ToolScreenContext context_;
    int capacity_;
    bool started_ = false;
    std::optional<Tool> tool_;
    ScreenStack* stack_;
    QWidget* plain_ = nullptr;
    // The home grid of plain routing, hidden while a tool shows.
    QPointer<HomeView> home_;
    ScreenRecents recents_;
    std::map<std::optional<Tool>, QPointer<QWidget>> kept_;
    QTimer eviction_;
    int evictions_ = 0;
    // Screens left by a switch, hidden until the retirement timer deletes them.
    std::vector<QPointer<QWidget>> retired_;
    QTimer retirement_;
    WindowAnchor anchor_;
};

}  // namespace tinkerdesk
