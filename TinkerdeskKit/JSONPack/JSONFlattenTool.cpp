/*
 * Converts JSON both ways between a nested tree and a one-level object of path keys. Flattening
 * walks the tree with its own stack and grows each key one step at a time through appendStep,
 * which keyText shares. Unflattening goes member by member: PathReader splits the key into
 * Components, parsePath bounds their indexes, and Builder hangs the value in a tree of nodes that
 * becomes a JSONValue only after the last member. The limits on steps, indexes and elements are
 * checked before that final build, because it recurses and allocates. The text overloads wrap the
 * value overloads with parsing and pretty printing.
 */
#include "TinkerdeskKit/JSONPack/JSONFlattenTool.h"

#include <memory>
#include <unordered_map>
#include <utility>

#include "TinkerdeskKit/JSON/JSONParser.h"
#include "TinkerdeskKit/JSON/JSONWriter.h"
#include "TinkerdeskKit/JSONPack/JSONPackJSON.h"
#include "TinkerdeskKit/Platform/Numbers.h"
#include "TinkerdeskKit/Platform/Unicode.h"

namespace tinkerdesk {

const std::array<EnumRow<JSONFlattenArrayStyle>, 2>& jsonFlattenArrayStyleTable() noexcept {
    // Static, because callers receive a reference that has to outlive the call.
    static constexpr std::array<EnumRow<JSONFlattenArrayStyle>, 2> table = {{
        {JSONFlattenArrayStyle::brackets, "Brackets"},
        {JSONFlattenArrayStyle::dots, "Dots"},
    }};
    return table;
}

namespace JSONFlattenTool {

namespace {

JSONPackError emptySeparator() { return JSONPackError("The separator can't be empty"); }

std::string quotedKey(std::string_view key) { return "\"" + std::string(key) + "\""; }

// True for {} and [] alike. A scalar, null included, is not empty in this sense, so null claims
// its path like any other value.
bool isEmptyContainer(const JSONValue& v) noexcept { return v.isContainer() && v.childCount() == 0; }

std::string pretty(const JSONValue& value) { return JSONTool::serialize(value, true, JSONIndent::twoSpaces); }

// Appends the text of the path step at position `position` to a key.
void appendStep(std::string& out, const Component& c, std::size_t position, std::string_view separator,
                JSONFlattenArrayStyle style) {
    // Bracket forms mark their own start and take no separator; only a plain name after the first
    // step gets one. With ".", the steps a, x.y, 0, b give a["x.y"][0].b.
    if (style == JSONFlattenArrayStyle::brackets) {
        if (c.isIndex()) {
            out += '[';
            out += Numbers::integerText(c.index);
            out += ']';
        } else if (c.key.empty() || c.key.find(separator) != std::string::npos ||
                   c.key.find_first_of("[]") != std::string::npos) {
            // Written plainly, such a name would be split or read as a bracket form when the key
            // is parsed again, and an empty one would leave no text at all.
            out += '[';
            JSONTool::appendQuoted(out, c.key);
            out += ']';
        } else {
            if (position > 0) out += separator;
            out += c.key;
        }
        return;
    }
    // Names go in as they are, so the steps a and x.y give a.x.y, the same text as the three steps
    // a, x, y.
    if (position > 0) out += separator;
    out += c.isIndex() ? Numbers::integerText(c.index) : c.key;
}

// ---------------------------------------------------------------------------
// Path parsing over characters

bool sameCharacter(std::string_view a, std::string_view b) {
    if (a == b) return true;
    // Two different ASCII characters are never canonically equivalent, so the costlier comparison
    // runs only when at least one side is not ASCII. A mixed pair still needs it, as U+037E is
    // equivalent to ";".
    if (Unicode::isASCII(a) && Unicode::isASCII(b)) return false;
    return Unicode::textEquals(a, b);
}

// An index in a bracket form: an optional sign and decimal digits in the
// signed 64-bit range, not negative ([007] is 7, [+3] is 3, [-0] is 0).
std::optional<std::int64_t> bracketIndex(std::string_view text) {
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    if (i == text.size()) return std::nullopt;
    std::uint64_t value = 0;
    const std::uint64_t limit = negative ? 9'223'372'036'854'775'808ull : 9'223'372'036'854'775'807ull;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c < '0' || c > '9') return std::nullopt;
        const auto digit = static_cast<std::uint64_t>(c - '0');
        // Tests before multiplying, so value never wraps. For 9223372036854775808 the last digit
        // is 8 and (limit - 8) / 10 is 922337203685477579, below the 922337203685477580 read so
        // far, so the text is refused; with a last digit of 7 it passes.
        if (value > (limit - digit) / 10) return std::nullopt;
        value = value * 10 + digit;
    }
    if (negative && value != 0) return std::nullopt;
    return static_cast<std::int64_t>(value);
}

// A plain segment that stands for an index in dots style: digits written the
// way the number itself is written (0 and 12, not 01 or 007).
std::optional<std::int64_t> plainIndex(std::string_view segment) {
    if (segment.empty() || segment.find_first_not_of("0123456789") != std::string_view::npos) return std::nullopt;
    // An index is stored as a number, and insert may turn it back into a member name; 007 would
    // then come out as 7.
    if (segment.size() > 1 && segment.front() == '0') return std::nullopt;
    return Numbers::parseInteger(segment);
}

// Splits one key into steps, left to right. The characters are kept as views, so the key and the
// separator must outlive the reader, and read() is good for one call because it moves the steps
// out.
class PathReader {
public:
    PathReader(std::string_view key, std::string_view separator, JSONFlattenArrayStyle style)
        : chars_(Unicode::characters(key)), separator_(Unicode::characters(separator)), style_(style) {}

