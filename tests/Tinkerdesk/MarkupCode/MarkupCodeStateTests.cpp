/*
 * Checks the markup conversion state and the text helpers that turn its result into pane titles,
 * output text and a status line. The static compute function takes a text and a mode, runs the
 * converter for that mode and leaves the other half of the output at its empty value. The helpers
 * then pick the matching half by mode. The encoding is a display choice outside the inputs: an SVG
 * result holds both URIs, so changing it needs no new run, while changing the mode does.
 */
#include "Tinkerdesk/MarkupCode/MarkupCodeState.h"

#include <gtest/gtest.h>

#include "Tinkerdesk/LiveCompute/LiveCompute.h"

namespace tinkerdesk {
namespace {

static_assert(LiveTool<MarkupCodeState>, "the markup-to-code state is a live tool");

using Mode = MarkupCodeState::Mode;
namespace Text = MarkupCodeText;

constexpr const char* icon = "<svg viewBox=\"0 0 1 1\"><path d=\"M0 0\"/></svg>";
// Both attributes have other names in JSX, htmlFor and className, so an unconverted copy of the
// text is easy to tell from a converted one.
constexpr const char* label = "<label for=\"email\" class=\"field-label\">Email</label>";

TEST(MarkupCodeState, OnlyTheCurrentModesConverterRuns) {
    MarkupCodeState state;
    EXPECT_EQ(state.mode(), Mode::htmlToJSX);
    EXPECT_EQ(state.encoding(), SVGCSSEncoding::urlEncoded);
    EXPECT_EQ(state.output(), MarkupCodeOutput::empty());
    // Compares addresses: empty() must return a reference to one lasting object, not build a new
    // value for each call.
    EXPECT_EQ(&MarkupCodeOutput::empty(), &MarkupCodeOutput::empty()) << "built once and shared";

    const MarkupCodeOutput jsx = MarkupCodeState::compute({QString::fromUtf8(label), Mode::htmlToJSX});
    EXPECT_EQ(jsx.jsx, HTMLToJSX::convert(label));
    EXPECT_NE(jsx.jsx.output.find("htmlFor=\"email\""), std::string::npos) << jsx.jsx.output;
    // The half for the other mode must equal its converter's own empty outcome, so a reader can
    // tell that it was not run.
    EXPECT_EQ(jsx.svg, SVGCSSOutcome::empty());

    const MarkupCodeOutput svg = MarkupCodeState::compute({QString::fromUtf8(icon), Mode::svgToCSS});
    EXPECT_EQ(svg.svg, SVGToCSS::convert(icon));
    EXPECT_FALSE(svg.svg.urlEncodedURI.empty());
    EXPECT_EQ(svg.jsx, JSXOutcome::empty());

    // The same text in the other mode: the other outcome, nothing stale.
    const MarkupCodeOutput svgAsHTML = MarkupCodeState::compute({QString::fromUtf8(icon), Mode::htmlToJSX});
    EXPECT_EQ(svgAsHTML.svg, SVGCSSOutcome::empty());
    // An SVG is also markup, so the JSX converter accepts it and has something to show for it.
    EXPECT_FALSE(svgAsHTML.jsx.output.empty());
}

TEST(MarkupCodeState, TheEncodingIsNoInput) {
    MarkupCodeState state;
    state.setInput(QString::fromUtf8(icon));
    state.setMode(Mode::svgToCSS);
    // Taken after the text and the mode are set, so the encoding is all that differs at the first
    // comparison. The mode changes after that and has to make the inputs unequal.
    const MarkupCodeState::Inputs before = state.inputs();
    state.setEncoding(SVGCSSEncoding::base64);
    EXPECT_EQ(state.inputs(), before) << "choosing the other URI reruns nothing";
    state.setMode(Mode::htmlToJSX);
    EXPECT_NE(state.inputs(), before) << "switching the mode alone reruns the compute";
}

TEST(MarkupCodeState, RawValuesAreExact) {
    EXPECT_EQ(rawValue(Mode::htmlToJSX), "HTML \u2192 JSX");
    EXPECT_EQ(rawValue(Mode::svgToCSS), "SVG \u2192 CSS");
    // Goes there and back: each mode's title must lead to the same mode again.
    for (Mode mode : MarkupCodeState::allModes) EXPECT_EQ(markupCodeMode(rawValue(mode)), mode);
    // The title contains the arrow character U+2192, and the ASCII arrow is not accepted in its
    // place.
    EXPECT_FALSE(markupCodeMode("HTML -> JSX"));
}

TEST(MarkupCodeText, PanesFollowTheMode) {
    // One row per mode. JSX is coloured with the HTML language, and the encoding picker belongs to
    // the CSS output alone, as JSX has no URI to choose.
    const struct {
        Mode mode;
        const char* inputTitle;
        const char* inputLabel;
        SyntaxLanguage inputLanguage;
        const char* outputTitle;
        const char* outputLabel;
        SyntaxLanguage outputLanguage;
        bool picker;
    } cases[] = {
        {Mode::htmlToJSX, "HTML", "HTML input", SyntaxLanguage::html, "JSX", "JSX output", SyntaxLanguage::html, false},
        {Mode::svgToCSS, "SVG", "SVG input", SyntaxLanguage::xml, "CSS", "CSS output", SyntaxLanguage::css, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Text::inputTitle(c.mode), QString::fromUtf8(c.inputTitle));
        EXPECT_EQ(Text::inputAccessibleLabel(c.mode), QString::fromUtf8(c.inputLabel));
        EXPECT_EQ(Text::inputLanguage(c.mode), c.inputLanguage);
        EXPECT_EQ(Text::outputTitle(c.mode), QString::fromUtf8(c.outputTitle));
        EXPECT_EQ(Text::outputAccessibleLabel(c.mode), QString::fromUtf8(c.outputLabel));
        EXPECT_EQ(Text::outputLanguage(c.mode), c.outputLanguage);
        EXPECT_EQ(Text::showsEncodingPicker(c.mode), c.picker);
    }
    EXPECT_EQ(Text::encodingTitle(SVGCSSEncoding::urlEncoded), QStringLiteral("URL-encoded"));
    EXPECT_EQ(Text::encodingTitle(SVGCSSEncoding::base64), QStringLiteral("Base64"));
}

TEST(MarkupCodeText, TheOutputAndTheStatusLineByMode) {
    // A fixed locale keeps the digit grouping independent of the machine that runs the test.
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    const MarkupCodeOutput svg = MarkupCodeState::compute({QString::fromUtf8(icon), Mode::svgToCSS});
    // The base64 text is spelled out by hand to pin the CSS around the URI, while the URL-encoded
    // one is compared with the outcome's own css().
    EXPECT_EQ(Text::outputText(svg, Mode::svgToCSS, SVGCSSEncoding::base64).toStdString(),
              "background-image: url(\"" + svg.svg.base64URI + "\");");
    EXPECT_EQ(Text::outputText(svg, Mode::svgToCSS, SVGCSSEncoding::urlEncoded).toStdString(),
              svg.svg.css(SVGCSSEncoding::urlEncoded));
    // Both sizes, whichever URI is shown.
    const StatusLineValues sizes = Text::statusValues(svg, Mode::svgToCSS, english);
    // The expected text inserts the sizes without digit grouping, which matches because both sizes
    // of this small icon have fewer than four digits.
    EXPECT_EQ(sizes.ok, QStringLiteral("URL-encoded %1 bytes \u00B7 Base64 %2 bytes")
                            .arg(svg.svg.bytes(SVGCSSEncoding::urlEncoded))
                            .arg(svg.svg.bytes(SVGCSSEncoding::base64)));
    EXPECT_FALSE(sizes.error);
    EXPECT_FALSE(sizes.trailing);

    // Sizes over a thousand are grouped as the locale groups them.
    const std::string path = "<svg viewBox=\"0 0 9 9\"><path d=\"" + std::string(1200, '1') + "\"/></svg>";
    const MarkupCodeOutput large = MarkupCodeState::compute({QString::fromStdString(path), Mode::svgToCSS});
    // The 1,200 digits of the path push the size past 1,000, where grouping begins. The two checks
    // below also need it to stay under 2,000, since they expect a leading 1 followed by a comma in
    // English and a dot in German.
    ASSERT_GT(large.svg.bytes(SVGCSSEncoding::urlEncoded), 1000);
    const QString grouped = *Text::statusValues(large, Mode::svgToCSS, english).ok;
    EXPECT_TRUE(grouped.startsWith(QStringLiteral("URL-encoded 1,"))) << grouped.toStdString();
    const QString german = *Text::statusValues(large, Mode::svgToCSS, QLocale(QLocale::German, QLocale::Germany)).ok;
    EXPECT_TRUE(german.startsWith(QStringLiteral("URL-encoded 1."))) << german.toStdString();

    // A rejected SVG: its located error, no success text, no CSS.
    const MarkupCodeOutput rejected = MarkupCodeState::compute({QStringLiteral("hello"), Mode::svgToCSS});
    const StatusLineValues failed = Text::statusValues(rejected, Mode::svgToCSS, english);
    EXPECT_FALSE(failed.ok);
    ASSERT_TRUE(failed.error);
    EXPECT_EQ(failed.error->message, "No <svg> element found");
    // The editor gets the same error as the status line, straight from the SVG outcome.
    EXPECT_EQ(Text::inputError(rejected, Mode::svgToCSS), rejected.svg.error);
    EXPECT_TRUE(Text::outputText(rejected, Mode::svgToCSS, SVGCSSEncoding::urlEncoded).isEmpty());

    // JSX with elements closed for the user: success and the warning together.
    const MarkupCodeOutput closed = MarkupCodeState::compute({QStringLiteral("<div><p>Hi"), Mode::htmlToJSX});
    // Stops here if no warning was made, because the trailing text below dereferences it.
    ASSERT_TRUE(closed.jsx.warning);
    const StatusLineValues warned = Text::statusValues(closed, Mode::htmlToJSX, english);
    EXPECT_EQ(warned.ok, QStringLiteral("Converted to JSX"));
    EXPECT_EQ(warned.trailing, QString::fromStdString(*closed.jsx.warning));
    // Base64 is passed on purpose: in JSX mode the encoding has no effect on the output.
    EXPECT_EQ(Text::outputText(closed, Mode::htmlToJSX, SVGCSSEncoding::base64).toStdString(), closed.jsx.output);

    // Empty input in either mode: no success text.
    for (Mode mode : MarkupCodeState::allModes) {
        const MarkupCodeOutput empty = MarkupCodeState::compute({QString(), mode});
        // Equal to a default value means no success text, no error and no trailing text. Empty SVG
        // input is thus not reported as a missing svg element, unlike the text "hello" above.
        EXPECT_EQ(Text::statusValues(empty, mode, english), StatusLineValues{}) << rawValue(mode);
    }
}

}  // namespace
}  // namespace tinkerdesk
