// The hand-written scans that replace backtracking patterns (the style-sheet
// dialect guess and the CSS shape of the language guess) against the regex
// engine running the patterns themselves, on generated texts built from the
// pieces those patterns care about.

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <string>

#include "TinkerdeskKit/Platform/Regex.h"
#include "TinkerdeskKit/WebDocs/SCSSFormatter.h"
#include "TinkerdeskKit/WebDocs/WebTool.h"

using namespace tinkerdesk;

namespace {

// Counts the matches the regex engine finds. A search that stops early would give too low a count,
// so any status other than completed fails the test instead of passing as a real difference.
std::int64_t regexCount(const Regex& regex, std::string_view text) {
    const RegexAllResult all = regex.allMatches(text);
    EXPECT_EQ(all.status, RegexStatus::completed);
    return static_cast<std::int64_t>(all.matches.size());
}

// Joins between 0 and maxPieces randomly picked pieces, so the empty text turns up as well. The
// generator is taken by reference: each call continues its sequence, and a copy would produce the
// same text every round.
template <std::size_t N>
std::string generate(std::mt19937& random, const std::array<std::string_view, N>& pieces, int maxPieces) {
    std::uniform_int_distribution<int> count(0, maxPieces);
    std::uniform_int_distribution<std::size_t> pick(0, N - 1);
    std::string text;
    for (int k = count(random); k > 0; --k) text += pieces[pick(random)];
    return text;
}

}  // namespace

TEST(WebDocsPatterns, DialectScansCountWhatThePatternsMatch) {
    // The order is part of the contract: entry k of detectionMatches() is compared with pattern k,
    // so a pattern added or moved here needs the same change in the scanner's result.
    constexpr std::array<std::string_view, 11> patterns = {
        R"(^\s*\$[\w-]+\s*:)",
        R"(@(use|forward|include|mixin|extend|function|return|each|if|else|for|while|debug|warn|error)\b)",
        R"(#\{)",
        R"(%[\w-]+\s*\{)",
        R"(^\s*@[\w-]+\s*:)",
        R"(@\{[\w-]+\})",
        R"(\bwhen\s*\()",
        R"(^\s*[.#][\w-]+\s*\([^)]*\)\s*;)",
        R"(~\s*["'])",
        R"(\b(e|escape|percentage|fade|spin|lighten|darken)\()",
        R"(@import\s*\((reference|less|css|inline|optional))",
    };
    std::vector<Regex> compiled;
    RegexOptions options;
    // Lets ^ match after a line break too, which the three patterns that start with ^ rely on to
    // count once per line.
    options.multiline = true;
    for (std::string_view p : patterns) {
        auto regex = Regex::compile(p, options);
        ASSERT_TRUE(regex) << p;
        compiled.push_back(*regex);
    }
    // Word pieces land next to letters and "_" to test \b: "a" followed by "when(" gives "awhen(",
    // which must not count. The unusual blanks and line separators test what both sides take for
    // \s and for a line start.
    constexpr std::array<std::string_view, 52> pieces = {
        "$",  "@",   "a",    "-",      " ",      "\n",   "\r",    "\r\n", "\t",   ":",   ";",      "(",   ")",   ".",
        "#",  "{",   "}",    "%",      "~",      "\"",   "'",     "when", "fade", "e",   "import", "for", "use", "if",
        "é",  "\u2028", "\u00a0", "x_1", "else", "reference", "_", "\f", "\v", "\u0085", "escape", "forward",
        // Longer pieces, so that the rarer patterns match now and then.
        "\n.m(", "\n  #b (", ") ;", "@{x}", "@import (less", "@import(", "$v", "\n@v :", "%p {", "when(", "\u0301", "\u200b"};
    // A fixed seed repeats the same texts on each run, so a failing round can be reproduced.
    std::mt19937 random(20261227);
    for (int round = 0; round < 6000; ++round) {
        const std::string text = generate(random, pieces, 24);
        const std::array<std::int64_t, 11> ours = SCSSFormatter::detectionMatches(text);
        for (std::size_t k = 0; k < patterns.size(); ++k)
            ASSERT_EQ(ours[k], regexCount(compiled[k], text)) << patterns[k] << " on \"" << text << "\"";
    }
}

TEST(WebDocsPatterns, CSSShapeScanMatchesItsPattern) {
    // Compiled without the multiline option, so ^ means the start of the text alone.
    auto shape = Regex::compile(R"(^[^{};]+\{[^{}]*:[^{}]*\})");
    ASSERT_TRUE(shape);
    constexpr std::array<std::string_view, 8> pieces = {"a", " ", "\n", "{", "}", ";", ":", "b c"};
    std::mt19937 random(1227);
    for (int round = 0; round < 3000; ++round) {
        const std::string text = generate(random, pieces, 12);
        // Trimming changes the answer, so it has to come before the match: in " {a:b}" the leading
        // blank would satisfy [^{};]+, but the trimmed "{a:b}" has no selector and must not count
        // as CSS. A text of nothing but blanks gives npos and becomes empty. Blank and line feed
        // are the only white space among the pieces.
        const std::size_t first = text.find_first_not_of(" \n");
        const std::size_t last = text.find_last_not_of(" \n");
        const std::string trimmed = first == std::string::npos ? "" : text.substr(first, last - first + 1);
        const bool matches = !trimmed.empty() && shape->firstMatch(trimmed).match.has_value();
        // The pieces hold no "<" and cannot spell a script word such as const, so the CSS shape
        // alone decides the guess.
        EXPECT_EQ(WebTool::guessLanguage(text) == WebLanguage::css, matches) << "\"" << text << "\"";
    }
}
