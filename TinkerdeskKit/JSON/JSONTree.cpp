/*
 * Provides what a tree display of a JSON document needs: moving between positions and paths,
 * writing paths in several notations, wording the rows, and searching. An index path, the list of
 * child positions from the root, ties the parts together: search returns such paths, value and
 * components resolve them, and indexPath leads back from components, which format turns into text.
 * A path has meaning only for the document it was made from. The walks follow pointers into that
 * document and copy a value only when returning it.
 */
#include "TinkerdeskKit/JSON/JSONTree.h"

#include <algorithm>
#include <charconv>

#include "TinkerdeskKit/JSON/JSONPathTool.h"
#include "TinkerdeskKit/JSON/JSONWriter.h"
#include "TinkerdeskKit/Platform/Unicode.h"
#include "TinkerdeskKit/Support/EnumTable.h"

namespace tinkerdesk {

namespace {

std::string decimal(std::int64_t n) {
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, n);
    return std::string(buffer, result.ptr);
}

void appendDecimal(std::string& out, std::int64_t n) {
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, n);
    out.append(buffer, result.ptr);
}

constexpr std::string_view ellipsis = "\u2026";

// The cheap tests come first: identical bytes are equal, and two different ASCII keys cannot be
// equivalent, so only pairs with a non-ASCII key pay for the Unicode comparison.
bool keysEqual(std::string_view a, std::string_view b) {
    if (a == b) return true;
    if (Unicode::isASCII(a) && Unicode::isASCII(b)) return false;
    return Unicode::textEquals(a, b);
}

// Negative limits count as zero; cast directly, -1 would become the largest size and so no limit
// at all.
std::size_t clampedLength(std::int64_t maxLength) {
    return maxLength < 0 ? 0 : static_cast<std::size_t>(maxLength);
}

}  // namespace

// --- Value kinds

namespace {

constexpr std::array<EnumRow<JSONValueKind>, 6> kindTable = {{
    {JSONValueKind::object, "object"},
    {JSONValueKind::array, "array"},
    {JSONValueKind::string, "string"},
    {JSONValueKind::number, "number"},
    {JSONValueKind::boolean, "boolean"},
    {JSONValueKind::null, "null"},
}};

}  // namespace

std::string_view rawValue(JSONValueKind kind) noexcept { return enumRawValue(kindTable, kind); }

std::optional<JSONValueKind> jsonValueKind(std::string_view rawValue) noexcept {
    return enumFromRawValue(kindTable, rawValue);
}

// --- Navigation

std::optional<std::pair<JSONPathComponent, JSONValue>> JSONValue::child(std::int64_t position) const {
    // Positions in a scalar are refused here as well, so past this check a node that is not an
    // array is an object.
    if (position < 0 || static_cast<std::uint64_t>(position) >= childCount()) return std::nullopt;
    const auto at = static_cast<std::size_t>(position);
    if (isArray()) return std::pair{JSONPathComponent::index(position), elements()[at]};
    const JSONMember& member = members()[at];
    return std::pair{JSONPathComponent::key(member.key.str()), member.value};
}

namespace {

// The child at position of a container, or nullptr when position is out of
// range or node is a scalar; for an object member also its key.
const JSONValue* childAt(const JSONValue& node, std::int64_t position, const JSONText** key = nullptr) {
    // The result points into the node's own storage and is good only while that node lives
    // unchanged. The key pointer is left untouched for array elements.
    if (position < 0 || static_cast<std::uint64_t>(position) >= node.childCount()) return nullptr;
    const auto at = static_cast<std::size_t>(position);
    if (node.isArray()) return &node.elements()[at];
    const JSONMember& member = node.members()[at];
    if (key) *key = &member.key;
    return &member.value;
}

}  // namespace

// An empty path gives this value itself. One bad position anywhere fails the whole lookup; there
// is no partial result.
std::optional<JSONValue> JSONValue::value(const std::vector<std::int64_t>& indexPath) const {
    const JSONValue* node = this;
    for (std::int64_t position : indexPath) {
        node = childAt(*node, position);
        if (!node) return std::nullopt;
    }
    return *node;
}

