/*
 * Finds and numbers byte strings by linear probing over a table of power-of-two size. insert() and
 * find() take the same path from the low bits of the hash, and the high 32 bits, kept in the slot,
 * decide whether matches() compares the bytes. A number indexes entries_, which points into the
 * arena, so grow() rebuilds the slots alone and numbers never change.
 */
#include "TinkerdeskKit/CSVPack/CSVPackTextIndex.h"

#include <cstring>
#include <functional>

#include "TinkerdeskKit/CSVPack/CSVPackValue.h"

namespace tinkerdesk {

CSVPackTextIndex::CSVPackTextIndex(std::size_t expectedKeys) {
    // A power of two lets mask_ stand in for a modulo; 100 expected keys give 256 slots.
    std::size_t capacity = 16;
    while (capacity < expectedKeys * 2) capacity *= 2;
    slots_.assign(capacity, Slot{npos, 0});
    mask_ = capacity - 1;
    entries_.reserve(expectedKeys);
}

std::uint64_t CSVPackTextIndex::hash(std::string_view key) noexcept {
    return std::hash<std::string_view>{}(key);
}

bool CSVPackTextIndex::matches(std::uint32_t number, std::string_view key) const noexcept {
    const Entry& entry = entries_[number];
    // An empty key may have no storage at all, which memcmp must not be given.
    return entry.length == key.size() &&
           (key.empty() || std::memcmp(arena_.data() + entry.start, key.data(), key.size()) == 0);
}

std::uint32_t CSVPackTextIndex::find(std::string_view key) const noexcept {
    const std::uint64_t h = hash(key);
    const auto check = static_cast<std::uint32_t>(h >> 32);
    // The loop needs no bound, because the table is at most half full and a free slot ends it.
    for (std::size_t slot = h & mask_;; slot = (slot + 1) & mask_) {
        const Slot& s = slots_[slot];
        if (s.number == npos) return npos;
        if (s.check == check && matches(s.number, key)) return s.number;
    }
}

std::uint32_t CSVPackTextIndex::insert(std::string_view key, std::uint64_t h, bool& inserted) {
    const auto check = static_cast<std::uint32_t>(h >> 32);
    std::size_t slot = h & mask_;
    for (;; slot = (slot + 1) & mask_) {
        const Slot& s = slots_[slot];
        if (s.number == npos) break;
        if (s.check == check && matches(s.number, key)) {
            inserted = false;
            return s.number;
        }
    }
    inserted = true;
    const auto number = static_cast<std::uint32_t>(entries_.size());
    entries_.push_back({h, static_cast<std::uint32_t>(arena_.size()), static_cast<std::uint32_t>(key.size())});
    arena_.append(key);
    slots_[slot] = Slot{number, check};
    // Runs after the new slot is written; with 16 slots the ninth key doubles the table.
    if (entries_.size() * 2 > slots_.size()) grow();
    return number;
}

void CSVPackTextIndex::grow() {
    const std::size_t capacity = slots_.size() * 2;
    slots_.assign(capacity, Slot{npos, 0});
    mask_ = capacity - 1;
    // The entries are already distinct, so each takes the first free slot without comparing keys.
    for (std::uint32_t number = 0; number < entries_.size(); ++number) {
        const std::uint64_t h = entries_[number].hash;
        std::size_t slot = h & mask_;
        while (slots_[slot].number != npos) slot = (slot + 1) & mask_;
        slots_[slot] = Slot{number, static_cast<std::uint32_t>(h >> 32)};
    }
}

void CSVPackTextIndex::appendField(std::string& key, std::string_view text) {
    // The length keeps ("ab", "c") apart from ("a", "bc").
    std::string scratch;
    const std::string_view bytes = CSVPackText::canonical(text, scratch);
    auto length = static_cast<std::uint32_t>(bytes.size());
    char prefix[4];
    std::memcpy(prefix, &length, 4);
    key.append(prefix, 4);
    key.append(bytes);
}

}  // namespace tinkerdesk
