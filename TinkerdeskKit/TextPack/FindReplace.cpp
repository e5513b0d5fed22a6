/*
 * Applies find and replace rules to a text in order, each working on the output of the one before,
 * and reports a count and possible error per rule and the changed ranges. For each rule, apply
 * picks a direct byte search or the regex engine; both pass their matches to a RuleScan, which
 * writes the new text and drives a HighlightTracker that carries earlier highlights along. Matches
 * must arrive in increasing order, because copying, offsets and highlights run forward only. A
 * scan that does not complete is dropped whole. Rules can also be read from JSON or from arrow
 * lines.
 */
#include "TinkerdeskKit/TextPack/FindReplace.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <limits>

#include "TinkerdeskKit/Platform/Regex.h"
#include "TinkerdeskKit/Platform/Unicode.h"
#include "TinkerdeskKit/Platform/UnicodeNames.h"
#include "TinkerdeskKit/Platform/UTF8.h"
#include "TinkerdeskKit/Support/HashCombine.h"
#include "TinkerdeskKit/Support/MessageQuote.h"
#include "TinkerdeskKit/Text/RegexTemplate.h"
#include "TinkerdeskKit/TextPack/TextPackShared.h"

namespace tinkerdesk {

// ---------------------------------------------------------------------------
// Rule and result values

JSONValue FindReplaceRule::toJSON() const {
    JSONValue::Members members;
    // The key names must match those fromJSON reads: a key it does not look up is ignored there,
    // and the member silently takes its default.
    members.push_back({"id", JSONValue::string(id.uuidString())});
    members.push_back({"find", JSONValue::string(find)});
    members.push_back({"replace", JSONValue::string(replace)});
    members.push_back({"isRegex", JSONValue::boolean(isRegex)});
    members.push_back({"caseSensitive", JSONValue::boolean(caseSensitive)});
    members.push_back({"wholeWord", JSONValue::boolean(wholeWord)});
    members.push_back({"enabled", JSONValue::boolean(enabled)});
    members.push_back({"preserveCase", JSONValue::boolean(preserveCase)});
    return JSONValue::object(std::move(members));
}

namespace {

// The expected part ends the sentence and so brings its own article, as in "a string".
std::string wrongType(std::string_view key, std::string_view expected) {
    return "The rule’s “" + MessageQuote::excerpt(key) + "” is not " + std::string(expected) + ".";
}

// A present, non-null value of the key, or nothing.
const JSONValue* present(const JSONValue& object, std::string_view key) {
    const JSONValue* value = object.find(key);
    return value && !value->isNull() ? value : nullptr;
}

// Returns true for an absent or null key and leaves the caller's default in place; false means a
// value of the wrong type, with the message set.
bool readString(const JSONValue& object, std::string_view key, std::string& into, std::string& error) {
    const JSONValue* value = present(object, key);
    if (!value) return true;
    const std::optional<std::string_view> text = value->stringValue();
    if (!text) {
        error = wrongType(key, "a string");
        return false;
    }
    into = std::string(*text);
    return true;
}

bool readBool(const JSONValue& object, std::string_view key, bool& into, std::string& error) {
    const JSONValue* value = present(object, key);
    if (!value) return true;
    const std::optional<bool> flag = value->boolValue();
    if (!flag) {
        error = wrongType(key, "true or false");
        return false;
    }
    into = *flag;
    return true;
}

}  // namespace

Expected<FindReplaceRule, std::string> FindReplaceRule::fromJSON(const JSONValue& value) {
    if (!value.isObject()) return Unexpected(std::string("A rule is not a JSON object."));
    // Defaults for absent keys: everything off except enabled. An object holding only find is thus
    // an active, literal, case-insensitive rule that deletes its matches.
    FindReplaceRule rule{UUID(), "", "", false, false, false, true, false};
    std::string error;
    std::string idText;
    bool hasID = false;
    // An id that is given but cannot be parsed is an error; it is not replaced by a new one.
    if (const JSONValue* id = present(value, "id")) {
        const std::optional<std::string_view> text = id->stringValue();
        const std::optional<UUID> parsed = text ? UUID::parse(*text) : std::nullopt;
        if (!parsed) return Unexpected(std::string("The rule’s “id” is not a UUID."));
        rule.id = *parsed;
        hasID = true;
    }
    // The chain stops at the first mistyped key in this order, so the error names that one only.
    if (!readString(value, "find", rule.find, error) || !readString(value, "replace", rule.replace, error) ||
        !readBool(value, "isRegex", rule.isRegex, error) || !readBool(value, "caseSensitive", rule.caseSensitive, error) ||
        !readBool(value, "wholeWord", rule.wholeWord, error) || !readBool(value, "enabled", rule.enabled, error) ||
        !readBool(value, "preserveCase", rule.preserveCase, error)) {
        return Unexpected(std::move(error));
    }
    // A rule without an id gets a new one at each reading, so reading the same JSON twice gives
    // rules with different ids.
    if (!hasID) rule.id = UUID::random();
    return rule;
}

JSONValue findReplaceRulesToJSON(const std::vector<FindReplaceRule>& rules) {
    JSONValue::Elements elements;
    elements.reserve(rules.size());
    for (const FindReplaceRule& rule : rules) elements.push_back(rule.toJSON());
    return JSONValue::array(std::move(elements));
}

Expected<std::vector<FindReplaceRule>, std::string> findReplaceRulesFromJSON(const JSONValue& value) {
    if (!value.isArray()) return Unexpected(std::string("The rules are not a JSON array."));
    std::vector<FindReplaceRule> rules;
    for (const JSONValue& element : value.elements()) {
        Expected<FindReplaceRule, std::string> rule = FindReplaceRule::fromJSON(element);
        // One bad element rejects the whole list, including the rules already read.
        if (!rule) return Unexpected(std::move(rule).error());
        rules.push_back(std::move(rule).value());
    }
    return rules;
}

// Rules that were skipped, failed or timed out add 0.
std::int64_t FindReplaceResult::total() const noexcept {
    std::int64_t sum = 0;
    for (const std::int64_t count : counts) sum += count;
    return sum;
}

// One shared instance, built on the first call and alive until the program ends.
const FindReplaceResult& FindReplaceResult::empty() {
    static const FindReplaceResult value;
    return value;
}

// ---------------------------------------------------------------------------
// Preserve case

namespace {

bool isASCIIText(std::string_view text) { return Unicode::isASCII(text); }

// Only the first character changes and the tail keeps its typed case, so "iPhone" gives "IPhone".
std::string firstUppercased(std::string_view text) {
    const std::string_view first = Unicode::firstCharacter(text);
    return Unicode::uppercased(first) + std::string(text.substr(first.size()));
}

enum class CaseShape { asTyped, upper, capitalized };

// Classifies a match by its letters alone: "NASA" and "A-1B" are upper, "Hello" and "McDonald"
// capitalized, "hello", "hELLO" and "123" asTyped.
CaseShape caseShape(std::string_view matched) {
    std::size_t letters = 0;
    bool allUpper = true;
    bool firstUpper = false;
    if (isASCIIText(matched)) {
        for (const char c : matched) {
            const bool upper = c >= 'A' && c <= 'Z';
            if (!upper && !(c >= 'a' && c <= 'z')) continue;
            if (letters++ == 0) firstUpper = upper;
            allUpper = allUpper && upper;
        }
    } else {
        Unicode::forEachCharacter(matched, [&](std::string_view c, std::size_t) {
            // The character's first scalar decides whether it is a letter, so combining marks
            // after a base letter do not disqualify it.
            if (!Unicode::isLetter(Unicode::decodeScalar(c, 0).scalar)) return;
            const bool upper = Unicode::isUppercase(c);
            if (letters++ == 0) firstUpper = upper;
            allUpper = allUpper && upper;
        });
    }
    // Two letters are needed for upper, since a single capital could as well be a capitalized
    // word: "A" falls to the next test and gives capitalized.
    if (letters >= 2 && allUpper) return CaseShape::upper;
    if (letters >= 1 && firstUpper) return CaseShape::capitalized;
    return CaseShape::asTyped;
}

}  // namespace

// With the replacement "cat", a match of "DOG" gives "CAT", "Dog" gives "Cat", and "dog" or "dOG"
// gives "cat" unchanged.
std::string FindReplace::preserveCase(std::string_view replacement, std::string_view matched) {
    switch (caseShape(matched)) {
        case CaseShape::upper:
            return Unicode::uppercased(replacement);
        case CaseShape::capitalized:
            return firstUppercased(replacement);
        case CaseShape::asTyped:
            break;
    }
    return std::string(replacement);
}

// ---------------------------------------------------------------------------
// Highlight tracking

namespace {

using Range = RegexTool::RegexRange;
// The largest offset stands for a list of highlights that is complete, with nothing unknown after
// it.
constexpr std::size_t noFrontier = std::numeric_limits<std::size_t>::max();

// One replacement: the source range it replaced and the output range it
// wrote, in UTF-16 code units.
struct Edit {
    // Both ranges are half-open. The source range refers to the text before the current rule, the
    // output range to the text after it, with the rule's earlier edits already counted in.
    std::size_t sourceStart, sourceEnd, outputStart, outputEnd;
};

// The highlights after one rule, built as the rule's edits arrive, in order:
// old highlights an edit touches give way to the edit's output range, the
// others are shifted, and touching ranges merge. At most highlightsKept
// ranges are held; past them (the frontier) nothing is known, so the ranges
// before the frontier are exactly those of a full computation.
class HighlightTracker {
public:
    HighlightTracker(const std::vector<Range>& old, std::size_t oldFrontier) : old_(old), oldFrontier_(oldFrontier) {}

