#pragma once
// Value-mode evaluation of a jq syntax tree. Every node is a generator: it
// calls its consumer once per output, in order, and passes back the first
// status that is not ok (see JQContext.h). Nothing is collected unless the
// language asks for it.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "TinkerdeskKit/JQ/JQContext.h"
#include "TinkerdeskKit/JQ/JQIntegers.h"
#include "TinkerdeskKit/JQ/JQNode.h"
#include "TinkerdeskKit/JSON/JSONValue.h"

namespace tinkerdesk {

// The variables in scope: a chain of bindings from the innermost outwards.
// Every binding lives in the stack frame of the construct that made it, and
// the body that sees it runs inside that frame, so a scope costs no
// allocation. The empty scope is nullptr.
struct JQEnv {
    std::string_view name;  // without "$"; points into the program
    JSONValue value;
    const JQEnv* parent = nullptr;

    // The innermost binding of name, or nullptr.
    static const JSONValue* lookup(const JQEnv* env, std::string_view name) noexcept {
        for (; env != nullptr; env = env->parent)
            if (env->name == name) return &env->value;
        return nullptr;
    }
};

// The bindings a destructuring pattern makes, owned by the frame that binds.
class JQBindings {
public:
    JQBindings() = default;
    JQBindings(const JQBindings&) = delete;
    JQBindings& operator=(const JQBindings&) = delete;
    // The scope seen by the body: the new bindings in front of the outer scope.
    const JQEnv* scope() const noexcept { return head_; }

private:
    friend struct JQBinder;
    std::vector<JQEnv> nodes_;  // reserved once, so parent pointers stay valid
    const JQEnv* head_ = nullptr;
};

// A consumer of outputs.
using JQEmit = JQFunctionRef<JQStatus(JSONValue)>;

namespace JQ {

// Evaluates node on input, calling emit once per output.
JQStatus eval(const JQNode& node, const JSONValue& input, const JQEnv* env, JQContext& context, JQEmit emit);

// Destructures value by pattern into bindings (outer scope env); input is the
// input of the binding expression, on which object-pattern keys are evaluated.
JQStatus bind(const JQPattern& pattern, const JSONValue& value, const JSONValue& input, const JQEnv* env,
              JQContext& context, JQBindings& bindings);

// The first output of node, or nothing when it has none; stops node after it.
JQStatus firstOutput(const JQNode& node, const JSONValue& input, const JQEnv* env, JQContext& context,
                     std::optional<JSONValue>& out);

// Whether node's one output can be computed as a value, without a consumer
// per step: `.`, literals, variables, and indexing, the binary operators,
// `and` and `or` over such nodes. Judged from the shape alone; a caller that
// evaluates one node for many inputs asks once.
bool isDirect(const JQNode& node) noexcept;

// The one output of a node that isDirect, in out, or a catchable error.
// Operands are evaluated in the order eval takes them, and each node counts
// its step, so a direct evaluation is eval with a single consumer. owned
// says whether input may be taken over (see JQContext::stealable).
JQStatus evalDirect(const JQNode& node, const JSONValue& input, bool owned, const JQEnv* env, JQContext& context,
                    JSONValue& out);

// A direct node prepared once for a loop that applies it to many inputs.
// `. + k`, `. - k`, `k + .` and `k - .` with a literal k that is a plain
// integer are worked out here, so that each integer input is one addition.
struct JQDirectPlan {
    explicit JQDirectPlan(const JQNode& node) noexcept;

    const JQNode& node;
    bool integerStep = false;
    bool subtract = false;
    bool literalFirst = false;  // k op .
    std::int64_t literal = 0;
};

// evalDirect of the plan's node; an integer step is worked out inline.
inline JQStatus evalDirect(const JQDirectPlan& plan, const JSONValue& input, bool owned, const JQEnv* env,
                           JQContext& context, JSONValue& out) {
    std::int64_t value;
    if (plan.integerStep && plainInteger(input, value)) {
        context.tick(3);  // the node and its two operands, as evaluating them counts
        const std::int64_t k = plan.literal;
        out = JSONValue::number(!plan.subtract ? value + k : plan.literalFirst ? k - value : value - k);
        return JQStatus::ok();
    }
    return evalDirect(plan.node, input, owned, env, context, out);
}

// Whether node has exactly one output whenever it does not fail (literals,
// variables, `.`, constructors, and operators over such), judged from its
// shape alone; false when unsure.
bool producesOneOutput(const JQNode& node) noexcept;

// Appends value to list unless list already holds limit values; then throws
// JQAbort "Too many values (over <limit>)".
void appendValue(std::vector<JSONValue>& list, JSONValue value, std::int64_t limit);
// "Too many values (over 2,000,000)" and "Too many paths (over 2,000,000)".
std::string tooManyValuesMessage(std::int64_t limit);
std::string tooManyPathsMessage(std::int64_t limit);

// The message of an error value: a string's own text, else its compact JSON
// text followed by " (not a string)".
std::string thrownMessage(const JSONValue& value);

// Nesting depth of a value: 1 for scalars and empty containers. Iterative.
int depth(const JSONValue& value);

}  // namespace JQ

}  // namespace tinkerdesk
