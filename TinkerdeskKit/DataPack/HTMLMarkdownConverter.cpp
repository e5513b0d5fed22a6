/*
 * Turns an HTML node tree into Markdown text, and for the reverse direction hands the Markdown
 * input to MarkdownTool. Rendering runs on two levels: the block level cuts a node's children into
 * headings, lists, tables, quotes and paragraphs, and the inline level appends text and emphasis
 * to a string buffer. Inline output stays raw, with hard breaks held as a marker character, until
 * finishInline splits, trims and escapes it, so a run has to pass through there before it counts
 * as finished text. One HTMLMDRenderContext is passed by reference through the whole recursion,
 * carrying the bullet and the counters from which convert builds its summary. Depth is handed down
 * with it, and going past 199 throws.
 */
#include "TinkerdeskKit/DataPack/HTMLMarkdownConverter.h"

#include <algorithm>
#include <map>

#include "TinkerdeskKit/DataPack/MarkdownTableConverter.h"
#include "TinkerdeskKit/Platform/UTF8.h"
#include "TinkerdeskKit/Platform/Unicode.h"
#include "TinkerdeskKit/Support/ASCII.h"
#include "TinkerdeskKit/Web/MarkdownTool.h"

namespace tinkerdesk {

namespace HTMLMarkdownConverter {

// Elements in this set disappear together with everything inside them, unlike an unknown tag,
// whose children are still rendered.
const std::unordered_set<std::string_view>& skippedElements() {
    static const std::unordered_set<std::string_view> set = {"script", "style",  "head",   "template", "noscript",
                                                             "iframe", "svg",    "object", "canvas",   "math"};
    return set;
}

// Membership decides how forEachBlock cuts up content: a tag listed here ends the current inline
// run and becomes a block of its own. When such a tag turns up inside inline content, renderInline
// uses the same set to put a space in front of it.
const std::unordered_set<std::string_view>& blockElements() {
    static const std::unordered_set<std::string_view> set = {
        "p",       "div",    "h1",     "h2",   "h3",     "h4",      "h5",      "h6",         "ul",
        "ol",      "li",     "pre",    "blockquote", "table", "hr", "section", "article",    "main",
        "header",  "footer", "nav",    "aside", "figure", "figcaption", "body", "html",      "form",
        "fieldset", "details", "summary", "dl", "dt",     "dd",      "address", "center",     "#root",
        "thead",   "tbody",  "tfoot",  "tr",   "caption", "legend",  "menu",    "hgroup"};
    return set;
}

}  // namespace HTMLMarkdownConverter

namespace {

namespace H = HTMLMarkdownConverter;

// Built on the first call and then reused, so the lookup made for each node doesn't rebuild the
// set.
const HTMLMDTagSet& skippedSet() {
    static const HTMLMDTagSet set(H::skippedElements());
    return set;
}
const HTMLMDTagSet& blockSet() {
    static const HTMLMDTagSet set(H::blockElements());
    return set;
}

// Text nodes are ruled out before the tag is looked up, so text is neither skipped nor treated as
// a block.
bool isSkipped(const HTMLMDNode& node) { return !node.isText() && skippedSet().contains(node.tag()); }
bool isBlock(const HTMLMDNode& node) { return !node.isText() && blockSet().contains(node.tag()); }

// Script and style are the two tags that raise the counter; the other skipped elements go
// uncounted. convert reports the total as its detail text.
void countDropped(const HTMLMDNode& node, HTMLMDRenderContext& context) {
    if (node.tag() == "script" || node.tag() == "style") ++context.droppedScriptCount;
}

// A missing attribute and an empty one look the same to the caller. Code that must tell them
// apart, such as the checked test for checkboxes, calls attribute directly. The result is a view
// and owns no characters.
std::string_view attributeOrEmpty(const HTMLMDNode& node, std::string_view name) {
    const std::string_view* value = node.attribute(name);
    return value ? std::string_view(*value) : std::string_view();
}

// A one-byte character has to be an ASCII digit; longer ones are left to the Unicode test, so
// digits of other scripts count as well.
bool isNumberCharacter(std::string_view character) {
    if (character.size() == 1) return character[0] >= '0' && character[0] <= '9';
    return Unicode::isNumber(character);
}

// A first byte below 0x80 is settled without working out where the first character ends.
bool startsWithNumber(std::string_view text) {
    if (text.empty()) return false;
    if (static_cast<unsigned char>(text[0]) < 0x80) return text[0] >= '0' && text[0] <= '9';
    return Unicode::isNumber(Unicode::firstCharacter(text));
}

// The result starts with its own space, so callers append it straight after the destination.
// Without a title attribute it is empty and the link closes at once. Quotes inside the title get a
// backslash, since a bare one would end the title early.
std::string titleSuffix(const HTMLMDNode& node) {
    const std::string_view* title = node.attribute("title");
    if (!title) return {};
    std::string out = " \"";
    for (char c : *title) {
        if (c == '"') out += '\\';
        out += c;
    }
    out += '"';
    return out;
}

// There is always at least one line: empty text gives one empty view, and "a\n" gives "a" and "".
// The views point into the argument, which has to outlive them.
std::vector<std::string_view> splitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t from = 0;
    for (;;) {
        const std::size_t lf = text.find('\n', from);
        if (lf == std::string_view::npos) {
            lines.push_back(text.substr(from));
            return lines;
        }
        lines.push_back(text.substr(from, lf - from));
        from = lf + 1;
    }
}

// Every non-empty line after the first gets the indent.
std::string indentContinuation(std::string_view block, std::string_view indent) {
    std::string out;
    const std::vector<std::string_view> lines = splitLines(block);
    for (std::size_t k = 0; k < lines.size(); ++k) {
        // The first line gets no indent because the caller has already written a marker or indent
        // in front of it. Empty lines stay empty, so no trailing spaces appear.
        if (k) {
            out += '\n';
            if (!lines[k].empty()) out += indent;
        }
        out += lines[k];
    }
    return out;
}

// Accepts an optional sign followed by ASCII digits and nothing else. "+7" gives 7, while "", "-",
// " 3" and "50%" give no value, leaving the caller to choose its default.
std::optional<std::int64_t> wholeNumber(std::string_view text) {
    std::string_view digits = text;
    bool negative = false;
    if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) {
        negative = digits.front() == '-';
        digits.remove_prefix(1);
    }
    if (digits.empty()) return std::nullopt;
    std::int64_t value = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
        const int d = c - '0';
        // Tests before multiplying, so value * 10 + d can't overflow. The magnitude therefore
        // stays within INT64_MAX, and negating it at the end can't overflow either.
        if (value > (INT64_MAX - d) / 10) return std::nullopt;
        value = value * 10 + d;
    }
    return negative ? -value : value;
}

