// Main windows offscreen: their layout, selection, the deferred writes to the
// shared model, navigation requests, the toolbar and title, and the detail
// column's plain and kept screens.

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSplitter>
#include <QThreadPool>
#include <QTest>
#include <QToolButton>
#include <QTreeView>

#include <algorithm>
#include <memory>
#include <set>
#include <string_view>
#include <vector>

#include "../../EventLoopWaits.h"
#include "../LayoutCheck.h"
#include "../SmallestWindow.h"
#include "Tinkerdesk/Core/ModelServices.h"
#include "Tinkerdesk/Core/ModelStates.h"
#include "Tinkerdesk/Core/ShellSession.h"
#include "Tinkerdesk/Core/SidebarLayoutStore.h"
#include "Tinkerdesk/Core/ToolNavigator.h"
#include "Tinkerdesk/ToolInputRegistry.h"
#include "Tinkerdesk/Regex/RegexState.h"
#include "Tinkerdesk/Chrome/SampleLoading.h"
#include "Tinkerdesk/Panes/ToolPanes.h"
#include "Tinkerdesk/DataPack/DataPackScreens.h"
#include "Tinkerdesk/Editor/EditorTextView.h"
#include "Tinkerdesk/ImagePack/ImagePackCodec.h"
#include "Tinkerdesk/ImagePack/ImagePackScreens.h"
#include "Tinkerdesk/SecurityPack/SecurityPackScreens.h"
#include "Tinkerdesk/Shell/AppMenus.h"
#include "Tinkerdesk/Shell/DetailToolbar.h"
#include "Tinkerdesk/CSVPack/CSVPackScreens.h"
#include "Tinkerdesk/JSONPack/JSONPackScreens.h"
#include "Tinkerdesk/SecurityPack/SecurityPackScreens.h"
#include "Tinkerdesk/Home/HomeGridView.h"
#include "Tinkerdesk/Home/HomeView.h"
#include "Tinkerdesk/CommandBar/CommandBarOverlay.h"
#include "Tinkerdesk/Shell/MainWindow.h"
#include "Tinkerdesk/Chrome/NativeSearchField.h"
#include "Tinkerdesk/Shell/ShellChrome.h"
#include "Tinkerdesk/Shell/Sidebar.h"
#include "Tinkerdesk/Shell/ToolDetailView.h"
#include "Tinkerdesk/Shell/ToolRouter.h"
#include "Tinkerdesk/MiscPack/MiscPackScreens.h"
#include "Tinkerdesk/TextPack/TextPackScreens.h"
#include "Tinkerdesk/Foundation/WindowRoute.h"
#include "Tinkerdesk/ToolSwitchTiming/SwitchFrameProbe.h"
#include "Tinkerdesk/TextPack/TextPackScreens.h"
#include "Tinkerdesk/WebPack/WebPackScreens.h"
#include "TinkerdeskKit/Search/ToolSearch.h"
#include "VantrellUI/SoftGlassTokens.h"
#include "VantrellUI/VantrellDefaults.h"
#include "VantrellUI/VantrellTypography.h"

namespace tinkerdesk {
namespace {

class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto settings = std::make_unique<QSettings>(QStringLiteral("Vantrell"), QStringLiteral("MainWindowTests"));
        settings->clear();
        defaults = std::make_unique<vantrell::VantrellDefaults>(std::move(settings));
        shared = makeAppModel(AppModelEnvironment{});
    }

    std::unique_ptr<MainWindow> open(std::optional<Tool> seed = std::nullopt, AppModel* states = nullptr,
                                     std::optional<int> number = std::nullopt, int keepAlive = 0) {
        MainWindowSetup setup;
        setup.shared = shared.get();
        setup.states = states ? states : shared.get();
        setup.number = number;
        setup.seedTool = seed;
        setup.defaults = defaults.get();
        setup.keepAliveScreens = keepAlive;
        auto window = std::make_unique<MainWindow>(setup);
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        window->show();
        return window;
    }

    static QString shownText(const MainWindow& window) {
        auto* screen = qobject_cast<ComingSoonView*>(window.detail()->currentScreen());
        return screen ? screen->text() : QString();
    }

    std::unique_ptr<vantrell::VantrellDefaults> defaults;
    OwnedAppModel shared;
};

TEST_F(MainWindowTest, OpensAtItsSizeWithTheSidebarBesideTheDetail) {
    auto window = open();
    EXPECT_EQ(window->size(), QSize(1100, 720));
    EXPECT_EQ(window->minimumSize(), QSize(720, 460));
    window->resize(300, 200);
    EXPECT_GE(window->width(), 720);
    EXPECT_GE(window->height(), 460);
    EXPECT_EQ(window->splitter()->widget(0), window->sidebar());
    EXPECT_EQ(sessionOf(*shared).mainWindowCount(), 1);
    window->close();
    EXPECT_EQ(sessionOf(*shared).mainWindowCount(), 0);
}

