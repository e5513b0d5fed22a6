/*
 * Applies JSON Patch and Merge Patch documents to JSON values and writes the canonical text by
 * which two values are compared. The text form of apply parses both inputs and chooses by the
 * patch's shape: an array goes through operations() and then the vector form of apply, while other
 * shapes go to applyMergePatch. Each patch operation runs through applyOne, which looks values up
 * with JSONPatch::get and changes the working document in place through writePath. Since writes
 * happen in place, a failed run may leave that document half changed, so the vector form of apply
 * returns the error alone. Merging instead rebuilds the touched objects bottom-up on a stack of
 * MergeFrame.
 */
#include "TinkerdeskKit/JSON/JSONPatch.h"

#include <algorithm>
#include <unordered_map>
#include <utility>

#include "TinkerdeskKit/JQ/JQValueSupport.h"
#include "TinkerdeskKit/JSON/JSONParser.h"
#include "TinkerdeskKit/JSON/JSONWriter.h"
#include "TinkerdeskKit/JSON/ToolLimits.h"
#include "TinkerdeskKit/Platform/Decimal.h"
#include "TinkerdeskKit/Platform/Unicode.h"
#include "TinkerdeskKit/Support/EnumTable.h"
#include "TinkerdeskKit/Support/MessageQuote.h"

