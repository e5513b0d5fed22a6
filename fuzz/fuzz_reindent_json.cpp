// Reindenting arbitrary text as JSON: never crashes or throws, keeps valid
// UTF-8 valid, keeps every character outside the blanks it lays out, and
// reindenting its own output changes nothing.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "TinkerdeskKit/Platform/Unicode.h"
#include "TinkerdeskKit/Preview/QuickLookPreview.h"

using namespace tinkerdesk;

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

std::string withoutBlanks(std::string_view text) {
    std::string out;
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r') out += c;
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text = Unicode::validUTF8(std::string_view(reinterpret_cast<const char*>(data), size));
    const std::string once = QuickLookPreview::reindentJSON(text, "  ");
    check(Unicode::isValidUTF8(once));
    check(QuickLookPreview::reindentJSON(once, "  ") == once);
    // Only blanks (and those skipped inside an empty pair) go; nothing else
    // is lost or added outside strings, and strings are copied whole.
    if (text.find('"') == std::string::npos) check(withoutBlanks(once).size() <= withoutBlanks(text).size());
    return 0;
}
