/*
 * Checks patching at three levels: values compared through their canonical text, patches applied
 * to parsed values, and patches applied to raw texts. A JSON Patch value is first read into a list
 * of operations, which are then applied in order to a document. A merge patch is applied directly
 * as a value. The text form joins these steps and reports its result, counts and errors in one
 * outcome. Most tests are tables of JSON literals, where escapes in raw strings are decoded by the
 * JSON reader and those in ordinary strings by the C++ compiler. Positions in errors count
 * operations from zero, but described errors count from one.
 */
#include "TinkerdeskKit/JSON/JSONPatch.h"

#include <gtest/gtest.h>

#include "tests/TinkerdeskKit/JSONTestSupport.h"

using namespace tinkerdesk;
using namespace tinkerdesk::test;

namespace {

// A value nested depth arrays deep around 0, built without recursion.
JSONValue deepArray(int depth) {
    JSONValue v = JSONValue::number(0);
    // Works from the inside out, each round wrapping the value so far as the single element of a
    // new array: a depth of 2 gives [[0]].
    for (int i = 0; i < depth; ++i) v = JSONValue::array({v});
    return v;
}

}  // namespace

// Members are sorted and the last duplicate wins, so {"k":1,"z":0,"k":2} gives k the value 2.
// Numbers lose needless zeros and exponents: 2.5e-3 becomes 0.0025 and -0.0 becomes 0. Those too
// large or too long for this keep their digits and only get a small e: the 26 digits with E1 are
// written out, the 28 digits are not. A composed and a decomposed é are the same key, so the
// second value, 2, replaces the first.
TEST(JSONPatchCanonical, EqualJSONHasOneText) {
    const std::pair<const char*, const char*> cases[] = {
        {R"({"b":1, "a":[1.0, 2.50, 1e0, 1E+0, -12.30, 2.5e-3]})", R"({"a":[1,2.5,1,1,-12.3,0.0025],"b":1})"},
        {R"({"k":1,"z":0,"k":2})", R"({"k":2,"z":0})"},
        {R"([true,false,null,"a\"b\n"])", R"([true,false,null,"a\"b\n"])"},
        {R"({})", "{}"},
        {R"([])", "[]"},
        {R"(-0.0)", "0"},
        {R"(1e400)", "1e400"},
        {R"(1234567890123456789012345678901)", "1234567890123456789012345678901"},
        {R"(1234567890123456789.1234567E1)", "12345678901234567891.234567"},
        {R"(12345678901234567890.12345678E1)", "12345678901234567890.12345678e1"},
        {R"(1.0E-999)", "1.0e-999"},
        {R"({"\u00e9":1,"e\u0301":2,"f":3})", "{\"f\":3,\"\u00e9\":2}"},
    };
    for (const auto& [text, canonical] : cases) EXPECT_EQ(JSONPatch::canonical(json(text)), canonical) << text;
}

// Member order, blanks, number spelling and the composition of accents don't matter, but array
// order and the type do: 1 is not "1". The 0X1F pair is not valid JSON and can only be built in
// code; such number texts still compare equal when they differ in letter case.
TEST(JSONPatchCanonical, EqualityIgnoresOrderSpacingAndSpelling) {
    EXPECT_TRUE(JSONPatch::equal(json(R"({"b":1,"a":2})"), json(R"({ "a" : 2.0, "b" : 1 })")));
    EXPECT_TRUE(JSONPatch::equal(json(R"("caf\u00e9")"), json("\"cafe\u0301\"")));
    EXPECT_TRUE(JSONPatch::equal(JSONValue::number("0X1F"), JSONValue::number("0x1f")));
    EXPECT_FALSE(JSONPatch::equal(json("[1,2]"), json("[2,1]")));
    EXPECT_FALSE(JSONPatch::equal(json("1"), json("\"1\"")));
    EXPECT_FALSE(JSONPatch::equal(json("null"), json("{}")));
}

// 200000 brackets on each side of the 0 make 400001 characters. The 0 is at index 200000, so five
// characters from 199998 are the innermost two pairs around it. The value is also destroyed at the
// end of the test, which has to cope with the same depth.
TEST(JSONPatchCanonical, DeepValuesDoNotUseTheCallStack) {
    const JSONValue deep = deepArray(200000);
    const std::string text = JSONPatch::canonical(deep);
    EXPECT_EQ(text.size(), 400001u);
    EXPECT_EQ(text.substr(199998, 5), "[[0]]");
}

