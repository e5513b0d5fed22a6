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
    std::uint32_t insert(std::string_view key, bool& inserted);
    std::uint32_t insert(std::string_view key) {
        bool inserted = false;
        return insert(key, inserted);
    }
    // The number of the key, or npos when it was never inserted.
    std::uint32_t find(std::string_view key) const noexcept;

    std::size_t size() const noexcept { return starts_.size(); }
    // The key bytes of a number below size().
    std::string_view key(std::uint32_t number) const noexcept {
        return std::string_view(arena_).substr(starts_[number], lengths_[number]);
    }

    // Appends one field of a key made of several texts: its canonical bytes
    // behind their length, so that no two lists of texts share a key.
    static void appendField(std::string& key, std::string_view text);

private:
    static std::uint64_t hash(std::string_view key) noexcept;
    void grow();

    std::string arena_;
    std::vector<std::uint32_t> starts_;
    std::vector<std::uint32_t> lengths_;
    std::vector<std::uint32_t> hashes_;  // low half of each key's hash, by number
    std::vector<std::uint32_t> slots_;   // key numbers, npos for a free slot
    std::size_t mask_ = 0;
};

}  // namespace tinkerdesk
