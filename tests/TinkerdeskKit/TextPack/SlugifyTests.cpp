/*
 * Compares web slugs, file names and transliterated text with literal results. Slugify::slug and
 * Slugify::fileName are called directly for their own rules, while Slugify::apply works line by
 * line and follows the style in the options. The rows mix ASCII with accents, emoji and other
 * scripts, and several set limits that fall inside a character. Further tests run the same slug on
 * several threads and check the JSON form and hash of the options.
 */
#include "TinkerdeskKit/TextPack/Slugify.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "TinkerdeskKit/JSON/JSONParser.h"
#include "TinkerdeskKit/JSON/JSONWriter.h"
#include "TinkerdeskKit/Platform/UTF8.h"
#include "TinkerdeskKit/Platform/Unicode.h"

namespace tinkerdesk {
namespace {

struct Case {
    std::string input;
    SlugOptions options;
    std::string output;
};

SlugOptions fileStyle() {
    SlugOptions o;
    o.style = SlugStyle::fileName;
    return o;
}

// Takes the options by value, so the change applies to a copy and one set of defaults can serve
// many rows.
template <class F>
SlugOptions with(SlugOptions o, F&& change) {
    change(o);
    return o;
}

TEST(Slugify, URLSlugs) {
    const SlugOptions defaults;
    // Symbols are spelled out before stop words go, so the "and" made from "&" disappears too. A
    // title of stop words alone, such as "The", is kept, as nothing would be left otherwise.
    const SlugOptions stopWords = with(defaults, [](SlugOptions& o) { o.removeStopWords = true; });
    const SlugOptions raw = with(defaults, [](SlugOptions& o) {
        o.transliterate = false;
        o.lowercase = false;
    });
    // Apostrophes vanish without splitting the word, while an underscore counts as a break.
    // "alpha-beta" is exactly ten characters, so it fits a limit of 10. "alphabet" has no break to
    // cut at and is cut inside the word.
    const std::vector<Case> cases = {
        {"Hello, World!", defaults, "hello-world"},
        {"Tom & Jerry", defaults, "tom-and-jerry"},
        {"Tom & Jerry", stopWords, "tom-jerry"},
        {"The", stopWords, "the"},
        {"Cr\u00E8me br\u00FBl\u00E9e", defaults, "creme-brulee"},
        {"Stra\u00DFe", defaults, "strasse"},
        {"\u0141\u00F3d\u017A", defaults, "lodz"},
        {"don't stop", defaults, "dont-stop"},
        {"don\u2019t stop", defaults, "dont-stop"},
        {"snake_case", defaults, "snake-case"},
        {"\u00DCn\u00EFc\u00F6d\u00E9 W\u00F6rds", raw, "\u00DCn\u00EFc\u00F6d\u00E9-W\u00F6rds"},
        {"alpha beta gamma", with(defaults, [](SlugOptions& o) { o.maxLength = 10; }), "alpha-beta"},
        {"alphabet", with(defaults, [](SlugOptions& o) { o.maxLength = 3; }), "alp"},
        {"a@b 50% 1+1=2", defaults, "a-at-b-50-percent-1-plus-1-equals-2"},
        {"& @", with(defaults, [](SlugOptions& o) { o.spellSymbols = false; }), ""},
        {"One Two", with(defaults, [](SlugOptions& o) { o.separator = ""; }), "onetwo"},
        {"One Two", with(defaults, [](SlugOptions& o) { o.separator = "__"; }), "one__two"},
        {"\u041F\u0440\u0438\u0432\u0435\u0442 \u043C\u0438\u0440", defaults, "privet-mir"},
        {"Fullwidth \uFF21\uFF22", defaults, "fullwidth-ab"},
    };
    for (const Case& c : cases) EXPECT_EQ(Slugify::slug(c.input, c.options), c.output) << c.input;
}

TEST(Slugify, FileNames) {
    const SlugOptions defaults = fileStyle();
    const SlugOptions keepCase = with(defaults, [](SlugOptions& o) { o.lowercase = false; });
    // The limit includes the extension: ".txt" takes four of the eight, which leaves "abcd".
    const SlugOptions eight = with(defaults, [](SlugOptions& o) { o.maxLength = 8; });
    // Windows reserves device names such as NUL and COM1 in any case and also with an extension,
    // so these get a leading underscore; "com10" is not one of them. A name with nothing usable
    // becomes "untitled". With an empty separator, characters that have to go turn into
    // underscores.
    const std::vector<Case> cases = {
        {"My Report: Q1/Q2.pdf", defaults, "my-report-q1-q2.pdf"},
        {"  ...  ", defaults, "untitled"},
        {"nul", defaults, "_nul"},
        {"con.txt", defaults, "_con.txt"},
        {"COM1.log", keepCase, "_COM1.log"},
        {"com10.log", defaults, "com10.log"},
        {"abcdefghij.txt", eight, "abcd.txt"},
        // An extension of eleven characters is no extension: the whole name is cut.
        {"abc.abcdefghij", eight, "abc.abcd"},
        {"a:\u05AEb", defaults, "a-b"},
        {"a\tb\u200Bc", with(defaults, [](SlugOptions& o) { o.separator = ""; }), "a_b_c"},
        {"**a**", defaults, "a"},
        {"Stra\u00DFe \u00C9t\u00E9.md", defaults, "strasse-ete.md"},
        {"\u00C9t\u00E9", with(defaults, [](SlugOptions& o) { o.transliterate = false; }), "\u00E9t\u00E9"},
    };
    for (const Case& c : cases) EXPECT_EQ(Slugify::fileName(c.input, c.options), c.output) << c.input;
}

TEST(Slugify, FileNameLimitsAreBytesAndCharactersAndNeverCutASequence) {
    const SlugOptions defaults = fileStyle();
    // 300 letters: cut to 255.
    EXPECT_EQ(Slugify::fileName(std::string(300, 'a') + ".txt", defaults), std::string(251, 'a') + ".txt");
    const SlugOptions raw = with(defaults, [](SlugOptions& o) { o.transliterate = false; });
    // 200 two-byte letters: within 255 characters but not 255 bytes.
    std::string accented;
    for (int i = 0; i < 200; ++i) accented += "\u00E9";
    const std::string cut = Slugify::fileName(accented + ".txt", raw);
    EXPECT_LE(cut.size(), 255u);
    EXPECT_TRUE(cut.ends_with(".txt"));
    EXPECT_TRUE(Unicode::isValidUTF8(cut));
    // The extension leaves 251 bytes. 125 letters take 250 and another would need 252, so the name
    // ends at 254 bytes, one short of the limit.
    EXPECT_EQ(cut.size(), 125 * 2 + 4u);
}

TEST(Slugify, ExtensionAloneOverTheLimitCutsTheWholeName) {
    // Transliteration is on unless a row turns it off to keep characters of several bytes.
    const auto limited = [](std::int64_t limit, bool transliterate = true) {
        return with(fileStyle(), [&](SlugOptions& o) {
            o.maxLength = limit;
            o.transliterate = transliterate;
        });
    };
    const std::vector<Case> cases = {
        {"report.txt", limited(3), "rep"},
        {"report.txt", limited(4), ".txt"},
        {"ab.txt", limited(3), "ab"},
        {"\u00E9\u00E9\u00E9.txt", limited(3, false), "\u00E9"},
        {"\U0001F600x.txt", limited(3, false), "\U0001F600"},
        {"\U0001F600x.txt", limited(1, false), "\U0001F600"},
        // Without an extension the same holds: a first character over the limit stays whole.
        {"\u00E9\u00E9", limited(1, false), "\u00E9"},
        {"\u00E9\u00E9", limited(2, false), "\u00E9"},
    };
    for (const Case& c : cases) {
        const std::string name = Slugify::fileName(c.input, c.options);
        EXPECT_EQ(name, c.output) << c.input;
        EXPECT_FALSE(name.empty());
        EXPECT_TRUE(Unicode::isValidUTF8(name));
    }
}

TEST(Slugify, LinesAndTransliteration) {
    // Each line gets its own slug, and lines without content leave no empty line behind.
    EXPECT_EQ(Slugify::apply("First line\n\n  \nSecond", SlugOptions()), "first-line\nsecond");
    EXPECT_EQ(Slugify::apply(" \t\n", SlugOptions()), "");
    // Lines are joined with a plain "\n", even when the input used "\r\n".
    EXPECT_EQ(Slugify::apply("a b\r\nC:D", fileStyle()), "a-b\nc-d");
    // Only characters with a Latin spelling change. The emoji and the "\r\n" come through as they
    // were.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"plain ascii", "plain ascii"},
        {"\u00E6\u00F8\u00DF \u0152 \u00DE\u00F0", "aeoss OE Thd"},
        {"\u201Cquoted\u201D \u2014 \u2018x\u2019", "\"quoted\" - 'x'"},
        {"na\u00EFve", "naive"},
        {"\U0001F600", "\U0001F600"},
        {"a\r\nb", "a\r\nb"},
        {"\u0391\u03B8\u03AE\u03BD\u03B1", "Athena"},
    };
    for (const auto& [input, output] : cases) EXPECT_EQ(Slugify::transliterate(input), output) << input;
}

// ASCII lines are read a byte at a time and others through Unicode; the two
// must agree where ASCII runs meet accents, marks, emoji and other scripts.
TEST(Slugify, ASCIIRunsBesideOtherCharacters) {
    const SlugOptions url;
    const SlugOptions raw = with(url, [](SlugOptions& o) { o.transliterate = false; });
    const SlugOptions files = fileStyle();
    // Without transliteration a decomposed accent stays decomposed, and "&" is still spelled out.
    // Separators at the ends are stripped, even when they are longer than one character. Four
    // two-byte letters under a limit of 5 leave two of them, four bytes in all.
    const std::vector<Case> cases = {
        {"Caf\u00E9 & Cr\u00E8me", url, "cafe-and-creme"},
        {"cafe\u0301 bar", url, "cafe-bar"},
        {"x\U0001F600y don\u2019t", url, "x-y-dont"},
        {"x\U0001F600y", raw, "x-y"},
        {"e\u0301t\u00E9 A&B", raw, "e\u0301t\u00E9-a-and-b"},
        {"\u041F\u0440\u0438\u0432\u0435\u0442 world", url, "privet-world"},
        {"a_b", url, "a-b"},
        {"a:b\u0301 c", files, "a-b-c"},
        {"..caf\u00E9..", files, "cafe"},
        {"--a b--", with(files, [](SlugOptions& o) { o.separator = "--"; }), "a--b"},
        {"a b ", with(files, [](SlugOptions& o) { o.separator = "\u2014"; }), "a\u2014b"},
        {"\u00E9\u00E9\u00E9\u00E9", with(files, [](SlugOptions& o) { o.transliterate = false; o.maxLength = 5; }),
         "\u00E9\u00E9"},
    };
    for (const Case& c : cases) EXPECT_EQ(Slugify::apply(c.input, c.options), c.output) << c.input;
}

TEST(Slugify, TransliterationIsTheSameOnEveryThread) {
    const std::string line = "\u6771\u4EAC \u041C\u043E\u0441\u043A\u0432\u0430 \u0639\u0631\u0628\u064A";
    const std::string expected = Slugify::slug(line, SlugOptions());
    // Sized before the threads start, so the elements never move. Each thread writes to its own
    // element, and no lock is needed.
    std::vector<std::string> results(4);
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < results.size(); ++i)
        threads.emplace_back([&, i] {
            // Uses its own copy of i, because the loop variable goes on changing while the thread
            // runs. The other variables are captured by reference and outlive the threads.
            for (int k = 0; k < 20; ++k) results[i] = Slugify::slug(line, SlugOptions());
        });
    // Joining makes the results readable here. It must also come before the vector goes away,
    // since destroying a joinable std::thread ends the program.
    for (std::thread& t : threads) t.join();
    for (const std::string& r : results) EXPECT_EQ(r, expected);
    // If every call returned an empty slug, the comparisons above would still pass.
    EXPECT_FALSE(expected.empty());
}

TEST(SlugOptions, Coding) {
    const SlugOptions defaults;
    EXPECT_EQ(JSONTool::serialize(defaults.toJSON(), false),
              R"({"style":"URL Slug","separator":"-","lowercase":true,"transliterate":true,"maxLength":0,)"
              R"("removeStopWords":false,"spellSymbols":true})");
    EXPECT_EQ(SlugOptions::fromJSON(fileStyle().toJSON()), fileStyle());
    // Everything is present but "transliterate", and one missing key is enough for the reader to
    // refuse the object.
    const auto value = JSONParser::parse(R"({"style":"File Name","separator":"-","lowercase":true,"maxLength":0,)"
                                         R"("removeStopWords":false,"spellSymbols":true})");
    ASSERT_TRUE(value.has_value());
    EXPECT_EQ(SlugOptions::fromJSON(*value), std::nullopt);
    // The two differ in style alone, so the hash has to take the style into account.
    EXPECT_NE(std::hash<SlugOptions>{}(defaults), std::hash<SlugOptions>{}(fileStyle()));
}

}  // namespace
}  // namespace tinkerdesk
