// "Open Plist…" and "Save Binary…" through a temporary folder: the files
// the importer refuses leave the input and the direction as they were, a
// binary property list opens as Base64 and converts forward, and the binary
// output is written where the user chooses.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

#include <memory>
#include <optional>

#include "../../EventLoopWaits.h"
#include "../Editor/EditorFileTestPanels.h"
#include "Tinkerdesk/DataPack/DataPackInputs.h"
#include "Tinkerdesk/DataPack/DataPackModel.h"
#include "Tinkerdesk/DataPack/DataPackPlistFiles.h"
#include "Tinkerdesk/Core/PackStates.h"

namespace tinkerdesk {
namespace {

// Answers the dialogs at once with the paths the test sets.
class TestDialogs final : public DataPackPlistFiles::Dialogs {
public:
    TestDialogs() { DataPackPlistFiles::setDialogs(this); }
    ~TestDialogs() override { DataPackPlistFiles::setDialogs(nullptr); }

    QString openPath;
    QString savePath;
    int opens = 0;
    int saves = 0;
    QString suggested;

    void chooseOpen(QWidget*, std::function<void(const QString&)> completion) override {
        ++opens;
        if (!openPath.isEmpty()) completion(openPath);
    }
    void chooseSave(QWidget*, const QString& suggestedName, std::function<void(const QString&)> completion) override {
        ++saves;
        suggested = suggestedName;
        if (!savePath.isEmpty()) completion(savePath);
    }
};

// {"a": 1} as a binary property list, written out byte by byte: the
// header, a one-entry dictionary, the key "a", the integer 1, the offset
// table and the trailer (1-byte offsets and references, 3 objects, top
// object 0, offset table at 15).
QByteArray binaryPlist() {
    const unsigned char bytes[] = {'b', 'p', 'l', 'i', 's', 't', '0', '0',
                                   0xD1, 0x01, 0x02,  // dictionary: key 1, value 2
                                   0x51, 'a',         // "a"
                                   0x10, 0x01,        // 1
                                   0x08, 0x0B, 0x0D,  // offsets
                                   0, 0, 0, 0, 0, 0, 0x01, 0x01, 0, 0, 0, 0, 0, 0, 0, 3,
                                   0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 15};
    return QByteArray(reinterpret_cast<const char*>(bytes), sizeof bytes);
}

struct PlistFixture {
    QTemporaryDir folder;
    testing::TestPanels panels;
    TestDialogs dialogs;
    PackToolState pack;
    DataPackModel model;
    std::optional<bool> opened;

