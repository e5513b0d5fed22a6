#pragma once
// Private, atomic file writing for the files that hold the user's own data
// (recipes, input history): readers see the old content or the new one, never
// a mixture, and nobody but the owner can read either.

#include <filesystem>
#include <optional>
#include <string>

#include "TinkerdeskKit/Platform/Expected.h"
#include "TinkerdeskKit/Support/Bytes.h"

namespace tinkerdesk {

struct FileWriteError {
    enum class Kind {
        folderNotCreated,   // the target's folder was missing and could not be made
        writeFailed,        // the new content could not be put in place; the old file is untouched
    };
    Kind kind = Kind::writeFailed;
    std::string message;  // a complete sentence, shown as it is
    int systemCode = 0;   // errno of the failed call

    friend bool operator==(const FileWriteError&, const FileWriteError&) = default;
};

namespace SecureFile {

// Writes bytes to target through a temporary file in the same folder
// (".<name>.<UUID>.tmp"), flushed to disk, given mode 0600 whatever the
// umask, and renamed over the target; a link at the target's name is
// replaced, never written through. A missing folder is made, with any missing
// parents, each with mode 0700. After a failure no temporary file is left and
// the old target is unchanged.
Expected<void, FileWriteError> write(ByteView bytes, const std::filesystem::path& target);

// The whole content of a regular file; nothing when it is missing, is a
// folder, a named pipe or a device (refused without waiting), or cannot be
// read.
std::optional<std::string> read(const std::filesystem::path& location);

}  // namespace SecureFile

}  // namespace tinkerdesk