    // Plain characters gather in segment_ until a separator, a valid bracket form or the end
    // flushes them. In brackets style with ".", the key a..b[2].c gives a, an empty name, b, index
    // 2 and c.
    std::vector<Component> read() {
        std::size_t p = 0;
        const std::size_t n = chars_.size();
        while (p < n) {
            // An opening bracket that starts no valid form falls through and is handled as
            // ordinary text: a[x].b gives the names a[x] and b.
            if (chars_[p] == "[" && p + 1 < n) {
                const std::optional<std::size_t> after =
                    chars_[p + 1] == "\"" ? quotedForm(p) : indexForm(p);
                if (after) {
                    p = *after;
                    // This separator belongs to the bracket form and announces no further name, so
                    // a[0]. has just the steps a and 0, whereas a. ends in an empty name.
                    if (separatorAt(p)) p += separator_.size();
                    continue;
                }
            }
            if (separatorAt(p)) {
                flush();
                // A name is now due even if no character follows, which is how two separators in a
                // row yield an empty name between them.
                pending_ = true;
                p += separator_.size();
            } else {
                segment_ += chars_[p];
                ++p;
            }
        }
        flush();
        return std::move(components_);
    }

private:
    bool separatorAt(std::size_t q) const {
        if (separator_.empty() || q + separator_.size() > chars_.size()) return false;
        for (std::size_t k = 0; k < separator_.size(); ++k)
            if (!sameCharacter(chars_[q + k], separator_[k])) return false;
        return true;
    }

    void flush() {
        // Nothing is due right after a bracket form or at the start of the key, so no empty name
        // slips in before or after [0].
        if (!pending_ && segment_.empty()) return;
        // Only dots style gives plain digits a meaning as an index; in brackets style the 0 of a.0
        // stays a name.
        if (style_ == JSONFlattenArrayStyle::dots) {
            if (const auto index = plainIndex(segment_)) {
                components_.push_back(Component::at(*index));
                segment_.clear();
                pending_ = false;
                return;
            }
        }
        components_.push_back(Component::named(std::move(segment_)));
        segment_.clear();
        pending_ = false;
    }

