#include <algorithm>
#include <cstring>
#include <deque>
#include <span>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "TinkerdeskKit/DataPack/DataConversion.h"
#include "TinkerdeskKit/DataPack/DataXMLElement.h"
#include "TinkerdeskKit/DataPack/XMLJSONConverter.h"
#include "TinkerdeskKit/Platform/UTF8.h"
#include "TinkerdeskKit/Platform/Unicode.h"
#include "TinkerdeskKit/Support/MessageQuote.h"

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

// Two element names as the tree would hold them (invalid UTF-8 replaced).
bool sameName(std::string_view a, std::string_view b) {
    if (a == b) return true;
    if (Unicode::isValidUTF8(a) && Unicode::isValidUTF8(b)) return false;
    return decoded(a) == decoded(b);
}

// A name's bytes as text: the bytes themselves when they are valid UTF-8,
// else the replaced text kept in scratch.
std::string_view decodedView(std::string_view bytes, std::string& scratch) {
    if (Unicode::isValidUTF8(bytes)) return bytes;
    scratch = Unicode::validUTF8(bytes);
    return scratch;
}

// A text or attribute value with its references resolved, as the tree
// holds it; the bytes themselves when there is nothing to resolve or replace.
std::string_view resolvedView(std::string_view raw, std::string& scratch) {
    if (raw.find('&') == std::string_view::npos && Unicode::isValidUTF8(raw)) return raw;
    scratch = xmlUnescape(decoded(raw), xmlNamedEntities());
    return scratch;
}

// What a pass makes of the document. The reader tells its sink about each
// element, attribute, text run and CDATA section in document order, once the
// construct has been read without fault:
//   open(rawName, offset, depth)   a start tag's name was read
//   attribute(name, rawValue)      one attribute (name decoded, value raw)
//   startTagDone(empty)            the start tag ended; "/>" closes it too
//   text(raw)                      a run of character data, as written
//   cdata(raw)                     the content of a CDATA section
//   close()                        the innermost open element's end tag
// A sink whose `builds` is false is told nothing: the checking pass runs the
// same code, so it fails with the same message at the same place, but
// allocates nothing per element.
struct CheckSink {
    static constexpr bool builds = false;
    void open(std::string_view, std::int64_t, std::size_t) {}
    void attribute(std::string_view, std::string_view) {}
    void startTagDone(bool) {}
    void text(std::string_view) {}
    void cdata(std::string_view) {}
    void close() {}
};

// Builds the element tree.
class TreeSink {
public:
    static constexpr bool builds = true;

    void open(std::string_view rawName, std::int64_t offset, std::size_t) {
        auto element = std::make_unique<DataXMLElement>();
        element->name = decoded(rawName);
        element->offset = offset;
        current_ = element.get();
        if (open_.empty()) {
            root_ = std::move(element);
        } else {
            DataXMLNode node;
            node.element = std::move(element);
            open_.back()->children.push_back(std::move(node));
        }
    }
    void attribute(std::string_view name, std::string_view rawValue) {
        std::string scratch;
        current_->attributes.push_back(DataXMLAttribute{std::string(name), std::string(resolvedView(rawValue, scratch))});
    }
    void startTagDone(bool empty) {
        if (!empty) open_.push_back(current_);
    }
    void text(std::string_view raw) {
        DataXMLNode node;
        std::string scratch;
        const std::string_view text = resolvedView(raw, scratch);
        if (text.data() == scratch.data()) node.text = std::move(scratch);
        else node.text.assign(text);
        open_.back()->children.push_back(std::move(node));
    }
    void cdata(std::string_view raw) {
        DataXMLNode node;
        node.text = decoded(raw);
        node.cdata = true;
        open_.back()->children.push_back(std::move(node));
    }
    void close() { open_.pop_back(); }

    std::unique_ptr<DataXMLElement> root() { return std::move(root_); }

private:
    std::unique_ptr<DataXMLElement> root_;
    DataXMLElement* current_ = nullptr;
    std::vector<DataXMLElement*> open_;
};

