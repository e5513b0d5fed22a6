// The MIME Types model over small files made in a temporary folder: what
// each kind of item becomes (a PNG named .jpg, an empty file, random bytes,
// a folder, an unreadable file, a named pipe, a missing file), the 500-file
// cap, the drop order, the tabs' table texts and the batch's effect on the
// model.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

#include <set>

#include "../../EventLoopWaits.h"
#include "Tinkerdesk/Core/PackStates.h"
#include "Tinkerdesk/SecurityPack/SecurityMIMEModel.h"
#include "TinkerdeskKit/JSON/ToolLimits.h"

namespace tinkerdesk {
namespace {

namespace Text = SecurityPackText::MIME;

QByteArray pngBytes() {
    // The signature and an IHDR chunk of a 1 × 1 image: all a sniffer reads.
    return QByteArray::fromHex("89504e470d0a1a0a0000000d49484452000000010000000108060000001f15c489");
}

QByteArray randomBytes() {
    QByteArray bytes;
    std::uint32_t state = 0x9e3779b9u;
    for (int i = 0; i < 4096; ++i) {
        state = state * 1664525u + 1013904223u;
        bytes.append(static_cast<char>(state >> 24));
    }
    // Control bytes up front, so no text rule reads it as text.
    bytes[0] = '\x01';
    bytes[1] = '\x9f';
    return bytes;
}

std::filesystem::path pathOf(const QString& path) { return std::filesystem::path(path.toStdString()); }

struct Folder {
    QTemporaryDir dir;
    QString write(const QString& name, const QByteArray& bytes) const {
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
        file.write(bytes);
        return path;
    }
};

TEST(SecurityMIMEModel, WhatEachKindOfItemBecomes) {
    Folder folder;
    ASSERT_TRUE(folder.dir.isValid());
    const QString photo = folder.write(QStringLiteral("photo.jpg"), pngBytes());
    const QString empty = folder.write(QStringLiteral("empty.bin"), {});
    const QString noise = folder.write(QStringLiteral("noise"), randomBytes());
    const QByteArray csv = QStringLiteral("name,value\n\u00e9t\u00e9,1\n").toUtf8();
    const QString text = folder.write(QStringLiteral("notes.csv"), csv);
    ASSERT_TRUE(QDir(folder.dir.path()).mkdir(QStringLiteral("Photos.png")));
    const QString pipe = folder.dir.filePath(QStringLiteral("pipe.jpg"));
    ASSERT_EQ(::mkfifo(pipe.toLocal8Bit().constData(), 0600), 0);

    struct Case {
        QString path;
        std::string name;
        std::int64_t size;
        std::optional<std::string> detected;
        std::optional<std::string> byExtension;
        std::optional<std::string> error;
        bool mismatch;
    };
    const Case cases[] = {
        {photo, "photo.jpg", pngBytes().size(), "image/png", "image/jpeg", std::nullopt, true},
        {empty, "empty.bin", 0, std::nullopt, MIMETool::typeForExtension("bin"), "Empty file", false},
        {noise, "noise", 4096, std::nullopt, std::nullopt, "Unknown binary format", false},
        {text, "notes.csv", csv.size(), "text/plain", "text/csv", std::nullopt, false},
        // A folder keeps size 0 and the type its name implies.
        {folder.dir.filePath(QStringLiteral("Photos.png")), "Photos.png", 0, std::nullopt, "image/png", "Folder", false},
        // A pipe without a writer is never read: reading it would wait for ever.
        {pipe, "pipe.jpg", 0, std::nullopt, "image/jpeg", "Not a regular file", false},
        {folder.dir.filePath(QStringLiteral("gone.txt")), "gone.txt", 0, std::nullopt, "text/plain",
         "No such file or directory.", false},
    };
    for (const Case& c : cases) {
        const SecurityMIMEFile row = SecurityMIMEModel::examine(pathOf(c.path));
        EXPECT_EQ(row.name, c.name);
        EXPECT_EQ(row.size, c.size) << c.name;
        EXPECT_EQ(row.detected ? std::optional(row.detected->type) : std::nullopt, c.detected) << c.name;
        EXPECT_EQ(row.byExtension, c.byExtension) << c.name;
        EXPECT_EQ(row.error, c.error) << c.name;
        EXPECT_EQ(row.isMismatch(), c.mismatch) << c.name;
    }
}

TEST(SecurityMIMEModel, AnUnreadableFileSaysWhy) {
    if (::geteuid() == 0) GTEST_SKIP() << "running as root, every file is readable";
    Folder folder;
    const QString locked = folder.write(QStringLiteral("locked.png"), pngBytes());
    ASSERT_EQ(::chmod(locked.toLocal8Bit().constData(), 0), 0);
    const SecurityMIMEFile row = SecurityMIMEModel::examine(pathOf(locked));
    EXPECT_EQ(row.error, "Permission denied.");
    EXPECT_FALSE(row.detected);
    EXPECT_EQ(row.byExtension, "image/png");
}

TEST(SecurityMIMEModel, OnlyTheFirst64KBAreRead) {
    Folder folder;
    // A PNG signature past the limit is not seen; the leading zeros are.
    QByteArray bytes(MIMETool::detectionLimit, '\0');
    bytes += pngBytes();
    const SecurityMIMEFile row = SecurityMIMEModel::examine(pathOf(folder.write(QStringLiteral("late.png"), bytes)));
    EXPECT_EQ(row.size, bytes.size());
    EXPECT_FALSE(row.detected && row.detected->type == "image/png");
}

TEST(SecurityMIMEModel, DropsAreSortedAsAFileManagerListsThem) {
    const QList<QUrl> urls{QUrl::fromLocalFile(QStringLiteral("/tmp/x/file10.png")),
                           QUrl(QStringLiteral("https://example.com/a.png")),
                           QUrl::fromLocalFile(QStringLiteral("/tmp/y/File2.png")),
                           QUrl::fromLocalFile(QStringLiteral("/tmp/file1.png"))};
    const std::vector<std::filesystem::path> paths = SecurityMIMEModel::droppedPaths(urls);
    ASSERT_EQ(paths.size(), 3u);
    EXPECT_EQ(paths[0].filename(), "file1.png");
    EXPECT_EQ(paths[1].filename(), "File2.png");
    EXPECT_EQ(paths[2].filename(), "file10.png");
    EXPECT_TRUE(SecurityMIMEModel::droppedPaths({QUrl(QStringLiteral("https://example.com/"))}).empty());
}

TEST(SecurityMIMEModel, ABatchKeepsItsFirst500AndAppendsInOrder) {
    Folder folder;
    std::vector<std::filesystem::path> paths;
    for (int i = 1; i <= 600; ++i)
        paths.push_back(pathOf(folder.write(QStringLiteral("file%1.png").arg(i), pngBytes())));
    PackToolState io;
    SecurityMIMEModel model(io);
    QSignalSpy finished(&model, &SecurityMIMEModel::batchFinished);
    model.detect(paths);
    // The tab and the flag change at once, before any file is read.
    EXPECT_EQ(model.tab(), SecurityMIMETab::detect);
    EXPECT_TRUE(model.detecting());
    ASSERT_TRUE(finished.wait(20000));
    EXPECT_FALSE(model.detecting());
    ASSERT_EQ(model.files().size(), Text::batchLimit);
    EXPECT_EQ(model.files().front().name, "file1.png");
    EXPECT_EQ(model.files().back().name, "file500.png");

    // The same file again is a new row with its own id; earlier rows stay.
    model.detect({paths.front()});
    ASSERT_TRUE(finished.wait(20000));
    ASSERT_EQ(model.files().size(), Text::batchLimit + 1);
    EXPECT_EQ(model.files().back().name, "file1.png");
    EXPECT_NE(model.files().back().id, model.files().front().id);
    std::set<UUID> ids;
    for (const SecurityMIMEFile& row : model.files()) ids.insert(row.id);
    EXPECT_EQ(ids.size(), model.files().size());

    model.clearFiles();
    EXPECT_TRUE(model.files().empty());
    EXPECT_EQ(model.tab(), SecurityMIMETab::detect);
}

TEST(SecurityMIMEModel, NothingToExamineChangesNothing) {
    PackToolState io;
    SecurityMIMEModel model(io);
    QSignalSpy changed(&model, &SecurityMIMEModel::changed);
    model.detect(std::vector<std::filesystem::path>{});
    model.detect(QList<QUrl>{QUrl(QStringLiteral("https://example.com/a.png"))});
    EXPECT_EQ(model.tab(), SecurityMIMETab::lookup);
    EXPECT_FALSE(model.detecting());
    EXPECT_EQ(changed.count(), 0);
}

// What the screen's live helper does once the text's run is through.
void lookUp(SecurityMIMEModel& model) {
    model.setOutput(SecurityMIMEModel::compute(model.inputs(), CancellationToken::never()));
}

TEST(SecurityMIMEModel, EachTabsTableText) {
    PackToolState io;
    SecurityMIMEModel model(io);
    EXPECT_EQ(model.tsv(), QStringLiteral("Query\tMIME Type\tExtensions"));
    // Only spaces: no rows, the header alone.
    io.setInput(QStringLiteral("   "));
    lookUp(model);
    EXPECT_EQ(model.tsv(), QStringLiteral("Query\tMIME Type\tExtensions"));
    io.setInput(QStringLiteral("png\nnot-an-extension-at-all"));
    lookUp(model);
    const QStringList lines = model.tsv().split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("png\timage/png\t"))) << lines[1].toStdString();
    EXPECT_EQ(lines[2], QStringLiteral("not-an-extension-at-all\t\t"));

