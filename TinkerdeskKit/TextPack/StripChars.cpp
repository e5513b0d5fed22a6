/*
 * Strips chosen kinds of characters from a text and counts what each kind took. Markup goes first,
 * in three passes over the bytes (script and style blocks, comments, then tags), and the character
 * walk reads what they leave. The walk takes one grapheme cluster at a time, drops it under the
 * first kind that claims it, and otherwise lets the diacritics and non-ASCII steps rewrite or drop
 * it. A last optional step tidies the spaces left behind. Both stages poll the cancellation token
 * now and then, and a cancelled run hands back the input text instead of a half-stripped one.
 */
#include "TinkerdeskKit/TextPack/StripChars.h"

#include <cstring>
#include <unordered_set>
#include <vector>

#include "TinkerdeskKit/Platform/Unicode.h"
#include "TinkerdeskKit/Platform/UnicodeProperties.h"
#include "TinkerdeskKit/Support/HashCombine.h"
#include "TinkerdeskKit/TextPack/Slugify.h"
#include "TinkerdeskKit/TextPack/TextPackBuffers.h"
#include "TinkerdeskKit/TextPack/TextPackCoding.h"
#include "TinkerdeskKit/TextPack/TextPackShared.h"

namespace tinkerdesk {

JSONValue StripCharsOptions::toJSON() const {
    JSONValue::Elements elements;
    // Walks the fixed list of kinds instead of the set, so the array's order does not depend on
    // how the set was filled.
    for (StripCharsKind kind : allStripCharsKinds)
        if (kinds.count(kind)) elements.push_back(JSONValue::string(rawValue(kind)));
    JSONValue::Members members;
    members.push_back({"kinds", JSONValue::array(std::move(elements))});
    members.push_back({"custom", JSONValue::string(custom)});
    members.push_back({"tidySpaces", JSONValue::boolean(tidySpaces)});
    return JSONValue::object(std::move(members));
}

// All or nothing: a missing key, a value of the wrong type or one unknown kind name rejects the
// whole object, so a caller never gets partly read options.
std::optional<StripCharsOptions> StripCharsOptions::fromJSON(const JSONValue& value) {
    using namespace TextPackCoding;
    if (!value.isObject()) return std::nullopt;
    const JSONValue* kindsValue = value.find("kinds");
    const auto custom = stringOf(value.find("custom"));
    const auto tidySpaces = boolOf(value.find("tidySpaces"));
    if (!kindsValue || !kindsValue->isArray() || !custom || !tidySpaces) return std::nullopt;
    StripCharsOptions options;
    // Drops whatever kinds default options start with; an empty array therefore reads back as no
    // kinds at all.
    options.kinds.clear();
    for (const JSONValue& element : kindsValue->elements()) {
        const auto text = element.stringValue();
        const auto kind = text ? stripCharsKindFromRawValue(*text) : std::nullopt;
        if (!kind) return std::nullopt;
        options.kinds.insert(*kind);
    }
    options.custom = std::string(*custom);
    options.tidySpaces = *tidySpaces;
    return options;
}

// Adds up removals by kind, not by character. A character can count twice: with diacritics and
// non-ASCII both selected, "й" first becomes "и" and is then dropped, which adds one to each.
std::int64_t StripCharsResult::total() const noexcept {
    std::int64_t sum = 0;
    for (const auto& [kind, count] : counts) sum += count;
    return sum;
}

// One shared instance, built on the first call and alive until the program ends, so the reference
// can be kept.
const StripCharsResult& StripCharsResult::empty() {
    static const StripCharsResult result;
    return result;
}

// ---------------------------------------------------------------------------
// The markup scanner

namespace {

constexpr std::size_t npos = std::string_view::npos;
constexpr std::size_t pollStride = 65536;

// Reads the token at most once per stride of progress.
class Poller {
public:
    explicit Poller(const CancellationToken* token) : token_(token) {}
    // True when a poll finds the token cancelled. Positions before next_ return false without a
    // look at the token, even after an earlier poll saw the cancellation, so code that shares a
    // poller with a helper must ask cancelled() once the helper returns. Texts shorter than one
    // stride are never polled.
    bool cancelledAt(std::size_t position) {
        if (!token_ || position < next_) return false;
        next_ = position + pollStride;
        cancelled_ = cancelled_ || token_->isCancelled();
        return cancelled_;
    }
    bool cancelled() const noexcept { return cancelled_; }

private:
    const CancellationToken* token_;
    std::size_t next_ = pollStride;
    bool cancelled_ = false;
};

// The end of a match of the lower-case ASCII literal at p when the text,
// scalar by scalar fully case-folded, spells it exactly, with no folding cut
// in the middle ("ſ" reads as "s", "ﬆ" as "st"); npos otherwise.
std::size_t matchFolded(std::string_view text, std::size_t p, std::string_view literal) {
    // k counts matched bytes of the literal and p bytes of the text. They can drift apart: "ſ"
    // takes two bytes in the text but matches the single "s".
    std::size_t k = 0;
    while (k < literal.size()) {
        if (p >= text.size()) return npos;
        const auto b = static_cast<unsigned char>(text[p]);
        if (b < 0x80) {
            const char lower = (b >= 'A' && b <= 'Z') ? static_cast<char>(b - 'A' + 'a') : static_cast<char>(b);
            if (lower != literal[k]) return npos;
            ++p;
            ++k;
            continue;
        }
        const Unicode::DecodedScalar d = Unicode::decodeScalar(text, p);
        const std::string folded = Unicode::caseFolded(Unicode::encodeUTF8(d.scalar));
        // The length test comes first and rejects a folding that would run past the literal's end,
        // which also keeps k from overshooting.
        if (folded.size() > literal.size() - k || literal.compare(k, folded.size(), folded) != 0) return npos;
        k += folded.size();
        p += d.length;
    }
    return p;
}

// Whether the regex engine's \b holds at p right after a word character.
bool wordBoundaryAfterWord(std::string_view text, std::size_t p) {
    if (p >= text.size()) return true;
    const char32_t c = Unicode::decodeScalar(text, p).scalar;
    // A combining mark or format character continues the word before it, so there is no boundary
    // yet. Otherwise "<script>" and "<script src" pass, while "<scripts>" fails on the extra
    // letter.
    if (Unicode::isGraphemeExtend(c) || Unicode::isFormat(c)) return false;
    return !Unicode::isRegexWordScalar(c);
}

// The end of "</" name \s* ">" at p, or npos.
std::size_t closingTagEnd(std::string_view text, std::size_t p, std::string_view name) {
    if (p + 1 >= text.size() || text[p] != '<' || text[p + 1] != '/') return npos;
    std::size_t q = matchFolded(text, p + 2, name);
    if (q == npos) return npos;
    // Lets only white space stand between the name and ">", so "</script >" closes a block and
    // "</script x>" does not. Text that ends before the ">" is no match.
    while (q < text.size()) {
        if (text[q] == '>') return q + 1;
        const Unicode::DecodedScalar d = Unicode::decodeScalar(text, q);
        if (!Unicode::isRegexSpaceScalar(d.scalar)) return npos;
        q += d.length;
    }
    return npos;
}

// Answers "the first place at or after q where the closing tag of one name
// starts" for queries that never go backwards, so that every stretch of text
// is searched once however many blocks are left open.
class ClosingTagFinder {
public:
    ClosingTagFinder(std::string_view text, std::string_view name) : text_(text), name_(name) {}

