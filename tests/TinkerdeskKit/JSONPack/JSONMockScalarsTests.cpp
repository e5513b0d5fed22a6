/*
 * Checks the scalar half of the mock generator: strings, numbers, booleans, format values and
 * values modelled on a sample. A test builds a MockRun from a seed, hands its context to one
 * generator function and judges the result by shape, range or exact text. Where the amount of
 * randomness matters, the test copies the run's random generator before the call and counts the
 * draws with stepsBetween. Calls that share a run continue the same random stream, so the copy has
 * to be taken right before the call being measured. The loops over seeds are there because one
 * seed could satisfy a range by luck.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "TinkerdeskKit/JSONPack/FakeValues.h"
#include "TinkerdeskKit/JSONPack/JSONMockGenerator.h"
#include "TinkerdeskKit/Platform/Numbers.h"
#include "GeneratorTestSupport.h"
#include "JSONMockTestSupport.h"

namespace tinkerdesk {
namespace {

using namespace JSONMockGenerator;
using test::MockRun;
using test::parsed;
using test::shaped;
using test::stepsBetween;

// Exact, case-sensitive lookup in the word list that plain strings are drawn from; a capitalised
// word has to be lowered first.
bool isHandleWord(std::string_view text) {
    return std::find(FakeValues::handleWords.begin(), FakeValues::handleWords.end(), text) !=
           FakeValues::handleWords.end();
}

// An empty text passes as well, so the callers check the size separately.
bool lowerLetters(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

// Counts on the written text, because trailing zeros matter: "5.00" has its dot at 1 and gives 4 -
// 1 - 1 = 2, while "5" gives 0. An exponent after the dot would be counted too, so this suits
// plain decimal text.
std::size_t decimalsOf(std::string_view text) {
    const std::size_t dot = text.find('.');
    return dot == std::string_view::npos ? 0 : text.size() - dot - 1;
}

TEST(JSONMockScalars, StringsFromFormatKeyPatternOrWords) {
    for (std::uint64_t seed = 0; seed < 50; ++seed) {
        MockRun run(seed);
        EXPECT_TRUE(isHandleWord(stringValue(parsed(R"({"type":"string"})"), std::nullopt, run.context)));
        // With neither format nor pattern, the key steers the value: "email" has to produce
        // something with an "@".
        EXPECT_NE(stringValue(parsed(R"({"type":"string"})"), "email", run.context).find('@'), std::string::npos);
        // The format wins over the key.
        const std::string uuid = stringValue(parsed(R"({"format":"uuid"})"), "email", run.context);
        EXPECT_TRUE(shaped(uuid, "xxxxxxxx-xxxx-4xxx-xxxx-xxxxxxxxxxxx")) << uuid;
        // An unknown format is ignored.
        EXPECT_TRUE(isHandleWord(stringValue(parsed(R"({"format":"color"})"), std::nullopt, run.context)));

        // A word that is too short is filled up to exactly minLength, and the filling is lowercase
        // letters only, so no digit or separator slips in.
        const std::string padded = stringValue(parsed(R"({"minLength":12})"), std::nullopt, run.context);
        EXPECT_EQ(padded.size(), 12u);
        EXPECT_TRUE(lowerLetters(padded));
        // The limit also cuts a value chosen by key, even though three characters can no longer be
        // an address.
        EXPECT_EQ(stringValue(parsed(R"({"maxLength":3})"), "email", run.context).size(), 3u);
        // A pattern is not interpreted: this one asks for digits, yet the result is eight
        // lowercase letters. It only switches from words to random letters.
        const std::string patterned = stringValue(parsed(R"({"pattern":"^[0-9]+$"})"), std::nullopt, run.context);
        EXPECT_EQ(patterned.size(), 8u);
        EXPECT_TRUE(lowerLetters(patterned));
        // A pattern that is not a string must not keep minLength from applying.
        EXPECT_EQ(stringValue(parsed(R"({"pattern":7,"minLength":11})"), std::nullopt, run.context).size(), 11u);
    }
}

TEST(JSONMockScalars, StringLengthsCountCharacters) {
    MockRun run(3);
    const std::string cut = stringValue(parsed(R"({"format":"hostname","maxLength":4})"), std::nullopt, run.context);
    EXPECT_EQ(cut.size(), 4u);
    // One pad letter per missing character, so the draws follow the length.
    MockRun counted(3);
    // A copy, not a reference: it has to hold the state from before the call for the draws to be
    // countable.
    const JSONPackRandom before = counted.rng();
    EXPECT_EQ(stringValue(parsed(R"({"pattern":"x","minLength":20})"), std::nullopt, counted.context).size(), 20u);
    // Twenty letters cost exactly twenty draws, so no extra draw goes into picking a word first.
    EXPECT_EQ(stepsBetween(before, counted.rng()), 20u);
}

// One schema with the range its values must fall in, both ends included. A null key means that the
// value has no name.
struct NumberCase {
    const char* schema;
    bool isInteger;
    const char* key;
    double lo;
    double hi;
    int decimals;  // -1: integer text
};

TEST(JSONMockScalars, NumbersWithinTheirBounds) {
    // Without bounds an integer stays in 0 ... 1000 and a decimal in 0 ... 100. A lone minimum
    // opens a window of that width above it, so 10 gives 1010 or 110; a lone maximum opens one of
    // 1000 below it, so 10 gives -990 for both kinds. The range of "price" applies only while the
    // schema sets no bound. An exclusive bound moves by one step: 1 for integers, 0.01 at two
    // decimals. Bounds given as a string or a boolean are ignored.
    const NumberCase cases[] = {
        {"{}", true, nullptr, 0, 1000, -1},
        {"{}", false, nullptr, 0, 100, 2},
        {"{}", true, "price", 1, 999, -1},
        {"{}", false, "price", 2, 500, 2},
        {R"({"minimum":10})", true, nullptr, 10, 1010, -1},
        {R"({"minimum":10})", false, nullptr, 10, 110, 2},
        {R"({"minimum":10})", true, "price", 10, 1010, -1},
        {R"({"maximum":10})", true, nullptr, -990, 10, -1},
        {R"({"maximum":10})", false, nullptr, -990, 10, 2},
        {R"({"exclusiveMinimum":0})", false, nullptr, 0.01, 100.01, 2},
        {R"({"exclusiveMinimum":0,"exclusiveMaximum":3})", true, nullptr, 1, 2, -1},
        {R"({"minimum":0.2,"maximum":0.8})", true, nullptr, 0, 1, -1},
        {R"({"minimum":-1e300})", true, nullptr, -9007199254740991.0, -9007199254739991.0, -1},
        {R"({"maximum":1e300})", false, nullptr, 9007199254739991.0, 9007199254740991.0, 2},
        {R"({"minimum":"5"})", true, nullptr, 0, 1000, -1},
        {R"({"minimum":true})", true, nullptr, 0, 1000, -1},
    };
    // The 1e300 cases hold the range at 9007199254740991, which is 2^53 - 1: beyond 2^53 a double
    // can no longer tell neighbouring integers apart.
    for (const NumberCase& c : cases) {
        for (std::uint64_t seed = 0; seed < 200; ++seed) {
            MockRun run(seed);
            const JSONPackRandom before = run.rng();
            const JSONValue value = numberValue(parsed(c.schema), c.key ? std::optional<std::string_view>(c.key)
                                                                       : std::nullopt,
                                                c.isInteger, run.context);
            ASSERT_TRUE(value.isNumber());
            // The assertion above ends the test for any other kind of value, so only the text of a
            // number is parsed here.
            const double number = *Numbers::parseDouble(value.text());
            EXPECT_TRUE(number >= c.lo && number <= c.hi) << c.schema << " " << value.text();
            // Integers are written out in full, however large: neither a decimal point nor an
            // exponent may appear.
            if (c.decimals < 0) {
                EXPECT_EQ(value.text().find_first_of(".e"), std::string_view::npos) << c.schema << " " << value.text();
            } else {
                EXPECT_EQ(decimalsOf(value.text()), static_cast<std::size_t>(c.decimals)) << c.schema;
            }
            // An upper limit rather than an exact count: a key may cost one draw more than a plain
            // range.
            EXPECT_LE(stepsBetween(before, run.rng()), c.key ? 2u : 1u) << c.schema;
        }
    }
}

TEST(JSONMockScalars, CollapsedAndSignedRanges) {
    MockRun run(5);
    const JSONPackRandom before = run.rng();
    // When the bounds cross, the minimum wins: 5 ... 1 collapses to the single value 5.
    EXPECT_EQ(numberValue(parsed(R"({"minimum":5,"maximum":1})"), std::nullopt, true, run.context),
              JSONValue::number("5"));
    EXPECT_EQ(run.rng(), before) << "an integer range of one value draws nothing";
    // The decimal form keeps its two places even when only one value is left.
    EXPECT_EQ(numberValue(parsed(R"({"minimum":5,"maximum":1})"), std::nullopt, false, run.context),
              JSONValue::number("5.00"));

    // A draw between -0.005 and 0 rounds to zero but keeps its sign. That is 0.005 of a range 2
    // wide, or about 7 of 3000 even draws, which is why so many seeds are tried.
    std::set<std::string> texts;
    for (std::uint64_t seed = 0; seed < 3000; ++seed) {
        MockRun signedRun(seed);
        texts.insert(std::string(
            numberValue(parsed(R"({"minimum":-1,"maximum":1})"), std::nullopt, false, signedRun.context).text()));
    }
    EXPECT_TRUE(texts.contains("-0.00"));
}

TEST(JSONMockScalars, MultiplesOf) {
    for (std::uint64_t seed = 0; seed < 200; ++seed) {
        for (const bool isInteger : {true, false}) {
            MockRun run(seed);
            const JSONValue five = numberValue(parsed(R"({"multipleOf":5})"), std::nullopt, isInteger, run.context);
            // parseInteger has to accept the text in both modes, so a whole multipleOf leaves no
            // ".00" behind even for a decimal type.
            const auto n = Numbers::parseInteger(five.text());
            ASSERT_TRUE(n.has_value()) << five.text();
            EXPECT_TRUE(*n % 5 == 0 && *n >= 0 && *n <= (isInteger ? 1000 : 100)) << five.text();
        }
        MockRun run(seed);
        const JSONValue quarter = numberValue(parsed(R"({"multipleOf":0.25})"), std::nullopt, false, run.context);
        EXPECT_EQ(decimalsOf(quarter.text()), 2u) << quarter.text();
        // Multiples of 0.25 are exact in binary, so times 4 they must be whole without any
        // tolerance.
        EXPECT_EQ(std::fmod(*Numbers::parseDouble(quarter.text()) * 4, 1.0), 0.0) << quarter.text();
        // No multiple of 7 lies in 1 ... 6: the plain range applies.
        const JSONValue none = numberValue(parsed(R"({"multipleOf":7,"minimum":1,"maximum":6})"), std::nullopt, true,
                                           run.context);
        const std::int64_t plain = *Numbers::parseInteger(none.text());
        EXPECT_TRUE(plain >= 1 && plain <= 6);
    }
}

// Bounds that are not numbers at all must not reach the integer
// conversions: NaN is no bound, and an infinite multipleOf has no multiples.
TEST(JSONMockScalars, NonFiniteBoundsStayValid) {
    // The values are built directly because JSON has no literal for NaN or Infinity. A NaN maximum
    // beside a minimum of 3 leaves the window of the minimum alone, up to 1003. An infinite
    // minimum or maximum is pulled to the largest exact integer on its side, which leaves a single
    // value. The ranges are those of the integer mode; the narrower decimal ones fit inside.
    const std::pair<JSONValue, std::pair<double, double>> cases[] = {
        {JSONValue::object({{"minimum", JSONValue::number("NaN")}}), {0, 1000}},
        {JSONValue::object({{"maximum", JSONValue::number("NaN")}, {"minimum", JSONValue::number("3")}}), {3, 1003}},
        {JSONValue::object({{"exclusiveMaximum", JSONValue::number("NaN")}}), {0, 1000}},
        {JSONValue::object({{"multipleOf", JSONValue::number("Infinity")}}), {0, 1000}},
        {JSONValue::object({{"minimum", JSONValue::number("Infinity")}}), {9007199254740991.0, 9007199254740991.0}},
        {JSONValue::object({{"maximum", JSONValue::number("-Infinity")}}), {-9007199254740991.0, -9007199254740991.0}},
    };
    for (const auto& [schema, range] : cases) {
        for (const bool isInteger : {true, false}) {
            MockRun run(11);
            const JSONValue value = numberValue(schema, std::nullopt, isInteger, run.context);
            const auto number = Numbers::parseDouble(value.text());
            // The optional is tested first, so text that does not parse fails the assertion
            // instead of being dereferenced.
            ASSERT_TRUE(number && std::isfinite(*number)) << value.text();
            EXPECT_TRUE(*number >= range.first && *number <= range.second) << value.text();
        }
    }
}

TEST(JSONMockScalars, DecimalPlaces) {
    // 1 / 3 never ends and is cut at 8 places, and 1e-05 counts as 0 places, not 5.
    const std::pair<double, int> cases[] = {{0.25, 2}, {2.5, 1}, {1e-05, 0}, {0.1, 1}, {1.0 / 3, 8}, {1e20, 0}};
    for (const auto& [m, places] : cases) EXPECT_EQ(decimalPlaces(m), places) << m;
}

TEST(JSONMockScalars, BooleansDrawOnceWithTheKeysProbability) {
    const std::pair<const char*, double> cases[] = {{"isDeleted", 0.1}, {"enabled", 0.8}, {nullptr, 0.5}};
    for (const auto& [key, p] : cases) {
        MockRun run(99);
        int trues = 0;
        for (int k = 0; k < 4000; ++k) {
            const JSONPackRandom before = run.rng();
            trues += booleanValue(key ? std::optional<std::string_view>(key) : std::nullopt, run.context);
            ASSERT_EQ(stepsBetween(before, run.rng()), 1u);
        }
        // With 4000 draws the standard deviation is at most about 0.008, so 0.03 leaves more than
        // three of them as room.
        EXPECT_NEAR(trues / 4000.0, p, 0.03) << (key ? key : "no key");
    }
}

TEST(JSONMockScalars, FormatValuesHaveTheirFormat) {
    // The inner pair holds the fewest and the most draws a format may cost. Only email varies,
    // between 4 and 5; ipv6 takes 32, as many as its eight groups of four have digits.
    const std::pair<JSONPackFormat, std::pair<std::uint64_t, std::uint64_t>> cases[] = {
        {JSONPackFormat::dateTime, {1, 1}}, {JSONPackFormat::date, {3, 3}},  {JSONPackFormat::time, {3, 3}},
        {JSONPackFormat::email, {4, 5}},    {JSONPackFormat::uri, {3, 3}},   {JSONPackFormat::uuid, {33, 33}},
        {JSONPackFormat::ipv4, {4, 4}},     {JSONPackFormat::ipv6, {32, 32}}, {JSONPackFormat::hostname, {1, 1}}};
    for (const auto& [format, steps] : cases) {
        std::set<std::uint64_t> seen;
        for (std::uint64_t seed = 0; seed < 300; ++seed) {
            MockRun run(seed);
            const JSONPackRandom before = run.rng();
            const std::string text = formatValue(format, run.context);
            EXPECT_TRUE(JSONPackFormats::matches(format, text)) << rawValue(format) << " " << text;
            seen.insert(stepsBetween(before, run.rng()));
        }
        // The set is ordered, so its ends are the extremes. Both must really occur within the 300
        // seeds, not merely bound the counts.
        EXPECT_EQ(*seen.begin(), steps.first) << rawValue(format);
        EXPECT_EQ(*seen.rbegin(), steps.second) << rawValue(format);
    }
    MockRun run(1);
    const std::string when = formatValue(JSONPackFormat::dateTime, run.context);
    // Comparing as text is enough: timestamps of fixed width, all in UTC, sort in the order of
    // their times.
    EXPECT_TRUE(when >= "2024-11-01T00:00:00Z" && when <= "2026-11-01T00:00:00Z") << when;
    EXPECT_TRUE(shaped(formatValue(JSONPackFormat::ipv6, run.context), "xxxx:xxxx:xxxx:xxxx:xxxx:xxxx:xxxx:xxxx"));
}

TEST(JSONMockScalars, SampleStrings) {
    for (std::uint64_t seed = 0; seed < 100; ++seed) {
        MockRun run(seed);
        const JSONPackRandom before = run.rng();
        EXPECT_EQ(sampleString("", run.context), "");
        EXPECT_EQ(run.rng(), before);

        // A sample of several words gives a phrase whose length differs by at most one word: two
        // words become 1 to 3, and the five below become 4 to 6.
        const std::string city = sampleString("New York", run.context);
        const auto words = std::count(city.begin(), city.end(), ' ') + 1;
        EXPECT_TRUE(words >= 1 && words <= 3) << city;
        EXPECT_FALSE(city.ends_with("."));
        EXPECT_TRUE(city[0] >= 'A' && city[0] <= 'Z') << city;

        const std::string long_ = sampleString("one two three four five", run.context);
        const auto longWords = std::count(long_.begin(), long_.end(), ' ') + 1;
        EXPECT_TRUE(longWords >= 4 && longWords <= 6) << long_;

        // Codes that mix letters and digits keep their shape: each character is replaced by one of
        // its own class, and the hyphen stays where it was.
        EXPECT_TRUE(shaped(sampleString("AB-1234", run.context), "@@-####"));
        EXPECT_TRUE(shaped(sampleString("sku-12", run.context), "aaa-##"));
        const std::string greeting = sampleString("Hello", run.context);
        EXPECT_TRUE(greeting[0] >= 'A' && greeting[0] <= 'Z') << greeting;
        // Undoes the capital taken over from the sample, since the word list is in lowercase.
        std::string lowered = greeting;
        lowered[0] = static_cast<char>(lowered[0] - 'A' + 'a');
        EXPECT_TRUE(isHandleWord(lowered)) << greeting;
        EXPECT_TRUE(isHandleWord(sampleString("hello", run.context)));
        // These 27 characters are letters and a digit too, but so long a sample gives a plain word
        // instead of a copy of its shape.
        EXPECT_TRUE(isHandleWord(sampleString("abcdefghijklmnopqrstuvwxyz0", run.context)));
    }
}

TEST(JSONMockScalars, SampleNumbers) {
    struct Case {
        const char* text;
        bool isInteger;
        double lo;
        double hi;
        int decimals;
    };
    // The range reaches to twice the sample, so 42 gives 0 ... 84, and a negative sample opens
    // both sides, so -3 gives -6 ... 6. Tiny samples such as 1e-7 may go up to 2, and 2e20 is held
    // to 2e15. The decimals follow the sample's text, at least one and at most six for a decimal
    // type; -1 again means integer text.
    const Case cases[] = {
        {"0.5", false, 0, 2, 1},       {"-3", true, -6, 6, -1},       {"42", true, 0, 84, -1},
        {"19.99", false, 0, 39.98, 2}, {"3.14159265", false, 0, 6.3, 6}, {"-250.125", false, -500.25, 500.25, 3},
        {"1e2", true, 0, 200, -1},     {"2e20", true, 0, 2e15, -1},   {"1e-7", false, 0, 2, 1}};
    for (const Case& c : cases) {
        for (std::uint64_t seed = 0; seed < 200; ++seed) {
            MockRun run(seed);
            const JSONPackRandom before = run.rng();
            const JSONValue value = sampleNumber(c.text, c.isInteger, run.context);
            EXPECT_EQ(stepsBetween(before, run.rng()), 1u);
            const double number = *Numbers::parseDouble(value.text());
            EXPECT_TRUE(number >= c.lo && number <= c.hi) << c.text << " " << value.text();
            if (c.decimals < 0) {
                EXPECT_EQ(value.text().find_first_of(".e"), std::string_view::npos) << value.text();
            } else {
                EXPECT_EQ(decimalsOf(value.text()), static_cast<std::size_t>(c.decimals)) << value.text();
            }
        }
    }
}

}  // namespace
}  // namespace tinkerdesk
