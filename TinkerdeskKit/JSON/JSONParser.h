#pragma once
// The one JSON reader of the library: RFC 8259 JSON into a JSONValue, or a
// JSONParseError located by line, column and scalar offset. With a non-empty
// JSONParseOptions the same reader accepts the common non-JSON forms users
// paste (comments, trailing commas, single quotes, bare keys, foreign words,
// NaN/Infinity, smart quotes, raw control characters, string-wrapped JSON) and
// records every repair it made.
//
// The reader works on the input bytes in place with an explicit stack, so
// nesting depth never reaches the call stack; it allows maxDepth (100 in every
// use) open containers. Locations are computed only for errors and repairs.

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "TinkerdeskKit/JSON/JSONRepair.h"
#include "TinkerdeskKit/JSON/JSONValue.h"
#include "TinkerdeskKit/Platform/Expected.h"

namespace tinkerdesk {

struct JSONParseError {
    std::string message;
    std::int64_t line = 1;    // 1-based
    std::int64_t column = 1;  // 1-based, in Unicode scalars
    std::int64_t offset = 0;  // Unicode scalars before the error position

    // "Unexpected end of input at line 1, column 9"
    std::string description() const;

    friend bool operator==(const JSONParseError&, const JSONParseError&) = default;
};

// A set of lenient tolerances over an unsigned 16-bit raw value. The empty set
// is the strict grammar.
struct JSONParseOptions {
    std::uint16_t rawValue = 0;

    constexpr JSONParseOptions() noexcept = default;
    constexpr explicit JSONParseOptions(std::uint16_t raw) noexcept : rawValue(raw) {}
    constexpr JSONParseOptions(std::initializer_list<JSONParseOptions> members) noexcept {
        for (JSONParseOptions m : members) rawValue = static_cast<std::uint16_t>(rawValue | m.rawValue);
    }

    static const JSONParseOptions comments;               // 1
    static const JSONParseOptions trailingCommas;         // 2
    static const JSONParseOptions singleQuotes;           // 4
    static const JSONParseOptions unquotedKeys;           // 8
    static const JSONParseOptions foreignLiterals;        // 16: True, False, None, undefined
    static const JSONParseOptions nonFiniteNumbers;       // 32: NaN, Infinity, -Infinity, +Infinity
    static const JSONParseOptions nonFiniteAsNull;        // 64: with nonFiniteNumbers, null instead of text
    static const JSONParseOptions smartQuotes;            // 128
    static const JSONParseOptions stringWrappedDocument;  // 256
    static const JSONParseOptions controlCharacters;      // 512
    static const JSONParseOptions strict;                 // 0
    static const JSONParseOptions lenient;                // 959: all but nonFiniteAsNull

    constexpr bool isEmpty() const noexcept { return rawValue == 0; }
    // True when every member of other is in this set.
    constexpr bool contains(JSONParseOptions other) const noexcept {
        return (rawValue & other.rawValue) == other.rawValue;
    }
    constexpr void insert(JSONParseOptions other) noexcept {
        rawValue = static_cast<std::uint16_t>(rawValue | other.rawValue);
    }
    constexpr void remove(JSONParseOptions other) noexcept {
        rawValue = static_cast<std::uint16_t>(rawValue & ~other.rawValue);
    }
    constexpr JSONParseOptions removing(JSONParseOptions other) const noexcept {
        return JSONParseOptions(static_cast<std::uint16_t>(rawValue & ~other.rawValue));
    }
    friend constexpr JSONParseOptions operator|(JSONParseOptions a, JSONParseOptions b) noexcept {
        return JSONParseOptions(static_cast<std::uint16_t>(a.rawValue | b.rawValue));
    }
    friend constexpr JSONParseOptions operator&(JSONParseOptions a, JSONParseOptions b) noexcept {
        return JSONParseOptions(static_cast<std::uint16_t>(a.rawValue & b.rawValue));
    }
    friend constexpr bool operator==(JSONParseOptions, JSONParseOptions) = default;
};

inline constexpr JSONParseOptions JSONParseOptions::comments{std::uint16_t{1}};
inline constexpr JSONParseOptions JSONParseOptions::trailingCommas{std::uint16_t{2}};
inline constexpr JSONParseOptions JSONParseOptions::singleQuotes{std::uint16_t{4}};
inline constexpr JSONParseOptions JSONParseOptions::unquotedKeys{std::uint16_t{8}};
inline constexpr JSONParseOptions JSONParseOptions::foreignLiterals{std::uint16_t{16}};
inline constexpr JSONParseOptions JSONParseOptions::nonFiniteNumbers{std::uint16_t{32}};
inline constexpr JSONParseOptions JSONParseOptions::nonFiniteAsNull{std::uint16_t{64}};
inline constexpr JSONParseOptions JSONParseOptions::smartQuotes{std::uint16_t{128}};
inline constexpr JSONParseOptions JSONParseOptions::stringWrappedDocument{std::uint16_t{256}};
inline constexpr JSONParseOptions JSONParseOptions::controlCharacters{std::uint16_t{512}};
inline constexpr JSONParseOptions JSONParseOptions::strict{std::uint16_t{0}};
inline constexpr JSONParseOptions JSONParseOptions::lenient{std::uint16_t{959}};

// One lenient parse of one document.
struct JSONParseResult {
    JSONValue value;
    JSONRepairReport repairs;
    std::int64_t nodeCount = 0;

