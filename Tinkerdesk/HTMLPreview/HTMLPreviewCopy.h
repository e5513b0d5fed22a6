#pragma once
// The copies "Open in Browser" writes. They go in a folder of the user's own,
// "Tinkerdesk Preview" in the session's runtime folder (else in the user's
// cache folder), never in the temporary folder all users share: there another
// user could make the folder first and read every copy, or plant a link for
// the write to follow. The copies are never deleted.

#include <QString>

#include <filesystem>
#include <optional>
#include <string>

#include "TinkerdeskKit/Platform/Expected.h"

namespace tinkerdesk::HTMLPreviewCopy {

inline const QString folderName = QStringLiteral("Tinkerdesk Preview");

// The folder for the copies: in runtimeFolder when it is an absolute path,
// else in cacheFolder; nothing when neither is absolute.
std::optional<std::filesystem::path> folderLocation(const QString& runtimeFolder, const QString& cacheFolder);
// folderLocation() of $XDG_RUNTIME_DIR and the user's cache folder.
std::optional<std::filesystem::path> standardFolder();

enum class FolderProblem {
    notCreated,   // missing and could not be made
    link,         // a symbolic link stands at its name
    notAFolder,   // something else than a folder stands at its name
    notOwned,     // the folder belongs to another user
};

// Makes the folder (and missing parents) with mode 0700, or checks the one
// there: a link, anything but a folder and a folder of another user are
// refused; the user's own folder is made 0700 again.
Expected<void, FolderProblem> preparePrivateFolder(const std::filesystem::path& folder);

// "preview-" followed by the first eight characters of a new random UUID,
// upper-case hexadecimal, and ".html".
QString newFileName();

// Prepares the folder and writes the HTML unchanged, as UTF-8, to a new file
// in it with mode 0600, atomically. The file's path, or nothing on failure.
std::optional<std::filesystem::path> write(const QString& html, const std::filesystem::path& folder);

}  // namespace tinkerdesk::HTMLPreviewCopy