// The work done ahead off the GUI thread starts only once the window has
// drawn, and then does start: the search indexes (the WordNet one among
// them), and the image formats this computer writes (every image plugin
// loaded), which the first image screen would otherwise sample in its
// switch.
TEST_F(MainWindowTest, TheSearchIndexesAndImageFormatsWaitForTheFirstFrame) {
    struct WarmUp {
        const char* what;
        bool (*done)();
    };
    const std::vector<WarmUp> warmUps = {{"the search indexes", &ToolSearch::isPrewarmed},
                                         {"the writable image formats", &ImagePackCodec::isPrewarmed}};
    for (const WarmUp& warmUp : warmUps)
        if (warmUp.done()) GTEST_SKIP() << "an earlier test of this process made " << warmUp.what;
    auto window = open();
    backgroundPool().waitForDone();
    for (const WarmUp& warmUp : warmUps) EXPECT_FALSE(warmUp.done()) << warmUp.what;
    ASSERT_TRUE(waitUntilShown(window.get()));
    for (const WarmUp& warmUp : warmUps) EXPECT_TRUE(QTest::qWaitFor(warmUp.done)) << warmUp.what;
}

// The glyphs of the kit's fonts and the code font are rasterised once the
// window has drawn, not before: the first frame has no use for most.
TEST_F(MainWindowTest, TheKitsGlyphsAreRasterisedOnceTheWindowHasDrawn) {
    const int before = vantrell::VantrellType::preparedGlyphFonts();
    auto window = open();
    EXPECT_EQ(vantrell::VantrellType::preparedGlyphFonts(), before);
    ASSERT_TRUE(waitUntilShown(window.get()));
    const auto fonts = vantrell::VantrellType::styleFonts().size() + 1;
    EXPECT_TRUE(QTest::qWaitFor([&] { return vantrell::VantrellType::preparedGlyphFonts() - before == fonts; }, 10000));
}

// The frame probe in the window's corner and the anchor under the detail
// screen are laid over their siblings on purpose; nothing else in the
// window overlaps, on the home view or on a tool.
TEST_F(MainWindowTest, NothingOverlapsButWhatFloatsByIntent) {
    for (const std::optional<Tool> seed : {std::optional<Tool>(), std::optional<Tool>(Tool::json)}) {
        auto window = open(seed);
        ASSERT_TRUE(waitUntilShown(window.get()));
        deliverPostedEvents();
        for (const testing::LayoutFinding& finding : testing::layoutFindings(window.get()))
            EXPECT_NE(finding.rule, QStringLiteral("overlap"))
                << finding.widget.toStdString() << ": " << finding.detail.toStdString();
        window->close();
    }
}

// The window's own chrome (menu bar, toolbar, sidebar, detail column), in
// both themes, on the home view at the smallest window and at a laptop's
// screen, and on a tool at the laptop's screen.
TEST_F(MainWindowTest, TheWholeWindowLaysOutSoundlyInBothThemesAtTheSmallestAndALaptopSize) {
    const QSize smallest(MainWindow::minimumWidth, MainWindow::minimumHeight);
    const QSize laptop(1366, 768);
    const struct {
        std::optional<Tool> seed;
        std::vector<QSize> sizes;
    } cases[] = {{std::nullopt, {smallest, laptop}}, {Tool::json, {smallest, laptop}}};
    for (const auto& c : cases) {
        auto window = open(c.seed);
        AppMenus::install(*window, *shared, AppMenuActions{});
        ASSERT_TRUE(waitUntilShown(window.get()));
        for (const QSize size : c.sizes) {
            window->resize(size);
            deliverPostedEvents();
            for (const bool dark : {false, true})
                testing::expectSoundWindow(window.get(), dark,
                                           c.seed ? QStringLiteral("JSON tool") : QStringLiteral("home view"));
        }
        window->close();
    }
}

// The screens' own tests check them at the smallest window's detail size;
// this is where that size comes from. The height below the menus and the
// toolbar follows the fonts, so the size checked is at most a little
// shorter than a window gives, never taller.
TEST_F(MainWindowTest, AWindowAtItsMinimumGivesItsScreenTheSmallestDetail) {
    auto window = open(Tool::json);
    AppMenus::install(*window, *shared, AppMenuActions{});
    ASSERT_TRUE(waitUntilShown(window.get()));
    window->resize(MainWindow::minimumWidth, MainWindow::minimumHeight);
    deliverPostedEvents();
    ASSERT_EQ(window->size(), QSize(MainWindow::minimumWidth, MainWindow::minimumHeight));
    ASSERT_NE(window->detail()->currentScreen(), nullptr);
    const QSize given = window->detail()->currentScreen()->size();
    EXPECT_EQ(given.width(), testing::smallestDetail.width());
    EXPECT_GE(given.height(), testing::smallestDetail.height());
    EXPECT_LE(given.height(), testing::smallestDetail.height() + 24);
    window->close();
}

// The title starts at the toolbar's inset from its edge, as drawn (the
// toolbar's layout alone would put it at the style's item margin).
TEST_F(MainWindowTest, TheToolTitleStartsAtTheToolbarsInset) {
    auto window = open(Tool::json);
    ASSERT_TRUE(waitUntilShown(window.get()));
    DetailToolbar* toolbar = window->findChild<DetailToolbar*>();
    ASSERT_NE(toolbar, nullptr);
    const QWidget* title = toolbar->titleLabel();
    EXPECT_EQ(title->mapTo(toolbar, title->contentsRect().topLeft()).x(),
              static_cast<int>(vantrell::SoftGlass::Spacing::s));
    window->close();
}

