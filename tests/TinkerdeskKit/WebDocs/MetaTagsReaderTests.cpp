/*
 * Checks how HTML text is turned back into a MetaTagsModel, from the finished model down to single
 * tags and character references. Most cases go through the two helpers: one expects parse to
 * succeed and hands over the model, the other expects it to fail and hands over the message. Later
 * tests call scanTags and decodeEntities directly, where the parse result would hide which step
 * went wrong. The tests share only constant strings, so they can run in any order.
 */
#include <gtest/gtest.h>

#include "TinkerdeskKit/WebDocs/MetaTagsGenerator.h"

using namespace tinkerdesk;
using namespace tinkerdesk::MetaTagsGenerator;

namespace {

// Success comes back as the word "parsed", so input that is wrongly accepted shows up as a
// readable mismatch against the expected message.
std::string failure(std::string_view text) {
    const auto result = parse(text);
    return result ? "parsed" : result.error().message;
}

// EXPECT_TRUE does not stop the test. A failed parse is reported with its input and message, then
// an empty model is returned so the caller's field comparison can still run.
MetaTagsModel read(std::string_view text) {
    auto result = parse(text);
    EXPECT_TRUE(result) << text << ": " << (result ? "" : result.error().message);
    return result ? *result : MetaTagsModel{};
}

// The two messages separate input without relevant tags from input whose tags give none of the
// four facts named in the second text.
const std::string noTags = "No <title>, <meta> or <link rel=\"canonical\"> tags found.";
const std::string noFacts = "Found tags, but no title, description, URL or image.";

}  // namespace

TEST(MetaTagsReader, RoundTrip) {
    EXPECT_EQ(read(html(MetaTagsModel::sample())), MetaTagsModel::sample());
    MetaTagsModel model = MetaTagsModel::sample();
    model.largeImageCard = false;
    model.index = false;
    model.locale = "de_DE";
    // The ampersand, quotes and "<" must be escaped by the writer and decoded by the reader, so
    // this title fails if the two disagree.
    model.title = "Tom & \"Jerry\" <3";
    EXPECT_EQ(read(html(model)), model);
}

TEST(MetaTagsReader, Failures) {
    EXPECT_EQ(failure(""), noTags);
    EXPECT_EQ(failure("plain text, no tags"), noTags);
    EXPECT_EQ(failure("<div><p>x</p></div><!-- <title>t</title> -->"), noTags);
    // A stylesheet link already counts as a found tag, so the message changes although the link
    // adds nothing to the model.
    EXPECT_EQ(failure("<link rel=\"stylesheet\" href=\"a.css\">"), noFacts);
    // Neither an empty title nor a robots rule is enough for a model.
    EXPECT_EQ(failure("<title></title><meta name=\"robots\" content=\"noindex\">"), noFacts);
}

TEST(MetaTagsReader, SizeLimit) {
    std::string page = "<title>T</title>";
    // Padding brings the page to exactly 5,000,000 bytes, which is still accepted. One more blank
    // is refused, and 5,000,001 is rounded to "5.0 MB" in the message.
    page.resize(5'000'000, ' ');
    EXPECT_EQ(read(page).title, "T");
    EXPECT_EQ(failure(page + " "), "Input is 5.0 MB — the limit for live conversion is 5 MB.");
}

TEST(MetaTagsReader, TitlesAndKeys) {
    EXPECT_EQ(read("<TITLE>\n  Fish &amp; Chips \t</TITLE>").title, "Fish & Chips");
    EXPECT_EQ(read("<title>First</title><title>Second</title>").title, "First");
    // An empty title element still holds the key.
    const MetaTagsModel empty = read("<title></title><meta property=\"og:title\" content=\"OG\"><meta name=\"description\" content=\"d\">");
    // The description gives the parse something to accept, so the empty title can be seen to block
    // the og:title fallback.
    EXPECT_EQ(empty.title, "");
    EXPECT_EQ(read("<title>unclosed").title, "unclosed");
    // With both attributes present, property names the key and name is ignored; otherwise "x"
    // would land in the description.
    EXPECT_EQ(read("<meta property=\"og:title\" name=\"description\" content=\"x\">").title, "x");
    EXPECT_EQ(read("<meta name=\"Description\" content=\"d\">").description, "d");
    EXPECT_EQ(read("<meta name=\"description\" content=\"one\"><meta name=\"description\" content=\"two\">").description,
              "one");
    // A meta tag without content does not claim its key, unlike one with a value, where the first
    // tag wins.
    EXPECT_EQ(read("<meta name=\"description\"><meta name=\"description\" content=\"two\">").description, "two");
    EXPECT_EQ(read("<meta name=\"title\" content=\"meta\"><title>element</title>").title, "meta");
    // Fallback keys, in order of preference.
    const MetaTagsModel fallback = read(
        "<meta name=\"twitter:title\" content=\"TT\"><meta name=\"twitter:description\" content=\"TD\">"
        "<meta name=\"twitter:url\" content=\"TU\"><meta name=\"twitter:image:src\" content=\"TI\">"
        "<meta property=\"og:image:secure_url\" content=\"SI\"><meta name=\"application-name\" content=\"App\">"
        "<meta name=\"twitter:creator\" content=\"@c\"><meta name=\"twitter:image:alt\" content=\"alt\">");
    EXPECT_EQ(fallback.title, "TT");
    EXPECT_EQ(fallback.description, "TD");
    EXPECT_EQ(fallback.url, "TU");
    // Preference beats document order here: og:image:secure_url comes after twitter:image:src in
    // the text and is still chosen.
    EXPECT_EQ(fallback.image, "SI");
    EXPECT_EQ(fallback.siteName, "App");
    EXPECT_EQ(fallback.twitterHandle, "@c");
    EXPECT_EQ(fallback.imageAlt, "alt");
    EXPECT_EQ(fallback.ogType, "website");
    // Values are taken as stored, untrimmed.
    EXPECT_EQ(read("<meta name=\"description\" content=\" spaced \">").description, " spaced ");
}

