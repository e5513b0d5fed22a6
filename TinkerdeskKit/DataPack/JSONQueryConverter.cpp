/*
 * Turns JSON into a URL query string and a query string back into JSON. Going out, a recursive
 * walk names the values by their path and hands each name and value to a callback, which either
 * collects pairs or percent-encodes them straight into the output. Coming back, the text is cut
 * into parameters, each is decoded, its name is split into a path, and the value goes into a tree
 * of Node objects that is finally drained into a JSONValue. Reading understands brackets in either
 * nesting mode, while dots and commas split only when the options ask for it.
 */
#include "TinkerdeskKit/DataPack/JSONQueryConverter.h"

#include <array>
#include <string>

#include "TinkerdeskKit/Platform/UTF8.h"
#include "TinkerdeskKit/Platform/Unicode.h"
#include "TinkerdeskKit/Support/ASCII.h"

namespace tinkerdesk {

namespace {

// Each text stands at the position equal to its enumerator's numeric value, since rawValue indexes
// these tables with the enum and fromRaw casts a position back. Reordering a table without the
// same change to its enum would pair options with the wrong text.
constexpr std::string_view nestingNames[] = {"a[b]=1", "a.b=1"};
constexpr std::string_view arrayNames[] = {"a[]=1&a[]=2", "a[0]=1&a[1]=2", "a=1&a=2", "a=1,2"};
constexpr std::string_view encodingNames[] = {"RFC 3986 (%20)", "Form (+)"};

// Exact, case-sensitive match; a text that isn't in the table gives nullopt rather than a default.
template <class E, std::size_t N>
std::optional<E> fromRaw(const std::string_view (&names)[N], std::string_view raw) noexcept {
    for (std::size_t k = 0; k < N; ++k)
        if (names[k] == raw) return static_cast<E>(k);
    return std::nullopt;
}

// The unreserved bytes of RFC 3986, built once.
const std::array<bool, 256>& unreservedBytes() {
    // Indexed by unsigned byte value, so the bytes of a UTF-8 sequence (0x80 and up) have slots of
    // their own, which stay false.
    static const std::array<bool, 256> table = [] {
        std::array<bool, 256> t{};
        for (char c : std::string_view("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-._~"))
            t[static_cast<unsigned char>(c)] = true;
        return t;
    }();
    return table;
}

// Gives -1 for a character that is no hex digit, which lets percentDecode test both digits before
// it combines them.
int hexValue(char c) noexcept {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::string_view rawValue(QueryNesting value) noexcept { return nestingNames[static_cast<std::size_t>(value)]; }
std::string_view rawValue(QueryArrayFormat value) noexcept { return arrayNames[static_cast<std::size_t>(value)]; }
std::string_view rawValue(QueryEncoding value) noexcept { return encodingNames[static_cast<std::size_t>(value)]; }
std::optional<QueryNesting> queryNesting(std::string_view raw) noexcept { return fromRaw<QueryNesting>(nestingNames, raw); }
std::optional<QueryArrayFormat> queryArrayFormat(std::string_view raw) noexcept {
    return fromRaw<QueryArrayFormat>(arrayNames, raw);
}
std::optional<QueryEncoding> queryEncoding(std::string_view raw) noexcept {
    return fromRaw<QueryEncoding>(encodingNames, raw);
}

namespace JSONQueryConverter {

// ---------------------------------------------------------------------------
// JSON to query

std::string scalarText(const JSONValue& value) {
    // Null falls to the default and gives empty text, so {"a":null} is written as "a=".
    switch (value.kind()) {
    case JSONValueKind::string:
    case JSONValueKind::number: return std::string(value.text());
    case JSONValueKind::boolean: return *value.boolValue() ? "true" : "false";
    default: return {};
    }
}

namespace {

// Calls out once per parameter, depth first, passing the full name down. {"a":{"b":1}} arrives as
// "a[b]" and "1" with brackets, as "a.b" and "1" with dots. The callback is taken by lvalue
// reference so that one object, with what it has captured, serves the entire recursion.
template <class Emit>
void walk(const JSONValue& value, const std::string& name, const JSONQueryOptions& options, Emit& out) {
    auto child = [&](std::string_view segment) {
        if (options.nesting == QueryNesting::brackets) return name + "[" + std::string(segment) + "]";
        return name + "." + std::string(segment);
    };
    switch (value.kind()) {
    case JSONValueKind::object: {
        const auto members = value.members();
        // An empty object still gives a parameter with an empty value; otherwise its key would
        // vanish from the query.
        if (members.empty()) {
            out(name, std::string());
            return;
        }
        for (const JSONMember& m : members) walk(m.value, child(m.key.view()), options, out);
        return;
    }
    case JSONValueKind::array: {
        const auto elements = value.elements();
        if (elements.empty()) {
            out(options.arrays == QueryArrayFormat::brackets ? name + "[]" : name, std::string());
            return;
        }
        // One container among the elements makes the whole array use indices, whatever the array
        // option says, because a repeated or joined name couldn't tell which members belong to
        // which element. With brackets, [1,{"b":2}] under "a" gives a[0]=1 and a[1][b]=2.
        bool nested = false;
        for (const JSONValue& e : elements) nested = nested || e.isContainer();
        if (nested) {
            for (std::size_t i = 0; i < elements.size(); ++i) walk(elements[i], child(std::to_string(i)), options, out);
            return;
        }
        switch (options.arrays) {
        case QueryArrayFormat::brackets:
            for (const JSONValue& e : elements) out(name + "[]", scalarText(e));
            return;
        case QueryArrayFormat::indices:
            for (std::size_t i = 0; i < elements.size(); ++i)
                out(child(std::to_string(i)), scalarText(elements[i]));
            return;
        case QueryArrayFormat::repeatKey:
            for (const JSONValue& e : elements) out(name, scalarText(e));
            return;
        case QueryArrayFormat::comma: {
            // The array becomes a single parameter, and a null leaves an empty place: [1,null,2]
            // gives "1,,2".
            std::string joined;
            for (std::size_t i = 0; i < elements.size(); ++i) {
                if (i) joined += ',';
                joined += scalarText(elements[i]);
            }
            out(name, std::move(joined));
            return;
        }
        }
        return;
    }
    default: out(name, scalarText(value)); return;
    }
}

// Feeds the top level of the document to walk. The root itself never goes through walk, so an
// empty root object or array emits nothing, unlike an empty one further down. A scalar root has no
// name to be written under and is refused.
template <class Emit>
void forEachPair(const JSONValue& root, const JSONQueryOptions& options, Emit& out) {
    if (root.isObject()) {
        for (const JSONMember& m : root.members()) walk(m.value, m.key.str(), options, out);
        return;
    }
    if (!root.isArray()) throw SourceError{"Expected a JSON object (its keys become parameter names)", 1, 1};
    const auto elements = root.elements();
    for (std::size_t i = 0; i < elements.size(); ++i) {
        const JSONValue& e = elements[i];
        const JSONValue* name = nullptr;
        const JSONValue* value = nullptr;
        // The first "name" and the first "value" win; later duplicates are ignored.
        for (const JSONMember& m : e.members()) {
            if (!name && m.key == "name") name = &m.value;
            if (!value && m.key == "value") value = &m.value;
        }
        // An element with both members is taken as a ready-made pair: {"name":"q","value":1} gives
        // q=1, and its other members aren't written. The value may be a container, which is then
        // walked under that name. Other elements go under their position: [{"x":1}] gives 0[x]=1
        // with brackets.
        if (name && value && !name->isContainer()) {
            // A null name is spelled out as "null", whereas a null value becomes empty text in
            // scalarText.
            const std::string nameText = name->isNull() ? "null" : *jsonScalarText(*name);
            walk(*value, nameText, options, out);
        } else {
            walk(e, std::to_string(i), options, out);
        }
    }
}

}  // namespace

// Appends to out and keeps what it already holds. Names and values are left unencoded.
void flatten(const JSONValue& value, const std::string& name, const JSONQueryOptions& options, std::vector<Pair>& out) {
    auto collect = [&](std::string pairName, std::string pairValue) { out.emplace_back(std::move(pairName), std::move(pairValue)); };
    walk(value, name, options, collect);
}

// Gives the same names and values in the same order as queryConversion, before encoding.
std::vector<Pair> pairs(const JSONValue& root, const JSONQueryOptions& options) {
    std::vector<Pair> out;
    auto collect = [&](std::string pairName, std::string pairValue) { out.emplace_back(std::move(pairName), std::move(pairValue)); };
    forEachPair(root, options, collect);
    return out;
}

// Works byte by byte, so a character outside ASCII gives one escape for each UTF-8 byte: "é"
// becomes %C3%A9. A literal "+" becomes %2B in both encodings, which keeps it apart from the "+"
// that percentDecode reads as a space.
void appendPercentEncoded(std::string& out, std::string_view text, QueryEncoding encoding, bool keepBrackets) {
    static constexpr char hex[] = "0123456789ABCDEF";
    const std::array<bool, 256>& unreserved = unreservedBytes();
    for (char c : text) {
        const auto b = static_cast<unsigned char>(c);
        if (unreserved[b] || (keepBrackets && (c == '[' || c == ']'))) {
            out += c;
        } else if (c == ' ' && encoding == QueryEncoding::form) {
            out += '+';
        } else {
            out += '%';
            out += hex[b >> 4];
            out += hex[b & 15];
        }
    }
}

std::string percentEncode(std::string_view text, QueryEncoding encoding, bool keepBrackets) {
    std::string out;
    out.reserve(text.size());
    appendPercentEncoded(out, text, encoding, keepBrackets);
    return out;
}

DataConversion queryConversion(std::string_view input, const JSONQueryOptions& options) {
    const JSONValue root = DataConversion::parseJSONInput(input);
    // Pairs are encoded as they are made, never held as a list.
    std::string out;
    out.reserve(input.size());
    std::int64_t count = 0;
    auto emit = [&](const std::string& name, const std::string& value) {
        // The count is tested before it is raised, so the separator precedes each parameter but
        // the first.
        if (count++) out += '&';
        // The bracket option concerns names only; brackets inside a value are escaped either way.
        appendPercentEncoded(out, name, options.encoding, !options.encodeBrackets);
        out += '=';
        appendPercentEncoded(out, value, options.encoding, false);
    };
    forEachPair(root, options, emit);
    // Measured before out is moved into the result. The encoded text is pure ASCII, so its byte
    // count is its number of characters.
    std::string detail = std::to_string(out.size()) + " characters";
    return DataConversion{std::move(out), std::nullopt, dataPackCount(count, "parameter"), std::move(detail)};
}

// ---------------------------------------------------------------------------
// Query to JSON

Node::Entry* Node::entry(std::string_view name) {
    // The position found in keys_ serves for entries_ as well, because the two lists grow in step.
    const std::uint32_t at = index_.find(name, keys_);
    return at == DataPackNameIndex::none ? nullptr : &entries_[at];
}

// The name must be absent, which child and append check first; no search is made here. The key is
// pushed before its position is given to the index, which works on keys_.
Node::Entry& Node::added(std::string_view name) {
    keys_.emplace_back(name);
    Entry& e = entries_.emplace_back();
    index_.add(static_cast<std::uint32_t>(keys_.size() - 1), keys_);
    return e;
}

std::string Node::nextIndex() {
    // Starts after the last index given out and steps over names already present: after a[0]=x,
    // a[]=y gets 1. The caller still has to add the entry.
    std::int64_t c = appended_;
    while (entry(std::to_string(c))) ++c;
    appended_ = c + 1;
    return std::to_string(c);
}

// Finds or creates the subtree under a name. Null means that the name holds a plain value;
// parseQuery looks for that case first and so never steps into the null.
Node* Node::child(std::string_view name) {
    if (Entry* e = entry(name)) return e->isLeaf ? nullptr : e->node.get();
    Entry& e = added(name);
    e.isLeaf = false;
    e.node = std::make_unique<Node>();
    return e.node.get();
}

// A new name takes the value, and a repeated one collects its values in an array. A name that
// holds a subtree loses it to the new value: a[b]=1&a=2 leaves "a" as 2.
void Node::append(JSONValue value, std::string_view name) {
    Entry* e = entry(name);
    if (!e) {
        e = &added(name);
        e->leaf = std::move(value);
        return;
    }
    if (!e->isLeaf) {
        e->isLeaf = true;
        e->node.reset();
        e->several = false;
        e->leaf = std::move(value);
        return;
    }
    // The flag tells that leaf is already an array made here. For a=1&a=2&a=3, the second value
    // wraps the first as [1] before joining it, and the third is just pushed.
    if (!e->several) {
        JSONValue::Elements first;
        first.push_back(std::move(e->leaf));
        e->leaf = JSONValue::array(std::move(first));
        e->several = true;
    }
    e->leaf.mutableElements().push_back(std::move(value));
}

// Copies the values and leaves the tree intact; release builds the same shape by moving them out.
JSONValue Node::jsonValue() const {
    auto valueOf = [&](std::size_t k) {
        const Entry& e = entries_[k];
        if (!e.isLeaf) return e.node->jsonValue();
        return e.leaf;
    };
    // A node is a list only if its keys are exactly 0, 1, 2 and so on in order of arrival.
    // a[0]=x&a[1]=y gives an array, while a[1]=x&a[0]=y stays an object. A node without keys is an
    // object too.
    bool isList = !keys_.empty();
    for (std::size_t i = 0; isList && i < keys_.size(); ++i) isList = keys_[i] == std::to_string(i);
    if (isList) {
        JSONValue::Elements elements;
        elements.reserve(keys_.size());
        for (std::size_t k = 0; k < keys_.size(); ++k) elements.push_back(valueOf(k));
        return JSONValue::array(std::move(elements));
    }
    JSONValue::Members members;
    members.reserve(keys_.size());
    for (std::size_t k = 0; k < keys_.size(); ++k) members.push_back({JSONText(keys_[k]), valueOf(k)});
    return JSONValue::object(std::move(members));
}

// Consumes the node, so parseQuery calls it as its last step. Each child is freed once its value
// is taken, so the tree and the result needn't both be held in full.
JSONValue Node::release() {
    auto take = [&](std::size_t k) {
        Entry& e = entries_[k];
        if (!e.isLeaf) {
            JSONValue v = e.node->release();
            e.node.reset();
            return v;
        }
        return std::move(e.leaf);
    };
    bool isList = !keys_.empty();
    for (std::size_t i = 0; isList && i < keys_.size(); ++i) isList = keys_[i] == std::to_string(i);
    JSONValue result;
    if (isList) {
        JSONValue::Elements elements;
        elements.reserve(keys_.size());
        for (std::size_t k = 0; k < keys_.size(); ++k) elements.push_back(take(k));
        result = JSONValue::array(std::move(elements));
    } else {
        JSONValue::Members members;
        members.reserve(keys_.size());
        for (std::size_t k = 0; k < keys_.size(); ++k) {
            JSONText key(keys_[k]);
            // Swapping with an empty string frees the name's buffer now, where clearing it could
            // keep the memory.
            std::string().swap(keys_[k]);
            members.push_back({std::move(key), take(k)});
        }
        result = JSONValue::object(std::move(members));
    }
    keys_.clear();
    entries_.clear();
    index_ = DataPackNameIndex();
    return result;
}

namespace {

// The pieces of a parameter name, as views of it.
void keyPathInto(std::string_view name, bool dots, std::vector<std::string_view>& path) {
    // The caller reuses the vector between parameters. Its views point into name and are valid
    // only while that text lives.
    path.clear();
    auto splitDots = [&path](std::string_view text) {
        // Empty pieces are kept: "a..b" gives "a", "" and "b", and parseQuery reads an empty piece
        // as the next free index.
        std::size_t start = 0;
        for (;;) {
            const std::size_t dot = text.find('.', start);
            if (dot == std::string_view::npos) {
                path.push_back(text.substr(start));
                return;
            }
            path.push_back(text.substr(start, dot - start));
            start = dot + 1;
        }
    };
    const std::size_t open = name.find('[');
    // Groups need a non-empty head and must reach the end of the name, so "[b]" and "a[b]c" go to
    // the plain case below. Only the head is split at dots: with dots on, "a.b[c.d]" gives "a",
    // "b" and "c.d".
    if (open != std::string_view::npos && open > 0 && name.ends_with(']')) {
        const std::string_view head = name.substr(0, open);
        if (dots && head.find('.') != std::string_view::npos) splitDots(head);
        else path.push_back(head);
        std::size_t k = open;
        bool groups = true;
        while (k < name.size()) {
            // Text between groups, as the "c" in "a[b]c]", spoils the reading; the pieces gathered
            // so far are then replaced by the whole name.
            if (name[k] != '[') {
                groups = false;
                break;
            }
            const std::size_t close = name.find(']', k + 1);
            if (close == std::string_view::npos) {
                groups = false;
                break;
            }
            path.push_back(name.substr(k + 1, close - k - 1));
            k = close + 1;
        }
        if (groups) return;
        path.assign(1, name);
        return;
    }
    if (dots && name.find('.') != std::string_view::npos) splitDots(name);
    else path.push_back(name);
}

}  // namespace

std::vector<std::string> keyPath(std::string_view name, bool dots) {
    std::vector<std::string_view> views;
    keyPathInto(name, dots, views);
    return std::vector<std::string>(views.begin(), views.end());
}

std::string percentDecode(std::string_view range) {
    if (ASCII::findAny(range, "+%") == std::string_view::npos) return Unicode::validUTF8(range);
    std::string bytes;
    bytes.reserve(range.size());
    for (std::size_t k = 0; k < range.size(); ++k) {
        const char c = range[k];
        if (c == '+') {
            bytes += ' ';
        } else if (c == '%' && k + 2 < range.size() + 0 && hexValue(range[k + 1]) >= 0 && hexValue(range[k + 2]) >= 0) {
            // For %2C this is 2 * 16 + 12 = 44, a comma. A "%" without two hex digits after it is
            // kept as it is, so "100%" survives.
            bytes += static_cast<char>(hexValue(range[k + 1]) * 16 + hexValue(range[k + 2]));
            k += 2;
        } else {
            bytes += c;
        }
    }
    // Checked on the finished bytes, since one character may be spread over several escapes, as in
    // %C3%A9.
    return Unicode::validUTF8(bytes);
}

std::pair<JSONValue, std::int64_t> parseQuery(std::string_view input, QueryNesting nesting, QueryArrayFormat arrays,
                                              bool inferTypes, const CancellationToken* token) {
    std::string_view text = Unicode::trimmed(input);
    // Asked of the text as given: trimming takes off blanks JSON does not
    // allow (a form feed), and what they lead is not JSON.
    if (DataPackDetect::startsLikeJSON(input))
        throw SourceError{"This looks like JSON \u2014 switch to JSON \u2192 Query", 1, 1};
    // The text before the first "?" decides whether it is a URL: "/p?a=1" and "?a=1" both leave
    // "a=1", while in "a=b?c" the "?" belongs to the value.
    if (const std::size_t q = text.find('?'); q != std::string_view::npos) {
        const std::string_view before = text.substr(0, q);
        if (before.find("://") != std::string_view::npos || before.starts_with('/') || before.empty())
            text = text.substr(q + 1);
    }
    if (const std::size_t hash = text.find('#'); hash != std::string_view::npos) text = text.substr(0, hash);

    const bool comma = arrays == QueryArrayFormat::comma;
    auto typed = [&](std::string_view value) {
        // Literals are matched exactly, so "True" stays a string. So does a number of more than 15
        // characters, such as 1234567890123456.
        if (inferTypes) {
            if (value == "true") return JSONValue::boolean(true);
            if (value == "false") return JSONValue::boolean(false);
            if (value == "null") return JSONValue::null();
            if (value.size() <= 15 && isJSONNumberLiteral(value)) return JSONValue::number(value);
        }
        return JSONValue::string(value);
    };

    Node root;
    std::int64_t parameters = 0;
    std::int64_t pieceNumber = 0;
    std::size_t start = 0;
    std::vector<JSONValue> values;
    std::vector<std::string_view> path;
    std::string segment;
    // The last piece sets start to one past the size, which ends the loop. Empty text makes a
    // single pass with an empty piece.
    while (start <= text.size()) {
        std::size_t end = ASCII::findAny(text, "&;\n\r", start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view piece = text.substr(start, end - start);
        start = end + 1;
        if (piece.empty()) continue;
        if (token && pieceNumber % 1024 == 0 && token->isCancelled()) throw DataPackCancelled{};
        ++pieceNumber;
        piece = Unicode::trimmedHorizontal(piece);
        if (piece.empty()) continue;
        const std::size_t eq = piece.find('=');
        // Decoded before the path is split, because queryConversion may write brackets as %5B and
        // %5D: a%5Bb%5D=1 has to read as a[b]=1. Without "=", the whole piece is the name and the
        // value is empty.
        const std::string name = percentDecode(piece.substr(0, eq));
        if (name.empty()) continue;
        ++parameters;
        const std::string value = eq == std::string_view::npos ? std::string() : percentDecode(piece.substr(eq + 1));

        values.clear();
        // Split after decoding, since queryConversion escapes the joining comma as %2C. "1,,2"
        // gives three values, the middle one empty.
        if (comma && value.find(',') != std::string::npos) {
            std::size_t from = 0;
            for (;;) {
                const std::size_t c = value.find(',', from);
                values.push_back(typed(std::string_view(value).substr(from, c == std::string::npos ? std::string::npos : c - from)));
                if (c == std::string::npos) break;
                from = c + 1;
            }
        } else {
            values.push_back(typed(value));
        }

        keyPathInto(name, nesting == QueryNesting::dots, path);
        // Bounds the depth of the tree and with it the recursion in release.
        if (path.size() > maxPathSegments) throw dataPackNestingError(1, 1);
        Node* node = &root;
        bool flat = false;
        for (std::size_t k = 0; k + 1 < path.size(); ++k) {
            // An empty piece inside the path opens a new element each time: a[][b]=1&a[][b]=2
            // gives two objects, each with its own "b".
            if (path[k].empty()) segment = node->nextIndex();
            else segment.assign(path[k]);
            Node::Entry* e = node->entry(segment);
            // A plain value stands where the path needs a subtree, so the parameter is kept at the
            // root under its full name: a=1&a[b]=2 gives the keys "a" and "a[b]". No half-built
            // nodes are left, since a leaf can be met only below nodes that existed before.
            if (e && e->isLeaf) {
                flat = true;
                break;
            }
            node = node->child(segment);
        }
        if (flat) {
            for (JSONValue& v : values) root.append(std::move(v), name);
            continue;
        }
        const std::string_view last = path.back();
        for (JSONValue& v : values) {
            if (last.empty()) {
                node->append(std::move(v), node->nextIndex());
            } else if (!comma || values.size() < 2) {
                node->append(std::move(v), last);
            } else {
                // Split values join the list a name already holds, or fill a
                // list of their own.
                Node::Entry* e = node->entry(last);
                if (e && e->isLeaf) {
                    node->append(std::move(v), last);
                } else {
                    // The first value creates the child and the later ones find it again, so a=1,2
                    // fills the keys 0 and 1, which release turns into [1,2].
                    Node* target = node->child(last);
                    target->append(std::move(v), target->nextIndex());
                }
            }
        }
    }
    // The count is of parameters, not values: a=1,2 counts as one, a=1&a=2 as two.
    return {root.release(), parameters};
}

DataConversion convert(std::string_view input, DataDirection direction, const JSONQueryOptions& options,
                       const CancellationToken* token) {
    if (Unicode::isBlank(input)) return DataConversion::empty();
    // Bad input and cancellation, thrown from deep inside either direction, become failure results
    // here; other exceptions pass through to the caller.
    try {
        if (direction == DataDirection::forward) return queryConversion(input, options);
        auto [value, count] = parseQuery(input, options.nesting, options.arrays, options.inferTypes, token);
        std::string out;
        JSONTool::write(value, out, true, indentUnit(options.indent));
        return DataConversion{std::move(out), std::nullopt, dataPackCount(count, "parameter"), std::nullopt};
    } catch (const SourceError& e) {
        return DataConversion::failure(e);
    } catch (const DataPackCancelled& e) {
        return DataConversion::failure(e);
    }
}

}  // namespace JSONQueryConverter

}  // namespace tinkerdesk
