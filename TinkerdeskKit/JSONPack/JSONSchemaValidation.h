#pragma once
// The state of one validation run and the walk over it, shared by the files
// of the schema validator (the walk and applicators, the value keywords, the
// array keywords, the object keywords). Not for use outside the validator.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "TinkerdeskKit/JSON/JSONValue.h"
#include "TinkerdeskKit/JSONPack/JSONSchemaValidator.h"
#include "TinkerdeskKit/Platform/Regex.h"
#include "TinkerdeskKit/Text/RegexTool.h"

namespace tinkerdesk::JSONSchemaValidator {

// A JSON Pointer built up along the walk without being written out: each
// step is a node on the caller's stack that points to its parent, and the
// text is made only when an issue is recorded or a reference is followed.
// Tokens are views into the instance, the schema or a caller's string, all
// of which outlive the walk below the step.
class Path {
public:
    // The start of a path: "" for the instance, "#" or a reference's target
    // for the schema.
    explicit Path(std::string_view start) noexcept : text_(start) {}

    // One more step: a member key (escaped when written) or an array index.
    Path operator/(std::string_view token) const noexcept { return Path(this, token, 0, Kind::token); }
    Path operator/(std::size_t index) const noexcept { return Path(this, {}, index, Kind::index); }

    std::string str() const;

private:
    enum class Kind : std::uint8_t { start, token, index };
    Path(const Path* parent, std::string_view text, std::size_t index, Kind kind) noexcept
        : parent_(parent), text_(text), index_(index), kind_(kind) {}

    const Path* parent_ = nullptr;
    std::string_view text_;
    std::size_t index_ = 0;
    Kind kind_ = Kind::start;
};

// Issues in the order they were recorded. Only the first maxListedIssues are
// kept, since a run over a large instance can find millions; the total counts
// them all. Trials read only whether the list stayed empty.
class IssueList {
public:
    // A list that only counts: a trial reads nothing but whether it stayed
    // empty, so it never writes out paths.
    static IssueList counting() {
        IssueList list;
        list.counting_ = true;
        return list;
    }

    bool empty() const noexcept { return total_ == 0; }
    std::int64_t total() const noexcept { return total_; }
    std::vector<JSONSchemaIssue>& listed() noexcept { return listed_; }

    void record(const Path& instancePath, const Path& schemaPath, std::string_view keyword, std::string message) {
        ++total_;
        if (counting_ || static_cast<std::int64_t>(listed_.size()) >= maxListedIssues) return;
        listed_.push_back(
            JSONSchemaIssue{0, instancePath.str(), schemaPath.str(), std::string(keyword), std::move(message)});
    }

private:
    std::vector<JSONSchemaIssue> listed_;
    std::int64_t total_ = 0;
    bool counting_ = false;
};

// The first member of a schema object with the key; nothing for other values.
// Keywords are ASCII without "K", ";" or "`", the only ASCII characters a
// non-ASCII character is canonically equivalent to, so comparing bytes finds
// the member the model's canonical key lookup finds, at a fraction of the
// cost (every keyword is looked up in every schema object evaluated).
inline const JSONValue* schemaMember(std::string_view key, const JSONValue& schema) {
    for (const JSONMember& member : schema.members())
        if (member.key.view() == key) return &member.value;
    return nullptr;
}

// The identity of a member key in sets and maps: keys are equal under
// canonical equivalence, as everywhere in the JSON model.
std::string keyIdentity(std::string_view key);

// Member name → schema, looked up by a key's identity without a copy.
struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const noexcept { return std::hash<std::string_view>{}(text); }
};
using PropertyMap = std::unordered_map<std::string, const JSONValue*, TextHash, std::equal_to<>>;

// "s" unless count is 1.
inline std::string_view plural(std::int64_t count) { return count == 1 ? "" : "s"; }

// Nesting beyond this many subschema applications below the root is an issue.
inline constexpr int maxEvaluationDepth = 64;
// Anchor collection visits nodes at depths 0 ... maxAnchorDepth.
inline constexpr int maxAnchorDepth = 99;

