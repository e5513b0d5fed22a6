#pragma once
// What the Scripts tool works on: the loaded user scripts and which one the
// user picked, the text a script runs on, and the last run's output or
// error. One lives in each AppModel; the shared model loads the scripts and
// the models of independent windows follow its list. The state computes
// nothing: the Scripts screen runs the script and writes the result back,
// on the GUI thread. Nothing is stored.

#include <QObject>
#include <QString>

#include <optional>
#include <string>
#include <vector>

#include "TinkerdeskKit/Scripts/UserScript.h"

namespace tinkerdesk {

class ScriptsState final : public QObject {
    Q_OBJECT

public:
    static inline const QString initialInput = QStringLiteral("Hello, Tinkerdesk!");

    explicit ScriptsState(QObject* parent = nullptr);

    const std::vector<UserScript>& scripts() const { return scripts_; }
    void setScripts(std::vector<UserScript> scripts);
    // The id of the script the user picked, if any.
    const std::optional<std::string>& selectedID() const { return selectedID_; }
    void setSelectedID(std::optional<std::string> id);
    const QString& input() const { return input_; }
    void setInput(const QString& input);
    const QString& output() const { return output_; }
    void setOutput(const QString& output);
    const std::optional<QString>& error() const { return error_; }
    void setError(std::optional<QString> error);
    bool isRunning() const { return isRunning_; }
    void setRunning(bool running);

    // The script whose id is selectedID, else the first script; null only
    // when no script is loaded. Valid until the list is next assigned.
    const UserScript* selectedScript() const;

    // A newly loaded library: the list replaced, the selection kept while it
    // still names a loaded script, else the first script (none for an empty
    // list). The shared model's reload and the windows that follow it.
    void adoptScripts(std::vector<UserScript> scripts);

signals:
    // Any field changed.
    void changed();
    void scriptsChanged();
    void selectedIDChanged();
    void inputChanged();
    void outputChanged();

private:
    std::vector<UserScript> scripts_;
    std::optional<std::string> selectedID_;
    QString input_ = initialInput;
    QString output_;
    std::optional<QString> error_;
    bool isRunning_ = false;
};

}  // namespace tinkerdesk
