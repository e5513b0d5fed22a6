/*
 * Gathers tools, recipes, the command path, the version and the icon into a Sources value, asks
 * the user for a place and writes the launcher files there. The file dialogs answer through
 * callbacks, so an export function returns before anything is written, and the work happens in the
 * completion. Raycast gets a folder of separate files, Alfred one archive built in memory. Both
 * end the same way: success shows the result in the file manager and then reports its path,
 * failure shows an alert and then reports nothing.
 */
#include "Tinkerdesk/Integrations/LauncherExports.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QIcon>
#include <QImage>
#include <QMessageBox>
#include <QPainter>
#include <QSaveFile>

#include <memory>

#include "Tinkerdesk/Chrome/FileReveal.h"
#include "Tinkerdesk/Core/AppServices.h"
#include "Tinkerdesk/Core/RecipeBook.h"
#include "Tinkerdesk/Integrations/CLIInstaller.h"
#include "TinkerdeskKit/CLI/IntegrationKit.h"
#include "TinkerdeskKit/Platform/ZipWriter.h"

namespace tinkerdesk {

namespace {

// The Qt dialogs used unless others are set. The two choosers return at once and answer later,
// while alert() blocks until it is dismissed.
class StandardDialogs final : public LauncherDialogs {
public:
    void chooseFolder(QWidget* parent, const QString& prompt, const QString& message,
                      std::function<void(const QString&)> completion) override {
        auto* dialog = new QFileDialog(parent, message);
        dialog->setFileMode(QFileDialog::Directory);
        dialog->setOption(QFileDialog::ShowDirsOnly);
        dialog->setLabelText(QFileDialog::Accept, prompt);
        open(dialog, std::move(completion));
    }
    void chooseSave(QWidget* parent, const QString& suggestedName, const QString& prompt,
                    std::function<void(const QString&)> completion) override {
        auto* dialog = new QFileDialog(parent);
        dialog->setAcceptMode(QFileDialog::AcceptSave);
        dialog->setFileMode(QFileDialog::AnyFile);
        dialog->setNameFilters({QStringLiteral("Alfred workflow (*.alfredworkflow)"), QStringLiteral("All files (*)")});
        // Added to a name typed without an extension: "Tools" is saved as "Tools.alfredworkflow".
        dialog->setDefaultSuffix(QStringLiteral("alfredworkflow"));
        dialog->selectFile(suggestedName);
        dialog->setLabelText(QFileDialog::Accept, prompt);
        open(dialog, std::move(completion));
    }
    void alert(QWidget* parent, const QString& message, const QString& informative) override {
        QMessageBox box(parent);
        box.setWindowTitle(QStringLiteral("Tinkerdesk"));
        box.setText(message);
        box.setInformativeText(informative);
        box.setStandardButtons(QMessageBox::Ok);
        // Runs its own event loop, so code after an alert, such as the report to done, waits until
        // the user has pressed OK.
        box.exec();
    }

private:
    // Takes over a dialog made with new: it deletes itself once closed, so callers must not keep
    // the pointer. The completion is tied to the accepted signal with the dialog as context, so it
    // can't run after the dialog is gone. A parent destroyed earlier takes its child dialog with
    // it, which is why completions may hold the plain parent pointer.
    static void open(QFileDialog* dialog, std::function<void(const QString&)> completion) {
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        // Window modality blocks the parent's window, so without a parent the whole application is
        // blocked instead.
        dialog->setWindowModality(dialog->parentWidget() ? Qt::WindowModal : Qt::ApplicationModal);
        QObject::connect(dialog, &QFileDialog::accepted, dialog, [dialog, completion = std::move(completion)] {
            const QStringList chosen = dialog->selectedFiles();
            if (!chosen.isEmpty() && !chosen.first().isEmpty()) completion(chosen.first());
        });
        dialog->open();
    }
};

// Not owned. While it is set, the object must stay alive, since dialogs() hands it out on every
// call; null selects the standard dialogs.
LauncherDialogs* replaced = nullptr;

std::string utf8(const QString& text) { return text.toStdString(); }

// Calling an empty std::function throws, and done may be left out, so every report goes through
// this check.
void finishWith(const std::function<void(std::optional<QString>)>& done, std::optional<QString> value) {
    if (done) done(std::move(value));
}

// The first failure of a write, as its description.
std::optional<QString> writeFile(const QString& path, const QByteArray& bytes, bool executable) {
    // Returns nothing on success. Until commit() the bytes sit in a temporary file, so each early
    // return leaves the file at the path as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return file.errorString();
    if (file.write(bytes) != bytes.size()) {
        // Saved before cancelling, because cancelWriting() sets an error of its own that would
        // hide the real reason.
        const QString error = file.errorString();
        file.cancelWriting();
        return error;
    }
    // Set on the temporary file, before the commit, so the script is already executable
    // (rwxr-xr-x) when it appears under its name.
    if (executable &&
        !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                             QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther |
                             QFileDevice::ExeOther)) {
        const QString error = file.errorString();
        file.cancelWriting();
        return error;
    }
    // Part of the data may still be buffered, so a full disk can show up only here; the result
    // counts as much as that of write().
    if (!file.commit()) return file.errorString();
    return std::nullopt;
}

Bytes bytesOf(const QByteArray& data) { return Bytes(data.begin(), data.end()); }

}  // namespace

