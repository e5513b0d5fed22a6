#pragma once
// Semantic versions (SemVer 2.0.0): the strict parser with its messages, the
// canonical text and precedence; version ranges in the npm, Cargo and
// Composer syntaxes, expanded at reading time into plain comparators; and the
// list analysis and bumps of the semantic version tool.
//
// Every version number and numeric pre-release identifier is an unsigned
// 64-bit integer. Where a range or a bump would have to add one to
// 18446744073709551615 it refuses (the range with a message, the bump by
// giving no result) rather than wrapping to 0.

#include <array>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "TinkerdeskKit/Platform/Expected.h"

namespace tinkerdesk {

struct SemverError {
    std::string message;  // shown to the user unchanged
    const std::string& description() const noexcept { return message; }
    friend bool operator==(const SemverError&, const SemverError&) = default;
};

// One dot-separated pre-release identifier: all digits (numeric) or any other
// mix of 0-9, A-Z, a-z and "-" (alpha).
struct SemverIdentifier {
    enum class Kind : std::uint8_t { numeric, alpha };

    Kind kind = Kind::numeric;
    std::uint64_t number = 0;  // the value of a numeric identifier
    std::string text;          // the text of an alpha identifier

    static SemverIdentifier numeric(std::uint64_t value) { return {Kind::numeric, value, {}}; }
    static SemverIdentifier alpha(std::string value) { return {Kind::alpha, 0, std::move(value)}; }
    bool isNumeric() const noexcept { return kind == Kind::numeric; }

    std::string description() const;

    friend bool operator==(const SemverIdentifier&, const SemverIdentifier&) = default;
    // Numeric before alpha; numbers by value; texts by their UTF-8 bytes, a
    // proper prefix first.
    friend std::strong_ordering operator<=>(const SemverIdentifier& a, const SemverIdentifier& b) noexcept;
};

struct SemverVersion {
    std::uint64_t major = 0;
    std::uint64_t minor = 0;
    std::uint64_t patch = 0;
    std::vector<SemverIdentifier> prerelease;  // empty for a release
    std::vector<std::string> build;            // build metadata identifiers

    static Expected<SemverVersion, SemverError> parse(std::string_view text);

    bool isPrerelease() const noexcept { return !prerelease.empty(); }
    // major.minor.patch, then "-" and the pre-release, then "+" and the build.
    std::string description() const;

    // Precedence, build metadata ignored: -1, 0 or 1.
    static int compare(const SemverVersion& a, const SemverVersion& b) noexcept;

    // Structural, build metadata included: 1.0.0+a and 1.0.0+b have equal
    // precedence but are not equal.
    friend bool operator==(const SemverVersion&, const SemverVersion&) = default;
    friend bool operator<(const SemverVersion& a, const SemverVersion& b) noexcept { return compare(a, b) < 0; }
    friend bool operator<=(const SemverVersion& a, const SemverVersion& b) noexcept { return compare(a, b) <= 0; }
    friend bool operator>(const SemverVersion& a, const SemverVersion& b) noexcept { return compare(a, b) > 0; }
    friend bool operator>=(const SemverVersion& a, const SemverVersion& b) noexcept { return compare(a, b) >= 0; }
};

// Hashes all five fields, consistent with ==.
struct SemverVersionHash {
    std::size_t operator()(const SemverVersion& version) const noexcept;
};

struct SemverComparator {
    enum class Op : std::uint8_t { lt, lte, gt, gte, eq };

    Op op = Op::eq;
    SemverVersion version;

    // The operator's raw value and the version; "=" is written as nothing.
    std::string description() const;
    friend bool operator==(const SemverComparator&, const SemverComparator&) = default;
};

std::string_view rawValue(SemverComparator::Op op) noexcept;
std::optional<SemverComparator::Op> semverComparatorOp(std::string_view rawValue) noexcept;

// A disjunction of comparator sets; each set is a conjunction. An empty set
// accepts every release.
struct SemverRange {
    std::vector<std::vector<SemverComparator>> sets;

    // Without includePrerelease a pre-release version matches only through a
    // comparator naming a pre-release of the same major.minor.patch.
    bool satisfies(const SemverVersion& version, bool includePrerelease) const;
    // Sets joined by " || ", comparators by a space, an empty set as "*".
    std::string description() const;
    friend bool operator==(const SemverRange&, const SemverRange&) = default;
};

enum class SemverRangeFlavor : std::uint8_t { npm, cargo, composer };

inline constexpr std::array<SemverRangeFlavor, 3> allSemverRangeFlavors = {
    SemverRangeFlavor::npm, SemverRangeFlavor::cargo, SemverRangeFlavor::composer};

// "npm", "Cargo", "Composer": what the screen stores as its flavour setting.
std::string_view rawValue(SemverRangeFlavor flavor) noexcept;
std::optional<SemverRangeFlavor> semverRangeFlavor(std::string_view rawValue) noexcept;

namespace SemverTool {

Expected<SemverRange, SemverError> parseRange(std::string_view text, SemverRangeFlavor flavor);

// Items beyond this many are ignored without a message.
inline constexpr std::size_t maxListItems = 10'000;

struct ListEntry {
    std::size_t id = 0;                    // position among the non-empty items
    std::string text;                      // the item, trimmed
    std::optional<SemverVersion> version;  // absent when it did not parse
    std::optional<std::string> error;      // the parser's message
    std::optional<bool> satisfies;         // absent without a range or a version
    friend bool operator==(const ListEntry&, const ListEntry&) = default;
};

struct ListResult {
    std::vector<ListEntry> entries;  // valid ones sorted by precedence, then invalid ones in input order
    std::optional<SemverRange> range;
    std::optional<std::string> rangeError;
    std::optional<SemverVersion> maxSatisfying;
    std::optional<SemverVersion> minSatisfying;
    std::size_t validCount = 0;
    std::size_t invalidCount = 0;
    friend bool operator==(const ListResult&, const ListResult&) = default;
};

// Never fails: a range that does not read and items that do not parse are
// reported in the result.
ListResult analyze(std::string_view list, std::string_view range, SemverRangeFlavor flavor, bool includePrerelease,
                   bool descending);

enum class Bump : std::uint8_t { major, minor, patch, premajor, preminor, prepatch, prerelease };

inline constexpr std::array<Bump, 7> allBumps = {Bump::major,    Bump::minor,    Bump::patch,     Bump::premajor,
                                                 Bump::preminor, Bump::prepatch, Bump::prerelease};

std::string_view rawValue(Bump bump) noexcept;
std::string_view title(Bump bump) noexcept;
std::optional<Bump> bumpKind(std::string_view rawValue) noexcept;

// The next version of that kind, without build metadata; nothing when the
// number it would increase is already the largest one.
std::optional<SemverVersion> bump(const SemverVersion& version, Bump kind, std::string_view preid);

}  // namespace SemverTool

}  // namespace tinkerdesk