namespace tinkerdesk {

namespace {

// Read in both directions, by rawValue when writing an op and by jsonPatchOp when reading one, so
// an enumerator added to JSONPatchOp needs a row here before a patch can name it.
constexpr std::array<EnumRow<JSONPatchOp>, 6> opNames = {{
    {JSONPatchOp::add, "add"},
    {JSONPatchOp::remove, "remove"},
    {JSONPatchOp::replace, "replace"},
    {JSONPatchOp::move, "move"},
    {JSONPatchOp::copy, "copy"},
    {JSONPatchOp::test, "test"},
}};

constexpr std::array<EnumRow<JSONApplyOutcome::PatchKind>, 2> patchKindNames = {{
    {JSONApplyOutcome::PatchKind::jsonPatch, "JSON Patch"},
    {JSONApplyOutcome::PatchKind::mergePatch, "Merge Patch"},
}};

std::string quoted(std::string_view text) { return "\u201C" + MessageQuote::excerpt(text) + "\u201D"; }

// Carries no operation position, because the helpers below work on a single operation; the vector
// form of apply adds the position when the error reaches it.
JSONPatchError failure(std::string message) { return JSONPatchError{std::move(message)}; }

// throughIndex is inclusive and must be below tokens.size(): with tokens a, b, c and throughIndex
// 1 the message names /a/b, the first step that could not be taken, rather than the full path.
JSONPatchError missingPath(const JSONPointerTokens& tokens, std::size_t throughIndex) {
    const JSONPointerTokens prefix(tokens.begin(), tokens.begin() + static_cast<std::ptrdiff_t>(throughIndex + 1));
    return failure("Path " + quoted(JSONPatch::pointer(prefix)) + " doesn't exist");
}

bool sameTokens(const JSONPointerTokens& a, const JSONPointerTokens& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (!JSONPatch::keysEqual(a[i], b[i])) return false;
    }
    return true;
}

// True for a strict prefix only; equal lists give false, and the move case handles them earlier
// through sameTokens. Whole tokens are compared, so /a is a prefix of /a/b but not of /ab.
bool isPrefix(const JSONPointerTokens& prefix, const JSONPointerTokens& tokens) {
    if (prefix.size() >= tokens.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (!JSONPatch::keysEqual(prefix[i], tokens[i])) return false;
    }
    return true;
}

// --- Canonical form

void appendCanonicalNumber(std::string& out, std::string_view text) {
    // Beyond 30 characters a decimal could need more digits than a platform
    // decimal holds; such numbers compare by their spelling instead.
    if (text.size() <= 30) {
        // A number that Decimal can't parse falls through to the spelling as well. The limit
        // counts characters, not magnitude: "1." followed by 30 zeros has 32 characters and keeps
        // its text, so it does not equal 1.
        if (const std::optional<Decimal> d = Decimal::parse(text)) {
            out += d->plainText();
            return;
        }
    }
    for (char c : text) out.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
}

// The members of an object in canonical order: one per key (the last value of
// a repeated key, written with the key text of its first occurrence), sorted
// by the scalars of the NFC keys. Sorting makes first positions irrelevant,
// so this needs no de-duplicated copy of the member list.
std::vector<std::pair<const JSONText*, const JSONValue*>> canonicalMembers(JSONValue::MemberSpan members) {
    struct Entry {
        std::string_view normalized;  // the key itself when ASCII, else its NFC form in `composed`
        std::size_t index;
    };
    std::vector<std::string> composed;
    composed.reserve(members.size());  // never reallocates, so views into it stay valid
    std::vector<Entry> entries;
    entries.reserve(members.size());
    for (std::size_t i = 0; i < members.size(); ++i) {
        const std::string_view key = members[i].key.view();
        // ASCII text is already in NFC, so the common key is viewed where it stands and no string
        // is built for it.
        if (Unicode::isASCII(key)) {
            entries.push_back({key, i});
        } else {
            composed.push_back(Unicode::nfc(key));
            entries.push_back({composed.back(), i});
        }
    }
    // Stability matters: entries with equal keys stay in document order, so the first of a run is
    // the first occurrence and the last of it holds the winning value. For UTF-8 text, byte order
    // is also scalar order.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry& a, const Entry& b) { return a.normalized < b.normalized; });
    std::vector<std::pair<const JSONText*, const JSONValue*>> out;
    out.reserve(entries.size());
    // Each pass consumes one run of equal keys. For {"b":1,"a":2,"b":3} the sorted indexes are 1,
    // 0, 2, which gives a with 2, then b with the key text of index 0 and the value 3 of index 2.
    // The pointers refer to the caller's members, which must outlive the result.
    for (std::size_t k = 0; k < entries.size();) {
        std::size_t end = k + 1;
        while (end < entries.size() && entries[end].normalized == entries[k].normalized) ++end;
        out.emplace_back(&members[entries[k].index].key, &members[entries[end - 1].index].value);
        k = end;
    }
    return out;
}

// --- Writing operations into a document

enum class Action { add, replace, remove };

// The index of the last member with the key after the earlier members with the
// same key are dropped, or nothing when there is none (then nothing changes).
std::optional<std::size_t> collapseToLast(JSONValue& object, std::string_view key) {
    // Searches through the read-only view first, so an object without the key, or with it just
    // once, is not asked for mutable access here. The view is not used again after
    // mutableMembers() is called.
    JSONValue::MemberSpan view = object.members();
    std::optional<std::size_t> last;
    std::size_t earlier = 0;
    for (std::size_t i = 0; i < view.size(); ++i) {
        if (JSONPatch::keysEqual(view[i].key.view(), key)) {
            if (last) ++earlier;
            last = i;
        }
    }
    if (!last) return std::nullopt;
    if (earlier == 0) return last;
    JSONValue::Members& members = object.mutableMembers();
    // Compacts in place, with write never ahead of i, so a member is read before its slot is
    // reused. For keys a, b, a, c, a and the key a, last is 4 and earlier is 2; the list becomes
    // b, c, a and the returned index is 4 - 2 = 2.
    std::size_t write = 0;
    for (std::size_t i = 0; i < members.size(); ++i) {
        if (i < *last && JSONPatch::keysEqual(members[i].key.view(), key)) continue;
        if (write != i) members[write] = std::move(members[i]);
        ++write;
    }
    members.resize(write);
    return *last - earlier;
}

// setMember on the object's own member list, copying it only when shared.
void assignMember(JSONValue& object, std::string_view key, JSONValue value) {
    if (const std::optional<std::size_t> at = collapseToLast(object, key)) {
        object.mutableMembers()[*at].value = std::move(value);
    } else {
        object.mutableMembers().push_back(JSONMember{JSONText(key), std::move(value)});
    }
}

// One token of the parent walk, with mutable access: the child is reached
// through copy-on-write, so only containers on the path are copied, and an
// object parent keeps one member for the key, as setMember would leave it.
JSONValue* mutableChild(JSONValue& container, std::string_view token) {
    if (container.isArray()) {
        const std::optional<std::int64_t> index = JSONPatch::arrayIndex(token);
        // The unsigned cast folds a negative index into the same bounds check, since it turns into
        // a huge number.
        if (!index || static_cast<std::uint64_t>(*index) >= container.elements().size()) return nullptr;
        return &container.mutableElements()[static_cast<std::size_t>(*index)];
    }
    if (container.isObject()) {
        const std::optional<std::size_t> at = collapseToLast(container, token);
        if (!at) return nullptr;
        return &container.mutableMembers()[*at].value;
    }
    return nullptr;
}

// Walks all tokens but the last to find the parent, then acts on the last token there; for /a/0/b
// it steps through a and 0 and writes b. tokens must not be empty, so callers deal with the
// whole-document path themselves. On an object, add and replace are the same write and remove
// accepts an absent key, so callers that need the target to exist check that first.
Expected<void, JSONPatchError> writePath(JSONValue& document, const JSONPointerTokens& tokens, Action action,
                                         JSONValue value = {}) {
    JSONValue* current = &document;
    for (std::size_t i = 0; i + 1 < tokens.size(); ++i) {
        current = mutableChild(*current, tokens[i]);
        if (!current) return Unexpected(missingPath(tokens, i));
    }
    JSONValue& parent = *current;
    const std::string& last = tokens.back();
    // Reached when the direct parent is a scalar. With {"a":5}, the path /a/b fails here, while
    // /a/b/c fails in the walk above, which reports that /a/b doesn't exist.
    if (!parent.isContainer()) {
        return Unexpected(failure("Parent of " + quoted(JSONPatch::pointer(tokens)) + " isn't an object or array"));
    }
    if (parent.isObject()) {
        if (action == Action::remove) {
            JSONValue::Members& members = parent.mutableMembers();
            // Erases every member with the key, because dropping just the last would let an
            // earlier duplicate show through as the new value.
            std::erase_if(members, [&](const JSONMember& m) { return JSONPatch::keysEqual(m.key.view(), last); });
        } else {
            assignMember(parent, last, std::move(value));
        }
        return {};
    }
    const std::size_t count = parent.elements().size();
    auto outOfBounds = [&] {
        return Unexpected(
            failure("Index " + quoted(last) + " is out of bounds at " + quoted(JSONPatch::pointer(tokens))));
    };
    // The token "-" stands for the position after the last element, which has a meaning for add
    // alone; the other actions send it on to the index parser.
    if (action == Action::add && last == "-") {
        parent.mutableElements().push_back(std::move(value));
        return {};
    }
    const std::optional<std::int64_t> index = JSONPatch::arrayIndex(last);
    if (!index) return outOfBounds();
    const auto position = static_cast<std::uint64_t>(*index);
    JSONValue::Elements& elements = parent.mutableElements();
    switch (action) {
    case Action::add:
        // Add accepts position == count, which appends, while replace and remove need an existing
        // element. With two elements, add at 2 succeeds and add at 3 fails, whereas replace at 2
        // already fails.
        if (position > count) return outOfBounds();
        elements.insert(elements.begin() + static_cast<std::ptrdiff_t>(position), std::move(value));
        break;
    case Action::replace:
        if (position >= count) return outOfBounds();
        elements[static_cast<std::size_t>(position)] = std::move(value);
        break;
    case Action::remove:
        if (position >= count) return outOfBounds();
        elements.erase(elements.begin() + static_cast<std::ptrdiff_t>(position));
        break;
    }
    return {};
}

// Runs one operation against the document in place. An error may come after part of the work is
// done, as when a move has removed its source and then can't add at its target, so the document
// must be dropped on failure.
Expected<void, JSONPatchError> applyOne(const JSONPatchOperation& operation, JSONValue& document) {
    Expected<JSONPointerTokens, JSONPatchError> parsed = JSONPatch::parsePointer(operation.path);
    if (!parsed) return Unexpected(std::move(parsed).error());
    const JSONPointerTokens& path = *parsed;

    switch (operation.op) {
    case JSONPatchOp::add:
        // operations() already refuses an add without a value, but the vector form of apply takes
        // any list of operations, so the optional fields are checked here before they are
        // dereferenced.
        if (!operation.value) return Unexpected(failure("\u201Cadd\u201D needs a value"));
        // An empty token list names the whole document, which has no parent for writePath to work
        // on.
        if (path.empty()) {
            document = *operation.value;
            return {};
        }
        return writePath(document, path, Action::add, *operation.value);

    case JSONPatchOp::remove:
        if (path.empty()) return Unexpected(failure("Can't remove the whole document"));
        // The lookup supplies the error for an absent target, which writePath would let pass on an
        // object. The found value goes out of scope with this if statement, so it no longer shares
        // storage when the write begins.
        if (auto found = JSONPatch::get(path, document); !found) return Unexpected(std::move(found).error());
        return writePath(document, path, Action::remove);

    case JSONPatchOp::replace: {
        if (!operation.value) return Unexpected(failure("\u201Creplace\u201D needs a value"));
        // Without this check, replacing an absent object key would quietly add it. It also comes
        // before the whole-document case, so both take the same route through the lookup.
        if (auto found = JSONPatch::get(path, document); !found) return Unexpected(std::move(found).error());
        if (path.empty()) {
            document = *operation.value;
            return {};
        }
        return writePath(document, path, Action::replace, *operation.value);
    }

    case JSONPatchOp::move: {
        if (!operation.from) return Unexpected(failure("\u201Cmove\u201D needs \u201Cfrom\u201D"));
        Expected<JSONPointerTokens, JSONPatchError> from = JSONPatch::parsePointer(*operation.from);
        if (!from) return Unexpected(std::move(from).error());
        // Fetched before anything changes, but its error is held back: a move into the source's
        // own child is reported as such even when the source doesn't exist.
        Expected<JSONValue, JSONPatchError> moved = JSONPatch::get(*from, document);
        // Moving a value onto itself changes nothing, yet the source still has to exist. This also
        // takes the case where both pointers are empty.
        if (sameTokens(*from, path)) {
            if (!moved) return Unexpected(std::move(moved).error());
            return {};
        }
        // An empty from is a prefix of every non-empty path, so moving the whole document inside
        // itself stops here, and the removal below always has at least one token.
        if (isPrefix(*from, path)) {
            return Unexpected(failure("Can't move " + quoted(*operation.from) + " into one of its own children"));
        }
        if (!moved) return Unexpected(std::move(moved).error());
        // The target path is resolved after the removal, so array indexes refer to the shortened
        // array. Moving /0 to /2 in [a,b,c] first leaves [b,c], and the add at 2 then appends,
        // giving [b,c,a].
        if (auto removed = writePath(document, *from, Action::remove); !removed) return removed;
        if (path.empty()) {
            document = std::move(*moved);
            return {};
        }
        return writePath(document, path, Action::add, std::move(*moved));
    }

    case JSONPatchOp::copy: {
        if (!operation.from) return Unexpected(failure("\u201Ccopy\u201D needs \u201Cfrom\u201D"));
        Expected<JSONPointerTokens, JSONPatchError> from = JSONPatch::parsePointer(*operation.from);
        if (!from) return Unexpected(std::move(from).error());
        // The value is taken before the write, so copying into the source's own subtree works,
        // unlike a move: copying /a to /a/b in {"a":{}} gives {"a":{"b":{}}}.
        Expected<JSONValue, JSONPatchError> copied = JSONPatch::get(*from, document);
        if (!copied) return Unexpected(std::move(copied).error());
        if (path.empty()) {
            document = std::move(*copied);
            return {};
        }
        return writePath(document, path, Action::add, std::move(*copied));
    }

    case JSONPatchOp::test: {
        if (!operation.value) return Unexpected(failure("\u201Ctest\u201D needs a value"));
        Expected<JSONValue, JSONPatchError> found = JSONPatch::get(path, document);
        if (!found) return Unexpected(std::move(found).error());
        if (!JSONPatch::equal(*found, *operation.value)) {
            return Unexpected(failure("Test failed at " + quoted(operation.path)));
        }
        return {};
    }
    }
    return {};
}

// --- Merge patch

// A member list being rebuilt by a merge patch. The list holds each key once
// (it starts de-duplicated), so the setMember rule reduces to "replace in place
// or append" and removal to dropping one member; an index by NFC key keeps
// each step constant time, and removed members are dropped when the frame ends.
struct MergeFrame {
    // The member name under which the finished object goes into the parent frame; absent for the
    // outermost frame.
    std::optional<std::string> key;
    // The target's members, updated as the patch is applied. Slots are never erased before finish,
    // so the positions held in index stay valid.
    JSONValue::Members base;
    // The patch members for this level; next is the first one not yet handled, which lets the
    // frame resume after a nested object has been merged.
    JSONValue::Members work;
    std::size_t next = 0;
    // Runs parallel to base, so every append to base must append here too.
    std::vector<bool> removed;
    // Holds live keys only; a removed key leaves the index while its slot stays in base.
    std::unordered_map<std::string, std::size_t> index;