    // {start, end} of the closing tag, or start == npos.
    std::pair<std::size_t, std::size_t> from(std::size_t q, Poller& poller) {
        // Once a search has reached the end of the text without a hit, no later start can succeed,
        // so the remaining queries cost nothing.
        if (exhausted_) return {npos, npos};
        // The tag found last still answers any query at or before its start. This holds only
        // because q never decreases; a smaller q could have an earlier tag that this skips.
        if (start_ != npos && start_ >= q) return {start_, end_};
        std::size_t p = q;
        while (p < text_.size()) {
            // Returns the same pair as a failed search but leaves exhausted_ unset. The caller has
            // to check the poller to tell the two apart.
            if (poller.cancelledAt(p)) return {npos, npos};
            const void* found = std::memchr(text_.data() + p, '<', text_.size() - p);
            if (!found) break;
            p = static_cast<std::size_t>(static_cast<const char*>(found) - text_.data());
            const std::size_t end = closingTagEnd(text_, p, name_);
            if (end != npos) {
                start_ = p;
                end_ = end;
                return {start_, end_};
            }
            ++p;
        }
        exhausted_ = true;
        return {npos, npos};
    }

private:
    std::string_view text_;
    std::string_view name_;
    std::size_t start_ = npos;
    std::size_t end_ = npos;
    bool exhausted_ = false;
};

// (?is)<(script|style)\b[^>]*>.*?</\1\s*>
std::int64_t removeBlocks(std::string_view text, std::string& out, Poller& poller) {
    std::int64_t count = 0;
    static constexpr std::string_view names[2] = {"script", "style"};
    // One finder per name, since each keeps its own place in the text and its own exhausted state.
    ClosingTagFinder closers[2] = {{text, names[0]}, {text, names[1]}};
    std::size_t copied = 0;
    std::size_t i = 0;
    std::size_t gt = npos;  // the first ">" at or after the last query
    bool noMoreGT = false;
    while (i < text.size() && !noMoreGT) {
        if (poller.cancelledAt(i)) return count;
        const void* found = std::memchr(text.data() + i, '<', text.size() - i);
        if (!found) break;
        const auto j = static_cast<std::size_t>(static_cast<const char*>(found) - text.data());
        i = j + 1;
        for (std::size_t n = 0; n < 2; ++n) {
            const std::size_t nameEnd = matchFolded(text, j + 1, names[n]);
            if (nameEnd == npos || !wordBoundaryAfterWord(text, nameEnd)) continue;
            // The remembered ">" is still the first one as long as it does not lie before the
            // name's end. Searching again only when it does keeps many unfinished openings from
            // rescanning the same text.
            if (gt == npos || gt < nameEnd) {
                const void* g = std::memchr(text.data() + nameEnd, '>', text.size() - nameEnd);
                if (!g) {
                    noMoreGT = true;  // no opening tag can end any more
                    break;
                }
                gt = static_cast<std::size_t>(static_cast<const char*>(g) - text.data());
            }
            const auto [closeStart, closeEnd] = closers[n].from(gt + 1, poller);
            // Must come before the npos test, or a cancelled search would pass for a block without
            // a closing tag.
            if (poller.cancelled()) return count;
            // A block that is never closed stays in the text here, contents included; its opening
            // tag is left for the tag pass.
            if (closeStart == npos) continue;
            if (count == 0) TextPackBuffers::reserve(out, text.size());
            out.append(text.substr(copied, j - copied));
            copied = closeEnd;
            i = closeEnd;
            ++count;
            break;
        }
    }
    if (count > 0) out.append(text.substr(copied));
    return count;
}

// (?s)<!--.*?-->
std::int64_t removeComments(std::string_view text, std::string& out, Poller& poller) {
    std::int64_t count = 0;
    std::size_t copied = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        if (poller.cancelledAt(i)) return count;
        const std::size_t open = text.find("<!--", i);
        if (open == npos) break;
        // The search starts after all four opening characters, so their dashes cannot also serve
        // as the closing ones: "<!-->" does not end itself.
        const std::size_t close = text.find("-->", open + 4);
        if (close == npos) break;  // no later comment can close either
        if (count == 0) TextPackBuffers::reserve(out, text.size());
        out.append(text.substr(copied, open - copied));
        copied = close + 3;
        i = copied;
        ++count;
    }
    if (count > 0) out.append(text.substr(copied));
    return count;
}

// Decides whether a "<" may start a tag from the byte after it. In "a < b" or "3<5" the sign is
// plain text and is kept.
bool opensTag(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '!' || c == '/' || c == '?';
}

// <[A-Za-z!/?][^<>]*>
std::int64_t removeTags(std::string_view text, std::string& out, Poller& poller) {
    std::int64_t count = 0;
    std::size_t copied = 0;
    std::size_t i = 0;
    const char* data = text.data();
    const std::size_t n = text.size();
    while (i < n) {
        if (poller.cancelledAt(i)) return count;
        const void* found = std::memchr(data + i, '<', n - i);
        if (!found) break;
        const auto j = static_cast<std::size_t>(static_cast<const char*>(found) - data);
        if (j + 1 >= n || !opensTag(static_cast<unsigned char>(data[j + 1]))) {
            i = j + 1;
            continue;
        }
        // Starts behind the byte opensTag has already accepted and stops at either angle bracket.
        // Quotes have no special meaning, so a ">" inside an attribute value ends the tag.
        std::size_t k = j + 2;
        while (k < n && data[k] != '<' && data[k] != '>') ++k;
        // Neither bracket occurs in the rest of the text, so no further tag can match.
        if (k >= n) break;
        if (data[k] == '<') {
            // A second "<" cancels the first as a candidate: in "<a <b>" only "<b>" is removed and
            // "<a " stays.
            i = k;  // the next candidate
            continue;
        }
        if (count == 0) TextPackBuffers::reserve(out, text.size());
        out.append(text.substr(copied, j - copied));
        copied = k + 1;
        i = copied;
        ++count;
    }
    if (count > 0) out.append(text.substr(copied));
    return count;
}

}  // namespace

