#include "TinkerdeskKit/Support/MessageQuote.h"

#include <gtest/gtest.h>

#include <string>

using namespace tinkerdesk;

namespace {

std::string times(std::string_view piece, std::size_t count) {
    std::string out;
    for (std::size_t i = 0; i < count; ++i) out += piece;
    return out;
}

struct ExcerptCase {
    std::string name;
    std::string text;
    std::string shown;
};

// Sixty characters are quoted whole; one more and the quote is cut after the
// sixtieth, between scalars of any length; control characters become escapes
// however many there are; a credential shows its prefix and four characters.
TEST(MessageQuoteTests, ExcerptBoundsAndEscapesWhatItQuotes) {
    const std::string a59 = times("a", 59);
    const std::vector<ExcerptCase> cases = {
        {"empty", "", ""},
        {"short", "abc", "abc"},
        {"sixty", times("a", 60), times("a", 60)},
        {"sixty-one", times("a", 61), times("a", 60) + "\u2026"},
        {"two megabytes", times("*", 2'000'000), times("*", 60) + "\u2026"},
        {"two-byte scalar last", a59 + "\u00E9b", a59 + "\u00E9\u2026"},
        {"three-byte scalar last", a59 + "\u20ACb", a59 + "\u20AC\u2026"},
        {"four-byte scalar last", a59 + "\U0001F600\U0001F600", a59 + "\U0001F600\u2026"},
        {"NUL", std::string(1, '\0'), "U+0000"},
        {"tab and line feed", "a\tb\n", "aU+0009bU+000A"},
        {"escape sequence", "\x1b[31mred", "U+001B[31mred"},
        {"DEL and C1", "\x7f\u0085\u009B", "U+007FU+0085U+009B"},
        // Cut by what is shown: an escape counts as the six characters it
        // writes, a mark joins its letter, joined emoji show their escapes.
        {"escapes count as what they show", times(std::string(1, '\0'), 61), times("U+0000", 10) + "\u2026"},
        {"an escape that would pass sixty", a59 + "\x1b", a59 + "\u2026"},
        {"twenty thousand joined emoji", times("\U0001F468\u200D", 20'000),
         times("\U0001F468U+200D", 8) + "\U0001F468\u2026"},
        {"a format character outside the BMP shows seven", times("\U000E0001", 9), times("U+E0001", 8) + "\u2026"},
        {"marks join their letter", times("e\u0301", 61), times("e\u0301", 60) + "\u2026"},
        {"marks after the sixtieth letter stay with it", a59 + "e\u0301\u0302", a59 + "e\u0301\u0302"},
        {"malformed UTF-8", "a\xff\xc3", "a\uFFFD\uFFFD"},
        {"bidi override", "evil\u202Etxt.exe", "evilU+202Etxt.exe"},
        {"bidi embeddings", "\u202A\u202B\u202C\u202D", "U+202AU+202BU+202CU+202D"},
        {"bidi isolates", "\u2066a\u2067b\u2068c\u2069", "U+2066aU+2067bU+2068cU+2069"},
        {"zero-width and other format characters", "a\u200Bb\uFEFFc\u00ADd\u2060", "aU+200BbU+FEFFcU+00ADdU+2060"},
        {"a format character outside the BMP", "\U000E0001x", "U+E0001x"},
        {"GitHub token", "ghp_SECRETTOKEN1234567890abcdef", "ghp_SECR\u2026"},
        {"token after a word", "token: github_pat_11ABCDEFG0123456789", "token: github_pat_11AB\u2026"},
        {"AWS key", "AKIAIOSFODNN7EXAMPLE", "AKIAIOSF\u2026"},
        {"JWT", "eyJhbGciOiJIUzI1NiJ9.eyJzdWIiOiIxIn0.sig", "eyJhbGc\u2026"},
        {"a prefix inside a word is no credential", "xghp_abcdefgh", "xghp_abcdefgh"},
        {"a token past sixty characters", a59 + " ghp_SECRET", a59 + " \u2026"},
    };
    for (const ExcerptCase& c : cases) EXPECT_EQ(MessageQuote::excerpt(c.text), c.shown) << c.name;
}

TEST(MessageQuoteTests, UTF16ExcerptNeverSplitsASurrogatePair) {
    const std::u16string a59(59, u'a');
    const struct {
        std::string name;
        std::u16string text;
        std::string shown;
    } cases[] = {
        {"pair last", a59 + u"\U0001F600\U0001F600", std::string(59, 'a') + "\U0001F600\u2026"},
        {"pair whole at sixty", a59 + u"\U0001F600", std::string(59, 'a') + "\U0001F600"},
        {"marks after the sixtieth letter", a59 + u"e\u0301\u0301\u0301", std::string(59, 'a') + "e\u0301\u0301\u0301"},
        {"escapes", std::u16string(11, u'\x1b'), times("U+001B", 10) + "\u2026"},
        {"lone high surrogate", u"a\xD83D", "a\uFFFD"},
        {"lone low surrogate", u"\xDE00z", "\uFFFDz"},
        {"NUL", std::u16string(1, u'\0'), "U+0000"},
        {"token", u"ghp_SECRETTOKEN1234567890abcdef", "ghp_SECR\u2026"},
    };
    for (const auto& c : cases) EXPECT_EQ(MessageQuote::excerpt(c.text), c.shown) << c.name;
}

TEST(MessageQuoteTests, EscapedControlsKeepsEverythingElse) {
    const struct {
        std::string text, shown;
    } cases[] = {
        {"Unexpected character \u2018\u00E9\u2019 \U0001F600", "Unexpected character \u2018\u00E9\u2019 \U0001F600"},
        {std::string("a\0b", 3), "aU+0000b"},
        {"line\r\nbreak", "lineU+000DU+000Abreak"},
        {"\x1b]0;title\x07", "U+001B]0;titleU+0007"},
        {"\xc2\x9b"
         "6n",
         "U+009B6n"},
        {"bad \xff byte", "bad \uFFFD byte"},
        {"name \u201C\u202Eoof\u201D", "name \u201CU+202Eoof\u201D"},
    };
    for (const auto& c : cases) EXPECT_EQ(MessageQuote::escapedControls(c.text), c.shown) << c.text;
}

}  // namespace
