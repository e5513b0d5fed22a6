/*
 * Ties the binary and assignment operators of the syntax tree to their spelling in a filter, in
 * both directions. Each operator family has one table, and both lookups of the family read it, so
 * parsing an operator and printing it can't disagree.
 */
#include "TinkerdeskKit/JQ/JQNode.h"

#include <array>

#include "TinkerdeskKit/Support/EnumTable.h"

namespace tinkerdesk {

namespace {

// Holds arithmetic and comparison operators together, so a text found here may be either;
// isComparison tells them apart by enumerator order. JQParser::parseMultiplicative relies on the
// rows for *, / and %.
constexpr std::array<EnumRow<JQBinaryOp>, 11> binaryOps = {{
    {JQBinaryOp::add, "+"},
    {JQBinaryOp::subtract, "-"},
    {JQBinaryOp::multiply, "*"},
    {JQBinaryOp::divide, "/"},
    {JQBinaryOp::modulo, "%"},
    {JQBinaryOp::equal, "=="},
    {JQBinaryOp::notEqual, "!="},
    {JQBinaryOp::less, "<"},
    {JQBinaryOp::lessEqual, "<="},
    {JQBinaryOp::greater, ">"},
    {JQBinaryOp::greaterEqual, ">="},
}};

constexpr std::array<EnumRow<JQAssignOp>, 8> assignOps = {{
    {JQAssignOp::set, "="},
    {JQAssignOp::update, "|="},
    {JQAssignOp::add, "+="},
    {JQAssignOp::subtract, "-="},
    {JQAssignOp::multiply, "*="},
    {JQAssignOp::divide, "/="},
    {JQAssignOp::modulo, "%="},
    {JQAssignOp::alternative, "//="},
}};

}  // namespace

std::string_view rawValue(JQBinaryOp op) noexcept { return enumRawValue(binaryOps, op); }

std::optional<JQBinaryOp> jqBinaryOpFromRawValue(std::string_view text) noexcept {
    return enumFromRawValue(binaryOps, text);
}

std::string_view rawValue(JQAssignOp op) noexcept { return enumRawValue(assignOps, op); }

std::optional<JQAssignOp> jqAssignOpFromRawValue(std::string_view text) noexcept {
    return enumFromRawValue(assignOps, text);
}

}  // namespace tinkerdesk
