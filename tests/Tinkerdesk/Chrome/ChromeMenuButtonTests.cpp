// The menu button draws its text as Qt shows a button's: a name made
// literal with literalTitle() ("Find && Replace") reads "Find & Replace",
// and the button is as wide as that.

#include "Tinkerdesk/Chrome/ChromeMenuButton.h"

#include <gtest/gtest.h>

#include <QFontMetrics>

#include "VantrellUI/VantrellTitles.h"

namespace tinkerdesk {
namespace {

TEST(ChromeMenuButton, DrawsALiteralAmpersandOnce) {
    ChromeMenuButton empty;
    const int bare = empty.sizeHint().width();
    for (const char* name : {"Find & Replace", "Strip & Save", "Plain"}) {
        ChromeMenuButton button;
        button.setText(vantrell::literalTitle(QString::fromUtf8(name)));
        EXPECT_EQ(button.sizeHint().width() - bare, QFontMetrics(button.font()).horizontalAdvance(QString::fromUtf8(name)))
            << name;
    }
}

}  // namespace
}  // namespace tinkerdesk
