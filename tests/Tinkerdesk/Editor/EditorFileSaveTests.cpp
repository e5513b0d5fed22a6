// Saving editor text and the private temporary copies of "Open in Default
// App".

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <sys/stat.h>
#include <unistd.h>

#include "../../EventLoopWaits.h"
#include "EditorFileTestPanels.h"
#include "Tinkerdesk/Editor/EditorFileCommands.h"
#include "Tinkerdesk/Editor/EditorTextView.h"
#include "Tinkerdesk/Editor/TemporaryCopies.h"

namespace tinkerdesk {
namespace {

using testing::TestPanels;
using testing::writeFile;

// The save and open tests set answers on TestPanels, which stands in as the presenter for as long
// as it lives, run one command and then read back what the panel recorded. The temporary copy
// tests skip the panels and look at the disk under a base folder of their own. File work may end
// after the command returns, so those tests poll with qWaitFor; this is its limit in milliseconds,
// and a wait ends as soon as its condition holds.
constexpr int waitMs = 5000;

// A file that can't be opened reads as empty, just like a file of no bytes. A poll may therefore
// call this before the file is there, but only a comparison with non-empty bytes proves that it
// was written.
QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// lstat reports on a link itself, not on what it points to. The mask drops the file type but keeps
// the setuid, setgid and sticky bits, so a stray one makes a comparison with 0700 fail. The 0
// returned on failure equals none of the expected modes.
mode_t permissions(const QString& path) {
    struct stat info {};
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0) return 0;
    return info.st_mode & 07777;
}

TEST(EditorFileSave, WritesUTF8AtomicallyOverTheOldFile) {
    QTemporaryDir dir;
    TestPanels panels;
    // The old text has 26 bytes and the new one 16 in UTF-8, so writing in place without
    // truncating would leave a tail of 10 old bytes that the comparison below catches.
    panels.chosenSaveFile = writeFile(QDir(dir.path()), QStringLiteral("out.json"), "old content that is longer");
    EditorFileCommands::save(QStringLiteral("{\"caf\u00E9\": \"\u2603\"}"), QStringLiteral("output.json"), nullptr);
    // Read without waiting: save must ask for the location before it returns, and only the writing
    // may come later.
    EXPECT_EQ(panels.saveSuggestedName, QStringLiteral("output.json"));
    // The JSON type is offered first (the dialog always adds every file type).
    EXPECT_TRUE(panels.saveTypeFilter.contains(QStringLiteral("*.json"))) << panels.saveTypeFilter.toStdString();
    EXPECT_TRUE(QTest::qWaitFor([&] { return contents(panels.chosenSaveFile) == "{\"caf\xC3\xA9\": \"\xE2\x98\x83\"}"; }, waitMs));
    EXPECT_TRUE(panels.alerts.empty());
    // Nothing is left beside the file.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("out.json")});
}

TEST(EditorFileSave, NameWithoutExtensionOffersNoTypeAndCancelWritesNothing) {
    // With no chosenSaveFile the panel never calls the completion, which is how a cancelled dialog
    // looks to save.
    TestPanels panels;
    EditorFileCommands::save(QStringLiteral("text"), QStringLiteral("README"), nullptr);
    EXPECT_EQ(panels.saveSuggestedName, QStringLiteral("README"));
    EXPECT_TRUE(panels.saveTypeFilter.isEmpty());
    // An alert raised by late work would be missed if the list were read straight after save.
    finishBackgroundWork();
    EXPECT_TRUE(panels.alerts.empty());
}

TEST(EditorFileSave, FailedWriteIsReportedAndNeverAsSuccess) {
    QTemporaryDir dir;
    TestPanels panels;
    // A file inside a missing folder cannot be written by anyone.
    const QString target = QDir(dir.path()).filePath(QStringLiteral("missing/out.txt"));
    // Empty until the callback runs, so a reported failure (false) can be told from a write that
    // is still going on.
    std::optional<bool> written;
    EditorFileCommands::write("data", target, [&](bool ok) { written = ok; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return written.has_value(); }, waitMs));
    EXPECT_FALSE(*written);
    // An ASSERT, because the next lines index the first alert.
    ASSERT_EQ(panels.alerts.size(), 1u);
    EXPECT_EQ(panels.alerts[0].text, QStringLiteral("Can't save \u201Cout.txt\u201D"));
    EXPECT_FALSE(panels.alerts[0].informativeText.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(target));
}

TEST(EditorFileSave, EmptyTextBeepsWithoutADialog) {
    TestPanels panels;
    // An answer is ready in case the dialog is asked for. The panel records the suggested name
    // before answering, so a name that is still empty below proves that it was not.
    panels.chosenSaveFile = QStringLiteral("/nonexistent/never");
    EditorFileCommands::save(QString(), QStringLiteral("output.txt"), nullptr);
    EditorFileCommands::openInDefaultApp(QString(), QStringLiteral("output.txt"));
    // One beep for each of the two commands.
    EXPECT_EQ(panels.beeps, 2);
    EXPECT_TRUE(panels.saveSuggestedName.isEmpty());
    EXPECT_TRUE(panels.openedWithDefaultApp.isEmpty());
}

