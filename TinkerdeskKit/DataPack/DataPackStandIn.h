/*
 * Holds the result record, text scanner and JSON helpers that text conversions share. Faults
 * travel as SourceError values with a line and column: parseJSONInput throws them, and the failure
 * overloads turn a caught fault or a cancellation into a DataConversion with no output.
 * DataScanner works on byte offsets and translates one into a line and column on request. The free
 * functions check, format and summarize JSON values and keep no state between calls.
 */
#pragma once
// Temporary stand-in for the Data pack's shared records and scanner until
// they land on this branch; removed then.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "TinkerdeskKit/JSON/JSONParser.h"
#include "TinkerdeskKit/JSON/JSONValue.h"
#include "TinkerdeskKit/JSON/JSONWriter.h"
#include "TinkerdeskKit/Platform/Numbers.h"
#include "TinkerdeskKit/Platform/UTF8.h"
#include "TinkerdeskKit/Platform/Unicode.h"
#include "TinkerdeskKit/Transforms/SourceError.h"

namespace tinkerdesk {

enum class DataDirection : std::uint8_t { forward, reverse };

struct DataPackCancelled {};

struct DataConversion {
    std::string output;
    std::optional<SourceError> error;
    std::optional<std::string> summary;
    std::optional<std::string> detail;
    std::vector<std::string> columns;

    static const DataConversion& empty() {
        static const DataConversion value{};
        return value;
    }
    // The initializer is positional, so reordering the fields of DataConversion means changing
    // both failure overloads too.
    static DataConversion failure(const SourceError& e) { return {{}, e, {}, {}, {}}; }
    static DataConversion failure(const DataPackCancelled&) {
        return {{}, SourceError{"DataPackCancelled()", 1, 1}, {}, {}, {}};
    }
    static JSONValue parseJSONInput(std::string_view text) {
        auto parsed = JSONParser(text).parseDocument();
        if (!parsed) throw SourceError{"Invalid JSON: " + parsed.error().message, parsed.error().line, parsed.error().column};
        return std::move(*parsed);
    }
    friend bool operator==(const DataConversion&, const DataConversion&) = default;
};

struct DataScanner {
    // A view, not a copy: the text scanned must outlive the scanner.
    std::string_view b;
    std::int64_t i = 0;

    bool matches(std::string_view text, std::optional<std::int64_t> at = std::nullopt) const {
        // A negative offset wraps to a huge unsigned value, so the bound check below answers false
        // before substr could throw.
        const auto from = static_cast<std::size_t>(at.value_or(i));
        return from <= b.size() && b.substr(from).starts_with(text);
    }
    std::string describeCharacter(std::int64_t at) const {
        const auto k = static_cast<std::size_t>(at);
        if (k >= b.size()) return "end of input";
        if (b[k] == '\n' || b[k] == '\r') return "a newline";
        // Takes in the continuation bytes that follow, so a multi-byte character is quoted whole;
        // a two-byte "é" gives end = k + 2.
        std::size_t end = k + 1;
        while (end < b.size() && Unicode::isContinuation(static_cast<unsigned char>(b[end]))) ++end;
        return "\u2018" + Unicode::validUTF8(b.substr(k, end - k)) + "\u2019";
    }
    SourceLocation lineAndColumn(std::int64_t at) const {
        const auto k = std::min(static_cast<std::size_t>(std::max<std::int64_t>(at, 0)), b.size());
        std::int64_t line = 1;
        std::size_t start = 0;
        for (std::size_t j = 0; j < k; ++j)
            if (b[j] == '\n') {
                ++line;
                start = j + 1;
            }
        return {line, 1 + static_cast<std::int64_t>(Unicode::characterCount(Unicode::validUTF8(b.substr(start, k - start))))};
    }
};

// Accepts exactly one JSON number with nothing around it, up to 399 bytes long. "-0.5e+3" passes;
// "+1", ".5" and "1." fail.
inline bool isJSONNumberLiteral(std::string_view t) {
    if (t.empty() || t.size() >= 400) return false;
    std::size_t k = 0;
    auto digit = [&](std::size_t j) { return j < t.size() && t[j] >= '0' && t[j] <= '9'; };
    if (t[k] == '-') ++k;
    if (!digit(k)) return false;
    // A leading zero ends the integer part, so "01" stops at k = 1 and fails the final length
    // test.
    if (t[k] == '0') ++k;
    else while (digit(k)) ++k;
    if (k < t.size() && t[k] == '.') {
        ++k;
        if (!digit(k)) return false;
        while (digit(k)) ++k;
    }
    if (k < t.size() && (t[k] == 'e' || t[k] == 'E')) {
        ++k;
        if (k < t.size() && (t[k] == '+' || t[k] == '-')) ++k;
        if (!digit(k)) return false;
        while (digit(k)) ++k;
    }
    return k == t.size();
}

// Meaningful only for text already known to be a number: "12" gives true and "1e3" false, but "x"
// and empty text give true as well.
inline bool looksLikeIntegerText(std::string_view t) { return t.find_first_of(".eE") == std::string_view::npos; }

inline std::optional<JSONValue> jsonNumberValue(double v) {
    // JSON has no NaN or infinity: v == v is false only for NaN, and the bounds are the largest
    // finite doubles, which still pass.
    if (!(v == v) || v > 1.7976931348623157e308 || v < -1.7976931348623157e308) return std::nullopt;
    return JSONValue::number(Numbers::shortestText(v));
}

// Arrays and objects give nullopt. Null gives the text "null", which the caller cannot tell from a
// string holding that word.
inline std::optional<std::string> jsonScalarText(const JSONValue& v) {
    switch (v.kind()) {
    case JSONValueKind::string:
    case JSONValueKind::number: return std::string(v.text());
    case JSONValueKind::boolean: return *v.boolValue() ? "true" : "false";
    case JSONValueKind::null: return "null";
    default: return std::nullopt;
    }
}

// Only a count of exactly 1 is singular, so 0 gives "0 items". Pass plural where adding "s" is
// wrong: 2 with "entry" and "entries" gives "2 entries".
inline std::string dataPackCount(std::int64_t count, std::string_view singular,
                                 std::optional<std::string_view> plural = std::nullopt) {
    std::string out = std::to_string(count) + " ";
    if (count == 1) out += singular;
    else if (plural) out += *plural;
    else out += std::string(singular) + "s";
    return out;
}

inline std::string dataPackShapeSummary(const JSONValue& v) {
    if (v.isArray()) return dataPackCount(static_cast<std::int64_t>(v.elements().size()), "item");
    if (v.isObject()) return dataPackCount(static_cast<std::int64_t>(v.members().size()), "key");
    return "1 value";
}

// Builds the error without throwing it; JSONSink::root throws the result itself.
inline SourceError dataPackNestingError(std::int64_t line, std::int64_t column) {
    return {"Nesting is deeper than 200 levels", line, column};
}

namespace DataPackDetect {
inline bool startsLikeJSON(std::string_view text) {
    const std::string_view t = Unicode::trimmedStart(text);
    // The first-character test spares other text a full parse. Bare scalars such as "12" are
    // refused here although they are valid JSON, and "[1" gets past this line but fails the parse.
    if (t.empty() || (t[0] != '{' && t[0] != '[')) return false;
    return JSONParser(text).parseDocument().has_value();
}
}  // namespace DataPackDetect

}  // namespace tinkerdesk
