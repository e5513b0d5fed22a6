/*
 * Compares two JSON documents and checks the result in each form it can take: a list of changes, a
 * JSON Patch, a merge patch, and the text shown for them. JSONPatch::changes walks both values and
 * yields operations in the order they must be applied, each with the old value where there was
 * one. Where alignment could pick several valid answers, patches are applied to the left value and
 * must give the right one. JSONPatch::compare goes from two texts to one outcome, including the
 * cases where a text is blank or can't be parsed.
 */
#include "TinkerdeskKit/JSON/JSONCompare.h"

#include <gtest/gtest.h>

#include "tests/TinkerdeskKit/JSONTestSupport.h"

using namespace tinkerdesk;
using namespace tinkerdesk::test;

namespace {

// "add /a 1", "remove /b (old 2)", "replace /c 3 (old 4)": one short text per change.
std::string summary(const JSONPatch::Change& change) {
    std::string text(rawValue(change.operation.op));
    // The path of the whole document is empty, so a change at the root shows two spaces in a row,
    // as in "replace  2 (old 1)".
    text += " " + change.operation.path;
    // A removal carries no new value and an addition no old one, so these two checks decide which
    // parts appear.
    if (change.operation.value) text += " " + compact(*change.operation.value);
    if (change.old) text += " (old " + compact(*change.old) + ")";
    return text;
}

// Keeps the changes in the order they were produced, so the tables below check the sequence as
// well as the content.
std::vector<std::string> summaries(std::string_view left, std::string_view right) {
    std::vector<std::string> out;
    for (const JSONPatch::Change& change : JSONPatch::changes(json(left), json(right))) out.push_back(summary(change));
    return out;
}

JSONCompareOutcome compareTexts(std::string_view left, std::string_view right, JSONPatchOutput output) {
    return JSONPatch::compare(left, right, output);
}

}  // namespace

TEST(JSONPatchOutput, RawValuesRoundTrip) {
    for (JSONPatchOutput output : allJSONPatchOutputs) EXPECT_EQ(jsonPatchOutput(rawValue(output)), output);
    EXPECT_EQ(rawValue(JSONPatchOutput::mergePatch), "Merge Patch");
    // Raw values are matched with their capitals, so the lower-case word is not a form.
    EXPECT_EQ(jsonPatchOutput("changes"), std::nullopt);
}

TEST(JSONCompareChanges, WalkTable) {
    struct Case {
        const char* left;
        const char* right;
        std::vector<std::string> changes;
    };
    // Array indexes refer to the array as the earlier changes have left it. Emptying [1,2] removes
    // /0 twice, because the 2 moves down after the first removal. Turning [1,2] into [2,1] adds 2
    // at 0, giving [2,1,2], and then removes index 2. Between shared elements, leftovers are
    // paired as replacements first: in [1,2,3,4] to [1,9,8,7,4], 2 and 3 become 9 and 8, and 7 is
    // added at 3.
    const Case cases[] = {
        {R"({"a": 1, "b": [1, 2]})", R"({"b":[1,2.0],"a":1.0})", {}},
        {"1", "2", {"replace  2 (old 1)"}},
        {"[1]", "{}", {"replace  {} (old [1])"}},
        {R"({"a":1,"b":2})", R"({"b":3,"c":4})", {"remove /a (old 1)", "replace /b 3 (old 2)", "add /c 4"}},
        {"[1,2,3]", "[1,3]", {"remove /1 (old 2)"}},
        {"[1,2]", "[3,4]", {"replace /0 3 (old 1)", "replace /1 4 (old 2)"}},
        {"[1,2]", "[2,1]", {"add /0 2", "remove /2 (old 2)"}},
        {R"([{"x":1}])", R"([{"x":2}])", {"replace /0/x 2 (old 1)"}},
        {R"({"a":[1]})", R"({"a":{"0":1}})", {"replace /a {\"0\":1} (old [1])"}},
        {R"({"a/b":1})", R"({"a/b":2})", {"replace /a~1b 2 (old 1)"}},
        {R"({"a~":1})", R"({})", {"remove /a~0 (old 1)"}},
        {"[]", "[1,2]", {"add /0 1", "add /1 2"}},
        {"[1,2]", "[]", {"remove /0 (old 1)", "remove /0 (old 2)"}},
        {"[1,2,3,4]", "[1,9,8,7,4]", {"replace /1 9 (old 2)", "replace /2 8 (old 3)", "add /3 7"}},
        {"[0,1,2,3,4]", "[0,4]", {"remove /1 (old 1)", "remove /1 (old 2)", "remove /1 (old 3)"}},
        {"[1,1,1]", "[1,1]", {"remove /2 (old 1)"}},
        // Nested differences finish before the next sibling.
        {R"({"a":{"x":1,"y":2},"b":3})", R"({"a":{"x":0,"z":2},"b":4,"c":5})",
         {"replace /a/x 0 (old 1)", "remove /a/y (old 2)", "add /a/z 2", "replace /b 4 (old 3)", "add /c 5"}},
        // Duplicate keys count by their last value, at their first position.
        {R"({"k":1,"j":0,"k":2})", R"({"j":0,"k":2})", {}},
        {R"({"k":1,"k":3})", R"({"k":2})", {"replace /k 2 (old 3)"}},
        // Keys compare under canonical equivalence.
        {R"({"caf\u00e9":1})", "{\"cafe\u0301\":1}", {}},
        {R"({"s":"caf\u00e9"})", "{\"s\":\"cafe\u0301\"}", {}},
        {"null", "false", {"replace  false (old null)"}},
    };
    // Members of the left object come first, in their own order, as removals, replacements or
    // nested changes; members found only on the right follow as additions. Member order and number
    // spelling alone, such as 2 against 2.0, are no difference.
    for (const Case& c : cases) EXPECT_EQ(summaries(c.left, c.right), c.changes) << c.left << " → " << c.right;
}

