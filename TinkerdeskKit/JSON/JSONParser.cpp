#include "TinkerdeskKit/JSON/JSONParser.h"

#include <charconv>

namespace tinkerdesk {

// Placeholder bodies while the reader is being written.

std::string JSONParseError::description() const {
    char buffer[48];
    std::string text = message + " at line ";
    text.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, line).ptr);
    text += ", column ";
    text.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, column).ptr);
    return text;
}

JSONParser::JSONParser(std::string_view text, JSONParseOptions options, std::int64_t maxDepth) noexcept
    : text_(text), options_(options), maxDepth_(maxDepth) {}

Expected<JSONValue, JSONParseError> JSONParser::parseDocument() {
    return Unexpected(JSONParseError{"Empty input", 1, 1, 0});
}

Expected<std::vector<JSONValue>, JSONParseError> JSONParser::parseDocuments() {
    return Unexpected(JSONParseError{"Empty input", 1, 1, 0});
}

Expected<JSONValue, JSONParseError> JSONParser::parse(std::string_view text) {
    JSONParser parser(text);
    return parser.parseDocument();
}

std::optional<JSONParseError> JSONParser::firstError(std::string_view text) {
    auto result = parse(text);
    if (result) return std::nullopt;
    return result.error();
}

JSONParser::Location JSONParser::location(std::int64_t byteOffset) const noexcept {
    return location(text_, byteOffset);
}

JSONParser::Location JSONParser::location(std::string_view, std::int64_t) noexcept { return {}; }

void JSONParser::recordRepair(JSONRepairKind kind, std::int64_t byteOffset, std::string detail) {
    repairCounts_[kind] += 1;
    if (repairOffsets_.size() < JSONRepairReport::maxListed)
        repairOffsets_.push_back(RecordedRepair{kind, byteOffset, std::move(detail)});
}

std::string JSONParser::snippet(std::int64_t, std::int64_t, std::int64_t) const { return {}; }

JSONRepairReport JSONParser::repairReport() const { return JSONRepairReport::none(); }

namespace JSONTool {

Expected<JSONValue, JSONParseError> parse(std::string_view text) { return JSONParser::parse(text); }

std::optional<JSONParseError> validate(std::string_view text) { return JSONParser::firstError(text); }

Expected<JSONParseResult, JSONParseError> parse(std::string_view text, JSONParseOptions options) {
    JSONParser parser(text, options);
    auto value = parser.parseDocument();
    if (!value) return Unexpected(std::move(value).error());
    return JSONParseResult{std::move(value).value(), parser.repairReport(), parser.nodeCount()};
}

Expected<JSONSequenceParse, JSONParseError> parseSequence(std::string_view text, JSONParseOptions options) {
    JSONParser parser(text, options);
    auto documents = parser.parseDocuments();
    if (!documents) return Unexpected(std::move(documents).error());
    return JSONSequenceParse{std::move(documents).value(), parser.repairReport(), parser.nodeCount()};
}

}  // namespace JSONTool

}  // namespace tinkerdesk