// Builds the JSON document of the XML ⇄ JSON converter straight from the
// reader's events, with no element tree between them: each open element
// gathers its attributes, its text and the values of its closed children,
// and becomes one value when it closes. The values live in one arena, and the
// gathering lists are reused from element to element, so an element costs no
// allocation of its own beyond its node.
class JSONSink {
public:
    static constexpr bool builds = true;

    JSONSink(const XMLJSONOptions& options, std::size_t inputBytes, std::int64_t& count)
        : options_(options), arenaRef_(inputBytes), arena_(arenaRef_.get()), count_(count) {}

    void open(std::string_view rawName, std::int64_t, std::size_t depth) {
        ++count_;
        if (depth > 199) tooDeep_ = true;
        if (depth == frames_.size()) frames_.emplace_back();
        Frame& frame = frames_[depth];
        frame.name = kept(rawName);
        frame.attributesStart = attributeKeys_.size();
        frame.childrenStart = childValues_.size();
        frame.text.clear();
        frame.groupKeys.clear();
        // A fresh index, not a cleared one: clearing costs its bucket count,
        // which one element with many groups leaves large for every element
        // after it at this depth.
        if (!frame.groupIndex.empty()) frame.groupIndex = {};
        depth_ = depth;
    }

    void attribute(std::string_view name, std::string_view rawValue) {
        std::string_view key = name;
        if (options_.stripNamespaces) {
            if (key == "xmlns" || key.starts_with("xmlns:")) return;
            key = afterFirstColon(key);
        }
        if (options_.attributeStyle == XMLJSONAttributeStyle::prefixed) {
            prefixed_.assign("@");
            prefixed_ += key;
            attributeKeys_.emplace_back(prefixed_, arena_);
        } else {
            attributeKeys_.emplace_back(key, arena_);
        }
        attributeValues_.push_back(scalar(resolvedView(rawValue, scratch_)));
    }

    void startTagDone(bool empty) {
        if (empty) close();
    }

    void text(std::string_view raw) { frames_[depth_].text += Unicode::trimmed(resolvedView(raw, scratch_)); }

    void cdata(std::string_view raw) {
        std::string& text = frames_[depth_].text;
        if (Unicode::isValidUTF8(raw)) text += raw;
        else text += Unicode::validUTF8(raw);
    }

    void close() {
        Frame& frame = frames_[depth_];
        JSONValue value = valueOf(frame);
        attributeKeys_.resize(frame.attributesStart);
        attributeValues_.resize(frame.attributesStart);
        childValues_.resize(frame.childrenStart);
        childGroups_.resize(frame.childrenStart);
        if (depth_ == 0) {
            rootName_ = frame.name;
            root_ = std::move(value);
            return;
        }
        --depth_;
        Frame& parent = frames_[depth_];
        childGroups_.push_back(groupOf(parent, keyOf(frame.name)));
        childValues_.push_back(std::move(value));
    }

    // The root element's value, once the whole document has been read.
    JSONValue root(std::string& rootName) {
        if (tooDeep_) throw dataPackNestingError(1, 1);
        rootName.assign(rootName_);
        return std::move(root_);
    }

private:
    // An open element: its name as the tree would hold it, where its
    // attributes and closed children start in the shared lists, its text so
    // far and the keys of its children's groups in order of first appearance.
    struct Frame {
        std::string_view name;
        std::size_t attributesStart = 0;
        std::size_t childrenStart = 0;
        std::string text;
        std::vector<std::string_view> groupKeys;
        std::unordered_map<std::string_view, std::uint32_t> groupIndex;  // once there are many groups
    };

    static std::string_view afterFirstColon(std::string_view name) {
        const std::size_t colon = name.find(':');
        return colon == std::string_view::npos ? name : name.substr(colon + 1);
    }
    std::string_view keyOf(std::string_view name) const {
        return options_.stripNamespaces ? afterFirstColon(name) : name;
    }