void link(const HTMLMDNode& node, std::string& buffer, std::int64_t depth, HTMLMDRenderContext& context) {
    const std::string children = H::renderChildrenInline(node, depth, context);
    // The label is already escaped by the inline rendering of the children, so nothing below may
    // escape it again.
    const std::string_view label = Unicode::trimmedHorizontal(children);
    const std::string_view href = Unicode::trimmedHorizontal(attributeOrEmpty(node, "href"));
    // With no usable target just the label text is kept. The prefix is compared without regard to
    // letter case; 11 is its length, and substr simply returns less when the href is shorter.
    if (href.empty() || ASCII::lowercased(href.substr(0, 11)) == "javascript:") {
        H::appendCollapsingWhitespace(label, buffer);
        return;
    }
    std::string destination(href);
    // A space or parenthesis would cut the bracketed destination short, so "a (1).html" is
    // enclosed in angle brackets.
    if (href.find_first_of(" ()") != std::string_view::npos) destination = "<" + destination + ">";
    // Uses the short autolink form when the label would add nothing. The href is escaped for the
    // comparison because the label already is: an address containing "[" would otherwise never
    // match its own text. A relative target such as "page.html" lacks the scheme separator and
    // keeps the full form, since Markdown doesn't recognise it as an autolink.
    if (label.empty() || (label == H::escapeText(href) && href.find("://") != std::string_view::npos)) {
        buffer += '<';
        buffer += href;
        buffer += '>';
        return;
    }
    buffer += '[';
    buffer += label;
    buffer += "](";
    buffer += destination;
    buffer += titleSuffix(node);
    buffer += ')';
}

void image(const HTMLMDNode& node, std::string& buffer) {
    const std::string_view src = attributeOrEmpty(node, "src");
    // Without a source nothing is written, not even the alternative text.
    if (src.empty()) return;
    std::string destination(src);
    if (src.find(' ') != std::string_view::npos) destination = "<" + destination + ">";
    buffer += "![";
    // The alternative text comes raw from the attribute, unlike a link label, so it is escaped
    // here.
    buffer += H::escapeText(attributeOrEmpty(node, "alt"));
    buffer += "](";
    buffer += destination;
    buffer += titleSuffix(node);
    buffer += ')';
}

// Tags with no Markdown form of their own: the wrapper goes and the children stay. None of them is
// a block element, so no separating space is added around them.
const std::unordered_set<std::string_view>& transparentElements() {
    static const std::unordered_set<std::string_view> set = {
        "sup", "sub", "u", "mark", "ins", "small", "abbr", "span", "font", "label", "time", "bdi", "bdo", "data",
        "big", "nobr", "textarea", "select", "button", "option"};
    return set;
}

