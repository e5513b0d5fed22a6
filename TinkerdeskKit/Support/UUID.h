#pragma once
// A UUID as a value: the identity of saved records (recipes, pipeline steps,
// history entries) and the unique part of temporary file names. Its text form
// is the canonical hyphenated 8-4-4-4-12 form, written in upper case and read
// in either case; no other spelling (braces, URNs, bare digits) is a UUID here.

#include <array>
#include <compare>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "TinkerdeskKit/Support/Bytes.h"
#include "TinkerdeskKit/Support/RandomGenerator.h"

namespace tinkerdesk {

class UUID {
public:
    using Storage = std::array<Byte, 16>;

    // The nil UUID (all zero).
    constexpr UUID() noexcept = default;
    constexpr explicit UUID(const Storage& bytes) noexcept : bytes_(bytes) {}

    // A new random (version 4) UUID from the system's secure source.
    static UUID random();
    // The same from the caller's generator: each byte is the low 8 bits of
    // one draw, so a seeded generator repeats its UUIDs exactly.
    static UUID random(RandomNumberGenerator& generator);

    // The UUID of a 36-character hyphenated text in either case; nothing for
    // any other text, surrounding white space included.
    static std::optional<UUID> parse(std::string_view text);

    // "E621E1F8-C36C-495A-93FC-0C247A3E6E5F"
    std::string uuidString() const;

    const Storage& bytes() const noexcept { return bytes_; }

    friend constexpr bool operator==(const UUID&, const UUID&) noexcept = default;
    friend constexpr auto operator<=>(const UUID&, const UUID&) noexcept = default;

private:
    Storage bytes_{};
};

}  // namespace tinkerdesk

template <>
struct std::hash<tinkerdesk::UUID> {
    std::size_t operator()(const tinkerdesk::UUID& uuid) const noexcept {
        // The bytes are random already (or deliberately chosen); folding them
        // into one word spreads them well enough.
        std::size_t value = 0;
        for (const tinkerdesk::Byte byte : uuid.bytes()) value = value * 131 + byte;
        return value;
    }
};
