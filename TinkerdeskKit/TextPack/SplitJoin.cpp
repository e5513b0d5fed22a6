/*
 * Splits text into items, joins lines into one string, and removes or adds line breaks, as the
 * mode in the options says. The dispatcher at the end passes on the single string that three of
 * the modes build, and flattens the item list of the fourth with "\n". Failures come back as
 * values, never as a partial result: an empty delimiter, pattern or marker, a pattern that does
 * not compile, or a regex run that is stopped. Splitting, joining and breaking after a marker
 * share one clean-up step for their items. Custom text, quote and replacement stay escaped in the
 * options and are unescaped only where used, while a regex pattern is used as typed.
 */
#include "TinkerdeskKit/TextPack/SplitJoin.h"

#include <algorithm>
#include <chrono>

#include "TinkerdeskKit/Platform/Regex.h"
#include "TinkerdeskKit/Platform/Unicode.h"
#include "TinkerdeskKit/Support/HashCombine.h"
#include "TinkerdeskKit/TextPack/TextPackCoding.h"

namespace tinkerdesk {

// The keys must stay the ones fromJSON looks up. Enums are written as their raw text, so changing
// a raw value makes JSON saved earlier unreadable to fromJSON.
JSONValue SplitJoinOptions::toJSON() const {
    JSONValue::Members members;
    members.push_back({"mode", JSONValue::string(rawValue(mode))});
    members.push_back({"delimiter", JSONValue::string(rawValue(delimiter))});
    members.push_back({"custom", JSONValue::string(custom)});
    members.push_back({"trimItems", JSONValue::boolean(trimItems)});
    members.push_back({"dropEmpty", JSONValue::boolean(dropEmpty)});
    members.push_back({"quote", JSONValue::string(quote)});
    members.push_back({"keepParagraphs", JSONValue::boolean(keepParagraphs)});
    members.push_back({"breakReplacement", JSONValue::string(breakReplacement)});
    members.push_back({"breakPoint", JSONValue::string(rawValue(breakPoint))});
    members.push_back({"everyWords", JSONValue::number(everyWords)});
    return JSONValue::object(std::move(members));
}

// All or nothing: one missing key, wrongly typed value or unknown enum text gives nullopt, and no
// default is filled in.
std::optional<SplitJoinOptions> SplitJoinOptions::fromJSON(const JSONValue& value) {
    using namespace TextPackCoding;
    const auto modeText = stringOf(value.find("mode"));
    const auto mode = modeText ? splitJoinModeFromRawValue(*modeText) : std::nullopt;
    const auto delimiterText = stringOf(value.find("delimiter"));
    const auto delimiter = delimiterText ? splitJoinDelimiterFromRawValue(*delimiterText) : std::nullopt;
    const auto custom = stringOf(value.find("custom"));
    const auto trimItems = boolOf(value.find("trimItems"));
    const auto dropEmpty = boolOf(value.find("dropEmpty"));
    const auto quote = stringOf(value.find("quote"));
    const auto keepParagraphs = boolOf(value.find("keepParagraphs"));
    const auto breakReplacement = stringOf(value.find("breakReplacement"));
    const auto breakPointText = stringOf(value.find("breakPoint"));
    const auto breakPoint = breakPointText ? splitJoinBreakPointFromRawValue(*breakPointText) : std::nullopt;
    const auto everyWords = integerOf<std::int64_t>(value.find("everyWords"));
    if (!mode || !delimiter || !custom || !trimItems || !dropEmpty || !quote || !keepParagraphs || !breakReplacement ||
        !breakPoint || !everyWords)
        return std::nullopt;
    // The values are matched by position, so this order has to follow the members of the options
    // type; a swap of two strings or two booleans would still compile.
    return SplitJoinOptions{*mode,   *delimiter,     std::string(*custom),           *trimItems,  *dropEmpty,
                            std::string(*quote), *keepParagraphs, std::string(*breakReplacement), *breakPoint,
                            *everyWords};
}

// For a TextPackError the reference points into the error itself, so the error must outlive its
// use. A third alternative in the variant needs a branch here, since std::get would throw inside a
// noexcept function and end the program.
const std::string& message(const SplitJoinError& error) noexcept {
    if (const TextPackError* pack = std::get_if<TextPackError>(&error)) return pack->message;
    return std::get<RegexTool::RegexError>(error).description();
}

namespace {

using Items = std::vector<std::string>;

// Trimming comes first so that an item of only spaces becomes empty and can then be dropped. With
// dropEmpty alone, such an item stays.
void cleanUp(Items& items, const SplitJoinOptions& options) {
    if (options.trimItems) {
        for (std::string& item : items) item = std::string(Unicode::trimmed(item));
    }
    if (options.dropEmpty) std::erase_if(items, [](const std::string& item) { return item.empty(); });
}

// Cuts at every occurrence of the separator; adjacent ones give empty pieces.
Items components(std::string_view text, std::string_view separator) {
    // The separator must not be empty: find would match at start each time and the loop would
    // never advance. N matches give N + 1 pieces, so "a,,b" cut at "," gives "a", "" and "b", and
    // an absent separator gives the whole text as one piece.
    Items pieces;
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = text.find(separator, start);
        if (at == std::string_view::npos) break;
        pieces.emplace_back(text.substr(start, at - start));
        start = at + separator.size();
    }
    pieces.emplace_back(text.substr(start));
    return pieces;
}

// The runs of non-white-space characters.
std::vector<std::string_view> wordsOf(std::string_view text) {
    // The words are views into the text, which has to outlive them. start holds a value only while
    // the walk is inside a word.
    std::vector<std::string_view> words;
    std::optional<std::size_t> start;
    Unicode::forEachCharacter(text, [&](std::string_view c, std::size_t offset) {
        const bool space = Unicode::isWhitespace(c);
        if (space && start) {
            words.push_back(text.substr(*start, offset - *start));
            start.reset();
        } else if (!space && !start) {
            start = offset;
        }
    });
    // A word that reaches the end of the text has no white space after it to close it.
    if (start) words.push_back(text.substr(*start));
    return words;
}

Expected<Items, SplitJoinError> regexSplit(std::string_view text, std::string_view pattern) {
    if (pattern.empty()) return Unexpected(SplitJoinError(TextPackError{"Type a regular expression to split on"}));
    Expected<Regex, RegexError> regex = Regex::compile(pattern);
    if (!regex) return Unexpected(SplitJoinError(TextPackError{std::string(RegexTool::invalidPatternMessage)}));
    // The limit is given in fractional seconds, which do not convert implicitly to the whole ticks
    // of the clock, hence the cast.
    RegexRunLimits limits = RegexRunLimits::within(
        std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(SplitJoin::regexSeconds)));
    Items pieces;
    std::size_t last = 0;
    const RegexStatus status = regex->forEachMatch(text, limits, [&](const RegexMatch& match) {
        const RegexSpan& span = match.range();
        // Empty matches are no cuts, or a pattern such as "x*" would split between all characters.
        // On "axb" it cuts only at the "x" and gives "a" and "b".
        if (span.byteEnd == span.byteStart) return true;
        pieces.emplace_back(text.substr(last, span.byteStart - last));
        last = span.byteEnd;
        return true;
    });
    // Pieces gathered before the stop are thrown away, so a caller never takes a half-split text
    // for a full one.
    if (status == RegexStatus::timedOut || status == RegexStatus::failed) {
        // The engine running out of backtracking memory is the same runaway
        // pattern the deadline stops.
        return Unexpected(SplitJoinError(RegexTool::RegexError::timedOut()));
    }
    // The rest after the last match. Without a match, last is still 0 and the whole text is the
    // one piece.
    pieces.emplace_back(text.substr(last));
    return pieces;
}

