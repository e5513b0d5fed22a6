#include <gtest/gtest.h>

#include <QLineEdit>
#include <QSpinBox>
#include <QTest>

#include "Tinkerdesk/Chrome/CopyButton.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/TextPack/TextPackControls.h"
#include "Tinkerdesk/TextPack/TextPackHighlightView.h"

namespace tinkerdesk {
namespace {

TEST(TextPackHighlights, SkipsEmptyAndOverlongRangesButKeepsTheirColourTurn) {
    struct Case {
        const char* name;
        std::vector<TextPackRange> ranges;
        std::int64_t length;
        std::vector<TextPackHighlightSpan> spans;
    };
    const std::vector<Case> cases = {
        {"an empty range still takes index 1", {{0, 3}, {5, 0}, {6, 2}}, 8, {{0, 3, 0}, {6, 8, 2}}},
        {"neighbours alternate", {{0, 1}, {2, 1}}, 8, {{0, 1, 0}, {2, 3, 1}}},
        {"ending at the end is painted, one past is not", {{5, 3}, {6, 3}}, 8, {{5, 8, 0}}},
        {"negative places are skipped", {{-1, 2}, {1, -1}, {1, 1}}, 8, {{1, 2, 2}}},
        {"out of order lists are sorted", {{6, 1}, {0, 2}}, 8, {{0, 2, 1}, {6, 7, 0}}},
        {"nothing over an empty text", {{0, 1}}, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(textPackPaintableSpans(c.ranges, c.length), c.spans);
    }
}

TEST(TextPackHighlightTextView, RepaintsOnlyWhenTheTextOrTheRangesChange) {
    TextPackHighlightTextView view(QStringLiteral("abcdefgh\nsecond line"), {{0, 3}, {9, 6}}, QStringLiteral("Result"));
    view.resize(300, 120);
    const int first = view.paintPasses();
    view.updateContent(QStringLiteral("abcdefgh\nsecond line"), {{0, 3}, {9, 6}}, QStringLiteral("Result"));
    EXPECT_EQ(view.paintPasses(), first);
    view.updateContent(QStringLiteral("abcdefgh\nsecond line"), {{1, 3}}, QStringLiteral("Result"));
    EXPECT_EQ(view.paintPasses(), first + 1);
    // A new text repaints even with the same ranges.
    view.updateContent(QStringLiteral("abcdefgh"), {{1, 3}}, QStringLiteral("Replaced text"));
    EXPECT_EQ(view.paintPasses(), first + 2);
    EXPECT_EQ(view.toPlainText(), QStringLiteral("abcdefgh"));
    EXPECT_EQ(view.accessibleName(), QStringLiteral("Replaced text"));
    EXPECT_TRUE(view.isReadOnly());
    // Painting ranges that run across lines and past the text is harmless.
    view.updateContent(QStringLiteral("ab\ncd\r\nef"), {{1, 6}, {8, 5}}, QStringLiteral("Result"));
    EXPECT_FALSE(view.grab().isNull());
}

TEST(TextPackHighlightedOutputPane, ShowsTheSizeOnlyForOutputAndDropsMarksOnHugeTexts) {
    TextPackHighlightedOutputPane pane(QStringLiteral("Result"), QStringLiteral("Replaced text"));
    EXPECT_FALSE(pane.header()->detail().has_value());
    EXPECT_FALSE(pane.saveButton()->isEnabled());
    pane.setText(QStringLiteral("hello"));
    pane.setHighlights({{0, 2}});
    EXPECT_EQ(pane.header()->detail(), QStringLiteral("5 bytes"));
    EXPECT_TRUE(pane.saveButton()->isEnabled());
    EXPECT_EQ(pane.copyButton()->copyText(), QStringLiteral("hello"));
    EXPECT_EQ(pane.textView()->painted(), (std::vector<TextPackRange>{{0, 2}}));

    const std::vector<TextPackRange> marks = {{0, 1}};
    EXPECT_EQ(TextPackHighlightedOutputPane::shownHighlights(QString(1'000'000, QLatin1Char('a')), marks), marks);
    EXPECT_TRUE(TextPackHighlightedOutputPane::shownHighlights(QString(1'000'001, QLatin1Char('a')), marks).empty());
}

TEST(TextPackControls, NumberFieldsClampWhatIsTypedAndFieldsClearOnEscape) {
    TextPackNumberField field(QStringLiteral("Count"), 1, 100, 48);
    struct Case {
        const char* typed;
        int stored;
    };
    for (const Case& c : std::vector<Case>{{"500", 100}, {"0", 1}, {"42", 42}}) {
        SCOPED_TRACE(c.typed);
        field.spinBox()->selectAll();
        QTest::keyClicks(field.spinBox(), QString::fromLatin1(c.typed));
        QTest::keyClick(field.spinBox(), Qt::Key_Return);
        field.spinBox()->interpretText();
        EXPECT_EQ(field.value(), c.stored);
        EXPECT_EQ(TextPackNumberField::clampedEntry(QString::fromLatin1(c.typed), 1, 100), c.stored);
    }
    EXPECT_FALSE(TextPackNumberField::clampedEntry(QStringLiteral("ten"), 1, 100));

    TextPackField text(QStringLiteral("Separator"), 60);
    text.setText(QStringLiteral("--"));
    QTest::keyClick(&text, Qt::Key_Escape);
    EXPECT_TRUE(text.text().isEmpty());
    EXPECT_EQ(text.toolTip(), QStringLiteral("Separator"));

    TextPackFlagToggle toggle(QStringLiteral("Aa"), QStringLiteral("Lowercase"));
    EXPECT_EQ(toggle.accessibleDescription(), QStringLiteral("Off"));
    toggle.setChecked(true);
    EXPECT_EQ(toggle.accessibleDescription(), QStringLiteral("On"));
    EXPECT_GE(toggle.minimumWidth(), TextPackFlagToggle::minimumGlyphWidth);

    TextPackStatCard card(QStringLiteral("Lines"), QStringLiteral("1,204"));
    EXPECT_EQ(card.accessibleName(), QStringLiteral("Lines: 1,204"));
    EXPECT_EQ(card.toolTip(), QStringLiteral("Lines"));
}

TEST(TextPackControls, ApplyIsOffForNoOutputOrAnOutputEqualToTheInput) {
    struct Case {
        const char* output;
        const char* input;
        bool disabled;
        bool off;
    };
    const std::vector<Case> cases = {
        {"", "abc", false, true}, {"abc", "abc", false, true}, {"cba", "abc", false, false}, {"cba", "abc", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.output);
        EXPECT_EQ(TextPackControlsText::applyDisabled(QString::fromLatin1(c.output), QString::fromLatin1(c.input),
                                                      c.disabled),
                  c.off);
    }
}

TEST(TextPackControls, ButtonTitlesKeepTheirAmpersands) {
    EXPECT_EQ(textPackButtonTitle(QStringLiteral("Control & Zero-Width")), QStringLiteral("Control && Zero-Width"));
    EXPECT_EQ(textPackButtonTitle(QStringLiteral("Lowercase")), QStringLiteral("Lowercase"));
}

TEST(TextPackControls, GroupedIntegersFollowTheGivenLocale) {
    EXPECT_EQ(formatGroupedInteger(1234567, QLocale(QStringLiteral("en_US"))), QStringLiteral("1,234,567"));
    EXPECT_EQ(formatGroupedInteger(1234567, QLocale(QStringLiteral("de_DE"))), QStringLiteral("1.234.567"));
    EXPECT_EQ(formatGroupedInteger(999, QLocale(QStringLiteral("en_US"))), QStringLiteral("999"));
    EXPECT_EQ(formatGroupedInteger(-1200, QLocale(QStringLiteral("en_US"))), QStringLiteral("-1,200"));
}

}  // namespace
}  // namespace tinkerdesk
