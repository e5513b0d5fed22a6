#pragma once
// Which tool an opened file goes to: the files handed to the application,
// "Open…" without a target editor and "Open Recent". They fill the tools'
// states and navigate the shared model, so they sit above the tools; the
// editor's file commands reach them only through the binary route the
// program sets (EditorFileCommands::setBinaryFileRoute).

#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <vector>

#include "Tinkerdesk/Editor/EditorFileCommands.h"
#include "TinkerdeskKit/Catalog/Tool.h"
#include "TinkerdeskKit/Detection/Detection.h"
#include "TinkerdeskKit/Files/FileImport.h"
#include "TinkerdeskKit/Files/FileLoader.h"
#include "TinkerdeskKit/Support/Bytes.h"

namespace tinkerdesk::EditorFileCommands {

// Files handed to the application (command line, "Open Recent", "Open…"
// without a target editor). Only local file URLs are kept, in order.
void openFiles(const QList<QUrl>& urls);
// Opens a loaded file in the tool the routing rules choose; completion (may
// be empty) runs when routing has finished.
void route(const LoadedFile& file, const QString& path, std::function<void()> completion = {});
// The editor's route for bytes that are not text: the receiving tool when
// it is the first that takes that kind, else the tools offered.
void routeBinaryFile(const LoadedFile& file, const QString& path, std::optional<Tool> tool);
// Puts bytes that are not text into one tool.
void openBinary(const Bytes& data, const FileImport::BinaryKind& kind, Tool tool, const QString& name);
// Asks which tool should take bytes that are not text.
void offerBinaryTools(const Bytes& data, const FileImport::BinaryKind& kind, const QString& path);
// Adds image files to an image tool's batch (silently nothing while the tool
// has no batch).
void openImages(const QStringList& paths, Tool tool);
// "Open…": into the focused editable editor, else the first editable editor
// of the front window, else through openFiles.
void openIntoFocusedEditor();
// "Open Recent": opens the file while it exists, else forgets it and says so.
void openRecent(const QString& path);
// The best detections for the text (at most 3).
std::vector<Detection> detectTools(const QString& text);

}  // namespace tinkerdesk::EditorFileCommands
