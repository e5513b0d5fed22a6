/*
 * Wraps text to a width, joins wrapped lines back into paragraphs, and reads and writes the
 * options for both as JSON. Both directions split the input into lines, gather consecutive
 * non-blank ones into a paragraph, and close it at a blank line or a list marker. Wrapping hands
 * each group of lines to one routine that refills it word by word, while unwrapping first removes
 * a line prefix and then grows the paragraph as a string. Finished lines pass through a shared
 * collector that restores the line breaks, so it must receive them in output order.
 */
#include "TinkerdeskKit/Text/TextWrap.h"

#include <charconv>
#include <vector>

#include "TinkerdeskKit/Platform/Numbers.h"
#include "TinkerdeskKit/Platform/Unicode.h"
#include "TinkerdeskKit/TextPack/TextPackShared.h"

namespace tinkerdesk {

// ---------------------------------------------------------------------------
// Coding

JSONValue TextWrapOptions::toJSON() const {
    // The member names must stay the same as those fromJSON looks up, since it refuses an object
    // that lacks one of the seven.
    JSONValue::Members members;
    members.push_back({"mode", JSONValue::string(rawValue(mode))});
    members.push_back({"width", JSONValue::number(width)});
    members.push_back({"prefix", JSONValue::string(prefix)});
    members.push_back({"indent", JSONValue::number(indent)});
    members.push_back({"reflow", JSONValue::boolean(reflow)});
    members.push_back({"breakLongWords", JSONValue::boolean(breakLongWords)});
    members.push_back({"stripPrefix", JSONValue::boolean(stripPrefix)});
    return JSONValue::object(std::move(members));
}

namespace {

// A JSON number that is a whole value in the signed 64-bit range ("72",
// "72.0", "7.2e1"); fractions and out-of-range values are not integers.
std::optional<std::int64_t> integerOf(const JSONValue* value) {
    if (!value) return std::nullopt;
    const auto text = value->numberText();
    if (!text) return std::nullopt;
    std::int64_t integer = 0;
    // Plain integers are read directly because a double would lose digits above 2^53:
    // 9007199254740993 would come back as 9007199254740992. Text such as "72.0" stops at the
    // point, fails the end test and goes on to the double route.
    const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), integer);
    if (error == std::errc() && end == text->data() + text->size()) return integer;
    const auto number = Numbers::parseDouble(*text);
    // The self-comparison catches NaN. The range test has to come before the cast, which is
    // undefined for a double outside the 64-bit range; the upper bound is 2^63 itself and
    // therefore excluded, while -2^63 fits.
    if (!number || *number != *number || *number < -9.2233720368547758e18 || *number >= 9.2233720368547758e18)
        return std::nullopt;
    const auto whole = static_cast<std::int64_t>(*number);
    // Casting drops a fraction, so 72.5 becomes 72, no longer compares equal and is refused.
    if (static_cast<double>(whole) != *number) return std::nullopt;
    return whole;
}

std::optional<bool> boolOf(const JSONValue* value) {
    if (!value) return std::nullopt;
    return value->boolValue();
}

std::optional<std::string_view> stringOf(const JSONValue* value) {
    if (!value) return std::nullopt;
    return value->stringValue();
}

}  // namespace

// Takes all or nothing: a missing member, an unknown mode or a fractional width gives no options
// instead of falling back to defaults. Width and indent are not range-checked here; wrap limits
// them when it uses them.
std::optional<TextWrapOptions> TextWrapOptions::fromJSON(const JSONValue& value) {
    if (!value.isObject()) return std::nullopt;
    const auto modeText = stringOf(value.find("mode"));
    const auto mode = modeText ? textWrapModeFromRawValue(*modeText) : std::nullopt;
    const auto width = integerOf(value.find("width"));
    const auto prefix = stringOf(value.find("prefix"));
    const auto indent = integerOf(value.find("indent"));
    const auto reflow = boolOf(value.find("reflow"));
    const auto breakLongWords = boolOf(value.find("breakLongWords"));
    const auto stripPrefix = boolOf(value.find("stripPrefix"));
    if (!mode || !width || !prefix || !indent || !reflow || !breakLongWords || !stripPrefix) return std::nullopt;
    TextWrapOptions options;
    options.mode = *mode;
    options.width = *width;
    options.prefix = std::string(*prefix);
    options.indent = *indent;
    options.reflow = *reflow;
    options.breakLongWords = *breakLongWords;
    options.stripPrefix = *stripPrefix;
    return options;
}

