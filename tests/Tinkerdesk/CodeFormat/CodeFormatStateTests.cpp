// The SQL, XML and web formatter states' computes and the words of their
// screens, without widgets.

#include "Tinkerdesk/CodeFormat/CodeFormatStates.h"

#include <gtest/gtest.h>

#include <string>

#include "Tinkerdesk/CodeFormat/CodeFormatText.h"
#include "Tinkerdesk/CodeFormat/WebToolView.h"
#include "Tinkerdesk/LiveCompute/LiveCompute.h"
#include "TinkerdeskKit/JSON/ToolLimits.h"

namespace tinkerdesk {
namespace {

// Calls each state's static compute with a plain Inputs value, so a result is there when the call
// returns and no screen or settling is involved. The asserts stop the build if a state no longer
// satisfies LiveTool. The first tests compare the inputs a state reports before and after its
// setters; the compute tests follow, with the size limit and error positions; the last ones hand
// outcomes to CodeFormatText and check the words made of them. Errors are asserted to exist before
// their position is read, since they are optional.
static_assert(LiveTool<SQLState>, "the SQL state is a live tool");
static_assert(LiveTool<XMLState>, "the XML state is a live tool");
static_assert(LiveTool<WebState>, "the web state is a live tool");

QString q(const char* text) { return QString::fromUtf8(text); }

// Builds the expected message by giving the limit check an ASCII text of that many bytes, so the
// tests follow its wording instead of repeating it. A text within the limit yields no message.
std::optional<std::string> sizeMessage(std::size_t bytes) {
    return ToolLimits::tooLargeMessage(std::string(bytes, 'a'), ToolLimits::liveInputBytes);
}

TEST(CodeFormatStates, NewStatesStartAtTheirDefaults) {
    SQLState sql;
    // The values in order are the text, minify, the indent and the keyword case. XML ends with
    // keepComments instead, and the web state has its optional language in second place.
    EXPECT_EQ(sql.inputs(), (SQLState::Inputs{QString(), false, 2, SQLKeywordCase::upper}));
    EXPECT_EQ(sql.output(), LocatedOutcome::empty());
    XMLState xml;
    EXPECT_EQ(xml.inputs(), (XMLState::Inputs{QString(), false, 2, true}));
    WebState web;
    EXPECT_EQ(web.inputs(), (WebState::Inputs{QString(), std::nullopt, false, 2}));
    // The output's language is not optional, so it needs a value even before any text was read.
    EXPECT_EQ(web.output().language, WebLanguage::html) << "HTML before the first run";
    EXPECT_EQ(web.output().outcome, LocatedOutcome::empty());
}

TEST(CodeFormatStates, OptionsThatTheModeIgnoresStillStartARun) {
    // Minifying ignores the indent and the keyword case, formatting ignores
    // comments; each is part of the inputs all the same.
    SQLState sql;
    sql.setMinify(true);
    SQLState::Inputs before = sql.inputs();
    sql.setIndent(4);
    EXPECT_NE(sql.inputs(), before);
    // Taken again after the indent changed; compared with the first copy, the next expectation
    // would hold even if the keyword case were missing from the inputs.
    before = sql.inputs();
    sql.setKeywordCase(SQLKeywordCase::lower);
    EXPECT_NE(sql.inputs(), before);

    XMLState xml;
    const XMLState::Inputs formatting = xml.inputs();
    xml.setKeepComments(false);
    EXPECT_NE(xml.inputs(), formatting);

    WebState web;
    web.setMinify(true);
    const WebState::Inputs minifying = web.inputs();
    web.setIndent(0);
    EXPECT_NE(web.inputs(), minifying);

    int changes = 0;
    // Connected after the indent was set to 0, so the counter sees only the two calls that repeat
    // a value already held.
    QObject::connect(&web, &WebState::changed, [&] { ++changes; });
    web.setIndent(0);
    web.setLanguage(std::nullopt);
    EXPECT_EQ(changes, 0) << "the value it has already announces nothing";
}

TEST(SQLState, FormatsMinifiesAndReportsErrorsAtTheirPlace) {
    const LocatedOutcome formatted =
        SQLState::compute({q("select id, name from users where active = 1"), false, 2, SQLKeywordCase::upper});
    EXPECT_FALSE(formatted.error);
    // rfind with position 0 can match only at the very start, so this asks whether the output
    // begins with SELECT.
    EXPECT_EQ(formatted.output.rfind("SELECT", 0), 0u) << formatted.output;
    EXPECT_NE(formatted.output.find('\n'), std::string::npos) << "clauses start lines";

    const LocatedOutcome lower =
        SQLState::compute({q("SELECT id FROM users"), false, 4, SQLKeywordCase::lower});
    EXPECT_EQ(lower.output.rfind("select", 0), 0u) << lower.output;

    // The line comment has to go when lines are joined: left in, it would swallow the WHERE clause
    // that then follows on the same line. The spaces around "=" go as well.
    const LocatedOutcome minified =
        SQLState::compute({q("SELECT id\n  FROM users -- all of them\n WHERE id = 1"), true, 2, SQLKeywordCase::upper});
    EXPECT_EQ(minified.output, "SELECT id FROM users WHERE id=1");

    const LocatedOutcome broken =
        SQLState::compute({q("SELECT 1;\nSELECT 'open"), false, 2, SQLKeywordCase::upper});
    ASSERT_TRUE(broken.error);
    EXPECT_EQ(broken.error->line, 2);
    EXPECT_GT(broken.error->column, 1);
}

TEST(SQLState, TheLiveBoundGivesTheSizeMessageAtTheStart) {
    for (bool minify : {false, true}) {
        // The text is ASCII, so its length as a QString equals its count of UTF-8 bytes, which is
        // what the limit is measured in.
        const QString atLimit(ToolLimits::liveInputBytes, QLatin1Char('a'));
        const LocatedOutcome fits = SQLState::compute({atLimit, minify, 2, SQLKeywordCase::upper});
        EXPECT_FALSE(fits.output.empty()) << "exactly 2,000,000 bytes are formatted";
        // A long run of one letter need not be valid SQL, so an error is allowed here, as long as
        // it is not the size message.
        if (fits.error) {
            EXPECT_NE(fits.error->message, sizeMessage(ToolLimits::liveInputBytes + 1));
        }

        const LocatedOutcome over = SQLState::compute({atLimit + QLatin1Char('a'), minify, 2, SQLKeywordCase::upper});
        EXPECT_TRUE(over.output.empty());
        ASSERT_TRUE(over.error);
        EXPECT_EQ(over.error->message, sizeMessage(ToolLimits::liveInputBytes + 1));
        EXPECT_EQ(over.error->line, 1);
        EXPECT_EQ(over.error->column, 1);
    }
}

TEST(XMLState, FormatsMinifiesAndMarksMalformedMarkup) {
    // An indent of 0 stands for a tab, as the second row shows. The last two rows minify the same
    // text and differ only in keepComments.
    const struct {
        const char* what;
        const char* input;
        bool minify;
        int indent;
        bool keepComments;
        const char* expected;
    } cases[] = {
        {"two spaces", "<a><b>x</b></a>", false, 2, true, "<a>\n  <b>x</b>\n</a>"},
        {"a tab", "<a><b>x</b></a>", false, 0, true, "<a>\n\t<b>x</b>\n</a>"},
        {"comments kept", "<a>\n  <!-- c -->\n  <b>x</b>\n</a>", true, 2, true, "<a><!-- c --><b>x</b></a>"},
        {"comments dropped", "<a>\n  <!-- c -->\n  <b>x</b>\n</a>", true, 2, false, "<a><b>x</b></a>"},
    };
    for (const auto& c : cases) {
        const LocatedOutcome outcome = XMLState::compute({q(c.input), c.minify, c.indent, c.keepComments});
        EXPECT_EQ(outcome.output, c.expected) << c.what;
        EXPECT_FALSE(outcome.error) << c.what;
    }
    // A mismatched closing tag has to be found in both modes, so minifying cannot be a mere
    // removal of blanks.
    for (bool minify : {false, true}) {
        const LocatedOutcome broken = XMLState::compute({q("<a>\n  <b>x</c>\n</a>"), minify, 2, true});
        ASSERT_TRUE(broken.error) << minify;
        EXPECT_EQ(broken.error->line, 2) << minify;
    }
}

TEST(XMLState, MinifyingKeepsToTheLiveBoundAsFormattingDoes) {
    // A document of 2,000,001 bytes: the formatter refuses it with the size
    // message, and so does the minifier, whose engine has no bound.
    const QString open = QStringLiteral("<a>");
    const QString close = QStringLiteral("</a>");
    // The tags take 3 + 4 bytes, so the body gets 2,000,001 - 7 = 1,999,994 letters and the
    // document is exactly one byte too long.
    const QString body(ToolLimits::liveInputBytes + 1 - open.size() - close.size(), QLatin1Char('x'));
    const QString over = open + body + close;
    for (bool minify : {false, true}) {
        const LocatedOutcome outcome = XMLState::compute({over, minify, 2, true});
        EXPECT_TRUE(outcome.output.empty()) << minify;
        ASSERT_TRUE(outcome.error) << minify;
        EXPECT_EQ(outcome.error->message, sizeMessage(ToolLimits::liveInputBytes + 1)) << minify;
        EXPECT_EQ(outcome.error->line, 1);
        EXPECT_EQ(outcome.error->column, 1);
    }
    // One letter less makes exactly 2,000,000 bytes. There is nothing to strip in this document,
    // so the minified text must come out at the same size.
    const QString atLimit = open + body.left(body.size() - 1) + close;
    const LocatedOutcome fits = XMLState::compute({atLimit, true, 2, true});
    EXPECT_EQ(fits.output.size(), static_cast<std::size_t>(ToolLimits::liveInputBytes));
    EXPECT_FALSE(fits.error);
    // Blank input counts as no input: it gives the empty outcome, not an error about a missing
    // root element.
    EXPECT_EQ(XMLState::compute({QStringLiteral("  \n"), true, 2, true}), LocatedOutcome::empty());
}

TEST(WebState, ReportsTheLanguageItUsed) {
    // The last row runs a CSS text as JavaScript: a chosen language is not corrected by detection,
    // and the output reports the choice.
    const struct {
        const char* what;
        const char* input;
        std::optional<WebLanguage> chosen;
        WebLanguage used;
    } cases[] = {
        {"CSS detected", "body { color: red; }", std::nullopt, WebLanguage::css},
        {"JavaScript detected", "const x = () => 1;", std::nullopt, WebLanguage::javascript},
        {"HTML detected", "<p>Hi</p>", std::nullopt, WebLanguage::html},
        {"nothing detected is HTML", "just words", std::nullopt, WebLanguage::html},
        {"a chosen language whatever the text", "body { color: red; }", WebLanguage::javascript,
         WebLanguage::javascript},
    };
    for (const auto& c : cases) {
        // Run in both modes, because detection must not depend on whether the text is then
        // beautified or minified.
        for (bool minify : {false, true}) {
            const WebOutput output = WebState::compute({q(c.input), c.chosen, minify, 2});
            EXPECT_EQ(output.language, c.used) << c.what;
            EXPECT_FALSE(output.outcome.error) << c.what;
        }
    }
    const WebOutput css = WebState::compute({q("a{color:red}"), std::nullopt, false, 4});
    EXPECT_EQ(css.outcome.output, "a {\n    color: red;\n}");
    const WebOutput minified = WebState::compute({q("a {\n  color: red;\n}\n"), WebLanguage::css, true, 2});
    EXPECT_EQ(minified.outcome.output, "a{color:red}");
    const WebOutput broken = WebState::compute({q("const s = 'open\n"), WebLanguage::javascript, false, 2});
    ASSERT_TRUE(broken.outcome.error);
    EXPECT_EQ(broken.outcome.error->line, 1);
}

// The status line compares the output with the input the run read: the run
// counts that input's UTF-8 bytes, so the screen never walks a pasted
// document to count them.
TEST(WebState, TheRunCountsItsInputsUTF8Bytes) {
    // The last two rows separate bytes from characters: the two accented letters take 2 bytes
    // each, so 22 characters make 24 bytes, and the surrogate pair is 2 QString units but 4 bytes,
    // giving 3 + 4 + 4 = 11.
    const struct {
        const char* what;
        QString input;
        std::size_t bytes;
    } cases[] = {
        {"empty", QString(), 0},
        {"ASCII", q("a{color:red}"), 12},
        {"two-byte characters", q("p::after{content:'\u00e9\u00e9'}"), 24},
        {"a pair of surrogates", QString::fromUtf8("<p>\xF0\x9F\x98\x80</p>"), 11},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WebState::compute({c.input, std::nullopt, false, 2}).inputBytes, c.bytes) << c.what;
}

TEST(CodeFormatText, LineCountsAndTheSQLSummary) {
    // Counts lines that hold something, not line breaks: "a\nb\n\nc" has four lines, one of them
    // empty, and gives 3, while a final break adds nothing.
    const struct {
        const char* text;
        std::size_t lines;
    } cases[] = {{"", 0}, {"x", 1}, {"\n\n", 0}, {"a\nb\n\nc", 3}, {"a\n", 1}, {"\na", 1}};
    for (const auto& c : cases) EXPECT_EQ(CodeFormatText::nonEmptyLineCount(c.text), c.lines) << c.text;
    EXPECT_EQ(CodeFormatText::sqlSuccess(LocatedOutcome{"SELECT 1"}), q("1 lines"));
    EXPECT_EQ(CodeFormatText::sqlSuccess(LocatedOutcome{"SELECT\n  a\n\nFROM t"}), q("3 lines"));
    // An empty outcome gives no summary at all, so the status line does not report zero lines
    // before anything was typed.
    EXPECT_EQ(CodeFormatText::sqlSuccess(LocatedOutcome::empty()), std::nullopt);

    // Column 9 is the place of the bracket in "SELECT 1)", counted from 1.
    const SourceError error{"Unmatched \u201C)\u201D", 1, 9};
    // The outcome carries both an output and an error, as a run can return them together; the
    // content made of it has to show the error.
    const StatusLineValues status = CodeFormatText::sqlStatus(LocatedOutcome{"SELECT 1)", error});
    EXPECT_EQ(status.error, error);
    EXPECT_EQ(status.trailing, q("strings, comments & quoted names kept verbatim"));
    EXPECT_EQ(statusLineContent(status).kind, StatusLineContent::Kind::locatedError) << "the error wins";
    EXPECT_EQ(CodeFormatText::sqlOutputTitle(true), q("Minified"));
    EXPECT_EQ(CodeFormatText::sqlOutputLabel(false), q("Formatted SQL"));
}

TEST(CodeFormatText, TheXMLSummaryAndItsCaption) {
    EXPECT_EQ(CodeFormatText::xmlTrailing(),
              q("validated by libxml2 \u00B7 external entities off \u00B7 depth \u2264 256"));
    EXPECT_EQ(CodeFormatText::xmlSuccess(LocatedOutcome{"<a/>"}), q("Well-formed"));
    // Having an output is not enough for "Well-formed": an error beside it withholds the word.
    EXPECT_EQ(CodeFormatText::xmlSuccess(LocatedOutcome{"<a>", SourceError{"broken", 1, 4}}), std::nullopt);
    EXPECT_EQ(CodeFormatText::xmlSuccess(LocatedOutcome::empty()), std::nullopt);
    const StatusLineValues broken = CodeFormatText::xmlStatus(LocatedOutcome{"", SourceError{"broken", 2, 3}});
    EXPECT_EQ(broken.ok, std::nullopt);
    EXPECT_EQ(broken.trailing, CodeFormatText::xmlTrailing()) << "the caption stays with an error";
    EXPECT_EQ(CodeFormatText::xmlOutputLabel(true), q("Minified XML"));
}

TEST(CodeFormatText, TheWebSizeComparison) {
    // Units are decimal: 2048 bytes show as 2 KB. The percentage comes from the byte counts and
    // not from the rounded sizes, so 1000 to 1500 is 150% although it reads 1 KB to 2 KB. An input
    // of 0 gives an empty text, since no ratio exists.
    const struct {
        std::size_t in;
        std::size_t out;
        const char* expected;
    } cases[] = {
        {0, 0, ""},
        {2048, 1024, "2 KB \u2192 1 KB (50%)"},
        {3, 0, "3 bytes \u2192 0 bytes (0%)"},
        {8, 1, "8 bytes \u2192 1 byte (13%)"},         // 12.5 rounds away from zero
        {200, 1, "200 bytes \u2192 1 byte (1%)"},       // 0.5 too
        {1000, 1500, "1 KB \u2192 2 KB (150%)"},
        {1'500'000, 1'000'000, "1.5 MB \u2192 1 MB (67%)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CodeFormatText::sizeComparison(c.in, c.out).toStdString(), std::string(c.expected)) << c.in;

    const WebOutput js{LocatedOutcome{"a()"}, WebLanguage::javascript};
    // The note about newlines needs both JavaScript and minifying; the next two calls each take
    // one of the conditions away.
    EXPECT_EQ(CodeFormatText::webStatus(js, 6, true).trailing, q("newlines kept where ASI needs them"));
    EXPECT_EQ(CodeFormatText::webStatus(js, 6, false).trailing, std::nullopt);
    EXPECT_EQ(CodeFormatText::webStatus(WebOutput{LocatedOutcome{"<p>"}, WebLanguage::html}, 6, true).trailing,
              std::nullopt);
    EXPECT_EQ(CodeFormatText::webStatus(js, 6, true).ok, q("6 bytes \u2192 3 bytes (50%)"));
    // For an empty input the value is absent, not the empty text that sizeComparison returns for
    // it.
    EXPECT_EQ(CodeFormatText::webStatus(WebOutput{}, 0, false).ok, std::nullopt) << "an empty input says nothing";
}

TEST(CodeFormatText, TheWebLanguagesAndTheirPill) {
    const struct {
        WebLanguage language;
        const char* name;
        SyntaxLanguage highlight;
    } cases[] = {{WebLanguage::html, "HTML", SyntaxLanguage::html},
                 {WebLanguage::css, "CSS", SyntaxLanguage::css},
                 {WebLanguage::javascript, "JavaScript", SyntaxLanguage::javascript}};
    for (const auto& c : cases) {
        EXPECT_EQ(CodeFormatText::languageName(c.language), q(c.name));
        EXPECT_EQ(CodeFormatText::highlight(c.language), c.highlight);
        // The picker: "Auto", a divider, then the languages in this order.
        const int row = WebToolView::languageRow(c.language);
        // There are two levels of optional: the outer one says whether the row chooses anything,
        // the inner one whether that choice is a language or "Auto".
        EXPECT_EQ(WebToolView::languageAtRow(row), std::optional<std::optional<WebLanguage>>(c.language));
    }
    EXPECT_EQ(WebToolView::languageRow(std::nullopt), 0);
    // Row 0 is "Auto" and row 1 the divider, so the first language is at 2.
    EXPECT_EQ(WebToolView::languageRow(WebLanguage::html), 2);
    EXPECT_EQ(WebToolView::languageAtRow(1), std::nullopt) << "the divider chooses nothing";
    // An outer value holding an empty inner one: "Auto" is a real choice, unlike the divider,
    // whose outer optional is empty.
    EXPECT_EQ(WebToolView::languageAtRow(0), std::optional<std::optional<WebLanguage>>(std::optional<WebLanguage>()));

    // The pill needs both conditions: no chosen language, and false as the second argument. Each
    // of the next two calls breaks one of them.
    EXPECT_TRUE(CodeFormatText::showsDetectionPill(std::nullopt, false));
    EXPECT_FALSE(CodeFormatText::showsDetectionPill(std::nullopt, true));
    EXPECT_FALSE(CodeFormatText::showsDetectionPill(WebLanguage::css, false));
    EXPECT_EQ(CodeFormatText::webOutputTitle(false), q("Beautified"));
    // The tab's value 0 is the third of the general choices but is missing from the SQL ones, and
    // a missing value gives -1 rather than a nearby row.
    EXPECT_EQ(CodeFormatText::choiceIndex(CodeFormatText::indentChoices, 0), 2);
    EXPECT_EQ(CodeFormatText::choiceIndex(CodeFormatText::sqlIndentChoices, 0), -1);
}

}  // namespace
}  // namespace tinkerdesk
