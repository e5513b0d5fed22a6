#pragma once
// The difference between two JSON documents as a readable change list, a JSON
// Patch (RFC 6902) or a JSON Merge Patch (RFC 7386). Values are the same when
// their canonical forms are (JSONPatch::canonical), so member order, spacing
// and number spelling never count as changes; array positions always do.
//
// Arrays are aligned by longest common subsequence after their common prefix
// and suffix are set aside, within a table of at most maxLCSCells cells; larger
// middles are paired by position. The walkers use explicit stacks.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "TinkerdeskKit/JSON/JSONPatch.h"
#include "TinkerdeskKit/JSON/JSONValue.h"
#include "TinkerdeskKit/Transforms/SourceError.h"

namespace tinkerdesk {

enum class JSONPatchOutput : std::uint8_t { changes, jsonPatch, mergePatch };

inline constexpr std::array<JSONPatchOutput, 3> allJSONPatchOutputs = {
    JSONPatchOutput::changes, JSONPatchOutput::jsonPatch, JSONPatchOutput::mergePatch};

// "Changes", "JSON Patch", "Merge Patch": the id and title of the form.
std::string_view rawValue(JSONPatchOutput output) noexcept;
std::optional<JSONPatchOutput> jsonPatchOutput(std::string_view rawValue) noexcept;

struct JSONCompareOutcome {
    std::string output;
    bool same = false;              // both documents read and no change found
    std::int64_t changeCount = 0;
    bool positional = false;        // some change is located through an array element
    std::optional<SourceError> leftError = std::nullopt;
    std::optional<SourceError> rightError = std::nullopt;
    std::optional<std::string> note = std::nullopt;

    static const JSONCompareOutcome& empty() {
        static const JSONCompareOutcome value{};
        return value;
    }
    friend bool operator==(const JSONCompareOutcome&, const JSONCompareOutcome&) = default;
};

namespace JSONPatch {

// The largest product of the two middle lengths aligned by longest common
// subsequence (a table of 16-bit counts, at most about 8 MB).
inline constexpr std::int64_t maxLCSCells = 4'000'000;

// One step of turning an array into another, at the index it applies to when
// the edits run in order. remove carries oldValue, add newValue, substitute both.
struct ArrayEdit {
    enum class Kind : std::uint8_t { remove, add, substitute };
    Kind kind = Kind::add;
    std::int64_t index = 0;
    JSONValue oldValue;
    JSONValue newValue;

    friend bool operator==(const ArrayEdit& a, const ArrayEdit& b) {
        return a.kind == b.kind && a.index == b.index && a.oldValue == b.oldValue && a.newValue == b.newValue;
    }
};

// The edits that turn oldElements into newElements; equal prefix and suffix
// elements produce none, and ties in the alignment take the insertion first.
std::vector<ArrayEdit> arrayEdits(JSONValue::ElementSpan oldElements, JSONValue::ElementSpan newElements);

// One change: an add, remove or replace operation (never from), with the value
// it removes or replaces.
struct Change {
    JSONPatchOperation operation;
    std::optional<JSONValue> old = std::nullopt;

    friend bool operator==(const Change& a, const Change& b) {
        if (!(a.operation == b.operation) || a.old.has_value() != b.old.has_value()) return false;
        return !a.old || equal(*a.old, *b.old);
    }
};

// The changes from oldValue to newValue in depth-first document order: the old
// object's keys in order (each with its nested changes), then added keys in the
// new object's order; within arrays, the edits in order.
std::vector<Change> changes(const JSONValue& oldValue, const JSONValue& newValue);

// The operations of changes().
std::vector<JSONPatchOperation> diff(const JSONValue& oldValue, const JSONValue& newValue);

// The merge patch from oldValue to newValue: changed and added members in the
// new object's order, then removed members as null; the new value itself when
// either side is not an object.
JSONValue mergePatch(const JSONValue& oldValue, const JSONValue& newValue);

// True when, following object members only from the root, some member is
// null: a merge patch cannot produce it, since null deletes.
bool mergePatchIsLossy(const JSONValue& value);

// The operations as JSON Patch text, one compact operation per line.
std::string serialize(const std::vector<JSONPatchOperation>& operations);

// The change-list line: "+ path  new", "− path  old", "~ path  old → new"
// ("(root)" for the empty path), values compact and cut to 80 characters.
std::string changeLine(const Change& change);

// The compare mode of the patch screen over two texts.
JSONCompareOutcome compare(std::string_view left, std::string_view right, JSONPatchOutput output);

}  // namespace JSONPatch

}  // namespace tinkerdesk
