#pragma once
// A history controller of a test's own over a model of its own.

#include <QString>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "../../EventLoopWaits.h"
#include "../ModelEnvironment.h"
#include "Tinkerdesk/History/HistoryController.h"
#include "Tinkerdesk/ToolInputRegistry.h"
#include "VantrellUI/VantrellDefaults.h"

namespace tinkerdesk::testing {

using namespace std::chrono_literals;

// A controller of its own over a model of its own: its file in the test's
// folder, its clock moved by hand, its concealed texts a set, and its
// timers run by the test instead of by time.
struct HistoryFixture {
    ModelEnvironment env;
    OwnedAppModel model = env.makeOwnedModel();
    HistoryDate clock = HistoryDate(std::chrono::seconds(1'800'000'000));
    std::set<QString> concealed;
    std::unique_ptr<HistoryController> history;

    // Where the file is; empty: in the test's support folder.
    std::filesystem::path location;

    std::filesystem::path file() const { return location.empty() ? env.supportFolder() / "history.json" : location; }

    HistoryController& make() {
        HistoryEnvironment environment;
        environment.defaults = env.defaults.get();
        environment.file = file();
        environment.now = [this] { return clock; };
        environment.isConcealed = [this](const QString& text) { return concealed.contains(text); };
        environment.waitsForRecipeWrites = false;
        history = std::make_unique<HistoryController>(environment);
        return *history;
    }
    HistoryController& attached() {
        make();
        history->attach(*model);
        return *history;
    }
    void set(const char* key, bool value) { env.defaults->setValue(QString::fromLatin1(key), value); }

    // Types a text into the tool and lets it settle.
    void settle(Tool tool, const QString& text) {
        ToolInputRegistry::write(*model, tool, text);
        clock += 3s;
        history->settleNow(tool);
    }

    void writeFile(const std::string& text) const {
        std::filesystem::create_directories(file().parent_path());
        std::ofstream(file(), std::ios::binary) << text;
    }
    std::string readFile() const {
        std::ifstream in(file(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    HistoryState onDisk() const { return HistoryState::load(file(), HistoryPolicy::standard, clock); }

    std::vector<std::string> recentInputs(Tool tool) const {
        std::vector<std::string> inputs;
        for (const HistoryEntry& entry : history->state().recentEntries(tool)) inputs.push_back(entry.input);
        return inputs;
    }
};

inline std::string fileWith(const std::vector<HistoryEntry>& entries, std::map<std::string, std::string> session = {}) {
    HistoryState state;
    state.entries = entries;
    state.session = std::move(session);
    return state.encode();
}

inline HistoryEntry entryOf(std::string tool, std::string input, HistoryDate date, bool pinned = false,
                     std::optional<std::string> label = std::nullopt) {
    HistoryEntry entry;
    entry.id = UUID::random();
    entry.tool = std::move(tool);
    entry.input = std::move(input);
    entry.date = date;
    entry.pinned = pinned;
    entry.label = std::move(label);
    return entry;
}

}  // namespace tinkerdesk::testing