namespace LauncherExports {

// Asked anew at each use, also inside completions, so the alert of an export goes to the dialogs
// set at that moment and not to those that opened the chooser.
LauncherDialogs& dialogs() {
    static StandardDialogs standard;
    return replaced ? *replaced : standard;
}

void setDialogs(LauncherDialogs* dialogs) { replaced = dialogs; }

QString commandPath(const std::optional<QString>& installedLink, const QString& programPath) {
    // Only the presence of a link is tested, not whether it leads anywhere: with none,
    // "/opt/app/prog" as the program path comes back unchanged.
    return installedLink.value_or(programPath);
}

std::optional<QByteArray> appIconPNG() {
    QImage image(256, 256, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels, so it is cleared first; otherwise noise would show
    // wherever the icon doesn't paint.
    image.fill(Qt::transparent);
    const QIcon icon = QApplication::windowIcon();
    if (!icon.isNull()) {
        // The block ends the painter before the image is encoded, so the drawing is complete by
        // then.
        QPainter painter(&image);
        icon.paint(&painter, image.rect());
    }
    QByteArray png;
    QBuffer buffer(&png);
    if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG")) return std::nullopt;
    return png;
}

// A snapshot by value: recipes saved or a link installed afterwards don't show in it. The icon
// needs the running QApplication.
Sources standardSources() {
    Sources sources;
    const std::span<const Tool> tools = allTools();
    sources.tools.assign(tools.begin(), tools.end());
    sources.recipes = appService<RecipeBook>().recipes();
    const CLIInstaller& installer = CLIInstaller::shared();
    sources.commandPath = commandPath(installer.installedPath(), installer.places().programPath);
    sources.version = QCoreApplication::applicationVersion();
    sources.iconPNG = appIconPNG();
    return sources;
}

namespace {

// Works in a fixed order: make the folder, remove the earlier scripts, write the new ones, add the
// icon, show the folder. Exporting again into the same place therefore leaves no script of a
// recipe that has since been deleted.
void raycastInto(QWidget* parent, const QString& chosen, const Sources& sources,
                 const std::function<void(std::optional<QString>)>& done) {
    const QString folder = QDir(chosen).filePath(LauncherExportsText::raycastFolderName);
    auto fail = [&](const QString& reason) {
        dialogs().alert(parent, LauncherExportsText::raycastFailed, reason);
        finishWith(done, std::nullopt);
    };
    // mkpath() also succeeds when the folder is already there, which is the normal case for a
    // repeated export.
    if (!QDir().mkpath(folder) || !QFileInfo(folder).isDir()) {
        fail(QStringLiteral("The folder \u201C%1\u201D couldn't be created.").arg(folder));
        return;
    }
    const QDir dir(folder);
    // The list is complete before the loop starts, so removing files doesn't disturb it. System
    // and Hidden bring in dangling links and dot files, which a plain listing leaves out.
    for (const QString& name : dir.entryList(QDir::Files | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot)) {
        // The name alone decides: "tinkerdesk-json.sh" is removed, "notes.sh" and
        // "tinkerdesk-json.txt" stay.
        if (name.startsWith(QStringLiteral("tinkerdesk-")) && name.endsWith(QStringLiteral(".sh")))
            QFile::remove(dir.filePath(name));
    }
    const auto files = IntegrationKit::raycastScripts(sources.tools, sources.recipes, utf8(sources.commandPath));
    for (const auto& file : files) {
        const QString path = dir.filePath(QString::fromStdString(file.name));
        // The first error ends the export. Scripts written before it stay in the folder, which is
        // then neither shown nor reported.
        if (const auto error = writeFile(path, QByteArray::fromStdString(file.contents), file.executable)) {
            fail(*error);
            return;
        }
    }
    if (sources.iconPNG) {
        QFile icon(dir.filePath(QString::fromUtf8(IntegrationKit::iconFileName.data(),
                                                  static_cast<qsizetype>(IntegrationKit::iconFileName.size()))));
        // Written in place, without the temporary file the scripts get. An icon that can't be
        // opened doesn't fail the export.
        if (icon.open(QIODevice::WriteOnly | QIODevice::Truncate)) icon.write(*sources.iconPNG);
    }
    FileReveal::showFiles({folder});
    finishWith(done, folder);
}

}  // namespace

// Differs from the overload below in when the sources are read: here after the folder is chosen,
// there by the caller beforehand.
void exportRaycastScripts(QWidget* parent, std::function<void(std::optional<QString>)> done) {
    dialogs().chooseFolder(parent, LauncherExportsText::exportPrompt, LauncherExportsText::raycastPanelMessage,
                           [parent, done = std::move(done)](const QString& chosen) {
                               // Read once the place is known, so recipes saved
                               // while the dialog showed are included.
                               raycastInto(parent, chosen, standardSources(), done);
                           });
}

void exportRaycastScripts(QWidget* parent, const Sources& sources, std::function<void(std::optional<QString>)> done) {
    // A copy: the dialog may answer after the caller's sources are gone.
    auto kept = std::make_shared<Sources>(sources);
    dialogs().chooseFolder(parent, LauncherExportsText::exportPrompt, LauncherExportsText::raycastPanelMessage,
                           [parent, kept, done = std::move(done)](const QString& chosen) {
                               raycastInto(parent, chosen, *kept, done);
                           });
}

void exportAlfredWorkflow(QWidget* parent, std::function<void(std::optional<QString>)> done) {
    // Read before the dialog opens, unlike for Raycast. The workflow's plist is made from the
    // command path and the version only, so a recipe saved while the dialog shows would change
    // nothing.
    exportAlfredWorkflow(parent, standardSources(), std::move(done));
}

void exportAlfredWorkflow(QWidget* parent, const Sources& sources, std::function<void(std::optional<QString>)> done) {
    // Shared, so the callback outlives the caller's sources and copying it doesn't copy the tools,
    // recipes and icon again.
    auto kept = std::make_shared<Sources>(sources);
    dialogs().chooseSave(
        parent, LauncherExportsText::alfredDefaultName, LauncherExportsText::exportPrompt,
        [parent, kept, done = std::move(done)](const QString& destination) {
            const QString version = kept->version.isEmpty() ? QStringLiteral("1.0") : kept->version;
            std::vector<ZipWriter::Entry> entries;
            // Both entries have bare names and so lie at the top of the archive, where Alfred
            // looks for info.plist.
            entries.push_back({"info.plist",
                               toBytes(IntegrationKit::alfredWorkflowPlist(utf8(kept->commandPath), utf8(version)))});
            if (kept->iconPNG) entries.push_back({"icon.png", bytesOf(*kept->iconPNG)});
            const std::optional<Bytes> archive = ZipWriter::archive(entries);
            // Collects a failure to pack and a failure to write, so both reach the user through
            // the one alert below.
            std::optional<QString> error;
            if (!archive) {
                error = QStringLiteral("The workflow couldn't be packed.");
            } else {
                // The array is built from pointer and size because a zip contains zero bytes, at
                // which a plain C string would end.
                error = writeFile(destination,
                                  QByteArray(reinterpret_cast<const char*>(archive->data()),
                                             static_cast<qsizetype>(archive->size())),
                                  false);
            }
            if (error) {
                dialogs().alert(parent, LauncherExportsText::alfredFailed, *error);
                finishWith(done, std::nullopt);
                return;
            }
            FileReveal::showFiles({destination});
            finishWith(done, destination);
        });
}

}  // namespace LauncherExports

}  // namespace tinkerdesk
