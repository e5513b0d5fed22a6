// The theme background of the window and sidebar surfaces: which palettes
// paint which role, surfaces left untouched, lists in a themed sidebar, a
// theme change repainting and unpainting at once; the dot grid as pure
// decoration.

#include "Tinkerdesk/Chrome/ThemeBackground.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QListView>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

#include "Tinkerdesk/Chrome/StatusChips.h"
#include "VantrellUI/VantrellThemeStore.h"

namespace tinkerdesk {
namespace {

using Role = ThemeBackground::Role;
using vantrell::VantrellPalette;

// An empty optional means the theme leaves that surface to the desktop. The remaining fields keep
// their defaults, as these tests look at no others.
VantrellPalette paletteWith(std::optional<std::uint32_t> background, std::optional<std::uint32_t> sidebar) {
    VantrellPalette palette;
    palette.background = background;
    palette.sidebar = sidebar;
    return palette;
}

QImage grab(QWidget& widget) {
    QImage image(widget.size(), QImage::Format_ARGB32);
    // Starts from a loud colour that no test palette uses, so an area the widget leaves unpainted
    // stands out in the image.
    image.fill(Qt::magenta);
    widget.render(&image);
    return image;
}

// A surface with a list in it, as the sidebar is; the palette it sees is the
// test's to change.
struct Surface {
    // The members are ready before this body runs, so the list exists when the layout takes it;
    // from then on the widget owns and deletes it.
    Surface() {
        auto* layout = new QVBoxLayout(&widget);
        layout->addWidget(list);
        widget.resize(240, 200);
    }
    ThemeBackground::PaletteSource source() {
        // Captures this and reads the palette on each call, so a test can change the field and
        // call refresh() to act out a theme change. The Surface must therefore stay where it is
        // while a background may still ask.
        return [this](const QWidget*) { return palette; };
    }