const HTMLMDTagSet& transparentSet() {
    static const HTMLMDTagSet set(transparentElements());
    return set;
}

// Puts a backslash before text that Markdown would read as the start of a block when it opens a
// line: a heading, quote, list item or underline. Expects a trimmed piece that really begins a
// line; the same characters in mid-line need no escape.
std::string escapeLineStart(std::string_view piece) {
    if (piece.empty()) return {};
    const char first = piece.front();
    if (first == '#' || first == '>') return "\\" + std::string(piece);
    // A dash or plus makes a list item only when it stands alone or a space follows, so "-5" is
    // left as it is. An asterisk needs no case here because escapeText has already dealt with it.
    if ((first == '-' || first == '+') && (piece.size() == 1 || piece[1] == ' ')) return "\\" + std::string(piece);
    // A line made up solely of equals signs would turn the line above it into a heading.
    if (piece.find_first_not_of('=') == std::string_view::npos) return "\\" + std::string(piece);
    if (startsWithNumber(piece)) {
        std::size_t k = 0;
        if (Unicode::isASCII(piece)) {
            while (k < piece.size() && piece[k] >= '0' && piece[k] <= '9') ++k;
        } else {
            // k is a byte offset, not a character index, because piece is indexed by bytes below.
            // It ends at the first character that isn't a number, or just past the last one.
            Unicode::forEachCharacter(piece, [&](std::string_view c, std::size_t at) {
                k = at;
                if (!isNumberCharacter(c)) return false;
                k = at + c.size();
                return true;
            });
        }
        // The escape goes between number and punctuation: "1. x" becomes "1\. x". "3.5" has no
        // space after the dot and is left alone.
        if (k < piece.size() && (piece[k] == '.' || piece[k] == ')') && (k + 1 == piece.size() || piece[k + 1] == ' '))
            return std::string(piece.substr(0, k)) + "\\" + std::string(piece.substr(k));
    }
    return std::string(piece);
}

// Reads both the align attribute and the inline style, with case and spaces removed, so
// "Text-Align: Center" matches. The order of the tests sets the priority: centre from either
// source beats right, and right beats left. No value means the cell says nothing, which lets a
// later row decide for the column.
std::optional<TableAlignment> cellAlignment(const HTMLMDNode& cell) {
    const std::string align = ASCII::lowercased(attributeOrEmpty(cell, "align"));
    std::string style = Unicode::lowercased(attributeOrEmpty(cell, "style"));
    style.erase(std::remove(style.begin(), style.end(), ' '), style.end());
    if (align == "center" || style.find("text-align:center") != std::string::npos) return TableAlignment::center;
    if (align == "right" || style.find("text-align:right") != std::string::npos) return TableAlignment::right;
    if (align == "left" || style.find("text-align:left") != std::string::npos) return TableAlignment::left;
    return std::nullopt;
}

// Filled by collectTableRows. Rows may differ in length until renderTable pads them. Alignment
// keys are zero-based columns, and a column without an entry has no stated alignment.
struct TableModel {
    std::vector<std::vector<std::string>> rows;
    std::map<std::int64_t, TableAlignment> alignments;
    std::optional<std::string> caption;
};

// Gives an element's children the form that renderInlineRun and renderList take. The pointers are
// borrowed, so the tree has to stay alive while they are in use.
std::vector<const HTMLMDNode*> childPointers(const HTMLMDNode& node) {
    std::vector<const HTMLMDNode*> out;
    out.reserve(node.children().size());
    for (const auto& child : node.children()) out.push_back(child);
    return out;
}

