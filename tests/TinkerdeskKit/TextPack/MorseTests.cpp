#include "TinkerdeskKit/TextPack/Morse.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tinkerdesk {
namespace {

using Strings = std::vector<std::string>;

struct Case {
    std::string input;
    std::string output;
    Strings unknown;
};

void expectResult(const MorseResult& result, const Case& c) {
    EXPECT_EQ(result.output, c.output) << c.input;
    EXPECT_EQ(result.unknown, c.unknown) << c.input;
}

TEST(Morse, Encode) {
    const std::vector<Case> cases = {
        {"", "", {}},
        {"SOS", "... --- ...", {}},
        {"Hi you", ".... .. / -.-- --- ..-", {}},
        {"a#b", ".- -...", {"#"}},
        {"# #", "", {"#"}},
        {"A\n\nB\n", ".-\n\n-...", {}},
        {"\u00E4 \u00E1", ".-.- / .-", {}},  // Ä has a code; á is read as A
        {"a\u0308", ".-.-", {}},             // a decomposed Ä is still Ä
        {"\u00DF\U0001F600", "", {"\u00DF", "\U0001F600"}},
        {"x\ty  z", "-..- / -.-- / --..", {}},
        {"@\"'", ".--.-. .-..-. .----.", {}},
    };
    for (const Case& c : cases) expectResult(Morse::encode(c.input), c);
    EXPECT_EQ(Morse::encode("E T", "\u00B7", "\u2212").output, "\u00B7 / \u2212");
}

TEST(Morse, Decode) {
    const std::vector<Case> cases = {
        {"", "", {}},
        {"... --- ...", "SOS", {}},
        {".... ..   -.-- --- ..-", "HI YOU", {}},
        {".... .. / -.-- --- ..-", "HI YOU", {}},
        {"...---...", "\uFFFD", {"...---..."}},
        {"\u2022\u2022\u2022", "S", {}},
        {"\u2014\u2014", "M", {}},
        {"\u00B7-|-\u00B7\u00B7\u00B7", "A B", {}},
        {".-\t-...", "A B", {}},
        {"*-* _", "RT", {}},
        {".-.-.\n\n-.-.-- x x", "+\n\n!\uFFFD\uFFFD", {"x"}},
        {"/ / .-", "A", {}},
    };
    for (const Case& c : cases) expectResult(Morse::decode(c.input), c);
}

// Plain ASCII is read a byte at a time and other characters through Unicode;
// the two must agree where they meet, and a repeated accented letter reads
// the same each time.
TEST(Morse, EncodeASCIIRunsBesideOtherCharacters) {
    const std::vector<Case> cases = {
        {"cafe\u0301", "-.-. .- ..-. ..-..", {}},       // the mark joins the last ASCII letter
        {"e\u0301e", "..-.. .", {}},
        {"\u00E9t\u00E9 \u00E9", "..-.. - ..-.. / ..-..", {}},
        {"a\U0001F600b", ".- -...", {"\U0001F600"}},
        {"#\u00DF#\u00DF a", ".-", {"#", "\u00DF"}},
        {"\u0301x", "-..-", {"\u0301"}},
        {"ab\r\ncd", ".- -...\n-.-. -..", {}},
    };
    for (const Case& c : cases) expectResult(Morse::encode(c.input), c);
    EXPECT_EQ(Morse::encode("e\u0301t", "\u00B7", "\u2212").output, "\u00B7\u00B7\u2212\u00B7\u00B7 \u2212");
    // Empty symbols spell every code as nothing: a word of one letter is then empty.
    EXPECT_EQ(Morse::encode("ab c", "", "").output, " ");
}

// The other dot and dash signs, bars and tabs are read in one pass before the
// three-space word breaks, which are counted on the result, left to right.
TEST(Morse, DecodeSignsAndSpacesAtTheirBoundaries) {
    const std::vector<Case> cases = {
        {".-  \t-...", "A B", {}},            // two spaces and a tab's " / " make three
        {".-    -...", "A B", {}},
        {".-      -...", "A B", {}},
        {"\u2219\u2212\u2013\u2014", "J", {}},
        {"\u2023 \u00B8", "\uFFFD\uFFFD", {"\u2023", "\u00B8"}},  // near the signs in their bytes only
        {"...-..- ------- -------- .-x", "$\uFFFD\uFFFD\uFFFD", {"-------", "--------", ".-x"}},
        {"|.-|", "A", {}},
    };
    for (const Case& c : cases) expectResult(Morse::decode(c.input), c);
}

TEST(Morse, LooksLikeMorse) {
    const std::vector<std::pair<std::string, bool>> cases = {
        {".- -...", true},  {"... --- ...\n... --- ...", true}, {"\u2022\u2013\u2022", true},
        {"abc", false},     {"/ |", false},                      {"...x", false},
        {"", false},        {"*-*", false},                      {".\u2219", false},
        {"._ \r\n", true},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(Morse::looksLikeMorse(text), expected) << text;
}

TEST(NATOAlphabet, Encode) {
    const std::vector<Case> cases = {
        {"", "", {}},
        {"Hi 42", "Hotel India / Four Two", {}},
        {"\u00E9!", "Echo !", {}},
        {"\u00DF", "\u00DF", {"\u00DF"}},
        {"x\n\ny", "X-ray\n\nYankee", {}},
        {"a\u00DF\u00DF", "Alfa \u00DF \u00DF", {"\u00DF"}},
    };
    for (const Case& c : cases) expectResult(NATOAlphabet::encode(c.input), c);
}

TEST(NATOAlphabet, EncodeASCIIRunsBesideOtherCharacters) {
    const std::vector<Case> cases = {
        {"ae\u0301", "Alfa Echo", {}},
        {"\u00E9\u00E9-\u00E9", "Echo Echo - Echo", {}},
        {"a\U0001F600\u00BF", "Alfa \U0001F600 \u00BF", {"\U0001F600"}},
        {"+b +", "+ Bravo / +", {"+"}},
    };
    for (const Case& c : cases) expectResult(NATOAlphabet::encode(c.input), c);
}

TEST(NATOAlphabet, Decode) {
    const std::vector<Case> cases = {
        {"", "", {}},
        {"Hotel India / Four Two", "HI 42", {}},
        {"alpha BRAVO, charlie", "ABC", {}},
        {"Hotel Indigo", "H\uFFFD", {"Indigo"}},
        {"x-ray Xray WHISKY niner nine", "XXW99", {}},
        {"7 / ?", "7 ?", {}},
        {"q", "\uFFFD", {"q"}},
        {"q q\nq", "\uFFFD\uFFFD\n\uFFFD", {"q"}},
        {"juliet\tjuliett", "JJ", {}},
    };
    for (const Case& c : cases) expectResult(NATOAlphabet::decode(c.input), c);
}

// Tokens are lower-cased bytewise when ASCII and through Unicode otherwise;
// groups with no token add nothing, not even a space.
TEST(NATOAlphabet, DecodeTokensAndEmptyGroups) {
    const std::vector<Case> cases = {
        {"alfa / , / bravo", "A B", {}},
        {"/ ,\t/", "", {}},
        {"\u212Ailo ECHO", "KE", {}},  // the Kelvin sign lower-cases to k
        {"\u00C9CHO \u00BF", "\uFFFD\u00BF", {"\u00C9CHO"}},
    };
    for (const Case& c : cases) expectResult(NATOAlphabet::decode(c.input), c);
}

TEST(NATOAlphabet, LooksLikeNATO) {
    const std::vector<std::pair<std::string, bool>> cases = {
        {"alfa bravo charlie delta", true}, {"Alpha Bravo Test Delta Echo", true}, {"alfa", false},
        {"alfa bravo test", false},         {"", false},                           {"Hotel/India,Kilo", true},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(NATOAlphabet::looksLikeNATO(text), expected) << text;
}

TEST(MorseAlphabet, RawValues) {
    EXPECT_EQ(rawValue(MorseAlphabet::morse), "Morse");
    EXPECT_EQ(morseAlphabetFromRawValue("NATO"), MorseAlphabet::nato);
    EXPECT_EQ(morseAlphabetFromRawValue("nato"), std::nullopt);
}

}  // namespace
}  // namespace tinkerdesk
