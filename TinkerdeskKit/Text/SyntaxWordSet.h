#pragma once
// A fixed set of short words for keyword tests in scanners' inner loops: an
// open-addressing table of views over the words, filled once, read-only
// afterwards (so any number of threads may read it). Lookups hash the probe
// text with FNV-1a and compare lengths before bytes, and never allocate.

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

namespace tinkerdesk {

class SyntaxWordSet {
public:
    // The words must outlive the set (string literals do).
    SyntaxWordSet(std::initializer_list<std::string_view> words) {
        std::size_t capacity = 8;
        while (capacity < words.size() * 4) capacity *= 2;
        slots_.assign(capacity, std::string_view{});
        mask_ = capacity - 1;
        for (const std::string_view word : words) {
            if (word.size() > longest_) longest_ = word.size();
            std::size_t at = hash(word) & mask_;
            bool present = false;
            while (!slots_[at].empty()) {
                if (slots_[at] == word) {
                    present = true;
                    break;
                }
                at = (at + 1) & mask_;
            }
            if (!present) {
                slots_[at] = word;
                words_.push_back(word);
            }
        }
    }

    bool contains(std::string_view word) const noexcept {
        if (word.empty() || word.size() > longest_) return false;
        std::size_t at = hash(word) & mask_;
        while (!slots_[at].empty()) {
            if (slots_[at].size() == word.size() && slots_[at] == word) return true;
            at = (at + 1) & mask_;
        }
        return false;
    }

    std::size_t size() const noexcept { return words_.size(); }
    // The longest word's length in bytes: a longer probe is never a member.
    std::size_t longest() const noexcept { return longest_; }
    // The words in the order they were given, without repeats.
    const std::vector<std::string_view>& words() const noexcept { return words_; }

private:
    static std::size_t hash(std::string_view word) noexcept {
        std::uint32_t h = 2166136261u;
        for (const char c : word) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
        return h;
    }

    std::vector<std::string_view> slots_;
    std::vector<std::string_view> words_;
    std::size_t mask_ = 0;
    std::size_t longest_ = 0;
};

}  // namespace tinkerdesk