// Names are matched exactly: "Add" and the empty string give no operation. The two patch kinds
// have display names of their own.
TEST(JSONPatchOp, NamesRoundTripExactly) {
    for (JSONPatchOp op : allJSONPatchOps) EXPECT_EQ(jsonPatchOp(rawValue(op)), op);
    EXPECT_EQ(rawValue(JSONPatchOp::copy), "copy");
    EXPECT_EQ(jsonPatchOp("Add"), std::nullopt);
    EXPECT_EQ(jsonPatchOp(""), std::nullopt);
    EXPECT_EQ(rawValue(JSONApplyOutcome::PatchKind::jsonPatch), "JSON Patch");
    EXPECT_EQ(rawValue(JSONApplyOutcome::PatchKind::mergePatch), "Merge Patch");
}

// Absent members are left out of the JSON, while a value of null is present and written.
TEST(JSONPatchOperation, JSONValueAndEquality) {
    const JSONPatchOperation move{JSONPatchOp::move, "/b", "/a", std::nullopt};
    EXPECT_EQ(compact(move.jsonValue()), R"({"op":"move","path":"/b","from":"/a"})");
    const JSONPatchOperation add{JSONPatchOp::add, "/x", std::nullopt, JSONValue::null()};
    EXPECT_EQ(compact(add.jsonValue()), R"({"op":"add","path":"/x","value":null})");

    // An operation that has null as its value differs from one that has no value. Code that treats
    // the two alike would let an add without a value pass as adding null.
    EXPECT_EQ(add, (JSONPatchOperation{JSONPatchOp::add, "/x", std::nullopt, JSONValue::null()}));
    EXPECT_NE(add, (JSONPatchOperation{JSONPatchOp::add, "/x", std::nullopt, std::nullopt}));
    // Values are compared as JSON, so member order and 1 against 1.0 make no difference.
    EXPECT_EQ((JSONPatchOperation{JSONPatchOp::test, "/x", std::nullopt, json(R"({"a":1,"b":2})")}),
              (JSONPatchOperation{JSONPatchOp::test, "/x", std::nullopt, json(R"({"b":2,"a":1.0})")}));
    EXPECT_NE(move, (JSONPatchOperation{JSONPatchOp::move, "/b", std::nullopt, std::nullopt}));
    EXPECT_NE(move, (JSONPatchOperation{JSONPatchOp::copy, "/b", "/a", std::nullopt}));
}

// Reading checks that the members are there and of the right type, not that they make sense. A
// path that is no valid pointer is therefore accepted here and refused only when the operation is
// applied.
TEST(JSONPatchRead, ReadsOperationsOrReportsTheElement) {
    struct Case {
        const char* patch;
        std::string error;  // empty: reads
        std::optional<std::int64_t> position = std::nullopt;
    };
    // A member of the wrong type is reported as missing, as with "op":7 or "from":null, but a null
    // "value" counts as present. Unknown members are ignored. The position is the index of the
    // faulty element, and it is absent when the patch itself is not an array.
    const Case cases[] = {
        {R"([])", ""},
        {R"([{"op":"add","path":"/a","value":null,"extra":1}])", ""},
        {R"([{"op":"remove","path":"not a pointer"}])", ""},
        {R"({"op":"add"})", "A JSON Patch is an array of operations"},
        {R"([1])", "Not an object", 0},
        {R"([{"op":"remove","path":""},{"path":"/a"}])", "Missing \u201Cop\u201D", 1},
        {R"([{"op":7,"path":"/a"}])", "Missing \u201Cop\u201D", 0},
        {R"([{"op":"Add","path":"/a"}])", "Unknown op \u201CAdd\u201D", 0},
        {R"([{"op":"add","path":5,"value":1}])", "Missing \u201Cpath\u201D", 0},
        {R"([{"op":"remove","path":"/a"},{"op":"add","value":1}])", "Missing \u201Cpath\u201D", 1},
        {R"([{"op":"add","path":"/a"}])", "Missing \u201Cvalue\u201D", 0},
        {R"([{"op":"replace","path":"/a"}])", "Missing \u201Cvalue\u201D", 0},
        {R"([{"op":"test","path":"/a"}])", "Missing \u201Cvalue\u201D", 0},
        {R"([{"op":"move","path":"/a"}])", "Missing \u201Cfrom\u201D", 0},
        {R"([{"op":"copy","path":"/a","from":null}])", "Missing \u201Cfrom\u201D", 0},
        {R"([{"op":"add","path":"/a","value":1},{"op":"copy","path":"/b","from":1}])", "Missing \u201Cfrom\u201D", 1},
    };
    for (const Case& c : cases) {
        const auto ops = JSONPatch::operations(json(c.patch));
        if (c.error.empty()) {
            EXPECT_TRUE(ops.has_value()) << c.patch;
        } else {
            ASSERT_FALSE(ops.has_value()) << c.patch;
            EXPECT_EQ(ops.error(), (JSONPatchError{c.error, c.position})) << c.patch;
        }
    }
}

