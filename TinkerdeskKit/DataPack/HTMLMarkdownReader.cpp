/*
 * Reads HTML in one forward scan into a linked tree and holds that tree's storage and lookups. The
 * scan alternates between runs of text and markup: waiting text becomes a node before a tag is
 * handled, and a stack of open elements decides where the next node is attached. Start and end
 * tags shrink that stack through one shared closing routine, which also serves the implied closes.
 * Nodes refer to bytes of the input or to copies kept by the document, so both must outlive any
 * use of the tree.
 */
#include <algorithm>
#include <cstring>
#include <unordered_set>

#include "TinkerdeskKit/DataPack/HTMLMarkdownConverter.h"
#include "TinkerdeskKit/Platform/UTF8.h"
#include "TinkerdeskKit/Platform/Unicode.h"
#include "TinkerdeskKit/Web/HTMLEntityTool.h"

namespace tinkerdesk {

// The pointer lets a caller tell a missing attribute (null) from one written without a value (an
// empty view). Names are compared exactly, so ask in lower case.
const std::string_view* HTMLMDNode::attribute(std::string_view name) const {
    for (const HTMLMDAttribute& a : attrs())
        if (a.name == name) return &a.value;
    return nullptr;
}

// Recurses as deep as the tree, which the reader bounds by its limit on open elements.
std::string HTMLMDNode::textContent() const {
    if (isText()) return std::string(text());
    if (tag() == "br") return "\n";
    std::string out;
    for (const HTMLMDNode* child : children()) out += child->textContent();
    return out;
}

std::size_t HTMLMDChildren::size() const noexcept {
    std::size_t count = 0;
    for (const HTMLMDNode* node = first_; node; node = node->nextSibling()) ++count;
    return count;
}

// A position past the last child gives null.
const HTMLMDNode* HTMLMDChildren::operator[](std::size_t position) const noexcept {
    const HTMLMDNode* node = first_;
    for (; node && position > 0; --position) node = node->nextSibling();
    return node;
}

template <class T>
T* HTMLMDDocument::Blocks<T>::take(std::size_t count) {
    // The count must be at least 1, because before the first block there is no slot to point at. A
    // block too short for the request keeps its spare slots unused: with 60 of 64 taken, a request
    // for 8 starts a block of 128 and leaves 4 behind. Earlier blocks never move, so pointers
    // already handed out stay valid while the document lives.
    if (capacity - used < count) {
        // Blocks grow with the document, so a small one stays small and a
        // large one costs few blocks.
        capacity = std::max(std::min<std::size_t>(capacity ? capacity * 2 : 64, 1 << 16), count);
        // The array is value-initialised, so a new node starts with null links and no attributes.
        blocks.push_back(std::make_unique<T[]>(capacity));
        used = 0;
    }
    T* first = &blocks.back()[used];
    used += count;
    return first;
}

HTMLMDNode* HTMLMDDocument::newNode() { return nodes_.take(1); }

// A deque leaves its elements in place when it grows at the end, so earlier views stay valid. In a
// vector, short strings stored inside the string object would move.
std::string_view HTMLMDDocument::keep(std::string text) { return texts_.emplace_back(std::move(text)); }

// For a duplicate, insert gives back the entry already there. Rehashing does not move the entries,
// so the views hold.
std::string_view HTMLMDDocument::keepName(std::string name) { return *names_.insert(std::move(name)).first; }

const HTMLMDAttribute* HTMLMDDocument::keep(std::span<const HTMLMDAttribute> attributes) {
    // Null goes with a count of zero, and take() is not asked for zero entries.
    if (attributes.empty()) return nullptr;
    HTMLMDAttribute* kept = attributes_.take(attributes.size());
    std::copy(attributes.begin(), attributes.end(), kept);
    return kept;
}

namespace HTMLMarkdownConverter {

// These are added without being opened, so what follows becomes a sibling, not a child.
const std::unordered_set<std::string_view>& voidElements() {
    static const std::unordered_set<std::string_view> set = {"area", "base", "br",    "col",    "embed",
                                                             "hr",   "img",  "input", "link",   "meta",
                                                             "source", "track", "wbr", "param"};
    return set;
}

// After one of these start tags the scan jumps to the matching "</name", so a "<" inside a script
// is not read as a tag.
const std::unordered_set<std::string_view>& rawTextElements() {
    static const std::unordered_set<std::string_view> set = {"script", "style", "textarea", "title", "xmp"};
    return set;
}

// A start tag named here first ends an open "p": "<p>a<div>b" gives two siblings.
const std::unordered_set<std::string_view>& paragraphClosers() {
    static const std::unordered_set<std::string_view> set = {
        "address", "article", "aside", "blockquote", "div", "dl",  "fieldset", "footer", "form",
        "h1",      "h2",      "h3",    "h4",         "h5",  "h6",  "header",   "hr",     "main",
        "nav",     "ol",      "p",     "pre",        "section", "table", "ul", "figure", "details"};
    return set;
}

}  // namespace HTMLMarkdownConverter

namespace {

constexpr bool isSpace(unsigned char c) noexcept { return c == '\t' || c == '\n' || c == '\r' || c == ' '; }
constexpr bool isLetter(unsigned char c) noexcept { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

std::string decoded(std::string_view bytes) {
    if (Unicode::isValidUTF8(bytes)) return std::string(bytes);
    return Unicode::validUTF8(bytes);
}

// Whether a name is already as lowered() gives it: ASCII without capitals.
bool isLoweredName(std::string_view bytes) noexcept {
    for (char ch : bytes) {
        const auto c = static_cast<unsigned char>(ch);
        // A byte from 0x80 up takes the full path through lowered(), since it may belong to a
        // capital outside ASCII or to invalid UTF-8.
        if (c >= 0x80 || (c >= 'A' && c <= 'Z')) return false;
    }
    return true;
}

std::string lowered(std::string_view bytes) { return Unicode::lowercased(decoded(bytes)); }

class Reader {
public:
    Reader(std::string_view input, const CancellationToken* token) : s_(input), token_(token) {
        root_ = std::make_unique<HTMLMDDocument>();
        // The root is the bottom entry and close() never removes it, so stack_.back() is valid
        // throughout.
        stack_.push_back(Open{root_.get(), nullptr});
    }

    // Can run once per reader, since it hands over the root.
    std::unique_ptr<HTMLMDDocument> run() {
        const std::size_t n = s_.size();
        std::size_t pos = 0;
        pending_ = 0;
        while (pos < n) {
            step();
            // A "<" that starts no markup, as in "a < b", is text too. The search begins one byte
            // after pos, so the loop moves on, and pending_ stays put, so the next flush joins
            // both runs in one node.
            if (!startsMarkup(pos)) {
                // A run of text: every byte is one step, so skip to the next
                // "<" and count the bytes passed over.
                const void* next = std::memchr(s_.data() + pos + 1, '<', n - pos - 1);
                const std::size_t to = next ? static_cast<std::size_t>(static_cast<const char*>(next) - s_.data()) : n;
                steps(to - pos - 1);
                pos = to;
                continue;
            }
            // Must come before markup(), or the text would land after or inside the element the
            // tag creates.
            flush(pos);
            pos = markup(pos);
            pending_ = pos;
        }
        // Elements still open at the end need no closing, as nodes are linked when they are made.
        flush(n);
        return std::move(root_);
    }

private:
    void step() {
        ++steps_;
        if (token_ && steps_ % 4096 == 0) dataPackCheckCancelled(token_);
    }
    void steps(std::size_t count) {
        // Polls once if the count crosses a multiple of 4096: 200 bytes from step 4000 reach 4200,
        // and the quotient goes from 0 to 1.
        const std::int64_t before = steps_;
        steps_ += static_cast<std::int64_t>(count);
        if (token_ && steps_ / 4096 != before / 4096) dataPackCheckCancelled(token_);
    }

    // A "<" as the last byte is text, so markup() can rely on a byte after it.
    bool startsMarkup(std::size_t pos) const {
        if (s_[pos] != '<' || pos + 1 >= s_.size()) return false;
        const auto next = static_cast<unsigned char>(s_[pos + 1]);
        return next == '!' || next == '/' || next == '?' || isLetter(next);
    }

    bool matches(std::string_view text, std::size_t at) const {
        return at <= s_.size() && s_.size() - at >= text.size() && std::memcmp(s_.data() + at, text.data(), text.size()) == 0;
    }
    std::size_t find(std::string_view needle, std::size_t from) const {
        return from > s_.size() ? std::string_view::npos : s_.find(needle, from);
    }
    // When the character is not found the result is the input's length, so an unfinished tag takes
    // the rest.
    std::size_t afterNext(char c, std::size_t from) const {
        const std::size_t at = from >= s_.size() ? std::string_view::npos : s_.find(c, from);
        return at == std::string_view::npos ? s_.size() : at + 1;
    }

    // A node made last in the current element.
    HTMLMDNode* append(HTMLMDNode::Kind kind, std::string_view chars) {
        HTMLMDNode* node = root_->newNode();
        // set() clears the attribute count, so it has to precede setAttributes().
        node->set(kind, chars);
        Open& open = stack_.back();
        if (open.lastChild) open.lastChild->setNextSibling(node);
        else open.node->setFirstChild(node);
        open.lastChild = node;
        return node;
    }

    void appendText(std::string_view text) { append(HTMLMDNode::Kind::text, text); }

    // Text or an attribute value, invalid UTF-8 replaced and references
    // decoded: a view of the input when there is neither.
    std::string_view keptText(std::string_view bytes) {
        if (bytes.find('&') == std::string_view::npos && Unicode::isValidUTF8(bytes)) return bytes;
        return root_->keep(HTMLEntityTool::decode(decoded(bytes)));
    }

    // A tag name as lowered() gives it, kept once per document.
    std::string_view tagName(std::string_view bytes) {
        if (isLoweredName(bytes)) return bytes;
        return root_->keepName(lowered(bytes));
    }

    // Makes one text node of the bytes from pending_ up to the given position; with nothing
    // waiting, no node is made.
    void flush(std::size_t to) {
        if (pending_ >= to) return;
        appendText(keptText(s_.substr(pending_, to - pending_)));
        pending_ = to;
    }

    std::size_t markup(std::size_t p) {
        // Tested before the general "<!" case, which stops at the first ">" and would leave " b
        // -->" of "<!-- a > b -->" as text.
        if (matches("<!--", p)) {
            const std::size_t end = find("-->", p + 4);
            return end == std::string_view::npos ? s_.size() : end + 3;
        }
        // The content becomes text with its references left as written: "&amp;" stays five
        // characters.
        if (matches("<![CDATA[", p)) {
            const std::size_t end = find("]]>", p + 9);
            const std::size_t stop = end == std::string_view::npos ? s_.size() : end;
            const std::string_view content = s_.substr(p + 9, stop - (p + 9));
            appendText(Unicode::isValidUTF8(content) ? content : root_->keep(decoded(content)));
            return end == std::string_view::npos ? s_.size() : end + 3;
        }
        const char next = s_[p + 1];
        if (next == '!' || next == '?') return afterNext('>', p);
        if (next == '/') return endTag(p);
        return startTag(p);
    }

    // The result may equal the start, as for "</>"; that empty name matches no open element.
    std::size_t nameEnd(std::size_t from) const {
        std::size_t k = from;
        while (k < s_.size()) {
            const auto c = static_cast<unsigned char>(s_[k]);
            if (isSpace(c) || c == '/' || c == '>') break;
            ++k;
        }
        return k;
    }

    std::size_t skipSpace(std::size_t k) const {
        while (k < s_.size() && isSpace(static_cast<unsigned char>(s_[k]))) ++k;
        return k;
    }

    std::size_t startTag(std::size_t j) {
        const std::size_t nameStop = nameEnd(j + 1);
        const std::string_view name = tagName(s_.substr(j + 1, nameStop - j - 1));
        std::vector<HTMLMDAttribute>& attrs = attributes_;
        attrs.clear();
        bool selfClosing = false;
        std::size_t k = nameStop;
        for (;;) {
            k = skipSpace(k);
            if (k >= s_.size()) break;
            const char c = s_[k];
            if (c == '/') {
                // Counts only directly before ">", so "<div / id=a>" still opens an element.
                selfClosing = k + 1 < s_.size() && s_[k + 1] == '>';
                ++k;
                continue;
            }
            if (c == '>') {
                ++k;
                break;
            }
            std::size_t attrEnd = k;
            while (attrEnd < s_.size()) {
                const auto b = static_cast<unsigned char>(s_[attrEnd]);
                if (isSpace(b) || b == '/' || b == '=' || b == '>') break;
                ++attrEnd;
            }
            if (attrEnd == k) {  // "=" with no name before it
                ++k;
                continue;
            }
            const std::string_view attrName = tagName(s_.substr(k, attrEnd - k));
            k = skipSpace(attrEnd);
            std::string_view value;
            if (k < s_.size() && s_[k] == '=') {
                k = skipSpace(k + 1);
                if (k < s_.size() && (s_[k] == '"' || s_[k] == '\'')) {
                    // A ">" inside the quotes belongs to the value. Without a closing quote the
                    // value runs to the end of the input.
                    const std::size_t close = s_.find(s_[k], k + 1);
                    const std::size_t stop = close == std::string_view::npos ? s_.size() : close;
                    value = keptText(s_.substr(k + 1, stop - k - 1));
                    k = close == std::string_view::npos ? s_.size() : close + 1;
                } else {
                    // A "/" does not end an unquoted value, so href=a/b stays whole, and in "<a
                    // href=x/>" the slash is part of the value.
                    std::size_t stop = k;
                    while (stop < s_.size() && !isSpace(static_cast<unsigned char>(s_[stop])) && s_[stop] != '>') ++stop;
                    value = keptText(s_.substr(k, stop - k));
                    k = stop;
                }
            }
            bool replaced = false;
            // The last value wins but the first position stays: a=1 b=2 a=3 gives a=3, b=2.
            for (HTMLMDAttribute& a : attrs) {
                if (a.name == attrName) {
                    a.value = value;
                    replaced = true;
                    break;
                }
            }
            if (!replaced) attrs.push_back(HTMLMDAttribute{attrName, value});
        }
        const std::size_t tagEnd = k;

        static const HTMLMDTagSet rawText(HTMLMarkdownConverter::rawTextElements());
        static const HTMLMDTagSet voids(HTMLMarkdownConverter::voidElements());
        if (rawText.contains(name)) {
            // The element is never pushed on the stack, because its end is found right here.
            HTMLMDNode* element = append(HTMLMDNode::Kind::element, name);
            element->setAttributes(root_->keep(attrs), attrs.size());
            const std::size_t close = findClosing(name, tagEnd);
            const std::size_t contentEnd = close == std::string_view::npos ? s_.size() : close;
            // For the other raw-text elements the content is dropped and the node has no children.
            if (name == "textarea" || name == "xmp") {
                HTMLMDNode* text = root_->newNode();
                text->set(HTMLMDNode::Kind::text,
                          root_->keep(HTMLEntityTool::decode(decoded(s_.substr(tagEnd, contentEnd - tagEnd)))));
                // Linked by hand, since append() would attach the text to the open parent.
                element->setFirstChild(text);
            }
            return close == std::string_view::npos ? s_.size() : afterNext('>', close);
        }
        // Has to run before append(), so that the new element becomes a sibling of the one it
        // closes.
        impliedCloses(name);
        HTMLMDNode* raw = append(HTMLMDNode::Kind::element, name);
        raw->setAttributes(root_->keep(attrs), attrs.size());
        if (!selfClosing && !voids.contains(name)) {
            // The stack includes the root, so 201 entries mean 200 open elements and the next one
            // is refused. Void and self-closed elements do not count.
            if (stack_.size() >= 201) throw DataScanner(s_).error("Elements are nested deeper than 200 levels",
                                                                 static_cast<std::int64_t>(tagEnd));
            stack_.push_back(Open{raw, nullptr});
        }
        return tagEnd;
    }

    // The "</name" that closes a raw-text element, letters in any case.
    std::size_t findClosing(std::string_view name, std::size_t from) const {
        std::size_t at = from;
        while ((at = s_.find("</", at)) != std::string_view::npos) {
            const std::size_t start = at + 2;
            bool same = s_.size() - start >= name.size();
            for (std::size_t k = 0; same && k < name.size(); ++k) {
                const auto a = static_cast<unsigned char>(s_[start + k]), b = static_cast<unsigned char>(name[k]);
                // The name is lower-case letters, so a capital differs from it only in bit 0x20:
                // "S" is 0x53, "s" is 0x73.
                same = a == b || (a ^ b) == 0x20;
            }
            if (same) return at;
            at += 2;
        }
        return std::string_view::npos;
    }

    // Searches from the innermost open element outwards and pops the match with everything inside
    // it. Meeting a boundary first, or finding no match, changes nothing. In "<ul><li>a<ul><li>b"
    // the second "li" meets the inner "ul" first, so the outer item stays open.
    void close(std::string_view name, std::initializer_list<std::string_view> boundaries) {
        for (std::size_t k = stack_.size(); k-- > 0;) {
            const std::string_view tag = stack_[k].node->tag();
            bool boundary = false;
            for (std::string_view b : boundaries) boundary = boundary || tag == b;
            if (tag == name) {
                // Position 0 is the root, which "</#root>" would match; it must stay.
                if (k > 0) stack_.resize(k);
                return;
            }
            if (boundary) return;
        }
    }

    void impliedCloses(std::string_view name) {
        static const HTMLMDTagSet closers(HTMLMarkdownConverter::paragraphClosers());
        if (closers.contains(name))
            close("p", {"div", "li", "td", "th", "blockquote", "section", "article"});
        if (name == "li") {
            close("li", {"ul", "ol"});
        } else if (name == "dt" || name == "dd") {
            // Either of the two may be open, so both are tried.
            close("dt", {"dl"});
            close("dd", {"dl"});
        } else if (name == "tr") {
            close("tr", {"table"});
            // Reached by a cell opened directly in the table: in "<table><td>a<tr>" the search for
            // "tr" stops at "table", and this closes the cell.
            close("td", {"tr", "table"});
            close("th", {"tr", "table"});
        } else if (name == "td" || name == "th") {
            close("td", {"tr", "table"});
            close("th", {"tr", "table"});
        } else if (name == "option") {
            close("option", {});
        }
    }

    void appendEmpty(std::string_view tag) { append(HTMLMDNode::Kind::element, tag); }

    std::size_t endTag(std::size_t j) {
        const std::size_t stop = nameEnd(j + 2);
        const std::string_view name = tagName(s_.substr(j + 2, stop - j - 2));
        // Anything between the name and ">" is skipped.
        const std::size_t resume = afterNext('>', stop);
        if (name == "li") {
            close("li", {"ul", "ol"});
        } else if (name == "td" || name == "th") {
            // The boundaries keep a stray cell end in a nested table from closing the outer
            // table's cell.
            close(name, {"tr", "table"});
        } else if (name == "tr") {
            close("tr", {"table"});
        } else if (name == "p") {
            // close() does not report whether it found anything, so look first: a "</p>" with no
            // open paragraph makes an empty one.
            bool open = false;
            for (const Open& node : stack_) open = open || node.node->tag() == "p";
            if (open) {
                close("p", {});
            } else {
                appendEmpty("p");
            }
        } else if (name == "br") {
            appendEmpty("br");
        } else {
            // Inner elements go too: in "<b><i>x</b></i>" the "</b>" pops both, and the later
            // "</i>" finds nothing.
            close(name, {});
        }
        return resume;
    }

    std::string_view s_;
    const CancellationToken* token_;
    // An open element and its last child so far.
    struct Open {
        HTMLMDNode* node;
        // Lets append() link a node without walking the siblings.
        HTMLMDNode* lastChild;
    };

    std::unique_ptr<HTMLMDDocument> root_;
    std::vector<Open> stack_;
    std::vector<HTMLMDAttribute> attributes_;  // the start tag's, reused from tag to tag
    // Where the text not yet in the tree begins.
    std::size_t pending_ = 0;
    std::int64_t steps_ = 0;
};

}  // namespace

std::unique_ptr<HTMLMDDocument> HTMLMarkdownConverter::parseHTML(std::string_view input, const CancellationToken* token) {
    return Reader(input, token).run();
}

}  // namespace tinkerdesk
