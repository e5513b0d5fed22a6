// The X11 route of the screen capture against a real X server: another
// program shows a code, the reader's windows hide, every screen is grabbed
// and frozen under the overlays, a drag over the code takes it and the code
// is read. Runs only on the xcb platform with ImageMagick's `display` (run
// the test binary under Xvfb with QT_QPA_PLATFORM=xcb); skipped otherwise.

#include <QApplication>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include "../../EventLoopWaits.h"
#include "Tinkerdesk/QR/QRScreenCapture.h"
#include "TinkerdeskKit/QR/QRDecoder.h"

namespace tinkerdesk {
namespace {

bool darkPixelsAt(const QRect& area) {
    const QImage screen = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
    if (screen.isNull()) return false;
    for (int y = area.top(); y < area.bottom() && y < screen.height(); y += 4)
        for (int x = area.left(); x < area.right() && x < screen.width(); x += 4)
            if (qGray(screen.pixel(x, y)) < 60) return true;
    return false;
}

CaptureOverlay* shownOverlay() {
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* overlay = qobject_cast<CaptureOverlay*>(window); overlay && overlay->isVisible()) return overlay;
    return nullptr;
}

TEST(QRReaderX11Capture, ADragOverACodeOnScreenReadsIt) {
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "needs an X server (QT_QPA_PLATFORM=xcb under Xvfb)";
    if (QStandardPaths::findExecutable(QStringLiteral("display")).isEmpty())
        GTEST_SKIP() << "needs ImageMagick's display to show a code";
    QProcess viewer;
    viewer.start(QStringLiteral("display"), {QStringLiteral("-geometry"), QStringLiteral("+40+40"),
                                             QStringLiteral("-resize"), QStringLiteral("300%"),
                                             QStringLiteral(TINKERDESK_FIXTURES "/qr/level-M.png")});
    ASSERT_TRUE(viewer.waitForStarted(10000));
    QTRY_VERIFY_WITH_TIMEOUT(darkPixelsAt(QRect(40, 40, 444, 444)), 15000);

    QWidget own;  // the application's window, which must not be in the picture
    own.setGeometry(0, 0, 200, 200);
    own.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&own));

    X11ScreenCapture capture;
    std::optional<ScreenCaptureOutcome> outcome;
    capture.capture([&](ScreenCaptureOutcome o) { outcome = std::move(o); });
    EXPECT_FALSE(own.isVisible()) << "the windows hide first";
    QTRY_VERIFY_WITH_TIMEOUT(shownOverlay() != nullptr, 10000);
    CaptureOverlay* overlay = shownOverlay();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(overlay));
    QTest::mousePress(overlay, Qt::LeftButton, {}, QPoint(20, 20));
    QTest::mouseMove(overlay, QPoint(300, 300));
    QTest::mouseRelease(overlay, Qt::LeftButton, {}, QPoint(520, 520));
    QTRY_VERIFY_WITH_TIMEOUT(outcome.has_value(), 10000);
    EXPECT_TRUE(own.isVisible()) << "and come back";
    ASSERT_EQ(outcome->kind, ScreenCaptureOutcome::Kind::image);
    const auto codes = QRDecoder::decodeData(outcome->png);
    ASSERT_TRUE(codes) << codes.error().localizedDescription();
    ASSERT_EQ(codes->size(), 1u);
    EXPECT_EQ((*codes)[0].payload, "https://example.com/level-M");

    // Escape cancels and still brings the window back.
    outcome.reset();
    capture.capture([&](ScreenCaptureOutcome o) { outcome = std::move(o); });
    QTRY_VERIFY_WITH_TIMEOUT(shownOverlay() != nullptr, 10000);
    QTest::keyClick(shownOverlay(), Qt::Key_Escape);
    QTRY_VERIFY_WITH_TIMEOUT(outcome.has_value(), 10000);
    EXPECT_EQ(outcome->kind, ScreenCaptureOutcome::Kind::cancelled);
    EXPECT_TRUE(own.isVisible());

    viewer.kill();
    viewer.waitForFinished(5000);
}

}  // namespace
}  // namespace tinkerdesk
