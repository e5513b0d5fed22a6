/*
 * Keeps or drops whole lines of a text by a blank-line, term or regex test, and separately removes
 * repeated words from within lines. A filter run splits the text into lines, prepares its terms or
 * compiled regex once, tests the lines in order and joins the survivors with the original text as
 * the model. Bad patterns, failed searches and cancellation end the run early with an empty
 * output. Word removal shares the splitting and joining, but carries the words it has seen from
 * one line to the next unless the scope is per line. The options also convert to and from JSON and
 * can be hashed.
 */
#include "TinkerdeskKit/TextPack/LineFilter.h"

#include <unordered_set>
#include <vector>

#include "TinkerdeskKit/Platform/Regex.h"
#include "TinkerdeskKit/Platform/Unicode.h"
#include "TinkerdeskKit/Support/HashCombine.h"
#include "TinkerdeskKit/Text/RegexTool.h"
#include "TinkerdeskKit/TextPack/TextPackShared.h"
#include "TinkerdeskKit/TextPack/TextPackCoding.h"
#include "TinkerdeskKit/TextPack/TextPackLines.h"

namespace tinkerdesk {

JSONValue LineFilterOptions::toJSON() const {
    JSONValue::Members members;
    members.push_back({"keep", JSONValue::boolean(keep)});
    members.push_back({"match", JSONValue::string(rawValue(match))});
    members.push_back({"query", JSONValue::string(query)});
    members.push_back({"caseSensitive", JSONValue::boolean(caseSensitive)});
    members.push_back({"anyOf", JSONValue::boolean(anyOf)});
    members.push_back({"trim", JSONValue::boolean(trim)});
    return JSONValue::object(std::move(members));
}

// Reading is strict: all six values must be read, with no defaults, so one bad key or an unknown
// match name rejects the whole object.
std::optional<LineFilterOptions> LineFilterOptions::fromJSON(const JSONValue& value) {
    using namespace TextPackCoding;
    const auto keep = boolOf(value.find("keep"));
    const auto matchText = stringOf(value.find("match"));
    const auto match = matchText ? lineFilterMatchFromRawValue(*matchText) : std::nullopt;
    const auto query = stringOf(value.find("query"));
    const auto caseSensitive = boolOf(value.find("caseSensitive"));
    const auto anyOf = boolOf(value.find("anyOf"));
    const auto trim = boolOf(value.find("trim"));
    if (!keep || !match || !query || !caseSensitive || !anyOf || !trim) return std::nullopt;
    return LineFilterOptions{*keep, *match, std::string(*query), *caseSensitive, *anyOf, *trim};
}

// A single instance, built on the first call and alive until the program ends. A filter run copies
// it for a text without lines and for a cancelled run.
const LineFilterResult& LineFilterResult::empty() {
    static const LineFilterResult value;
    return value;
}

namespace {

// Texts compared under canonical equivalence are compared in NFC; ASCII is
// its own NFC.
std::string canonical(std::string_view text) {
    return Unicode::isASCII(text) ? std::string(text) : Unicode::nfc(text);
}

// The lines of a text whose terms are fixed for the run.
class TermTest {
public:
    // Builds the terms in the form matches() compares against. With anyOf on and caseSensitive
    // off, the query "a, ,B" gives the two terms "a" and "b".
    TermTest(const LineFilterOptions& options) : options_(options) {
        std::vector<std::string_view> pieces;
        if (options.anyOf) {
            std::size_t start = 0;
            for (;;) {
                const std::size_t comma = options.query.find(',', start);
                // For the last piece comma is npos, and substr cuts the huge count down to what is
                // left of the query.
                pieces.push_back(std::string_view(options.query).substr(start, comma - start));
                if (comma == std::string::npos) break;
                start = comma + 1;
            }
        } else {
            pieces.push_back(options.query);
        }
        for (const std::string_view piece : pieces) {
            // Unescaping comes after the split, so a comma produced by an escape stays inside its
            // term.
            std::string term = textPackUnescape(piece);
            if (options.anyOf) term = std::string(Unicode::trimmedHorizontal(term));
            // An empty term is found in every line, so a stray comma in the query would otherwise
            // make all lines match.
            if (term.empty()) continue;
            // Lower-casing comes before normalising, in the same order as for the line in
            // matches(); the two sides must stay in step or equal texts could compare as
            // different.
            if (!options.caseSensitive) term = Unicode::lowercased(term);
            terms_.push_back(canonical(term));
        }
    }

    bool hasTerms() const { return !terms_.empty(); }