    // Settles the old highlights that lie before or touch x, then adds x's output. With old
    // highlights 2–5 and 10–12, replacing 4–6 by five units drops 2–5, adds 4–9 and sets the
    // offset to 3; finish later moves 10–12 to 13–15.
    void edit(const Edit& x) {
        if (closed_) return;
        const std::ptrdiff_t delta = static_cast<std::ptrdiff_t>(x.outputEnd - x.outputStart) -
                                     static_cast<std::ptrdiff_t>(x.sourceEnd - x.sourceStart);
        for (;;) {
            // The next old highlight (or the frontier, which stands for the
            // unknown ones beyond it) decides whether x comes before it.
            const bool atFrontier = next_ == old_.size();
            // No old highlights are left and none are unknown, so x can simply be added.
            if (atFrontier && oldFrontier_ == noFrontier) break;
            const std::size_t s = atFrontier ? oldFrontier_ : old_[next_].start;
            // An edit that ends where a highlight starts comes before it, and the two merge later
            // by touching. An empty source range at that very place does not count as before, so
            // such an insertion replaces the highlight.
            if (x.sourceEnd < s || (x.sourceEnd == s && x.sourceStart < s)) break;
            if (atFrontier) {
                // The edit reaches into the unknown part, so certainty ends at the earlier of the
                // moved frontier and the edit's own output; later edits are then ignored.
                close(std::min(shifted(oldFrontier_), x.outputStart));
                return;
            }
            const Range& h = old_[next_++];
            // A highlight that ends at or before the edit is kept and moved; an overlapped one is
            // dropped here, as the edit's output takes its place.
            if (x.sourceStart >= h.end) add(shifted(h.start), shifted(h.end));
        }
        add(x.outputStart, x.outputEnd);
        // Updated last: the highlights moved above lie before this edit and must shift only by the
        // edits preceding it.
        offset_ += delta;
    }

