#pragma once
// Files as separate inputs of a CSV pack screen: choosing several CSV files,
// taking them from a drop, reading them as text through the editor's
// importer (which asks before large files and refuses the largest), and
// choosing the folder an export writes into. GUI thread only.

#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <vector>

class QMimeData;
class QWidget;

namespace tinkerdesk {

struct CSVPackFile {
    QString name;  // the file's last path component
    QString text;
    friend bool operator==(const CSVPackFile&, const CSVPackFile&) = default;
};

namespace CSVPackFiles {

// The file types offered, in order: CSV, TSV, text, all files.
QStringList nameFilters();

// Both go through the editor's replaceable presenter
// (EditorFileCommands::Panels), so tests answer them without showing any.
void open(QWidget* window, bool allowsMultiple, std::function<void(QStringList paths)> completion);
void chooseFolder(QWidget* window, std::function<void(QString folder)> completion);

// The local files of a drop, in drop order; empty when the drop holds none
// (the caller refuses it then).
QStringList droppedFiles(const QMimeData& data);

// Reads the files one after another; the completion runs once, with what
// was read in the given order, when at least one file was read. A file that
// is not text is left out after the alert "“name” isn't a text file"; a file
// the importer refuses or the user declines is left out after its alert.
void load(const QStringList& paths, std::function<void(std::vector<CSVPackFile> files)> completion);

}  // namespace CSVPackFiles

}  // namespace tinkerdesk
