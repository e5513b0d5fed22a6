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
class RecipeBook;
class ToolNavigator;
class UserScriptService;

// The process's shared model (AppModel::shared()).
AppModel& sharedAppModel();

// The settings store the model reads and writes (AppModel::defaults()).
vantrell::VantrellDefaults& defaultsOf(const AppModel& model);

// The model's recipe book, user scripts and navigation
// (AppModel::recipeBook(), userScripts(), navigator()).
RecipeBook& recipeBookOf(const AppModel& model);
UserScriptService& userScriptsOf(const AppModel& model);
ToolNavigator& navigatorOf(AppModel& model);

}  // namespace tinkerdesk
