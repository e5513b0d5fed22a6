/*
 * Pins the exact text that html writes for a model, and how normalizedHandle reduces user input to
 * an @ handle. Whole outputs are compared, so a change in tag order, blank lines or escaping fails
 * here. The expected text runs from a model with nothing filled in, through the full sample, to
 * one with awkward values. One helper splits the output where single lines matter more than the
 * whole.
 */
#include <gtest/gtest.h>

#include "TinkerdeskKit/WebDocs/MetaTagsGenerator.h"

using namespace tinkerdesk;
using namespace tinkerdesk::MetaTagsGenerator;

namespace {

// Splits at each line feed and keeps empty lines, so n line feeds give n + 1 entries. Empty text
// gives one empty entry, and a trailing line feed would show up as an extra empty entry at the
// end.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find('\n', start);
        // The last piece is stored before the return, so text after the final line feed is not
        // lost.
        out.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) return out;
        start = end + 1;
    }
}

}  // namespace

TEST(MetaTagsWriter, DefaultModel) {
    const MetaTagsModel model;
    EXPECT_TRUE(model.isEmpty());
    // Fields without text write no line at all, but the three section headings stay. The output
    // ends without a line feed.
    EXPECT_EQ(html(model),
              "<!-- Primary -->\n"
              "<meta name=\"robots\" content=\"index, follow\">\n"
              "\n"
              "<!-- Open Graph -->\n"
              "<meta property=\"og:type\" content=\"website\">\n"
              "\n"
              "<!-- Twitter -->\n"
              "<meta name=\"twitter:card\" content=\"summary_large_image\">");
    MetaTagsModel changed;
    // Changing one flag is enough to make the model non-empty, so isEmpty does not look at the
    // text fields alone.
    changed.follow = false;
    EXPECT_FALSE(changed.isEmpty());
}

TEST(MetaTagsWriter, Sample) {
    // The title appears four times, as element, meta title, og:title and twitter:title, and the
    // description three times. A field that reaches only some of its places is caught here. No
    // og:locale line is expected.
    EXPECT_EQ(html(MetaTagsModel::sample()),
              "<!-- Primary -->\n"
              "<title>Tinkerdesk — Offline Developer Tools for Linux</title>\n"
              "<meta name=\"title\" content=\"Tinkerdesk — Offline Developer Tools for Linux\">\n"
              "<meta name=\"description\" content=\"122 fast, private developer utilities: JSON, JWT, regex, colours, "
              "CSS builders and more. Everything runs locally.\">\n"
              "<link rel=\"canonical\" href=\"https://tinkerdesk.app/\">\n"
              "<meta name=\"robots\" content=\"index, follow\">\n"
              "<meta name=\"theme-color\" content=\"#3B82F6\">\n"
              "\n"
              "<!-- Open Graph -->\n"
              "<meta property=\"og:type\" content=\"website\">\n"
              "<meta property=\"og:url\" content=\"https://tinkerdesk.app/\">\n"
              "<meta property=\"og:title\" content=\"Tinkerdesk — Offline Developer Tools for Linux\">\n"
              "<meta property=\"og:description\" content=\"122 fast, private developer utilities: JSON, JWT, regex, "
              "colours, CSS builders and more. Everything runs locally.\">\n"
              "<meta property=\"og:image\" content=\"https://tinkerdesk.app/og.png\">\n"
              "<meta property=\"og:image:alt\" content=\"Tinkerdesk app window\">\n"
              "<meta property=\"og:site_name\" content=\"Tinkerdesk\">\n"
              "\n"
              "<!-- Twitter -->\n"
              "<meta name=\"twitter:card\" content=\"summary_large_image\">\n"
              "<meta name=\"twitter:site\" content=\"@tinkerdesk\">\n"
              "<meta name=\"twitter:title\" content=\"Tinkerdesk — Offline Developer Tools for Linux\">\n"
              "<meta name=\"twitter:description\" content=\"122 fast, private developer utilities: JSON, JWT, regex, "
              "colours, CSS builders and more. Everything runs locally.\">\n"
              "<meta name=\"twitter:image\" content=\"https://tinkerdesk.app/og.png\">\n"
              "<meta name=\"twitter:image:alt\" content=\"Tinkerdesk app window\">");
}

TEST(MetaTagsWriter, LinesAndEscaping) {
    MetaTagsModel model;
    // The outer blanks and the line feed are trimmed before writing, and the apostrophe is left as
    // it is, unlike the double quotes.
    model.title = " A & \"B\" <c> it's \n";
    model.index = false;
    model.follow = false;
    model.largeImageCard = false;
    // An empty type drops the og:type line, which the default model does write.
    model.ogType = "";
    // The same URL is trimmed differently in its two places: og:url loses both the blank and the
    // line feed, while the canonical link loses only the blank. The canonical tag therefore takes
    // up two entries in the split output.
    model.url = " https://a.example/\n";
    model.locale = "\ten_GB ";
    const std::vector<std::string> out = lines(html(model));
    const std::string title = "A &amp; &quot;B&quot; &lt;c&gt; it's";
    EXPECT_EQ(out, (std::vector<std::string>{
                       "<!-- Primary -->",
                       "<title>" + title + "</title>",
                       "<meta name=\"title\" content=\"" + title + "\">",
                       "<link rel=\"canonical\" href=\"https://a.example/",  // the line feed stays in the canonical line
                       "\">",
                       "<meta name=\"robots\" content=\"noindex, nofollow\">",
                       "",
                       "<!-- Open Graph -->",
                       "<meta property=\"og:url\" content=\"https://a.example/\">",
                       "<meta property=\"og:title\" content=\"" + title + "\">",
                       "<meta property=\"og:locale\" content=\"en_GB\">",
                       "",
                       "<!-- Twitter -->",
                       "<meta name=\"twitter:card\" content=\"summary\">",
                       "<meta name=\"twitter:title\" content=\"" + title + "\">",
                   }));
    model = MetaTagsModel();
    model.index = false;
    // Without a title, description or URL the robots line comes directly after the first heading,
    // at index 1. Each flag sets its own word, so noindex can stand beside follow.
    EXPECT_EQ(lines(html(model))[1], "<meta name=\"robots\" content=\"noindex, follow\">");
    model.title = " \n\u2029 ";
    model.themeColor = "  ";
    // A title or colour made of whitespace alone counts as empty, including the paragraph
    // separator U+2029. What remains is the eight lines of the default layout: three headings,
    // three tags and two blank lines.
    EXPECT_EQ(lines(html(model)).size(), 8u);
}

TEST(MetaTagsWriter, Handles) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"https://twitter.com/tinkerdesk/", "@tinkerdesk"},
        {"HTTPS://WWW.TWITTER.COM/Tinkerdesk", "@Tinkerdesk"},
        {"http://x.com/abc", "@abc"},
        {"  tinkerdesk\t", "@tinkerdesk"},
        {"@tinkerdesk", "@tinkerdesk"},
        {"https://twitter.com/", ""},
        {"https://twitter.com/someone/status/123", "@someone/status/123"},
        {"https://example.com/someone", "@https://example.com/someone"},
        {"see https://twitter.com/a", "@see https://twitter.com/a"},
        {"//@a//", "@a"},
        {"", ""},
    };
    for (const auto& [input, expected] : cases) EXPECT_EQ(normalizedHandle(input), expected) << input;
}
