/*
 * Shows that settings set during startup stay out of the ini file until a window draws its first
 * frame or is destroyed, and that without a window nothing is held back. The tests set a value,
 * let posted events run, then read the file's raw text, so they see what was written and not what
 * the settings object remembers.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QWidget>

#include <memory>

#include "../../EventLoopWaits.h"
#include "Tinkerdesk/Foundation/StartupWrites.h"
#include "VantrellUI/VantrellDefaults.h"

namespace tinkerdesk {
namespace {

// Members are destroyed in reverse order, so the settings object goes before the directory that
// holds its file.
struct StartupWritesFixture : ::testing::Test {
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("settings.ini"));
    vantrell::VantrellDefaults defaults{std::make_unique<QSettings>(path, QSettings::IniFormat)};

    QByteArray fileText() const {
        // A file not yet created reads as empty text, which is the normal case while writes are
        // held.
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

TEST_F(StartupWritesFixture, FirstValuesWaitForTheWindowsFirstFrameOrItsEnd) {
    // How the window ends the hold: it draws, or it goes without drawing.
    enum class End { drawn, closedUnshown };
    for (const End end : {End::drawn, End::closedUnshown}) {
        auto window = std::make_unique<QWidget>();
        window->resize(200, 100);
        holdSettingsWritesUntilFirstFrame(defaults, window.get());
        const QString key = end == End::drawn ? QStringLiteral("drawn") : QStringLiteral("closed");
        defaults.setValue(key, QStringLiteral("yes"));
        deliverPostedEvents();
        EXPECT_FALSE(fileText().contains(key.toUtf8())) << key.toStdString() << " written before the first frame";
        EXPECT_TRUE(defaults.holdsWrites());
        if (end == End::drawn) {
            window->show();
            ASSERT_TRUE(QTest::qWaitFor([&] { return !defaults.holdsWrites(); })) << "never released";
        } else {
            // The release is checked straight after the destruction, with no events delivered
            // between.
            window.reset();
            EXPECT_FALSE(defaults.holdsWrites());
        }
        EXPECT_TRUE(fileText().contains(key.toUtf8() + "=yes")) << key.toStdString();
    }
}

TEST_F(StartupWritesFixture, NoWindowHoldsNothing) {
    holdSettingsWritesUntilFirstFrame(defaults, nullptr);
    EXPECT_FALSE(defaults.holdsWrites());
    defaults.setValue(QStringLiteral("background"), QStringLiteral("yes"));
    deliverPostedEvents();
    EXPECT_TRUE(fileText().contains("background=yes"));
}

}  // namespace
}  // namespace tinkerdesk