TEST(EditorFileSave, SuggestedNamesFollowTheEditorsIdentity) {
    EditorTextView input;
    input.setLanguage(SyntaxLanguage::json);
    EditorTextView output;
    output.setReadOnly(true);
    output.setExportTitle(QStringLiteral("YAML"));
    // An editable editor gives "input" and its language gives the extension; being read-only turns
    // the stem into "output".
    EXPECT_EQ(EditorFileCommands::suggestedName(input), QStringLiteral("input.json"));
    EXPECT_TRUE(EditorFileCommands::suggestedName(output).startsWith(QStringLiteral("output.")));
}

// Which editor "Save…" takes when none with text has the focus: the primary
// output, else a read-only editor, else any with text.
TEST(EditorFileSave, ExportEditorIsChosenByPrimaryOutputThenReadOnlyThenText) {
    TestPanels panels;
    QWidget window;
    window.setObjectName(QStringLiteral("mainTestWindow"));
    auto* layout = new QVBoxLayout(&window);
    auto* editable = new EditorTextView;
    auto* readOnly = new EditorTextView;
    auto* primary = new EditorTextView;
    readOnly->setReadOnly(true);
    primary->setReadOnly(true);
    primary->setPrimaryOutput(true);
    auto* field = new QLineEdit;
    layout->addWidget(field);
    // Adding the editors to the layout makes them children of the window, which deletes them.
    for (EditorTextView* editor : {editable, readOnly, primary}) layout->addWidget(editor);
    window.show();
    // The focus is elsewhere, so the window's editors decide.
    field->setFocus();

    // Text arrives in rising order of rank, so each step must displace the editor chosen before.
    // This first one also shows that empty editors are passed over, even the primary output.
    editable->setPlainText(QStringLiteral("typed"));
    EXPECT_EQ(EditorFileCommands::editorForExport(), editable);
    readOnly->setPlainText(QStringLiteral("result"));
    EXPECT_EQ(EditorFileCommands::editorForExport(), readOnly);
    primary->setPlainText(QStringLiteral("main result"));
    EXPECT_EQ(EditorFileCommands::editorForExport(), primary);
    // A hidden editor is not among the window's editors.
    primary->hide();
    // The primary output still has its text and its mark; being hidden is enough to rule it out.
    EXPECT_EQ(EditorFileCommands::editorForExport(), readOnly);
    window.hide();
    EXPECT_EQ(EditorFileCommands::editorForExport(), nullptr);
    EditorFileCommands::saveFocusedEditor();
    EXPECT_EQ(panels.beeps, 1);
}

class TemporaryCopyTest : public ::testing::Test {
protected:
    QTemporaryDir temporary;
    // Only works out the path. It must not create the folder, since a test below puts a link in
    // that very place.
    QString folder() const { return TemporaryCopies::copiesFolder(temporary.path()); }
};

TEST_F(TemporaryCopyTest, EachCopyIsPrivateInItsOwnFolder) {
    const auto first = TemporaryCopies::write(QStringLiteral("caf\u00E9"), QStringLiteral("output.json"), temporary.path());
    // The same name again must neither fail nor overwrite the first copy, hence a folder for each
    // copy.
    const auto second = TemporaryCopies::write(QStringLiteral("two"), QStringLiteral("output.json"), temporary.path());
    ASSERT_TRUE(first) << first.error().toStdString();
    ASSERT_TRUE(second);
    EXPECT_NE(*first, *second);
    EXPECT_EQ(QFileInfo(*first).fileName(), QStringLiteral("output.json"));
    EXPECT_EQ(contents(*first), "caf\xC3\xA9");
    EXPECT_EQ(permissions(folder()), 0700u);
    EXPECT_EQ(permissions(QFileInfo(*first).path()), 0700u);
    EXPECT_EQ(permissions(*first), 0600u);
    // Only the last component of a name is used.
    const auto sneaky = TemporaryCopies::write(QStringLiteral("x"), QStringLiteral("../../escape.txt"), temporary.path());
    ASSERT_TRUE(sneaky);
    // Going up twice leads from the file to its own folder and then to the copies folder, so
    // "../../escape.txt" climbed nowhere.
    EXPECT_EQ(QFileInfo(QFileInfo(*sneaky).path()).path(), folder());
    TemporaryCopies::removeOwnCopies();
    EXPECT_FALSE(QFileInfo::exists(*first));
    EXPECT_FALSE(QFileInfo::exists(folder()));
}

