#pragma once
// The data converter's "Options" pull-down: the options of the tool that the
// inline bar does not show, titled with how many differ from their defaults.
// The menu is built again from the model each time it opens, so it always
// shows the current tool, direction, settings and result columns; every
// choice writes the model's settings at once.

#include <QString>

#include <vector>

#include "Tinkerdesk/Chrome/ChromeMenuButton.h"
#include "Tinkerdesk/DataPack/DataPackOptionsText.h"
#include "TinkerdeskKit/Catalog/Tool.h"

class QMenu;

namespace tinkerdesk {

class DataPackModel;

class DataPackOptionsMenu final : public ChromeMenuButton {
    Q_OBJECT

public:
    DataPackOptionsMenu(Tool tool, DataPackModel& model, QWidget* parent = nullptr);

    Tool tool() const { return tool_; }
    QMenu* menu() const { return menu_; }

    // Fills the menu from the model's current rows; the menu's opening does this.
    void rebuild();

public slots:
    // The label and the change count, from the model's settings.
    void refresh();

private:
    void addRows(QMenu* menu, const std::vector<DataPackOptionsText::MenuRow>& rows);
    void write(const DataPackOptionsText::SettingsEdit& edit);

    Tool tool_;
    DataPackModel& model_;
    QMenu* menu_;
    // What the last build made besides the top menu's own actions: the
    // choice groups and the submenus (with their actions).
    QObject* groups_ = nullptr;
    std::vector<QMenu*> submenus_;
};

}  // namespace tinkerdesk
