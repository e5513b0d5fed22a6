#pragma once
// How much of a file the previewer reads, and the reading itself: the whole
// file (and one byte more, to see that it is not larger than it said) when it
// reports at most fullPreviewLimit bytes, else only the head the builder
// shows. Only regular files are read: a named pipe would never end and a
// device may never end, so both are refused after opening without waiting.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "TinkerdeskKit/Platform/Expected.h"
#include "TinkerdeskKit/Platform/FileAccess.h"
#include "TinkerdeskKit/Preview/QuickLookPreview.h"
#include "TinkerdeskKit/Support/Bytes.h"

namespace tinkerdesk::QuickLookFileRead {

inline constexpr std::int64_t wholeReadLength = QuickLookPreview::fullPreviewLimit + 1;
inline constexpr std::string_view notRegularFileText = "Only regular files can be previewed.";

// 5,000,001 bytes for a reported size of at most 5,000,000, else 262,144.
std::int64_t readLength(std::int64_t reportedSize) noexcept;

struct FileBytes {
    Bytes data;
    // The larger of the reported size and the bytes read: a file that grew
    // past its reported size is handed on at least as long as what was read.
    std::int64_t fileSize = 0;
};

// Opens without waiting (a pipe without a writer opens at once) and refuses
// anything but a regular file, links followed. Failures are the system's
// sentence ("No such file or directory.") or notRegularFileText.
Expected<FileAccess::ReadableFile, std::string> open(const std::filesystem::path& path);

// Reads from the start of an open file up to readLength(reportedSize)
// bytes or its end, over as many reads as it takes.
Expected<FileBytes, std::string> read(FileAccess::ReadableFile& file, std::int64_t reportedSize);
// The same with the open file's own size.
Expected<FileBytes, std::string> read(FileAccess::ReadableFile& file);

}  // namespace tinkerdesk::QuickLookFileRead