// The order of the passes matters. Blocks go before tags, because the tag pass would remove the
// script tags and leave the code between them as text. Comments go before tags too: from "<!-- a >
// b -->" the tag pass would take only "<!-- a >" and leave " b -->".
MarkupRemoval StripChars::removeMarkup(std::string_view text, const CancellationToken* token) {
    MarkupRemoval result;
    // A pass that matches nothing leaves the text as it was, so its copy is
    // skipped and the next pass reads the same bytes.
    std::string buffers[2];
    int held = -1;  // the buffer holding the current text; -1: the input itself
    std::int64_t* counts[3] = {&result.blocks, &result.comments, &result.tags};
    using Pass = std::int64_t (*)(std::string_view, std::string&, Poller&);
    static constexpr Pass passes[3] = {removeBlocks, removeComments, removeTags};
    for (std::size_t i = 0; i < 3; ++i) {
        const std::string_view current = held < 0 ? text : std::string_view(buffers[held]);
        // Picks the buffer that does not hold the current text: buffer 0 while the input itself or
        // buffer 1 is current, buffer 1 while buffer 0 is. A pass must never write to the buffer
        // it reads.
        const int spare = held == 0 ? 1 : 0;
        buffers[spare].clear();
        // Each pass starts again at position 0, so it needs a fresh poller; an old one would wait
        // until its former position was reached.
        Poller poller(token);
        *counts[i] = passes[i](current, buffers[spare], poller);
        if (poller.cancelled()) {
            // The output stays empty here and the counts may cover only part of the text, so
            // callers must check this flag before they use either.
            result.cancelled = true;
            return result;
        }
        if (*counts[i] > 0) held = spare;
    }
    result.output = held < 0 ? TextPackBuffers::copy(text) : std::move(buffers[held]);
    return result;
}

