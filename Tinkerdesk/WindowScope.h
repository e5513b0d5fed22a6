#pragma once
// Which application model a main window shows. Most windows share the one
// shared model, so a tool shows the same input in each of them. A window
// opened with "Open in New Window" is independent: it gets a model of its own,
// whose tool inputs and outputs live as long as the window, and a window
// number (2 and up) that its titles carry so the windows can be told apart.

#include <QJsonObject>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <set>

#include "Tinkerdesk/Core/ModelStates.h"
#include "TinkerdeskKit/Catalog/Tool.h"
#include "TinkerdeskKit/Support/UUID.h"

namespace tinkerdesk {

class AppModel;

// The value a main window is opened with, kept with the window so that a
// restored window opens the same way. A restored window's own saved
// selection wins over `tool`.
struct WindowSeed {
    UUID id;                 // the window's identity; new and random for every seed
    Tool tool = Tool::json;  // the tool the window opens on
    bool independent = false;

    // A new seed for an independent window on the tool, as every command
    // that opens a tool in a new window makes it.
    static WindowSeed independentWindow(Tool tool);

    // {"id": "<UUID>", "tool": "<raw value>", "independent": <bool>}
    QJsonObject toJSON() const;
    // All three keys with values of their type and a tool the catalogue
    // has; anything else is no seed.
    static std::optional<WindowSeed> fromJSON(const QJsonObject& object);

    friend bool operator==(const WindowSeed&, const WindowSeed&) = default;
};

// Feeds the id, the tool's raw value and the flag, in that order.
std::size_t qHash(const WindowSeed& seed, std::size_t seed0 = 0) noexcept;

// The numbers of the independent windows alive: each new one takes the
// smallest free number from 2 up, and gives it back when it closes. GUI
// thread only.
class WindowNumbers final {
public:
    // The process's numbers, empty at launch.
    static WindowNumbers& shared();

    int take();
    void giveBack(int number) { inUse_.erase(number); }
    const std::set<int>& inUse() const { return inUse_; }

private:
    std::set<int> inUse_;
};

// " · 2" for window 2 (a space, U+00B7 and a space, then the number); empty
// for a window without a number.
QString windowTitleSuffix(std::optional<int> number);

// The model and number of one main window, made with the window's content and
// released with it. It never changes its model or number.
class WindowScope final : public QObject {
    Q_OBJECT

public:
    // Without a seed, or with one that is not independent, the window shows
    // the shared model and has no number. An independent seed gets a fresh
    // model (a fresh state for every tool, as at launch) and the smallest
    // free window number.
    WindowScope(const std::optional<WindowSeed>& seed, AppModel& shared, QObject* parent = nullptr);
    WindowScope(const std::optional<WindowSeed>& seed, AppModel& shared, WindowNumbers& numbers,
                QObject* parent = nullptr);
    // Gives the number back and forgets the window as the shared model's key
    // window; the window's own model goes with it.
    ~WindowScope() override;

    // The model this window shows.
    AppModel& states() const { return *states_; }
    // Present only for an independent window; always 2 or more.
    std::optional<int> number() const { return number_; }
    bool isIndependent() const { return number_.has_value(); }
    // What the window's titles end with (see windowTitleSuffix()).
    QString titleSuffix() const { return windowTitleSuffix(number_); }

    // The window became the key window: actions from outside any window
    // (links, services) reach its model through the shared model from now on
    // when the window has its own model, and the shared model otherwise.
    void becameKey();

private:
    AppModel* shared_;
    OwnedAppModel own_;
    AppModel* states_;
    WindowNumbers* numbers_;
    std::optional<int> number_;
};

// What a window's views call to show a tool in their own window (none: the
// home grid). Two actions are equal only when both were made by the same
// window route; an action without one is equal to no action, not even itself,
// so a view given one always takes it up.
struct SelectToolAction {
    const QObject* identity = nullptr;  // the window route that made it, if any
    std::function<void(std::optional<Tool>)> action;

    SelectToolAction() = default;
    SelectToolAction(const QObject* identity, std::function<void(std::optional<Tool>)> action)
        : identity(identity), action(std::move(action)) {}

    // What a view has when its window gave it nothing: navigate the shared
    // model (home for none).
    static SelectToolAction sharedNavigation();

    void operator()(std::optional<Tool> tool) const {
        if (action) action(tool);
    }

    friend bool operator==(const SelectToolAction& a, const SelectToolAction& b) {
        return a.identity != nullptr && a.identity == b.identity;
    }
};

}  // namespace tinkerdesk