TEST(JSONCompareChanges, EditsApplyToTheOldArray) {
    // Whatever the alignment, the generated patch must turn the old value into the new one.
    const std::pair<const char*, const char*> cases[] = {
        {"[1,2,3,4,5,6]", "[6,5,4,3,2,1]"},
        {"[1,2,3,4,5]", "[0,2,9,4,5,7,8]"},
        {R"([{"a":1},{"a":2},3,[4]])", R"([[4],{"a":2,"b":1},3,{"a":1}])"},
        {R"({"x":[1,{"y":[1,2,3]}],"z":{}})", R"({"z":{"q":[]},"x":[{"y":[3,2]},1,1]})"},
        {"[]", "[[],[[]]]"},
    };
    for (const auto& [left, right] : cases) {
        const auto patched = JSONPatch::apply(JSONPatch::diff(json(left), json(right)), json(left));
        // This has to be an ASSERT, since the next line dereferences the result.
        ASSERT_TRUE(patched.has_value()) << left << " → " << right << ": " << patched.error().description();
        // Compared by value and not as text, because a patched object may list its members in
        // another order than the right-hand document, as in the case that swaps x and z.
        EXPECT_TRUE(JSONPatch::equal(*patched, json(right))) << left << " → " << right << ": " << compact(*patched);
    }
}

TEST(JSONCompareChanges, ArrayEditsFromTheAlignment) {
    using Kind = JSONPatch::ArrayEdit::Kind;
    const JSONValue a = json("[1,2]");
    const JSONValue b = json("[2,1]");
    const std::vector<JSONPatch::ArrayEdit> edits = JSONPatch::arrayEdits(a.elements(), b.elements());
    ASSERT_EQ(edits.size(), 2u);
    EXPECT_EQ(edits[0], (JSONPatch::ArrayEdit{Kind::add, 0, {}, JSONValue::number(2)}));
    // Index 2 doesn't exist in the old array of two elements. It is valid only after the addition
    // at 0 has made the array three long, so the edits must be applied in order.
    EXPECT_EQ(edits[1], (JSONPatch::ArrayEdit{Kind::remove, 2, JSONValue::number(2), {}}));
    EXPECT_TRUE(JSONPatch::arrayEdits(a.elements(), a.elements()).empty());
}

TEST(JSONCompareChanges, LargeMiddlesArePairedByPosition) {
    JSONValue::Elements a;
    JSONValue::Elements b;
    // The offset of 100000 makes sure that no element is shared between the arrays. With 3,000 on
    // each side an alignment table would need 9,000,000 cells, which is over the limit.
    for (int i = 0; i < 3000; ++i) {
        a.push_back(JSONValue::number(i));
        b.push_back(JSONValue::number(i + 100000));
    }
    const std::vector<JSONPatch::Change> found = JSONPatch::changes(JSONValue::array(a), JSONValue::array(b));
    // Pairing by position gives one replacement per index, and not 3,000 removals followed by
    // 3,000 additions.
    ASSERT_EQ(found.size(), 3000u);
    for (int i = 0; i < 3000; ++i) {
        EXPECT_EQ(found[static_cast<std::size_t>(i)].operation.op, JSONPatchOp::replace);
        EXPECT_EQ(found[static_cast<std::size_t>(i)].operation.path, "/" + std::to_string(i));
    }
    // Within the limit the same shape is aligned (2,000 × 2,000 cells): still
    // replacements, because no element is shared.
    a.resize(2000);
    b.resize(2000);
    EXPECT_EQ(JSONPatch::changes(JSONValue::array(a), JSONValue::array(b)).size(), 2000u);
}

