/*
 * Parses text as a sequence of JSON documents and writes it back pretty or compact, with syntax
 * errors and oversized input carried in the returned result. Text passes a blank check and a size
 * check before the parse; the documents are then sorted if asked and go to the writer, one
 * document and several taking separate branches. A second route runs the same parser leniently
 * only to judge whether the text is repairable or line-separated JSON. The tables at the top serve
 * both directions between an option and its stored text.
 */
#include "TinkerdeskKit/JSON/JSONFormatter.h"

#include <charconv>
#include <vector>

#include "TinkerdeskKit/JSON/ToolLimits.h"
#include "TinkerdeskKit/Support/EnumTable.h"

namespace tinkerdesk {

namespace {

// Settings hold these texts, so changing one here would leave values saved earlier without a
// match.
constexpr std::array<EnumRow<JSONParsingMode>, 2> parsingModeCases = {{
    {JSONParsingMode::lenient, "Lenient"},
    {JSONParsingMode::strict, "Strict"},
}};

constexpr std::array<EnumRow<JSONNonFiniteStyle>, 2> nonFiniteStyleCases = {{
    {JSONNonFiniteStyle::string, "As string"},
    {JSONNonFiniteStyle::null, "As null"},
}};

constexpr std::array<EnumRow<JSONLinesOutput>, 2> linesOutputCases = {{
    {JSONLinesOutput::documents, "One per line"},
    {JSONLinesOutput::array, "Wrap as array"},
}};

std::string decimal(std::int64_t n) {
    // The longest value, -9223372036854775808, takes 20 characters, so to_chars cannot run out of
    // room and its error code is not looked at. It writes no terminator; the string is built from
    // the start and end pointers.
    char buffer[24];
    return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, n).ptr);
}

// Only tab, LF, CR, space and the byte order mark count as blank; a form
// feed or a no-break space goes on to the parser and fails there.
bool isBlank(std::string_view text) noexcept {
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n) {
        // Plain char may be signed, and then 0xEF would never compare equal; the cast makes the
        // byte order mark test work. A mark cut short at the end of the text counts as content.
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
            ++i;
        } else if (c == 0xEF && i + 2 < n && static_cast<unsigned char>(text[i + 1]) == 0xBB &&
                   static_cast<unsigned char>(text[i + 2]) == 0xBF) {
            i += 3;
        } else {
            return false;
        }
    }
    return true;
}

bool isContainerDocument(const JSONValue& value) noexcept { return value.isContainer(); }

}  // namespace

std::string_view rawValue(JSONParsingMode mode) noexcept { return enumRawValue(parsingModeCases, mode); }
std::optional<JSONParsingMode> jsonParsingMode(std::string_view text) noexcept {
    return enumFromRawValue(parsingModeCases, text);
}

std::string_view rawValue(JSONNonFiniteStyle style) noexcept { return enumRawValue(nonFiniteStyleCases, style); }
std::optional<JSONNonFiniteStyle> jsonNonFiniteStyle(std::string_view text) noexcept {
    return enumFromRawValue(nonFiniteStyleCases, text);
}

std::string_view rawValue(JSONLinesOutput output) noexcept { return enumRawValue(linesOutputCases, output); }
std::optional<JSONLinesOutput> jsonLinesOutput(std::string_view text) noexcept {
    return enumFromRawValue(linesOutputCases, text);
}

JSONParseOptions JSONFormatOptions::parseOptions() const noexcept {
    // The nonFinite choice has no effect in strict mode.
    if (parsing == JSONParsingMode::strict) return JSONParseOptions::strict;
    JSONParseOptions options = JSONParseOptions::lenient;
    if (nonFinite == JSONNonFiniteStyle::null) options.insert(JSONParseOptions::nonFiniteAsNull);
    return options;
}

const JSONFormatResult& JSONFormatResult::empty() {
    static const JSONFormatResult value{};
    return value;
}

std::optional<std::string> JSONFormatResult::statusText() const {
    // Blank input has neither an error nor a value, so both are tested.
    if (error.has_value() || !value.has_value()) return std::nullopt;
    // The count is set for several documents in either output style, so input wrapped as an array
    // is still reported as NDJSON documents.
    std::string text = documentCount.has_value() ? decimal(*documentCount) + " NDJSON documents" : "Valid JSON";
    if (!repairs.counts.empty()) {
        text += " \u00b7 ";
        text += repairs.summary();
    }
    return text;
}

