// Array and object keywords of the schema validator.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TinkerdeskKit/JSONPack/JSONSchemaValidator.h"
#include "tests/TinkerdeskKit/JSONPack/JSONSchemaValidatorTestSupport.h"

namespace tinkerdesk {
namespace {

using test::issuesOf;
using test::Lines;

// An empty list means that no issue is expected. The instance path of the root is the empty
// string, which is why many expected lines start with a space before the first bar.
struct Case {
    const char* schema;
    const char* instance;
    Lines issues;  // "instancePath | schemaPath | keyword | message"
};

void expectIssues(const std::vector<Case>& cases) {
    // A failure here points at this shared line, so the schema and instance are printed to tell
    // which case it was. EXPECT lets the remaining cases run.
    for (const Case& c : cases) EXPECT_EQ(issuesOf(c.schema, c.instance), c.issues) << c.schema << " / " << c.instance;
}

TEST(JSONSchemaValidatorArrayTests, SizeAndUniqueness) {
    // The noun in a message follows the limit, not the count found: "at most 1 item (got 2)". A
    // keyword with an unusable value, such as a string or a negative limit, is ignored without an
    // issue. Uniqueness compares by value: 1.0 equals 1, so index 2 duplicates item 0, and the
    // second 2 at index 3 goes unreported. Objects are equal whatever their member order, while 1,
    // "1" and [1] stay distinct.
    expectIssues({
        {R"({"minItems": 1})", "[]", {" | #/minItems | minItems | Must have at least 1 item (got 0)"}},
        {R"({"minItems": 2})", "[1]", {" | #/minItems | minItems | Must have at least 2 items (got 1)"}},
        {R"({"maxItems": 2})", "[1, 2, 3]", {" | #/maxItems | maxItems | Must have at most 2 items (got 3)"}},
        {R"({"maxItems": 1})", "[1, 2]", {" | #/maxItems | maxItems | Must have at most 1 item (got 2)"}},
        {R"({"maxItems": "1", "minItems": -1})", "[1, 2]", {}},
        // Only the first duplicate is reported, against the earliest equal item.
        {R"({"uniqueItems": true})", "[1, 2, 1.0, 2]", {"/2 | #/uniqueItems | uniqueItems | Duplicate of item 0"}},
        {R"({"uniqueItems": true})", R"([{"a": 1, "b": 2}, {"b": 2, "a": 1}])",
         {"/1 | #/uniqueItems | uniqueItems | Duplicate of item 0"}},
        {R"({"uniqueItems": true})", R"([1, "1", [1], {"1": 1}, true, null])", {}},
        {R"({"uniqueItems": "yes"})", "[1, 1]", {}},
        {R"({"uniqueItems": false})", "[1, 1]", {}},
    });
}

TEST(JSONSchemaValidatorArrayTests, PositionalAndRemainingItems) {
    // The number in "only 2" is the count of positional schemas. With two of them and four
    // elements, index 2 is reported and index 3 is not, so a false schema for the rest gives one
    // issue per array. An array in "items" takes over from "prefixItems", which is why the two
    // false entries there reject nothing. A "prefixItems" that is no array counts as zero
    // positions, so "items" applies from index 0.
    expectIssues({
        {R"({"prefixItems": [{}, {}], "items": false})", "[1, 2, 3, 4]",
         {"/2 | #/items | items | No item is allowed at index 2 (only 2)"}},
        {R"({"prefixItems": [{"type": "integer"}, {"type": "string"}]})", R"([1, 2, 3])",
         {"/1 | #/prefixItems/1/type | type | Expected string, got integer"}},
        // Draft-07's tuple form.
        {R"({"items": [{}], "additionalItems": false})", "[1, 2]",
         {"/1 | #/additionalItems | additionalItems | No item is allowed at index 1 (only 1)"}},
        {R"({"items": [{"type": "string"}], "additionalItems": {"type": "string"}})", R"([1, 2])",
         {"/0 | #/items/0/type | type | Expected string, got integer",
          "/1 | #/additionalItems/type | type | Expected string, got integer"}},
        {R"({"items": [{}], "prefixItems": [false, false]})", "[1, 2]", {}},
        // A single "items" schema applies to every element; "additionalItems" is then ignored.
        {R"({"items": {"type": "integer"}, "additionalItems": false})", R"([1, "a", null])",
         {"/1 | #/items/type | type | Expected integer, got string",
          "/2 | #/items/type | type | Expected integer, got null"}},
        {R"({"prefixItems": "x", "items": false})", "[1]", {"/0 | #/items | items | No item is allowed at index 0 (only 0)"}},
        {R"({"prefixItems": [true]})", "[1, 2]", {}},
    });
}

TEST(JSONSchemaValidatorArrayTests, Contains) {
    // Without "minContains" one match is needed, and a minimum of 0 lets an empty array pass. Too
    // few matches are reported under "contains" even when "minContains" set the number, too many
    // under "maxContains". Zero matches have a message of their own, and both limits mean nothing
    // without "contains".
    expectIssues({
        {R"({"contains": {}})", "[]", {" | #/contains | contains | No item matches the \"contains\" schema"}},
        {R"({"contains": {}, "minContains": 0})", "[]", {}},
        {R"({"contains": {"type": "integer"}, "minContains": 2})", R"([1, "a"])",
         {" | #/contains | contains | Only 1 item match \"contains\" (need 2)"}},
        {R"({"contains": {"type": "integer"}, "minContains": 3})", R"([1, 2, "a"])",
         {" | #/contains | contains | Only 2 items match \"contains\" (need 3)"}},
        {R"({"contains": {"type": "integer"}, "maxContains": 1})", "[1, 2, 3]",
         {" | #/maxContains | maxContains | 3 items match \"contains\" (at most 1 allowed)"}},
        {R"({"contains": {"type": "string"}, "minContains": 1})", "[1]",
         {" | #/contains | contains | No item matches the \"contains\" schema"}},
        {R"({"minContains": 5, "maxContains": 0})", "[1]", {}},
    });
}

// A pattern that cannot finish in time shows whether a trial reached it: a
// trial that stops before it leaves the run valid instead of timed out.
const char* const slowPattern = "^(a+)+$";

// The last argument of validate is the time budget. A run that exceeds it returns an error instead
// of a result, so the check below fails if the slow pattern was reached. The instance comes first
// in validate but second here.
JSONSchemaValidateResult withShortBudget(const std::string& schema, const std::string& instance) {
    auto result = JSONSchemaValidator::validate(instance, schema, {}, 0.1);
    EXPECT_TRUE(result.has_value()) << schema << ": " << (result ? std::string() : result.error().message);
    return result ? *result : JSONSchemaValidateResult{};
}

// The final "!" keeps the pattern from matching, so a backtracking matcher tries the ways to split
// 40 letters into groups, 2^39 of them.
const std::string slowSubject = std::string(40, 'a') + "!";

TEST(JSONSchemaValidatorArrayTests, TrialsStopAtTheFirstFailingElement) {
    // The first element fails "items", so "contains" is never tried.
    const std::string schema = R"({"not": {"items": {"type": "string"}, "contains": {"pattern": ")" +
                               std::string(slowPattern) + R"("}}})";
    // The number 1 is not a string, so the schema under "not" fails and the run is valid. The slow
    // string at index 1 is what "contains" would have run the pattern on.
    EXPECT_TRUE(withShortBudget(schema, "[1, \"" + slowSubject + "\"]").isValid());
    // Nor is a later element once one has failed.
    const std::string items = R"({"anyOf": [{"items": {"pattern": ")" + std::string(slowPattern) +
                              R"(", "type": "string"}}, true]})";
    // Patterns apply only to strings, so the 1 at index 0 fails by "type" alone. That ends the
    // first branch before index 1, and the second branch, true, makes the run valid.
    EXPECT_TRUE(withShortBudget(items, "[1, \"" + slowSubject + "\"]").isValid());
}

