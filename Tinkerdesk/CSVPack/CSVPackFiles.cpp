#include "Tinkerdesk/CSVPack/CSVPackFiles.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QMimeData>

#include <memory>
#include <utility>
#include <variant>

#include "Tinkerdesk/Editor/EditorFileCommands.h"

namespace tinkerdesk::CSVPackFiles {

namespace {

class StandardDialogs final : public Dialogs {
public:
    void open(QWidget* window, bool allowsMultiple, std::function<void(QStringList)> completion) override {
        auto* dialog = new QFileDialog(window);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->setFileMode(allowsMultiple ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
        dialog->setNameFilters(nameFilters());
        dialog->setWindowModality(window ? Qt::WindowModal : Qt::ApplicationModal);
        QObject::connect(dialog, &QFileDialog::filesSelected, dialog,
                         [completion = std::move(completion)](const QStringList& paths) {
                             if (!paths.isEmpty()) completion(paths);
                         });
        dialog->open();
    }

    void chooseFolder(QWidget* window, std::function<void(QString)> completion) override {
        auto* dialog = new QFileDialog(window);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->setFileMode(QFileDialog::Directory);
        dialog->setOption(QFileDialog::ShowDirsOnly);
        dialog->setLabelText(QFileDialog::Accept, QStringLiteral("Export"));
        dialog->setWindowTitle(QStringLiteral("Choose a folder for the CSV files"));
        dialog->setWindowModality(window ? Qt::WindowModal : Qt::ApplicationModal);
        QObject::connect(dialog, &QFileDialog::fileSelected, dialog,
                         [completion = std::move(completion)](const QString& folder) {
                             if (!folder.isEmpty()) completion(folder);
                         });
        dialog->open();
    }
};

Dialogs* installed = nullptr;

// One file after another, so the importer's questions come in order.
void loadFrom(std::shared_ptr<const QStringList> paths, qsizetype index, std::shared_ptr<std::vector<CSVPackFile>> files,
              std::shared_ptr<std::function<void(std::vector<CSVPackFile>)>> completion) {
    if (index >= paths->size()) {
        if (!files->empty()) (*completion)(std::move(*files));
        return;
    }
    const QString path = paths->at(index);
    EditorFileCommands::readFile(path, [paths, index, files, completion, path](std::optional<LoadedFile> loaded) {
        if (loaded) {
            const QString name = QFileInfo(path).fileName();
            if (const auto* text = std::get_if<FileImport::TextContent>(&loaded->content))
                files->push_back({name, QString::fromStdString(text->text)});
            else
                EditorFileCommands::presentPanel({QStringLiteral("“%1” isn't a text file").arg(name),
                                                  QStringLiteral("Choose a CSV or TSV file.")});
        }
        loadFrom(paths, index + 1, files, completion);
    });
}

}  // namespace

QStringList nameFilters() {
    return {QStringLiteral("CSV files (*.csv)"), QStringLiteral("TSV files (*.tsv *.tab)"),
            QStringLiteral("Text files (*.txt *.text)"), QStringLiteral("All files (*)")};
}

Dialogs& dialogs() {
    static StandardDialogs standard;
    return installed ? *installed : standard;
}

void setDialogs(Dialogs* replacement) { installed = replacement; }

void open(QWidget* window, bool allowsMultiple, std::function<void(QStringList)> completion) {
    dialogs().open(window, allowsMultiple, std::move(completion));
}

void chooseFolder(QWidget* window, std::function<void(QString)> completion) {
    dialogs().chooseFolder(window, std::move(completion));
}

QStringList droppedFiles(const QMimeData& data) {
    QStringList paths;
    if (!data.hasUrls()) return paths;
    for (const QUrl& url : data.urls())
        if (url.isLocalFile()) paths << url.toLocalFile();
    return paths;
}

void load(const QStringList& paths, std::function<void(std::vector<CSVPackFile>)> completion) {
    loadFrom(std::make_shared<const QStringList>(paths), 0, std::make_shared<std::vector<CSVPackFile>>(),
             std::make_shared<std::function<void(std::vector<CSVPackFile>)>>(std::move(completion)));
}

}  // namespace tinkerdesk::CSVPackFiles