    // removed takes its size from the member base, not from the moved-out parameter, which works
    // because base is declared, and so initialized, before it.
    MergeFrame(std::optional<std::string> k, JSONValue::Members b, JSONValue::Members w)
        : key(std::move(k)), base(std::move(b)), work(std::move(w)), removed(base.size(), false) {
        index.reserve(base.size());
        for (std::size_t i = 0; i < base.size(); ++i) index.emplace(Unicode::nfc(base[i].key.view()), i);
    }

    const JSONValue* lookup(std::string_view k) const {
        const auto it = index.find(Unicode::nfc(k));
        return it == index.end() ? nullptr : &base[it->second].value;
    }
    void set(std::string_view k, JSONValue value) {
        // base.size() is the slot a new member is about to fill: with two members in base, a new
        // key is indexed at 2 and then pushed there. An existing key keeps its position and its
        // original spelling, and only its value changes.
        const auto [it, inserted] = index.try_emplace(Unicode::nfc(k), base.size());
        if (inserted) {
            base.push_back(JSONMember{JSONText(k), std::move(value)});
            removed.push_back(false);
        } else {
            base[it->second].value = std::move(value);
        }
    }
    void remove(std::string_view k) {
        const auto it = index.find(Unicode::nfc(k));
        if (it == index.end()) return;
        removed[it->second] = true;
        index.erase(it);
    }
    // Keeps surviving members in their order, with new ones at the end, and moves them out, so the
    // frame can't be used afterwards. index.size() is the exact number of survivors.
    JSONValue finish() {
        JSONValue::Members out;
        out.reserve(index.size());
        for (std::size_t i = 0; i < base.size(); ++i) {
            if (!removed[i]) out.push_back(std::move(base[i]));
        }
        return JSONValue::object(std::move(out));
    }
};

}  // namespace

