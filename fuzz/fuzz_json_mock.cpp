// Fuzzes the mock JSON generator. The first byte chooses the options (the
// document count, the seed, optional properties), the rest is the input,
// read as the pack reads it. The input is walked both as a schema, under a
// small size budget so that runaway schemas stop quickly, and as a sample.
// Whatever is generated is valid JSON whenever the input is, the same seed
// gives the same value, and every failure is one of the walker's messages.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "TinkerdeskKit/JSON/JSONParser.h"
#include "TinkerdeskKit/JSON/JSONWriter.h"
#include "TinkerdeskKit/JSONPack/JSONMockGenerator.h"
#include "TinkerdeskKit/JSONPack/JSONPackJSON.h"

using namespace tinkerdesk;

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

// Whether the compact text of a value reads back strictly (no NaN, no
// Infinity, every number text well formed).
bool isStrictJSON(const JSONValue& value) {
    return JSONTool::parse(JSONTool::serialize(value, false)).has_value();
}

JSONValue walkAsSchema(const JSONValue& root, std::uint64_t seed, bool includeOptional, std::int64_t index,
                       JSONPackKeyHints& hints, bool& failed) {
    std::int64_t budget = 200'000;
    JSONMockGenerator::Context context{root, JSONPackRandom(seed), index, includeOptional, hints, &budget};
    auto value = JSONMockGenerator::schemaValue(root, std::nullopt, 0, context);
    failed = !value;
    if (!value) {
        const std::string& message = value.error().message;
        check(value.error().line == 0);
        check(message == JSONMockGenerator::tooLargeMessage || message.starts_with("Can't resolve $ref \""));
        return JSONValue();
    }
    return *value;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const std::uint8_t flags = data[0];
    const std::uint64_t seed = flags >> 2;
    const bool includeOptional = flags & 1;
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);

    auto parsed = JSONPackJSON::parse(text);
    if (!parsed) {
        check(!parsed.error().message.empty());
        return 0;
    }
    const JSONValue root = *parsed;
    const bool strictInput = isStrictJSON(root);

    JSONPackKeyHints hints;
    bool failed = false;
    const JSONValue first = walkAsSchema(root, seed, includeOptional, 0, hints, failed);
    if (!failed) {
        if (strictInput) check(isStrictJSON(first));
        // The hint memo never changes a value.
        bool again = false;
        check(walkAsSchema(root, seed, includeOptional, 0, hints, again) == first && !again);
    }

    JSONMockGenerator::Context context{root, JSONPackRandom(seed), 1, includeOptional, hints, nullptr};
    const JSONValue imitation = JSONMockGenerator::sampleValue(root, std::nullopt, context);
    check(imitation.kind() == root.kind());
    check(imitation.nodeCount() == root.nodeCount());
    check(isStrictJSON(imitation));

    // The whole entry, as a sample (its size is bounded by the input).
    const JSONMockOptions options{JSONMockSource::sample, static_cast<std::int64_t>(flags & 3), seed, includeOptional,
                                  (flags & 2) != 0};
    const auto result = JSONMockGenerator::generate(text, options);
    if (result) {
        check(!result->usedSchema);
        check(result->documents >= 1 && result->documents <= 3);
    } else {
        check(result.error().message == JSONMockGenerator::tooLargeMessage);
    }
    return 0;
}
