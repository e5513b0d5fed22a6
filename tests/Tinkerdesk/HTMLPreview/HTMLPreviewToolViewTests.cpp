/*
 * Drives the HTML preview screen as the router builds it, from the empty hint through a running
 * web engine to copies opened in a browser. Text and switches go through the model's state or the
 * menu actions, and the tests watch which web view results. webView() is the view that holds the
 * current text, standbyView() one made ahead for the next text, and the first drawn frame comes
 * before either. Tests that need a running page skip where the engine can't run, and the browser
 * tests replace the real opener with their own function.
 */
#include "Tinkerdesk/HTMLPreview/HTMLPreviewToolView.h"

#include <QAction>
#include <QLabel>
#include <QPointer>
#include <QRegularExpression>
#include <QStackedLayout>
#include <QWebEnginePage>

#include <fstream>
#include <iterator>

#include "../TextToolScreenTestSupport.h"
#include "EngineTestSupport.h"
#include "Tinkerdesk/Chrome/ChromeMenuButton.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/Chrome/StatusChips.h"
#include "Tinkerdesk/Panes/ToolPanes.h"
#include "Tinkerdesk/HTMLPreview/SandboxedWebView.h"
#include "Tinkerdesk/HTMLPreview/WebEngineModule.h"
#include "Tinkerdesk/LiveCompute/BackgroundRelease.h"

namespace tinkerdesk {
namespace {

namespace fs = std::filesystem;
using testing::RoutedScreen;

// An upper bound and not a pause: the waits that use it poll and go on as soon as their condition
// holds.
constexpr int engineTimeoutMs = 20000;

TEST(HTMLPreviewToolView, TheRouterShowsItOverTheModelsStateWithTheHint) {
    RoutedScreen<HTMLPreviewToolView> f(Tool::htmlPreview);
    ASSERT_NE(f.screen, nullptr);
    HTMLPreviewToolView& screen = *f.screen;
    EXPECT_EQ(&screen.state(), &stateOf<HTMLPreviewState>(*f.model, Tool::htmlPreview));
    EXPECT_EQ(screen.inputPane()->title(), QStringLiteral("HTML"));
    EXPECT_EQ(screen.inputPane()->name(), QStringLiteral("HTML input"));
    EXPECT_EQ(screen.previewHeader()->title(), QStringLiteral("Preview"));
    EXPECT_EQ(screen.previewHeader()->detail(), QStringLiteral("offline \u00B7 no scripts"));
    EXPECT_EQ(screen.permissionsButton()->leadingSymbol(), QStringLiteral("lock"));
    EXPECT_EQ(screen.permissionsButton()->text(), QStringLiteral("Permissions"));
    EXPECT_FALSE(screen.openInBrowserButton()->isEnabled()) << "nothing to open";
    EXPECT_EQ(screen.emptyHint()->text(), QStringLiteral("Paste or type HTML to preview it"));
    EXPECT_EQ(screen.emptyHint()->symbol(), QStringLiteral("safari"));
    stateOf<HTMLPreviewState>(*f.model, Tool::htmlPreview).setInput(QStringLiteral("<p>x</p>"));
    EXPECT_TRUE(screen.openInBrowserButton()->isEnabled());
    // Opening depends on the text alone, so the button has to go back to disabled once the input
    // is empty again. This also leaves the screen without a text for the engine checks below.
    stateOf<HTMLPreviewState>(*f.model, Tool::htmlPreview).setInput(QString());
    EXPECT_FALSE(screen.openInBrowserButton()->isEnabled());

    screen.show();
    ASSERT_TRUE(waitUntilShown(&screen));
    QTRY_VERIFY_WITH_TIMEOUT(screen.firstFrameDrawn(), engineTimeoutMs);
    EXPECT_EQ(screen.webView(), nullptr) << "no engine while there is nothing to preview";
    EXPECT_TRUE(screen.emptyHint()->isVisible());

    screen.allowNetworkAction()->trigger();
    EXPECT_TRUE(stateOf<HTMLPreviewState>(*f.model, Tool::htmlPreview).allowNetwork());
    EXPECT_EQ(screen.previewHeader()->detail(), QStringLiteral("network on \u00B7 no scripts"));
    EXPECT_EQ(screen.permissionsButton()->leadingSymbol(), QStringLiteral("lock.open"));
    // Network goes off again before scripts go on, so that the open lock further down is caused by
    // the scripts switch alone.
    screen.allowNetworkAction()->trigger();
    screen.allowJavaScriptAction()->trigger();
    EXPECT_TRUE(stateOf<HTMLPreviewState>(*f.model, Tool::htmlPreview).allowJavaScript());
    EXPECT_FALSE(stateOf<HTMLPreviewState>(*f.model, Tool::htmlPreview).allowNetwork());
    EXPECT_EQ(screen.previewHeader()->detail(), QStringLiteral("offline \u00B7 scripts on"));
    EXPECT_EQ(screen.permissionsButton()->leadingSymbol(), QStringLiteral("lock.open"));

    EXPECT_EQ(screen.webView(), nullptr) << "the switches alone start no engine";
}

// Renderer names as Mesa and the vendors' drivers give them: a processor's
// renderer composes without OpenGL, a graphics processor's keeps it, even
// one whose name carries the compiler Mesa builds its shaders with.
TEST(HTMLPreviewToolView, OnlyAProcessorsRendererComposesWithoutOpenGL) {
    // The word LLVM alone decides nothing: the Radeon name contains it and keeps OpenGL. The virgl
    // row counts as software through the LLVMPIPE inside it, written in capitals, so letter case
    // must not matter. An empty name is taken as software too.
    const struct {
        const char* renderer;
        bool software;
    } cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Software Rasterizer", true},
        {"Mesa X11 swrast", true},
        {"", true},
        {"AMD Radeon RX 580 Series (polaris10, LLVM 15.0.6, DRM 3.49, 6.1.0-18-amd64)", false},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"NVIDIA GeForce RTX 3060/PCIe/SSE2", false},
        {"virgl (LLVMPIPE (LLVM 15.0.6, 256 bits))", true},
    };
    for (const auto& c : cases) EXPECT_EQ(WebEngineModule::isSoftwareRenderer(c.renderer), c.software) << c.renderer;
}