TEST(JSONSchemaValidatorObjectTests, SizeAndRequired) {
    // Missing names give one issue each, in the order of the "required" list and with the same
    // schema path. A list entry that is not a string is skipped, and a "required" that is no array
    // is ignored.
    expectIssues({
        {R"({"minProperties": 1})", "{}",
         {" | #/minProperties | minProperties | Must have at least 1 property (got 0)"}},
        {R"({"maxProperties": 1})", R"({"a": 1, "b": 2, "c": 3})",
         {" | #/maxProperties | maxProperties | Must have at most 1 property (got 3)"}},
        {R"({"maxProperties": 2})", R"({"a": 1, "b": 2, "c": 3})",
         {" | #/maxProperties | maxProperties | Must have at most 2 properties (got 3)"}},
        {R"({"required": ["a", "b", "c"]})", R"({"b": 1})",
         {" | #/required | required | Missing required property \"a\"",
          " | #/required | required | Missing required property \"c\""}},
        {R"({"required": ["a", 5]})", R"({"a": 1})", {}},
        {R"({"required": "a"})", "{}", {}},
        // Keys are compared under canonical equivalence.
        {R"({"required": ["caf\u00e9"]})", R"({"cafe\u0301": 1})", {}},
    });
}

TEST(JSONSchemaValidatorObjectTests, Dependencies) {
    // An array under "dependencies" is reported as "dependentRequired", in the path as well,
    // although the schema never uses that word; a schema under "dependencies" keeps its own path.
    // Neither applies unless the key that triggers it is present: "billing" alone doesn't require
    // "card". A slash in a key is written as ~1 in the schema path.
    expectIssues({
        {R"({"dependentRequired": {"card": ["billing", "name"]}})", R"({"card": 1, "name": "x"})",
         {" | #/dependentRequired | dependentRequired | Property \"billing\" is required when \"card\" is present"}},
        {R"({"dependencies": {"card": ["billing"]}})", R"({"card": 1})",
         {" | #/dependentRequired | dependentRequired | Property \"billing\" is required when \"card\" is present"}},
        {R"({"dependencies": {"card": ["billing"]}})", R"({"billing": 1})", {}},
        {R"({"dependencies": {"card": {"required": ["billing"]}}})", R"({"card": 1})",
         {" | #/dependencies/card/required | required | Missing required property \"billing\""}},
        {R"({"dependentSchemas": {"a/b": {"maxProperties": 1}}})", R"({"a/b": 1, "c": 2})",
         {" | #/dependentSchemas/a~1b/maxProperties | maxProperties | Must have at most 1 property (got 2)"}},
    });
}

