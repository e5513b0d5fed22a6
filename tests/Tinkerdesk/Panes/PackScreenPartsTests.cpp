// The shared toolbar pieces: the swap button's title, symbol and help, and
// Ctrl+R running the generator from anywhere inside the screen.

#include "Tinkerdesk/Panes/PackScreenParts.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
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

// A picker beside one that follows its items the way Qt's policy does,
// both with the picker's font, in one shown window.
struct PickerPair {
    QWidget window;
    QComboBox* picker = nullptr;
    QComboBox* reference = new QComboBox;

    PickerPair() {
        auto* row = new QHBoxLayout(&window);
        picker = PackScreenParts::makePicker(QStringLiteral("Mode"), QStringLiteral("Choose a mode"));
        reference->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        reference->setFont(picker->font());
        row->addWidget(picker);
        row->addWidget(reference);
    }
    void add(const QStringList& items) {
        picker->addItems(items);
        reference->addItems(items);
    }
    bool listBuilt() const { return picker->findChild<QAbstractItemView*>() != nullptr; }
};

TEST(PackPicker, BuildsItsListOnlyWhenNeededAndFollowsItsItems) {
    PickerPair pair;
    pair.add({QStringLiteral("Short"), QStringLiteral("Medium text")});
    pair.window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&pair.window));
    // A shown picker nobody opened holds no list of its own.
    EXPECT_FALSE(pair.listBuilt());
    EXPECT_EQ(pair.picker->sizeHint(), pair.reference->sizeHint());

    // Items changed once it is on screen: its width follows them.
    const int before = pair.picker->sizeHint().width();
    pair.add({QStringLiteral("A much longer item than any before it")});
    EXPECT_GT(pair.picker->sizeHint().width(), before);
    EXPECT_EQ(pair.picker->sizeHint(), pair.reference->sizeHint());
    pair.picker->removeItem(2);
    pair.reference->removeItem(2);
    EXPECT_EQ(pair.picker->sizeHint(), pair.reference->sizeHint());
    pair.picker->setItemText(0, QStringLiteral("Renamed to something wide"));
    pair.reference->setItemText(0, QStringLiteral("Renamed to something wide"));
    EXPECT_EQ(pair.picker->sizeHint(), pair.reference->sizeHint());
}

TEST(PackPicker, ItemsAddedBeforeItShowsCountAndItsListOpensWhole) {
    PickerPair pair;
    pair.add({QStringLiteral("One")});
    // Asked while hidden (a layout pass before the screen shows).
    (void)pair.picker->sizeHint();
    pair.add({QStringLiteral("Two, the widest of the items")});
    pair.window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&pair.window));
    EXPECT_EQ(pair.picker->sizeHint(), pair.reference->sizeHint());

    QTest::mouseClick(pair.picker, Qt::LeftButton);
    ASSERT_TRUE(pair.listBuilt());
    EXPECT_EQ(pair.picker->view()->model()->rowCount(), 2);
    EXPECT_EQ(pair.picker->view()->font(), pair.picker->font());
    pair.picker->hidePopup();
    pair.add({QStringLiteral("Three, added after the list was opened and wider still")});
    EXPECT_EQ(pair.picker->sizeHint(), pair.reference->sizeHint());
}

}  // namespace
}  // namespace tinkerdesk