TEST_F(MainWindowTest, AFirstLaunchOpensOnHomeAndASeedOnItsTool) {
    auto home = open();
    EXPECT_EQ(home->route().selection(), std::nullopt);
    EXPECT_EQ(home->route().homeFocusToken(), 1);
    EXPECT_NE(qobject_cast<HomeView*>(home->detail()->currentScreen()), nullptr);
    EXPECT_EQ(home->chrome().titleView()->title(), QStringLiteral("All Tools"));
    EXPECT_EQ(home->chrome().titleView()->subtitle(), QStringLiteral("Tinkerdesk"));
    home->close();

    auto seeded = open(Tool::yaml);
    EXPECT_EQ(seeded->route().selection(), Tool::yaml);
    seeded->close();

    // With a default tool set, a window without seed opens on it.
    defaults->setValue(QStringLiteral("defaultTool"), QStringLiteral("jwt"));
    sessionOf(*shared).setSelection(std::nullopt);
    auto byDefault = open();
    EXPECT_EQ(byDefault->route().selection(), Tool::jwt);
    byDefault->close();
}

TEST_F(MainWindowTest, SelectingRoutesEveryToolToItsPlaceholder) {
    auto window = open();
    for (Tool tool : allTools()) {
        // The JSON formatter, the compare and patch tool, the JSON pack tools,
        // the hash, timestamp, identifier, number base, colour and cron tools and
        // the regex, diff, HTML, text case, lines and lorem tools have their screens.
        if (tool == Tool::json || tool == Tool::jsonPatch || isJSONPackScreenTool(tool) || tool == Tool::hash) continue;
        if (tool == Tool::timestamp || tool == Tool::uuid || tool == Tool::numberBase || tool == Tool::color ||
            tool == Tool::cron)
            continue;
        if (tool == Tool::regex || tool == Tool::diff || tool == Tool::html || tool == Tool::textCase ||
            tool == Tool::lines || tool == Tool::lorem)
            continue;
        // So do the SQL, XML and web formatters.
        if (tool == Tool::sql || tool == Tool::xml || tool == Tool::web) continue;
        // So do the escape and gzip tools.
        if (tool == Tool::escape || tool == Tool::gzip) continue;
        // So do the JSON table and hex tools.
        if (tool == Tool::jsonTable || tool == Tool::hex) continue;
        // The password generator has its screen.
        if (tool == Tool::password) continue;
        // So does the JWT tool.
        if (tool == Tool::jwt) continue;
        // And the Unix permissions calculator.
        if (tool == Tool::permissions) continue;
        // So do the Base64, URL and markup-to-code tools.
        if (tool == Tool::base64 || tool == Tool::url || tool == Tool::markupToCode) continue;
        // And the curl-to-code tool.
        if (tool == Tool::curl) continue;
        // So do the CSV pack tools whose screens exist.
        if (isCSVPackScreenTool(tool)) continue;
        // The Base64 image tool has its screen.
        if (tool == Tool::base64Image) continue;
        // So do the ten data converters.
        if (isDataPackTool(tool)) continue;
        // And the certificate viewer.
        if (tool == Tool::certificate) continue;
        // And the Markdown preview.
        if (tool == Tool::markdown) continue;
        // And the HTML preview.
        if (tool == Tool::htmlPreview) continue;
        // And the CSV ↔ JSON converter.
        if (tool == Tool::csv) continue;
        // And the JSONPath tool.
        if (tool == Tool::jsonPath) continue;
        // And the YAML converter and the JSON-to-types generator.
        if (tool == Tool::yaml || tool == Tool::jsonTypes) continue;
        // And the QR code tool.
        if (tool == Tool::qrCode) continue;
        // And the string inspector and list compare tools.
        if (tool == Tool::stringInspector || tool == Tool::listCompare) continue;
        // And the Pipelines tool.
        if (tool == Tool::pipeline) continue;
        // And the Scripts tool.
        if (tool == Tool::scripts) continue;
        // The text pack tools the factory builds have theirs too.
        if (isTextPackTool(tool)) {
            PackStates states;
            if (std::unique_ptr<QWidget>(makeTextPackScreen(tool, states))) continue;
        }
        // So do the security pack tools whose screens exist.
        if (isSecurityPackTool(tool)) {
            PackStates states;
            if (std::unique_ptr<QWidget>(makeSecurityPackScreen(tool, states))) continue;
        }
        // And the Misc pack tools whose screens exist.
        if (isMiscPackTool(tool)) {
            PackStates states;
            if (std::unique_ptr<QWidget>(makeMiscPackScreen(tool, states))) continue;
        }
        // And the image pack tools whose screens exist.
        if (isImageBatchTool(tool) || tool == Tool::svgRaster || tool == Tool::placeholderImage) {
            PackStates states;
            if (std::unique_ptr<QWidget>(imagePackView(tool, states))) continue;
        }
        // And the web builders whose screens exist.
        {
            PackStates states;
            if (std::unique_ptr<QWidget>(makeWebPackScreen(tool, states))) continue;
        }
        window->select(tool);
        ASSERT_EQ(shownText(*window), QString::fromUtf8(std::string(title(tool)).c_str()) + QStringLiteral(" is coming soon"));
    }
    window->close();
}

