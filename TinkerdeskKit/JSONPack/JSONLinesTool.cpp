/*
 * Converts between JSON Lines text and a JSON array, one function per direction, both using
 * keyList to split the key option and filterKeys to trim each record. Going to an array, the input
 * is cut at line feeds and parsed line by line, with good values and issues gathered side by side;
 * only after the last line is it decided whether to fail or to write. Going to lines, JSONPackJSON
 * splits the text into documents and each record is appended straight to the output string. No
 * state is kept between calls.
 */
#include "TinkerdeskKit/JSONPack/JSONLinesTool.h"

#include <unordered_set>

#include "TinkerdeskKit/JSON/JSONParser.h"
#include "TinkerdeskKit/JSON/JSONWriter.h"
#include "TinkerdeskKit/JSON/ToolLimits.h"
#include "TinkerdeskKit/JSONPack/JSONPackJSON.h"
#include "TinkerdeskKit/Platform/Numbers.h"
#include "TinkerdeskKit/Platform/Unicode.h"
#include "TinkerdeskKit/Support/ASCII.h"

namespace tinkerdesk {

// The table is static, so the returned reference stays valid for the whole run of the program.
const std::array<EnumRow<JSONLinesKeyMode>, 2>& jsonLinesKeyModeTable() noexcept {
    static constexpr std::array<EnumRow<JSONLinesKeyMode>, 2> table = {{
        {JSONLinesKeyMode::keep, "Keep Keys"},
        {JSONLinesKeyMode::drop, "Drop Keys"},
    }};
    return table;
}

namespace JSONLinesTool {

namespace {

// A hash set compares bytes, so an accented letter written as one code point or as a letter plus a
// combining mark must first become the same string. ASCII text is already in NFC, which makes the
// shortcut exact.
std::string composed(std::string_view name) { return Unicode::isASCII(name) ? std::string(name) : Unicode::nfc(name); }

}  // namespace

std::vector<std::string> keyList(std::string_view keys) {
    std::vector<std::string> names;
    std::string name;
    Unicode::forEachCharacter(keys, [&](std::string_view c, std::size_t) {
        if (c == "," || c == " " || c == "\n" || c == "\t") {
            if (!name.empty()) names.push_back(std::move(name));
            // A moved-from string has unspecified contents, so this clear is what guarantees an
            // empty start for the next name. In "id, name" the space after the comma finds an
            // empty name and adds nothing.
            name.clear();
        } else {
            name += c;
        }
    });
    // The last name has no separator after it, so the loop has not stored it yet.
    if (!name.empty()) names.push_back(std::move(name));
    return names;
}

JSONValue filterKeys(const JSONValue& record, const std::vector<std::string>& keys, JSONLinesKeyMode mode) {
    if (keys.empty() || !record.isObject()) return record;
    const JSONValue::MemberSpan members = record.members();
    JSONValue::Members kept;
    if (mode == JSONLinesKeyMode::keep) {
        // The keys drive the outer loop, which gives list order; the break takes the first of
        // several members with the same name.
        for (const std::string& name : keys) {
            for (const JSONMember& member : members) {
                if (Unicode::textEquals(member.key.view(), name)) {
                    kept.push_back(member);
                    break;
                }
            }
        }
    } else {
        // The names are composed once into a set, so each member costs one lookup, and repeated
        // members are all left out.
        std::unordered_set<std::string> dropped;
        for (const std::string& name : keys) dropped.insert(composed(name));
        for (const JSONMember& member : members)
            if (!dropped.contains(composed(member.key.view()))) kept.push_back(member);
    }
    return JSONValue::object(std::move(kept));
}

Expected<JSONLinesResult, JSONLinesError> linesToArray(std::string_view text, const JSONLinesOptions& options) {
    if (auto message = ToolLimits::tooLargeMessage(text, JSONPackJSON::inputLimit))
        return Unexpected(JSONLinesError(JSONPackError(std::move(*message))));
    // Without this check, text of nothing but blank lines would succeed with an empty array.
    if (Unicode::isBlank(text)) return Unexpected(JSONLinesError(JSONPackError("Input is empty")));
    const std::vector<std::string> keys = keyList(options.keys);

    JSONLinesResult result;
    std::vector<JSONValue> records;
    std::int64_t lineNumber = 0;
    for (std::size_t start = 0;;) {
        const std::size_t feed = text.find('\n', start);
        std::string_view line = text.substr(start, feed == std::string_view::npos ? std::string_view::npos : feed - start);
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        // Only the first line can carry the byte order mark, which the strict parser should not
        // see. It goes before the blank test, so a first line holding just the mark counts as
        // blank.
        if (lineNumber == 1 && line.starts_with("\xEF\xBB\xBF")) line.remove_prefix(3);
        if (ASCII::trimmed(line, ASCII::spacesAndTabs).empty()) {
            ++result.blankLines;
        } else {
            JSONParser parser(line, JSONParseOptions::strict, JSONParser::maxNestingDepth);
            auto parsed = parser.parseDocument();
            if (parsed) {
                records.push_back(filterKeys(*parsed, keys, options.keyMode));
            } else {
                // The total keeps counting after the list is full, so it can exceed the size of
                // issues.
                ++result.issueTotal;
                if (static_cast<std::int64_t>(result.issues.size()) < maxListedIssues)
                    result.issues.push_back({lineNumber, parsed.error().column, parsed.error().message});
            }
        }
        if (feed == std::string_view::npos) break;
        start = feed + 1;
    }

    if (result.issueTotal > 0) {
        // Tested only after a line has failed, because "[1,2]" on a single line is a valid record.
        // An array spread over several lines fails at its first line and ends up here, even when
        // skipInvalid is set.
        if (Unicode::trimmed(text).starts_with("[")) {
            auto whole = JSONTool::parse(text, JSONParseOptions::lenient);
            if (whole && whole->value.isArray())
                return Unexpected(JSONLinesError(
                    JSONPackError("This is a JSON array, not JSON Lines \u2014 switch to Array \u2192 Lines")));
        }
        if (!options.skipInvalid) {
            // The list cannot be empty here: the first invalid line is always stored, as the cap
            // is above zero.
            const JSONLinesIssue& first = result.issues.front();
            std::string summary = "Line " + Numbers::integerText(first.line) + " \u2014 " + first.message;
            if (result.issueTotal != 1) summary += " (" + Numbers::integerText(result.issueTotal) + " invalid lines)";
            // first refers into result.issues, so the error is completed before that list is moved
            // away.
            JSONPackError error(std::move(summary), first.line, first.column);
            return Unexpected(JSONLinesError(JSONLinesFailure{std::move(result.issues), result.issueTotal, std::move(error)}));
        }
    }

    // Counted before the vector is moved into the array.
    result.records = static_cast<std::int64_t>(records.size());
    result.output = JSONTool::serialize(JSONValue::array(std::move(records)), options.pretty, JSONIndent::twoSpaces);
    return result;
}

Expected<JSONLinesResult, JSONPackError> arrayToLines(std::string_view text, const JSONLinesOptions& options) {
    auto documents = JSONPackJSON::parseDocuments(text);
    if (!documents) return Unexpected(std::move(documents).error());
    const std::vector<std::string> keys = keyList(options.keys);

    // Only a lone array is unwrapped. Two arrays in one text are two records, and a lone object is
    // one.
    const bool oneArray = documents->size() == 1 && documents->front().isArray();
    // The span below does not own its elements, so this value has to live until the loop is done.
    const JSONValue single = oneArray ? documents->front() : JSONValue();
    const std::span<const JSONValue> records =
        oneArray ? single.elements() : std::span<const JSONValue>(documents->data(), documents->size());

    JSONLinesResult result;
    result.output.reserve(text.size());
    for (const JSONValue& record : records) {
        JSONTool::write(filterKeys(record, keys, options.keyMode), result.output, false, "  ");
        // Every record ends in a line feed, the last one too; an empty array gives empty output.
        result.output.push_back('\n');
    }
    result.records = static_cast<std::int64_t>(records.size());
    return result;
}

}  // namespace JSONLinesTool

}  // namespace tinkerdesk
