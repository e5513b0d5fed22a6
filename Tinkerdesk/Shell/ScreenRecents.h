#pragma once
// Which tool screens stay mounted when recently used screens are kept: the
// screens in the order they were first mounted, and the keys by recency.
// Right after a switch up to capacity + 1 screens stay; a delayed trim then
// brings them down to the capacity.

#include <optional>
#include <vector>

#include "TinkerdeskKit/Catalog/Tool.h"

namespace tinkerdesk {

// A screen's identity: its tool, none being the home screen.
struct ScreenKey {
    std::optional<Tool> tool;
    friend bool operator==(const ScreenKey&, const ScreenKey&) = default;
};

class ScreenRecents {
public:
    // Moves `key` to the front of the recency list, drops keys beyond
    // capacity + 1 and mounts `key` when it is not mounted yet.
    const std::vector<ScreenKey>& activate(const ScreenKey& key, int capacity);
    // Keeps only the `capacity` most recent keys; true when a mounted screen
    // was dropped.
    bool trim(int capacity);

    const std::vector<ScreenKey>& mounted() const { return mounted_; }
    const std::vector<ScreenKey>& recency() const { return recency_; }

private:
    void keepMountedIn(std::size_t count);

    std::vector<ScreenKey> mounted_;
    std::vector<ScreenKey> recency_;
};

}  // namespace tinkerdesk
