/*
 * Infers a shape by walking a JSON value depth first and folding together everything seen at the
 * same place. shapeAt describes one value; array elements and repeated keys go through mergeInto,
 * which hands objects to mergeFieldsInto, and the two call each other down the nesting. Merging
 * works on kinds only, so each caller must combine the nullable flags itself. merge and
 * mergeFields apply the same rules to copies and leave their arguments unchanged.
 */
#include "TinkerdeskKit/JSON/JSONShape.h"

#include <charconv>
#include <unordered_map>
#include <unordered_set>

#include "TinkerdeskKit/Platform/Unicode.h"

namespace tinkerdesk {

Shape::Kind::Kind() = default;
Shape::Kind::Kind(Tag t) : tag(t) {}
Shape::Kind::Kind(const Kind&) = default;
Shape::Kind::Kind(Kind&&) noexcept = default;
Shape::Kind& Shape::Kind::operator=(const Kind&) = default;
Shape::Kind& Shape::Kind::operator=(Kind&&) noexcept = default;
Shape::Kind::~Kind() = default;


// An array kind holds exactly one shape. mergeInto reads shapes.front() without a check, so arrays
// must be built here and not from the bare tag.
Shape::Kind Shape::Kind::array(Shape element) {
    Kind k(Tag::array);
    k.shapes.push_back(std::move(element));
    return k;
}

Shape::Kind Shape::Kind::object(std::vector<ShapeField> fields) {
    Kind k(Tag::object);
    k.fields = std::move(fields);
    return k;
}

// Members are taken as given, neither flattened nor folded; the caller has to meet the rules for
// unions first.
Shape::Kind Shape::Kind::unionOf(std::vector<Shape> members) {
    Kind k(Tag::union_);
    k.shapes = std::move(members);
    return k;
}

// The vectors compare in order, so a union of string and boolean differs from one of boolean and
// string, and field order matters too.
bool operator==(const Shape::Kind& a, const Shape::Kind& b) {
    return a.tag == b.tag && a.shapes == b.shapes && a.fields == b.fields;
}

bool operator==(const Shape& a, const Shape& b) { return a.nullable == b.nullable && a.kind == b.kind; }

bool operator==(const ShapeField& a, const ShapeField& b) {
    if (a.optional != b.optional) return false;
    // Keys with different bytes get the canonical comparison only when neither of them is pure
    // ASCII.
    if (a.key != b.key && (Unicode::isASCII(a.key) || Unicode::isASCII(b.key) || !Unicode::textEquals(a.key, b.key)))
        return false;
    return a.shape == b.shape;
}

namespace JSONTypesTool {

namespace {

using Tag = Shape::Tag;

// Keys compare under canonical equivalence; ASCII keys are their own form.
std::string keyForm(std::string_view key) {
    // An accented letter stored as one scalar or as a base letter plus a combining mark gives the
    // same bytes here, which lets hash containers match the two.
    return Unicode::isASCII(key) ? std::string(key) : Unicode::nfc(key);
}

// Fields with an index from key form to position, for merging by key.
class FieldList {
public:
    FieldList() = default;
    explicit FieldList(std::vector<ShapeField> fields) : fields_(std::move(fields)) {
        // emplace keeps an existing entry, so if two fields share a key form, find returns the
        // earlier one.
        for (std::size_t i = 0; i < fields_.size(); ++i) positions_.emplace(keyForm(fields_[i].key), i);
    }

    // The pointer leads into the vector and may dangle after the next append; use it before adding
    // a field.
    ShapeField* find(std::string_view key) {
        const auto found = positions_.find(keyForm(key));
        return found == positions_.end() ? nullptr : &fields_[found->second];
    }

    void append(ShapeField field) {
        positions_.emplace(keyForm(field.key), fields_.size());
        fields_.push_back(std::move(field));
    }

