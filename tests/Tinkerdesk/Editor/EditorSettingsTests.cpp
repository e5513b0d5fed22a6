// The shared editor settings: reading and writing every key with its
// fallbacks, fonts per scale, overrides and pane keys, the zoom keys and the
// recent-files list.

#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QFontInfo>
#include <QKeyEvent>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <limits>
#include <memory>

#include "Tinkerdesk/Editor/CodeEditor.h"
#include "Tinkerdesk/Editor/EditorSettings.h"
#include "Tinkerdesk/Editor/EditorTextView.h"
#include "VantrellUI/VantrellDefaults.h"
#include "VantrellUI/VantrellTypography.h"

namespace tinkerdesk {
namespace {

// Runs EditorSettings against a private INI file in a temporary directory, so that each test
// starts from an empty store. Tests either plant raw values through defaults() and then call
// load(), which reads them afresh, or change settings through the setters and look at the getters,
// the stored keys and the changed signal. reopenDefaults() closes and reopens the file to show
// what really reached the disk. A second fixture further down does the same for the process-wide
// shared instance and the standard defaults.
class EditorSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        reopenDefaults();
    }
    void reopenDefaults() {
        // The old store goes first, since destroying a QSettings writes its pending changes; the
        // new one then opens a file that is up to date.
        defaults_.reset();
        defaults_ = std::make_unique<vantrell::VantrellDefaults>(
            std::make_unique<QSettings>(dir_.filePath(QStringLiteral("editor.ini")), QSettings::IniFormat));
    }
    // The settings keep working on the store they are given, so an object returned here must not
    // be used after reopenDefaults() has replaced that store.
    std::unique_ptr<EditorSettings> load() { return std::make_unique<EditorSettings>(*defaults_); }
    vantrell::VantrellDefaults& defaults() { return *defaults_; }

private:
    // Declared before the store and therefore destroyed after it: the INI file is closed before
    // its directory is removed.
    QTemporaryDir dir_;
    std::unique_ptr<vantrell::VantrellDefaults> defaults_;
};

TEST_F(EditorSettingsTest, MissingKeysGiveTheDefaults) {
    const auto settings = load();
    EXPECT_EQ(settings->fontSize(), 12);
    EXPECT_EQ(settings->fontFamily(), QString());
    EXPECT_EQ(settings->lineNumbers(), LineNumberMode::formatAndConvert);
    EXPECT_TRUE(settings->wrap());
    EXPECT_TRUE(settings->wrapOverrides().empty());
    EXPECT_TRUE(settings->lineNumberOverrides().empty());
    EXPECT_TRUE(settings->recentFiles().isEmpty());
}

TEST_F(EditorSettingsTest, StoredFontSizesAreReadWithTheirFallbacks) {
    // Numbers outside 9 to 24 are pulled to the nearer bound, so 30 gives 24 and 5 gives 9. Values
    // that are no usable number give the default 12 instead: infinity is not clamped to 24, and
    // true is not read as 1, which would have ended up as 9.
    const struct {
        QVariant stored;
        double expected;
    } cases[] = {
        {30.0, 24},
        {5.0, 9},
        {13.5, 13.5},
        {QStringLiteral("abc"), 12},
        {std::numeric_limits<double>::infinity(), 12},
        {true, 12},
    };
    for (const auto& c : cases) {
        defaults().setValue(EditorSettings::fontSizeKey, c.stored);
        EXPECT_EQ(load()->fontSize(), c.expected) << c.stored.toString().toStdString();
    }
}

TEST_F(EditorSettingsTest, UnreadableModeAndWrapFallBack) {
    defaults().setValue(EditorSettings::lineNumbersKey, QStringLiteral("sometimes"));
    defaults().setValue(EditorSettings::wrapKey, QStringLiteral("maybe"));
    const auto settings = load();
    EXPECT_EQ(settings->lineNumbers(), LineNumberMode::formatAndConvert);
    EXPECT_TRUE(settings->wrap());
}