std::optional<std::vector<JSONPathComponent>> JSONValue::components(
    const std::vector<std::int64_t>& indexPath) const {
    std::vector<JSONPathComponent> path;
    path.reserve(indexPath.size());
    const JSONValue* node = this;
    for (std::int64_t position : indexPath) {
        const JSONText* key = nullptr;
        // This must be read before node moves to the child, because the parent decides whether the
        // step is an index or a key.
        const bool array = node->isArray();
        node = childAt(*node, position, &key);
        if (!node) return std::nullopt;
        // For an object member childAt has set key, so it is not null here.
        path.push_back(array ? JSONPathComponent::index(position) : JSONPathComponent::key(key->str()));
    }
    return path;
}

// The reverse of components, with stricter typing: an index component needs an array and a key
// component needs an object, otherwise the result is empty.
std::optional<std::vector<std::int64_t>> JSONValue::indexPath(
    const std::vector<JSONPathComponent>& components) const {
    std::vector<std::int64_t> path;
    path.reserve(components.size());
    const JSONValue* node = this;
    for (const JSONPathComponent& component : components) {
        if (component.isIndex()) {
            if (!node->isArray()) return std::nullopt;
            const auto count = static_cast<std::int64_t>(node->childCount());
            std::int64_t i = component.indexValue();
            // Negative indexes count from the end, and the resolved position is what gets stored.
            // With three elements, -1 becomes 2 and -3 becomes 0, while -4 becomes -1 and is
            // refused below.
            if (i < 0) i += count;
            if (i < 0 || i >= count) return std::nullopt;
            node = &node->elements()[static_cast<std::size_t>(i)];
            path.push_back(i);
        } else {
            if (!node->isObject()) return std::nullopt;
            const JSONValue::MemberSpan members = node->members();
            const std::string& key = component.keyValue();
            // The first member with an equal key is taken, so with duplicate keys the path leads
            // to the earliest one.
            const auto found = std::find_if(members.begin(), members.end(),
                                            [&](const JSONMember& m) { return keysEqual(m.key.view(), key); });
            if (found == members.end()) return std::nullopt;
            node = &found->value;
            path.push_back(found - members.begin());
        }
    }
    return path;
}

// --- Path notations

namespace {

struct NotationEntry {
    JSONPathNotation value;
    std::string_view rawValue;
    std::string_view example;
};

constexpr std::array<NotationEntry, 4> notationTable = {{
    {JSONPathNotation::normalized, "JSONPath", "$['store']['book'][0]"},
    {JSONPathNotation::dot, "Dot", "$.store.book[0]"},
    {JSONPathNotation::javascript, "JavaScript", "json.store.book[0]"},
    {JSONPathNotation::jq, "jq", ".store.book[0]"},
}};

const NotationEntry& entry(JSONPathNotation notation) noexcept { return enumEntry(notationTable, notation); }

// Decides whether a key can follow a full stop bare. Only ASCII letters, digits and underscores
// qualify, with no leading digit: book_1 passes, while 1book, a-b, accented letters and the empty
// key have to be quoted.
bool isIdentifier(std::string_view key) noexcept {
    if (key.empty()) return false;
    const auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; };
    if (!letter(key[0])) return false;
    return std::all_of(key.begin() + 1, key.end(), [&](char c) { return letter(c) || (c >= '0' && c <= '9'); });
}

void appendIndexStep(std::string& out, std::int64_t index) {
    out += '[';
    appendDecimal(out, index);
    out += ']';
}

// The bracket step the normalized form writes for one key: "['a b']".
void appendNormalizedKeyStep(std::string& out, const std::string& key) {
    // A one-key path is formatted and its leading "$" dropped, so both notations share one set of
    // escaping rules. The view refers to a temporary string that lives until the end of this
    // statement, so the append has to happen here.
    out += std::string_view(JSONPathTool::normalizedPath({JSONPathComponent::key(key)})).substr(1);
}

}  // namespace

