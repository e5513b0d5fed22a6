/*
 * Converts between XML and JSON text in both directions. convert is the entry point: forward, it
 * reads the document into one JSON value and writes that out; in reverse, it parses JSON and hands
 * the value to xmlDocument. jsonValue holds the mapping rules for one element and recurses through
 * its children, while Writer applies the reverse rules, sorting an object's members into
 * attributes, text and child elements. One count runs through the recursion and ends up in the
 * result's message. The inner functions report errors as exceptions, so a caller that bypasses
 * convert has to expect them.
 */
#include "TinkerdeskKit/DataPack/XMLJSONConverter.h"

#include <unordered_map>
#include <utility>
#include <vector>

#include "TinkerdeskKit/Platform/UTF8.h"
#include "TinkerdeskKit/Platform/Unicode.h"
#include "TinkerdeskKit/Support/MessageQuote.h"

namespace tinkerdesk {

std::string_view rawValue(XMLJSONAttributeStyle style) noexcept {
    return style == XMLJSONAttributeStyle::prefixed ? "@ Prefix" : "_attributes Object";
}

namespace {

// Only the first colon splits: "a:b:c" gives "b:c", and a name without a colon comes back whole.
// The result is a view into the argument's storage, which has to outlive it.
std::string_view afterFirstColon(std::string_view name) {
    const std::size_t colon = name.find(':');
    return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

std::string_view keyOf(const DataXMLElement& element, const XMLJSONOptions& options) {
    return options.stripNamespaces ? afterFirstColon(element.name) : std::string_view(element.name);
}

std::string compactJSON(const JSONValue& value) {
    std::string out;
    JSONTool::write(value, out, false, "");
    return out;
}

// The text a scalar contributes to an attribute or to element text; the
// compact JSON of a container.
std::string valueText(const JSONValue& value) {
    if (auto text = jsonScalarText(value)) return *std::move(text);
    return compactJSON(value);
}

bool isScalar(const JSONValue& value) { return !value.isContainer(); }


// Holds references to the options, the output and the count, so it must not outlive the call that
// supplies them; writeElement creates it as a temporary.
class Writer {
public:
    Writer(const XMLJSONOptions& options, std::string& out, std::int64_t& count)
        : options_(options), out_(out), count_(count), unit_(indentUnit(options.indent)) {}

    void element(std::string_view name, const JSONValue& value, std::int64_t level, std::int64_t depth) {
        ++count_;
        switch (value.kind()) {
        // An array gets here as the root value or as an item of another array, because object
        // repeats the member's name instead. "a": [[1, 2]] gives one <a> with two <item> children.
        case JSONValueKind::array: {
            const auto items = value.elements();
            if (items.empty()) {
                line(level, "<", name, "/>");
                return;
            }
            line(level, "<", name, ">");
            for (const JSONValue& item : items) element("item", item, level + 1, depth + 1);
            line(level, "</", name, ">");
            return;
        }
        case JSONValueKind::null: line(level, "<", name, "/>"); return;
        case JSONValueKind::object: object(name, value, level, depth); return;
        default: {
            // Tags and text share one line even when pretty, since indentation between them would
            // become part of the value.
            indent(level);
            out_ += '<';
            out_ += name;
            out_ += '>';
            appendXMLEscaped(out_, valueText(value), false);
            out_ += "</";
            out_ += name;
            out_ += '>';
            lineEnd();
            return;
        }
        }
    }

private:
    void indent(std::int64_t level) {
        if (!options_.pretty) return;
        for (std::int64_t k = 0; k < level; ++k) out_ += unit_;
    }
    void lineEnd() {
        if (options_.pretty) out_ += '\n';
    }
    void line(std::int64_t level, std::string_view open, std::string_view name, std::string_view close) {
        indent(level);
        out_ += open;
        out_ += name;
        out_ += close;
        lineEnd();
    }

    // Names are compared after xmlName has changed them, so "@a b" and "@a_b" collide on a_b. XML
    // allows a name once per element, so the second one stops the conversion.
    void attribute(std::string& attributes, std::vector<std::string>& names, std::string_view elementName,
                   std::string name, const std::string& text) {
        for (const std::string& seen : names) {
            if (seen == name) {
                throw SourceError{"Attribute \u2018" + MessageQuote::excerpt(name) + "\u2019 would be written twice on <" +
                                      MessageQuote::excerpt(elementName) + ">; rename one of the keys that give it",
                                  1, 1};
            }
        }
        attributes += ' ';
        attributes += name;
        attributes += "=\"";
        appendXMLEscaped(attributes, text, true);
        attributes += '"';
        names.push_back(std::move(name));
    }

    // Sorts all members before writing anything, because attributes belong in the start tag but
    // may follow children in the JSON. The pointers in children refer to value's own members.
    void object(std::string_view name, const JSONValue& value, std::int64_t level, std::int64_t depth) {
        std::string attributes;
        std::vector<std::string> attributeNames;
        // Empty text and no text differ: {"#text": ""} gives <a></a>, while {} gives <a/>.
        std::optional<std::string> text;
        std::vector<const JSONMember*> children;
        for (const JSONMember& member : value.members()) {
            const std::string_view key = member.key.view();
            const JSONValue& v = member.value;
            // A bare "@", or an "@" key that holds a container, is no attribute and falls through
            // to the children: "@x" with an object becomes the element <_x>.
            if (key.size() > 1 && key.front() == '@' && isScalar(v)) {
                attribute(attributes, attributeNames, name, XMLJSONConverter::xmlName(key.substr(1)), valueText(v));
            } else if (key == "_attributes" && v.isObject()) {
                for (const JSONMember& a : v.members())
                    attribute(attributes, attributeNames, name, XMLJSONConverter::xmlName(a.key.view()),
                              valueText(a.value));
            } else if (key == "#text" || key == "_text" || key == "$t") {
                // Several text keys in one object are joined in member order without a separator:
                // "#text": "a" and "_text": "b" give ab.
                if (!text) text.emplace();
                *text += valueText(v);
            } else {
                children.push_back(&member);
            }
        }
        if (children.empty()) {
            indent(level);
            out_ += '<';
            out_ += name;
            out_ += attributes;
            if (text) {
                out_ += '>';
                appendXMLEscaped(out_, *text, false);
                out_ += "</";
                out_ += name;
                out_ += '>';
            } else {
                out_ += "/>";
            }
            lineEnd();
            return;
        }
        indent(level);
        out_ += '<';
        out_ += name;
        out_ += attributes;
        out_ += '>';
        lineEnd();
        // Text goes ahead of the children wherever it stood among the members. When pretty, it
        // gains a line break and indentation, which jsonValue trims from ordinary text on the way
        // back.
        if (text) {
            indent(level + 1);
            appendXMLEscaped(out_, *text, false);
            lineEnd();
        }
        for (const JSONMember* member : children) {
            const std::string childName = XMLJSONConverter::xmlName(member->key.view());
            // The reverse of the grouping in jsonValue: "a": [1, 2] gives <a>1</a> and <a>2</a>.
            // An empty array writes no child at all.
            if (member->value.isArray()) {
                for (const JSONValue& item : member->value.elements()) element(childName, item, level + 1, depth + 1);
            } else {
                element(childName, member->value, level + 1, depth + 1);
            }
        }
        line(level, "</", name, ">");
    }

    const XMLJSONOptions& options_;
    std::string& out_;
    std::int64_t& count_;
    std::string_view unit_;
};

}  // namespace

JSONValue XMLJSONConverter::scalarValue(std::string_view text, bool inferTypes) {
    if (inferTypes) {
        if (text == "true") return JSONValue::boolean(true);
        if (text == "false") return JSONValue::boolean(false);
        if (isJSONNumberLiteral(text)) return JSONValue::number(text);
    }
    return JSONValue::string(text);
}

// A leaf becomes a scalar or null, anything with attributes or child elements an object. The depth
// limit also bounds the recursion; with the root at 0, levels 0 to 199 pass.
JSONValue XMLJSONConverter::jsonValue(const DataXMLElement& element, const XMLJSONOptions& options,
                                      std::int64_t depth, std::int64_t& count) {
    ++count;
    if (depth > 199) throw dataPackNestingError(1, 1);
    JSONValue::Members attributes;
    for (const DataXMLAttribute& a : element.attributes) {
        std::string_view key = a.name;
        if (options.stripNamespaces) {
            // This has to come before the prefix is cut, or "xmlns:x" would turn into an ordinary
            // attribute x.
            if (key == "xmlns" || key.starts_with("xmlns:")) continue;
            key = afterFirstColon(key);
        }
        attributes.push_back(JSONMember{JSONText(key), scalarValue(a.value, options.inferTypes)});
    }
    std::string text;
    struct Group {
        std::string_view key;
        std::vector<JSONValue> values;
    };
    std::vector<Group> groups;
    std::unordered_map<std::string_view, std::size_t> groupIndex;  // once there are many groups
    for (const DataXMLNode& child : element.children) {
        if (!child.element) {
            // Ordinary text is trimmed, so the indentation between child elements adds nothing;
            // CDATA is kept as it is. Pieces are joined without a separator: a <b/> c yields ac.
            text += child.cdata ? std::string_view(child.text) : Unicode::trimmed(child.text);
            continue;
        }
        const std::string_view key = keyOf(*child.element, options);
        std::size_t index = groups.size();
        if (groups.size() <= 8) {
            for (std::size_t g = 0; g < groups.size(); ++g) {
                if (groups[g].key == key) {
                    index = g;
                    break;
                }
            }
        } else {
            // The map is filled once, when nine groups exist. From then on emplace either finds
            // the key or records it with the index its group is about to get, which keeps map and
            // vector in step.
            if (groupIndex.empty())
                for (std::size_t g = 0; g < groups.size(); ++g) groupIndex.emplace(groups[g].key, g);
            auto [it, added] = groupIndex.emplace(key, groups.size());
            index = it->second;
        }
        if (index == groups.size()) groups.push_back(Group{key, {}});
        groups[index].values.push_back(jsonValue(*child.element, options, depth + 1, count));
    }
    // With namespaces stripped, an element that carried only xmlns declarations is a leaf too.
    // <a/> gives null; <a>5</a> gives "5", or the number 5 with inferTypes.
    if (attributes.empty() && groups.empty()) {
        if (text.empty()) return JSONValue::null();
        return scalarValue(text, options.inferTypes);
    }
    JSONValue::Members members;
    members.reserve(attributes.size() + groups.size() + 2);
    if (!attributes.empty()) {
        if (options.attributeStyle == XMLJSONAttributeStyle::grouped) {
            members.push_back(JSONMember{JSONText("_attributes"), JSONValue::object(std::move(attributes))});
        } else {
            for (JSONMember& a : attributes) {
                std::string key = "@";
                key += a.key.view();
                members.push_back(JSONMember{JSONText(key), std::move(a.value)});
            }
        }
    }
    if (!text.empty()) members.push_back(JSONMember{JSONText("#text"), scalarValue(text, options.inferTypes)});
    // The shape follows the number of occurrences, in order of first appearance.
    // <r><a>1</a><b/><a>2</a></r> puts both a values in group 0 and b in group 1: {"a": ["1",
    // "2"], "b": null}.
    for (Group& group : groups) {
        if (group.values.size() == 1) {
            members.push_back(JSONMember{JSONText(group.key), std::move(group.values.front())});
        } else {
            members.push_back(JSONMember{JSONText(group.key), JSONValue::array(std::move(group.values))});
        }
    }
    return JSONValue::object(std::move(members));
}

// Non-ASCII text is handled by character, so a refused multi-byte character becomes one
// underscore. Different texts can give the same name, which attribute checks for.
std::string XMLJSONConverter::xmlName(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 1);
    bool firstIsLetter = false;
    std::size_t characters = 0;
    const auto kept = [](unsigned char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == ':' ||
               c == '-' || c == '.';
    };
    if (Unicode::isASCII(text)) {
        for (char ch : text) {
            const auto c = static_cast<unsigned char>(ch);
            out += kept(c) ? ch : '_';
        }
        characters = out.size();
        if (!out.empty()) {
            const auto c = static_cast<unsigned char>(out.front());
            firstIsLetter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        }
    } else {
        Unicode::forEachCharacter(text, [&](std::string_view ch, std::size_t) {
            const bool ascii = ch.size() == 1;
            const bool letter = ascii ? ((ch[0] >= 'a' && ch[0] <= 'z') || (ch[0] >= 'A' && ch[0] <= 'Z'))
                                      : Unicode::isLetter(ch);
            const bool keep = ascii ? kept(static_cast<unsigned char>(ch[0])) : (letter || Unicode::isNumber(ch));
            if (characters == 0) firstIsLetter = letter;
            if (keep) {
                out += ch;
            } else {
                out += '_';
            }
            ++characters;
        });
    }
    if (out.empty()) return "_";
    // Digits, "-", "." and ":" are kept inside a name but not accepted as its start: "-x" becomes
    // "_-x". A first character already replaced needs no second underscore: " a" gives "_a".
    if (!firstIsLetter && out.front() != '_') {
        out.insert(out.begin(), '_');
        ++characters;
    }
    // Setting bit 0x20 folds ASCII case, so "XML" and "Xml" are caught as well; a longer name such
    // as "xmlData" passes unchanged.
    if (characters == 3 && out.size() == 3 && (out[0] | 0x20) == 'x' && (out[1] | 0x20) == 'm' &&
        (out[2] | 0x20) == 'l')
        out.insert(out.begin(), '_');
    return out;
}

void XMLJSONConverter::writeElement(std::string_view name, const JSONValue& value, std::int64_t level,
                                    std::int64_t depth, const XMLJSONOptions& options, std::string& out,
                                    std::int64_t& count) {
    Writer(options, out, count).element(name, value, level, depth);
}

std::string XMLJSONConverter::xmlDocument(const JSONValue& value, const XMLJSONOptions& options, std::int64_t& count) {
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
    if (options.pretty) out += '\n';
    // The blank test comes first because xmlName would turn a blank name into underscores.
    const std::string rootName =
        Unicode::isHorizontalBlank(options.rootName) ? std::string("root") : xmlName(options.rootName);
    // A single member names the root itself, so JSON made by the forward direction gains no extra
    // level. An array is wrapped instead: {"a": [1, 2]} gives <root> with two <a> children, not
    // <a> with two <item>.
    if (value.isObject() && value.members().size() == 1) {
        const JSONMember& only = value.members().front();
        const std::string_view key = only.key.view();
        if (!key.starts_with("@") && key != "#text" && key != "_attributes" && !only.value.isArray()) {
            writeElement(xmlName(key), only.value, 0, 0, options, out, count);
            return out;
        }
    }
    writeElement(rootName, value, 0, 0, options, out, count);
    return out;
}

DataConversion XMLJSONConverter::convert(std::string_view input, DataDirection direction,
                                         const XMLJSONOptions& options, const CancellationToken* token) {
    // convert promises not to throw, so everything that can throw has to stay inside this
    // callback.
    return dataPackRun([&]() -> DataConversion {
        if (Unicode::isBlank(input)) return DataConversion::empty();
        std::int64_t count = 0;
        if (direction == DataDirection::forward) {
            std::string rootName;
            JSONValue rootValue = documentValue(input, options, token, count, rootName);
            // documentValue has just filled rootName, and key may point into it. The message keeps
            // the full name: with namespaces stripped, <x:feed> is stored under "feed" but
            // reported as x:feed.
            const std::string_view key = options.stripNamespaces ? afterFirstColon(rootName) : std::string_view(rootName);
            JSONValue::Members members;
            members.push_back(JSONMember{JSONText(key), std::move(rootValue)});
            const JSONValue document = JSONValue::object(std::move(members));
            // The writer reserves its own room from a sampled estimate; an exact
            // count first would walk the whole tree once more.
            std::string out;
            JSONTool::write(document, out, true, indentUnit(options.indent));
            return DataConversion(std::move(out), std::nullopt,
                                  dataPackCount(count, "element") + " \u00B7 root <" + rootName + ">", std::nullopt);
        }
        const JSONValue value = DataConversion::parseJSONInput(input);
        std::string out = xmlDocument(value, options, count);
        return DataConversion(std::move(out), std::nullopt, dataPackCount(count, "element"), std::nullopt);
    });
}

}  // namespace tinkerdesk
