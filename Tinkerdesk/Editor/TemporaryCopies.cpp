/*
 * Writes text to a private file in a new UUID folder and deletes such folders again, reaching them
 * through open folder descriptors. write() opens and checks the copies folder, makes and locks a
 * folder in it, records that in a list shared by the process, then fills the file.
 * removeOwnCopies() takes over the list and deletes what it names; removeLeftovers() goes by the
 * folder locks instead. A lock therefore has to stay open from write() until the copy is gone.
 */
#include "Tinkerdesk/Editor/TemporaryCopies.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>

#include <algorithm>
#include <cerrno>
#include <mutex>
#include <utility>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "TinkerdeskKit/Platform/FileAccess.h"

namespace tinkerdesk::TemporaryCopies {

namespace {

const char* const folderName = "Tinkerdesk";
// How deep removeEntry descends. A folder met at this depth is not listed, so it goes only if
// already empty.
constexpr int maximumDepth = 16;

QString systemText(int code) { return QString::fromStdString(FileAccess::errorText(code)); }

// Owns one file descriptor and closes it at the end of its scope; a negative number means there is
// none. Two owners would close the same number twice, so copying is off.
class Descriptor {
public:
    explicit Descriptor(int fd = -1) noexcept : fd_(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    int get() const noexcept { return fd_; }
    explicit operator bool() const noexcept { return fd_ >= 0; }

private:
    int fd_;
};

// The copies this process wrote. Each UUID folder stays open with a shared
// lock until the copy is removed: that lock is how another instance starting
// up tells a live copy, still open in some editor, from a leftover.
struct OwnCopy {
    QString temporaryDirectory;
    QByteArray uuid;
    // A plain number, so dropping an OwnCopy closes nothing; removeOwnCopies() does that. It is -1
    // when the folder could not be opened for locking.
    int lockFd = -1;
};

struct OwnCopies {
    std::mutex lock;
    std::vector<OwnCopy> folders;
};

// True when a running process holds the folder's lock.
bool isHeldByARun(int parent, const char* name) {
    // An exclusive lock, tried without waiting, fails with EWOULDBLOCK while the shared lock from
    // write() exists; if it succeeds, it ends as fd closes on return. flock locks belong to the
    // open file, not the process, so this process's own copies count as held too.
    const Descriptor fd(::openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!fd) return false;
    return ::flock(fd.get(), LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
}

OwnCopies& ownCopies() {
    static OwnCopies copies;
    return copies;
}

// A folder that only this user can enter, reached without a symbolic link.
bool isPrivateFolder(int fd) {
    // Asks the open descriptor, so the folder checked is the one used afterwards. The mask keeps
    // the set-ID and sticky bits in the comparison: 0700 passes, while 0755, 0500 and 02700 do
    // not.
    struct stat info {};
    if (::fstat(fd, &info) != 0) return false;
    return S_ISDIR(info.st_mode) && info.st_uid == ::geteuid() && (info.st_mode & 07777) == 0700;
}

// The copies folder, opened; an error sentence when it cannot be or is not
// ours. With create, a missing folder is made.
Expected<int, QString> openCopiesFolder(const QString& temporaryDirectory, bool create) {
    const Descriptor base(::open(QFile::encodeName(temporaryDirectory).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!base) return Unexpected(systemText(errno));
    // EEXIST is no failure, because the open and the private-folder check below decide whether the
    // existing entry may be used.
    if (create && ::mkdirat(base.get(), folderName, 0700) != 0 && errno != EEXIST) return Unexpected(systemText(errno));
    const int fd = ::openat(base.get(), folderName, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        // With O_DIRECTORY and O_NOFOLLOW together a symbolic link can give either code; a plain
        // file gives ENOTDIR.
        if (errno == ELOOP || errno == ENOTDIR)
            return Unexpected(QStringLiteral("The folder \u201C%1\u201D isn't a private folder of yours, so no copy was "
                                             "written there.")
                                  .arg(copiesFolder(temporaryDirectory)));
        return Unexpected(systemText(errno));
    }
    if (!isPrivateFolder(fd)) {
        ::close(fd);
        return Unexpected(
            QStringLiteral("The folder \u201C%1\u201D isn't a private folder of yours, so no copy was written there.")
                .arg(copiesFolder(temporaryDirectory)));
    }
    // The caller owns this descriptor and has to close it.
    return fd;
}

// Removes the entry and, for a folder, everything in it; symbolic links are
// removed themselves, never followed.
void removeEntry(int parent, const char* name, int depth) {
    const int fd = ::openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    // What can't be opened as a folder is unlinked by name; for a symbolic link that leaves the
    // target alone.
    if (fd < 0) {
        ::unlinkat(parent, name, 0);
        return;
    }
    DIR* folder = ::fdopendir(fd);
    if (!folder) {
        ::close(fd);
        return;
    }
    if (depth < maximumDepth) {
        // Names are gathered first, since deleting entries while readdir walks the folder may
        // change what it returns.
        std::vector<QByteArray> names;
        while (const dirent* entry = ::readdir(folder)) {
            const QByteArray entryName(entry->d_name);
            if (entryName != "." && entryName != "..") names.push_back(entryName);
        }
        // This folder stays open during the recursion: from depth 0 down to 16, up to 17 are open
        // at once.
        for (const QByteArray& entryName : names) removeEntry(::dirfd(folder), entryName.constData(), depth + 1);
    }
    ::closedir(folder);
    ::unlinkat(parent, name, AT_REMOVEDIR);
}

bool writeAll(int fd, const QByteArray& bytes) {
    const char* data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        // One call may take only part: if 4 of 10 bytes are written, data moves on by 4 and left
        // becomes 6.
        const ssize_t written = ::write(fd, data, static_cast<size_t>(left));
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += written;
        left -= written;
    }
    return true;
}

// Only a plain last component can name the file.
QString safeName(const QString& name) {
    // "a/b.txt" gives "b.txt" and "../x" gives "x"; "notes/" has an empty last component and
    // becomes "copy.txt".
    const QString last = QFileInfo(name).fileName();
    if (last.isEmpty() || last == QLatin1String(".") || last == QLatin1String("..")) return QStringLiteral("copy.txt");
    return last;
}

void removeEmptyCopiesFolder(const QString& temporaryDirectory) {
    const Descriptor base(::open(QFile::encodeName(temporaryDirectory).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    // Fails while another run still holds copies there, which is as it should be.
    if (base) ::unlinkat(base.get(), folderName, AT_REMOVEDIR);
}

}  // namespace

QString defaultTemporaryDirectory() { return QDir::tempPath(); }

QString copiesFolder(const QString& temporaryDirectory) {
    return QDir(temporaryDirectory).filePath(QString::fromLatin1(folderName));
}

Expected<QString, QString> write(const QString& text, const QString& name, const QString& temporaryDirectory) {
    auto opened = openCopiesFolder(temporaryDirectory, true);
    if (!opened) return Unexpected(opened.error());
    const Descriptor root(*opened);

    const QByteArray uuid = QUuid::createUuid().toString(QUuid::WithoutBraces).toLatin1();
    if (::mkdirat(root.get(), uuid.constData(), 0700) != 0) return Unexpected(systemText(errno));
    const int lockFd = ::openat(root.get(), uuid.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (lockFd >= 0) ::flock(lockFd, LOCK_SH);
    {
        // Recorded before the file exists, so a copy that fails further down is still removed by
        // removeOwnCopies().
        std::lock_guard guard(ownCopies().lock);
        ownCopies().folders.push_back({temporaryDirectory, uuid, lockFd});
    }
    const Descriptor folder(::openat(root.get(), uuid.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!folder) return Unexpected(systemText(errno));
    // The mode asked of mkdir passes through the umask; this one does not.
    if (::fchmod(folder.get(), 0700) != 0) return Unexpected(systemText(errno));

    const QString fileName = safeName(name);
    const QByteArray finalName = QFile::encodeName(fileName);
    // "notes.txt" is first written as ".notes.txt.part"; the rename within the folder gives it the
    // final name only once the content is written and synced.
    const QByteArray partName = "." + finalName + ".part";
    {
        const Descriptor file(::openat(folder.get(), partName.constData(),
                                       O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
        if (!file) return Unexpected(systemText(errno));
        if (::fchmod(file.get(), 0600) != 0 || !writeAll(file.get(), text.toUtf8()) || ::fsync(file.get()) != 0)
            return Unexpected(systemText(errno));
    }
    if (::renameat(folder.get(), partName.constData(), folder.get(), finalName.constData()) != 0)
        return Unexpected(systemText(errno));
    return QDir(copiesFolder(temporaryDirectory)).filePath(QString::fromLatin1(uuid) + QLatin1Char('/') + fileName);
}

void removeOwnCopies() {
    std::vector<OwnCopy> folders;
    {
        std::lock_guard guard(ownCopies().lock);
        // Taking the whole list keeps the slow file work outside the mutex, and a second call
        // finds nothing to do.
        folders.swap(ownCopies().folders);
    }
    std::vector<QString> directories;
    for (const auto& [temporaryDirectory, uuid, lockFd] : folders) {
        // Closes the lock at the end of the round, after the removal, and also when the loop
        // continues early.
        const Descriptor held(lockFd);
        auto opened = openCopiesFolder(temporaryDirectory, false);
        if (!opened) continue;
        const Descriptor root(*opened);
        removeEntry(root.get(), uuid.constData(), 0);
        if (std::find(directories.begin(), directories.end(), temporaryDirectory) == directories.end())
            directories.push_back(temporaryDirectory);
    }
    for (const QString& directory : directories) removeEmptyCopiesFolder(directory);
}

void removeLeftovers(const QString& temporaryDirectory) {
    auto opened = openCopiesFolder(temporaryDirectory, false);
    if (!opened) return;
    {
        const Descriptor root(*opened);
        // closedir closes the descriptor given to fdopendir, so it gets a duplicate and root stays
        // usable for the loop below.
        DIR* folder = ::fdopendir(::dup(root.get()));
        if (!folder) return;
        std::vector<QByteArray> names;
        while (const dirent* entry = ::readdir(folder)) {
            const QByteArray entryName(entry->d_name);
            if (entryName != "." && entryName != "..") names.push_back(entryName);
        }
        ::closedir(folder);
        for (const QByteArray& entryName : names)
            if (!isHeldByARun(root.get(), entryName.constData())) removeEntry(root.get(), entryName.constData(), 1);
    }
    removeEmptyCopiesFolder(temporaryDirectory);
}

}  // namespace tinkerdesk::TemporaryCopies
