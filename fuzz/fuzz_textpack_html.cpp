// The markup scanner of strip characters over arbitrary bytes: on small
// inputs it removes exactly what the three patterns it stands for remove,
// counted pass by pass; on any input it never crashes and never grows the
// text. The full strip runs with every kind selected.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "TinkerdeskKit/Platform/Regex.h"
#include "TinkerdeskKit/Platform/UTF8.h"
#include "TinkerdeskKit/TextPack/StripChars.h"

using namespace tinkerdesk;

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

const Regex& pattern(int i) {
    static const Regex patterns[3] = {*Regex::compile(R"((?is)<(script|style)\b[^>]*>.*?</\1\s*>)"),
                                      *Regex::compile(R"((?s)<!--.*?-->)"), *Regex::compile(R"(<[A-Za-z!/?][^<>]*>)")};
    return patterns[i];
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 65536) return 0;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const MarkupRemoval removal = StripChars::removeMarkup(text);
    check(!removal.cancelled);
    check(removal.output.size() <= text.size());

    // Malformed bytes read as U+FFFD to the regex engine, so the patterns are
    // compared on valid text only.
    if (size <= 2048 && Unicode::isValidUTF8(text)) {
        std::string current(text);
        const std::int64_t counts[3] = {removal.blocks, removal.comments, removal.tags};
        for (int i = 0; i < 3; ++i) {
            const RegexReplaceResult replaced = pattern(i).replace(current, "", RegexRunLimits::within(std::chrono::seconds(5)));
            if (replaced.status != RegexStatus::completed) return 0;
            check(static_cast<std::int64_t>(replaced.replacements) == counts[i]);
            current = replaced.text;
        }
        check(current == removal.output);
    }

    StripCharsOptions options;
    options.kinds.insert(allStripCharsKinds.begin(), allStripCharsKinds.end());
    options.custom = "x\\n";
    const StripCharsResult result = StripChars::apply(text.substr(0, 4096), options);
    check(result.total() >= 0);
    return 0;
}