    // ["name"] at p: the position after "]", or nothing when the text there
    // is not a closed JSON string literal right before a "]".
    std::optional<std::size_t> quotedForm(std::size_t p) {
        // Collects the literal with its quotes and escapes untouched, so that the JSON parser can
        // decode it as a whole.
        std::string literal = "\"";
        const std::size_t n = chars_.size();
        for (std::size_t q = p + 2; q < n;) {
            literal += chars_[q];
            // Copies an escape as a pair, so the quote in \" does not end the literal.
            if (chars_[q] == "\\" && q + 1 < n) {
                literal += chars_[q + 1];
                q += 2;
                continue;
            }
            if (chars_[q] == "\"") {
                if (q + 1 >= n || chars_[q + 1] != "]") return std::nullopt;
                JSONParser parser(literal);
                auto parsed = parser.parseDocument();
                if (!parsed || !parsed->isString()) return std::nullopt;
                // Flushes only once the form is known to be valid: a refused form must leave
                // segment_ as it was, since read() then goes on from the same bracket. The flush
                // also has to come before the push, so that in a["x.y"] the name a precedes x.y.
                flush();
                components_.push_back(Component::named(std::string(*parsed->stringValue())));
                return q + 2;
            }
            ++q;
        }
        return std::nullopt;
    }

    // [n] at p: the position after "]", or nothing when no index is there.
    std::optional<std::size_t> indexForm(std::size_t p) {
        std::string inside;
        for (std::size_t q = p + 1; q < chars_.size(); ++q) {
            if (chars_[q] == "]") {
                const auto index = bracketIndex(inside);
                // [] and [-1] are refused here and stay part of a name.
                if (inside.empty() || !index) return std::nullopt;
                flush();
                components_.push_back(Component::at(*index));
                return q + 1;
            }
            inside += chars_[q];
        }
        return std::nullopt;
    }

    std::vector<std::string_view> chars_;
    std::vector<std::string_view> separator_;
    JSONFlattenArrayStyle style_;
    std::string segment_;
    // Set after a separator until the next step is stored; tells an empty name from no name.
    bool pending_ = false;
    std::vector<Component> components_;
};

// ---------------------------------------------------------------------------
// The tree unflatten grows: one node per distinct path prefix, kept in one
// list and referred to by position.

class Builder {
public:
    enum class Kind : std::uint8_t { object, array, leaf };

    // The root is node 0 and always a container, an array when the first path starts with an
    // index. Walks from node 0 rely on this.
    explicit Builder(const Component& first) { nodes_.push_back(nodeFor(first)); }

    // Walks from the root along the path, creating missing containers, and places the value at the
    // last step. The path must not be empty. After an error the nodes added on the way remain, so
    // the builder should be dropped, as unflatten does.
    Expected<void, JSONPackError> insert(std::vector<Component> path, const JSONValue& value, std::string_view key) {
        std::size_t node = 0;
        for (std::size_t i = 0; i < path.size(); ++i) {
            Component& c = path[i];
            // The node's kind is settled by whichever key created it, so a digit step adapts: with
            // dots, a.b followed by a.0 makes an object with the members b and 0. The reverse
            // cannot work, as a name has no position in an array.
            if (nodes_[node].kind == Kind::object && c.isIndex()) c = Component::named(Numbers::integerText(c.index));
            if (nodes_[node].kind == Kind::array && !c.isIndex())
                return Unexpected(JSONPackError("Key " + quotedKey(key) + " uses a name where other keys made an array"));

            const bool last = i + 1 == path.size();
            std::optional<std::size_t> child = lookUp(node, c);
            if (last) {
                if (!child) {
                    adopt(node, c, leafNode(value));
                    return {};
                }
                Node& existing = nodes_[*child];
                if (existing.kind == Kind::leaf) {
                    // An empty container claims nothing, so {"a": {}} followed by another a takes
                    // the later value. Any other repeat is a collision, even with an equal value.
                    if (!isEmptyContainer(existing.leaf)) return Unexpected(collision(key));
                    existing.leaf = value;
                    return {};
                }
                // The path already has contents from longer keys. An empty container adds nothing
                // to them and is accepted without change; any other value would have to replace
                // them.
                if (!isEmptyContainer(value)) return Unexpected(collision(key));
                return {};
            }
            // The step after this one decides what the new node is: an index makes an array, a
            // name an object.
            const Component& next = path[i + 1];
            if (!child) {
                node = adopt(node, c, nodeFor(next));
                continue;
            }
            Node& existing = nodes_[*child];
            if (existing.kind == Kind::leaf) {
                // Kept empty containers may be filled by later keys, but only by steps of their
                // own kind: a as {} accepts a.b, and a as [] accepts a[0].
                const bool emptyObjectForKey = existing.leaf.isObject() && existing.leaf.childCount() == 0 && !next.isIndex();
                const bool emptyArrayForIndex = existing.leaf.isArray() && existing.leaf.childCount() == 0 && next.isIndex();
                if (!emptyObjectForKey && !emptyArrayForIndex)
                    return Unexpected(
                        JSONPackError("Key " + quotedKey(key) + " needs a container where another key set a value"));
                // Replaces the node in place, so its position in nodes_ and its place among the
                // parent's members stay the same.
                nodes_[*child] = nodeFor(next);
            }
            node = *child;
        }
        return {};
    }