// ---------------------------------------------------------------------------
// The character walk

namespace {

// The enum's numeric value serves as an array index, so each kind's value has to stay below the
// ten entries of the counts array in apply.
constexpr std::size_t slot(StripCharsKind kind) noexcept { return static_cast<std::size_t>(kind); }

bool isSingleASCII(std::string_view c) { return c.size() == 1 && static_cast<unsigned char>(c[0]) < 0x80; }

bool isEmojiCluster(std::string_view cluster) {
    const Unicode::DecodedScalar first = Unicode::decodeScalar(cluster, 0);
    const char32_t f = first.scalar;
    if (Unicode::isEmojiPresentation(f) || Unicode::isRegionalIndicator(f) || Unicode::isEmojiModifier(f)) return true;
    // A lone scalar that is shown as text by default, such as "©", does not count as emoji. It
    // needs a further scalar that turns it into one.
    if (first.length == cluster.size() || !Unicode::isEmoji(f)) return false;
    bool joined = false;
    Unicode::forEachScalar(cluster.substr(first.length), [&](char32_t c, std::size_t, std::size_t) {
        // Accepts a zero-width joiner, the enclosing keycap, the emoji variation selector or a
        // skin tone. This is how a keycap "1", whose first scalar is an ordinary digit, is
        // recognised.
        joined = joined || c == 0x200D || c == 0x20E3 || c == 0xFE0F || Unicode::isEmojiModifier(c);
    });
    return joined;
}

bool allControlOrFormat(std::string_view cluster) {
    bool all = true;
    Unicode::forEachScalar(cluster, [&](char32_t c, std::size_t, std::size_t) {
        all = all && (Unicode::isControl(c) || Unicode::isFormat(c));
    });
    return all;
}

// The cluster with its combining marks dropped, or nothing when it has none.
std::optional<std::string> withoutMarks(std::string_view cluster) {
    // Decomposes first so that a precomposed "é" splits into "e" and its accent, and the accent
    // can be dropped by itself.
    const std::string decomposed = Unicode::nfd(cluster);
    std::string bare;
    bool removed = false;
    Unicode::forEachScalar(decomposed, [&](char32_t c, std::size_t offset, std::size_t length) {
        if (Unicode::isMark(c)) removed = true;
        else bare.append(decomposed, offset, length);
    });
    // No mark found is reported as nothing rather than as the same text, which lets the caller try
    // a transliteration instead.
    if (!removed) return std::nullopt;
    return Unicode::nfc(bare);
}

bool holdsNonASCII(std::string_view text) { return !Unicode::isASCII(text); }

// Shrinks each run of spaces and tabs within a line to one space and drops those at both ends of
// the line: "  a \t b  " becomes "a b". Lines are joined again with the single line break style
// picked for the text.
std::string tidied(const std::string& text) {
    const std::vector<std::string_view> lines = textPackLines(text);
    const std::string_view lineBreak = textPackLineBreak(text);
    std::string out;
    TextPackBuffers::reserve(out, text.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) out.append(lineBreak);
        const std::size_t lineStart = out.size();
        bool pendingSpace = false;
        for (char c : lines[i]) {
            if (c == ' ' || c == '\t') {
                // Blanks are only noted here and written once another character follows, so
                // trailing ones vanish. At the start of a line nothing has been written yet, so
                // leading ones are not even noted.
                pendingSpace = out.size() > lineStart;
                continue;
            }
            if (pendingSpace) out.push_back(' ');
            pendingSpace = false;
            out.push_back(c);
        }
    }
    if (!lines.empty() && textPackEndsWithLineBreak(text)) out.append(lineBreak);
    return out;
}

}  // namespace