// Members an operation has no use for are dropped on reading, so they can't affect later
// comparisons. The test operation keeps its null value, which is not the same as having none.
TEST(JSONPatchRead, KeepsOnlyTheMembersEachOpUses) {
    const auto ops = JSONPatch::operations(json(
        R"([{"op":"remove","path":"/a","value":1,"from":"/x"},{"op":"copy","path":"/b","from":"/a","value":2},)"
        R"({"op":"test","path":"/c","value":null,"from":"/y"}])"));
    ASSERT_TRUE(ops.has_value());
    ASSERT_EQ(ops->size(), 3u);
    EXPECT_EQ((*ops)[0], (JSONPatchOperation{JSONPatchOp::remove, "/a", std::nullopt, std::nullopt}));
    EXPECT_EQ((*ops)[1], (JSONPatchOperation{JSONPatchOp::copy, "/b", "/a", std::nullopt}));
    EXPECT_EQ((*ops)[2], (JSONPatchOperation{JSONPatchOp::test, "/c", std::nullopt, JSONValue::null()}));
}

// Runs small patches from text to result: the patch is read, which has to succeed in this table,
// and then applied. Failures therefore come from applying, not from reading.
TEST(JSONPatchApply, OperationsTable) {
    // The meaning of expected depends on position: without one it is the resulting document, with
    // one it is the error message, and position is the index of the operation that failed.
    struct Case {
        const char* document;
        const char* patch;
        std::string expected;  // compact result, or the error message when position is set
        std::optional<std::int64_t> position = std::nullopt;
    };
    // An add may use the index just past the end, so /3 works on three elements and /4 doesn't.
    // Where a key is duplicated, paths follow its last occurrence, and adding or removing it
    // clears the others. A move takes the value out before it puts it in: /arr/0 to /arr/- turns
    // [1,2,3] into [2,3] and then [2,3,1]. Moves into an own child are found by whole path
    // segments, so /a to /ab is allowed. A move onto itself still needs the path to exist.
    const Case cases[] = {
        // add
        {R"([1,2])", R"([{"op":"add","path":"/-","value":3}])", "[1,2,3]"},
        {R"([1,2,3])", R"([{"op":"add","path":"/3","value":4}])", "[1,2,3,4]"},
        {R"([1,2,3])", R"([{"op":"add","path":"/0","value":0}])", "[0,1,2,3]"},
        {R"([1,2,3])", R"([{"op":"add","path":"/4","value":4}])", "Index \u201C4\u201D is out of bounds at \u201C/4\u201D", 0},
        {R"([1,2,3])", R"([{"op":"add","path":"/01","value":4}])", "Index \u201C01\u201D is out of bounds at \u201C/01\u201D", 0},
        {R"({"a":1,"b":2})", R"([{"op":"add","path":"/a","value":9}])", R"({"a":9,"b":2})"},
        {R"({"a":1,"b":2})", R"([{"op":"add","path":"/new","value":9}])", R"({"a":1,"b":2,"new":9})"},
        {R"({"a":1,"b":2,"a":3})", R"([{"op":"add","path":"/a","value":9}])", R"({"b":2,"a":9})"},
        {R"({"a":1})", R"([{"op":"add","path":"","value":[1]}])", "[1]"},
        {R"({"b":1,"a":{}})", R"([{"op":"add","path":"/a/b/c","value":1}])", "Path \u201C/a/b\u201D doesn't exist", 0},
        {R"({"a":1})", R"([{"op":"add","path":"/a/b","value":1}])", "Parent of \u201C/a/b\u201D isn't an object or array", 0},
        {R"({"a":{"x":1},"a":{"y":2}})", R"([{"op":"add","path":"/a/z","value":3}])", R"({"a":{"y":2,"z":3}})"},
        {R"({"a~b":{"c/d":[]}})", R"([{"op":"add","path":"/a~0b/c~1d/0","value":1}])", R"({"a~b":{"c/d":[1]}})"},
        // remove
        {R"({"a":1})", R"([{"op":"remove","path":""}])", "Can't remove the whole document", 0},
        {R"({})", R"([{"op":"remove","path":"/x"}])", "Path \u201C/x\u201D doesn't exist", 0},
        {R"({"a":1,"b":2,"a":3})", R"([{"op":"remove","path":"/a"}])", R"({"b":2})"},
        {R"([1,2,3])", R"([{"op":"remove","path":"/1"}])", "[1,3]"},
        {R"([1,2,3])", R"([{"op":"remove","path":"/3"}])", "Path \u201C/3\u201D doesn't exist", 0},
        {R"([1])", R"([{"op":"remove","path":"/-"}])", "Path \u201C/-\u201D doesn't exist", 0},
        // replace
        {R"({"a":1})", R"([{"op":"replace","path":"","value":{"b":2}}])", R"({"b":2})"},
        {R"({"a":1,"b":2})", R"([{"op":"replace","path":"/a","value":[]}])", R"({"a":[],"b":2})"},
        {R"([1,2])", R"([{"op":"replace","path":"/1","value":null}])", "[1,null]"},
        {R"({"a":1})", R"([{"op":"replace","path":"/b","value":2}])", "Path \u201C/b\u201D doesn't exist", 0},
        // move
        {R"({"a":{"b":1}})", R"([{"op":"move","from":"/a","path":"/a/b"}])", "Can't move \u201C/a\u201D into one of its own children", 0},
        {R"({"a":1})", R"([{"op":"move","from":"","path":"/a"}])", "Can't move \u201C\u201D into one of its own children", 0},
        {R"({"a":1,"b":2})", R"([{"op":"move","from":"/a","path":"/a"}])", R"({"a":1,"b":2})"},
        {R"({"b":2})", R"([{"op":"move","from":"/a","path":"/a"}])", "Path \u201C/a\u201D doesn't exist", 0},
        {R"({"a":1})", R"([{"op":"move","from":"/a","path":"/ab"}])", R"({"ab":1})"},
        {R"({"arr":[1,2,3]})", R"([{"op":"move","from":"/arr/0","path":"/arr/-"}])", R"({"arr":[2,3,1]})"},
        {R"({"a":{"b":[1]}})", R"([{"op":"move","from":"/a/b","path":""}])", "[1]"},
        {R"({"a":1,"c":{}})", R"([{"op":"move","from":"/a","path":"/c/a"}])", R"({"c":{"a":1}})"},
        {R"({"a":1})", R"([{"op":"move","from":"/x","path":"/y"}])", "Path \u201C/x\u201D doesn't exist", 0},
        {R"({"a":1})", R"([{"op":"move","from":"x","path":"/y"}])", "Invalid JSON Pointer \u201Cx\u201D (must start with /)", 0},
        // copy
        {R"({"a":[1]})", R"([{"op":"copy","from":"/a","path":"/b"}])", R"({"a":[1],"b":[1]})"},
        {R"({"a":[1]})", R"([{"op":"copy","from":"/a","path":"/a/-"}])", R"({"a":[1,[1]]})"},
        {R"({"a":[1]})", R"([{"op":"copy","from":"/a","path":""}])", "[1]"},
        {R"({"a":[1]})", R"([{"op":"copy","from":"/z","path":"/b"}])", "Path \u201C/z\u201D doesn't exist", 0},
        // test
        {R"({"a":1})", R"([{"op":"test","path":"/a","value":1.0}])", R"({"a":1})"},
        {R"({"a":{"a":2,"b":1}})", R"([{"op":"test","path":"/a","value":{"b":1,"a":2}}])", R"({"a":{"a":2,"b":1}})"},
        {R"({"a":[2,1]})", R"([{"op":"test","path":"/a","value":[1,2]}])", "Test failed at \u201C/a\u201D", 0},
        {R"({"a~b":0})", R"([{"op":"test","path":"/a~0b","value":1}])", "Test failed at \u201C/a~0b\u201D", 0},
        {R"({"a":1})", R"([{"op":"test","path":"/b","value":1}])", "Path \u201C/b\u201D doesn't exist", 0},
        // pointers, sequences and positions
        {R"({"a":1})", R"([{"op":"remove","path":"a"}])", "Invalid JSON Pointer \u201Ca\u201D (must start with /)", 0},
        {R"({"a":1})", R"([{"op":"add","path":"/b","value":2},{"op":"remove","path":"/a~"}])", "Invalid escape in JSON Pointer \u201C/a~\u201D (use ~0 or ~1)", 1},
        {R"({"a":1})", R"([{"op":"add","path":"/b","value":2},{"op":"test","path":"/b","value":2},{"op":"remove","path":"/a"}])", R"({"b":2})"},
        {R"({"a":1})", R"([{"op":"add","path":"/b","value":2},{"op":"test","path":"/b","value":3}])", "Test failed at \u201C/b\u201D", 1},
    };
    for (const Case& c : cases) {
        const auto ops = JSONPatch::operations(json(c.patch));
        ASSERT_TRUE(ops.has_value()) << c.patch;
        // The operations come first and the document second; the overload for texts takes them the
        // other way round.
        const auto result = JSONPatch::apply(*ops, json(c.document));
        // The ASSERTs stream the unexpected outcome, which is evaluated only when they fail and
        // the other side of the result is therefore present.
        if (c.position) {
            ASSERT_FALSE(result.has_value()) << c.document << " " << c.patch << " → " << compact(*result);
            EXPECT_EQ(result.error(), (JSONPatchError{c.expected, c.position})) << c.document << " " << c.patch;
        } else {
            ASSERT_TRUE(result.has_value()) << c.document << " " << c.patch << " → " << result.error().message;
            EXPECT_EQ(compact(*result), c.expected) << c.document << " " << c.patch;
        }
    }
}