std::string_view rawValue(JSONPatchOp op) noexcept { return enumRawValue(opNames, op); }

std::optional<JSONPatchOp> jsonPatchOp(std::string_view rawValue) noexcept {
    return enumFromRawValue(opNames, rawValue);
}

std::string_view rawValue(JSONApplyOutcome::PatchKind kind) noexcept { return enumRawValue(patchKindNames, kind); }

// from and value are written when present, whatever the op is, so an add that lacks a value
// becomes an object that operations() rejects.
JSONValue JSONPatchOperation::jsonValue() const {
    JSONValue::Members members;
    members.push_back({JSONText("op"), JSONValue::string(rawValue(op))});
    members.push_back({JSONText("path"), JSONValue::string(path)});
    if (from) members.push_back({JSONText("from"), JSONValue::string(*from)});
    if (value) members.push_back({JSONText("value"), *value});
    return JSONValue::object(std::move(members));
}

// Presence is compared before content, so an operation with a null value differs from one without
// a value, and the optionals are dereferenced only when both are set.
bool operator==(const JSONPatchOperation& a, const JSONPatchOperation& b) {
    if (a.op != b.op || !Unicode::textEquals(a.path, b.path)) return false;
    if (a.from.has_value() != b.from.has_value()) return false;
    if (a.from && !Unicode::textEquals(*a.from, *b.from)) return false;
    if (a.value.has_value() != b.value.has_value()) return false;
    return !a.value || JSONPatch::equal(*a.value, *b.value);
}

