#pragma once
// A main window's own selection. Each window keeps the tool it shows here,
// so two windows can show different tools while sharing one application
// model; the shared model's selection only follows the key window.

#include <QObject>

#include <functional>
#include <optional>

#include "TinkerdeskKit/Catalog/Tool.h"

namespace tinkerdesk {

// What the sidebar list selects: the home row or a tool row.
struct SidebarDestination {
    std::optional<Tool> tool;  // none: the home row

    static SidebarDestination home() { return {}; }
    static SidebarDestination of(Tool tool) { return {tool}; }
    // A selection reads as the home row when it holds no tool.
    static SidebarDestination from(std::optional<Tool> selection) { return {selection}; }
    bool isHome() const { return !tool; }

    friend bool operator==(const SidebarDestination&, const SidebarDestination&) = default;
};

// Home feeds 0, a tool 1 and then its identifier, so a destination hashes
// the same in every process (the identifier is the persisted form).
std::size_t qHash(const SidebarDestination& destination, std::size_t seed = 0) noexcept;

class WindowRoute final : public QObject {
    Q_OBJECT

public:
    using SelectHandler = std::function<void(std::optional<Tool>)>;

    explicit WindowRoute(QObject* parent = nullptr);

    // The tool in the detail column; none is the home grid. Setting an equal
    // value announces nothing.
    std::optional<Tool> selection() const { return selection_; }
    void setSelection(std::optional<Tool> tool);

    // 1 or more asks the home grid to take the keyboard focus when it shows
    // and whenever the value changes; 0 asks nothing.
    int homeFocusToken() const { return homeFocusToken_; }
    void setHomeFocusToken(int token);

    bool isKey() const { return isKey_; }
    void setKey(bool key) { isKey_ = key; }

    // What selecting does: the window's full selection while it is on
    // screen, a plain selection setter before and after.
    void setOnSelect(SelectHandler handler);
    void resetOnSelect();

    // A screen asks for a tool (none: the home grid). Going home from a tool
    // also asks the home grid for the focus.
    void request(std::optional<Tool> tool);
    // The sidebar list's selection was set. Choosing the home row leaves the
    // focus in the sidebar; an emptied selection is ignored.
    void choose(std::optional<SidebarDestination> destination);

signals:
    void selectionChanged();
    void homeFocusTokenChanged();

private:
    std::optional<Tool> selection_;
    int homeFocusToken_ = 0;
    bool isKey_ = false;
    SelectHandler onSelect_;
};

}  // namespace tinkerdesk
