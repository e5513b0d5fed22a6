#pragma once
// The index of key names the Data pack readers fill (INI, .env, .properties,
// query strings, PHP arrays): finding the entry a repeated key adds to must
// not scan every key before it.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tinkerdesk {

// Positions of names in an ordered list of names, for the key trees the
// readers fill: open addressing over the names' hashes, so a lookup costs
// one hash of the view and, mostly, one probe, with no text copied.
class DataPackNameIndex {
public:
    static constexpr std::uint32_t none = 0xFFFFFFFF;

    static std::size_t hashOf(std::string_view name) noexcept { return std::hash<std::string_view>{}(name); }

    // The position of name in names, or none. A few names are scanned (most
    // groups in configuration files are small, and a table for each would
    // cost more than its names); the table is built once there are more.
    std::uint32_t find(std::string_view name, const std::vector<std::string>& names) const noexcept {
        if (slots_.empty()) return scan(name, names);
        return find(name, names, hashOf(name));
    }
    // The same with the name's hashOf, when the caller has it already.
    std::uint32_t find(std::string_view name, const std::vector<std::string>& names, std::size_t hash) const noexcept {
        if (slots_.empty()) return scan(name, names);
        // Each slot keeps the high half of its name's hash beside the
        // position, so that a probe past another name rarely reads that name.
        const std::size_t mask = slots_.size() - 1;
        const std::uint64_t tag = tagOf(hash);
        for (std::size_t k = hash & mask;; k = (k + 1) & mask) {
            const std::uint64_t slot = slots_[k];
            if (slot == empty) return none;
            const auto at = static_cast<std::uint32_t>(slot);
            if ((slot & tagMask) == tag && names[at] == name) return at;
        }
    }

    // Records that names[position] is new (the caller appended it).
    void add(std::uint32_t position, const std::vector<std::string>& names) {
        ++count_;
        if (slots_.empty() && count_ <= scanned) return;
        if (count_ * 4 > slots_.size() * 3) grow(names);
        else place(position, hashOf(names[position]));
    }
    void add(std::uint32_t position, const std::vector<std::string>& names, std::size_t hash) {
        ++count_;
        if (slots_.empty() && count_ <= scanned) return;
        if (count_ * 4 > slots_.size() * 3) grow(names);
        else place(position, hash);
    }

private:
    static constexpr std::uint64_t empty = ~std::uint64_t{0};
    static constexpr std::uint64_t tagMask = ~std::uint64_t{0xFFFFFFFF};
    static constexpr std::uint32_t scanned = 8;

    static std::uint64_t tagOf(std::size_t hash) noexcept { return static_cast<std::uint64_t>(hash) & tagMask; }

    std::uint32_t scan(std::string_view name, const std::vector<std::string>& names) const noexcept {
        for (std::uint32_t k = 0; k < count_; ++k)
            if (names[k] == name) return k;
        return none;
    }

    void place(std::uint32_t position, std::size_t hash) noexcept {
        const std::size_t mask = slots_.size() - 1;
        std::size_t k = hash & mask;
        while (slots_[k] != empty) k = (k + 1) & mask;
        slots_[k] = tagOf(hash) | position;
    }

    // Places every name counted so far, the newest included.
    void grow(const std::vector<std::string>& names) {
        slots_.assign(slots_.empty() ? 16 : slots_.size() * 2, empty);
        for (std::uint32_t k = 0; k < count_; ++k) place(k, hashOf(names[k]));
    }

    std::vector<std::uint64_t> slots_;
    std::uint32_t count_ = 0;
};

}  // namespace tinkerdesk
