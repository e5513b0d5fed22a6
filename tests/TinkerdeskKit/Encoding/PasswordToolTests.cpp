/*
 * Checks random passwords, passphrases, tokens, PINs and custom strings, together with the entropy
 * and strength reported for them. A test fills an options value, draws a list through a seeded
 * helper and compares the list with what the options promise. Limits on length, word count and
 * list size take effect when options are used, so the entropy must be computed from the clamped
 * values as well. Two tests count characters over many strings to catch uneven draws, and the last
 * one covers saving options as JSON and reading them back.
 */
#include "TinkerdeskKit/Encoding/PasswordTool.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <map>
#include <set>

#include "TinkerdeskKit/Clipboard/SensitivityDetector.h"
#include "TinkerdeskKit/Platform/Unicode.h"

using namespace tinkerdesk;

namespace {

// Each call starts from a new generator, so equal options and seeds give equal lists; tests that
// need other draws pass another seed.
std::vector<std::string> run(const PasswordOptions& options, std::uint64_t seed = 1) {
    SeededGenerator generator(seed);
    return PasswordTool::generate(options, generator);
}

// Compares bytes, so the set must be plain ASCII.
bool hasAny(const std::string& text, std::string_view set) { return text.find_first_of(set) != std::string::npos; }

constexpr std::string_view defaultSymbols = "!@#$%^&*()-_=+[]{};:,.?/";

}  // namespace

TEST(PasswordTool, DefaultPasswords) {
    const PasswordOptions options;
    const auto list = run(options);
    ASSERT_EQ(list.size(), 5u);
    // The strings in a list are distinct.
    EXPECT_EQ(std::set<std::string>(list.begin(), list.end()).size(), 5u);
    for (const std::string& p : list) {
        EXPECT_EQ(p.size(), 20u);
        EXPECT_TRUE(hasAny(p, "ABCDEFGHIJKLMNOPQRSTUVWXYZ")) << p;
        EXPECT_TRUE(hasAny(p, "abcdefghijklmnopqrstuvwxyz")) << p;
        EXPECT_TRUE(hasAny(p, "0123456789")) << p;
        EXPECT_TRUE(hasAny(p, defaultSymbols)) << p;
    }
    // 26 uppercase, 26 lowercase, 10 digits and 24 symbols make 86. Twenty draws give about 128.5
    // bits, above the 100 where the top rating begins.
    EXPECT_EQ(PasswordTool::alphabet(options).size(), 86u);
    EXPECT_NEAR(PasswordTool::entropyBits(options), std::log2(86.0) * 20, 1e-9);
    EXPECT_EQ(PasswordTool::strength(PasswordTool::entropyBits(options)), PasswordStrength::excellent);
    EXPECT_EQ(run(options, 7), run(options, 7));
    EXPECT_NE(run(options, 7), run(options, 8));
}

TEST(PasswordTool, ClassGuaranteeHoldsAtMinimumLength) {
    PasswordOptions options;
    options.length = 2;  // clamped to 4: exactly one of each class
    options.count = 200;
    // With four characters and four classes there is no slack: a class that was left to chance
    // would be missing from many of these 200 strings.
    for (const std::string& p : run(options, 3)) {
        ASSERT_EQ(p.size(), 4u);
        EXPECT_TRUE(hasAny(p, "ABCDEFGHIJKLMNOPQRSTUVWXYZ") && hasAny(p, "abcdefghijklmnopqrstuvwxyz") &&
                    hasAny(p, "0123456789") && hasAny(p, defaultSymbols))
            << p;
    }
    options.length = 5000;
    options.count = 1;
    EXPECT_EQ(run(options).at(0).size(), 1024u);
}

TEST(PasswordTool, ExcludeAmbiguous) {
    PasswordOptions options;
    options.excludeAmbiguous = true;
    options.customSymbols = std::string(defaultSymbols) + "|`'\"";
    EXPECT_EQ(PasswordTool::alphabet(options).size(), 80u);
    EXPECT_NEAR(PasswordTool::entropyBits(options), std::log2(80.0) * 20, 1e-9);
    options.count = 100;
    for (const std::string& p : run(options)) EXPECT_FALSE(hasAny(p, "0Oo1lI|`'\"")) << p;
}

