/*
 * Pins the findings and preview texts that MetaTagsGenerator derives from a page's meta tags. Most
 * cases start from the sample model, which has nothing to report, change a field or two and
 * compare the complete list from issues, so an unexpected extra finding fails them too. The later
 * tests call the text helpers directly: absolute addresses, breadcrumb, host and truncation.
 * Lengths are counted in visible characters throughout, not in bytes.
 */
#include <gtest/gtest.h>

#include "TinkerdeskKit/WebDocs/MetaTagsGenerator.h"

using namespace tinkerdesk;
using namespace tinkerdesk::MetaTagsGenerator;
using S = MetaTagsIssue::Severity;

namespace {

// A model with nothing to report, to change one field at a time.
MetaTagsModel clean() { return MetaTagsModel::sample(); }

// Takes a plain function pointer, so the lambdas passed in can't capture anything. Each call
// changes a fresh model, so no change carries over to the next case.
std::vector<MetaTagsIssue> issuesWith(void (*change)(MetaTagsModel&)) {
    MetaTagsModel model = clean();
    change(model);
    return issues(model);
}

// The count is of pieces, not bytes: 61 times "é" is 61 characters but 122 bytes in UTF-8.
std::string repeat(std::string_view piece, std::size_t count) {
    std::string out;
    for (std::size_t k = 0; k < count; ++k) out += piece;
    return out;
}

}  // namespace

TEST(MetaTagsChecks, DefaultAndSample) {
    // Findings follow a fixed order of fields. A missing image is reported without a further
    // request for alt text.
    EXPECT_EQ(issues(MetaTagsModel()),
              (std::vector<MetaTagsIssue>{
                  {S::error, "Title", "Missing — search engines and social cards need a title."},
                  {S::warning, "Description", "Missing — Google will pick a snippet from the page."},
                  {S::info, "URL", "No canonical URL."},
                  {S::warning, "Image", "No og:image — shares show a plain link (1200×630 recommended)."},
              }));
    // The other tests rely on this: if the sample had a finding, it would turn up in their lists
    // as well.
    EXPECT_TRUE(issues(MetaTagsModel::sample()).empty());
    const MetaTagsIssue issue{S::info, "URL", "No canonical URL."};
    // The id is field and message joined without a separator. The severity isn't part of it, so
    // two issues that differ in severity alone would share an id.
    EXPECT_EQ(issue.id(), "URLNo canonical URL.");
    EXPECT_EQ(MetaTagsIssue::rawValue(S::warning), "warning");
    EXPECT_EQ(MetaTagsIssue::severityFromRawValue("info"), S::info);
    // Names of severities are matched with case, and an unknown one gives no value instead of a
    // default.
    EXPECT_EQ(MetaTagsIssue::severityFromRawValue("Info"), std::nullopt);
}

TEST(MetaTagsChecks, Lengths) {
    struct Case {
        std::string title;
        std::string description;
        std::vector<MetaTagsIssue> issues;
    };
    // Lies inside the accepted range of 50 to 160, so the title cases see findings about the title
    // alone.
    const std::string fine = repeat("d", 100);
    // The limits are inclusive: titles of 10 and 60 characters and descriptions of 50 and 160
    // pass, while 9, 61, 49 and 161 don't. Blanks and line breaks at the ends are dropped before
    // counting, so nine letters with a space and a line break count as 9, and a title of blanks is
    // missing rather than short.
    const std::vector<Case> cases = {
        {repeat("t", 60), fine, {}},
        {repeat("é", 61), fine, {{S::warning, "Title", "61 characters — Google usually shows about 60."}}},
        {" " + repeat("t", 9) + "\n", fine, {{S::info, "Title", "Very short (9 characters)."}}},
        {repeat("🇬🇧", 10), fine, {}},  // ten flags are ten characters
        {"   ", fine, {{S::error, "Title", "Missing — search engines and social cards need a title."}}},
        {"Title ok", repeat("d", 49),
         {{S::info, "Title", "Very short (8 characters)."},
          {S::info, "Description", "Short (49 characters) — 50–160 works best."}}},
        {repeat("t", 10), repeat("d", 50), {}},
        {repeat("t", 10), repeat("d", 160), {}},
        {repeat("t", 10), repeat("d", 161), {{S::warning, "Description", "161 characters — snippets are cut near 160."}}},
    };
    for (const Case& c : cases) {
        // Built here because issuesWith can't take a lambda that captures the case.
        MetaTagsModel model = clean();
        model.title = c.title;
        model.description = c.description;
        EXPECT_EQ(issues(model), c.issues) << c.title << " / " << c.description.size();
    }
}

