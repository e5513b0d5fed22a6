/*
 * Checks CSSUnitsConverter: reading one length, converting it between units, and rewriting the px
 * lengths of a stylesheet to rem. A CSSUnitContext supplies the font sizes and viewport that
 * relative units depend on; an empty one means 16px fonts and a 1440 by 900 viewport. Results
 * arrive as an Expected, which valueOf and errorOf open up, and messages are compared exactly.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TinkerdeskKit/CSS/CSSUnitsConverter.h"

namespace tinkerdesk {
namespace {

template <class T>
std::string errorOf(const Expected<T, WebPackError>& result) {
    return result ? "(no error)" : result.error().message;
}

std::string lengthError(std::string_view text) { return errorOf(CSSUnitsConverter::parseLength(text)); }

// The value of a result; a failure fails the test.
template <class T>
T valueOf(Expected<T, WebPackError> result) {
    EXPECT_TRUE(result) << errorOf(result);
    return result ? *std::move(result) : T{};
}

TEST(CSSUnits, TableOfUnits) {
    EXPECT_EQ(cssUnitTable.size(), 13u);
    // Lookup goes by the CSS text, not the enumerator name, so "in" is the unit and "inch" finds
    // nothing.
    EXPECT_EQ(rawValue(CSSUnit::inch), "in");
    EXPECT_EQ(title(CSSUnit::percent), "% (of parent font)");
    EXPECT_EQ(cssUnitFromRawValue("inch"), std::nullopt);
    EXPECT_EQ(cssUnitFromRawValue("%"), CSSUnit::percent);
    EXPECT_EQ(CSSUnitsConverter::pixelsPer(CSSUnit::cm, {}), 96 / 2.54);
}

TEST(CSSUnitsParseLength, ReadsNumberAndUnit) {
    // Units ignore case, a bare number is px, and spaces are dropped even inside the number, so "
    // 1 2 px " reads as 12px. An "e" belongs to the number only when an exponent follows it: 1e3px
    // is 1000px, but .5em is half an em.
    const std::pair<std::string, CSSLength> cases[] = {
        {"1.5REM", {1.5, CSSUnit::rem}}, {"24", {24, CSSUnit::px}},     {" 1 2 px ", {12, CSSUnit::px}},
        {".5em", {0.5, CSSUnit::em}},    {"1e3px", {1000, CSSUnit::px}}, {"-2vw", {-2, CSSUnit::vw}},
        {"50%", {50, CSSUnit::percent}}, {"3in", {3, CSSUnit::inch}},   {"+1.vmax", {1, CSSUnit::vmax}},
    };
    for (const auto& [text, length] : cases) EXPECT_EQ(valueOf(CSSUnitsConverter::parseLength(text)), length) << text;
}

TEST(CSSUnitsParseLength, Messages) {
    const std::pair<std::string, std::string> cases[] = {
        {"abc", "\u201Cabc\u201D doesn't start with a number."},
        {" A b ", "\u201CA b\u201D doesn't start with a number."},
        {"12inch",
         "Unknown unit \u201Cinch\u201D \u2014 use px, rem, em, pt, pc, in, cm, mm, vw, vh, vmin, vmax, %."},
        {"12px;", "Unknown unit \u201Cpx;\u201D \u2014 use px, rem, em, pt, pc, in, cm, mm, vw, vh, vmin, vmax, %."},
        {"", "Enter a length such as 24px or 1.5rem."},
        {"   ", "Enter a length such as 24px or 1.5rem."},
        {"1e400px", "\u201C1e400\u201D is out of range."},
    };
    for (const auto& [text, message] : cases) EXPECT_EQ(lengthError(text), message) << text;
}

TEST(CSSUnitsConvert, ContextAndValidation) {
    CSSUnitContext c;
    EXPECT_EQ(valueOf(CSSUnitsConverter::convert(24, CSSUnit::px, CSSUnit::rem, c)), 1.5);
    EXPECT_NEAR(valueOf(CSSUnitsConverter::convert(1, CSSUnit::inch, CSSUnit::cm, c)), 2.54, 1e-12);
    // Percentages resolve against the parent font size, so 50% of 20 is 10px.
    c.parentFontSize = 20;
    EXPECT_EQ(valueOf(CSSUnitsConverter::convert(50, CSSUnit::percent, CSSUnit::px, c)), 10);
    EXPECT_NEAR(valueOf(CSSUnitsConverter::convert(10, CSSUnit::vw, CSSUnit::px, {})), 144, 1e-12);
    EXPECT_NEAR(valueOf(CSSUnitsConverter::convert(1, CSSUnit::vmin, CSSUnit::px, {})), 9, 1e-12);
    // The fields are root size, parent size, width and height. Going from px to px needs none of
    // them, yet the context is checked all the same. NaN needs care in that check, because it also
    // compares false with "<= 0".
    const std::pair<CSSUnitContext, std::string> invalid[] = {
        {{0, 16, 1440, 900}, "Root font size must be greater than 0."},
        {{16, -1, 1440, 900}, "Parent font size must be greater than 0."},
        {{16, 16, INFINITY, 900}, "Viewport width must be greater than 0."},
        {{16, 16, 1440, std::nan("")}, "Viewport height must be greater than 0."},
    };
    for (const auto& [context, message] : invalid) {
        EXPECT_EQ(errorOf(CSSUnitsConverter::convert(1, CSSUnit::px, CSSUnit::px, context)), message);
        EXPECT_EQ(errorOf(CSSUnitsConverter::table(1, CSSUnit::px, context)), message);
    }
}

TEST(CSSUnitsTable, SixteenPixels) {
    const auto rows = valueOf(CSSUnitsConverter::table(16, CSSUnit::px, {}));
    // The values follow the order of cssUnitTable: 16 × 72 / 96 = 12pt, 16 / 14.4 = 1.111vw, 16 /
    // 9 = 1.778vh. Some are rounded to eight decimals, hence the tolerance of 1e-8.
    const double expected[] = {16, 1, 1, 12, 1, 1.0 / 6, 0.42333333, 4.23333333, 1.11111111,
                               1.77777778, 1.77777778, 1.11111111, 100};
    ASSERT_EQ(rows.size(), 13u);
    for (std::size_t i = 0; i < 13; ++i) {
        EXPECT_EQ(rows[i].unit, cssUnitTable[i].value);
        EXPECT_NEAR(rows[i].value, expected[i], 1e-8) << i;
    }
    EXPECT_EQ(CSSUnitsConverter::format(1.0 / 6, 4), "0.1667");
}

TEST(CSSUnitsSingleLength, ChoosesBetweenValueAndStylesheet) {
    for (const char* yes : {"24px", "  1.5rem  "}) EXPECT_TRUE(CSSUnitsConverter::isSingleLength(yes)) << yes;
    for (const char* no : {"width: 24px", ".a { }", "24px 12px", "1234567890123456789012345678901234567890px"})
        EXPECT_FALSE(CSSUnitsConverter::isSingleLength(no)) << no;
}

CSSUnitBatchResult rem(std::string_view text, CSSUnitBatchOptions options = {}) {
    return valueOf(CSSUnitsConverter::pxToRem(text, 16, options));
}

TEST(CSSUnitsPxToRem, RewritesLengthsAndCounts) {
    struct Case {
        std::string in, out;
        std::int64_t converted, kept;
    };
    const Case cases[] = {
        {"margin: 16px 24px;", "margin: 1rem 1.5rem;", 2, 0},
        {"border: 1px solid", "border: 1px solid", 0, 1},
        {"top: 0px", "top: 0px", 0, 1},
        {"margin: -8px", "margin: -0.5rem", 1, 0},
        {"a: 1.5px", "a: 0.0938rem", 1, 0},
        {"a: 1px 0.5px", "a: 1px 0.5px", 0, 2},
        {"a: 24PX", "a: 1.5rem", 1, 0},
        {"@media (min-width: 768px) { .a { width: 320px } }", "@media (min-width: 768px) { .a { width: 20rem } }", 1, 1},
        {"@media (min-width: 0px) { }", "@media (min-width: 0px) { }", 0, 0},
        {"content: '16px'; /* 16px */ background: url(icon-16px.png)",
         "content: '16px'; /* 16px */ background: url(icon-16px.png)", 0, 0},
        {".col-16px, --gap-16px, h16px", ".col-16px, --gap-16px, h16px", 0, 0},
        {"12px5 12pxa 12em 1e3px 1.2.3px 12px-x", "12px5 12pxa 12em 1e3px 1.2.3px 12px-x", 0, 0},
        {"5px", "0.3125rem", 1, 0},
        {"-16px", "-1rem", 1, 0},
        {"'unterminated 16px\n16px", "'unterminated 16px\n1rem", 1, 0},
        {"a/*/ 16px */b", "a/*/ 16px */b", 0, 0},
        {"", "", 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(rem(c.in), (CSSUnitBatchResult{c.out, c.converted, c.kept})) << c.in;
    }
}