std::string_view rawValue(JSONPathNotation notation) noexcept { return entry(notation).rawValue; }

std::optional<JSONPathNotation> jsonPathNotation(std::string_view rawValue) noexcept {
    return enumFromRawValue(notationTable, rawValue);
}

std::string_view example(JSONPathNotation notation) noexcept { return entry(notation).example; }

// Builds the text step by step after a prefix that depends on the notation. For the key store, the
// key "a b" and index 0, dot gives $.store['a b'][0], JavaScript json.store["a b"][0], and jq
// .store."a b"[0].
std::string format(JSONPathNotation notation, const JSONPath& path) {
    // The normalized form leaves here; its cases in the switches below only keep them complete.
    if (notation == JSONPathNotation::normalized) return JSONPathTool::normalizedPath(path);
    std::string out;
    switch (notation) {
    case JSONPathNotation::normalized:
    case JSONPathNotation::dot: out = "$"; break;
    case JSONPathNotation::javascript: out = "json"; break;
    case JSONPathNotation::jq: break;
    }
    for (std::size_t i = 0; i < path.size(); ++i) {
        const JSONPathComponent& component = path[i];
        if (component.isIndex()) {
            // jq needs a full stop before a leading index: ".[0]".
            if (notation == JSONPathNotation::jq && i == 0) out += '.';
            appendIndexStep(out, component.indexValue());
            continue;
        }
        const std::string& key = component.keyValue();
        if (isIdentifier(key)) {
            out += '.';
            out += key;
            continue;
        }
        switch (notation) {
        case JSONPathNotation::normalized:
        case JSONPathNotation::dot: appendNormalizedKeyStep(out, key); break;
        case JSONPathNotation::javascript:
            out += '[';
            JSONTool::appendQuoted(out, key);
            out += ']';
            break;
        case JSONPathNotation::jq:
            // jq takes the quoted key after a full stop, without brackets.
            out += '.';
            JSONTool::appendQuoted(out, key);
            break;
        }
    }
    // Only jq with an empty path gets here with no text, as the others start with a prefix; "." is
    // jq's way to name the whole document.
    if (out.empty()) out.push_back('.');
    return out;
}

// --- Row texts

