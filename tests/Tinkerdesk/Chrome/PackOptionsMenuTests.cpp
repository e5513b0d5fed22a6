// The options menu: toggles and pickers follow their values when the menu
// opens and on refresh, and the title counts the changed options.

#include "Tinkerdesk/Chrome/PackOptionsMenu.h"

#include <gtest/gtest.h>

#include <QMenu>
#include <QStringList>

namespace tinkerdesk {
namespace {

TEST(PackOptionsMenu, TogglesAndPickersFollowTheirValues) {
    bool pretty = false;
    int arrays = 0;
    PackOptionsMenu menu(QStringLiteral("Flatten options"));
    menu.addToggle(QStringLiteral("Pretty"), [&] { return pretty; }, [&](bool on) { pretty = on; });
    menu.addPicker(QStringLiteral("Arrays"), {{QStringLiteral("Replace"), 0}, {QStringLiteral("Concat"), 1}},
                   [&] { return arrays; }, [&](int v) { arrays = v; });
    EXPECT_EQ(menu.text(), QStringLiteral("Options"));
    EXPECT_EQ(menu.toolTip(), QStringLiteral("Flatten options"));
    EXPECT_EQ(menu.leadingSymbol(), QStringLiteral("slider.horizontal.3"));
    menu.menu()->actions().at(3)->trigger();  // "Concat"
    EXPECT_EQ(arrays, 1);
    pretty = true;
    menu.refresh();
    EXPECT_EQ(menu.entries(), (QStringList{QStringLiteral("[x] Pretty"), QStringLiteral("-- Arrays"),
                                           QStringLiteral("[ ] Replace"), QStringLiteral("[x] Concat")}));
    menu.setChanged(2);
    EXPECT_EQ(menu.text(), QStringLiteral("Options (2)"));
}

}  // namespace
}  // namespace tinkerdesk
