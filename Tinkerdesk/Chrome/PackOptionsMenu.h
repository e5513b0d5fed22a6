#pragma once
// The options pull-down of a pack screen's toolbar, titled with the number
// of options changed from their defaults. The JSON, CSV and text pack screens
// build their option menus from it.

#include <QString>
#include <QStringList>

#include <functional>
#include <utility>
#include <vector>

#include "Tinkerdesk/Chrome/ChromeMenuButton.h"

class QAction;
class QActionGroup;
class QMenu;

namespace tinkerdesk {

// A pull-down of the tool's options, titled with the number of options that
// differ from their defaults. Toggles are checkable actions, pickers inline
// exclusive groups; each reads its value again whenever the menu opens and
// on refresh().
class PackOptionsMenu final : public ChromeMenuButton {
    Q_OBJECT

public:
    PackOptionsMenu(QString help, QWidget* parent = nullptr);

    int changed() const { return changed_; }
    void setChanged(int changed);
    QMenu* menu() const { return menu_; }

    // A checkable item bound to a Boolean.
    QAction* addToggle(const QString& title, std::function<bool()> get, std::function<void(bool)> set);
    // An inline picker: an optional section title, then one checkable item
    // per choice, exactly one checked (the one whose value get() answers).
    QActionGroup* addPicker(const QString& title, const std::vector<std::pair<QString, int>>& choices,
                            std::function<int()> get, std::function<void(int)> set);
    void addSeparator();

    // The items' titles as the menu shows them, "[x] " before a checked one
    // and "[ ] " before an unchecked checkable one, "" for a separator.
    QStringList entries() const;

public slots:
    // Reads every item's value again.
    void refresh();

private:
    struct Binding {
        QAction* action;
        std::function<bool()> checked;
    };

    QMenu* menu_;
    std::vector<Binding> bindings_;
    int changed_ = 0;
};

}  // namespace tinkerdesk
