#pragma once
// The parsed form of a JSONPath expression: a query is a list of segments, a
// segment a list of selectors, and a filter selector holds a boolean expression
// over sub-queries and literals. Everything here is an immutable value with
// structural equality; JSONPathParser builds it and JSONPathTool evaluates it.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "TinkerdeskKit/JSON/JSONValue.h"

namespace tinkerdesk {

struct FilterExpr;

// One selector of a segment. A filter's expression sits behind a shared
// pointer because FilterExpr in turn holds queries; it is never mutated.
struct PathSelector {
    struct Name {
        std::string name;
        friend bool operator==(const Name&, const Name&) = default;
    };
    struct Index {
        std::int64_t index = 0;
        friend bool operator==(const Index&, const Index&) = default;
    };
    struct Slice {
        std::optional<std::int64_t> start;
        std::optional<std::int64_t> end;
        std::optional<std::int64_t> step;
        friend bool operator==(const Slice&, const Slice&) = default;
    };
    struct Filter {
        std::shared_ptr<const FilterExpr> expression;
        friend bool operator==(const Filter& a, const Filter& b);
    };
    struct Wildcard {
        friend bool operator==(const Wildcard&, const Wildcard&) = default;
    };

    std::variant<Name, Index, Slice, Filter, Wildcard> value;

    static PathSelector name(std::string n) { return {Name{std::move(n)}}; }
    static PathSelector index(std::int64_t i) { return {Index{i}}; }
    static PathSelector slice(std::optional<std::int64_t> start, std::optional<std::int64_t> end,
                              std::optional<std::int64_t> step) {
        return {Slice{start, end, step}};
    }
    static PathSelector filter(FilterExpr expression);
    static PathSelector wildcard() { return {Wildcard{}}; }

    friend bool operator==(const PathSelector& a, const PathSelector& b) { return a.value == b.value; }
};

struct PathSegment {
    // Written with "..": the selectors apply to the input node and every node below it.
    bool descendant = false;
    std::vector<PathSelector> selectors;

    friend bool operator==(const PathSegment&, const PathSegment&) = default;
};

struct JSONPathQuery {
    // True for a query from the root ("$"), false for one from the current node ("@").
    bool absolute = true;
    std::vector<PathSegment> segments;

    friend bool operator==(const JSONPathQuery&, const JSONPathQuery&) = default;
};

enum class CompareOp : std::uint8_t { eq, ne, lt, le, gt, ge };

namespace CompareOps {
// "==", "!=", "<", "<=", ">", ">=".
std::string_view rawValue(CompareOp op) noexcept;
// Exactly the six operator texts; nothing for any other text.
std::optional<CompareOp> fromRawValue(std::string_view text) noexcept;
}  // namespace CompareOps

// A comparison operand: a literal (string, number text, true, false or null)
// or a query whose single selected node gives the value.
struct FilterOperand {
    std::variant<JSONValue, JSONPathQuery> value;

    static FilterOperand literal(JSONValue v) { return {std::move(v)}; }
    static FilterOperand query(JSONPathQuery q) { return {std::move(q)}; }
    bool isLiteral() const noexcept { return value.index() == 0; }

    friend bool operator==(const FilterOperand&, const FilterOperand&) = default;
};

struct FilterExpr {
    struct Or {
        std::vector<FilterExpr> parts;  // two or more
    };
    struct And {
        std::vector<FilterExpr> parts;  // two or more
    };
    struct Not {
        std::shared_ptr<const FilterExpr> operand;
    };
    struct Exists {
        JSONPathQuery query;
    };
    struct Compare {
        FilterOperand left;
        CompareOp op = CompareOp::eq;
        FilterOperand right;
    };

    std::variant<Or, And, Not, Exists, Compare> value;

    static FilterExpr anyOf(std::vector<FilterExpr> parts) { return {Or{std::move(parts)}}; }
    static FilterExpr allOf(std::vector<FilterExpr> parts) { return {And{std::move(parts)}}; }
    static FilterExpr negation(FilterExpr operand) {
        return {Not{std::make_shared<const FilterExpr>(std::move(operand))}};
    }
    static FilterExpr exists(JSONPathQuery query) { return {Exists{std::move(query)}}; }
    static FilterExpr compare(FilterOperand left, CompareOp op, FilterOperand right) {
        return {Compare{std::move(left), op, std::move(right)}};
    }

    friend bool operator==(const FilterExpr& a, const FilterExpr& b);
};

bool operator==(const FilterExpr::Or& a, const FilterExpr::Or& b);
bool operator==(const FilterExpr::And& a, const FilterExpr::And& b);
bool operator==(const FilterExpr::Not& a, const FilterExpr::Not& b);
bool operator==(const FilterExpr::Exists& a, const FilterExpr::Exists& b);
bool operator==(const FilterExpr::Compare& a, const FilterExpr::Compare& b);

inline PathSelector PathSelector::filter(FilterExpr expression) {
    return {Filter{std::make_shared<const FilterExpr>(std::move(expression))}};
}

// A fault in an expression, at a 1-based position counted in Unicode scalars
// of the expression text (one past the last scalar means the end of the text).
struct JSONPathError {
    std::string message;
    std::int64_t position = 1;

    // "Unclosed '[' (at position 2)"
    std::string description() const;

    friend bool operator==(const JSONPathError&, const JSONPathError&) = default;
};

}  // namespace tinkerdesk