    // Moves the highlights after the last edit, reports the new frontier and gives the ranges
    // away, so it can be called only once per tracker.
    std::vector<Range> finish(std::size_t& frontier) {
        if (!closed_) {
            for (; next_ < old_.size(); ++next_) add(shifted(old_[next_].start), shifted(old_[next_].end));
            if (oldFrontier_ != noFrontier) close(shifted(oldFrontier_));
        }
        frontier = frontier_;
        return std::move(ranges_);
    }

private:
    // Computed in signed arithmetic because the offset is negative once replacements have
    // shortened the text: 10 with offset -3 is 7.
    std::size_t shifted(std::size_t at) const { return static_cast<std::size_t>(static_cast<std::ptrdiff_t>(at) + offset_); }

    void add(std::size_t lo, std::size_t hi) {
        // An empty range is ignored, so a deletion leaves no highlight; anything from the frontier
        // on is ignored as well.
        if (lo >= hi || lo >= frontier_) return;
        // Merging is tried before the size test, so the last range can still grow when the list is
        // full.
        if (!ranges_.empty() && lo <= ranges_.back().end) {
            ranges_.back().end = std::max(ranges_.back().end, hi);
            return;
        }
        if (ranges_.size() >= FindReplace::highlightsKept) {
            // The first range that does not fit becomes the frontier, which makes the opening test
            // turn away the later ones.
            frontier_ = lo;
            return;
        }
        ranges_.push_back({lo, hi});
    }

    // Nothing from `at` on is known; a kept range reaching it might merge
    // with an unknown one, so it goes too.
    void close(std::size_t at) {
        closed_ = true;
        frontier_ = std::min(frontier_, at);
        // Dropping a range pulls the frontier back to its start, which may reach the one before.
        // With ranges 0–3 and 5–9 and a frontier of 9, the second goes, the frontier becomes 5 and
        // 0–3 stays.
        while (!ranges_.empty() && ranges_.back().end >= frontier_) {
            frontier_ = ranges_.back().start;
            ranges_.pop_back();
        }
    }

