// Intra-line highlights: the changed part of a pair of lines, by characters or
// words.

#include <algorithm>
#include <cstddef>
#include <deque>
#include <optional>

#include "TinkerdeskKit/Platform/Unicode.h"
#include "TinkerdeskKit/Text/DiffKeyInterner.h"
#include "TinkerdeskKit/Text/DiffTool.h"
#include "TinkerdeskKit/Text/Myers.h"

namespace tinkerdesk::DiffTool {

namespace {

// Below this share of the longer line in common, a pair reads better as
// wholly changed than as a patchwork of tiny matches.
constexpr double minimumSharedFraction = 0.3;

struct Tokens {
    std::vector<std::string_view> pieces;
    std::vector<std::size_t> characterCounts;  // grapheme clusters in each piece
    std::size_t characters = 0;                // grapheme clusters in the whole text
};

bool isWordCharacter(std::string_view character) {
    return character == "_" || Unicode::isLetter(character) || Unicode::isNumber(character);
}

bool isBlank(std::string_view character) { return character == " " || character == "\t"; }

Tokens tokenized(std::string_view text, DiffGranularity granularity) {
    Tokens tokens;
    if (granularity == DiffGranularity::character) {
        // In ASCII text every byte is a character of its own, except CR LF.
        if (Unicode::isASCII(text) && text.find("\r\n") == std::string_view::npos) {
            tokens.pieces.reserve(text.size());
            for (std::size_t k = 0; k < text.size(); ++k) tokens.pieces.push_back(text.substr(k, 1));
            tokens.characterCounts.assign(text.size(), 1);
            tokens.characters = text.size();
            return tokens;
        }
        Unicode::forEachCharacter(text, [&](std::string_view character, std::size_t) {
            tokens.pieces.push_back(character);
            tokens.characterCounts.push_back(1);
        });
        tokens.characters = tokens.pieces.size();
        return tokens;
    }
    enum class Class { word, blank, other };
    std::size_t start = 0;
    std::size_t count = 0;  // characters in the open token
    Class open = Class::other;
    Unicode::forEachCharacter(text, [&](std::string_view character, std::size_t offset) {
        ++tokens.characters;
        const Class kind = isWordCharacter(character) ? Class::word : isBlank(character) ? Class::blank : Class::other;
        if (count > 0 && kind == open && kind != Class::other) {
            ++count;
            return;
        }
        if (count > 0) {
            tokens.pieces.push_back(text.substr(start, offset - start));
            tokens.characterCounts.push_back(count);
        }
        start = offset;
        count = 1;
        open = kind;
    });
    if (count > 0) {
        tokens.pieces.push_back(text.substr(start));
        tokens.characterCounts.push_back(count);
    }
    return tokens;
}

void addToken(std::vector<DiffSegment>& segments, std::string_view token, bool changed) {
    if (!segments.empty() && segments.back().changed == changed)
        segments.back().text += token;
    else
        segments.push_back(DiffSegment{std::string(token), changed});
}

// Character segments of two ASCII lines, whose characters are their bytes
// (unless a CR LF makes one of two): what the general path below gives,
// without a token list, and each segment cut from its line in one piece
// rather than grown a byte at a time. This runs for every paired row of a
// diff. Nothing when the lines are not such text.
std::optional<std::optional<IntraLineSegments>> asciiIntraLine(std::string_view oldText, std::string_view newText,
                                                               bool ignoreCase) {
    const auto bytewise = [](std::string_view text) {
        return Unicode::isASCII(text) && text.find("\r\n") == std::string_view::npos;
    };
    if (!bytewise(oldText) || !bytewise(newText)) return std::nullopt;
    if (oldText.empty() || newText.empty()) return std::optional<IntraLineSegments>();

    // The search only asks whether two ids are equal, so each byte
    // (lower-cased when case is ignored) is its own id.
    const auto byteIds = [ignoreCase](std::string_view text) {
        std::vector<std::int32_t> ids;
        ids.reserve(text.size());
        for (const char c : text) ids.push_back(ignoreCase && c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c);
        return ids;
    };
    Myers myers(byteIds(oldText), byteIds(newText), tokenWorkBudget, [] { return false; });
    const std::vector<Myers::Op>& ops = myers.run();
    if (myers.approximate()) return std::optional<IntraLineSegments>();

    // One side's segments: its bytes in order, each changed or not; a run of
    // bytes with the same flag is one segment.
    struct Side {
        std::string_view text;
        std::vector<DiffSegment>& segments;
        std::size_t start = 0;
        std::size_t next = 0;
        bool changed = false;
        void take(bool byteChanged) {
            if (next > start && byteChanged != changed) {
                segments.push_back(DiffSegment{std::string(text.substr(start, next - start)), changed});
                start = next;
            }
            changed = byteChanged;
            ++next;
        }
        void finish() {
            if (next > start) segments.push_back(DiffSegment{std::string(text.substr(start, next - start)), changed});
        }
    };
    IntraLineSegments segments;
    Side oldSide{oldText, segments.oldSide};
    Side newSide{newText, segments.newSide};
    std::size_t unchanged = 0;
    for (const Myers::Op op : ops) {
        switch (op) {
            case Myers::Op::equal:
                oldSide.take(false);
                newSide.take(false);
                ++unchanged;
                break;
            case Myers::Op::remove: oldSide.take(true); break;
            case Myers::Op::insert: newSide.take(true); break;
        }
    }
    oldSide.finish();
    newSide.finish();

    const std::size_t longest = std::max(oldText.size(), newText.size());
    if (static_cast<double>(unchanged) / static_cast<double>(longest) < minimumSharedFraction)
        return std::optional<IntraLineSegments>();
    return std::optional<IntraLineSegments>(std::move(segments));
}

}  // namespace

std::vector<std::string_view> tokenize(std::string_view text, DiffGranularity granularity) {
    return tokenized(text, granularity).pieces;
}

std::vector<std::int32_t> internTokens(const std::vector<std::string_view>& tokens, bool ignoreCase, TokenTable& table) {
    std::vector<std::int32_t> ids;
    ids.reserve(tokens.size());
    for (const std::string_view token : tokens) {
        std::string key = ignoreCase ? Unicode::lowercased(token) : std::string(token);
        const auto next = static_cast<std::int32_t>(table.size());
        ids.push_back(table.try_emplace(std::move(key), next).first->second);
    }
    return ids;
}

std::optional<IntraLineSegments> intraLine(std::string_view oldText, std::string_view newText,
                                           DiffGranularity granularity, bool ignoreCase) {
    // Each UTF-16 unit takes at least one byte, so short byte lengths skip the count.
    const auto tooLong = [](std::string_view text) {
        return text.size() > maxIntraLineLength && Unicode::utf16Length(text) > maxIntraLineLength;
    };
    if (tooLong(oldText) || tooLong(newText)) return std::nullopt;
    if (granularity == DiffGranularity::character) {
        if (std::optional<std::optional<IntraLineSegments>> bytewise = asciiIntraLine(oldText, newText, ignoreCase))
            return std::move(*bytewise);
    }

    const Tokens oldTokens = tokenized(oldText, granularity);
    const Tokens newTokens = tokenized(newText, granularity);
    if (oldTokens.pieces.empty() || newTokens.pieces.empty()) return std::nullopt;

    // The same ids internTokens gives, from a table over views instead of
    // owned strings: this runs for every paired row of a diff. The search
    // only asks whether two ids are equal, so tokens that are single ASCII
    // bytes (lower-cased when case is ignored) can be their own ids.
    std::vector<std::int32_t> oldIds;
    std::vector<std::int32_t> newIds;
    const auto singleBytes = [](const Tokens& tokens, std::size_t bytes) { return tokens.pieces.size() == bytes; };
    if (granularity == DiffGranularity::character && singleBytes(oldTokens, oldText.size()) &&
        singleBytes(newTokens, newText.size()) && Unicode::isASCII(oldText) && Unicode::isASCII(newText)) {
        const auto byteIds = [ignoreCase](std::string_view text, std::vector<std::int32_t>& ids) {
            ids.reserve(text.size());
            for (const char c : text) ids.push_back(ignoreCase && c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c);
        };
        byteIds(oldText, oldIds);
        byteIds(newText, newIds);
    } else {
        std::deque<std::string> folded;
        const auto keys = [&](const std::vector<std::string_view>& pieces) {
            std::vector<std::string_view> lowered;
            lowered.reserve(pieces.size());
            for (const std::string_view piece : pieces) lowered.push_back(folded.emplace_back(Unicode::lowercased(piece)));
            return lowered;
        };
        DiffKeyInterner interner(oldTokens.pieces.size() + newTokens.pieces.size());
        if (ignoreCase) {
            interner.internAll(keys(oldTokens.pieces), oldIds);
            interner.internAll(keys(newTokens.pieces), newIds);
        } else {
            interner.internAll(oldTokens.pieces, oldIds);
            interner.internAll(newTokens.pieces, newIds);
        }
    }

    Myers myers(std::move(oldIds), std::move(newIds), tokenWorkBudget, [] { return false; });
    const std::vector<Myers::Op>& ops = myers.run();
    if (myers.approximate()) return std::nullopt;

    IntraLineSegments segments;
    std::size_t i = 0;
    std::size_t j = 0;
    std::size_t unchanged = 0;
    for (const Myers::Op op : ops) {
        switch (op) {
            case Myers::Op::equal:
                addToken(segments.oldSide, oldTokens.pieces[i], false);
                addToken(segments.newSide, newTokens.pieces[j], false);
                unchanged += oldTokens.characterCounts[i];
                ++i;
                ++j;
                break;
            case Myers::Op::remove:
                addToken(segments.oldSide, oldTokens.pieces[i], true);
                ++i;
                break;
            case Myers::Op::insert:
                addToken(segments.newSide, newTokens.pieces[j], true);
                ++j;
                break;
        }
    }

    const std::size_t longest = std::max(oldTokens.characters, newTokens.characters);
    if (longest >= 1 && static_cast<double>(unchanged) / static_cast<double>(longest) < minimumSharedFraction)
        return std::nullopt;
    return segments;
}

}  // namespace tinkerdesk::DiffTool
