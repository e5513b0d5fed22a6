/*
 * Turns a text into a one-line reason or nothing, through four functions that share no state
 * beyond one pattern compiled on first use. A check that fails at any step ends with nullopt, so
 * the steps run from cheap to costly and a reason is built only after the tool's own parser has
 * accepted the input. Durations, numerals and data sizes are judged as one trimmed text, versions
 * line by line.
 */
#include "TinkerdeskKit/Detection/MiscDetection.h"

#include <cstddef>
#include <vector>

#include "TinkerdeskKit/Misc/DataSizeTool.h"
#include "TinkerdeskKit/Misc/DurationTool.h"
#include "TinkerdeskKit/Misc/MiscSemver.h"
#include "TinkerdeskKit/Misc/RomanNumerals.h"
#include "TinkerdeskKit/Platform/Numbers.h"
#include "TinkerdeskKit/Platform/Regex.h"
#include "TinkerdeskKit/Platform/UTF8.h"
#include "TinkerdeskKit/Platform/Unicode.h"
#include "TinkerdeskKit/Support/ASCII.h"

namespace tinkerdesk::MiscDetection {

namespace {

// Counts characters only as far as the limit, so a long text costs no more
// than a short one.
bool hasMoreCharactersThan(std::string_view text, std::size_t limit) {
    // A character takes at least one byte, so a text of at most limit bytes is settled without
    // decoding.
    if (text.size() <= limit) return false;
    // Characters are numbered from 0: with a limit of 64, this offset lies before the end only
    // when a 65th character exists.
    return Unicode::byteOffsetOfCharacter(text, limit) < text.size();
}

bool containsWhitespace(std::string_view text) {
    bool found = false;
    Unicode::forEachScalar(text, [&](char32_t c, std::size_t, std::size_t) {
        if (Unicode::isWhitespace(c)) found = true;
    });
    return found;
}

const Regex* dataSizePattern() {
    // Compiled once, on the first call, and kept until the program ends, so the returned pointer
    // stays valid. It is null when compiling failed, and dataSizeReason then reports nothing.
    static const std::optional<Regex> compiled = [] () -> std::optional<Regex> {
        RegexOptions options;
        options.caseInsensitive = true;
        // Matches "1,024 MiB", "1.5gb" and "512 bytes" but not "12 B", since a B needs a prefix
        // letter. At most one whitespace character may stand before the unit.
        auto regex = Regex::compile(R"(^\d[\d,_]*(\.\d+)?\s?([KMGTPE]i?B|[KMGTPE]bit|bytes?)$)", options);
        if (!regex) return std::nullopt;
        return *regex;
    }();
    return compiled ? &*compiled : nullptr;
}

}  // namespace

std::optional<std::string> isoDurationReason(std::string_view text) {
    const std::string_view trimmed = Unicode::trimmed(text);
    if (hasMoreCharactersThan(trimmed, 64) || containsWhitespace(trimmed)) return std::nullopt;
    // The length test comes first so that index 1 exists. "-P1D" is then judged by its P, a lone
    // "-" by the minus itself, which fails.
    const bool signed_ = trimmed.size() >= 2 && trimmed[0] == '-';
    const char p = signed_ ? trimmed[1] : (trimmed.empty() ? '\0' : trimmed[0]);
    if (p != 'P' && p != 'p') return std::nullopt;
    const auto parsed = DurationTool::parseISO(trimmed);
    if (!parsed) return std::nullopt;
    return "ISO 8601 duration \u2014 " + DurationTool::forms(parsed->seconds).words;
}

std::optional<std::string> semverReason(std::string_view text) {
    constexpr std::size_t maxLines = 10'000;
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    // Adds the piece from start to end unless it is blank. In a CR LF pair the CR ends the line
    // and the LF ends an empty piece, which is dropped here.
    auto take = [&](std::size_t end) {
        std::string_view line = text.substr(start, end - start);
        line = ASCII::trimmed(line, ASCII::spacesAndTabs);
        if (!line.empty()) lines.push_back(line);
    };
    std::size_t at = 0;
    while (at < text.size()) {
        const Unicode::DecodedScalar d = Unicode::decodeScalar(text, at);
        if (!d.malformed && Unicode::isNewline(d.scalar)) {
            take(at);
            // Tested at each break, so a long list stops at its 10,001st non-blank line instead of
            // being read to the end.
            if (lines.size() > maxLines) return std::nullopt;
            start = at + d.length;
        }
        at += d.length;
    }
    // The last line has no break after it to trigger take.
    take(text.size());
    if (lines.empty() || lines.size() > maxLines) return std::nullopt;

    std::optional<SemverVersion> only;
    for (std::string_view line : lines) {
        auto version = SemverVersion::parse(line);
        // One line that is not a version rejects the whole text.
        if (!version) return std::nullopt;
        if (lines.size() == 1) only = std::move(*version);
    }
    if (lines.size() >= 2) return Numbers::integerText(static_cast<std::int64_t>(lines.size())) +
                                  " semantic versions \u2014 sort and test ranges";
    // Reached with exactly one line, so only holds a value. A bare "1.2.3" gives no reason,
    // "1.2.3-beta.1" does.
    if (only->prerelease.empty() && only->build.empty()) return std::nullopt;
    return "Semantic version " + only->description() + " \u2014 compare and bump";
}

std::optional<std::string> romanReason(std::string_view text) {
    const std::string_view trimmed = Unicode::trimmed(text);
    // Bytes equal letters for any text that passes the loop below, which admits only these ASCII
    // capitals. "IV" is too short; "MIX" goes on and reads as 1009.
    if (trimmed.size() < 3 || trimmed.size() > 16) return std::nullopt;
    for (char c : trimmed) {
        if (std::string_view("IVXLCDM").find(c) == std::string_view::npos) return std::nullopt;
    }
    const auto value = RomanNumerals::fromRoman(trimmed);
    if (!value) return std::nullopt;
    return "Roman numeral " + std::string(trimmed) + " = " + Numbers::integerText(*value);
}

std::optional<std::string> dataSizeReason(std::string_view text) {
    const std::string_view trimmed = Unicode::trimmed(text);
    if (hasMoreCharactersThan(trimmed, 32)) return std::nullopt;
    const Regex* pattern = dataSizePattern();
    if (pattern == nullptr || !pattern->firstMatch(trimmed).match) return std::nullopt;
    // The pattern settles only the shape; the tool's splitter and unit parser can still refuse the
    // text.
    const auto split = DataSizeTool::splitNumber(trimmed);
    if (!split) return std::nullopt;
    const auto unit = DataSizeTool::parseUnit(split->second);
    if (!unit) return std::nullopt;
    return DataSizeTool::format(split->first, 4) + " " + unit->symbol + " \u2014 convert units";
}

}  // namespace tinkerdesk::MiscDetection
