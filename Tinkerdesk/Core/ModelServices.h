#pragma once
// What a model carries besides its tool states, for code that is handed a
// model and wants one of its services, not the whole class: the model's own
// header names every field and service it carries, so whatever includes it
// is rebuilt on each change to any of them.

namespace vantrell {
class VantrellDefaults;
}

namespace tinkerdesk {

class AppModel;

// The process's shared model (AppModel::shared()).
AppModel& sharedAppModel();

// The settings store the model reads and writes (AppModel::defaults()).
vantrell::VantrellDefaults& defaultsOf(const AppModel& model);

}  // namespace tinkerdesk
