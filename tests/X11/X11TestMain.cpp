// The tests that need a real X server: one QApplication on the xcb
// platform (CTest runs them under xvfb-run), with settings and the support
// folder in temporary places so no test reads or writes a user's.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdlib>

#include "VantrellUI/VantrellStyle.h"

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "xcb", 1);
    // The platform's accessibility bridge stays off until an assistive
    // technology turns accessibility on for the desktop; the alert tests
    // turn it on for this process only, leaving the desktop's setting alone.
    setenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1", 1);
    QTemporaryDir home;
    setenv("XDG_DATA_HOME", qPrintable(home.filePath(QStringLiteral("data"))), 1);
    setenv("XDG_CONFIG_HOME", qPrintable(home.filePath(QStringLiteral("config"))), 1);
    QStandardPaths::setTestModeEnabled(true);
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, home.filePath(QStringLiteral("settings")));
    QCoreApplication::setOrganizationName(QStringLiteral("Vantrell"));
    QCoreApplication::setApplicationName(QStringLiteral("TinkerdeskX11Tests"));
    QApplication app(argc, argv);
    vantrell::VantrellStyle::install();
    // Asking the accessibility bus for its address starts it on the private
    // session bus (where at-spi2-core is installed); the platform's bridge
    // then connects to it, so the alert test can see what would be announced.
    QDBusConnection::sessionBus().call(QDBusMessage::createMethodCall(
        QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"), QStringLiteral("org.a11y.Bus"),
        QStringLiteral("GetAddress")));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
