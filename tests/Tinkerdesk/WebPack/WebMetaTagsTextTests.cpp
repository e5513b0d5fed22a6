// The meta tags builder's words and decisions in tables: preview kinds and
// their stored values, counters at their limits, the checks' summary and
// rows (the empty form's four checks), og:type choices, the theme colour
// well, and the preview texts.

#include <gtest/gtest.h>

#include <string>

#include "Tinkerdesk/WebPack/WebMetaTagsText.h"

namespace tinkerdesk {
namespace {

namespace Text = WebMetaTagsText;
using Severity = MetaTagsIssue::Severity;

// Checks the texts and small decisions behind the meta tags builder without any widget: a model, a
// string or a list of issues goes in, and the value to show comes out. Most tests are tables, so a
// new case is one more row. The issues come from the generator for the empty form and are built by
// hand elsewhere, which lets the summary be tested with mixes of severities chosen freely. The
// preview texts are tested twice, on an empty model for the fallbacks and on a filled one for
// shortening and precedence.
TEST(WebMetaTagsText, PreviewKindsReadTheirRawValuesAndDefaultToGoogle) {
    const struct {
        const char* raw;
        Text::PreviewKind kind;
    } cases[] = {
        {"Google", Text::PreviewKind::google},      {"Open Graph", Text::PreviewKind::social},
        {"X / Twitter", Text::PreviewKind::twitter}, {"twitter", Text::PreviewKind::google},
        {"", Text::PreviewKind::google},            {"google", Text::PreviewKind::google},
    };
    // Stored values must match exactly. "twitter" isn't "X / Twitter", so it falls back to Google,
    // and so does the empty string.
    for (const auto& c : cases) EXPECT_EQ(Text::previewKind(QString::fromUtf8(c.raw)), c.kind) << c.raw;
    // The round trip guards stored settings: a kind whose raw value didn't read back would turn
    // into Google on the next load.
    for (const auto kind : Text::previewKinds) EXPECT_EQ(Text::previewKind(Text::rawValue(kind)), kind);
}

TEST(WebMetaTagsText, CountersAtTheirLimits) {
    const struct {
        std::string text;
        int count;
        bool over;
    } cases[] = {
        {std::string(60, 'a') + "   \n", 60, false},
        {std::string(61, 'a'), 61, true},
        {"  \t\n", 0, false},
        {"é😀", 2, false},
    };
    for (const auto& c : cases) {
        // Characters are counted as a reader sees them. "é😀" is 2, though it takes six bytes in
        // UTF-8 and three units in a QString.
        const int count = Text::counterCount(c.text);
        EXPECT_EQ(count, c.count) << c.text;
        EXPECT_EQ(Text::isOverLimit(count, MetaTagsGenerator::titleLimit), c.over) << c.text;
    }
    EXPECT_EQ(Text::counterText(61, 60), QStringLiteral("61 / 60"));
    EXPECT_EQ(Text::counterAccessibleLabel(12, 160), QStringLiteral("12 of 160 characters"));
    EXPECT_FALSE(Text::isOverLimit(160, MetaTagsGenerator::descriptionLimit));
    EXPECT_TRUE(Text::isOverLimit(161, MetaTagsGenerator::descriptionLimit));
}

TEST(WebMetaTagsText, EmptyFormHasFourChecks) {
    const auto issues = MetaTagsGenerator::issues(MetaTagsModel{});
    // The loop below indexes four issues, so a shorter list has to end the test here.
    ASSERT_EQ(issues.size(), 4u);
    const struct {
        const char* field;
        Severity severity;
    } expected[] = {
        {"Title", Severity::error}, {"Description", Severity::warning}, {"URL", Severity::info}, {"Image", Severity::warning}};
    // The order is part of the check: title, description, URL, image, not sorted by severity.
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(issues[i].field, expected[i].field);
        EXPECT_EQ(issues[i].severity, expected[i].severity);
    }
    // Four issues give "1 error · 2 warnings" because the info about the URL isn't counted.
    EXPECT_EQ(Text::checksSummary(issues), QStringLiteral("1 error · 2 warnings"));
    EXPECT_TRUE(Text::issueAccessibleLabel(issues[0]).startsWith(QStringLiteral("error: Title. ")));
}

TEST(WebMetaTagsText, ASummaryThatCountsAnErrorIsShownAsOne) {
    // Field and message are the same each time, so only the severity can make a difference between
    // cases.
    const auto issue = [](Severity s) { return MetaTagsIssue{s, "URL", "m"}; };
    using Kind = StatusLineContent::Kind;
    // Only an error, or text that couldn't be parsed, turns the line into an error; warnings leave
    // it a success. A parse error also replaces the summary, so the last case shows its message
    // and not "1 error".
    const struct {
        const char* name;
        std::optional<QString> parseError;
        std::vector<MetaTagsIssue> issues;
        Kind kind;
        const char* text;
    } cases[] = {
        {"none", std::nullopt, {}, Kind::success, "All checks pass"},
        {"infos only", std::nullopt, {issue(Severity::info)}, Kind::success, "0 errors · 0 warnings"},
        {"a warning", std::nullopt, {issue(Severity::info), issue(Severity::warning)}, Kind::success, "0 errors · 1 warning"},
        {"an error", std::nullopt, {issue(Severity::warning), issue(Severity::error)}, Kind::error, "1 error · 1 warning"},
        {"unreadable", QStringLiteral("bad <head>"), {issue(Severity::error)}, Kind::error, "bad <head>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const StatusLineValues values = Text::statusValues(c.parseError, c.issues);
        // The values are passed through the status line's own rule, so the test sees the kind and
        // text that would be shown, not just the fields that were filled.
        const StatusLineContent content = statusLineContent(values);
        EXPECT_EQ(content.kind, c.kind);
        EXPECT_EQ(content.text, QString::fromUtf8(c.text));
        // The hint at the end of the line is only checked when the head could be parsed.
        if (!c.parseError) EXPECT_EQ(values.trailing, QString::fromLatin1(Text::statusHint));
    }
}

TEST(WebMetaTagsText, ChecksSummaryCountsErrorsAndWarningsOnly) {
    const auto issue = [](Severity s) { return MetaTagsIssue{s, "URL", "m"}; };
    // "All checks pass" is kept for an empty list. Infos alone still give the counted form with
    // two zeros, and one takes the singular while zero and two take the plural.
    const struct {
        std::vector<MetaTagsIssue> issues;
        const char* summary;
    } cases[] = {
        {{}, "All checks pass"},
        {{issue(Severity::info), issue(Severity::info)}, "0 errors · 0 warnings"},
        {{issue(Severity::error)}, "1 error · 0 warnings"},
        {{issue(Severity::warning), issue(Severity::error), issue(Severity::warning)}, "1 error · 2 warnings"},
    };
    for (const auto& c : cases) EXPECT_EQ(Text::checksSummary(c.issues), QString::fromUtf8(c.summary));
    EXPECT_EQ(Text::severitySymbol(Severity::warning), QStringLiteral("exclamationmark.triangle.fill"));
    EXPECT_EQ(Text::issueAccessibleLabel({Severity::info, "URL", "Add one."}), QStringLiteral("info: URL. Add one."));
}

TEST(WebMetaTagsText, OgTypeChoicesKeepAPastedValue) {
    EXPECT_EQ(Text::ogTypeChoices("article").size(), 6);
    // "article" is among the six standard choices, so nothing is added for it. "video.movie"
    // isn't, so it is appended as a seventh and a pasted value can still be shown as selected.
    const QStringList seven = Text::ogTypeChoices("video.movie");
    ASSERT_EQ(seven.size(), 7);
    EXPECT_EQ(seven.last(), QStringLiteral("video.movie"));
}

TEST(WebMetaTagsText, ThemeWellColourAndPickedText) {
    // The well needs some colour to draw, so empty and unreadable text both fall back to opaque
    // white.
    EXPECT_EQ(Text::themeWellColor(""), QColor::fromRgbF(1, 1, 1, 1));
    EXPECT_EQ(Text::themeWellColor("not a colour"), QColor::fromRgbF(1, 1, 1, 1));
    EXPECT_EQ(Text::themeWellColor("tomato").toRgb(), QColor(255, 99, 71));
    EXPECT_EQ(Text::themeTextForPick(QColor(255, 0, 0)), "#FF0000");
    // The alpha of 40 is dropped and the rest written as upper-case hex: 59 is 3B, 130 is 82 and
    // 246 is F6.
    EXPECT_EQ(Text::themeTextForPick(QColor(59, 130, 246, 40)), "#3B82F6");
    EXPECT_TRUE(Text::themeStripColor("#3B82F6"));
    // Unlike the well, the strip has no white fallback: unreadable text gives no colour at all.
    EXPECT_FALSE(Text::themeStripColor("nope"));
}

TEST(WebMetaTagsText, PreviewTextsOfAnEmptyModel) {
    const MetaTagsModel empty;
    EXPECT_EQ(Text::searchTitle(empty), QStringLiteral("Untitled page"));
    EXPECT_EQ(Text::socialTitle(empty), QStringLiteral("Untitled page"));
    // The site line stays empty without a name or URL, while the address line below falls back to
    // "example.com".
    EXPECT_EQ(Text::searchSiteLine(empty), QString());
    EXPECT_EQ(Text::searchAddressLine(empty), QStringLiteral("example.com"));
    EXPECT_EQ(Text::searchDescription(empty), QStringLiteral("No description — Google will choose a snippet from the page."));
    EXPECT_EQ(Text::imageCaption(empty), QStringLiteral("No og:image"));
    EXPECT_EQ(Text::imageSymbol(empty), QStringLiteral("photo.badge.exclamationmark"));
    EXPECT_EQ(Text::imageTooltip(empty), QStringLiteral("Add an image URL — previews never download it"));
    EXPECT_EQ(Text::fromLine(empty), QStringLiteral("From example.com"));
    EXPECT_EQ(Text::searchAccessibleLabel(empty), QStringLiteral("Search result preview: Untitled page"));
}

TEST(WebMetaTagsText, PreviewTextsOfAFilledModel) {
    MetaTagsModel m;
    // The title has 68 characters, eight over the limit, so the search title must be cut.
    m.title = "A title that runs on and on for quite a while past the sixty mark ok";
    m.url = "https://www.example.org/a/b/c/d";
    m.image = "https://cdn.example.org/img/card.png";
    const QString cut = Text::searchTitle(m);
    // The ellipsis counts towards the 60, so the kept text is at most 59 long. The social title is
    // not cut at all.
    EXPECT_LE(cut.size(), 60);
    EXPECT_TRUE(cut.endsWith(QStringLiteral("…")));
    EXPECT_EQ(Text::socialTitle(m), QString::fromStdString(m.title));
    EXPECT_EQ(Text::host(m), QStringLiteral("example.org"));
    // Only the first three path parts are shown, so "d" is left out.
    EXPECT_EQ(Text::searchAddressLine(m), QStringLiteral("example.org › a › b › c"));
    EXPECT_EQ(Text::searchSiteLine(m), QStringLiteral("example.org"));
    // A site name takes precedence over the host, which is shown only while the name is empty.
    m.siteName = "Example";
    EXPECT_EQ(Text::searchSiteLine(m), QStringLiteral("Example"));
    // The caption is the last part of the image's path; the tooltip keeps the full address.
    EXPECT_EQ(Text::imageCaption(m), QStringLiteral("card.png"));
    EXPECT_EQ(Text::imageTooltip(m), QString::fromStdString(m.image));
    m.image = "not a url at all";
    // Text without a usable file name is shown as it stands, not replaced by the "No og:image"
    // caption.
    EXPECT_EQ(Text::imageCaption(m), QStringLiteral("not a url at all"));
    EXPECT_FALSE(Text::usesSummaryLayout(m, false));
    EXPECT_FALSE(Text::usesSummaryLayout(m, true));
    // The small layout needs both: the large image card switched off and the second argument true.
    // With false it is never used, whatever the model says.
    m.largeImageCard = false;
    EXPECT_TRUE(Text::usesSummaryLayout(m, true));
    EXPECT_FALSE(Text::usesSummaryLayout(m, false));
    // Sixteen characters cover exactly the prefix "X card preview: ", so the test doesn't depend
    // on the title after it.
    EXPECT_EQ(Text::socialAccessibleLabel(m, true).left(16), QStringLiteral("X card preview: "));
}

}  // namespace
}  // namespace tinkerdesk
