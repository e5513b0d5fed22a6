/*
 * Checks how the parser repairs text that is not quite JSON, through JSONTool::parse for one
 * document and parseSequence for one per line. Each tolerance is a bit in an option set, and the
 * parameterized tables switch on few of them at a time to show which bit allows which repair. A
 * result carries the value, a node count and a report of repairs with positions; a failure carries
 * a message with line and column. The tables cover repairs, failures and sequences, and the single
 * tests cover limits, ordering and the raw bits.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TinkerdeskKit/JSON/JSONParser.h"
#include "tests/TinkerdeskKit/JSONTestSupport.h"

using namespace tinkerdesk;
using namespace tinkerdesk::test;

namespace {

using K = JSONRepairKind;
using O = JSONParseOptions;

// Mirrors a reported repair without its id, so the expected lists stay short. Ids are checked
// separately, against the position in the list.
struct Repair {
    K kind;
    std::int64_t line;
    std::int64_t column;
    std::string detail;
};

std::vector<Repair> listed(const JSONRepairReport& report) {
    std::vector<Repair> out;
    for (const JSONRepair& r : report.repairs) out.push_back({r.kind, r.line, r.column, r.detail});
    return out;
}

// Needed for comparing vectors of Repair in EXPECT_EQ. It stands in the same namespace as the type
// so that the lookup from library code finds it.
bool operator==(const Repair& a, const Repair& b) {
    return a.kind == b.kind && a.line == b.line && a.column == b.column && a.detail == b.detail;
}

// GoogleTest finds PrintTo through the argument's type and uses it in failure messages. Without
// it, a struct like this would be shown as raw bytes.
void PrintTo(const Repair& r, std::ostream* os) {
    *os << rawValue(r.kind) << "@" << r.line << ":" << r.column << " \"" << r.detail << "\"";
}

// One text, the tolerances in force and the full outcome. The expected JSON is parsed before the
// comparison, so its spacing does not matter, while the repair list must match in order, position
// and detail.
struct RepairCase {
    std::string input;
    O options;
    std::string expectedJSON;
    std::vector<Repair> repairs;
};

void PrintTo(const RepairCase& c, std::ostream* os) { *os << "input \"" << c.input << "\""; }

class JSONLenientRepairs : public ::testing::TestWithParam<RepairCase> {};

// Checks the value first, then the report. The repairs are compared as a whole list, so an extra
// or missing one fails as surely as a wrong one.
TEST_P(JSONLenientRepairs, RepairsAndReportsEachChange) {
    const RepairCase& c = GetParam();
    const auto result = JSONTool::parse(c.input, c.options);
    // Fatal, because the lines below read through result; the error text in the message is
    // evaluated only if parsing failed.
    ASSERT_TRUE(result.has_value()) << result.error().description();
    EXPECT_EQ(result->value, json(c.expectedJSON));
    EXPECT_EQ(listed(result->repairs), c.repairs);
    for (std::size_t k = 0; k < result->repairs.repairs.size(); ++k)
        EXPECT_EQ(result->repairs.repairs[k].id, static_cast<std::int64_t>(k));
    // The total equals the length of the list here because these cases stay far below the number
    // of repairs at which listing stops.
    EXPECT_EQ(result->repairs.total(), static_cast<std::int64_t>(c.repairs.size()));
}

// Columns count characters, not bytes: in the smart-quote case the second string starts at column
// 7, though in UTF-8 it is the 11th byte. A trailing comma is reported at the comma itself.
// Repairs inside a string-wrapped document are placed where the wrapper starts, as their own
// offsets have no direct place in the source. Where the inner text does not parse, as in "{oops",
// the string stays a string and nothing is reported. Literals are split after \xA8 so that the
// digit 2 does not join the hex escape.
INSTANTIATE_TEST_SUITE_P(
    Tolerances, JSONLenientRepairs,
    ::testing::Values(
        RepairCase{"{a: 'x', b: [1, 2,], // note\nc: None}", O::lenient, R"({"a":"x","b":[1,2],"c":null})",
                   {{K::unquotedKey, 1, 2, "a"},
                    {K::singleQuotes, 1, 5, "'x'"},
                    {K::unquotedKey, 1, 10, "b"},
                    {K::trailingComma, 1, 18, ",]"},
                    {K::comment, 1, 22, "// note"},
                    {K::unquotedKey, 2, 1, "c"},
                    {K::foreignLiteral, 2, 4, "None \u2192 null"}}},
        RepairCase{"[NaN, -Infinity, +Infinity]", O::nonFiniteNumbers, R"(["NaN","-Infinity","Infinity"])",
                   {{K::nonFiniteNumber, 1, 2, "NaN \u2192 \"NaN\""},
                    {K::nonFiniteNumber, 1, 7, "-Infinity \u2192 \"-Infinity\""},
                    {K::nonFiniteNumber, 1, 18, "Infinity \u2192 \"Infinity\""}}},
        RepairCase{"[NaN, -Infinity, +Infinity]", O{O::nonFiniteNumbers, O::nonFiniteAsNull}, "[null,null,null]",
                   {{K::nonFiniteNumber, 1, 2, "NaN \u2192 null"},
                    {K::nonFiniteNumber, 1, 7, "-Infinity \u2192 null"},
                    {K::nonFiniteNumber, 1, 18, "Infinity \u2192 null"}}},
        RepairCase{"[True, False, None, undefined, true]", O::foreignLiterals, "[true,false,null,null,true]",
                   {{K::foreignLiteral, 1, 2, "True \u2192 true"},
                    {K::foreignLiteral, 1, 8, "False \u2192 false"},
                    {K::foreignLiteral, 1, 15, "None \u2192 null"},
                    {K::foreignLiteral, 1, 21, "undefined \u2192 null"}}},
        RepairCase{"/* a */ [1, /* b\n */ 2] // end", O::comments, "[1,2]",
                   {{K::comment, 1, 1, "/* a */"}, {K::comment, 1, 13, "/* b\n */"}, {K::comment, 2, 8, "// end"}}},
        RepairCase{"{\"a\": [1,], \"b\": {\"c\": 2 ,\n}, }", O::trailingCommas, R"({"a":[1],"b":{"c":2}})",
                   {{K::trailingComma, 1, 9, ",]"}, {K::trailingComma, 1, 26, ",}"}, {K::trailingComma, 2, 2, ",}"}}},
        RepairCase{"{'k': 'it\\'s \"q\"', \"d\": \"\\'\"}", O::singleQuotes, R"({"k":"it's \"q\"","d":"'"})",
                   {{K::singleQuotes, 1, 2, "'k'"}, {K::singleQuotes, 1, 7, "'it\\'s \"q\"'"}}},
        RepairCase{"{\u201Ca\u201D: \u2018say \"hi\" 'x'\u2019, \u201Db\u201D: \u201C\u201D}", O::smartQuotes,
                   R"({"a":"say \"hi\" 'x'","b":""})",
                   {{K::smartQuotes, 1, 2, "\u201Ca\u201D"},
                    {K::smartQuotes, 1, 7, "\u2018say \"hi\" 'x'\u2019"},
                    {K::smartQuotes, 1, 23, "\u201Db\u201D"},
                    {K::smartQuotes, 1, 28, "\u201C\u201D"}}},
        RepairCase{"{$id: 1, _x9: 2, \u00E9t\u00E9: 3, 42: 4, -1.5: 5}", O::unquotedKeys,
                   R"({"$id":1,"_x9":2,"été":3,"42":4,"-1.5":5})",
                   {{K::unquotedKey, 1, 2, "$id"},
                    {K::unquotedKey, 1, 10, "_x9"},
                    {K::unquotedKey, 1, 18, "\u00E9t\u00E9"},
                    {K::unquotedKey, 1, 26, "42"},
                    {K::unquotedKey, 1, 33, "-1.5"}}},
        RepairCase{"[\"a\tb\", \"\x01\", \"x\ny\r\"]", O::controlCharacters, R"(["a\tb","\u0001","x\ny\r"])",
                   {{K::controlCharacter, 1, 4, "tab"},
                    {K::controlCharacter, 1, 10, "U+0001"},
                    {K::controlCharacter, 1, 16, "line break"},
                    {K::controlCharacter, 2, 2, "line break"}}},
        RepairCase{"\xEF\xBB\xBF\xC2\xA0[1,\xC2\xA0\xEF\xBB\xBF\xE2\x80\xA8" "2]\xE2\x80\xA9", O::comments, "[1,2]", {}},
        RepairCase{"\"{\\\"a\\\":1}\"", O::stringWrappedDocument, R"({"a":1})",
                   {{K::stringWrapped, 1, 1, "\"{\u2026}\" \u2192 {\u2026}"}}},
        RepairCase{"  {\\\"a\\\":1}\n", O::stringWrappedDocument, R"({"a":1})",
                   {{K::stringWrapped, 1, 1, "{\\\"\u2026\\\"} \u2192 {\"\u2026\"}"}}},
        RepairCase{"\"{oops\"", O::stringWrappedDocument, R"("{oops")", {}},
        RepairCase{"\"[1\"", O::lenient, R"("[1")", {}},
        RepairCase{"// c\n  \"[1, /*x*/ 2,]\"", O::lenient, "[1,2]",
                   {{K::comment, 1, 1, "// c"},
                    {K::stringWrapped, 2, 3, "\"{\u2026}\" \u2192 {\u2026}"},
                    {K::comment, 2, 3, "/*x*/"},
                    {K::trailingComma, 2, 3, ",]"}}},
        RepairCase{"[{\\\"a\\\": 'b'}]", O::lenient, R"([{"a":"b"}])",
                   {{K::stringWrapped, 1, 1, "{\\\"\u2026\\\"} \u2192 {\"\u2026\"}"}, {K::singleQuotes, 1, 1, "'b'"}}}));

