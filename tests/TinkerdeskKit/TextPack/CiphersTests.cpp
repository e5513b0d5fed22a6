/*
 * Checks each cipher kind through Ciphers::apply, with short texts whose results can be worked out
 * by hand. The options helper builds the settings and applied unwraps the result, so a table row
 * is just input, settings and output. Other tests cover the one failure shown, a Vigenère key
 * without letters, the list of all Caesar shifts, the letter mapper beneath a custom function, and
 * the JSON form of the options.
 */
#include "TinkerdeskKit/TextPack/Ciphers.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "TinkerdeskKit/JSON/JSONParser.h"
#include "TinkerdeskKit/JSON/JSONWriter.h"

namespace tinkerdesk {
namespace {

// The default shift and key equal those of a default CipherOptions, as the JSON in the Coding test
// shows.
CipherOptions options(CipherKind kind, bool decode = false, std::int64_t shift = 3, std::string key = "TULIP") {
    return CipherOptions{kind, decode, shift, std::move(key)};
}

// On failure this records the error and returns an empty string, so the table goes on to its next
// row instead of reading a missing value.
std::string applied(std::string_view text, const CipherOptions& o) {
    const auto result = Ciphers::apply(text, o);
    EXPECT_TRUE(result.has_value());
    return result.has_value() ? *result : std::string();
}

// ROT47 turns over the 94 characters from ! to ~: a is 64 places in, 64 + 47 = 111 wraps to 17,
// which is the digit 2. Space, 0x7F and non-ASCII characters pass through. A Vigenère key uses
// only its letters, in either case, so "B-2 b" shifts each letter by one.
TEST(Ciphers, Cases) {
    struct Case {
        std::string text;
        CipherOptions options;
        std::string output;
    };
    // Shifts are taken modulo 26. Since 2^63 leaves 8, the lowest value moves a back 8 places to
    // s, and decoding with the highest, which leaves 7, moves a back to t.
    constexpr std::int64_t lowest = std::numeric_limits<std::int64_t>::min();
    constexpr std::int64_t highest = std::numeric_limits<std::int64_t>::max();
    const std::vector<Case> cases = {
        {"Hello, World!", options(CipherKind::rot13), "Uryyb, Jbeyq!"},
        {"Uryyb, Jbeyq!", options(CipherKind::rot13, true), "Hello, World!"},
        {"abc", options(CipherKind::rot47), "234"},
        {"234", options(CipherKind::rot47), "abc"},
        {"a ~\x7F\u00E9", options(CipherKind::rot47), "2 O\x7F\u00E9"},
        {"Zebra", options(CipherKind::atbash), "Avyiz"},
        {"\u00E9\u00DF 09 \U0001F600", options(CipherKind::atbash), "\u00E9\u00DF 09 \U0001F600"},
        {"xyz", options(CipherKind::caesar), "abc"},
        {"abc", options(CipherKind::caesar, true), "xyz"},
        {"abc", options(CipherKind::caesar, false, -3), "xyz"},
        {"abc", options(CipherKind::caesar, false, 23), "xyz"},
        {"abc", options(CipherKind::caesar, false, 29), "def"},
        {"abc", options(CipherKind::caesar, false, lowest), "stu"},
        {"abc", options(CipherKind::caesar, true, highest), "tuv"},
        {"a a", options(CipherKind::vigenere, false, 3, "b"), "b b"},
        {"Attack at dawn", options(CipherKind::vigenere, false, 3, "LEMON"), "Lxfopv ef rnhr"},
        {"Lxfopv ef rnhr", options(CipherKind::vigenere, true, 3, "lemon"), "Attack at dawn"},
        {"abc", options(CipherKind::vigenere, false, 3, "B-2 b"), "bcd"},
        {"", options(CipherKind::vigenere), ""},
        {"abc", options(CipherKind::rot13, false, 3, "123"), "nop"},
    };
    for (const Case& c : cases) EXPECT_EQ(applied(c.text, c.options), c.output) << c.text;
}

// The key is checked even when there is no text to encode, and accented letters do not count as
// letters. Other kinds ignore the key: ROT13 with "123" succeeds in the table above.
TEST(Ciphers, VigenereKeyWithoutLetters) {
    for (std::string_view key : {"", "12-3 4", "\u00E9\u00E8"}) {
        for (std::string_view text : {"", "abc"}) {
            const auto result = Ciphers::apply(text, options(CipherKind::vigenere, false, 3, std::string(key)));
            ASSERT_FALSE(result.has_value());
            EXPECT_EQ(result.error().message, "The Vigen\u00E8re key needs at least one letter A\u2013Z");
        }
    }
}

// Each entry is the text decoded with its shift: B back by 1 is A, and back by 25 wraps round to
// C. Shift 0 is left out, as it would only repeat the input.
TEST(Ciphers, AllShiftsAndTheLetterMapper) {
    const auto shifts = Ciphers::allShifts("B");
    ASSERT_EQ(shifts.size(), 25u);
    EXPECT_EQ(shifts.front(), (CaesarShift{1, "A"}));
    EXPECT_EQ(shifts.back(), (CaesarShift{25, "C"}));
    for (const CaesarShift& s : shifts) EXPECT_EQ(s.text, applied("B", options(CipherKind::caesar, true, s.shift)));
    // The function gets the letter and its offset from 0 to 25, whichever its case. The hyphen and
    // the accented letter do not reach it, or they would come out as something else.
    const std::string upper = Ciphers::mapLetters("aZ-\u00E9", [](char32_t, int offset) {
        return static_cast<char32_t>(U'A' + offset);
    });
    EXPECT_EQ(upper, "AZ-\u00E9");
}

TEST(CipherKind, Table) {
    EXPECT_EQ(rawValue(CipherKind::vigenere), "Vigen\u00E8re");
    EXPECT_TRUE(isSymmetric(CipherKind::atbash));
    EXPECT_FALSE(isSymmetric(CipherKind::caesar));
    EXPECT_EQ(help(CipherKind::atbash), "Mirrors the alphabet: A \u2194 Z, B \u2194 Y\u2026");
    // The accent belongs to the raw value, so the plain spelling is not found; decoding from JSON
    // refuses it as well.
    EXPECT_EQ(cipherKindFromRawValue("Vigenere"), std::nullopt);
    EXPECT_EQ(allCipherKinds.size(), 5u);
}

TEST(CipherOptions, Coding) {
    const CipherOptions defaults;
    EXPECT_EQ(JSONTool::serialize(defaults.toJSON(), false),
              R"({"kind":"ROT13","decode":false,"shift":3,"key":"TULIP"})");
    const auto decoded = [](std::string_view json) {
        const auto value = JSONParser::parse(json);
        EXPECT_TRUE(value.has_value());
        return value.has_value() ? CipherOptions::fromJSON(*value) : std::nullopt;
    };
    EXPECT_EQ(decoded(R"({"kind":"Vigen\u00e8re","decode":true,"shift":-4,"key":"k"})"),
              options(CipherKind::vigenere, true, -4, "k"));
    EXPECT_EQ(decoded(R"({"kind":"Vigenere","decode":true,"shift":-4,"key":"k"})"), std::nullopt);
    // All four keys are needed: a missing key is refused although the cipher chosen does not use
    // it.
    EXPECT_EQ(decoded(R"({"kind":"ROT13","decode":false,"shift":3})"), std::nullopt);
    EXPECT_EQ(decoded(R"({"kind":"ROT13","decode":false,"shift":3.5,"key":""})"), std::nullopt);
    EXPECT_EQ(std::hash<CipherOptions>{}(defaults), std::hash<CipherOptions>{}(CipherOptions{}));
}

}  // namespace
}  // namespace tinkerdesk
