#pragma once
// Where the application keeps its settings and files: the settings store and
// the support folder. The application uses the standard store and
// applicationSupportFolder(); tests hand in their own. The model and its
// services read both through one SettingsStore, so a test's store reaches
// every one of them. A screen that only reads or writes settings is handed
// the store itself (vantrell::VantrellDefaults), not the model.

#include <filesystem>

namespace vantrell {
class VantrellDefaults;
}

namespace tinkerdesk {

// Where a model reads its settings and files.
struct AppModelEnvironment {
    vantrell::VantrellDefaults* defaults = nullptr;  // nullptr: the standard store
    std::filesystem::path supportFolder;            // empty: applicationSupportFolder()
};

// An environment with its blanks filled in.
class SettingsStore {
public:
    explicit SettingsStore(const AppModelEnvironment& environment = {});

    // The settings store; GUI thread only.
    vantrell::VantrellDefaults& defaults() const { return *defaults_; }
    const std::filesystem::path& supportFolder() const { return supportFolder_; }

private:
    vantrell::VantrellDefaults* defaults_;
    std::filesystem::path supportFolder_;
};

}  // namespace tinkerdesk