    // A name that outlives its element: a view of the input, or of a kept
    // copy when invalid UTF-8 had to be replaced.
    std::string_view kept(std::string_view rawName) {
        if (Unicode::isValidUTF8(rawName)) return rawName;
        return keptNames_.emplace_back(Unicode::validUTF8(rawName));
    }

    JSONValue scalar(std::string_view text) {
        if (options_.inferTypes) {
            if (text == "true") return JSONValue::boolean(true);
            if (text == "false") return JSONValue::boolean(false);
            if (isJSONNumberLiteral(text)) return JSONValue::number(text, arena_);
        }
        return JSONValue::string(text, arena_);
    }

    std::uint32_t groupOf(Frame& frame, std::string_view key) {
        std::vector<std::string_view>& keys = frame.groupKeys;
        if (keys.size() <= 8) {
            for (std::size_t g = 0; g < keys.size(); ++g)
                if (keys[g] == key) return static_cast<std::uint32_t>(g);
        } else {
            if (frame.groupIndex.empty())
                for (std::size_t g = 0; g < keys.size(); ++g) frame.groupIndex.emplace(keys[g], static_cast<std::uint32_t>(g));
            auto [it, added] = frame.groupIndex.emplace(key, static_cast<std::uint32_t>(keys.size()));
            if (!added) return it->second;
        }
        keys.push_back(key);
        return static_cast<std::uint32_t>(keys.size() - 1);
    }

    JSONValue valueOf(Frame& frame) {
        const std::size_t attributeCount = attributeKeys_.size() - frame.attributesStart;
        const std::size_t childCount = childValues_.size() - frame.childrenStart;
        const std::size_t groupCount = frame.groupKeys.size();
        if (attributeCount == 0 && groupCount == 0) {
            if (frame.text.empty()) return JSONValue::null();
            return scalar(frame.text);
        }
        memberKeys_.clear();
        memberValues_.clear();
        if (attributeCount) {
            JSONText* keys = attributeKeys_.data() + frame.attributesStart;
            JSONValue* values = attributeValues_.data() + frame.attributesStart;
            if (options_.attributeStyle == XMLJSONAttributeStyle::grouped) {
                memberKeys_.emplace_back("_attributes", arena_);
                memberValues_.push_back(JSONValue::objectMovingFrom(keys, values, attributeCount, arena_));
            } else {
                for (std::size_t k = 0; k < attributeCount; ++k) {
                    memberKeys_.push_back(std::move(keys[k]));
                    memberValues_.push_back(std::move(values[k]));
                }
            }
        }
        if (!frame.text.empty()) {
            memberKeys_.emplace_back("#text", arena_);
            memberValues_.push_back(scalar(frame.text));
        }
        JSONValue* children = childValues_.data() + frame.childrenStart;
        const std::uint32_t* groups = childGroups_.data() + frame.childrenStart;
        if (groupCount == childCount) {
            // Every child in a group of its own (the common case): the values
            // in document order.
            for (std::size_t c = 0; c < childCount; ++c) {
                memberKeys_.emplace_back(frame.groupKeys[c], arena_);
                memberValues_.push_back(std::move(children[c]));
            }
        } else {
            // The values ordered by group, document order kept inside each.
            groupStarts_.assign(groupCount + 1, 0);
            for (std::size_t c = 0; c < childCount; ++c) ++groupStarts_[groups[c] + 1];
            for (std::size_t g = 0; g < groupCount; ++g) groupStarts_[g + 1] += groupStarts_[g];
            sorted_.resize(childCount);
            groupFill_.assign(groupStarts_.begin(), groupStarts_.end() - 1);
            for (std::size_t c = 0; c < childCount; ++c) sorted_[groupFill_[groups[c]]++] = std::move(children[c]);
            for (std::size_t g = 0; g < groupCount; ++g) {
                const std::size_t first = groupStarts_[g];
                const std::size_t size = groupStarts_[g + 1] - first;
                memberKeys_.emplace_back(frame.groupKeys[g], arena_);
                if (size == 1) memberValues_.push_back(std::move(sorted_[first]));
                else memberValues_.push_back(JSONValue::arrayMovingFrom(sorted_.data() + first, size, arena_));
            }
            sorted_.clear();
        }
        return JSONValue::objectMovingFrom(memberKeys_.data(), memberValues_.data(), memberKeys_.size(), arena_);
    }