// Operations made in code skip the checks done on reading, so applying has to find missing members
// itself.
TEST(JSONPatchApply, OperationsBuiltInCodeCheckTheirMembersAfterThePath) {
    struct Case {
        JSONPatchOperation operation;
        std::string message;
    };
    // The path is looked at first: the last row has both a bad pointer and no value, and the
    // pointer is what gets reported.
    const Case cases[] = {
        {{JSONPatchOp::add, "/a"}, "\u201Cadd\u201D needs a value"},
        {{JSONPatchOp::replace, "/a"}, "\u201Creplace\u201D needs a value"},
        {{JSONPatchOp::test, "/a"}, "\u201Ctest\u201D needs a value"},
        {{JSONPatchOp::move, "/a"}, "\u201Cmove\u201D needs \u201Cfrom\u201D"},
        {{JSONPatchOp::copy, "/a"}, "\u201Ccopy\u201D needs \u201Cfrom\u201D"},
        {{JSONPatchOp::add, "a"}, "Invalid JSON Pointer \u201Ca\u201D (must start with /)"},
    };
    for (const Case& c : cases) {
        const auto result = JSONPatch::apply({c.operation}, json(R"({"a":1})"));
        ASSERT_FALSE(result.has_value()) << c.message;
        EXPECT_EQ(result.error(), (JSONPatchError{c.message, 0}));
    }
    // A position the error carried before is replaced by the operation's.
    const std::vector<JSONPatchOperation> two = {{JSONPatchOp::add, "/b", std::nullopt, JSONValue::number(1)},
                                                 {JSONPatchOp::copy, "/c", "/zz"}};
    // The first operation succeeds and the second fails. Its position is 1, which the description
    // shows as "Operation 2".
    EXPECT_EQ(JSONPatch::apply(two, json("{}")).error().description(), "Operation 2: Path \u201C/zz\u201D doesn't exist");
}