TEST(JSONCompareChanges, DeepValuesWalkWithoutRecursion) {
    JSONValue left = JSONValue::number(1);
    JSONValue right = JSONValue::number(2);
    // Every turn wraps the previous value under one more k, so the two sides differ only in the
    // number at the very bottom. A walk that called itself for each level would risk running out
    // of stack at this depth.
    for (int i = 0; i < 100000; ++i) {
        left = JSONValue::object({{JSONText("k"), left}});
        right = JSONValue::object({{JSONText("k"), right}});
    }
    const std::vector<JSONPatch::Change> found = JSONPatch::changes(left, right);
    ASSERT_EQ(found.size(), 1u);
    // Each of the 100,000 levels adds the two characters of "/k" to the path.
    EXPECT_EQ(found[0].operation.path.size(), 200000u);
    const JSONValue patch = JSONPatch::mergePatch(left, right);
    // Every level has a single member and it leads to the difference, so the merge patch can leave
    // nothing out and comes out the same as the right-hand value.
    EXPECT_EQ(JSONPatch::canonical(patch), JSONPatch::canonical(right));
}

TEST(JSONCompareMergePatch, GenerationTable) {
    // Changed and new members come in the order of the right side, then removed ones as null. That
    // is why a comes last in the first case. Objects are compared member by member, but an array
    // or a change of type puts the whole new value into the patch. Equal objects give {} because
    // an empty patch changes nothing.
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {R"({"a":1,"b":{"c":1,"d":2}})", R"({"b":{"c":1,"d":3},"e":null})", R"({"b":{"d":3},"e":null,"a":null})"},
        {R"({"a":1})", R"({"a":1.0})", "{}"},
        {R"({"a":{"x":1}})", R"({"a":{"x":1}})", "{}"},
        {R"({"a":{"x":1}})", R"({"a":{}})", R"({"a":{"x":null}})"},
        {R"({"a":[1]})", R"({"a":[1,2]})", R"({"a":[1,2]})"},
        {R"({"a":1})", "[1]", "[1]"},
        {"[1]", R"({"a":1})", R"({"a":1})"},
        {R"({"a":{"b":1}})", R"({"a":5})", R"({"a":5})"},
        {R"({"a":5})", R"({"a":{"b":1}})", R"({"a":{"b":1}})"},
    };
    for (const auto& [left, right, patch] : cases) {
        const JSONValue generated = JSONPatch::mergePatch(json(left), json(right));
        EXPECT_EQ(compact(generated), patch) << left << " → " << right;
        // The round trip can't hold when the target has a null member. In the first case "e":null
        // is meant as a value, but applying the patch reads it as "remove e", so the member would
        // be missing afterwards.
        if (!JSONPatch::mergePatchIsLossy(json(right))) {
            EXPECT_TRUE(JSONPatch::equal(JSONPatch::applyMergePatch(generated, json(left)), json(right)))
                << left << " → " << right;
        }
    }
}

TEST(JSONCompareMergePatch, LossyWhenAnObjectMemberIsNull) {
    // Only nulls reached through objects alone are a problem. An array goes into a merge patch
    // whole, so a null inside it, even as a member of an object in that array, is kept as a value.
    // A null document is fine as well.
    const std::pair<const char*, bool> cases[] = {
        {R"({"a":null})", true}, {R"({"a":{"b":{"c":null}}})", true}, {R"({"a":[null]})", false},
        {R"([{"a":null}])", false}, {"null", false},           {R"({"a":[{"b":null}]})", false},
        {R"({"a":1})", false},
    };
    for (const auto& [text, lossy] : cases) EXPECT_EQ(JSONPatch::mergePatchIsLossy(json(text)), lossy) << text;
}

