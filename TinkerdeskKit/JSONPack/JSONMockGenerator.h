#pragma once
// The mock JSON tool's engine: from a JSON Schema or a sample document it
// generates 1 to 1,000 documents, reproducibly from a seed, as pretty JSON
// (one document or an array of them) or as JSON Lines.
//
// A schema is honoured keyword by keyword: Boolean schemas, local "$ref",
// const, enum, examples, allOf, oneOf, anyOf, type (inferred when absent),
// the object keywords properties, required, additionalProperties and
// minProperties, the array keywords prefixItems, items (also the older list
// form), additionalItems, minItems, maxItems and uniqueItems, and the string
// and number bounds. Other keywords are ignored. A sample is imitated member
// by member with values of the same shape, chosen by the members' names.
//
// Every document starts from its own generator (the seed plus the document's
// number times 0xD1B54A32D192ED03), and every value is drawn in a fixed
// order, so document i is the same whatever the count, and one document's
// options never shift another's values.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "TinkerdeskKit/JSON/JSONValue.h"
#include "TinkerdeskKit/JSONPack/JSONPackError.h"
#include "TinkerdeskKit/JSONPack/JSONPackFormat.h"
#include "TinkerdeskKit/JSONPack/JSONPackKeyHints.h"
#include "TinkerdeskKit/JSONPack/JSONPackRandom.h"
#include "TinkerdeskKit/Platform/Expected.h"
#include "TinkerdeskKit/Support/CancellationToken.h"
#include "TinkerdeskKit/Support/EnumTable.h"

namespace tinkerdesk {

// Where the input's meaning comes from. The raw value is also the id.
enum class JSONMockSource : std::uint8_t { auto_, schema, sample };

inline constexpr std::array<EnumRow<JSONMockSource>, 3> jsonMockSourceTable{{
    {JSONMockSource::auto_, "Auto"},
    {JSONMockSource::schema, "Schema"},
    {JSONMockSource::sample, "Sample"},
}};

inline constexpr std::array<JSONMockSource, 3> allJSONMockSources = {JSONMockSource::auto_, JSONMockSource::schema,
                                                                     JSONMockSource::sample};

constexpr std::string_view rawValue(JSONMockSource source) noexcept {
    return enumRawValue(jsonMockSourceTable, source);
}
constexpr std::optional<JSONMockSource> jsonMockSource(std::string_view text) noexcept {
    return enumFromRawValue(jsonMockSourceTable, text);
}

struct JSONMockOptions {
    static constexpr std::int64_t maxCount = 1000;

    JSONMockSource source = JSONMockSource::auto_;
    std::int64_t count = 1;        // clamped to 1 ... maxCount without a message
    std::uint64_t seed = 0;
    bool includeOptional = false;  // also the properties a schema does not require
    bool ndjson = false;           // one compact document per line (for more than one)

    friend bool operator==(const JSONMockOptions&, const JSONMockOptions&) = default;
};

struct JSONMockResult {
    std::string output;
    std::int64_t documents = 0;
    bool usedSchema = false;  // whether the input was read as a schema