TEST(PasswordTool, SymbolPool) {
    PasswordOptions options;
    // Just the symbol class stays on, so the alphabet is exactly the filtered symbol pool.
    options.uppercase = options.lowercase = options.digits = false;
    // Letters, spaces and repeats are removed, and the rest keep the order of their first
    // appearance.
    options.customSymbols = "a !!?";
    EXPECT_EQ(PasswordTool::alphabet(options), (std::vector<std::string>{"!", "?"}));
    options.customSymbols = "\u00e9 \u00bd\u2192\U0001F600\u2192";  // a letter, a number, an arrow, an emoji
    EXPECT_EQ(PasswordTool::alphabet(options), (std::vector<std::string>{"\u2192", "\U0001F600"}));
    // Length counts characters, not bytes: the arrow takes three bytes in UTF-8 and the emoji
    // four.
    for (const std::string& p : run(options)) EXPECT_EQ(Unicode::characterCount(p), 20u);

    options.customSymbols = "abc";
    // A pool with nothing usable gives an empty list and zero bits, not an error. Switching the
    // last class off below ends the same way.
    EXPECT_TRUE(PasswordTool::alphabet(options).empty());
    EXPECT_TRUE(run(options).empty());
    EXPECT_EQ(PasswordTool::entropyBits(options), 0.0);
    options.symbols = false;
    EXPECT_TRUE(run(options).empty());
}

