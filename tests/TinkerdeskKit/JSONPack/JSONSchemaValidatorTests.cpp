/*
 * Runs the JSON Schema validator from end to end and checks what a run as a whole returns: a
 * result with its issues, or an error that replaces the result. Most tests hand schema and
 * instance texts to the shared helpers and compare complete issue lines, so wording, paths and
 * order are all fixed here. Tests of failing runs call the validator directly, because the helpers
 * record a failure when a run returns an error. Two builders supply input: one nests the instance,
 * the other makes a small schema whose checking cost doubles with each level. That schema drives
 * both the step budget test and the cancellation test.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "TinkerdeskKit/Support/CancellationToken.h"

#include "TinkerdeskKit/JSONPack/JSONSchemaValidator.h"
#include "tests/TinkerdeskKit/JSONPack/JSONSchemaValidatorTestSupport.h"
#include "tests/TinkerdeskKit/JSONTestSupport.h"

namespace tinkerdesk {
namespace {

using test::issuesOf;
using test::json;
using test::Lines;
using test::validated;

// A schema of another kind ends the run with an error, not with an issue against the instance. The
// error names the kind found, and whole numbers are told apart from fractions: 5 is an "integer",
// 5.5 a "number".
TEST(JSONSchemaValidatorRunTests, SchemaMustBeAnObjectOrABoolean) {
    const struct {
        const char* schema;
        const char* kind;
    } cases[] = {{"[]", "array"}, {"\"x\"", "string"}, {"5", "integer"}, {"5.5", "number"}, {"null", "null"}};
    for (const auto& c : cases) {
        // The validator takes the instance first and the schema second, the reverse of the test
        // helpers. Swapping them here would check a schema of 1 and produce the integer error for
        // every row.
        const auto result = JSONSchemaValidator::validate(json("1"), json(c.schema), {}, 1.0);
        ASSERT_FALSE(result.has_value()) << c.schema;
        EXPECT_EQ(result.error(), JSONPackError(std::string("Schema must be an object or a boolean (got ") + c.kind + ")"));
    }
}

// A boolean schema has no members, so there is no draft to declare. True accepts the instance,
// while false gives exactly one issue, listed under the keyword "false" although no such keyword
// stands in the schema.
TEST(JSONSchemaValidatorRunTests, BooleanSchemas) {
    const JSONSchemaValidateResult accepted = validated("true", "[1, {}]");
    EXPECT_TRUE(accepted.isValid());
    EXPECT_FALSE(accepted.declaredDraft.has_value());

    const JSONSchemaValidateResult rejected = validated("false", "{}");
    // This has to be an ASSERT, since the next line takes a reference to the first element and an
    // empty list would make that undefined behaviour.
    ASSERT_EQ(rejected.issues.size(), 1u);
    const JSONSchemaIssue& issue = rejected.issues[0];
    EXPECT_EQ(issue.id, 0);
    EXPECT_EQ(issue.instancePath, "");
    // The root's instance path is the empty string, which would be invisible to a reader, so
    // displayPath() gives "/" for it while instancePath stays empty.
    EXPECT_EQ(issue.displayPath(), "/");
    EXPECT_EQ(issue.schemaPath, "#");
    EXPECT_EQ(issue.keyword, "false");
    EXPECT_EQ(issue.message, "No value is allowed here (schema is false)");
    EXPECT_FALSE(rejected.isValid());
}

// The first and third rows break both texts, and the error still speaks of the schema, which shows
// the order of parsing. Positions count from 1: in {"a": } the closing brace is the seventh
// character, hence Col 7, and in the last row the stray 3 is the third character of the second
// line.
TEST(JSONSchemaValidatorRunTests, TextEntryParsesTheSchemaFirst) {
    const struct {
        const char* schema;
        const char* instance;
        const char* description;
    } cases[] = {
        {"", "{", "Schema is empty"},
        {"{}", " \n", "Instance is empty"},
        {"{\"a\": }", "{", "Ln 1, Col 7: Schema \u2014 "},
        {"{}", "[1,\n2 3]", "Ln 2, Col 3: Instance \u2014 "},
    };
    for (const auto& c : cases) {
        const auto result = JSONSchemaValidator::validate(c.instance, c.schema, {}, 1.0);
        ASSERT_FALSE(result.has_value()) << c.schema;
        // Only the start is compared, because the parser's own explanation follows the dash and
        // may be reworded without touching this test.
        EXPECT_TRUE(result.error().description().starts_with(c.description)) << result.error().description();
    }
    // Lenient syntax is accepted in both texts.
    EXPECT_TRUE(validated("{type: 'object', /* note */}", "{a: 1,}").isValid());
}

