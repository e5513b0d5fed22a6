#include "TinkerdeskKit/Support/ASCII.h"

#include <gtest/gtest.h>

#include <string_view>

using namespace tinkerdesk;

namespace {

struct TrimCase {
    std::string_view text;
    std::string_view set;
    std::string_view start, end, both;
};

// Each set trims its own characters and nothing else: a tab survives the
// spaces set, a line break the spaces-and-tabs set, and no set touches
// U+00A0 (0xC2 0xA0) or the bytes of any other UTF-8 character.
constexpr TrimCase trimCases[] = {
    {"", ASCII::spaces, "", "", ""},
    {"   ", ASCII::spaces, "", "", ""},
    {" \tx\t ", ASCII::spaces, "\tx\t ", " \tx\t", "\tx\t"},
    {" \tx\t ", ASCII::spacesAndTabs, "x\t ", " \tx", "x"},
    {"\r\n x \r\n", ASCII::spacesAndTabs, "\r\n x \r\n", "\r\n x \r\n", "\r\n x \r\n"},
    {"\r\n x \r\n", ASCII::spacesTabsAndLineBreaks, "x \r\n", "\r\n x", "x"},
    {"\r\t x \r", ASCII::spacesTabsAndCarriageReturns, "x \r", "\r\t x", "x"},
    {"\n x \r\n", ASCII::spacesTabsAndCarriageReturns, "\n x \r\n", "\n x \r\n", "\n x \r\n"},
    {"\v\f x \v\f", ASCII::spacesTabsAndLineBreaks, "\v\f x \v\f", "\v\f x \v\f", "\v\f x \v\f"},
    {"\v\f x \v\f", ASCII::whitespace, "x \v\f", "\v\f x", "x"},
    {"\xC2\xA0x\xC2\xA0", ASCII::whitespace, "\xC2\xA0x\xC2\xA0", "\xC2\xA0x\xC2\xA0", "\xC2\xA0x\xC2\xA0"},
    {" a b ", ASCII::spaces, "a b ", " a b", "a b"},
};

TEST(ASCII, TrimsExactlyTheNamedSet) {
    for (const TrimCase& c : trimCases) {
        SCOPED_TRACE(testing::Message() << '"' << c.text << "\" with set of " << c.set.size());
        EXPECT_EQ(ASCII::trimmedStart(c.text, c.set), c.start);
        EXPECT_EQ(ASCII::trimmedEnd(c.text, c.set), c.end);
        EXPECT_EQ(ASCII::trimmed(c.text, c.set), c.both);
    }
}

static_assert(ASCII::trimmed("  x  ", ASCII::spaces) == "x");

TEST(ASCII, CaseMapsOnlyLatinLetters) {
    EXPECT_EQ(ASCII::lowercased("Content-TYPE: 9@[`{"), "content-type: 9@[`{");
    EXPECT_EQ(ASCII::uppercased("content-type: 9@[`{"), "CONTENT-TYPE: 9@[`{");
    // "É" and the Kelvin sign are left as they are.
    EXPECT_EQ(ASCII::lowercased("\xC3\x89\xE2\x84\xAA"), "\xC3\x89\xE2\x84\xAA");
}

struct CompareCase {
    std::string_view text, other;
    bool equal, starts, ends, contains;
};

// other is given in lower case, as the prefix, suffix and needle forms ask.
constexpr CompareCase compareCases[] = {
    {"", "", true, true, true, true},
    {"DATA:", "data:", true, true, true, true},
    {"Data:text/plain", "data:", false, true, false, true},
    {"x-Data:", "data:", false, false, true, true},
    {"dat", "data:", false, false, false, false},
    {"\xC5\xBF", "s", false, false, false, false},  // "ſ" is no "s"
    {"K", "\xE2\x84\xAA", false, false, false, false},
};

TEST(ASCII, ComparesIgnoringLatinCase) {
    for (const CompareCase& c : compareCases) {
        SCOPED_TRACE(testing::Message() << '"' << c.text << "\" against \"" << c.other << '"');
        EXPECT_EQ(ASCII::equalsIgnoringCase(c.text, c.other), c.equal);
        EXPECT_EQ(ASCII::startsWithIgnoringCase(c.text, c.other), c.starts);
        EXPECT_EQ(ASCII::endsWithIgnoringCase(c.text, c.other), c.ends);
        EXPECT_EQ(ASCII::containsIgnoringCase(c.text, c.other), c.contains);
    }
}

TEST(ASCII, FindsTheFirstByteOfASet) {
    constexpr std::size_t npos = std::string_view::npos;
    EXPECT_EQ(ASCII::findAny("key = value", "=:"), 4u);
    EXPECT_EQ(ASCII::findAny("key: a=b", "=:"), 3u);
    EXPECT_EQ(ASCII::findAny("a=b=c", "=", 2), 3u);
    EXPECT_EQ(ASCII::findAny("a=b", "=", 3), npos);
    EXPECT_EQ(ASCII::findAny("plain", "=:"), npos);
    EXPECT_EQ(ASCII::findAny("", "="), npos);
    EXPECT_EQ(ASCII::findAny(std::string_view("a\0b", 3), ""), npos);  // the set's terminator is no member
    static_assert(ASCII::findAny("x;y", ";#") == 1);
}

TEST(ASCII, ClassifiesCharacters) {
    for (int b = 0; b < 256; ++b) {
        const char c = static_cast<char>(b);
        const bool digit = b >= '0' && b <= '9';
        const bool alpha = (b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z');
        const bool hex = digit || (b >= 'a' && b <= 'f') || (b >= 'A' && b <= 'F');
        EXPECT_EQ(ASCII::isDigit(c), digit) << b;
        EXPECT_EQ(ASCII::isAlpha(c), alpha) << b;
        EXPECT_EQ(ASCII::isAlphanumeric(c), digit || alpha) << b;
        EXPECT_EQ(ASCII::isHexDigit(c), hex) << b;
    }
}

}  // namespace