// Message and position are compared exactly, so rewording a parser message means updating the
// tables here.
struct FailureCase {
    std::string input;
    O options;
    std::string message;
    std::int64_t line;
    std::int64_t column;
};

void PrintTo(const FailureCase& c, std::ostream* os) { *os << "input \"" << c.input << "\""; }

class JSONLenientFailures : public ::testing::TestWithParam<FailureCase> {};

// A tolerance has to be switched on and also fit the text; the cases show both ways of falling
// short.
TEST_P(JSONLenientFailures, StillFailsWhereNoToleranceApplies) {
    const FailureCase& c = GetParam();
    const auto result = JSONTool::parse(c.input, c.options);
    // Fatal, since reading error() is not valid when a value is present.
    ASSERT_FALSE(result.has_value());
    EXPECT_EQ(result.error().message, c.message);
    EXPECT_EQ(result.error().line, c.line);
    EXPECT_EQ(result.error().column, c.column);
}

INSTANTIATE_TEST_SUITE_P(
    Tolerances, JSONLenientFailures,
    ::testing::Values(
        FailureCase{"[True, truex]", O::foreignLiterals, "Invalid literal, expected 'true'", 1, 8},
        FailureCase{"[nil]", O::foreignLiterals, "Invalid literal, expected 'null'", 1, 2},
        FailureCase{"[Maybe]", O::foreignLiterals, "Unexpected 'Maybe', not a JSON value", 1, 2},
        FailureCase{"[undefined]", O::nonFiniteNumbers, "Unexpected 'undefined', not a JSON value", 1, 2},
        FailureCase{"NaN", O::foreignLiterals, "Unexpected 'NaN', not a JSON value", 1, 1},
        FailureCase{"[" + std::string(50, 'x') + "]", O::lenient,
                    "Unexpected '" + std::string(40, 'x') + "\u2026', not a JSON value", 1, 2},
        FailureCase{"[Maybe]", O::comments, "Unexpected character 'M'", 1, 2},
        FailureCase{"/* open", O::comments, "Unterminated comment", 1, 1},
        FailureCase{"[1] /*/", O::comments, "Unterminated comment", 1, 5},
        FailureCase{"/* open", O::strict, "Unexpected character '/'", 1, 1},
        FailureCase{"[1 / 2]", O::lenient, "Expected ',' or ']' in array", 1, 4},
        FailureCase{"[1]/", O::lenient, "Unexpected '/' after JSON value", 1, 4},
        FailureCase{"[1,,]", O::lenient, "Unexpected character ','", 1, 4},
        FailureCase{"[,1]", O::lenient, "Unexpected character ','", 1, 2},
        FailureCase{"{,}", O::lenient, "Expected string key", 1, 2},
        FailureCase{"-NaN", O::nonFiniteNumbers, "Invalid number", 1, 2},
        FailureCase{"-Inf", O::nonFiniteNumbers, "Invalid number", 1, 1},
        FailureCase{"[+Infinityx]", O::nonFiniteNumbers, "Invalid number", 1, 2},
        FailureCase{"+NaN", O::nonFiniteNumbers, "Unexpected character '+'", 1, 1},
        FailureCase{"+Infinity", O::foreignLiterals, "Unexpected character '+'", 1, 1},
        FailureCase{"-Infinity", O::foreignLiterals, "Invalid number", 1, 2},
        FailureCase{"{-x: 1}", O::unquotedKeys, "Invalid number", 1, 3},
        FailureCase{"{a: 1}", O::singleQuotes, "Expected string key", 1, 2},
        FailureCase{"'abc", O::singleQuotes, "Unterminated string", 1, 1},
        FailureCase{"\u201Cabc\u201C", O::smartQuotes, "Unterminated string", 1, 1},
        FailureCase{"\"a\\'\"", O::comments, "Invalid escape '\\''", 1, 4},
        FailureCase{"{\\\"a\\\":}", O::lenient, "Expected string key", 1, 2},
        FailureCase{"\"x\"y", O::lenient, "Unexpected 'y' after JSON value", 1, 4}));

