/*
 * Works out the Scripts screen's texts and its decision to run, without touching a widget or the
 * state. runKey condenses the present situation into a value that can be compared, and keyRuns
 * tells whether that value asks for a run.
 */
#include "Tinkerdesk/Scripts/ScriptsText.h"

#include <QStringList>

namespace tinkerdesk::ScriptsText {

namespace {

const QString separator = QString::fromUtf8(" \u00B7 ");

QString joined(const std::vector<QString>& infos) {
    QStringList parts;
    for (const QString& info : infos) parts << info;
    return parts.join(separator);
}

}  // namespace

QString outputTitle(const UserScript* selected, std::int64_t selectionCount) {
    QString title = selected ? QString::fromStdString(selected->name) : QStringLiteral("Output");
    // For a script named "Sort", a count of 3 gives "Sort · 3 selections"; a count of 0 leaves the
    // name alone.
    if (selectionCount == 1) title += separator + QStringLiteral("1 selection");
    if (selectionCount > 1) title += separator + QString::number(selectionCount) + QStringLiteral(" selections");
    return title;
}

bool applyOutputEnabled(const QString& input, const QString& output, const std::optional<QString>& error) {
    return !output.isEmpty() && !error && output != input;
}

StatusLineValues statusValues(const std::vector<QString>& infos) {
    StatusLineValues values;
    if (infos.empty()) {
        values.trailing = hint;
    } else {
        values.ok = joined(infos);
    }
    return values;
}

QString statusAccessibleLabel(const std::vector<QString>& infos) {
    return QStringLiteral("Script message: ") + (infos.empty() ? hint : joined(infos));
}

QString rowHelp(const UserScript& script) {
    QString help = QString::fromStdString(script.name);
    if (!script.description.empty()) help += QStringLiteral(": ") + QString::fromStdString(script.description);
    return help;
}

QString listDetail(std::size_t count) { return QString::number(count); }

RunKey runKey(const QString& input, const UserScript* selected, int runToken, bool autoRun,
              const std::vector<ScriptTextRange>& selections) {
    RunKey key;
    // With Live off the input and selections stay empty, so the keys made before and after a
    // keystroke compare equal.
    if (autoRun) key.input = input;
    if (selected) key.id = selected->id;
    key.token = runToken;
    key.autoRun = autoRun;
    if (autoRun) key.selections = selections;
    return key;
}

// The token stays in the key, so once Run has been pressed, picking another script with Live off
// also asks for a run.
bool keyRuns(const RunKey& key) { return key.id && (key.autoRun || key.token != 0); }

std::string newScriptFileName(const std::function<bool(const std::string& fileName)>& exists) {
    std::string candidate = "My Script.js";
    // Numbering starts at 2: with "My Script.js" and "My Script 2.js" taken, the result is "My
    // Script 3.js". The loop ends only when exists returns false.
    for (int number = 2; exists(candidate); ++number) candidate = "My Script " + std::to_string(number) + ".js";
    return candidate;
}

// The name is placed between the quotes as it stands; names from newScriptFileName hold only
// letters, digits and spaces once the extension is off.
std::string scriptTemplate(const std::string& name) {
    return "/**\n"
           "  { \"api\": 1, \"name\": \"" +
           name +
           "\", \"description\": \"Describe what it does\", \"tags\": \"custom\" }\n"
           "**/\n"
           "// Boop-compatible. main(state) runs once per selection, or on the whole text when nothing is selected.\n"
           "// state.text, state.fullText, state.selection, state.insert(), state.postInfo(), state.postError().\n"
           "// Modules: require('@tinkerdesk/base64' | 'case' | 'csv' | 'format' | 'hashes' | 'html' | 'yaml'),\n"
           "// Boop's @boop/* names, or a .js file in this folder (require('lib/util')).\n"
           "function main(state) {\n"
           "  state.text = state.text.split(\"\\n\").map(line => line.trim()).join(\"\\n\");\n"
           "}";
}

}  // namespace tinkerdesk::ScriptsText