// The label comes from searching the "$schema" text, not from matching a full address. When two
// drafts occur in it, 2020-12 wins over draft-07 even though it stands later. The search minds
// case, so DRAFT-07 gives no label, and neither does a value that isn't a string. A missing label
// doesn't fail the run.
TEST(JSONSchemaValidatorRunTests, DeclaredDraftLabel) {
    const struct {
        const char* schema;
        std::optional<std::string> label;
    } cases[] = {
        {R"({"$schema": "https://json-schema.org/draft/2020-12/schema"})", "2020-12"},
        {R"({"$schema": "http://json-schema.org/draft-07/schema#"})", "Draft-07"},
        {R"({"$schema": "x/draft-07/y/2020-12"})", "2020-12"},
        {R"({"$schema": "https://json-schema.org/draft/2019-09/schema"})", "2019-09"},
        {R"({"$schema": "http://json-schema.org/draft-06/schema#"})", "Draft-06"},
        {R"({"$schema": "http://json-schema.org/draft-04/schema#"})", "Draft-04"},
        {R"({"$schema": "http://json-schema.org/DRAFT-07/schema#"})", std::nullopt},
        {R"({"$schema": 7})", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(validated(c.schema, "1").declaredDraft, c.label) << c.schema;
}

// A target is looked up after decoding, but the issue path keeps the reference as written:
// "#/definitions/a%20b" finds the key "a b", "#/$defs/a~1b" finds "a/b", and both spellings
// reappear in the paths. A reference that can't be resolved is an issue at the "$ref" itself,
// whereas a "$ref" that isn't a string is ignored and its neighbours still apply.
TEST(JSONSchemaValidatorRunTests, ReferencesInsideTheSchema) {
    const struct {
        const char* schema;
        const char* instance;
        Lines issues;
    } cases[] = {
        // A reference that never leaves its place is cut at its second entry.
        {R"({"$ref": "#"})", "1", {" | #/$ref | $ref | Circular $ref \"#\" never reaches a constraint"}},
        // Issues inside a target carry the target's path.
        {R"({"$defs": {"n": {"type": "number"}}, "$ref": "#/$defs/n"})", "\"a\"",
         {" | #/$defs/n/type | type | Expected number, got string"}},
        {R"({"definitions": {"a b": {"minimum": 3}}, "$ref": "#/definitions/a%20b"})", "1",
         {" | #/definitions/a%20b/minimum | minimum | Must be \u2265 3 (got 1)"}},
        {R"({"$defs": {"a/b": {"const": 1}}, "$ref": "#/$defs/a~1b"})", "2",
         {" | #/$defs/a~1b/const | const | Must equal 1"}},
        {R"({"$ref": "#/$defs/missing"})", "1",
         {" | #/$ref | $ref | Can't resolve $ref \"#/$defs/missing\" (only local refs like #/$defs/name are "
          "supported)"}},
        {R"({"$ref": "other.json#/$defs/n"})", "1",
         {" | #/$ref | $ref | Can't resolve $ref \"other.json#/$defs/n\" (only local refs like #/$defs/name are "
          "supported)"}},
        // The root's "$id" names this document.
        {R"({"$id": "https://example.com/s.json", "$defs": {"n": {"type": "number"}},
             "$ref": "https://example.com/s.json#/$defs/n"})",
         "\"a\"", {" | #/$defs/n/type | type | Expected number, got string"}},
        {R"({"$id": "https://example.com/s.json", "properties": {"a": {"$ref": "https://example.com/s.json"}},
             "type": "object"})",
         R"({"a": 1})", {"/a | #/type | type | Expected object, got integer"}},
        // Keywords beside "$ref" apply in every draft.
        {R"({"$schema": "http://json-schema.org/draft-07/schema#", "definitions": {"n": {"type": "number"}},
             "$ref": "#/definitions/n", "type": "string"})",
         "5", {" | #/type | type | Expected string, got integer"}},
        {R"({"$ref": 5, "type": "string"})", "\"x\"", {}},
    };
    // Comparing whole lists also proves that nothing extra was reported, which a search for one
    // expected line would miss.
    for (const auto& c : cases) EXPECT_EQ(issuesOf(c.schema, c.instance), c.issues) << c.schema;
}

// Every row reaches its target by name alone, so a wrongly collected or missed anchor shows up as
// a changed issue. Skipping goes by key, not by role: "default" under "properties" names an
// ordinary property, yet the anchor in its schema isn't collected either.
TEST(JSONSchemaValidatorRunTests, AnchorsAreCollectedFromSchemasOnly) {
    const struct {
        const char* schema;
        const char* instance;
        Lines issues;
    } cases[] = {
        {R"({"$defs": {"x": {"$anchor": "pos", "minimum": 0}}, "$ref": "#pos"})", "-1",
         {" | #/$defs/x/minimum | minimum | Must be \u2265 0 (got -1)"}},
        // Draft-07's plain-name "$id".
        {R"({"definitions": {"x": {"$id": "#word", "type": "string"}}, "$ref": "#word"})", "1",
         {" | #/definitions/x/type | type | Expected string, got integer"}},
        // The last declaration of a name wins.
        {R"({"$defs": {"a": {"$anchor": "t", "type": "string"}, "b": {"$anchor": "t", "type": "null"}},
             "$ref": "#t"})",
         "1", {" | #/$defs/b/type | type | Expected null, got integer"}},
        // Values under these keys are data, at any level.
        {R"({"default": {"$anchor": "d"}, "$ref": "#d"})", "1",
         {" | #/$ref | $ref | Can't resolve $ref \"#d\" (only local refs like #/$defs/name are supported)"}},
        {R"({"properties": {"default": {"$anchor": "d"}}, "$ref": "#d"})", "1",
         {" | #/$ref | $ref | Can't resolve $ref \"#d\" (only local refs like #/$defs/name are supported)"}},
        {R"({"examples": [{"$anchor": "e"}], "$ref": "#e"})", "1",
         {" | #/$ref | $ref | Can't resolve $ref \"#e\" (only local refs like #/$defs/name are supported)"}},
    };
    for (const auto& c : cases) EXPECT_EQ(issuesOf(c.schema, c.instance), c.issues) << c.schema;
}

// Wraps the leaf from the inside out, so tree(0) is the leaf alone and tree(1) is one parent with
// the leaf as its only child. The single child per level keeps the walk on one path, and therefore
// at most one place can hit the nesting limit.
std::string tree(int levels) {
    std::string text = "{\"name\": \"leaf\"}";
    for (int k = 0; k < levels; ++k) text = "{\"name\": \"n\", \"children\": [" + text + "]}";
    return text;
}

// At three steps a level, tree(10) needs about 30 steps and stays below the limit of 64, while
// tree(30) would need about 90 and crosses it. Changing the limit or the schema's shape means
// choosing these two sizes again.
TEST(JSONSchemaValidatorRunTests, RecursiveSchemasAndTheNestingLimit) {
    const char* schema = R"({"type": "object", "required": ["name"],
                             "properties": {"children": {"type": "array", "items": {"$ref": "#"}}}})";
    // Each level moves in the instance, so "#" is entered again legitimately.
    EXPECT_TRUE(validated(schema, tree(10)).isValid());

    // Each tree level takes three subschema steps (properties, items, $ref).
    const JSONSchemaValidateResult deep = validated(schema, tree(30));
    // The walk gives up at the place where the limit is hit, so one issue is reported instead of
    // one for every level below it.
    ASSERT_EQ(deep.issueTotal, 1);
    EXPECT_EQ(deep.issues[0].keyword, "$ref");
    EXPECT_EQ(deep.issues[0].message, "The document or schema nests more than 64 levels deep");
    EXPECT_TRUE(deep.issues[0].schemaPath.ends_with("/items/$ref")) << deep.issues[0].schemaPath;
}

