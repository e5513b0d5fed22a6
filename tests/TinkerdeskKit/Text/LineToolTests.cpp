#include "TinkerdeskKit/Text/LineTool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

#include <string>
#include <vector>

#include "TinkerdeskKit/Platform/Unicode.h"
#include "TinkerdeskKit/TextPack/TextPackShared.h"

namespace tinkerdesk {
namespace {

using Views = std::vector<std::string_view>;

TEST(LineOperation, RawValuesAreTitles) {
    const std::vector<std::string_view> titles = {"Sort A\u2192Z",      "Sort Z\u2192A", "Natural sort",
                                                  "Sort by length",     "Remove duplicates", "Reverse",
                                                  "Trim whitespace",    "Remove empty",  "Shuffle",
                                                  "Number lines"};
    ASSERT_EQ(allLineOperations.size(), titles.size());
    for (std::size_t i = 0; i < titles.size(); ++i) {
        EXPECT_EQ(rawValue(allLineOperations[i]), titles[i]);
        EXPECT_EQ(lineOperationFromRawValue(titles[i]), allLineOperations[i]);
    }
    EXPECT_EQ(lineOperationFromRawValue("Sort A->Z"), std::nullopt);
}

TEST(LineToolLines, SplitsAtEveryLineBreak) {
    EXPECT_EQ(LineTool::lines(""), Views{});
    EXPECT_EQ(LineTool::lines("a"), Views{"a"});
    EXPECT_EQ(LineTool::lines("a\n"), Views{"a"});
    EXPECT_EQ(LineTool::lines("\n"), Views{""});
    EXPECT_EQ(LineTool::lines("a\r\nb\rc\n\nd"), (Views{"a", "b", "c", "", "d"}));
}

struct ApplyCase {
    LineOperation operation;
    std::string text;
    bool caseSensitive;
    std::string expected;
};

TEST(LineToolApply, EachOperationOnItsLines) {
    using O = LineOperation;
    const std::vector<ApplyCase> cases = {
        {O::sortAscending, "b\nB\na", false, "a\nb\nB"},
        {O::sortAscending, "b\nB\na", true, "B\na\nb"},
        {O::sortAscending, "e\u0301\ne\nf", true, "e\nf\ne\u0301"},     // NFC é (U+00E9) sorts after f
        {O::sortAscending, "\u00E9\ne\u0301\na", true, "a\n\u00E9\ne\u0301"},  // canonically equal keep order
        {O::sortAscending, "\u00C9cole\n\u00E9clair\nzebra", false, "zebra\n\u00E9clair\n\u00C9cole"},
        {O::sortDescending, "x\nX", false, "x\nX"},
        {O::sortDescending, "a\nc\nb", true, "c\nb\na"},
        {O::sortDescending, "a\nB\nb\nC", false, "C\nB\nb\na"},
        {O::sortNatural, "item10\nitem9\nItem1", false, "Item1\nitem9\nitem10"},
        {O::sortNatural, "file10\nfile2\nfile1", true, "file1\nfile2\nfile10"},
        {O::sortNatural, "b\nA\na", true, "A\na\nb"},
        {O::sortNatural, "a01\na1\na001", false, "a01\na1\na001"},          // equal values keep order
        {O::sortNatural, "x99999999999999999999999\nx100000000000000000000000", true,
         "x99999999999999999999999\nx100000000000000000000000"},
        {O::sortNatural, "v1.10\nv1.9\nv1.2", true, "v1.2\nv1.9\nv1.10"},
        {O::sortByLength, "ccc\na\nbb\nd", true, "a\nd\nbb\nccc"},
        {O::sortByLength, "e\u0301e\u0301\nabc", true, "e\u0301e\u0301\nabc"},  // two characters
        {O::dedupe, "Apple\napple\nAPPLE", false, "Apple"},
        {O::dedupe, "Apple\napple\nAPPLE", true, "Apple\napple\nAPPLE"},
        {O::dedupe, "a\n\nb\n\na", true, "a\n\nb"},
        {O::dedupe, "\u00E9\ne\u0301", true, "\u00E9"},
        {O::reverse, "1\n2\n3\n", true, "3\n2\n1"},
        {O::trim, "   \n  x \n\tq\u00A0", true, "\nx\nq"},
        {O::removeEmpty, "   \n  x \n\n\t\ny", true, "  x \ny"},
        {O::number, "a\nb", true, "1  a\n2  b"},
        {O::number, "a\r\nb\r\n", true, "1  a\n2  b"},
        {O::sortAscending, "b\na\n", true, "a\nb"},
        {O::sortAscending, "b\r\na\rc", true, "a\nb\nc"},
        {O::reverse, "\n", true, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LineTool::apply(c.operation, c.text, c.caseSensitive), c.expected)
            << rawValue(c.operation) << ": " << c.text;
}

TEST(LineToolApply, EmptyTextGivesEmptyOutputForEveryOperation) {
    for (LineOperation operation : allLineOperations) {
        EXPECT_EQ(LineTool::apply(operation, "", true), "") << rawValue(operation);
        EXPECT_EQ(LineTool::apply(operation, "", false), "") << rawValue(operation);
    }
}

TEST(LineToolApply, NumberingWidthFollowsTheLineCount) {
    std::string nine, ten, twelve;
    for (int i = 0; i < 12; ++i) {
        if (i < 9) nine += "x\n";
        if (i < 10) ten += "x\n";
        twelve += "x\n";
    }
    const std::string nineOut = LineTool::apply(LineOperation::number, nine, true);
    const auto nineLines = LineTool::lines(nineOut);
    EXPECT_EQ(nineLines.front(), "1  x");
    EXPECT_EQ(nineLines.back(), "9  x");
    const std::string tenOut = LineTool::apply(LineOperation::number, ten, true);
    const auto tenLines = LineTool::lines(tenOut);
    EXPECT_EQ(tenLines.front(), " 1  x");
    EXPECT_EQ(tenLines.back(), "10  x");
    const std::string twelveOut = LineTool::apply(LineOperation::number, twelve, true);
    const auto twelveLines = LineTool::lines(twelveOut);
    EXPECT_EQ(twelveLines.front(), " 1  x");
    EXPECT_EQ(twelveLines.back(), "12  x");
}

// Replays values in a loop, so the draws a shuffle makes can be predicted.
class ScriptedGenerator final : public RandomNumberGenerator {
public:
    explicit ScriptedGenerator(std::vector<std::uint64_t> values) : values_(std::move(values)) {}
    std::uint64_t next() override {
        ++calls;
        return values_[(calls - 1) % values_.size()];
    }
    std::size_t calls = 0;

private:
    std::vector<std::uint64_t> values_;
};

TEST(LineToolShuffle, SeededGeneratorsRepeatTheirOrder) {
    const std::string text = "1\n2\n3\n4\n5\n6\n7\n8\n9\n10";
    TextPackSeededRandom a(42), b(42);
    const std::string first = LineTool::apply(LineOperation::shuffle, text, true, a);
    EXPECT_EQ(LineTool::apply(LineOperation::shuffle, text, true, b), first);
    EXPECT_EQ(a.state, b.state);
    EXPECT_NE(first, text);  // this seed moves the lines
    auto sorted = LineTool::lines(first);
    std::sort(sorted.begin(), sorted.end());
    auto original = LineTool::lines(text);
    std::sort(original.begin(), original.end());
    EXPECT_EQ(sorted, original);

    SeededGenerator c(42);
    EXPECT_EQ(LineTool::apply(LineOperation::shuffle, text, true, c), first);  // the same SplitMix64
}

TEST(LineToolShuffle, DrawsTakeTheHighHalfOfTheProduct) {
    // Three lines: draws from [0, 3) then [0, 2). x = 2^63 gives high halves
    // 1 (×3) and 1 (×2): swap 0↔1, then 1↔2.
    ScriptedGenerator half({std::uint64_t{1} << 63});
    EXPECT_EQ(LineTool::apply(LineOperation::shuffle, "a\nb\nc", true, half), "b\nc\na");
    EXPECT_EQ(half.calls, 2u);

    // A low half below (2^64 - 3) mod 3 = 1 is rejected: x = 0 has low half 0
    // and is redrawn; then x = 2^64 - 1 gives high half 2 for [0, 3) and 1 for [0, 2).
    ScriptedGenerator rejecting({0, ~std::uint64_t{0}, ~std::uint64_t{0}});
    EXPECT_EQ(LineTool::apply(LineOperation::shuffle, "a\nb\nc", true, rejecting), "c\na\nb");
    EXPECT_EQ(rejecting.calls, 3u);
}

TEST(LineToolShuffle, OneLineOrNoneDrawsNothing) {
    ScriptedGenerator generator({5});
    EXPECT_EQ(LineTool::apply(LineOperation::shuffle, "only\n", true, generator), "only");
    EXPECT_EQ(LineTool::apply(LineOperation::shuffle, "", true, generator), "");
    EXPECT_EQ(generator.calls, 0u);
}

// Enough lines for the sorts to share their work out among threads, with
// ties, case pairs, decomposed accents and shared long prefixes; each result
// is checked against one plain stable sort of the same keys.
TEST(LineToolApply, LargeSortsAgreeWithAPlainStableSort) {
    const std::string_view words[] = {"apple", "Apple", "e\xCC\x81" "clair", "\xC3\xA9" "clair", "zebra", "Zebra", "file10",
                                      "file9", "prefix-that-is-longer-than-sixteen-a", "prefix-that-is-longer-than-sixteen-b",
                                      "", "x", "Prefix-That-Is-Longer-Than-Sixteen-And-Thirty-Two-A",
                                      "prefix-that-is-longer-than-sixteen-and-thirty-two-a",
                                      "prefix-that-is-longer-than-sixteen-and-thirty-two", std::string_view("nul\0byte", 8),
                                      "nul", "file007", "file0", "v12345678901", "v999999999", "a1b10", "a01b2"};
    std::string text;
    std::vector<std::string> lines;
    unsigned state = 5;
    for (int i = 0; i < 300'000; ++i) {
        state = state * 1103515245u + 12345u;
        std::string line(words[(state >> 16) % std::size(words)]);
        if ((state >> 8) % 3 == 0) line += " " + std::to_string((state >> 4) % 50);
        lines.push_back(line);
        text += line + "\n";
    }
    // The reference sorts positions by keys made once, so it stays quick.
    const auto expect = [&](LineOperation operation, bool caseSensitive, auto keyOf, auto less) {
        std::vector<std::string> keys;
        for (const std::string& line : lines) keys.push_back(keyOf(line));
        std::vector<std::size_t> order(lines.size());
        for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
        std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return less(keys[a], keys[b]); });
        std::string want;
        for (std::size_t i = 0; i < order.size(); ++i) want += (i ? "\n" : "") + lines[order[i]];
        // Compared whole, reported by the first difference: a failing EXPECT_EQ
        // would print a diff of two 300,000-line texts.
        const std::string got = LineTool::apply(operation, text, caseSensitive);
        const auto differ = std::mismatch(got.begin(), got.end(), want.begin(), want.end());
        EXPECT_TRUE(got == want) << rawValue(operation) << caseSensitive << ": first difference at byte "
                                 << (differ.first - got.begin()) << " of " << got.size();
    };
    const auto nfc = [](const std::string& line) { return Unicode::nfc(line); };
    const auto lowered = [](const std::string& line) { return Unicode::nfc(Unicode::lowercased(line)); };
    const auto before = [](const std::string& a, const std::string& b) { return a < b; };
    expect(LineOperation::sortAscending, true, nfc, before);
    expect(LineOperation::sortDescending, true, nfc, [](const std::string& a, const std::string& b) { return b < a; });
    expect(LineOperation::sortAscending, false, lowered, before);
    const auto natural = [](const std::string& a, const std::string& b) { return LineTool::naturalCompare(a, b, true) < 0; };
    expect(LineOperation::sortNatural, true, nfc, natural);
    expect(LineOperation::sortNatural, false, [](const std::string& line) { return Unicode::nfc(Unicode::caseFolded(line)); },
           natural);
}

// Lines that agree on their first sixteen bytes or more, end at or just past
// that mark, hold NUL bytes, share a long start with their neighbours or hold
// numbers: the orders of the three sorts by text against a plain stable sort
// of the lines.
TEST(LineToolApply, ByteSortsPastTheFirstSixteenBytes) {
    using namespace std::string_literals;
    const std::string sixteen = "0123456789abcdef";
    const std::string shared(70, 's');
    const std::vector<std::vector<std::string>> cases = {
        {sixteen + "0", sixteen, sixteen.substr(0, 15), sixteen + "\0"s, sixteen.substr(0, 15) + "g", sixteen + "\0\0"s,
         sixteen + "0"},
        {"ab\0"s, "ab", "ab\0\0"s, "ab", "ab\0"s, "a\0b"s},
        {shared + "b", shared, shared + "a", shared + "ab", shared.substr(0, 40) + "t", shared + "a", shared.substr(0, 33)},
        {sixteen + sixteen + "x", sixteen + sixteen, sixteen + sixteen + sixteen, sixteen + sixteen + "x", sixteen + "z"},
        // Numbers: leading zeros, lengths either side of nine digits, digits against other bytes.
        {"file10", "file9", "file009", "file0", "file", "file00", "file9x", "file9 ", "file9/", "file:", "v123456789012", "v9999999999",
         "v99999999", "v100000000", "v0123456789", "v123456789", "7", "a1b10", "a01b9", "a1b010", "a1b9"},
    };
    for (const std::vector<std::string>& lines : cases) {
        std::string text;
        for (const std::string& line : lines) text += line + "\n";
        const struct {
            LineOperation operation;
            bool (*before)(const std::string&, const std::string&);
        } orders[] = {
            {LineOperation::sortAscending, [](const std::string& a, const std::string& b) { return a < b; }},
            {LineOperation::sortDescending, [](const std::string& a, const std::string& b) { return b < a; }},
            {LineOperation::sortNatural,
             [](const std::string& a, const std::string& b) { return LineTool::naturalCompare(a, b, true) < 0; }},
        };
        for (const auto& order : orders) {
            std::vector<std::string> want = lines;
            std::stable_sort(want.begin(), want.end(), order.before);
            std::string joinedWant;
            for (std::size_t i = 0; i < want.size(); ++i) joinedWant += (i ? "\n" : "") + want[i];
            EXPECT_EQ(LineTool::apply(order.operation, text, true), joinedWant) << lines[0] << " " << rawValue(order.operation);
        }
    }
}

// Lines of two-byte characters below U+0300 are their own keys; combining
// marks and ill-formed bytes still take the normalizer's way, which composes
// the first and writes the others as U+FFFD (EF BF BD), after every U+02FF.
TEST(LineToolApply, CaseSensitiveKeysAtTheEdgeOfTheCombiningMarks) {
    const struct {
        std::string text, sorted;
    } cases[] = {
        {"e\u0301x\n\u00E9a\nez", "ez\n\u00E9a\ne\u0301x"},  // é + x composed sorts after éa
        {"\u02FFb\n\u02FFa\n\u00FF", "\u00FF\n\u02FFa\n\u02FFb"},
        {"\xC3\n\u02FF", "\u02FF\n\xC3"},  // a lead byte at the line's end
        {"\xC3z\n\u02FF", "\u02FF\n\xC3z"},  // a lead byte without its follower
        {"\x80\n\u02FF", "\u02FF\n\x80"},  // a follower without its lead
        {"\xC1\xBF\n\u02FF", "\u02FF\n\xC1\xBF"},  // over-long ASCII
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LineTool::apply(LineOperation::sortAscending, c.text, true), c.sorted) << c.text;
    }
}

