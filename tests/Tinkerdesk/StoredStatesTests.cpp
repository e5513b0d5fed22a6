// A settings file written by an earlier version of the application: every
// tool state and model setting it holds must come back under the same keys,
// whichever way the model keeps its states.

#include <gtest/gtest.h>

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include "Tinkerdesk/AppModel.h"
#include "Tinkerdesk/Core/ModelStates.h"
#include "Tinkerdesk/JSONFormatter/JSONState.h"
#include "VantrellUI/VantrellDefaults.h"

#include "ModelEnvironment.h"

namespace tinkerdesk {
namespace {

TEST(StoredStates, SettingsOfTheEarlierVersionAreRestored) {
    // A copy, so that the model's writes never touch the fixture.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    struct WritesEnded {
        ~WritesEnded() { testing::waitForSupportFolderWrites(); }
    } writesEnded;
    const QString path = dir.filePath(QStringLiteral("settings.ini"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(TINKERDESK_FIXTURES "/settings/earlier-version.ini"), path));
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    vantrell::VantrellDefaults defaults(std::make_unique<QSettings>(path, QSettings::IniFormat));
    AppModel model(AppModelEnvironment{&defaults, std::filesystem::path(dir.filePath(QStringLiteral("support")).toStdString())});

    EXPECT_EQ(model.selection(), Tool::cron);
    EXPECT_EQ(model.layout().pinned, (std::vector<Tool>{Tool::cron, Tool::jwt}));
    EXPECT_EQ(model.layout().hidden, (std::set<Tool>{Tool::lorem}));

    const JSONState& json = stateOf<JSONState>(model, Tool::json);
    EXPECT_EQ(json.parsing(), JSONParsingMode::strict);
    EXPECT_EQ(json.nonFinite(), JSONNonFiniteStyle::null);
    EXPECT_EQ(json.outputView(), JSONState::OutputView::tree);
    EXPECT_EQ(json.filterKind(), JSONFilterKind::jsonPath);
    EXPECT_TRUE(json.rawOutput());
    EXPECT_EQ(json.pathNotation(), JSONPathNotation::jq);
}

}  // namespace
}  // namespace tinkerdesk
