#pragma once
// JSON Patch (RFC 6902) and JSON Merge Patch (RFC 7386) applied to values and
// to texts, and the canonical form that decides when two values are the same
// JSON (member order, whitespace and number spelling ignored).
//
// Everything here is a pure function over immutable values. Applying an
// operation copies only the containers on the path to the change; the
// canonical writer and the merge applier use explicit stacks, so nesting depth
// costs heap, never call stack.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "TinkerdeskKit/JSON/JSONPatchError.h"
#include "TinkerdeskKit/JSON/JSONPointer.h"
#include "TinkerdeskKit/JSON/JSONValue.h"
#include "TinkerdeskKit/Platform/Expected.h"
#include "TinkerdeskKit/Transforms/SourceError.h"

namespace tinkerdesk {

enum class JSONPatchOp : std::uint8_t { add, remove, replace, move, copy, test };

inline constexpr std::array<JSONPatchOp, 6> allJSONPatchOps = {
    JSONPatchOp::add, JSONPatchOp::remove, JSONPatchOp::replace, JSONPatchOp::move, JSONPatchOp::copy,
    JSONPatchOp::test};

// "add", "remove", …: the name as written in a patch.
std::string_view rawValue(JSONPatchOp op) noexcept;
// The op named exactly (case-sensitively) by text.
std::optional<JSONPatchOp> jsonPatchOp(std::string_view rawValue) noexcept;

// One operation. path and from are pointer texts as written, not yet parsed; a
// JSON null value is present, distinct from an absent value.
struct JSONPatchOperation {
    JSONPatchOp op = JSONPatchOp::add;
    std::string path;
    std::optional<std::string> from = std::nullopt;
    std::optional<JSONValue> value = std::nullopt;

    // {"op": …, "path": …, "from": … (when present), "value": … (when present)}
    JSONValue jsonValue() const;

    // Texts under canonical equivalence, values by canonical form.
    friend bool operator==(const JSONPatchOperation& a, const JSONPatchOperation& b);
};

struct JSONApplyOutcome {
    enum class PatchKind : std::uint8_t { jsonPatch, mergePatch };

    std::string output;
    std::optional<PatchKind> kind = std::nullopt;
    std::int64_t operationCount = 0;
    std::optional<SourceError> documentError = std::nullopt;
    std::optional<SourceError> patchError = std::nullopt;
    std::optional<std::string> applyError = std::nullopt;

    static const JSONApplyOutcome& empty() {
        static const JSONApplyOutcome value{};
        return value;
    }
    friend bool operator==(const JSONApplyOutcome&, const JSONApplyOutcome&) = default;
};

// "JSON Patch", "Merge Patch".
std::string_view rawValue(JSONApplyOutcome::PatchKind kind) noexcept;

namespace JSONPatch {

// Compact text, equal for values that are the same JSON: object members
// de-duplicated (last value wins) and sorted by key, numbers of up to 30
// characters in plain decimal ("1.0", "1e0" → "1"; "2.5e-3" → "0.0025"),
// other numbers as their lower-cased text.
std::string canonical(const JSONValue& value);

// True when the canonical texts are canonically equivalent.
bool equal(const JSONValue& a, const JSONValue& b);

// Reads a patch document into operations; pointer texts are not parsed yet.
// The error of a bad element carries its position.
Expected<std::vector<JSONPatchOperation>, JSONPatchError> operations(const JSONValue& patch);

// Runs the operations in order; a failure carries the failing operation's
// position, and no partly patched document is returned.
Expected<JSONValue, JSONPatchError> apply(const std::vector<JSONPatchOperation>& operations, JSONValue document);

// RFC 7386: a non-object patch replaces the target; null members delete;
// object members merge; new members go after the existing ones.
JSONValue applyMergePatch(const JSONValue& patch, const JSONValue& target);

// The last member with the key takes the value and earlier members with that
// key are dropped; without one, the member is appended.
JSONValue::Members setMember(std::string_view key, JSONValue value, JSONValue::Members members);

// A text read strictly as JSON, or why it cannot be: over the live input limit
// (located at line 1, column 1), or the parser's located error.
Expected<JSONValue, SourceError> parseInput(std::string_view text);

// The apply mode of the patch screen: a document text and a patch text, which
// is a JSON Patch when it is an array and a merge patch otherwise.
JSONApplyOutcome apply(std::string_view document, std::string_view patch);

}  // namespace JSONPatch

}  // namespace tinkerdesk