TEST(JSONLenientParse, LongCommentsAreCutInTheirDetail) {
    // Three characters of prefix and 57 letters give 60, well over the 40 that are kept before the
    // ellipsis.
    const std::string comment = "// " + std::string(57, 'c');
    const auto result = JSONTool::parse(comment + "\n1", O::comments);
    ASSERT_TRUE(result.has_value());
    ASSERT_EQ(result->repairs.repairs.size(), 1u);
    EXPECT_EQ(result->repairs.repairs[0].detail, comment.substr(0, 40) + "\u2026");
    // The cut never splits a character.
    const auto accented = JSONTool::parse("/* " + std::string(36, 'a') + "\u00E9\u00E9 */ 1", O::comments);
    ASSERT_TRUE(accented.has_value());
    // The limit is measured in bytes. The prefix and 36 letters fill 39, and the next letter takes
    // two, so a cut at 40 would fall in its middle. It is left out whole and 39 bytes remain.
    EXPECT_EQ(accented->repairs.repairs[0].detail, "/* " + std::string(36, 'a') + "\u2026");
}

// The list is capped to bound its size, while the counts per kind go on, so totals stay right for
// a badly damaged text.
TEST(JSONLenientParse, ListsAtMostOneThousandRepairsButCountsThemAll) {
    std::string text = "[";
    // The first array adds 4 characters and each later one 5, because of the separating comma. The
    // column check below relies on this spacing.
    for (int k = 0; k < 1500; ++k) text += k ? ",[1,]" : "[1,]";
    text += "]";
    const auto result = JSONTool::parse(text, O::trailingCommas);
    ASSERT_TRUE(result.has_value());
    ASSERT_EQ(result->repairs.repairs.size(), 1000u);
    EXPECT_EQ(result->repairs.counts.at(K::trailingComma), 1500);
    // Ids start at 0, so the thousandth entry has 999.
    EXPECT_EQ(result->repairs.repairs.back().id, 999);
    // The first trailing comma is at column 4, after two brackets and a digit, and each further
    // one is 5 columns on. Entry 999 is thus at 4999, which shows that the first thousand repairs
    // are kept and not the last.
    EXPECT_EQ(result->repairs.repairs.back().column, 999 * 5 + 4);
    // The outer array, plus an array and a number for each of the 1500 items, gives 3001.
    EXPECT_EQ(result->nodeCount, 1 + 1500 * 2);
}

