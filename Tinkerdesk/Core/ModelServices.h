#pragma once
// What a model carries besides its tool states, for code that is handed a
// model and wants one of its services, not the whole class: the model's own
// header names every field and service it carries, so whatever includes it
// is rebuilt on each change to any of them.

#include <QObject>
#include <QPointer>

namespace vantrell {
class VantrellDefaults;
}

namespace tinkerdesk {

class AppModel;
class RecipeBook;
class ShellSession;
class SidebarLayoutStore;
class ToolNavigator;
class UserScriptService;
struct Detection;

// The process's shared model (AppModel::shared()).
AppModel& sharedAppModel();

// The settings store the model reads and writes (AppModel::defaults()).
vantrell::VantrellDefaults& defaultsOf(const AppModel& model);

// The model's recipe book, user scripts and navigation
// (AppModel::recipeBook(), userScripts(), navigator()).
RecipeBook& recipeBookOf(const AppModel& model);
UserScriptService& userScriptsOf(const AppModel& model);
ToolNavigator& navigatorOf(AppModel& model);

// What the model's windows show and follow besides the tool states: the
// selection, navigation, detections, command bar (AppModel::session()).
ShellSession& sessionOf(const AppModel& model);

// The model's sidebar layout (AppModel::sidebarLayout()).
SidebarLayoutStore& sidebarLayoutOf(const AppModel& model);

// Looks at the clipboard and publishes what it holds (AppModel::detectClipboard()).
void detectClipboard(AppModel& model, bool force);

// On the shared model: the key window's own model, when one is key, else
// the shared one takes the detected text and shows its tool
// (AppModel::apply()), and the shared model follows to that tool.
void applyInKeyWindow(AppModel& shared, const Detection& detection);

// A model held weakly by code that does not see its class (a QPointer to it
// needs the class): null once the model is gone.
class WeakAppModel {
public:
    WeakAppModel() = default;
    WeakAppModel(AppModel* model);  // NOLINT(google-explicit-constructor): stands in for a pointer

    AppModel* get() const { return guard_ ? model_ : nullptr; }
    AppModel* operator->() const { return get(); }
    AppModel& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }

private:
    AppModel* model_ = nullptr;
    QPointer<QObject> guard_;
};

}  // namespace tinkerdesk