namespace JSONTreeFormatting {

// No component means the root. Keys are shown raw, without quotes or escapes, and an index appears
// as "[3]".
std::string keyLabel(const std::optional<JSONPathComponent>& component) {
    if (!component) return "$";
    if (component->isKey()) return component->keyValue();
    std::string out;
    appendIndexStep(out, component->indexValue());
    return out;
}

std::string typeLabel(const JSONValue& value) {
    switch (value.kind()) {
    case JSONValueKind::object: return "Object \u00B7 " + decimal(static_cast<std::int64_t>(value.childCount()));
    case JSONValueKind::array: return "Array \u00B7 " + decimal(static_cast<std::int64_t>(value.childCount()));
    case JSONValueKind::string: return "String";
    case JSONValueKind::number: return "Number";
    case JSONValueKind::boolean: return "Boolean";
    case JSONValueKind::null: return "Null";
    }
    return {};
}

namespace {

// The first maxLength characters of text followed by "…", or the whole text
// when it is no longer than that.
std::string cutText(std::string_view text, std::size_t maxLength) {
    // The limit is in characters and the cut in bytes, so no multi-byte character is split.
    // "abcdef" with a limit of 4 gives "abcd…"; with a limit of 6 it comes back whole, without an
    // ellipsis.
    const std::size_t prefix = Unicode::byteOffsetOfCharacter(text, maxLength);
    if (prefix >= text.size()) return std::string(text);
    std::string out(text.substr(0, prefix));
    out += ellipsis;
    return out;
}

}  // namespace

std::string valuePreview(const JSONValue& value, std::int64_t maxLength) {
    const std::size_t length = clampedLength(maxLength);
    switch (value.kind()) {
    case JSONValueKind::string: {
        const std::string_view text = value.text();
        // The text is cut before it is quoted, so an escape sequence is never cut in half and the
        // limit counts source characters. The output can be longer than the limit once escapes are
        // added. "abcdef" with a limit of 3 gives an opening quote, then abc….
        const std::size_t prefix = Unicode::byteOffsetOfCharacter(text, length);
        if (prefix >= text.size()) return JSONTool::quote(text);
        std::string out = JSONTool::quote(text.substr(0, prefix));
        out.pop_back();  // the closing quote: the text goes on
        out += ellipsis;
        return out;
    }
    case JSONValueKind::number: return cutText(value.text(), length);
    // The dereference relies on the kind having been checked by this case.
    case JSONValueKind::boolean: return *value.boolValue() ? "true" : "false";
    case JSONValueKind::null: return "null";
    case JSONValueKind::object:
    case JSONValueKind::array: return JSONTool::preview(value, static_cast<std::int64_t>(length));
    }
    return {};
}

// Strings come without quotes or escapes, so line breaks in them stay as they are; other kinds
// look the same as in valuePreview.
std::string plainValue(const JSONValue& value, std::int64_t maxLength) {
    if (value.isString()) return cutText(value.text(), clampedLength(maxLength));
    return valuePreview(value, maxLength);
}

// Joins place, type, content and level with commas, as in "key tags, array, 1 item, level 2". The
// level is spoken as passed in and is not derived from the value.
std::string accessibilityLabel(const std::optional<JSONPathComponent>& component, const JSONValue& value,
                               std::int64_t level) {
    std::string out;
    if (!component) {
        out = "root";
    } else if (component->isKey()) {
        out = "key " + component->keyValue();
    } else {
        out = "item ";
        appendDecimal(out, component->indexValue());
    }
    out += ", ";
    const auto count = static_cast<std::int64_t>(value.childCount());
    switch (value.kind()) {
    case JSONValueKind::object:
        out += "object, ";
        appendDecimal(out, count);
        out += count == 1 ? " key" : " keys";
        break;
    case JSONValueKind::array:
        out += "array, ";
        appendDecimal(out, count);
        out += count == 1 ? " item" : " items";
        break;
    case JSONValueKind::string:
        out += "string, ";
        // An empty string is announced as "empty", since silence would tell the listener nothing;
        // longer ones stop after 200 characters.
        out += value.text().empty() ? std::string("empty") : cutText(value.text(), 200);
        break;
    case JSONValueKind::number:
        out += "number, ";
        out += value.text();
        break;
    case JSONValueKind::boolean:
        out += "boolean, ";
        out += *value.boolValue() ? "true" : "false";
        break;
    case JSONValueKind::null: out += "null"; break;
    }
    out += ", level ";
    appendDecimal(out, level);
    return out;
}

}  // namespace JSONTreeFormatting

// --- Search

namespace {

// Case- and diacritic-insensitive containment. An ASCII text folds to its
// lower-case form one byte per scalar, so when the folded query is ASCII too
// it is searched for directly, without folding the text.
class SearchNeedle {
public:
    // query_ is only a view, so the query's text must outlive the needle. folded_ is an owned
    // copy, used just for the direct ASCII search.
    explicit SearchNeedle(std::string_view query) : query_(query), folded_(Unicode::foldForSearch(query)) {
        asciiFold_ = Unicode::isASCII(folded_);
    }

    bool isFoundIn(std::string_view text) const {
        // Both sides must be ASCII for the byte search. Only the text is lowered, one character at
        // a time, because the needle is already folded.
        if (asciiFold_ && Unicode::isASCII(text)) {
            const auto lowered = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; };
            const auto found = std::search(text.begin(), text.end(), folded_.begin(), folded_.end(),
                                           [&](char a, char b) { return lowered(a) == b; });
            return found != text.end();
        }
        // Any other text is compared using the query as it was typed, not its folded form.
        return Unicode::containsInsensitive(text, query_);
    }

private:
    std::string_view query_;
    std::string folded_;
    bool asciiFold_ = false;
};