TEST(JSONLenientParse, UnwrappedDocumentsCountTheInnerValues) {
    const auto result = JSONTool::parse("\"[1, 2, {\\\"a\\\": null}]\"", O::stringWrappedDocument);
    ASSERT_TRUE(result.has_value());
    // The array, 1, 2, the object and null make 5. The string around them is not counted, since it
    // is not part of the value returned.
    EXPECT_EQ(result->nodeCount, 5);
    // Unwrapping counts as one repair; the escapes removed inside do not add entries of their own.
    EXPECT_EQ(result->repairs.counts, (JSONRepairCounts{{K::stringWrapped, 1}}));
    const auto plain = JSONTool::parse("[1, 2]", O::lenient);
    ASSERT_TRUE(plain.has_value());
    EXPECT_EQ(plain->nodeCount, 3);
    EXPECT_TRUE(plain->repairs.isEmpty());
}

// The text starts like an escaped document, so the parser tries it again without the backslashes,
// but the unescaped text is broken too. The caller then gets the error of the first attempt, whose
// column refers to the text as typed: the backslash is the second character.
TEST(JSONLenientParse, FailedUnwrappingKeepsTheFirstError) {
    const auto result = JSONTool::parse("[\\\"a\\\" oops", O::stringWrappedDocument);
    ASSERT_FALSE(result.has_value());
    EXPECT_EQ(result.error().message, "Unexpected character '\\'");
    EXPECT_EQ(result.error().column, 2);
}

