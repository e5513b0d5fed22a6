/*
 * Tests the catalog page in three ways: colours sampled from a painted image in each scheme,
 * controls driven by synthetic input, and snapshot files written to a temporary folder. The
 * interaction test is one sequence on a single catalog, so its later steps start from the state
 * that earlier ones left. What a click sets is checked at once, while animated results are polled
 * with a time limit.
 */
#include "VantrellUI/SoftGlassCatalog.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QScrollArea>
#include <QSet>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "SoftGlassTestSupport.h"
#include "VantrellUI/SoftGlassControls.h"
#include "VantrellUI/SoftGlassEffects.h"
#include "VantrellUI/SoftGlassSurfaces.h"
#include "VantrellUI/SoftSegmentedControl.h"
#include "VantrellUI/VantrellSnapshot.h"

namespace vantrell {
namespace {

using softglasstest::at;
using softglasstest::Host;

TEST(SoftGlassCatalog, PageColoursFollowTheScheme) {
    EXPECT_EQ(SoftGlassCatalog::pageBackground(true), QColor::fromRgbF(0.11f, 0.11f, 0.11f));
    EXPECT_EQ(SoftGlassCatalog::pageBackground(false), QColor::fromRgbF(0.965f, 0.965f, 0.965f));
    for (bool dark : {false, true}) {
        Host host(dark, 0);
        auto* catalog = new SoftGlassCatalog;
        host.add(catalog);
        const QImage image = host.draw(QSize(720, 960));
        const QWidget* dot = catalog->statusDot();
        // The dot's centre is mapped from its own coordinates to the window's, because the image
        // is sampled in those.
        const QPoint centre = dot->mapTo(&host.window, dot->rect().center());
        EXPECT_EQ(at(image, centre), dark ? QColor(48, 209, 88) : QColor(52, 199, 89));
        // Compared through rgb(), which keeps 8 bits a channel: 0.11 is stored in a QColor as 7209
        // of 65535, while a pixel of 28 reads back as 7196, so the QColors themselves would
        // differ.
        EXPECT_EQ(at(image, catalog->geometry().topLeft() + QPoint(4, 4)).rgb(),
                  SoftGlassCatalog::pageBackground(dark).rgb());
    }
}

TEST(SoftGlassCatalog, ElementsAreLive) {
    SoftGlassCatalog catalog;
    // The page counts as shown, which the isVisible checks below need, but no window appears on
    // the screen.
    catalog.setAttribute(Qt::WA_DontShowOnScreen);
    catalog.resize(catalog.sizeHint());
    catalog.show();
    EXPECT_EQ(catalog.segment(), QStringLiteral("Day"));
    EXPECT_EQ(catalog.note(), QString());
    EXPECT_TRUE(catalog.showsCard());

    QTest::mouseClick(catalog.segmented()->segment(2), Qt::LeftButton);
    EXPECT_EQ(catalog.segment(), QStringLiteral("Month"));

    QTest::keyClicks(catalog.noteField(), QStringLiteral("Lunch?"));
    EXPECT_EQ(catalog.note(), QStringLiteral("Lunch?"));
    QTest::keyClick(catalog.noteField(), Qt::Key_Return);
    EXPECT_EQ(catalog.note(), QStringLiteral("Lunch?"));

    QSignalSpy disabledClicks(catalog.disabledButton(), &QAbstractButton::clicked);
    QTest::mouseClick(catalog.disabledButton(), Qt::LeftButton);
    EXPECT_EQ(disabledClicks.count(), 0);
    EXPECT_EQ(catalog.disabledButton()->displayedOpacity(), 0.45);

    // Stops the test here on a wrong count, since the next line indexes the list.
    ASSERT_EQ(catalog.cards().size(), 3u);
    SoftGlassCard* card = catalog.cards()[1];
    auto* hover = card->findChild<SoftHoverModifier*>();
    ASSERT_NE(hover, nullptr);
    EXPECT_EQ(hover->effect(), SoftHoverEffect::lift(1.02));
    auto* appear = card->findChild<SoftAppearModifier*>();
    ASSERT_NE(appear, nullptr);
    EXPECT_DOUBLE_EQ(appear->delay(), 0.06);
    // Sent directly, so hovering does not depend on where the real pointer is. The scale then
    // animates towards 1.02 and is polled.
    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(card, &enter);
    EXPECT_TRUE(QTest::qWaitFor([&] { return std::abs(hover->displayedScale() - 1.02) < 1e-3; }, 3000));

    SoftCapsuleButton* toggle = catalog.toggleButton();
    EXPECT_EQ(toggle->text(), QStringLiteral("Hide"));
    QTest::mouseClick(toggle, Qt::LeftButton);
    EXPECT_FALSE(catalog.showsCard());
    EXPECT_EQ(toggle->text(), QStringLiteral("Show"));
    // Hiding flips showsCard and the label at once, but the panel stays visible until its
    // transition ends. Showing again must make it visible immediately, so that check has no wait.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !catalog.transitionPanel()->isVisible(); }, 3000));
    QTest::mouseClick(toggle, Qt::LeftButton);
    EXPECT_TRUE(catalog.showsCard());
    EXPECT_EQ(toggle->text(), QStringLiteral("Hide"));
    EXPECT_TRUE(catalog.transitionPanel()->isVisible());
}

// Looks at every second pixel of every second row, a quarter of the image, to keep the count
// quick.
int distinctColours(const QImage& image) {
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2) colours.insert(image.pixel(x, y));
    return static_cast<int>(colours.size());
}

TEST(SoftGlassCatalog, SnapshotsInBothSchemes) {
    QTemporaryDir dir;
    const auto views = softGlassSnapshotViews();
    ASSERT_EQ(views.size(), 3u);
    for (const VantrellSnapshotView& view : views) {
        std::unique_ptr<QWidget> widget(view.make());
        ASSERT_TRUE(VantrellSnapshot::renderBoth(widget.get(), view.size, view.name, dir.path()))
            << qPrintable(view.name);
        for (const char* scheme : {"-light.png", "-dark.png"}) {
            const QString file = QDir(dir.path()).filePath(view.name + QLatin1String(scheme));
            ASSERT_TRUE(QFileInfo::exists(file)) << qPrintable(file);
            const QImage image(file);
            EXPECT_EQ(image.size(), view.size) << qPrintable(file);
            // A page painted in one flat colour would count 1 and fail here.
            EXPECT_GT(distinctColours(image), 16) << qPrintable(file);
        }
    }
}

}  // namespace
}  // namespace vantrell