    JSONValue build() const { return build(0); }

private:
    // Most nodes are leaves, so the lists of containers live apart.
    struct Container {
        std::vector<std::string> keys;                           // object: names in first-insertion order
        // Holds the composed form for matching, while keys holds the spelling first seen, which is
        // the one written out. Both grow together in adopt.
        std::unordered_map<std::string, std::size_t> children;  // object: by composed name
        std::unordered_map<std::int64_t, std::size_t> items;    // array: by position
        std::int64_t largestIndex = -1;
    };
    struct Node {
        Kind kind = Kind::leaf;
        JSONValue leaf;
        std::unique_ptr<Container> lists;  // object and array nodes only
    };

    static Node nodeFor(const Component& c) {
        Node node;
        node.kind = c.isIndex() ? Kind::array : Kind::object;
        node.lists = std::make_unique<Container>();
        return node;
    }

    static Node leafNode(const JSONValue& value) {
        Node node;
        node.leaf = value;
        return node;
    }

    // Names match under canonical equivalence, as keys do everywhere.
    static std::string composed(std::string_view name) {
        return Unicode::isASCII(name) ? std::string(name) : Unicode::nfc(name);
    }

    static JSONPackError collision(std::string_view key) {
        return JSONPackError("Key " + quotedKey(key) + " collides with another key for the same path");
    }

    // The node must be a container, since leaves have no lists; insert turns a leaf into one
    // before stepping into it.
    std::optional<std::size_t> lookUp(std::size_t node, const Component& c) const {
        const Container& n = *nodes_[node].lists;
        if (nodes_[node].kind == Kind::object) {
            const auto found = n.children.find(composed(c.key));
            if (found != n.children.end()) return found->second;
        } else {
            const auto found = n.items.find(c.index);
            if (found != n.items.end()) return found->second;
        }
        return std::nullopt;
    }

    // Call only when lookUp found nothing: keys is appended without a check, and a repeated name
    // would be built twice. Returns the new node's position.
    std::size_t adopt(std::size_t parent, const Component& c, Node child) {
        const std::size_t id = nodes_.size();
        nodes_.push_back(std::move(child));
        // Fetched after push_back, which may move the nodes and invalidate earlier references.
        Container& p = *nodes_[parent].lists;
        if (nodes_[parent].kind == Kind::object) {
            p.keys.push_back(c.key);
            p.children.emplace(composed(c.key), id);
        } else {
            p.items.emplace(c.index, id);
            if (c.index > p.largestIndex) {
                // Counts the growth of the array, gaps included. Index 5 in a new array adds 6, a
                // later 2 adds nothing, and a later 9 adds 4, giving the 10 elements that build
                // allocates.
                builtElements_ += c.index - p.largestIndex;
                p.largestIndex = c.index;
            }
        }
        return id;
    }

