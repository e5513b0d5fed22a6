#pragma once
// Runs jq programs for the engine's tests: each run gives one line of text,
// the compact results joined by " ; ", or "error: " and the message.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "TinkerdeskKit/JQ/JQ.h"
#include "TinkerdeskKit/JSON/JSONParser.h"
#include "TinkerdeskKit/JSON/JSONWriter.h"

namespace tinkerdesk::test {

// A test limit set: the pipeline's caps with a time limit no loaded machine
// or sanitizer build reaches, so only tests that set their own limit time out.
inline JQLimits testLimits() {
    JQLimits limits = JQLimits::pipeline;
    limits.timeLimit = 120;
    return limits;
}

inline std::string joined(const std::vector<JSONValue>& values) {
    std::string out;
    for (const JSONValue& value : values) {
        if (!out.empty()) out += " ; ";
        JSONTool::write(value, out, false, "  ");
    }
    return out;
}

// Runs program on the input JSON text, on the worker thread as every run does.
inline std::string jq(std::string_view program, std::string_view input = "null", const JQLimits& limits = testLimits(),
                      const CancellationToken* token = nullptr) {
    auto parsed = JSONTool::parse(input);
    EXPECT_TRUE(parsed.has_value()) << input;
    if (!parsed) return "bad input";
    const JQRunOutcome outcome = JQ::run(program, *parsed, limits, token);
    if (!outcome) return "error: " + outcome.error().description();
    return joined(outcome->values);
}

// One row of a table: program, input, expected text.
struct JQCase {
    std::string_view program;
    std::string_view input;
    std::string_view expected;
};

inline void expectCases(std::initializer_list<JQCase> cases) {
    for (const JQCase& c : cases) EXPECT_EQ(jq(c.program, c.input), c.expected) << c.program << " on " << c.input;
}

}  // namespace tinkerdesk::test
