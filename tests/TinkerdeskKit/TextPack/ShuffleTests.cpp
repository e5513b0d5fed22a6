/*
 * Pins down the seeded shuffling of lines, words, samples and letters within words. The options
 * carry the seed, so the same input and options must give the same text, and many rows can state
 * the exact result. Other tests look at the bounded random draw on its own, at empty or extreme
 * input, and at the JSON form of the options.
 */
#include "TinkerdeskKit/TextPack/Shuffle.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TinkerdeskKit/JSON/JSONParser.h"
#include "TinkerdeskKit/JSON/JSONWriter.h"

namespace tinkerdesk {
namespace {

// The 128-bit integer is a compiler extension, and the __extension__ marker keeps GCC and Clang
// from warning about it in pedantic builds.
__extension__ typedef unsigned __int128 UInt128;

ShuffleOptions options(ShuffleMode mode, std::uint64_t seed) {
    ShuffleOptions o;
    o.mode = mode;
    o.seed = seed;
    return o;
}

// The rows tie each seed to one exact output. A change to the generator, or to the number or order
// of draws, shows up here and would also alter what users get from a seed they kept.
TEST(Shuffle, ReferenceResults) {
    struct Case {
        ShuffleOptions options;
        std::string input;
        std::string output;
    };
    const std::string five = "one\ntwo\nthree\nfour\nfive";
    // Seed 1 shuffles the five lines to three, four, five, two, one, and the sample of four is the
    // start of that list.
    ShuffleOptions sample4 = options(ShuffleMode::sample, 1);
    sample4.count = 4;
    // The same four lines are picked, then put back in input order: two, three, four, five.
    ShuffleOptions sample4Ordered = sample4;
    sample4Ordered.keepOrder = true;
    // By default a word's first and last letters stay, so "shuffle" still begins with s and ends
    // with e. Here these may move as well.
    ShuffleOptions scrambleAll = options(ShuffleMode::scramble, 1);
    scrambleAll.keepEnds = false;
    const std::vector<Case> cases = {
        {options(ShuffleMode::lines, 1), five, "three\nfour\nfive\ntwo\none"},
        {options(ShuffleMode::lines, 42), five, "four\ntwo\nthree\none\nfive"},
        {options(ShuffleMode::lines, 1), "a\nb\nc", "b\nc\na"},
        {options(ShuffleMode::words, 1), "a b c d", "c d b a"},
        {sample4, five, "three\nfour\nfive\ntwo"},
        {sample4Ordered, five, "two\nthree\nfour\nfive"},
        {options(ShuffleMode::scramble, 1), "shuffle", "sffluhe"},
        {scrambleAll, "shuffle", "flefhus"},
        {options(ShuffleMode::scramble, 7), "Hello, world", "Hlelo, wlord"},
    };
    for (const Case& c : cases) EXPECT_EQ(Shuffle::apply(c.input, c.options), c.output) << c.input;
}

TEST(Shuffle, BoundedDrawsRejectTheBiasedLowHalves) {
    // below(1) takes one output and is 0.
    TextPackSeededRandom one(5);
    EXPECT_EQ(Shuffle::below(1, one), 0u);
    // One output moves the state on by this constant, so equality proves that exactly one was
    // taken.
    EXPECT_EQ(one.state, TextPackSeededRandom(5).state + 0x9E3779B97F4A7C15ull);
    // The result is the high half of output × bound.
    TextPackSeededRandom generator(9);
    // Copied before the draw, so that the copy's next output is the one below is about to use.
    TextPackSeededRandom copy = generator;
    const std::uint64_t bound = 1000;
    const std::uint64_t output = copy.next();
    // The product is formed in 128 bits, as 64 would lose the high half being compared. The
    // equality assumes that the first output after seed 9 is accepted and not drawn again.
    EXPECT_EQ(Shuffle::below(bound, generator),
              static_cast<std::uint64_t>((static_cast<UInt128>(output) * bound) >> 64));
    // With the largest bound nearly every low half is rejected; the draw
    // still ends and stays in range.
    TextPackSeededRandom large(3);
    for (int i = 0; i < 100; ++i) EXPECT_LT(Shuffle::below((1ull << 63) + 1, large), (1ull << 63) + 1);
}

TEST(Shuffle, EdgeCases) {
    struct Case {
        ShuffleOptions options;
        std::string input;
        std::string output;
    };
    ShuffleOptions keepBlank = options(ShuffleMode::lines, 1);
    keepBlank.dropEmpty = false;
    // A count of zero and a negative count both select nothing, without an error.
    ShuffleOptions sampleNone = options(ShuffleMode::sample, 1);
    sampleNone.count = 0;
    ShuffleOptions sampleNegative = sampleNone;
    sampleNegative.count = -5;
    // A count above the number of lines takes them all. The blank line is dropped first, so three
    // lines remain, in input order.
    ShuffleOptions sampleAllOrdered = options(ShuffleMode::sample, 1);
    sampleAllOrdered.count = 99;
    sampleAllOrdered.keepOrder = true;
    const std::vector<Case> cases = {
        {options(ShuffleMode::lines, 1), "", ""},
        {options(ShuffleMode::words, 1), "", ""},
        {options(ShuffleMode::sample, 1), "", ""},
        {options(ShuffleMode::scramble, 1), "", ""},
        {options(ShuffleMode::lines, 1), "only", "only"},
        {options(ShuffleMode::words, 1), "  only\n", "only"},
        // Blank lines are dropped, and a final line break is not kept.
        {options(ShuffleMode::lines, 1), "a\n\n \nb\n", Shuffle::apply("a\nb", options(ShuffleMode::lines, 1))},
        {options(ShuffleMode::lines, 1), "a\r\nb\r\nc", "b\r\nc\r\na"},
        {sampleNone, "a\nb", ""},
        {sampleNegative, "a\nb", ""},
        {sampleAllOrdered, "c\n\nb\na", "c\nb\na"},
        {options(ShuffleMode::scramble, 3), "a to the 123 don't", "a to the 123 don't"},
    };
    for (const Case& c : cases) EXPECT_EQ(Shuffle::apply(c.input, c.options), c.output) << c.input;
    // Without dropping, "a" and the empty line are the two lines shuffled.
    const std::string two = Shuffle::apply("a\n\n", keepBlank);
    // Either order is fine, since the point is the number of lines: the break that ends the input
    // adds no third one.
    EXPECT_TRUE(two == "a\n" || two == "\na") << two;
}

TEST(Shuffle, WordsBecomeOneLineAndScrambleKeepsTheLetters) {
    // Spaces, line breaks and tabs all separate words, and the result joins the words with single
    // spaces. That is why its size equals that of the plain phrase below.
    const std::string words = Shuffle::apply("alpha beta\ngamma\r\n\tdelta", options(ShuffleMode::words, 11));
    EXPECT_EQ(words.find('\n'), std::string::npos);
    EXPECT_EQ(words.size(), std::string("alpha beta gamma delta").size());
    // Digits are word characters: "abc123" is one word, scrambled as a whole.
    ShuffleOptions all = options(ShuffleMode::scramble, 2);
    all.keepEnds = false;
    std::string scrambled = Shuffle::apply("abc123 \u00E9t\u00E9!", all);
    // Checks positions, not letters: byte 6 must still be the space and the last byte the "!". The
    // middle is taken from the result itself, with 8 standing for the six-byte word, the space and
    // the "!".
    EXPECT_EQ(scrambled.substr(6), " " + std::string(scrambled.substr(7, scrambled.size() - 8)) + "!");
    std::string sorted = scrambled.substr(0, 6);
    std::sort(sorted.begin(), sorted.end());
    // In ASCII, digits sort before letters, so the six original characters always come out in this
    // order.
    EXPECT_EQ(sorted, "123abc");
    EXPECT_EQ(Shuffle::apply("same input here", all), Shuffle::apply("same input here", all));
}

TEST(ShuffleOptions, Coding) {
    ShuffleOptions o;
    // The largest 64-bit value must be written and read back digit for digit, which a double or a
    // signed integer could not do.
    o.seed = 18446744073709551615ull;
    o.count = -2;
    EXPECT_EQ(JSONTool::serialize(o.toJSON(), false),
              R"({"mode":"Lines","count":-2,"seed":18446744073709551615,"dropEmpty":true,"keepEnds":true,"keepOrder":false})");
    EXPECT_EQ(ShuffleOptions::fromJSON(o.toJSON()), o);
    // Each text has one defect: a negative seed, a missing "keepOrder", and a mode name in the
    // wrong case.
    for (const std::string json : {
             R"({"mode":"Lines","count":5,"seed":-1,"dropEmpty":true,"keepEnds":true,"keepOrder":false})",
             R"({"mode":"Lines","count":5,"seed":1,"dropEmpty":true,"keepEnds":true})",
             R"({"mode":"lines","count":5,"seed":1,"dropEmpty":true,"keepEnds":true,"keepOrder":false})",
         }) {
        const auto value = JSONParser::parse(json);
        // Stops the test here if parsing fails, because the next line dereferences the optional.
        ASSERT_TRUE(value.has_value());
        EXPECT_EQ(ShuffleOptions::fromJSON(*value), std::nullopt) << json;
    }
}

}  // namespace
}  // namespace tinkerdesk