    const XMLJSONOptions& options_;
    JSONArenaRef arenaRef_;
    JSONArena* arena_;
    std::int64_t& count_;
    std::vector<Frame> frames_;
    std::size_t depth_ = 0;
    bool tooDeep_ = false;
    std::vector<JSONText> attributeKeys_;
    std::vector<JSONValue> attributeValues_;
    std::vector<JSONValue> childValues_;
    std::vector<std::uint32_t> childGroups_;
    std::vector<JSONText> memberKeys_;
    std::vector<JSONValue> memberValues_;
    std::vector<std::size_t> groupStarts_;
    std::vector<std::size_t> groupFill_;
    std::vector<JSONValue> sorted_;
    std::deque<std::string> keptNames_;
    std::string prefixed_;
    std::string scratch_;
    std::string_view rootName_;
    JSONValue root_;
};

// Hands the events to a DataXMLHandler, names and texts as the tree would
// hold them.
class HandlerSink {
public:
    static constexpr bool builds = true;

    explicit HandlerSink(DataXMLHandler& handler) : handler_(handler) {}

    void open(std::string_view rawName, std::int64_t offset, std::size_t depth) {
        handler_.open(decodedView(rawName, scratch_), offset, depth);
    }
    void attribute(std::string_view name, std::string_view rawValue) {
        handler_.attribute(name, resolvedView(rawValue, scratch_));
    }
    void startTagDone(bool empty) { handler_.startTagDone(empty); }
    void text(std::string_view raw) { handler_.text(resolvedView(raw, scratch_)); }
    void cdata(std::string_view raw) { handler_.cdata(decodedView(raw, scratch_)); }
    void close() { handler_.close(); }

private:
    DataXMLHandler& handler_;
    std::string scratch_;
};

template <class Sink>
class Reader {
public:
    Reader(std::string_view text, const CancellationToken* token, std::span<const std::string_view> keepBlankTextIn,
           Sink& sink)
        : s_(text), token_(token), keepBlankTextIn_(keepBlankTextIn), sink_(sink) {}

    void run() {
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
        if (!hasRoot_) throw SourceError{"No XML element found", 1, 1};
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
        if constexpr (!Sink::builds) return;
        if (firstText == to && !keepsBlankText(stack_.back().name)) return;
        sink_.text(bytes(from, to));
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
            sink_.cdata(bytes(p + 9, end));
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
        sink_.close();
        if (stack_.empty()) rootDone_ = true;
        return close + 1;
    }