// Keys typed while the window was busy arrive in one go: Ctrl+/, a tool's
// name and Return, each to whatever has the focus as it arrives, with
// nothing posted in between delivered. The name goes to the search field
// and Return opens the tool, wherever the focus was before.
TEST_F(MainWindowTest, ATypedToolSwitchArrivingInOneGoOpensTheTool) {
    struct Case {
        Tool from;
        const char* typed;
        Tool expected;
    };
    const Case cases[] = {
        {Tool::jsonSchema, "CSV Split", Tool::csvSplit},
        {Tool::jsonSchema, "JSON Schema Validator", Tool::jsonSchemaValidate},
        {Tool::jsonSchema, "Fake Data", Tool::fakeData},
        // The Regex Tester's own Ctrl+Shift+/ (its cheat sheet) leaves Ctrl+/ to the window.
        {Tool::regex, "CSV Split", Tool::csvSplit},
    };
    auto window = open(Tool::jsonSchema);
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    for (const Case& c : cases) {
        window->select(c.from);
        deliverPostedEvents();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        // The focus in the screen's input, as after a paste there (its
        // editor comes after the screen's first frame).
        QWidget* input = nullptr;
        ASSERT_TRUE(QTest::qWaitFor([&] {
            for (QPlainTextEdit* child : window->detail()->currentScreen()->findChildren<QPlainTextEdit*>())
                if (child->isVisible() && !child->isReadOnly() && child->focusPolicy() != Qt::NoFocus) {
                    input = child;
                    return true;
                }
            return false;
        })) << c.typed;
        input->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), input) << c.typed;

        auto typeToFocus = [](Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
            QWidget* focus = QApplication::focusWidget();
            ASSERT_NE(focus, nullptr);
            QTest::keyClick(focus, key, modifiers);
        };
        typeToFocus(Qt::Key_Slash, Qt::ControlModifier);
        for (const char letter : std::string_view(c.typed)) {
            QWidget* focus = QApplication::focusWidget();
            ASSERT_NE(focus, nullptr);
            QTest::keyClick(focus, letter);
        }
        typeToFocus(Qt::Key_Return);
        deliverPostedEvents();
        EXPECT_EQ(window->route().selection(), c.expected) << c.typed;
        EXPECT_EQ(window->sidebar()->searchText(), QString()) << c.typed;
    }
    window->close();
}

// Screens whose first input starts empty under its "Paste or drop input" hint.
const Tool emptyInputTools[] = {Tool::jsonStringify, Tool::jsonMock, Tool::stripChars, Tool::csvPivot, Tool::diff};

// The first input pane the window's screen made.
InputPane* firstInputPane(const MainWindow& window) {
    QWidget* screen = window.detail()->currentScreen();
    if (!screen) return nullptr;
    const auto panes = screen->findChildren<InputPane*>();
    return panes.isEmpty() ? nullptr : panes.front();
}

// The input pane the window's screen shows first in reading order (top to
// bottom, then left to right): Text Diff makes its Changed pane first, but
// Original comes first.
InputPane* firstShownInputPane(const MainWindow& window) {
    QWidget* screen = window.detail()->currentScreen();
    if (!screen) return nullptr;
    InputPane* first = nullptr;
    QPoint firstPlace;
    for (InputPane* pane : screen->findChildren<InputPane*>()) {
        if (!pane->isVisible()) continue;
        const QPoint place = pane->mapTo(screen, QPoint());
        if (!first || place.y() < firstPlace.y() || (place.y() == firstPlace.y() && place.x() < firstPlace.x())) {
            first = pane;
            firstPlace = place;
        }
    }
    return first;
}

// Return in the sidebar's search puts the focus in the chosen tool's first
// input, so that a paste goes there.
TEST_F(MainWindowTest, AToolChosenBySearchTakesTheFocusInItsFirstInput) {
    auto window = open();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    for (const Tool tool : emptyInputTools) {
        window->focusSearch();
        deliverPostedEvents();
        NativeSearchField* field = window->sidebar()->searchField();
        ASSERT_EQ(QApplication::focusWidget(), field) << rawValue(tool);
        QTest::keyClicks(field, QString::fromUtf8(std::string(title(tool)).c_str()));
        QTest::keyClick(field, Qt::Key_Return);
        ASSERT_EQ(window->route().selection(), tool);
        ASSERT_TRUE(QTest::qWaitFor([&] {
            InputPane* pane = firstShownInputPane(*window);
            return pane && pane->editor() && QApplication::focusWidget() == pane->editor();
        })) << rawValue(tool) << ": the focus is on "
            << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "nothing");
    }
    window->close();
}

// Events of one kind a widget receives, counted.
class EventCount final : public QObject {
public:
    EventCount(QWidget* watched, std::set<QEvent::Type> types) : types_(std::move(types)) {
        watched->installEventFilter(this);
    }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        count += types_.contains(event->type());
        return false;
    }

private:
    std::set<QEvent::Type> types_;
};

