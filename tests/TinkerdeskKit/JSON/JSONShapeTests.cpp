/*
 * Checks how JSON samples become shapes and how two shapes merge into one that covers both. Small
 * builders assemble the expected shapes. Table rows pass parsed text or ready-made kinds to
 * JSONTypesTool and compare the result for equality, which covers nullability, optional fields and
 * the order of fields and union members. The same merge rules are seen from three sides: through
 * whole samples, on bare kinds and on field lists. The last test builds its values directly,
 * because it needs nesting deeper than a parsed document can have.
 */
#include "TinkerdeskKit/JSON/JSONShape.h"

#include <gtest/gtest.h>

#include "tests/TinkerdeskKit/JSONTestSupport.h"

using namespace tinkerdesk;
using namespace tinkerdesk::test;

namespace {

using Tag = Shape::Tag;

// Fits kinds without a payload, since the tag alone converts to a Shape::Kind. Arrays, objects and
// unions carry children and need the builders below.
Shape S(Tag tag, bool nullable = false) { return {tag, nullable}; }
// A null sample has the null kind and is nullable as well, and equality sees both, so S(Tag::null)
// would not match it.
Shape Null() { return {Tag::null, true}; }
Shape Arr(Shape element, bool nullable = false) { return {Shape::Kind::array(std::move(element)), nullable}; }
Shape Obj(std::vector<ShapeField> fields, bool nullable = false) {
    return {Shape::Kind::object(std::move(fields)), nullable};
}
Shape Uni(std::vector<Shape> members, bool nullable = false) {
    return {Shape::Kind::unionOf(std::move(members)), nullable};
}
ShapeField F(std::string key, Shape shape, bool optional = false) { return {std::move(key), std::move(shape), optional}; }

// A readable form of a shape for failure messages.
std::string describe(const Shape& s) {
    // Recurses through elements, fields and members. A "?" after a key marks an optional field and
    // a trailing "~" a nullable shape, so an array of nullable integers prints as array(int~).
    std::string out;
    switch (s.kind.tag) {
    case Tag::array: out = "array(" + describe(s.kind.element()) + ")"; break;
    case Tag::object:
        out = "object(";
        for (const ShapeField& f : s.kind.fields) out += f.key + (f.optional ? "?" : "") + ": " + describe(f.shape) + ", ";
        out += ")";
        break;
    case Tag::union_:
        out = "union(";
        for (const Shape& m : s.kind.shapes) out += describe(m) + ", ";
        out += ")";
        break;
    case Tag::unknown: out = "unknown"; break;
    case Tag::null: out = "null"; break;
    case Tag::bool_: out = "bool"; break;
    case Tag::int_: out = "int"; break;
    case Tag::double_: out = "double"; break;
    case Tag::string: out = "string"; break;
    }
    return s.nullable ? out + "~" : out;
}

}  // namespace

