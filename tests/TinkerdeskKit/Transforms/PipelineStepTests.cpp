/*
 * Pins how a pipeline step is built, summarised, written to JSON, read back and compared. Most
 * tests run a local table of cases through one loop, so a new case is usually one more row.
 * Reading goes from text through json() into pipelineStepFromJSON, which answers with a step or
 * with an error holding a kind, a path and a message. The shared fixedID makes ids predictable
 * where a test compares them or their text.
 */
#include "TinkerdeskKit/Transforms/PipelineStep.h"

#include <gtest/gtest.h>

#include <string>
#include <unordered_set>

#include "TinkerdeskKit/JSON/JSONParser.h"
#include "TinkerdeskKit/JSON/JSONWriter.h"

namespace tinkerdesk {
namespace {

// Dereferenced without a check while the statics are set up, so the literal must stay a readable
// UUID. Its upper-case spelling is also the one expected in written JSON.
const UUID fixedID = *UUID::parse("E621E1F8-C36C-495A-93FC-0C247A3E6E5F");

// A parse failure is recorded without ending the test: the caller goes on with a default
// JSONValue, and the offending text is in the failure message.
JSONValue json(std::string_view text) {
    auto value = JSONTool::parse(text);
    EXPECT_TRUE(value.has_value()) << text;
    return value ? *value : JSONValue();
}

TEST(PipelineStep, NewStepTakesTheDefaultArgumentOnlyWhenGivenNone) {
    const struct {
        TransformID transform;
        // Optional, so that a row can tell "not given" from "given as empty": jq takes ".[]" for
        // the first and keeps "" for the second.
        std::optional<std::string> argument;
        std::string_view expected;
    } cases[] = {
        {TransformID::jq, std::nullopt, ".[]"},
        {TransformID::jsonPath, std::nullopt, "$..id"},
        {TransformID::prefixLines, std::nullopt, "- "},
        {TransformID::replaceText, std::nullopt, ""},
        {TransformID::jq, std::string(), ""},  // explicitly empty stays empty
        {TransformID::jsonPath, std::string("$.a"), "$.a"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(rawValue(c.transform)));
        // The second argument is "x" in every row, to show that filling in the first one leaves it
        // alone.
        const PipelineStep step(fixedID, c.transform, c.argument, "x");
        EXPECT_EQ(step.argument, c.expected);
        EXPECT_EQ(step.argument2, "x");
    }
}

// The argument follows the title after " · " only when there is one and the transform shows it: jq
// with "" gives the bare title, and so does jsonPretty although "left over" is stored.
TEST(PipelineStep, Summary) {
    const struct {
        TransformID transform;
        std::string argument;
        std::string argument2;
        std::string_view expected;
    } cases[] = {
        {TransformID::regexExtract, R"(\b\d+\b)", "", R"(Regex Extract Matches · \b\d+\b)"},
        {TransformID::jq, "", "-r", "jq Filter"},
        {TransformID::jsonPretty, "left over", "", "Format JSON"},
        {TransformID::regexReplace, "(a)", "[$1]", "Regex Replace · (a)"},  // never the second argument
        {TransformID::prefixLines, "- ", "", "Prefix Each Line · - "},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PipelineStep(fixedID, c.transform, c.argument, c.argument2).summary(), c.expected);
    }
}

// The arguments hold backslashes, quotes, a line break and a non-ASCII character, so both escaping
// and UTF-8 have to survive. Equality includes the id, so the random ids must come back as well.
TEST(PipelineStep, WrittenStepReadsBackEqual) {
    const PipelineStep steps[] = {
        PipelineStep(fixedID, TransformID::regexReplace, R"((\w+)@(\w+))", "$2 at \"$1\"\n"),
        PipelineStep(UUID::random(), TransformID::md5),
        PipelineStep(UUID::random(), TransformID::script, "Tidy ✨", ""),
    };
    for (const PipelineStep& step : steps) {
        // Through the text as well, as files carry it.
        const JSONValue reread = json(JSONTool::serialize(toJSON(step), true));
        const auto decoded = pipelineStepFromJSON(reread);
        ASSERT_TRUE(decoded.has_value());
        EXPECT_EQ(*decoded, step);
    }
}

TEST(PipelineStep, WritesAllFourKeys) {
    // The empty argument is passed outright, which keeps the expected text independent of any
    // default. The keys stand in alphabetical order, and empty strings are written rather than
    // left out.
    EXPECT_EQ(JSONTool::serialize(toJSON(PipelineStep(fixedID, TransformID::md5, std::string())), false),
              R"({"argument":"","argument2":"","id":"E621E1F8-C36C-495A-93FC-0C247A3E6E5F","transform":"md5"})");
}

// Only "transform" is required. Another field that is missing or of the wrong type falls back
// instead of failing: "argument":5 reads as "", and an unreadable id is replaced by a new one.
// Lower-case ids are accepted, ids in braces are not.
TEST(PipelineStep, LenientFieldsOnReading) {
    const struct {
        std::string_view text;
        TransformID transform;
        std::string_view argument;
        std::string_view argument2;
        bool keepsID;
    } cases[] = {
        {R"({"transform":"sha256"})", TransformID::sha256, "", "", false},
        {R"({"id":"not a uuid","transform":"md5","argument":5})", TransformID::md5, "", "", false},
        // No default argument fills a missing key: the step was saved without one.
        {R"({"id":"E621E1F8-C36C-495A-93FC-0C247A3E6E5F","transform":"prefixLines"})", TransformID::prefixLines, "", "",
         true},
        {R"({"id":"e621e1f8-c36c-495a-93fc-0c247a3e6e5f","transform":"jq","argument":".a","argument2":null,"x":1})",
         TransformID::jq, ".a", "", true},
        {R"({"id":7,"transform":"jq","argument":[],"argument2":"-c"})", TransformID::jq, "", "-c", false},
        {R"({"id":"{E621E1F8-C36C-495A-93FC-0C247A3E6E5F}","transform":"md5"})", TransformID::md5, "", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text));
        const auto step = pipelineStepFromJSON(json(c.text));
        ASSERT_TRUE(step.has_value());
        EXPECT_EQ(step->transform, c.transform);
        EXPECT_EQ(step->argument, c.argument);
        EXPECT_EQ(step->argument2, c.argument2);
        EXPECT_EQ(step->id == fixedID, c.keepsID);
        // A replaced id must be a real one, not the default-constructed UUID.
        EXPECT_NE(step->id, UUID());
    }
}

