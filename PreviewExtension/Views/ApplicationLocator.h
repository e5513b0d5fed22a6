#pragma once
// Where the application is, for the preview's "Open in Tinkerdesk".

#include <QString>
#include <QStringList>

#include <optional>

namespace tinkerdesk::ApplicationLocator {

inline constexpr const char* desktopEntryName = "app.vantrell.tinkerdesk.desktop";

// The application program: "Tinkerdesk" in besideFolder (the previewer's own
// folder, in the build tree as in <prefix>/bin), else the program the first
// app.vantrell.tinkerdesk.desktop in applicationFolders runs, else none.
std::optional<QString> applicationURL(const QString& besideFolder, const QStringList& applicationFolders);
// The same from the running previewer's folder and the desktop's
// application folders.
std::optional<QString> applicationURL();

// The program of a desktop entry's Exec value: its first word, unquoted,
// found on the path when it has no folder; none when it is empty.
std::optional<QString> programOfExec(const QString& exec);

// Starts the application, detached, on the file; nothing when there is none
// or it cannot start.
void openInApplication(const QString& filePath);

}  // namespace tinkerdesk::ApplicationLocator
