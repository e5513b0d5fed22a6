/*
 * Keeps two lists in step: recency decides which screens may stay, while mounted holds their
 * first-mounted order, so going back to a kept screen reorders nothing there.
 */
#include "Tinkerdesk/Shell/ScreenRecents.h"

#include <algorithm>

namespace tinkerdesk {

namespace {
bool contains(const std::vector<ScreenKey>& keys, const ScreenKey& key) {
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}
}  // namespace

void ScreenRecents::keepMountedIn(std::size_t count) {
    recency_.resize(std::min(recency_.size(), count));
    // At most thirteen keys survive, so a linear look-up beats building a set.
    std::erase_if(mounted_, [this](const ScreenKey& key) { return !contains(recency_, key); });
}

const std::vector<ScreenKey>& ScreenRecents::activate(const ScreenKey& key, int capacity) {
    std::erase(recency_, key);
    recency_.insert(recency_.begin(), key);
    // The shown screen comes on top of the capacity: 2 lets three keys stay, and a negative
    // capacity counts as 0, leaving just the new key.
    const auto limit = static_cast<std::size_t>(std::max(capacity, 0)) + 1;
    if (recency_.size() > limit) keepMountedIn(limit);
    if (!contains(mounted_, key)) mounted_.push_back(key);
    return mounted_;
}

bool ScreenRecents::trim(int capacity) {
    const auto limit = static_cast<std::size_t>(std::max(capacity, 0));
    if (recency_.size() <= limit) return false;
    const std::size_t before = mounted_.size();
    keepMountedIn(limit);
    return mounted_.size() < before;
}

}  // namespace tinkerdesk