    // Recursion is bounded by maxPathSteps.
    JSONValue build(std::size_t id) const {
        if (nodes_[id].kind == Kind::leaf) return nodes_[id].leaf;
        const Container& n = *nodes_[id].lists;
        switch (nodes_[id].kind) {
        case Kind::leaf: break;
        case Kind::object: {
            JSONValue::Members members;
            members.reserve(n.keys.size());
            for (const std::string& name : n.keys) members.push_back({name, build(n.children.at(composed(name)))});
            return JSONValue::object(std::move(members));
        }
        case Kind::array: {
            // Sized by the largest index and filled by position, so the map's order does not
            // matter. Items at 0 and 2 give three elements, the middle one left null.
            JSONValue::Elements elements(static_cast<std::size_t>(n.largestIndex + 1));
            for (const auto& [index, child] : n.items) elements[static_cast<std::size_t>(index)] = build(child);
            return JSONValue::array(std::move(elements));
        }
        }
        return JSONValue();
    }

    std::vector<Node> nodes_;
    std::int64_t builtElements_ = 0;  // elements of all arrays, gaps included

public:
    bool exceedsElementLimit() const noexcept { return builtElements_ > maxBuiltElements; }
};

}  // namespace

std::string keyText(const std::vector<Component>& path, std::string_view separator, JSONFlattenArrayStyle style) {
    std::string out;
    for (std::size_t i = 0; i < path.size(); ++i) appendStep(out, path[i], i, separator, style);
    return out;
}

Expected<std::vector<Component>, JSONPackError> parsePath(std::string_view key, std::string_view separator,
                                                          JSONFlattenArrayStyle style) {
    std::vector<Component> path = PathReader(key, separator, style).read();
    for (const Component& c : path) {
        // An index of exactly maxArrayIndex is still accepted. The bound also keeps Builder's
        // element count far from overflow.
        if (c.isIndex() && c.index > maxArrayIndex)
            return Unexpected(JSONPackError("Array index in " + quotedKey(key) + " is too large"));
    }
    return path;
}

Expected<Flattened, JSONPackError> flatten(const JSONValue& root, const JSONFlattenOptions& options) {
    if (options.separator.empty()) return Unexpected(emptySeparator());
    if (!root.isContainer())
        return Unexpected(JSONPackError("Flatten needs an object or array at the top level (got " +
                                        std::string(JSONPackJSON::typeName(root)) + ")"));

    // Depth first with an explicit stack; each entry carries its key text so
    // far, which grows by one step per level.
    struct Entry {
        std::string key;
        std::int64_t depth;
        // Points into root, which must stay unchanged during the walk.
        const JSONValue* value;
    };
    Flattened result;
    std::vector<Entry> stack;
    stack.push_back({std::string(), 0, &root});
    // Running total over every key ever pushed, those of inner containers included, and never
    // lowered. It therefore bounds the memory of the stack as well as that of the result.
    std::int64_t keyBytes = 0;
    auto push = [&](std::string key, std::int64_t depth, const JSONValue* value) {
        keyBytes += static_cast<std::int64_t>(key.size());
        stack.push_back({std::move(key), depth, value});
    };
    const JSONPackError tooLong("The flattened keys would take more than 200 MB");
    while (!stack.empty()) {
        Entry entry = std::move(stack.back());
        stack.pop_back();
        const JSONValue& v = *entry.value;
        const auto position = static_cast<std::size_t>(entry.depth);
        if (v.isObject() && v.childCount() > 0) {
            const JSONValue::MemberSpan members = v.members();
            // Pushed last to first, so that the stack hands the members back in document order;
            // the same holds for array elements below.
            for (std::size_t i = members.size(); i-- > 0;) {
                std::string key = entry.key;
                appendStep(key, Component::named(members[i].key.str()), position, options.separator, options.arrayStyle);
                push(std::move(key), entry.depth + 1, &members[i].value);
                // Tested after each push rather than once per container, so a wide object
                // overshoots the limit by one key at most.
                if (keyBytes > maxKeyBytes) return Unexpected(tooLong);
            }
        } else if (v.isArray() && v.childCount() > 0) {
            const JSONValue::ElementSpan elements = v.elements();
            for (std::size_t i = elements.size(); i-- > 0;) {
                std::string key = entry.key;
                appendStep(key, Component::at(static_cast<std::int64_t>(i)), position, options.separator,
                           options.arrayStyle);
                push(std::move(key), entry.depth + 1, &elements[i]);
                if (keyBytes > maxKeyBytes) return Unexpected(tooLong);
            }
        } else if (!v.isContainer() || (options.keepEmpty && entry.depth > 0)) {
            result.pairs.push_back({std::move(entry.key), v});
            if (entry.depth > result.depth) result.depth = entry.depth;
        }
    }
    return result;
}

