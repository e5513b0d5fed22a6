#pragma once
// What the Misc pack's screen tests share: a settings store of their own,
// and the zone and locale pinned for the test's length, so that no test
// depends on the machine it runs on.

#include <QByteArray>
#include <QLocale>
#include <QSettings>
#include <QTemporaryDir>

#include <memory>

#include "VantrellUI/VantrellDefaults.h"

namespace tinkerdesk::testing {

struct MiscStore {
    QTemporaryDir dir;
    std::unique_ptr<vantrell::VantrellDefaults> defaults = std::make_unique<vantrell::VantrellDefaults>(
        std::make_unique<QSettings>(dir.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat));
};

struct PinnedZoneAndLocale {
    QByteArray previousZone = qgetenv("TZ");
    bool hadZone = qEnvironmentVariableIsSet("TZ");
    QLocale previousLocale;

    explicit PinnedZoneAndLocale(const char* zone = "UTC") {
        qputenv("TZ", zone);
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }
    ~PinnedZoneAndLocale() {
        if (hadZone)
            qputenv("TZ", previousZone);
        else
            qunsetenv("TZ");
        QLocale::setDefault(previousLocale);
    }
};

}  // namespace tinkerdesk::testing