TEST_F(EditorSettingsTest, EveryKeyIsWrittenAndReadBack) {
    {
        // This object lives only in the inner block, so it is gone before the store beneath it is
        // reopened. The second one can then know the values only from the file.
        const auto settings = load();
        // The setter clamps as well, so the out-of-range 100 is never what gets stored.
        settings->setFontSize(100);
        EXPECT_EQ(settings->fontSize(), 24);
        settings->setFontFamily(QStringLiteral("Some Mono"));
        settings->setLineNumbers(LineNumberMode::all);
        settings->setWrap(false);
        settings->setWrapOverride(true, QStringLiteral("json/JSON input"));
        settings->setLineNumberOverride(false, QStringLiteral("app/editor"));
        settings->noteRecentFile(QUrl::fromLocalFile(QStringLiteral("/data/one.json")));
        settings->noteRecentFile(QUrl::fromLocalFile(QStringLiteral("/data/two.json")));
    }
    reopenDefaults();
    const auto settings = load();
    EXPECT_EQ(settings->fontSize(), 24);
    EXPECT_EQ(settings->fontFamily(), QStringLiteral("Some Mono"));
    EXPECT_EQ(settings->lineNumbers(), LineNumberMode::all);
    EXPECT_FALSE(settings->wrap());
    EXPECT_EQ(settings->wrapOverrides(), (std::map<QString, bool>{{QStringLiteral("json/JSON input"), true}}));
    EXPECT_EQ(settings->lineNumberOverrides(), (std::map<QString, bool>{{QStringLiteral("app/editor"), false}}));
    ASSERT_EQ(settings->recentFiles().size(), 2);
    EXPECT_EQ(settings->recentFiles()[0].toLocalFile(), QStringLiteral("/data/two.json"));
    EXPECT_EQ(settings->recentFiles()[1].toLocalFile(), QStringLiteral("/data/one.json"));
}

TEST_F(EditorSettingsTest, AnOverrideDictionaryWithOneNonBooleanIsDroppedWhole) {
    // Overrides are stored as JSON text. The string "yes" makes the whole wrap dictionary invalid,
    // including its good entry json/a, while the line-number dictionary under its own key is still
    // read.
    defaults().setValue(EditorSettings::wrapOverridesKey, QStringLiteral(R"({"json/a":true,"json/b":"yes"})"));
    defaults().setValue(EditorSettings::lineNumberOverridesKey, QStringLiteral(R"({"json/a":false})"));
    const auto settings = load();
    EXPECT_TRUE(settings->wrapOverrides().empty());
    EXPECT_EQ(settings->lineNumberOverrides().size(), 1u);
}

TEST_F(EditorSettingsTest, GlobalChoicesCancelTheirOwnOverridesOnly) {
    const auto settings = load();
    const QString pane = QStringLiteral("json/JSON input");
    settings->setWrapOverride(false, pane);
    settings->setLineNumberOverride(false, pane);
    // Wrap is already on by default, yet choosing it again still clears the wrap overrides and
    // removes their key from the store. The line-number override of the same pane survives until
    // line numbers are chosen globally below.
    settings->setWrap(true);
    EXPECT_TRUE(settings->wrapOverrides().empty());
    EXPECT_FALSE(defaults().isStored(EditorSettings::wrapOverridesKey));
    EXPECT_TRUE(settings->wraps(pane, std::nullopt));
    EXPECT_FALSE(settings->lineNumbers(Tool::json, pane, std::nullopt));

    settings->setLineNumbers(LineNumberMode::all);
    EXPECT_TRUE(settings->lineNumberOverrides().empty());
    EXPECT_FALSE(defaults().isStored(EditorSettings::lineNumberOverridesKey));
    EXPECT_TRUE(settings->lineNumbers(Tool::json, pane, std::nullopt));
}

TEST_F(EditorSettingsTest, LineNumbersFollowOverrideThenExplicitThenMode) {
    const auto settings = load();
    const QString pane = QStringLiteral("textCase/Text");
    // In the default mode, formatAndConvert, the json tool shows line numbers, while textCase and
    // a pane without a tool do not. The last argument is the explicit wish for the pane; true
    // beats the mode, but a stored override beats both.
    EXPECT_TRUE(settings->lineNumbers(Tool::json, QStringLiteral("json/x"), std::nullopt));
    EXPECT_FALSE(settings->lineNumbers(Tool::textCase, pane, std::nullopt));
    EXPECT_FALSE(settings->lineNumbers(std::nullopt, QStringLiteral("app/editor"), std::nullopt));
    EXPECT_TRUE(settings->lineNumbers(Tool::textCase, pane, true));
    settings->setLineNumberOverride(false, pane);
    EXPECT_FALSE(settings->lineNumbers(Tool::textCase, pane, true));

    // Setting the mode also drops the override made above. Even with the mode off, an explicit
    // true still shows the numbers.
    settings->setLineNumbers(LineNumberMode::off);
    EXPECT_FALSE(settings->lineNumbers(Tool::json, QStringLiteral("json/x"), std::nullopt));
    EXPECT_TRUE(settings->lineNumbers(Tool::json, QStringLiteral("json/x"), true));
}

TEST_F(EditorSettingsTest, WrapFollowsOverrideThenExplicitThenGlobal) {
    const auto settings = load();
    const QString pane = QStringLiteral("json/JSON input");
    EXPECT_TRUE(settings->wraps(pane, std::nullopt));
    EXPECT_FALSE(settings->wraps(pane, false));
    settings->setWrapOverride(true, pane);
    EXPECT_TRUE(settings->wraps(pane, false));
}

