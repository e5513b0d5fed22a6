// The edit planner with a scripted pass: random selections (out of range,
// overlapping, splitting surrogate pairs) and random replacements. Every
// resulting range lies inside the resulting text, counted in UTF-16 units.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "TinkerdeskKit/Platform/Unicode.h"
#include "TinkerdeskKit/Scripts/ScriptEditPlanner.h"

using namespace tinkerdesk;

// The first byte gives the text's length in bytes, capped at what follows it; after the text,
// signed bytes supply the selections, the replacement's length, the flags and the carets.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const std::size_t textBytes = std::min<std::size_t>(data[0], size - 1);
    const std::string text = Unicode::validUTF8(std::string_view(reinterpret_cast<const char*>(data + 1), textBytes));
    std::size_t at = 1 + textBytes;
    // The signed cast gives values from -128 to 127, so locations and lengths can be negative.
    // Once the input runs out it gives 0, so short inputs still run to the end.
    auto next = [&]() -> std::int64_t { return at < size ? static_cast<std::int8_t>(data[at++]) : 0; };
    ScriptDocument document{text, {}};
    const std::int64_t count = next() & 7;
    for (std::int64_t i = 0; i < count; ++i) document.selections.push_back({next(), next()});
    std::string replacement = "\xF0\x9F\x98\x80x";
    // The string is five bytes, a four-byte emoji and an x, so 0 to 4 bytes remain: 7 % 5 keeps 2,
    // half the emoji, which validUTF8 then has to make valid.
    replacement.resize(static_cast<std::size_t>(next() & 7) % replacement.size());
    replacement = Unicode::validUTF8(replacement);
    const std::int64_t flags = next();
    auto pass = [&](const ScriptPassRequest& r) -> Expected<ScriptPass, ScriptError> {
        ScriptPass p;
        p.full = r.fullText;
        p.fullRead = flags & 1;
        if (flags & 2) p.returned = replacement;
        if (flags & 4) p.selection = replacement;
        if (flags & 8) {
            p.full = replacement + r.fullText;
            p.fullWritten = r.selection.has_value();
        }
        // Read anew on each call of the pass, so successive passes can ask for different carets,
        // negative or past the end.
        if (flags & 16) p.caret = next();
        return p;
    };
    auto outcome = ScriptEditPlanner::run(document, pass);
    if (!outcome) std::abort();
    const auto length = static_cast<std::int64_t>(Unicode::utf16Length(outcome->text));
    for (const ScriptTextRange& r : outcome->selections) {
        if (r.location < 0 || r.length < 0 || r.location + r.length > length) std::abort();
    }
    return 0;
}