    // Held by reference, sorted and without overlaps; the caller must keep the list unchanged
    // until finish has read the rest of it.
    const std::vector<Range>& old_;
    std::size_t oldFrontier_;
    std::size_t next_ = 0;
    // Total length change of the edits seen so far, in UTF-16 units.
    std::ptrdiff_t offset_ = 0;
    bool closed_ = false;
    std::size_t frontier_ = noFrontier;
    std::vector<Range> ranges_;
};

// ---------------------------------------------------------------------------
// Scanning one rule

using Clock = std::chrono::steady_clock;

enum class ScanEnd { completed, timedOut, cancelled, failed };

// The replacement text for one match, with its length in UTF-16 units.
struct Replacement {
    // A view into a string owned elsewhere, either the prepared literal or the regex scan's
    // buffer; it must be used before that buffer is refilled for the next match.
    std::string_view text;
    std::size_t utf16 = 0;
};

// A literal replacement prepared in its three case shapes.
struct LiteralReplacement {
    // The upper and capitalized forms are filled only when preserve is set. Without it, callers
    // must ask for asTyped, or they would get an empty replacement.
    std::string asTyped, upper, capitalized;
    std::size_t asTypedUnits = 0, upperUnits = 0, capitalizedUnits = 0;

    explicit LiteralReplacement(std::string text, bool preserve) : asTyped(std::move(text)) {
        asTypedUnits = Unicode::utf16Length(asTyped);
        if (preserve) {
            upper = Unicode::uppercased(asTyped);
            // An empty replacement has no first character to raise, so it stays empty.
            capitalized = asTyped.empty() ? std::string() : firstUppercased(asTyped);
            upperUnits = Unicode::utf16Length(upper);
            capitalizedUnits = Unicode::utf16Length(capitalized);
        }
    }

    Replacement forShape(CaseShape shape) const {
        switch (shape) {
            case CaseShape::upper:
                return {upper, upperUnits};
            case CaseShape::capitalized:
                return {capitalized, capitalizedUnits};
            case CaseShape::asTyped:
                break;
        }
        return {asTyped, asTypedUnits};
    }
};

// What one rule's scan builds: the new text, the edit count and the tracker.
struct RuleScan {
    std::string output;
    std::int64_t edits = 0;
    // Source bytes before this offset are already copied or replaced. The text after the last
    // match is not copied here; apply appends it.
    std::size_t copiedBytes = 0;
    std::ptrdiff_t difference = 0;  // output minus source length so far, UTF-16
    HighlightTracker tracker;

    RuleScan(const std::vector<Range>& old, std::size_t frontier) : tracker(old, frontier) {}

