#pragma once
// The Scripts screen's words and decisions, as pure functions: what each
// control says, the output title, when Apply Output applies, what the
// status line shows, the key that decides when the script runs again, and
// the file a new script goes into with its text.

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Tinkerdesk/Chrome/StatusLine.h"
#include "TinkerdeskKit/Scripts/ScriptTypes.h"
#include "TinkerdeskKit/Scripts/UserScript.h"

namespace tinkerdesk::ScriptsText {

inline const QString openFolderTitle = QStringLiteral("Open Folder");
inline const QString newScriptTitle = QStringLiteral("New Script");
inline const QString reloadTitle = QStringLiteral("Reload");
inline const QString liveTitle = QStringLiteral("Live");
inline const QString liveHelp = QStringLiteral("Re-run as you type");
inline const QString runTitle = QStringLiteral("Run");
inline const QString applyOutputTitle = QStringLiteral("Apply Output");
inline const QString applyOutputHelp = QStringLiteral("Replace the input with the output (Ctrl+Z undoes)");
inline const QString listTitle = QStringLiteral("Scripts");
inline const QString editInDefaultEditor = QStringLiteral("Edit in Default Editor");
inline const QString showInFileManager = QStringLiteral("Show in File Manager");
inline const QString inputTitle = QStringLiteral("Input");
inline const QString inputLabel = QStringLiteral("Script input");
inline const QString outputLabel = QStringLiteral("Script output");
inline const QString hint = QString::fromUtf8("select text to run on just that \u00B7 Ctrl+K runs scripts in any editor");
// The undo action's name when no script is selected.
inline const QString fallbackActionName = QStringLiteral("Script");

// The selected script's name ("Output" without one), then " · 1 selection"
// or " · N selections" when the run worked on selections.
QString outputTitle(const UserScript* selected, std::int64_t selectionCount);
// Off for an empty output, while an error shows, and when the output is
// the input already.
bool applyOutputEnabled(const QString& input, const QString& output, const std::optional<QString>& error);
// The infos joined with " · ", else the hint as trailing text; never an error.
StatusLineValues statusValues(const std::vector<QString>& infos);
// "Script message: " and the joined infos, or the hint.
QString statusAccessibleLabel(const std::vector<QString>& infos);
// The script's name, and ": " and its description when it has one.
QString rowHelp(const UserScript& script);
// The list header's detail: the count in decimal.
QString listDetail(std::size_t count);

// One requested run: the input and the selections count only while "Live"
// is on, so that with it off, typing starts nothing.
struct RunKey {
    QString input;
    std::optional<std::string> id;
    int token = 0;
    bool autoRun = true;
    std::vector<ScriptTextRange> selections;
    friend bool operator==(const RunKey&, const RunKey&) = default;
};
RunKey runKey(const QString& input, const UserScript* selected, int runToken, bool autoRun,
              const std::vector<ScriptTextRange>& selections);
// Whether a key asks for a run at all: a script is selected, and "Live" is
// on or Run has been pressed since the screen was made.
bool keyRuns(const RunKey& key);

// "My Script.js", else "My Script 2.js", "My Script 3.js", … : the first
// name for which exists is false.
std::string newScriptFileName(const std::function<bool(const std::string& fileName)>& exists);
// The ten-line text of a new script named after its file's base name.
std::string scriptTemplate(const std::string& name);

}  // namespace tinkerdesk::ScriptsText
