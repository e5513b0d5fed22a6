// The lenient entry points: one document or a line-separated sequence, with
// the unwrapping of JSON documents that were stored inside a JSON string.

#include <new>

#include "TinkerdeskKit/JSON/JSONParser.h"
#include "TinkerdeskKit/Platform/Unicode.h"

namespace tinkerdesk::JSONTool {

namespace {

constexpr std::string_view wrappedStringDetail = "\"{\u2026}\" \u2192 {\u2026}";
constexpr std::string_view escapedTextDetail = "{\\\"\u2026\\\"} \u2192 {\"\u2026\"}";

// Whether the first character other than space, tab, LF and CR opens a container.
bool opensContainer(std::string_view text) noexcept {
    for (const char c : text) {
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r') continue;
        return c == '{' || c == '[';
    }
    return false;
}

JSONRepair wrapperRepair(std::string_view detail, std::int64_t line, std::int64_t column) {
    return JSONRepair{JSONRepairKind::stringWrapped, line, column, std::string(detail), 0};
}

// After a successful parse: a string document holding a container is replaced
// by that container when its contents parse; otherwise the string stays.
JSONParseResult unwrapParsedString(const JSONParser& parser, JSONValue value, JSONParseOptions options) {
    JSONRepairReport report = parser.repairReport();
    if (value.isString() && opensContainer(value.text())) {
        try {
            auto inner = parse(value.text(), options.removing(JSONParseOptions::stringWrappedDocument));
            if (inner) {
                const auto loc = parser.location(parser.firstValueOffset());
                report.absorb({wrapperRepair(wrappedStringDetail, loc.line, loc.column)},
                              {{JSONRepairKind::stringWrapped, 1}}, loc.line, loc.column);
                report.absorb(inner->repairs.repairs, inner->repairs.counts, loc.line, loc.column);
                return JSONParseResult{std::move(inner->value), std::move(report), inner->nodeCount};
            }
        } catch (const std::bad_alloc&) {
            // Keep the string document.
        }
    }
    return JSONParseResult{std::move(value), std::move(report), parser.nodeCount()};
}

// After a failed parse: escaped JSON pasted without its outer quotes, such as
// {\"a\":1}, is read as the contents of a string.
std::optional<JSONParseResult> unwrapEscapedText(std::string_view text, JSONParseOptions options) {
    try {
        const std::string_view trimmed = Unicode::trimmed(text);
        if (!(trimmed.starts_with("{\\\"") || trimmed.starts_with("[\\\"") || trimmed.starts_with("[{\\\"")))
            return std::nullopt;
        std::string quoted;
        quoted.reserve(trimmed.size() + 2);
        quoted += '"';
        quoted += trimmed;
        quoted += '"';
        JSONParser strict(quoted);
        auto outer = strict.parseDocument();
        if (!outer || !outer->isString() || !opensContainer(outer->text())) return std::nullopt;
        auto inner = parse(outer->text(), options.removing(JSONParseOptions::stringWrappedDocument));
        if (!inner) return std::nullopt;
        JSONRepairReport report;
        report.absorb({wrapperRepair(escapedTextDetail, 1, 1)}, {{JSONRepairKind::stringWrapped, 1}}, 1, 1);
        report.absorb(inner->repairs.repairs, inner->repairs.counts, 1, 1);
        return JSONParseResult{std::move(inner->value), std::move(report), inner->nodeCount};
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
}

}  // namespace

Expected<JSONParseResult, JSONParseError> parse(std::string_view text, JSONParseOptions options) {
    const bool unwraps = options.contains(JSONParseOptions::stringWrappedDocument);
    JSONParser parser(text, options);
    auto value = parser.parseDocument();
    if (!value) {
        if (unwraps) {
            if (auto unwrapped = unwrapEscapedText(text, options)) return std::move(*unwrapped);
        }
        return Unexpected(std::move(value).error());
    }
    if (unwraps) return unwrapParsedString(parser, std::move(value).value(), options);
    return JSONParseResult{std::move(value).value(), parser.repairReport(), parser.nodeCount()};
}

Expected<JSONSequenceParse, JSONParseError> parseSequence(std::string_view text, JSONParseOptions options) {
    const bool unwraps = options.contains(JSONParseOptions::stringWrappedDocument);
    JSONParser parser(text, options);
    auto documents = parser.parseDocuments();
    if (!documents) {
        if (unwraps) {
            if (auto unwrapped = unwrapEscapedText(text, options)) {
                std::vector<JSONValue> single;
                single.push_back(std::move(unwrapped->value));
                return JSONSequenceParse{std::move(single), std::move(unwrapped->repairs), unwrapped->nodeCount};
            }
        }
        return Unexpected(std::move(documents).error());
    }
    std::vector<JSONValue> list = std::move(documents).value();
    if (list.size() == 1 && unwraps) {
        JSONParseResult result = unwrapParsedString(parser, std::move(list.front()), options);
        list.front() = std::move(result.value);
        return JSONSequenceParse{std::move(list), std::move(result.repairs), result.nodeCount};
    }
    return JSONSequenceParse{std::move(list), parser.repairReport(), parser.nodeCount()};
}

}  // namespace tinkerdesk::JSONTool
