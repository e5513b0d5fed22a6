// The quick panel's auto-detect over arbitrary text: never crashes or
// throws; a blank text is empty, any other text is a result with a title or
// unrecognised, and the preview of the text never grows past its bound.
//
// Input: the text. now and the zone are fixed.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "TinkerdeskKit/Platform/Unicode.h"
#include "TinkerdeskKit/Quick/QuickRunner.h"

using namespace tinkerdesk;

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

const QuickRunner::Instant now{std::chrono::seconds(1'767'225'600)};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    setenv("TZ", "UTC", 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    static const TimeZone zone = TimeZone::utc();
    const QuickEvaluation evaluation =
        QuickRunner::evaluate(QuickAction::autoDetect, text, QuickRunner::liveInputLimit, now, zone);
    if (Unicode::isBlank(text)) {
        check(evaluation == QuickEvaluation::empty());
    } else if (const auto result = evaluation.result()) {
        check(!result->title.empty());
        check(!result->error || result->output.empty());
    } else {
        check(evaluation == QuickEvaluation::unrecognised());
    }
    const std::string preview = QuickRunner::preview(text, 40);
    check(Unicode::characterCount(preview) <= 40);
    return 0;
}