// Sections are entered recursively and add their rows to the same model, so rows keep document
// order whichever section holds them. Text and other tags between the rows are passed over.
void collectTableRows(const HTMLMDNode& node, std::int64_t depth, HTMLMDRenderContext& context, TableModel& table) {
    for (const auto& child : node.children()) {
        const std::string_view tag = child->tag();
        if (child->isText()) continue;
        if (tag == "thead" || tag == "tbody" || tag == "tfoot") {
            collectTableRows(*child, depth, context, table);
        } else if (tag == "caption") {
            table.caption = H::renderInlineRun(childPointers(*child), depth, context);
        } else if (tag == "tr") {
            std::vector<std::string> row;
            for (const auto& cell : child->children()) {
                if (cell->isText() || (cell->tag() != "td" && cell->tag() != "th")) continue;
                std::string buffer;
                // Cell content is rendered inline even when it holds block elements, because a
                // Markdown table cell can't contain blocks.
                for (const auto& part : cell->children()) H::renderInline(*part, buffer, depth + 1, context);
                // The column is the row's length so far, including the padding left by earlier
                // spans. The first cell that states an alignment settles it for the whole column.
                const auto column = static_cast<std::int64_t>(row.size());
                if (!table.alignments.count(column))
                    if (auto alignment = cellAlignment(*cell)) table.alignments[column] = *alignment;
                std::string text = H::finishInline(buffer, true);
                // Hard breaks are already "<br>" at this point. A newline can still arrive from an
                // attribute copied as it is, such as an image title, and would split the table row
                // in two.
                std::replace(text.begin(), text.end(), '\n', ' ');
                row.push_back(std::move(text));
                const std::int64_t span = wholeNumber(attributeOrEmpty(*cell, "colspan")).value_or(0);
                // Empty cells stand in for the spanned columns so that later cells keep their
                // place: a colspan of 3 adds two. At most 50 are added, so a huge value can't blow
                // up the row.
                if (span > 1) row.resize(row.size() + static_cast<std::size_t>(std::min<std::int64_t>(span - 1, 50)));
            }
            table.rows.push_back(std::move(row));
        }
    }
}

// Returns no value when there are no rows or no row has a cell, and the caller then writes no
// block at all.
std::optional<std::string> renderTable(const HTMLMDNode& element, std::int64_t depth, HTMLMDRenderContext& context) {
    TableModel table;
    collectTableRows(element, depth, context, table);
    if (table.rows.empty()) return std::nullopt;
    std::size_t width = 0;
    for (const auto& row : table.rows) width = std::max(width, row.size());
    if (width < 1) return std::nullopt;
    for (auto& row : table.rows) {
        // Padding to the widest row gives the header and every body row the same number of
        // columns.
        row.resize(width);
        for (std::string& cell : row) {
            std::string escaped;
            escaped.reserve(cell.size());
            for (char c : cell) {
                // A bare pipe would end the cell. This runs on the finished inline text, so pipes
                // inside code spans and links are covered too.
                if (c == '|') escaped += '\\';
                escaped += c;
            }
            cell = std::move(escaped);
        }
    }
    // The first row becomes the header whether or not it holds header cells, as a Markdown table
    // can't do without one. Moving it out leaves its slot in place, which is why the body starts
    // at begin() + 1.
    std::vector<std::string> header = std::move(table.rows.front());
    std::vector<std::vector<std::string>> body(std::make_move_iterator(table.rows.begin() + 1),
                                               std::make_move_iterator(table.rows.end()));
    MarkdownTableOptions options;
    options.columnAlignments = table.alignments;
    // The cell formatter returns its input unchanged because the cells are already rendered and
    // escaped.
    std::string out = MarkdownTableConverter::renderTable(header, body, options,
                                                          [](std::string_view cell) { return std::string(cell); });
    while (!out.empty() && out.back() == '\n') out.pop_back();
    // Markdown tables have no caption syntax, so it becomes a paragraph above, set off by a blank
    // line.
    if (table.caption && !table.caption->empty()) return *table.caption + "\n\n" + out;
    return out;
}

// Builds one string per item and joins them with single newlines. attributes is the list element
// itself, or null when renderBlock passes a lone item that has no list around it; numbering then
// starts at 1.
std::optional<std::string> renderList(const std::vector<const HTMLMDNode*>& children, const HTMLMDNode* attributes,
                                      bool ordered, std::int64_t depth, HTMLMDRenderContext& context) {
    std::int64_t number = 1;
    if (attributes)
        if (const std::string_view* start = attributes->attribute("start")) number = wholeNumber(*start).value_or(1);
    std::vector<std::string> items;
    for (const HTMLMDNode* child : children) {
        // Drops the whitespace between item tags, which would otherwise become empty items.
        if (child->isText() && Unicode::trimmed(child->text()).empty()) continue;
        if (isSkipped(*child)) continue;
        const std::string marker = ordered ? std::to_string(number) + ". " : context.bullet + " ";
        ++number;
        std::vector<std::string> blocks;
        if (child->tag() == "li") {
            ++context.elementCount;
            blocks = H::renderBlocks(*child, depth + 1, context);
        } else if (child->tag() == "ul" || child->tag() == "ol") {
            // A list placed directly inside a list isn't an item of its own. The number taken
            // above is given back, so the next item continues the sequence, and the nested lines
            // join the item before.
            --number;
            const std::optional<std::string> nested =
                renderList(childPointers(*child), child, child->tag() == "ol", depth + 1, context);
            if (nested && !items.empty()) {
                std::string indented;
                for (std::string_view line : splitLines(*nested)) {
                    indented += '\n';
                    if (!line.empty()) indented += "  ";
                    indented += line;
                }
                items.back() += indented;
            }
            continue;
        } else {
            // Stray content that is neither an item nor a list becomes an item with a single
            // inline block.
            blocks = {H::renderInlineRun({child}, depth, context)};
        }
        // Later lines have to line up with the text after the marker. The width is counted in
        // characters, not bytes: "10. " gives four spaces, and a bullet outside ASCII still counts
        // as one.
        const std::string indent(static_cast<std::size_t>(Unicode::characterCount(marker)), ' ');
        std::string item;
        bool written = false;
        for (const std::string& block : blocks) {
            if (block.empty()) continue;
            if (!written) {
                item = marker + indentContinuation(block, indent);
                written = true;
                continue;
            }
            // A nested bullet list comes back from renderBlocks as a block that starts with the
            // bullet. It goes straight under the item's text, while an ordinary second paragraph
            // needs a blank line to stay separate.
            const bool tight = block.starts_with(context.bullet + " ") || startsWithNumber(block);
            item += tight ? "\n" : "\n\n";
            item += indent;
            item += indentContinuation(block, indent);
        }
        // An item without content keeps its marker minus the trailing space, so "- " becomes "-".
        if (!written) item = marker.substr(0, marker.size() - 1);
        items.push_back(std::move(item));
    }
    if (items.empty()) return std::nullopt;
    std::string out;
    for (std::size_t k = 0; k < items.size(); ++k) {
        if (k) out += '\n';
        out += items[k];
    }
    return out;
}

}  // namespace

