// The builtins that test, trim or locate one text inside another:
// startswith, endswith, ltrimstr, rtrimstr, indices, index and rindex.
//
// Strings hold well-formed UTF-8, and a well-formed UTF-8 text is a prefix
// (or suffix) of another exactly when its scalars are, so the scalar
// comparisons work on the bytes.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "TinkerdeskKit/JQ/JQBuiltins.h"
#include "TinkerdeskKit/JQ/JQValueSupport.h"

namespace tinkerdesk {

namespace {

JQStatus eachArgument(const JQCall& call, JQFunctionRef<JQStatus(const JSONValue&)> body) {
    return JQ::forEachArgumentCombination(call.arguments, call.input, call.env, call.context,
                                          [&](std::span<const JSONValue> values) { return body(values[0]); });
}

JQStatus builtinAffixTest(const JQCall& call, JQEmit emit) {
    const bool prefix = call.name == "startswith";
    return eachArgument(call, [&](const JSONValue& affix) -> JQStatus {
        if (!call.input.isString() || !affix.isString())
            return call.context.raise(std::string(call.name) + "() requires string inputs");
        const std::string_view text = call.input.text();
        return emit(JSONValue::boolean(prefix ? text.starts_with(affix.text()) : text.ends_with(affix.text())));
    });
}

JQStatus builtinTrimAffix(const JQCall& call, JQEmit emit) {
    const bool prefix = call.name == "ltrimstr";
    return eachArgument(call, [&](const JSONValue& affix) -> JQStatus {
        if (!call.input.isString() || !affix.isString() || affix.text().empty()) return emit(call.input);
        const std::string_view text = call.input.text();
        const std::string_view cut = affix.text();
        if (prefix && text.starts_with(cut)) return emit(JSONValue::string(text.substr(cut.size())));
        if (!prefix && text.ends_with(cut)) return emit(JSONValue::string(text.substr(0, text.size() - cut.size())));
        return emit(call.input);
    });
}

// Every byte offset at which needle occurs in text, overlapping occurrences
// included. The failure table keeps the search linear however repetitive
// the two texts are.
std::vector<std::size_t> byteOffsets(std::string_view text, std::string_view needle) {
    std::vector<std::size_t> offsets;
    if (needle.empty() || needle.size() > text.size()) return offsets;
    std::vector<std::size_t> fallback(needle.size(), 0);
    for (std::size_t i = 1, k = 0; i < needle.size(); ++i) {
        while (k > 0 && needle[i] != needle[k]) k = fallback[k - 1];
        if (needle[i] == needle[k]) ++k;
        fallback[i] = k;
    }
    for (std::size_t i = 0, k = 0; i < text.size(); ++i) {
        while (k > 0 && text[i] != needle[k]) k = fallback[k - 1];
        if (text[i] == needle[k]) ++k;
        if (k == needle.size()) {
            offsets.push_back(i + 1 - needle.size());
            k = fallback[k - 1];
        }
    }
    return offsets;
}

// The start positions of runs of consecutive elements equal to sub. Elements
// may be large values whose comparison is costly, so every comparison counts
// as a step of the run: a long search still meets the deadline.
std::vector<std::size_t> runPositions(JSONValue::ElementSpan sub, JSONValue::ElementSpan array, JQContext& context) {
    std::vector<std::size_t> positions;
    if (sub.empty() || sub.size() > array.size()) return positions;
    for (std::size_t start = 0; start + sub.size() <= array.size(); ++start) {
        bool equal = true;
        for (std::size_t k = 0; k < sub.size(); ++k) {
            context.tick();
            if (!jqEqual(array[start + k], sub[k])) {
                equal = false;
                break;
            }
        }
        if (equal) positions.push_back(start);
    }
    return positions;
}

// Positions of needle in input, or nothing (with the error raised) for a
// pair of types that has no positions; null when either side is null.
JQStatus positionsOf(const JSONValue& input, const JSONValue& needle, JQContext& context,
                     std::optional<std::vector<std::size_t>>& out) {
    out.reset();
    if (input.isNull() || needle.isNull()) return JQStatus::ok();
    if (input.isArray() && needle.isArray()) {
        out = runPositions(needle.elements(), input.elements(), context);
        return JQStatus::ok();
    }
    if (input.isString() && needle.isString()) {
        context.work((input.text().size() + needle.text().size()) / 16);
        out = byteOffsets(input.text(), needle.text());
        return JQStatus::ok();
    }
    if (input.isArray() && !needle.isArray()) {
        out = runPositions(JSONValue::ElementSpan(&needle, 1), input.elements(), context);
        return JQStatus::ok();
    }
    return context.raise("Cannot determine the index of " + std::string(jqTypeName(needle)) + " in " +
                         std::string(jqTypeName(input)));
}

JSONValue position(std::size_t at) { return JSONValue::number(static_cast<std::int64_t>(at)); }

JQStatus builtinIndices(const JQCall& call, JQEmit emit) {
    return eachArgument(call, [&](const JSONValue& needle) -> JQStatus {
        std::optional<std::vector<std::size_t>> positions;
        JQ_TRY(positionsOf(call.input, needle, call.context, positions));
        if (!positions) return emit(JSONValue::null());
        if (call.name == "indices") {
            JSONValue::Elements numbers;
            numbers.reserve(positions->size());
            for (const std::size_t at : *positions) numbers.push_back(position(at));
            return emit(JSONValue::array(std::move(numbers)));
        }
        if (positions->empty()) return emit(JSONValue::null());
        return emit(position(call.name == "index" ? positions->front() : positions->back()));
    });
}

}  // namespace

void registerSearchBuiltins(JQBuiltinRegistry& registry) {
    registry.add("startswith", 1, builtinAffixTest);
    registry.add("endswith", 1, builtinAffixTest);
    registry.add("ltrimstr", 1, builtinTrimAffix);
    registry.add("rtrimstr", 1, builtinTrimAffix);
    registry.add("indices", 1, builtinIndices);
    registry.add("index", 1, builtinIndices);
    registry.add("rindex", 1, builtinIndices);
}

}  // namespace tinkerdesk