TEST(JSONSchemaValidatorObjectTests, MemberSchemas) {
    // "additionalProperties" covers only members that no property name and no pattern has claimed,
    // here just "b". Patterns are not anchored, so "a/b" matches inside "xa/by". When a schema
    // repeats a property name the last one counts: the 1 is checked against null, not string. A
    // bad name is reported at "propertyNames" itself, not at the "maxLength" inside it, and an
    // empty object has no names to reject.
    expectIssues({
        {R"({"properties": {"a": {}}, "patternProperties": {"^x-": {}}, "additionalProperties": false})",
         R"({"a": 1, "x-y": 2, "b": 3})",
         {"/b | #/additionalProperties | additionalProperties | Property \"b\" is not allowed"}},
        {R"({"properties": {"a/b": {"type": "string"}, "t~": {"type": "string"}}})", R"({"a/b": 1, "t~": 2})",
         {"/a~1b | #/properties/a~1b/type | type | Expected string, got integer",
          "/t~0 | #/properties/t~0/type | type | Expected string, got integer"}},
        // A member meets its property schema and every matching pattern.
        {R"({"properties": {"ab": {"minimum": 5}}, "patternProperties": {"^a": {"maximum": 0}, "b$": {"type": "string"}}})",
         R"({"ab": 1})",
         {"/ab | #/properties/ab/minimum | minimum | Must be \u2265 5 (got 1)",
          "/ab | #/patternProperties/^a/maximum | maximum | Must be \u2264 0 (got 1)",
          "/ab | #/patternProperties/b$/type | type | Expected string, got integer"}},
        {R"({"patternProperties": {"a/b": false}})", R"({"xa/by": 1})",
         {"/xa~1by | #/patternProperties/a~1b | false | No value is allowed here (schema is false)"}},
        {R"({"additionalProperties": {"type": "integer"}})", R"({"a": 1, "b": "x"})",
         {"/b | #/additionalProperties/type | type | Expected integer, got string"}},
        {R"({"properties": {"a": {"type": "string"}, "a": {"type": "null"}}})", R"({"a": 1})",
         {"/a | #/properties/a/type | type | Expected null, got integer"}},
        {R"({"propertyNames": {"maxLength": 3}})", R"({"abcd": 1, "abc": 2})",
         {"/abcd | #/propertyNames | propertyNames | Property name \"abcd\" doesn't match propertyNames"}},
        {R"({"propertyNames": false})", "{}", {}},
    });
}

TEST(JSONSchemaValidatorObjectTests, InvalidPatternPropertiesAreReportedPerObject) {
    // The pattern is reported even for an empty object, so the check doesn't depend on there being
    // members to match. The broken entry is then skipped: the member named "(" is not rejected by
    // its false schema. Two objects under "items" give two issues, told apart by their instance
    // paths.
    expectIssues({
        {R"({"patternProperties": {"(": false}})", "{}",
         {" | #/patternProperties | patternProperties | Schema pattern ( is not a valid regular expression"}},
        {R"({"items": {"patternProperties": {"(": false}}})", R"([{"(": 1}, {}])",
         {"/0 | #/items/patternProperties | patternProperties | Schema pattern ( is not a valid regular expression",
          "/1 | #/items/patternProperties | patternProperties | Schema pattern ( is not a valid regular expression"}},
    });
}

// The last check is the control for the three before it: the same pattern outside "not" does run
// out of time, so their success comes from stopping early and not from a fast match.
TEST(JSONSchemaValidatorObjectTests, TrialsStopAfterTheDependenciesAndAtTheFirstFailingMember) {
    // A fragment without outer braces, to be appended after another keyword inside a schema
    // object.
    const std::string slow = R"("patternProperties": {")" + std::string(slowPattern) + R"(": true})";
    // The slow text is a member name here, because "patternProperties" matches names, not values.
    // It follows "a", so a trial that fails on "a" ends before reaching it.
    const std::string instance = "{\"a\": 1, \"" + slowSubject + "\": 2}";
    // A missing required member ends the trial before any member is looked at.
    EXPECT_TRUE(withShortBudget(R"({"not": {"required": ["z"], )" + slow + "}}", instance).isValid());
    // So does a failing dependent schema.
    EXPECT_TRUE(
        withShortBudget(R"({"not": {"dependentSchemas": {"a": false}, )" + slow + "}}", instance).isValid());
    // And the first member that fails ends it.
    EXPECT_TRUE(withShortBudget(R"({"not": {"properties": {"a": false}, )" + slow + "}}", instance).isValid());
    // Outside a trial every member is looked at.
    EXPECT_FALSE(JSONSchemaValidator::validate(instance, R"({"properties": {"a": false}, )" + slow + "}", {}, 0.1)
                     .has_value());
}

}  // namespace
}  // namespace tinkerdesk