// ---------------------------------------------------------------------------
// Character-level helpers. Lengths and positions are grapheme clusters; a
// space or tab with a combining mark on it is not a blank.

namespace {

using Characters = std::vector<std::string_view>;

bool isBlankCharacter(std::string_view c) { return c == " " || c == "\t"; }

// ASCII text takes its byte count directly, which spares the cluster walk for each word that is
// measured.
std::int64_t lengthOf(std::string_view text) {
    return static_cast<std::int64_t>(Unicode::isASCII(text) ? text.size() : Unicode::characterCount(text));
}

// Bytes of the run of spaces and tabs that starts the line.
std::size_t indentationBytes(std::string_view line) {
    std::size_t end = 0;
    Unicode::forEachCharacter(line, [&](std::string_view c, std::size_t offset) {
        if (!isBlankCharacter(c)) return false;
        end = offset + c.size();
        return true;
    });
    return end;
}

// The end moves forward only at a non-blank character, so blanks inside the text stay and a text
// of blanks alone gives an empty view.
std::string_view withoutTrailingBlanks(std::string_view text) {
    std::size_t end = 0;
    Unicode::forEachCharacter(text, [&](std::string_view c, std::size_t offset) {
        if (!isBlankCharacter(c)) end = offset + c.size();
    });
    return text.substr(0, end);
}

// "- ", "* ", "+ ", "• ", or one to three ASCII digits with "." or ")" and a
// space: the bytes of the marker at the start of the text, 0 for none.
std::size_t listMarkerBytes(std::string_view text) {
    // The result is in bytes, not characters: "12. x" gives 4, and a bullet with its space also
    // gives 4 because the bullet takes three bytes in UTF-8. Callers cut the line with it and use
    // lengthOf for the width.
    Unicode::Characters characters(text);
    const auto first = characters.next();
    if (!first) return 0;
    if (*first == "-" || *first == "*" || *first == "+" || *first == "\u2022") {
        const auto second = characters.next();
        return second && *second == " " ? characters.offset() : 0;
    }
    int digits = 0;
    std::optional<std::string_view> c = first;
    // The size test rejects a digit that carries a combining mark, since such a cluster is longer
    // than one byte. A fourth digit ends the search, so "2024. " is ordinary text and not a list
    // item.
    while (c && c->size() == 1 && (*c)[0] >= '0' && (*c)[0] <= '9') {
        if (++digits > 3) return 0;
        c = characters.next();
    }
    if (digits == 0 || !c || (*c != "." && *c != ")")) return 0;
    const auto space = characters.next();
    return space && *space == " " ? characters.offset() : 0;
}

// Indentation is skipped first, so nested list items also start a paragraph of their own.
bool hasListMarker(std::string_view line) { return listMarkerBytes(line.substr(indentationBytes(line))) > 0; }

// The pieces between runs of spaces and tabs.
void appendWords(std::string_view text, std::vector<std::string_view>& words) {
    std::size_t start = 0;
    bool inWord = false;
    Unicode::forEachCharacter(text, [&](std::string_view c, std::size_t offset) {
        if (isBlankCharacter(c)) {
            if (inWord) words.push_back(text.substr(start, offset - start));
            inWord = false;
        } else if (!inWord) {
            inWord = true;
            start = offset;
        }
    });
    if (inWord) words.push_back(text.substr(start));
}

bool startsWithCharacters(std::string_view text, std::string_view prefix) {
    if (!text.starts_with(prefix)) return false;
    if (prefix.size() == text.size() || prefix.empty()) return true;
    // Matching bytes are not enough, because a combining mark after the prefix would belong to the
    // prefix's last character. For "> " followed by U+0301, the text's second character ends at
    // byte 4, not 2, so this is no match and the mark is not torn off.
    return Unicode::byteOffsetOfCharacter(text, Unicode::characterCount(prefix)) == prefix.size();
}

// Output lines joined with the input's line break, plus a final one when the
// input ended with a break and something was produced.
class Output {
public:
    explicit Output(std::string_view input)
        : lineBreak_(textPackLineBreak(input)), finalBreak_(textPackEndsWithLineBreak(input)) {}

