#pragma once
// The inferred shape of a sample JSON document: what every place in it was
// seen to hold, with all array elements and duplicate keys merged. The
// JSON-to-types tool names declarations from these shapes (JSONTypesModel.h).

#include <cstdint>
#include <string>
#include <vector>

#include "TinkerdeskKit/JSON/JSONValue.h"

namespace tinkerdesk {

struct ShapeField;

struct Shape {
    enum class Tag : std::uint8_t {
        array,    // shapes[0]: what all elements showed
        object,   // fields: members in order of first appearance
        union_,   // shapes: two or more incompatible shapes
        unknown,  // nothing seen (elements of an empty array)
        null,     // only null seen
        bool_,
        int_,
        double_,
        string,
    };

    // What was seen, without nullness (that is the nullable flag of Shape).
    // The members of a union are never unions, unknown or null, differ
    // pairwise in category (boolean, number, string, array, object) and are
    // not nullable.
    struct Kind {
        Tag tag = Tag::unknown;
        std::vector<Shape> shapes;
        std::vector<ShapeField> fields;

        // Defined where ShapeField is complete, so the vectors above may hold
        // an incomplete type here.
        Kind();
        Kind(Tag t);  // NOLINT: implicit, for the payload-free cases
        Kind(const Kind&);
        Kind(Kind&&) noexcept;
        Kind& operator=(const Kind&);
        Kind& operator=(Kind&&) noexcept;
        ~Kind();
        static Kind array(Shape element);
        static Kind object(std::vector<ShapeField> fields);
        static Kind unionOf(std::vector<Shape> members);

        const Shape& element() const { return shapes.front(); }  // of an array

        friend bool operator==(const Kind& a, const Kind& b);
    };

    Kind kind;
    bool nullable = false;  // some sample value at this place was null

    friend bool operator==(const Shape& a, const Shape& b);
};

struct ShapeField {
    std::string key;        // the JSON key exactly (first occurrence)
    Shape shape;
    bool optional = false;  // some sample object lacked the key

    // Keys compare under canonical equivalence.
    friend bool operator==(const ShapeField& a, const ShapeField& b);
};

namespace JSONTypesTool {

// Shapes are built from parsed documents (nesting bounded by the parser);
// below this depth a value of any other origin is taken as unknown, so
// inference never runs out of call stack.
inline constexpr int maxShapeDepth = 200;

Shape shape(const JSONValue& value);

// a is what was seen before, b the new sample.
Shape::Kind merge(const Shape::Kind& a, const Shape::Kind& b);
std::vector<ShapeField> mergeFields(const std::vector<ShapeField>& a, const std::vector<ShapeField>& b);

}  // namespace JSONTypesTool

}  // namespace tinkerdesk
