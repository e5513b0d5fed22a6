// The native preview's inline renderer over arbitrary text: it never
// crashes or hangs, its runs only drop markers (the visible text is never
// longer than the input and holds no character the input did not), a run
// that links carries an address a click may open, and no run is empty.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "TinkerdeskKit/Web/MarkdownInline.h"

using namespace tinkerdesk;

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 65536) return 0;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto runs = MarkdownInline::runs(text);
    std::size_t total = 0;
    bool seen[256] = {};
    for (const unsigned char c : text) seen[c] = true;
    for (const MarkdownRun& run : runs) {
        check(!run.text.empty());
        total += run.text.size();
        for (const unsigned char c : run.text) check(seen[c]);
        if (run.link) check(MarkdownInline::openableLink(*run.link) == run.link);
    }
    check(total <= text.size());
    if (text.find_first_of("*_~`[]<>!\\") == std::string_view::npos) check(MarkdownInline::plainText(runs) == text);
    return 0;
}
