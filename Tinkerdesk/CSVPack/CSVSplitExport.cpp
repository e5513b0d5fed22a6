/*
 * Writes the parts of a split table as separate files into a folder the user picks. start() leads
 * through the steps: it fixes what is exported, asks for the folder, asks again if files would be
 * replaced, writes off the GUI thread, and then shows either the failure or the new files. The
 * state's exporting flag spans the writing, so that a second export cannot start meanwhile.
 */
#include "Tinkerdesk/CSVPack/CSVSplitExport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QUrl>

#include <filesystem>
#include <utility>

#include "Tinkerdesk/CSVPack/CSVPackFiles.h"
#include "Tinkerdesk/Chrome/FileReveal.h"
#include "Tinkerdesk/CSVPack/CSVSplitToolState.h"
#include "Tinkerdesk/Editor/EditorFileCommands.h"
#include "Tinkerdesk/Editor/EditorFileSupport.h"
#include "TinkerdeskKit/Transforms/SecureFile.h"

namespace tinkerdesk::CSVSplitExport {

namespace {

QString target(const QString& folder, const std::string& fileName) {
    return QDir(folder).filePath(QString::fromStdString(fileName));
}

// The engine's names are safe already; this keeps a name that would reach
// outside the folder (or hide itself there) from ever being written.
bool isPlainFileName(const std::string& name) {
    // The empty test comes first because front() needs at least one character. The leading dot
    // rules out both hidden names and "..", so "part.csv" passes while "../part.csv" and
    // "a/part.csv" do not.
    if (name.empty() || name.front() == '.') return false;
    return name.find('/') == std::string::npos && name.find('\0') == std::string::npos;
}

}  // namespace

QStringList collisions(const std::vector<CSVSplitPart>& parts, const QString& folder) {
    QStringList collided;
    for (const CSVSplitPart& part : parts) {
        const QFileInfo info(target(folder, part.fileName));
        // exists() follows links and is false for a link whose target is gone, so links are asked
        // about separately.
        if (info.exists() || info.isSymLink()) collided << QString::fromStdString(part.fileName);
    }
    return collided;
}

QString replaceText(qsizetype count) {
    return QStringLiteral("Replace %1 existing file%2?").arg(count).arg(count == 1 ? QString() : QStringLiteral("s"));
}

QString replaceInformativeText(const QStringList& collided, const QString& folder) {
    if (collided.isEmpty()) return {};
    const qsizetype count = collided.size();
    // All values go into one arg() call, so a file name that itself contains "%2" is not filled in
    // again. cleanPath() drops a trailing slash, without which fileName() would be empty:
    // "/data/out/" gives "out".
    return QStringLiteral("“%1”%2 already exist%3 in “%4”.")
        .arg(collided.front(), count >= 2 ? QStringLiteral(" and others") : QString(),
             count == 1 ? QStringLiteral("s") : QString(), QFileInfo(QDir::cleanPath(folder)).fileName());
}

std::string partText(const CSVSplitPart& part, CSVPackOutputDelimiter delimiter) {
    // A part with an empty table still becomes a file, with no content.
    if (part.table.isEmpty()) return {};
    return part.table.csv(character(delimiter, part.table.delimiter), std::nullopt, "\n");
}

Expected<QStringList, WriteFailure> write(const std::vector<CSVSplitPart>& parts, const QString& folder,
                                          CSVPackOutputDelimiter delimiter) {
    QStringList written;
    for (const CSVSplitPart& part : parts) {
        const QString name = QString::fromStdString(part.fileName);
        if (!isPlainFileName(part.fileName))
            return Unexpected(WriteFailure{name, QStringLiteral("“%1” is not a file name that can be written.").arg(name)});
        const QString path = target(folder, part.fileName);
        const std::string text = partText(part, delimiter);
        const auto result = SecureFile::write(bytesOf(text), std::filesystem::path(QFile::encodeName(path).toStdString()));
        // The first failure ends the run and names its file; parts written before it stay in the
        // folder.
        if (!result) return Unexpected(WriteFailure{name, QString::fromStdString(result.error().message)});
        written << path;
    }
    return written;
}

void start(QWidget* window, CSVSplitToolState& state) {
    // What is exported is fixed now; later changes on screen do not reach it.
    auto result = state.sharedResult();
    const CSVPackOutputDelimiter delimiter = state.outputDelimiter();
    if (!result || result->parts.empty() || state.exporting()) return;
    QPointer<CSVSplitToolState> owner(&state);
    CSVPackFiles::chooseFolder(window, [owner, result, delimiter](QString folder) {
        // Time passes while the folder is being chosen: the state may be gone by then, or another
        // export may have begun.
        if (!owner || owner->exporting()) return;
        const QStringList collided = collisions(result->parts, folder);
        // The question is asked only if something would be replaced, and any answer other than the
        // first choice, 0, cancels the export.
        if (!collided.isEmpty() &&
            EditorFileCommands::panels().choose(replaceText(collided.size()), replaceInformativeText(collided, folder),
                                                {QStringLiteral("Replace")}) != 0)
            return;
        owner->setExporting(true);
        EditorFileCommands::detail::offGuiThread(
            [result, folder, delimiter] { return write(result->parts, folder, delimiter); },
            [owner, folder](Expected<QStringList, WriteFailure> written) {
                // Cleared before the outcome is looked at, so a failure frees the state for
                // another try too. The outcome is shown even if the state no longer exists.
                if (owner) owner->setExporting(false);
                if (!written) {
                    EditorFileCommands::presentPanel(
                        {QStringLiteral("“%1” couldn't be saved in “%2”.")
                             .arg(written.error().fileName, QFileInfo(QDir::cleanPath(folder)).fileName()),
                         written.error().message});
                    return;
                }
                FileReveal::reveal().reveal(folder, written.value().mid(0, revealedFiles));
            });
    });
}

}  // namespace tinkerdesk::CSVSplitExport
