// Slugify's file names and slugs over arbitrary bytes: nothing crashes, a
// file name is never empty, holds none of the forbidden characters, stays
// valid UTF-8 and keeps within its limit (a first character longer than the
// limit, kept whole, and the stand-in "untitled" are the exceptions).

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "TinkerdeskKit/Platform/UTF8.h"
#include "TinkerdeskKit/Platform/Unicode.h"
#include "TinkerdeskKit/TextPack/Slugify.h"

using namespace tinkerdesk;

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2 || size > 4096) return 0;
    const std::uint8_t flags = data[0];
    const std::int64_t limit = static_cast<std::int64_t>(data[1]) - 4;
    const std::string_view text(reinterpret_cast<const char*>(data) + 2, size - 2);
    SlugOptions options;
    options.style = SlugStyle::fileName;
    options.lowercase = (flags & 1) != 0;
    options.transliterate = (flags & 2) != 0;
    options.removeStopWords = (flags & 4) != 0;
    options.spellSymbols = (flags & 8) != 0;
    options.separator = (flags & 16) ? "" : (flags & 32) ? "_." : "-";
    options.maxLength = limit;

    const bool valid = Unicode::isValidUTF8(text);
    const std::string name = Slugify::fileName(text, options);
    check(!name.empty());
    check(name.find_first_of("/\\:*?\"<>|") == std::string::npos);
    if (valid) {
        check(Unicode::isValidUTF8(name));
        const auto bound = static_cast<std::size_t>(limit >= 1 && limit <= 255 ? limit : 255);
        const std::size_t characters = Unicode::characterCount(name);
        if (characters > 1 && name != "untitled") check(name.size() <= bound && characters <= bound);
    }

    options.style = SlugStyle::url;
    const std::string slug = Slugify::slug(text, options);
    if (valid) check(Unicode::isValidUTF8(slug));
    if (options.maxLength >= 1) check(Unicode::characterCount(slug) <= static_cast<std::size_t>(options.maxLength));
    (void)Slugify::apply(text, options);
    return 0;
}