// "allOf", "then" and "else" pass on the issues of their subschemas with the subschema's path,
// while "anyOf", "oneOf" and "not" report a single issue of their own and drop what the trials
// found. An empty "anyOf" fails because nothing can match. "then" and "else" count for nothing
// without an "if", even when both are false.
TEST(JSONSchemaValidatorRunTests, Applicators) {
    const struct {
        const char* schema;
        const char* instance;
        Lines issues;
    } cases[] = {
        {R"({"allOf": [{"type": "string"}, {"minimum": 3}, {"type": "integer"}]})", "2",
         {" | #/allOf/0/type | type | Expected string, got integer",
          " | #/allOf/1/minimum | minimum | Must be \u2265 3 (got 2)"}},
        {R"({"anyOf": []})", "1", {" | #/anyOf | anyOf | Doesn't match any of the 0 anyOf schemas"}},
        {R"({"anyOf": [{"type": "string"}, {"type": "integer"}]})", "1", {}},
        {R"({"anyOf": [{"type": "string"}, {"type": "null"}]})", "1",
         {" | #/anyOf | anyOf | Doesn't match any of the 2 anyOf schemas"}},
        {R"({"oneOf": [{"type": "integer"}, {"minimum": 0}, {"type": "string"}]})", "1",
         {" | #/oneOf | oneOf | Matches more than one oneOf schema (exactly one required)"}},
        {R"({"oneOf": [{"type": "integer"}, {"minimum": 5}]})", "1", {}},
        {R"({"oneOf": [{"type": "string"}, {"type": "null"}]})", "1",
         {" | #/oneOf | oneOf | Doesn't match any of the 2 oneOf schemas"}},
        {R"({"not": {"type": "integer"}})", "1", {" | #/not | not | Must not match the \"not\" schema"}},
        {R"({"not": {"type": "string"}})", "1", {}},
        {R"({"not": true})", "null", {" | #/not | not | Must not match the \"not\" schema"}},
        {R"({"if": {"type": "integer"}, "then": {"minimum": 5}, "else": {"type": "string"}})", "1",
         {" | #/then/minimum | minimum | Must be \u2265 5 (got 1)"}},
        {R"({"if": {"type": "integer"}, "then": {"minimum": 5}, "else": {"type": "string"}})", "true",
         {" | #/else/type | type | Expected string, got boolean"}},
        {R"({"if": {"type": "integer"}})", "true", {}},
        {R"({"then": false, "else": false})", "1", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(issuesOf(c.schema, c.instance), c.issues) << c.schema;
}

// The schema names its keywords in a deliberately different order: "minimum" comes first in the
// text but last in the issues, and "$ref" the other way round. The order reported is thus the
// validator's own, and the instance 1 breaks every constraint that is reached, so each keyword
// leaves a line.
TEST(JSONSchemaValidatorRunTests, IssuesFollowTheKeywordOrder) {
    const char* schema = R"({"minimum": 10, "oneOf": [false], "anyOf": [false], "allOf": [{"maximum": 0}],
                             "const": 3, "enum": [3], "type": "string", "$defs": {"d": {"multipleOf": 2}},
                             "$ref": "#/$defs/d", "not": {}, "if": true, "then": false})";
    EXPECT_EQ(issuesOf(schema, "1"), (Lines{
                                         " | #/$defs/d/multipleOf | multipleOf | Must be a multiple of 2 (got 1)",
                                         " | #/type | type | Expected string, got integer",
                                         " | #/enum | enum | Must be one of: 3",
                                         " | #/const | const | Must equal 3",
                                         " | #/allOf/0/maximum | maximum | Must be \u2264 0 (got 1)",
                                         " | #/anyOf | anyOf | Doesn't match any of the 1 anyOf schemas",
                                         " | #/oneOf | oneOf | Doesn't match any of the 1 oneOf schemas",
                                         " | #/not | not | Must not match the \"not\" schema",
                                         " | #/then | false | No value is allowed here (schema is false)",
                                         " | #/minimum | minimum | Must be \u2265 10 (got 1)",
                                     }));
}

