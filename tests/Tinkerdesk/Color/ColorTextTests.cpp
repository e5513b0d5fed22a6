// The colour screen's words and judgements, in tables: contrast levels at
// their edges, the reference contrasts of white, black and a translucent
// colour, the swatch label rule, opacity and status texts, the Tailwind hint
// and the simulation rows' texts, also under a German locale.

#include <gtest/gtest.h>

#include <QLocale>

#include <clocale>
#include <cmath>
#include <limits>
#include <string>

#include "Tinkerdesk/Color/ColorText.h"

namespace tinkerdesk {
namespace {

// Every threshold appears twice, on its edge and just under it: 7 is still AAA while 6.999 is AA,
// 4.5 is AA while 4.499 is AA Large, and 3 is AA Large while 2.999 fails. The lower bounds are
// therefore inclusive, and turning a >= into a > breaks a row here.
TEST(ColorText, ContrastLevelsAtTheirEdges) {
    // NaN compares false with every number, so this row pins where a ratio without a value must
    // land: on Fail in red, not on a passing level.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        double ratio;
        const char* text;
        Badge::Tint tint;
    } cases[] = {
        {21, "AAA", Badge::Tint::green},       {7, "AAA", Badge::Tint::green},
        {6.999, "AA", Badge::Tint::green},     {4.5, "AA", Badge::Tint::green},
        {4.499, "AA Large", Badge::Tint::orange}, {3, "AA Large", Badge::Tint::orange},
        {2.999, "Fail", Badge::Tint::red},     {1, "Fail", Badge::Tint::red},
        {nan, "Fail", Badge::Tint::red},
    };
    for (const auto& c : cases) {
        const ColorText::ContrastLevel level = ColorText::contrastLevel(c.ratio);
        EXPECT_EQ(level.text, QString::fromUtf8(c.text)) << c.ratio;
        EXPECT_EQ(level.tint, c.tint) << c.ratio;
    }
}

// The extreme ratios follow from the WCAG formula, (lighter + 0.05) / (darker + 0.05): white on
// white gives 1.05 / 1.05 = 1, and black on white 1.05 / 0.05 = 21. Rows with null texts state the
// label colour alone.
TEST(ColorText, ReferenceContrastsAndTheSwatchLabel) {
    const struct {
        const char* name;
        RGBAColor color;
        const char* onWhite;
        const char* onWhiteLevel;
        const char* onBlack;
        const char* onBlackLevel;
        bool blackLabel;
    } cases[] = {
        {"white", RGBAColor(1, 1, 1, 1), "1.00:1", "Fail", "21.00:1", "AAA", true},
        {"black", RGBAColor(0, 0, 0, 1), "21.00:1", "AAA", "1.00:1", "Fail", false},
        // Alpha plays no part in the ratios, but a faint colour takes a black label.
        {"black at 0.3", RGBAColor(0, 0, 0, 0.3), "21.00:1", "AAA", "1.00:1", "Fail", true},
        {"white at 0.3", RGBAColor(1, 1, 1, 0.3), "1.00:1", "Fail", "21.00:1", "AAA", true},
        // A dark blue: white label; alpha 0.4 is not below 0.4.
        {"navy at 0.4", RGBAColor(0, 0, 0.5, 0.4), nullptr, nullptr, nullptr, nullptr, false},
        {"navy at 0.39", RGBAColor(0, 0, 0.5, 0.39), nullptr, nullptr, nullptr, nullptr, true},
        // Whichever of black and white reads better, not a luminance cut:
        // black on this mid blue (5.16:1 against white's 4.07:1), white on
        // a red that white barely wins.
        {"#3478F6", RGBAColor(0x34 / 255.0, 0x78 / 255.0, 0xF6 / 255.0, 1), nullptr, nullptr, nullptr, nullptr, true},
        {"#E0282E", RGBAColor(0xE0 / 255.0, 0x28 / 255.0, 0x2E / 255.0, 1), nullptr, nullptr, nullptr, nullptr, false},
    };
    for (const auto& c : cases) {
        // The label rule is checked for every row, so it stands before the skip. Alpha under 0.4
        // gives a black label whatever the colour: the same navy changes from white to black
        // between 0.4 and 0.39.
        EXPECT_EQ(ColorText::swatchLabelIsBlack(c.color), c.blackLabel) << c.name;
        // A null text would turn into an empty QString below and fail against a real ratio, so
        // these rows stop here.
        if (!c.onWhite) continue;
        const ColorText::ReferenceContrast contrast = ColorText::referenceContrast(c.color);
        EXPECT_EQ(ColorText::ratioText(contrast.onWhite), QString::fromUtf8(c.onWhite)) << c.name;
        // The level is taken from the ratio itself, not from its text with two decimals, so
        // rounding for display cannot lift a colour over a threshold.
        EXPECT_EQ(ColorText::contrastLevel(contrast.onWhite).text, QString::fromUtf8(c.onWhiteLevel)) << c.name;
        EXPECT_EQ(ColorText::ratioText(contrast.onBlack), QString::fromUtf8(c.onBlack)) << c.name;
        EXPECT_EQ(ColorText::contrastLevel(contrast.onBlack).text, QString::fromUtf8(c.onBlackLevel)) << c.name;
    }
    // Alpha changes neither ratio.
    const auto opaque = ColorText::referenceContrast(RGBAColor(0.2, 0.47, 0.96, 1));
    const auto faint = ColorText::referenceContrast(RGBAColor(0.2, 0.47, 0.96, 0.3));
    // Compared as numbers because the two-decimal texts above would hide a small influence of
    // alpha.
    EXPECT_DOUBLE_EQ(opaque.onWhite, faint.onWhite);
    EXPECT_DOUBLE_EQ(opaque.onBlack, faint.onBlack);
}

// The status prefers a CSS name, then falls back to upper case hex: six digits when the alpha byte
// is 255, eight otherwise. Alpha 0.5 is 127.5 of 255 and becomes 80, while 0.125 is 31.875 and
// becomes 20. The percentage is rounded from the alpha itself, so 12.5 shows as 13%.
TEST(ColorText, StatusAndOpacityTexts) {
    const struct {
        RGBAColor color;
        const char* status;
        const char* opacity;  // nullptr: no opacity text
    } cases[] = {
        {RGBAColor::fromBytes(0x34, 0x78, 0xF6), "#3478F6", nullptr},
        {RGBAColor::fromBytes(0x12, 0xab, 0x34), "#12AB34", nullptr},
        {RGBAColor::fromBytes(102, 51, 153), "CSS name: rebeccapurple", nullptr},
        {RGBAColor::fromBytes(0x34, 0x78, 0xF6, 0.5), "#3478F680", "50% opacity"},
        // 0.996 is 254 of 255: not opaque, and 99.6 rounds to 100.
        {RGBAColor::fromBytes(0x34, 0x78, 0xF6, 0.996), "#3478F6FE", "100% opacity"},
        {RGBAColor::fromBytes(0x34, 0x78, 0xF6, 0.125), "#3478F620", "13% opacity"},
        {RGBAColor::fromBytes(0x34, 0x78, 0xF6, 0), "#3478F600", "0% opacity"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ColorText::statusText(c.color), QString::fromUtf8(c.status)) << c.status;
        const std::optional<QString> opacity = ColorText::opacityText(c.color);
        // An opaque colour must give no value at all, which is not the same as an empty text. Full
        // transparency is still a value, "0% opacity", so the absence of the text cannot be used
        // to mean alpha 0.
        if (c.opacity) EXPECT_EQ(opacity, QString::fromUtf8(c.opacity)) << c.status;
        else EXPECT_EQ(opacity, std::nullopt) << c.status;
    }
    EXPECT_EQ(ColorText::swatchAccessibleLabel(RGBAColor::fromBytes(0x34, 0x78, 0xF6)),
              QStringLiteral("Colour swatch, #3478F6"));
    // With no colour the label is the bare phrase, without the "Colour swatch" prefix.
    EXPECT_EQ(ColorText::swatchAccessibleLabel(std::nullopt), QStringLiteral("No colour"));
}

// The exact match ends at 0.05, where one decimal starts to show 0.1. Below it the text would read
// 0.0, so "Nearest" never appears beside a difference of zero: 0.0499 is exact, 0.05 is nearest
// with 0.1.
TEST(ColorText, TailwindInfoAndLabels) {
    const struct {
        double deltaE;
        const char* info;
    } cases[] = {
        {0, "Exact match in the Tailwind v3 palette"},
        {0.0499, "Exact match in the Tailwind v3 palette"},
        {0.05, "Nearest Tailwind v3 colour, \u0394E 0.1 (OKLab \u00D7 100; under 2 is hard to tell apart)"},
        {3.14, "Nearest Tailwind v3 colour, \u0394E 3.1 (OKLab \u00D7 100; under 2 is hard to tell apart)"},
    };
    for (const auto& c : cases) EXPECT_EQ(ColorText::tailwindInfo(c.deltaE), QString::fromUtf8(c.info)) << c.deltaE;

    EXPECT_EQ(ColorText::formatLabel(ColorFormat::swiftUI), QStringLiteral("SwiftUI"));
    EXPECT_EQ(ColorText::formatLabel(ColorFormat::nsColor), QStringLiteral("NSColor"));
    EXPECT_EQ(ColorText::presetLabel(ColorCodePreset::androidParse), QStringLiteral("Android Java/Kotlin"));
    // The count runs over the whole preset table, so giving a second preset an info text fails
    // here. Together with the check after it, it proves that cssDisplayP3 is the one that has it.
    int withInfo = 0;
    for (const auto& row : colorCodePresetTable)
        if (ColorText::presetInfo(row.value)) ++withInfo;
    EXPECT_EQ(withInfo, 1);
    EXPECT_TRUE(ColorText::presetInfo(ColorCodePreset::cssDisplayP3));
}

TEST(ColorText, SimulationRowTexts) {
    const RGBAColor seen = RGBAColor::fromBytes(0x8a, 0x8a, 0x00);
    // The contrast is handed in rather than worked out from the colour, so the texts can be tested
    // with a chosen ratio. The flag says whether the text is white: false reads "black text".
    const ColorTool::TextContrast black{7.26, false};
    EXPECT_EQ(ColorText::simulationToolTip(ColorVisionDeficiency::protanopia, seen, black),
              QStringLiteral("No red cones \u00B7 #8A8A00 \u00B7 7.3:1 with black text"));
    // The accessible label spells the ratio as "7.3 to 1" and adds the level, which the tooltip
    // leaves out. The level comes from the ratio passed in, here 7.26 and so AAA.
    EXPECT_EQ(ColorText::simulationAccessibleLabel(ColorVisionDeficiency::protanopia, seen, black),
              QStringLiteral("Protanopia: #8A8A00, contrast 7.3 to 1 with black text, AAA"));
    const ColorTool::TextContrast white{3.04, true};
    EXPECT_EQ(ColorText::simulationToolTip(ColorVisionDeficiency::achromatopsia, seen, white),
              QStringLiteral("No colour vision \u00B7 #8A8A00 \u00B7 3.0:1 with white text"));
    EXPECT_EQ(ColorText::simulationAccessibleLabel(ColorVisionDeficiency::achromatopsia, seen, white),
              QStringLiteral("Achromatopsia: #8A8A00, contrast 3.0 to 1 with white text, AA Large"));
}

// The C library's and Qt's locale both German; restored on the way out.
class GermanLocale {
public:
    GermanLocale() {
        // A null name only asks for the current locale and changes nothing.
        const char* previous = std::setlocale(LC_ALL, nullptr);
        // Copied into a string because later setlocale calls may overwrite the buffer that the
        // returned pointer refers to.
        previous_ = previous ? previous : "C";
        // Systems spell the same locale differently, so the names are tried in turn. A refused
        // name returns null and leaves the locale as it was, so available_ stays false if none is
        // installed.
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE"})
            if (std::setlocale(LC_ALL, name)) {
                available_ = true;
                break;
            }
        // Qt keeps its default locale apart from the C library's, so it needs its own switch and
        // gets it even when no C locale was found.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    }
    ~GermanLocale() {
        std::setlocale(LC_ALL, previous_.c_str());
        QLocale::setDefault(QLocale::c());
    }
    bool available() const { return available_; }

private:
    std::string previous_;
    bool available_ = false;
};

TEST(ColorText, NumbersKeepAFullStopInAGermanLocale) {
    // Lives to the end of the test, so its destructor also runs when the skip below returns early.
    GermanLocale german;
    EXPECT_EQ(ColorText::ratioText(4.5), QStringLiteral("4.50:1"));
    // The space after the digit matters: it pins the text to one decimal, and "3,1" would not
    // match.
    EXPECT_EQ(ColorText::tailwindInfo(3.14).contains(QStringLiteral("\u0394E 3.1 ")), true);
    EXPECT_EQ(ColorText::simulationToolTip(ColorVisionDeficiency::tritanopia, RGBAColor(0, 0, 0, 1), {21, true}),
              QStringLiteral("No blue cones \u00B7 #000000 \u00B7 21.0:1 with white text"));
    // Qt's locale was German for the checks above; the C library's only where the machine has it.
    if (!german.available()) GTEST_SKIP() << "this machine has no de_DE locale to switch the C library to";
}

}  // namespace
}  // namespace tinkerdesk