// Applying works on its own version of the document and copies only the containers along the path.
TEST(JSONPatchApply, LeavesTheInputDocumentAndItsSharedPartsAlone) {
    const JSONValue document = json(R"({"a":{"b":[1,2]},"c":{"d":1}})");
    // A second handle on the same storage. If patching wrote through the document or detached it,
    // the sharing checked below would be gone.
    const JSONValue before = document;
    const auto ops = JSONPatch::operations(json(R"([{"op":"add","path":"/a/b/-","value":3}])")).value();
    const JSONValue patched = JSONPatch::apply(ops, document).value();
    EXPECT_EQ(compact(document), R"({"a":{"b":[1,2]},"c":{"d":1}})");
    EXPECT_EQ(compact(patched), R"({"a":{"b":[1,2,3]},"c":{"d":1}})");
    EXPECT_TRUE(before.sharesStorageWith(document));
    // Containers off the path are shared, not copied.
    EXPECT_TRUE(patched.find("c")->sharesStorageWith(*document.find("c")));
    // The container under "a" lies on the path, so it needs storage of its own, or the new element
    // would show up in the input as well.
    EXPECT_FALSE(patched.find("a")->sharesStorageWith(*document.find("a")));

    // Here the first operation succeeds before the second fails. The partly patched state is
    // dropped, and the input still has /c/d.
    const auto failing = JSONPatch::operations(json(R"([{"op":"remove","path":"/c/d"},{"op":"remove","path":"/q"}])")).value();
    EXPECT_FALSE(JSONPatch::apply(failing, document).has_value());
    EXPECT_EQ(compact(document), R"({"a":{"b":[1,2]},"c":{"d":1}})");
}