std::string joined(const Items& items, std::string_view separator) {
    std::string out;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0) out.append(separator);
        out += items[i];
    }
    return out;
}

bool isSentenceTerminator(std::string_view c) { return c == "." || c == "!" || c == "?" || c == "\u2026"; }

// What may follow a terminator and still belong to its sentence: further terminators, as in "?!"
// or "...", and closing quotes or brackets.
bool isSentenceTail(std::string_view c) {
    return isSentenceTerminator(c) || c == "\"" || c == "'" || c == ")" || c == "\u201D" || c == "\u2019";
}

// Expects paragraphs parted by "\n\n", as removeBreaks writes them, and returns an empty string
// between the sentences of two paragraphs. "A. B\n\nC" gives "A.", "B", "" and "C", which joined
// with "\n" keeps the blank line.
std::vector<std::string> cutSentences(std::string_view text) {
    const std::vector<std::string_view> characters = Unicode::characters(text);
    std::vector<std::string> sentences;
    std::string current;
    const auto flush = [&] {
        // trimmed is a view into current, so it must be copied into sentences before current is
        // cleared.
        const std::string_view trimmed = Unicode::trimmedHorizontal(current);
        if (!trimmed.empty()) sentences.emplace_back(trimmed);
        current.clear();
    };
    std::size_t i = 0;
    while (i < characters.size()) {
        const std::string_view c = characters[i];
        if (c == "\n") {
            flush();
            // The check on the last entry keeps a longer run of newlines from adding more than one
            // empty entry.
            if (i + 1 < characters.size() && characters[i + 1] == "\n" && (sentences.empty() || !sentences.back().empty()))
                sentences.emplace_back();
            ++i;
            continue;
        }
        current.append(c);
        ++i;
        if (isSentenceTerminator(c)) {
            while (i < characters.size() && isSentenceTail(characters[i])) current.append(characters[i++]);
            // A terminator ends a sentence only before a space, a tab or the end, so "3.14" stays
            // whole. A newline is left to the branch above.
            if (i == characters.size() || characters[i] == " " || characters[i] == "\t") flush();
        }
    }
    // Text that stops without a terminator still forms a last sentence.
    flush();
    while (!sentences.empty() && sentences.back().empty()) sentences.pop_back();
    return sentences;
}

}  // namespace

