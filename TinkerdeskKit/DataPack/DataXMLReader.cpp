#include <algorithm>
#include <cstring>
#include <span>
#include <string>
#include <unordered_set>

#include "TinkerdeskKit/DataPack/DataConversion.h"
#include "TinkerdeskKit/DataPack/DataXMLElement.h"
#include "TinkerdeskKit/Platform/UTF8.h"

namespace tinkerdesk {

std::vector<const DataXMLElement*> DataXMLElement::elementChildren() const {
    std::vector<const DataXMLElement*> out;
    for (const DataXMLNode& child : children)
        if (child.element) out.push_back(child.element.get());
    return out;
}

namespace {

constexpr bool isXMLSpace(unsigned char c) noexcept { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
constexpr bool isNameStart(unsigned char c) noexcept {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ':' || c >= 0x80;
}
constexpr bool isNameByte(unsigned char c) noexcept {
    return isNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.';
}

// Bytes as text, invalid UTF-8 replaced.
std::string decoded(std::string_view bytes) {
    if (Unicode::isValidUTF8(bytes)) return std::string(bytes);
    return Unicode::validUTF8(bytes);
}

// Whether a pass builds the tree or only checks the document: the checking
// pass runs the same code, so it fails with the same message at the same
// place, but allocates nothing per element.
enum class Pass { check, build };

// Two element names as the tree would hold them (invalid UTF-8 replaced).
bool sameName(std::string_view a, std::string_view b) {
    if (a == b) return true;
    if (Unicode::isValidUTF8(a) && Unicode::isValidUTF8(b)) return false;
    return decoded(a) == decoded(b);
}

class Reader {
public:
    Reader(std::string_view text, const CancellationToken* token, std::span<const std::string_view> keepBlankTextIn,
           Pass pass)
        : s_(text), token_(token), keepBlankTextIn_(keepBlankTextIn), build_(pass == Pass::build) {}

    std::unique_ptr<DataXMLElement> run() {
        const std::int64_t n = s_.count();
        std::int64_t pos = s_.matches("\xEF\xBB\xBF", 0) ? 3 : 0;
        std::int64_t pending = pos;
        const char* data = s_.b.data();
        while (pos < n) {
            ++steps_;
            if (token_ && steps_ % 4096 == 0) dataPackCheckCancelled(token_);
            if (data[pos] != '<') {
                const void* next = std::memchr(data + pos, '<', static_cast<std::size_t>(n - pos));
                pos = next ? static_cast<const char*>(next) - data : n;
                continue;
            }
            flush(pending, pos);
            pos = construct(pos);
            pending = pos;
        }
        flush(pending, n);
        if (!stack_.empty()) {
            const Open& open = stack_.back();
            throw s_.error("Element <" + decoded(open.name) + "> is never closed", open.offset);
        }
        if (hasRoot_) return std::move(root_);
        throw SourceError{"No XML element found", 1, 1};
    }

private:
    std::int64_t find(std::string_view needle, std::int64_t from) const {
        const std::size_t at = s_.b.find(needle, static_cast<std::size_t>(from));
        return at == std::string_view::npos ? -1 : static_cast<std::int64_t>(at);
    }

    std::int64_t skipSpace(std::int64_t at) const {
        while (at < s_.count() && isXMLSpace(s_.byte(at))) ++at;
        return at;
    }

    // The end of the name starting at `at`, or a failure naming what was expected.
    std::int64_t nameEnd(std::int64_t at, const char* expected) const {
        if (at >= s_.count() || !isNameStart(s_.byte(at)))
            throw s_.error(std::string("Expected ") + expected + ", found " + s_.describeCharacter(at), at);
        std::int64_t end = at + 1;
        while (end < s_.count() && isNameByte(s_.byte(end))) ++end;
        return end;
    }

    std::string_view bytes(std::int64_t from, std::int64_t to) const {
        return s_.b.substr(static_cast<std::size_t>(from), static_cast<std::size_t>(to - from));
    }

    void flush(std::int64_t from, std::int64_t to) {
        if (from >= to) return;
        std::int64_t firstText = from;
        while (firstText < to && isXMLSpace(s_.byte(firstText))) ++firstText;
        if (stack_.empty()) {
            if (firstText == to) return;
            throw s_.error(rootDone_ ? "Text after the root element"
                                     : "Text before the root element (XML must start with \u2018<\u2019)",
                           firstText);
        }
        if (!build_) return;
        if (firstText == to && !keepsBlankText(stack_.back().element->name)) return;
        DataXMLNode node;
        const std::string_view raw = bytes(from, to);
        // One copy for the common text that is valid UTF-8 without references.
        if (raw.find('&') == std::string_view::npos && Unicode::isValidUTF8(raw)) node.text.assign(raw);
        else node.text = xmlUnescape(decoded(raw), xmlNamedEntities());
        stack_.back().element->children.push_back(std::move(node));
    }

    // Reads the markup construct at the "<" at p; returns the position after it.
    std::int64_t construct(std::int64_t p) {
        // Most constructs are tags: the byte after "<" tells them from the rest.
        const unsigned char next = s_.byte(p + 1);
        if (next == '/') return closingTag(p);
        if (next != '!' && next != '?') return startTag(p);
        if (s_.matches("<!--", p)) {
            const std::int64_t end = find("-->", p + 4);
            if (end < 0) throw s_.error("Unterminated comment (missing \u2018-->\u2019)", p);
            return end + 3;
        }
        if (s_.matches("<![CDATA[", p)) {
            const std::int64_t end = find("]]>", p + 9);
            if (end < 0) throw s_.error("Unterminated CDATA section (missing \u2018]]>\u2019)", p);
            if (stack_.empty()) throw s_.error("CDATA outside the root element", p);
            if (!build_) return end + 3;
            DataXMLNode node;
            node.text = decoded(bytes(p + 9, end));
            node.cdata = true;
            stack_.back().element->children.push_back(std::move(node));
            return end + 3;
        }
        if (s_.matches("<?", p)) {
            const std::int64_t end = find("?>", p + 2);
            if (end < 0) throw s_.error("Unterminated processing instruction (missing \u2018?>\u2019)", p);
            return end + 2;
        }
        if (s_.matches("<!", p)) {
            std::int64_t depth = 0;
            for (std::int64_t k = p + 2; k < s_.count(); ++k) {
                const unsigned char c = s_.byte(k);
                if (c == '[') {
                    ++depth;
                } else if (c == ']') {
                    --depth;
                } else if (c == '>' && depth <= 0) {
                    return k + 1;
                }
            }
            throw s_.error("Unterminated declaration (missing \u2018>\u2019)", p);
        }
        return startTag(p);
    }

    std::int64_t closingTag(std::int64_t p) {
        const std::int64_t end = nameEnd(p + 2, "closing tag name");
        const std::string_view name = bytes(p + 2, end);
        const std::int64_t close = skipSpace(end);
        if (close >= s_.count() || s_.byte(close) != '>')
            throw s_.error("Expected \u2018>\u2019 to close </" + decoded(name) + " but found " +
                               s_.describeCharacter(close),
                           close);
        if (stack_.empty()) throw s_.error("Unexpected closing tag </" + decoded(name) + "> (no element is open)", p);
        const Open& open = stack_.back();
        if (!sameName(open.name, name)) {
            throw s_.error("Expected </" + decoded(open.name) + "> (opened on line " +
                               std::to_string(s_.lineAndColumn(open.offset).line) + ") but found </" +
                               decoded(name) + ">",
                           p);
        }
        stack_.pop_back();
        if (stack_.empty()) rootDone_ = true;
        return close + 1;
    }

    std::int64_t startTag(std::int64_t p) {
        if (rootDone_) throw s_.error("A second root element (XML allows only one)", p);
        const std::int64_t nameStop = nameEnd(p + 1, "element name");
        const std::string_view rawName = bytes(p + 1, nameStop);
        std::unique_ptr<DataXMLElement> element;
        if (build_) {
            element = std::make_unique<DataXMLElement>();
            element->name = decoded(rawName);
            element->offset = p;
        }
        // The names of this tag's attributes as the tree holds them; the
        // checking pass keeps them here, reusing the storage.
        std::vector<DataXMLAttribute>& attributes = build_ ? element->attributes : checkedAttributes_;
        attributes.clear();
        std::unordered_set<std::string> seen;  // filled once an element has many attributes
        std::int64_t mark = nameStop;
        bool empty = false;
        std::int64_t at;
        for (;;) {
            at = skipSpace(mark);
            if (at >= s_.count()) throw s_.error("Unterminated start tag <" + decoded(rawName), p);
            const unsigned char c = s_.byte(at);
            if (c == '>') break;
            if (c == '/') {
                if (s_.byte(at + 1) == '>' && at + 1 < s_.count()) {
                    empty = true;
                    ++at;
                    break;
                }
                throw s_.error("Expected \u2018/>\u2019", at);
            }
            if (at == mark)
                throw s_.error("Expected whitespace before attribute, found " + s_.describeCharacter(at), at);
            if (!isNameStart(c)) throw s_.error("Expected attribute name, found " + s_.describeCharacter(at), at);
            const std::int64_t attrStart = at;
            const std::int64_t attrEnd = nameEnd(at, "attribute name");
            std::string attrName = decoded(bytes(attrStart, attrEnd));
            std::int64_t eq = skipSpace(attrEnd);
            if (eq >= s_.count() || s_.byte(eq) != '=')
                throw s_.error("Attribute \u2018" + attrName + "\u2019 needs a value (expected \u2018=\u2019)", eq);
            const std::int64_t quoteAt = skipSpace(eq + 1);
            const unsigned char quote = s_.byte(quoteAt);
            if (quoteAt >= s_.count() || (quote != '"' && quote != '\''))
                throw s_.error("Attribute value must be quoted, found " + s_.describeCharacter(quoteAt), quoteAt);
            const std::int64_t valueStart = quoteAt + 1;
            const std::int64_t valueEnd = find(std::string_view(reinterpret_cast<const char*>(&quote), 1), valueStart);
            const std::int64_t searchTo = valueEnd < 0 ? s_.count() : valueEnd;
            if (const void* lt = std::memchr(s_.b.data() + valueStart, '<', static_cast<std::size_t>(searchTo - valueStart)))
                throw s_.error("\u2018<\u2019 is not allowed in an attribute value",
                               static_cast<const char*>(lt) - s_.b.data());
            if (valueEnd < 0) throw s_.error("Unterminated attribute value", quoteAt);
            bool duplicate = false;
            if (attributes.size() < 16) {
                for (const DataXMLAttribute& a : attributes) duplicate = duplicate || a.name == attrName;
            } else {
                if (seen.empty())
                    for (const DataXMLAttribute& a : attributes) seen.insert(a.name);
                duplicate = !seen.insert(attrName).second;
            }
            if (duplicate) throw s_.error("Duplicate attribute \u2018" + attrName + "\u2019", attrStart);
            if (build_) {
                const std::string_view raw = bytes(valueStart, valueEnd);
                std::string value = raw.find('&') == std::string_view::npos && Unicode::isValidUTF8(raw)
                                        ? std::string(raw)
                                        : xmlUnescape(decoded(raw), xmlNamedEntities());
                attributes.push_back(DataXMLAttribute{std::move(attrName), std::move(value)});
            } else {
                attributes.push_back(DataXMLAttribute{std::move(attrName), std::string()});
            }
            mark = valueEnd + 1;
        }
        DataXMLElement* raw = element.get();
        const bool hasParent = !stack_.empty();
        if (hasParent && build_) {
            DataXMLNode node;
            node.element = std::move(element);
            stack_.back().element->children.push_back(std::move(node));
        }
        if (!hasParent) hasRoot_ = true;
        if (empty) {
            if (!hasParent) {
                root_ = std::move(element);
                rootDone_ = true;
            }
        } else {
            if (static_cast<std::int64_t>(stack_.size()) >= XMLJSONConverter::maxOpenElements)
                throw s_.error("Elements are nested deeper than 200 levels", p);
            if (!hasParent) root_ = std::move(element);
            stack_.push_back(Open{rawName, p, raw});
        }
        return at + 1;
    }

    bool keepsBlankText(std::string_view element) const noexcept {
        return std::find(keepBlankTextIn_.begin(), keepBlankTextIn_.end(), element) != keepBlankTextIn_.end();
    }

    // An element whose closing tag is still to come: its name as written,
    // where its "<" is, and its node when the tree is built.
    struct Open {
        std::string_view name;
        std::int64_t offset;
        DataXMLElement* element;
    };

    DataScanner s_;
    const CancellationToken* token_;
    std::span<const std::string_view> keepBlankTextIn_;
    bool build_;
    std::int64_t steps_ = 0;
    std::vector<Open> stack_;
    std::vector<DataXMLAttribute> checkedAttributes_;
    std::unique_ptr<DataXMLElement> root_;
    bool hasRoot_ = false;
    bool rootDone_ = false;
};

// From this size a document is checked before its tree is built: a fault
// near the end of a large input then costs one quick pass over it, not a
// tree of every element before it that is thrown away (a tree costs several
// times the pass). Smaller documents go straight to the tree.
constexpr std::size_t checkFirstBytes = 1 << 20;

}  // namespace

std::unique_ptr<DataXMLElement> XMLJSONConverter::parseDocument(std::string_view text, const CancellationToken* token,
                                                                std::span<const std::string_view> keepBlankTextIn) {
    if (text.size() >= checkFirstBytes) Reader(text, token, keepBlankTextIn, Pass::check).run();
    return Reader(text, token, keepBlankTextIn, Pass::build).run();
}

}  // namespace tinkerdesk
