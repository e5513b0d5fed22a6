#pragma once
// The syntax tree of a jq filter. The parser builds it once per program; the
// evaluator walks it read-only, from any number of runs at once, so nodes are
// immutable after parsing and children are shared pointers to const nodes.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "TinkerdeskKit/JSON/JSONValue.h"

namespace tinkerdesk {

struct JQNode;
struct JQPattern;
using JQNodePtr = std::shared_ptr<const JQNode>;
using JQPatternPtr = std::shared_ptr<const JQPattern>;

// The arithmetic and comparison operators; the raw value is the operator text.
enum class JQBinaryOp : std::uint8_t {
    add, subtract, multiply, divide, modulo, equal, notEqual, less, lessEqual, greater, greaterEqual,
};
// The assignment operators; the raw value is the operator text.
enum class JQAssignOp : std::uint8_t { set, update, add, subtract, multiply, divide, modulo, alternative };

std::string_view rawValue(JQBinaryOp op) noexcept;
std::optional<JQBinaryOp> jqBinaryOpFromRawValue(std::string_view text) noexcept;
inline bool isComparison(JQBinaryOp op) noexcept { return op >= JQBinaryOp::equal; }
std::string_view rawValue(JQAssignOp op) noexcept;
std::optional<JQAssignOp> jqAssignOpFromRawValue(std::string_view text) noexcept;

// A run of literal text, or an interpolated filter, inside a string literal.
struct JQStringPart {
    enum class Kind : std::uint8_t { text, interpolation };
    Kind kind = Kind::text;
    std::string text;       // kind == text
    JQNodePtr interpolation;  // kind == interpolation
};

// Destructuring targets after `as`.
struct JQPattern {
    enum class Kind : std::uint8_t { variable, array, object };
    struct ObjectEntry {
        JQNodePtr key;
        JQPatternPtr pattern;
    };
    Kind kind = Kind::variable;
    std::string name;                   // variable
    std::vector<JQPatternPtr> elements;  // array, matched by position
    std::vector<ObjectEntry> entries;    // object, in source order
};

// One node. `kind` says which of the payload fields are in use; the table
// beside each field names the kinds that read it. Unused fields stay empty.
struct JQNode {
    enum class Kind : std::uint8_t {
        literal,      // value
        string,       // format (optional), parts
        format,       // name
        index,        // a = target, b = key
        slice,        // a = target, b = from (may be null), c = to (may be null)
        iterate,      // a
        optional,     // a
        tryCatch,     // a = body, b = handler (may be null)
        array,        // a (null for [])
        object,       // entries
        negate,       // a
        pipe,         // a, b
        comma,        // a, b
        binary,       // binaryOp, a, b
        andOp,        // a, b
        orOp,         // a, b
        alternative,  // a, b
        assign,       // assignOp, a, b
        ifThen,       // branches, c = otherwise (may be null)
        bind,         // a = source, pattern, b = body
        reduce,       // a = source, pattern, b = initial, c = update
        foreach,      // a = source, pattern, b = initial, c = update, d = extract (may be null)
        variable,     // name
        call,         // name, arguments
        identity,
        recurseAll,
    };
    struct ObjectEntry {
        JQNodePtr key;
        JQNodePtr value;
    };
    struct Branch {
        JQNodePtr condition;
        JQNodePtr then;
    };

    Kind kind = Kind::identity;
    JQBinaryOp binaryOp = JQBinaryOp::add;
    JQAssignOp assignOp = JQAssignOp::set;
    JSONValue value;                    // literal
    std::optional<std::string> format;  // string: its @format, if any
    std::string name;                   // format, variable, call
    std::vector<JQStringPart> parts;    // string
    std::vector<ObjectEntry> entries;   // object
    std::vector<Branch> branches;       // ifThen
    std::vector<JQNodePtr> arguments;   // call
    JQPatternPtr pattern;               // bind, reduce, foreach
    JQNodePtr a, b, c, d;
};

}  // namespace tinkerdesk
