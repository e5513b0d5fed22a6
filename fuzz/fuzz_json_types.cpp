// Fuzzes the JSON-to-types generator over every language and option. The
// input is a sample JSON document, optionally preceded by a root type name
// and a NUL byte. Checks that a parseable sample always gives declarations
// and an unparseable one its located message with no output, and that each
// language ignores the other's option.

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "TinkerdeskKit/JSON/JSONParser.h"
#include "TinkerdeskKit/JSON/JSONTypesTool.h"
#include "TinkerdeskKit/Platform/Unicode.h"

using namespace tinkerdesk;

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

constexpr std::int64_t limit = 1 << 16;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t split = input.find('\0');
    const std::string_view rootName = split == std::string_view::npos ? "Root" : input.substr(0, split);
    const std::string_view sample = split == std::string_view::npos ? input : input.substr(split + 1);

    const bool blank = Unicode::isBlank(sample);
    const bool tooLarge = static_cast<std::int64_t>(sample.size()) > limit;
    const bool parses = !blank && !tooLarge && JSONTool::parse(sample).has_value();

    for (const TypeLanguage language : allTypeLanguages) {
        std::array<std::string, 4> outputs;
        std::size_t at = 0;
        for (const bool mutableProperties : {false, true}) {
            for (const TSDeclarationStyle style : allTSDeclarationStyles) {
                const TypeGenOptions options{std::string(rootName), mutableProperties, style};
                const TextOutcome outcome = JSONTypesTool::run(sample, language, options, limit);
                if (blank) {
                    check(outcome == TextOutcome::empty());
                } else if (tooLarge) {
                    check(outcome.output.empty() && outcome.error && outcome.error->rfind("Input is ", 0) == 0);
                } else if (!parses) {
                    check(outcome.output.empty() && outcome.error && outcome.error->rfind("Line ", 0) == 0);
                } else {
                    check(!outcome.error && !outcome.output.empty());
                    check(JSONTypesTool::run(sample, language, options, limit) == outcome);
                }
                outputs[at++] = outcome.output;
            }
        }
        // Swift reads only let or var; TypeScript only its declaration style.
        if (language == TypeLanguage::swift) {
            check(outputs[0] == outputs[1] && outputs[2] == outputs[3]);
        } else {
            check(outputs[0] == outputs[2] && outputs[1] == outputs[3]);
        }
    }
    return 0;
}
