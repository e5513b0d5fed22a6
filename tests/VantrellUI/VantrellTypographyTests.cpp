/*
 * Pins the type scale: looking up styles, weights and designs by raw value, the numbers each style
 * carries, and how they scale. A spec is the common source, from which the tests derive fonts,
 * text attributes and line spacing and compare them with fixed pixel values. The later tests need
 * real fonts and a running event loop, since they check the face Qt resolves, glyph preparation
 * spread over event loop turns, and a style applied to an editor.
 */
#include "VantrellUI/VantrellTypography.h"

#include <gtest/gtest.h>

#include <memory>

#include <QFontInfo>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>

#include "../EventLoopWaits.h"

namespace vantrell {
namespace {

using VantrellType::Style;

TEST(VantrellTypography, RawValues) {
    EXPECT_EQ(VantrellFontWeights::fromRawValue(600), VantrellFontWeight::semibold);
    // Lookup is exact: 450 is not rounded to a neighbouring weight, and 0 is no weight at all.
    EXPECT_EQ(VantrellFontWeights::fromRawValue(450), std::nullopt);
    EXPECT_EQ(VantrellFontWeights::fromRawValue(0), std::nullopt);
    EXPECT_EQ(VantrellFontWeights::css(VantrellFontWeight::bold), 700);
    EXPECT_LT(VantrellFontWeight::regular, VantrellFontWeight::bold);
    EXPECT_EQ(VantrellType::styleFromRawValue("sectionLabel"), Style::sectionLabel);
    // Raw values are case sensitive, so a capital S makes an unknown style.
    EXPECT_EQ(VantrellType::styleFromRawValue("SectionLabel"), std::nullopt);
    EXPECT_EQ(VantrellFontDesigns::fromRawValue("monospaced"), VantrellFontDesign::monospaced);
    EXPECT_EQ(VantrellFontDesigns::fromRawValue("serif"), std::nullopt);
    // An assertion rather than an expectation, because the next line reads index 15 and needs all
    // sixteen entries.
    ASSERT_EQ(VantrellType::allStyles().size(), 16u);
    EXPECT_EQ(VantrellType::rawValue(VantrellType::allStyles()[15]), "numeral");
}

TEST(VantrellTypography, TheScaleHasOneBoldOneMediumOneTabularStyle) {
    int bold = 0, medium = 0, tabular = 0;
    for (Style style : VantrellType::allStyles()) {
        const auto s = VantrellType::spec(style);
        // Each comparison adds 0 or 1, so the sums count the styles that match.
        bold += s.weight == VantrellFontWeight::bold;
        medium += s.weight == VantrellFontWeight::medium;
        tabular += s.tabularDigits;
        EXPECT_GE(s.size, VantrellType::minimumSize);
        EXPECT_NE(s.design, VantrellFontDesign::rounded);
    }
    EXPECT_EQ(bold, 1);
    EXPECT_EQ(medium, 1);
    EXPECT_EQ(tabular, 1);
    // Ties the single bold style counted above to display, so moving the bold to another style
    // fails even though the count stays 1.
    EXPECT_EQ(VantrellType::spec(Style::display).weight, VantrellFontWeight::bold);
}

TEST(VantrellTypography, Scaling) {
    const auto spec = VantrellType::spec(Style::footnote);
    // A factor of zero or below leaves the spec as it is, just as 1.0 does, so a bad factor cannot
    // produce an empty or negative font size.
    for (qreal factor : {1.0, 0.0, -2.0}) EXPECT_EQ(spec.scaled(factor), spec) << factor;
    const auto footnote = spec.scaled(1.3);
    EXPECT_DOUBLE_EQ(footnote.size, 13);
    EXPECT_DOUBLE_EQ(footnote.lineHeight, 17);
    EXPECT_DOUBLE_EQ(footnote.tracking, 0);
    const auto caption = VantrellType::spec(Style::caption).scaled(2);
    EXPECT_DOUBLE_EQ(caption.size, 20);
    EXPECT_DOUBLE_EQ(caption.lineHeight, 26);
    // Scaling changes the measures and leaves the weight alone.
    EXPECT_EQ(caption.weight, VantrellFontWeight::medium);
}

TEST(VantrellTypography, LineSpacingIsNeverNegative) {
    // Without a measured height the result agrees with the line height less 1.2 times the size:
    // reading is 14 px on a 21 px line, and 21 - 16.8 = 4.2. The tolerance absorbs binary
    // rounding.
    EXPECT_NEAR(VantrellType::spec(Style::reading).lineSpacing(std::nullopt), 4.2, 1e-9);
    // Display has no room left between its lines, and the spacing stops at 0 instead of pulling
    // them together.
    EXPECT_EQ(VantrellType::spec(Style::display).lineSpacing(std::nullopt), 0);
    EXPECT_EQ(VantrellType::spec(Style::body).lineSpacing(10.0, 2), 26);
}

TEST(VantrellTypography, NearestStyle) {
    struct Case { qreal size; bool emphasised; Style expected; };
    // Size and emphasis choose together: 13.75 plain gives reading while 13.7 emphasised gives
    // headline. Sizes between two styles, such as 28.9, still find one.
    const Case cases[] = {
        {9, false, Style::footnote},    {10.75, true, Style::sectionLabel}, {13.75, false, Style::reading},
        {13.7, true, Style::headline},  {14, true, Style::headline},         {16, false, Style::title3},
        {20, true, Style::title},       {28.9, false, Style::largeTitle},     {40, false, Style::display},
    };
    for (const Case& c : cases)
        EXPECT_EQ(VantrellType::nearestStyle(c.size, c.emphasised), c.expected) << c.size << " " << c.emphasised;
}

TEST(VantrellTypography, FontsAndAttributes) {
    const QFont numeral = VantrellType::spec(Style::numeral).font(2);
    // The argument is a scale, so 44 px at 2 means 22 px unscaled.
    EXPECT_EQ(numeral.pixelSize(), 44);
    EXPECT_EQ(numeral.weight(), QFont::DemiBold);
    const QFont mono = VantrellType::spec(Style::mono).tabular(true).font();
    EXPECT_EQ(mono.pixelSize(), 12);
    // QFontInfo describes the face Qt resolved, not the family asked for, so a proportional
    // substitute would fail here.
    EXPECT_TRUE(QFontInfo(mono).fixedPitch());

    const auto attributes = VantrellType::spec(Style::display).attributes(2);
    // Tracking scales along with the size and reaches both the kern value and the font's own
    // letter spacing.
    EXPECT_DOUBLE_EQ(attributes.kern, -1.2);
    EXPECT_NEAR(attributes.font.letterSpacing(), -1.2, 1.0 / 64);  // Qt keeps spacing in 1/64 px
    EXPECT_DOUBLE_EQ(attributes.paragraph.lineHeight(), 76);
    EXPECT_EQ(attributes.paragraph.lineHeightType(), QTextBlockFormat::FixedHeight);
    // The natural height depends on the installed face, so this gives a lower bound instead of an
    // exact number.
    EXPECT_GT(VantrellType::spec(Style::body).naturalLineHeight(), 12);
}

// Whatever the desktop's "monospace" resolves to (a face fontconfig does not
// mark as fixed pitch is taken as proportional by Qt), the mono styles are
// fixed pitch; a proportional font is replaced by the family setup installs.
TEST(VantrellTypography, MonospacedStylesResolveToAFixedPitchFace) {
    for (Style style : {Style::mono, Style::monoSmall}) {
        const QFont font = VantrellType::spec(style).font();
        EXPECT_TRUE(QFontInfo(font).fixedPitch()) << VantrellType::rawValue(style) << " " << font.family().toStdString();
    }
    EXPECT_TRUE(QFontInfo(VantrellType::monospacedFont()).fixedPitch());

    QFont proportional(QStringLiteral("DejaVu Sans"));
    // The rest of the test needs a proportional font to start from. Were this family absent, Qt
    // would substitute another face and the replacement below would prove little.
    ASSERT_FALSE(QFontInfo(proportional).fixedPitch()) << "needs fonts-dejavu-core (scripts/setup)";
    QFont replaced = proportional;
    replaced.setFamilies({VantrellType::fixedPitchFamily(proportional)});
    EXPECT_EQ(replaced.family(), QString::fromLatin1(VantrellType::fallbackMonospacedFamily));
    EXPECT_TRUE(QFontInfo(replaced).fixedPitch());
    const QFont fixed(QString::fromLatin1(VantrellType::fallbackMonospacedFamily));
    // A font that is already fixed pitch keeps its own family.
    EXPECT_EQ(VantrellType::fixedPitchFamily(fixed), fixed.family());
}

TEST(VantrellTypography, StyleFontsHoldEachStyleAndItsSemiboldOnce) {
    const QList<QFont> fonts = VantrellType::styleFonts();
    for (Style style : VantrellType::allStyles()) {
        QFont semibold = VantrellType::font(style);
        // For a style that is semibold already, such as numeral, this is the same font as the
        // style's own. Both counts below must still be 1, so the list may not hold it twice.
        semibold.setWeight(QFont::DemiBold);
        EXPECT_EQ(fonts.count(VantrellType::font(style)), 1) << VantrellType::rawValue(style);
        EXPECT_EQ(fonts.count(semibold), 1) << VantrellType::rawValue(style);
    }
}

// The preparation runs to its end, a font a turn, and stops with its owner.
TEST(VantrellTypography, GlyphPreparationFinishesOrStopsWithItsOwner) {
    const QList<QFont> fonts = VantrellType::styleFonts();
    // The first run takes two fonts, and the second must still have some left when its owner goes.
    ASSERT_GE(fonts.size(), 3);
    auto owner = std::make_unique<QObject>();
    // The count carries on from one preparation to the next, so each run is measured against its
    // value beforehand.
    int before = VantrellType::preparedGlyphFonts();
    VantrellType::prepareGlyphs(owner.get(), fonts.mid(0, 2));
    // The call itself draws nothing; the work starts once the event loop turns.
    EXPECT_EQ(VantrellType::preparedGlyphFonts(), before);
    ASSERT_TRUE(QTest::qWaitFor([&] { return VantrellType::preparedGlyphFonts() == before + 2; }, 5000));
    // Done, it lets itself go; nothing more is drawn by then.
    ASSERT_TRUE(QTest::qWaitFor([&] { return owner->children().isEmpty(); }, 5000));
    EXPECT_EQ(VantrellType::preparedGlyphFonts(), before + 2);

    before = VantrellType::preparedGlyphFonts();
    VantrellType::prepareGlyphs(owner.get(), fonts);
    // Waits until at least one font is drawn, so the owner goes in the middle of the run and not
    // before it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return VantrellType::preparedGlyphFonts() > before; }, 5000));
    owner.reset();
    const int atRelease = VantrellType::preparedGlyphFonts();
    // Gives any turn still queued the chance to run; the count must not move.
    deliverPostedEvents();
    EXPECT_EQ(VantrellType::preparedGlyphFonts(), atRelease);
    // Shows that the run really was cut short. Had all fonts been drawn before the release, the
    // equality above would hold without proving anything.
    EXPECT_LT(atRelease, before + fonts.size());
}

TEST(VantrellTypography, ApplyingAStyleSetsFontAndDocumentLineHeight) {
    QPlainTextEdit edit;
    edit.setPlainText(QStringLiteral("one\ntwo"));
    VantrellType::apply(&edit, Style::reading);
    EXPECT_EQ(edit.font().pixelSize(), 14);
    // The last block is checked, so formatting the first line alone is not enough.
    EXPECT_DOUBLE_EQ(edit.document()->lastBlock().blockFormat().lineHeight(), 21);
}

}  // namespace
}  // namespace vantrell
