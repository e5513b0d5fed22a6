/*
 * Collects the hooks of the tools in one registry, filled by registerEveryTool() on the first call
 * of shared() and read-only for its callers from then on. Registrations made for a tool pass
 * through note(), which counts them and lets only the first of each tool and hook pair in. Lookups
 * return a pointer into the registry's own maps, or nullptr when the tool has no such hook.
 */
#include "Tinkerdesk/Core/ToolRegistration.h"

namespace tinkerdesk {

namespace {

template <class Value>
const Value* find(const std::map<Tool, Value>& entries, Tool tool) {
    const auto it = entries.find(tool);
    return it == entries.end() ? nullptr : &it->second;
}

}  // namespace

const ToolRegistration& ToolRegistration::shared() {
    // A function-local static is initialised once, even when several threads arrive together.
    // registerEveryTool() must not call shared(), since entering this initialisation again from
    // within is undefined behaviour.
    static const ToolRegistration registry = [] {
        ToolRegistration made;
        registerEveryTool(made);
        return made;
    }();
    return registry;
}

bool ToolRegistration::note(Tool tool, Hook hook) {
    // A new pair starts at 0 and the postfix increment yields the count before this call: the
    // first call sees 0 and returns true, the second sees 1 and returns false, yet count() then
    // reports 2.
    const int seen = counts_[{tool, hook}]++;
    if (seen == 0) order_.emplace_back(tool, hook);
    return seen == 0;
}

// A second registration keeps the first, as the tables it replaces did.
void ToolRegistration::state(Tool tool, ToolStateMaker make) {
    if (note(tool, Hook::state)) states_.emplace_back(tool, std::move(make));
}

void ToolRegistration::screen(Tool tool, ToolScreenFactory make) {
    if (note(tool, Hook::screen)) screens_.emplace(tool, std::move(make));
}

void ToolRegistration::packScreens(PackScreenFactory make) {
    // These factories belong to no single tool, so they bypass note() and repeats are kept; a null
    // one is dropped.
    if (make) packScreens_.push_back(make);
}

void ToolRegistration::input(Tool tool, ToolInputHooks hooks) {
    if (note(tool, Hook::input)) inputs_.emplace(tool, std::move(hooks));
}

void ToolRegistration::sample(Tool tool, ToolSampleLoader load) {
    if (note(tool, Hook::sample)) samples_.emplace(tool, std::move(load));
}

void ToolRegistration::clipboardRoute(Tool tool, ToolClipboardRoute route) {
    if (note(tool, Hook::clipboardRoute)) routes_.emplace(tool, std::move(route));
}

void ToolRegistration::detection(Tool tool, ToolDetectionLoader load) {
    if (note(tool, Hook::detection)) detections_.emplace(tool, std::move(load));
}

void ToolRegistration::open(Tool tool, ToolOpenLoader load) {
    if (note(tool, Hook::open)) opens_.emplace(tool, std::move(load));
}

void ToolRegistration::follower(Tool tool, ToolModelFollower follow) {
    if (note(tool, Hook::follower)) followers_.push_back(std::move(follow));
}

void ToolRegistration::makeStates(PackStates& states, vantrell::VantrellDefaults& defaults) const {
    // Makers run in the order they were registered, so a later one can find what an earlier one
    // made.
    for (const auto& [tool, make] : states_) make(states, defaults);
}

const ToolScreenFactory* ToolRegistration::screen(Tool tool) const { return find(screens_, tool); }

const ToolInputHooks* ToolRegistration::input(Tool tool) const { return find(inputs_, tool); }

const ToolSampleLoader* ToolRegistration::sample(Tool tool) const { return find(samples_, tool); }

const ToolClipboardRoute* ToolRegistration::clipboardRoute(Tool tool) const { return find(routes_, tool); }

const ToolDetectionLoader* ToolRegistration::detection(Tool tool) const { return find(detections_, tool); }

const ToolOpenLoader* ToolRegistration::open(Tool tool) const { return find(opens_, tool); }

void ToolRegistration::follow(AppModel& own, AppModel& shared) const {
    for (const ToolModelFollower& follow : followers_) follow(own, shared);
}

int ToolRegistration::count(Tool tool, Hook hook) const {
    // Looking up with find() adds no entry, so asking about an unregistered pair gives 0 and
    // leaves the counts unchanged.
    const auto it = counts_.find({tool, hook});
    return it == counts_.end() ? 0 : it->second;
}

std::vector<Tool> ToolRegistration::tools(Hook hook) const {
    std::vector<Tool> found;
    // Each pair enters order_ once, so the result has no duplicates and follows first
    // registration.
    for (const auto& [tool, kind] : order_)
        if (kind == hook) found.push_back(tool);
    return found;
}

}  // namespace tinkerdesk