// The same, after ASCII runs that end anywhere in and past an eight-byte
// block, as the check for those keys reads ASCII eight bytes at a time.
TEST(LineToolApply, CaseSensitiveKeysAfterASCIIRunsOfEveryLength) {
    for (std::size_t length = 0; length <= 17; ++length) {
        const std::string p(length, 'p');
        const struct {
            std::string text, sorted;
        } cases[] = {
            {p + "e\u0301x\n" + p + "\u00E9a\n" + p + "ez", p + "ez\n" + p + "\u00E9a\n" + p + "e\u0301x"},
            {p + "\u02FFb\n" + p + "\u02FFa\n" + p + "\u00FF", p + "\u00FF\n" + p + "\u02FFa\n" + p + "\u02FFb"},
            {p + "\xC3\n" + p + "\u02FF", p + "\u02FF\n" + p + "\xC3"},
        };
        for (const auto& c : cases) {
            EXPECT_EQ(LineTool::apply(LineOperation::sortAscending, c.text, true), c.sorted) << c.text;
        }
    }
}

// Among many lines that are their own keys, one that is not, at the start, in
// the middle or at the end: the keys are made in parts, on threads, and only
// the part holding that line meets it.
TEST(LineToolApply, OneLineThatIsNotItsOwnKeyAmongMany) {
    constexpr std::size_t count = 120'000;
    for (const std::size_t odd : {std::size_t{0}, count / 2, count - 1}) {
        std::vector<std::string> lines;
        for (std::size_t i = 0; i < count; ++i) lines.push_back("line " + std::to_string(count - i + 100'000));
        lines[odd] = "e\u0301 decomposed";  // its key, composed, sorts after every "line"
        std::string text;
        for (const std::string& line : lines) text += line + "\n";
        std::string want;
        for (std::size_t i = count; i-- > 0;)
            if (i != odd) want += lines[i] + "\n";
        want += lines[odd];
        const std::string got = LineTool::apply(LineOperation::sortAscending, text, true);
        EXPECT_TRUE(got == want) << "the odd line at " << odd;
    }
}

TEST(LineToolStableSorted, TiesKeepInputOrder) {
    const std::vector<std::string> lines = {"b2", "a1", "b1", "a2"};
    const auto byFirstLetter = [](const std::string& x, const std::string& y) { return x[0] < y[0]; };
    EXPECT_EQ(LineTool::stableSorted(lines, byFirstLetter), (std::vector<std::string>{"a1", "a2", "b2", "b1"}));
    const auto descending = [](const std::string& x, const std::string& y) { return y < x; };
    EXPECT_EQ(LineTool::stableSorted(lines, descending), (std::vector<std::string>{"b2", "b1", "a2", "a1"}));
}

TEST(LineToolNaturalCompare, DigitRunsByValue) {
    EXPECT_LT(LineTool::naturalCompare("file2", "file10", true), 0);
    EXPECT_GT(LineTool::naturalCompare("File2", "file1", false), 0);
    EXPECT_EQ(LineTool::naturalCompare("a007", "A7", false), 0);
    EXPECT_LT(LineTool::naturalCompare("a", "a1", true), 0);
    EXPECT_LT(LineTool::naturalCompare("1", "a", true), 0);
    EXPECT_GT(LineTool::naturalCompare("1", "!", true), 0);
}

TEST(LineToolStats, CountsLinesWordsCharactersAndBytes) {
    const LineStats s = LineTool::stats("a b\n\na b\n");
    EXPECT_EQ(s, (LineStats{3, 2, 2, 4, 9, 9}));
    EXPECT_EQ(LineTool::stats("\u00E9"), (LineStats{1, 1, 1, 1, 1, 2}));
    EXPECT_EQ(LineTool::stats(""), (LineStats{0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(LineTool::stats(" \t \n"), (LineStats{1, 0, 1, 0, 4, 4}));
    EXPECT_EQ(LineTool::stats("one\u00A0two\r\nthree"), (LineStats{2, 2, 2, 3, 13, 15}));
}

}  // namespace
}  // namespace tinkerdesk