StripCharsResult StripChars::apply(std::string_view text, const StripCharsOptions& options,
                                   const CancellationToken* token) {
    StripCharsResult result;
    // Each selected kind gets an entry even if it removes nothing; kinds that were not selected
    // have none.
    for (StripCharsKind kind : options.kinds) result.counts[kind] = 0;
    // Without any kind selected the text comes back as it was, and the space tidying does not run
    // either.
    if (text.empty() || options.kinds.empty()) {
        result.output = std::string(text);
        return result;
    }
    const auto selected = [&](StripCharsKind kind) { return options.kinds.count(kind) != 0; };
    std::array<std::int64_t, 10> counts{};

    std::string markupFree;
    std::string_view source = text;
    if (selected(StripCharsKind::htmlTags)) {
        MarkupRemoval removal = removeMarkup(text, token);
        if (removal.cancelled) {
            result.output = TextPackBuffers::copy(text);
            return result;
        }
        result.counts[StripCharsKind::htmlTags] = removal.matches();
        markupFree = std::move(removal.output);
        // source now points into markupFree, which must stay unchanged until the walk is over.
        source = markupFree;
    }

    std::unordered_set<std::string> customSet;
    if (selected(StripCharsKind::custom)) {
        const std::string unescaped = textPackUnescape(options.custom);
        // Splits the typed characters into clusters and compares them byte for byte later, so "\n"
        // in the custom set does not match a "\r\n" in the text.
        Unicode::forEachCharacter(unescaped, [&](std::string_view c, std::size_t) { customSet.emplace(c); });
    }
    const bool customActive = !customSet.empty();
    const bool lineBreaks = selected(StripCharsKind::lineBreaks);
    const bool digits = selected(StripCharsKind::digits);
    const bool invisible = selected(StripCharsKind::invisible);
    const bool symbols = selected(StripCharsKind::symbols);
    const bool punctuation = selected(StripCharsKind::punctuation);
    const bool emoji = selected(StripCharsKind::emoji);
    const bool diacritics = selected(StripCharsKind::diacritics);
    const bool nonASCII = selected(StripCharsKind::nonASCII);

    // Which kind removes the cluster; nothing keeps it.
    const auto classify = [&](std::string_view c) -> std::optional<StripCharsKind> {
        // The custom set is asked first and wins over the other kinds. A line break removed this
        // way leaves no space behind, unlike one removed as a line break.
        if (customActive && customSet.count(std::string(c))) return StripCharsKind::custom;
        if (c == "\n" || c == "\r\n" || c == "\r")
            return lineBreaks ? std::optional(StripCharsKind::lineBreaks) : std::nullopt;
        if (isSingleASCII(c)) {
            const auto b = static_cast<unsigned char>(c[0]);
            if (b >= '0' && b <= '9') return digits ? std::optional(StripCharsKind::digits) : std::nullopt;
            // ASCII letters, spaces and tabs belong to no kind here; a tab is therefore not
            // treated as an invisible control character.
            if ((b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || b == ' ' || b == '\t') return std::nullopt;
            if (b < 32 || b == 127) return invisible ? std::optional(StripCharsKind::invisible) : std::nullopt;
            if (std::string_view("$+<=>^|~`").find(static_cast<char>(b)) != std::string_view::npos)
                return symbols ? std::optional(StripCharsKind::symbols) : std::nullopt;
            return punctuation ? std::optional(StripCharsKind::punctuation) : std::nullopt;
        }
        // The whole cluster has to be invisible, so a joiner inside an emoji or after a letter is
        // not taken out on its own.
        if (invisible && allControlOrFormat(c)) return StripCharsKind::invisible;
        // Asked before symbols, so an emoji counts as emoji when that kind is selected. When it is
        // not, the first scalar decides below, and a pictograph can still go as a symbol.
        if (emoji && isEmojiCluster(c)) return StripCharsKind::emoji;
        const char32_t first = Unicode::decodeScalar(c, 0).scalar;
        if (Unicode::isPunctuation(first)) return punctuation ? std::optional(StripCharsKind::punctuation) : std::nullopt;
        if (Unicode::isSymbol(first)) return symbols ? std::optional(StripCharsKind::symbols) : std::nullopt;
        if (Unicode::isDecimalDigit(first)) return digits ? std::optional(StripCharsKind::digits) : std::nullopt;
        return std::nullopt;
    };

    // What each ASCII character that stands alone as a cluster becomes: kept,
    // or removed by a kind. Most text is ASCII, and this spares it the
    // cluster walk and the classification.
    constexpr std::uint8_t keep = 0xFF;
    std::array<std::uint8_t, 128> asciiAction{};
    for (unsigned b = 0; b < 128; ++b) {
        const char c = static_cast<char>(b);
        const std::optional<StripCharsKind> kind = classify(std::string_view(&c, 1));
        // The custom set and the selected kinds are baked into the table here, so neither may
        // change after this point. Slots are below 10 and cannot collide with the keep value.
        asciiAction[b] = kind ? static_cast<std::uint8_t>(slot(*kind)) : keep;
    }

    std::string out;
    TextPackBuffers::reserve(out, source.size());
    const auto* bytes = reinterpret_cast<const unsigned char*>(source.data());
    const std::size_t n = source.size();
    std::optional<Unicode::Characters> walker;  // over source from walkerBase, for the rest
    std::size_t walkerBase = 0;
    std::uint32_t visited = 0;
    bool cancelled = false;
    std::size_t p = 0;
    const auto remove = [&](StripCharsKind kind) {
        ++counts[slot(kind)];
        // A removed line break becomes a space so that the words on both sides do not run
        // together: "a\nb" gives "a b".
        if (kind == StripCharsKind::lineBreaks) out.push_back(' ');
    };
    while (p < n) {
        if ((++visited & 0xFFFFu) == 0 && token && token->isCancelled()) {
            cancelled = true;
            break;
        }
        const unsigned char b = bytes[p];
        // An ASCII byte followed by another one, or by the end, is a cluster of its own, with
        // "\r\n" as the exception excluded below. Before a non-ASCII byte it may not be: a
        // combining accent after "e" belongs to that "e", so the walker has to decide.
        const bool aloneASCII = b < 0x80 && (p + 1 >= n || bytes[p + 1] < 0x80);
        if (aloneASCII && !(b == '\r' && p + 1 < n && bytes[p + 1] == '\n')) {
            const std::uint8_t action = asciiAction[b];
            if (action == keep) out.push_back(static_cast<char>(b));
            else remove(static_cast<StripCharsKind>(action));
            ++p;
            continue;
        }
        // Keeps using the walker while it stands at p. After the fast path has moved p ahead, a
        // new one starts there, which is sound because p is always at a cluster boundary.
        if (!walker || walkerBase + walker->offset() != p) {
            walker.emplace(source.substr(p));
            walkerBase = p;
        }
        const std::string_view c = *walker->next();
        p += c.size();
        if (const std::optional<StripCharsKind> kind = classify(c)) {
            remove(*kind);
            continue;
        }
        if (c == "\r\n" || isSingleASCII(c)) {
            out.append(c);
            continue;
        }
        std::optional<std::string> replacement;
        if (diacritics) {
            // Runs before the non-ASCII step, so with both kinds selected "é" survives as "e"
            // instead of being dropped. A letter without marks gets its transliteration row, if it
            // has one.
            replacement = withoutMarks(c);
            if (!replacement)
                if (const auto row = Slugify::transliterationRow(c)) replacement = std::string(*row);
        }
        if (replacement) {
            // Counts only real changes; a replacement equal to the cluster is no removal.
            if (*replacement != c) ++counts[slot(StripCharsKind::diacritics)];
            if (nonASCII && holdsNonASCII(*replacement)) {
                ++counts[slot(StripCharsKind::nonASCII)];
            } else {
                out.append(*replacement);
            }
            continue;
        }
        if (nonASCII) {
            ++counts[slot(StripCharsKind::nonASCII)];
            continue;
        }
        out.append(c);
    }
    if (cancelled) {
        // Lets go of the partial output before the input is copied, so both need not be in memory
        // together.
        out = std::string();
        result.output = TextPackBuffers::copy(text);
        return result;
    }
    // The tag count was set from the markup passes and its slot in counts stays 0, so copying that
    // slot would wipe it.
    for (auto& [kind, count] : result.counts)
        if (kind != StripCharsKind::htmlTags) count = counts[slot(kind)];
    // Tidying comes last because removals create the gaps: "a , b" without punctuation is "a  b",
    // which then becomes "a b".
    result.output = options.tidySpaces ? tidied(out) : std::move(out);
    return result;
}

}  // namespace tinkerdesk

// Mixes in the same three fields that the JSON form holds. The kinds are combined one by one in
// the container's order, so equal sets have to be walked in the same order to hash alike.
std::size_t std::hash<tinkerdesk::StripCharsOptions>::operator()(const tinkerdesk::StripCharsOptions& o) const noexcept {
    std::size_t seed = 0;
    for (tinkerdesk::StripCharsKind kind : o.kinds)
        tinkerdesk::hashCombine(seed, std::hash<std::string_view>{}(tinkerdesk::rawValue(kind)));
    tinkerdesk::hashCombine(seed, o.custom);
    tinkerdesk::hashCombine(seed, o.tidySpaces);
    return seed;
}