    void emit(std::string_view line) {
        // Lines are counted instead of testing whether text_ is empty, because an empty first line
        // adds nothing to the text and the next line still needs a break before it.
        if (count_++ > 0) text_ += lineBreak_;
        text_ += line;
    }

    // Callable only on an rvalue, as it moves the text out and leaves the collector used up.
    std::string finish() && {
        if (finalBreak_ && count_ > 0) text_ += lineBreak_;
        return std::move(text_);
    }

private:
    std::string_view lineBreak_;
    bool finalBreak_;
    std::size_t count_ = 0;
    std::string text_;
};

// ---------------------------------------------------------------------------
// Wrap

struct Wrapper {
    std::int64_t width;
    bool breakLongWords;
    std::string basePrefix;
    Output& output;

    // Needs at least one line, as it reads the first without a check. That line alone sets the
    // indentation and marker; the indentation of later lines is lost when they are split into
    // words.
    void paragraph(const std::vector<std::string_view>& lines) {
        const std::string_view first = lines.front();
        const std::size_t indent = indentationBytes(first);
        const std::string_view rest = first.substr(indent);
        const std::size_t markerBytes = listMarkerBytes(rest);
        const std::string_view marker = rest.substr(0, markerBytes);

        const std::string firstPrefix = basePrefix + std::string(first.substr(0, indent)) + std::string(marker);
        // Spaces as wide as the marker align the following lines under the item's text: after "- "
        // they start two columns further in, after "12. " four.
        const std::string continuation = basePrefix + std::string(first.substr(0, indent)) +
                                         std::string(static_cast<std::size_t>(lengthOf(marker)), ' ');
        const std::int64_t continuationLength = lengthOf(continuation);

        std::vector<std::string_view> words;
        appendWords(rest.substr(markerBytes), words);
        for (std::size_t i = 1; i < lines.size(); ++i) appendWords(lines[i], words);
        // Happens for a line that is only a list marker: "- " is still written, as "-".
        if (words.empty()) {
            output.emit(withoutTrailingBlanks(firstPrefix));
            return;
        }

        std::string current = firstPrefix;
        std::int64_t currentLength = lengthOf(firstPrefix);
        bool holdsWord = false;
        auto startContinuation = [&] {
            output.emit(current);
            current = continuation;
            currentLength = continuationLength;
            holdsWord = false;
        };
        // The separating space is added only between words, never after the prefix; holdsWord
        // tells the two cases apart and must be reset with each new line.
        auto append = [&](std::string_view piece, std::int64_t length) {
            if (holdsWord) {
                current += ' ';
                ++currentLength;
            }
            current += piece;
            currentLength += length;
            holdsWord = true;
        };

        for (std::string_view word : words) {
            std::int64_t length = lengthOf(word);
            std::vector<std::size_t> boundaries;  // made only when the word is cut
            std::size_t cutAt = 0;                // characters of the word already placed
            std::string_view piece = word;
            for (;;) {
                // Room left on the line, less one for the space before the word. At width 10, "-
                // alpha beta" leaves 10 - 7 - 1 = 2 after "- alpha", so "beta" moves to the next
                // line. It goes negative when the prefix alone exceeds the width.
                std::int64_t room = width - currentLength - (holdsWord ? 1 : 0);
                if (length <= room) {
                    append(piece, length);
                    break;
                }
                // A word that does not fit first gets a fresh line, so cutting starts only on a
                // line that holds nothing but its prefix.
                if (holdsWord) {
                    startContinuation();
                    room = width - currentLength;
                    if (length <= room) {
                        append(piece, length);
                        break;
                    }
                }
                // Placing the word whole, even beyond the width, is what ends the loop when
                // cutting is off or the prefix leaves no column free; cutting with no room would
                // never advance.
                if (!breakLongWords || room < 1) {
                    append(piece, length);
                    break;
                }
                if (boundaries.empty()) boundaries = Unicode::characterBoundaries(word);
                // The index stays within the word because its remaining length is greater than
                // room here. At width 4 without a prefix, "abcdefghij" is cut at characters 4 and
                // 8 into "abcd", "efgh" and "ij", the last placed by the fitting test above.
                const std::size_t headEnd = boundaries[cutAt + static_cast<std::size_t>(room)];
                current += word.substr(boundaries[cutAt], headEnd - boundaries[cutAt]);
                cutAt += static_cast<std::size_t>(room);
                length -= room;
                piece = word.substr(headEnd);
                startContinuation();
            }
        }
        output.emit(current);
    }
};

}  // namespace

