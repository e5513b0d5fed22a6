/*
 * Exercises a UTF-8 text layer from the bottom up: decoding and encoding scalars, splitting text
 * into user-perceived characters, character properties, case mapping, insensitive search and white
 * space trimming. Most tests run a table of inputs and compare related functions on the same row,
 * so that a fast path and a general one, or a scalar view and a character view, can't drift apart.
 * Offsets and ranges are in bytes of the original text. Malformed bytes appear throughout:
 * decoding turns them into U+FFFD, while functions that return a part of their input keep them as
 * they are.
 */
#include "TinkerdeskKit/Platform/Unicode.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace tinkerdesk::Unicode {
namespace {

// Decomposed and composed spellings used throughout.
const std::string eAcuteComposed = "\xC3\xA9";        // U+00E9
const std::string eAcuteDecomposed = "e\xCC\x81";     // e + U+0301
// The skin tone modifier joins the emoji before it, so these eight bytes are one character.
const std::string thumbsUpMedium = "\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD";  // U+1F44D U+1F3FD
// Two regional indicators make one flag; a run of them is paired from its start.
const std::string flagFR = "\xF0\x9F\x87\xAB\xF0\x9F\x87\xB7";          // regional indicators F R
// The zero width joiners tie three emoji into one character of 4 + 3 + 4 + 3 + 4 = 18 bytes.
const std::string family = "\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7";  // man ZWJ woman ZWJ girl

// --- Comparison (existing behaviour) -----------------------------------------

TEST(UnicodeComparison, CanonicalEquivalenceAndOrder) {
    // Equality is by canonical equivalence, so the two spellings of the letter match although
    // their bytes differ; case still counts.
    EXPECT_TRUE(textEquals(eAcuteComposed, eAcuteDecomposed));
    EXPECT_FALSE(textEquals("a", "A"));
    EXPECT_EQ(textCompare(eAcuteDecomposed, eAcuteComposed), 0);
    // The order is not that of a dictionary: capital Z comes before small a.
    EXPECT_LT(textCompare("Z", "a"), 0);
    EXPECT_EQ(nfc(eAcuteDecomposed), eAcuteComposed);
    EXPECT_EQ(nfd(eAcuteComposed), eAcuteDecomposed);
    EXPECT_EQ(nfc("a\xFF"), "a\xEF\xBF\xBD");
}

// --- Decoding -----------------------------------------------------------------

struct DecodeCase {
    std::string bytes;
    // What the bytes decode to, with one U+FFFD for each malformed piece.
    std::u32string scalars;
};

// A piece is the longest start of a sequence that could still have become valid. E2 82 is a good
// beginning cut short, so it gives one replacement. After ED the byte A0 is not allowed, so ED
// stands alone, and A0 and 80 follow as stray continuations: three replacements.
TEST(UnicodeDecoding, MalformedSubsequencesBecomeOneReplacementEach) {
    // A literal is split where the next letter is a hex digit, because the \x escape would
    // otherwise take that letter in.
    const std::vector<DecodeCase> cases = {
        {"", U""},
        {"abc", U"abc"},
        {"\xC3\xA9", U"\u00E9"},
        {"\xE2\x82\xAC", U"\u20AC"},
        {"\xF0\x9F\x98\x80", U"\U0001F600"},
        {"\xFF", U"\uFFFD"},
        {"\x80\x80", U"\uFFFD\uFFFD"},                 // lone continuations
        {"\xC0\xAF", U"\uFFFD\uFFFD"},                 // overlong lead is never valid
        {"\xE0\x80\xAF", U"\uFFFD\uFFFD\uFFFD"},       // overlong three-byte form
        {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},       // encoded surrogate
        {"\xE2\x82", U"\uFFFD"},                       // truncated: one maximal subpart
        {"\xE2\x82x", U"\uFFFDx"},
        {"\xF0\x9F\x98", U"\uFFFD"},
        {"\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},  // above U+10FFFF
        {"a\xF0\x9F\x98" "b", U"a\uFFFDb"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(toScalars(c.bytes), c.scalars) << testing::PrintToString(c.bytes);
        EXPECT_EQ(scalarCount(c.bytes), c.scalars.size());
        // Encoding the scalars again gives back the same bytes only if none were replaced: FF, for
        // one, would return as EF BF BD.
        EXPECT_EQ(isValidUTF8(c.bytes), fromScalars(c.scalars) == c.bytes);
        // Every decoder in the layer agrees with ICU's conversion (nfc uses it).
        EXPECT_EQ(validUTF8(c.bytes), nfc(fromScalars(c.scalars)));
    }
}

// The validity check reads ASCII sixteen and eight bytes at a time and
// two-byte sequences on their own way: a malformed or multi-byte sequence at
// any place relative to those blocks, across their ends or at the text's
// end, is still read.
TEST(UnicodeDecoding, ValidityAtEveryPlaceInTheText) {
    // C2 80 and DF BF are the lowest and highest two-byte sequences, while C2 7F and DF C0 have a
    // second byte just below and just above the allowed range. Five two-byte letters in a row fill
    // ten bytes and so reach past an eight-byte block.
    const std::pair<std::string, bool> inserts[] = {
        {"\xFF", false}, {"\x80", false}, {"\xC3\xA9", true}, {"\xE2\x82", false},
        {"\xF0\x9F\x98\x80", true}, {"\xED\xA0\x80", false}, {"\xC0\xAF", false},
        {"\xC3", false}, {"\xC2\x80\xDF\xBF", true}, {"\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", true},
        {"\xC3\xA9\xC3", false}, {"\xC2\x7F", false}, {"\xDF\xC0", false}, {"\xC3\xA9\xE2\x82\xAC\xC3\xA9", true},
    };
    for (const auto& [insert, valid] : inserts) {
        // Places 0 to 33 cover two whole sixteen-byte blocks and the start of a third.
        for (std::size_t at = 0; at <= 33; ++at) {
            // The lengths put the insert at the very end of the text, or leave 8, 16 or a varying
            // number of ASCII bytes after it. None is shorter than at, which insert() requires.
            for (const std::size_t length : {at, at + 8, at + 16, std::size_t{40}}) {
                std::string text(length, 'a');
                text.insert(at, insert);
                EXPECT_EQ(isValidUTF8(text), valid) << testing::PrintToString(text);
            }
        }
    }
}

TEST(UnicodeDecoding, DecodeReportsLengthAndMalformation) {
    // The fields are the scalar, the number of bytes it took and whether they were malformed.
    EXPECT_EQ(decodeScalar("\xE2\x82\xAC!", 0), (DecodedScalar{0x20AC, 3, false}));
    EXPECT_EQ(decodeScalar("\xE2\x82!", 0), (DecodedScalar{replacementCharacter, 2, true}));
    // A U+FFFD that is really in the text is well formed. Its scalar is the same as that of a
    // replacement, so the flag is what separates them.
    EXPECT_EQ(decodeScalar("\xEF\xBF\xBD", 0), (DecodedScalar{replacementCharacter, 3, false}));
    // A length of zero means there is nothing left to read; a loop that advances by the length has
    // to stop on it.
    EXPECT_EQ(decodeScalar("ab", 2).length, 0);
    // The offset is the end of the scalar to read: 4 lies just past the euro sign, which takes up
    // bytes 1 to 3.
    EXPECT_EQ(decodeScalarBefore("a\xE2\x82\xAC", 4), (DecodedScalar{0x20AC, 3, false}));
    EXPECT_EQ(decodeScalarBefore("a\xE2\x82", 3), (DecodedScalar{replacementCharacter, 2, true}));  // as read forwards
    EXPECT_EQ(decodeScalarBefore("a\x82", 2), (DecodedScalar{replacementCharacter, 1, true}));
    EXPECT_EQ(decodeScalarBefore("a", 0).length, 0);
}

TEST(UnicodeDecoding, UTF16RoundTripAndLengths) {
    // One scalar of each UTF-8 length, 1 + 2 + 3 + 4 = 10 bytes. In UTF-16 the last one needs a
    // surrogate pair, which makes 5 units.
    const std::string text = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80";
    const std::u16string utf16 = toUTF16(text);
    EXPECT_EQ(utf16, u"a\u00E9\u20AC\U0001F600");
    EXPECT_EQ(utf16Length(text), 5u);
    EXPECT_EQ(fromUTF16(utf16), text);
    EXPECT_EQ(fromUTF16(std::u16string(1, char16_t(0xD800)) + u"x"), "\xEF\xBF\xBDx");
    EXPECT_EQ(fromUTF16(std::u16string(1, char16_t(0xDC00))), "\xEF\xBF\xBD");
    EXPECT_EQ(utf16Length("\xFF\xFF"), 2u);
    // Malformed bytes become one U+FFFD each, between and after ASCII runs.
    EXPECT_EQ(toUTF16("ab\xFF" "c\xE2\x82"), u"ab\uFFFDc\uFFFD");
    // The explicit lengths carry a zero character through the conversion, which must not treat it
    // as the end of the text.
    EXPECT_EQ(toUTF16(std::string("\0x", 2)), std::u16string(u"\0x", 2));
    // The values on both sides of the change from two to three bytes, and the last one that fits a
    // single UTF-16 unit.
    EXPECT_EQ(fromUTF16(u"\u07FF\u0800\uFFFF"), "\xDF\xBF\xE0\xA0\x80\xEF\xBF\xBF");
    // Scalar 2 is the euro sign, after one byte for the letter a and two for the accented e.
    EXPECT_EQ(byteOffsetOfScalar(text, 2), 3u);
    // An index past the last scalar gives the size of the text, not an error.
    EXPECT_EQ(byteOffsetOfScalar(text, 99), text.size());
}

TEST(UnicodeDecoding, EncodeRejectsNonScalars) {
    EXPECT_EQ(encodeUTF8(U'A'), "A");
    EXPECT_EQ(encodeUTF8(0x7FF), "\xDF\xBF");
    EXPECT_EQ(encodeUTF8(0x10FFFF), "\xF4\x8F\xBF\xBF");
    // A surrogate and a value above U+10FFFF are not scalars; each is encoded as U+FFFD, so the
    // output stays valid UTF-8.
    EXPECT_EQ(encodeUTF8(0xD800), "\xEF\xBF\xBD");
    EXPECT_EQ(encodeUTF8(0x110000), "\xEF\xBF\xBD");
}

TEST(UnicodeDecoding, ScalarIterationGivesOffsets) {
    // The scalars begin at bytes 0, 1, 3 and 4; the malformed FF is a scalar of its own at byte 3.
    const std::string text = "a\xC3\xA9\xFF" "b";
    std::vector<std::pair<char32_t, std::size_t>> seen;
    // The iterators come from two temporary ranges and are used after the first is gone, so they
    // have to refer to the text and not to the range object, and compare by position.
    for (auto it = Scalars(text).begin(); it != Scalars(text).end(); ++it) seen.emplace_back(*it, it.offset());
    const std::vector<std::pair<char32_t, std::size_t>> expected = {
        {U'a', 0}, {U'\u00E9', 1}, {replacementCharacter, 3}, {U'b', 4}};
    EXPECT_EQ(seen, expected);

    std::vector<std::size_t> lengths;
    // The length is that of the bytes read: the malformed byte reports 1, although U+FFFD takes
    // three bytes when encoded.
    forEachScalar(text, [&](char32_t, std::size_t, std::size_t length) { lengths.push_back(length); });
    EXPECT_EQ(lengths, (std::vector<std::size_t>{1, 2, 1, 1}));
}

// --- Characters -----------------------------------------------------------------

struct ClusterCase {
    std::string text;
    // Joined in order, the clusters give the text back.
    std::vector<std::string> clusters;
};

// CR and LF are joined only when LF comes directly after CR, so "\r\r\n\n" is three characters.
// Four regional indicators in a row make two flags, not one long cluster.
TEST(UnicodeCharacters, SplitsExtendedGraphemeClusters) {
    const std::vector<ClusterCase> cases = {
        {"", {}},
        {"abc", {"a", "b", "c"}},
        {"a\r\nb", {"a", "\r\n", "b"}},
        {"\r\r\n\n", {"\r", "\r\n", "\n"}},
        {eAcuteDecomposed + "x", {eAcuteDecomposed, "x"}},
        {"x" + thumbsUpMedium + "y", {"x", thumbsUpMedium, "y"}},
        {flagFR + flagFR, {flagFR, flagFR}},
        {family, {family}},
        {"\r\n\xCC\x81", {"\r\n", "\xCC\x81"}},               // a mark after CR LF stands alone
        {"\t\xCC\x81", {"\t", "\xCC\x81"}},                   // and after any control
        {"\xE1\x84\x80\xE1\x85\xA1", {"\xE1\x84\x80\xE1\x85\xA1"}},  // Hangul L + V
        {"ab" + eAcuteDecomposed, {"a", "b", eAcuteDecomposed}},     // ASCII run then ICU
        {"\xD8\x80" "1", {"\xD8\x80" "1"}},                   // a prepended mark joins what follows
    };
    for (const auto& c : cases) {
        std::vector<std::string> got;
        // The range yields views into c.text, so they are copied into strings before being
        // compared and printed.
        for (std::string_view v : characters(c.text)) got.emplace_back(v);
        EXPECT_EQ(got, c.clusters) << testing::PrintToString(c.text);
        // The count has its own way through the text, so it is checked apart from the walk.
        EXPECT_EQ(characterCount(c.text), c.clusters.size());
    }
}

TEST(UnicodeCharacters, CountingAgreesWithTheWalk) {
    // The count takes single-scalar characters in stretches and hands the
    // rest to the walker; both must see the same characters.
    const std::vector<std::string> texts = {
        "e\u0301\u00E9x\u0301 \u0301",                           // combining marks after letters and a space
        "\u1100\u1161\u11A8\uAC00\u11A8\uAC00\uAC01",          // Hangul jamo and syllables
        "\U0001F468\u200D\U0001F469\u200D\U0001F467\U0001F44D\U0001F3FD\u00A9\u200D\u00AE",
        "\U0001F1EB\U0001F1F7\U0001F1E9\U0001F1EA\U0001F1EB",     // regional indicators, odd count
        "\u0600a\u0600 \u0605\u0301",                           // prepended marks
        "\u0915\u094D\u0937\u0924\u094D\u200D",                // viramas
        "\u0E01\u0E33\u0E01\u0E31\u0E33",                       // Thai spacing marks
        "\r\n\u0301\r\r\n\n\u200D",                            // CR LF and joiners after line breaks
        std::string("a\xFF\xC3\u0301\xE2\x82") + "\xF0\x9F\x91\x8D\xCC\x81",  // ill-formed bytes
        "\u4E2D\u6587\u3099\u30AB\u3099\uFF21\uFE0F",          // CJK, kana with voicing marks, a variation selector
    };
    for (const std::string& text : texts) {
        EXPECT_EQ(characterCount(text), characters(text).size()) << testing::PrintToString(text);
        // Cutting at each byte also makes texts that begin inside a UTF-8 sequence or in the
        // middle of a character, such as on a joiner or a lone mark.
        for (std::size_t cut = 1; cut < text.size(); ++cut) {
            const std::string_view part = std::string_view(text).substr(cut);
            ASSERT_EQ(characterCount(part), characters(part).size()) << testing::PrintToString(std::string(part));
        }
    }
}

TEST(UnicodeCharacters, BoundariesPrefixesAndNesting) {
    // Four characters of 1, 3, 2 and 1 bytes, seven bytes in all.
    const std::string text = "a" + eAcuteDecomposed + "\r\nz";
    // Both ends of the text are listed, so there is one boundary more than there are characters;
    // an empty text still has the one at 0.
    EXPECT_EQ(characterBoundaries(text), (std::vector<std::size_t>{0, 1, 4, 6, 7}));
    EXPECT_EQ(characterBoundaries(""), (std::vector<std::size_t>{0}));
    EXPECT_EQ(prefixCharacters(text, 2), "a" + eAcuteDecomposed);
    EXPECT_EQ(prefixCharacters(text, 0), "");
    // Asking for more characters than there are returns the whole text.
    EXPECT_EQ(prefixCharacters(text, 50), text);
    // Character 3 is the z, after 1 + 3 + 2 bytes.
    EXPECT_EQ(byteOffsetOfCharacter(text, 3), 6u);
    EXPECT_EQ(firstCharacter(thumbsUpMedium + "x"), thumbsUpMedium);

    // Walks may nest: each takes its own break iterator.
    std::vector<std::size_t> inner;
    // This callback returns nothing, so the walk visits all four characters. Each visit starts a
    // second walk, which must neither move the outer one nor be moved by it.
    forEachCharacter(text, [&](std::string_view, std::size_t) { inner.push_back(characterCount(family + family)); });
    EXPECT_EQ(inner, (std::vector<std::size_t>(4, 2)));

    std::size_t visited = 0;
    // A callback returning bool ends the walk with false: ++visited < 2 is true at the first
    // character and false at the second, so two are visited.
    forEachCharacter(text, [&](std::string_view, std::size_t) { return ++visited < 2; });
    EXPECT_EQ(visited, 2u);
}

TEST(UnicodeCharacters, MalformedBytesStillAdvance) {
    const std::string text = "a\xFF\xFE" + eAcuteDecomposed;
    std::size_t total = 0;
    // The pieces together must cover each byte once; a malformed byte that was skipped or seen
    // twice would change the sum.
    for (std::string_view c : characters(text)) total += c.size();
    EXPECT_EQ(total, text.size());
    // A lower bound only: the test doesn't fix how neighbouring malformed bytes are grouped.
    EXPECT_GE(characterCount(text), 3u);
}

// --- Properties ---------------------------------------------------------------------

struct PropertyCase {
    std::string character;
    // The order has to match the columns of the table below, whose rows are filled in by position.
    bool letter, number, whitespace, newline, hexDigit, upper, lower, punctuation, symbol;
};

// Marks after the first scalar don't change the answers, so a decomposed accented letter is still
// a lowercase letter. The hex digit check is the exception, as it needs the character to be a
// single scalar. The properties may overlap, as for the Roman numeral twelve, which is a letter, a
// number and uppercase. An empty text has none of them.
TEST(UnicodeProperties, CharacterPropertiesFollowTheFirstScalar) {
    const std::vector<PropertyCase> cases = {
        //            letter number ws    nl     hex    upper  lower  punct  symbol
        {"a",          true,  false, false, false, true,  false, true,  false, false},
        {"G",          true,  false, false, false, false, true,  false, false, false},
        {"7",          false, true,  false, false, true,  false, false, false, false},
        {"\xC2\xBD",   false, true,  false, false, false, false, false, false, false},  // ½
        {"\xC2\xB2",   false, true,  false, false, false, false, false, false, false},  // ²
        {"\xE2\x85\xAB", true, true, false, false, false, true,  false, false, false},  // Ⅻ
        {"\xD9\xA3",   false, true,  false, false, false, false, false, false, false},  // Arabic-Indic 3
        {" ",          false, false, true,  false, false, false, false, false, false},
        {"\xC2\xA0",   false, false, true,  false, false, false, false, false, false},  // NBSP
        {"\n",         false, false, true,  true,  false, false, false, false, false},
        {"\r\n",       false, false, true,  true,  false, false, false, false, false},
        {"\x0B",       false, false, true,  true,  false, false, false, false, false},
        {"\xC2\x85",   false, false, true,  true,  false, false, false, false, false},  // NEL
        {"\xE2\x80\xA8", false, false, true, true, false, false, false, false, false},  // LS
        {"!",          false, false, false, false, false, false, false, true,  false},
        {"_",          false, false, false, false, false, false, false, true,  false},
        {"\xE2\x80\x94", false, false, false, false, false, false, false, true, false},  // em dash
        {"+",          false, false, false, false, false, false, false, false, true},
        {"$",          false, false, false, false, false, false, false, false, true},
        {"\xF0\x9F\x98\x80", false, false, false, false, false, false, false, false, true},  // emoji
        {"\xE6\x97\xA5", true, false, false, false, false, false, false, false, false},  // CJK
        {eAcuteDecomposed, true, false, false, false, false, false, true, false, false},
        {"E\xCC\x81",  true,  false, false, false, false, true,  false, false, false},
        {"a\xCC\x81",  true,  false, false, false, false, false, true,  false, false},  // hex needs one scalar
        {"\xC7\x85",   true,  false, false, false, false, false, false, false, false},  // ǅ titlecase
        {"\xC3\x9F",   true,  false, false, false, false, false, true,  false, false},  // ß
        {"",           false, false, false, false, false, false, false, false, false},
    };
    for (const auto& c : cases) {
        // Adds the row's bytes to each failure, because the checks below don't print them.
        SCOPED_TRACE(testing::PrintToString(c.character));
        EXPECT_EQ(isLetter(c.character), c.letter);
        EXPECT_EQ(isNumber(c.character), c.number);
        EXPECT_EQ(isWhitespace(c.character), c.whitespace);
        EXPECT_EQ(isNewline(c.character), c.newline);
        EXPECT_EQ(isHexDigit(c.character), c.hexDigit);
        EXPECT_EQ(isUppercase(c.character), c.upper);
        EXPECT_EQ(isLowercase(c.character), c.lower);
        EXPECT_EQ(isPunctuation(c.character), c.punctuation);
        EXPECT_EQ(isSymbol(c.character), c.symbol);
    }
}

TEST(UnicodeProperties, ScalarLevel) {
    EXPECT_TRUE(isLetter(U'\u00E9'));
    // A combining mark on its own is not a letter, though it may follow one inside a character.
    EXPECT_FALSE(isLetter(U'\u0301'));
    EXPECT_TRUE(isNonspacingMark(U'\u0301'));
    EXPECT_TRUE(isNumber(U'\u2167'));
    EXPECT_TRUE(isWhitespace(U'\u3000'));
    EXPECT_FALSE(isWhitespace(U'\u200B'));  // zero width space is not White_Space
    EXPECT_TRUE(isNewline(U'\f'));
    EXPECT_FALSE(isNewline(U'\t'));
    EXPECT_TRUE(isHexDigit(U'F'));
    EXPECT_FALSE(isHexDigit(U'\uFF21'));  // fullwidth A
    // This titlecase letter is neither uppercase nor lowercase in the table above, yet it is
    // cased, so isCased is more than the two combined.
    EXPECT_TRUE(isCased(U'\u01C5'));
    EXPECT_TRUE(isCased(std::string_view("\xC7\x85")));
    EXPECT_FALSE(isCased(std::string_view("1")));
}

TEST(UnicodeProperties, WhiteSpaceIsExactlyTheStandardsSet) {
    // Unicode's White_Space property (PropList.txt), stable for decades.
    const std::set<char32_t> whiteSpace = {0x09,   0x0A,   0x0B,   0x0C,   0x0D,   0x20,   0x85,   0xA0,   0x1680,
                                           0x2000, 0x2001, 0x2002, 0x2003, 0x2004, 0x2005, 0x2006, 0x2007, 0x2008,
                                           0x2009, 0x200A, 0x2028, 0x2029, 0x202F, 0x205F, 0x3000};
    // Goes through the whole code space, so a scalar wrongly added fails just as a missing one
    // does.
    for (char32_t c = 0; c <= 0x10FFFF; ++c) {
        // Surrogates are not scalar values and are left out.
        if (c >= 0xD800 && c <= 0xDFFF) continue;
        // ASSERT stops at the first mismatch instead of reporting what could be over a million.
        ASSERT_EQ(isWhitespace(c), whiteSpace.contains(c)) << std::hex << static_cast<std::uint32_t>(c);
    }
}

// --- Case ---------------------------------------------------------------------------

struct CaseCase {
    std::string text, lower, upper;
};

TEST(UnicodeCase, FullRootMappings) {
    const std::vector<CaseCase> cases = {
        {"Hello World", "hello world", "HELLO WORLD"},
        {"stra\xC3\x9F" "e", "stra\xC3\x9F" "e", "STRASSE"},
        {"\xC4\xB0stanbul", "i\xCC\x87stanbul", "\xC4\xB0STANBUL"},  // no Turkish rules
        {"\xCE\x9F\xCE\x94\xCE\x9F\xCE\xA3", "\xCE\xBF\xCE\xB4\xCE\xBF\xCF\x82",
         "\xCE\x9F\xCE\x94\xCE\x9F\xCE\xA3"},  // final sigma
        {"\xEF\xAC\x81", "\xEF\xAC\x81", "FI"},  // ﬁ ligature
        {"\xC3\x89T\xC3\x89", "\xC3\xA9t\xC3\xA9", "\xC3\x89T\xC3\x89"},
        {"", "", ""},
        {"a\xFF", "a\xEF\xBF\xBD", "A\xEF\xBF\xBD"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(lowercased(c.text), c.lower) << c.text;
        EXPECT_EQ(uppercased(c.text), c.upper) << c.text;
    }
    // Folding turns sharp s into ss, while lowercasing in the table above leaves it alone. Folding
    // is for comparing texts, lowercasing for showing them.
    EXPECT_EQ(caseFolded("Stra\xC3\x9F" "E"), "strasse");
    // The rest of the text is lowercased as well, not left as it was.
    EXPECT_EQ(capitalizedFirst("hELLO wORLD"), "Hello world");
    // The first character gets its full uppercase form, so sharp s gives two capitals, SS and not
    // Ss.
    EXPECT_EQ(capitalizedFirst("\xC3\x9F" "A"), "SSa");
    EXPECT_EQ(capitalizedFirst(""), "");
}

// --- Insensitive matching --------------------------------------------------------------

TEST(UnicodeSearch, FoldIgnoresCaseAndDiacritics) {
    EXPECT_EQ(foldForSearch("\xC3\x85ngstr\xC3\xB6m"), "angstrom");
    // The sign decomposes to A and a ring; the ring is dropped and the A folded, just as for the
    // ordinary letter.
    EXPECT_EQ(foldForSearch("\xE2\x84\xAB"), "a");  // angstrom sign
    EXPECT_EQ(foldForSearch("Stra\xC3\x9F" "e"), "strasse");
    EXPECT_EQ(foldForSearch(eAcuteDecomposed), foldForSearch(eAcuteComposed));
    EXPECT_EQ(foldForSearch("ABC-123"), "abc-123");
}

struct RangeCase {
    std::string haystack, needle;
    // Start and end in bytes of the haystack, the end not included; nullopt means no match, which
    // differs from the empty range that an empty needle finds.
    std::optional<ByteRange> range;
};

TEST(UnicodeSearch, RangeOfInsensitiveMapsBackToTheOriginal) {
    const std::vector<RangeCase> cases = {
        {"Hello World", "WORLD", ByteRange{6, 11}},
        {"Hello World", "xyz", std::nullopt},
        {"Hello", "", ByteRange{0, 0}},
        {"", "a", std::nullopt},
        {"Caf\xC3\xA9 au lait", "cafe", ByteRange{0, 5}},
        {"Cafe\xCC\x81!", "CAF\xC3\x89", ByteRange{0, 6}},    // takes in the combining accent
        {"x Cafe\xCC\x81\xCC\xA7!", "cafe", ByteRange{2, 10}},  // every dropped mark
        {"gro\xC3\x9F" "e", "GROSSE", ByteRange{0, 6}},
        {"gro\xC3\x9F" "e", "gros", std::nullopt},           // ends inside the folding of ß
        {"Stra\xC3\x9F" "e stras", "stras", ByteRange{8, 13}},  // so the later match is found
        {"\xC3\x85ngstr\xC3\xB6m", "ANGSTROM", ByteRange{0, 10}},
        {"na\xC3\xAFve", "\xC3\xAF", ByteRange{2, 4}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(rangeOfInsensitive(c.haystack, c.needle), c.range) << c.haystack << " / " << c.needle;
        // Containing has to mean the same as having a range, also for an empty needle, which is
        // found even at the start of a text.
        EXPECT_EQ(containsInsensitive(c.haystack, c.needle), c.range.has_value());
    }
}

// --- White space -------------------------------------------------------------------------

TEST(UnicodeWhitespace, TrimAndBlank) {
    // White space outside ASCII is trimmed too, here an ideographic space and a no-break space,
    // while the space between the words stays.
    EXPECT_EQ(trimmed("  \t\r\n hi there \xE3\x80\x80\xC2\xA0\n"), "hi there");
    EXPECT_EQ(trimmed("\xE2\x80\x8Bx"), "\xE2\x80\x8Bx");  // zero width space stays
    EXPECT_EQ(trimmedStart("  a  "), "a  ");
    EXPECT_EQ(trimmedEnd("  a  "), "  a");
    // Trimming returns the malformed byte as it was and doesn't replace it with U+FFFD.
    EXPECT_EQ(trimmed(" \xFF "), "\xFF");
    EXPECT_EQ(trimmed(""), "");
    // An empty text counts as blank, so callers that need to know of an absent text must check for
    // it separately.
    EXPECT_TRUE(isBlank(""));
    EXPECT_TRUE(isBlank(" \n\xE2\x80\xA9"));
    EXPECT_FALSE(isBlank(" . "));
}

struct BlankCase {
    std::string_view text;
    // The first answer looks at each scalar, the second at each character by its first scalar.
    bool blank, blankCharacters;
};

// The two answers part over a space with a combining acute: the mark is not white space as a
// scalar, but the character begins with a space. After CR LF the mark is a character of its own,
// so both answers are no.
TEST(UnicodeWhitespace, BlankByScalarOrByCharacter) {
    constexpr BlankCase cases[] = {
        {"", true, true},
        {" \t\r\n\v\f", true, true},
        {"\xC2\xA0\xE3\x80\x80\xE2\x80\xA8", true, true},
        {" \xCC\x81", false, true},     // a space carrying a combining acute
        {"\r\n\xCC\x81", false, false},  // a line break takes no mark
        {" x", false, false},
        {"\xE2\x80\x8B", false, false},  // zero width space
        {" \xFF", false, false},
        {"x\xCC\x81 ", false, false},
    };
    for (const BlankCase& c : cases) {
        SCOPED_TRACE(std::string(c.text));
        EXPECT_EQ(isBlank(c.text), c.blank);
        EXPECT_EQ(isBlankCharacters(c.text), c.blankCharacters);
    }
}

struct HorizontalTrimCase {
    // What is left after trimming one side only, so each row also shows that the other side is
    // untouched.
    std::string_view text, start, end;
};

// Tabs and the space separators go; line breaks (LF, CR, NEL, U+2028), the
// zero width space and malformed bytes stay.
constexpr HorizontalTrimCase horizontalTrimCases[] = {
    {"", "", ""},
    {" \t\xC2\xA0x\xE3\x80\x80\t ", "x\xE3\x80\x80\t ", " \t\xC2\xA0x"},
    {"\xE2\x80\x8A x \xE2\x80\xAF", "x \xE2\x80\xAF", "\xE2\x80\x8A x"},
    {" \n x \r ", "\n x \r ", " \n x \r"},
    {"\xC2\x85 x \xE2\x80\xA8", "\xC2\x85 x \xE2\x80\xA8", "\xC2\x85 x \xE2\x80\xA8"},
    {"\xE2\x80\x8Bx\xE2\x80\x8B", "\xE2\x80\x8Bx\xE2\x80\x8B", "\xE2\x80\x8Bx\xE2\x80\x8B"},
    {" \xFF \xA0", "\xFF \xA0", " \xFF \xA0"},
    {" \t\u00A0x y\u3000 ", "x y\u3000 ", " \t\u00A0x y"},
    {"\nx\n", "\nx\n", "\nx\n"},
    {"   ", "", ""},
};

TEST(UnicodeWhitespace, TrimsHorizontalSpaceOnly) {
    for (const HorizontalTrimCase& c : horizontalTrimCases) {
        SCOPED_TRACE(std::string(c.text));
        // In the row with a lone A0 byte that byte stays: a no-break space is C2 A0, and half of
        // it is malformed text.
        EXPECT_EQ(trimmedHorizontalStart(c.text), c.start);
        EXPECT_EQ(trimmedHorizontalEnd(c.text), c.end);
        // Trimming both sides must equal trimming the start and then the end; the expected start
        // column serves as the half-done step.
        EXPECT_EQ(trimmedHorizontal(c.text), trimmedHorizontalEnd(c.start));
        // A text is blank when trimming its start leaves nothing, which holds for the empty text
        // as well.
        EXPECT_EQ(isHorizontalBlank(c.text), c.start.empty());
    }
    EXPECT_TRUE(isHorizontalBlank(" \t\xC2\xA0\xE3\x80\x80"));
    // The tab and the space separators, each checked on its own so that a failure names the
    // scalar.
    for (char32_t scalar : {U'\t', U' ', U'\u00A0', U'\u1680', U'\u2000', U'\u2009', U'\u200A', U'\u202F', U'\u205F', U'\u3000'})
        EXPECT_TRUE(isHorizontalSpace(scalar)) << static_cast<unsigned>(scalar);
    // Vertical tab and form feed count with the line breaks here, so trimming horizontal space
    // stops at them.
    for (char32_t scalar : {U'\n', U'\v', U'\f', U'\r', U'\u0085', U'\u200B', U'\u2028', U'\u2029', U'x'})
        EXPECT_FALSE(isHorizontalSpace(scalar)) << static_cast<unsigned>(scalar);
}

}  // namespace
}  // namespace tinkerdesk::Unicode