// A switch draws the detail and what it changes in the chrome, not the menu
// bar: the probe that tells the switch drawn lies in the detail, which the
// switch draws anyway, not in the window's corner under the bar. The frame
// still reaches the probe.
TEST_F(MainWindowTest, ASwitchDoesNotDrawTheMenuBar) {
    auto window = open(Tool::json);
    AppMenus::install(*window, *shared, AppMenuActions{});
    ASSERT_TRUE(waitUntilShown(window.get()));
    QWidget* probe = window->findChild<SwitchFrameProbe*>();
    ASSERT_NE(probe, nullptr);
    for (const std::optional<Tool> tool : {std::optional(Tool::base64), std::optional<Tool>(), std::optional(Tool::url)}) {
        SCOPED_TRACE(tool ? rawValue(*tool) : "home");
        deliverPostedEvents();
        EventCount menuPaints(window->menuBar(), {QEvent::Paint});
        EventCount probePaints(probe, {QEvent::Paint});
        window->select(tool);
        EventCount shownPaints(window->detail()->currentScreen(), {QEvent::Paint});
        ASSERT_TRUE(QTest::qWaitFor([&] { return shownPaints.count > 0; }));
        deliverPostedEvents();
        EXPECT_EQ(menuPaints.count, 0);
        EXPECT_GT(probePaints.count, 0);
    }
    window->close();
}

// So does a tool run from the command bar: the bar gives the focus back
// to where it was, which the switch has taken away.
TEST_F(MainWindowTest, AToolChosenInTheCommandBarTakesTheFocusInItsFirstInput) {
    auto window = open();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    const Tool tool = emptyInputTools[0];
    emit window->commandBarRequested();
    CommandBarOverlay* bar = window->commandBar();
    ASSERT_NE(bar, nullptr);
    QTRY_VERIFY(bar->field()->hasFocus());
    QTest::keyClicks(bar->field(), QString::fromUtf8(std::string(title(tool)).c_str()));
    QTest::keyClick(bar->field(), Qt::Key_Return);
    ASSERT_EQ(window->route().selection(), tool);
    EXPECT_TRUE(QTest::qWaitFor([&] {
        InputPane* pane = firstShownInputPane(*window);
        return pane && pane->editor() && QApplication::focusWidget() == pane->editor();
    })) << "the focus is on "
        << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "nothing");
    window->close();
}

// A click anywhere on an empty input's hint (but its sample link) focuses
// the input under it.
TEST_F(MainWindowTest, AClickOnAnEmptyInputsHintFocusesTheInput) {
    auto window = open();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    for (const Tool tool : emptyInputTools) {
        window->select(tool);
        ASSERT_TRUE(QTest::qWaitFor([&] {
            InputPane* pane = firstInputPane(*window);
            return pane && pane->editor() && pane->emptyHint()->isVisible();
        })) << rawValue(tool);
        InputPane* pane = firstInputPane(*window);
        QWidget* hint = pane->emptyHint();
        QList<QPoint> points{QPoint(4, 4), QPoint(hint->width() - 4, hint->height() - 4)};
        for (const QLabel* label : hint->findChildren<QLabel*>())
            if (label->text() == QStringLiteral("Paste or drop input")) points << label->geometry().center();
        ASSERT_EQ(points.size(), 3) << rawValue(tool);
        for (const QPoint& point : points) {
            window->sidebar()->list()->setFocus();
            ASSERT_NE(QApplication::focusWidget(), pane->editor());
            QWidget* target = hint->childAt(point) ? hint->childAt(point) : hint;
            QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(hint, point));
            EXPECT_EQ(QApplication::focusWidget(), pane->editor())
                << rawValue(tool) << " at " << point.x() << "," << point.y();
        }
    }
    window->close();
}

// A screen comes on view with its empty-input hints already offering the
// tool's sample: a link shown in a screen already on view is a second show
// and layout of it before its first frame. From home (no sample to offer)
// and from another tool alike.
TEST_F(MainWindowTest, AShownScreenOffersItsSampleFromTheStart) {
    auto window = open();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    std::vector<std::pair<QPointer<QWidget>, bool>> atShow;
    QObject::connect(window->detail(), &ToolDetailView::screenShown, window.get(), [&](QWidget* screen) {
        for (EmptyOutputHint* hint : screen->findChildren<EmptyOutputHint*>())
            atShow.emplace_back(hint->sampleButton(), hint->sampleButton()->isVisibleTo(screen));
    });
    for (const bool fromHome : {true, false}) {
        for (const Tool tool : emptyInputTools) {
            ASSERT_TRUE(sample(tool)) << rawValue(tool);
            window->select(fromHome ? std::nullopt : std::optional<Tool>(Tool::uuid));
            atShow.clear();
            window->select(tool);
            QWidget* screen = window->detail()->currentScreen();
            deliverPostedEvents();
            ASSERT_FALSE(atShow.empty()) << rawValue(tool);
            for (const auto& [link, shown] : atShow) {
                ASSERT_TRUE(link) << rawValue(tool);
                EXPECT_TRUE(shown) << rawValue(tool) << (fromHome ? " from home" : " from a tool");
                EXPECT_EQ(link->isVisibleTo(screen), shown) << rawValue(tool);
            }
        }
    }
    window->close();
}