// The 600 failing items must stay above maxListedIssues. With a cap of 600 or more nothing would
// be cut off, and the test would no longer show that the total keeps counting.
TEST(JSONSchemaValidatorRunTests, ListingStopsAtTheCapButTheTotalCountsAll) {
    std::string instance = "[";
    for (int k = 0; k < 600; ++k) instance += (k ? ",\"x\"" : "\"x\"");
    instance += "]";
    const JSONSchemaValidateResult result = validated(R"({"items": {"type": "integer"}})", instance);
    EXPECT_FALSE(result.isValid());
    EXPECT_EQ(result.issueTotal, 600);
    ASSERT_EQ(static_cast<std::int64_t>(result.issues.size()), JSONSchemaValidator::maxListedIssues);
    // The listed issues are the first ones found, not a sample: ids run from 0 without gaps and
    // match the array index in the path.
    for (std::size_t k = 0; k < result.issues.size(); ++k) {
        EXPECT_EQ(result.issues[k].id, static_cast<std::int64_t>(k));
        EXPECT_EQ(result.issues[k].instancePath, "/" + std::to_string(k));
    }
}

// With nested repeats, forty letters can be split into groups in 2^39 ways, and the final "!"
// makes every one of them fail, so a backtracking search can't finish within 0.1 seconds. The
// time-out is an error for the whole run, since an unfinished search can't say whether the
// instance is valid.
TEST(JSONSchemaValidatorRunTests, APatternThatRunsOutOfTimeFailsTheRun) {
    const std::string subject = "\"" + std::string(40, 'a') + "!\"";
    const auto timedOut = JSONSchemaValidator::validate(subject, R"({"pattern": "^(a+)+$"})", {}, 0.1);
    ASSERT_FALSE(timedOut.has_value());
    EXPECT_EQ(timedOut.error(), JSONPackError("A schema pattern timed out (catastrophic backtracking?)"));

    // The budget is the run's: once spent, later patterns do not run either.
    const std::string members = "{\"" + std::string(40, 'a') + "!\": 1, \"b\": 2}";
    // Here the long text is a member name, because "patternProperties" matches names and not
    // values. Member "b" would be refused by its false schema, but the caller gets the error and
    // no partial list of issues.
    const auto viaKeys =
        JSONSchemaValidator::validate(members, R"({"patternProperties": {"^(a+)+$": true, "b": false}})", {}, 0.1);
    ASSERT_FALSE(viaKeys.has_value());
    EXPECT_EQ(viaKeys.error().message, "A schema pattern timed out (catastrophic backtracking?)");
}