// The parser refuses more than 100 levels, so such a document can only be built in code. The path
// is "/0" 5000 times, one step for each array, and leads to the innermost number. Reading it back
// from both values shows that the new one holds 7 and the input still 0.
TEST(JSONPatchApply, DeepDocumentsPatchAtDepth) {
    JSONValue deep = deepArray(5000);
    std::string path;
    for (int i = 0; i < 5000; ++i) path += "/0";
    const auto result = JSONPatch::apply({{JSONPatchOp::replace, path, std::nullopt, JSONValue::number(7)}}, deep);
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(JSONPatch::get(JSONPatch::parsePointer(path).value(), *result).value(), JSONValue::number(7));
    EXPECT_EQ(JSONPatch::get(JSONPatch::parsePointer(path).value(), deep).value(), JSONValue::number(0));
}

// With "a" at the first and third place, the value goes to the third and the first is removed,
// giving b, a, c. A name that isn't there is appended, and duplicates of other names are left as
// they are.
TEST(JSONPatchSetMember, LastOccurrenceTakesTheValue) {
    const JSONValue object = json(R"({"a":1,"b":2,"a":3,"c":4})");
    const JSONValue::Members members(object.members().begin(), object.members().end());
    EXPECT_EQ(compact(JSONValue::object(JSONPatch::setMember("a", JSONValue::number(9), members))),
              R"({"b":2,"a":9,"c":4})");
    EXPECT_EQ(compact(JSONValue::object(JSONPatch::setMember("d", JSONValue::number(9), members))),
              R"({"a":1,"b":2,"a":3,"c":4,"d":9})");
    // Names match when they differ only in how the accent is composed. The argument is decomposed,
    // yet the result has the composed key the object came with.
    const JSONValue composed = json(R"({"\u00e9":1})");
    EXPECT_EQ(compact(JSONValue::object(JSONPatch::setMember(
                  "e\u0301", JSONValue::number(9),
                  JSONValue::Members(composed.members().begin(), composed.members().end())))),
              "{\"\u00e9\":9}");
}

