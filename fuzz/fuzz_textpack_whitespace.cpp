// The whitespace cleaner over arbitrary bytes and sets of clean-ups: nothing
// crashes, every requested clean-up reports a count, valid text stays valid,
// and the clean-ups leave nothing of what they remove.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "TinkerdeskKit/Platform/UTF8.h"
#include "TinkerdeskKit/TextPack/WhitespaceCleaner.h"

using namespace tinkerdesk;

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2 || size > 16384) return 0;
    // Two bytes pick the clean-ups and the tab width; the rest is the text.
    const unsigned mask = data[0] | ((data[1] & 0x0F) << 8);
    const std::int64_t tabWidth = static_cast<std::int64_t>(data[1] >> 4) - 2;
    const std::string_view text(reinterpret_cast<const char*>(data) + 2, size - 2);
    WhitespaceFixSet fixes;
    for (std::size_t i = 0; i < WhitespaceFixes::allCases.size(); ++i)
        if (mask & (1u << i)) fixes.insert(WhitespaceFixes::allCases[i]);

    const WhitespaceResult result = WhitespaceCleaner::clean(text, fixes, tabWidth);
    check(result.changes.size() == fixes.size());
    for (const auto& [fix, count] : result.changes) check(fixes.count(fix) && count >= 0);
    if (Unicode::isValidUTF8(text)) check(Unicode::isValidUTF8(result.output));
    if (result.totalChanges() == 0 && text.find('\r') == std::string_view::npos) check(result.output == text);
    if (fixes.count(WhitespaceFix::tabsToSpaces)) check(result.output.find('\t') == std::string::npos);
    if (fixes.count(WhitespaceFix::lineEndings)) check(result.output.find('\r') == std::string::npos);
    if (fixes.count(WhitespaceFix::trimLines) || fixes.count(WhitespaceFix::trailing))
        check(result.output.find(" \n") == std::string::npos && result.output.find("\t\n") == std::string::npos);

    // The defaults twice change nothing the second time.
    const WhitespaceResult once = WhitespaceCleaner::clean(text, WhitespaceFixes::defaults(), 4);
    if (Unicode::isValidUTF8(text)) {
        const WhitespaceResult twice = WhitespaceCleaner::clean(once.output, WhitespaceFixes::defaults(), 4);
        check(twice.output == once.output);
    }
    return 0;
}
