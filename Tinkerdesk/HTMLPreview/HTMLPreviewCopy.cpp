/*
 * Picks a private folder, makes or checks it, and writes each preview copy there under a fresh
 * name. write() runs the whole chain and repeats the folder check every time, so a folder changed
 * between two copies is noticed. Failures come back as values: a FolderProblem from the folder
 * check, an empty optional from write().
 */
#include "Tinkerdesk/HTMLPreview/HTMLPreviewCopy.h"

#include <QStandardPaths>

#include <cerrno>
#include <cstdlib>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "TinkerdeskKit/Support/Bytes.h"
#include "TinkerdeskKit/Support/UUID.h"
#include "TinkerdeskKit/Transforms/SecureFile.h"

namespace tinkerdesk::HTMLPreviewCopy {

namespace fs = std::filesystem;

namespace {

constexpr mode_t privateFolderMode = 0700;

// Climbs to the nearest ancestor that exists, then makes the missing levels on the way back down.
// Anything found by lstat counts as present, even a file or a dangling link;
// preparePrivateFolder() judges the kind afterwards. The comparison with parent_path() ends the
// climb at the root, which is its own parent.
bool makeFolders(const fs::path& folder) {
    struct stat info {};
    if (::lstat(folder.c_str(), &info) == 0) return true;
    if (folder.has_parent_path() && folder.parent_path() != folder && !makeFolders(folder.parent_path())) return false;
    if (::mkdir(folder.c_str(), privateFolderMode) == 0) return true;
    // Another process may have made the folder since the lstat, which is as good as making it
    // here.
    return errno == EEXIST;
}

}  // namespace

std::optional<fs::path> folderLocation(const QString& runtimeFolder, const QString& cacheFolder) {
    const auto absolute = [](const QString& folder) { return !folder.isEmpty() && folder.startsWith(u'/'); };
    if (absolute(runtimeFolder)) return fs::path(runtimeFolder.toStdString()) / folderName.toStdString();
    if (absolute(cacheFolder)) return fs::path(cacheFolder.toStdString()) / folderName.toStdString();
    return std::nullopt;
}

std::optional<fs::path> standardFolder() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    return folderLocation(runtime ? QString::fromLocal8Bit(runtime) : QString(),
                          QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation));
}

Expected<void, FolderProblem> preparePrivateFolder(const fs::path& folder) {
    if (!makeFolders(folder)) return Unexpected(FolderProblem::notCreated);
    // The folder is opened without following a link, and checked and
    // tightened through that descriptor, so nothing swapped in at its name
    // between the look and the change is changed instead.
    const int fd = ::open(folder.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    // O_NOFOLLOW makes the open fail on a link, and this second look only picks the error to
    // report. O_NONBLOCK keeps a FIFO at that name from blocking the open.
    if (fd < 0) {
        struct stat info {};
        if (::lstat(folder.c_str(), &info) == 0 && S_ISLNK(info.st_mode)) return Unexpected(FolderProblem::link);
        return Unexpected(FolderProblem::notCreated);
    }
    struct stat info {};
    const bool read = ::fstat(fd, &info) == 0;
    FolderProblem problem = FolderProblem::notCreated;
    bool fine = false;
    if (!read) {
        problem = FolderProblem::notCreated;
    } else if (!S_ISDIR(info.st_mode)) {
        problem = FolderProblem::notAFolder;
    } else if (info.st_uid != ::geteuid()) {
        problem = FolderProblem::notOwned;
    } else {
        // The mask takes in the setuid, setgid and sticky bits too, so 0755 and 02700 both differ
        // from 0700 and go through fchmod. If that fails, problem still holds notCreated.
        fine = (info.st_mode & 07777) == privateFolderMode || ::fchmod(fd, privateFolderMode) == 0;
    }
    ::close(fd);
    if (!fine) return Unexpected(problem);
    return {};
}

QString newFileName() {
    const std::string uuid = UUID::random().uuidString();
    return QStringLiteral("preview-") + QString::fromLatin1(uuid.data(), 8).toUpper() + QStringLiteral(".html");
}

std::optional<fs::path> write(const QString& html, const fs::path& folder) {
    if (!preparePrivateFolder(folder)) return std::nullopt;
    const fs::path target = folder / newFileName().toStdString();
    // Named so that the bytes outlive the view handed to SecureFile::write.
    const QByteArray bytes = html.toUtf8();
    const auto written = SecureFile::write(
        bytesOf(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size()))), target);
    if (!written) return std::nullopt;
    return target;
}

}  // namespace tinkerdesk::HTMLPreviewCopy