    std::int64_t startTag(std::int64_t p) {
        if (rootDone_) throw s_.error("A second root element (XML allows only one)", p);
        const std::int64_t nameStop = nameEnd(p + 1, "element name");
        const std::string_view rawName = bytes(p + 1, nameStop);
        sink_.open(rawName, p, stack_.size());
        // The names of this tag's attributes so far, as the tree holds them;
        // the slots are reused from tag to tag.
        std::size_t attributeCount = 0;
        std::unordered_set<std::string_view> seen;  // filled once an element has many attributes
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
            if (attributeCount == attributeNames_.size()) attributeNames_.emplace_back();
            std::string& attrName = attributeNames_[attributeCount];
            attrName.assign(decodedView(bytes(attrStart, attrEnd), scratch_));
            std::int64_t eq = skipSpace(attrEnd);
            if (eq >= s_.count() || s_.byte(eq) != '=')
                throw s_.error("Attribute \u2018" + MessageQuote::excerpt(attrName) +
                                   "\u2019 needs a value (expected \u2018=\u2019)",
                               eq);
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
            if (attributeCount < 16) {
                for (std::size_t a = 0; a < attributeCount; ++a) duplicate = duplicate || attributeNames_[a] == attrName;
            } else {
                if (seen.empty())
                    for (std::size_t a = 0; a < attributeCount; ++a) seen.insert(attributeNames_[a]);
                duplicate = !seen.insert(attrName).second;
            }
            if (duplicate)
                throw s_.error("Duplicate attribute \u2018" + MessageQuote::excerpt(attrName) + "\u2019", attrStart);
            ++attributeCount;
            sink_.attribute(attrName, bytes(valueStart, valueEnd));
            mark = valueEnd + 1;
        }
        const bool hasParent = !stack_.empty();
        if (!hasParent) hasRoot_ = true;
        if (empty) {
            if (!hasParent) rootDone_ = true;
        } else if (static_cast<std::int64_t>(stack_.size()) >= XMLJSONConverter::maxOpenElements) {
            throw s_.error("Elements are nested deeper than 200 levels", p);
        } else {
            stack_.push_back(Open{rawName, p});
        }
        sink_.startTagDone(empty);
        return at + 1;
    }

    bool keepsBlankText(std::string_view element) const noexcept {
        return std::find(keepBlankTextIn_.begin(), keepBlankTextIn_.end(), element) != keepBlankTextIn_.end();
    }

    // An element whose closing tag is still to come: its name as written and
    // where its "<" is.
    struct Open {
        std::string_view name;
        std::int64_t offset;
    };

    DataScanner s_;
    const CancellationToken* token_;
    std::span<const std::string_view> keepBlankTextIn_;
    Sink& sink_;
    std::int64_t steps_ = 0;
    std::vector<Open> stack_;
    std::vector<std::string> attributeNames_;
    std::string scratch_;
    bool hasRoot_ = false;
    bool rootDone_ = false;
};

// From this size a document is checked before its tree is built: a fault
// near the end of a large input then costs one quick pass over it, not a
// tree of every element before it that is thrown away (a tree costs several
// times the pass). Smaller documents go straight to the tree.
constexpr std::size_t checkFirstBytes = 1 << 20;

void checkDocument(std::string_view text, const CancellationToken* token, std::span<const std::string_view> keepBlankTextIn) {
    CheckSink sink;
    Reader<CheckSink>(text, token, keepBlankTextIn, sink).run();
}

}  // namespace

std::unique_ptr<DataXMLElement> XMLJSONConverter::parseDocument(std::string_view text, const CancellationToken* token,
                                                                std::span<const std::string_view> keepBlankTextIn) {
    if (text.size() >= checkFirstBytes) checkDocument(text, token, keepBlankTextIn);
    TreeSink sink;
    Reader<TreeSink>(text, token, keepBlankTextIn, sink).run();
    return sink.root();
}

void XMLJSONConverter::readDocument(std::string_view text, DataXMLHandler& handler, const CancellationToken* token,
                                    std::span<const std::string_view> keepBlankTextIn) {
    if (text.size() >= checkFirstBytes) checkDocument(text, token, keepBlankTextIn);
    HandlerSink sink(handler);
    Reader<HandlerSink>(text, token, keepBlankTextIn, sink).run();
}

JSONValue XMLJSONConverter::documentValue(std::string_view text, const XMLJSONOptions& options,
                                          const CancellationToken* token, std::int64_t& count, std::string& rootName) {
    if (text.size() >= checkFirstBytes) checkDocument(text, token, {});
    JSONSink sink(options, text.size(), count);
    Reader<JSONSink>(text, token, {}, sink).run();
    return sink.root(rootName);
}

}  // namespace tinkerdesk
