/*
 * Builds a pull-down button whose items read and write their values through callbacks. Each item
 * added is stored with its action and a function telling whether it is checked, and refresh() asks
 * them all again when the menu is about to open. Values go the other way when an item is
 * triggered, through its setter. Toggles and picker choices share this one list of bindings.
 */
#include "Tinkerdesk/Chrome/PackOptionsMenu.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>

#include <memory>

#include "Tinkerdesk/Chrome/PackChromeText.h"
#include "VantrellUI/VantrellTypography.h"

namespace tinkerdesk {

namespace Type = vantrell::VantrellType;

PackOptionsMenu::PackOptionsMenu(QString help, QWidget* parent)
    : ChromeMenuButton(parent), menu_(new QMenu(this)) {
    setFont(Type::font(Type::Style::subheadline));
    setLeadingSymbol(PackChromeText::optionsSymbol);
    setMenu(menu_);
    setToolTip(help);
    setText(PackChromeText::optionsTitle(0));
    setAccessibleName(text());
    connect(menu_, &QMenu::aboutToShow, this, &PackOptionsMenu::refresh);
}

void PackOptionsMenu::setChanged(int changed) {
    if (changed_ == changed && text() == PackChromeText::optionsTitle(changed)) return;
    changed_ = changed;
    setText(PackChromeText::optionsTitle(changed));
    setAccessibleName(text());
    updateGeometry();
}

QAction* PackOptionsMenu::addToggle(const QString& title, std::function<bool()> get,
                                        std::function<void(bool)> set) {
    QAction* action = menu_->addAction(title);
    action->setCheckable(true);
    action->setChecked(get());
    // setChecked() emits toggled but not triggered, so refresh() can correct a mark without
    // calling set.
    connect(action, &QAction::triggered, this, [set = std::move(set)](bool checked) { set(checked); });
    bindings_.push_back({action, std::move(get)});
    return action;
}

QActionGroup* PackOptionsMenu::addPicker(const QString& title, const std::vector<std::pair<QString, int>>& choices,
                                             std::function<int()> get, std::function<void(int)> set) {
    if (!title.isEmpty()) menu_->addSection(title);
    auto* group = new QActionGroup(menu_);
    group->setExclusive(true);
    // Both functions are shared by the lambdas of all choices. If get() answers a value that is
    // not among them, no item is checked.
    auto shared = std::make_shared<std::function<int()>>(std::move(get));
    auto setter = std::make_shared<std::function<void(int)>>(std::move(set));
    for (const auto& [label, value] : choices) {
        QAction* action = menu_->addAction(label);
        action->setCheckable(true);
        group->addAction(action);
        action->setChecked((*shared)() == value);
        connect(action, &QAction::triggered, this, [setter, value = value] { (*setter)(value); });
        bindings_.push_back({action, [shared, value = value] { return (*shared)() == value; }});
    }
    return group;
}

void PackOptionsMenu::addSeparator() { menu_->addSeparator(); }

void PackOptionsMenu::refresh() {
    for (const Binding& binding : bindings_) {
        const bool checked = binding.checked();
        // When a picker's value went from 3 to 1, checking 1 makes the exclusive group uncheck 3,
        // and the later turn of 3 finds nothing to do.
        if (binding.action->isChecked() != checked) binding.action->setChecked(checked);
    }
}

QStringList PackOptionsMenu::entries() const {
    QStringList out;
    for (const QAction* action : menu_->actions()) {
        if (action->isSeparator()) {
            // A section added by addSection() is a separator with a text, so it reads "-- Title"
            // here.
            out << (action->text().isEmpty() ? QString() : QStringLiteral("-- ") + action->text());
            continue;
        }
        const QString mark = !action->isCheckable() ? QString()
                             : action->isChecked()  ? QStringLiteral("[x] ")
                                                    : QStringLiteral("[ ] ");
        out << mark + action->text();
    }
    return out;
}

}  // namespace tinkerdesk

#include "moc_PackOptionsMenu.cpp"