Expected<std::vector<std::string>, SplitJoinError> SplitJoin::split(std::string_view text,
                                                                    const SplitJoinOptions& options) {
    // Empty text gives no items rather than one empty item. This comes before the delimiter is
    // looked at, so an empty custom delimiter or pattern is not reported here.
    if (text.empty()) return Items{};
    Items items;
    switch (options.delimiter) {
        case SplitJoinDelimiter::whitespace:
            // A run of white space counts as one delimiter, so this case gives no empty items even
            // when dropEmpty is off.
            for (const std::string_view word : wordsOf(text)) items.emplace_back(word);
            break;
        case SplitJoinDelimiter::newline:
            for (const std::string_view line : textPackLines(text)) items.emplace_back(line);
            break;
        case SplitJoinDelimiter::custom: {
            const std::string separator = textPackUnescape(options.custom);
            // Tested after unescaping, because components needs a separator that is not empty.
            if (separator.empty()) return Unexpected(SplitJoinError(TextPackError{"Type a delimiter to split on"}));
            items = components(text, separator);
            break;
        }
        case SplitJoinDelimiter::regex: {
            Expected<Items, SplitJoinError> pieces = regexSplit(text, options.custom);
            if (!pieces) return Unexpected(std::move(pieces).error());
            items = std::move(pieces).value();
            break;
        }
        default:
            // The literal is dereferenced without a test, so a delimiter that has none needs a
            // case of its own above. The same holds for join.
            items = components(text, *literal(options.delimiter));
            break;
    }
    cleanUp(items, options);
    return items;
}

std::string SplitJoin::join(std::string_view text, const SplitJoinOptions& options) {
    Items items;
    for (const std::string_view line : textPackLines(text)) items.emplace_back(line);
    // Must run before the quoting below: once quoted, an empty item is two quotes and would no
    // longer be dropped, and trimming would stop at the quotes.
    cleanUp(items, options);
    std::string separator;
    switch (options.delimiter) {
        case SplitJoinDelimiter::whitespace:
            separator = " ";
            break;
        case SplitJoinDelimiter::custom:
        case SplitJoinDelimiter::regex:
            // Joining has nothing to match, so under the regex delimiter the custom text is
            // inserted literally, escapes resolved.
            separator = textPackUnescape(options.custom);
            break;
        default:
            separator = std::string(*literal(options.delimiter));
            break;
    }
    const std::string quote = textPackUnescape(options.quote);
    // An empty quote means no quoting, and would also make the search below loop forever. Quotes
    // inside an item are doubled: with the quote ", the item say "hi" becomes "say ""hi""".
    if (!quote.empty()) {
        const std::string doubled = quote + quote;
        for (std::string& item : items) {
            std::string quoted = quote;
            std::size_t start = 0;
            for (;;) {
                const std::size_t at = item.find(quote, start);
                if (at == std::string::npos) break;
                quoted.append(item, start, at - start);
                quoted += doubled;
                start = at + quote.size();
            }
            quoted.append(item, start);
            quoted += quote;
            item = std::move(quoted);
        }
    }
    return joined(items, separator);
}

std::string SplitJoin::removeBreaks(std::string_view text, bool keepParagraphs, std::string_view replacement,
                                    bool trim) {
    // Starts with one empty paragraph so that back() is valid from the first line on.
    std::vector<std::vector<std::string_view>> paragraphs(1);
    for (const std::string_view line : textPackLines(text)) {
        if (Unicode::isBlankCharacters(line)) {
            // A new paragraph opens only after one that has lines, so several blank lines in a row
            // make a single break. With " " as replacement, "a\nb\n\n\nc" becomes "a b\n\nc".
            // Without keepParagraphs, blank lines just vanish and all lines share one paragraph.
            if (keepParagraphs && !paragraphs.back().empty()) paragraphs.emplace_back();
            continue;
        }
        paragraphs.back().push_back(trim ? Unicode::trimmedHorizontal(line) : line);
    }
    // A blank line at the end leaves an empty last paragraph, which would otherwise add a trailing
    // "\n\n".
    std::erase_if(paragraphs, [](const auto& paragraph) { return paragraph.empty(); });
    std::string out;
    for (std::size_t p = 0; p < paragraphs.size(); ++p) {
        if (p > 0) out.append(keepParagraphs ? std::string_view("\n\n") : replacement);
        for (std::size_t i = 0; i < paragraphs[p].size(); ++i) {
            if (i > 0) out.append(replacement);
            out.append(paragraphs[p][i]);
        }
    }
    return out;
}

