/*
 * Checks on a real file system how the preview's browser copies are stored: where the folder goes,
 * which existing entries are accepted as that folder, and what a written copy looks like.
 * folderLocation is tested on plain strings, while preparePrivateFolder and write work inside a
 * temporary directory that is removed after each test. The write tests also show that write
 * prepares the folder itself, since they call it without preparing one first.
 */
#include "Tinkerdesk/HTMLPreview/HTMLPreviewCopy.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QTemporaryDir>

#include <fstream>
#include <iterator>

#include <sys/stat.h>
#include <unistd.h>

namespace tinkerdesk {
namespace {

namespace fs = std::filesystem;
using HTMLPreviewCopy::FolderProblem;

// lstat reads a link itself and not its target, so a link put in place of a folder or copy would
// show up here. The mask drops the file type bits and keeps the permissions with the setuid,
// setgid and sticky bits, so a comparison with 0700 also rules those three out.
mode_t modeOf(const fs::path& path) {
    struct stat info {};
    EXPECT_EQ(::lstat(path.c_str(), &info), 0) << path;
    return info.st_mode & 07777;
}

// Binary mode keeps the bytes as they are on disk, which the comparison with the UTF-8 form of the
// HTML relies on.
std::string contentOf(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(HTMLPreviewCopy, TheFolderIsInTheRuntimeFolderElseTheCache) {
    const struct {
        QString runtime;
        QString cache;
        std::optional<fs::path> folder;
    } cases[] = {
        {QStringLiteral("/run/user/1000"), QStringLiteral("/home/u/.cache"),
         fs::path("/run/user/1000/Tinkerdesk Preview")},
        {QString(), QStringLiteral("/home/u/.cache"), fs::path("/home/u/.cache/Tinkerdesk Preview")},
        {QStringLiteral("relative/run"), QStringLiteral("/home/u/.cache"),
         fs::path("/home/u/.cache/Tinkerdesk Preview")},
        {QString(), QString(), std::nullopt},
        {QString(), QStringLiteral("cache"), std::nullopt},
    };
    // A relative path counts as no path: "relative/run" falls through to the cache, and a relative
    // cache with no runtime folder leaves no location at all.
    for (const auto& c : cases)
        EXPECT_EQ(HTMLPreviewCopy::folderLocation(c.runtime, c.cache), c.folder) << c.runtime.toStdString();
}

TEST(HTMLPreviewCopy, FolderChecks) {
    QTemporaryDir temporary;
    ASSERT_TRUE(temporary.isValid());
    const fs::path root = temporary.path().toStdString();
    // Each entry is created while the table below is being built, so all of them exist before the
    // first check runs. Only the "missing" row names a path that nothing has made.
    const auto made = [&](const char* name, auto make) {
        const fs::path path = root / name;
        make(path);
        return path;
    };
    const fs::path target = made("target", [](const fs::path& p) { fs::create_directory(p); });
    // Taken before any check runs, so the last line can tell whether preparing the "link" entry
    // changed the permissions of the folder behind it.
    const mode_t targetMode = modeOf(target);
    const struct {
        fs::path folder;
        std::optional<FolderProblem> problem;
        const char* what;
    } cases[] = {
        {root / "missing" / "parents" / "Tinkerdesk Preview", std::nullopt, "made with its parents"},
        {made("open", [](const fs::path& p) { 
             fs::create_directory(p);
             // The umask decides what create_directory grants, and a strict one could already give
             // 0700. Setting 0755 explicitly makes sure there is something to tighten.
             fs::permissions(p, fs::perms(0755));
          }),
         std::nullopt, "the user's own, tightened"},
        {made("link", [&](const fs::path& p) { fs::create_directory_symlink(target, p); }), FolderProblem::link,
         "a link to a folder"},
        {made("dangling", [&](const fs::path& p) { fs::create_symlink(root / "nowhere", p); }), FolderProblem::link,
         "a dangling link"},
        {made("file", [](const fs::path& p) { std::ofstream(p) << "x"; }), FolderProblem::notAFolder, "a file"},
        {made("pipe", [](const fs::path& p) { ::mkfifo(p.c_str(), 0600); }), FolderProblem::notAFolder, "a pipe"},
    };
    for (const auto& c : cases) {
        const auto prepared = HTMLPreviewCopy::preparePrivateFolder(c.folder);
        if (c.problem) {
            // The result holds either a value or an error, so the assertion has to stop the test
            // before error() is read from a success.
            ASSERT_FALSE(prepared) << c.what;
            EXPECT_EQ(prepared.error(), *c.problem) << c.what;
        } else {
            ASSERT_TRUE(prepared) << c.what;
            EXPECT_EQ(modeOf(c.folder), 0700u) << c.what;
        }
    }
    EXPECT_EQ(modeOf(target), targetMode) << "a link's target is left alone";
}

TEST(HTMLPreviewCopy, AFolderOfAnotherUserIsRefused) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root can make a folder that belongs to another user";
    QTemporaryDir temporary;
    const fs::path folder = fs::path(temporary.path().toStdString()) / "Tinkerdesk Preview";
    fs::create_directory(folder);
    // The effective user is root here, id 0, so any other owner makes the folder foreign. Its mode
    // plays no part, as the expected problem is notOwned.
    ASSERT_EQ(::chown(folder.c_str(), 65534, 65534), 0);
    const auto prepared = HTMLPreviewCopy::preparePrivateFolder(folder);
    ASSERT_FALSE(prepared);
    EXPECT_EQ(prepared.error(), FolderProblem::notOwned);
    EXPECT_FALSE(HTMLPreviewCopy::write(QStringLiteral("<p>"), folder));
    EXPECT_TRUE(fs::is_empty(folder));
}

TEST(HTMLPreviewCopy, CopiesArePrivateUnchangedAndNewEachTime) {
    QTemporaryDir temporary;
    const fs::path folder = fs::path(temporary.path().toStdString()) / "Tinkerdesk Preview";
    const QString html = QStringLiteral("<!DOCTYPE html><p>caf\u00E9 <script>x()</script>");
    const auto first = HTMLPreviewCopy::write(html, folder);
    const auto second = HTMLPreviewCopy::write(html, folder);
    ASSERT_TRUE(first && second);
    EXPECT_NE(*first, *second);
    const QRegularExpression name(QStringLiteral("^preview-[0-9A-F]{8}\\.html$"));
    // The two copies hold the same HTML yet need different names, so a second open never replaces
    // the file a browser may still be showing.
    for (const fs::path& copy : {*first, *second}) {
        EXPECT_EQ(copy.parent_path(), folder);
        EXPECT_TRUE(name.match(QString::fromStdString(copy.filename().string())).hasMatch()) << copy;
        EXPECT_EQ(modeOf(copy), 0600u);
        EXPECT_EQ(contentOf(copy), html.toUtf8().toStdString()) << "no offline head in the copy";
    }
    EXPECT_EQ(modeOf(folder), 0700u);
    // Counts whatever is in the folder, not just names that match the pattern, so a leftover under
    // another name would raise the total above two.
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder)) ++files;
    EXPECT_EQ(files, 2u) << "no temporary file stays behind";
}

TEST(HTMLPreviewCopy, NothingIsWrittenThroughALink) {
    QTemporaryDir temporary;
    const fs::path root = temporary.path().toStdString();
    const fs::path elsewhere = root / "elsewhere";
    fs::create_directory(elsewhere);
    const fs::path folder = root / "Tinkerdesk Preview";
    // The link leads to a real, writable folder of the same user, so a write that followed it
    // would succeed. The empty target proves that the refusal comes before any file is created.
    fs::create_directory_symlink(elsewhere, folder);
    EXPECT_FALSE(HTMLPreviewCopy::write(QStringLiteral("<p>"), folder));
    EXPECT_TRUE(fs::is_empty(elsewhere));
}

}  // namespace
}  // namespace tinkerdesk
