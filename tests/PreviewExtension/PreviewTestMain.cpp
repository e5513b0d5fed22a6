// One QApplication for every previewer test, on the offscreen platform, with
// settings and data folders in temporary places so no test reads a user's.

#include <gtest/gtest.h>

#include <QApplication>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdlib>

#include "VantrellUI/VantrellStyle.h"

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QTemporaryDir home;
    setenv("XDG_CONFIG_HOME", qPrintable(home.filePath(QStringLiteral("config"))), 1);
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    vantrell::VantrellStyle::install();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