// The one-argument parse gives the bare value, the other a value with its report. With the strict
// set, both must accept and refuse the same texts, with equal values and equal errors.
TEST(JSONLenientParse, StrictOptionsParseExactlyAsTheStrictReader) {
    for (const std::string input : {"{\"a\":[1,2,{\"b\":null}]}", "[1,]", "{a:1}", "\"\\ud83d\""}) {
        const auto lenient = JSONTool::parse(input, O::strict);
        const auto strict = JSONTool::parse(input);
        // Once this holds, testing strict alone is enough to know which side of both results may
        // be read.
        ASSERT_EQ(lenient.has_value(), strict.has_value()) << input;
        if (strict) {
            EXPECT_EQ(lenient->value, *strict);
            EXPECT_TRUE(lenient->repairs.isEmpty());
        } else {
            EXPECT_EQ(lenient.error(), strict.error());
        }
    }
}

// --- Sequences

struct SequenceCase {
    // May hold several documents; expectedJSON lists them one by one, in reading order.
    std::string input;
    O options;
    std::vector<std::string> expectedJSON;
    // The sum over all documents. No wrapping array is added at this level, so two objects with
    // one number each make 4.
    std::int64_t nodeCount;
};

void PrintTo(const SequenceCase& c, std::ostream* os) { *os << "input \"" << c.input << "\""; }

class JSONLenientSequences : public ::testing::TestWithParam<SequenceCase> {};

// Compares the documents as a vector, so their number and order are checked along with their
// values.
TEST_P(JSONLenientSequences, ReadsOneDocumentPerLine) {
    const SequenceCase& c = GetParam();
    const auto result = JSONTool::parseSequence(c.input, c.options);
    ASSERT_TRUE(result.has_value()) << result.error().description();
    std::vector<JSONValue> expected;
    for (const std::string& text : c.expectedJSON) expected.push_back(json(text));
    EXPECT_EQ(result->documents, expected);
    EXPECT_EQ(result->nodeCount, c.nodeCount);
}

// A line break separates documents only between values, so [1,\n2] stays one. LF, CRLF, a lone CR
// and the Unicode line and paragraph separators all work, as does a break inside a block comment.
// A string-wrapped document is opened when it is the sole value; two such lines remain two
// strings.
INSTANTIATE_TEST_SUITE_P(
    Sequences, JSONLenientSequences,
    ::testing::Values(SequenceCase{"{\"a\":1}\n{\"b\":2}\n", O::lenient, {R"({"a":1})", R"({"b":2})"}, 4},
                      SequenceCase{"[1,\n2]", O::lenient, {"[1,2]"}, 3},
                      SequenceCase{"1\n2\r\n3\r4", O::strict, {"1", "2", "3", "4"}, 4},
                      SequenceCase{"1 /*\n*/ 2 // x\n3", O::comments, {"1", "2", "3"}, 3},
                      SequenceCase{"1\xE2\x80\xA8None\xE2\x80\xA9'x'", O::lenient, {"1", "null", "\"x\""}, 3},
                      SequenceCase{"{\"a\":\n1}\n[\n]", O::lenient, {R"({"a":1})", "[]"}, 3},
                      SequenceCase{"\"[1]\"", O::lenient, {"[1]"}, 2},
                      SequenceCase{"\"[1]\"\n\"[2]\"", O::lenient, {R"("[1]")", R"("[2]")"}, 2},
                      SequenceCase{"{\\\"a\\\":1}", O::lenient, {R"({"a":1})"}, 2},
                      SequenceCase{"NaN\n+Infinity", O::nonFiniteNumbers, {"\"NaN\"", "\"Infinity\""}, 2}));