TEST_F(EditorSettingsTest, PaneKeys) {
    // A key is the tool, a slash and the pane name; "app" stands in for a missing tool and
    // "editor" for a missing name.
    EXPECT_EQ(EditorSettings::overrideKey(std::nullopt, std::nullopt), QStringLiteral("app/editor"));
    EXPECT_EQ(EditorSettings::overrideKey(Tool::json, QStringLiteral("JSON input")), QStringLiteral("json/JSON input"));
    EXPECT_EQ(EditorSettings::overrideKey(Tool::yaml, std::nullopt), QStringLiteral("yaml/editor"));
    EXPECT_EQ(EditorSettings::overrideKey(std::nullopt, QStringLiteral("Notes")), QStringLiteral("app/Notes"));
}

TEST_F(EditorSettingsTest, FontSizesPerScale) {
    const auto settings = load();
    // Size times scale gives whole pixels: 13 × 11/12 is about 11.9 and becomes 12. The product 9
    // × 0.5 = 4.5 is raised to 6, while 24 × 1.25 = 30 shows that the upper limit of 24 holds for
    // the setting, not for the scaled font.
    const struct {
        double size;
        double scale;
        int pixels;
    } cases[] = {{13, 11.0 / 12, 12}, {9, 0.5, 6}, {12, 1, 12}, {24, 1.25, 30}};
    for (const auto& c : cases) {
        settings->setFontSize(c.size);
        EXPECT_EQ(settings->font(c.scale).pixelSize(), c.pixels) << c.size << " × " << c.scale;
    }
}

TEST_F(EditorSettingsTest, AFamilyThatIsNotInstalledKeepsItsNameAndDrawsMonospaced) {
    const auto settings = load();
    settings->setFontFamily(QStringLiteral("No Such Mono 4711"));
    EXPECT_EQ(settings->fontFamily(), QStringLiteral("No Such Mono 4711"));
    EXPECT_EQ(settings->font().family(), vantrell::VantrellType::monospacedFont().family());
    // QFontInfo describes the font actually used for drawing, which can differ from the one asked
    // for.
    EXPECT_TRUE(QFontInfo(settings->font()).fixedPitch());
}

TEST_F(EditorSettingsTest, EveryLookChangeIsAnnouncedAfterItIsStored) {
    const auto settings = load();
    double seenSize = 0;
    // Reads the size from inside the signal handler: a signal sent before the new value was in
    // place would leave 12 here, not 14.
    QObject::connect(settings.get(), &EditorSettings::changed, [&] { seenSize = settings->fontSize(); });
    QSignalSpy changed(settings.get(), &EditorSettings::changed);
    settings->setFontSize(14);
    EXPECT_EQ(seenSize, 14);
    EXPECT_EQ(defaults().doubleValue(EditorSettings::fontSizeKey), 14);
    // The empty family and wrap on are already in force, but setting them again is announced all
    // the same. Together with the size, that makes six signals for six setter calls; the
    // recent-files list is not part of the look and sends none.
    settings->setFontFamily(QString());
    settings->setLineNumbers(LineNumberMode::off);
    settings->setWrap(true);
    settings->setWrapOverride(true, QStringLiteral("app/editor"));
    settings->setLineNumberOverride(true, QStringLiteral("app/editor"));
    EXPECT_EQ(changed.count(), 6);
    settings->noteRecentFile(QUrl::fromLocalFile(QStringLiteral("/data/a.txt")));
    EXPECT_EQ(changed.count(), 6);
}

TEST_F(EditorSettingsTest, RecentFilesMoveToTheFrontAndKeepTen) {
    const auto settings = load();
    // Eleven files go in, f0 to f10, so the oldest, f0, falls off the end.
    for (int i = 0; i < 11; ++i) settings->noteRecentFile(QUrl::fromLocalFile(QStringLiteral("/data/f%1.txt").arg(i)));
    ASSERT_EQ(settings->recentFiles().size(), 10);
    EXPECT_EQ(settings->recentFiles().front().toLocalFile(), QStringLiteral("/data/f10.txt"));
    EXPECT_EQ(settings->recentFiles().back().toLocalFile(), QStringLiteral("/data/f1.txt"));

    // Paths are cleaned before they are compared: this one is /data/f5.txt, which is already
    // listed, so it moves to the front instead of pushing out another entry. Forgetting a file
    // below matches in the same way.
    settings->noteRecentFile(QUrl::fromLocalFile(QStringLiteral("/data/sub/../f5.txt")));
    ASSERT_EQ(settings->recentFiles().size(), 10);
    EXPECT_EQ(settings->recentFiles().front().toLocalFile(), QStringLiteral("/data/f5.txt"));
    EXPECT_EQ(settings->recentFiles().count(QUrl::fromLocalFile(QStringLiteral("/data/f5.txt"))), 1);

    settings->forgetRecentFile(QUrl::fromLocalFile(QStringLiteral("/data/./f5.txt")));
    EXPECT_EQ(settings->recentFiles().size(), 9);
    EXPECT_FALSE(settings->recentFiles().contains(QUrl::fromLocalFile(QStringLiteral("/data/f5.txt"))));

    settings->clearRecentFiles();
    EXPECT_TRUE(settings->recentFiles().isEmpty());
    EXPECT_FALSE(defaults().isStored(EditorSettings::recentFilesKey));
}

