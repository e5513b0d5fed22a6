/*
 * Checks the entity table, the decoding of character references and the encoding in each mode. The
 * table is checked for unique entries first, since lookups run both from name to code point and
 * back. Decoding is compared with literal text, with most weight on malformed references, which
 * stay as written. Encoding is compared the same way and then run back through decoding.
 */
#include <gtest/gtest.h>

#include <set>

#include "TinkerdeskKit/Web/HTMLEntityTool.h"

using namespace tinkerdesk;

TEST(HTMLEntityTool, TableAndDictionaries) {
    const auto& table = HTMLEntityTool::entityTable;
    std::set<std::string_view> names;
    std::set<char32_t> codePoints;
    for (const auto& entity : table) {
        names.insert(entity.name);
        codePoints.insert(entity.codePoint);
    }
    // A set drops duplicates, so these counts need 256 distinct names and 256 distinct code
    // points. Two names sharing a code point would cost the reverse lookup an entry.
    EXPECT_EQ(names.size(), 256u);
    EXPECT_EQ(codePoints.size(), 256u);
    EXPECT_EQ(table.front().name, "quot");
    EXPECT_EQ(table.back().name, "starf");
    const std::pair<std::string_view, char32_t> spots[] = {
        {"apos", 0x27}, {"nbsp", 0xA0}, {"lang", 0x2329}, {"rang", 0x232A}, {"check", 0x2713},
        {"star", 0x2606}, {"starf", 0x2605}, {"euro", 0x20AC}, {"thetasym", 0x3D1}, {"diams", 0x2666},
    };
    for (const auto& [name, codePoint] : spots) EXPECT_EQ(HTMLEntityTool::namedEntities().at(name), codePoint) << name;
    EXPECT_EQ(HTMLEntityTool::entityNames().at(0xE9), "eacute");
    EXPECT_EQ(HTMLEntityTool::entityNames().size(), 256u);

    for (const HTMLEncodeMode mode : allHTMLEncodeModes) EXPECT_EQ(htmlEncodeMode(rawValue(mode)), mode);
    EXPECT_EQ(rawValue(HTMLEncodeMode::numeric), "All non-ASCII");
    // The lookup wants the exact raw value, so a word that merely resembles a mode gives nothing.
    EXPECT_EQ(htmlEncodeMode("named"), std::nullopt);
}

TEST(HTMLEntityTool, Decode) {
    const std::string name32(32, 'a');
    const std::string name33(33, 'a');
    // Names are matched with case, need their ";", and decoded text is not scanned again, so
    // "&amp;lt;" stops at "&lt;". Leading zeros count towards the length: ten decimal digits still
    // give A, eleven are left alone. Zero, surrogates and values above 0x10FFFF become U+FFFD.
    // 4294967295 is the largest 32-bit value and so ends as U+FFFD too, while 4294967296 does not
    // fit and stays as text.
    const std::pair<std::string, std::string> cases[] = {
        {"plain", "plain"},
        {"&lt;p&gt; &amp;amp; &#65;&#x42;&#X43;", "<p> &amp; ABC"},
        {"&AMP;", "&AMP;"},
        {"&amp", "&amp"},
        {"& amp;", "& amp;"},
        {"&;", "&;"},
        {"&#;", "&#;"},
        {"&#x;", "&#x;"},
        {"&#xG1;", "&#xG1;"},
        {"&&amp;", "&&"},
        {"&lt;&gt;", "<>"},
        {"&#0;", "\uFFFD"},
        {"&#xD800;", "\uFFFD"},
        {"&#x110000;", "\uFFFD"},
        {"&#128;", "\u0080"},
        {"&#x0000041;", "A"},
        {"&#x000000041;", "&#x000000041;"},
        {"&#00000000065;", "&#00000000065;"},
        {"&#0000000065;", "A"},
        {"&#4294967295;", "\uFFFD"},
        {"&#4294967296;", "&#4294967296;"},
        {"&#+65;", "A"},
        {"&#-0;", "\uFFFD"},
        {"&#-1;", "&#-1;"},
        {"&#x+41;", "A"},
        {"&#+;", "&#+;"},
        {"&eacute;&euro;&hearts;", "é€♥"},
        {"&" + name32 + ";", "&" + name32 + ";"},
        {"&" + name33 + ";", "&" + name33 + ";"},
        {"&amp\u00A0x;", "&amp\u00A0x;"},
        {"&amp;lt;", "&lt;"},
        {"tail &", "tail &"},
        {"&\xff;", "&\xff;"},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(HTMLEntityTool::decode(text), expected) << text;

    // A name of 32 scalars is looked up; with 33 the ";" is too far.
    EXPECT_EQ(HTMLEntityTool::resolve(name32), std::nullopt);
    // The argument is what stands between "&" and ";", without either of them.
    EXPECT_EQ(HTMLEntityTool::resolve("#x1F600"), "\U0001F600");
    EXPECT_EQ(HTMLEntityTool::resolve("#"), std::nullopt);
}

TEST(HTMLEntityTool, Encode) {
    using M = HTMLEncodeMode;
    const std::string special = "\"&'<>";
    for (const M mode : allHTMLEncodeModes) {
        EXPECT_EQ(HTMLEntityTool::encode(special, mode), "&quot;&amp;&#39;&lt;&gt;");
        EXPECT_EQ(HTMLEntityTool::encode("\t\n\x7f", mode), "\t\n\x7f");
    }
    EXPECT_EQ(HTMLEntityTool::encode("é€😀", M::essential), "é€😀");
    // The emoji has no name in the table, so this mode falls back to a hexadecimal reference for
    // it.
    EXPECT_EQ(HTMLEntityTool::encode("é€😀", M::named), "&eacute;&euro;&#x1F600;");
    EXPECT_EQ(HTMLEntityTool::encode("é€😀", M::numeric), "&#xE9;&#x20AC;&#x1F600;");
    EXPECT_EQ(HTMLEntityTool::encode("\u00A0", M::named), "&nbsp;");
    EXPECT_EQ(HTMLEntityTool::encode("e\u0301", M::named), "e&#x301;");  // one scalar at a time
    EXPECT_EQ(HTMLEntityTool::encode("a\xffz", M::essential), "a\uFFFDz");
    // The invalid byte is replaced by U+FFFD before encoding, and being non-ASCII that character
    // is then written as a reference.
    EXPECT_EQ(HTMLEntityTool::encode("a\xffz", M::numeric), "a&#xFFFD;z");

    // The text already contains "&amp;", which survives the round trip only because its "&" is
    // encoded again.
    const std::string mixed = "Tom & \"Jerry\" <b>'s</b> — café 😀 \u2605 &amp; tab\t";
    for (const M mode : allHTMLEncodeModes) EXPECT_EQ(HTMLEntityTool::decode(HTMLEntityTool::encode(mixed, mode)), mixed);
}