// After a complete value, another one may follow only if a line break came between and the next
// character can start a value under the current options. Otherwise the error is the same as for
// leftover text after a single document.
TEST(JSONLenientParse, SequenceNeedsALineBreakAndAValueStart) {
    struct Case {
        std::string input;
        O options;
        std::string message;
        std::int64_t column;
    };
    // None starts a value in lenient mode but not in strict, and a single quote needs its own
    // tolerance. In the third case the comment holds no line break, so the 2 at column 11 is
    // refused. A text with nothing but a comment counts as empty.
    const std::vector<Case> cases = {
        {"1 2", O::lenient, "Unexpected '2' after JSON value", 3},
        {"{\"a\":1} {\"b\":2}", O::lenient, "Unexpected '{' after JSON value", 9},
        {"1 /* x */ 2", O::lenient, "Unexpected '2' after JSON value", 11},
        {"1\nNone", O::strict, "Unexpected 'N' after JSON value", 1},
        {"1\n'x'", O::comments, "Unexpected ''' after JSON value", 1},
        {"1\n}", O::lenient, "Unexpected '}' after JSON value", 1},
        {"", O::lenient, "Empty input", 1},
        {"// only\n", O::lenient, "Empty input", 1},
    };
    for (const Case& c : cases) {
        const auto result = JSONTool::parseSequence(c.input, c.options);
        ASSERT_FALSE(result.has_value()) << c.input;
        EXPECT_EQ(result.error().message, c.message) << c.input;
        EXPECT_EQ(result.error().column, c.column) << c.input;
    }
}

TEST(JSONLenientParse, SequenceReportsRepairsOfEveryDocument) {
    const auto result = JSONTool::parseSequence("{a: 1}\n[2,]", O::lenient);
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(listed(result->repairs),
              (std::vector<Repair>{{K::unquotedKey, 1, 2, "a"}, {K::trailingComma, 2, 3, ",]"}}));
    EXPECT_EQ(result->repairs.summary(), "Repaired 2 issues");
    // The detail text gives a count for each kind of repair, while the summary condenses them to
    // one number.
    EXPECT_EQ(result->repairs.detail(), "1 trailing comma and 1 unquoted key");
}

// A repair is recorded when its construct is finished, so a string's quotes come after anything
// repaired inside it. The report then sorts by position.
TEST(JSONLenientParse, ParserRecordsRepairsInReadingOrderAndReportsThemInSourceOrder) {
    // The single-quote repair is recorded after the string's own control character.
    JSONParser parser("['a\tb']", O::lenient);
    // Parsing has to run first, since the repairs read below are gathered during it.
    ASSERT_TRUE(parser.parseDocument().has_value());
    ASSERT_EQ(parser.repairOffsets().size(), 2u);
    EXPECT_EQ(parser.repairOffsets()[0].kind, K::controlCharacter);
    // Offsets count from 0 and columns from 1, so the tab at offset 3 is reported at column 4.
    EXPECT_EQ(parser.repairOffsets()[0].offset, 3);
    EXPECT_EQ(listed(parser.repairReport()),
              (std::vector<Repair>{{K::singleQuotes, 1, 2, "'a\tb'"}, {K::controlCharacter, 1, 4, "tab"}}));
}

// Fixes the numeric values of the set, which other code may compare or combine as plain numbers.
TEST(JSONLenientParse, OptionSetHasItsRawValues) {
    EXPECT_EQ(O::lenient.rawValue, 959);
    EXPECT_TRUE(O::strict.isEmpty());
    // Nine tolerances together make up lenient. The tenth bit, null for non-finite numbers,
    // changes the form of a repair and is left out, which the next check confirms.
    const O all{O::comments,        O::trailingCommas, O::singleQuotes, O::unquotedKeys,
                O::foreignLiterals, O::nonFiniteNumbers, O::smartQuotes, O::stringWrappedDocument,
                O::controlCharacters};
    EXPECT_EQ(all, O::lenient);
    EXPECT_FALSE(O::lenient.contains(O::nonFiniteAsNull));
    // Adding the missing bit, 64, to 959 fills all ten bits and gives 1023.
    EXPECT_EQ((O::lenient | O::nonFiniteAsNull).rawValue, 1023);
    // Removing clears just the named bit: 959 less 256 is 703.
    EXPECT_EQ(O::lenient.removing(O::stringWrappedDocument).rawValue, 703);
    EXPECT_EQ((O::lenient & O::comments), O::comments);
}

}  // namespace