TEST(HTMLPreviewToolView, AShownScreenReadiesTheEngineBeforeTheFirstTextWithoutAPage) {
    TINKERDESK_SKIP_WITHOUT_ENGINE();
    RoutedScreen<HTMLPreviewToolView> f(Tool::htmlPreview);
    HTMLPreviewToolView& screen = *f.screen;
    EXPECT_FALSE(screen.engineReadied());
    screen.show();
    ASSERT_TRUE(waitUntilShown(&screen));
    // Showing the window is not enough: the engine is readied after the first frame, so the frame
    // is awaited first and the engine after it, each with its own time limit.
    QTRY_VERIFY_WITH_TIMEOUT(screen.firstFrameDrawn(), engineTimeoutMs);
    QTRY_VERIFY_WITH_TIMEOUT(screen.engineReadied(), engineTimeoutMs);
    EXPECT_TRUE(WebEngineModule::isOpen());
    EXPECT_EQ(screen.webView(), nullptr) << "a page waits for a text";

    stateOf<HTMLPreviewState>(*f.model, Tool::htmlPreview).setInput(QStringLiteral("<p>x</p>"));
    // Read without any wait, so the view has to exist by the time setInput returns.
    ASSERT_NE(screen.webView(), nullptr);
    EXPECT_NE(screen.webView()->view(), nullptr);
}

