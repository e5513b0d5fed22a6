// The JSON-LD generator: a form becomes a small ordered tree, written by a
// fixed pretty-printer so that key order, indentation and escaping never
// depend on a JSON library. Sample forms of every type.

#include <cmath>

#include "TinkerdeskKit/Platform/Numbers.h"
#include "TinkerdeskKit/Platform/Unicode.h"
#include "TinkerdeskKit/WebDocs/JSONLDSchema.h"

namespace tinkerdesk::JSONLDSchema {

namespace {

bool isASCIIDigit(char c) noexcept { return c >= '0' && c <= '9'; }

// "-?digits(.digits)?" over ASCII digits, with the whole part written as
// JSON writes it: "0" alone or without leading zeros, since "007" written
// bare would make the output no JSON at all. A non-ASCII decimal digit would
// fail the strict double reading anyway.
bool hasPlainNumberShape(std::string_view text) noexcept {
    std::size_t i = 0;
    if (i < text.size() && text[i] == '-') ++i;
    const std::size_t wholeStart = i;
    while (i < text.size() && isASCIIDigit(text[i])) ++i;
    if (i == wholeStart) return false;
    if (text[wholeStart] == '0' && i - wholeStart > 1) return false;
    if (i == text.size()) return true;
    if (text[i] != '.') return false;
    const std::size_t fractionStart = ++i;
    while (i < text.size() && isASCIIDigit(text[i])) ++i;
    // At least one digit must follow the point and nothing may follow the digits, so "1." and
    // "1.5kg" are refused.
    return i > fractionStart && i == text.size();
}

// Written bare only when it is plain decimal JSON that reads as a finite
// number; "1e3", "+5", "007" or a run of digits too long to be finite stay
// text.
Node numberNode(const std::string& text) {
    const std::optional<double> value = Numbers::parseDouble(text);
    // The text itself is kept rather than the parsed double, so "79.90" is written with its final
    // zero.
    if (value && std::isfinite(*value) && hasPlainNumberShape(text)) return Node::number(text);
    return Node::string(text);
}

// Splits at commas and drops blank pieces. Two or more pieces become an array of strings, exactly
// one becomes a plain string, and a text of nothing but commas and blanks gives an empty array.
Node listNode(std::string_view text) {
    std::vector<Node> pieces;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = text.find(',', start);
        const std::size_t end = comma == std::string_view::npos ? text.size() : comma;
        const std::string_view piece = Unicode::trimmedHorizontal(text.substr(start, end - start));
        if (!piece.empty()) pieces.push_back(Node::string(std::string(piece)));
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    if (pieces.size() == 1) return std::move(pieces.front());
    return Node::array(std::move(pieces));
}

void appendIndent(std::string& out, int level) { out.append(static_cast<std::size_t>(level) * 2, ' '); }

// Writes the node from where the output stands, without indenting its first line or ending the
// last; the container around it does both. Children go one level deeper, and the closing bracket
// returns to the level of the line that opened it. An empty container stays on one line.
void renderInto(std::string& out, const Node& node, int level) {
    switch (node.kind) {
        case Node::Kind::string: out += quote(node.text); return;
        case Node::Kind::number: out += node.text; return;
        case Node::Kind::array:
            if (node.elements.empty()) {
                out += "[]";
                return;
            }
            out += "[\n";
            for (std::size_t k = 0; k < node.elements.size(); ++k) {
                if (k > 0) out += ",\n";
                appendIndent(out, level + 1);
                renderInto(out, node.elements[k], level + 1);
            }
            out += '\n';
            appendIndent(out, level);
            out += ']';
            return;
        case Node::Kind::object:
            if (node.pairs.empty()) {
                out += "{}";
                return;
            }
            out += "{\n";
            for (std::size_t k = 0; k < node.pairs.size(); ++k) {
                if (k > 0) out += ",\n";
                appendIndent(out, level + 1);
                out += quote(node.pairs[k].first);
                out += ": ";
                renderInto(out, node.pairs[k].second, level + 1);
            }
            out += '\n';
            appendIndent(out, level);
            out += '}';
            return;
    }
}

}  // namespace

// Places the node under a path of keys, building missing objects on the way. With the key
// "author.name" the head "author" has no pair yet, so an object with "@type" "Person" is added and
// the name goes inside; "author.url" then finds that object and joins it. The merged object keeps
// the place of its first field. The last segment is appended without a search, so inserting the
// same path twice writes the key twice.
void insert(Node node, std::span<const std::string_view> path, std::vector<std::pair<std::string, Node>>& pairs) {
    if (path.empty()) return;
    if (path.size() == 1) {
        pairs.emplace_back(std::string(path.front()), std::move(node));
        return;
    }
    const std::string_view head = path.front();
    for (auto& [key, existing] : pairs) {
        if (key != head) continue;
        if (existing.kind == Node::Kind::object) {
            insert(std::move(node), path.subspan(1), existing.pairs);
            return;
        }
        break;  // the first pair of that key is no object: a new object follows at the end
    }
    Node object = Node::object();
    const auto& types = nestedTypes();
    // The type goes in ahead of the field, so it leads the object's output. A head without an
    // entry gets an object without "@type".
    if (const auto found = types.find(head); found != types.end())
        object.pairs.emplace_back("@type", Node::string(std::string(found->second)));
    insert(std::move(node), path.subspan(1), object.pairs);
    pairs.emplace_back(std::string(head), std::move(object));
}

// Turns one form item into the object its list kind calls for; name and text are the same two
// fields throughout but land under different keys, such as the question's name and its answer's
// text for faq.
Node itemNode(const JSONLDListItem& item, std::size_t index, JSONLDListKind kind) {
    Node node = Node::object();
    switch (kind.value) {
        case JSONLDListKind::faq:
            node.pairs.emplace_back("@type", Node::string("Question"));
            node.pairs.emplace_back("name", Node::string(item.name));
            node.pairs.emplace_back(
                "acceptedAnswer",
                Node::object({{"@type", Node::string("Answer")}, {"text", Node::string(item.text)}}));
            break;
        case JSONLDListKind::breadcrumb:
            node.pairs.emplace_back("@type", Node::string("ListItem"));
            // Positions count from 1. generate passes the index after blank items were dropped, so
            // the numbers have no gaps.
            node.pairs.emplace_back("position", Node::number(std::to_string(index + 1)));
            node.pairs.emplace_back("name", Node::string(item.name));
            // A crumb without a URL, such as the last one in the sample, simply lacks the key.
            if (!item.text.empty()) node.pairs.emplace_back("item", Node::string(item.text));
            break;
        case JSONLDListKind::steps:
            node.pairs.emplace_back("@type", Node::string("HowToStep"));
            if (!item.name.empty()) node.pairs.emplace_back("name", Node::string(item.name));
            // Written even when empty, unlike the name above it.
            node.pairs.emplace_back("text", Node::string(item.text));
            break;
    }
    return node;
}

// level indents only the lines after the first, so a caller can place the result behind text
// already on a line.
std::string render(const Node& node, int level) {
    std::string out;
    renderInto(out, node, level);
    return out;
}

std::string quote(std::string_view text) {
    static constexpr char hex[] = "0123456789abcdef";
    std::string out;
    out.reserve(text.size() + 2);
    out += '"';
    // Only ASCII is ever escaped, so the bytes of other scalars pass as they are.
    for (const char ch : text) {
        // As a signed char a byte from 0x80 up would be negative, fall below 0x20 and be escaped
        // by mistake.
        const auto c = static_cast<unsigned char>(ch);
        switch (c) {
            case '\t': out += "\\t"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            // Keeps a closing script tag inside a value from ending the element.
            case '<': out += "\\u003c"; break;
            default:
                if (c < 0x20) {
                    out += "\\u00";
                    out += hex[c >> 4];
                    out += hex[c & 0xF];
                } else {
                    out += ch;
                }
        }
    }
    out += '"';
    return out;
}

// Trims the form first, so a blank value is simply absent below. The root then takes the context
// and type, the fields in table order whatever order the values have, and the item list last. A
// value whose key the type's table lacks is not written.
std::string generate(const JSONLDForm& input, bool scriptTag) {
    const JSONLDForm form = input.trimmed();
    std::vector<std::pair<std::string, Node>> root;
    root.emplace_back("@context", Node::string("https://schema.org"));
    root.emplace_back("@type", Node::string(std::string(form.type.id())));
    for (const JSONLDField& field : fields(form.type)) {
        const auto found = form.values.find(std::string(field.key));
        if (found == form.values.end()) continue;
        Node node;
        switch (field.kind) {
            case JSONLDField::Kind::number: node = numberNode(found->second); break;
            case JSONLDField::Kind::list: node = listNode(found->second); break;
            // Texts, URLs, dates and durations become strings, without a check of their form.
            default: node = Node::string(found->second); break;
        }
        const std::vector<std::string_view> path = segments(field.key);
        insert(std::move(node), path, root);
    }
    // Both conditions matter: a type without a list kind ignores its items, and a list type
    // without items gets no empty array.
    if (const auto kind = form.type.listKind(); kind && !form.items.empty()) {
        std::vector<Node> list;
        list.reserve(form.items.size());
        for (std::size_t k = 0; k < form.items.size(); ++k) list.push_back(itemNode(form.items[k], k, *kind));
        root.emplace_back(std::string(kind->property()), Node::array(std::move(list)));
    }
    std::string json = render(Node::object(std::move(root)), 0);
    if (!scriptTag) return json;
    return "<script type=\"application/ld+json\">\n" + json + "\n</script>";
}

// Fills in the fields that have a placeholder and leaves the others out. FAQPage and
// BreadcrumbList have no field table, so their sample comes from the items alone; HowTo gets both.
JSONLDForm sampleForm(JSONLDType type) {
    JSONLDForm form;
    form.type = type;
    for (const JSONLDField& field : fields(type))
        if (!field.placeholder.empty()) form.values.emplace(std::string(field.key), std::string(field.placeholder));
    switch (type.value) {
        case JSONLDType::faqPage:
            form.items = {{"Does it work offline?", "Yes — every tool runs locally."},
                          {"Is my data sent anywhere?", "No — nothing you paste leaves your computer."}};
            break;
        case JSONLDType::breadcrumbList:
            form.items = {{"Home", "https://example.com/"},
                          {"Docs", "https://example.com/docs/"},
                          {"CSS Grid", ""}};
            break;
        case JSONLDType::howTo:
            form.items = {{"Heat", "Heat water to 94 °C."},
                          {"Bloom", "Pour 50 g and wait 30 seconds."},
                          {"Pour", "Pour the rest in slow circles."}};
            break;
        default: break;
    }
    return form;
}

}  // namespace tinkerdesk::JSONLDSchema
