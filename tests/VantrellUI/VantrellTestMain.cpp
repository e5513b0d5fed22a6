// One QApplication for every UI test, on the offscreen platform, with
// settings in a temporary folder so no test reads or writes a user's.

#include <gtest/gtest.h>

#include <QApplication>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdlib>
#include <optional>

#include "VantrellUI/VantrellStyle.h"

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QStandardPaths::setTestModeEnabled(true);
    // A death test's child runs this again and leaves by _exit, past the
    // folder's removal: it takes its parent's folder rather than leave one.
    constexpr const char* inheritedSettings = "VANTRELL_TEST_SETTINGS";
    std::optional<QTemporaryDir> settingsDir;
    QString settingsPath = QString::fromLocal8Bit(qgetenv(inheritedSettings));
    if (settingsPath.isEmpty()) {
        settingsDir.emplace();
        settingsPath = settingsDir->path();
        qputenv(inheritedSettings, settingsPath.toLocal8Bit());
    }
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsPath);
    QCoreApplication::setOrganizationName(QStringLiteral("Vantrell"));
    QCoreApplication::setApplicationName(QStringLiteral("VantrellUITests"));
    QApplication app(argc, argv);
    // The application's own style, so that what the tests measure is what
    // the application shows.
    vantrell::VantrellStyle::install();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
