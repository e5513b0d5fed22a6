/*
 * Reads one flow collection in two passes. YAMLParser::parseFlowCollection walks the rows from the
 * opening bracket to the one that closes it, tracking quotes and depth, and copies that stretch
 * into one string without its comments. A YAMLFlowParser then reads the string by recursive
 * descent: parseValue takes anchors and tags and picks the reader for a scalar, alias, sequence or
 * mapping, and the two collection readers call it again for their entries. The budget is shared
 * with the block reader by reference, and errors leave as a thrown YAMLError.
 */
#include "TinkerdeskKit/YAML/YAMLFlowParser.h"

#include <algorithm>
#include <optional>
#include <unordered_set>
#include <utility>

#include "TinkerdeskKit/Platform/UTF8.h"
#include "TinkerdeskKit/YAML/YAMLError.h"
#include "TinkerdeskKit/YAML/YAMLEscapes.h"
#include "TinkerdeskKit/YAML/YAMLParser.h"
#include "TinkerdeskKit/YAML/YAMLTool.h"
#include "TinkerdeskKit/Support/MessageQuote.h"

namespace tinkerdesk {

namespace {

constexpr bool isBlank(char c) noexcept { return c == ' ' || c == '\t'; }
// A line break counts as space because the rows of the collection are joined by '\n'.
constexpr bool isFlowSpace(char c) noexcept { return c == ' ' || c == '\t' || c == '\n'; }
constexpr bool isFlowIndicator(char c) noexcept { return c == ',' || c == '[' || c == ']' || c == '{' || c == '}'; }

// The tag comes without its first '!', so !!int is compared as "!int". An accepted tag does not
// convert the value: !!int "5" still gives the string 5.
bool isAcceptedFlowTag(std::string_view tag) noexcept {
    return tag == "!int" || tag == "!float" || tag == "!bool" || tag == "!null" || tag == "!map" || tag == "!seq";
}

// Unicode space separators (general category Zs) besides the ASCII space.
bool isSpaceSeparator(char32_t c) noexcept {
    return c == U' ' || c == U'\t' || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x202F ||
           c == 0x205F || c == 0x3000;
}

std::string_view trimSpaceSeparators(std::string_view text) noexcept {
    while (!text.empty()) {
        const auto first = Unicode::decodeScalar(text, 0);
        if (!isSpaceSeparator(first.scalar)) break;
        text.remove_prefix(first.length);
    }
    while (!text.empty()) {
        // Steps back over continuation bytes to the lead byte, so a multi-byte space such as
        // U+00A0 (C2 A0) goes as a whole and no half character is left behind.
        std::size_t start = text.size() - 1;
        while (start > 0 && Unicode::isContinuation(static_cast<unsigned char>(text[start]))) --start;
        const auto last = Unicode::decodeScalar(text, start);
        if (!isSpaceSeparator(last.scalar)) break;
        text.remove_suffix(text.size() - start);
    }
    return text;
}

}  // namespace

// --- Cutting the collection out of the rows

JSONValue YAMLParser::parseFlowCollection(std::size_t row, std::size_t column) {
    std::string collected;
    const char opener = rowText(row)[column];
    // Square and curly brackets share this counter, so [a} is cut out as if it were complete;
    // parseSequence then refuses the '}' where it expects ',' or ']'.
    int depth = 0;
    char quote = 0;
    char lastSolid = 0;  // the last collected character that is not a space, tab or line break
    std::size_t current = row;
    std::size_t i = column;
    std::optional<std::size_t> endRow;
    std::size_t endColumn = 0;
    while (!endRow) {
        const std::string_view line = rowText(current);
        while (i < line.size()) {
            const char c = line[i];
            if (quote == '"') {
                // A backslash is copied together with the character after it, so \" does not close
                // the string. At the end of a row it is copied alone, and the '\n' added below
                // turns it into the escaped line break that parseQuoted knows.
                if (c == '\\' && i + 1 < line.size()) {
                    collected += c;
                    collected += line[i + 1];
                    i += 2;
                    lastSolid = line[i - 1];
                    continue;
                }
                if (c == '"') quote = 0;
            } else if (quote == '\'') {
                if (c == '\'' && i + 1 < line.size() && line[i + 1] == '\'') {
                    collected += "''";
                    i += 2;
                    lastSolid = '\'';
                    continue;
                }
                if (c == '\'') quote = 0;
            } else {
                if (c == '#' && (i == 0 || isBlank(line[i - 1]))) break;  // a comment: the rest of the row
                // A quote mark opens a string only when the last solid character is an opening
                // bracket, a comma or a colon. In [it's, b] the apostrophe follows a letter, so
                // the comma and the bracket after it keep their meaning.
                if ((c == '"' || c == '\'') &&
                    (lastSolid == 0 || lastSolid == '[' || lastSolid == '{' || lastSolid == ',' || lastSolid == ':'))
                    quote = c;
                if (c == '[' || c == '{') ++depth;
                if (c == ']' || c == '}') {
                    if (depth == 1) {
                        collected += c;
                        endRow = current;
                        endColumn = i + 1;
                        break;
                    }
                    --depth;
                }
            }
            collected += c;
            if (!isBlank(c)) lastSolid = c;
            ++i;
        }
        if (endRow) break;
        // The collection may not run past the last row or a document marker, not even inside
        // quotes. The error points at the row where the collection starts, since that is where the
        // closer is missing from.
        if (current + 1 >= rowCount() || isMarkerRow(current + 1)) {
            if (quote != 0) fail("Unterminated quoted string in flow collection", row);
            const std::string closer = opener == '[' ? "]" : "}";
            fail(std::string("Unclosed '") + opener + "' — missing '" + closer + "'", row);
        }
        // One break per row, also after a dropped comment, keeps the string's line count in step
        // with the document; failAt depends on it.
        collected += '\n';
        ++current;
        i = 0;
    }

    // The flow reader gets its own copy of the depth but the same budget, so nesting goes on from
    // the block level and anchors defined on either side are visible to the other.
    YAMLFlowParser flow(std::move(collected), row, budget_, depth_);
    JSONValue value = flow.parseDocument();
    // A comment may follow the closer if a blank comes before it, as in "[a] # note"; other text
    // is refused. After that row_ moves past the closer's row, where the block reader goes on.
    if (!restIsBlank(*endRow, endColumn)) fail("Unexpected text after the flow collection", *endRow);
    row_ = *endRow + 1;
    return value;
}

// --- Flow values

YAMLFlowParser::YAMLFlowParser(std::string text, std::size_t baseRow, YAMLBudget& budget, int depth)
    : s_(std::move(text)), baseRow_(baseRow), budget_(budget), depth_(depth) {}

void YAMLFlowParser::failAt(std::string message, std::size_t position) const {
    const std::size_t end = std::min(position, s_.size());
    const auto breaks = std::count(s_.begin(), s_.begin() + static_cast<std::ptrdiff_t>(end), '\n');
    throw YAMLError{std::move(message), static_cast<std::int64_t>(baseRow_) + breaks + 1};
}

void YAMLFlowParser::skipSpace() noexcept {
    while (!atEnd() && isFlowSpace(peek())) ++i_;
}

JSONValue YAMLFlowParser::parseDocument() {
    JSONValue value = parseValue();
    skipSpace();
    if (!atEnd()) fail("Unexpected '" + MessageQuote::excerpt(Unicode::scalarText(s_, i_)) + "' after flow collection");
    return value;
}

// Reads one value and leaves i_ just after it. Trailing space is left to the caller. Depth goes
// down again only on the normal return; a failure throws and abandons the whole parse.
JSONValue YAMLFlowParser::parseValue() {
    if (++depth_ > YAMLBudget::maxDepth) fail("Nesting too deep");
    skipSpace();
    if (atEnd()) fail("Unexpected end of flow collection");
    // The counters are noted first so that the differences at the end give this value's own share.
    // deepest restarts at this depth to measure the subtree alone: for [[1]] at depth 5 the number
    // sits at 7, so the height is 2 and the node count 3.
    const std::int64_t nodesBefore = budget_.nodes;
    const std::int64_t bytesBefore = budget_.bytes;
    const std::int64_t deepestBefore = budget_.deepest;
    budget_.deepest = depth_;

    // A flow indicator ends a name as well as space does, so in [&a, *b] the names are "a" and "b"
    // without the comma or the bracket.
    const auto tokenEnd = [&] {
        std::size_t end = i_;
        while (end < s_.size() && !isFlowSpace(s_[end]) && !isFlowIndicator(s_[end])) ++end;
        return end;
    };
    std::optional<std::string> anchor;
    bool forcesString = false;
    // Anchors and tags may come in either order and repeat; the last anchor name wins. A lone '!'
    // leaves an empty token and forces a string just as !!str does.
    while (!atEnd() && (peek() == '&' || peek() == '!')) {
        const std::size_t end = tokenEnd();
        const std::string token = s_.substr(i_ + 1, end - i_ - 1);
        if (peek() == '&') {
            if (token.empty()) fail("Anchor name missing after '&'");
            anchor = token;
        } else if (token.empty() || token == "!str") {
            forcesString = true;
        } else if (!isAcceptedFlowTag(token)) {
            fail("Unsupported tag '!" + token + "'");
        }
        i_ = end;
        skipSpace();
    }

    JSONValue value;
    bool fromAlias = false;
    if (atEnd() || peek() == ',' || peek() == ']' || peek() == '}') {
        // An anchor or a string tag with nothing after it still makes an entry, as in [&a , b].
        // With neither of them, a separator or closer in this place means that the value is
        // missing.
        if (!anchor && !forcesString) {
            if (atEnd()) fail("Unexpected end of flow collection");
            fail("Unexpected '" + MessageQuote::excerpt(std::string(1, peek())) + "'");
        }
    } else if (peek() == '"' || peek() == '\'') {
        value = JSONValue::string(parseQuoted());
    } else if (peek() == '*') {
        const std::size_t start = i_;
        const std::size_t end = tokenEnd();
        const std::string name = s_.substr(start + 1, end - start - 1);
        const YAMLAnchor* found = budget_.anchor(name);
        if (!found) fail("Unknown alias '" + MessageQuote::excerpt("*" + name) + "'");
        // The expansion is charged before the value is copied, so a refused alias costs no copy.
        if (const auto refusal = budget_.expand(*found, depth_)) fail(std::string(*refusal));
        value = found->value;
        fromAlias = true;
        i_ = end;
    } else if (peek() == '[') {
        ++i_;
        value = parseSequence();
    } else if (peek() == '{') {
        ++i_;
        value = parseMapping();
    } else {
        const std::string text = parsePlain();
        // With a forced string the text does not go through resolvePlain, so it keeps the spelling
        // it was written with.
        value = forcesString ? JSONValue::string(text) : YAMLTool::resolvePlain(text);
    }
    // A forced plain scalar is already a string here. The conversion matters for an alias: if a
    // holds 5, !!str *a gives "5".
    if (forcesString) {
        if (const auto b = value.boolValue()) value = JSONValue::string(*b ? "true" : "false");
        else if (value.isNumber()) value = JSONValue::string(value.text());
    }
    // expand has already added an alias's nodes and bytes; counting them again here would charge
    // it twice.
    if (!fromAlias) {
        budget_.nodes += 1;
        budget_.bytes += YAMLBudget::cost(value);
    }
    // The anchor is defined after its value is complete, so [*a] inside &a cannot refer to itself
    // and no cycle can arise.
    if (anchor) {
        budget_.define(*anchor, YAMLAnchor{value, budget_.deepest - depth_, budget_.nodes - nodesBefore,
                                           budget_.bytes - bytesBefore});
    }
    // The enclosing value needs the deepest level of its whole subtree, so the level noted on
    // entry is merged back in.
    budget_.deepest = std::max(deepestBefore, budget_.deepest);
    --depth_;
    return value;
}

// JSON keys are text, so a scalar key is turned into its word or number text. As a result {true:
// 1, "true": 2} has a duplicate key.
std::string YAMLFlowParser::keyText(const JSONValue& key) const {
    switch (key.kind()) {
    case JSONValueKind::object:
    case JSONValueKind::array: fail("Collections as mapping keys aren't supported");
    case JSONValueKind::boolean: return *key.boolValue() ? "true" : "false";
    case JSONValueKind::null: return "null";
    default: return std::string(key.text());
    }
}

JSONValue YAMLFlowParser::parseSequence() {
    JSONValue::Elements items;
    for (;;) {
        skipSpace();
        if (atEnd()) fail("Unclosed '['");
        // Reached for an empty sequence and after a trailing comma alike, so [a, ] has one item. A
        // second comma in a row falls to the check below.
        if (peek() == ']') {
            ++i_;
            break;
        }
        if (peek() == ',') fail("Unexpected ','");
        JSONValue item = parseValue();
        skipSpace();
        // A colon after an item makes it a mapping with one pair: [a: 1, b] gives [{"a": 1}, "b"],
        // and [a: ] gives a null value.
        if (!atEnd() && peek() == ':') {
            ++i_;
            skipSpace();
            JSONValue value = (!atEnd() && (peek() == ',' || peek() == ']')) ? JSONValue::null() : parseValue();
            skipSpace();
            JSONValue::Members pair;
            pair.push_back(JSONMember{JSONText(keyText(item)), std::move(value)});
            item = JSONValue::object(std::move(pair));
        }
        items.push_back(std::move(item));
        if (atEnd()) fail("Unclosed '['");
        if (peek() == ',') {
            ++i_;
            continue;
        }
        if (peek() == ']') {
            ++i_;
            break;
        }
        fail("Expected ',' or ']' in flow sequence");
    }
    return JSONValue::array(std::move(items));
}

JSONValue YAMLFlowParser::parseMapping() {
    JSONValue::Members members;
    std::unordered_set<std::string> seen;
    for (;;) {
        skipSpace();
        if (atEnd()) fail("Unclosed '{'");
        if (peek() == '?' && i_ + 1 < s_.size() && s_[i_ + 1] == ' ') fail("Explicit keys ('? ') aren't supported");
        if (peek() == ',') fail("Unexpected ','");
        if (peek() == '}') {
            ++i_;
            break;
        }
        std::string key = keyText(parseValue());
        skipSpace();
        JSONValue value;
        if (!atEnd() && peek() == ':') {
            ++i_;
            skipSpace();
            // A key may stand without a value, or without its colon too, as in {a, b: 1}; value
            // then stays as it was constructed.
            if (!atEnd() && peek() != ',' && peek() != '}') value = parseValue();
            skipSpace();
        }
        // Keys are compared in canonical form but stored as written, so two Unicode spellings of
        // the same name collide.
        if (!seen.insert(YAMLBudget::canonicalName(key)).second)
            fail("Duplicate key '" + MessageQuote::excerpt(key) + "'");
        members.push_back(JSONMember{JSONText(key), std::move(value)});
        if (atEnd()) fail("Unclosed '{'");
        if (peek() == ',') {
            ++i_;
            continue;
        }
        if (peek() == '}') {
            ++i_;
            break;
        }
        fail("Expected ',' or '}' in flow mapping");
    }
    return JSONValue::object(std::move(members));
}

std::string YAMLFlowParser::parsePlain() {
    const std::size_t start = i_;
    while (!atEnd()) {
        const char c = peek();
        if (isFlowIndicator(c)) break;
        if (c == ':') {
            const std::size_t next = i_ + 1;
            if (next >= s_.size() || isFlowSpace(s_[next]) || isFlowIndicator(s_[next])) break;
        }
        ++i_;
    }
    std::string text = s_.substr(start, i_ - start);
    const bool hadBreak = text.find('\n') != std::string::npos;
    std::replace(text.begin(), text.end(), '\n', ' ');
    std::string trimmed(trimSpaceSeparators(text));
    // Runs of spaces shrink only in text that spanned rows: "a", a break and "  b" become "a b",
    // while "a  b" on one row keeps both spaces.
    if (hadBreak) {
        std::string squeezed;
        squeezed.reserve(trimmed.size());
        for (const char c : trimmed)
            if (!(c == ' ' && !squeezed.empty() && squeezed.back() == ' ')) squeezed += c;
        trimmed = std::move(squeezed);
    }
    if (trimmed.empty()) failAt("Expected a value", start);
    return trimmed;
}

std::string YAMLFlowParser::parseQuoted() {
    const std::size_t open = i_;
    const char quote = s_[i_++];
    std::string text;
    // Trimming before a break stops here, so spaces kept by an escaped break, or added by folding,
    // are not eaten by the next one.
    std::size_t rowStart = 0;  // where the current row's text begins
    for (;;) {
        if (atEnd()) failAt("Unterminated quoted string", open);
        const char c = peek();
        if (c == '\n') {
            // Spaces and tabs before a break go, escaped ones too.
            while (text.size() > rowStart && isBlank(text.back())) text.pop_back();
            std::size_t breaks = 0;
            while (!atEnd() && isFlowSpace(peek())) {
                if (peek() == '\n') ++breaks;
                ++i_;
            }
            // A single break folds to a space; more give one line break fewer than were read, so
            // one empty row between two words yields one '\n'.
            if (breaks == 1) text += ' ';
            else text.append(breaks - 1, '\n');
            rowStart = text.size();
            continue;
        }
        if (quote == '\'') {
            if (c == '\'') {
                if (i_ + 1 < s_.size() && s_[i_ + 1] == '\'') {
                    text += '\'';
                    i_ += 2;
                    continue;
                }
                ++i_;
                return text;
            }
        } else if (c == '"') {
            ++i_;
            return text;
        } else if (c == '\\') {
            if (i_ + 1 >= s_.size()) failAt("Unterminated quoted string", open);
            const char letter = s_[i_ + 1];
            // Handled before the escape tables, which do not know a line break. The two rows join
            // with nothing between them, and blanks before the backslash stay.
            if (letter == '\n') {
                i_ += 2;
                while (!atEnd() && isBlank(peek())) ++i_;
                rowStart = text.size();
                continue;
            }
            if (const auto single = YAMLEscapes::single(letter)) {
                Unicode::appendUTF8(text, *single);
                i_ += 2;
            } else if (const int digits = YAMLEscapes::hexDigits(letter)) {
                // hexValue checks the length itself, so an escape cut short by the end of the text
                // fails like a bad digit. \x41 takes four characters and appends "A".
                const auto value = YAMLEscapes::hexValue(s_, i_ + 2, digits);
                if (!value) fail(YAMLEscapes::hexMessage(letter));
                Unicode::appendUTF8(text, *value);
                i_ += 2 + static_cast<std::size_t>(digits);
            } else {
                fail("Invalid escape '\\" + Unicode::scalarText(s_, i_ + 1) + "' in double-quoted string");
            }
            continue;
        }
        text += c;
        ++i_;
    }
}

}  // namespace tinkerdesk
