#pragma once
// A hash index from object keys to positions, for the operations that
// collapse, merge or look up the members of large objects. Open addressing
// over one table: no allocation per key, so indexing a million keys costs a
// pass over them rather than a million small allocations.
//
// Key is std::string_view (the caller keeps the texts alive and unchanged) or
// std::string (the index owns them, such as composed forms of keys).

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tinkerdesk::JQ {

template <class Key>
class KeyIndex {
public:
    explicit KeyIndex(std::size_t expected = 0) {
        std::size_t capacity = 16;
        while (capacity < expected * 2) capacity *= 2;
        slots_.assign(capacity, 0);
        entries_.reserve(expected);
    }

    // The position stored for key, and false; or, when key is new, stores
    // position for it and gives it back with true. The reference is valid
    // until the next insertion.
    std::pair<std::size_t&, bool> tryEmplace(Key key, std::size_t position) {
        if ((entries_.size() + 1) * 2 > slots_.size()) grow();
        const std::size_t hash = hashOf(key);
        std::size_t at = hash & (slots_.size() - 1);
        while (const std::uint64_t slot = slots_[at]) {
            if (tag(slot) == tag(hash)) {
                Entry& entry = entries_[entryOf(slot)];
                if (std::string_view(entry.key) == std::string_view(key)) return {entry.position, false};
            }
            at = (at + 1) & (slots_.size() - 1);
        }
        entries_.push_back({std::move(key), hash, position});
        slots_[at] = slotFor(hash, entries_.size() - 1);
        return {entries_.back().position, true};
    }

    // The position stored for key, or nullptr.
    const std::size_t* find(std::string_view key) const {
        const std::size_t hash = std::hash<std::string_view>{}(key);
        std::size_t at = hash & (slots_.size() - 1);
        while (const std::uint64_t slot = slots_[at]) {
            if (tag(slot) == tag(hash)) {
                const Entry& entry = entries_[entryOf(slot)];
                if (std::string_view(entry.key) == key) return &entry.position;
            }
            at = (at + 1) & (slots_.size() - 1);
        }
        return nullptr;
    }

    std::size_t size() const noexcept { return entries_.size(); }

private:
    struct Entry {
        Key key;
        std::size_t hash;
        std::size_t position;
    };

    static std::size_t hashOf(const Key& key) { return std::hash<std::string_view>{}(std::string_view(key)); }

    // A slot holds the entry's number plus one in its low half and the top
    // bits of the key's hash in its high half, so that probing past other
    // keys does not read their entries; 0 is an empty slot.
    static std::uint64_t tag(std::uint64_t value) noexcept { return value >> 32; }
    static std::size_t entryOf(std::uint64_t slot) noexcept { return static_cast<std::size_t>((slot & 0xFFFFFFFFu) - 1); }
    static std::uint64_t slotFor(std::size_t hash, std::size_t entry) noexcept {
        return (static_cast<std::uint64_t>(hash) & ~std::uint64_t{0xFFFFFFFF}) | (static_cast<std::uint64_t>(entry) + 1);
    }

    void grow() {
        std::vector<std::uint64_t> slots(slots_.size() * 2, 0);
        const std::size_t mask = slots.size() - 1;
        for (std::size_t i = 0; i < entries_.size(); ++i) {
            std::size_t at = entries_[i].hash & mask;
            while (slots[at] != 0) at = (at + 1) & mask;
            slots[at] = slotFor(entries_[i].hash, i);
        }
        slots_ = std::move(slots);
    }

    std::vector<std::uint64_t> slots_;
    std::vector<Entry> entries_;
};

}  // namespace tinkerdesk::JQ
