/*
 * Turns a file path into a built preview or a sentence saying why there is none. The kind comes
 * from the name first, so an unfit name ends before anything is opened; then one bounded read
 * fills a buffer for the builder. Each return after a successful open closes the descriptor first.
 */
#include "PreviewExtension/Views/InProcessPreview.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMimeDatabase>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "PreviewExtension/Views/PreviewText.h"

namespace tinkerdesk::InProcessPreview {

std::optional<QuickLookFileKind> kindOf(const QString& filePath) {
    const QMimeType type = QMimeDatabase().mimeTypeForFile(filePath, QMimeDatabase::MatchExtension);
    const std::string suffix = QFileInfo(filePath).suffix().toStdString();
    // Kept in a local because the string_view passed below points into it.
    const std::string mime = type.isValid() ? type.name().toStdString() : std::string();
    return detectQuickLookKind(suffix, type.isValid() ? std::optional<std::string_view>(mime) : std::nullopt);
}

std::variant<LoadedPreview, QString> load(const QString& filePath) {
    const std::optional<QuickLookFileKind> kind = kindOf(filePath);
    if (!kind) return PreviewText::unknownKindSentence();
    const auto systemSentence = [] { return QString::fromLocal8Bit(std::strerror(errno)); };
    // Non-blocking, so a named pipe never holds the open; what is not a
    // regular file is refused before any read.
    const int descriptor = ::open(QFile::encodeName(filePath).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) return systemSentence();
    struct stat status {};
    if (::fstat(descriptor, &status) != 0) {
        // The sentence is made before close, which may change errno.
        const QString sentence = systemSentence();
        ::close(descriptor);
        return sentence;
    }
    if (!S_ISREG(status.st_mode)) {
        ::close(descriptor);
        return QCoreApplication::translate("Preview", "Only regular files can be previewed.");
    }
    const std::int64_t reported = std::int64_t(status.st_size);
    // A file within the limit gets a buffer one byte larger, so one that grew or under-reports its
    // length still shows as over the limit; a longer file gives only its head.
    const std::int64_t want =
        reported <= QuickLookPreview::fullPreviewLimit ? QuickLookPreview::fullPreviewLimit + 1 : QuickLookPreview::truncatedHeadBytes;
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(want));
    std::size_t have = 0;
    // One read may give less than asked: read on to the length or the end.
    while (have < bytes.size()) {
        const ssize_t got = ::read(descriptor, bytes.data() + have, bytes.size() - have);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            const QString sentence = systemSentence();
            ::close(descriptor);
            return sentence;
        }
        if (got == 0) break;
        have += std::size_t(got);
    }
    ::close(descriptor);
    bytes.resize(have);
    // A file reporting 0 bytes that yields 500 counts as 500; a long one read only at its head
    // keeps its reported size.
    const std::int64_t size = std::max(reported, std::int64_t(have));
    return LoadedPreview::of(
        QuickLookPreview::build(ByteView(bytes.data(), bytes.size()), size, *kind, std::chrono::system_clock::now()));
}

}  // namespace tinkerdesk::InProcessPreview
