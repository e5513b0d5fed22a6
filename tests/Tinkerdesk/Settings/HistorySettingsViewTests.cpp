// The History tab: its switches write their keys and follow them, the clears
// ask first and go through the history controller, and the file row shows
// the home folder as "~".

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include <optional>

#include "../History/HistoryTestSupport.h"
#include "../ScreenSnapshotSupport.h"
#include "Tinkerdesk/Settings/HistorySettingsView.h"

namespace tinkerdesk {
namespace {

using namespace tinkerdesk::testing;
namespace Text = HistorySettingsText;

// The buttons' texts, sorted: where each stands is the desktop's button
// layout, by role.
QStringList buttonTexts(const QMessageBox* box) {
    // Callers compare the whole sorted list, so an expected list must name each button of the box
    // and be in ascending order itself.
    QStringList texts;
    for (const QAbstractButton* button : box->buttons()) texts << button->text();
    texts.sort();
    return texts;
}

// Gives the text of the first button with the destructive role. With none it gives an empty
// string, so a comparison with a real button text fails instead of dereferencing null.
QString destructiveButton(const QMessageBox* box) {
    for (QAbstractButton* button : box->buttons())
        if (box->buttonRole(button) == QMessageBox::DestructiveRole) return button->text();
    return {};
}

// The match is on the exact text, and null means no button has it. Tests click the result
// directly, so an answer in a case table has to be spelled exactly as its button is.
QAbstractButton* button(const QMessageBox* box, const QString& text) {
    for (QAbstractButton* candidate : box->buttons())
        if (candidate->text() == text) return candidate;
    return nullptr;
}

// A history of two json entries, one of them pinned when asked, and a
// session input.
struct Fixture {
    // Tests declare the fixture before the view, so the view is destroyed first and never outlives
    // the controller it was built on.
    HistoryFixture f;
    explicit Fixture(bool withEntries = true, bool pinned = false) {
        // The file is written before attached(), so the history starts out with these entries and
        // the yaml input. Only the newer entry can be pinned; the one an hour older never is,
        // which is why a clear that spares pins leaves exactly 1 of 2.
        if (withEntries)
            f.writeFile(fileWith({entryOf("json", "[1]", f.clock, pinned), entryOf("json", "[2]", f.clock - 1h)},
                                 {{"yaml", "a: 1"}}));
        f.attached();
    }
    HistoryController& history() { return *f.history; }
    // Keeps "nothing stored" apart from a stored false: a missing key gives nullopt, which equals
    // neither true nor false in a comparison. toBool() converts other types by Qt's rules, where
    // the string "NO" counts as true, so the test of wrongly typed values compares the raw
    // QVariant instead.
    std::optional<bool> stored(const QString& key) const {
        const QVariant value = f.env.defaults->value(key);
        if (!value.isValid()) return std::nullopt;
        return value.toBool();
    }
};

TEST(HistorySettingsView, EmptyDefaultsShowRecordingOnAndSecretsNeverKept) {
    Fixture fixture(false);
    HistorySettingsView view(fixture.history());
    EXPECT_TRUE(view.enabledToggle()->isChecked());
    EXPECT_TRUE(view.restoreSessionToggle()->isChecked());
    EXPECT_FALSE(view.recordSensitiveToggle()->isChecked());
    EXPECT_TRUE(view.recordSensitiveToggle()->isEnabled());
    EXPECT_EQ(view.sensitivityNote()->text(), Text::neverKept);
    EXPECT_FALSE(view.noteWarns());
    EXPECT_EQ(view.entryCount()->text(), QStringLiteral("0"));
    EXPECT_EQ(view.limitsLabel()->text(), QString::fromUtf8("30 per tool · 200 KB each · 4 MB total · 30 days"));
    EXPECT_EQ(view.limitsLabel()->toolTip(),
              QStringLiteral("Pinned items never expire; they count toward the 4 MB total."));
    EXPECT_GE(view.minimumHeight(), 420);
    // Showing writes nothing.
    EXPECT_FALSE(fixture.f.env.defaults->isStored(Text::enabledKey));
}

TEST(HistorySettingsView, EachToggleWritesItsKeyAndFollowsItFromElsewhere) {
    Fixture fixture(false);
    HistorySettingsView view(fixture.history());
    const struct {
        QCheckBox* box;
        QString key;
    } toggles[] = {{view.enabledToggle(), Text::enabledKey},
                   {view.restoreSessionToggle(), Text::restoreSessionKey},
                   {view.recordSensitiveToggle(), Text::recordSensitiveKey}};
    // Each pass tests both directions: the click must reach the stored key, then a write to the
    // key must reach the box, with no event loop run in between. For a box that starts on, the
    // click stores false and setValue(true) turns it on again. Ending where it began matters for
    // the last pass, since the secrets box is disabled while the other two are both off and a
    // disabled box ignores click().
    for (const auto& toggle : toggles) {
        SCOPED_TRACE(toggle.key.toStdString());
        const bool before = toggle.box->isChecked();
        toggle.box->click();
        EXPECT_EQ(fixture.stored(toggle.key), !before);
        fixture.f.env.defaults->setValue(toggle.key, before);
        EXPECT_EQ(toggle.box->isChecked(), before);
    }
    EXPECT_EQ(view.confirmation(), nullptr) << "an empty history asks nothing";
}

TEST(HistorySettingsView, StoredValuesOfTheWrongTypeReadAsTheDefaultAndStayUntilAToggleWrites) {
    const struct {
        QVariant stored;
        bool shown;  // for "historyEnabled", whose default is on
    } cases[] = {
        {QStringLiteral("maybe"), true},
        {42, true},
        {QStringLiteral("NO"), false},
        {QStringLiteral("false"), false},
    };
    // The click inverts what is shown, not what is stored: "maybe" shows as on, so the click
    // stores false, while "NO" shows as off, so it stores true. The last check compares with a
    // bool QVariant, so the odd value has to be replaced by a real bool.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored.toString().toStdString());
        Fixture fixture(false);
        fixture.f.env.defaults->setValue(Text::enabledKey, c.stored);
        HistorySettingsView view(fixture.history());
        EXPECT_EQ(view.enabledToggle()->isChecked(), c.shown);
        EXPECT_EQ(fixture.f.env.defaults->value(Text::enabledKey), c.stored) << "showing leaves it as it was";
        view.enabledToggle()->click();
        EXPECT_EQ(fixture.f.env.defaults->value(Text::enabledKey), QVariant(!c.shown));
    }
}

TEST(HistorySettingsView, SecretsToggleIsDisabledWhileNothingIsKeptAndTurnsTheNoteOrange) {
    Fixture fixture(false);
    HistorySettingsView view(fixture.history());
    // Taken before the click, while the note still has its ordinary colour, to have something to
    // compare the warning colour with.
    const QColor secondary = view.sensitivityNote()->palette().color(QPalette::WindowText);
    view.recordSensitiveToggle()->click();
    EXPECT_EQ(view.sensitivityNote()->text(), Text::secretsKept);
    EXPECT_TRUE(view.noteWarns());
    const QColor warning = view.sensitivityNote()->palette().color(QPalette::WindowText);
    EXPECT_NE(warning, secondary);
    EXPECT_GT(warning.red(), warning.blue()) << "orange, not the secondary grey";

    // Recording and session restore both go off before the secrets box is expected to be disabled.
    // Turning restore back on is then enough to enable it, though recording is still off. The
    // history is empty here, so switching recording off raises no question.
    view.enabledToggle()->click();
    view.restoreSessionToggle()->click();
    EXPECT_FALSE(view.recordSensitiveToggle()->isEnabled());
    EXPECT_TRUE(view.recordSensitiveToggle()->isChecked()) << "the stored value stays";
    EXPECT_EQ(fixture.stored(Text::recordSensitiveKey), true);
    view.restoreSessionToggle()->click();
    EXPECT_TRUE(view.recordSensitiveToggle()->isEnabled());
}

TEST(HistorySettingsView, TurningSessionRestoreOffClearsTheSavedInputs) {
    Fixture fixture;
    HistorySettingsView view(fixture.history());
    // Checked first, because the later check that the input is gone would prove nothing if it had
    // never been loaded.
    ASSERT_TRUE(fixture.history().state().sessionInput(Tool::yaml));
    view.restoreSessionToggle()->click();
    EXPECT_FALSE(fixture.history().state().sessionInput(Tool::yaml));
    EXPECT_EQ(fixture.history().state().entries.size(), 2u) << "entries stay";
    EXPECT_EQ(view.confirmation(), nullptr);
}

TEST(HistorySettingsView, TurningRecordingOffAsksWhetherToDeleteWhatIsThere) {
    const struct {
        const char* what;
        bool pinned;
        const char* answer;
        QString message;
        std::size_t left;
    } cases[] = {
        {"keep", false, "Keep",
         QStringLiteral("Recording is off. Saved inputs stay on this computer until you delete them."), 2},
        {"delete without pins", false, "Delete History",
         QStringLiteral("Recording is off. Saved inputs stay on this computer until you delete them."), 0},
        {"delete with a pin", true, "Delete History", QStringLiteral("Recording is off. Pinned items are kept."), 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Fixture fixture(true, c.pinned);
        HistorySettingsView view(fixture.history());
        view.enabledToggle()->click();
        // The key is already false while the question is still open; the answer decides what
        // happens to the saved entries, not whether recording stops.
        EXPECT_EQ(fixture.stored(Text::enabledKey), false);
        QMessageBox* box = view.confirmation();
        // Stops the test here when no question came up, since the following lines dereference the
        // box.
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->windowModality(), Qt::WindowModal);
        EXPECT_EQ(box->text(), Text::disableTitle);
        EXPECT_EQ(box->informativeText(), c.message);
        EXPECT_EQ(buttonTexts(box), (QStringList{Text::deleteHistory, Text::keep}));
        EXPECT_EQ(destructiveButton(box), Text::deleteHistory);
        // Escape has to mean the harmless answer, so dismissing the question deletes nothing.
        EXPECT_EQ(box->escapeButton(), button(box, Text::keep));
        button(box, QString::fromLatin1(c.answer))->click();
        // Of the two entries, Keep leaves 2, deleting without pins leaves 0, and deleting with one
        // pinned leaves 1. In that last case the yaml session input goes as well, as pins protect
        // entries but not session inputs.
        EXPECT_EQ(fixture.history().state().entries.size(), c.left);
        EXPECT_EQ(view.entryCount()->text(), QString::number(c.left));
        // Deleting also ends the saved session inputs; keeping leaves them.
        EXPECT_EQ(fixture.history().state().sessionInput(Tool::yaml).has_value(), c.left == 2);
        EXPECT_EQ(view.enabledToggle()->isChecked(), false) << "either way recording stays off";
    }
}

TEST(HistorySettingsView, ClearAllOffersToKeepPinsOnlyWhenThereAreSome) {
    const struct {
        const char* what;
        bool pinned;
        QStringList buttons;
        QString message;
        QString answer;
        std::size_t left;
    } cases[] = {
        {"no pins", false, {Text::cancel, Text::clearAll}, QString(), Text::clearAll, 0},
        {"no pins, cancelled", false, {Text::cancel, Text::clearAll}, QString(), Text::cancel, 2},
        {"pins, all but pinned",
         true,
         {Text::cancel, Text::clearAll, Text::clearAllButPinned},
         QStringLiteral("Keep your pinned items?"),
         Text::clearAllButPinned,
         1},
        {"pins, all",
         true,
         {Text::cancel, Text::clearAll, Text::clearAllButPinned},
         QStringLiteral("Keep your pinned items?"),
         Text::clearAll,
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Fixture fixture(true, c.pinned);
        HistorySettingsView view(fixture.history());
        EXPECT_EQ(view.entryCount()->text(), QStringLiteral("2"));
        view.clearAllButton()->click();
        QMessageBox* box = view.confirmation();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->windowModality(), Qt::WindowModal);
        EXPECT_EQ(box->text(), Text::clearTitle);
        EXPECT_EQ(box->informativeText(), c.message);
        EXPECT_EQ(buttonTexts(box), c.buttons);
        EXPECT_EQ(destructiveButton(box), Text::clearAll);
        EXPECT_EQ(box->escapeButton(), button(box, Text::cancel));
        button(box, c.answer)->click();
        EXPECT_EQ(fixture.history().state().entries.size(), c.left);
        EXPECT_EQ(view.entryCount()->text(), QString::number(c.left));
        // Either way of clearing ends the session input, including the one that keeps pins; it
        // survives a cancel alone.
        EXPECT_EQ(fixture.history().state().sessionInput(Tool::yaml).has_value(), c.answer == Text::cancel);
        // A clear is written at once.
        EXPECT_EQ(fixture.f.onDisk().entries.size(), c.answer == Text::cancel ? 2u : c.left);
    }
}

// The file row over the standard place of the history file, under a given
// home and data folder; the environment comes back afterwards.
class HistoryFileRow : public ::testing::Test {
protected:
    // Records whether each variable was set as well as its value, because qgetenv() gives an empty
    // array both for an unset variable and for an empty one, and TearDown has to restore the right
    // one of the two.
    void SetUp() override {
        for (const char* name : {"HOME", "XDG_DATA_HOME"})
            saved_.push_back({name, qEnvironmentVariableIsSet(name), qgetenv(name)});
    }
    void TearDown() override {
        for (const Saved& saved : saved_) {
            if (saved.set) qputenv(saved.name, saved.value);
            else qunsetenv(saved.name);
        }
    }

private:
    struct Saved {
        // Points at a string literal from SetUp, which lives as long as the program, so the
        // pointer is still good in TearDown.
        const char* name;
        bool set;
        QByteArray value;
    };
    std::vector<Saved> saved_;
};

// The home folder has to match whole path components at the start. "/home/ad" begins the text
// "/home/ada/data" but is not a parent of it, and "/srv/home/ada/share" has the home folder in the
// middle, so both are shown in full. A trailing slash on the home makes no difference, and a home
// of "/" is not shortened.
TEST_F(HistoryFileRow, OnlyALeadingHomeFolderBecomesATilde) {
    const struct {
        const char* home;
        const char* dataHome;  // nullptr: unset
        QString shown;
    } cases[] = {
        {"/home/ada", nullptr, QStringLiteral("~/.local/share/Tinkerdesk/history.json")},
        {"/home/ada/", nullptr, QStringLiteral("~/.local/share/Tinkerdesk/history.json")},
        {"/", nullptr, QStringLiteral("/.local/share/Tinkerdesk/history.json")},
        {"/home/ad", "/home/ada/data", QStringLiteral("/home/ada/data/Tinkerdesk/history.json")},
        {"/home/ada", "/srv/home/ada/share", QStringLiteral("/srv/home/ada/share/Tinkerdesk/history.json")},
        {"/home/ada", "/home/ada/share", QStringLiteral("~/share/Tinkerdesk/history.json")},
    };
    // One controller serves all the cases and is built before the environment is changed, so the
    // expected paths have to come from a lookup made later. The view is built anew in each pass,
    // after both variables are in place.
    HistoryController history(HistoryEnvironment{});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.home + std::string(" ") + (c.dataHome ? c.dataHome : "(unset)"));
        qputenv("HOME", c.home);
        if (c.dataHome) qputenv("XDG_DATA_HOME", c.dataHome);
        else qunsetenv("XDG_DATA_HOME");
        HistorySettingsView view(history);
        EXPECT_EQ(view.filePath(), c.shown);
        EXPECT_EQ(view.fileLabel()->text(), c.shown);
        EXPECT_EQ(view.fileLabel()->toolTip(), c.shown);
    }
}

TEST(HistorySettingsView, SnapshotsInLightAndDark) {
    const QString folder = testing::snapshotFolder();
    // With a pinned entry and a session input present, the pictures show a tab with content
    // instead of a count of 0.
    Fixture fixture(true, true);
    HistorySettingsView view(fixture.history());
    // The orange note: secrets are kept.
    view.recordSensitiveToggle()->click();
    const QSize size(680, 460);
    view.setFixedSize(size);
    renderBothThemes(&view, size, QStringLiteral("history-settings"), folder);
}

}  // namespace
}  // namespace tinkerdesk
