/*
 * Opens a file for preview and reads as much of it as its reported size calls for. Failures of the
 * system calls come back as sentences, and the reported size steers the length but is not relied
 * on for the end.
 */
#include "TinkerdeskKit/Preview/QuickLookFileRead.h"

#include <algorithm>

namespace tinkerdesk::QuickLookFileRead {

std::int64_t readLength(std::int64_t reportedSize) noexcept {
    return reportedSize <= QuickLookPreview::fullPreviewLimit ? wholeReadLength : QuickLookPreview::truncatedHeadBytes;
}

Expected<FileAccess::ReadableFile, std::string> open(const std::filesystem::path& path) {
    auto file = FileAccess::ReadableFile::open(path);
    if (!file) return Unexpected(FileAccess::errorText(file.error().code));
    const auto status = file->status();
    if (!status) return Unexpected(FileAccess::errorText(status.error().code));
    if (status->type != FileAccess::FileType::regular) return Unexpected(std::string(notRegularFileText));
    return std::move(*file);
}

Expected<FileBytes, std::string> read(FileAccess::ReadableFile& file, std::int64_t reportedSize) {
    const auto length = static_cast<std::size_t>(readLength(reportedSize));
    // Room for the reported size and the one byte that shows the end, so an
    // honest file is read without growing the buffer.
    const std::size_t first = std::clamp<std::size_t>(static_cast<std::size_t>(std::max<std::int64_t>(reportedSize, 0)) + 1,
                                                      1, length);
    FileBytes out;
    out.data.resize(first);
    std::size_t got = 0;
    // One read may return fewer bytes than asked for, so only a count of zero is taken as the end.
    while (got < length) {
        // Reached when the file holds more than it reported: from a size of 0 the buffer goes 1,
        // 2, 4 and so on, up to length.
        if (got == out.data.size()) out.data.resize(std::min(length, out.data.size() * 2));
        const auto n = file.readSome(out.data.data() + got, out.data.size() - got);
        if (!n) return Unexpected(FileAccess::errorText(n.error().code));
        if (*n == 0) break;
        got += *n;
    }
    out.data.resize(got);
    out.fileSize = std::max(reportedSize, static_cast<std::int64_t>(got));
    return out;
}

Expected<FileBytes, std::string> read(FileAccess::ReadableFile& file) {
    const auto status = file.status();
    if (!status) return Unexpected(FileAccess::errorText(status.error().code));
    return read(file, status->size);
}

}  // namespace tinkerdesk::QuickLookFileRead