TEST(JSONCompareText, PatchTextLayout) {
    EXPECT_EQ(JSONPatch::serialize({}), "[]");
    // The fields are operation, path, from and value, so the move goes from /y to /x. A removal
    // leaves the last two out.
    const std::vector<JSONPatchOperation> operations = {
        {JSONPatchOp::replace, "", std::nullopt, JSONValue::number(2)},
        {JSONPatchOp::remove, "/a\"b"},
        {JSONPatchOp::move, "/x", "/y"},
        {JSONPatchOp::add, "/o", std::nullopt, json(R"({"k": [1, {"z": null}]})")},
    };
    // Each operation takes one line with spaces inside its braces, while its value is written
    // compactly. The quote in the path is escaped as in any JSON string.
    EXPECT_EQ(JSONPatch::serialize(operations),
              "[\n"
              "  { \"op\": \"replace\", \"path\": \"\", \"value\": 2 },\n"
              "  { \"op\": \"remove\", \"path\": \"/a\\\"b\" },\n"
              "  { \"op\": \"move\", \"path\": \"/x\", \"from\": \"/y\" },\n"
              "  { \"op\": \"add\", \"path\": \"/o\", \"value\": {\"k\":[1,{\"z\":null}]} }\n"
              "]");
    // The text reads back as the same operations.
    EXPECT_EQ(JSONPatch::operations(json(JSONPatch::serialize(operations))).value(), operations);
}

TEST(JSONCompareText, ChangeLines) {
    using Change = JSONPatch::Change;
    const std::string long100 = "\"" + std::string(98, 'x') + "\"";  // compact text of 100 characters
    // Each e with a combining accent is one visible character made of two code points and three
    // bytes. With its quotes the text is 92 characters long, although it takes 272 bytes.
    const std::string accented = "\"" + [] {
        std::string s;
        for (int i = 0; i < 90; ++i) s += "e\u0301";
        return s;
    }() + "\"";
    // A value of up to 80 characters is shown whole; a longer one keeps 79 and ends in an
    // ellipsis. The opening quote is one of the 79, so 78 letters remain and the closing quote is
    // lost. Each side of a replacement is cut by itself, which is why null stays whole beside the
    // long string.
    const std::pair<Change, std::string> cases[] = {
        {{{JSONPatchOp::add, "/a", std::nullopt, json(R"({"b": [1, 2]})")}}, "+ /a  {\"b\":[1,2]}"},
        {{{JSONPatchOp::remove, "/a/0"}, json("true")}, "\u2212 /a/0  true"},
        {{{JSONPatchOp::replace, "", std::nullopt, json("2")}, json("1")}, "~ (root)  1 \u2192 2"},
        {{{JSONPatchOp::replace, "/s", std::nullopt, json(long100)}, json("null")},
         "~ /s  null \u2192 \"" + std::string(78, 'x') + "\u2026"},
        {{{JSONPatchOp::add, "/s", std::nullopt, json("\"" + std::string(78, 'y') + "\"")}},
         "+ /s  \"" + std::string(78, 'y') + "\""},  // exactly 80 characters: not cut
        {{{JSONPatchOp::add, "/s", std::nullopt, json("\"" + std::string(79, 'y') + "\"")}},
         "+ /s  \"" + std::string(78, 'y') + "\u2026"},
        // Characters, not bytes or scalars, are counted.
        {{{JSONPatchOp::add, "/e", std::nullopt, json(accented)}}, "+ /e  \"" + [] {
             std::string s;
             for (int i = 0; i < 78; ++i) s += "e\u0301";
             return s;
         }() + "\u2026"},
    };
    for (const auto& [change, line] : cases) EXPECT_EQ(JSONPatch::changeLine(change), line);

    // A large value is cut the same way as a short one.
    std::string big = "[";
    // Builds 30,001 characters. They are all ASCII, so taking 79 bytes with substr below is the
    // same as taking 79 characters.
    for (int i = 0; i < 5000; ++i) big += (i ? ",\"" : "\"") + std::string(3, 'a') + "\"";
    big += "]";
    const std::string shown = JSONPatch::changeLine({{JSONPatchOp::add, "/b", std::nullopt, json(big)}});
    EXPECT_EQ(shown, "+ /b  " + big.substr(0, 79) + "\u2026");
}

