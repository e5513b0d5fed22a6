#pragma once
// JSON ⇄ TOON (Token-Oriented Object Notation), a compact, indentation-based
// form of JSON for language-model prompts: "key: value" lines, nested blocks
// under "key:", and arrays with their length in a key[N] header, written
// inline (scalars), as a table (uniform flat objects) or as "- " items.
// Forward writes TOON from JSON, reverse reads TOON back; both report how
// much shorter TOON is than compact JSON in characters and estimated tokens.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "TinkerdeskKit/DataPack/DataConversion.h"
#include "TinkerdeskKit/JSON/JSONWriter.h"

namespace tinkerdesk {

enum class TOONDelimiter : std::uint8_t { comma, tab, pipe };
inline constexpr std::array<TOONDelimiter, 3> allTOONDelimiters = {TOONDelimiter::comma, TOONDelimiter::tab,
                                                                   TOONDelimiter::pipe};
// "Comma", "Tab", "Pipe": the raw value and id.
std::string_view rawValue(TOONDelimiter delimiter) noexcept;
std::optional<TOONDelimiter> toonDelimiter(std::string_view rawValue) noexcept;
// ",", a tab, "|".
char separator(TOONDelimiter delimiter) noexcept;

struct TOONOptions {
    TOONDelimiter delimiter = TOONDelimiter::comma;
    std::int64_t indent = 2;                        // spaces per level; below 2 counts as 1, above 16 as 16
    JSONIndent jsonIndent = JSONIndent::twoSpaces;  // the JSON written by the reverse direction

    friend bool operator==(const TOONOptions&, const TOONOptions&) = default;
};

struct TOONSavings {
    std::int64_t jsonCharacters = 0;
    std::int64_t toonCharacters = 0;
    std::int64_t jsonTokens = 0;
    std::int64_t toonTokens = 0;

    // 1 − toon / json, 0 when the JSON side is empty; positive when TOON is shorter.
    double characterSaving() const noexcept;
    double tokenSaving() const noexcept;
    // "≈4 tokens vs 7 in JSON (−43%) · 4 vs 7 chars (−43%)"
    std::string summary() const;

    friend bool operator==(const TOONSavings&, const TOONSavings&) = default;
};

namespace TOONConverter {

// Spaces per level are clamped to this, so that no setting can make a line
// of a deep document unreasonably long.
inline constexpr std::int64_t maxIndent = 16;

// forward: JSON → TOON; reverse: TOON → JSON. Never throws; only the reader
// polls the token.
DataConversion convert(std::string_view input, DataDirection direction, const TOONOptions& options,
                       const CancellationToken* token = nullptr);

// The TOON text of a value (lines joined by line feeds, none after the last).
std::string encode(const JSONValue& value, const TOONOptions& options);

// The table test: the first item's keys when every item is an object with
// exactly those keys (each once, none holding "}") and only scalar values;
// nothing otherwise.
std::optional<std::vector<std::string_view>> tabularFields(const JSONValue& array);
std::string scalarText(const JSONValue& value, const TOONOptions& options);
bool needsQuotes(std::string_view text, TOONDelimiter delimiter);
std::string quoted(std::string_view text);
// Plain decimal text of a stored number ("1e3" → "1000", "1.50" → "1.5",
// "-0" → "0"). A number whose exponent lies beyond ±400 (or whose plain
// text would be too long to read back as a number) keeps its stored text, so
// it reads back unchanged.
std::string canonicalNumber(std::string_view text);

TOONSavings savings(std::string_view json, std::string_view toon);
// Word runs cost ⌈n/4⌉, digit runs ⌈n/3⌉, space runs 1 (a single space
// before a word is free), other scalars 1 (ASCII) or 2.
std::int64_t estimateTokens(std::string_view text);

// Reads a whole TOON document. Throws SourceError, or DataPackCancelled when
// the token reports cancellation (polled every 1024 lines while objects are
// read).
JSONValue decode(std::string_view text, const CancellationToken* token = nullptr);

}  // namespace TOONConverter

}  // namespace tinkerdesk