TEST_F(MainWindowTest, ABurstOfSelectionsPublishesOnlyTheLast) {
    auto window = open();
    QSignalSpy published(&sessionOf(*shared), &ShellSession::selectionChanged);
    window->select(Tool::json);
    window->select(Tool::base64);
    window->select(Tool::url);
    EXPECT_EQ(sessionOf(*shared).selection(), std::nullopt) << "the shared selection waits 0.25 s";
    QTRY_COMPARE(sessionOf(*shared).selection(), std::optional<Tool>(Tool::url));
    EXPECT_EQ(published.count(), 1);
    QTRY_COMPARE(window->storedTool(), QStringLiteral("url"));

    // Closing right after a selection still remembers it.
    window->select(Tool::hash);
    window->close();
    EXPECT_EQ(window->storedTool(), QStringLiteral("hash"));
}

TEST_F(MainWindowTest, SelectingTheShownToolDoesNothing) {
    auto window = open(Tool::json);
    QTRY_COMPARE(window->storedTool(), QStringLiteral("json"));
    QWidget* before = window->detail()->currentScreen();
    window->select(Tool::json);
    EXPECT_EQ(window->detail()->currentScreen(), before);
    window->close();
}

TEST_F(MainWindowTest, NavigationRequestsReachTheOnlyWindow) {
    auto window = open(Tool::json);
    navigatorOf(*shared).navigate(Tool::regex);
    EXPECT_EQ(window->route().selection(), Tool::regex);
    const int token = window->route().homeFocusToken();
    navigatorOf(*shared).navigateHome();
    EXPECT_EQ(window->route().selection(), std::nullopt);
    EXPECT_EQ(window->route().homeFocusToken(), token + 1);
    // Home again: a new request still asks Home for the focus.
    navigatorOf(*shared).navigateHome();
    EXPECT_EQ(window->route().homeFocusToken(), token + 2);

    QSignalSpy commandBar(window.get(), &MainWindow::commandBarRequested);
    sessionOf(*shared).setCommandBarVisible(true);
    EXPECT_EQ(commandBar.count(), 1);
    EXPECT_FALSE(sessionOf(*shared).commandBarVisible()) << "the window takes the request";
    window->close();
}

TEST_F(MainWindowTest, AWindowWithItsOwnModelCarriesItsNumber) {
    const OwnedAppModel owned = makeAppModel(AppModelEnvironment{});
    AppModel& own = *owned;
    auto window = open(Tool::base64, &own, 2);
    EXPECT_EQ(window->titleSuffix(), QStringLiteral(" \u00B7 2"));
    EXPECT_EQ(sessionOf(*shared).keyWindowStates(), &own);
    EXPECT_EQ(window->chrome().titleView()->title(), QStringLiteral("Base64 \u00B7 2"));
    QTRY_COMPARE(window->windowTitle(), QStringLiteral("Base64 \u00B7 2"));
    window->close();
    EXPECT_EQ(sessionOf(*shared).keyWindowStates(), nullptr);
}

TEST_F(MainWindowTest, ScreensGetAStableSelectActionThatSelectsInTheirWindow) {
    auto window = open(Tool::json);
    const SelectToolAction first = window->selectToolAction();
    EXPECT_EQ(first, window->selectToolAction());
    EXPECT_NE(first, SelectToolAction::sharedNavigation());
    const int token = window->route().homeFocusToken();
    first(std::nullopt);
    EXPECT_EQ(window->route().selection(), std::nullopt);
    EXPECT_EQ(window->route().homeFocusToken(), token + 1) << "a screen asking for Home gives Home the focus";
    first(Tool::cron);
    EXPECT_EQ(window->route().selection(), Tool::cron);
    window->close();
}

TEST_F(MainWindowTest, TheToolbarFollowsTheSelection) {
    auto window = open();
    DetailToolbar* toolbar = window->toolbar();
    EXPECT_FALSE(toolbar->sampleButton()->isEnabled());
    EXPECT_FALSE(toolbar->historyButton()->isEnabled());
    EXPECT_FALSE(toolbar->moreButton()->isEnabled());
    EXPECT_TRUE(toolbar->searchButton()->isEnabled());
    window->select(Tool::json);
    EXPECT_TRUE(toolbar->moreButton()->isEnabled());
    EXPECT_EQ(toolbar->sampleButton()->isEnabled(), sample(Tool::json).has_value());
    EXPECT_EQ(toolbar->titleLabel()->title(), QStringLiteral("JSON Formatter"));
    EXPECT_EQ(toolbar->titleLabel()->toolTip(),
              QStringLiteral("JSON Formatter — ") + ToolRouter::subtitle(Tool::json));
    window->close();
}

TEST_F(MainWindowTest, TheLegacyMoreMenuNamesTheToolAndOffersTheInputLinkOnlyWhenItCarriesOne) {
    MainWindowSetup setup;
    setup.shared = shared.get();
    setup.states = shared.get();
    setup.seedTool = Tool::slugify;
    setup.defaults = defaults.get();
    setup.legacyChrome = true;
    MainWindow window(setup);
    window.setAttribute(Qt::WA_DeleteOnClose, false);
    window.select(Tool::slugify);
    QMenu* menu = window.toolbar()->moreMenu();
    const auto item = [menu](const QString& prefix) -> QAction* {
        for (QAction* action : menu->actions())
            if (action->text().startsWith(prefix)) return action;
        return nullptr;
    };
    const struct {
        QString input;
        bool offered;
    } cases[] = {
        {QString(), false},
        {QString(ShellChrome::linkInputLimit - 1, QLatin1Char('a')), true},
        {QString(ShellChrome::linkInputLimit, QLatin1Char('a')), false},
    };
    for (const auto& c : cases) {
        ToolInputRegistry::write(*shared, Tool::slugify, c.input);
        emit menu->aboutToShow();
        ASSERT_NE(item(QStringLiteral("Copy Link to ")), nullptr);
        EXPECT_EQ(item(QStringLiteral("Copy Link to "))->text(), QStringLiteral("Copy Link to Slug Generator"));
        EXPECT_EQ(item(QStringLiteral("Copy Link with Current Input"))->isVisible(), c.offered) << c.input.size();
    }
}