Expected<JSONFlattenResult, JSONPackError> flatten(std::string_view text, const JSONFlattenOptions& options) {
    auto parsed = JSONPackJSON::parse(text);
    if (!parsed) return Unexpected(std::move(parsed).error());
    auto flattened = flatten(*parsed, options);
    if (!flattened) return Unexpected(std::move(flattened).error());
    // Count and depth are read first, because the pairs are moved out below.
    const auto count = static_cast<std::int64_t>(flattened->pairs.size());
    const std::int64_t depth = flattened->depth;
    return JSONFlattenResult{pretty(JSONValue::object(std::move(flattened->pairs))), count, depth};
}

Expected<Unflattened, JSONPackError> unflatten(JSONValue::MemberSpan members, const JSONFlattenOptions& options) {
    if (options.separator.empty()) return Unexpected(emptySeparator());
    if (members.empty()) return Unflattened{JSONValue::object(), 0};

    std::optional<Builder> root;
    std::int64_t depth = 0;
    for (const JSONMember& member : members) {
        const std::string_view key = member.key.view();
        auto path = parsePath(key, options.separator, options.arrayStyle);
        if (!path) return Unexpected(std::move(path).error());
        // Checked before the path reaches the builder, whose recursive build relies on it. The
        // message quotes only the first 40 characters, as such a key is long.
        if (static_cast<std::int64_t>(path->size()) > maxPathSteps)
            return Unexpected(JSONPackError("Key \"" + std::string(Unicode::prefixCharacters(key, 40)) +
                                            "\u2026\" is nested more than 100 levels deep"));
        if (path->empty()) {
            // An empty path names the document itself, which leaves no room for a second member.
            // Since the number of members is tested, the outcome does not depend on their order.
            if (members.size() == 1) return Unflattened{member.value, 0};
            return Unexpected(JSONPackError("Empty key \"\" can't be combined with other keys"));
        }
        depth = std::max(depth, static_cast<std::int64_t>(path->size()));
        if (!root) root.emplace(path->front());
        if (auto inserted = root->insert(std::move(*path), member.value, key); !inserted)
            return Unexpected(std::move(inserted).error());
        // Tested after each member, while the gaps are still only counted; the elements are
        // allocated in build.
        if (root->exceedsElementLimit())
            return Unexpected(JSONPackError("The keys make arrays of more than 10,000,000 elements in all"));
    }
    return Unflattened{root->build(), depth};
}

Expected<JSONFlattenResult, JSONPackError> unflatten(std::string_view text, const JSONFlattenOptions& options) {
    auto parsed = JSONPackJSON::parse(text);
    if (!parsed) return Unexpected(std::move(parsed).error());
    if (!parsed->isObject())
        return Unexpected(JSONPackError("Unflatten needs an object of path keys, like {\"a.b\": 1} (got " +
                                        std::string(JSONPackJSON::typeName(*parsed)) + ")"));
    // Owns the members that the span passed below refers to, so it has to live until unflatten
    // returns.
    const JSONValue document = std::move(*parsed);
    auto unflattened = unflatten(document.members(), options);
    if (!unflattened) return Unexpected(std::move(unflattened).error());
    return JSONFlattenResult{pretty(unflattened->value), static_cast<std::int64_t>(document.childCount()),
                             unflattened->depth};
}

}  // namespace JSONFlattenTool

}  // namespace tinkerdesk