    // Callers may change shapes and flags, but not keys or order, because positions_ refers to
    // both.
    std::vector<ShapeField>& fields() { return fields_; }
    // The index is left behind stale, so this must be the last use of the list.
    std::vector<ShapeField> take() { return std::move(fields_); }

private:
    std::vector<ShapeField> fields_;
    std::unordered_map<std::string, std::size_t> positions_;
};

// Kinds of one category share a single union member; int and double are both numbers and so never
// stand side by side.
int category(Tag tag) {
    switch (tag) {
    case Tag::bool_: return 0;
    case Tag::int_:
    case Tag::double_: return 1;
    case Tag::string: return 2;
    case Tag::array: return 3;
    case Tag::object: return 4;
    default: return -1;  // never a union member
    }
}

bool isScalar(Tag tag) { return tag == Tag::bool_ || tag == Tag::int_ || tag == Tag::double_ || tag == Tag::string; }

void mergeInto(Shape::Kind& a, Shape::Kind b);

// A field stays required only if both sides have it and neither marks it optional. Merging {id,
// name} with {id, age} gives id, then optional name, then optional age.
void mergeFieldsInto(std::vector<ShapeField>& a, std::vector<ShapeField> b) {
    FieldList merged(std::move(a));
    std::unordered_set<std::string> incoming;
    // The keys are collected first, since the last loop moves fields out of b.
    for (const ShapeField& field : b) incoming.insert(keyForm(field.key));
    for (ShapeField& field : merged.fields())
        if (incoming.count(keyForm(field.key)) == 0) field.optional = true;
    for (ShapeField& field : b) {
        if (ShapeField* existing = merged.find(field.key)) {
            mergeInto(existing->shape.kind, std::move(field.shape.kind));
            existing->shape.nullable = existing->shape.nullable || field.shape.nullable;
            existing->optional = existing->optional || field.optional;
        } else {
            field.optional = true;
            merged.append(std::move(field));
        }
    }
    a = merged.take();
}

// merge(a, b) written over a, the rules in order.
void mergeInto(Shape::Kind& a, Shape::Kind b) {
    // Unknown carries no information and gives way to anything, null included, so this test comes
    // before the null tests.
    if (a.tag == Tag::unknown) { a = std::move(b); return; }
    if (b.tag == Tag::unknown) return;
    // Null gives way to a real kind without loss, because the caller keeps it in the nullable
    // flag: null then int becomes a nullable int.
    if (a.tag == Tag::null) { a = std::move(b); return; }
    if (b.tag == Tag::null) return;
    if (a.tag == Tag::object && b.tag == Tag::object) {
        mergeFieldsInto(a.fields, std::move(b.fields));
        return;
    }
    if (a.tag == Tag::array && b.tag == Tag::array) {
        Shape& element = a.shapes.front();
        Shape& other = b.shapes.front();
        mergeInto(element.kind, std::move(other.kind));
        element.nullable = element.nullable || other.nullable;
        return;
    }
    if ((a.tag == Tag::int_ && b.tag == Tag::double_) || (a.tag == Tag::double_ && b.tag == Tag::int_)) {
        a = Shape::Kind(Tag::double_);
        return;
    }
    // Arrays and objects of the same tag were merged above, so equal
    // non-union kinds here are equal scalars.
    if (a.tag == b.tag && isScalar(a.tag)) return;

    // What remains is a mix of categories or at least one union. Members are flattened into one
    // list, then folded by category in order of first appearance: int|string with double lists
    // int, string, double and ends as double|string.
    std::vector<Shape> members;
    const auto add = [&](Shape::Kind kind) {
        if (kind.tag == Tag::union_) {
            for (Shape& m : kind.shapes) members.push_back({std::move(m.kind), false});
        } else {
            members.push_back({std::move(kind), false});
        }
    };
    add(std::move(a));
    add(std::move(b));
    std::vector<Shape> folded;
    for (Shape& member : members) {
        Shape* same = nullptr;
        for (Shape& entry : folded)
            if (category(entry.kind.tag) == category(member.kind.tag)) { same = &entry; break; }
        if (same) {
            // This recursion ends at once in one of the rules above, since two members of one
            // category are never unions.
            mergeInto(same->kind, std::move(member.kind));
            same->nullable = same->nullable || member.nullable;
        } else {
            folded.push_back(std::move(member));
        }
    }
    if (folded.size() == 1) a = std::move(folded.front().kind);
    else a = Shape::Kind::unionOf(std::move(folded));
}

// The whole text must be consumed and fit: 9223372036854775807 passes, 9223372036854775808 is out
// of range.
bool readsAsInt64(std::string_view text) {
    std::int64_t n = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), n);
    return result.ec == std::errc() && result.ptr == text.data() + text.size();
}

Shape shapeAt(const JSONValue& value, int depth) {
    switch (value.kind()) {
    case JSONValueKind::string: return {Tag::string, false};
    case JSONValueKind::boolean: return {Tag::bool_, false};
    case JSONValueKind::null: return {Tag::null, true};
    case JSONValueKind::number: {
        const std::string_view text = value.text();
        // A fraction or exponent makes a double even when the value is whole, as in 1.0 or 1e2; so
        // does an integer too large for 64 bits.
        if (text.find_first_of(".eE") != std::string_view::npos || !readsAsInt64(text)) return {Tag::double_, false};
        return {Tag::int_, false};
    }
    case JSONValueKind::array:
    case JSONValueKind::object: break;
    }
    // Only containers are cut off here; scalars at this depth have already returned their exact
    // kind.
    if (depth >= maxShapeDepth) return {Tag::unknown, false};
    if (value.isArray()) {
        // Starting from unknown lets the first element set the kind and leaves an empty array
        // unknown. For [1, null, 2.5] the element goes from int to nullable int to nullable
        // double.
        Shape element{Tag::unknown, false};
        for (const JSONValue& e : value.elements()) {
            Shape s = shapeAt(e, depth + 1);
            mergeInto(element.kind, std::move(s.kind));
            element.nullable = element.nullable || s.nullable;
        }
        return {Shape::Kind::array(std::move(element)), false};
    }
    FieldList fields;
    for (const JSONMember& member : value.members()) {
        Shape s = shapeAt(member.value, depth + 1);
        // A repeated key widens the shape but does not make the field optional: {"a":1,"a":"x"}
        // gives a required int|string.
        if (ShapeField* existing = fields.find(member.key.view())) {
            mergeInto(existing->shape.kind, std::move(s.kind));
            existing->shape.nullable = existing->shape.nullable || s.nullable;
        } else {
            fields.append({member.key.str(), std::move(s), false});
        }
    }
    return {Shape::Kind::object(fields.take()), false};
}

}  // namespace

Shape shape(const JSONValue& value) { return shapeAt(value, 0); }

Shape::Kind merge(const Shape::Kind& a, const Shape::Kind& b) {
    Shape::Kind result = a;
    mergeInto(result, b);
    return result;
}

std::vector<ShapeField> mergeFields(const std::vector<ShapeField>& a, const std::vector<ShapeField>& b) {
    std::vector<ShapeField> result = a;
    mergeFieldsInto(result, b);
    return result;
}

}  // namespace JSONTypesTool

}  // namespace tinkerdesk
