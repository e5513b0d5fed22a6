#pragma once
// Opening a file the user chose: refused when it is a folder, not a regular
// file, cannot be inspected or read, or is above the limit; a confirmation is
// asked for above the threshold. The type and the size are checked on the
// open descriptor before anything is read, and nothing past the limit is
// ever read.
//
// The caller shows the refusals and the confirmation; this layer only says
// what to show:
//     auto opening = FileLoader::open(path, FileImport::confirmBytes, FileImport::maximumBytes);
//     if (!opening) { alert(opening.error()); return; }
//     if (auto question = opening->confirmation(); question && !ask(*question)) return;
//     auto data = opening->read();

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "TinkerdeskKit/Files/FileImport.h"
#include "TinkerdeskKit/Platform/Expected.h"
#include "TinkerdeskKit/Platform/FileAccess.h"
#include "TinkerdeskKit/Support/Bytes.h"

namespace tinkerdesk {

// An alert's message text and informative text.
struct FileRefusal {
    std::string text;
    std::string informativeText;
    friend bool operator==(const FileRefusal&, const FileRefusal&) = default;
};

// The question asked before a large file is opened.
struct FileConfirmation {
    std::string text;             // "Open “name”?"
    std::string informativeText;  // the size verdict's message
    std::string button;           // "Open"; the other button is "Cancel"
    friend bool operator==(const FileConfirmation&, const FileConfirmation&) = default;
};

// The bytes of a file exactly as read, and their decoded form.
struct LoadedFile {
    Bytes data;
    FileImport::Content content;
    friend bool operator==(const LoadedFile&, const LoadedFile&) = default;
};

// A regular file within the limit, open and not yet read.
class FileOpening {
public:
    // The last path component of the path that was given (a link's own name).
    const std::string& name() const noexcept { return name_; }
    std::int64_t size() const noexcept { return size_; }
    // Present when the size is above the threshold: read only after the user
    // accepts.
    const std::optional<FileConfirmation>& confirmation() const noexcept { return confirmation_; }

    // The whole file, read once (a second call finds the file's end);
    // refused when it cannot be read or turns out to be larger than the
    // limit (it grew since it was opened).
    Expected<Bytes, FileRefusal> read();

private:
    friend struct FileOpeningAccess;
    FileOpening(FileAccess::ReadableFile file, std::string name, std::int64_t size, std::int64_t limit,
                std::optional<FileConfirmation> confirmation)
        : file_(std::move(file)), name_(std::move(name)), size_(size), limit_(limit), confirmation_(std::move(confirmation)) {}

    FileAccess::ReadableFile file_;
    std::string name_;
    std::int64_t size_;
    std::int64_t limit_;
    std::optional<FileConfirmation> confirmation_;
};

namespace FileLoader {

// Symbolic links are followed; messages name the path as given.
Expected<FileOpening, FileRefusal> open(const std::filesystem::path& path, std::int64_t confirmAbove, std::int64_t limit);

// The bytes with their decoded form; the path's extension is passed unchanged.
LoadedFile loaded(Bytes data, const std::filesystem::path& path);

}  // namespace FileLoader

}  // namespace tinkerdesk
