#include "PreviewExtension/Views/ApplicationLocator.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace tinkerdesk::ApplicationLocator {

namespace {

bool isProgram(const QString& path) {
    const QFileInfo info(path);
    return info.isFile() && info.isExecutable();
}

// The Exec value of a desktop entry's main group; a desktop entry is not an
// INI file (its values are not quoted that way), so it is read line by line.
std::optional<QString> execOf(const QString& entryPath) {
    QFile file(entryPath);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return std::nullopt;
    bool mainGroup = false;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.startsWith(u'[')) {
            mainGroup = line == QStringLiteral("[Desktop Entry]");
            continue;
        }
        if (mainGroup && line.startsWith(QStringLiteral("Exec="))) return line.mid(5);
    }
    return std::nullopt;
}

}  // namespace

std::optional<QString> programOfExec(const QString& exec) {
    const QString trimmed = exec.trimmed();
    QString word;
    if (trimmed.startsWith(u'"')) {
        const qsizetype close = trimmed.indexOf(u'"', 1);
        word = trimmed.mid(1, close < 0 ? -1 : close - 1);
    } else {
        word = trimmed.section(u' ', 0, 0, QString::SectionSkipEmpty);
    }
    if (word.isEmpty()) return std::nullopt;
    if (word.contains(u'/')) return isProgram(word) ? std::optional<QString>(word) : std::nullopt;
    const QString found = QStandardPaths::findExecutable(word);
    if (found.isEmpty()) return std::nullopt;
    return found;
}

std::optional<QString> applicationURL(const QString& besideFolder, const QStringList& applicationFolders) {
    if (!besideFolder.isEmpty()) {
        const QString beside = QDir(besideFolder).filePath(QStringLiteral("Tinkerdesk"));
        if (isProgram(beside)) return beside;
    }
    for (const QString& folder : applicationFolders) {
        const QString entry = QDir(folder).filePath(QString::fromLatin1(desktopEntryName));
        if (!QFileInfo(entry).isFile()) continue;
        // The first entry found is the one the desktop uses; its Exec decides.
        const std::optional<QString> exec = execOf(entry);
        return exec ? programOfExec(*exec) : std::nullopt;
    }
    return std::nullopt;
}

std::optional<QString> applicationURL() {
    return applicationURL(QCoreApplication::applicationDirPath(),
                          QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation));
}

void openInApplication(const QString& filePath) {
    const std::optional<QString> program = applicationURL();
    if (!program) return;
    // A failed start is not reported: the button is all the user sees.
    QProcess::startDetached(*program, {filePath});
}

}  // namespace tinkerdesk::ApplicationLocator
