/*
 * Recognises four shapes of longer text: an SQL statement, a list of CIDR blocks, a .env file and
 * JSON Lines. The tests work from cheap to costly, with size limits, keywords or line patterns
 * first and, where there is one, the real parser last. The line-based tests walk the text through
 * a callback that returns false to stop early. The results are a yes or no, a line for the user,
 * or a line count, with nullopt as the refusal.
 */
#include "TinkerdeskKit/Detection/DetectorHeuristics.h"

#include <algorithm>
#include <array>
#include <vector>

#include "TinkerdeskKit/Detection/DetectorPatterns.h"
#include "TinkerdeskKit/Detection/ToolDetector.h"
#include "TinkerdeskKit/JSON/JSONParser.h"
#include "TinkerdeskKit/Platform/Unicode.h"
#include "TinkerdeskKit/Security/CIDRTool.h"
#include "TinkerdeskKit/Support/ASCII.h"
#include "TinkerdeskKit/Text/SQLTokenizer.h"

namespace tinkerdesk::ToolDetector {

// Builds the count for this one call. A caller that runs several tests on the same text can build
// it once and use the two-argument forms.
bool looksLikeSQL(std::string_view text) { return looksLikeSQL(text, CharacterCount(text)); }

std::optional<std::string> cidrReason(std::string_view text) { return cidrReason(text, CharacterCount(text)); }

std::optional<std::string> dotenvReason(std::string_view text) { return dotenvReason(text, CharacterCount(text)); }

// Looks for an opening keyword and one of its companions among the first words, then lets the
// tokenizer decide. "select id from t" becomes SELECT, ID, FROM, T: the first word picks the lead
// and FROM satisfies it. An exception counts as a refusal.
bool looksLikeSQL(std::string_view text, const CharacterCount& characters) {
    try {
        if (!characters.atMost(500'000)) return false;
        std::string_view head = Unicode::prefixCharacters(text, 4'000);
        std::vector<std::string> words;
        std::size_t offset = 0;
        std::size_t wordStart = std::string_view::npos;
        auto finishWord = [&](std::size_t end) {
            if (wordStart != std::string_view::npos && words.size() < 400)
                words.push_back(Unicode::uppercased(head.substr(wordStart, end - wordStart)));
            wordStart = std::string_view::npos;
        };
        while (offset < head.size() && words.size() < 400) {
            auto d = Unicode::decodeScalar(head, offset);
            // Digits and punctuation separate words, so "(select" still opens with SELECT and
            // "col1" is read as COL.
            bool wordScalar = d.scalar == U'_' || Unicode::isLetter(d.scalar);
            if (wordScalar && wordStart == std::string_view::npos) wordStart = offset;
            if (!wordScalar) finishWord(offset);
            offset += std::max<std::size_t>(d.length, 1);
        }
        // Closes a word that runs up to the end of the head, which the loop alone would leave out.
        finishWord(offset);
        if (words.empty()) return false;
        struct Lead {
            std::string_view keyword;
            std::array<std::string_view, 3> companions;
        };
        // One companion is enough, anywhere among the collected words. Slots not filled in are
        // empty views, which the comparison below passes over.
        static constexpr std::array<Lead, 8> leads = {{
            {"SELECT", {"FROM"}},
            {"INSERT", {"INTO"}},
            {"UPDATE", {"SET"}},
            {"DELETE", {"FROM"}},
            {"WITH", {"AS", "SELECT"}},
            {"CREATE", {"TABLE", "INDEX", "VIEW"}},
            {"ALTER", {"TABLE"}},
            {"DROP", {"TABLE", "INDEX", "VIEW"}},
        }};
        auto lead = std::find_if(leads.begin(), leads.end(), [&](const Lead& l) { return l.keyword == words.front(); });
        if (lead == leads.end()) return false;
        bool companion = std::any_of(words.begin(), words.end(), [&](const std::string& word) {
            return std::any_of(lead->companions.begin(), lead->companions.end(),
                               [&](std::string_view c) { return !c.empty() && c == word; });
        });
        if (!companion) return false;
        // Runs on the whole text, not just the 4,000-character head, which is why it comes after
        // the keyword tests.
        return SQLTool::tokenize(text).has_value();
    } catch (...) {
        return false;
    }
}

// Every non-blank line must be a block; a single other line refuses the whole text. Repeated
// blocks are counted each time.
std::optional<std::string> cidrReason(std::string_view text, const CharacterCount& characters) {
    if (!contains(text, "/") || !characters.atMost(64'000)) return std::nullopt;
    std::vector<std::string_view> kept;
    bool tooMany = false;
    forEachLine(text, [&](std::string_view line) {
        line = ASCII::trimmed(line, ASCII::spacesAndTabs);
        if (line.empty()) return true;
        kept.push_back(line);
        // The 2,001st non-blank line ends the walk and refuses the text, before any line has been
        // parsed.
        if (kept.size() > 2'000) {
            tooMany = true;
            return false;
        }
        return true;
    });
    if (kept.empty() || tooMany) return std::nullopt;
    std::optional<CIDRBlock> firstBlock;
    for (std::string_view line : kept) {
        // Matching the pattern is not enough; the line must also parse below. The IPv6 pattern is
        // tried only on lines with a colon.
        bool shape = matches(PatternID::ipv4Block, line) || (contains(line, ":") && matches(PatternID::ipv6Block, line));
        if (!shape) return std::nullopt;
        auto block = CIDRTool::parseBlock(line);
        if (!block) return std::nullopt;
        // Kept for the one-line answer, which names the version and prefix; several blocks are
        // only counted.
        if (!firstBlock) firstBlock = *block;
    }
    if (kept.size() == 1)
        return std::string(firstBlock->address.version == IPAddress::Version::v4 ? "IPv4" : "IPv6") + " CIDR block /" +
               std::to_string(firstBlock->prefix) + " — subnet details";
    return std::to_string(kept.size()) + " CIDR blocks — summarise and compare";
}

// Blank lines and lines starting with "#" are skipped, and any other line must match the pattern.
// One variable is too little evidence, so two are needed. Lines are counted, not names: a name set
// twice counts as two.
std::optional<std::string> dotenvReason(std::string_view text, const CharacterCount& characters) {
    if (!characters.atMost(200'000)) return std::nullopt;
    std::size_t variables = 0;
    bool failed = false;
    forEachLine(text, [&](std::string_view line) {
        line = ASCII::trimmed(line, ASCII::spacesAndTabs);
        if (line.empty() || line.front() == '#') return true;
        if (!matches(PatternID::dotenvLine, line)) {
            failed = true;
            return false;
        }
        ++variables;
        return true;
    });
    if (failed || variables < 2) return std::nullopt;
    return ".env file with " + std::to_string(variables) + " variables";
}

std::optional<std::size_t> jsonLinesCount(std::string_view text) {
    std::vector<std::string_view> kept;
    forEachLine(text, [&](std::string_view line) {
        if (hasNonWhitespace(line)) kept.push_back(line);
        return true;
    });
    if (kept.size() < 2) return std::nullopt;
    // Text that parses as one JSON document is not JSON Lines, so an indented object spread over
    // several lines is refused here.
    if (!JSONParser::firstError(text)) return std::nullopt;
    // Only the first 20 lines are parsed, yet the result counts all non-blank ones: with 500
    // lines, 20 are checked and 500 is returned.
    for (std::size_t i = 0; i < std::min<std::size_t>(kept.size(), 20); ++i) {
        std::string_view line = ASCII::trimmed(kept[i], ASCII::spacesAndTabs);
        // Lines must hold an object or array, so a plain column of numbers is not taken, although
        // each number is valid JSON.
        if (line.empty() || (line.front() != '{' && line.front() != '[')) return std::nullopt;
        JSONParser parser(line, JSONParseOptions::strict, 100);
        if (!parser.parseDocument()) return std::nullopt;
    }
    return kept.size();
}

}  // namespace tinkerdesk::ToolDetector