    QWidget widget;
    QListView* list = new QListView;
    VantrellPalette palette;
};

TEST(ThemeBackground, EachRolePaintsOnlyWithItsOwnColour) {
    struct Case {
        VantrellPalette palette;
        // Expected colour for each role; empty means that the role paints nothing.
        std::optional<QColor> window;
        std::optional<QColor> sidebar;
    };
    const Case cases[] = {
        {paletteWith(std::nullopt, std::nullopt), std::nullopt, std::nullopt},
        {paletteWith(std::nullopt, 0x202830), std::nullopt, vantrell::colorFromHex(0x202830)},
        {paletteWith(0xFAF7F0, std::nullopt), vantrell::colorFromHex(0xFAF7F0), std::nullopt},
        {paletteWith(0xFAF7F0, 0xEFEAE0), vantrell::colorFromHex(0xFAF7F0), vantrell::colorFromHex(0xEFEAE0)},
    };
    // Both roles are asked for every palette, so a colour meant for one surface and used on the
    // other is caught: 0x202830 as sidebar alone must leave the window empty.
    for (const Case& c : cases) {
        EXPECT_EQ(ThemeBackground::color(Role::window, c.palette), c.window);
        EXPECT_EQ(ThemeBackground::color(Role::sidebar, c.palette), c.sidebar);
    }
    // The catalogue's system theme leaves both surfaces to the desktop.
    for (bool dark : {false, true}) {
        EXPECT_FALSE(ThemeBackground::color(Role::window, vantrell::VantrellTheme::system().palette(dark)));
        EXPECT_FALSE(ThemeBackground::color(Role::sidebar, vantrell::VantrellTheme::system().palette(dark)));
    }
}

TEST(ThemeBackground, AnUnsetSurfaceLooksExactlyAsWithoutIt) {
    // Built exactly like the themed one but given no background, to serve as the yardstick for
    // flags and pixels.
    Surface plain;
    Surface themed;
    plain.widget.show();
    themed.widget.show();
    auto* background = ThemeBackground::apply(&themed.widget, Role::sidebar, themed.source());
    EXPECT_FALSE(background->isPainting());
    // Qt sets this attribute once a widget gets a palette of its own. Left unset, the widget goes
    // on following its parent and the desktop.
    EXPECT_FALSE(themed.widget.testAttribute(Qt::WA_SetPalette));
    EXPECT_FALSE(themed.widget.autoFillBackground());
    EXPECT_EQ(themed.list->viewport()->autoFillBackground(), plain.list->viewport()->autoFillBackground());
    EXPECT_EQ(grab(themed.widget), grab(plain.widget));
}

TEST(ThemeBackground, ASidebarColourPaintsTheSidebarAndClearsItsLists) {
    Surface sidebar;
    sidebar.palette = paletteWith(std::nullopt, 0x203040);
    Surface window;
    // The same palette, with only a sidebar colour, is applied under the window role and must have
    // no effect there.
    window.palette = sidebar.palette;
    sidebar.widget.show();
    window.widget.show();
    // Noted before the background is applied, so the end of the test can tell whether the list got
    // its own setting back.
    const bool listFill = sidebar.list->viewport()->autoFillBackground();
    auto* painted = ThemeBackground::apply(&sidebar.widget, Role::sidebar, sidebar.source());
    auto* untouched = ThemeBackground::apply(&window.widget, Role::window, window.source());

    EXPECT_TRUE(painted->isPainting());
    EXPECT_FALSE(untouched->isPainting());
    EXPECT_FALSE(sidebar.list->viewport()->autoFillBackground());
    const QImage image = grab(sidebar.widget);
    // Edge to edge, and through the list.
    EXPECT_EQ(image.pixelColor(0, 0).rgb(), vantrell::colorFromHex(0x203040).rgb());
    // The middle of the 240 by 200 surface lies inside the list. The sidebar colour shows there
    // only because the list's viewport has stopped filling its own background.
    EXPECT_EQ(image.pixelColor(120, 100).rgb(), vantrell::colorFromHex(0x203040).rgb());
    EXPECT_EQ(ThemeBackground::of(&sidebar.widget, Role::sidebar), painted);

    // Back to a theme without the colour: the lists get their own background again.
    sidebar.palette = paletteWith(std::nullopt, std::nullopt);
    // Changing the field alone does nothing; refresh() asks the source again and undoes the
    // painting.
    painted->refresh();
    EXPECT_FALSE(painted->isPainting());
    EXPECT_EQ(sidebar.list->viewport()->autoFillBackground(), listFill);
    EXPECT_FALSE(sidebar.widget.testAttribute(Qt::WA_SetPalette));
    EXPECT_FALSE(sidebar.widget.autoFillBackground());
}

TEST(ThemeBackground, KeepsAPaletteTheWidgetHadOfItsOwn) {
    Surface surface;
    // A widget that already has its own palette: the theme may replace the Window colour, but the
    // green text has to last through painting and unpainting.
    QPalette own = surface.widget.palette();
    own.setColor(QPalette::WindowText, Qt::darkGreen);
    surface.widget.setPalette(own);
    surface.palette = paletteWith(0x112233, std::nullopt);
    auto* background = ThemeBackground::apply(&surface.widget, Role::window, surface.source());
    EXPECT_EQ(surface.widget.palette().color(QPalette::Window).rgb(), vantrell::colorFromHex(0x112233).rgb());
    EXPECT_EQ(surface.widget.palette().color(QPalette::WindowText), QColor(Qt::darkGreen));
    surface.palette = paletteWith(std::nullopt, std::nullopt);
    background->refresh();
    // Unlike a surface that had no palette, this one must keep the attribute, since the palette it
    // returns to is its own.
    EXPECT_TRUE(surface.widget.testAttribute(Qt::WA_SetPalette));
    EXPECT_EQ(surface.widget.palette().color(QPalette::WindowText), QColor(Qt::darkGreen));
    EXPECT_EQ(surface.widget.palette().color(QPalette::Window), own.color(QPalette::Window));
}

// The real path: the window's theme from the shared store.
TEST(ThemeBackground, SwitchingTheThemeRepaintsAndUnpaintsBothSurfacesAtOnce) {
    auto& store = vantrell::VantrellThemeStore::shared();
    // The store is shared by the whole process, so the theme in force is noted here and put back
    // at the end.
    const QString savedTheme = store.themeID();
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* sidebar = new QWidget;
    auto* detail = new QWidget;
    layout->addWidget(sidebar);
    layout->addWidget(detail);
    window.resize(300, 300);
    vantrell::vantrellThemed(&window);
    store.setThemeID(vantrell::VantrellTheme::defaultID);
    store.apply();
    window.show();
    // No source is passed this time, so the colours come from the window's theme.
    auto* side = ThemeBackground::apply(sidebar, Role::sidebar);
    auto* main = ThemeBackground::apply(detail, Role::window);
    EXPECT_FALSE(side->isPainting());
    EXPECT_FALSE(main->isPainting());

    store.setThemeID(QStringLiteral("nord"));
    store.apply();
    // Nord is compared with its dark palette and paper, further down, with its light one,
    // whichever scheme the desktop uses.
    const auto& nord = vantrell::VantrellTheme::nord().palette(true);
    // Asserted, not merely expected, because paintedColor() is dereferenced just below and is
    // empty when nothing is painted.
    ASSERT_TRUE(side->isPainting());
    ASSERT_TRUE(main->isPainting());
    EXPECT_EQ(side->paintedColor()->rgb(), vantrell::colorFromHex(*nord.sidebar).rgb());
    EXPECT_EQ(main->paintedColor()->rgb(), vantrell::colorFromHex(*nord.background).rgb());
    // A rendered pixel, to show that the colour reaches the screen and is not only recorded.
    EXPECT_EQ(grab(*sidebar).pixelColor(5, 5).rgb(), vantrell::colorFromHex(*nord.sidebar).rgb());

    store.setThemeID(QStringLiteral("paper"));
    store.apply();
    const auto& paper = vantrell::VantrellTheme::paper().palette(false);
    EXPECT_EQ(side->paintedColor()->rgb(), vantrell::colorFromHex(*paper.sidebar).rgb());

    store.setThemeID(vantrell::VantrellTheme::defaultID);
    store.apply();
    EXPECT_FALSE(side->isPainting());
    EXPECT_FALSE(main->isPainting());
    EXPECT_FALSE(sidebar->autoFillBackground());

    store.setThemeID(savedTheme);
    store.apply();
}

TEST(DotGrid, IsDecorationThatNeverTakesClicksOrIsAnnounced) {
    QWidget host;
    auto* button = new QPushButton(QStringLiteral("Under"), &host);
    button->setGeometry(10, 10, 100, 30);
    auto* grid = new DotGrid(DotGrid::overlaySpacing, DotGrid::overlayDot, &host);
    grid->setLayerOpacity(DotGrid::overlayOpacity);
    grid->setGeometry(0, 0, 200, 100);
    // Puts the grid on top of the button, without which the click would prove nothing.
    grid->raise();
    host.resize(200, 100);
    host.show();
    QSignalSpy clicks(button, &QPushButton::clicked);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    // A click on the window where the grid lies over the button reaches the button.
    EXPECT_EQ(host.childAt(QPoint(40, 20)), button);
    // Aimed at the window, not at the button, so Qt itself has to work out which widget is hit. A
    // click sent to the button would bypass the grid.
    QTest::mouseClick(host.windowHandle(), Qt::LeftButton, {}, QPoint(40, 20));
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_TRUE(isHiddenFromAccessibility(grid));
    EXPECT_TRUE(grid->accessibleName().isEmpty());
    EXPECT_EQ(grid->focusPolicy(), Qt::NoFocus);

    // Dots at the centres of 14 pt cells, faint, nothing between them.
    QImage image(grid->size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    // Drawn without the window background, so any alpha in the image comes from the dots.
    grid->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    // The first cell covers 0 to 13, which puts its centre at 7. The point (14, 14) is a corner
    // where four cells meet, as far from a dot as possible.
    EXPECT_GT(image.pixelColor(7, 7).alpha(), 0);
    EXPECT_EQ(image.pixelColor(14, 14).alpha(), 0);
    EXPECT_LT(image.pixelColor(7, 7).alpha(), 255);
}

}  // namespace
}  // namespace tinkerdesk
