#pragma once
// Writing the parts of a split as CSV files into a folder the user picks:
// the folder chooser, a question before existing files are replaced, the
// writing off the GUI thread (each file written aside and moved into place,
// the first failure ending the run), then the written files shown in the
// file manager, or an alert for the failure.
//
// The files are shown through the shared FileReveal presenter.

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Tinkerdesk/CSVPack/CSVPackOutput.h"
#include "TinkerdeskKit/CSVPack/CSVSplitTool.h"
#include "TinkerdeskKit/Platform/Expected.h"

class QWidget;

namespace tinkerdesk {

class CSVSplitToolState;

namespace CSVSplitExport {

// The most files the file manager is asked to select.
inline constexpr int revealedFiles = 50;


struct WriteFailure {
    QString fileName;
    QString message;
};

// The file names of the parts that would replace a file in folder.
QStringList collisions(const std::vector<CSVSplitPart>& parts, const QString& folder);
// "Replace 2 existing files?" and "“part-001.csv” and others already exist
// in “exports”."
QString replaceText(qsizetype count);
QString replaceInformativeText(const QStringList& collided, const QString& folder);
// The bytes written for a part: the preview's text with that delimiter.
std::string partText(const CSVSplitPart& part, CSVPackOutputDelimiter delimiter);
// Writes the parts in order into folder (any thread); the written paths, or
// the first failure (files written before it stay). A part whose name is
// not a plain file name in folder is never written.
Expected<QStringList, WriteFailure> write(const std::vector<CSVSplitPart>& parts, const QString& folder,
                                          CSVPackOutputDelimiter delimiter);

// The whole flow for the state's current result and delimiter, taken now.
void start(QWidget* window, CSVSplitToolState& state);

}  // namespace CSVSplitExport

}  // namespace tinkerdesk