TEST(MetaTagsChecks, AddressesHandlesColoursRobots) {
    // A relative address is an error, whereas an empty one is just a hint, as the robots case
    // below shows.
    EXPECT_EQ(issuesWith([](MetaTagsModel& m) { m.url = "/relative"; }),
              (std::vector<MetaTagsIssue>{{S::error, "URL", "Canonical and og:url must be absolute (https://…)."}}));
    // Alt text is asked for even when the image address itself is refused, and that finding comes
    // second.
    EXPECT_EQ(issuesWith([](MetaTagsModel& m) {
                  m.image = "img/og.png";
                  m.imageAlt = "";
              }),
              (std::vector<MetaTagsIssue>{
                  {S::error, "Image", "og:image must be an absolute URL; crawlers don't resolve relative paths."},
                  {S::info, "Image Alt", "Add alt text for screen readers."}}));
    EXPECT_EQ(issuesWith([](MetaTagsModel& m) { m.imageAlt = ""; }),
              (std::vector<MetaTagsIssue>{{S::info, "Image Alt", "Add alt text for screen readers."}}));
    // Sixteen letters after the "@", one more than allowed.
    EXPECT_EQ(issuesWith([](MetaTagsModel& m) { m.twitterHandle = "@abcdefghijklmnop"; }),
              (std::vector<MetaTagsIssue>{
                  {S::warning, "Twitter", "“@abcdefghijklmnop” isn't a valid handle (letters, digits, _; up to 15)."}}));
    // A profile address is first reduced to the name in its path, and the message quotes that name
    // with an "@" in front, not the address.
    EXPECT_EQ(issuesWith([](MetaTagsModel& m) { m.twitterHandle = "https://twitter.com/a-b"; }).at(0).message,
              "“@a-b” isn't a valid handle (letters, digits, _; up to 15).");
    EXPECT_EQ(issuesWith([](MetaTagsModel& m) { m.twitterHandle = "first.last"; }).size(), 1u);
    // The slash at the end is dropped too. The bare name in the next check has exactly 15 letters
    // and needs no "@".
    EXPECT_TRUE(issuesWith([](MetaTagsModel& m) { m.twitterHandle = "https://x.com/Valid_Name15/"; }).empty());
    EXPECT_TRUE(issuesWith([](MetaTagsModel& m) { m.twitterHandle = "abcdefghijklmno"; }).empty());
    EXPECT_TRUE(issuesWith([](MetaTagsModel& m) { m.themeColor = "transparent"; }).empty());
    // Letter case and blanks, even inner ones, are ignored, so this reads as rebeccapurple.
    EXPECT_TRUE(issuesWith([](MetaTagsModel& m) { m.themeColor = " Rebecca Purple "; }).empty());
    // The message quotes the value as entered, with its leading blank.
    EXPECT_EQ(issuesWith([](MetaTagsModel& m) { m.themeColor = " blurple"; }),
              (std::vector<MetaTagsIssue>{{S::warning, "Theme Color", "“ blurple” isn't a CSS colour."}}));
    // Long values are cut to 60 characters in the message.
    EXPECT_EQ(issuesWith([](MetaTagsModel& m) { m.themeColor = std::string(100, 'c'); }),
              (std::vector<MetaTagsIssue>{
                  {S::warning, "Theme Color", "“" + std::string(60, 'c') + "…” isn't a CSS colour."}}));
    // Switching follow off adds no finding of its own; the robots hint is about index.
    auto robots = issuesWith([](MetaTagsModel& m) {
        m.index = false;
        m.follow = false;
        m.url = "";
    });
    EXPECT_EQ(robots, (std::vector<MetaTagsIssue>{
                          {S::info, "URL", "No canonical URL."},
                          {S::info, "Robots", "noindex — this page won't appear in search results."}}));
}

