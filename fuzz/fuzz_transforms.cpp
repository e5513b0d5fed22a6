// Fuzzes the transform runner over every transform but user scripts. The
// first byte picks the transform; the rest is the argument, the second
// argument and the input, separated by NUL bytes (missing parts are empty).
// Every step must come back as an output or a non-empty message, never throw,
// and the steps that multiply argument text must respect the output bound.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "TinkerdeskKit/Transforms/TransformRunner.h"

using namespace tinkerdesk;

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

std::string_view nextPart(std::string_view& rest) {
    const std::size_t split = rest.find('\0');
    const std::string_view part = rest.substr(0, split);
    rest = split == std::string_view::npos ? std::string_view() : rest.substr(split + 1);
    return part;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const auto transforms = allTransforms();
    // Every transform but the last, `script`, which needs a script engine.
    const TransformID transform = transforms[data[0] % (transforms.size() - 1)];
    check(transform != TransformID::script);
    std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    const std::string argument(nextPart(rest));
    const std::string argument2(nextPart(rest));
    const std::string_view input = rest;

    const PipelineStep step(UUID(), transform, argument, argument2);
    const auto result = TransformRunner::apply(step, input, std::chrono::system_clock::time_point{});
    if (!result) {
        check(!result.error().message.empty());
        return 0;
    }
    switch (transform) {
        case TransformID::replaceText:
        case TransformID::prefixLines:
        case TransformID::regexReplace:
        case TransformID::regexList:
            check(result->size() <= TransformRunner::outputByteLimit);
            break;
        default:
            break;
    }
    return 0;
}