    friend bool operator==(const JSONMockResult&, const JSONMockResult&) = default;
};

namespace JSONMockGenerator {

// Everything that generates one document carries this. The generator and
// the hint memo are advanced and filled as values are made; the budget is
// shared by all documents of a call.
struct Context {
    JSONValue root;  // the whole schema or sample; local references resolve against it
    JSONPackRandom rng;
    std::int64_t index = 0;  // the document's 0-based number within the call
    bool includeOptional = false;
    JSONPackKeyHints& hints;
    // What the call may still generate (see maxGeneratedSize); none: no bound.
    std::int64_t* budget = nullptr;
    // The caller's request to stop; once it is cancelled the budget reads as
    // spent, so the walk unwinds as it does at the bound.
    const CancellationToken* token = nullptr;
};

// What one call may generate in all, in units of roughly one byte of
// compact output: every value made counts valueWeight, every character a
// minimum length pads with one, every value copied from the input (const,
// enum, examples, sample strings) its compact size. Enough for a thousand
// documents of two thousand values each, and a stop for schemas whose
// repetition (minItems, minProperties, minLength, recursive references) or
// inputs whose size times the count would run the output into gigabytes.
inline constexpr std::int64_t maxGeneratedSize = 16'000'000;
inline constexpr std::int64_t valueWeight = 8;

// The message of a call that reached maxGeneratedSize.
inline constexpr std::string_view tooLargeMessage =
    "The mock data would be too large \u2014 lower the count or the schema's minItems, minProperties or minLength";

// Parses the input (errors of the pack's input reader come back unchanged),
// decides schema or sample, and writes the documents. A schema source with a
// root that is neither an object nor a Boolean fails with "A JSON Schema must
// be an object (got array)"; an unresolvable reference fails with its own
// message; nothing else fails, except a call whose token is cancelled, which
// stops soon after with cancelledMessage.
Expected<JSONMockResult, JSONPackError> generate(std::string_view text, const JSONMockOptions& options,
                                                 const CancellationToken& token = CancellationToken::never());

// What a cancelled call fails with; its caller shows nothing of it.
inline constexpr std::string_view cancelledMessage = "Cancelled";

// Whether a parsed input reads as a schema rather than a sample: "$schema",
// a known type together with schema keywords, or "properties" among schema
// keywords only.
bool looksLikeSchema(const JSONValue& value);

// Whether the first "type" member names only JSON Schema type names (one, or
// a non-empty list of them).
bool hasKnownType(const JSONValue& value);

// ---------------------------------------------------------------------------
// The sample walker

// A value shaped like the sample: the same members and elements, strings by
// their format, their key's hint or their own shape, numbers by their key's
// hint or near their own value, Booleans by their key, null kept.
JSONValue sampleValue(const JSONValue& sample, std::optional<std::string_view> key, Context& context);

// ---------------------------------------------------------------------------
// The schema walker

// A value that fits the schema as far as the supported keywords go. Depth is
// 0 for the root and one more per nested value and per step through $ref,
// allOf, oneOf or anyOf; past 12 the value is null, which ends cyclic
// references. Fails for a "$ref" that is not a local reference found in the
// root, and when the call's budget runs out.
Expected<JSONValue, JSONPackError> schemaValue(const JSONValue& schema, std::optional<std::string_view> key,
                                               std::int64_t depth, Context& context);

// base's members then the overlay's new ones, drop left out; a member on
// both sides takes the overlay's value, except that "required" lists are
// united and "properties" objects merged (the overlay's property wins whole).
JSONValue mergeSchemas(const JSONValue& base, const JSONValue& overlay, std::string_view drop);

// value without its members named key.
JSONValue removing(std::string_view key, const JSONValue& value);

// The type to generate: the "type" name, a pick from a list of names (null
// first with a 15 % chance when listed), or one inferred from the keywords.
std::string schemaType(const JSONValue& schema, Context& context);

Expected<JSONValue, JSONPackError> objectValue(const JSONValue& schema, std::int64_t depth, Context& context);
Expected<JSONValue, JSONPackError> arrayValue(const JSONValue& schema, std::optional<std::string_view> key,
                                              std::int64_t depth, Context& context);

// The key for the elements of an array stored under key: "categories" gives
// "category", "tags" "tag", "ids" stays "ids", "status" gives "statu".
std::optional<std::string> itemKey(std::optional<std::string_view> key);

// ---------------------------------------------------------------------------
// Leaves

// A string for the schema's format, else its key's hint, else lower-case
// letters for a pattern (which is not interpreted), else a handle word;
// padded with letters to minLength and cut to maxLength characters.
std::string stringValue(const JSONValue& schema, std::optional<std::string_view> key, Context& context);

// A number within the schema's bounds (or its key's hint when it has none),
// on a multipleOf when one lies in range; integers as integer text, other
// numbers with two decimals.
JSONValue numberValue(const JSONValue& schema, std::optional<std::string_view> key, bool isInteger,
                      Context& context);

// True with the key's probability (0.5 without a key); always one draw.
bool booleanValue(std::optional<std::string_view> key, Context& context);

// A text in the format.
std::string formatValue(JSONPackFormat format, Context& context);

// A string shaped like the sample: filler words for text with blanks, the
// same letters and digits pattern for short codes, a handle word otherwise.
std::string sampleString(std::string_view sample, Context& context);

// A number of the sample's kind near it: an integer or a number with the
// sample's decimals (1 to 6), within twice its magnitude.
JSONValue sampleNumber(std::string_view sample, bool isInteger, Context& context);

// The decimals of m's shortest text (0.25 gives 2, 1e-05 gives 0), at most 8.
int decimalPlaces(double m);

}  // namespace JSONMockGenerator

}  // namespace tinkerdesk
