// Fuzzes the JSONPath parser and evaluator. The input is an expression, then
// optionally a NUL byte and a JSON document; without one, the expression runs
// against a fixed document. Small limits keep each run fast while still
// reaching the budget and truncation paths.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "TinkerdeskKit/JSON/JSONParser.h"
#include "TinkerdeskKit/JSON/JSONPathParser.h"
#include "TinkerdeskKit/JSON/JSONPathTool.h"
#include "TinkerdeskKit/Platform/Unicode.h"

using namespace tinkerdesk;

namespace {

constexpr std::string_view fixedDocument = R"({"store":{"book":[
  {"category":"reference","author":"Nigel Rees","title":"Sayings of the Century","price":8.95},
  {"category":"fiction","author":"Evelyn Waugh","title":"Sword of Honour","price":12.99,"tags":null},
  {"category":"fiction","author":"Herman Melville","title":"Moby Dick","isbn":"0-553-21311-3","price":8.99},
  {"category":"fiction","author":"J. R. R. Tolkien","title":"The Lord of the Rings","price":22.99e0}],
  "bicycle":{"color":"red","price":19.95,"e\u0301":[1,1.0,"1",true,false,null,[],{}]},
  "a":1,"a":2,"":{"'\\":[[[[0]]]]}},"limit":10})";

void check(bool condition) {
    if (!condition) std::abort();
}

// Every match's path must lead from the root to a value.
void checkPaths(const JSONValue& root, const JSONPathResult& result, std::int64_t maxMatches) {
    check(static_cast<std::int64_t>(result.matches.size()) <= maxMatches);
    for (std::size_t i = 0; i < result.matches.size(); ++i) {
        const JSONPathMatch& match = result.matches[i];
        check(match.id == static_cast<std::int64_t>(i));
        const JSONValue* at = &root;
        for (const JSONPathComponent& component : match.components) {
            if (component.isKey()) {
                at = at->find(component.keyValue());
            } else {
                const auto index = component.indexValue();
                check(at->isArray() && index >= 0 && index < static_cast<std::int64_t>(at->elements().size()));
                at = &at->elements()[static_cast<std::size_t>(index)];
            }
            check(at != nullptr);
        }
        check(match.path().front() == '$');
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t split = input.find('\0');
    const std::string_view expression = input.substr(0, split);
    const std::string_view documentText = split == std::string_view::npos ? fixedDocument : input.substr(split + 1);

    const auto parsed = JSONPathParser::parse(expression);
    if (!parsed) {
        const std::int64_t scalars = static_cast<std::int64_t>(Unicode::scalarCount(expression));
        check(parsed.error().position >= 1 && parsed.error().position <= scalars + 1);
        check(!parsed.error().message.empty());
    }

    const auto document = JSONTool::parse(documentText);
    if (!document) return 0;

    if (parsed) {
        const JSONPathLimits limits{16, 64, 20'000};
        const JSONPathEvaluation evaluation = JSONPathTool::evaluate(*parsed, *document, limits);
        check(evaluation.steps <= limits.stepBudget + static_cast<std::int64_t>(documentText.size()) + 1);
        checkPaths(*document, evaluation.result, limits.maxMatches);
        const std::string values = JSONPathTool::valuesJSON(evaluation.result, JSONIndent::twoSpaces);
        // The array around the values adds one level to what the document had.
        check(JSONParser(values, JSONParseOptions::strict, JSONParser::maxNestingDepth + 1).parseDocument().has_value());
        // run() uses the full budgets; skip it where the small one already ran out.
        if (evaluation.outOfSteps) return 0;
    }

    // run() trims the expression and never fails in any other way than its outcomes.
    const JSONPathOutcome outcome = JSONPathTool::run(expression, documentText, 8, 1 << 16);
    if (const JSONPathResult* result = outcome.result()) checkPaths(*document, *result, 8);
    return 0;
}