std::string TextWrap::wrap(std::string_view text, const TextWrapOptions& options) {
    Output output(text);
    std::string basePrefix = textPackUnescape(options.prefix);
    // The indent follows the prefix on each line. Zero or a negative value adds nothing, and the
    // cap of 1048576 spaces bounds the memory a huge value could claim.
    if (options.indent > 0) basePrefix.append(static_cast<std::size_t>(std::min<std::int64_t>(options.indent, 1 << 20)), ' ');
    // A width below 1 is raised to 1.
    Wrapper wrapper{std::max<std::int64_t>(options.width, 1), options.breakLongWords, basePrefix, output};
    // Blank lines keep the prefix without its trailing blanks, so "> " leaves ">" between quoted
    // paragraphs.
    const std::string blankLine(withoutTrailingBlanks(basePrefix));

    std::vector<std::string_view> open;
    // The test for an empty group upholds the precondition of paragraph, as close also runs after
    // consecutive blank lines and at the end of the text.
    auto close = [&] {
        if (!open.empty()) wrapper.paragraph(open);
        open.clear();
    };
    for (std::string_view line : textPackLines(text)) {
        if (Unicode::isBlankCharacters(line)) {
            close();
            output.emit(blankLine);
        } else if (!options.reflow) {
            // Without reflow each line is a paragraph of its own, so long lines are split but
            // short neighbours are never merged.
            open.push_back(line);
            close();
        } else {
            if (!open.empty() && hasListMarker(line)) close();
            open.push_back(line);
        }
    }
    close();
    return std::move(output).finish();
}

// ---------------------------------------------------------------------------
// Unwrap