TEST(PasswordTool, Passphrases) {
    PasswordOptions options;
    options.mode = PasswordMode::passphrase;
    const auto& words = PasswordTool::wordList();
    const std::set<std::string> wordSet(words.begin(), words.end());
    for (const std::string& phrase : run(options)) {
        std::vector<std::string> parts;
        std::size_t start = 0;
        // Cuts at each dash; the piece behind the last dash is added after the loop.
        for (std::size_t dash; (dash = phrase.find('-', start)) != std::string::npos; start = dash + 1)
            parts.push_back(phrase.substr(start, dash - start));
        parts.push_back(phrase.substr(start));
        ASSERT_EQ(parts.size(), 5u) << phrase;
        int withDigit = 0;
        // Works on a copy so that the digit can be removed before the word is looked up. The list
        // is lowercase, so this also shows that words are not capitalized by default.
        for (std::string part : parts) {
            if (!part.empty() && part.back() >= '0' && part.back() <= '9') {
                ++withDigit;
                part.pop_back();
            }
            EXPECT_TRUE(wordSet.count(part)) << part;
        }
        // One digit is added to the whole phrase, at the end of one of its words, not one to each
        // word.
        EXPECT_EQ(withDigit, 1) << phrase;
    }
    // Five words out of 730, then the choice of the word that gets the digit, then the digit:
    // about 47.56 + 2.32 + 3.32 = 53.2 bits, which lies between the limits 40 and 64.
    const double expected = 5 * std::log2(730.0) + std::log2(5.0) + std::log2(10.0);
    EXPECT_NEAR(PasswordTool::entropyBits(options), expected, 1e-9);
    EXPECT_NEAR(expected, 53.2, 0.05);
    EXPECT_EQ(PasswordTool::strength(expected), PasswordStrength::fair);

    // Clamped to 20. With no separator the words can't be split apart, so the capitals are counted
    // instead, one for each word.
    options.words = 50;
    options.digits = false;
    options.capitalizeWords = true;
    options.separator = "";
    const std::string phrase = run(options).at(0);
    std::size_t capitals = 0;
    for (char c : phrase) {
        capitals += (c >= 'A' && c <= 'Z');
        EXPECT_TRUE((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) << phrase;
    }
    EXPECT_EQ(capitals, 20u);
    EXPECT_TRUE(phrase[0] >= 'A' && phrase[0] <= 'Z');
    EXPECT_NEAR(PasswordTool::entropyBits(options), 20 * std::log2(730.0), 1e-9);
    options.digits = true;
    // The place of the digit is one of the 20 words in use, not one of the 50 asked for.
    EXPECT_NEAR(PasswordTool::entropyBits(options), 20 * std::log2(730.0) + std::log2(20.0) + std::log2(10.0), 1e-9);
}

TEST(PasswordTool, WordList) {
    const auto& words = PasswordTool::wordList();
    ASSERT_EQ(words.size(), 730u);
    EXPECT_EQ(std::set<std::string>(words.begin(), words.end()).size(), 730u);
    std::size_t byLength[7] = {};
    for (const std::string& w : words) {
        // Also guards the array index below, which must stay under 7. The four counts at the end
        // add up to 730.
        ASSERT_TRUE(w.size() >= 3 && w.size() <= 6) << w;
        ++byLength[w.size()];
        for (char c : w) EXPECT_TRUE(c >= 'a' && c <= 'z') << w;
    }
    EXPECT_EQ(byLength[3], 2u);
    EXPECT_EQ(byLength[4], 482u);
    EXPECT_EQ(byLength[5], 243u);
    EXPECT_EQ(byLength[6], 3u);
}

TEST(PasswordTool, TokensAndPins) {
    // Pairs the requested length with the one that comes out after clamping.
    struct Case {
        PasswordMode mode;
        std::int64_t length;
        std::size_t expectedLength;
        std::string_view alphabet;
        double bits;
    };
    // Hexadecimal is clamped to 4 through 1024 characters and PINs to 4 through 64. Bits are the
    // clamped length times the base-2 logarithm of the alphabet size: 4 for hexadecimal, 6 for the
    // 64 URL characters and about 3.32 for ten digits. So 43 URL characters give 258.
    const Case cases[] = {
        {PasswordMode::hex, 1, 4, "0123456789abcdef", 16},
        {PasswordMode::hex, 2000, 1024, "0123456789abcdef", 4096},
        {PasswordMode::base64url, 43, 43, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_", 258},
        {PasswordMode::pin, 100, 64, "0123456789", 64 * 3.321928094887362},
        {PasswordMode::pin, -3, 4, "0123456789", 4 * 3.321928094887362},
    };
    for (const Case& c : cases) {
        PasswordOptions options;
        options.mode = c.mode;
        options.length = c.length;
        for (const std::string& s : run(options)) {
            EXPECT_EQ(s.size(), c.expectedLength) << rawValue(c.mode);
            EXPECT_EQ(s.find_first_not_of(c.alphabet), std::string::npos) << s;
        }
        EXPECT_NEAR(PasswordTool::entropyBits(options), c.bits, 1e-9) << rawValue(c.mode);
    }
}

TEST(PasswordTool, CustomAlphabetAndGrouping) {
    PasswordOptions options;
    options.mode = PasswordMode::custom;
    options.customAlphabet = "aa b";
    // Spaces and repeats are dropped, which leaves two characters worth one bit each, 16 bits for
    // 16 of them.
    EXPECT_EQ(PasswordTool::customAlphabet(options), (std::vector<std::string>{"a", "b"}));
    options.length = 16;
    EXPECT_NEAR(PasswordTool::entropyBits(options), 16.0, 1e-12);
    options.customAlphabet = "aaa";
    // One distinct character leaves nothing to chance, so no string is made at all.
    EXPECT_TRUE(run(options).empty());
    EXPECT_EQ(PasswordTool::entropyBits(options), 0.0);

    // Two characters of length 1 make only two distinct strings.
    options.customAlphabet = "ab";
    options.length = 1;
    options.count = 10;
    // Ten were asked for, but the search for new strings has to give up after two. They are sorted
    // because their order depends on the draws.
    auto few = run(options);
    std::sort(few.begin(), few.end());
    EXPECT_EQ(few, (std::vector<std::string>{"a", "b"}));

    options.customAlphabet = "XYZ";
    options.length = 10;
    options.count = 1;
    options.prefix = "key_";
    options.groupSize = 3;
    options.groupSeparator = "-";
    const std::string grouped = run(options).at(0);
    // Ten characters in threes become 3-3-3-1 with three dashes, 13 in all, behind the four of the
    // prefix. Grouping starts after the prefix, so the dashes sit at 4 + 3 = 7, then at 11 and 15.
    ASSERT_EQ(grouped.size(), 4u + 13u);
    EXPECT_EQ(grouped.substr(0, 4), "key_");
    for (std::size_t i : {7u, 11u, 15u}) EXPECT_EQ(grouped[i], '-') << grouped;
    // A group as long as the string adds no separator, not even at the end.
    options.groupSize = 10;
    EXPECT_EQ(run(options).at(0).find('-'), std::string::npos);

    // Grapheme clusters are characters; canonically equal ones count once.
    options.groupSize = 0;
    options.prefix = "";
    options.customAlphabet = "\u00e9e\u0301\U0001F44D\U0001F3FD";
    // The two spellings of the accented letter merge into the first one, and the thumb with its
    // skin tone stays one character.
    EXPECT_EQ(PasswordTool::customAlphabet(options), (std::vector<std::string>{"\u00e9", "\U0001F44D\U0001F3FD"}));
    EXPECT_EQ(Unicode::characterCount(run(options).at(0)), 10u);
}

// Characters are drawn a few random bits at a time; an alphabet whose size
// is no power of two shows whether the draws past it are discarded (folding
// them back would pick the first characters twice as often).
TEST(PasswordTool, EveryCharacterOfAnAlphabetIsEquallyLikely) {
    // The sizes are 3, 5 and 86. With three characters and two random bits, the value 3 has to be
    // drawn again; folded back to 0 it would make "a" as common as "b" and "c" together.
    for (const std::string_view alphabet : {std::string_view("abc"), std::string_view("abcde"),
                                            std::string_view("0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ!@#$%^&*()-_=+[]{};:,.?/")}) {
        PasswordOptions options;
        options.mode = PasswordMode::custom;
        options.customAlphabet = std::string(alphabet);
        options.length = 1024;
        options.count = 200;
        std::map<char, int> seen;
        int total = 0;
        for (const std::string& s : run(options, 11))
            for (const char c : s) ++seen[c], ++total;
        ASSERT_EQ(seen.size(), alphabet.size());
        // 200 strings of 1024 make 204800 characters, about 2381 for each of 86. The tolerance of
        // 12 percent is then 286, roughly six times the usual spread of 49, so fair draws pass and
        // a doubled share does not.
        const double expected = double(total) / double(alphabet.size());
        for (const auto& [c, n] : seen) EXPECT_NEAR(n, expected, expected * 0.12) << c << " of " << alphabet;
    }
}

// The one character each class is sure to get lands anywhere: with four
// classes and four characters every place holds each class equally often.
TEST(PasswordTool, ClassGuaranteesSitAtNoFixedPlace) {
    PasswordOptions options;
    options.length = 4;
    options.count = 1000;
    std::map<std::pair<std::size_t, int>, int> seen;  // (place, class) -> strings
    // Whatever is not a letter or digit counts as a symbol, class 3.
    const auto classOf = [](char c) { return std::isupper(c) ? 0 : std::islower(c) ? 1 : std::isdigit(c) ? 2 : 3; };
    const auto strings = run(options, 5);
    ASSERT_EQ(strings.size(), 1000u);
    for (const std::string& s : strings) {
        std::set<int> classes;
        for (std::size_t i = 0; i < s.size(); ++i) {
            classes.insert(classOf(s[i]));
            ++seen[{i, classOf(s[i])}];
        }
        EXPECT_EQ(classes.size(), 4u) << s;
    }
    // Each class should stand at each place in a quarter of the 1000 strings. The usual spread is
    // about 14, so 60 leaves ample room, while a class tied to one place would be counted 1000
    // times there.
    for (const auto& [key, n] : seen) EXPECT_NEAR(n, 250, 60) << "place " << key.first << ", class " << key.second;
}

TEST(PasswordTool, Presets) {
    struct Case {
        RandomStringPreset preset;
        std::size_t length;
        double bits;
    };
    // Lengths include prefix and separators, but bits count just the drawn characters. The license
    // key has 25 characters of 5 bits and 4 dashes, so 29 and 125; the API key has 8 fixed
    // characters before 32 drawn ones.
    const Case cases[] = {
        {RandomStringPreset::licenseKey, 29, 125},
        {RandomStringPreset::apiKey, 40, 32 * std::log2(62.0)},
        {RandomStringPreset::nanoID, 21, 126},
        {RandomStringPreset::slug, 10, 10 * std::log2(36.0)},
    };
    for (const Case& c : cases) {
        const PasswordOptions options = applied(c.preset, PasswordOptions{});
        EXPECT_EQ(options.mode, PasswordMode::custom);
        // Applying a preset keeps the count of the options it is given.
        EXPECT_EQ(options.count, 5);
        EXPECT_NEAR(PasswordTool::entropyBits(options), c.bits, 1e-9) << rawValue(c.preset);
        for (const std::string& s : run(options)) EXPECT_EQ(s.size(), c.length) << s;
    }
    const std::string key = run(applied(RandomStringPreset::licenseKey, PasswordOptions{})).at(0);
    for (std::size_t i = 0; i < key.size(); ++i) {
        // Groups of five with a dash after each but the last put the dashes at 5, 11, 17 and 23.
        if (i % 6 == 5) EXPECT_EQ(key[i], '-') << key;
        else EXPECT_NE(std::string_view("23456789ABCDEFGHJKLMNPQRSTUVWXYZ").find(key[i]), std::string_view::npos);
    }
    const std::string apiKey = run(applied(RandomStringPreset::apiKey, PasswordOptions{})).at(0);
    EXPECT_EQ(apiKey.substr(0, 8), apiKeyPrefix);
    // A generated key must never pass for a payment provider's live key.
    for (const std::string& reason : SensitivityDetector::reasons(apiKey)) EXPECT_NE(reason, "Stripe key") << apiKey;
    EXPECT_EQ(shape(RandomStringPreset::apiKey), "api_key_ + 32 chars");
    EXPECT_NEAR(32 * std::log2(62.0), 190.5, 0.05);
    EXPECT_NEAR(10 * std::log2(36.0), 51.7, 0.05);

    EXPECT_EQ(alphabet(RandomAlphabetPreset::noLookAlikes).size(), 56u);
    EXPECT_EQ(randomAlphabetPreset("Crockford Base32"), RandomAlphabetPreset::crockford);
    EXPECT_EQ(randomStringPreset("Slug"), RandomStringPreset::slug);
    // Names are matched by their full display text, so a shortened lowercase form finds nothing.
    EXPECT_EQ(passwordMode("Base64URL token"), PasswordMode::base64url);
    EXPECT_EQ(passwordMode("base64url"), std::nullopt);
}

TEST(PasswordTool, CountsAndStrength) {
    PasswordOptions options;
    options.count = 0;
    // The count is clamped to 1 through 1000, so even a request for none gives one string.
    EXPECT_EQ(run(options).size(), 1u);
    options.count = 5000;
    options.mode = PasswordMode::hex;
    EXPECT_EQ(run(options).size(), 1000u);

    // Each limit belongs to the higher rating: exactly 40 is already fair, and 39.99 is still
    // weak.
    EXPECT_EQ(PasswordTool::strength(39.99), PasswordStrength::weak);
    EXPECT_EQ(PasswordTool::strength(40), PasswordStrength::fair);
    EXPECT_EQ(PasswordTool::strength(64), PasswordStrength::strong);
    EXPECT_EQ(PasswordTool::strength(100), PasswordStrength::excellent);
    EXPECT_EQ(rawValue(PasswordStrength::excellent), "Excellent");
}

TEST(PasswordOptionsJSON, RoundTripAndTolerance) {
    PasswordOptions options;
    options.mode = PasswordMode::passphrase;
    options.length = 9999;  // stored as is, clamped when used
    // A quote, a backslash and a non-ASCII letter have to survive escaping and decoding.
    options.customSymbols = "\"\\\u00e9";
    options.prefix = "p";
    const std::string text = encodeJSON(options);
    // Position 1 is right behind the opening brace, so the mode is written first and without
    // spaces.
    EXPECT_EQ(text.find("\"mode\":\"Passphrase\""), 1u);
    // A member added to or removed from the JSON form has to be reflected in this count.
    EXPECT_EQ(toJSON(options).members().size(), 16u);
    EXPECT_EQ(decodePasswordOptions(text), options);

    // Missing members and null take their defaults, and unknown members are ignored, whatever
    // their type.
    const auto partial = decodePasswordOptions(R"({"mode":"Custom","length":7,"groupSize":null,"unknown":[1]})");
    ASSERT_TRUE(partial.has_value());
    EXPECT_EQ(partial->mode, PasswordMode::custom);
    EXPECT_EQ(partial->length, 7);
    EXPECT_EQ(partial->groupSize, 0);
    EXPECT_EQ(partial->groupSeparator, "-");
    EXPECT_EQ(decodePasswordOptions("{}"), PasswordOptions{});
    // Decoding does not clamp, so an out-of-range count comes back as it was written.
    EXPECT_EQ(decodePasswordOptions(R"({"count":-3})")->count, -3);
    // A whole number is accepted in exponent form too.
    EXPECT_EQ(decodePasswordOptions(R"({"count":2e1})")->count, 20);

    // One bad value rejects the whole text; it does not fall back to a default. The cases are an
    // unknown mode name, wrong types, a fraction, a number too large for a 64-bit integer, an
    // array at the top level and text that is not JSON.
    for (std::string_view bad : {R"({"mode":"password"})", R"({"mode":3})", R"({"length":"20"})", R"({"length":20.5})",
                                 R"({"uppercase":1})", R"({"prefix":false})", R"({"words":1e30})", "[]", "not json"})
        EXPECT_EQ(decodePasswordOptions(bad), std::nullopt) << bad;
}
