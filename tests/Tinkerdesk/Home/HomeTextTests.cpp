// The home grid's words in tables: the cards' subtitles, tooltips and
// accessibility texts with and without a match, a shortcut and the badge;
// the pin's texts; the clipboard marker's tooltip and dot at their edges;
// the section headers and the empty states.

#include <gtest/gtest.h>

#include <limits>
#include <optional>

#include "Tinkerdesk/Home/HomeCardStyling.h"
#include "Tinkerdesk/Home/HomeText.h"
#include "Tinkerdesk/Foundation/ShellSymbols.h"

namespace tinkerdesk {
namespace {

QString u8(const char* text) { return QString::fromUtf8(text); }

// A JWT seen with a sure and a JSON document with a faint confidence.
Detection jwtMatch() { return {DetectionKind::jwt, Tool::jwt, 0.95, "Three dot-separated Base64URL parts", "a.b.c"}; }
Detection jsonMatch() { return {DetectionKind::json, Tool::json, 0.5, "Starts with {", "{}"}; }

TEST(HomeText, CardTextsFollowTheMatchTheSectionAndTheShortcut) {
    const struct {
        Tool tool;
        std::optional<Detection> match;
        bool showsReason;
        bool isNew;
        const char* subtitle;
        const char* toolTip;
        const char* label;
        const char* hint;
    } cases[] = {
        // Shortcut 4, no match: the subtitle, the key in both texts.
        {Tool::jwt, std::nullopt, false, false, "Inspect JSON Web Token header and claims",
         "Inspect JSON Web Token header and claims (Ctrl+4)", "JWT Decoder",
         "Inspect JSON Web Token header and claims. Ctrl+4"},
        // In the clipboard section: the reason replaces the subtitle.
        {Tool::jwt, jwtMatch(), true, false, "Three dot-separated Base64URL parts",
         "Matches the clipboard: Three dot-separated Base64URL parts (Ctrl+4)",
         "JWT Decoder, matches clipboard (strong match: JWT)", "Three dot-separated Base64URL parts. Ctrl+4"},
        // The same tool in its category: its subtitle, yet the clipboard tooltip.
        {Tool::jwt, jwtMatch(), false, false, "Inspect JSON Web Token header and claims",
         "Matches the clipboard: Three dot-separated Base64URL parts (Ctrl+4)",
         "JWT Decoder, matches clipboard (strong match: JWT)", "Inspect JSON Web Token header and claims. Ctrl+4"},
        // New and matching: the clipboard part first, ", new" last.
        {Tool::json, jsonMatch(), true, true, "Starts with {", "Matches the clipboard: Starts with { (Ctrl+1)",
         "JSON Formatter, matches clipboard (possible match: JSON), new", "Starts with {. Ctrl+1"},
        // No shortcut: neither text carries a key.
        {Tool::yaml, std::nullopt, false, true, "Convert between YAML and JSON", "Convert between YAML and JSON",
         "YAML \u2194 JSON, new", "Convert between YAML and JSON"},
        // Shows reasons but has no match: the subtitle.
        {Tool::yaml, std::nullopt, true, false, "Convert between YAML and JSON", "Convert between YAML and JSON",
         "YAML \u2194 JSON", "Convert between YAML and JSON"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(HomeText::cardSubtitle(c.tool, c.match, c.showsReason), u8(c.subtitle));
        EXPECT_EQ(HomeText::cardToolTip(c.tool, c.match), u8(c.toolTip));
        EXPECT_EQ(HomeText::cardAccessibilityLabel(c.tool, c.match, c.isNew), u8(c.label));
        EXPECT_EQ(HomeText::cardAccessibilityHint(c.tool, c.match, c.showsReason), u8(c.hint));
    }
}

TEST(HomeText, PinTexts) {
    EXPECT_EQ(HomeText::pinAction(true), u8("Unpin"));
    EXPECT_EQ(HomeText::pinAction(false), u8("Pin to Top"));
    EXPECT_EQ(HomeText::pinAccessibilityLabel(Tool::jwt, true), u8("Unpin JWT Decoder"));
    EXPECT_EQ(HomeText::pinAccessibilityLabel(Tool::jwt, false), u8("Pin JWT Decoder to top"));
}

TEST(HomeText, MarkerPercentIsCutNotRoundedAndTheDotFollowsTheConfidence) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        double confidence;
        int percent;
        double dot;
    } cases[] = {
        {1.0, 100, 1.0}, {0.999, 99, 1.0}, {0.85, 85, 1.0},  {0.849, 84, 0.55}, {0.6, 60, 0.55},
        {0.59, 59, 0.25}, {0.29, 29, 0.25}, {0.05, 5, 0.25}, {0, 0, 0.25},      {-0.3, 0, 0.25},
        {1.7, 100, 1.0},  {nan, 0, 0.25},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(HomeText::confidencePercent(c.confidence), c.percent) << c.confidence;
        EXPECT_DOUBLE_EQ(HomeText::markerDotOpacity(c.confidence), c.dot) << c.confidence;
    }
    Detection match = jwtMatch();
    match.confidence = 0.999;
    EXPECT_EQ(ClipboardMarker{match}.toolTip(),
              u8("Matches the clipboard: Three dot-separated Base64URL parts \u2014 99% confident"));
}

TEST(HomeText, SectionHeaders) {
    const struct {
        HomeGrid::Section section;
        const char* detail;
        const char* symbol;
    } cases[] = {
        {{"clipboard", "Clipboard", {Tool::jwt, Tool::json}}, "Matches your clipboard", "doc.on.clipboard"},
        {{"pinned", "Pinned", {Tool::yaml}}, "1", "pin"},
        {{"results", "Results", {Tool::jwt, Tool::json, Tool::yaml}}, "3", "magnifyingglass"},
        {{"Elsewhere", "Elsewhere", {Tool::json}}, "1", "square.grid.2x2"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(HomeText::sectionDetail(c.section), u8(c.detail)) << c.section.id;
        EXPECT_EQ(HomeText::sectionSymbol(c.section.id), u8(c.symbol)) << c.section.id;
    }
    // A category's section wears the category's own symbol, as the sidebar does.
    EXPECT_EQ(HomeText::sectionDetail({"Automate", "Automate", {Tool::json, Tool::yaml}}), u8("2"));
    EXPECT_EQ(HomeText::sectionSymbol("Automate"), ShellSymbols::forCategory(ToolCategory::automate));
    EXPECT_EQ(HomeText::sectionSymbol("Time & Numbers"), ShellSymbols::forCategory(ToolCategory::numbers));
}

TEST(HomeText, CountAndNoResults) {
    EXPECT_EQ(HomeText::toolCount(122), u8("122 tools, all on this computer"));
    EXPECT_EQ(HomeText::toolCount(0), u8("0 tools, all on this computer"));
    // Exactly as typed, spaces and markup included.
    EXPECT_EQ(HomeText::noResults(u8(" <b>zz ")), u8("No tools match \u201C <b>zz \u201D"));
    // A huge paste is quoted only as far as the search reads it.
    const QString huge(100000, QLatin1Char('q'));
    EXPECT_EQ(HomeText::noResults(huge), u8("No tools match \u201C") + QString(200, QLatin1Char('q')) +
                                             u8("\u2026\u201D"));
    // Never half a surrogate pair at the cut.
    const QString emoji = QString(199, QLatin1Char('q')) + u8("\U0001F600") + u8("tail");
    EXPECT_EQ(HomeText::noResults(emoji), u8("No tools match \u201C") + QString(199, QLatin1Char('q')) +
                                              u8("\u2026\u201D"));
}

TEST(CardHoverLift, LiftsOnlyWhenHoveredWithoutReducedMotion) {
    EXPECT_DOUBLE_EQ((CardHoverLift{true, false}.targetScale()), 1.02);
    EXPECT_DOUBLE_EQ((CardHoverLift{true, true}.targetScale()), 1.0);
    EXPECT_DOUBLE_EQ((CardHoverLift{false, false}.targetScale()), 1.0);
    EXPECT_EQ((CardHoverLift{true, false}.curve().kind()), vantrell::SoftMotionCurve::Kind::spring);
    EXPECT_EQ((CardHoverLift{true, true}.curve().kind()), vantrell::SoftMotionCurve::Kind::easeInOut);
    EXPECT_DOUBLE_EQ(HomeCardButtonStyle::opacity(true), 0.7);
    EXPECT_DOUBLE_EQ(HomeCardButtonStyle::opacity(false), 1.0);
}

}  // namespace
}  // namespace tinkerdesk