TEST(MetaTagsChecks, AbsoluteAddresses) {
    const std::vector<std::pair<std::string, bool>> cases = {
        {"https://example.com", true},   {" \thttps://example.com/a ", true}, {"HTTP://EXAMPLE.COM/", true},
        {"mailto:me@example.com", false}, {"ftp://example.com/", false},      {"https:///path", false},
        {"example.com/page", false},      {"/page", false},                   {"", false},
        {"https://exa mple.com", false},  {"https://example.com\n", false},
    };
    for (const auto& [text, absolute] : cases) EXPECT_EQ(isAbsoluteURL(text), absolute) << text;
}

TEST(MetaTagsChecks, Previews) {
    const std::vector<std::pair<std::string, std::string>> crumbs = {
        {"https://www.example.com/a/b/c/d/e", "example.com › a › b › c"},
        {"https://example.com/", "example.com"},
        {"https://example.com", "example.com"},
        {" https://example.com//docs//caf%C3%A9%20bar/?q=1#x ", "example.com › docs › café bar"},
        {"https://WWW.example.com/x", "WWW.example.com › x"},
        {"not an address", "not an address"},
        {"mailto:me@example.com", "mailto:me@example.com"},
    };
    for (const auto& [url, expected] : crumbs) EXPECT_EQ(breadcrumb(url), expected) << url;
    EXPECT_EQ(host("https://www.example.com/x"), "example.com");
    // The port is left out, and subdomains other than "www" stay.
    EXPECT_EQ(host("http://sub.example.com:8080/"), "sub.example.com");
    // Without a host the result is empty, where breadcrumb would give the text back.
    EXPECT_EQ(host("no address"), "");
    EXPECT_EQ(host("urn:isbn:123"), "");
}

TEST(MetaTagsChecks, Truncation) {
    // Seventy characters; the last space in the first sixty follows character 40.
    const std::string words = repeat("a", 40) + " " + repeat("b", 29);
    // The space at 40 lies past half of 60, so the cut moves back to it and no word is split.
    EXPECT_EQ(MetaTagsGenerator::truncate(words, 60), repeat("a", 40) + "…");
    // With the space at 30 (not more than half of 60), the cut is mid-word.
    const std::string early = repeat("a", 30) + " " + repeat("b", 39);
    // The limit counts the text before the "…": 30 + 1 + 29 = 60 characters.
    EXPECT_EQ(MetaTagsGenerator::truncate(early, 60), repeat("a", 30) + " " + repeat("b", 29) + "…");
    EXPECT_EQ(MetaTagsGenerator::truncate(repeat("x", 70), 60), repeat("x", 60) + "…");
    // The first 60 characters end inside the b's, so the cut goes back to the space after the
    // dash. The comma and dash left at the end are then stripped as well.
    EXPECT_EQ(MetaTagsGenerator::truncate(repeat("a", 40) + ", — " + repeat("b", 30), 60), repeat("a", 40) + "…");
    // Dashes and blanks at the start are stripped from a cut text too, not just those at the end.
    EXPECT_EQ(MetaTagsGenerator::truncate("  -- lead, " + repeat("c", 60), 10), "lead…");
    EXPECT_EQ(MetaTagsGenerator::truncate("  short text \n", 60), "short text");
    // A text of exactly the limit is returned whole, without "…".
    EXPECT_EQ(MetaTagsGenerator::truncate("exact", 5), "exact");
    EXPECT_EQ(MetaTagsGenerator::truncate(repeat("é", 12), 10), repeat("é", 10) + "…");
    // With a limit of zero nothing but the "…" remains.
    EXPECT_EQ(MetaTagsGenerator::truncate("abc", 0), "…");
}
