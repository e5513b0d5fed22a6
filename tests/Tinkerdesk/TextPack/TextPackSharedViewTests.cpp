/*
 * Exercises the text highlight view, the output pane around it and the small form controls by
 * building each widget directly and reading its state back. Most checks go through public
 * accessors, and the one for marks on screen compares pixels of a marked and an unmarked view.
 * Long texts take a path that finishes later, so those checks wait on the event loop and on the
 * background pool before they read the result. Tables of cases run in loops, with a trace that
 * names the failing row.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QLineEdit>
#include <QScrollBar>
#include <QSpinBox>
#include <QTest>
#include <QThreadPool>

#include "Tinkerdesk/Chrome/CopyButton.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/Core/WorkQueues.h"
#include "Tinkerdesk/Panes/ToolPanes.h"
#include "Tinkerdesk/Chrome/TextPackControls.h"
#include "Tinkerdesk/TextPack/TextPackHighlightView.h"

namespace tinkerdesk {
namespace {

// Ranges are {place, length} and spans are {start, end, colour index}. The index is the range's
// position in the list as given, so {6, 2} in third place becomes {6, 8, 2} although the empty
// range before it paints nothing. Sorting comes after numbering: {6, 1}, {0, 2} gives {0, 2, 1}
// first and {6, 7, 0} second.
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
    // Building and resizing the view may already have counted passes, so the checks below compare
    // with this figure and not with zero.
    const int first = view.paintPasses();
    view.updateContent(QStringLiteral("abcdefgh\nsecond line"), {{0, 3}, {9, 6}}, QStringLiteral("Result"));
    EXPECT_EQ(view.paintPasses(), first);
    view.updateContent(QStringLiteral("abcdefgh\nsecond line"), {{1, 3}}, QStringLiteral("Result"));
    // The text is the same and only the ranges differ, which must cost exactly one pass.
    EXPECT_EQ(view.paintPasses(), first + 1);
    // A new text repaints even with the same ranges.
    view.updateContent(QStringLiteral("abcdefgh"), {{1, 3}}, QStringLiteral("Replaced text"));
    EXPECT_EQ(view.paintPasses(), first + 2);
    EXPECT_EQ(view.text(), QStringLiteral("abcdefgh"));
    EXPECT_EQ(view.shown().text, QStringLiteral("abcdefgh"));
    EXPECT_EQ(view.accessibleName(), QStringLiteral("Replaced text"));
    EXPECT_TRUE(view.isReadOnly());
    // Painting ranges that run across lines and past the text is harmless.
    view.updateContent(QStringLiteral("ab\ncd\r\nef"), {{1, 6}, {8, 5}}, QStringLiteral("Result"));
    // Grabbing renders the widget at once, so the painting code really runs here. The text has 9
    // units: {1, 6} crosses both line breaks, and {8, 5} would end at 13.
    EXPECT_FALSE(view.grab().isNull());
}

// Marks over blanks, so that only the mark can colour the first cell of the
// top row on screen, with the view scrolled to its end.
TEST(TextPackHighlightTextView, PaintsTheMarksThatMeetTheRowsOnScreen) {
    // Each line is four blanks and a line break, 5 units, so line n begins at 5 * n and the whole
    // text has 1500 units.
    const QString text = QStringLiteral("    \n").repeated(300);
    struct Case {
        const char* name;
        std::vector<TextPackRange> marks;
        bool marked;
    };
    const std::vector<Case> cases = {
        {"no marks", {}, false},
        {"a mark on every line", [] {
             std::vector<TextPackRange> marks;
             // Marks the first two blanks of each line, which covers the cell that is sampled
             // below.
             for (std::int64_t at = 0; at < 300 * 5; at += 5) marks.push_back({at, 2});
             return marks;
         }(), true},
        // Begins far above the rows on screen: found through its reach.
        {"one mark over the whole text, then short ones", {{0, 1499}, {5, 1}, {10, 1}}, true},
        {"marks that end before the rows on screen", {{0, 4}, {5, 4}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The view starts without marks and gets them through updateContent, so the marks under
        // test arrive as an update to a view that already has its size.
        TextPackHighlightTextView view(text, {}, QStringLiteral("Result"));
        view.resize(300, 120);
        view.updateContent(text, c.marks, QStringLiteral("Result"));
        view.verticalScrollBar()->setValue(view.verticalScrollBar()->maximum());
        const QImage shot = view.viewport()->grab().toImage();
        // The same text, size and scroll position without marks: a pixel that differs between the
        // two pictures can only come from a mark.
        TextPackHighlightTextView plain(text, {}, QStringLiteral("Result"));
        plain.resize(300, 120);
        plain.verticalScrollBar()->setValue(plain.verticalScrollBar()->maximum());
        const QImage bare = plain.viewport()->grab().toImage();
        // The last line is at the bottom; one row above it is on screen too.
        const QPoint cell(EditorTextView::textInset + 2, shot.height() - EditorTextView::textInset - 4 -
                                                               int(view.fontMetrics().height()));
        // Comparing with the bare picture keeps the check free of any fixed colour, so it holds
        // under whatever palette the test runs with.
        EXPECT_EQ(shot.pixel(cell) != bare.pixel(cell), c.marked);
    }
}

TEST(TextPackHighlightTextView, KeepsTheShownMarksUntilALongTextIsOnScreen) {
    TextPackHighlightTextView view(QStringLiteral("abc"), {{0, 1}}, QStringLiteral("Result"));
    const QString longText(OutputTextView::syncIndexLimit + 10, QLatin1Char('a'));
    view.updateContent(longText, {{2, 3}}, QStringLiteral("Result"));
    // The count may already be over when updateContent returns, so the old marks are checked only
    // while the view still reports that it is publishing. The checks after the wait hold either
    // way.
    if (view.publishing()) {
        EXPECT_EQ(view.spans(), (std::vector<TextPackHighlightSpan>{{0, 1, 0}}));
    }
    EXPECT_TRUE(QTest::qWaitFor([&] { return !view.publishing(); }, 10000));
    // Text and marks have to change together: range {2, 3} shows as span {2, 5, 0} only once the
    // long text is the one on screen.
    EXPECT_EQ(view.spans(), (std::vector<TextPackHighlightSpan>{{2, 5, 0}}));
    EXPECT_EQ(view.shown().text, longText);
}

TEST(TextPackHighlightedOutputPane, ShowsTheSizeOnlyForOutputAndDropsMarksOnHugeTexts) {
    TextPackHighlightedOutputPane pane(QStringLiteral("Result"), QStringLiteral("Replaced text"));
    // An empty pane has no size at all, which is different from showing "0 bytes", and it offers
    // nothing to save.
    EXPECT_FALSE(pane.header()->detail().has_value());
    EXPECT_FALSE(pane.saveButton()->isEnabled());
    pane.setText(QStringLiteral("hello"));
    pane.setHighlights({{0, 2}});
    EXPECT_EQ(pane.header()->detail(), QStringLiteral("5 bytes"));
    EXPECT_TRUE(pane.saveButton()->isEnabled());
    EXPECT_EQ(pane.copyButton()->copyText(), QStringLiteral("hello"));
    EXPECT_EQ(pane.textView()->painted(), (std::vector<TextPackRange>{{0, 2}}));

    // A long text is counted off the GUI thread; a text handed over while
    // it is counted wins over the count.
    const QString longText(TextPackHighlightedOutputPane::syncSizeUnits + 1, QChar(0xE9));
    pane.setText(longText);
    // U+00E9 is one unit in a QString but two bytes in UTF-8, so a count of units would not pass
    // for a count of bytes.
    EXPECT_TRUE(QTest::qWaitFor([&] { return pane.header()->detail() == paneSizeDetail(longText); }, 10000));
    // The extra letter makes this a new long text, and the short one follows at once, before the
    // event loop has run.
    pane.setText(longText + QLatin1Char('x'));
    pane.setText(QStringLiteral("abc"));
    EXPECT_EQ(pane.header()->detail(), QStringLiteral("3 bytes"));
    // Lets a count that is still running finish and then delivers what it posted. Without both
    // steps the last check could pass merely because the late result had not arrived yet.
    backgroundPool().waitForDone();
    QCoreApplication::processEvents();
    EXPECT_EQ(pane.header()->detail(), QStringLiteral("3 bytes"));
    pane.setText(QString());
    EXPECT_FALSE(pane.header()->detail().has_value());

    const std::vector<TextPackRange> marks = {{0, 1}};
    // One million units is the last length that keeps its marks; one unit more returns an empty
    // list.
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
        // Selecting everything makes the typed digits replace the value left by the previous case
        // instead of being added to it.
        field.spinBox()->selectAll();
        QTest::keyClicks(field.spinBox(), QString::fromLatin1(c.typed));
        QTest::keyClick(field.spinBox(), Qt::Key_Return);
        field.spinBox()->interpretText();
        EXPECT_EQ(field.value(), c.stored);
        // The static helper must agree with the widget on the same text: 500 gives 100, 0 gives 1
        // and 42 stays.
        EXPECT_EQ(TextPackNumberField::clampedEntry(QString::fromLatin1(c.typed), 1, 100), c.stored);
    }
    // Text that is no number gives no value, whereas a number out of range moves to the nearest
    // end.
    EXPECT_FALSE(TextPackNumberField::clampedEntry(QStringLiteral("ten"), 1, 100));

    TextPackField text(QStringLiteral("Separator"), 60);
    text.setText(QStringLiteral("--"));
    QTest::keyClick(&text, Qt::Key_Escape);
    EXPECT_TRUE(text.text().isEmpty());
    EXPECT_EQ(text.toolTip(), QStringLiteral("Separator"));

    TextPackFlagToggle toggle(QStringLiteral("Aa"), QStringLiteral("Lowercase"));
    // The description carries the checked state in words and has to follow setChecked without any
    // click.
    EXPECT_EQ(toggle.accessibleDescription(), QStringLiteral("Off"));
    toggle.setChecked(true);
    EXPECT_EQ(toggle.accessibleDescription(), QStringLiteral("On"));
    EXPECT_GE(toggle.minimumWidth(), TextPackFlagToggle::minimumGlyphWidth);

    TextPackStatCard card(QStringLiteral("Lines"), QStringLiteral("1,204"));
    EXPECT_EQ(card.accessibleName(), QStringLiteral("Lines: 1,204"));
    EXPECT_EQ(card.toolTip(), QStringLiteral("Lines"));
}

// The button is off when the output is empty, when it equals the input, or when the caller
// disables it. "cba" over "abc" is the one case left on, and the same pair with the flag set is
// off again.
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

// Qt takes a single ampersand in a button's text as the mark of a shortcut letter and does not
// draw it; a doubled one is drawn as one.
TEST(TextPackControls, ButtonTitlesKeepTheirAmpersands) {
    EXPECT_EQ(textPackButtonTitle(QStringLiteral("Control & Zero-Width")), QStringLiteral("Control && Zero-Width"));
    EXPECT_EQ(textPackButtonTitle(QStringLiteral("Lowercase")), QStringLiteral("Lowercase"));
}

// The locale is passed in, so the result does not depend on the machine's own. Grouping starts at
// four digits here, and a minus sign stays in front.
TEST(TextPackControls, GroupedIntegersFollowTheGivenLocale) {
    EXPECT_EQ(formatGroupedInteger(1234567, QLocale(QStringLiteral("en_US"))), QStringLiteral("1,234,567"));
    EXPECT_EQ(formatGroupedInteger(1234567, QLocale(QStringLiteral("de_DE"))), QStringLiteral("1.234.567"));
    EXPECT_EQ(formatGroupedInteger(999, QLocale(QStringLiteral("en_US"))), QStringLiteral("999"));
    EXPECT_EQ(formatGroupedInteger(-1200, QLocale(QStringLiteral("en_US"))), QStringLiteral("-1,200"));
}

}  // namespace
}  // namespace tinkerdesk
