#pragma once
// A model's tool states for code that wants a state and not the whole model:
// a tool folder's registration, a test, a bench. The model's own header names
// every field and service it carries, so whatever includes it is rebuilt on
// each change to any of them; this names only the states and how a model is
// owned.

#include <QObject>

#include <concepts>
#include <memory>

#include "Tinkerdesk/Core/PackStates.h"
#include "Tinkerdesk/Core/SettingsStore.h"
#include "TinkerdeskKit/Catalog/Tool.h"

namespace tinkerdesk {

class AppModel;
class ImageBatchState;

// The model's states of the tools not in a pack (AppModel::states()) and the
// pack tools' texts and custom models (AppModel::packs()).
PackStates& toolStates(AppModel& model);
const PackStates& toolStates(const AppModel& model);
PackStates& packStates(AppModel& model);

// The batch of one of the six image batch tools, in the key window's model
// when there is one, else in this one; its state is made on first use. Null
// for any other tool.
ImageBatchState* imageStateOf(AppModel& model, Tool tool);

// The state the tool's registration made in the model.
template <std::derived_from<QObject> T>
T& stateOf(const AppModel& model, Tool tool) {
    return toolStates(model).template registered<T>(tool);
}

// One tool's registered state, as a value the registration helpers call
// with a model (StateIn<CronState>{Tool::cron}).
template <std::derived_from<QObject> T>
struct StateIn {
    Tool tool;
    T& operator()(const AppModel& model) const { return stateOf<T>(model, tool); }
};

// A model held by code that does not see its class.
struct AppModelDeleter {
    void operator()(AppModel* model) const;
};
using OwnedAppModel = std::unique_ptr<AppModel, AppModelDeleter>;
OwnedAppModel makeAppModel(AppModelEnvironment environment);

}  // namespace tinkerdesk
