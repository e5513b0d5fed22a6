/*
 * Drives a colour well through its own dialog and checks what it reports and shows: a colour set
 * by code is silent, a move in the dialog is reported at once, and a cancel reports the starting
 * colour again.
 */
#include "Tinkerdesk/Chrome/ColorWell.h"

#include <gtest/gtest.h>

#include <QColorDialog>
#include <QSignalSpy>

namespace tinkerdesk {
namespace {

TEST(ColorWell, ReportsLiveAndOpaquePicksAndPutsBackTheStartOnCancel) {
    struct Case {
        bool opacity;
        QColor moved;
        QColor reported;
    };
    // The same half-transparent move in both cases: without opacity its alpha of 100 is reported
    // as 255, with opacity it stays 100.
    const Case cases[] = {
        {false, QColor(10, 20, 30, 100), QColor(10, 20, 30, 255)},
        {true, QColor(10, 20, 30, 100), QColor(10, 20, 30, 100)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.opacity);
        ColorWell well(QStringLiteral("Background"), c.opacity);
        QSignalSpy picked(&well, &ColorWell::colorPicked);
        well.setColor(QColor(Qt::red));
        EXPECT_EQ(picked.count(), 0);
        EXPECT_EQ(well.accessibleName(), QStringLiteral("Background"));

        well.click();
        ASSERT_NE(well.dialog(), nullptr);
        EXPECT_EQ(well.dialog()->currentColor(), QColor(Qt::red));
        EXPECT_EQ(well.dialog()->testOption(QColorDialog::ShowAlphaChannel), c.opacity);
        // Drops whatever opening the dialog reported, so the count below comes from the move
        // alone.
        picked.clear();
        well.dialog()->setCurrentColor(c.moved);
        ASSERT_GE(picked.count(), 1);
        EXPECT_EQ(picked.last().at(0).value<QColor>(), c.reported);
        EXPECT_EQ(well.color(), c.reported);

        well.dialog()->reject();
        EXPECT_EQ(picked.last().at(0).value<QColor>(), QColor(Qt::red));
        EXPECT_EQ(well.color(), QColor(Qt::red));
    }
}

TEST(ColorWell, AnInvalidColourShowsGrayAndTitlesAreNotMarkup) {
    ColorWell well(QStringLiteral("<b>Fill</b>"));
    well.setColor(QColor());
    EXPECT_EQ(well.color(), QColor(Qt::gray));
    // Qt shows a tooltip that looks like markup as rich text, so the title has to arrive escaped.
    EXPECT_EQ(well.toolTip(), QStringLiteral("&lt;b&gt;Fill&lt;/b&gt;"));
}

}  // namespace
}  // namespace tinkerdesk
