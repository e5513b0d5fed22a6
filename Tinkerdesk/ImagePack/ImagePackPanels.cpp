/*
 * Asks where image output should go and writes it there. A single file goes through saveData(),
 * which replaces the chosen file only once all its bytes are written. A set of files goes through
 * writeFiles(), which sorts them into subfolders, picks names that are still free and never
 * replaces an existing file. The writing in saveData() and writeFilesInBackground() is handed to
 * offGuiThread, and a second callback takes the result.
 */
#include "Tinkerdesk/ImagePack/ImagePackPanels.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QSaveFile>

#include <set>
#include <string>
#include <utility>

#include "Tinkerdesk/Editor/EditorFileCommands.h"
#include "Tinkerdesk/Editor/EditorFileSupport.h"
#include "TinkerdeskKit/Images/ImageResize.h"

namespace tinkerdesk::ImagePackPanels {

namespace {

QString quoted(const QString& text) { return QStringLiteral("“%1”").arg(text); }

// Cleaning drops a trailing slash, so "/home/pics/" gives "pics". The root has no last part, and
// its whole path is used instead.
QString folderName(const QString& folder) {
    const QString name = QFileInfo(QDir::cleanPath(folder)).fileName();
    return name.isEmpty() ? QDir::cleanPath(folder) : name;
}

// Names come from the tools' own naming, never from the user; this keeps a
// name that would reach outside the folder from ever being written.
bool isRelativeName(const QString& name) {
    if (name.isEmpty() || name.startsWith(QLatin1Char('/')) || name.contains(QChar(0))) return false;
    // Splitting keeps empty parts, so "a//b" and "a/" are refused along with "../a", while
    // "a/b.png" passes.
    for (const QString& part : name.split(QLatin1Char('/')))
        if (part.isEmpty() || part == QLatin1String(".") || part == QLatin1String("..")) return false;
    return true;
}

// The data pointers refer to the caller's files, which must outlive the group; this spares a copy
// of each image.
struct FolderGroup {
    QString part;  // empty for the destination itself
    std::vector<std::pair<QString, const QByteArray*>> files;
};

}  // namespace

void chooseExportFolder(const QString& prompt, std::function<void(const QString&)> onChoose) {
    EditorFileCommands::panels().chooseFolder(EditorFileCommands::frontWindow(), prompt, chooseFolderMessage,
                                              [onChoose = std::move(onChoose)](const QString& folder) {
                                                  // An empty folder means that nothing was chosen, and
                                                  // onChoose isn't called.
                                                  if (!folder.isEmpty() && onChoose) onChoose(folder);
                                              });
}

// Gives a filter such as "PNG image (*.png)" for "photo.png". Only the name is matched, so the
// file needn't exist. The filter is empty without an extension or when the type isn't known.
QString saveTypeFilter(const QString& suggestedName) {
    const QString extension = QFileInfo(suggestedName).suffix();
    if (extension.isEmpty()) return {};
    const QMimeType type = QMimeDatabase().mimeTypeForFile(suggestedName, QMimeDatabase::MatchExtension);
    if (!type.isValid() || type.isDefault()) return {};
    return QStringLiteral("%1 (*.%2)").arg(type.comment(), extension);
}

void saveData(const QByteArray& data, const QString& suggestedName, std::function<void(const QString&)> onSaved) {
    EditorFileCommands::panels().chooseSaveLocation(
        EditorFileCommands::frontWindow(), suggestedName, saveTypeFilter(suggestedName),
        [data, onSaved = std::move(onSaved)](const QString& path) {
            EditorFileCommands::detail::offGuiThread(
                [data, path]() -> QString {
                    // QSaveFile writes to a temporary file and puts it in place on commit(), so a
                    // failed write leaves an existing file as it was. The returned text is the
                    // error, and an empty one means success.
                    QSaveFile file(path);
                    if (!file.open(QIODevice::WriteOnly)) return file.errorString();
                    if (file.write(data) != data.size()) {
                        const QString error = file.errorString();
                        file.cancelWriting();
                        return error;
                    }
                    return file.commit() ? QString() : file.errorString();
                },
                [path, onSaved](const QString& error) {
                    if (!error.isEmpty()) {
                        EditorFileCommands::presentPanel(
                            {QStringLiteral("%1 couldn't be saved.").arg(quoted(QFileInfo(path).fileName())), error});
                        return;
                    }
                    if (onSaved) onSaved(path);
                });
        });
}

Expected<QStringList, ImagePackError> writeFiles(const std::vector<OutputFile>& files, const QString& folder,
                                                 const std::function<void(const QString&)>& afterListing) {
    // All names are checked before the first folder is made, so a bad name at the end leaves
    // nothing half written.
    for (const OutputFile& file : files)
        if (!isRelativeName(file.name))
            return Unexpected(ImagePackError(
                QStringLiteral("%1 isn't a file name that can be written.").arg(quoted(file.name)).toStdString()));

    std::vector<FolderGroup> groups;
    for (const OutputFile& file : files) {
        const qsizetype slash = file.name.lastIndexOf(QLatin1Char('/'));
        const QString part = slash < 0 ? QString() : file.name.left(slash);
        const QString leaf = slash < 0 ? file.name : file.name.mid(slash + 1);
        // Groups keep the order in which their folders first appear. "a/1.png", "b/2.png" and
        // "a/3.png" become a with 1 and 3, then b with 2, and the returned paths follow that
        // order, not the order of the input.
        auto group = std::find_if(groups.begin(), groups.end(), [&](const FolderGroup& g) { return g.part == part; });
        if (group == groups.end()) group = groups.insert(groups.end(), FolderGroup{part, {}});
        group->files.emplace_back(leaf, &file.data);
    }

    QStringList written;
    for (const FolderGroup& group : groups) {
        const QString target = group.part.isEmpty() ? folder : QDir(folder).filePath(group.part);
        // Creates missing parent folders too, and succeeds when the folder is already there.
        if (!QDir().mkpath(target))
            return Unexpected(ImagePackError(QStringLiteral("The folder %1 couldn't be created in %2.")
                                                 .arg(quoted(QFileInfo(target).fileName()), quoted(folderName(folder)))
                                                 .toStdString()));
        std::set<std::string> existing;
        // Hidden and system entries and subfolders are listed too, since their names are just as
        // taken.
        const QStringList listing =
            QDir(target).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        for (const QString& name : listing) existing.insert(name.toStdString());
        std::vector<std::string> names;
        for (const auto& entry : group.files) names.push_back(entry.first.toStdString());
        // The result is matched to group.files by index, so it has to keep the number and order of
        // the names.
        const std::vector<std::string> unique = ImageNaming::uniqued(names, existing);
        // Called once per folder, between the listing and the first write, which is the moment
        // when another program could still add a file.
        if (afterListing) afterListing(target);
        for (std::size_t index = 0; index < unique.size(); ++index) {
            const QString name = QString::fromStdString(unique[index]);
            const QString path = QDir(target).filePath(name);
            QFile file(path);
            // NewOnly: a file that appeared since the listing makes this
            // write fail instead of being replaced.
            const QByteArray& data = *group.files[index].second;
            if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly) || file.write(data) != data.size()) {
                // Read before close(), which clears the error text.
                const QString reason = file.errorString();
                // Still open means that the open worked and the write failed, so the file is this
                // function's own to remove. After a failed open the path may belong to another
                // file, which must stay.
                const bool created = file.isOpen();
                file.close();
                if (created) file.remove();  // a short write leaves no broken file behind
                return Unexpected(ImagePackError(QStringLiteral("%1 couldn't be saved in %2: %3.")
                                                     .arg(quoted(name), quoted(QFileInfo(target).fileName()), reason)
                                                     .toStdString()));
            }
            file.close();
            written << path;
        }
    }
    return written;
}

void writeFilesInBackground(std::vector<OutputFile> files, const QString& folder,
                            std::function<void(Expected<QStringList, ImagePackError>)> done) {
    // The files are moved into the task, so their data lives as long as the writing does. done is
    // called without a test and must not be empty.
    EditorFileCommands::detail::offGuiThread(
        [files = std::move(files), folder] { return writeFiles(files, folder); },
        [done = std::move(done)](Expected<QStringList, ImagePackError> result) { done(std::move(result)); });
}

}  // namespace tinkerdesk::ImagePackPanels