TEST_F(EditorSettingsTest, ZoomKeys) {
    const auto settings = load();
    const auto press = [&](int key, Qt::KeyboardModifiers modifiers, bool editorFocused) {
        const QKeyEvent event(QEvent::KeyPress, key, modifiers);
        return settings->handleZoomKey(event, editorFocused);
    };
    // Zooming in works without editor focus; zooming out and resetting need it. The result tells
    // whether the key was used.
    EXPECT_TRUE(press(Qt::Key_Equal, Qt::ControlModifier, false));
    EXPECT_EQ(settings->fontSize(), 13);
    // The editor has focus here, so it is the extra Shift or keypad modifier that makes the key be
    // refused.
    EXPECT_FALSE(press(Qt::Key_Equal, Qt::ControlModifier | Qt::ShiftModifier, true));
    EXPECT_FALSE(press(Qt::Key_Equal, Qt::ControlModifier | Qt::KeypadModifier, true));
    EXPECT_FALSE(press(Qt::Key_Minus, Qt::ControlModifier, false));
    EXPECT_TRUE(press(Qt::Key_Minus, Qt::ControlModifier, true));
    EXPECT_EQ(settings->fontSize(), 12);
    // A key that would change nothing is not taken: resetting at 12, zooming in at 24 and zooming
    // out at 9 all return false.
    EXPECT_FALSE(press(Qt::Key_0, Qt::ControlModifier, true));
    settings->setFontSize(24);
    EXPECT_FALSE(press(Qt::Key_Equal, Qt::ControlModifier, true));
    EXPECT_TRUE(press(Qt::Key_0, Qt::ControlModifier, true));
    EXPECT_EQ(settings->fontSize(), 12);
    settings->setFontSize(9);
    EXPECT_FALSE(press(Qt::Key_Minus, Qt::ControlModifier, true));
}

// The shared instance: what open editors follow.
class SharedEditorSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // These defaults outlive a single test. The keys are removed before the reset, so that the
        // next shared instance is built from an empty store.
        for (const QString& key : {EditorSettings::fontSizeKey, EditorSettings::fontFamilyKey,
                                   EditorSettings::lineNumbersKey, EditorSettings::wrapKey,
                                   EditorSettings::wrapOverridesKey, EditorSettings::lineNumberOverridesKey,
                                   EditorSettings::recentFilesKey})
            vantrell::VantrellDefaults::standard().remove(key);
        EditorSettings::resetSharedForTesting();
    }
    // Clears up again, so that later tests in the same process do not meet a changed font size.
    void TearDown() override { SetUp(); }
};

TEST_F(SharedEditorSettingsTest, TheSharedInstanceReadsTheStandardDefaults) {
    vantrell::VantrellDefaults::standard().setValue(EditorSettings::fontSizeKey, 16.0);
    // Reset after the write, so that shared() reads a store which already holds 16.
    EditorSettings::resetSharedForTesting();
    EXPECT_EQ(EditorSettings::shared().fontSize(), 16);
}

TEST_F(SharedEditorSettingsTest, CtrlEqualsOverAnEditorZoomsEveryEditor) {
    // The second editor is never shown or focused; it can reach the new size only by following the
    // shared settings.
    CodeEditor first({}, {}), second({}, {});
    first.resize(300, 200);
    first.show();
    first.activateWindow();
    first.textView()->setFocus();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&first));
    QTest::keyClick(first.textView(), Qt::Key_Equal, Qt::ControlModifier);
    EXPECT_EQ(EditorSettings::shared().fontSize(), 13);
    EXPECT_EQ(first.textView()->font().pixelSize(), 13);
    EXPECT_EQ(second.textView()->font().pixelSize(), 13);
    // The key was swallowed: no "=" reached the text.
    EXPECT_EQ(first.textView()->toPlainText(), QString());
}

}  // namespace
}  // namespace tinkerdesk