struct Validation {
    JSONValue root;
    JSONSchemaValidateOptions options;
    std::optional<std::string> declaredDraft;
    // "#name" → the schema object that declares it and its schema path.
    std::unordered_map<std::string, std::pair<JSONValue, std::string>> anchors;
    // Pattern text → compiled pattern, or nothing when it does not compile.
    std::unordered_map<std::string, std::optional<Regex>> regexCache;
    RegexTool::RegexDeadline regexDeadline;
    bool regexTimedOut = false;
    const CancellationToken& token;
    // evaluate() calls so far; once halted is set every walk returns at once.
    std::int64_t steps = 0;
    std::int64_t maxSteps = maxEvaluationSteps;
    enum class Halt : std::uint8_t { none, budget, cancelled };
    Halt halted = Halt::none;
    // Each "$ref" member's target, by the member's address (copies of a
    // value share its nodes, so a member has one address however it is
    // reached), resolved once per run, with a number for the target's path.
    struct ResolvedRef {
        std::optional<std::pair<JSONValue, std::string>> target;
        std::size_t targetID = 0;
    };
    std::unordered_map<const JSONValue*, ResolvedRef> resolvedRefs;
    std::unordered_map<std::string, std::size_t> targetIDs;
    // Reference targets being followed, each with the instance value it was
    // entered at (a cycle that does not move in the instance never ends).
    // An instance value keeps its address while a step below it is active.
    struct ActiveRefHash {
        std::size_t operator()(const std::pair<std::size_t, const void*>& key) const noexcept {
            return key.first * 0x9E3779B97F4A7C15ULL ^ std::hash<const void*>{}(key.second);
        }
    };
    std::unordered_set<std::pair<std::size_t, const void*>, ActiveRefHash> activeRefs;
    // The "properties" maps of schema objects, by the object's storage: a
    // schema applied to every element of a large array builds its map once.
    std::unordered_map<const void*, PropertyMap> propertyMaps;

    Validation(JSONValue schema, const JSONSchemaValidateOptions& options, double regexSeconds,
               const CancellationToken& token)
        : root(std::move(schema)), options(options), regexDeadline(regexSeconds, &token), token(token) {}

    // Counts one step; false when the run must stop (budget spent or token
    // cancelled, the token looked at every 1,024 steps).
    bool step() {
        if (halted != Halt::none) return false;
        ++steps;
        if (steps > maxSteps) halted = Halt::budget;
        else if ((steps & 1023) == 0 && token.isCancelled()) halted = Halt::cancelled;
        return halted == Halt::none;
    }

    // The walk over one schema node. With stopAtFirst on, it returns as soon
    // as the list in use is not empty.
    void evaluate(const JSONValue& instance, const JSONValue& schema, const Path& instancePath,
                  const Path& schemaPath, IssueList& issues, int depth, bool stopAtFirst);

    // Whether the instance passes schema; its issues are thrown away.
    bool trial(const JSONValue& instance, const JSONValue& schema, const Path& instancePath,
               const Path& schemaPath, int depth);

    void collectAnchors(const JSONValue& node, const Path& path, int depth);
    std::optional<std::pair<JSONValue, std::string>> resolveRef(std::string_view ref) const;
    // resolveRef() of a "$ref" member through resolvedRefs.
    const ResolvedRef& resolvedRef(const JSONValue& refMember);

    // The pattern through the run's cache; nullptr when it does not compile.
    const Regex* compiledPattern(std::string_view pattern);
    // A search anywhere in text within the time the run has left. Running out
    // of time (or any engine failure) sets regexTimedOut and answers false;
    // once it is set no pattern runs again.
    bool regexMatches(const Regex& regex, std::string_view text);

    // Keywords for any instance; each records at most one issue.
    void checkType(const JSONValue& instance, const JSONValue& schema, const Path& instancePath,
                   const Path& schemaPath, IssueList& issues);
    void checkEnum(const JSONValue& instance, const JSONValue& schema, const Path& instancePath,
                   const Path& schemaPath, IssueList& issues);
    void checkConst(const JSONValue& instance, const JSONValue& schema, const Path& instancePath,
                    const Path& schemaPath, IssueList& issues);

    // Keywords by instance kind, last in a schema object's evaluation.
    void checkStringKeywords(std::string_view text, const JSONValue& schema, const Path& instancePath,
                             const Path& schemaPath, IssueList& issues);
    void checkNumberKeywords(std::string_view numberText, const JSONValue& schema, const Path& instancePath,
                             const Path& schemaPath, IssueList& issues);
    void checkArrayKeywords(JSONValue::ElementSpan elements, const JSONValue& schema,
                            const Path& instancePath, const Path& schemaPath, IssueList& issues,
                            int depth, bool stopAtFirst);
    const PropertyMap& propertyMap(const JSONValue& properties);
    void checkObjectKeywords(const JSONValue& object, const JSONValue& schema, const Path& instancePath,
                             const Path& schemaPath, IssueList& issues, int depth, bool stopAtFirst);
};

}  // namespace tinkerdesk::JSONSchemaValidator
