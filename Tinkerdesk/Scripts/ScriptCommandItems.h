#pragma once
// User scripts in the command bar: their items, and what picking one does.
// Plain picking runs the script on the editor the user was working in (its
// selection, or its whole text) as one undoable edit, reporting through the
// heads-up display; with Ctrl the script's file is shown in the file
// manager, with Alt it opens in its default application. With no editor to
// work on, the Scripts tool opens with the script selected.

#include <QString>
#include <QWidget>

#include <filesystem>
#include <string>
#include <vector>

#include "TinkerdeskKit/Platform/Expected.h"
#include "TinkerdeskKit/Scripts/ScriptTypes.h"
#include "TinkerdeskKit/Scripts/UserScript.h"

namespace tinkerdesk {

class AppModel;
class HUD;

// What the command bar shows for a script.
struct ScriptCommandItem {
    // "s." and the script's id.
    QString id;
    UserScript script;
    QString title;
    // The description, or "Script" when it is empty.
    QString subtitle;
    QString symbol;
    friend bool operator==(const ScriptCommandItem&, const ScriptCommandItem&) = default;
};

namespace ScriptCommandText {
inline const QString itemSymbol = QStringLiteral("scroll");
inline const QString emptyDescription = QStringLiteral("Script");
inline const QString textChanged = QStringLiteral("The text changed while the script was running");
}  // namespace ScriptCommandText

// One item per script matching the query, best first.
std::vector<ScriptCommandItem> scriptCommandItems(const std::vector<UserScript>& scripts, const QString& query);

// The command bar's action for a script item, after the bar has closed.
void runOrOpenScript(const UserScript& script, Qt::KeyboardModifiers modifiers, AppModel& model);

// Runs the script on the tracker's target editor; without one, opens the
// Scripts tool with the script selected.
void runScriptOnFocusedEditor(const UserScript& script, AppModel& model);

// What becomes of a run's result in the editor it ran on (the GUI thread,
// once the run is over): nothing when the editor is gone or hidden; a
// failure, or a text edited meanwhile, shown as a failure; a changed text
// applied as one edit named after the script; its messages shown as a
// success.
void finishScriptRun(QWidget* view, const UserScript& script, const QString& textBefore,
                     const Expected<ScriptOutcome, ScriptError>& result, HUD& hud);

}  // namespace tinkerdesk