TEST_F(TemporaryCopyTest, HostileCopiesFolderIsRefusedAndLeftAlone) {
    QTemporaryDir elsewhere;
    // A link planted where the folder would be, and a folder others may enter.
    ASSERT_TRUE(QFile::link(elsewhere.path(), folder()));
    // Following the link would put the text into the other folder, which must still be empty
    // afterwards.
    const auto throughLink = TemporaryCopies::write(QStringLiteral("secret"), QStringLiteral("a.txt"), temporary.path());
    EXPECT_FALSE(throughLink);
    EXPECT_TRUE(QDir(elsewhere.path()).isEmpty());
    // Clearing up must not follow the link either, nor delete it.
    TemporaryCopies::removeLeftovers(temporary.path());
    EXPECT_TRUE(QFileInfo(folder()).isSymLink());
    EXPECT_TRUE(QFileInfo::exists(elsewhere.path()));

    // Removes the link and not its target, which frees the path for the second case.
    ASSERT_TRUE(QFile::remove(folder()));
    ASSERT_TRUE(QDir(temporary.path()).mkdir(QStringLiteral("Tinkerdesk")));
    // The umask trims the mode mkdir gives but not that of chmod, so the folder is open to others
    // whatever the umask. Going through folder() also fails here if the name made above isn't the
    // one the copies use.
    ASSERT_EQ(::chmod(QFile::encodeName(folder()).constData(), 0777), 0);
    const auto shared = TemporaryCopies::write(QStringLiteral("secret"), QStringLiteral("a.txt"), temporary.path());
    EXPECT_FALSE(shared);
    EXPECT_TRUE(QDir(folder()).isEmpty());
}

TEST_F(TemporaryCopyTest, LeftoversOfAnEarlierRunAreRemovedAtStartButLiveCopiesStay) {
    // A copy this process holds stands for one of another instance still
    // running: its editor may have the file open.
    const auto live = TemporaryCopies::write(QStringLiteral("live"), QStringLiteral("live.txt"), temporary.path());
    ASSERT_TRUE(live);
    // What a run that has ended left: a copy folder nobody holds.
    QDir root(folder());
    ASSERT_TRUE(root.mkdir(QStringLiteral("0b7e2a4c-old")));
    const QString old = testing::writeFile(QDir(root.filePath(QStringLiteral("0b7e2a4c-old"))), QStringLiteral("old.txt"), "old");
    // A link inside is removed itself; what it points to stays.
    QTemporaryDir outside;
    const QString kept = testing::writeFile(QDir(outside.path()), QStringLiteral("kept.txt"), "kept");
    ASSERT_TRUE(QFile::link(outside.path(), root.filePath(QStringLiteral("link"))));

    TemporaryCopies::removeLeftovers(temporary.path());
    EXPECT_FALSE(QFileInfo::exists(old));
    EXPECT_FALSE(QFileInfo::exists(root.filePath(QStringLiteral("link"))));
    // Comparing the bytes also rules out that the file was emptied through the link.
    EXPECT_EQ(contents(kept), "kept");
    EXPECT_EQ(contents(*live), "live");

    // Only this call gives up the copy the process holds; the copies folder goes with it.
    TemporaryCopies::removeOwnCopies();
    EXPECT_FALSE(QFileInfo::exists(*live));
    EXPECT_FALSE(QFileInfo::exists(folder()));
}

TEST(EditorFileDefaultApp, OpensTheCopyOrSaysNoApplicationTakesIt) {
    TestPanels panels;
    QString copy;
    bool finished = false;
    EditorFileCommands::openInDefaultApp(QStringLiteral("a,b"), QStringLiteral("output.csv"), [&](const QString& path) {
        copy = path;
        finished = true;
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return finished; }, waitMs));
    // The application is handed the very path the completion reports.
    EXPECT_EQ(panels.openedWithDefaultApp, QStringList{copy});
    EXPECT_EQ(contents(copy), "a,b");
    EXPECT_TRUE(panels.alerts.empty());

    // The panel still records the path but now answers that nothing opened it.
    panels.defaultAppOpens = false;
    // Without this reset the second wait would end at once on the first command's result.
    finished = false;
    QString second;
    EditorFileCommands::openInDefaultApp(QStringLiteral("x"), QStringLiteral("output.zzq"), [&](const QString& path) {
        second = path;
        finished = true;
    });
    // The completion must run, with the path of the copy, even when no application takes the file.
    ASSERT_TRUE(QTest::qWaitFor([&] { return finished; }, waitMs));
    ASSERT_EQ(panels.alerts.size(), 1u);
    EXPECT_EQ(panels.alerts[0].text, QStringLiteral("No app opens .zzq files"));
    EXPECT_EQ(panels.alerts[0].informativeText, QStringLiteral("Use Save As\u2026 to keep the file instead."));
    // The copy stays until the application quits.
    EXPECT_TRUE(QFileInfo::exists(second));
    // Both copies exist side by side, each in its own folder, until one call removes them
    // together.
    EXPECT_NE(QFileInfo(copy).path(), QFileInfo(second).path());
    TemporaryCopies::removeOwnCopies();
    EXPECT_FALSE(QFileInfo::exists(copy));
    EXPECT_FALSE(QFileInfo::exists(second));
}

}  // namespace
}  // namespace tinkerdesk
