#pragma once
// For the tests that start the built program itself and drive it from
// outside: xdotool's answers, and a home of the program's own.

#include <QProcess>
#include <QProcessEnvironment>
#include <QSettings>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <optional>

namespace tinkerdesk::testing {

// What xdotool printed, trimmed; none when it failed or did not finish.
inline std::optional<QString> xdotool(const QStringList& arguments) {
    QProcess process;
    process.start(QStringLiteral("xdotool"), arguments);
    if (!process.waitForFinished(10000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return std::nullopt;
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

// The program's settings file in that home.
inline QString builtProgramSettingsFile(const QTemporaryDir& home) {
    return home.filePath(QStringLiteral("config/Vantrell/Tinkerdesk.conf"));
}

// The environment of a program whose home, settings, data and cache are
// the folder's, with the welcome window of a first launch already seen (it
// would take the focus and be one more window). Whether the settings were
// written is in `written`.
inline QProcessEnvironment builtProgramHome(const QTemporaryDir& home, bool& written) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home.path());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), home.filePath(QStringLiteral("cache")));
    QSettings settings(builtProgramSettingsFile(home), QSettings::IniFormat);
    settings.setValue(QStringLiteral("tinkerdesk.onboardingShown"), true);
    settings.sync();
    written = settings.status() == QSettings::NoError;
    return environment;
}

}  // namespace tinkerdesk::testing
