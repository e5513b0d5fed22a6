#pragma once
// Folds the hash of one more field into the hash of a record, so records that
// are hashed field by field spread over buckets like their fields do.

#include <cstddef>
#include <functional>

namespace tinkerdesk {

inline void hashCombine(std::size_t& seed, std::size_t value) noexcept {
    seed ^= value + 0x9E3779B97F4A7C15ull + (seed << 6) + (seed >> 2);
}

template <class T>
void hashCombine(std::size_t& seed, const T& field) noexcept {
    hashCombine(seed, std::hash<T>{}(field));
}

}  // namespace tinkerdesk