    PlistFixture() {
        pack.setInput(QStringLiteral("<plist version=\"1.0\"><string>kept</string></plist>"));
        model.setDirection(DataDirection::reverse);
    }
    void open(const QString& path) {
        dialogs.openPath = path;
        DataPackPlistFiles::open(pack, model, [this](bool done) { opened = done; });
        finishBackgroundWork();
    }
};

TEST(DataPackPlistFiles, FilesTheImporterRefusesChangeNothing) {
    PlistFixture f;
    const QString original = f.pack.input();
    const QDir dir(f.folder.path());

    const QString folder = dir.filePath(QStringLiteral("folder.plist"));
    ASSERT_TRUE(dir.mkdir(QStringLiteral("folder.plist")));
    const QString pipe = dir.filePath(QStringLiteral("pipe.plist"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QString large = dir.filePath(QStringLiteral("large.plist"));
    {
        QFile file(large);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_TRUE(file.resize(20'000'001));
    }
    for (const QString& path : {folder, pipe, large}) {
        SCOPED_TRACE(path.toStdString());
        f.opened.reset();
        const std::size_t alerts = f.panels.alerts.size();
        f.open(path);
        EXPECT_EQ(f.opened, false);
        EXPECT_EQ(f.panels.alerts.size(), alerts + 1);
        EXPECT_TRUE(f.panels.questions.empty());  // never a confirmation
        EXPECT_EQ(f.pack.input(), original);
        EXPECT_EQ(f.model.direction(), DataDirection::reverse);
        EXPECT_FALSE(f.model.skipDetection());
    }
    // Exactly at the limit the file is read, without asking.
    {
        QFile file(large);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.resize(20'000'000));
    }
    f.open(large);
    EXPECT_EQ(f.opened, true);
    EXPECT_TRUE(f.panels.questions.empty());
    EXPECT_EQ(f.model.direction(), DataDirection::forward);
}

TEST(DataPackPlistFiles, AnUnreadableFileChangesNothing) {
    if (::geteuid() == 0) GTEST_SKIP() << "running as root, every file is readable";
    PlistFixture f;
    const QString original = f.pack.input();
    const QString path = testing::writeFile(QDir(f.folder.path()), QStringLiteral("locked.plist"), binaryPlist());
    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::Permissions()));
    f.open(path);
    EXPECT_EQ(f.opened, false);
    EXPECT_EQ(f.panels.alerts.size(), 1u);
    EXPECT_EQ(f.pack.input(), original);
    EXPECT_EQ(f.model.direction(), DataDirection::reverse);
}

TEST(DataPackPlistFiles, ABinaryListOpensAsBase64AndConvertsForward) {
    PlistFixture f;
    LiveComputePool pool;
    DataPackConversion run(Tool::plistJson, f.pack, f.model, pool, std::chrono::milliseconds(150));
    DataPackInputWatcher watcher;
    watcher.reset(f.pack.input(), f.model);
    QObject::connect(&f.pack, &PackToolState::changed, &f.model,
                     [&] { watcher.inputChanged(Tool::plistJson, f.model, f.pack.input()); });

    f.open(testing::writeFile(QDir(f.folder.path()), QStringLiteral("list.plist"), binaryPlist()));
    EXPECT_EQ(f.opened, true);
    EXPECT_TRUE(f.panels.alerts.empty());
    EXPECT_EQ(f.pack.input(), QString::fromLatin1(binaryPlist().toBase64()));
    EXPECT_EQ(f.model.direction(), DataDirection::forward);
    EXPECT_FALSE(f.model.skipDetection());  // consumed by the new input

    for (int i = 0; i < 3; ++i) {
        pool.waitForDone();
        deliverPostedEvents();
    }
    EXPECT_FALSE(f.model.output().error) << f.model.output().error->message;
    EXPECT_NE(f.model.output().output.find("\"a\""), std::string::npos) << f.model.output().output;
    EXPECT_NE(f.model.output().output.find('1'), std::string::npos);

    // The same file again leaves the text as it was: the skip is dropped at
    // once, so the next paste is examined.
    f.model.setDirection(DataDirection::reverse);
    f.open(f.dialogs.openPath);
    EXPECT_EQ(f.model.direction(), DataDirection::forward);
    EXPECT_FALSE(f.model.skipDetection());
}

TEST(DataPackPlistFiles, ACancelledDialogDoesNothing) {
    PlistFixture f;
    const QString original = f.pack.input();
    f.open(QString());
    EXPECT_EQ(f.dialogs.opens, 1);
    EXPECT_FALSE(f.opened);
    EXPECT_EQ(f.pack.input(), original);
}

TEST(DataPackPlistFiles, SavingWritesTheDecodedBytesAndBeepsOnFailure) {
    PlistFixture f;
    const QDir dir(f.folder.path());
    const QByteArray bytes = binaryPlist();
    // Line breaks and spaces of the Base64 text are no part of it.
    QString base64 = QString::fromLatin1(bytes.toBase64());
    base64.insert(8, QStringLiteral("\n  "));

    // Not Base64: a beep and no dialog.
    for (const QString& text : {QStringLiteral("<plist/>"), QStringLiteral("YWJj*"), QString()}) {
        const int beeps = f.panels.beeps;
        DataPackPlistFiles::save(text);
        EXPECT_EQ(f.panels.beeps, beeps + 1) << text.toStdString();
    }
    EXPECT_EQ(f.dialogs.saves, 0);

    std::optional<bool> written;
    f.dialogs.savePath = dir.filePath(QStringLiteral("saved.plist"));
    DataPackPlistFiles::save(base64, [&](bool done) { written = done; });
    finishBackgroundWork();
    EXPECT_EQ(f.dialogs.suggested, QStringLiteral("Untitled.plist"));
    EXPECT_EQ(written, true);
    QFile saved(f.dialogs.savePath);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), bytes);

    // A place that cannot be written: the writer's alert, then a beep.
    const int beeps = f.panels.beeps;
    written.reset();
    f.dialogs.savePath = dir.filePath(QStringLiteral("missing/folder/saved.plist"));
    DataPackPlistFiles::save(base64, [&](bool done) { written = done; });
    finishBackgroundWork();
    EXPECT_EQ(written, false);
    EXPECT_EQ(f.panels.beeps, beeps + 1);
    EXPECT_FALSE(f.panels.alerts.empty());
}

}  // namespace
}  // namespace tinkerdesk