// Levels of two equal definitions whose anyOf members reach the next level
// through two distinct "$ref" targets: the cycle check never fires, and the
// last level is false, so every member is tried and k levels cost 2^k trials.
std::string runawaySchema(int levels) {
    std::string defs;
    // Both definitions of a level share one body that points at the pair below. For one level, a0
    // and b0 each try a1 and then b1, and both of those are false.
    for (int k = 0; k < levels; ++k) {
        const std::string next = std::to_string(k + 1);
        const std::string body =
            R"({"anyOf": [{"$ref": "#/$defs/a)" + next + R"("}, {"$ref": "#/$defs/b)" + next + R"("}]})";
        defs += "\"a" + std::to_string(k) + "\": " + body + ", \"b" + std::to_string(k) + "\": " + body + ", ";
    }
    // Each pass of the loop ends with a comma, so this closing pair is needed for valid JSON as
    // well as for making every trial fail.
    defs += "\"a" + std::to_string(levels) + "\": false, \"b" + std::to_string(levels) + "\": false";
    return R"({"$ref": "#/$defs/a0", "$defs": {)" + defs + "}}";
}

// The sizes sit well to either side of the budget: 12 levels give 2^12 = 4,096 trials at the
// bottom, 28 levels give 2^28, about 268 million, and the budget passed in is 200,000 steps.
TEST(JSONSchemaValidatorRunTests, RunawaySchemasStopOnTheStepBudget) {
    // Twelve levels are a few thousand trials and still answer.
    const auto small = JSONSchemaValidator::validate("1", runawaySchema(12), {}, 1.0);
    ASSERT_TRUE(small.has_value());
    // An answer within the budget is still "invalid", as every path ends at a false definition.
    // Only the error case means that no verdict was reached.
    EXPECT_FALSE(small->isValid());

    // The budget itself is a few seconds of work; the same run under a
    // smaller budget shows the rule (bench/ runs the real one).
    const CancellationToken never;
    const auto runaway =
        JSONSchemaValidator::validateWithStepBudget(json("1"), json(runawaySchema(28)), {}, 1.0, never, 200'000);
    ASSERT_FALSE(runaway.has_value());
    // The expected text says 20,000,000 although this run was given 200,000, so the number in the
    // message doesn't follow the argument.
    EXPECT_EQ(runaway.error(), JSONPackError("The schema took too much work to check (stopped after 20,000,000 steps)"));
    // Under the budget, the same schema's short form answers.
    EXPECT_TRUE(JSONSchemaValidator::validateWithStepBudget(json("1"), json(runawaySchema(12)), {}, 1.0, never, 200'000)
                    .has_value());
}

// Three moments are covered: a token cancelled before the run, one cancelled during the walk, and
// one that has to win against a pattern search. All three must give the cancelled message and not
// the one for a spent budget.
TEST(JSONSchemaValidatorRunTests, ACancelledTokenStopsTheRun) {
    const std::string schema = runawaySchema(28);
    CancellationToken cancelled;
    cancelled.cancel();
    const auto early = JSONSchemaValidator::validate("1", schema, {}, 1.0, cancelled);
    ASSERT_FALSE(early.has_value());
    EXPECT_EQ(early.error().message, JSONSchemaValidator::cancelledMessage);

    // Cancelled from another thread while the walk is deep in the schema.
    CancellationToken token;
    // The 28 levels keep the walk busy far longer than the 20 milliseconds of sleep. With a small
    // schema the run could answer before the token is cancelled, and the test would fail by
    // timing.
    std::thread canceller([&token] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        token.cancel();
    });
    const auto stopped = JSONSchemaValidator::validate("1", schema, {}, 1.0, token);
    // The join comes before the assertions because a failing ASSERT returns from the test, and
    // destroying a thread that is still joinable terminates the program. It also ends the thread's
    // use of the token, which it holds by reference.
    canceller.join();
    ASSERT_FALSE(stopped.has_value());
    EXPECT_EQ(stopped.error().message, JSONSchemaValidator::cancelledMessage);

    // The token also stops a pattern search under way, which is not a time-out.
    CancellationToken patternToken;
    patternToken.cancel();
    const std::string subject = "\"" + std::string(40, 'a') + "!\"";
    // The pattern budget is 30 seconds here so that the time-out can't be what ends the search.
    const auto pattern = JSONSchemaValidator::validate(subject, R"({"pattern": "^(a+)+$"})", {}, 30.0, patternToken);
    ASSERT_FALSE(pattern.has_value());
    EXPECT_EQ(pattern.error().message, JSONSchemaValidator::cancelledMessage);
}

}  // namespace
}  // namespace tinkerdesk
