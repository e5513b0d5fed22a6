/*
 * Checks what WhitespaceCleaner makes of a text and how many changes it reports for each fix. The
 * first test covers the table of titles, units and defaults. The others pass a text, a set of
 * fixes and a tab width, then compare the output and the map of counts. Those counts also pin down
 * the order of the fixes, since one fix can leave nothing for the next to do. The last test hands
 * over a token that is already cancelled and expects a large text back unchanged.
 */
#include "TinkerdeskKit/TextPack/WhitespaceCleaner.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tinkerdesk {
namespace {

using Fix = WhitespaceFix;
using Changes = std::map<WhitespaceFix, std::int64_t>;

WhitespaceResult clean(std::string_view text, const WhitespaceFixSet& fixes, std::int64_t tabWidth = 4) {
    return WhitespaceCleaner::clean(text, fixes, tabWidth);
}

TEST(WhitespaceFix, TableTitlesHelpAndUnits) {
    EXPECT_EQ(WhitespaceFixes::allCases.size(), 12u);
    // The table and allCases must list the fixes in the same order, and each raw value must lead
    // back to its own fix. A row moved in just one of the two fails here.
    for (std::size_t i = 0; i < whitespaceFixTable.size(); ++i) {
        EXPECT_EQ(whitespaceFixTable[i].value, WhitespaceFixes::allCases[i]);
        EXPECT_EQ(whitespaceFixFromRawValue(whitespaceFixTable[i].rawValue), whitespaceFixTable[i].value);
    }
    EXPECT_EQ(rawValue(Fix::unicodeSpaces), "Non-Breaking Spaces \u2192 Space");
    EXPECT_EQ(help(Fix::smartPunctuation).size(), 62u);
    EXPECT_TRUE(help(Fix::smartPunctuation).ends_with("become \" ' - -- ..."));
    // A text that matches no raw value gives nothing, not a default fix.
    EXPECT_EQ(whitespaceFixFromRawValue("trim lines"), std::nullopt);
    EXPECT_EQ(describe(Fix::trailing, 1), "1 line");
    // Zero takes the plural; the singular belongs to a count of 1.
    EXPECT_EQ(describe(Fix::trailing, 0), "0 lines");
    EXPECT_EQ(describe(Fix::tabsToSpaces, 12), "12 tabs");
    EXPECT_EQ(describe(Fix::collapseBlankLines, 1), "1 blank line");
    EXPECT_EQ(WhitespaceFixes::defaults(),
              (WhitespaceFixSet{Fix::lineEndings, Fix::unicodeSpaces, Fix::zeroWidth, Fix::trailing,
                                Fix::collapseBlankLines, Fix::trimDocument}));
}

TEST(WhitespaceCleaner, EmptyTextReportsZeroForEveryRequestedFix) {
    const WhitespaceResult result = clean("", WhitespaceFixes::defaults());
    EXPECT_EQ(result.output, "");
    // A requested fix has an entry even when it changed nothing, so a missing key means "not
    // requested" and a zero means "nothing found".
    EXPECT_EQ(result.changes.size(), 6u);
    EXPECT_EQ(result.totalChanges(), 0);
    EXPECT_TRUE(clean("abc", {}).changes.empty());
}

TEST(WhitespaceCleaner, DefaultsOnCRLFText) {
    // Five CR LF pairs become LF, one no-break space becomes a space, and "b  " loses its trailing
    // run. The two blank lines shrink to one, which counts 1. The final newline stays, so
    // trimDocument reports 0, and the sum is 5 + 1 + 0 + 1 + 1 + 0 = 8.
    const WhitespaceResult result = clean("a\r\nb  \r\n\r\n\r\nc\u00A0d\r\n", WhitespaceFixes::defaults());
    EXPECT_EQ(result.output, "a\nb\n\nc d\n");
    EXPECT_EQ(result.changes, (Changes{{Fix::lineEndings, 5}, {Fix::unicodeSpaces, 1}, {Fix::zeroWidth, 0},
                                       {Fix::trailing, 1}, {Fix::collapseBlankLines, 1}, {Fix::trimDocument, 0}}));
    EXPECT_EQ(result.totalChanges(), 8);
}

struct Case {
    std::string input;
    WhitespaceFixSet fixes;
    // Values outside 1 to 16 are pulled to the nearer end: 0 and -3 act as 1, 99 as 16.
    std::int64_t tabWidth;
    std::string output;
    // The unit depends on the fix: collapseSpaces counts runs, spacesToTabs counts lines, and
    // trimDocument gives 3 for the six characters of "\n  \n\t\n".
    Changes changes;
};

TEST(WhitespaceCleaner, Cases) {
    // Rows with two fixes show which one runs first. tabsToSpaces leaves spacesToTabs nothing to
    // convert back, trimLines takes the work of trailing, and removeEmptyLines that of
    // collapseBlankLines. A line holding just a no-break space is not empty until unicodeSpaces
    // has replaced it. Tab stops count characters, not bytes: after "é" a tab of width 4 fills
    // three columns.
    const std::vector<Case> cases = {
        // Without clean-ups only the CRLF style is applied, and a CR ending the last line goes.
        {"a\r\nb\nc\r", {}, 4, "a\r\nb\r\nc", {}},
        {"a\nb\r\nc", {}, 4, "a\nb\r\nc", {}},
        // Every kind of line ending counts one.
        {"a\r\nb\rc\u0085d\u2028e\u2029f", {Fix::lineEndings}, 4, "a\nb\nc\nd\ne\nf", {{Fix::lineEndings, 5}}},
        // Tabs to the next stop; the width is clamped.
        {"ab\tc\n\tx", {Fix::tabsToSpaces}, 4, "ab  c\n    x", {{Fix::tabsToSpaces, 2}}},
        {"\tx", {Fix::tabsToSpaces}, 0, " x", {{Fix::tabsToSpaces, 1}}},
        {"\tx", {Fix::tabsToSpaces}, -3, " x", {{Fix::tabsToSpaces, 1}}},
        {"\tx", {Fix::tabsToSpaces}, 99, std::string(16, ' ') + "x", {{Fix::tabsToSpaces, 1}}},
        {"\u00E9\tx", {Fix::tabsToSpaces}, 4, "\u00E9   x", {{Fix::tabsToSpaces, 1}}},
        // Leading spaces to tabs.
        {"        a", {Fix::spacesToTabs}, 4, "\t\ta", {{Fix::spacesToTabs, 1}}},
        {"      a", {Fix::spacesToTabs}, 4, "\t  a", {{Fix::spacesToTabs, 1}}},
        {"  a", {Fix::spacesToTabs}, 4, "  a", {{Fix::spacesToTabs, 0}}},
        {" \ta", {Fix::spacesToTabs}, 4, "\ta", {{Fix::spacesToTabs, 1}}},
        {"\t\ta", {Fix::spacesToTabs}, 4, "\t\ta", {{Fix::spacesToTabs, 0}}},
        {"\ta", {Fix::tabsToSpaces, Fix::spacesToTabs}, 4, "    a", {{Fix::tabsToSpaces, 1}, {Fix::spacesToTabs, 0}}},
        // Trimming.
        {"  a  \n\tb", {Fix::trimLines, Fix::trailing}, 4, "a\nb", {{Fix::trimLines, 2}, {Fix::trailing, 0}}},
        {"   \nx", {Fix::trailing}, 4, "\nx", {{Fix::trailing, 1}}},
        // Collapsing keeps the indentation, and a run at the end becomes one space.
        {"  a   b    c", {Fix::collapseSpaces}, 4, "  a b c", {{Fix::collapseSpaces, 2}}},
        {"a\t  b  ", {Fix::collapseSpaces}, 4, "a\t b ", {{Fix::collapseSpaces, 2}}},
        // Blank lines.
        {"a\n \t\n\nb", {Fix::removeEmptyLines, Fix::collapseBlankLines}, 4, "a\nb",
         {{Fix::removeEmptyLines, 2}, {Fix::collapseBlankLines, 0}}},
        {"a\n\u00A0\nb", {Fix::removeEmptyLines}, 4, "a\n\u00A0\nb", {{Fix::removeEmptyLines, 0}}},
        {"a\n\u00A0\nb", {Fix::removeEmptyLines, Fix::unicodeSpaces}, 4, "a\nb",
         {{Fix::removeEmptyLines, 1}, {Fix::unicodeSpaces, 1}}},
        {"a\n  \n\n\nb", {Fix::collapseBlankLines}, 4, "a\n  \nb", {{Fix::collapseBlankLines, 2}}},
        // Trimming the document.
        {"\n\n x \n\n\n\n", {Fix::trimDocument}, 4, " x\n", {{Fix::trimDocument, 6}}},
        {"\n  \n\t\n", {Fix::trimDocument}, 4, "", {{Fix::trimDocument, 3}}},
        // Zero-width characters; joiners between emoji stay.
        {"a\u200Bb\uFEFF", {Fix::zeroWidth}, 4, "ab", {{Fix::zeroWidth, 2}}},
        {"\U0001F468\u200D\U0001F469\u200D\U0001F467", {Fix::zeroWidth}, 4,
         "\U0001F468\u200D\U0001F469\u200D\U0001F467", {{Fix::zeroWidth, 0}}},
        {"a\u200Db", {Fix::zeroWidth}, 4, "ab", {{Fix::zeroWidth, 1}}},
        {"\u2764\uFE0F\u200D\U0001F525", {Fix::zeroWidth}, 4, "\u2764\uFE0F\u200D\U0001F525", {{Fix::zeroWidth, 0}}},
        {"\U0001F600\u200D", {Fix::zeroWidth}, 4, "\U0001F600", {{Fix::zeroWidth, 1}}},
        // Smart punctuation, each character one change.
        {"\u201CHi\u201D \u2014 it\u2019s\u2026", {Fix::smartPunctuation}, 4, "\"Hi\" -- it's...",
         {{Fix::smartPunctuation, 5}}},
    };
    for (const Case& c : cases) {
        const WhitespaceResult result = clean(c.input, c.fixes, c.tabWidth);
        EXPECT_EQ(result.output, c.output) << c.input;
        // Comparing whole maps also catches an entry for a fix that was not requested.
        EXPECT_EQ(result.changes, c.changes) << c.input;
    }
}

TEST(WhitespaceCleaner, CancelledDuringTheCharacterPassReturnsTheInput) {
    // The text has to reach past the first point where the token is read, hence at least 3 MiB.
    std::string text;
    while (text.size() < (3u << 20)) text += "line with trailing  \r\n";
    CancellationToken token;
    token.cancel();
    // Called directly because the helper above takes no token.
    const WhitespaceResult result = WhitespaceCleaner::clean(text, WhitespaceFixes::defaults(), 4, &token);
    EXPECT_EQ(result.output, text);
    EXPECT_EQ(result.changes.size(), 6u);
    EXPECT_EQ(result.totalChanges(), 0);
    // Below the first check point a set token is never read.
    const WhitespaceResult small = WhitespaceCleaner::clean("a  \r\n", WhitespaceFixes::defaults(), 4, &token);
    // The short text is cleaned in full although the token is cancelled.
    EXPECT_EQ(small.output, "a\n");
}

}  // namespace
}  // namespace tinkerdesk
