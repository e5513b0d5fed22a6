// Fuzzes the evaluation of jq programs. The input is a program, then
// optionally a NUL byte and a JSON document; without one, the program runs on
// a fixed document. Tight limits keep every run short while reaching the
// time-out, result, collection and string caps; every failure must come back
// as a JQError, and every result must print.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "TinkerdeskKit/JQ/JQ.h"
#include "TinkerdeskKit/JSON/JSONParser.h"

using namespace tinkerdesk;

namespace {

constexpr std::string_view fixedDocument = R"({"a":1,"b":[1,2.5,-3e2,"x",null,true,false,{"c":{"d":[[]]}}],
  "s":"h\u00e9llo w\u00f6rld","a":[0,1],"n":{"k":"v","k2":{"z":null}},"e":"e\u0301","big":1e400})";

void check(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t split = input.find('\0');
    const std::string_view program = input.substr(0, split);
    const std::string_view documentText = split == std::string_view::npos ? fixedDocument : input.substr(split + 1);
    const auto document = JSONParser::parse(documentText);
    if (!document) return 0;

    const JQLimits limits{0.2, 100, 10'000, 100'000};
    const JQRunOutcome outcome = JQ::run(program, *document, limits);
    if (!outcome) {
        check(!outcome.error().message.empty());
        return 0;
    }
    check(static_cast<std::int64_t>(outcome->values.size()) <= limits.maxResults);
    check(!outcome->truncated || static_cast<std::int64_t>(outcome->values.size()) == limits.maxResults);
    JQOutputOptions options;
    options.sortKeys = true;
    const std::string text = JQ::format(outcome->values, options);
    check(outcome->values.empty() || !text.empty());
    return 0;
}