// The next text of an idle screen takes the web view made ahead for it
// (after the first frame, after a clear), unless the JavaScript switch
// changed since: a view runs scripts only as it was made.
TEST(HTMLPreviewToolView, AnIdleScreenMakesTheNextTextsViewAhead) {
    TINKERDESK_SKIP_WITHOUT_ENGINE();
    // The first pass leaves the switches alone and the second allows scripts before the text
    // arrives. A view can't change its script setting, so the first pass must reuse the waiting
    // view and the second must replace it.
    for (const bool switchScripts : {false, true}) {
        SCOPED_TRACE(switchScripts ? "scripts allowed before the text" : "switches untouched");
        RoutedScreen<HTMLPreviewToolView> f(Tool::htmlPreview);
        HTMLPreviewToolView& screen = *f.screen;
        HTMLPreviewState& state = stateOf<HTMLPreviewState>(*f.model, Tool::htmlPreview);
        EXPECT_EQ(screen.standbyView(), nullptr) << "nothing before the first frame";
        screen.resize(900, 560);
        screen.show();
        ASSERT_TRUE(waitUntilShown(&screen));
        QTRY_VERIFY_WITH_TIMEOUT(screen.standbyView() != nullptr, engineTimeoutMs);
        // A QPointer turns null when its object is destroyed. The checks below rely on that to
        // tell a view that was thrown away from one that was taken over, which a raw pointer could
        // not show.
        const QPointer<SandboxedWebView> standby = screen.standbyView();
        EXPECT_FALSE(standby->allowsJavaScript());
        EXPECT_NE(standby->view(), nullptr);
        EXPECT_EQ(screen.webView(), nullptr);
        EXPECT_TRUE(screen.emptyHint()->isVisible()) << "the view made ahead stays out of sight";
        EXPECT_FALSE(standby->isVisible());
        EXPECT_EQ(standby->coordinator().loads(), 0) << "its page loads nothing before a text";

        if (switchScripts) screen.allowJavaScriptAction()->trigger();
        // The title tells whether the script ran: it stays "first" with scripts off and becomes
        // "ran" with scripts on.
        state.setInput(QStringLiteral("<title>first</title><script>document.title = 'ran';</script>"));
        SandboxedWebView* shown = screen.webView();
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(screen.standbyView(), nullptr);
        EXPECT_EQ(shown->allowsJavaScript(), switchScripts);
        if (switchScripts)
            EXPECT_TRUE(standby.isNull()) << "a view for the other switch goes";
        else
            EXPECT_EQ(shown, standby.data()) << "the first text takes the view made ahead";
        // Its page starts with the load while it is hidden; the first show
        // comes a turn later, the hint gone meanwhile.
        EXPECT_FALSE(shown->isVisible()) << "shown before its first load was sent";
        EXPECT_FALSE(screen.emptyHint()->isVisible());
        // The view becomes visible from the event loop, so this has to be a wait, while the checks
        // just above must run before events are processed again.
        QTRY_VERIFY_WITH_TIMEOUT(shown->isVisible(), engineTimeoutMs);
        EXPECT_EQ(shown->coordinator().loads(), 1);
        QTRY_COMPARE_WITH_TIMEOUT(shown->page()->title(), switchScripts ? QStringLiteral("ran") : QStringLiteral("first"),
                                  engineTimeoutMs);
        // Counted again after the title has arrived, because a second load caused by showing the
        // view would not have been visible before.
        EXPECT_EQ(shown->coordinator().loads(), 1);
        EXPECT_FALSE(screen.emptyHint()->isVisible());

        const QPointer<SandboxedWebView> cleared = shown;
        state.setInput(QString());
        // The view is destroyed some time after the input is cleared, so its end is awaited before
        // looking for the next standby view.
        QTRY_VERIFY_WITH_TIMEOUT(cleared.isNull(), engineTimeoutMs);
        QTRY_VERIFY_WITH_TIMEOUT(screen.standbyView() != nullptr, engineTimeoutMs);
        // The new standby view follows the switch as it is now and not its starting value: in the
        // second pass scripts are still allowed, so this view allows them as well.
        EXPECT_EQ(screen.standbyView()->allowsJavaScript(), switchScripts);
        EXPECT_EQ(screen.standbyView()->coordinator().loads(), 0);
        EXPECT_TRUE(screen.emptyHint()->isVisible());

        const QPointer<SandboxedWebView> before = screen.standbyView();
        screen.allowJavaScriptAction()->trigger();
        // No wait here: the outdated view has to be gone when the action returns, so that a text
        // set right afterwards can't land in a view with the wrong script setting. Its replacement
        // may come later.
        EXPECT_TRUE(before.isNull()) << "the switch changed while the input was empty";
        QTRY_VERIFY_WITH_TIMEOUT(screen.standbyView() != nullptr, engineTimeoutMs);
        EXPECT_EQ(screen.standbyView()->allowsJavaScript(), !switchScripts);
        const QPointer<SandboxedWebView> ahead = screen.standbyView();
        state.setInput(QStringLiteral("<title>again</title>"));
        EXPECT_EQ(screen.webView(), ahead.data());
        QTRY_COMPARE_WITH_TIMEOUT(screen.webView()->page()->title(), QStringLiteral("again"), engineTimeoutMs);
    }
}

