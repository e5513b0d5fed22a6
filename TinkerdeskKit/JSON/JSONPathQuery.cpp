/*
 * Supplies structural equality for the parsed query tree and the text form of its comparison
 * operators. Equality recurses from filter expressions into their queries and from there into
 * further filters, and it compares pointed-to expressions by content.
 */
#include "TinkerdeskKit/JSON/JSONPathQuery.h"

#include <array>
#include <utility>

#include "TinkerdeskKit/Support/EnumTable.h"

namespace tinkerdesk {

namespace {

// Both conversions read this one table, so text and enumerator cannot drift apart.
constexpr std::array<EnumRow<CompareOp>, 6> compareOpTable{{
    {CompareOp::eq, "=="},
    {CompareOp::ne, "!="},
    {CompareOp::lt, "<"},
    {CompareOp::le, "<="},
    {CompareOp::gt, ">"},
    {CompareOp::ge, ">="},
}};

// Filters nest at most a few dozen levels (the parser's bound), so comparing
// two trees recursively is safe.
bool samePointee(const std::shared_ptr<const FilterExpr>& a, const std::shared_ptr<const FilterExpr>& b) {
    // Shared nodes are equal without a walk; a null pointer equals only another null.
    if (a == b) return true;
    if (!a || !b) return false;
    return *a == *b;
}

}  // namespace

std::string_view CompareOps::rawValue(CompareOp op) noexcept { return enumRawValue(compareOpTable, op); }

std::optional<CompareOp> CompareOps::fromRawValue(std::string_view text) noexcept {
    return enumFromRawValue(compareOpTable, text);
}

bool operator==(const PathSelector::Filter& a, const PathSelector::Filter& b) {
    return samePointee(a.expression, b.expression);
}

// Parts are compared in order, so "a || b" and "b || a" differ although they test the same.
bool operator==(const FilterExpr::Or& a, const FilterExpr::Or& b) { return a.parts == b.parts; }
bool operator==(const FilterExpr::And& a, const FilterExpr::And& b) { return a.parts == b.parts; }
bool operator==(const FilterExpr::Not& a, const FilterExpr::Not& b) { return samePointee(a.operand, b.operand); }
bool operator==(const FilterExpr::Exists& a, const FilterExpr::Exists& b) { return a.query == b.query; }
bool operator==(const FilterExpr::Compare& a, const FilterExpr::Compare& b) {
    return a.op == b.op && a.left == b.left && a.right == b.right;
}

bool operator==(const FilterExpr& a, const FilterExpr& b) { return a.value == b.value; }

std::string JSONPathError::description() const {
    return message + " (at position " + std::to_string(position) + ")";
}

}  // namespace tinkerdesk
