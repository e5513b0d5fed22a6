/*
 * Turns user scripts into command bar items and carries out the choice of one. A plain pick runs
 * in two halves: runScriptOnFocusedEditor snapshots the target editor's text and selection and
 * hands copies to a pool thread, then finishScriptRun is queued back to the application's thread
 * to put the result in the editor. The snapshot travels with the run, so the second half can tell
 * whether the result still fits the editor's text.
 */
#include "Tinkerdesk/Scripts/ScriptCommandItems.h"

#include <QCoreApplication>
#include <QPointer>
#include <QStringList>
#include <QThreadPool>
#include <QUrl>

#include "Tinkerdesk/Core/ModelServices.h"
#include "Tinkerdesk/Core/ModelStates.h"
#include "Tinkerdesk/Core/ToolNavigator.h"
#include "Tinkerdesk/Core/UserScriptService.h"
#include "Tinkerdesk/Scripts/ScriptsState.h"
#include "Tinkerdesk/Chrome/FileReveal.h"
#include "Tinkerdesk/Integrations/HUD.h"
#include "Tinkerdesk/LiveCompute/LiveCompute.h"
#include "Tinkerdesk/Scripts/ScriptEditorTracker.h"
#include "Tinkerdesk/Core/ScriptsFolder.h"
#include "TinkerdeskKit/Scripts/ScriptEngine.h"
#include "TinkerdeskKit/Scripts/ScriptLibrary.h"
#include "VantrellUI/VantrellHelp.h"

namespace tinkerdesk {

namespace {

// A script run on an editor stops after this long.
constexpr double editorRunSeconds = 2.0;

QString fromUtf8(const std::string& text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

QString scriptFilePath(const UserScript& script, const AppModel& model) {
    return userScriptFileURL(script, userScriptsOf(model).scriptsFolder()).toLocalFile();
}

}  // namespace

std::vector<ScriptCommandItem> scriptCommandItems(const std::vector<UserScript>& scripts, const QString& query) {
    std::vector<ScriptCommandItem> items;
    for (const UserScript& script : ScriptLibrary::ranked(scripts, query.toStdString())) {
        const QString description = fromUtf8(script.description);
        items.push_back({QStringLiteral("s.") + fromUtf8(script.id), script, fromUtf8(script.name),
                         description.isEmpty() ? ScriptCommandText::emptyDescription : description,
                         ScriptCommandText::itemSymbol});
    }
    return items;
}

void runOrOpenScript(const UserScript& script, Qt::KeyboardModifiers modifiers, AppModel& model) {
    // Ctrl is tested first, so Ctrl and Alt held together show the file rather than open it.
    if (modifiers & Qt::ControlModifier) {
        FileReveal::showFiles({scriptFilePath(script, model)});
    } else if (modifiers & Qt::AltModifier) {
        vantrell::VantrellWorkspace::open(QUrl::fromLocalFile(scriptFilePath(script, model)));
    } else {
        runScriptOnFocusedEditor(script, model);
    }
}

void runScriptOnFocusedEditor(const UserScript& script, AppModel& model) {
    QWidget* target = ScriptEditorTracker::shared().targetTextView();
    if (!target) {
        stateOf<ScriptsState>(model, Tool::scripts).setSelectedID(script.id);
        navigatorOf(model).navigate(Tool::scripts);
        return;
    }
    // Copied before the run: the editor may change, or go, meanwhile.
    const QString text = scriptEditorText(target);
    // The text goes in as UTF-8 but the ranges stay in UTF-16 units: with "é1" and the digit
    // selected, the range is location 1, length 1, though the digit sits at byte 2.
    ScriptDocument document{text.toStdString(), selectedScriptRanges(target)};
    // The folder is resolved here (the effective one, over the model's
    // store): no pool thread reads the settings.
    std::filesystem::path folder = userScriptsOf(model).scriptsFolder();
    // The pool thread only carries this weak pointer; it is read back on the application's thread,
    // where it is null if the editor was destroyed during the run.
    QPointer<QWidget> view(target);
    LiveComputePool::shared().pool().start([view, script, text, document = std::move(document),
                                            folder = std::move(folder)] {
        Expected<ScriptOutcome, ScriptError> result = ScriptEngine::run(script, document, folder, editorRunSeconds);
        // Widgets may be touched only on the GUI thread, so the result is posted to the
        // application object, which outlives any single editor.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [view, script, text, result = std::move(result)] {
                finishScriptRun(view.data(), script, text, result, HUD::shared());
            },
            Qt::QueuedConnection);
    });
}

void finishScriptRun(QWidget* view, const UserScript& script, const QString& textBefore,
                     const Expected<ScriptOutcome, ScriptError>& result, HUD& hud) {
    if (!view || !ScriptEditorTracker::isShownInWindow(view)) return;
    const QString name = fromUtf8(script.name);
    if (!result) {
        hud.show(name, fromUtf8(result.error().message), false);
        return;
    }
    // The result was computed from textBefore, so applying it to a newer text would undo what was
    // typed since. Only the text counts: a moved caret, or an edit already reverted, doesn't stop
    // the result.
    if (scriptEditorText(view) != textBefore) {
        hud.show(name, ScriptCommandText::textChanged, false);
        return;
    }
    const ScriptOutcome& outcome = result.value();
    // Selections the script returns take effect only along with a changed text.
    if (outcome.changed) applyScriptResult(view, fromUtf8(outcome.text), outcome.selections, name);
    if (!outcome.infos.empty()) {
        QStringList infos;
        for (const std::string& info : outcome.infos) infos << fromUtf8(info);
        hud.show(name, infos.join(QLatin1Char('\n')), true);
    }
}

}  // namespace tinkerdesk
