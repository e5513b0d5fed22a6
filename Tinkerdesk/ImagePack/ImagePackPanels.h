#pragma once
// The only routes by which the image tools put files on disk: a folder chosen
// for an export, a save panel for one file, and the folder writer that never
// replaces a file. The panels go through the editor's replaceable presenter
// (EditorFileCommands::Panels) and are window-modal on the front window; the
// writing runs off the GUI thread and reports back on it.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

#include "TinkerdeskKit/Images/ImagePackError.h"
#include "TinkerdeskKit/Platform/Expected.h"

namespace tinkerdesk::ImagePackPanels {

// One file to write: name is a path relative to the destination folder, its
// last component the file name, anything before it sub-folders.
struct OutputFile {
    QString name;
    QByteArray data;
};

inline const QString chooseFolderMessage = QStringLiteral("Choose a folder. Existing files are never overwritten.");

// A destination folder; onChoose runs on the GUI thread only when the user
// confirmed one.
void chooseExportFolder(const QString& prompt, std::function<void(const QString& folder)> onChoose);

// A save panel named suggestedName; the bytes are written in place of the
// chosen file atomically, off the GUI thread. A failed write shows an alert
// and leaves the file as it was; onSaved runs with the path after a
// successful one.
void saveData(const QByteArray& data, const QString& suggestedName,
              std::function<void(const QString& path)> onSaved = {});
// The filter the save panel offers for the name's extension ("PNG image
// (*.png)"); empty when the extension names no known type.
QString saveTypeFilter(const QString& suggestedName);

// Writes the files into folder (any thread): grouped by sub-folder in
// first-seen order, each sub-folder created with its parents, each name made
// unique (ignoring case) against the sub-folder's listing and the names
// before it, each file created new, never replacing one. Returns the written
// paths in writing order, or the first failure (files written before it
// stay). A name with an empty, ".", ".." or absolute part is refused before
// anything is written. afterListing runs once per sub-folder between its
// listing and its writes (tests: a file that appears meanwhile).
Expected<QStringList, ImagePackError> writeFiles(const std::vector<OutputFile>& files, const QString& folder,
                                                 const std::function<void(const QString& target)>& afterListing = {});

// writeFiles on a worker; done runs on the GUI thread with its result, even
// when whoever asked is gone (done holds its receivers weakly).
void writeFilesInBackground(std::vector<OutputFile> files, const QString& folder,
                            std::function<void(Expected<QStringList, ImagePackError>)> done);

}  // namespace tinkerdesk::ImagePackPanels