// A patch that is no object replaces the target whole, and a null member removes the one it names.
// Nulls inside arrays are plain data: merging {"c":null,"d":[null]} into {"b":1,"c":2} removes c
// and keeps d as [null]. Of duplicate keys in the patch the last decides, so a null followed by 7
// sets 7 and leaves the member in its place. An object merged into something that isn't one starts
// from an empty object.
TEST(JSONPatchMerge, MergeTable) {
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {R"({"a":1})", R"({})", R"({"a":1})"},
        {R"({"a":1})", R"(null)", "null"},
        {R"({"a":1})", R"(5)", "5"},
        {R"({"a":1})", R"([1])", "[1]"},
        {R"({})", R"({"a":{"b":null}})", R"({"a":{}})"},
        {R"({"a":1,"b":2})", R"({"a":null})", R"({"b":2})"},
        {R"({"x":5})", R"({"x":{"y":1}})", R"({"x":{"y":1}})"},
        {R"({"a":1,"b":2})", R"({"c":3,"a":4})", R"({"a":4,"b":2,"c":3})"},
        {R"({"a":{"b":1,"c":2}})", R"({"a":{"c":null,"d":[null]}})", R"({"a":{"b":1,"d":[null]}})"},
        {R"({"a":1,"a":2,"b":3})", R"({"a":null,"a":7})", R"({"a":7,"b":3})"},
        {R"({"a":1,"b":2})", R"({"a":null,"a":{"z":1}})", R"({"a":{"z":1},"b":2})"},
        {R"({"a":1,"b":2})", R"({"a":null,"c":1,"a":3})", R"({"a":3,"b":2,"c":1})"},
        {R"({"a":1})", R"({"a":null,"b":null})", R"({})"},
        {R"([1,2])", R"({"a":1})", R"({"a":1})"},
        {R"({"\u00e9":1})", "{\"e\u0301\":2}", "{\"\u00e9\":2}"},
    };
    for (const auto& [target, patch, expected] : cases) {
        // Rows are written target first, but the function takes the patch first. Swapping the two
        // would still compile, since both are JSON values.
        EXPECT_EQ(compact(JSONPatch::applyMergePatch(json(patch), json(target))), expected) << target << " + " << patch;
    }
}

// Merging into an empty object a patch that holds no null must reproduce the patch. Both sides are
// compared by their canonical text, which an earlier test shows to cope with such depth.
TEST(JSONPatchMerge, DeepPatchesMergeWithoutRecursion) {
    JSONValue patch = JSONValue::number(1);
    for (int i = 0; i < 100000; ++i) patch = JSONValue::object({{JSONText("k"), patch}});
    const JSONValue merged = JSONPatch::applyMergePatch(patch, JSONValue::object());
    EXPECT_EQ(JSONPatch::canonical(merged), JSONPatch::canonical(patch));
}

// A failure to read keeps the message, line and column of the parser. Taking them from a parse of
// the same text avoids writing them out here again.
TEST(JSONPatchInput, ReadsOrLocatesTheFailure) {
    EXPECT_EQ(JSONPatch::parseInput(" [1] ").value(), json("[1]"));
    const auto bad = JSONPatch::parseInput("{\n  \"a\": }");
    ASSERT_FALSE(bad.has_value());
    const JSONParseError parseError = JSONTool::parse("{\n  \"a\": }").error();
    EXPECT_EQ(bad.error(), (SourceError{parseError.message, parseError.line, parseError.column}));
    EXPECT_EQ(bad.error().line, 2);

    // Two million blanks and two brackets are 2000002 bytes, just past the limit. The text is
    // valid JSON, so only its size can be the reason, and the error has no line or column.
    const std::string huge = "[" + std::string(2'000'000, ' ') + "]";
    EXPECT_EQ(JSONPatch::parseInput(huge).error(),
              (SourceError::unplaced("Input is 2.0 MB \u2014 the limit for live conversion is 2 MB.")));
    // One level deeper than the 100 the parser allows.
    std::string deep(101, '[');
    deep += std::string(101, ']');
    EXPECT_FALSE(JSONPatch::parseInput(deep).has_value());
}