TEST(PipelineStep, NewIDsDifferFromStepToStep) {
    // One parsed value is decoded twice, so the differing ids can only come from the decoding
    // itself, not from the input.
    const JSONValue value = json(R"({"transform":"sha256"})");
    EXPECT_NE(pipelineStepFromJSON(value)->id, pipelineStepFromJSON(value)->id);
}

// An unknown name is corrupted data, an absent key is not found, and a value of another JSON type,
// null included, is a type mismatch. When the root is no object, the path is empty.
TEST(PipelineStep, ReadingFailures) {
    using Kind = PipelineDecodingError::Kind;
    const struct {
        std::string_view text;
        Kind kind;
        std::string_view path;
        std::string_view message;
    } cases[] = {
        {R"({"transform":"sha3"})", Kind::dataCorrupted, "transform", "Unknown transform sha3"},
        {R"({"transform":"JQ"})", Kind::dataCorrupted, "transform", "Unknown transform JQ"},
        {R"({"transform":""})", Kind::dataCorrupted, "transform", "Unknown transform "},
        {R"({"argument":"x"})", Kind::keyNotFound, "transform", ""},
        {R"({"transform":5})", Kind::typeMismatch, "transform", ""},
        {R"({"transform":null})", Kind::typeMismatch, "transform", ""},
        {R"(["md5"])", Kind::typeMismatch, "", ""},
        {R"("md5")", Kind::typeMismatch, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text));
        const auto step = pipelineStepFromJSON(json(c.text));
        ASSERT_FALSE(step.has_value());
        EXPECT_EQ(step.error().kind, c.kind);
        EXPECT_EQ(step.error().codingPath, c.path);
        // An empty message in the table means "not compared", not "expected to be empty".
        if (!c.message.empty()) {
            EXPECT_EQ(step.error().message, c.message);
        }
    }
}

// Each copy differs from base in exactly one field. Six steps go into the set and the repeated
// base collapses, which leaves five; if equality ignored a field, that copy would merge with base
// too.
TEST(PipelineStep, EqualityAndHashCoverEveryField) {
    const PipelineStep base(fixedID, TransformID::regexReplace, "a", "b");
    PipelineStep otherID = base;
    otherID.id = UUID::random();
    PipelineStep otherTransform = base;
    otherTransform.transform = TransformID::regexList;
    PipelineStep otherArgument = base;
    otherArgument.argument = "c";
    PipelineStep otherArgument2 = base;
    otherArgument2.argument2 = "c";

    const std::unordered_set<PipelineStep> set = {base, otherID, otherTransform, otherArgument, otherArgument2, base};
    EXPECT_EQ(set.size(), 5u);
    EXPECT_EQ(PipelineStep(base), base);
    // Equal steps must hash alike, or an unordered_set could hold both and miss lookups.
    EXPECT_EQ(std::hash<PipelineStep>{}(PipelineStep(base)), std::hash<PipelineStep>{}(base));
}

}  // namespace
}  // namespace tinkerdesk
