/*
 * Converts INI, .env or .properties text to JSON and back. Forward, convert settles the dialect,
 * lets a reader build a JSONValue and serialises it; in reverse it parses the JSON, insists on an
 * object at the top and writes it out in the chosen dialect. Readers collect their keys in a Node,
 * whose keys_, entries_ and index_ grow together so that position k means the same key in each,
 * and they finish with release, which empties it. Errors travel as exceptions up to convert, which
 * turns SourceError and DataPackCancelled into failure results.
 */
#include "TinkerdeskKit/DataPack/INIJSONConverter.h"

#include <string>
#include <unordered_set>
#include <utility>

#include "TinkerdeskKit/Platform/Unicode.h"
#include "TinkerdeskKit/Support/MessageQuote.h"

namespace tinkerdesk {

namespace {

// Indexed by the numeric value of INIFormat, so the order here must follow the order of the
// enumerators.
constexpr std::string_view formatNames[] = {"Auto", "INI", ".env", ".properties"};

std::string quoted(std::string_view text) { return "\u2018" + MessageQuote::excerpt(text) + "\u2019"; }

std::string joined(const std::vector<std::string>& pieces) {
    std::string out;
    for (std::size_t k = 0; k < pieces.size(); ++k) {
        if (k) out += '.';
        out += pieces[k];
    }
    return out;
}

// Accepts upper-case letters, digits and underscores with no digit in front: DB_PORT passes,
// db_port and 2FA do not. detect uses it as a hint towards .env, while readEnv itself accepts more
// names.
bool isEnvNameText(std::string_view key) noexcept {
    if (key.empty()) return false;
    const char first = key[0];
    if (!(first == '_' || (first >= 'A' && first <= 'Z'))) return false;
    for (char c : key)
        if (!(c == '_' || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
    return true;
}

// A header reads back as a member of the root, so a section may not share
// its name with a key line of the root (the reader refuses the pair).
void collectSectionNames(const JSONValue& object, const std::string& prefix, std::vector<std::string>& out) {
    for (const JSONMember& m : object.members()) {
        if (!m.value.isObject()) continue;
        const std::string section = prefix.empty() ? m.key.str() : prefix + "." + m.key.str();
        // An object is listed when it is empty or has at least one member that is not an object.
        // For {"a":{"b":{"c":1}}} that gives "a.b" but not "a", which holds nothing besides
        // another section.
        bool header = m.value.members().empty();
        for (const JSONMember& inner : m.value.members()) header = header || !inner.value.isObject();
        if (header) out.push_back(section);
        collectSectionNames(m.value, section, out);
    }
}

void checkSectionsAgainstKeys(const JSONValue& root) {
    std::unordered_set<std::string> keys;
    // Objects and empty arrays at the root do not count as keys. A clash needs a dotted key or an
    // equal path: {"a.b":1,"a":{"b":{"c":2}}} is refused because "a.b" is in both lists.
    for (const JSONMember& m : root.members())
        if (!m.value.isObject() && !(m.value.isArray() && m.value.elements().empty())) keys.insert(m.key.str());
    // Without root keys nothing can clash, so the walk over the whole tree is spared.
    if (keys.empty()) return;
    std::vector<std::string> sections;
    collectSectionNames(root, "", sections);
    for (const std::string& section : sections)
        if (keys.contains(section))
            throw SourceError{"\u2018" + MessageQuote::excerpt(section) +
                                  "\u2019 is both a key and a section name, which INI can't tell apart",
                              1, 1};
}

}  // namespace

// There is no range check, so format must be one of the four enumerators.
std::string_view rawValue(INIFormat format) noexcept { return formatNames[static_cast<std::size_t>(format)]; }

std::optional<INIFormat> iniFormat(std::string_view rawValue) noexcept {
    for (INIFormat f : allINIFormats)
        if (formatNames[static_cast<std::size_t>(f)] == rawValue) return f;
    return std::nullopt;
}

namespace INIJSONConverter {

// The pointer leads into entries_, so it holds only until the next new key is stored, which may
// move the vector's elements.
const Node::Entry* Node::entry(std::string_view key) const {
    const std::uint32_t at = index_.find(key, keys_);
    return at == DataPackNameIndex::none ? nullptr : &entries_[at];
}

Node::Entry* Node::entry(std::string_view key) {
    const std::uint32_t at = index_.find(key, keys_);
    return at == DataPackNameIndex::none ? nullptr : &entries_[at];
}

// The result of store is dropped, so the caller has to make sure first that the key holds no child
// node, as readINI does.
void Node::set(std::string_view key, JSONValue value, bool asArray) { store(key, value, asArray); }

bool Node::store(std::string_view key, JSONValue& value, bool asArray) {
    // Hashed once, then used both for the lookup and for adding a new key.
    const std::size_t hash = DataPackNameIndex::hashOf(key);
    if (const std::uint32_t at = index_.find(key, keys_, hash); at != DataPackNameIndex::none) {
        Entry& e = entries_[at];
        if (e.kind == Entry::Kind::node) return false;
        // The second value for a key: the first one moves into a fresh array and the kind changes,
        // so a third value goes straight to the append below. With a=1, a=2, a=3 the entry ends as
        // one array of three.
        if (e.kind == Entry::Kind::value) {
            e.kind = Entry::Kind::values;
            JSONValue::Elements first;
            first.push_back(std::move(e.value));
            e.value = JSONValue::array(std::move(first));
        }
        e.value.mutableElements().push_back(std::move(value));
        return true;
    }
    // The key goes in before index_.add, which is given the position of the last key. The
    // reference e stays valid because entries_ does not grow again in this call.
    keys_.emplace_back(key);
    Entry& e = entries_.emplace_back();
    index_.add(static_cast<std::uint32_t>(keys_.size() - 1), keys_, hash);
    // asArray matters for a new key alone, since a repeated key becomes a list anyway. It keeps a
    // single value in a list: a[]=1 gives ["1"].
    if (asArray) {
        e.kind = Entry::Kind::values;
        JSONValue::Elements first;
        first.push_back(std::move(value));
        e.value = JSONValue::array(std::move(first));
    } else {
        e.kind = Entry::Kind::value;
        e.value = std::move(value);
    }
    return true;
}

Node* Node::childNode(std::string_view key) {
    // A key that holds a list gives null just like one with a single value; neither can have
    // children.
    if (Entry* e = entry(key)) return e->kind == Entry::Kind::node ? e->node.get() : nullptr;
    keys_.emplace_back(key);
    Entry& e = entries_.emplace_back();
    index_.add(static_cast<std::uint32_t>(keys_.size() - 1), keys_);
    e.kind = Entry::Kind::node;
    // Each child lives in its own allocation, so the returned pointer survives growth of entries_.
    // readINI depends on this when it keeps its current section across many lines.
    e.node = std::make_unique<Node>();
    return e.node.get();
}

// path must have at least one piece, because the last one is taken with back().
void Node::insert(JSONValue value, const std::vector<std::string>& path, std::int64_t line) {
    Node* node = this;
    // Walks or creates a node for each piece but the last. After a=1, the path a.b stops here
    // because "a" holds a value; in the opposite order, a.b=1 and then a=2, the store below
    // refuses.
    for (std::size_t k = 0; k + 1 < path.size(); ++k) {
        Node* child = node->childNode(path[k]);
        if (!child) throw SourceError{quoted(joined(path)) + " conflicts with the value of " + quoted(path[k]), line, 1};
        node = child;
    }
    if (!node->store(path.back(), value, false))
        throw SourceError{quoted(joined(path)) + " is both a value and a group of keys", line, 1};
}

// Copies the values and leaves the tree as it was, whereas release takes them out.
JSONValue Node::jsonValue() const {
    JSONValue::Members members;
    members.reserve(keys_.size());
    for (std::size_t k = 0; k < keys_.size(); ++k) {
        const Entry& e = entries_[k];
        switch (e.kind) {
        case Entry::Kind::value:
        case Entry::Kind::values: members.push_back({JSONText(keys_[k]), e.value}); break;
        case Entry::Kind::node: members.push_back({JSONText(keys_[k]), e.node->jsonValue()}); break;
        }
    }
    return JSONValue::object(std::move(members));
}

JSONValue Node::release() {
    JSONValue::Members members;
    members.reserve(keys_.size());
    for (std::size_t k = 0; k < keys_.size(); ++k) {
        Entry& e = entries_[k];
        JSONText key(keys_[k]);
        // Swapping with an empty string gives the key's buffer back at once, which clear() need
        // not do. The JSONText above has to be built first.
        std::string().swap(keys_[k]);
        switch (e.kind) {
        case Entry::Kind::value:
        case Entry::Kind::values: members.push_back({std::move(key), std::move(e.value)}); break;
        case Entry::Kind::node:
            members.push_back({std::move(key), e.node->release()});
            e.node.reset();
            break;
        }
    }
    keys_.clear();
    entries_.clear();
    // A stale index would still point at positions in the vectors just emptied.
    index_ = DataPackNameIndex();
    return JSONValue::object(std::move(members));
}

// Gathers points for .env and .properties from the leading lines; INI is the answer when neither
// gets any.
INIFormat detect(std::string_view text) {
    std::int64_t seen = 0;
    std::int64_t properties = 0;
    std::int64_t env = 0;
    std::int64_t looked = 0;
    std::size_t start = 0;
    // Stops after 400 lines that are not empty. Lines of blanks use up this budget too, but do not
    // count as seen.
    while (start <= text.size() && looked < 400) {
        std::size_t end = text.find('\n', start);
        const bool last = end == std::string_view::npos;
        if (last) end = text.size();
        std::string_view raw = text.substr(start, end - start);
        if (!last && raw.ends_with('\r')) raw.remove_suffix(1);
        start = end + 1;
        if (raw.empty()) {
            if (last) break;
            continue;
        }
        ++looked;
        const std::string_view line = Unicode::trimmedHorizontal(raw);
        if (!line.empty()) {
            ++seen;
            // Either character at the start of a line settles the matter, whatever the scores so
            // far.
            if (line[0] == '[' || line[0] == ';') return INIFormat::ini;
            // "!" opens a comment in .properties, so it weighs double. "#" opens one in all three
            // dialects and scores nothing.
            if (line[0] == '!') {
                properties += 2;
            } else if (line[0] == '#') {
            } else if (line.starts_with("export ")) {
                env += 3;
            } else {
                if (line.back() == '\\') properties += 1;
                const std::size_t sep = line.find_first_of("=:");
                // A line with no separator, or with ":" before any "=", speaks for .properties.
                if (sep == std::string_view::npos || line[sep] == ':') {
                    properties += 1;
                } else {
                    // Kept untrimmed so that a space before "=" can be seen: A="x" earns .env two
                    // points, for the name and for the quote, while A = "x" earns only the one for
                    // the name.
                    const std::string_view before = line.substr(0, sep);
                    const std::string_view key = Unicode::trimmedHorizontal(before);
                    const std::string_view value = Unicode::trimmedHorizontal(line.substr(sep + 1));
                    if (key.find('.') != std::string_view::npos) properties += 1;
                    if (isEnvNameText(key)) env += 1;
                    if (!value.empty() && (value[0] == '"' || value[0] == '\'') && !before.ends_with(' ')) env += 1;
                    else if (value.find("${") != std::string_view::npos) env += 1;
                }
            }
        }
        if (last) break;
    }
    if (seen == 0) return INIFormat::ini;
    // .env has to lead outright; a tie above zero goes to .properties. Plain lines such as name=x
    // score nothing and come out as INI.
    if (env > properties) return INIFormat::env;
    if (properties > 0) return INIFormat::properties;
    return INIFormat::ini;
}

JSONValue typedValue(std::string_view text, bool quoted, bool inferTypes) {
    if (!inferTypes || quoted) return JSONValue::string(text);
    // The words are ASCII and no non-ASCII letter lower-cases into their
    // letters (only the Kelvin sign and the dotted capital I lower-case into
    // ASCII, to "k" and "i" plus a mark), so an ASCII fold decides.
    if (text.size() <= 5) {
        std::string lower;
        bool ascii = true;
        for (char c : text) {
            if (static_cast<unsigned char>(c) >= 0x80) ascii = false;
            lower += (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
        }
        if (ascii) {
            if (lower == "true" || lower == "yes" || lower == "on") return JSONValue::boolean(true);
            if (lower == "false" || lower == "no" || lower == "off") return JSONValue::boolean(false);
            if (lower == "null") return JSONValue::null();
        }
    }
    if (isJSONNumberLiteral(text)) return JSONValue::number(text);
    return JSONValue::string(text);
}

DataConversion convert(std::string_view input, DataDirection direction, const INIJSONOptions& options,
                       const CancellationToken* token) {
    if (Unicode::isBlank(input)) return DataConversion::empty();
    try {
        // summary captures count by reference, so it must be called after the reader or writer has
        // raised it.
        std::int64_t count = 0;
        auto summary = [&](INIFormat format) {
            return std::string(rawValue(format)) + " \u00B7 " + std::to_string(count) + (count == 1 ? " entry" : " entries");
        };
        if (direction == DataDirection::forward) {
            // Checked before any reader runs, so JSON given in the wrong direction gets a helpful
            // message and not a syntax error of some dialect.
            if (DataPackDetect::startsLikeJSON(input))
                throw SourceError{"This looks like JSON \u2014 switch to JSON \u2192 INI", 1, 1};
            const INIFormat format = options.format == INIFormat::auto_ ? detect(input) : options.format;
            JSONValue value;
            switch (format) {
            case INIFormat::env: value = readEnv(input, options.inferTypes, options.nestKeys, count); break;
            case INIFormat::properties:
                value = readProperties(input, options.inferTypes, options.nestKeys, count);
                break;
            default: value = readINI(input, options.inferTypes, options.nestKeys, count, token); break;
            }
            std::string out;
            JSONTool::write(value, out, true, indentUnit(options.indent));
            DataConversion result{std::move(out), std::nullopt, summary(format), std::nullopt};
            // The detected dialect is reported only when the user left the choice on Auto.
            if (options.format == INIFormat::auto_) result.detail = "detected " + std::string(rawValue(format));
            return result;
        }
        const JSONValue root = DataConversion::parseJSONInput(input);
        const INIFormat format = options.format == INIFormat::auto_ ? INIFormat::ini : options.format;
        if (!root.isObject())
            throw SourceError{std::string("The top level must be a JSON object (keys become ") +
                                  (format == INIFormat::ini ? "INI keys and sections" : "keys") + ")",
                              1, 1};
        std::string out;
        if (format == INIFormat::ini) {
            checkSectionsAgainstKeys(root);
            // Root keys have to come before the first header: readINI assigns every key line after
            // a header to that section.
            writeINIKeys(root, out, count);
            writeINISections(root, "", 0, out, count);
            // One empty section named like a JSON value ("[1]", "[true]") is
            // JSON text as well, which the reading direction refuses as JSON;
            // a comment after its header keeps it INI for every reader.
            if (out.starts_with('[') && DataPackDetect::startsLikeJSON(out)) out += "; empty section\n";
        } else {
            const bool properties = format == INIFormat::properties;
            for (const JSONMember& m : root.members())
                writeFlat(m.key.view(), m.value, 0, properties ? "." : "_", properties, out, count);
        }
        return DataConversion{std::move(out), std::nullopt, summary(format), std::nullopt};
    } catch (const SourceError& e) {
        return DataConversion::failure(e);
    } catch (const DataPackCancelled& e) {
        return DataConversion::failure(e);
    }
}

}  // namespace INIJSONConverter

}  // namespace tinkerdesk
