#include "TinkerdeskKit/CSVPack/CSVPackTextIndex.h"

#include <cstring>
#include <functional>

#include "TinkerdeskKit/CSVPack/CSVPackValue.h"

namespace tinkerdesk {

CSVPackTextIndex::CSVPackTextIndex(std::size_t expectedKeys) {
    std::size_t capacity = 16;
    while (capacity < expectedKeys * 2) capacity *= 2;
    slots_.assign(capacity, npos);
    mask_ = capacity - 1;
    starts_.reserve(expectedKeys);
    lengths_.reserve(expectedKeys);
    hashes_.reserve(expectedKeys);
}

std::uint64_t CSVPackTextIndex::hash(std::string_view key) noexcept {
    return std::hash<std::string_view>{}(key);
}

std::uint32_t CSVPackTextIndex::find(std::string_view key) const noexcept {
    const std::uint64_t h = hash(key);
    const auto low = static_cast<std::uint32_t>(h);
    for (std::size_t slot = (h >> 32 ^ h) & mask_;; slot = (slot + 1) & mask_) {
        const std::uint32_t number = slots_[slot];
        if (number == npos) return npos;
        if (hashes_[number] == low && lengths_[number] == key.size() &&
            std::memcmp(arena_.data() + starts_[number], key.data(), key.size()) == 0) {
            return number;
        }
    }
}

std::uint32_t CSVPackTextIndex::insert(std::string_view key, bool& inserted) {
    const std::uint64_t h = hash(key);
    const auto low = static_cast<std::uint32_t>(h);
    std::size_t slot = (h >> 32 ^ h) & mask_;
    for (;; slot = (slot + 1) & mask_) {
        const std::uint32_t number = slots_[slot];
        if (number == npos) break;
        if (hashes_[number] == low && lengths_[number] == key.size() &&
            std::memcmp(arena_.data() + starts_[number], key.data(), key.size()) == 0) {
            inserted = false;
            return number;
        }
    }
    inserted = true;
    const auto number = static_cast<std::uint32_t>(starts_.size());
    starts_.push_back(static_cast<std::uint32_t>(arena_.size()));
    lengths_.push_back(static_cast<std::uint32_t>(key.size()));
    hashes_.push_back(low);
    arena_.append(key);
    slots_[slot] = number;
    if (starts_.size() * 2 > slots_.size()) grow();
    return number;
}

void CSVPackTextIndex::grow() {
    const std::size_t capacity = slots_.size() * 2;
    slots_.assign(capacity, npos);
    mask_ = capacity - 1;
    for (std::uint32_t number = 0; number < starts_.size(); ++number) {
        const std::uint64_t h = hash(key(number));
        std::size_t slot = (h >> 32 ^ h) & mask_;
        while (slots_[slot] != npos) slot = (slot + 1) & mask_;
        slots_[slot] = number;
    }
}

void CSVPackTextIndex::appendField(std::string& key, std::string_view text) {
    std::string scratch;
    const std::string_view bytes = CSVPackText::canonical(text, scratch);
    auto length = static_cast<std::uint32_t>(bytes.size());
    char prefix[4];
    std::memcpy(prefix, &length, 4);
    key.append(prefix, 4);
    key.append(bytes);
}

}  // namespace tinkerdesk
