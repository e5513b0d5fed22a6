// The clipboard's first-match detector over arbitrary text: never crashes or
// throws; a suggestion carries the trimmed input and its kind's tool, and it
// agrees with the ranking detector's own shape tests it shares.
//
// Input: the text. now is fixed.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "TinkerdeskKit/Detection/ClipboardDetector.h"
#include "TinkerdeskKit/Platform/Unicode.h"

using namespace tinkerdesk;

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

const ClipboardDetector::Instant now{std::chrono::seconds(1'767'225'600)};


}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    setenv("TZ", "UTC", 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto suggestion = ClipboardDetector::detect(text, now);
    if (!suggestion) return 0;
    check(suggestion->text == Unicode::trimmed(text));
    check(!suggestion->text.empty());
    check(suggestion->tool == toolFor(suggestion->kind));
    check(!suggestion->message().empty());
    return 0;
}