TEST(MetaTagsReader, Canonical) {
    // Canonical links work the other way round from meta tags: a later link replaces an earlier
    // one.
    EXPECT_EQ(read("<link rel=\"canonical\" href=\"https://a\"><link rel=\"canonical\" href=\"https://b\">").url,
              "https://b");
    // The rel value may hold further words, and its case does not matter.
    EXPECT_EQ(read("<link rel=\"Canonical alternate\" href=\"https://c\">").url, "https://c");
    EXPECT_EQ(read("<link rel=\"canonical\"><link rel=\"canonical\" href=\"https://d\">").url, "https://d");
    EXPECT_EQ(read("<link rel=\"canonical\" href=\"https://e\"><meta property=\"og:url\" content=\"https://f\">").url,
              "https://e");
    // "canonical" as a meta key is filed first and then replaced by the link.
    EXPECT_EQ(read("<meta name=\"canonical\" content=\"m\"><link rel=\"canonical\" href=\"l\">").url, "l");
}

TEST(MetaTagsReader, CardAndRobots) {
    struct Case {
        std::string tags;
        bool large;
        bool index;
        bool follow;
    };
    // Only "summary" turns the large card off; an unknown or empty card keeps the default. Robots
    // words are split at commas and blanks but not at tabs, so "noindex\tnofollow" is one unknown
    // word and changes nothing. Empty pieces, as in ", nofollow,", are skipped.
    const std::vector<Case> cases = {
        {"<meta name=\"twitter:card\" content=\"Summary\">", false, true, true},
        {"<meta name=\"twitter:card\" content=\"summary_large_image\">", true, true, true},
        {"<meta name=\"twitter:card\" content=\"player\">", true, true, true},
        {"<meta name=\"twitter:card\" content=\"\">", true, true, true},
        {"<meta name=\"robots\" content=\"NOINDEX,FOLLOW\">", true, false, true},
        {"<meta name=\"robots\" content=\"none\">", true, false, false},
        {"<meta name=\"robots\" content=\"noindex nofollow\">", true, false, false},
        {"<meta name=\"robots\" content=\"noindex\tnofollow\">", true, true, true},
        {"<meta name=\"robots\" content=\", nofollow,\">", true, true, false},
    };
    for (const Case& c : cases) {
        // The title is needed because a robots rule alone makes parse fail, and read would then
        // return a default model.
        const MetaTagsModel model = read("<title>T</title>" + c.tags);
        EXPECT_EQ(model.largeImageCard, c.large) << c.tags;
        EXPECT_EQ(model.index, c.index) << c.tags;
        EXPECT_EQ(model.follow, c.follow) << c.tags;
    }
}

TEST(MetaTagsReader, Scanner) {
    // Script content is skipped as raw text up to its end tag, which matches in any case. Without
    // an end tag the rest of the page is swallowed, as the third check shows.
    EXPECT_EQ(read("<script>var s = \"<title>no</title>\";</SCRIPT><title>yes</title>").title, "yes");
    EXPECT_EQ(read("<style>a{}</style ><!-- <title>no</title> --><title>yes</title>").title, "yes");
    EXPECT_EQ(failure("<script><title>never closed</title>"), noTags);
    EXPECT_EQ(failure("<!-- <title>never closed</title>"), noTags);

    // An unquoted value ends at the blank, so "world" becomes an attribute of its own with an
    // empty value. Blanks around "=" are allowed, the lone "/" is dropped, and the second rel
    // replaces the first.
    const std::vector<Tag> tags = scanTags("<meta content=Hello world name = 'x' / ><LINK REL=a HREF=\"b\" rel='c'>");
    ASSERT_EQ(tags.size(), 2u);
    EXPECT_EQ(tags[0].name, "meta");
    EXPECT_EQ(tags[0].attrs, (std::map<std::string, std::string>{{"content", "Hello"}, {"world", ""}, {"name", "x"}}));
    EXPECT_EQ(tags[1].attrs, (std::map<std::string, std::string>{{"rel", "c"}, {"href", "b"}}));
    // Stray "<", end tags and declarations are no tags; an unclosed quote runs to the end.
    const std::vector<Tag> rest = scanTags("a < b </meta> <!DOCTYPE html><meta content=\"open");
    ASSERT_EQ(rest.size(), 1u);
    EXPECT_EQ(rest[0].attrs.at("content"), "open");
    // Names hold Unicode letters and numbers; a "<" joined to a combining mark is no tag opener.
    EXPECT_TRUE(scanTags("<metaé content=x>").empty());
    EXPECT_EQ(scanTags("<meta2 content=x><meta² content=y>").size(), 0u);
    EXPECT_TRUE(scanTags("<\u0301meta content=x>").empty());
    // Pieces that start with "=" have no name and leave no attribute behind.
    EXPECT_EQ(scanTags("<meta ==x =y content=z>")[0].attrs, (std::map<std::string, std::string>{{"content", "z"}}));
}