// Both pictures are taken with an empty input, so they show the hint and the header and not a
// rendered page. The second differs by the network switch alone.
TEST(HTMLPreviewToolView, Snapshots) {
    RoutedScreen<HTMLPreviewToolView> f(Tool::htmlPreview);
    testing::snapshotBoth(f.widget.get(), QStringLiteral("html-preview-empty"));
    stateOf<HTMLPreviewState>(*f.model, Tool::htmlPreview).setAllowNetwork(true);
    testing::snapshotBoth(f.widget.get(), QStringLiteral("html-preview-network-on"));
}

std::string contentOf(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(HTMLPreviewToolView, OpenInBrowserWritesANewPrivateCopyEachTime) {
    QTemporaryDir temporary;
    const fs::path folder = fs::path(temporary.path().toStdString()) / "Tinkerdesk Preview";
    RoutedScreen<HTMLPreviewToolView> f(Tool::htmlPreview);
    QList<QUrl> opened;
    // The first function names the folder for the copy and the second receives the finished file.
    // Recording the address in place of opening it keeps the test from starting a browser, and
    // returning true reports that the file was opened.
    f.screen->setCopyTarget({[&] { return std::optional(folder); },
                             [&](const QUrl& file) {
                                 opened << file;
                                 return true;
                             }});
    const QString html = QStringLiteral("<!DOCTYPE html><img src=\"https://example.com/a.png\"><script>1</script>");
    stateOf<HTMLPreviewState>(*f.model, Tool::htmlPreview).setInput(html);
    // Two clicks on an unchanged text must give two files. The image address and the script in the
    // HTML have to reach the copy as typed, since the preview's own limits must not be written
    // into the user's text.
    f.screen->openInBrowserButton()->click();
    f.screen->openInBrowserButton()->click();
    ASSERT_EQ(opened.size(), 2);
    EXPECT_NE(opened[0], opened[1]);
    const QRegularExpression name(QStringLiteral("^preview-[0-9A-F]{8}\\.html$"));
    for (const QUrl& file : opened) {
        ASSERT_TRUE(file.isLocalFile());
        const fs::path path = file.toLocalFile().toStdString();
        EXPECT_EQ(path.parent_path(), folder);
        EXPECT_TRUE(name.match(QString::fromStdString(path.filename().string())).hasMatch()) << path;
        EXPECT_EQ(contentOf(path), html.toUtf8().toStdString()) << "the user's HTML unchanged";
    }
}

TEST(HTMLPreviewToolView, OpenInBrowserRefusesAFolderItCannotTrust) {
    QTemporaryDir temporary;
    const fs::path root = temporary.path().toStdString();
    const fs::path elsewhere = root / "elsewhere";
    fs::create_directory(elsewhere);
    const fs::path folder = root / "Tinkerdesk Preview";
    // The link points to a folder that could be written to, so only the check of the folder itself
    // can stop the copy.
    fs::create_directory_symlink(elsewhere, folder);
    RoutedScreen<HTMLPreviewToolView> f(Tool::htmlPreview);
    int opens = 0;
    f.screen->setCopyTarget({[&] { return std::optional(folder); },
                             [&](const QUrl&) {
                                 ++opens;
                                 return true;
                             }});
    stateOf<HTMLPreviewState>(*f.model, Tool::htmlPreview).setInput(QStringLiteral("<p>x</p>"));
    // Called directly and not through the button, because the missing result is what reports the
    // refusal. The opener must not have run either, as it would have been given a file that does
    // not exist.
    EXPECT_EQ(f.screen->openInBrowser(), std::nullopt);
    EXPECT_EQ(opens, 0) << "no partial open";
    EXPECT_TRUE(fs::is_empty(elsewhere));
}

TEST(HTMLPreviewToolView, TheEngineStartsAfterTheFirstFrameAndAScriptRunsOnceAllowed) {
    TINKERDESK_SKIP_WITHOUT_ENGINE();
    RoutedScreen<HTMLPreviewToolView> f(Tool::htmlPreview);
    HTMLPreviewToolView& screen = *f.screen;
    // The text is set before the screen is shown, so the first view is made for a waiting text and
    // not taken from a standby. The other tests with an engine set theirs after the first frame.
    stateOf<HTMLPreviewState>(*f.model, Tool::htmlPreview).setInput(
        QStringLiteral("<title>static</title><p>text</p><script>document.title = 'ran';</script>"));
    EXPECT_EQ(screen.webView(), nullptr) << "the engine waits for the first frame";
    screen.resize(900, 560);
    screen.show();
    QTRY_VERIFY_WITH_TIMEOUT(screen.webView() != nullptr, engineTimeoutMs);
    SandboxedWebView* first = screen.webView();
    EXPECT_FALSE(first->allowsJavaScript());
    // The served document comes first and the title follows from it. Waiting for them one after
    // the other shows whether a failure lies in serving the page or in rendering it.
    QTRY_COMPARE_WITH_TIMEOUT(first->documentsServed(), 1, engineTimeoutMs);
    QTRY_COMPARE_WITH_TIMEOUT(first->page()->title(), QStringLiteral("static"), engineTimeoutMs);
    EXPECT_FALSE(screen.emptyHint()->isVisible());

    // Allowing scripts replaces the view, so the pointer to the first one must not be used from
    // here on. The new view is fetched again and has to load the same text without any further
    // edit.
    screen.allowJavaScriptAction()->trigger();
    SandboxedWebView* second = screen.webView();
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(second->allowsJavaScript());
    QTRY_COMPARE_WITH_TIMEOUT(second->page()->title(), QStringLiteral("ran"), engineTimeoutMs);
    EXPECT_EQ(second->coordinator().loads(), 1) << "the new view loads at once";

    const QPointer<SandboxedWebView> cleared = second;
    // Work left over from the replaced view could cause a trim of its own. Releases are finished,
    // the quiet period is allowed to pass with 300 ms to spare, and releases are finished once
    // more, so that the count taken next is a settled baseline.
    waitForBackgroundReleases();
    processEventsFor(int(releaseTrimQuietPeriod.count()) + 300);
    waitForBackgroundReleases();
    const int trimsBefore = backgroundTrimCount();
    stateOf<HTMLPreviewState>(*f.model, Tool::htmlPreview).setInput(QString());
    EXPECT_TRUE(screen.emptyHint()->isVisible());
    EXPECT_FALSE(screen.openInBrowserButton()->isEnabled());
    // The cleared input's page goes with its view, which held what the
    // engine kept of it for as long as the screen lived; a new text makes
    // a new view.
    EXPECT_EQ(screen.webView(), nullptr);
    // The screen lets go of the view at once, as the line above shows, but the object itself is
    // destroyed from the event loop, so this has to wait.
    QTRY_VERIFY_WITH_TIMEOUT(cleared.isNull(), engineTimeoutMs);
    // What the engine let go of with it goes back to the system once the
    // process is quiet, as a freed result does.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            // Each poll first finishes the releases still running in the background, since the
            // trim comes after them. Five quiet periods are allowed for the count to rise.
            waitForBackgroundReleases();
            return backgroundTrimCount() > trimsBefore;
        },
        int(releaseTrimQuietPeriod.count()) * 5));
    // The text was there at the first frame, so this screen never readied
    // the engine itself: the next text's view is made ahead all the same.
    QTRY_VERIFY_WITH_TIMEOUT(screen.standbyView() != nullptr, engineTimeoutMs);
    const QPointer<SandboxedWebView> ahead = screen.standbyView();
    stateOf<HTMLPreviewState>(*f.model, Tool::htmlPreview).setInput(QStringLiteral("<title>again</title>"));
    ASSERT_NE(screen.webView(), nullptr);
    EXPECT_EQ(screen.webView(), ahead.data());
    // The switch was never turned back, so the view made ahead has to carry the script permission
    // although it was created after the input was cleared.
    EXPECT_TRUE(screen.webView()->allowsJavaScript());
    QTRY_COMPARE_WITH_TIMEOUT(screen.webView()->page()->title(), QStringLiteral("again"), engineTimeoutMs);
    EXPECT_FALSE(screen.emptyHint()->isVisible());
}

}  // namespace
}  // namespace tinkerdesk