// Whether a space is due is read from the end of the buffer, so whitespace collapses across node
// boundaries: "a " followed by " b" gives "a b". Leading whitespace vanishes in an empty buffer
// and after a hard break. A non-breaking space isn't in the tested set and is copied through.
void HTMLMarkdownConverter::appendCollapsingWhitespace(std::string_view text, std::string& buffer) {
    bool afterSpace = buffer.empty() || buffer.back() == ' ' || buffer.back() == hardBreak;
    for (char c : text) {
        if (c == '\t' || c == '\n' || c == '\f' || c == '\r' || c == ' ') {
            if (!afterSpace) {
                buffer += ' ';
                afterSpace = true;
            }
        } else {
            buffer += c;
            afterSpace = false;
        }
    }
}

std::string HTMLMarkdownConverter::escapeText(std::string_view text) {
    // Most text holds none of these characters and is returned without being split up.
    if (text.find_first_of("\\*`[]<_") == std::string_view::npos) return std::string(text);
    std::string out;
    out.reserve(text.size() + 8);
    // Works on whole characters, because the underscore rule has to see the complete letter on
    // each side, which may take several bytes.
    const std::vector<std::string_view> chars = Unicode::characters(text);
    const auto wordy = [](std::string_view c) {
        if (c.size() == 1) {
            const auto b = static_cast<unsigned char>(c[0]);
            return (b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z') || (b >= '0' && b <= '9');
        }
        return Unicode::isLetter(c) || Unicode::isNumber(c);
    };
    for (std::size_t k = 0; k < chars.size(); ++k) {
        const std::string_view c = chars[k];
        if (c.size() == 1) {
            switch (c[0]) {
            case '\\':
            case '*':
            case '`':
            case '[':
            case ']':
            case '<': out += '\\'; break;
            case '_':
                // An underscore between two letters or digits can't open emphasis, so "snake_case"
                // stays readable, while the one in "_x" is escaped.
                if (!(k > 0 && k + 1 < chars.size() && wordy(chars[k - 1]) && wordy(chars[k + 1]))) out += '\\';
                break;
            default: break;
            }
        }
        out += c;
    }
    return out;
}

void HTMLMarkdownConverter::wrapInline(std::string_view content, std::string_view marker, std::string& buffer) {
    // Markdown ignores emphasis markers that have whitespace on their inner side, so the content
    // is trimmed before it is wrapped. A trailing space is put back after the closing marker,
    // which keeps the next word apart. Content with no text gets no markers at all.
    const std::string_view core = ASCII::trimmed(content, ASCII::spacesAndTabs);
    if (core.empty()) {
        appendCollapsingWhitespace(content, buffer);
        return;
    }
    buffer += marker;
    buffer += core;
    buffer += marker;
    if (content.ends_with(' ')) buffer += ' ';
}

// Backslashes don't escape inside a code span, so the fence is made one backtick longer than the
// longest run in the text: a run of two gives a fence of three. If the text begins or ends with a
// backtick, a space on both sides keeps it from merging with the fence.
std::string HTMLMarkdownConverter::codeSpan(std::string_view text) {
    std::string body(text);
    std::replace(body.begin(), body.end(), '\n', ' ');
    std::size_t longest = 0, run = 0;
    for (char c : body) {
        run = c == '`' ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    const std::string fence(longest + 1, '`');
    const std::string pad = (!body.empty() && (body.front() == '`' || body.back() == '`')) ? " " : "";
    return fence + pad + body + pad + fence;
}

// Each piece between hard breaks begins a line of output, so each is trimmed and escaped as a line
// start. Running this on a nested fragment would escape characters that end up in mid-line, which
// is why renderChildrenInline doesn't call it. Empty pieces at either end are dropped, so breaks
// around the text leave no trace.
std::string HTMLMarkdownConverter::finishInline(std::string_view buffer, bool inTable) {
    std::vector<std::string> pieces;
    std::size_t from = 0;
    for (;;) {
        const std::size_t mark = buffer.find(hardBreak, from);
        const std::string_view piece = buffer.substr(from, mark == std::string_view::npos ? std::string_view::npos : mark - from);
        pieces.push_back(escapeLineStart(Unicode::trimmed(piece)));
        if (mark == std::string_view::npos) break;
        from = mark + 1;
    }
    while (!pieces.empty() && pieces.back().empty()) pieces.pop_back();
    std::size_t first = 0;
    while (first < pieces.size() && pieces[first].empty()) ++first;
    std::string out;
    for (std::size_t k = first; k < pieces.size(); ++k) {
        // A table row has to stay on one line, so there the break is written as a tag instead of
        // two spaces and a newline.
        if (k > first) out += inTable ? "<br>" : "  \n";
        out += pieces[k];
    }
    return out;
}

void HTMLMarkdownConverter::renderInline(const HTMLMDNode& node, std::string& buffer, std::int64_t depth,
                                         HTMLMDRenderContext& context) {
    // Limits the recursion, so deeply nested input ends in an error and not in an exhausted stack.
    if (depth > 199) throw dataPackNestingError(1, 1);
    if (node.isText()) {
        appendCollapsingWhitespace(escapeText(node.text()), buffer);
        return;
    }
    if (skippedSet().contains(node.tag())) {
        countDropped(node, context);
        return;
    }
    ++context.elementCount;
    const std::string_view tag = node.tag();
    if (tag == "br") {
        while (!buffer.empty() && buffer.back() == ' ') buffer.pop_back();
        // The break stays a single marker character because its final form depends on whether the
        // text lands in a table, which is known only in finishInline. Spaces before it have just
        // been removed.
        buffer += hardBreak;
    } else if (tag == "strong" || tag == "b") {
        wrapInline(renderChildrenInline(node, depth, context), "**", buffer);
    } else if (tag == "em" || tag == "i" || tag == "cite" || tag == "dfn" || tag == "var") {
        wrapInline(renderChildrenInline(node, depth, context), "*", buffer);
    } else if (tag == "del" || tag == "s" || tag == "strike") {
        wrapInline(renderChildrenInline(node, depth, context), "~~", buffer);
    } else if (tag == "code" || tag == "kbd" || tag == "samp" || tag == "tt") {
        // Takes the plain text of the subtree: markup inside code is lost, and escapeText is
        // bypassed because backslashes would show up literally.
        buffer += codeSpan(node.textContent());
    } else if (tag == "a") {
        link(node, buffer, depth, context);
    } else if (tag == "img") {
        image(node, buffer);
    } else if (tag == "input") {
        // Only checkboxes leave a trace; other kinds of input write nothing. The mere presence of
        // checked is enough, whatever its value.
        if (ASCII::lowercased(attributeOrEmpty(node, "type")) == "checkbox") buffer += node.attribute("checked") ? "[x] " : "[ ] ";
    } else if (tag == "q") {
        buffer += "\u201C";
        buffer += renderChildrenInline(node, depth, context);
        buffer += "\u201D";
    } else if (transparentSet().contains(tag)) {
        buffer += renderChildrenInline(node, depth, context);
    } else {
        std::string children = renderChildrenInline(node, depth, context);
        // A block element met in inline content, such as a div in a table cell, can't start a new
        // block. The space keeps its text from running into the word before it.
        if (blockSet().contains(tag) && !buffer.empty() && buffer.back() != ' ') buffer += ' ';
        buffer += children;
    }
}

// Starts from an empty buffer, so the caller can wrap or inspect the fragment before appending it.
// The result is still raw and may contain hard break markers.
std::string HTMLMarkdownConverter::renderChildrenInline(const HTMLMDNode& node, std::int64_t depth,
                                                        HTMLMDRenderContext& context) {
    std::string buffer;
    for (const auto& child : node.children()) renderInline(*child, buffer, depth + 1, context);
    return buffer;
}

// The step from raw to finished text for everything outside table cells. It may return an empty
// string, which callers treat as no content.
std::string HTMLMarkdownConverter::renderInlineRun(const std::vector<const HTMLMDNode*>& nodes, std::int64_t depth,
                                                   HTMLMDRenderContext& context) {
    std::string buffer;
    for (const HTMLMDNode* node : nodes) renderInline(*node, buffer, depth, context);
    return finishInline(buffer, false);
}

namespace {

// Gives each non-empty block of a node's children to `take`, in order: runs
// of inline children as one block, block children each as theirs.
template <class Take>
void forEachBlock(const HTMLMDNode& node, std::int64_t depth, HTMLMDRenderContext& context, Take take) {
    if (depth > 199) throw dataPackNestingError(1, 1);
    std::vector<const HTMLMDNode*> run;
    const auto flush = [&] {
        if (run.empty()) return;
        std::string text = H::renderInlineRun(run, depth, context);
        // Whitespace between two block elements also forms a run. It renders to nothing and is
        // dropped here, so it causes no extra blank lines.
        if (!text.empty()) take(std::move(text));
        run.clear();
    };
    for (const HTMLMDNode* child : node.children()) {
        if (isSkipped(*child)) {
            // A skipped element doesn't end the run, so the text before and after a script stays
            // in one paragraph.
            countDropped(*child, context);
        } else if (isBlock(*child)) {
            // Pending inline content has to go out before the block is rendered, or the two would
            // swap places.
            flush();
            if (std::optional<std::string> block = H::renderBlock(*child, depth + 1, context); block && !block->empty())
                take(std::move(*block));
        } else {
            run.push_back(child);
        }
    }
    // Inline content after the last block has nothing else to push it out.
    flush();
}

// The blocks of a node's children joined by blank lines, written as they
// come: a long page's blocks are never all held at once beside their joined
// text.
std::string joinedBlocks(const HTMLMDNode& node, std::int64_t depth, HTMLMDRenderContext& context) {
    std::string out;
    bool first = true;
    forEachBlock(node, depth, context, [&](std::string&& block) {
        if (first) {
            out = std::move(block);
            first = false;
            return;
        }
        out += "\n\n";
        out += block;
    });
    return out;
}

}  // namespace

// Keeps the blocks apart for renderList, which picks a separator and an indent for each one; other
// callers use joinedBlocks.
std::vector<std::string> HTMLMarkdownConverter::renderBlocks(const HTMLMDNode& node, std::int64_t depth,
                                                             HTMLMDRenderContext& context) {
    std::vector<std::string> blocks;
    forEachBlock(node, depth, context, [&](std::string&& block) { blocks.push_back(std::move(block)); });
    return blocks;
}

std::string HTMLMarkdownConverter::renderCodeBlock(const HTMLMDNode& pre) {
    std::string text = pre.textContent();
    // HTML ignores a newline directly after the opening pre tag, so one is removed; any further
    // ones belong to the content.
    if (!text.empty() && text.front() == '\n') text.erase(0, 1);
    while (!text.empty() && text.back() == '\n' && !(text.size() >= 2 && text[text.size() - 2] == '\r')) text.pop_back();
    std::string classes;
    const auto addClass = [&](const HTMLMDNode& node) {
        if (const std::string_view* c = node.attribute("class")) {
            if (!classes.empty()) classes += ' ';
            classes += *c;
        }
    };
    // The classes of the pre element come first, followed by those of its direct code children.
    // The search below stops at the first match, so a language named on the pre element wins.
    addClass(pre);
    for (const auto& child : pre.children())
        if (child->tag() == "code") addClass(*child);
    std::string language;
    std::size_t from = 0;
    while (from <= classes.size()) {
        std::size_t space = classes.find(' ', from);
        if (space == std::string::npos) space = classes.size();
        const std::string_view piece = std::string_view(classes).substr(from, space - from);
        // "language-python" gives "python" and "lang-js" gives "js"; 9 and 5 are the lengths of
        // the prefixes. Without a match the fence carries no language.
        if (piece.starts_with("language-")) {
            language = piece.substr(9);
            break;
        }
        if (piece.starts_with("lang-")) {
            language = piece.substr(5);
            break;
        }
        from = space + 1;
    }
    // The fence grows until the text no longer contains it, so code holding three backticks is
    // enclosed in four and can't close the block early.
    std::string fence = "```";
    while (text.find(fence) != std::string::npos) fence += '`';
    return fence + language + "\n" + text + "\n" + fence;
}

// Returns no value when the element has nothing to show, so that forEachBlock adds no empty block.
std::optional<std::string> HTMLMarkdownConverter::renderBlock(const HTMLMDNode& element, std::int64_t depth,
                                                             HTMLMDRenderContext& context) {
    if (depth > 199) throw dataPackNestingError(1, 1);
    ++context.elementCount;
    const std::string_view tag = element.tag();
    if (tag.size() == 2 && tag[0] == 'h' && tag[1] >= '1' && tag[1] <= '6') {
        std::string text = renderInlineRun(childPointers(element), depth, context);
        std::string line;
        for (std::size_t k = 0; k < text.size(); ++k) {
            // A heading has to fit on one line, so a hard break becomes one space. Adding 2 here,
            // along with the loop's own step, passes over all three characters of the break.
            if (text.compare(k, 3, "  \n") == 0) {
                line += ' ';
                k += 2;
            } else {
                line += text[k];
            }
        }
        if (line.empty()) return std::nullopt;
        return std::string(static_cast<std::size_t>(tag[1] - '0'), '#') + " " + line;
    }
    // Markdown has no definition lists: the term becomes a bold paragraph, and its description
    // goes through the general case at the end.
    if (tag == "dt") {
        std::string text = renderInlineRun(childPointers(element), depth, context);
        if (text.empty()) return std::nullopt;
        return "**" + text + "**";
    }
    if (tag == "hr") return std::string("---");
    if (tag == "pre") return renderCodeBlock(element);
    if (tag == "blockquote") {
        const std::string inner = joinedBlocks(element, depth, context);
        if (inner.empty()) return std::nullopt;
        std::string out;
        bool first = true;
        for (std::string_view line : splitLines(inner)) {
            if (!first) out += '\n';
            first = false;
            // Blank lines carry the marker as well, which keeps several paragraphs in one quote.
            // Nested quotes arrive here already prefixed and gain one more level.
            if (line.empty()) {
                out += '>';
            } else {
                out += "> ";
                out += line;
            }
        }
        return out;
    }
    if (tag == "ul" || tag == "menu") return renderList(childPointers(element), &element, false, depth, context);
    if (tag == "ol") return renderList(childPointers(element), &element, true, depth, context);
    if (tag == "table") return renderTable(element, depth, context);
    // An item outside any list is rendered as a bullet list of its own with a single entry.
    if (tag == "li") return renderList({&element}, nullptr, false, depth, context);
    // Containers such as div or section add no markup; their blocks simply pass up to the parent.
    std::string joined = joinedBlocks(element, depth, context);
    if (joined.empty()) return std::nullopt;
    return joined;
}

// Text that isn't empty ends in exactly one newline, while an empty result stays empty.
std::string HTMLMarkdownConverter::renderDocument(const HTMLMDNode& root, HTMLMDRenderContext& context) {
    std::string out = joinedBlocks(root, 0, context);
    while (!out.empty() && out.back() == '\n') out.pop_back();
    if (!out.empty()) out += '\n';
    return out;
}

DataConversion HTMLMarkdownConverter::convert(std::string_view input, DataDirection direction,
                                              const HTMLMarkdownOptions& options, const CancellationToken* token) {
    return dataPackRun([&]() -> DataConversion {
        // Blank input is answered before the direction is looked at, so both directions return the
        // same empty result.
        if (Unicode::isBlank(input)) return DataConversion::empty();
        if (direction == DataDirection::reverse) {
            std::string out = options.fullDocument ? MarkdownTool::document(input, "Document") : MarkdownTool::html(input);
            const auto blocks = static_cast<std::int64_t>(MarkdownTool::blocks(input).size());
            return DataConversion(std::move(out), std::nullopt, dataPackCount(blocks, "block"), std::nullopt);
        }
        // Owns the tree for the rest of the call. The node pointers passed around during rendering
        // are borrowed from it.
        const std::unique_ptr<HTMLMDDocument> root = parseHTML(input, token);
        // A new context for each conversion, so the counts start afresh and don't carry over from
        // an earlier call.
        HTMLMDRenderContext context;
        context.bullet = options.bullet;
        std::string out = renderDocument(*root, context);
        const std::int64_t lines =
            out.empty() ? 0 : static_cast<std::int64_t>(std::count(out.begin(), out.end(), '\n')) + 1;
        std::string summary = dataPackCount(context.elementCount, "element") + " \u2192 " + dataPackCount(lines, "line");
        std::optional<std::string> detail;
        // The detail stays unset when no script or style was dropped.
        if (context.droppedScriptCount >= 1)
            detail = dataPackCount(context.droppedScriptCount, "script/style block") + " dropped";
        return DataConversion(std::move(out), std::nullopt, std::move(summary), std::move(detail));
    });
}

}  // namespace tinkerdesk
