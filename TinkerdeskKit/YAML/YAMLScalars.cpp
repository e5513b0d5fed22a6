// The block readers of plain, quoted, literal and folded scalars.

#include <algorithm>

#include "TinkerdeskKit/Platform/UTF8.h"
#include "TinkerdeskKit/YAML/YAMLEscapes.h"
#include "TinkerdeskKit/YAML/YAMLParser.h"
#include "TinkerdeskKit/YAML/YAMLTool.h"

namespace tinkerdesk {

namespace {

constexpr bool isBlank(char c) noexcept { return c == ' ' || c == '\t'; }

// Counts spaces and stops at the first other character, so a tab does not count as indentation:
// two spaces, a tab and "x" give 2.
std::size_t leadingSpaces(std::string_view text) noexcept {
    std::size_t n = 0;
    while (n < text.size() && text[n] == ' ') ++n;
    return n;
}

}  // namespace

// --- Plain

YAMLParser::PlainRow YAMLParser::plainText(std::string_view row, std::size_t column) noexcept {
    std::size_t end = row.size();
    bool comment = false;
    for (std::size_t i = column; i < row.size(); ++i) {
        // A "#" opens a comment after a space or tab, so "a #b" gives "a" with the comment flag
        // set, while "a#b" is kept whole. The byte before column is looked at too, so a "#"
        // standing first in the scalar also counts when a blank precedes it.
        if (row[i] == '#' && i > 0 && isBlank(row[i - 1])) {
            end = i;
            comment = true;
            break;
        }
    }
    while (end > column && isBlank(row[end - 1])) --end;
    // The text is a view into the row, not a copy. A column equal to the row's size gives empty
    // text, but a larger one would make substr throw inside a noexcept function.
    return {row.substr(column, end - column), comment};
}

JSONValue YAMLParser::parsePlain(std::size_t row, std::size_t column, std::int64_t parentIndent, bool forcesString) {
    const PlainRow first = plainText(rowText(row), column);
    std::size_t last = row;
    std::string joined;
    bool multiRow = false;
    // A comment ends a plain scalar, so a first row that has one is the whole scalar and no later
    // row is looked at.
    if (!first.endsInComment) {
        std::size_t next = row + 1;
        for (;;) {
            std::size_t blanks = 0;
            while (next < rowCount() && isBlankRow(next)) {
                ++blanks;
                ++next;
            }
            if (next >= rowCount()) break;
            const std::string_view text = rowText(next);
            const std::size_t lead = leadingSpaces(text);
            // A continuation row must be indented deeper than the parent and must not be a
            // comment, a "key:" row or a marker. The comparison is signed so that a parentIndent
            // of -1 lets rows at column 0 continue the scalar.
            if (static_cast<std::int64_t>(lead) <= parentIndent || text[lead] == '#' || keySeparator(next, lead) ||
                isMarkerRow(next))
                break;
            if (!multiRow) {
                joined.assign(first.text);
                multiRow = true;
            }
            // One line break folds into a space and each blank row between gives a line break:
            // "a", "b" becomes "a b", while "a", a blank row, "b" becomes "a\nb".
            if (blanks == 0) joined += ' ';
            else joined.append(blanks, '\n');
            const PlainRow more = plainText(text, lead);
            joined += more.text;
            last = next++;
            if (more.endsInComment) break;
        }
    }
    // Counts from the last row that gave text, so blank rows skipped while looking for a
    // continuation are left for the caller.
    row_ = last + 1;
    // Text joined from several rows is a string whatever it spells: "1" followed by "2" gives the
    // string "1 2", whereas a lone "1" goes through resolvePlain and becomes a number.
    if (multiRow) return JSONValue::string(joined);
    if (forcesString) return JSONValue::string(first.text);
    return YAMLTool::resolvePlain(first.text);
}

// --- Quoted

YAMLParser::Quoted YAMLParser::parseQuoted(std::size_t row, std::size_t column) const {
    // The dereference holds because readQuoted returns nullopt only when sameRowOnly is true; with
    // false it either returns a value or leaves through fail.
    return *readQuoted(row, column, false);
}

std::optional<YAMLParser::Quoted> YAMLParser::quotedOnRow(std::size_t row, std::size_t column) const {
    return readQuoted(row, column, true);
}

// Reads from the opening quote at column and does not move row_, so callers must take the end
// position from the result. With sameRowOnly it serves as a probe: a bad escape or a missing
// closing quote gives nullopt instead of an error.
std::optional<YAMLParser::Quoted> YAMLParser::readQuoted(std::size_t row, std::size_t column, bool sameRowOnly) const {
    const char quote = rowText(row)[column];
    const std::size_t openRow = row;
    std::string text;
    std::size_t current = row;
    std::size_t i = column + 1;
    for (;;) {
        const std::string_view line = rowText(current);
        // Marks how much of text survives when the row ends without a closing quote: literal
        // trailing blanks are cut, but a blank written as an escape stays because kept is moved
        // past it.
        std::size_t kept = text.size();  // after the last character that is not a space or tab
        bool escapedBreak = false;
        while (i < line.size()) {
            const char c = line[i];
            if (quote == '\'') {
                if (c == '\'') {
                    // A doubled quote must be tested before the closing one: 'it''s' reads as
                    // "it's". No backslash handling applies inside single quotes.
                    if (i + 1 < line.size() && line[i + 1] == '\'') {
                        text += '\'';
                        i += 2;
                        kept = text.size();
                        continue;
                    }
                    return Quoted{std::move(text), current, i + 1};
                }
            } else if (c == '"') {
                return Quoted{std::move(text), current, i + 1};
            } else if (c == '\\') {
                // A backslash as the last byte of the row escapes the line break, so the next row
                // is joined without a space and blanks before the backslash are kept.
                if (i + 1 == line.size()) {
                    escapedBreak = true;
                    ++i;
                    break;
                }
                const char letter = line[i + 1];
                if (const auto single = YAMLEscapes::single(letter)) {
                    Unicode::appendUTF8(text, *single);
                    i += 2;
                } else if (const int digits = YAMLEscapes::hexDigits(letter)) {
                    const auto value = YAMLEscapes::hexValue(line, i + 2, digits);
                    if (!value) {
                        if (sameRowOnly) return std::nullopt;
                        fail(YAMLEscapes::hexMessage(letter), current);
                    }
                    Unicode::appendUTF8(text, *value);
                    i += 2 + static_cast<std::size_t>(digits);
                } else {
                    if (sameRowOnly) return std::nullopt;
                    fail("Invalid escape '\\" + Unicode::scalarText(line, i + 1) + "' in double-quoted string",
                         current);
                }
                kept = text.size();
                continue;
            }
            text += c;
            ++i;
            if (!isBlank(c)) kept = text.size();
        }
        if (sameRowOnly) return std::nullopt;
        if (!escapedBreak) text.resize(kept);
        std::size_t next = current + 1;
        std::size_t blanks = 0;
        while (next < rowCount() && isBlankRow(next)) {
            ++blanks;
            ++next;
        }
        if (next >= rowCount() || isMarkerRow(next)) fail("Unterminated quoted string", openRow);
        // Without an escape, "a" and "b" on adjacent rows give "a b", and one blank row between
        // them gives "a\nb". With an escaped break the result is "ab", plus one line break for
        // each blank row.
        if (escapedBreak || blanks > 0) text.append(blanks, '\n');
        else text += ' ';
        current = next;
        i = skipBlanks(current, 0);
    }
}

// --- Block scalars

JSONValue YAMLParser::parseBlockScalar(std::size_t row, std::size_t column, std::int64_t parentIndent) {
    const std::string_view header = rowText(row);
    const bool literal = header[column] == '|';
    enum class Chomping { clip, strip, keep } chomping = Chomping::clip;
    bool seenChomping = false;
    int indicator = 0;
    std::size_t i = column + 1;
    while (i < header.size()) {
        const char c = header[i];
        // The chomping sign and the digit may come in either order, each at most once. In "|12"
        // the loop stops at the second digit, which the check below then refuses; "0" is refused
        // the same way.
        if ((c == '-' || c == '+') && !seenChomping) {
            chomping = c == '-' ? Chomping::strip : Chomping::keep;
            seenChomping = true;
        } else if (c >= '1' && c <= '9' && indicator == 0) {
            indicator = c - '0';
        } else {
            break;
        }
        ++i;
    }
    if ((i < header.size() && !isBlank(header[i])) || !restIsBlank(row, i))
        fail("Invalid block scalar header — expected |, >, optionally followed by -, + or an indentation digit", row);

    const std::size_t limit = std::min(scalarRowLimit_, rowCount());
    std::size_t contentIndent;
    if (indicator > 0) {
        // The digit counts from the parent's indentation, with a negative parent taken as 0: a
        // parent at 2 and the digit 2 put the content at column 4.
        contentIndent = static_cast<std::size_t>(std::max<std::int64_t>(parentIndent, 0) + indicator);
    } else {
        // Without a digit the first row that is not blank sets the indentation, but never less
        // than one past the parent. If that row is not deep enough, the minimum stands and the
        // loop below stops there, giving an empty scalar.
        contentIndent = static_cast<std::size_t>(parentIndent + 1);
        for (std::size_t r = row + 1; r < limit; ++r) {
            if (isBlankRow(r)) continue;
            contentIndent = std::max(contentIndent, leadingSpaces(rowText(r)));
            break;
        }
    }

    std::vector<std::string_view> rows;
    std::size_t r = row + 1;
    for (; r < limit; ++r) {
        const std::string_view text = rowText(r);
        // Tested before the indentation, because a blank row shorter than the content indentation
        // must not end the scalar. Blanks beyond that indentation are kept as content.
        if (isBlankRow(r)) {
            rows.push_back(text.size() > contentIndent ? text.substr(contentIndent) : std::string_view());
            continue;
        }
        if (leadingSpaces(text) < contentIndent || isMarkerRow(r)) break;
        rows.push_back(text.substr(contentIndent));
    }
    row_ = r;

    std::size_t trailing = 0;
    // Moves the blank rows at the end into a count, so chomping alone decides about them and a
    // last row left in rows holds visible text.
    while (!rows.empty() && std::all_of(rows.back().begin(), rows.back().end(), isBlank)) {
        rows.pop_back();
        ++trailing;
    }
    std::string text;
    if (rows.empty()) {
        if (chomping == Chomping::keep) text.append(trailing, '\n');
        return JSONValue::string(text);
    }
    if (literal) {
        for (std::size_t k = 0; k < rows.size(); ++k) {
            if (k > 0) text += '\n';
            text += rows[k];
        }
    } else {
        text = fold(rows);
    }
    if (chomping == Chomping::clip) text += '\n';
    // One break ends the last text row and each trailing blank row adds another: "a" with two
    // blank rows after it gives "a" and three breaks. Strip adds none, clip exactly one.
    if (chomping == Chomping::keep) text.append(trailing + 1, '\n');
    return JSONValue::string(text);
}

// Joins the rows of a folded scalar, without a final break. Trailing empty rows would be dropped
// here, which is why the caller counts and removes them first.
std::string YAMLParser::fold(const std::vector<std::string_view>& rows) {
    std::string out;
    std::size_t k = 0;
    while (k < rows.size() && rows[k].empty()) {
        out += '\n';
        ++k;
    }
    const auto moreIndented = [](std::string_view row) { return !row.empty() && isBlank(row[0]); };
    std::string_view previous;
    bool any = false;
    std::size_t empties = 0;
    for (; k < rows.size(); ++k) {
        if (rows[k].empty()) {
            ++empties;
            continue;
        }
        if (any) {
            // Rows starting with a blank keep the breaks around them: "a", "  b", "c" becomes "a\n
            // b\nc". Between ordinary rows a single break becomes a space, and n empty rows become
            // n breaks.
            if (moreIndented(previous) || moreIndented(rows[k])) out.append(empties + 1, '\n');
            else if (empties == 0) out += ' ';
            else out.append(empties, '\n');
        }
        out += rows[k];
        previous = rows[k];
        any = true;
        empties = 0;
    }
    return out;
}

}  // namespace tinkerdesk
