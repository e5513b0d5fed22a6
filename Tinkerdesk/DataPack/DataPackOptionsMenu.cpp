/*
 * Shows the rows that DataPackOptionsText describes as a QMenu and writes the chosen edits into
 * the model. rebuild() runs on each aboutToShow and turns the rows into actions through addRows(),
 * which calls itself for submenus. A triggered action goes through write() to setSettings(), whose
 * changed() signal brings refresh() to update the title.
 */
#include "Tinkerdesk/DataPack/DataPackOptionsMenu.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>

#include "Tinkerdesk/Chrome/PackChromeText.h"
#include "Tinkerdesk/DataPack/DataPackModel.h"
#include "VantrellUI/VantrellTypography.h"

namespace tinkerdesk {

namespace Type = vantrell::VantrellType;
namespace Text = DataPackOptionsText;
using Text::MenuRowKind;

DataPackOptionsMenu::DataPackOptionsMenu(Tool tool, DataPackModel& model, QWidget* parent)
    : ChromeMenuButton(parent), tool_(tool), model_(model), menu_(new QMenu(this)) {
    setFont(Type::font(Type::Style::subheadline));
    setLeadingSymbol(PackChromeText::optionsSymbol);
    setToolTip(Text::optionsHelp(tool_));
    setMenu(menu_);
    connect(menu_, &QMenu::aboutToShow, this, &DataPackOptionsMenu::rebuild);
    connect(&model_, &DataPackModel::changed, this, &DataPackOptionsMenu::refresh);
    refresh();
}

void DataPackOptionsMenu::refresh() {
    const QString title = Text::optionsTitle(Text::changedOptionCount(tool_, model_.settings()));
    // changed() also comes for a new direction or output, which leave the count as it was, so an
    // unchanged title ends here without a new layout.
    if (text() == title) return;
    setText(title);
    setAccessibleName(title);
    updateGeometry();
}

void DataPackOptionsMenu::rebuild() {
    menu_->clear();
    // clear() deletes the menu's own actions but not the submenus, which are separate widgets with
    // menu_ as parent and would pile up with each opening.
    for (QMenu* submenu : submenus_) delete submenu;
    submenus_.clear();
    delete groups_;
    // One parent for the choice groups, so that a single delete frees them at the next build.
    groups_ = new QObject(this);
    addRows(menu_, Text::menuRows(tool_, model_.direction(), model_.settings(), model_.output().columns));
}

void DataPackOptionsMenu::addRows(QMenu* menu, const std::vector<Text::MenuRow>& rows) {
    for (const Text::MenuRow& row : rows) {
        switch (row.kind) {
            case MenuRowKind::divider: menu->addSeparator(); break;
            case MenuRowKind::toggle:
            case MenuRowKind::command: {
                QAction* action = menu->addAction(row.title);
                action->setCheckable(row.kind == MenuRowKind::toggle);
                action->setChecked(row.checked);
                action->setEnabled(row.enabled);
                // triggered() comes from the user's choice and not from setChecked(), so filling
                // the menu writes nothing. The edit is copied, as the rows are a temporary of
                // rebuild().
                connect(action, &QAction::triggered, this, [this, edit = row.write] { write(edit); });
                break;
            }
            case MenuRowKind::picker: {
                if (!row.title.isEmpty()) menu->addSection(row.title);
                auto* group = new QActionGroup(groups_);
                group->setExclusive(true);
                for (const Text::MenuChoice& choice : row.choices) {
                    QAction* action = menu->addAction(choice.label);
                    action->setCheckable(true);
                    action->setChecked(choice.checked);
                    action->setEnabled(row.enabled);
                    group->addAction(action);
                    connect(action, &QAction::triggered, this, [this, edit = choice.write] { write(edit); });
                }
                break;
            }
            case MenuRowKind::submenu: {
                auto* submenu = new QMenu(row.title, menu);
                // A nested one goes with its parent.
                if (menu == menu_) submenus_.push_back(submenu);
                submenu->setEnabled(row.enabled);
                menu->addMenu(submenu);
                addRows(submenu, row.items);
                break;
            }
        }
    }
}

void DataPackOptionsMenu::write(const Text::SettingsEdit& edit) {
    if (!edit) return;
    // Edited on a copy, so that setSettings() can compare it with the old value and stay silent
    // when the current choice is picked again.
    DataPackSettings settings = model_.settings();
    edit(settings);
    model_.setSettings(settings);
}

}  // namespace tinkerdesk

#include "moc_DataPackOptionsMenu.cpp"
