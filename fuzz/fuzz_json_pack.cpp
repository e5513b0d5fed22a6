// Fuzzes the JSON pack core and its flatten, JSON Lines and merge engines over
// arbitrary text. The input is a pointer or key list, then optionally a NUL
// byte and the text; without one, the whole input is the text and its first
// line the pointer.
//
// Invariants checked: equality is reflexive and symmetric and holds exactly
// when the canonical keys are equal;
// a located pointer lies inside the text; a detected format matches; the
// engines never fail on documents the core read, except with their own
// messages.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "TinkerdeskKit/JSONPack/JSONFlattenTool.h"
#include "TinkerdeskKit/JSONPack/JSONLinesTool.h"
#include "TinkerdeskKit/JSONPack/JSONMergeTool.h"
#include "TinkerdeskKit/JSONPack/JSONPackFormat.h"
#include "TinkerdeskKit/JSONPack/JSONPackJSON.h"
#include "TinkerdeskKit/JSONPack/JSONPackPointer.h"

using namespace tinkerdesk;

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

void checkLocation(std::string_view pointer, std::string_view text) {
    const auto location = JSONPackPointer::location(pointer, text);
    if (!location) return;
    std::int64_t lines = 1;
    for (char c : text) lines += c == '\n';
    check(location->line >= 1 && location->line <= lines);
    check(location->column >= 1 && location->column <= static_cast<std::int64_t>(text.size()) + 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t split = input.find('\0');
    const std::string_view text = split == std::string_view::npos ? input : input.substr(split + 1);
    const std::string_view head = split == std::string_view::npos ? input.substr(0, input.find('\n'))
                                                                  : input.substr(0, split);

    checkLocation(head, text);
    checkLocation("", text);
    if (const auto format = JSONPackFormats::detect(head)) check(JSONPackFormats::matches(*format, head));

    auto documents = JSONPackJSON::parseDocuments(text);
    if (documents) {
        for (const JSONValue& document : *documents) {
            check(JSONPackJSON::semanticEquals(document, document));
            const std::string key = JSONPackJSON::canonicalKey(document);
            check(!key.empty());
            (void)JSONPackPointer::resolve(head, document);
        }
        if (documents->size() >= 2) {
            const JSONValue& a = (*documents)[0];
            const JSONValue& b = (*documents)[1];
            check(JSONPackJSON::semanticEquals(a, b) == (JSONPackJSON::canonicalKey(a) == JSONPackJSON::canonicalKey(b)));
            check(JSONPackJSON::semanticEquals(a, b) == JSONPackJSON::semanticEquals(b, a));
            for (const auto strategy : allJSONMergeArrayStrategies) {
                const JSONMergeResult merged = JSONMergeTool::merge(*documents, {strategy, true, true});
                check(merged.conflictTotal >= static_cast<std::int64_t>(merged.conflicts.size()));
            }
        }
        const JSONValue& first = documents->front();
        for (const auto style : allJSONFlattenArrayStyles) {
            const JSONFlattenOptions options{head.empty() ? std::string(".") : std::string(head.substr(0, 3)), style,
                                             true};
            auto flat = JSONFlattenTool::flatten(first, options);
            check(flat.has_value() || !first.isContainer());
            if (first.isObject()) (void)JSONFlattenTool::unflatten(first.members(), options);
            if (flat) (void)JSONFlattenTool::unflatten(JSONValue::MemberSpan(flat->pairs), options);
        }
    }

    const JSONLinesOptions lines{std::string(head), JSONLinesKeyMode::drop, true, true};
    if (auto result = JSONLinesTool::linesToArray(text, lines))
        check(result->issueTotal >= static_cast<std::int64_t>(result->issues.size()));
    (void)JSONLinesTool::arrayToLines(text, lines);
    return 0;
}