// The options are the threshold, the number of decimals and whether media conditions are left
// alone. 1.5 / 16 = 0.09375 becomes 0.0938 or 0.094. With a threshold of 0, 1px converts but 0px
// is kept, since a length equal to the threshold stays.
TEST(CSSUnitsPxToRem, Options) {
    EXPECT_EQ(rem("a: 1.5px", {0.5, 4, true}).output, "a: 0.0938rem");
    EXPECT_EQ(rem("a: 1.5px", {0.5, 3, true}).output, "a: 0.094rem");
    EXPECT_EQ(rem("a: 1px 0px", {0, 4, true}), (CSSUnitBatchResult{"a: 0.0625rem 0px", 1, 1}));
    EXPECT_EQ(rem("@media (min-width: 768px) {", {1, 4, false}).output, "@media (min-width: 48rem) {");
    EXPECT_EQ(rem("@media (min-width: 0px) {", {1, 4, false}).kept, 0);
}

TEST(CSSUnitsPxToRem, FailuresAndCancellation) {
    // The root font size is checked before the input size, so this oversized text reports the font
    // size. 8,000,000 characters are still accepted; one more is refused.
    EXPECT_EQ(errorOf(CSSUnitsConverter::pxToRem(std::string(8000001, 'a'), 0)),
              "Root font size must be greater than 0.");
    EXPECT_EQ(errorOf(CSSUnitsConverter::pxToRem(std::string(8000001, 'a'), 16)),
              "Input is 8.0 MB \u2014 the limit for live conversion is 8 MB.");
    EXPECT_EQ(errorOf(CSSUnitsConverter::pxToRem(std::string(8000000, 'a'), 16)), "(no error)");
    CancellationToken token;
    EXPECT_EQ(valueOf(CSSUnitsConverter::pxToRem("a: 16px", 16, {}, &token)).output, "a: 1rem");
    // The token was passed uncancelled first, which must not change the result. Cancelled before
    // the call, it has to stop even an input this short.
    token.cancel();
    EXPECT_EQ(errorOf(CSSUnitsConverter::pxToRem("a: 16px", 16, {}, &token)), CSSUnitsConverter::cancelledMessage);
}

}  // namespace
}  // namespace tinkerdesk