namespace JSONPatch {

// Writes without recursion: whatever must come out later waits on a stack. The pointers and views
// in it refer to the value being written, which must stay alive and unchanged for the whole call.
std::string canonical(const JSONValue& value) {
    struct Work {
        const JSONValue* value = nullptr;  // a value still to write, or
        std::string_view text;             // a ready piece, or
        bool key = false;                  // a key to write as a literal with ":"
    };
    std::string out;
    std::vector<Work> stack;
    stack.push_back({&value, {}, false});
    while (!stack.empty()) {
        // Copied before the pop, because the pushes below may reallocate the stack.
        const Work work = stack.back();
        stack.pop_back();
        if (!work.value) {
            if (work.key) {
                JSONTool::appendQuoted(out, work.text);
                out.push_back(':');
            } else {
                out += work.text;
            }
            continue;
        }
        const JSONValue& v = *work.value;
        switch (v.kind()) {
        case JSONValueKind::object: {
            const auto members = canonicalMembers(v.members());
            out.push_back('{');
            stack.push_back({nullptr, "}", false});
            // Pushed back to front, since the stack returns the latest entry first: each member
            // comes off as comma, key, value, with no comma before the first, and the closing
            // brace last.
            for (std::size_t i = members.size(); i-- > 0;) {
                stack.push_back({members[i].second, {}, false});
                stack.push_back({nullptr, members[i].first->view(), true});
                if (i > 0) stack.push_back({nullptr, ",", false});
            }
            break;
        }
        case JSONValueKind::array: {
            JSONValue::ElementSpan elements = v.elements();
            out.push_back('[');
            stack.push_back({nullptr, "]", false});
            // For [1,2] this leaves, from the bottom, "]", 2, "," and 1, which pop as 1,2] after
            // the bracket already written.
            for (std::size_t i = elements.size(); i-- > 0;) {
                stack.push_back({&elements[i], {}, false});
                if (i > 0) stack.push_back({nullptr, ",", false});
            }
            break;
        }
        case JSONValueKind::string: JSONTool::appendQuoted(out, v.text()); break;
        case JSONValueKind::number: appendCanonicalNumber(out, v.text()); break;
        case JSONValueKind::boolean: out += *v.boolValue() ? "true" : "false"; break;
        case JSONValueKind::null: out += "null"; break;
        }
    }
    return out;
}

// Values that share storage are equal without writing anything; otherwise both texts are built in
// full. {"a":1.0,"b":2} and {"b":2,"a":1} both become {"a":1,"b":2}. The texts are compared by
// canonical equivalence because keys and strings keep their own spelling instead of being
// normalized.
bool equal(const JSONValue& a, const JSONValue& b) {
    if (a.sharesStorageWith(b)) return true;
    return Unicode::textEquals(canonical(a), canonical(b));
}

// Checks the shape of every element before any operation runs, and stops at the first bad one,
// whose zero-based position goes into the error. Members that the op doesn't use, such as from on
// an add, are not read.
Expected<std::vector<JSONPatchOperation>, JSONPatchError> operations(const JSONValue& patch) {
    if (!patch.isArray()) return Unexpected(failure("A JSON Patch is an array of operations"));
    std::vector<JSONPatchOperation> out;
    JSONValue::ElementSpan elements = patch.elements();
    out.reserve(elements.size());
    for (std::size_t i = 0; i < elements.size(); ++i) {
        const auto fail = [&](std::string message) {
            return Unexpected(JSONPatchError{std::move(message), static_cast<std::int64_t>(i)});
        };
        const JSONValue& element = elements[i];
        if (!element.isObject()) return fail("Not an object");
        const JSONValue* opValue = element.find("op");
        if (!opValue || !opValue->isString()) return fail("Missing \u201Cop\u201D");
        const std::optional<JSONPatchOp> op = jsonPatchOp(opValue->text());
        if (!op) return fail("Unknown op " + quoted(opValue->text()));
        const JSONValue* pathValue = element.find("path");
        if (!pathValue || !pathValue->isString()) return fail("Missing \u201Cpath\u201D");

        JSONPatchOperation operation{*op, std::string(pathValue->text())};
        switch (*op) {
        case JSONPatchOp::add:
        case JSONPatchOp::replace:
        case JSONPatchOp::test: {
            const JSONValue* value = element.find("value");
            if (!value) return fail("Missing \u201Cvalue\u201D");
            operation.value = *value;
            break;
        }
        case JSONPatchOp::move:
        case JSONPatchOp::copy: {
            const JSONValue* from = element.find("from");
            if (!from || !from->isString()) return fail("Missing \u201Cfrom\u201D");
            operation.from = std::string(from->text());
            break;
        }
        case JSONPatchOp::remove: break;
        }
        out.push_back(std::move(operation));
    }
    return out;
}

// Takes the document by value as its working copy, so each operation sees the result of those
// before it. An empty list returns the document as given.
Expected<JSONValue, JSONPatchError> apply(const std::vector<JSONPatchOperation>& operations, JSONValue document) {
    for (std::size_t i = 0; i < operations.size(); ++i) {
        if (auto done = applyOne(operations[i], document); !done) {
            JSONPatchError error = std::move(done).error();
            error.operation = static_cast<std::int64_t>(i);
            return Unexpected(std::move(error));
        }
    }
    return document;
}

// Merges depth first, one frame per nested patch object: a frame pauses at an object member, and
// the child's result is set under that key when the child finishes.
JSONValue applyMergePatch(const JSONValue& patch, const JSONValue& target) {
    if (!patch.isObject()) return patch;
    std::vector<MergeFrame> stack;
    stack.emplace_back(std::nullopt,
                       target.isObject() ? uniqueMembersKeepingLast(target.members()) : JSONValue::Members{},
                       uniqueMembersKeepingLast(patch.members()));
    for (;;) {
        MergeFrame& top = stack.back();
        if (top.next < top.work.size()) {
            // next advances before a child frame can be pushed, so the parent continues with the
            // following member when it is on top again.
            const JSONMember& member = top.work[top.next++];
            const std::string_view key = member.key.view();
            const JSONValue& p = member.value;
            if (p.isObject()) {
                const JSONValue* found = top.lookup(key);
                // A missing or non-object target starts from an empty list, not from the patch
                // object itself, so nulls inside the patch still vanish: merging
                // {"a":{"b":null,"c":1}} into {"a":5} gives {"a":{"c":1}}.
                JSONValue::Members base =
                    found && found->isObject() ? uniqueMembersKeepingLast(found->members()) : JSONValue::Members{};
                // Copies of the key and patch value: emplace_back may move the frame they live in.
                std::string childKey(key);
                JSONValue::Members work = uniqueMembersKeepingLast(p.members());
                stack.emplace_back(std::move(childKey), std::move(base), std::move(work));
            } else if (p.isNull()) {
                top.remove(key);
            } else {
                // Arrays are stored whole and not searched, so a null inside an array stays in the
                // result.
                top.set(key, p);
            }
            continue;
        }
        // The result and the key are moved out before pop_back destroys the frame. The outermost
        // frame, which has no key, returns before the key is dereferenced.
        JSONValue finished = top.finish();
        std::optional<std::string> key = std::move(top.key);
        stack.pop_back();
        if (stack.empty()) return finished;
        stack.back().set(*key, std::move(finished));
    }
}

// Wraps the list in a JSONValue so it goes through the same write as the patch operations. The
// explicit move is needed because mutableMembers() gives a reference, which would otherwise be
// copied.
JSONValue::Members setMember(std::string_view key, JSONValue value, JSONValue::Members members) {
    JSONValue object = JSONValue::object(std::move(members));
    assignMember(object, key, std::move(value));
    return std::move(object.mutableMembers());
}

Expected<JSONValue, SourceError> parseInput(std::string_view text) {
    // The size is checked first, so text over the limit never reaches the parser.
    if (std::optional<std::string> tooLarge = ToolLimits::tooLargeMessage(text, ToolLimits::liveInputBytes)) {
        return Unexpected(SourceError::unplaced(std::move(*tooLarge)));
    }
    Expected<JSONValue, JSONParseError> parsed = JSONTool::parse(text);
    if (!parsed) {
        const JSONParseError& error = parsed.error();
        return Unexpected(SourceError{error.message, error.line, error.column});
    }
    return std::move(parsed).value();
}

// Both texts are read before either result is acted on, so errors in the document and in the patch
// can be reported together. A blank text counts as not yet entered: it sets no error, and without
// a patch kind stays unset.
JSONApplyOutcome apply(std::string_view documentText, std::string_view patchText) {
    JSONApplyOutcome outcome;
    std::optional<JSONValue> document;
    if (!Unicode::isBlank(documentText)) {
        Expected<JSONValue, SourceError> read = parseInput(documentText);
        if (read) document = std::move(read).value();
        else outcome.documentError = std::move(read).error();
    }
    std::optional<JSONValue> patch;
    if (!Unicode::isBlank(patchText)) {
        Expected<JSONValue, SourceError> read = parseInput(patchText);
        if (read) patch = std::move(read).value();
        else outcome.patchError = std::move(read).error();
    }
    if (!patch) return outcome;

    if (patch->isArray()) {
        outcome.kind = JSONApplyOutcome::PatchKind::jsonPatch;
        // The patch is read even without a usable document, so a malformed operation is reported
        // and the operations are counted while the document is blank or broken.
        Expected<std::vector<JSONPatchOperation>, JSONPatchError> ops = operations(*patch);
        if (!ops) {
            outcome.applyError = ops.error().description();
            return outcome;
        }
        outcome.operationCount = static_cast<std::int64_t>(ops->size());
        if (!document) return outcome;
        Expected<JSONValue, JSONPatchError> patched = JSONPatch::apply(*ops, std::move(*document));
        if (patched) outcome.output = JSONTool::serialize(*patched, true, JSONIndent::twoSpaces, false);
        else outcome.applyError = patched.error().description();
        return outcome;
    }

    outcome.kind = JSONApplyOutcome::PatchKind::mergePatch;
    // Counts top-level members only, so {"a":{"b":1,"c":2}} counts as 1. A patch that isn't an
    // object counts as 0, although it still replaces the whole document.
    outcome.operationCount = patch->isObject() ? static_cast<std::int64_t>(patch->members().size()) : 0;
    if (document) {
        outcome.output = JSONTool::serialize(applyMergePatch(*patch, *document), true, JSONIndent::twoSpaces, false);
    }
    return outcome;
}

}  // namespace JSONPatch

}  // namespace tinkerdesk