TEST(JSONShape, InfersShapesOfSamples) {
    struct Case {
        const char* json;
        Shape shape;
    };
    // Number rows turn on spelling and range: 1e2 and 2.0 are doubles although whole, and
    // 9223372036854775808 is one past the largest signed 64-bit integer, so it becomes a double
    // too. In the long mixed array, 2.5 widens the integer member where it stands, and [1] and
    // ["x"] fuse into one array member instead of adding a second. A key repeated inside one
    // object merges its values and stays required, while a key absent from a sibling object
    // becomes optional.
    const Case cases[] = {
        {R"("s")", S(Tag::string)},
        {"true", S(Tag::bool_)},
        {"null", Null()},
        {"-5", S(Tag::int_)},
        {"9223372036854775807", S(Tag::int_)},
        {"-9223372036854775808", S(Tag::int_)},
        {"9223372036854775808", S(Tag::double_)},
        {"1e2", S(Tag::double_)},
        {"1E2", S(Tag::double_)},
        {"2.0", S(Tag::double_)},
        {"[1, 2.5]", Arr(S(Tag::double_))},
        {"[1, 100000000000000000000]", Arr(S(Tag::double_))},
        {"[1, 2]", Arr(S(Tag::int_))},
        {"[1, null]", Arr(S(Tag::int_, true))},
        {"[null, null]", Arr(Null())},
        {"[]", Arr(S(Tag::unknown))},
        {"[[], [1]]", Arr(Arr(S(Tag::int_)))},
        {"[[1], [null]]", Arr(Arr(S(Tag::int_, true)))},
        {R"([1, "a"])", Arr(Uni({S(Tag::int_), S(Tag::string)}))},
        {R"([1, "a", 2.5])", Arr(Uni({S(Tag::double_), S(Tag::string)}))},
        {R"([1, "a", null])", Arr(Uni({S(Tag::int_), S(Tag::string)}, true))},
        {R"([[1], ["s"], [true]])", Arr(Arr(Uni({S(Tag::int_), S(Tag::string), S(Tag::bool_)})))},
        {R"([true, 1, "s", [1], {"a": 1}, false, 2.5, ["x"]])",
         Arr(Uni({S(Tag::bool_), S(Tag::double_), S(Tag::string), Arr(Uni({S(Tag::int_), S(Tag::string)})),
                  Obj({F("a", S(Tag::int_))})}))},
        {R"([{"a": 1}, {"b": "x"}])", Arr(Obj({F("a", S(Tag::int_), true), F("b", S(Tag::string), true)}))},
        {R"([{"a": 1}, {"a": null}])", Arr(Obj({F("a", S(Tag::int_, true))}))},
        {R"([{"a": 1}, {"a": 1, "b": 2}])", Arr(Obj({F("a", S(Tag::int_)), F("b", S(Tag::int_), true)}))},
        {R"([{"a": 1, "b": 2}, {"b": 3, "a": 4}])", Arr(Obj({F("a", S(Tag::int_)), F("b", S(Tag::int_))}))},
        {R"([{"a": {"x": 1}}, {"a": {"y": 2}}])",
         Arr(Obj({F("a", Obj({F("x", S(Tag::int_), true), F("y", S(Tag::int_), true)}))}))},
        {R"([{"a": 1}, 5])", Arr(Uni({Obj({F("a", S(Tag::int_))}), S(Tag::int_)}))},
        {R"({"a": 1, "a": "x"})", Obj({F("a", Uni({S(Tag::int_), S(Tag::string)}))})},
        {R"({"a": null, "a": 1})", Obj({F("a", S(Tag::int_, true))})},
        // Keys are merged under canonical equivalence; the first spelling stays.
        {"{\"\\u00e9\": 1, \"e\\u0301\": 2.5}", Obj({F("\u00e9", S(Tag::double_))})},
        {"{}", Obj({})},
        {R"({"list": [], "n": null})", Obj({F("list", Arr(S(Tag::unknown))), F("n", Null())})},
    };
    for (const Case& c : cases) {
        const Shape shape = JSONTypesTool::shape(json(c.json));
        EXPECT_EQ(shape, c.shape) << c.json << "\n  got " << describe(shape) << "\n  want " << describe(c.shape);
    }
}