namespace {

// The prefix to strip: the given one, or the first candidate that every
// non-blank line starts with or, trimmed, equals.
std::string prefixToStrip(const std::vector<std::string_view>& lines, std::string_view given) {
    // A given prefix is used even if no line starts with it; the candidates are tried only when it
    // is empty.
    std::string prefix = textPackUnescape(given);
    if (!prefix.empty()) return prefix;
    std::vector<std::string_view> content;
    for (std::string_view line : lines)
        if (!Unicode::isBlankCharacters(line)) content.push_back(line);
    if (content.empty()) return {};
    // Order matters: "> " comes before ">" so that the space is removed too when each line has it.
    // With ">a" and "> b" the first candidate fails and ">" is chosen.
    for (std::string_view candidate : {"> ", ">", "// ", "# ", "-- ", "; "}) {
        const std::string_view trimmedCandidate = Unicode::trimmedHorizontal(candidate);
        bool all = true;
        for (std::string_view line : content) {
            // The trimmed comparison lets a bare "//" pass for "// ", as editors often strip the
            // trailing space from empty comment lines.
            if (!startsWithCharacters(line, candidate) && Unicode::trimmedHorizontal(line) != trimmedCandidate) {
                all = false;
                break;
            }
        }
        if (all) return std::string(candidate);
    }
    return {};
}

// Whether the paragraph so far ends in a hyphen right after a letter. Looks
// at a tail that grows until it holds the last two characters whole (the
// first character of a window may be cut), so a paragraph is not rescanned
// on every line; beyond 1 KB the tail stops growing.
bool endsWithHyphenAfterLetter(std::string_view paragraph) {
    if (paragraph.empty() || paragraph.back() != '-') return false;
    for (std::size_t window = 16;; window *= 2) {
        const bool whole = paragraph.size() <= window;
        const bool last = whole || window >= 1024;
        std::size_t start = whole ? 0 : paragraph.size() - window;
        // The window may begin inside a UTF-8 sequence, so its continuation bytes are skipped
        // before the tail is split into characters.
        while (start < paragraph.size() && Unicode::isContinuation(static_cast<unsigned char>(paragraph[start])))
            ++start;
        const Characters tail = Unicode::characters(paragraph.substr(start));
        // Three characters are needed because only the first can be cut, which leaves the last two
        // whole. A paragraph that fits the window is taken as it is, so "-" alone has no letter
        // before it and gives false.
        if (tail.size() >= 3 || last) {
            if (tail.size() < 2 || tail.back() != "-") return false;
            return Unicode::isLetter(tail[tail.size() - 2]);
        }
    }
}

bool startsWithLowercaseLetter(std::string_view text) {
    const std::string_view first = Unicode::firstCharacter(text);
    return Unicode::isLetter(first) && Unicode::isLowercase(first);
}

}  // namespace

std::string TextWrap::unwrap(std::string_view text, const TextWrapOptions& options) {
    const std::vector<std::string_view> lines = textPackLines(text);
    // Copies only the views, so removing a prefix moves a view's start and leaves the input text
    // as it was.
    std::vector<std::string_view> stripped = lines;
    if (options.stripPrefix) {
        const std::string prefix = prefixToStrip(lines, options.prefix);
        if (!prefix.empty()) {
            const std::string_view trimmedPrefix = Unicode::trimmedHorizontal(prefix);
            for (std::string_view& line : stripped) {
                if (startsWithCharacters(line, prefix)) {
                    line.remove_prefix(prefix.size());
                } else if (Unicode::trimmedHorizontal(line) == trimmedPrefix) {
                    // A line that is only the prefix becomes empty and so separates paragraphs
                    // below, like any blank line.
                    line = {};
                }
            }
        }
    }

    Output output(text);
    // The optional tells whether a paragraph is open, so blank lines in a row each give an empty
    // line but no extra paragraph.
    std::optional<std::string> paragraph;
    auto emitParagraph = [&] {
        if (paragraph) output.emit(*paragraph);
        paragraph.reset();
    };
    for (std::string_view line : stripped) {
        if (Unicode::isBlankCharacters(line)) {
            emitParagraph();
            output.emit("");
        } else if (paragraph && hasListMarker(line)) {
            emitParagraph();
            paragraph = std::string(withoutTrailingBlanks(line));
        } else if (paragraph) {
            const std::string_view trimmed = Unicode::trimmedHorizontal(line);
            // The hyphen itself is kept and only the space is left out: "well-" and "known" become
            // "well-known", while "Anglo-" and "Saxon" become "Anglo- Saxon".
            if (!(endsWithHyphenAfterLetter(*paragraph) && startsWithLowercaseLetter(trimmed))) *paragraph += ' ';
            *paragraph += trimmed;
        } else {
            // The first line keeps its indentation, while joined lines are trimmed at both ends.
            // Removing trailing blanks here gives a single space at the join and lets the hyphen
            // test see the last visible character.
            paragraph = std::string(withoutTrailingBlanks(line));
        }
    }
    emitParagraph();
    return std::move(output).finish();
}

std::string TextWrap::apply(std::string_view text, const TextWrapOptions& options) {
    // Any mode other than wrap unwraps. Unwrapping reads only prefix and stripPrefix, and wrapping
    // ignores stripPrefix.
    return options.mode == TextWrapMode::wrap ? wrap(text, options) : unwrap(text, options);
}

}  // namespace tinkerdesk
