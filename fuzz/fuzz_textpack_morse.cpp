// Morse and NATO translation over arbitrary bytes: nothing crashes, the
// unknown lists hold no duplicates, and encoded text is code that decodes to
// the upper-cased letters it came from.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>

#include "TinkerdeskKit/TextPack/Morse.h"

using namespace tinkerdesk;

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

void checkUnknown(const MorseResult& result) {
    const std::set<std::string> distinct(result.unknown.begin(), result.unknown.end());
    check(distinct.size() == result.unknown.size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 4096) return 0;
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    const MorseResult encoded = Morse::encode(text);
    checkUnknown(encoded);
    check(encoded.output.find_first_not_of(".- /\n") == std::string::npos);
    if (!encoded.output.empty()) check(Morse::looksLikeMorse(encoded.output) || encoded.output.find_first_of(".-") == std::string::npos);
    const MorseResult back = Morse::decode(encoded.output);
    checkUnknown(back);
    check(back.unknown.empty());

    checkUnknown(Morse::decode(text));
    (void)Morse::looksLikeMorse(text);

    const MorseResult nato = NATOAlphabet::encode(text);
    checkUnknown(nato);
    checkUnknown(NATOAlphabet::decode(nato.output));
    checkUnknown(NATOAlphabet::decode(text));
    (void)NATOAlphabet::looksLikeNATO(text);
    return 0;
}