    // One fitting term is enough. The line is changed only in a copy, so the output keeps its
    // original case and spacing.
    bool matches(std::string_view line) const {
        std::string subject = options_.caseSensitive ? std::string(line) : Unicode::lowercased(line);
        // A contains test keeps the outer spaces, because trimming could remove the very text
        // sought: the term " x" is found in the line " x" but not in "x".
        if (options_.trim && options_.match != LineFilterMatch::contains) {
            subject = std::string(Unicode::trimmedHorizontal(subject));
        }
        subject = canonical(subject);
        const std::string_view s = subject;
        for (const std::string& term : terms_) {
            switch (options_.match) {
                case LineFilterMatch::contains:
                    if (s.find(term) != std::string_view::npos) return true;
                    break;
                case LineFilterMatch::startsWith:
                    if (s.starts_with(term)) return true;
                    break;
                case LineFilterMatch::endsWith:
                    if (s.ends_with(term)) return true;
                    break;
                default:
                    if (s == term) return true;
                    break;
            }
        }
        return false;
    }

private:
    // Held by reference, so the options must outlive this object.
    const LineFilterOptions& options_;
    std::vector<std::string> terms_;
};

LineFilterResult unchanged(std::string_view text, std::size_t lines) {
    return {std::string(text), static_cast<std::int64_t>(lines), 0, std::nullopt};
}

}  // namespace

LineFilterResult LineFilter::apply(std::string_view text, const LineFilterOptions& options,
                                   const CancellationToken* token, double regexSeconds) {
    const std::vector<std::string_view> lines = textPackLines(text);
    if (lines.empty()) return LineFilterResult::empty();

    std::optional<TermTest> terms;
    std::optional<Regex> regex;
    if (options.match != LineFilterMatch::empty) {
        // An empty query leaves the text alone whatever keep says. As a regex it would match every
        // line, and with keep off that would delete the whole text.
        if (options.query.empty()) return unchanged(text, lines.size());
        if (options.match == LineFilterMatch::regex) {
            RegexOptions regexOptions;
            regexOptions.caseInsensitive = !options.caseSensitive;
            Expected<Regex, RegexError> compiled = Regex::compile(options.query, regexOptions);
            if (!compiled) return {"", 0, 0, std::string(RegexTool::invalidPatternMessage)};
            regex = std::move(compiled).value();
        } else {
            terms.emplace(options);
            // A query that is not empty can still yield no terms, for example "," with anyOf on.
            if (!terms->hasTerms()) return unchanged(text, lines.size());
        }
    }

    // Created once before the loop, so all the regex searches of a run draw their budget from the
    // same deadline.
    const RegexTool::RegexDeadline deadline(regexSeconds, token);
    std::optional<RegexTool::RegexError> failure;
    // The bool result has no room for a regex error, so it goes into failure, which the loop must
    // look at right after the call.
    const auto matches = [&](std::string_view line) -> bool {
        if (options.match == LineFilterMatch::empty) return Unicode::isBlankCharacters(line);
        if (!regex) return terms->matches(line);
        if (failure) return false;
        auto found = RegexTool::firstMatch(*regex, line, deadline.budget());
        if (!found) {
            failure = std::move(found).error();
            return false;
        }
        return found->has_value();
    };

    std::vector<std::string_view> keptLines;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // Polls the token on every 1024th line, first at i = 1023, to keep the check cheap.
        if ((i + 1) % 1024 == 0 && token && token->isCancelled()) return LineFilterResult::empty();
        // For the lines a, b, a and the exact term "a", keep on gives 2 kept and 1 removed; keep
        // off gives 1 kept and 2 removed. A failed search counts as no match and may add its line
        // here, but the return below discards the list.
        if (matches(lines[i]) == options.keep) keptLines.push_back(lines[i]);
        if (failure) {
            if (failure->kind() == RegexTool::RegexError::Kind::cancelled) return LineFilterResult::empty();
            // The engine giving up (backtracking memory) is the same runaway
            // pattern a time-out catches.
            return {"", 0, 0, std::string(RegexTool::timedOutMessage)};
        }
    }
    LineFilterResult result;
    // The kept lines are views, not copies, so the input must stay alive until this join.
    result.output = TextPackLines::joinLikeInput(text, keptLines);
    result.kept = static_cast<std::int64_t>(keptLines.size());
    result.removed = static_cast<std::int64_t>(lines.size() - keptLines.size());
    return result;
}

