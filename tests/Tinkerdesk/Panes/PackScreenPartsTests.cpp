// The shared toolbar pieces: the swap button's title, symbol and help, and
// Ctrl+R running the generator from anywhere inside the screen.

#include "Tinkerdesk/Panes/PackScreenParts.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

#include <memory>

#include "Tinkerdesk/Chrome/PaneHeader.h"

namespace tinkerdesk {
namespace {

TEST(PackSwapButton, TitleSymbolAndHelp) {
    int swaps = 0;
    std::unique_ptr<ChromeButton> swap(makePackSwapButton([&] { ++swaps; }));
    EXPECT_EQ(swap->title(), QStringLiteral("Swap"));
    EXPECT_EQ(swap->symbol(), QStringLiteral("arrow.left.arrow.right"));
    EXPECT_EQ(swap->toolTip(), QStringLiteral("Use the output as input and convert the other way"));
    swap->click();
    swap->setEnabled(false);
    swap->click();
    EXPECT_EQ(swaps, 1);
}

TEST(PackScreenParts, CtrlRGenerates) {
    QWidget screen;
    auto* field = new QLineEdit(&screen);
    int runs = 0;
    makePackGenerateShortcut(&screen, [&] { ++runs; });
    screen.show();
    QApplication::setActiveWindow(&screen);
    field->setFocus();
    QTest::keyClick(field, Qt::Key_R, Qt::ControlModifier);
    EXPECT_EQ(runs, 1);
}

}  // namespace
}  // namespace tinkerdesk
