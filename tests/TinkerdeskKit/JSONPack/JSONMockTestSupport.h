#pragma once

// A generation context for calling the mock generator's walkers and leaves
// directly.

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>

#include "TinkerdeskKit/JSON/JSONParser.h"
#include "TinkerdeskKit/JSONPack/JSONMockGenerator.h"

namespace tinkerdesk::test {

struct MockRun {
    JSONPackKeyHints hints;
    std::int64_t budget = JSONMockGenerator::maxGeneratedSize;
    JSONMockGenerator::Context context;

    explicit MockRun(std::uint64_t seed, JSONValue root = JSONValue(), bool includeOptional = false)
        : context{std::move(root), JSONPackRandom(seed), 0, includeOptional, hints, &budget} {}

    JSONPackRandom& rng() { return context.rng; }
};

// The strict parse of a schema or sample written in a test.
inline JSONValue parsed(std::string_view text) {
    auto value = JSONTool::parse(text);
    if (!value) ADD_FAILURE() << "test text does not parse: " << text;
    return value ? *value : JSONValue::string("unparsable test text");
}

}  // namespace tinkerdesk::test