TEST(JSONCompareText, SameDocuments) {
    const char* left = R"({"a": 1, "b": [1, 2]})";
    // Differs from the left text in layout, member order and number spelling, none of which is a
    // change.
    const char* right = "{\n  \"b\" : [1.0, 2],\n  \"a\" : 1e0\n}";
    // What "no difference" looks like depends on the form: no lines at all, an empty list of
    // operations, or an empty object.
    const std::pair<JSONPatchOutput, std::string> forms[] = {
        {JSONPatchOutput::changes, ""}, {JSONPatchOutput::jsonPatch, "[]"}, {JSONPatchOutput::mergePatch, "{}"}};
    for (const auto& [form, output] : forms) {
        EXPECT_EQ(compareTexts(left, right, form), (JSONCompareOutcome{output, true, 0, false}));
    }
}

TEST(JSONCompareText, OutcomeTable) {
    struct Case {
        const char* left;
        const char* right;
        JSONPatchOutput form;
        JSONCompareOutcome expected;
    };
    // After the output come the same flag, the number of changes and a flag for changes inside an
    // array. That last one is true for /1 and /a/0/b, but false when a whole array is replaced by
    // an object at the root. The number counts changes, not lines of output, so the merge patch
    // with three changes still says 3. The note about null appears only when there is something to
    // patch: {"a":null} against itself has none. A blank side gives the default outcome without an
    // error.
    const Case cases[] = {
        {"1", "2", JSONPatchOutput::changes, {"~ (root)  1 \u2192 2", false, 1, false}},
        {"1", "2", JSONPatchOutput::jsonPatch, {"[\n  { \"op\": \"replace\", \"path\": \"\", \"value\": 2 }\n]", false, 1, false}},
        {"1", "2", JSONPatchOutput::mergePatch, {"2", false, 1, false}},
        {"[1,2,3]", "[1,3]", JSONPatchOutput::changes, {"\u2212 /1  2", false, 1, true}},
        {R"({"a":1,"b":2})", R"({"b":3,"c":4})", JSONPatchOutput::changes,
         {"\u2212 /a  1\n~ /b  2 \u2192 3\n+ /c  4", false, 3, false}},
        {R"({"a":{"b":1}})", R"({"a":{"b":2}})", JSONPatchOutput::changes, {"~ /a/b  1 \u2192 2", false, 1, false}},
        {R"({"a":[{"b":1}]})", R"({"a":[{"b":2}]})", JSONPatchOutput::changes, {"~ /a/0/b  1 \u2192 2", false, 1, true}},
        {"[1]", R"({"a":1})", JSONPatchOutput::changes, {"~ (root)  [1] \u2192 {\"a\":1}", false, 1, false}},
        {R"({"a":1,"b":{"c":1,"d":2}})", R"({"b":{"c":1,"d":3},"e":null})", JSONPatchOutput::mergePatch,
         {"{\n  \"b\": {\n    \"d\": 3\n  },\n  \"e\": null,\n  \"a\": null\n}", false, 3, false, std::nullopt,
          std::nullopt, "Merge patches can't set a value to null"}},
        {R"({"a":[1]})", R"({"a":[null]})", JSONPatchOutput::mergePatch, {"{\n  \"a\": [\n    null\n  ]\n}", false, 1, true}},
        {R"({"a":null})", R"({"a":null})", JSONPatchOutput::mergePatch, {"{}", true, 0, false}},
        {"", "[1]", JSONPatchOutput::changes, {}},
        {" \n\t", "[1]", JSONPatchOutput::jsonPatch, {}},
        {"[1]", "", JSONPatchOutput::mergePatch, {}},
    };
    for (const Case& c : cases) {
        const JSONCompareOutcome outcome = compareTexts(c.left, c.right, c.form);
        EXPECT_EQ(outcome, c.expected) << c.left << " → " << c.right << ": " << outcome.output;
    }
}

TEST(JSONCompareText, UnreadableTextsGiveTheEmptyOutcomeWithTheirErrors) {
    const JSONCompareOutcome leftBad = compareTexts("{", "[1]", JSONPatchOutput::changes);
    ASSERT_TRUE(leftBad.leftError.has_value());
    EXPECT_EQ(leftBad.rightError, std::nullopt);
    // Clearing the error on a copy and comparing the rest shows that the error is the only thing
    // set when a text can't be read.
    JSONCompareOutcome rest = leftBad;
    rest.leftError.reset();
    EXPECT_EQ(rest, JSONCompareOutcome::empty());

    const JSONCompareOutcome both = compareTexts("[1,]", "\n\nnope", JSONPatchOutput::jsonPatch);
    // Both texts are parsed even though the first one fails, so both errors can be shown at once.
    ASSERT_TRUE(both.leftError && both.rightError);
    EXPECT_EQ(both.rightError->line, 3);
    EXPECT_EQ(both.output, "");
}