TEST_F(MainWindowTest, TheWindowTitleChangesOnceAfterABurst) {
    auto window = open();
    QTRY_COMPARE(window->windowTitle(), QStringLiteral("All Tools"));
    int changes = 0;
    QObject::connect(window.get(), &QWidget::windowTitleChanged, [&changes] { ++changes; });
    for (Tool tool : {Tool::json, Tool::base64, Tool::url, Tool::jwt, Tool::hash}) window->select(tool);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("All Tools"));
    QTRY_COMPARE(window->windowTitle(), QStringLiteral("Hash Generator"));
    EXPECT_EQ(changes, 1);
    window->close();
}

TEST_F(MainWindowTest, CtrlSlashShowsTheSidebarAndFocusesItsField) {
    auto window = open(Tool::json);
    window->activateWindow();
    window->setSidebarShown(false);
    EXPECT_FALSE(window->isSidebarShown());
    window->searchToolsAction()->trigger();
    EXPECT_TRUE(window->isSidebarShown());
    QTRY_VERIFY(window->sidebar()->searchField()->hasFocus());
    window->close();
}

TEST_F(MainWindowTest, TheSearchFieldSubmitsMovesAndClears) {
    auto window = open();
    NativeSearchField* field = window->sidebar()->searchField();
    field->setFocus();
    QTest::keyClicks(field, QStringLiteral("jwt"));
    EXPECT_EQ(window->sidebar()->searchText(), QStringLiteral("jwt"));
    QTest::keyClick(field, Qt::Key_Escape);
    EXPECT_EQ(window->sidebar()->searchText(), QString()) << "Escape clears a field with text";
    QTest::keyClick(field, Qt::Key_Down);
    EXPECT_EQ(window->route().selection(), Tool::json) << "Down moves the list's selection";
    QTest::keyClicks(field, QStringLiteral("jwt"));
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(window->route().selection(), Tool::jwt);
    EXPECT_EQ(field->text(), QString());
    window->close();
}

ToolScreenContext contextOf(AppModel& model) {
    ToolScreenContext context;
    context.states = &model;
    return context;
}

TEST(ToolDetailView, PlainRoutingBuildsAFreshScreenOnEverySwitch) {
    const OwnedAppModel owned = makeAppModel(AppModelEnvironment{});
    AppModel& model = *owned;
    ToolDetailView view(contextOf(model), 0);
    view.setTool(Tool::json);
    QPointer<QWidget> first = view.currentScreen();
    view.setTool(Tool::base64);
    view.setTool(Tool::json);
    EXPECT_NE(view.currentScreen(), first.data());
    EXPECT_EQ(view.mountedScreens().size(), 1);
}

bool gridShows(const HomeView& home, Tool tool) {
    for (const HomeGrid::Section& section : home.grid().sections)
        if (std::find(section.tools.begin(), section.tools.end(), tool) != section.tools.end()) return true;
    return false;
}

