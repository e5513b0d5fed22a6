/*
 * Holds the Scripts tool's fields and announces their changes. Each setter hands its value to
 * StateFields::assign and emits nothing when that returns false; otherwise the field's own signal,
 * if it has one, comes before the general changed, so a listener of changed finds the specific
 * handlers already done.
 */
#include "Tinkerdesk/Scripts/ScriptsState.h"

#include <algorithm>

#include "Tinkerdesk/Foundation/StateFields.h"

namespace tinkerdesk {

ScriptsState::ScriptsState(QObject* parent) : QObject(parent) {}

void ScriptsState::setScripts(std::vector<UserScript> scripts) {
    if (!StateFields::assign(scripts_, std::move(scripts))) return;
    emit scriptsChanged();
    emit changed();
}

void ScriptsState::setSelectedID(std::optional<std::string> id) {
    if (!StateFields::assign(selectedID_, std::move(id))) return;
    emit selectedIDChanged();
    emit changed();
}

void ScriptsState::setInput(const QString& input) {
    if (!StateFields::assign(input_, input)) return;
    emit inputChanged();
    emit changed();
}

void ScriptsState::setOutput(const QString& output) {
    if (!StateFields::assign(output_, output)) return;
    emit outputChanged();
    emit changed();
}

void ScriptsState::setError(std::optional<QString> error) {
    if (!StateFields::assign(error_, std::move(error))) return;
    // The error shares the output's signal, so a listener reads both fields on it.
    emit outputChanged();
    emit changed();
}

void ScriptsState::setRunning(bool running) {
    if (!StateFields::assign(isRunning_, running)) return;
    emit changed();
}

const UserScript* ScriptsState::selectedScript() const {
    if (scripts_.empty()) return nullptr;
    if (selectedID_) {
        // With duplicate ids the first script wins.
        auto found = std::find_if(scripts_.begin(), scripts_.end(),
                                  [this](const UserScript& script) { return script.id == *selectedID_; });
        if (found != scripts_.end()) return &*found;
    }
    return &scripts_.front();
}

void ScriptsState::adoptScripts(std::vector<UserScript> scripts) {
    // Decided before the list is moved away below. Between the two setters an id that is gone
    // makes selectedScript fall back to the first script, the very one selected next.
    const bool kept = selectedID_ && std::any_of(scripts.begin(), scripts.end(), [this](const UserScript& script) {
                          return script.id == *selectedID_;
                      });
    std::optional<std::string> selection = selectedID_;
    if (!kept) selection = scripts.empty() ? std::nullopt : std::optional<std::string>(scripts.front().id);
    setScripts(std::move(scripts));
    setSelectedID(std::move(selection));
}

}  // namespace tinkerdesk

#include "moc_ScriptsState.cpp"
