/*
 * Picks, filters and reads the files that feed a CSV pack screen, and asks for the folder an
 * export goes to. The dialogs and the reads answer through completions rather than return values.
 * Paths from open or droppedFiles can be handed to load, which walks them one by one through
 * loadFrom and gathers pairs of name and text.
 */
#include "Tinkerdesk/CSVPack/CSVPackFiles.h"

#include <QFileInfo>
#include <QMimeData>

#include <memory>
#include <utility>
#include <variant>

#include "Tinkerdesk/Editor/EditorFileCommands.h"

namespace tinkerdesk::CSVPackFiles {

namespace {

// One file after another, so the importer's questions come in order.
void loadFrom(std::shared_ptr<const QStringList> paths, qsizetype index, std::shared_ptr<std::vector<CSVPackFile>> files,
              std::shared_ptr<std::function<void(std::vector<CSVPackFile>)>> completion) {
    // Past the last path. The gathered files are moved out, since no later step reads them; with
    // an empty path list, or when no file gave text, the completion is not called at all.
    if (index >= paths->size()) {
        if (!files->empty()) (*completion)(std::move(*files));
        return;
    }
    const QString path = paths->at(index);
    // The callback may run after this call has returned, so it holds its own copy of the path and
    // shares ownership of the list, the results and the completion until the last read answers.
    EditorFileCommands::readFile(path, [paths, index, files, completion, path](std::optional<LoadedFile> loaded) {
        if (loaded) {
            const QString name = QFileInfo(path).fileName();
            if (const auto* text = std::get_if<FileImport::TextContent>(&loaded->content))
                files->push_back({name, QString::fromStdString(text->text)});
            else
                EditorFileCommands::presentPanel({QStringLiteral("“%1” isn't a text file").arg(name),
                                                  QStringLiteral("Choose a CSV or TSV file.")});
        }
        // Runs for a file that failed too, so one refusal does not end the batch: of a.csv, a
        // non-text file and b.csv, files ends up with a.csv and b.csv, in that order.
        loadFrom(paths, index + 1, files, completion);
    });
}

}  // namespace

QStringList nameFilters() {
    return {QStringLiteral("CSV files (*.csv)"), QStringLiteral("TSV files (*.tsv *.tab)"),
            QStringLiteral("Text files (*.txt *.text)"), QStringLiteral("All files (*)")};
}

void open(QWidget* window, bool allowsMultiple, std::function<void(QStringList)> completion) {
    EditorFileCommands::panels().chooseFiles(window, allowsMultiple, nameFilters(), QString(), QString(),
                                             [completion = std::move(completion)](const QStringList& paths) {
                                                 completion(paths);
                                             });
}

void chooseFolder(QWidget* window, std::function<void(QString)> completion) {
    EditorFileCommands::panels().chooseFolder(window, QStringLiteral("Export"),
                                              QStringLiteral("Choose a folder for the CSV files"),
                                              [completion = std::move(completion)](const QString& folder) {
                                                  completion(folder);
                                              });
}

QStringList droppedFiles(const QMimeData& data) {
    QStringList paths;
    if (!data.hasUrls()) return paths;
    // URLs that do not name a local file are passed over, so a mixed drop gives a shorter list.
    for (const QUrl& url : data.urls())
        if (url.isLocalFile()) paths << url.toLocalFile();
    return paths;
}

void load(const QStringList& paths, std::function<void(std::vector<CSVPackFile>)> completion) {
    loadFrom(std::make_shared<const QStringList>(paths), 0, std::make_shared<std::vector<CSVPackFile>>(),
             std::make_shared<std::function<void(std::vector<CSVPackFile>)>>(std::move(completion)));
}

}  // namespace tinkerdesk::CSVPackFiles
