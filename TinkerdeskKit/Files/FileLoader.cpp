/*
 * Opens a file in two stages and turns each failure into a refusal the user can read. open checks
 * type and size and returns a FileOpening that holds the open file, plus a confirmation when the
 * size calls for asking. read() then fetches the bytes under the same limit, and loaded decodes
 * them. The limit is applied in both stages because the file can change between them.
 */
#include "TinkerdeskKit/Files/FileLoader.h"
#include "TinkerdeskKit/Support/MessageQuote.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace tinkerdesk {

namespace {

std::string quoted(const std::string& name) { return "\u201C" + MessageQuote::excerpt(name) + "\u201D"; }

FileRefusal cannotOpen(const std::string& name, std::string informativeText) {
    return {"Can't open " + quoted(name), std::move(informativeText)};
}

FileRefusal systemRefusal(const std::string& name, FileAccess::SystemError error) {
    return cannotOpen(name, FileAccess::errorText(error.code));
}

// Folders and other non-regular files are refused by type, never by trying
// to read them.
std::optional<FileRefusal> typeRefusal(const std::string& name, FileAccess::FileType type) {
    switch (type) {
        case FileAccess::FileType::regular: return std::nullopt;
        case FileAccess::FileType::directory: return FileRefusal{quoted(name) + " is a folder", "Choose a file instead."};
        case FileAccess::FileType::other:
            return cannotOpen(name, "It isn't a regular file (a pipe, socket or device).");
    }
    return std::nullopt;
}

std::string fileName(const std::filesystem::path& path) {
    std::filesystem::path name = path.filename();
    // "folder/" names the folder itself.
    if (name.empty()) name = path.parent_path().filename();
    return name.string();
}

}  // namespace

// open builds its result through this struct and moves the file in, so that read() works on the
// very file whose type and size were checked.
struct FileOpeningAccess {
    static FileOpening make(FileAccess::ReadableFile file, std::string name, std::int64_t size, std::int64_t limit,
                            std::optional<FileConfirmation> confirmation) {
        return FileOpening(std::move(file), std::move(name), size, limit, std::move(confirmation));
    }
};

Expected<Bytes, FileRefusal> FileOpening::read() {
    // One byte past the limit is enough to know that the file is too large.
    const std::uint64_t limit = static_cast<std::uint64_t>(std::max<std::int64_t>(limit_, 0));
    // With a limit of 256,000,000 at most 256,000,001 bytes are asked for, however large the file
    // has become.
    const std::uint64_t maximum = limit == std::numeric_limits<std::uint64_t>::max() ? limit : limit + 1;
    auto bytes = file_.read(maximum, static_cast<std::uint64_t>(std::max<std::int64_t>(size_, 0)));
    if (!bytes) return Unexpected(systemRefusal(name_, bytes.error()));
    if (bytes->size() > limit) {
        std::int64_t count = static_cast<std::int64_t>(bytes->size());
        // The read stopped one byte past the limit, so its count can understate the file. The
        // current size gives the real figure for the message; the larger of the two is used so
        // that the number shown stays above the limit, and a failed status leaves the count as
        // read.
        if (const auto now = file_.status()) count = std::max(count, now->size);
        return Unexpected(cannotOpen(name_, FileImport::tooLargeMessage(count, limit_)));
    }
    // Without the move the whole contents would be copied into the result.
    return std::move(*bytes);
}

namespace FileLoader {

Expected<FileOpening, FileRefusal> open(const std::filesystem::path& path, std::int64_t confirmAbove, std::int64_t limit) {
    const std::string name = fileName(path);
    // The path's own status first, so that a device or a pipe is refused
    // without even being opened.
    const auto pathStatus = FileAccess::status(path);
    if (!pathStatus) return Unexpected(systemRefusal(name, pathStatus.error()));
    if (auto refusal = typeRefusal(name, pathStatus->type)) return Unexpected(std::move(*refusal));

    auto file = FileAccess::ReadableFile::open(path);
    if (!file) return Unexpected(systemRefusal(name, file.error()));
    // The name may have been replaced in between; what counts is the file
    // that is open.
    const auto status = file->status();
    if (!status) return Unexpected(systemRefusal(name, status.error()));
    if (auto refusal = typeRefusal(name, status->type)) return Unexpected(std::move(*refusal));

    std::optional<FileConfirmation> confirmation;
    // Judged by the size of the open file, not by the one the path reported earlier.
    const FileImport::SizeVerdict verdict = FileImport::verdict(status->size, confirmAbove, limit);
    if (const auto* tooLarge = std::get_if<FileImport::TooLargeVerdict>(&verdict))
        return Unexpected(cannotOpen(name, tooLarge->message));
    // Needing a confirmation does not stop the opening. The caller has to ask before calling
    // read(), which does not look at the confirmation.
    if (const auto* confirm = std::get_if<FileImport::ConfirmVerdict>(&verdict))
        confirmation = FileConfirmation{"Open " + quoted(name) + "?", confirm->message, "Open"};
    return FileOpeningAccess::make(std::move(*file), name, status->size, limit, std::move(confirmation));
}

LoadedFile loaded(Bytes data, const std::filesystem::path& path) {
    // The extension comes with its dot, which decode does not expect: "site.crt" gives ".crt" and
    // then "crt". Only the last part counts, so "a.tar.gz" gives "gz".
    std::string extension = path.extension().string();
    if (!extension.empty()) extension.erase(0, 1);
    // Must run before data is moved into the result. The content owns its text, so the move does
    // not disturb it.
    FileImport::Content content = FileImport::decode(data, extension);
    return LoadedFile{std::move(data), std::move(content)};
}

}  // namespace FileLoader

}  // namespace tinkerdesk