// The literals are searchable by their JSON spelling, so a query of "null" or "tru" finds such
// values. Containers give no text, and search does not ask for it.
std::string_view scalarText(const JSONValue& value) {
    switch (value.kind()) {
    case JSONValueKind::string:
    case JSONValueKind::number: return value.text();
    case JSONValueKind::boolean: return *value.boolValue() ? "true" : "false";
    case JSONValueKind::null: return "null";
    default: return {};
    }
}

}  // namespace

namespace JSONTreeSearch {

// Visits nodes in document order, each parent before its children. The root is not tested itself,
// so a document that is a lone scalar gives no hits. An explicit stack replaces recursion, which
// keeps deep nesting off the call stack.
JSONTreeSearchResult search(std::string_view query, const JSONValue& root, std::int64_t maxHits) {
    JSONTreeSearchResult result;
    const std::string_view trimmed = Unicode::trimmed(query);
    // A blank query finds nothing rather than everything.
    if (trimmed.empty()) return result;
    const SearchNeedle needle(trimmed);
    const std::size_t limit = clampedLength(maxHits);

    // Pending nodes, the next one on top. The index path of the node being
    // visited is kept in one vector and copied only into hits.
    struct Entry {
        const JSONValue* value;
        const JSONText* key;  // for object members
        std::int64_t position;
        std::size_t depth;    // 1 for the root's children
    };
    std::vector<Entry> stack;
    const auto pushChildren = [&](const JSONValue& node, std::size_t depth) {
        if (node.isArray()) {
            const auto& elements = node.elements();
            // Children are pushed last to first so that the first is popped next, which is what
            // keeps hits in document order. The loop form also copes with zero elements despite
            // the unsigned index.
            for (std::size_t i = elements.size(); i-- > 0;)
                stack.push_back({&elements[i], nullptr, static_cast<std::int64_t>(i), depth});
        } else if (node.isObject()) {
            const auto& members = node.members();
            for (std::size_t i = members.size(); i-- > 0;)
                stack.push_back({&members[i].value, &members[i].key, static_cast<std::int64_t>(i), depth});
        }
    };
    pushChildren(root, 1);
    std::vector<std::int64_t> path;
    while (!stack.empty()) {
        // Taken by value, because the pop and the later pushes would leave a reference dangling.
        const Entry entry = stack.back();
        stack.pop_back();
        // Everything from this depth down belongs to nodes already finished; what remains are the
        // ancestors' positions. After [0, 2, 1], an entry at depth 2 with position 3 cuts the path
        // to [0] and makes it [0, 3].
        path.resize(entry.depth - 1);
        path.push_back(entry.position);

        // Array elements have no key, so they can match by value only.
        const bool keyMatch = entry.key && needle.isFoundIn(entry.key->view());
        const bool valueMatch = !entry.value->isContainer() && needle.isFoundIn(scalarText(*entry.value));
        if (keyMatch || valueMatch) {
            // The limit is tested only once a further match turns up, so truncated means that at
            // least one hit was left out. Exactly limit matches leave it false, and a limit of 0
            // sets it at the first match.
            if (result.hits.size() >= limit) {
                result.truncated = true;
                return result;
            }
            result.hits.push_back({path, keyMatch, valueMatch});
        }
        // Children are visited even when the container's own key matched, so hits can lie inside
        // one another.
        pushChildren(*entry.value, entry.depth + 1);
    }
    return result;
}

}  // namespace JSONTreeSearch

}  // namespace tinkerdesk

std::size_t std::hash<tinkerdesk::JSONTreeHit>::operator()(const tinkerdesk::JSONTreeHit& hit) const noexcept {
    // The two flags give a start value from 0 to 3; the positions are then mixed in order, so [0,
    // 1] and [1, 0] normally hash differently.
    std::size_t seed = std::hash<bool>{}(hit.matchesKey) * 2 + std::hash<bool>{}(hit.matchesValue);
    for (std::int64_t position : hit.indexPath)
        seed ^= std::hash<std::int64_t>{}(position) + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
    return seed;
}