namespace {

// The word without leading and trailing punctuation and symbol scalars.
std::string_view stripOuterPunctuation(std::string_view word) {
    const auto outer = [](char32_t c) { return Unicode::isPunctuation(c) || Unicode::isSymbol(c); };
    std::size_t start = 0;
    while (start < word.size()) {
        const Unicode::DecodedScalar d = Unicode::decodeScalar(word, start);
        if (!outer(d.scalar)) break;
        start += d.length;
    }
    std::size_t end = word.size();
    // Stopping at start keeps the two scans from crossing when the whole word was stripped.
    while (end > start) {
        const Unicode::DecodedScalar d = Unicode::decodeScalarBefore(word, end);
        if (!outer(d.scalar)) break;
        end -= d.length;
    }
    return word.substr(start, end - start);
}

// The end of the run of characters from `at` that are (or are not) white space.
std::size_t runEnd(const std::vector<std::string_view>& characters, std::size_t at, bool whitespace) {
    while (at < characters.size() && Unicode::isWhitespace(characters[at]) == whitespace) ++at;
    return at;
}

}  // namespace

DuplicateWordsResult LineFilter::removeDuplicateWords(std::string_view text, DuplicateWordScope scope,
                                                      bool caseSensitive) {
    // With consecutive scope and case ignored, the lines "the end" and "End of" become "the end"
    // and "of" with 1 removed, since previous survives the line break.
    DuplicateWordsResult result;
    const std::vector<std::string_view> lines = textPackLines(text);
    std::unordered_set<std::string> seen;
    std::optional<std::string> previous;
    std::vector<std::string> out;
    out.reserve(lines.size());
    for (const std::string_view line : lines) {
        if (scope == DuplicateWordScope::perLine) {
            seen.clear();
            previous.reset();
        }
        const std::vector<std::string_view> characters = Unicode::characters(line);
        const auto bytesOf = [&](std::size_t from, std::size_t to) {
            // An empty range must leave early: characters[to - 1] would be out of bounds for to =
            // 0, as would characters[from] at the end of the list.
            if (from == to) return std::string_view();
            // The characters are views into line, so subtracting the data pointers gives byte
            // offsets.
            const std::size_t start = static_cast<std::size_t>(characters[from].data() - line.data());
            const std::size_t end = static_cast<std::size_t>(characters[to - 1].data() - line.data()) +
                                    characters[to - 1].size();
            return line.substr(start, end - start);
        };
        std::size_t at = runEnd(characters, 0, true);
        std::string outLine(bytesOf(0, at));
        // A line of white space alone is kept as it is and leaves seen and previous untouched.
        if (at == characters.size()) {
            out.push_back(std::move(outLine));
            continue;
        }
        bool appended = false;
        bool first = true;
        while (at < characters.size()) {
            const std::size_t separatorEnd = first ? at : runEnd(characters, at, true);
            // White space after the last word is not written out.
            if (separatorEnd == characters.size()) break;
            const std::string_view separator = bytesOf(at, separatorEnd);
            const std::size_t wordEnd = runEnd(characters, separatorEnd, false);
            const std::string_view word = bytesOf(separatorEnd, wordEnd);
            at = wordEnd;
            first = false;

            const std::string_view stripped = stripOuterPunctuation(word);
            // Words made only of marks are always kept and never remembered, so under consecutive
            // scope "the - the" becomes "the -".
            if (stripped.empty()) {
                if (appended) outLine.append(separator);
                outLine.append(word);
                appended = true;
                continue;
            }
            // The key serves comparison only; the first occurrence is written with its own case
            // and punctuation.
            std::string key = caseSensitive ? std::string(stripped) : Unicode::lowercased(stripped);
            const bool repeat = scope == DuplicateWordScope::consecutive ? (previous && *previous == key)
                                                                         : seen.count(key) > 0;
            // A repeat is dropped together with the separator before it, so "a b a c" becomes "a b
            // c" when the scope is per line.
            if (repeat) {
                ++result.removed;
                continue;
            }
            // The set takes a copy first, because the next statement moves the key away.
            seen.insert(key);
            previous = std::move(key);
            // Skipped while no word has been written, so removing a line's first words leaves no
            // gap after the indentation.
            if (appended) outLine.append(separator);
            outLine.append(word);
            appended = true;
        }
        // A line that lost all its words is still added, which keeps the number of lines passed to
        // the join unchanged.
        out.push_back(std::move(outLine));
    }
    result.output = TextPackLines::joinLikeInput(text, out);
    return result;
}

}  // namespace tinkerdesk

// Covers the same six fields that toJSON writes, with match hashed through its text form.
std::size_t std::hash<tinkerdesk::LineFilterOptions>::operator()(const tinkerdesk::LineFilterOptions& o) const noexcept {
    std::size_t seed = 0;
    tinkerdesk::hashCombine(seed, o.keep);
    tinkerdesk::hashCombine(seed, std::string_view(tinkerdesk::rawValue(o.match)));
    tinkerdesk::hashCombine(seed, o.query);
    tinkerdesk::hashCombine(seed, o.caseSensitive);
    tinkerdesk::hashCombine(seed, o.anyOf);
    tinkerdesk::hashCombine(seed, o.trim);
    return seed;
}