Expected<std::string, SplitJoinError> SplitJoin::addBreaks(std::string_view text, const SplitJoinOptions& options) {
    switch (options.breakPoint) {
        case SplitJoinBreakPoint::sentences: {
            // Old line breaks are undone first, so a sentence wrapped over several lines comes out
            // on one, while paragraphs stay apart.
            const std::vector<std::string> sentences = cutSentences(removeBreaks(text, true, " ", true));
            return joined(sentences, "\n");
        }
        case SplitJoinBreakPoint::words: {
            const std::vector<std::string_view> words = wordsOf(text);
            // Anything below 2 means one word per line. The clamp also keeps i % n from dividing
            // by zero and a negative count from turning into a huge unsigned one.
            const std::size_t n = options.everyWords < 2 ? 1 : static_cast<std::size_t>(options.everyWords);
            std::string out;
            for (std::size_t i = 0; i < words.size(); ++i) {
                // The break goes before each word whose index is a multiple of n: seven words with
                // n = 3 break before indexes 3 and 6, giving lines of 3, 3 and 1.
                if (i > 0) out += (i % n == 0) ? '\n' : ' ';
                out.append(words[i]);
            }
            return out;
        }
        case SplitJoinBreakPoint::text: {
            const std::string marker = textPackUnescape(options.custom);
            if (marker.empty()) return Unexpected(SplitJoinError(TextPackError{"Type the text to break after"}));
            Items pieces = components(text, marker);
            // components removes the marker, so it is put back on all pieces but the last, which
            // had none after it: "a;b" with ";" gives "a;" and "b". If the text ends in the
            // marker, the last piece is empty and stays as an empty last line unless dropEmpty is
            // set.
            for (std::size_t i = 0; i + 1 < pieces.size(); ++i) pieces[i] += marker;
            cleanUp(pieces, options);
            return joined(pieces, "\n");
        }
    }
    return std::string();
}

Expected<std::string, SplitJoinError> SplitJoin::apply(std::string_view text, const SplitJoinOptions& options,
                                                       const CancellationToken*) {
    switch (options.mode) {
        case SplitJoinMode::split: {
            Expected<Items, SplitJoinError> items = split(text, options);
            if (!items) return Unexpected(std::move(items).error());
            // An item that itself holds a newline covers several lines here; only the list from
            // split keeps the item borders.
            return joined(*items, "\n");
        }
        case SplitJoinMode::join:
            return join(text, options);
        case SplitJoinMode::removeBreaks:
            return removeBreaks(text, options.keepParagraphs, textPackUnescape(options.breakReplacement),
                                options.trimItems);
        case SplitJoinMode::addBreaks:
            return addBreaks(text, options);
    }
    return std::string();
}

}  // namespace tinkerdesk

// Takes in the same ten fields that toJSON writes, enums by their raw text. Leaving a field out
// would only cost collisions, but hashing something that equality ignores would break lookups in
// unordered containers.
std::size_t std::hash<tinkerdesk::SplitJoinOptions>::operator()(const tinkerdesk::SplitJoinOptions& o) const noexcept {
    std::size_t seed = 0;
    tinkerdesk::hashCombine(seed, std::string_view(tinkerdesk::rawValue(o.mode)));
    tinkerdesk::hashCombine(seed, std::string_view(tinkerdesk::rawValue(o.delimiter)));
    tinkerdesk::hashCombine(seed, o.custom);
    tinkerdesk::hashCombine(seed, o.trimItems);
    tinkerdesk::hashCombine(seed, o.dropEmpty);
    tinkerdesk::hashCombine(seed, o.quote);
    tinkerdesk::hashCombine(seed, o.keepParagraphs);
    tinkerdesk::hashCombine(seed, o.breakReplacement);
    tinkerdesk::hashCombine(seed, std::string_view(tinkerdesk::rawValue(o.breakPoint)));
    tinkerdesk::hashCombine(seed, o.everyWords);
    return seed;
}
