// Fuzzes the jq lexer and parser over arbitrary bytes: no input crashes,
// hangs or exhausts the stack; every error points inside the filter (or has
// no position only for the over-long filter); and every tree is well formed,
// with JSON literals and string nodes that have parts.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "TinkerdeskKit/JQ/JQParser.h"
#include "TinkerdeskKit/JSON/JSONParser.h"
#include "TinkerdeskKit/JSON/JSONWriter.h"
#include "TinkerdeskKit/Platform/Unicode.h"

using namespace tinkerdesk;

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

// Walks the tree with an explicit stack, checking what each kind promises.
void checkTree(const JQNodePtr& root) {
    // The stacks hold raw pointers into the tree, which stays alive because the caller keeps the
    // parsed result for the whole walk. Being on the heap, they let a deeply nested tree be
    // visited without recursion.
    std::vector<const JQNode*> nodes{root.get()};
    std::vector<const JQPattern*> patterns;
    // Skips null children, since a node need not fill every slot. Patterns bypass this helper and
    // go straight onto their own stack, so a null pattern reaches the check on popping and aborts.
    const auto push = [&](const JQNodePtr& node) {
        if (node) nodes.push_back(node.get());
    };
    // Pending patterns are emptied before the next node is taken. The two stacks feed each other,
    // as a pattern's object keys are nodes and binding nodes carry patterns, so the walk ends only
    // when both are empty.
    while (!nodes.empty() || !patterns.empty()) {
        if (!patterns.empty()) {
            const JQPattern* pattern = patterns.back();
            patterns.pop_back();
            check(pattern != nullptr);
            if (pattern->kind == JQPattern::Kind::variable) check(!pattern->name.empty());
            if (pattern->kind == JQPattern::Kind::array) check(!pattern->elements.empty());
            for (const JQPatternPtr& element : pattern->elements) patterns.push_back(element.get());
            for (const JQPattern::ObjectEntry& entry : pattern->entries) {
                check(entry.key != nullptr);
                push(entry.key);
                patterns.push_back(entry.pattern.get());
            }
            continue;
        }
        const JQNode* node = nodes.back();
        nodes.pop_back();
        check(node != nullptr);
        switch (node->kind) {
        case JQNode::Kind::literal:
            // A literal prints as JSON that reads back.
            check(JSONTool::parse(JSONTool::serialize(node->value, false)).has_value());
            break;
        case JQNode::Kind::string:
            check(!node->parts.empty());
            for (const JQStringPart& part : node->parts)
                if (part.kind == JQStringPart::Kind::interpolation) {
                    check(part.interpolation != nullptr);
                    push(part.interpolation);
                }
            break;
        case JQNode::Kind::call:
        case JQNode::Kind::variable:
        case JQNode::Kind::format: check(!node->name.empty()); break;
        case JQNode::Kind::bind:
        case JQNode::Kind::reduce:
        // These three kinds must have a pattern: a null one is pushed all the same and aborts when
        // popped.
        case JQNode::Kind::foreach: patterns.push_back(node->pattern.get()); break;
        case JQNode::Kind::ifThen: check(!node->branches.empty()); break;
        default: break;
        }
        // From here on the children are pushed whatever the kind, so the switch above only adds
        // checks and the children kept elsewhere, in string parts and patterns.
        for (const JQNode::Branch& branch : node->branches) {
            push(branch.condition);
            push(branch.then);
        }
        for (const JQNode::ObjectEntry& entry : node->entries) {
            // Both halves of an object entry are required, so a parser that leaves a value
            // implicit in the source still has to supply a node for it.
            check(entry.key && entry.value);
            push(entry.key);
            push(entry.value);
        }
        for (const JQNodePtr& argument : node->arguments) push(argument);
        push(node->a);
        push(node->b);
        push(node->c);
        push(node->d);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 64 * 1024) return 0;
    const std::string_view filter(reinterpret_cast<const char*>(data), size);
    // Length and error positions are measured in Unicode scalars, not bytes: "é" as one scalar
    // takes two bytes but counts once.
    const std::size_t scalars = Unicode::scalarCount(filter);

    const auto parsed = JQParser::parse(filter);
    if (parsed) {
        check(scalars <= JQParser::maxFilterScalars);
        checkTree(*parsed);
        return 0;
    }
    const JQError& error = parsed.error();
    check(!error.message.empty());
    // The whole error is compared with one built from the message alone, so a position set by
    // mistake would also fail.
    if (scalars > JQParser::maxFilterScalars) {
        check(error == JQError(JQParser::tooLongMessage()));
    } else {
        check(error.position.has_value());
        // Positions start at 1 and may lie one past the end, for errors found when the text runs
        // out. A filter of 3 scalars allows 1 to 4, and an empty one only 1.
        check(*error.position >= 1 && static_cast<std::size_t>(*error.position) <= scalars + 1);
        check(error.description().ends_with(" (at position " + std::to_string(*error.position) + ")"));
    }
    return 0;
}