    // Copies the untouched stretch before the match, then the replacement. In "a cat", replacing
    // bytes 2–5 with "horse" records the edit 2–5 to 2–7, raises difference to 2 and moves
    // copiedBytes to 5.
    void replace(std::string_view text, std::size_t byteStart, std::size_t byteEnd, std::size_t unitStart,
                 std::size_t unitEnd, const Replacement& replacement) {
        output.append(text.substr(copiedBytes, byteStart - copiedBytes));
        output.append(replacement.text);
        const std::size_t outStart = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(unitStart) + difference);
        tracker.edit({unitStart, unitEnd, outStart, outStart + replacement.utf16});
        // Changed only after the output start was computed, which must reflect earlier
        // replacements alone.
        difference += static_cast<std::ptrdiff_t>(replacement.utf16) - static_cast<std::ptrdiff_t>(unitEnd - unitStart);
        copiedBytes = byteEnd;
        ++edits;
    }
};

bool isASCIIWordByte(unsigned char b) {
    return (b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z') || (b >= '0' && b <= '9') || b == '_';
}

// What the whole-word guards [\p{L}\p{N}_] count as part of a word.
bool isWordScalar(char32_t c) {
    if (c < 0x80) return isASCIIWordByte(static_cast<unsigned char>(c));
    // Has to agree with the classes in the whole-word pattern, or the direct search and the regex
    // engine would accept different matches.
    const std::string_view category = UnicodeNames::generalCategory(c);
    return !category.empty() && (category[0] == 'L' || category[0] == 'N');
}

// Non-ASCII scalars whose full case folding holds an ASCII letter (the
// Kelvin sign, long s, the ligatures "ff" to "st", "ß" and the like): a
// case-insensitive ASCII find text can match them, so a text holding one is
// left to the regex engine.
const std::vector<char32_t>& foldsToASCII() {
    // Computed once on first use. The loop runs upwards, so the list is sorted as the binary
    // search over it requires.
    static const std::vector<char32_t> scalars = [] {
        std::vector<char32_t> out;
        // Every cased scalar lies below U+20000 (the last are Adlam's and
        // the enclosed Latin capitals of U+1F1xx).
        for (char32_t c = 0x80; c < 0x20000; ++c) {
            // Surrogate code points are not scalars and have no valid UTF-8 form, so they are
            // passed over.
            if ((c >= 0xD800 && c <= 0xDFFF) || !Unicode::isCased(c)) continue;
            const std::string folded = Unicode::caseFolded(Unicode::encodeUTF8(c));
            if (std::any_of(folded.begin(), folded.end(), [](char b) { return static_cast<unsigned char>(b) < 0x80; }))
                out.push_back(c);
        }
        return out;
    }();
    return scalars;
}

// True when an ASCII find text can be searched for bytewise: the text is
// well-formed UTF-8 and, for case-insensitive rules, holds no scalar that
// folds to ASCII.
bool bytewiseSearchable(std::string_view text, bool caseSensitive) {
    // A case-sensitive rule needs no folding list, so asking for one does not trigger its
    // construction.
    const std::vector<char32_t>* folding = caseSensitive ? nullptr : &foldsToASCII();
    const std::size_t n = text.size();
    std::size_t i = 0;
    while (i < n) {
        if (static_cast<unsigned char>(text[i]) < 0x80) {
            ++i;
            continue;
        }
        const Unicode::DecodedScalar d = Unicode::decodeScalar(text, i);
        if (d.malformed) return false;
        if (folding && std::binary_search(folding->begin(), folding->end(), d.scalar)) return false;
        i += d.length;
    }
    return true;
}

// UTF-16 offsets of byte offsets met in increasing order, in well-formed UTF-8.
class UnitCursor {
public:
    UnitCursor(std::string_view text, bool ascii) : text_(text), ascii_(ascii) {}

    // Counts one unit for each byte that starts a scalar and a second for four-byte sequences,
    // which become surrogate pairs: é is 2 bytes and 1 unit, an emoji of 4 bytes is 2 units.
    // Offsets must not decrease, since the cursor cannot go back. In ASCII text, bytes and units
    // coincide.
    std::size_t unitsAt(std::size_t byte) {
        if (ascii_) return byte;
        for (; byte_ < byte; ++byte_) {
            const unsigned char b = static_cast<unsigned char>(text_[byte_]);
            units_ += (b & 0xC0) != 0x80;
            units_ += b >= 0xF0;
        }
        return units_;
    }

private:
    std::string_view text_;
    bool ascii_;
    std::size_t byte_ = 0;
    std::size_t units_ = 0;
};

// A literal rule with an ASCII find text over a text that bytewiseSearchable
// accepts: ASCII case folding and the word guards are then exactly what the
// regex engine would use, so the text is searched directly. The clock is
// read at every match, the token at every 64th.
ScanEnd scanASCIILiteral(std::string_view text, bool textIsASCII, std::string_view needle, bool caseSensitive,
                         bool wholeWord, const LiteralReplacement& replacement, bool preserve,
                         Clock::time_point deadline, const CancellationToken* token, RuleScan& scan) {
    // Checked before any search, so a budget of zero times out even when the text holds no match.
    if (Clock::now() >= deadline) return ScanEnd::timedOut;
    const std::size_t n = text.size(), m = needle.size();
    const char* s = text.data();
    std::string lowered(needle);
    for (char& c : lowered) c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
    // Reads m bytes without a bounds test; nextOf offers only places where that many remain.
    const auto matchesAt = [&](std::size_t at) {
        if (caseSensitive) return std::memcmp(s + at, needle.data(), m) == 0;
        for (std::size_t k = 0; k < m; ++k) {
            char c = s[at + k];
            c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
            if (c != lowered[k]) return false;
        }
        return true;
    };
    // Checks the scalar on each side of the match, with the text's ends counting as boundaries:
    // "cat" passes in "cat," but not in "cats". Non-ASCII neighbours are decoded, as their first
    // or last byte alone does not tell their category.
    const auto guarded = [&](std::size_t at) {
        if (!wholeWord) return true;
        if (at > 0) {
            const unsigned char before = static_cast<unsigned char>(s[at - 1]);
            if (before < 0x80 ? isASCIIWordByte(before) : isWordScalar(Unicode::decodeScalarBefore(text, at).scalar))
                return false;
        }
        if (at + m < n) {
            const unsigned char after = static_cast<unsigned char>(s[at + m]);
            if (after < 0x80 ? isASCIIWordByte(after) : isWordScalar(Unicode::decodeScalar(text, at + m).scalar))
                return false;
        }
        return true;
    };
    // Candidates are the places of the first byte (in either case).
    const char firstA = caseSensitive ? needle[0] : lowered[0];
    // The upper-case partner of the first byte, or the same byte when case matters or it is not a
    // letter; equal values mean a single search serves both.
    const char firstB = (caseSensitive || firstA < 'a' || firstA > 'z') ? firstA : static_cast<char>(firstA - 32);
    // Finds the next place where the byte occurs and a whole needle still fits, or n for none.
    // With n 10 and m 3, it covers starts 0 to 7; the test before it keeps the length from
    // wrapping below zero.
    const auto nextOf = [&](char c, std::size_t from) -> std::size_t {
        if (from + m > n) return n;
        const void* hit = std::memchr(s + from, c, n - m + 1 - from);
        return hit ? static_cast<std::size_t>(static_cast<const char*>(hit) - s) : n;
    };
    UnitCursor units(text, textIsASCII);
    std::size_t nextA = nextOf(firstA, 0);
    std::size_t nextB = firstB == firstA ? nextA : nextOf(firstB, 0);
    std::uint32_t found = 0;
    while (true) {
        // Two searches run side by side and the nearer hit is the next candidate, which keeps
        // candidates in text order.
        const std::size_t at = std::min(nextA, nextB);
        if (at >= n) break;
        // A failed candidate moves on one byte, a match moves past its end, so matches do not
        // overlap: "aa" is found once in "aaa".
        std::size_t resume = at + 1;
        if (matchesAt(at) && guarded(at)) {
            const Replacement r = replacement.forShape(preserve ? caseShape(text.substr(at, m)) : CaseShape::asTyped);
            const std::size_t unit = units.unitsAt(at);
            // The needle is ASCII, so its m bytes are also m UTF-16 units.
            scan.replace(text, at, at + m, unit, unit + m, r);
            resume = at + m;
            if (Clock::now() >= deadline) return ScanEnd::timedOut;
            if ((++found & 63u) == 0 && token && token->isCancelled()) return ScanEnd::cancelled;
        }
        // Only a hit that now lies behind is searched again; one further ahead is still the next
        // of its kind.
        if (nextA < resume) nextA = nextOf(firstA, resume);
        if (firstB == firstA) {
            nextB = nextA;
        } else if (nextB < resume) {
            nextB = nextOf(firstB, resume);
        }
    }
    return ScanEnd::completed;
}

// Uses templ when given and literal otherwise, so literal must be set whenever templ is null.
ScanEnd scanRegex(std::string_view text, const Regex& regex, const RegexTemplate* templ,
                  const LiteralReplacement* literal, bool preserve, Clock::time_point deadline,
                  const CancellationToken* token, RuleScan& scan) {
    RegexRunLimits limits;
    limits.deadline = deadline;
    limits.cancellation = token;
    // Both buffers outlive the callback and are reused from match to match; the view in r points
    // into expanded, and scan.replace copies it before the next match clears it.
    std::string expanded;
    std::string shaped;
    const RegexStatus status = regex.forEachMatch(text, limits, [&](const RegexMatch& match) {
        const RegexSpan& span = match.range();
        Replacement r;
        if (templ) {
            expanded.clear();
            templ->appendExpansion(expanded, match, text);
            if (preserve) {
                // The case shape comes from the matched text and is applied to the whole
                // expansion, inserted groups included.
                shaped = FindReplace::preserveCase(expanded, span.in(text));
                expanded.swap(shaped);
            }
            r = {expanded, Unicode::utf16Length(expanded)};
        } else {
            r = literal->forShape(preserve ? caseShape(span.in(text)) : CaseShape::asTyped);
        }
        scan.replace(text, span.byteStart, span.byteEnd, span.utf16Start, span.utf16End, r);
        return true;
    });
    switch (status) {
        case RegexStatus::completed:
        // Reaching the match limit counts as completion, so the replacements made up to there are
        // kept.
        case RegexStatus::matchLimitReached:
            return ScanEnd::completed;
        case RegexStatus::timedOut:
            return ScanEnd::timedOut;
        case RegexStatus::cancelled:
            return ScanEnd::cancelled;
        case RegexStatus::failed:
            break;
    }
    return ScanEnd::failed;
}

// Turns a budget in seconds into a point on the steady clock, which does not jump when the system
// time is changed.
Clock::time_point deadlineAfter(Clock::time_point start, double seconds) {
    // Budgets beyond a century are as good as none, and stay clear of the
    // clock's range.
    constexpr double longest = 100.0 * 365 * 24 * 3600;
    // Written as a negation so that NaN lands here too, along with zero and negative budgets; the
    // deadline is then already reached.
    if (!(seconds > 0)) return start;
    const double clamped = std::min(seconds, longest);
    // The cap of about 3.15 billion seconds is 3.15e18 nanoseconds, which fits the signed 64-bit
    // limit of about 9.22e18.
    const auto nanoseconds = static_cast<std::int64_t>(clamped * 1e9);
    return start + std::chrono::duration_cast<Clock::duration>(std::chrono::nanoseconds(nanoseconds));
}

// The group keeps an alternation inside both guards: without it, a|b would have the first guard
// only on a and the second only on b. It captures nothing, so the rule's own group numbers stay
// the same.
constexpr std::string_view wholeWordBefore = "(?<![\\p{L}\\p{N}_])(?:";
constexpr std::string_view wholeWordAfter = ")(?![\\p{L}\\p{N}_])";

}  // namespace

// ---------------------------------------------------------------------------
// Apply

namespace {

// The text itself when it is valid UTF-8, else with each invalid sequence
// replaced by U+FFFD.
std::string wholeUTF8(std::string_view text) {
    return Unicode::isValidUTF8(text) ? std::string(text) : Unicode::validUTF8(text);
}

}  // namespace

FindReplaceResult FindReplace::apply(std::string_view input, const std::vector<FindReplaceRule>& rules,
                                     const CancellationToken* token, double seconds) {
    FindReplaceResult result;
    // Both lists run parallel to the rules, so a skipped rule keeps a count of 0 and no error at
    // its own index.
    result.counts.assign(rules.size(), 0);
    result.errors.assign(rules.size(), std::nullopt);
    // Highlights are measured piece by piece as the output is assembled, so
    // every piece must be whole UTF-8: an invalid sequence split across a
    // match and its replacement would decode differently once joined.
    std::string working = wholeUTF8(input);
    // Carried from rule to rule together with the highlights; the two only make sense as a pair.
    std::size_t frontier = noFrontier;
    // Hands back the text as the last finished rule left it. An interrupted rule's partial output
    // is lost and its count stays 0.
    const auto cancelledResult = [&] {
        result.output = std::move(working);
        result.cancelled = true;
        return std::move(result);
    };

    for (std::size_t j = 0; j < rules.size(); ++j) {
        const FindReplaceRule& rule = rules[j];
        if (!rule.enabled || rule.find.empty()) continue;
        if (token && token->isCancelled()) return cancelledResult();

        // Only literal rules have their escapes read here; a regex keeps its backslashes for the
        // engine.
        const std::string literalFind = rule.isRegex ? std::string() : textPackUnescape(rule.find);
        // Escaping makes pattern characters in a literal stand for themselves, so a.b does not
        // match "axb".
        std::string pattern = rule.isRegex ? rule.find : Regex::escapedPattern(literalFind);
        if (rule.wholeWord) pattern = std::string(wholeWordBefore) + pattern + std::string(wholeWordAfter);
        RegexOptions options;
        options.caseInsensitive = !rule.caseSensitive;
        options.multiline = rule.isRegex;

        const bool workingIsASCII = isASCIIText(working);
        // The byte search needs an ASCII find text and a working text it can read without missing
        // matches. The choice is made anew for each rule, because earlier replacements may have
        // changed the text.
        const bool fastLiteral = !rule.isRegex && isASCIIText(literalFind) &&
                                 (workingIsASCII || bytewiseSearchable(working, rule.caseSensitive));
        std::optional<Regex> regex;
        if (!fastLiteral) {
            Expected<Regex, RegexError> compiled = Regex::compile(pattern, options);
            if (!compiled) {
                // Recorded for this rule alone; the following rules still run on the unchanged
                // text.
                result.errors[j] = std::string(RegexTool::invalidPatternMessage);
                continue;
            }
            regex = std::move(compiled).value();
        }

        std::optional<RegexTemplate> templ;
        std::optional<LiteralReplacement> literal;
        if (rule.isRegex) {
            // regex is set at this point, since a regex rule never takes the literal path. Group
            // names come from the rule's own pattern, as the whole-word guards add no groups.
            Expected<RegexTemplate, RegexTool::RegexError> parsed =
                RegexTemplate::parse(wholeUTF8(rule.replace), regex->groupCount(), RegexTool::groupNames(rule.find));
            if (!parsed) {
                result.errors[j] = parsed.error().description();
                continue;
            }
            templ = std::move(parsed).value();
        } else {
            literal.emplace(wholeUTF8(textPackUnescape(rule.replace)), rule.preserveCase);
        }

        // Each rule gets the full budget, counted from after its preparation, so three rules may
        // together take three times the given seconds.
        const Clock::time_point deadline = deadlineAfter(Clock::now(), seconds);
        // The scan refers to the current highlights, which must stay in place until it has
        // finished.
        RuleScan scan(result.highlights, frontier);
        const ScanEnd end =
            fastLiteral ? scanASCIILiteral(working, workingIsASCII, literalFind, rule.caseSensitive, rule.wholeWord, *literal,
                                           rule.preserveCase, deadline, token, scan)
                        : scanRegex(working, *regex, templ ? &*templ : nullptr, literal ? &*literal : nullptr,
                                    rule.preserveCase, deadline, token, scan);
        // The continue statements move on to the next rule and leave text, count and highlights
        // untouched; only completed reaches the code that stores results.
        switch (end) {
            case ScanEnd::timedOut:
                result.errors[j] = std::string(RegexTool::timedOutMessage);
                continue;
            case ScanEnd::cancelled:
                return cancelledResult();
            case ScanEnd::failed:
                result.errors[j] = std::string(invalidRuleMessage);
                continue;
            case ScanEnd::completed:
                break;
        }
        result.counts[j] = scan.edits;
        // Without edits, the text, highlights and frontier still hold, so the scan's empty output
        // is not used.
        if (scan.edits == 0) continue;
        // The tail after the last match is taken from the old text, so this has to precede the
        // assignment that replaces it.
        scan.output.append(std::string_view(working).substr(scan.copiedBytes));
        // finish reads the old highlights and writes the new frontier before the assignment
        // overwrites the old list.
        result.highlights = scan.tracker.finish(frontier);
        working = std::move(scan.output);
    }
    // Cut only after the last rule: a later rule may merge or drop ranges, and some beyond the
    // limit can then move up within it.
    if (result.highlights.size() > highlightLimit) result.highlights.resize(highlightLimit);
    result.output = std::move(working);
    return result;
}

// ---------------------------------------------------------------------------
// Rule lines

std::vector<FindReplaceRule> FindReplace::parseRules(std::string_view text) {
    std::vector<FindReplaceRule> rules;
    for (const std::string_view line : textPackLines(text)) {
        // The arrow character is looked for first, even if "->" stands earlier in the line: "a ->
        // b → c" finds "a -> b" and replaces it with "c". Both forms need a space on each side.
        std::size_t at = line.find(" \u2192 ");
        std::size_t width = std::string_view(" \u2192 ").size();
        if (at == std::string_view::npos) {
            at = line.find(" -> ");
            width = 4;
        }
        // A line without an arrow is skipped and reported nowhere.
        if (at == std::string_view::npos) continue;
        std::string_view find = line.substr(0, at);
        const std::string_view replace = line.substr(at + width);
        // Slashes around the find part mark a regex, so /\d+/ becomes \d+. A lone slash is too
        // short and stays literal; two slashes leave an empty find, which apply passes over.
        const bool regex = find.size() >= 2 && find.front() == '/' && find.back() == '/' &&
                           Unicode::characterCount(find) > 1;
        if (regex) find = find.substr(1, find.size() - 2);
        // Rules from lines ignore case, match within words and start enabled; case is preserved
        // for literal rules only.
        rules.push_back(FindReplaceRule{UUID::random(), std::string(find), std::string(replace), regex, false, false,
                                        true, !regex});
    }
    return rules;
}

}  // namespace tinkerdesk

// Covers the same eight fields that toJSON writes; the id is among them, so rules alike in all
// else normally hash apart.
std::size_t std::hash<tinkerdesk::FindReplaceRule>::operator()(const tinkerdesk::FindReplaceRule& rule) const noexcept {
    std::size_t seed = 0;
    tinkerdesk::hashCombine(seed, rule.id);
    tinkerdesk::hashCombine(seed, rule.find);
    tinkerdesk::hashCombine(seed, rule.replace);
    tinkerdesk::hashCombine(seed, rule.isRegex);
    tinkerdesk::hashCombine(seed, rule.caseSensitive);
    tinkerdesk::hashCombine(seed, rule.wholeWord);
    tinkerdesk::hashCombine(seed, rule.enabled);
    tinkerdesk::hashCombine(seed, rule.preserveCase);
    return seed;
}