// The kind follows from the patch's JSON type: an array is a JSON Patch, anything else a merge
// patch, even an object with an "op" member.
TEST(JSONPatchTexts, ApplyOutcomeTable) {
    using Kind = JSONApplyOutcome::PatchKind;
    // The count is the number of operations, or for a merge patch the number of its top-level
    // members, so null and 5 count 0. It stays at 2 when the second operation fails to apply, but
    // is 0 when an operation can't be read, because then there is no list to count.
    struct Case {
        const char* document;
        const char* patch;
        std::string output;
        std::optional<Kind> kind;
        std::int64_t count;
        std::optional<std::string> applyError = std::nullopt;
    };
    // The output is indented by two spaces and keeps the order of the members. It is empty after
    // an error and also when the document is blank, in which case a removal of /0 is counted but
    // not tried, so it gives no error.
    const Case cases[] = {
        {R"({"b":1,"a":2})", "[]", "{\n  \"b\": 1,\n  \"a\": 2\n}", Kind::jsonPatch, 0},
        {R"({"a":1})", "{}", "{\n  \"a\": 1\n}", Kind::mergePatch, 0},
        {R"({"a":1})", "null", "null", Kind::mergePatch, 0},
        {R"({"a":1})", "5", "5", Kind::mergePatch, 0},
        {R"({"a":1})", R"({"a":null,"b":[]})", "{\n  \"b\": []\n}", Kind::mergePatch, 2},
        {R"([1])", R"([{"op":"add","path":"/-","value":2},{"op":"test","path":"/0","value":1}])", "[\n  1,\n  2\n]",
         Kind::jsonPatch, 2},
        {R"([1])", R"([{"op":"remove","path":"/0"},{"op":"add"}])", "", Kind::jsonPatch, 0,
         "Operation 2: Missing \u201Cpath\u201D"},
        {R"([1])", R"([{"op":"remove","path":"/0"},{"op":"remove","path":"/0"}])", "", Kind::jsonPatch, 2,
         "Operation 2: Path \u201C/0\u201D doesn't exist"},
        {R"([1])", R"({"op":"remove"})", "{\n  \"op\": \"remove\"\n}", Kind::mergePatch, 1},
        // No document: the patch is still read and counted, nothing is written.
        {"  \n", R"([{"op":"remove","path":"/0"}])", "", Kind::jsonPatch, 1},
        {"", R"([{"op":"remove"}])", "", Kind::jsonPatch, 0, "Operation 1: Missing \u201Cpath\u201D"},
        {"", R"({"a":1,"b":2})", "", Kind::mergePatch, 2},
        // No patch.
        {R"({"a":1})", " \t", "", std::nullopt, 0},
        {"", "", "", std::nullopt, 0},
    };
    for (const Case& c : cases) {
        const JSONApplyOutcome outcome = JSONPatch::apply(std::string_view(c.document), std::string_view(c.patch));
        // The two nullopts are for texts that can't be read, which the next test covers; this
        // table has only readable or blank ones.
        const JSONApplyOutcome expected{c.output, c.kind, c.count, std::nullopt, std::nullopt, c.applyError};
        EXPECT_EQ(outcome, expected) << c.document << " + " << c.patch << " → " << outcome.output << " "
                                     << outcome.applyError.value_or("");
    }
    EXPECT_EQ(JSONPatch::apply(std::string_view(""), std::string_view("")), JSONApplyOutcome::empty());
}

// The two texts are read independently, so an error in one doesn't hide what is known about the
// other.
TEST(JSONPatchTexts, UnreadableTextsAreReportedAndNothingIsPatched) {
    const JSONApplyOutcome badDocument = JSONPatch::apply(std::string_view("{"), std::string_view("[]"));
    ASSERT_TRUE(badDocument.documentError.has_value());
    EXPECT_EQ(badDocument.documentError->line, 1);
    EXPECT_EQ(badDocument.output, "");
    // The patch was readable, so its kind is known although nothing could be patched. In the
    // opposite case below the kind stays unset.
    EXPECT_EQ(badDocument.kind, JSONApplyOutcome::PatchKind::jsonPatch);
    EXPECT_EQ(badDocument.patchError, std::nullopt);

    const JSONApplyOutcome badPatch = JSONPatch::apply(std::string_view("[1]"), std::string_view("[{]"));
    ASSERT_TRUE(badPatch.patchError.has_value());
    EXPECT_EQ(badPatch.kind, std::nullopt);
    EXPECT_EQ(badPatch.output, "");
    EXPECT_EQ(badPatch.documentError, std::nullopt);

    const JSONApplyOutcome both = JSONPatch::apply(std::string_view("x"), std::string_view("{\n\n  x"));
    ASSERT_TRUE(both.documentError && both.patchError);
    EXPECT_EQ(both.patchError->line, 3);
    EXPECT_EQ(both.applyError, std::nullopt);
}
