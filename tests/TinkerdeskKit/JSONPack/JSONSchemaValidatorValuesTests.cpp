/*
 * Checks the keywords that judge a single value, mostly as tables of schema, instance and the
 * messages expected. A shared loop runs each table through the validator and compares the full
 * list of messages, so an empty list states that the instance is valid. Paths are left out except
 * where the order of two bounds matters. The last two tests skip the run and call the validator's
 * static helpers for formats, member reading and list wording directly. A pattern running through
 * the tables is that a keyword whose own value has the wrong type is ignored, not reported.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TinkerdeskKit/JSONPack/JSONSchemaValidator.h"
#include "tests/TinkerdeskKit/JSONPack/JSONSchemaValidatorTestSupport.h"
#include "tests/TinkerdeskKit/JSONTestSupport.h"

namespace tinkerdesk {
namespace {

using test::issuesOf;
using test::json;
using test::Lines;
using test::messagesOf;

// The messages are the complete expected list in order, and an empty one means that no issue may
// appear.
struct Case {
    const char* schema;
    const char* instance;
    Lines messages;
};

// The format switch holds for the whole table, so rows that need it on and rows that need it off
// can't be mixed. Schema and instance are printed on failure because every row fails at the same
// source line.
void expectMessages(const std::vector<Case>& cases, bool assertFormats = false) {
    for (const Case& c : cases)
        EXPECT_EQ(messagesOf(c.schema, c.instance, assertFormats), c.messages) << c.schema << " / " << c.instance;
}

// Whether a number is an integer depends on its value and not its spelling, so 3.0 and 3e0 pass
// and 3.5 doesn't. An entry that isn't a string is dropped from a type list, an unknown name such
// as "float" matches nothing here, and an empty list sets no constraint.
TEST(JSONSchemaValidatorValueTests, Type) {
    expectMessages({
        {R"({"type": "integer"})", "3", {}},
        {R"({"type": "integer"})", "3.0", {}},
        {R"({"type": "integer"})", "3e0", {}},
        {R"({"type": "integer"})", "3.5", {"Expected integer, got number"}},
        {R"({"type": "number"})", "3", {}},
        {R"({"type": ["string", "null"]})", "true", {"Expected string or null, got boolean"}},
        {R"({"type": ["string", "array", "object"]})", "7", {"Expected string, array or object, got integer"}},
        {R"({"type": ["string", 5, "null"]})", "{}", {"Expected string or null, got object"}},
        {R"({"type": "float"})", "1.5", {"Expected float, got number"}},
        {R"({"type": []})", "1", {}},
        {R"({"type": 5})", "1", {}},
        {R"({"type": "null"})", "null", {}},
        {R"({"type": "boolean"})", "false", {}},
    });
}

// Equality compares number values and ignores member order, but array order counts. Messages are
// kept short: an enum lists eight values before the ellipsis and cuts a value after 30 characters,
// a const after 40, with the opening quote counted. An empty enum refuses the value, unlike an
// empty type list.
TEST(JSONSchemaValidatorValueTests, EnumAndConst) {
    expectMessages({
        {R"({"enum": [1, 2]})", "1.0", {}},
        {R"({"enum": [{"a": 1, "b": [1, 2]}]})", R"({"b": [1.0, 2], "a": 1e0})", {}},
        {R"({"enum": [1, 2, 3, 4, 5, 6, 7, 8, 9, 10]})", "11", {"Must be one of: 1, 2, 3, 4, 5, 6, 7, 8, \u2026"}},
        {R"({"enum": [1, 2, 3, 4, 5, 6, 7, 8]})", "11", {"Must be one of: 1, 2, 3, 4, 5, 6, 7, 8"}},
        {R"({"enum": ["abcdefghijklmnopqrstuvwxyz0123456789", null]})", "1",
         {"Must be one of: \"abcdefghijklmnopqrstuvwxyz012\u2026, null"}},
        {R"({"enum": []})", "1", {"Must be one of: "}},
        {R"({"enum": ["1"]})", "1", {"Must be one of: \"1\""}},
        {R"({"enum": "x"})", "1", {}},
        {R"({"const": {"a": 1, "b": 2}})", R"({"b": 2, "a": 1})", {}},
        {R"({"const": null})", "0", {"Must equal null"}},
        {R"({"const": [1, 2]})", "[2, 1]", {"Must equal [1,2]"}},
        {R"({"const": "abcdefghijklmnopqrstuvwxyz0123456789ABCDEFGH"})", "1",
         {"Must equal \"abcdefghijklmnopqrstuvwxyz0123456789ABC\u2026"}},
    });
}

// A boolean "exclusiveMinimum" or "exclusiveMaximum" makes the neighbouring bound strict, while a
// number is a bound of its own. The message repeats the instance as it was written, such as 3e0 or
// 5.0, but prints the bound from its number value, so 5.0 becomes 5 and 1e20 becomes 1e+20.
TEST(JSONSchemaValidatorValueTests, NumberBounds) {
    expectMessages({
        {R"({"minimum": 5, "exclusiveMinimum": true})", "5", {"Must be > 5 (got 5)"}},
        {R"({"minimum": 5})", "5", {}},
        {R"({"minimum": 5.0})", "4.5", {"Must be \u2265 5 (got 4.5)"}},
        {R"({"maximum": 5, "exclusiveMaximum": true})", "5", {"Must be < 5 (got 5)"}},
        {R"({"maximum": 2.5})", "3e0", {"Must be \u2264 2.5 (got 3e0)"}},
        {R"({"exclusiveMinimum": 5})", "5", {"Must be > 5 (got 5)"}},
        {R"({"exclusiveMaximum": 5})", "5.0", {"Must be < 5 (got 5.0)"}},
        {R"({"exclusiveMaximum": 5})", "4.99", {}},
        {R"({"minimum": "5"})", "1", {}},
        {R"({"exclusiveMinimum": false, "minimum": 1})", "1", {}},
        {R"({"minimum": 0, "maximum": 1e20})", "1e21", {"Must be \u2264 1e+20 (got 1e21)"}},
    });
    // Keywords report separately, in their order.
    EXPECT_EQ(issuesOf(R"({"minimum": 10, "exclusiveMinimum": 10})", "10"),
              (Lines{" | #/exclusiveMinimum | exclusiveMinimum | Must be > 10 (got 10)"}));
    // The value 1 breaks both bounds and gets two issues. In the case above, 10 satisfies
    // "minimum" and only the strict bound reports.
    EXPECT_EQ(issuesOf(R"({"maximum": 0, "exclusiveMaximum": 0})", "1"),
              (Lines{" | #/maximum | maximum | Must be \u2264 0 (got 1)",
                     " | #/exclusiveMaximum | exclusiveMaximum | Must be < 0 (got 1)"}));
}

// In doubles 0.3 / 0.1 gives 2.9999999999999996, so a plain division would refuse a valid value.
// The large rows need a true remainder: a power of ten has only the factors 2 and 5, so 7 can't
// divide 1e40. Divisors of zero or below are ignored, as are strings.
TEST(JSONSchemaValidatorValueTests, MultipleOfDividesDecimalsExactly) {
    expectMessages({
        {R"({"multipleOf": 0.1})", "0.3", {}},
        {R"({"multipleOf": 0.1})", "0.35", {"Must be a multiple of 0.1 (got 0.35)"}},
        {R"({"multipleOf": 1.5})", "4.5", {}},
        {R"({"multipleOf": 2.5})", "10", {}},
        {R"({"multipleOf": 0.01})", "19.99", {}},
        {R"({"multipleOf": 3})", "1e2", {"Must be a multiple of 3 (got 1e2)"}},
        {R"({"multipleOf": 4})", "1.2e1", {}},
        {R"({"multipleOf": 7})", "0", {}},
        {R"({"multipleOf": 2})", "-4", {}},
        // Beyond what a 38-digit quotient can tell: still exact.
        {R"({"multipleOf": 7})", "1e40", {"Must be a multiple of 7 (got 1e40)"}},
        {R"({"multipleOf": 99999999999999999999999999999999999999})", "1e60",
         {"Must be a multiple of 99999999999999999999999999999999999999 (got 1e60)"}},
        {R"({"multipleOf": 0})", "3", {}},
        {R"({"multipleOf": -2})", "3", {}},
        {R"({"multipleOf": "2"})", "3", {}},
        // Outside the decimal range the doubles decide.
        {R"({"multipleOf": 1e-200})", "1e-199", {}},
    });
}

// Length is neither bytes nor visible characters. The flag is one symbol but two scalars, a
// precomposed é is one, and e with a combining accent is two. A fractional limit is cut down, so
// 2.7 asks for 2 characters, and a negative limit is ignored.
TEST(JSONSchemaValidatorValueTests, StringLengthCountsScalars) {
    expectMessages({
        {R"({"minLength": 2})", "\"\U0001F1EF\U0001F1F5\"", {}},
        {R"({"minLength": 2})", "\"\u00E9\"", {"Must be at least 2 characters (got 1)"}},
        {R"({"minLength": 2})", "\"e\u0301\"", {}},
        {R"({"minLength": 1})", "\"\"", {"Must be at least 1 character (got 0)"}},
        {R"({"maxLength": 1})", "\"ab\"", {"Must be at most 1 character (got 2)"}},
        {R"({"maxLength": 3})", "\"ab\"", {}},
        {R"({"minLength": 2.7})", "\"a\"", {"Must be at least 2 characters (got 1)"}},
        {R"({"minLength": -1, "maxLength": "1"})", "\"abc\"", {}},
    });
}

// A pattern matches anywhere unless it carries its own anchors. One that doesn't compile is an
// ordinary issue, repeated for every string it is applied to, and the run still returns a result.
TEST(JSONSchemaValidatorValueTests, PatternsSearchAnywhere) {
    expectMessages({
        {R"({"pattern": "^a"})", "\"ba\"", {"Doesn't match pattern ^a"}},
        {R"({"pattern": "b"})", "\"abc\"", {}},
        {R"({"pattern": "^\\p{Lu}+$"})", "\"\u00C9T\u00C9\"", {}},
        {R"({"pattern": 5})", "\"x\"", {}},
        {R"({"items": {"pattern": "("}})", R"(["x", "y"])",
         {"Schema pattern ( is not a valid regular expression", "Schema pattern ( is not a valid regular expression"}},
    });
}

// The same bad address passes with the switch off and fails with it on. Unknown formats pass, and
// the date check looks at form and not the calendar, as 2026-02-31 shows.
TEST(JSONSchemaValidatorValueTests, FormatsAreCheckedOnlyWhenAsserted) {
    EXPECT_EQ(messagesOf(R"({"format": "email"})", "\"not an email\"", false), Lines{});
    expectMessages(
        {
            {R"({"format": "email"})", "\"not an email\"", {"Not a valid email"}},
            {R"({"format": "email"})", "\"a@example.com\"", {}},
            {R"({"format": "json-pointer"})", "\"\"", {}},
            {R"({"format": "json-pointer"})", "\"a/b\"", {"Not a valid json-pointer"}},
            {R"({"format": "date"})", "\"2026-02-31\"", {}},
            {R"({"format": "date-time"})", "\"2026-03-01 09:30:00\"", {"Not a valid date-time"}},
            {R"({"format": "no-such-format"})", "\"anything\"", {}},
            {R"({"format": 3})", "\"x\"", {}},
        },
        true);
}

// Format names are matched with case, so "Email" counts as an unknown name and passes with any
// text, here "x". The empty string fails as an "idn-hostname" but is a valid "json-pointer" in the
// test above.
TEST(JSONSchemaValidatorValueTests, FormatMatches) {
    const struct {
        const char* format;
        const char* value;
        bool passes;
    } cases[] = {
        {"regex", "^a+$", true},
        {"regex", "(", false},
        {"uri-reference", "../a?b", true},
        {"iri-reference", "a b", false},
        {"iri", "https://example.com/x", true},
        {"iri", "no scheme", false},
        {"idn-email", "a@example.com", true},
        {"idn-email", "\u7528\u6237@\u4F8B\u5B50", true},
        {"idn-email", "nobody", false},
        {"idn-hostname", "", false},
        {"idn-hostname", "\u4F8B\u5B50.\u6D4B\u8BD5", true},
        {"json-pointer", "/a/0", true},
        {"hostname", "example.com", true},
        {"hostname", "-bad", false},
        {"ipv6", "::1", true},
        {"ipv4", "256.1.1.1", false},
        {"uuid", "532426D4-5EFE-47C2-9D70-8951015F735E", true},
        {"Email", "x", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(JSONSchemaValidator::formatMatches(c.format, c.value), c.passes) << c.format << " " << c.value;
}

// These readers decide when a keyword is ignored: no value means no constraint. Counts drop the
// fraction and must be below 1e15, so 999999999999999 is read and 1e15 isn't.
TEST(JSONSchemaValidatorValueTests, SchemaMemberReaders) {
    const struct {
        const char* member;
        std::optional<std::int64_t> count;
    } counts[] = {
        {"3", 3}, {"2.7", 2}, {"0", 0}, {"1e3", 1000}, {"999999999999999", 999999999999999},
        {"1e15", std::nullopt}, {"-1", std::nullopt}, {"\"3\"", std::nullopt}, {"true", std::nullopt},
    };
    for (const auto& c : counts) {
        const JSONValue member = json(c.member);
        EXPECT_EQ(JSONSchemaValidator::countValue(&member), c.count) << c.member;
    }
    // A null pointer stands for an absent member and gives no count, so callers needn't test for
    // it first.
    EXPECT_EQ(JSONSchemaValidator::countValue(nullptr), std::nullopt);

    const JSONValue schema = json(R"({"minimum": 1.5, "maximum": "2", "exclusiveMinimum": true})");
    EXPECT_EQ(JSONSchemaValidator::numberValue("minimum", schema), 1.5);
    EXPECT_EQ(JSONSchemaValidator::numberValue("maximum", schema), std::nullopt);
    // A boolean isn't read as a number, which keeps the flag form of "exclusiveMinimum" from
    // acting as a bound of 1.
    EXPECT_EQ(JSONSchemaValidator::numberValue("exclusiveMinimum", schema), std::nullopt);
    EXPECT_EQ(JSONSchemaValidator::numberValue("multipleOf", schema), std::nullopt);

    const struct {
        std::vector<std::string> items;
        const char* joined;
    } lists[] = {{{}, ""}, {{"a"}, "a"}, {{"a", "b"}, "a or b"}, {{"a", "b", "c"}, "a, b or c"}};
    // The joining word stands only before the last item and no comma precedes it, the form seen in
    // "Expected string, array or object".
    for (const auto& c : lists) EXPECT_EQ(JSONSchemaValidator::joinedList(c.items, "or"), c.joined);
}

}  // namespace
}  // namespace tinkerdesk