TEST(JSONShape, MergesKindsByTheFirstRuleThatApplies) {
    const Shape object = Obj({F("a", S(Tag::int_))});
    struct Case {
        Shape::Kind a;
        Shape::Kind b;
        Shape::Kind merged;
    };
    // A bare kind has no nullable flag, so null with int_ gives plain int_ here; the nullability
    // shows only one level down, in the last row, where the element is a full shape. Widening
    // keeps the member's place: {int, string} with {bool, double} turns int into double first in
    // the list, then keeps string and appends bool.
    const Case cases[] = {
        {Tag::unknown, Tag::string, Tag::string},
        {Tag::string, Tag::unknown, Tag::string},
        {Tag::null, Tag::int_, Tag::int_},
        {Tag::bool_, Tag::null, Tag::bool_},
        {Tag::null, Tag::unknown, Tag::null},
        {Tag::int_, Tag::double_, Tag::double_},
        {Tag::double_, Tag::int_, Tag::double_},
        {Tag::string, Tag::string, Tag::string},
        {Tag::string, Tag::bool_, Uni({S(Tag::string), S(Tag::bool_)}).kind},
        {Uni({S(Tag::int_), S(Tag::string)}).kind, Tag::bool_, Uni({S(Tag::int_), S(Tag::string), S(Tag::bool_)}).kind},
        {Uni({S(Tag::int_), S(Tag::string)}).kind, Uni({S(Tag::bool_), S(Tag::double_)}).kind,
         Uni({S(Tag::double_), S(Tag::string), S(Tag::bool_)}).kind},
        {Uni({S(Tag::int_), object}).kind, Obj({F("b", S(Tag::bool_))}).kind,
         Uni({S(Tag::int_), Obj({F("a", S(Tag::int_), true), F("b", S(Tag::bool_), true)})}).kind},
        {Uni({S(Tag::int_), S(Tag::string)}).kind, Tag::double_, Uni({S(Tag::double_), S(Tag::string)}).kind},
        {Arr(S(Tag::int_)).kind, Arr(Null()).kind, Arr(S(Tag::int_, true)).kind},
    };
    for (const Case& c : cases) {
        const Shape::Kind merged = JSONTypesTool::merge(c.a, c.b);
        // describe() takes a full shape, so the bare kinds are wrapped with nullable set to false
        // for the message.
        EXPECT_EQ(merged, c.merged) << describe({c.a, false}) << " + " << describe({c.b, false}) << " gave "
                                    << describe({merged, false});
    }
}

TEST(JSONShape, MergesFieldListsKeepingFirstOrder) {
    const std::vector<ShapeField> a = {F("x", S(Tag::int_)), F("y", S(Tag::string)), F("z", S(Tag::bool_), true)};
    const std::vector<ShapeField> b = {F("w", S(Tag::int_)), F("z", Null()), F("x", S(Tag::double_))};
    // x is in both lists, so it stays required and int with double gives double. y is missing from
    // b and turns optional. z was optional already and gains nullability from the null. w leads b
    // but is new to a, so it goes last and is optional.
    const std::vector<ShapeField> merged = {F("x", S(Tag::double_)), F("y", S(Tag::string), true),
                                            F("z", S(Tag::bool_, true), true), F("w", S(Tag::int_), true)};
    EXPECT_EQ(JSONTypesTool::mergeFields(a, b), merged);
    EXPECT_EQ(JSONTypesTool::mergeFields({}, {}), std::vector<ShapeField>{});
}

TEST(JSONShape, DeepValuesBecomeUnknownBelowTheDepthBound) {
    JSONValue deep = JSONValue::number("1");
    // Wraps from the inside out, so the number ends up under 5000 arrays.
    for (int i = 0; i < 5000; ++i) deep = JSONValue::array({deep});
    const Shape shape = JSONTypesTool::shape(deep);
    // Points into shape, which has to outlive the walk; moving a pointer down avoids copying the
    // nested shape at each level.
    const Shape* s = &shape;
    int depth = 0;
    while (s->kind.tag == Tag::array) {
        s = &s->kind.element();
        ++depth;
    }
    // The bound counts the array levels that are kept. The place below the last one holds unknown,
    // not the integer that lies far deeper.
    EXPECT_EQ(depth, JSONTypesTool::maxShapeDepth);
    EXPECT_EQ(s->kind.tag, Tag::unknown);

    // A parsed document (at most 100 levels) is never cut.
    JSONValue hundred = JSONValue::number("1");
    for (int i = 0; i < 100; ++i) hundred = JSONValue::array({hundred});
    Shape expected = S(Tag::int_);
    for (int i = 0; i < 100; ++i) expected = Arr(std::move(expected));
    // Whole-shape equality proves that the integer at the bottom survives, so lowering
    // maxShapeDepth under 100 breaks this line.
    EXPECT_EQ(JSONTypesTool::shape(hundred), expected);
}
