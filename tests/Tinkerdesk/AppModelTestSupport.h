#pragma once
// A settings store and a support folder of a test's own, so that models made
// in one test never see another test's settings or files.

#include <QSettings>
#include <QTemporaryDir>

#include <filesystem>
#include <memory>

#include "../EventLoopWaits.h"
#include "Tinkerdesk/AppModel.h"
#include "VantrellUI/VantrellDefaults.h"

namespace tinkerdesk::testing {

struct ModelEnvironment {
    QTemporaryDir dir;
    std::unique_ptr<vantrell::VantrellDefaults> defaults = std::make_unique<vantrell::VantrellDefaults>(
        std::make_unique<QSettings>(dir.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat));

    std::filesystem::path supportFolder() const { return std::filesystem::path(dir.filePath(QStringLiteral("support")).toStdString()); }
    AppModelEnvironment environment() const { return {defaults.get(), supportFolder()}; }
    std::unique_ptr<AppModel> makeModel() const { return std::make_unique<AppModel>(environment()); }
};

}  // namespace tinkerdesk::testing
