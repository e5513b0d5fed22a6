#pragma once
// Dense numbering of texts under canonical equivalence, for the engines that
// group or look up rows by cell texts (merge, pivot, split, stats). Each
// distinct key gets the next number from 0, in order of first insertion.
//
// Keys are kept in one byte arena and found through an open-addressing table,
// so a million distinct keys cost a few allocations that grow geometrically
// rather than a node each. The index compares bytes: callers pass the
// canonical bytes of their texts (CSVPackText::canonical), so canonically
// equivalent texts land on the same number and ASCII cells cost nothing extra.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tinkerdesk {

class CSVPackTextIndex {
public:
    static constexpr std::uint32_t npos = 0xFFFFFFFFu;

    explicit CSVPackTextIndex(std::size_t expectedKeys = 0);

    // The number of the key, inserting it when it is new; `inserted` tells which.
    std::uint32_t insert(std::string_view key, bool& inserted) { return insert(key, hash(key), inserted); }
    // The same with the key's hash already taken (see hash()).
    std::uint32_t insert(std::string_view key, std::uint64_t keyHash, bool& inserted);
    std::uint32_t insert(std::string_view key) {
        bool inserted = false;
        return insert(key, inserted);
    }
    // The number of the key, or npos when it was never inserted.
    std::uint32_t find(std::string_view key) const noexcept;

    // The hash the index files a key under. A loop over many keys can take
    // it early and prefetch() the key's slot, so that the lookup a few keys
    // later does not wait for memory.
    static std::uint64_t hash(std::string_view key) noexcept;
    void prefetch(std::uint64_t keyHash) const noexcept { __builtin_prefetch(&slots_[keyHash & mask_]); }

    std::size_t size() const noexcept { return entries_.size(); }
    // The key bytes of a number below size().
    std::string_view key(std::uint32_t number) const noexcept {
        return std::string_view(arena_).substr(entries_[number].start, entries_[number].length);
    }

    // Appends one field of a key made of several texts: its canonical bytes
    // behind their length, so that no two lists of texts share a key.
    static void appendField(std::string& key, std::string_view text);

private:
    // The whole hash stays with the key, so growing the table rehashes nothing.
    struct Entry {
        std::uint64_t hash;
        std::uint32_t start;
        std::uint32_t length;
    };
    // A slot keeps part of its key's hash beside the number, so most probes
    // that miss are answered without touching the key.
    struct Slot {
        std::uint32_t number;
        std::uint32_t check;
    };

    bool matches(std::uint32_t number, std::string_view key) const noexcept;
    void grow();

    std::string arena_;
    std::vector<Entry> entries_;
    std::vector<Slot> slots_;  // number npos for a free slot
    std::size_t mask_ = 0;
};

}  // namespace tinkerdesk
