/*
 * Checks the text-selection functions by running fixed inputs and comparing whole results.
 * selectionError rejects only empty text, and transformInPlace adds a size limit and reports
 * either a conversion or a message with a failure signal. inspect ranks what a text could be,
 * while planInspect turns an ordered list of detections into a best match, alternatives and a
 * suggestion. A fixed instant is passed wherever a time is needed, so results don't depend on when
 * the tests run.
 */
#include "TinkerdeskKit/Intents/ServicesRequests.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/TinkerdeskKit/ScopedTimeZone.h"

namespace tinkerdesk {
namespace {

using namespace ServicesRequests;

// This is 2026-01-01T00:00:00Z, 20,454 days of 86,400 seconds after the epoch.
const Instant now{std::chrono::seconds(1'767'225'600)};

// Minified JSON of exactly `size` bytes: [1,1,…,1] padded with a string.
std::string minifiedJSON(std::size_t size) {
    // The brackets and quotes take four bytes and the fill takes the rest, so size 10 gives six
    // letters inside one string. The size must be at least 4, because the unsigned subtraction
    // would wrap below that.
    std::string text = "[\"";
    text += std::string(size - 4, 'a');
    text += "\"]";
    return text;
}

TEST(ServicesRequests, OnlyAnEmptySelectionIsNoText) {
    EXPECT_EQ(selectionError(""), "No text was selected.");
    EXPECT_EQ(selectionError(" "), std::nullopt);
    EXPECT_EQ(selectionError("\n\t"), std::nullopt);
}

TEST(ServicesRequests, TransformInPlaceFailuresAndWhichOfThemSignal) {
    struct Row {
        const char* name;
        std::string text;
        std::string message;
        bool signals;
    };
    // The size limit is inclusive: 2,000,000 bytes still reach the converter, and one more byte is
    // refused beforehand. Only texts that were attempted and not recognised signal a failure;
    // empty and oversized ones carry a message alone.
    const std::vector<Row> rows = {
        {"empty", "", "No text was selected.", false},
        {"spaces go to the converter", "     ", "Tinkerdesk didn't recognise the selection.", true},
        {"unrecognised", "zq xv wk", "Tinkerdesk didn't recognise the selection.", true},
        {"one byte too large", minifiedJSON(2'000'001), "The selection is too large to transform in place.", false},
        {"exactly the limit is attempted", minifiedJSON(2'000'000), "Tinkerdesk didn't recognise the selection.",
         true},
        {"convertible but past what is examined", minifiedJSON(1'500'000),
         "Tinkerdesk didn't recognise the selection.", true},
    };
    // The pin needs a name to live until the test ends; an unnamed temporary would be destroyed at
    // the end of this statement.
    const ScopedTimeZone pin("UTC");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const InPlaceResult result = transformInPlace(row.text, now, TimeZone::utc());
        EXPECT_EQ(result.conversion, std::nullopt);
        EXPECT_EQ(result.message, row.message);
        EXPECT_EQ(result.signalsFailure, row.signals);
    }
}

TEST(ServicesRequests, TransformInPlaceGivesTheConversionAlone) {
    const ScopedTimeZone pin("UTC");
    // The same text small enough to be examined converts.
    const InPlaceResult small = transformInPlace(minifiedJSON(1'000), now, TimeZone::utc());
    // Stops the test here if there is no conversion, whereas the expectations below let it
    // continue. The timestamp case relies on the same guard before it dereferences its conversion.
    ASSERT_TRUE(small.conversion);
    EXPECT_TRUE(small.message.empty());
    EXPECT_FALSE(small.signalsFailure);
    const InPlaceResult timestamp = transformInPlace("1767225600", now, TimeZone::utc());
    ASSERT_TRUE(timestamp.conversion);
    EXPECT_EQ(timestamp.conversion->output, "2026-01-01T00:00:00Z");
}

// The 0.5 and the reason are the same for all detections built here, so a plan can't get its order
// from them.
Detection detection(DetectionKind kind, Tool tool, std::string text) {
    return Detection(kind, tool, 0.5, "because", std::move(text));
}

TEST(ServicesRequests, PlanInspectTakesTheBestAndSuggestsFromTheRunnerUp) {
    const Detection jwt = detection(DetectionKind::jwt, Tool::jwt, "a.b.c");
    const Detection base64 = detection(DetectionKind::base64, Tool::base64, "a.b.c");
    const Detection json = detection(DetectionKind::json, Tool::json, "{}");
    // Preconditions for the plans below: base64 has a legacy kind and semver has none. The first
    // also guards the dereference of legacy in the expected suggestion.
    ASSERT_TRUE(legacy(DetectionKind::base64));
    ASSERT_FALSE(legacy(DetectionKind::semver));
    const Detection semver = detection(DetectionKind::semver, Tool::semver, "1.2.3");

    EXPECT_EQ(planInspect({}), InspectPlan{});

    // Of four detections the first becomes the best, the next two become the others, and semver in
    // fourth place is dropped.
    const InspectPlan three = planInspect({jwt, base64, json, semver});
    EXPECT_EQ(three.best, jwt);
    EXPECT_EQ(three.others, (std::vector<Detection>{base64, json}));
    EXPECT_EQ(three.suggestion, (ClipboardSuggestion{*legacy(DetectionKind::base64), Tool::base64, "a.b.c"}));

    // The suggestion looks at second place only. Semver has no legacy kind, so there is none, even
    // though base64 in third place has one.
    const InspectPlan noOlderKind = planInspect({jwt, semver, base64});
    EXPECT_EQ(noOlderKind.others.size(), 2u);
    EXPECT_EQ(noOlderKind.suggestion, std::nullopt);

    const InspectPlan alone = planInspect({jwt});
    EXPECT_TRUE(alone.others.empty());
    EXPECT_EQ(alone.suggestion, std::nullopt);
}

TEST(ServicesRequests, InspectRanksTheText) {
    EXPECT_EQ(inspect(R"({"a": [1, 2]})", now).best->tool, Tool::json);
    EXPECT_EQ(inspect("zq xv wk", now).best, std::nullopt);
    EXPECT_EQ(inspect(minifiedJSON(1'000'001), now).best, std::nullopt);
}

}  // namespace
}  // namespace tinkerdesk