// Plain routing keeps its home grid between visits; each visit still looks
// like a newly built grid over the model as it is now.
TEST(ToolDetailView, PlainRoutingShowsTheSameHomeGridAsNewOnEachVisit) {
    const OwnedAppModel owned = makeAppModel(AppModelEnvironment{});
    AppModel& model = *owned;
    ToolDetailView view(contextOf(model), 0);
    view.resize(900, 700);
    static_cast<QWidget&>(view).show();
    view.setTool(std::nullopt);
    QPointer<HomeView> home = qobject_cast<HomeView*>(view.currentScreen());
    ASSERT_TRUE(home);
    ASSERT_TRUE(gridShows(*home, Tool::jwt));
    const auto fresh = home->focused();
    home->setQuery(QStringLiteral("json"));
    QKeyEvent right(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
    ASSERT_TRUE(home->handleGridKey(&right));
    ASSERT_NE(home->focused(), fresh);
    home->gridView()->verticalScrollBar()->setValue(home->gridView()->verticalScrollBar()->maximum());

    view.setTool(Tool::json);
    // Hidden while the tool shows, the grid still follows the layout.
    SidebarLayout layout = sidebarLayoutOf(model).layout();
    layout.setHidden(Tool::jwt, true);
    sidebarLayoutOf(model).setLayout(std::move(layout));
    view.setTool(std::nullopt);

    EXPECT_EQ(view.currentScreen(), home.data()) << "the grid is not built again";
    EXPECT_EQ(view.mountedScreens().size(), 1);
    EXPECT_TRUE(home->isVisible());
    EXPECT_TRUE(home->isEnabled());
    EXPECT_EQ(home->query(), QString()) << "no search left from the last visit";
    EXPECT_EQ(home->searchField()->text(), QString());
    EXPECT_EQ(home->focused(), fresh) << "the ring where a new grid puts it";
    EXPECT_EQ(home->gridView()->verticalScrollBar()->value(), 0);
    EXPECT_FALSE(gridShows(*home, Tool::jwt)) << "a tool hidden since the last visit is gone";

    // A tool screen is still built afresh beside it.
    view.setTool(Tool::json);
    QPointer<QWidget> json = view.currentScreen();
    view.setTool(Tool::base64);
    view.setTool(Tool::json);
    EXPECT_NE(view.currentScreen(), json.data());
    EXPECT_FALSE(home->isVisible());
}

TEST(ToolDetailView, KeptScreensStayMountedUntilTheTrim) {
    const OwnedAppModel owned = makeAppModel(AppModelEnvironment{});
    AppModel& model = *owned;
    ToolDetailView view(contextOf(model), 1);
    view.setTool(Tool::json);
    QPointer<QWidget> json = view.currentScreen();
    view.setTool(Tool::base64);
    EXPECT_EQ(view.mountedScreens().size(), 2);
    EXPECT_FALSE(json->isEnabled()) << "a hidden screen is inert";
    QTRY_COMPARE(view.mountedScreens().size(), 1);
    EXPECT_EQ(view.evictions(), 1);
    QTRY_VERIFY(json.isNull());

    // Capacity 2, A to B and back: A is the same screen, and the trim drops nothing.
    ToolDetailView two(contextOf(model), 2);
    two.setTool(Tool::json);
    QWidget* a = two.currentScreen();
    two.setTool(Tool::base64);
    two.setTool(Tool::json);
    EXPECT_EQ(two.currentScreen(), a);
    EXPECT_TRUE(a->isEnabled());
    processEventsFor(ToolDetailView::evictionDelayMs + 100);  // past the eviction delay
    EXPECT_EQ(two.evictions(), 0);
    EXPECT_EQ(two.mountedScreens().size(), 2);
}

TEST(ShellChrome, LinksCarryAnInputBelowTheLimitOnly) {
    const OwnedAppModel owned = makeAppModel(AppModelEnvironment{});
    AppModel& model = *owned;
    ShellChrome chrome;
    EXPECT_EQ(chrome.link(false), QString()) << "no tool, no link";
    chrome.update(Tool::jsonFlatten, &model, QString());
    EXPECT_EQ(chrome.link(true), QStringLiteral("tinkerdesk://open/jsonFlatten")) << "an empty input is left out";
    ToolInputRegistry::write(model, Tool::jsonFlatten, QString(ShellChrome::linkInputLimit - 1, QLatin1Char('a')));
    EXPECT_TRUE(chrome.link(true).contains(QStringLiteral("?input=")));
    ToolInputRegistry::write(model, Tool::jsonFlatten, QString(ShellChrome::linkInputLimit, QLatin1Char('a')));
    EXPECT_EQ(chrome.link(true), QStringLiteral("tinkerdesk://open/jsonFlatten"));
    EXPECT_EQ(chrome.link(false), QStringLiteral("tinkerdesk://open/jsonFlatten"));
}

TEST(ShellChrome, LoadSampleFillsEveryFieldOfTheScreen) {
    const OwnedAppModel owned = makeAppModel(AppModelEnvironment{});
    AppModel& model = *owned;
    ShellChrome chrome;
    chrome.update(Tool::regex, &model, QString());
    chrome.loadSample();
    EXPECT_FALSE(stateOf<RegexState>(model, Tool::regex).subject().isEmpty());
    EXPECT_FALSE(stateOf<RegexState>(model, Tool::regex).pattern().isEmpty()) << "the sample's pattern comes along with its text";
}

TEST(ShellChrome, FlagsAreAnnouncedOnlyWhenTheyChange) {
    ShellChrome chrome;
    QSignalSpy flags(&chrome, &ShellChrome::flagsChanged);
    chrome.update(std::nullopt, nullptr, QString());
    EXPECT_EQ(flags.count(), 0);
    chrome.update(Tool::json, nullptr, QString());
    chrome.update(Tool::json, nullptr, QString());
    EXPECT_EQ(flags.count(), 1);
    EXPECT_TRUE(chrome.hasTool());
    EXPECT_TRUE(chrome.hasHistory());
}

TEST(ShellChrome, HistoryIsOfferedForTheToolsThatKeepIt) {
    std::optional<Tool> packWithoutInput;
    for (const Tool tool : ToolPacks::tools())
        if (!packSpec(tool)->hasInput) packWithoutInput = tool;
    ASSERT_TRUE(packWithoutInput);
    const std::vector<std::pair<std::optional<Tool>, bool>> cases = {
        {std::nullopt, false}, {Tool::json, true},      {Tool::slugify, true},
        {Tool::uuid, false},   {Tool::password, false}, {*packWithoutInput, false},
    };
    for (const auto& [tool, offered] : cases) {
        ShellChrome chrome;
        chrome.update(tool, nullptr, QString());
        EXPECT_EQ(chrome.hasHistory(), offered) << (tool ? rawValue(*tool) : "home");
    }
}

}  // namespace
}  // namespace tinkerdesk