namespace JSONFormatter {

namespace {

JSONFormatResult failure(SourceError error) {
    JSONFormatResult result;
    result.error = std::move(error);
    return result;
}

// Several documents written one after the other, one line feed between them.
std::string writeDocuments(const std::vector<JSONValue>& documents, bool pretty, std::string_view unit) {
    // Starts with the line feeds between documents: three documents of 10 bytes reserve 2 + 30 =
    // 32. The list must not be empty, since the unsigned subtraction would wrap around.
    std::size_t total = documents.size() - 1;
    for (const JSONValue& document : documents) total += JSONTool::writtenSize(document, pretty, unit);
    std::string out;
    out.reserve(total);
    for (std::size_t i = 0; i < documents.size(); ++i) {
        if (i > 0) out.push_back('\n');
        JSONTool::write(documents[i], out, pretty, unit);
    }
    return out;
}

}  // namespace

JSONFormatResult format(std::string_view text, const JSONFormatOptions& options) {
    // Runs before the size check, so even an oversized blank text gives the empty result and no
    // error.
    if (isBlank(text)) return JSONFormatResult::empty();
    if (std::optional<std::string> tooLarge = ToolLimits::tooLargeMessage(text, maxInputBytes))
        return failure(SourceError::unplaced(std::move(*tooLarge)));

    Expected<JSONSequenceParse, JSONParseError> parsed = JSONTool::parseSequence(text, options.parseOptions());
    if (!parsed) {
        const JSONParseError& parseError = parsed.error();
        JSONFormatResult result = failure(SourceError{parseError.message, parseError.line, parseError.column});
        // The second parse runs only after a strict failure, and only its success is kept; the
        // error shown stays the strict one.
        if (options.parsing == JSONParsingMode::strict) {
            JSONFormatOptions lenient = options;
            lenient.parsing = JSONParsingMode::lenient;
            result.lenientWouldParse = JSONTool::parseSequence(text, lenient.parseOptions()).has_value();
        }
        return result;
    }

    JSONSequenceParse& sequence = *parsed;
    std::vector<JSONValue>& documents = sequence.documents;
    if (documents.empty()) return failure(SourceError{"Empty input", 1, 1});  // the parser never gives this
    // Sorting comes before writing, so the output text and the returned value have the same key
    // order.
    if (options.sortKeys)
        for (JSONValue& document : documents) document = document.sortedKeys();

    const bool pretty = !options.minify;
    const std::string_view unit = pretty ? indentUnit(options.indent) : std::string_view();
    JSONFormatResult result;
    result.repairs = std::move(sequence.repairs);
    if (documents.size() == 1) {
        // The output must be written before the next line moves the document away.
        result.output = JSONTool::serialize(documents.front(), pretty, options.indent, false);
        result.value = std::move(documents.front());
        result.nodeCount = sequence.nodeCount;
        return result;
    }
    result.documentCount = static_cast<std::int64_t>(documents.size());
    // The value is the wrapping array in both output styles, so it is counted even when the output
    // has no brackets: 6 parsed nodes give 7.
    result.nodeCount = sequence.nodeCount + 1;
    // The two branches differ in order: separate documents are written before they are moved into
    // the array, while the wrapped form needs the array first. With pretty output a document may
    // itself span several lines.
    if (options.linesOutput == JSONLinesOutput::documents) {
        result.output = writeDocuments(documents, pretty, unit);
        result.value = JSONValue::array(std::move(documents));
    } else {
        result.value = JSONValue::array(std::move(documents));
        result.output = JSONTool::serialize(*result.value, pretty, options.indent, false);
    }
    return result;
}

std::optional<std::pair<double, std::string>> lenientDetection(std::string_view text) {
    Expected<JSONSequenceParse, JSONParseError> parsed = JSONTool::parseSequence(text, JSONParseOptions::lenient);
    if (!parsed) return std::nullopt;
    const JSONSequenceParse& sequence = *parsed;
    const std::vector<JSONValue>& documents = sequence.documents;
    if (documents.empty()) return std::nullopt;
    if (documents.size() == 1) {
        // One document that needed no repairs gives nothing, and neither does a repaired bare
        // string or number.
        if (sequence.repairs.counts.empty() || !isContainerDocument(documents.front())) return std::nullopt;
        return std::pair<double, std::string>(0.72, "JSON with " + sequence.repairs.detail());
    }
    // One scalar among the documents rejects the whole text, so lines of plain numbers are not
    // reported as NDJSON.
    for (const JSONValue& document : documents)
        if (!isContainerDocument(document)) return std::nullopt;
    const std::string count = decimal(static_cast<std::int64_t>(documents.size()));
    // Repairs lower the confidence: four clean documents give 0.9, the same four with a repair
    // 0.72.
    if (!sequence.repairs.counts.empty())
        return std::pair<double, std::string>(
            0.72, "NDJSON \u2014 " + count + " documents with " + sequence.repairs.detail());
    return std::pair<double, std::string>(0.9, "NDJSON \u2014 " + count + " JSON documents, one per line");
}

std::string_view sample() noexcept {
    // Static storage keeps the returned view valid after the call. In the raw literal, line breaks
    // and indentation are part of the sample, so reindenting it changes the text.
    static constexpr std::string_view text = R"({
  "store": {
    "name": "Lantern Street Books & Bikes",
    "open": true,
    "book": [
      { "category": "reference", "author": "Mara Ellison", "title": "A Field Guide to Old Maps", "price": 8.95 },
      { "category": "fiction", "author": "Tomas Reyes", "title": "The Quiet Harbour", "price": 12.99, "isbn": "0-000-00001-7" },
      { "category": "fiction", "author": "Ines Varga", "title": "Salt and Ember", "price": 10.50, "isbn": "0-000-00002-5" },
      { "category": "poetry", "author": "Oren Blake", "title": "Small Hours", "price": 22.99, "isbn": "0-000-00003-3" }
    ],
    "bicycle": { "color": "teal", "price": 240, "manager": null },
    "updated": "2024-05-14T09:30:00Z"
  }
})";
    return text;
}

}  // namespace JSONFormatter

}  // namespace tinkerdesk