    model.setTab(SecurityMIMETab::browse);
    model.setBrowseFilter(QStringLiteral("xyz-matches-nothing"));
    EXPECT_EQ(model.tsv(), QStringLiteral("MIME Type\tExtensions"));
    model.setBrowseFilter(QString());
    EXPECT_EQ(model.browseRows().size(), MIMETool::typeCount());
    EXPECT_EQ(model.tsv().count(QLatin1Char('\n')), static_cast<qsizetype>(MIMETool::typeCount()));

    model.setTab(SecurityMIMETab::detect);
    EXPECT_EQ(model.tsv(), QStringLiteral("File\tDetected Type\tBy Extension\tDescription"));
}

// Past the live size limit the lookup makes no rows and says why, with the
// text's UTF-8 size: a text of more units than the limit is refused by its
// count, one within it by its encoding (an accent is two bytes).
TEST(SecurityMIMEModel, ALookupPastTheSizeLimitIsRefusedByItsUTF8Size) {
    const auto limit = static_cast<qsizetype>(ToolLimits::liveInputBytes);
    const struct {
        QString input;
        std::size_t rows;
    } cases[] = {
        {QStringLiteral("png,").repeated(limit / 4 + 1), 0},
        {QString(limit + 1, QLatin1Char('a')), 0},
        {QString(limit / 2 + 1, QChar(0x00E9)), 0},
        {QString(limit / 2, QChar(0x00E9)), 1},
        {QString(limit, QLatin1Char('p')), 1},
        {QStringLiteral("png\n.webp, report.pdf\npng"), 3},
    };
    for (const auto& c : cases) {
        const SecurityMIMEModel::Output out = SecurityMIMEModel::compute({1, c.input}, CancellationToken::never());
        const QByteArray bytes = c.input.toUtf8();
        const std::optional<std::string> expected =
            ToolLimits::tooLargeMessage(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())),
                                        ToolLimits::liveInputBytes);
        EXPECT_EQ(out.rows.size(), c.rows) << c.input.size();
        EXPECT_EQ(out.limitMessage.has_value(), expected.has_value()) << c.input.size();
        if (expected && out.limitMessage) {
            EXPECT_EQ(out.limitMessage->toStdString(), *expected);
        }
        EXPECT_EQ(out.tsv.count(QLatin1Char('\n')), static_cast<qsizetype>(c.rows)) << c.input.size();
    }
}

TEST(SecurityMIMEModel, TheDetectTabTakesCtrlO) {
    PackStates states;
    EXPECT_FALSE(SecurityMIMEModel::opensFiles(states));
    QSignalSpy tabs(&SecurityMIMETabSignal::shared(), &SecurityMIMETabSignal::changed);
    auto& model = states.custom<SecurityMIMEModel>(Tool::mimeTypes, states.state(Tool::mimeTypes));
    model.setTab(SecurityMIMETab::detect);
    EXPECT_TRUE(SecurityMIMEModel::opensFiles(states));
    model.setTab(SecurityMIMETab::detect);
    model.setTab(SecurityMIMETab::browse);
    EXPECT_FALSE(SecurityMIMEModel::opensFiles(states));
    // Announced only when the tab moved.
    EXPECT_EQ(tabs.count(), 2);
}

}  // namespace
}  // namespace tinkerdesk
