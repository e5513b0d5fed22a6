#pragma once
// Files for two launchers, so that tools and saved recipes start from them:
// a folder of Raycast script commands and an Alfred workflow (a zip
// archive). The texts are IntegrationKit's; they call the command-line
// program where the installer linked it, else this installation's own
// program by its path, and the name on the PATH when nothing is there any
// more; so they are exported again after a move or when recipes change.
//
// The workflow is packed in memory and written beside the destination,
// then renamed over it: a failure never leaves a partial file, and an
// existing workflow stays until the new one is complete.

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "TinkerdeskKit/Catalog/Tool.h"
#include "TinkerdeskKit/Transforms/Recipe.h"

class QWidget;

namespace tinkerdesk {

namespace LauncherExportsText {
inline const QString raycastFolderName = QStringLiteral("Tinkerdesk Script Commands");
inline const QString exportPrompt = QStringLiteral("Export");
inline const QString raycastPanelMessage = QStringLiteral("Choose where to save the Tinkerdesk Script Commands folder.");
inline const QString alfredDefaultName = QStringLiteral("Tinkerdesk.alfredworkflow");
inline const QString raycastFailed = QStringLiteral("Couldn't export the Raycast scripts.");
inline const QString alfredFailed = QStringLiteral("Couldn't export the Alfred workflow.");
}  // namespace LauncherExportsText

class LauncherDialogs {
public:
    virtual ~LauncherDialogs() = default;
    // A folder (folders may be made); the completion runs only when one
    // was chosen.
    virtual void chooseFolder(QWidget* parent, const QString& prompt, const QString& message,
                              std::function<void(const QString& path)> completion) = 0;
    // The file to save, offering the name; the completion runs only when
    // the user confirmed.
    virtual void chooseSave(QWidget* parent, const QString& suggestedName, const QString& prompt,
                            std::function<void(const QString& path)> completion) = 0;
    // An error alert with the system's single button.
    virtual void alert(QWidget* parent, const QString& message, const QString& informative) = 0;
};

namespace LauncherExports {

// What the exports read; the standard one takes every tool in catalogue
// order, the shared model's recipes, the installer's link and the
// application's version.
struct Sources {
    std::vector<Tool> tools;
    std::vector<Recipe> recipes;
    // The command the files call first: empty means the name alone, on
    // the PATH.
    QString commandPath;
    QString version;  // "1.0" when empty
    std::optional<QByteArray> iconPNG;
};
Sources standardSources();

// The command path the files call: the installer's link when there is
// one, else the program of this installation.
QString commandPath(const std::optional<QString>& installedLink, const QString& programPath);

// PNG of the application's icon drawn into 256 × 256 (transparent when it
// has none); nothing when encoding fails.
std::optional<QByteArray> appIconPNG();

// The dialogs in use (standard Qt ones unless replaced; nullptr restores
// them; the caller keeps ownership).
LauncherDialogs& dialogs();
void setDialogs(LauncherDialogs* dialogs);

// Raycast: asks for a folder, makes "Tinkerdesk Script Commands" in it,
// replaces the generated scripts (removing those of tools and recipes that
// are gone, keeping other files), adds the icon and shows the folder.
// done (may be empty) gets the folder written, or nothing after a cancel
// or a failure (which has shown its alert).
void exportRaycastScripts(QWidget* parent, std::function<void(std::optional<QString> folder)> done = {});
void exportRaycastScripts(QWidget* parent, const Sources& sources,
                          std::function<void(std::optional<QString> folder)> done = {});
// Alfred: asks where to save, packs info.plist and icon.png and shows the
// file.
void exportAlfredWorkflow(QWidget* parent, std::function<void(std::optional<QString> file)> done = {});
void exportAlfredWorkflow(QWidget* parent, const Sources& sources,
                          std::function<void(std::optional<QString> file)> done = {});

}  // namespace LauncherExports

}  // namespace tinkerdesk
