#pragma once
// The process's services, looked up by type, for the process-wide
// controllers that nobody hands anything (the launcher exports, the
// instant replacement, the desktop services): the shared model's sidebar
// layout, recipe book, user scripts, settings and navigation. A screen is
// handed the one it uses instead. Only these five types are served; asking
// for another fails to link.

namespace tinkerdesk {

class RecipeBook;
class SettingsStore;
class SidebarLayoutStore;
class ToolNavigator;
class UserScriptService;

template <class Service>
Service& appService();

template <>
SidebarLayoutStore& appService<SidebarLayoutStore>();
template <>
RecipeBook& appService<RecipeBook>();
template <>
UserScriptService& appService<UserScriptService>();
template <>
const SettingsStore& appService<const SettingsStore>();
template <>
ToolNavigator& appService<ToolNavigator>();

}  // namespace tinkerdesk
