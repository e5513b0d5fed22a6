/*
 * Checks how outputs reach the disk: writeFiles picks free names, refuses paths that leave the
 * folder and never overwrites, while the batch export and the save panel report failures. The
 * tests work on real temporary folders and compare paths and file contents afterwards. Exporting
 * and saving finish later, so those tests wait for a message or an alert before checking anything
 * else.
 */
#include "Tinkerdesk/ImagePack/ImagePackPanels.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

#include <vector>

#include "../../EventLoopWaits.h"
#include "../Editor/EditorFileTestPanels.h"
#include "Tinkerdesk/ImagePack/ImagePackBatch.h"

namespace tinkerdesk {
namespace {

using ImagePackPanels::OutputFile;

// Creates missing parent folders first, so names such as "Set Icons/A.png" work. A failed open is
// recorded as a test failure but leaves only this helper, not the test that called it.
void put(const QDir& dir, const QString& name, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(dir.filePath(name)).absolutePath());
    QFile file(dir.filePath(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Returns a marker for a file that can't be opened, so a missing file isn't mistaken for an empty
// one.
QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Every file under the folder, relative and sorted.
QStringList tree(const QDir& dir) {
    // Hidden files are listed too, so a leftover temporary file would be noticed. Folders are not,
    // so a tree of empty folders gives an empty list.
    QStringList out;
    QDirIterator it(dir.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) out << dir.relativeFilePath(it.next());
    // The iterator promises no order, so sorting makes the result comparable.
    out.sort();
    return out;
}

TEST(ImagePackWriter, NamesAreMadeUniqueAgainstTheirOwnFolder) {
    struct Case {
        const char* what;
        QStringList existing;
        QStringList names;
        QStringList written;  // relative to the destination
    };
    // In the sub-folder case a.png clashes with A.png and becomes "a 2.png", while "Set
    // Icons/b.png" keeps its name, because the existing b.png lies in the parent folder. The
    // top-level b.png does clash and becomes "b 2.png".
    const std::vector<Case> cases = {
        {"a taken name, ignoring case", {"Photo.PNG"}, {"photo.png"}, {"photo 2.png"}},
        {"the same name twice", {}, {"photo.png", "photo.png"}, {"photo.png", "photo 2.png"}},
        {"no extension", {"README"}, {"README"}, {"README 2"}},
        {"a sub-folder, once, against its own listing",
         {"b.png", "Set Icons/A.png"},
         {"Set Icons/a.png", "Set Icons/b.png", "b.png"},
         {"Set Icons/a 2.png", "Set Icons/b.png", "b 2.png"}},
        {"nested sub-folders with their parents", {}, {"x/y/z.png"}, {"x/y/z.png"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        const QDir out(dir.path());
        for (const QString& name : c.existing) put(out, name, "theirs");
        std::vector<OutputFile> files;
        // Each file's content is the name that was asked for, so a renamed file can still be
        // traced to its request.
        for (const QString& name : c.names) files.push_back({name, name.toUtf8()});
        const auto written = ImagePackPanels::writeFiles(files, dir.path());
        ASSERT_TRUE(written) << written.error();
        QStringList relative;
        for (const QString& path : written.value()) relative << out.relativeFilePath(path);
        // The returned paths must come in the order of the request, which the index-by-index
        // comparison below relies on.
        EXPECT_EQ(relative, c.written);
        for (qsizetype i = 0; i < relative.size(); ++i) EXPECT_EQ(contents(out.filePath(relative[i])), c.names[i].toUtf8());
        for (const QString& name : c.existing) EXPECT_EQ(contents(out.filePath(name)), "theirs");
    }
}

// Puts a good name before the bad one. Since first.png must not appear either, the names have to
// be checked as a whole before the first write.
TEST(ImagePackWriter, RefusesNamesThatLeaveTheFolderBeforeWritingAnything) {
    for (const QString bad : {QString(), QStringLiteral("."), QStringLiteral(".."), QStringLiteral("../up.png"),
                              QStringLiteral("a/../../up.png"), QStringLiteral("./a.png"), QStringLiteral("a//b.png"),
                              QStringLiteral("sub/"), QStringLiteral("/tmp/absolute.png")}) {
        SCOPED_TRACE(bad.toStdString());
        QTemporaryDir parent;
        // The destination is a sub-folder of the temporary one, so a file that escaped through
        // "../up.png" would land in root and show up in its tree.
        const QDir root(parent.path());
        root.mkdir("out");
        const auto written = ImagePackPanels::writeFiles({{"first.png", "1"}, {bad, "2"}}, root.filePath("out"));
        ASSERT_FALSE(written);
        EXPECT_EQ(written.error().message, "“" + bad.toStdString() + "” isn't a file name that can be written.");
        EXPECT_EQ(tree(root), QStringList());
    }
}

// The callback creates photo.png after the writer has listed the folder, when the name still
// seemed free. The write must then fail and leave the other file's content alone.
TEST(ImagePackWriter, AFileThatAppearsAfterTheListingIsNeverReplaced) {
    QTemporaryDir dir;
    const QDir out(dir.path());
    const auto written = ImagePackPanels::writeFiles({{"a.png", "mine a"}, {"photo.png", "mine"}}, dir.path(),
                                                     [&](const QString& target) { put(QDir(target), "photo.png", "theirs"); });
    ASSERT_FALSE(written);
    EXPECT_NE(written.error().message.find("“photo.png” couldn't be saved in"), std::string::npos) << written.error();
    EXPECT_EQ(contents(out.filePath("photo.png")), "theirs");
    EXPECT_EQ(contents(out.filePath("a.png")), "mine a");  // written before the failure, kept
}

TEST(ImagePackWriter, AReadOnlyFolderReportsIntoTheBatchMessage) {
    // Root ignores the permission bits, so the export would succeed and there would be no failure
    // to observe.
    if (::geteuid() == 0) GTEST_SKIP() << "running as root, every folder is writable";
    testing::TestPanels panels;
    QTemporaryDir dir;
    const QDir root(dir.path());
    root.mkdir("locked");
    const QString locked = root.filePath("locked");
    // 0555 allows reading and entering the folder but not creating files in it.
    ASSERT_EQ(::chmod(QFile::encodeName(locked).constData(), 0555), 0);
    ImageBatchState batch(true);
    // Gives the batch an earlier export, to show that a failed one doesn't replace it.
    batch.setLastExport({QStringLiteral("/earlier.png")});
    batch.exportOutputs({{"photo.png", Bytes{1, 2, 3}, {1, 1}, ImageFileFormat::png}}, locked);
    ASSERT_TRUE(QTest::qWaitFor([&] { return batch.message().has_value(); }, 10000));
    EXPECT_TRUE(batch.message()->startsWith("“photo.png” couldn't be saved in “locked”: ")) << batch.message()->toStdString();
    EXPECT_EQ(batch.lastExport(), QStringList{"/earlier.png"});
    EXPECT_EQ(tree(root), QStringList());
    ::chmod(QFile::encodeName(locked).constData(), 0755);
}

// The filter comes from the name's extension. A missing or unknown extension gives an empty string
// rather than a guess.
TEST(ImagePackPanels, TheSavePanelOffersTheTypeOfTheName) {
    EXPECT_TRUE(ImagePackPanels::saveTypeFilter("photo.png").endsWith("(*.png)"));
    EXPECT_EQ(ImagePackPanels::saveTypeFilter("README"), QString());
    EXPECT_EQ(ImagePackPanels::saveTypeFilter("file.zzqqxx"), QString());
}

TEST(ImagePackPanels, AFailedSaveShowsAnAlertAndSkipsOnSaved) {
    testing::TestPanels panels;
    QTemporaryDir dir;
    // The parent folders don't exist, so the save fails for any user, root included.
    panels.chosenSaveFile = QDir(dir.path()).filePath("missing/folder/out.png");
    bool saved = false;
    ImagePackPanels::saveData("bytes", "out.png", [&](const QString&) { saved = true; });
    // The alert arrives after saveData has returned. Once it is there the outcome is known, so
    // checking that the callback didn't run is meaningful.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !panels.alerts.empty(); }, 10000));
    EXPECT_EQ(panels.alerts[0].text, "“out.png” couldn't be saved.");
    EXPECT_FALSE(saved);
}

}  // namespace
}  // namespace tinkerdesk
