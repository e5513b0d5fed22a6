// The editor's settings page: its controls write straight into the editor
// settings and follow changes made elsewhere.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QSpinBox>
#include <QTest>

#include "../ScreenSnapshotSupport.h"
#include "Tinkerdesk/Editor/EditorSettings.h"
#include "Tinkerdesk/Editor/EditorSettingsView.h"

namespace tinkerdesk {
namespace {

// Builds the settings page over the process-wide editor settings and checks both directions of the
// link: acting on a control must change the settings, and changing the settings must move the
// control. Because that settings object is shared, the fixture puts it into a known state before
// each test. The last test renders the page in a light and a dark look and samples the resulting
// images.
class EditorSettingsViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The reset goes before the setters, so that the values below are the ones each test
        // starts from. The size assertions count from this 12.
        EditorSettings::resetSharedForTesting();
        EditorSettings& settings = EditorSettings::shared();
        settings.setFontSize(12);
        settings.setFontFamily(QString());
        settings.setLineNumbers(LineNumberMode::formatAndConvert);
        settings.setWrap(true);
    }
    // Reads the item texts in index order, so a test can compare content and position at once. An
    // item without text comes back as an empty string.
    static QStringList items(const QComboBox* box) {
        QStringList list;
        for (int index = 0; index < box->count(); ++index) list << box->itemText(index);
        return list;
    }
};

TEST_F(EditorSettingsViewTest, FontListStartsWithTheSystemFontAndListsEachFamilyOnce) {
    EditorSettingsView view(EditorSettings::shared());
    EXPECT_EQ(items(view.fontPicker()), QStringList{EditorSettingsView::systemFontTitle});
    // A family named like the first item is not listed a second time.
    view.setFamilies({QStringLiteral("Fira Code"), EditorSettingsView::systemFontTitle, QStringLiteral("Hack")});
    // The empty entry takes an index of its own: system font 0, empty entry 1, Fira Code 2, Hack
    // 3.
    EXPECT_EQ(items(view.fontPicker()), (QStringList{EditorSettingsView::systemFontTitle, QString(),
                                                     QStringLiteral("Fira Code"), QStringLiteral("Hack")}));
    EXPECT_EQ(view.fontPicker()->currentIndex(), 0);

    // Emitting the signal takes the place of a user's pick; setting the index from code would not
    // emit activated.
    view.fontPicker()->activated(3);
    EXPECT_EQ(EditorSettings::shared().fontFamily(), QStringLiteral("Hack"));
    view.fontPicker()->activated(0);
    // The system font is stored as an empty family, not as the title shown in the list.
    EXPECT_TRUE(EditorSettings::shared().fontFamily().isEmpty());
    // A family that is not installed matches no item.
    EditorSettings::shared().setFontFamily(QStringLiteral("Not Installed Mono"));
    EXPECT_EQ(view.fontPicker()->currentIndex(), -1);
}

TEST_F(EditorSettingsViewTest, FamiliesAreListedWhenThePageIsFirstShown) {
    EditorSettingsView view(EditorSettings::shared());
    EXPECT_TRUE(view.families().isEmpty());
    // Showing the page is what fills the list, so the check for an empty one has to come before
    // this.
    view.show();
    EXPECT_EQ(view.families(), EditorSettings::monospacedFamilies());
}

TEST_F(EditorSettingsViewTest, SizeStepsWithinItsRangeAndFollowsTheMenuCommands) {
    EditorSettingsView view(EditorSettings::shared());
    QSpinBox* size = view.sizeStepper();
    EXPECT_EQ(size->text(), QStringLiteral("12 pt"));
    size->stepUp();
    EXPECT_EQ(EditorSettings::shared().fontSize(), 13);
    EditorSettings::shared().setFontSize(24);
    EXPECT_EQ(size->text(), QStringLiteral("24 pt"));
    // 24 is the upper end: the step leaves the size as it is. The step down from 9 below checks
    // the lower end the same way.
    size->stepUp();
    EXPECT_EQ(EditorSettings::shared().fontSize(), 24);
    EditorSettings::shared().makeActualSize();
    EXPECT_EQ(size->value(), 12);
    EditorSettings::shared().setFontSize(9);
    size->stepDown();
    EXPECT_EQ(EditorSettings::shared().fontSize(), 9);
    // The sample is drawn in the editor font.
    EXPECT_EQ(view.sample()->font(), EditorSettings::shared().font(1));
    EXPECT_EQ(view.sample()->accessibleName(), QStringLiteral("Font sample"));
}

TEST_F(EditorSettingsViewTest, LineNumbersAndWrapWriteTheGlobalSettingsAndClearPaneChoices) {
    EditorSettingsView view(EditorSettings::shared());
    EXPECT_EQ(items(view.lineNumbersPicker()), (QStringList{QStringLiteral("Format & Convert Tools"),
                                                            QStringLiteral("All Editors"), QStringLiteral("Off")}));
    // An override must exist first, or the check that picking a mode empties the overrides would
    // prove nothing.
    EditorSettings::shared().setLineNumberOverride(true, QStringLiteral("json/JSON input"));
    view.lineNumbersPicker()->activated(2);
    EXPECT_EQ(EditorSettings::shared().lineNumbers(), LineNumberMode::off);
    EXPECT_TRUE(EditorSettings::shared().lineNumberOverrides().empty());

    EXPECT_TRUE(view.wrapToggle()->isChecked());
    view.wrapToggle()->click();
    EXPECT_FALSE(EditorSettings::shared().wrap());
    // This change comes from the settings, so the box that the click cleared must tick itself
    // again.
    EditorSettings::shared().setWrap(true);
    EXPECT_TRUE(view.wrapToggle()->isChecked());
    EditorSettings::shared().setLineNumbers(LineNumberMode::all);
    EXPECT_EQ(view.lineNumbersPicker()->currentIndex(), 1);
}

TEST_F(EditorSettingsViewTest, SnapshotsInLightAndDark) {
    const QString folder = testing::snapshotFolder();
    EditorSettingsView view(EditorSettings::shared());
    view.setFamilies({QStringLiteral("Fira Code"), QStringLiteral("Hack")});
    const QSize size(480, 420);
    view.setFixedSize(size);
    tinkerdesk::testing::renderBothChecked(&view, size, QStringLiteral("editor-settings"), folder);
    const QImage light(folder + QStringLiteral("/editor-settings-light.png"));
    const QImage dark(folder + QStringLiteral("/editor-settings-dark.png"));
    // A missing or unreadable file gives a null image; stopping here keeps the pixel reads below
    // off it.
    ASSERT_FALSE(light.isNull());
    ASSERT_FALSE(dark.isNull());
    // Samples one pixel near the lower left corner, x 2 and y 416, and compares its grey value
    // with the middle of 0 to 255.
    EXPECT_GT(qGray(light.pixel(2, size.height() - 4)), 128);
    EXPECT_LT(qGray(dark.pixel(2, size.height() - 4)), 128);
}

}  // namespace
}  // namespace tinkerdesk
