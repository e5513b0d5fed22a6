/*
 * Renders a syntax tree by mutual recursion, so that a test can compare a whole tree as one
 * string. treeText switches on the node kind and hands patterns to patternText and string parts to
 * partsText, and both call back into treeText for the expressions nested in them. Null pointers
 * become "none", which keeps an absent child visible in its position.
 */
#pragma once

// A one-line text of a jq syntax tree for tests, in the case(payload, …)
// notation: optional(index(index(identity, "a"), "b")). Literals are their
// compact JSON, string parts are quoted text or \(tree), patterns are $x,
// [p, q] and {key: p}.

#include <string>

#include "TinkerdeskKit/JQ/JQNode.h"
#include "TinkerdeskKit/JSON/JSONWriter.h"

namespace tinkerdesk::test {

// Declared ahead because patternText and partsText call it, while its own definition below calls
// them.
inline std::string treeText(const JQNodePtr& node);

inline std::string patternText(const JQPatternPtr& pattern) {
    if (!pattern) return "none";
    switch (pattern->kind) {
    case JQPattern::Kind::variable: return "$" + pattern->name;
    case JQPattern::Kind::array: {
        std::string out = "[";
        for (std::size_t k = 0; k < pattern->elements.size(); ++k)
            out += (k ? ", " : "") + patternText(pattern->elements[k]);
        return out + "]";
    }
    case JQPattern::Kind::object: {
        std::string out = "{";
        // Keys are expression trees of their own, so they go through treeText, while the value
        // side is again a pattern.
        for (std::size_t k = 0; k < pattern->entries.size(); ++k)
            out += (k ? ", " : "") + treeText(pattern->entries[k].key) + ": " + patternText(pattern->entries[k].pattern);
        return out + "}";
    }
    }
    // Reached only when kind holds none of the values listed in the switch.
    return "?";
}

inline std::string partsText(const std::vector<JQStringPart>& parts) {
    std::string out;
    for (std::size_t k = 0; k < parts.size(); ++k) {
        if (k) out += ", ";
        // A text part a followed by an interpolated identity gives "a", \(identity). Quoting the
        // text keeps it distinct from tree text.
        if (parts[k].kind == JQStringPart::Kind::text) out += JSONTool::quote(parts[k].text);
        else out += "\\(" + treeText(parts[k].interpolation) + ")";
    }
    return out;
}

inline std::string treeText(const JQNodePtr& node) {
    if (!node) return "none";
    using Kind = JQNode::Kind;
    // Joins already rendered arguments, with the first flag holding back the comma before the
    // first one: pipe with identity and recurseAll grows from pipe( to pipe(identity to
    // pipe(identity, recurseAll and is then closed.
    const auto call = [](std::string name, std::initializer_list<std::string> args) {
        std::string out = std::move(name) + "(";
        bool first = true;
        for (const std::string& arg : args) {
            out += (first ? "" : ", ") + arg;
            first = false;
        }
        return out + ")";
    };
    const auto& n = *node;
    switch (n.kind) {
    case Kind::literal: return JSONTool::serialize(n.value, false);
    // The format is optional and is tested before it is read; when present it comes first, marked
    // with @, ahead of the parts.
    case Kind::string: return "string(" + (n.format ? "@" + *n.format + ", " : std::string()) + partsText(n.parts) + ")";
    case Kind::format: return "format(" + n.name + ")";
    case Kind::index: return call("index", {treeText(n.a), treeText(n.b)});
    case Kind::slice: return call("slice", {treeText(n.a), treeText(n.b), treeText(n.c)});
    case Kind::iterate: return call("iterate", {treeText(n.a)});
    case Kind::optional: return call("optional", {treeText(n.a)});
    case Kind::tryCatch: return call("try", {treeText(n.a), treeText(n.b)});
    // An array node without a child prints as array() and not as array(none), unlike the kinds
    // that pass a null child on to treeText.
    case Kind::array: return n.a ? call("array", {treeText(n.a)}) : "array()";
    case Kind::object: {
        std::string out = "object(";
        for (std::size_t k = 0; k < n.entries.size(); ++k)
            out += (k ? ", " : "") + treeText(n.entries[k].key) + ": " + treeText(n.entries[k].value);
        return out + ")";
    }
    case Kind::negate: return call("negate", {treeText(n.a)});
    case Kind::pipe: return call("pipe", {treeText(n.a), treeText(n.b)});
    case Kind::comma: return call("comma", {treeText(n.a), treeText(n.b)});
    case Kind::binary: return call("binary", {std::string(rawValue(n.binaryOp)), treeText(n.a), treeText(n.b)});
    case Kind::andOp: return call("and", {treeText(n.a), treeText(n.b)});
    case Kind::orOp: return call("or", {treeText(n.a), treeText(n.b)});
    case Kind::alternative: return call("alternative", {treeText(n.a), treeText(n.b)});
    case Kind::assign: return call("assign", {std::string(rawValue(n.assignOp)), treeText(n.a), treeText(n.b)});
    case Kind::ifThen: {
        std::string out = "if(";
        // Each branch ends with its own comma because the else part always follows, even as "else
        // none".
        for (const auto& branch : n.branches) out += treeText(branch.condition) + " then " + treeText(branch.then) + ", ";
        return out + "else " + treeText(n.c) + ")";
    }
    case Kind::bind: return call("bind", {treeText(n.a), patternText(n.pattern), treeText(n.b)});
    case Kind::reduce: return call("reduce", {treeText(n.a), patternText(n.pattern), treeText(n.b), treeText(n.c)});
    case Kind::foreach:
        // All five positions are always printed, so a null n.d shows as a final none.
        return call("foreach", {treeText(n.a), patternText(n.pattern), treeText(n.b), treeText(n.c), treeText(n.d)});
    case Kind::variable: return "$" + n.name;
    case Kind::call: {
        std::string out = n.name;
        if (n.arguments.empty()) return out;
        out += "(";
        // Arguments are separated by semicolons, as in jq source, where a comma is an operator. A
        // call without arguments is the bare name.
        for (std::size_t k = 0; k < n.arguments.size(); ++k) out += (k ? "; " : "") + treeText(n.arguments[k]);
        return out + ")";
    }
    case Kind::identity: return "identity";
    case Kind::recurseAll: return "recurseAll";
    }
    return "?";
}

}  // namespace tinkerdesk::test