    friend bool operator==(const JSONParseResult&, const JSONParseResult&) = default;
};

// One lenient parse of documents separated by line breaks.
struct JSONSequenceParse {
    std::vector<JSONValue> documents;  // in input order
    JSONRepairReport repairs;
    std::int64_t nodeCount = 0;  // over all documents

    friend bool operator==(const JSONSequenceParse&, const JSONSequenceParse&) = default;
};

// A reader over one text; make one per parse. The parser refers to the text
// and does not copy it: the text must outlive the parser.
class JSONParser {
public:
    static constexpr std::int64_t maxNestingDepth = 100;

    struct Location {
        std::int64_t line = 1;
        std::int64_t column = 1;
        std::int64_t offset = 0;
        friend bool operator==(const Location&, const Location&) = default;
    };

    // A repair as the reader records it, positioned by byte offset.
    struct RecordedRepair {
        JSONRepairKind kind;
        std::int64_t offset;
        std::string detail;
        friend bool operator==(const RecordedRepair&, const RecordedRepair&) = default;
    };

    explicit JSONParser(std::string_view text, JSONParseOptions options = JSONParseOptions::strict,
                        std::int64_t maxDepth = maxNestingDepth) noexcept;

    // Exactly one document filling the whole input. Afterwards nodeCount() is
    // the number of values read and firstValueOffset() where the value starts.
    Expected<JSONValue, JSONParseError> parseDocument();
    // One or more documents, each starting on a new line (lenient sequences).
    Expected<std::vector<JSONValue>, JSONParseError> parseDocuments();

    // Values separated by commas filling the whole text, as between the
    // brackets of an array (a piece of a large array read on its own
    // thread); open containers count from zero.
    Expected<std::vector<JSONValue>, JSONParseError> parseElements();
    // Strict parse with depth limit 100.
    static Expected<JSONValue, JSONParseError> parse(std::string_view text);
    // The error a strict parse gives, or nothing when the text is valid JSON.
    static std::optional<JSONParseError> firstError(std::string_view text);

    // Line, column and scalar offset of a byte offset into the text (clamped
    // to the text); LF, CR and CR LF each end one line.
    Location location(std::int64_t byteOffset) const noexcept;
    static Location location(std::string_view text, std::int64_t byteOffset) noexcept;

    // Counts the repair, and lists it while fewer than JSONRepairReport::maxListed are listed.
    void recordRepair(JSONRepairKind kind, std::int64_t byteOffset, std::string detail);
    // The text between two byte offsets (end clamped), cut to limit bytes at
    // a scalar boundary with "…" when longer; malformed UTF-8 as U+FFFD.
    std::string snippet(std::int64_t from, std::int64_t to, std::int64_t limit = 40) const;
    // The recorded repairs, sorted by offset and located, or JSONRepairReport::none().
    JSONRepairReport repairReport() const;

    JSONParseOptions options() const noexcept { return options_; }
    std::int64_t maxDepth() const noexcept { return maxDepth_; }
    std::int64_t nodeCount() const noexcept { return nodeCount_; }
    std::int64_t firstValueOffset() const noexcept { return firstValueOffset_; }
    const std::vector<RecordedRepair>& repairOffsets() const noexcept { return repairOffsets_; }
    const JSONRepairCounts& repairCounts() const noexcept { return repairCounts_; }

private:
    struct Reader;
    friend struct Reader;

    std::string_view text_;
    std::int64_t i_ = 0;
    JSONParseOptions options_;
    std::int64_t maxDepth_;
    std::int64_t nodeCount_ = 0;
    std::int64_t firstValueOffset_ = 0;
    std::vector<RecordedRepair> repairOffsets_;
    JSONRepairCounts repairCounts_;
};

namespace JSONTool {

// The public strict parse (depth limit 100).
Expected<JSONValue, JSONParseError> parse(std::string_view text);
// Nothing when the text is valid JSON, otherwise the first error.
std::optional<JSONParseError> validate(std::string_view text);
// One document with the given tolerances; with stringWrappedDocument a JSON
// document stored in a string (quoted or not) is unwrapped.
Expected<JSONParseResult, JSONParseError> parse(std::string_view text, JSONParseOptions options);
// Documents separated by line breaks with the given tolerances.
Expected<JSONSequenceParse, JSONParseError> parseSequence(std::string_view text, JSONParseOptions options);
// A text of at least this many bytes that is one array of records ("}," and
// "{" between them) is read by parseSequence on a few threads at once, a
// piece of the records each, when it is valid JSON; the result is the one
// reader's, which reads any other text (and finds its errors and repairs).
#ifdef TINKERDESK_FUZZ_BUILD
// Fuzz inputs are small: the threads start far sooner there, so the fuzzers
// reach them.
inline constexpr std::size_t parallelReadBytes = 4096;
#else
inline constexpr std::size_t parallelReadBytes = std::size_t{4} << 20;
#endif

}  // namespace JSONTool

}  // namespace tinkerdesk
