/*
 * Pins the built-in example recipes and the JSON form of a recipe. The examples are checked as
 * data and, for the email recipe, by running its steps through PipelineRunner. The JSON tests
 * write a recipe with toJSON, read it with recipeFromJSON and go through the ways reading can
 * fail. Reading a recipe is stricter than reading a step: a recipe needs all of its members, while
 * a step needs only its transform.
 */
#include "TinkerdeskKit/Transforms/Recipe.h"

#include <gtest/gtest.h>

#include <string>
#include <unordered_set>

#include "TinkerdeskKit/JSON/JSONParser.h"
#include "TinkerdeskKit/JSON/JSONWriter.h"
#include "TinkerdeskKit/Transforms/PipelineRunner.h"

namespace tinkerdesk {
namespace {

using namespace std::chrono;

const UUID recipeID = *UUID::parse("11111111-2222-4333-8444-555555555555");
const UUID stepID = *UUID::parse("E621E1F8-C36C-495A-93FC-0C247A3E6E5F");
// Midnight UTC on 1 January 2026. Tests add milliseconds to it to show that the written date is
// cut to whole seconds.
const Recipe::Clock::time_point newYear2026{seconds{1'767'225'600}};

// Bad text fails the test but does not stop it; the caller then decodes a default JSONValue.
JSONValue json(std::string_view text) {
    auto value = JSONTool::parse(text);
    EXPECT_TRUE(value.has_value()) << text;
    return value ? *value : JSONValue();
}

// Gives the raw transform names in step order, so one comparison covers which steps a recipe has
// and how they follow each other.
std::vector<std::string_view> transformsOf(const Recipe& recipe) {
    std::vector<std::string_view> names;
    for (const PipelineStep& step : recipe.steps) names.push_back(rawValue(step.transform));
    return names;
}

TEST(Recipe, Examples) {
    // Bound as a reference on purpose: the address comparison at the end would fail on a copy.
    const std::vector<Recipe>& examples = Recipe::examples();
    ASSERT_EQ(examples.size(), 3u);
    EXPECT_EQ(examples[0].name, "Base64 → JSON → ids");
    EXPECT_EQ(transformsOf(examples[0]), (std::vector<std::string_view>{"base64Decode", "jsonPretty", "jsonPath"}));
    EXPECT_EQ(examples[0].steps[0].argument, "");
    EXPECT_EQ(examples[0].steps[2].argument, "$..id");
    EXPECT_EQ(examples[1].name, "Gunzip API payload");
    EXPECT_EQ(transformsOf(examples[1]), (std::vector<std::string_view>{"gunzipBase64", "jsonPretty"}));
    EXPECT_EQ(examples[2].name, "Emails → sorted unique");
    EXPECT_EQ(transformsOf(examples[2]),
              (std::vector<std::string_view>{"regexExtract", "lower", "sortLines", "dedupeLines"}));
    EXPECT_EQ(examples[2].steps[0].argument, R"([\w.+-]+@[\w-]+(?:\.[\w-]+)+)");

    // One set takes the ids of recipes and steps together, so no id may occur twice anywhere in
    // the examples. insert() reports false for a repeated one.
    std::unordered_set<UUID> ids;
    for (const Recipe& recipe : examples) {
        EXPECT_EQ(recipe.created, newYear2026);
        EXPECT_TRUE(ids.insert(recipe.id).second);
        for (const PipelineStep& step : recipe.steps) {
            EXPECT_TRUE(ids.insert(step.id).second);
            EXPECT_EQ(step.argument2, "");
        }
    }
    // Fixed ids: a launch that finds the examples in its recipes file finds
    // the very recipes and steps it starts its working pipeline from.
    EXPECT_EQ(examples[0].id.uuidString(), "6F0B3C2E-8D41-4A7B-9E15-2C5D7A100001");
    EXPECT_EQ(examples[2].steps[3].id.uuidString(), "6F0B3C2E-8D41-4A7B-9E15-2C5D7A130004");
    // Made once: a second look gives the same recipes with the same ids.
    EXPECT_EQ(Recipe::examples(), examples);
    EXPECT_EQ(&Recipe::examples(), &examples);
}

// The domain ends at a label: a sentence's full stop, a trailing dot or a
// run of dots is no part of an address.
TEST(Recipe, EmailsExampleLeavesTrailingDotsOut) {
    const Recipe& emails = Recipe::examples()[2];
    const struct {
        std::string text, expected;
    } cases[] = {
        {"Write to alice@example.org. Or to Alice@Example.org!", "alice@example.org"},
        {"bob@mail.example.co.uk.\ncc: x.y+tag@sub-domain.example.com...", "bob@mail.example.co.uk\nx.y+tag@sub-domain.example.com"},
        {"not@an-address. but c@d.io", "c@d.io"},
    };
    for (const auto& c : cases) {
        // The run is given a fixed time, so it does not depend on the clock of the machine.
        const PipelineRun run = PipelineRunner::run(emails.steps, c.text, newYear2026, 1'000'000);
        ASSERT_FALSE(run.failedStep) << c.text;
        EXPECT_EQ(run.output(), c.expected) << c.text;
    }
}

TEST(Recipe, WrittenForm) {
    // No first argument is given, so the step takes jq's default, and the written form must spell
    // out ".[]" rather than leave it to the reader. The 750 milliseconds are cut off, not rounded
    // up to the next second.
    const Recipe recipe(recipeID, "Tidy", {PipelineStep(stepID, TransformID::jq, std::nullopt, "-c")},
                        newYear2026 + milliseconds{750});
    EXPECT_EQ(JSONTool::serialize(toJSON(recipe), false, JSONIndent::twoSpaces, true),
              R"({"created":"2026-01-01T00:00:00Z","id":"11111111-2222-4333-8444-555555555555","name":"Tidy",)"
              R"("steps":[{"argument":".[]","argument2":"-c","id":"E621E1F8-C36C-495A-93FC-0C247A3E6E5F",)"
              R"("transform":"jq"}]})");
}

TEST(Recipe, RoundTripKeepsEverythingButFractionsOfSeconds) {
    // An empty name is valid and must not read as a missing one. With 999 milliseconds, rounding
    // instead of cutting would show up as 00:00:01.
    const Recipe recipe(recipeID, "",
                        {PipelineStep(stepID, TransformID::regexReplace, R"((\w+)@(\w+))", "$2"),
                         PipelineStep(UUID::random(), TransformID::sortLines)},
                        newYear2026 + milliseconds{999});
    const auto decoded = recipeFromJSON(json(JSONTool::serialize(toJSON(recipe), true)));
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(decoded->id, recipe.id);
    EXPECT_EQ(decoded->name, "");
    EXPECT_EQ(decoded->steps, recipe.steps);
    EXPECT_EQ(decoded->created, newYear2026);

    // With a whole-second date nothing is lost, so the entire recipe compares equal, here without
    // going through text.
    Recipe whole = recipe;
    whole.created = newYear2026;
    EXPECT_EQ(*recipeFromJSON(toJSON(whole)), whole);
}

TEST(Recipe, ReadingFailures) {
    using Kind = PipelineDecodingError::Kind;
    // Four valid members to build the cases from. Nearly every row leaves out or replaces just
    // one, so the expected error can only come from that one.
    const std::string id = R"("id":"11111111-2222-4333-8444-555555555555")";
    const std::string name = R"("name":"n")";
    const std::string steps = R"("steps":[{"transform":"md5"}])";
    const std::string created = R"("created":"2026-01-01T00:00:00Z")";
    // Joins the given members into an object. The text holds only "{" before the first member, so
    // its size is 1 and no comma is put there; every later member gets one.
    const auto object = [](std::initializer_list<std::string> members) {
        std::string text = "{";
        for (const std::string& m : members) text += (text.size() > 1 ? "," : "") + m;
        return text + "}";
    };
    const struct {
        std::string text;
        Kind kind;
        std::string_view path;
    } cases[] = {
        {object({name, steps, created}), Kind::keyNotFound, "id"},
        {object({R"("id":"nope")", name, steps, created}), Kind::dataCorrupted, "id"},
        {object({R"("id":5)", name, steps, created}), Kind::typeMismatch, "id"},
        {object({id, steps, created}), Kind::keyNotFound, "name"},
        {object({id, R"("name":null)", steps, created}), Kind::typeMismatch, "name"},
        {object({id, name, created}), Kind::keyNotFound, "steps"},
        {object({id, name, R"("steps":{})", created}), Kind::typeMismatch, "steps"},
        // One unreadable step spoils the recipe.
        {object({id, name, R"("steps":[{"transform":"md5"},{"transform":"sha3"}])", created}), Kind::dataCorrupted,
         "steps.1.transform"},
        {object({id, name, R"("steps":[{"transform":"md5"},7])", created}), Kind::typeMismatch, "steps.1"},
        {object({id, name, steps}), Kind::keyNotFound, "created"},
        {object({id, name, steps, R"("created":"2026-01-01T00:00:00.250Z")"}), Kind::dataCorrupted, "created"},
        {object({id, name, steps, R"("created":"01/01/2026")"}), Kind::dataCorrupted, "created"},
        {object({id, name, steps, R"("created":788918400)"}), Kind::typeMismatch, "created"},
        // Beyond what the clock can hold.
        {object({id, name, steps, R"("created":"9999-12-31T23:59:59Z")"}), Kind::dataCorrupted, "created"},
        {"[]", Kind::typeMismatch, ""},
    };
    // A missing member is not found, one of another JSON type is a mismatch, and one of the right
    // type with unusable content is corrupted. An id of "nope" is an error here, whereas a step
    // would get a new id. Errors inside a step carry its index, as in "steps.1.transform".
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto recipe = recipeFromJSON(json(c.text));
        ASSERT_FALSE(recipe.has_value());
        EXPECT_EQ(recipe.error().kind, c.kind);
        EXPECT_EQ(recipe.error().codingPath, c.path);
    }
    // The message of the failing step reaches the caller unchanged; only the path grows on the way
    // up.
    EXPECT_EQ(recipeFromJSON(json(object({id, name, R"("steps":[{"transform":"sha3"}])", created})))
                  .error()
                  .message,
              "Unknown transform sha3");
    // Unknown members are ignored, so a recipe with additional data stays readable.
    EXPECT_TRUE(recipeFromJSON(json(object({id, name, steps, created, R"("extra":true)"}))).has_value());
}

TEST(Recipe, EqualityAndHashCoverEveryField) {
    const Recipe base(recipeID, "a", {PipelineStep(stepID, TransformID::md5)}, newYear2026);
    Recipe otherID = base;
    otherID.id = UUID::random();
    Recipe otherName = base;
    otherName.name = "b";
    Recipe otherSteps = base;
    // The added step repeats the id of the first one; the recipes differ because the whole step
    // lists are compared.
    otherSteps.steps.push_back(PipelineStep(stepID, TransformID::sha1));
    Recipe otherDate = base;
    otherDate.created += seconds{1};
    const std::unordered_set<Recipe> set = {base, otherID, otherName, otherSteps, otherDate, base};
    // Six recipes go in and the second base is dropped as a duplicate. A field left out of the
    // comparison, such as the date that differs by one second, would bring the count down to four.
    EXPECT_EQ(set.size(), 5u);
}

}  // namespace
}  // namespace tinkerdesk