TEST(MetaTagsReader, Entities) {
    // References that cannot be decoded stay in the text unchanged: surrogates, values above
    // 0x10FFFF, unknown names and names in the wrong case. 4294967296 is 2^32, which would wrap to
    // 0 in 32 bits. Decoding is a single pass, so "&amp;amp;" gives "&amp;" and not "&".
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"&#x41;&#65;&#+65;&#X42;", "AAAB"},
        {"&hellip; &mdash;&ndash;&nbsp;&copy;&apos;&quot;&lt;&gt;&amp;", "… —–\u00A0©'\"<>&"},
        {"&HELLIP;", "&HELLIP;"},
        {"&#xD800;", "&#xD800;"},
        {"&#x110000;", "&#x110000;"},
        {"&#x10FFFF;", "\U0010FFFF"},
        {"&#4294967296;", "&#4294967296;"},
        {"&#;&#x;&#-1;", "&#;&#x;&#-1;"},
        {"&abcdefghi;", "&abcdefghi;"},
        {"&#00000065;", "A"},  // the ";" is the tenth character after "&"
        {"&#000000065;", "&#000000065;"},
        {"&amp;amp;", "&amp;"},
        {"a & b; &", "a & b; &"},
        {"&&amp;", "&&"},
    };
    for (const auto& [input, expected] : cases) EXPECT_EQ(decodeEntities(input), expected) << input;
}

TEST(MetaTagsReader, PlainAndUnicodeTextsReadAlike) {
    // A comment with a non-ASCII character moves the reader off its
    // byte-by-byte path for ASCII pages; the tags it finds must not change.
    const std::vector<std::string> pages = {
        html(MetaTagsModel::sample()),
        "<title>\r\n A\r\nB \r\n</title>\r\n<meta\r\nname=description\r\ncontent=x\r\n>",
        "<meta name=\"description\" content=\"&#65\r\n; &amp\r\n; &#x42;\r\n\">",
        "<meta content='a\r\nb' name=\"description\"/><script>\r\n</script\r\n><title>t</title>",
        "<title>x &#x41;&#0000065;&#00000065;</title>",
    };
    for (const std::string& page : pages) {
        // The marker is tried at the end and at the start, since a switch of path could depend on
        // where the first non-ASCII byte stands.
        EXPECT_EQ(scanTags(page + "<!-- é -->"), scanTags(page)) << page;
        EXPECT_EQ(scanTags("<!-- é -->" + page), scanTags(page)) << page;
        EXPECT_EQ(decodeEntities(page + "é"), decodeEntities(page) + "é") << page;
    }
}

TEST(MetaTagsReader, CharactersByTheFullRules) {
    // Windows and names count user-perceived characters, whatever mix of
    // plain and joined characters comes before them.
    const std::vector<std::pair<std::string, std::string>> cases = {
        // Nine flags, a ";" as the tenth character after "&": in the window.
        {"&" + std::string("🇬🇧🇬🇧🇬🇧🇬🇧🇬🇧🇬🇧🇬🇧🇬🇧🇬🇧") + ";", "&🇬🇧🇬🇧🇬🇧🇬🇧🇬🇧🇬🇧🇬🇧🇬🇧🇬🇧;"},
        {"é&#x41\u0301;x", "é&#x41\u0301;x"},  // the mark joins the digit: no number
        {"👩‍💻&amp;e\u0301&lt;", "👩‍💻&e\u0301<"},
        {"\u0600&amp;", "\u0600&amp;"},  // a prepended mark takes the "&" into its character
        {"한국어 &hellip;\r\n&gt;", "한국어 …\r\n>"},
    };
    for (const auto& [input, expected] : cases) EXPECT_EQ(decodeEntities(input), expected) << input;
    const std::vector<Tag> tags = scanTags("👍🏽<meta name=\"a\u0301\" content=\"é\"><\u0301meta content=x><title>\u2028 t\u0308 </title>");
    // The "<" joined to a mark opens no tag, so only the meta and the title remain.
    ASSERT_EQ(tags.size(), 2u);
    EXPECT_EQ(tags[0].attrs, (std::map<std::string, std::string>{{"name", "a\u0301"}, {"content", "é"}}));
    // The title text is trimmed of the line separator U+2028 as well as the blanks, while the
    // combining mark stays with its letter.
    EXPECT_EQ(tags[1].text, "t\u0308");
}
