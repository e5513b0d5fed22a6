// One QApplication for every application test, on the offscreen platform,
// with settings and the support folder in temporary places so no test reads
// or writes a user's.

#include <gtest/gtest.h>

#include <QApplication>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdlib>

#include <unistd.h>

#include "Tinkerdesk/Core/UserScriptService.h"
#include "Tinkerdesk/FileOpening/FileOpenRouting.h"
#include "VantrellUI/VantrellStyle.h"

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QTemporaryDir home;
    setenv("XDG_DATA_HOME", qPrintable(home.filePath(QStringLiteral("data"))), 1);
    setenv("XDG_CONFIG_HOME", qPrintable(home.filePath(QStringLiteral("config"))), 1);
    QStandardPaths::setTestModeEnabled(true);
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, home.filePath(QStringLiteral("settings")));
    QCoreApplication::setOrganizationName(QStringLiteral("Vantrell"));
    QCoreApplication::setApplicationName(QStringLiteral("TinkerdeskTests"));
    // The preview's web engine draws without a GPU here (its module turns
    // off its sandbox for root, as CI runs, when it is loaded).
    if (!std::getenv("QTWEBENGINE_CHROMIUM_FLAGS")) setenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu", 1);
    QApplication app(argc, argv);
    // The application's own style, so that what the tests measure is what
    // the application shows.
    vantrell::VantrellStyle::install();
    // As the program does at its start: files that are not text, loaded
    // into an editor, go to the tools.
    tinkerdesk::EditorFileCommands::setBinaryFileRoute(&tinkerdesk::EditorFileCommands::routeBinaryFile);
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    // The shared model's script load may still be writing the samples into
    // the temporary home, which would outlive its removal.
    tinkerdesk::UserScriptService::waitForScriptLoads();
    return result;
}
