// The HTML preview on a real X server: the web engine is loaded only when
// the first preview shows, the page is drawn on screen, and the window it
// shows in stays the same X window.

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QOpenGLContext>
#include <QPixmap>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <QWindow>

#include <cstdlib>

#include "Tinkerdesk/HTMLPreview/HTMLPreviewState.h"
#include "Tinkerdesk/HTMLPreview/HTMLPreviewToolView.h"
#include "Tinkerdesk/HTMLPreview/SandboxedWebView.h"
#include "Tinkerdesk/HTMLPreview/WebEngineModule.h"

namespace tinkerdesk {
namespace {

constexpr int engineTimeoutMs = 30000;

// The colour of the preview's middle as the X server shows it.
QColor shownColour(const QWidget* widget) {
    const QPoint middle = widget->mapToGlobal(widget->rect().center());
    const QImage picture = widget->screen()->grabWindow(0, middle.x(), middle.y(), 1, 1).toImage();
    return picture.isNull() ? QColor() : picture.pixelColor(0, 0);
}

// Whether the engine's own window fills the view, as the X server has it.
bool fillsTheView(const SandboxedWebView* webView) {
    const QWidget* surface = webView->surfaceWidget();
    return surface && surface->windowHandle() && surface->windowHandle()->size() == webView->size();
}

TEST(HTMLPreviewX11, TheFirstPreviewLoadsTheEngineAndDraws) {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "not on the xcb platform";
    // The engine draws without a GPU here, as in the other preview tests.
    if (!std::getenv("QTWEBENGINE_CHROMIUM_FLAGS")) qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu");
    EXPECT_FALSE(WebEngineModule::isOpen()) << "the engine is loaded before any preview";

    HTMLPreviewState state;
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* screen = new HTMLPreviewToolView(state);
    layout->addWidget(screen);
    window.resize(900, 600);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const WId windowID = window.winId();
    ASSERT_TRUE(QTest::qWaitFor([screen] { return screen->firstFrameDrawn(); }, engineTimeoutMs));

    state.setInput(QStringLiteral("<html><body style=\"margin:0;background:#d00000\"></body></html>"));
    SandboxedWebView* webView = screen->webView();
    ASSERT_NE(webView, nullptr);
    ASSERT_TRUE(WebEngineModule::isOpen());
    ASSERT_NE(webView->view(), nullptr) << "the web engine module could not be opened";
    QSignalSpy finished(webView, &SandboxedWebView::loadFinished);
    ASSERT_TRUE(finished.wait(engineTimeoutMs));
    EXPECT_TRUE(finished.first().first().toBool());

    QWidget* surface = webView->surfaceWidget();
    ASSERT_NE(surface, nullptr);
    EXPECT_TRUE(QTest::qWaitFor(
        [surface] {
            const QColor colour = shownColour(surface);
            return colour.red() > 180 && colour.green() < 60 && colour.blue() < 60;
        },
        engineTimeoutMs))
        << "the page is not on screen: " << shownColour(surface).name().toStdString();
    EXPECT_TRUE(fillsTheView(webView)) << "the page shows in a corner of the view";
    EXPECT_EQ(window.winId(), windowID) << "the first preview made the window anew";
    EXPECT_EQ(window.windowHandle()->surfaceType(), QSurface::RasterSurface);
}

// A screen left without text makes its web view ahead; neither that nor the
// first text that takes it makes the window anew.
TEST(HTMLPreviewX11, TheViewMadeAheadKeepsTheWindowAndDraws) {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "not on the xcb platform";
    if (!std::getenv("QTWEBENGINE_CHROMIUM_FLAGS")) qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu");

    HTMLPreviewState state;
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* screen = new HTMLPreviewToolView(state);
    layout->addWidget(screen);
    window.resize(900, 600);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const WId windowID = window.winId();
    ASSERT_TRUE(QTest::qWaitFor([screen] { return screen->standbyView() != nullptr; }, engineTimeoutMs));
    EXPECT_EQ(window.winId(), windowID) << "the view made ahead made the window anew";
    // The shared context may be made on the pool; it is the GUI thread's.
    const QOpenGLContext* shared = QOpenGLContext::globalShareContext();
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(shared->thread(), QCoreApplication::instance()->thread());
    EXPECT_EQ(shared->shareGroup()->thread(), QCoreApplication::instance()->thread());

    state.setInput(QStringLiteral("<html><body style=\"margin:0;background:#0000d0\"></body></html>"));
    SandboxedWebView* webView = screen->webView();
    ASSERT_NE(webView, nullptr);
    QSignalSpy finished(webView, &SandboxedWebView::loadFinished);
    ASSERT_TRUE(finished.wait(engineTimeoutMs));
    QWidget* surface = webView->surfaceWidget();
    ASSERT_NE(surface, nullptr);
    EXPECT_TRUE(QTest::qWaitFor(
        [surface] {
            const QColor colour = shownColour(surface);
            return colour.blue() > 180 && colour.red() < 60 && colour.green() < 60;
        },
        engineTimeoutMs))
        << "the page is not on screen: " << shownColour(surface).name().toStdString();
    EXPECT_TRUE(fillsTheView(webView)) << "the view made ahead shows its page in a corner";
    EXPECT_EQ(window.winId(), windowID) << "the first text made the window anew";
    EXPECT_EQ(window.windowHandle()->surfaceType(), QSurface::RasterSurface);
}

}  // namespace
}  // namespace tinkerdesk
