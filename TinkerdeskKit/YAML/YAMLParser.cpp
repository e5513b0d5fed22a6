/*
 * Reads a block-style YAML document into a JSONValue by recursive descent over rows. The
 * constructor splits the text into rows, prepareMarkers clears directives and the start marker and
 * cuts the text at an end marker, and parseDocument reads one root node. parseNode handles
 * anchors, tags and the budget, parseInline picks a reader by the first character, and
 * parseMapping and parseSequence call parseNode for their entries. row_ is the next row to read,
 * which is how a finished reader hands over to its caller. The budget functions that measure nodes
 * and bound aliases are here too.
 */
#include "TinkerdeskKit/YAML/YAMLParser.h"

#include <algorithm>
#include <unordered_map>
#include <utility>

#include "TinkerdeskKit/Platform/UTF8.h"
#include "TinkerdeskKit/Platform/Unicode.h"
#include "TinkerdeskKit/YAML/YAMLTool.h"
#include "TinkerdeskKit/Support/MessageQuote.h"

namespace tinkerdesk {

namespace {

constexpr bool isBlank(char c) noexcept { return c == ' ' || c == '\t'; }

// The end of a property token or alias name: the next space or tab.
std::size_t tokenEnd(std::string_view row, std::size_t from) noexcept {
    while (from < row.size() && !isBlank(row[from])) ++from;
    return from;
}

// As in the flow reader, the tag comes without its first '!' and is accepted without converting
// the value; !!binary and !!timestamp are accepted in block text only.
bool isAcceptedBlockTag(std::string_view tag) noexcept {
    static constexpr std::string_view accepted[] = {"!int", "!float", "!bool",   "!null",
                                                    "!map", "!seq",   "!binary", "!timestamp"};
    return std::find(std::begin(accepted), std::end(accepted), tag) != std::end(accepted);
}

// A forced string: a boolean becomes its word, a number its text.
JSONValue forcedString(JSONValue value) {
    // Nulls, strings and collections pass through unchanged.
    if (const auto b = value.boolValue()) return JSONValue::string(*b ? "true" : "false");
    if (value.isNumber()) return JSONValue::string(value.text());
    return value;
}

}  // namespace

// --- Budget

std::int64_t YAMLBudget::cost(const JSONValue& value) noexcept {
    // A mapping costs two for its braces and, per key, its length plus four for quotes, colon and
    // comma. {"a": 1} is 2 + 1 + 4 = 7, and the number adds 1 as a node of its own.
    switch (value.kind()) {
    case JSONValueKind::object: {
        std::int64_t total = 2;
        for (const JSONMember& member : value.members())
            total += static_cast<std::int64_t>(member.key.view().size()) + 4;
        return total;
    }
    case JSONValueKind::array: return static_cast<std::int64_t>(value.elements().size()) + 2;
    case JSONValueKind::string: return static_cast<std::int64_t>(value.text().size()) + 2;
    case JSONValueKind::number: return static_cast<std::int64_t>(value.text().size());
    // Booleans and null: five is the length of "false", the longest of the three words.
    default: return 5;
    }
}

std::string YAMLBudget::canonicalName(std::string_view name) {
    // ASCII text is already in normal form, so the conversion is skipped. Other names are
    // normalized, which makes "é" as one character equal to "e" with a combining accent.
    return Unicode::isASCII(name) ? std::string(name) : Unicode::nfc(name);
}

const YAMLAnchor* YAMLBudget::anchor(std::string_view name) const {
    const auto found = anchors.find(canonicalName(name));
    return found == anchors.end() ? nullptr : &found->second;
}

void YAMLBudget::define(std::string_view name, YAMLAnchor anchor) {
    // A name may be defined again; later aliases get the new value, while earlier ones already
    // hold theirs.
    anchors.insert_or_assign(canonicalName(name), std::move(anchor));
}

std::optional<std::string_view> YAMLBudget::expand(const YAMLAnchor& anchor, int depth) {
    // The copied subtree lands below the alias, so its height is added to the alias's depth: an
    // anchor of height 10 fits at depth 54 but not at 55.
    if (depth + anchor.height > maxDepth) return "Nesting too deep (through aliases)";
    // The sums grow across the whole document. A list of ten scalars counts 11 nodes, a list of
    // ten aliases to it 111, the next 1,111, then 11,111; in a fifth such list the eighth alias
    // brings the sum to 101,218 and is refused.
    aliasNodes += anchor.nodes;
    aliasBytes += anchor.bytes;
    if (aliasNodes > maxAliasNodes || aliasBytes > maxAliasBytes) return "Too many aliases (possible billion-laughs input)";
    // The copy also counts toward the enclosing node, so an anchor around this alias records its
    // full expanded size.
    nodes += anchor.nodes;
    bytes += anchor.bytes;
    deepest = std::max<std::int64_t>(deepest, depth + anchor.height);
    return std::nullopt;
}

// --- Rows

YAMLParser::YAMLParser(std::string_view text) {
    // Rows are kept as offsets into this buffer rather than as views, because blankOut and
    // prepareMarkers overwrite its bytes and move row starts.
    buffer_ = Unicode::isValidUTF8(text) ? std::string(text) : Unicode::validUTF8(text);
    std::size_t start = 0;
    // A byte-order mark is dropped only as the very first character.
    if (std::string_view(buffer_).substr(0, 3) == "\xEF\xBB\xBF") start = 3;
    bool endsWithBreak = false;
    std::size_t i = start;
    while (i < buffer_.size()) {
        const char c = buffer_[i];
        if (c == '\n' || c == '\r') {
            lines_.push_back({start, i - start});
            // "\r\n" is one break; taken as two it would add an empty row and shift the line
            // numbers after it.
            i += (c == '\r' && i + 1 < buffer_.size() && buffer_[i + 1] == '\n') ? 2 : 1;
            start = i;
            endsWithBreak = true;
        } else {
            ++i;
            endsWithBreak = false;
        }
    }
    lines_.push_back({start, buffer_.size() - start});
    // "a\n" gives two rows, "a" and an empty one, and a limit of 1: the empty row after a final
    // break is left out of the limit.
    scalarRowLimit_ = endsWithBreak ? lines_.size() - 1 : lines_.size();
}

void YAMLParser::fail(std::string message, std::size_t row) const {
    // The row is clamped to the last one, since a caller may name a row past the end, and
    // prepareMarkers can leave no rows at all. Then one is added for the 1-based line.
    const std::size_t count = std::max<std::size_t>(rowCount(), 1);
    throw YAMLError{std::move(message), static_cast<std::int64_t>(std::min(row, count - 1)) + 1};
}

bool YAMLParser::isContentRow(std::size_t row) const noexcept {
    for (const char c : rowText(row)) {
        if (isBlank(c)) continue;
        // The first character that is not blank decides; a row holding only a comment is no
        // content.
        return c != '#';
    }
    return false;
}

bool YAMLParser::isBlankRow(std::size_t row) const noexcept {
    const std::string_view text = rowText(row);
    return std::all_of(text.begin(), text.end(), isBlank);
}

bool YAMLParser::isMarkerRow(std::size_t row) const noexcept {
    const std::string_view text = rowText(row);
    if (text.size() < 3 || (text.substr(0, 3) != "---" && text.substr(0, 3) != "...")) return false;
    // The marker must start the row and be followed by a blank or nothing, so "----" and "---x"
    // are ordinary text.
    return text.size() == 3 || isBlank(text[3]);
}

std::optional<std::size_t> YAMLParser::nextContentRow(std::size_t from) const noexcept {
    for (std::size_t row = from; row < rowCount(); ++row)
        if (isContentRow(row)) return row;
    return std::nullopt;
}

std::size_t YAMLParser::indentation(std::size_t row) const {
    const std::string_view text = rowText(row);
    std::size_t spaces = 0;
    while (spaces < text.size() && text[spaces] == ' ') ++spaces;
    // Only leading spaces count as indentation. The callers here pass rows found by
    // nextContentRow, so a row of nothing but tabs is skipped and not refused.
    if (spaces < text.size() && text[spaces] == '\t') fail("Tabs can't be used for indentation — use spaces", row);
    return spaces;
}

std::size_t YAMLParser::skipBlanks(std::size_t row, std::size_t column) const noexcept {
    const std::string_view text = rowText(row);
    while (column < text.size() && isBlank(text[column])) ++column;
    return column;
}

bool YAMLParser::restIsBlank(std::size_t row, std::size_t column) const noexcept {
    const std::string_view text = rowText(row);
    const std::size_t at = skipBlanks(row, column);
    if (at >= text.size()) return true;
    // A '#' starts a comment only at the row start or after a blank, so in "a"#b the rest is text
    // and not a comment.
    return text[at] == '#' && (at == 0 || isBlank(text[at - 1]));
}

bool YAMLParser::isSequenceDash(std::size_t row, std::size_t column) const noexcept {
    const std::string_view text = rowText(row);
    // "- a" and a bare "-" are sequence dashes; "-1" and "-a" are plain text.
    return column < text.size() && text[column] == '-' && (column + 1 == text.size() || isBlank(text[column + 1]));
}

// Replaces what stands before column with spaces, so a collection that starts mid-row looks like
// one on a row of its own. In "- name: x" the prefix becomes two spaces, and a following "  age:
// 3" lines up at indent 2. The caller must go on with the returned column, as the old one may no
// longer fit.
std::size_t YAMLParser::blankOut(std::size_t row, std::size_t column) {
    Row& line = lines_[row];
    const std::size_t characters = Unicode::scalarCount(rowText(row).substr(0, column));
    // A prefix with multi-byte characters shrinks to one space per character.
    line.start += column - characters;
    // With "- &é k: v" the prefix has six bytes but five characters: the row starts one byte
    // later, is one byte shorter, and 5 is returned.
    line.size -= column - characters;
    std::fill_n(buffer_.begin() + static_cast<std::ptrdiff_t>(line.start), characters, ' ');
    return characters;
}

// --- Documents

void YAMLParser::prepareMarkers() {
    bool seenStart = false;
    bool seenContent = false;
    for (std::size_t row = 0; row < rowCount(); ++row) {
        const std::string_view text = rowText(row);
        // Directives count only before the start marker and the first content; later a leading '%'
        // is left for the node readers.
        if (!seenStart && !seenContent && !text.empty() && text[0] == '%') {
            lines_[row].size = 0;  // a directive: the row stays, so line numbers do too
            continue;
        }
        if (isMarkerRow(row) && text[0] == '-') {
            if (seenStart || seenContent)
                fail("Multiple YAML documents ('---') aren't supported — convert one document at a time", row);
            seenStart = true;
            // The marker becomes three spaces, so content on its row survives: "--- a" reads as
            // "a" at indent 4.
            std::fill_n(buffer_.begin() + static_cast<std::ptrdiff_t>(lines_[row].start), 3, ' ');
            if (isContentRow(row)) seenContent = true;
            continue;
        }
        if (isMarkerRow(row)) {
            const auto next = nextContentRow(row + 1);
            if (!next) {
                // Nothing but blanks and comments follows the end marker, so the marker and the
                // rest are dropped. The scalar limit is lowered with them, or it would point past
                // the last row.
                lines_.resize(row);
                scalarRowLimit_ = std::min(scalarRowLimit_, lines_.size());
                return;
            }
            if (isMarkerRow(*next) && rowText(*next)[0] == '-')
                fail("Multiple YAML documents aren't supported — convert one document at a time", *next);
            fail("Content after the document end marker '...'", *next);
        }
        if (isContentRow(row)) seenContent = true;
    }
}

Expected<JSONValue, YAMLError> YAMLParser::parseDocument() {
    try {
        prepareMarkers();
        const auto first = nextContentRow(0);
        if (!first) return JSONValue::null();
        const std::size_t indent = indentation(*first);
        row_ = *first;
        // The parent indent of -1 lets a root at indent 0 count as deeper than its parent.
        JSONValue value = parseNode(*first, indent, -1, true, false);
        // The root reader stops at a row it cannot take, for example one indented less than the
        // first; content left there is an error and not silently lost.
        if (const auto rest = nextContentRow(row_)) fail("Unexpected content — check the indentation", *rest);
        return value;
    } catch (YAMLError& error) {
        // Both readers report failure by throwing; here the exception becomes the returned error,
        // and since parsing ends with it, depth_ and the budget need no repair.
        return Unexpected(std::move(error));
    }
}

// --- Nodes

JSONValue YAMLParser::parseNode(std::size_t row, std::size_t column, std::int64_t parentIndent, bool allowsKey,
                                bool allowsSequenceAtParent) {
    if (++depth_ > YAMLBudget::maxDepth) fail("Nesting too deep", row);
    column = skipBlanks(row, column);
    if (restIsBlank(row, column)) {
        JSONValue below = parseNodeBelow(row, parentIndent, allowsSequenceAtParent);
        --depth_;
        return below;
    }
    const std::int64_t nodesBefore = budget_.nodes;
    const std::int64_t bytesBefore = budget_.bytes;
    const std::int64_t deepestBefore = budget_.deepest;
    // Restarting at this depth lets the anchor's height be measured for this node alone; the old
    // value is merged back at the end.
    budget_.deepest = depth_;

    const std::string_view text = rowText(row);
    std::optional<std::string_view> anchorName;
    bool forcesString = false;
    // Tags and anchors may repeat and mix; the last anchor name wins, and a lone '!' forces a
    // string like !!str.
    while (column < text.size() && (text[column] == '&' || text[column] == '!')) {
        const std::size_t end = tokenEnd(text, column);
        const std::string_view token = text.substr(column + 1, end - column - 1);
        if (text[column] == '&') {
            if (token.empty()) fail("Anchor name missing after '&'", row);
            anchorName = token;
        } else if (token.empty() || token == "!str") {
            forcesString = true;
        } else if (!isAcceptedBlockTag(token)) {
            fail("Unsupported tag '!" + std::string(token) + "' — only core tags like !!str are supported", row);
        }
        column = skipBlanks(row, end);
    }
    // The name's bytes may move when the row is blanked out below.
    const std::optional<std::string> anchor = anchorName ? std::optional<std::string>(*anchorName) : std::nullopt;

    JSONValue value = restIsBlank(row, column) ? parseNodeBelow(row, parentIndent, allowsSequenceAtParent)
                                               : parseInline(row, column, parentIndent, allowsKey, forcesString);
    // The flag is read and cleared in one step. Left set, it would make the collection around the
    // alias look like an alias too and go uncounted.
    const bool fromAlias = std::exchange(lastWasAlias_, false);
    if (forcesString) value = forcedString(std::move(value));
    if (!fromAlias) {
        budget_.nodes += 1;
        budget_.bytes += YAMLBudget::cost(value);
    }
    if (anchor) {
        // Defined after the node is complete, so an alias inside it cannot find it and no cycle
        // can form. The differences include what aliases inside the node expanded to.
        budget_.define(*anchor, YAMLAnchor{value, budget_.deepest - depth_, budget_.nodes - nodesBefore,
                                           budget_.bytes - bytesBefore});
    }
    budget_.deepest = std::max(deepestBefore, budget_.deepest);
    --depth_;
    return value;
}

JSONValue YAMLParser::parseNodeBelow(std::size_t row, std::int64_t parentIndent, bool allowsSequenceAtParent) {
    const auto next = nextContentRow(row + 1);
    if (!next) {
        // Moving row_ past the last row tells the calling loops that nothing is left.
        row_ = rowCount();
        return JSONValue::null();
    }
    const std::size_t indent = indentation(*next);
    // The node must be indented deeper than its parent; it then starts a fresh row, so it may be a
    // mapping or a sequence.
    if (static_cast<std::int64_t>(indent) > parentIndent) {
        row_ = *next;
        return parseNode(*next, indent, parentIndent, true, false);
    }
    // Lets a mapping's value be a list at the key's own indent, as in "k:" followed by "- a".
    // Items of a sequence do not get this, since such a dash is their parent's next item.
    if (allowsSequenceAtParent && static_cast<std::int64_t>(indent) == parentIndent && isSequenceDash(*next, indent)) {
        row_ = *next;
        return parseSequence(indent);
    }
    // The next content belongs to an outer collection, so in "a:" followed by "b: 1" the value of
    // a is null and reading goes on at b.
    row_ = row + 1;
    return JSONValue::null();
}

JSONValue YAMLParser::parseInline(std::size_t row, std::size_t column, std::int64_t parentIndent, bool allowsKey,
                                  bool forcesString) {
    const std::string_view text = rowText(row);
    const char c = text[column];
    if (c == '"' || c == '\'') {
        // A quoted text may be a key, so this is tried before the string is read as a value.
        // allowsKey is false right after "key:", which is what refuses "a: b: c" further down.
        if (allowsKey && keySeparator(row, column)) {
            const std::size_t start = blankOut(row, column);
            row_ = row;
            return parseMapping(start);
        }
        Quoted quoted = parseQuoted(row, column);
        if (restIsBlank(quoted.endRow, quoted.endColumn)) {
            row_ = quoted.endRow + 1;
            return JSONValue::string(quoted.text);
        }
        // restIsBlank was false, so this column lies inside the row and can be indexed.
        const std::size_t next = skipBlanks(quoted.endRow, quoted.endColumn);
        if (rowText(quoted.endRow)[next] == ':')
            fail("A nested mapping can't start on the same line as its key — move it to the next line", quoted.endRow);
        fail("Unexpected text after the closing quote", quoted.endRow);
    }
    if (c == '*') return parseAlias(row, column, allowsKey);
    if (c == '|' || c == '>') return parseBlockScalar(row, column, parentIndent);
    if (c == '[' || c == '{') return parseFlowCollection(row, column);
    if (isSequenceDash(row, column)) {
        if (!allowsKey)
            fail("A sequence can't start on the same line as a mapping key — move '- …' to the next line", row);
        // "- - a" is a sequence within a sequence: the outer dash is blanked out and the inner one
        // is read at indent 2.
        const std::size_t start = blankOut(row, column);
        row_ = row;
        return parseSequence(start);
    }
    if (c == '?' && (column + 1 == text.size() || isBlank(text[column + 1])))
        fail("Explicit keys ('? ') aren't supported", row);
    if (keySeparator(row, column)) {
        if (!allowsKey)
            fail("Mapping values aren't allowed here — put the nested mapping on the next line, or quote the value",
                 row);
        const std::size_t start = blankOut(row, column);
        row_ = row;
        return parseMapping(start);
    }
    return parsePlain(row, column, parentIndent, forcesString);
}

// --- Keys

std::optional<std::size_t> YAMLParser::plainKeySeparator(std::string_view text, std::size_t column) const noexcept {
    for (std::size_t i = column; i < text.size(); ++i) {
        const char c = text[i];
        // A comment ends the search, so "a #b: c" has no key.
        if (c == '#' && i > column && isBlank(text[i - 1])) return std::nullopt;
        if (c == ':' && (i + 1 == text.size() || isBlank(text[i + 1]))) return i;
    }
    return std::nullopt;
}

std::optional<YAMLParser::Key> YAMLParser::keySeparator(std::size_t row, std::size_t column) const {
    const std::string_view text = rowText(row);
    if (column >= text.size()) return std::nullopt;
    const char c = text[column];
    if (c == '"' || c == '\'') {
        auto quoted = quotedOnRow(row, column);
        if (!quoted) return std::nullopt;
        const std::size_t at = skipBlanks(row, quoted->endColumn);
        if (at < text.size() && text[at] == ':' && (at + 1 == text.size() || isBlank(text[at + 1])))
            return Key{std::move(quoted->text), true, at + 1};
        return std::nullopt;
    }
    // Characters that open another kind of node cannot start a plain key. A dash is refused only
    // as a sequence dash, so "-1: x" has the key "-1".
    if (std::string_view("[{#&*!|>%@`").find(c) != std::string_view::npos || isSequenceDash(row, column))
        return std::nullopt;
    const auto colon = plainKeySeparator(text, column);
    if (!colon) return std::nullopt;
    std::size_t end = *colon;
    while (end > column && isBlank(text[end - 1])) --end;
    // The blanks before the colon are not part of the key, as in "a : 1". If nothing remains, as
    // in ": 1", there is no key.
    if (end == column) return std::nullopt;
    return Key{std::string(text.substr(column, end - column)), false, *colon + 1};
}

// --- Collections

namespace {

// Members in order of first appearance, found by their canonical keys: a
// scan while the mapping is small, a hash table once it is not.
class MemberIndex {
public:
    std::optional<std::size_t> find(const std::string& key) const {
        if (!table_.empty()) {
            const auto found = table_.find(key);
            return found == table_.end() ? std::nullopt : std::optional<std::size_t>(found->second);
        }
        for (std::size_t i = 0; i < keys_.size(); ++i)
            if (keys_[i] == key) return i;
        return std::nullopt;
    }
    // The caller must have checked with find that the key is new and must push one member for it,
    // so that an index position is also a position in members.
    void add(std::string key) {
        if (table_.empty() && keys_.size() < scanLimit) {
            keys_.push_back(std::move(key));
            return;
        }
        // The thirteenth key moves the first twelve into the table with their positions. keys_ is
        // not used after that, because the table is no longer empty.
        if (table_.empty())
            for (std::size_t i = 0; i < keys_.size(); ++i) table_.emplace(std::move(keys_[i]), i);
        table_.emplace(std::move(key), count());
    }
    std::size_t count() const noexcept { return table_.empty() ? keys_.size() : table_.size(); }

private:
    static constexpr std::size_t scanLimit = 12;
    std::vector<std::string> keys_;
    std::unordered_map<std::string, std::size_t> table_;
};

}  // namespace

JSONValue YAMLParser::parseMapping(std::size_t indent) {
    JSONValue::Members members;
    MemberIndex index;
    // Runs parallel to members: true while a value came from "<<" and may still be replaced by an
    // explicit key.
    std::vector<bool> merged;
    for (;;) {
        const auto row = nextContentRow(row_);
        if (!row) break;
        const std::size_t rowIndent = indentation(*row);
        // A shallower row belongs to an outer collection and ends this one; row_ still points at
        // or before it, so the caller finds it.
        if (rowIndent < indent) break;
        if (rowIndent > indent) fail("Unexpected indentation in mapping", *row);
        auto key = keySeparator(*row, indent);
        if (!key) {
            if (isSequenceDash(*row, indent)) fail("Expected 'key: value' here, found a sequence item '- '", *row);
            if (rowText(*row)[indent] == '?') fail("Explicit keys ('? ') aren't supported", *row);
            fail("Expected 'key: value'", *row);
        }
        row_ = *row;
        // The value may not start another mapping on this row, but a list at the key's own indent
        // is allowed below it.
        JSONValue value = parseNode(*row, key->after, static_cast<std::int64_t>(indent), false, true);
        // Only the unquoted form merges; a quoted "<<" is an ordinary key.
        if (!key->quoted && key->text == "<<") {
            const auto mergeFrom = [&](const JSONValue& source) {
                for (const JSONMember& member : source.members()) {
                    std::string canonical = YAMLBudget::canonicalName(member.key.view());
                    // Keys already present win, so a merge does not overwrite an explicit key, and
                    // in a list of mappings the earlier one has precedence.
                    if (index.find(canonical)) continue;
                    index.add(std::move(canonical));
                    members.push_back(member);
                    merged.push_back(true);
                }
            };
            if (value.isObject()) {
                mergeFrom(value);
            } else if (value.isArray()) {
                for (const JSONValue& element : value.elements())
                    if (!element.isObject()) fail("'<<' merges mappings only", *row);
                for (const JSONValue& element : value.elements()) mergeFrom(element);
            } else {
                fail("'<<' expects a mapping or a list of mappings (e.g. <<: *base)", *row);
            }
            continue;
        }
        std::string canonical = YAMLBudget::canonicalName(key->text);
        if (const auto position = index.find(canonical)) {
            // An explicit key replaces a merged value in place and keeps its position. Clearing
            // the flag makes a second explicit use a duplicate: "<<: {a: 1}", "a: 2" gives 2, and
            // another "a" fails.
            if (!merged[*position]) fail("Duplicate key '" + MessageQuote::excerpt(key->text) + "'", *row);
            members[*position].value = std::move(value);
            merged[*position] = false;
            continue;
        }
        index.add(std::move(canonical));
        members.push_back(JSONMember{JSONText(key->text), std::move(value)});
        merged.push_back(false);
    }
    return JSONValue::object(std::move(members));
}

JSONValue YAMLParser::parseSequence(std::size_t indent) {
    JSONValue::Elements items;
    for (;;) {
        const auto row = nextContentRow(row_);
        if (!row) break;
        const std::size_t rowIndent = indentation(*row);
        if (rowIndent < indent) break;
        if (rowIndent > indent) fail("Unexpected indentation in sequence", *row);
        // A row at the same indent without a dash ends the list without an error, which lets "k:",
        // "- a", "j: 1" go on with j in the mapping around it.
        if (!isSequenceDash(*row, indent)) break;
        row_ = *row;
        // Reading starts right after the dash, with the dash's column as parent indent, so content
        // below must be indented deeper than the dash. Keys are allowed, as in "- k: v".
        items.push_back(parseNode(*row, indent + 1, static_cast<std::int64_t>(indent), true, false));
    }
    return JSONValue::array(std::move(items));
}

JSONValue YAMLParser::parseAlias(std::size_t row, std::size_t column, bool allowsKey) {
    const std::string_view text = rowText(row);
    // The name runs to the next blank, so other punctuation belongs to it, unlike in the flow
    // reader.
    const std::size_t end = tokenEnd(text, column);
    const std::string name(text.substr(column + 1, end - column - 1));
    // The leading "*" does not count as an indicator here.
    if (allowsKey && plainKeySeparator(text, column + 1)) fail("Aliases as mapping keys aren't supported", row);
    const YAMLAnchor* anchor = budget_.anchor(name);
    if (!anchor)
        fail("Unknown alias '" + MessageQuote::excerpt("*" + name) + "' (anchors must be defined before use)", row);
    if (!restIsBlank(row, end)) fail("Unexpected text after alias '" + MessageQuote::excerpt("*" + name) + "'", row);
    // Charged at the alias's own depth and before the value is copied.
    if (const auto refusal = budget_.expand(*anchor, depth_)) fail(std::string(*refusal), row);
    row_ = row + 1;
    // Tells parseNode that expand has already counted this value.
    lastWasAlias_ = true;
    return anchor->value;
}

}  // namespace tinkerdesk
