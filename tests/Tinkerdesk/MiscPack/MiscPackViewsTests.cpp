/*
 * Drives the Misc pack's shared widgets and helpers directly: the size warning, the date formatter
 * cache, the text fields, the error line, the headline, the card, the value fonts and the minute
 * clock. In the field tests, edits travel from the widget through a binding into a BoundText,
 * while showText carries the state's text the other way without counting as a write. The clipboard
 * is shared by the whole process, so each paste is preceded by setting it. The clock tests replace
 * real time with a SteppedTime and call tick by hand, so no test waits for a minute to pass.
 */
#include "Tinkerdesk/MiscPack/MiscPackViews.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>

#include <future>
#include <limits>
#include <string>
#include <vector>

#include "../../EventLoopWaits.h"
#include "Tinkerdesk/Chrome/CopyButton.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/Chrome/ResultWidgets.h"
#include "Tinkerdesk/Chrome/ValueFonts.h"
#include "Tinkerdesk/Chrome/ValueViews.h"

namespace tinkerdesk {
namespace {

// A text binding over a local string that counts its writes.
struct BoundText {
    QString text;
    // Counting calls tells a write of an unchanged text from no write at all, which comparing text
    // alone cannot do.
    int writes = 0;
    TextBinding binding() {
        // Both closures hold this, so a BoundText must stay in place and outlive the field bound
        // to it; the tests declare it before the field.
        return {[this] { return text; }, [this](const QString& t) {
                    text = t;
                    ++writes;
                }};
    }
};

TEST(MiscSingleValueWarning, CountsUTF8BytesAndSaysTheSizeInFileStyle) {
    struct Case {
        const char* name;
        QString text;
        std::optional<QString> warning;
    };
    const QString tail = QStringLiteral(" \u2014 this tool reads a single value. Paste one value instead.");
    // The limit is 4,000 bytes of UTF-8, itself still allowed. A euro sign takes three bytes, so
    // 1,334 of them make 4,002 and warn, while 1,333 make 3,999 and do not. The sizes are in
    // decimal units: 1,000,000 bytes reads as 1 MB.
    const std::vector<Case> cases = {
        {"empty", QString(), std::nullopt},
        {"exactly 4000 bytes", QString(4000, QChar(u'7')), std::nullopt},
        {"4001 bytes", QString(4001, QChar(u'7')), QStringLiteral("That\u2019s 4 KB") + tail},
        // 1,334 characters only, but three bytes each.
        {"1334 three-byte characters", QString(1334, QChar(u'\u20AC')), QStringLiteral("That\u2019s 4 KB") + tail},
        {"1333 three-byte characters", QString(1333, QChar(u'\u20AC')), std::nullopt},
        {"a megabyte", QString(1'000'000, QChar(u'a')), QStringLiteral("That\u2019s 1 MB") + tail},
    };
    for (const Case& c : cases) EXPECT_EQ(miscSingleValueWarning(c.text), c.warning) << c.name;
    // The text function takes a byte count and applies no limit of its own, so even 0 gives a full
    // sentence.
    EXPECT_EQ(miscSingleValueWarningText(0), QStringLiteral("That\u2019s 0 bytes") + tail);
}

TEST(MiscDateFormatter, SharesOneFormatterPerPatternAndZoneOnTheGUIThreadAndEmptiesAt128) {
    const TimeZone utc = TimeZone::utc();
    const TimeZone tokyo = TimeZone::fixed(std::chrono::hours(9));
    auto first = miscDateFormatter(QStringLiteral("yyyy-MM-dd"), utc);
    EXPECT_EQ(miscDateFormatter(QStringLiteral("yyyy-MM-dd"), utc), first);
    // The zone is part of the cache key: the same pattern in another zone must not get the UTC
    // formatter.
    EXPECT_NE(miscDateFormatter(QStringLiteral("yyyy-MM-dd"), tokyo), first);
    EXPECT_EQ(first->format(0), "1970-01-01");

    // Fill the cache to its limit with distinct patterns.
    for (int i = 0; miscDateFormatterCacheCount() < miscDateFormatterCacheLimit; ++i)
        miscDateFormatter(QStringLiteral("'p%1' HH").arg(i), utc);
    // The loop above runs until the count is reached instead of a fixed number of times, because
    // the cache already holds pairs when it starts. The quoted number in each pattern is literal
    // text that makes the pattern new.
    EXPECT_EQ(miscDateFormatterCacheCount(), 128u);
    // A pair already held is still served from the cache.
    EXPECT_EQ(miscDateFormatter(QStringLiteral("yyyy-MM-dd"), utc), first);
    // A hit at the limit must neither add an entry nor set off the emptying.
    EXPECT_EQ(miscDateFormatterCacheCount(), 128u);
    // The next new pair empties it and stays as its only entry.
    auto fresh = miscDateFormatter(QStringLiteral("'new' mm"), utc);
    // The count falls from 128 to 1 because the whole cache is dropped, not just one old entry,
    // before the new pair goes in.
    EXPECT_EQ(miscDateFormatterCacheCount(), 1u);
    EXPECT_EQ(miscDateFormatter(QStringLiteral("'new' mm"), utc), fresh);
    // An earlier pair is made again.
    EXPECT_NE(miscDateFormatter(QStringLiteral("yyyy-MM-dd"), utc), first);
}

TEST(MiscDateFormatter, AnotherThreadGetsANewFormatterEveryTimeAndLeavesTheCacheAlone) {
    const TimeZone utc = TimeZone::utc();
    // Puts the pair in the cache from this thread first, so that the other thread's new formatters
    // cannot be explained by the pair being absent.
    miscDateFormatter(QStringLiteral("HH:mm"), utc);
    const std::size_t before = miscDateFormatterCacheCount();
    // The launch policy is needed: with the default one the lambda might be deferred and run
    // inside get() on this very thread, where the cache would serve it.
    auto pair = std::async(std::launch::async, [&] {
        return std::make_pair(miscDateFormatter(QStringLiteral("HH:mm"), utc),
                              miscDateFormatter(QStringLiteral("HH:mm"), utc));
    }).get();
    EXPECT_NE(pair.first, pair.second);
    EXPECT_NE(pair.first, miscDateFormatter(QStringLiteral("HH:mm"), utc));
    EXPECT_EQ(miscDateFormatterCacheCount(), before);
}

TEST(MiscInputField, PastesTrimmedTextClearsAndNamesItsButtons) {
    BoundText bound;
    MiscInputField field(QStringLiteral("1234.56"), bound.binding(), QStringLiteral("Number"));
    EXPECT_EQ(field.pasteButton()->accessibleName(), QStringLiteral("Paste into Number"));
    EXPECT_EQ(field.clearButton()->accessibleName(), QStringLiteral("Clear Number"));
    EXPECT_EQ(field.pasteButton()->toolTip(), QStringLiteral("Paste from Clipboard"));
    EXPECT_EQ(field.clearButton()->toolTip(), QStringLiteral("Clear"));
    EXPECT_EQ(field.field()->toolTip(), QStringLiteral("1234.56"));  // no help: the prompt
    // The bound text starts empty, so there is nothing to clear yet.
    EXPECT_FALSE(field.clearButton()->isEnabled());

    // Typing one character enables the clear button.
    field.field()->setFocus();
    QTest::keyClick(field.field(), Qt::Key_4);
    EXPECT_EQ(bound.text, QStringLiteral("4"));
    EXPECT_TRUE(field.clearButton()->isEnabled());

    QGuiApplication::clipboard()->setText(QStringLiteral("  \n MCMXC \t\n"));
    // Only the ends are trimmed: the spaces, tab and line breaks around MCMXC go before the text
    // is written to the binding.
    field.pasteButton()->click();
    EXPECT_EQ(bound.text, QStringLiteral("MCMXC"));
    EXPECT_EQ(field.field()->text(), QStringLiteral("MCMXC"));

    // Only white space: the field empties.
    QGuiApplication::clipboard()->setText(QStringLiteral(" \n\n "));
    field.pasteButton()->click();
    EXPECT_EQ(bound.text, QString());
    EXPECT_FALSE(field.clearButton()->isEnabled());

    // An image: nothing changes, nothing is written.
    field.showText(QStringLiteral("XIV"));
    // Brings the state in line with what the field shows by hand. The write count is read after
    // this, so that it measures the paste alone.
    bound.text = QStringLiteral("XIV");
    const int writes = bound.writes;
    // An image offers no text at all, which is treated differently from text that is all white
    // space: the first leaves the field as it is, the second empties it.
    QGuiApplication::clipboard()->setImage(QImage(2, 2, QImage::Format_ARGB32));
    field.pasteButton()->click();
    EXPECT_EQ(bound.writes, writes);
    EXPECT_EQ(field.field()->text(), QStringLiteral("XIV"));

    field.clearButton()->click();
    EXPECT_EQ(bound.text, QString());
    EXPECT_EQ(field.field()->text(), QString());
}

TEST(MiscInputField, KeepsAPasteLongerThanQtsDefaultCap) {
    BoundText bound;
    MiscInputField field(QStringLiteral("prompt"), bound.binding(), QStringLiteral("Value"));
    // QLineEdit stops at 32,767 characters unless told otherwise, so a paste of 100,000 would be
    // cut short without the raised maxLength checked below.
    const QString large(100'000, QChar(u'x'));
    QGuiApplication::clipboard()->setText(large);
    field.pasteButton()->click();
    EXPECT_EQ(bound.text.size(), large.size());
    // Asks for fullText because text() gives only the part laid out when a long text is windowed.
    EXPECT_EQ(field.field()->fullText().size(), large.size());
    EXPECT_EQ(field.field()->maxLength(), std::numeric_limits<int>::max());
}

// A megabyte in the field: only its end is laid out, and every edit keeps
// or replaces every byte as the user means it.
TEST(MiscLineEdit, AMegabyteIsShownByItsEndAndEditedWhole) {
    BoundText bound;
    MiscLineEdit field(bound.binding());
    QString large(1'000'000, QChar(u'a'));
    // A different first character marks the hidden head, so an edit that lost or replaced it would
    // be noticed.
    large[0] = QChar(u'S');
    field.showText(large);
    EXPECT_TRUE(field.isWindowed());
    // text() is just the window at the end of the value, and fullText() is the whole of it. Code
    // that needs the value must use the latter.
    EXPECT_EQ(field.text().size(), MiscLineEdit::windowSize);
    EXPECT_EQ(field.fullText(), large);

    // Typing at the end hands on the whole text.
    field.setFocus();
    // Moves the caret to the end without selecting, so the next key adds to the text instead of
    // replacing it.
    field.end(false);
    QTest::keyClick(&field, Qt::Key_Z);
    EXPECT_EQ(bound.text.size(), large.size() + 1);
    EXPECT_TRUE(bound.text.startsWith(QLatin1Char('S')));
    EXPECT_TRUE(bound.text.endsWith(QLatin1Char('z')));
    // The state's own text shown back changes nothing.
    const int writes = bound.writes;
    field.showText(bound.text);
    // Showing the same text again must not move the caret, or it would jump while the user types,
    // as each edit comes back from the state.
    EXPECT_EQ(field.cursorPosition(), field.text().size());
    EXPECT_EQ(bound.writes, writes);

    // Select All and Copy: the whole text.
    QTest::keySequence(&field, QKeySequence::SelectAll);
    // The widget itself holds only the window, so selecting all of it has to be taken to mean the
    // hidden part as well. The copy below then has 1,000,001 characters, not windowSize.
    EXPECT_TRUE(field.isWholeTextSelected());
    QTest::keySequence(&field, QKeySequence::Copy);
    EXPECT_EQ(QGuiApplication::clipboard()->text().size(), large.size() + 1);
    // Typing over it replaces every byte.
    QTest::keyClick(&field, Qt::Key_X);
    EXPECT_EQ(bound.text, QStringLiteral("x"));
    EXPECT_FALSE(field.isWindowed());

    // Ctrl+V of a megabyte at the caret.
    QGuiApplication::clipboard()->setText(large);
    // Puts the caret after the x left by the last step, so the paste lands behind it and the
    // result begins with xS.
    field.end(false);
    QTest::keySequence(&field, QKeySequence::Paste);
    EXPECT_EQ(bound.text.size(), large.size() + 1);
    EXPECT_TRUE(bound.text.startsWith(QStringLiteral("xS")));
    EXPECT_TRUE(field.isWindowed());

    // Backspacing through the window refills it from the hidden part.
    for (int i = 0; i < MiscLineEdit::windowSize; ++i) QTest::keyClick(&field, Qt::Key_Backspace);
    // Each key press removes one character: 1,000,001 less windowSize remain. Without a refill the
    // window would be empty by now, though most of the text is still there.
    EXPECT_EQ(bound.text.size(), large.size() + 1 - MiscLineEdit::windowSize);
    EXPECT_GE(field.text().size(), MiscLineEdit::windowSize / 4);
    EXPECT_EQ(field.fullText(), bound.text);

    // Escape empties all of it.
    QTest::keyClick(&field, Qt::Key_Escape);
    EXPECT_EQ(bound.text, QString());
    EXPECT_EQ(field.fullText(), QString());
}

// A pasted document is held once, shared by the field and the state: a
// second copy of 64 MB of text cost more than the rest of the paste.
TEST(MiscLineEdit, ALargeTextIsSharedWithTheStateNotCopied) {
    BoundText bound;
    MiscLineEdit field(bound.binding());
    field.setFocus();
    const QString large(200'000, QChar(u'a'));
    // QString shares its buffer between copies until one is changed, so equal addresses mean that
    // the text is held once. constData is used because data() on a non-const string would detach
    // it and make a copy.
    const auto sharesTheState = [&] { return field.fullText().constData() == bound.text.constData(); };

    struct Paste {
        const char* name;
        bool selectAllFirst;
    };
    // The second paste depends on the first, which leaves the text it selects and replaces.
    for (const Paste& p : {Paste{"into the empty field", false}, Paste{"over the whole text", true}}) {
        if (p.selectAllFirst) QTest::keySequence(&field, QKeySequence::SelectAll);
        QGuiApplication::clipboard()->setText(large);
        QTest::keySequence(&field, QKeySequence::Paste);
        EXPECT_EQ(bound.text, large) << p.name;
        EXPECT_EQ(field.text().size(), MiscLineEdit::windowSize) << p.name;
        EXPECT_TRUE(sharesTheState()) << p.name;
    }

    // A key typed, and the state's text shown back.
    QTest::keyClick(&field, Qt::Key_Z);
    // Plays back what the state would send after an edit; the field must go on sharing the buffer
    // afterwards.
    field.showText(bound.text);
    EXPECT_EQ(bound.text, large + QLatin1Char('z'));
    EXPECT_TRUE(sharesTheState());

    // An equal text from elsewhere is taken as it is; a new head shows.
    const QString equal = large + QLatin1Char('z');
    // Same characters in a separate buffer: the field takes over this buffer instead of keeping
    // its own equal copy.
    field.showText(equal);
    EXPECT_EQ(field.fullText().constData(), equal.constData());
    QString newHead = equal;
    // Writing to an element detaches newHead from equal. The two now differ only in the first
    // character, which lies outside the window, so comparing just the visible end would miss the
    // change.
    newHead[0] = QChar(u'S');
    field.showText(newHead);
    EXPECT_EQ(field.fullText(), newHead);
    EXPECT_EQ(field.text().size(), MiscLineEdit::windowSize);
}

TEST(MiscLineEdit, EscapeClearsANonEmptyTextAndWritesNothingForAnEmptyOne) {

    BoundText bound;
    MiscLabeledField field(QStringLiteral("Holder"), QStringLiteral("Name"), bound.binding(), 80);
    EXPECT_EQ(field.field()->accessibleName(), QStringLiteral("Holder"));
    EXPECT_EQ(field.labelView()->width(), 80);
    // Nothing has been typed or shown yet, so Escape finds an empty text and must not call the
    // setter.
    QTest::keyClick(field.field(), Qt::Key_Escape);
    EXPECT_EQ(bound.writes, 0);

    field.showText(QStringLiteral("Ada"));
    QTest::keyClick(field.field(), Qt::Key_Escape);
    // The one write is Escape's: showText changed the field without going through the binding.
    EXPECT_EQ(bound.writes, 1);
    EXPECT_EQ(bound.text, QString());
    EXPECT_EQ(field.field()->text(), QString());
}

TEST(MiscErrorLine, ShowsTheFixLinkOnlyWithBothATitleAndAnAction) {
    struct Case {
        const char* name;
        std::optional<QString> title;
        bool action;
        bool link;
    };
    // All four combinations of title and action, of which just the first gives a link.
    const std::vector<Case> cases = {{"title and action", QStringLiteral("Use IV"), true, true},
                                     {"title only", QStringLiteral("Use IV"), false, false},
                                     {"action only", std::nullopt, true, false},
                                     {"neither", std::nullopt, false, false}};
    for (const Case& c : cases) {
        MiscErrorLine line;
        int fixed = 0;
        // A null here becomes an empty std::function, which is how a caller says that there is no
        // action.
        line.setError(QStringLiteral("Bad numeral"), c.title, c.action ? std::function<void()>([&] { ++fixed; }) : nullptr);
        EXPECT_EQ(line.message(), QStringLiteral("Bad numeral")) << c.name;
        // The line is never shown on screen, so isVisible would be false in each case. isVisibleTo
        // asks whether the link would appear if its parent did.
        EXPECT_EQ(line.fixLink()->isVisibleTo(&line), c.link) << c.name;
        EXPECT_EQ(line.hasFix(), c.link) << c.name;
        if (c.link) {
            EXPECT_EQ(line.fixLink()->text(), *c.title);
            line.fixLink()->click();
            EXPECT_EQ(fixed, 1);
        }
    }
}

TEST(MiscHeadline, ShowsTheCaptionOnlyWhenThereIsOneAndCopiesTheValue) {
    MiscHeadline headline(QStringLiteral("Roman numeral"));
    headline.setValue(QStringLiteral("MCMXC"));
    EXPECT_FALSE(headline.captionView()->isVisibleTo(&headline));
    EXPECT_EQ(headline.copyButton()->copyText(), QStringLiteral("MCMXC"));
    EXPECT_TRUE(headline.copyButton()->hasShortcut());
    EXPECT_TRUE(headline.copyButton()->isCompact());
    EXPECT_EQ(headline.copyButton()->axName(), QStringLiteral("Roman numeral"));
    EXPECT_EQ(headline.valueView()->font(), headlineValueFont());

    headline.setValue(QStringLiteral("1990"), QStringLiteral("MCMXC as a number"));
    EXPECT_TRUE(headline.captionView()->isVisibleTo(&headline));
    EXPECT_EQ(headline.captionView()->text(), QStringLiteral("MCMXC as a number"));
    // Leaving the caption out removes the earlier one, so a headline that is used again does not
    // keep a stale caption.
    headline.setValue(QStringLiteral("1990"));
    EXPECT_FALSE(headline.captionView()->isVisibleTo(&headline));
}

TEST(MiscHeadlineValue, WrapsOntoAtMostThreeLinesAndKeepsTheWholeValue) {
    MiscHeadline headline(QStringLiteral("Number in words"));
    MiscHeadlineValue* value = headline.valueView();
    // Averages over ten digits to lessen the effect of rounding. The headline font is monospaced,
    // so a width of 24 digits holds about 24 characters of any of the values below.
    const int charWidth = QFontMetrics(value->font()).horizontalAdvance(QStringLiteral("0000000000")) / 10;
    const int width = charWidth * 24;
    const int line = QFontMetrics(value->font()).lineSpacing();
    struct Case {
        const char* name;
        QString value;
        int lines;
        bool cut;
    };
    // At about 24 characters a line, the 36 of the second value need two lines. Eight repeats of a
    // 24-character phrase, or 200 letters without a break, need more than three and are cut there
    // with an ellipsis.
    const std::vector<Case> cases = {
        {"one word", QStringLiteral("MCMXC"), 1, false},
        {"two lines", QStringLiteral("one thousand two hundred thirty-four"), 2, false},
        {"far too long", QString(QStringLiteral("nine hundred ninety-nine ")).repeated(8).trimmed(), 3, true},
        {"one unbroken word", QString(200, QChar(u'M')), 3, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        headline.setValue(c.value);
        int lines = 0;
        const QString shown = value->shownText(width, &lines);
        EXPECT_EQ(lines, c.lines);
        // The height has to agree with the line count from shownText, or a layout would clip lines
        // or leave a gap.
        EXPECT_EQ(value->heightForWidth(width), c.lines * line);
        EXPECT_EQ(shown.endsWith(QChar(u'\u2026')), c.cut);
        // The cut is for display alone: the value, the copy button and the tool tip keep the full
        // text.
        EXPECT_EQ(value->value(), c.value);
        EXPECT_EQ(headline.copyButton()->copyText(), c.value);
        EXPECT_EQ(value->toolTip(), c.value);
    }
}

TEST(MiscCard, PutsTheRowsInACardUnderItsHeader) {
    MiscCard card(QStringLiteral("Forms"));
    // Created without a parent; addRow places it under the inner card widget, which as its Qt
    // parent then deletes it.
    auto* row = new DataRow(QStringLiteral("ISO 8601"), QStringLiteral("PT1H"), DataRow::Layout::inlined(120), true);
    card.addRow(row);
    EXPECT_EQ(card.header()->title(), QStringLiteral("Forms"));
    EXPECT_FALSE(card.header()->detail().has_value());
    EXPECT_EQ(row->parentWidget(), card.card());
}

TEST(ValueFonts, TheHeadlineAndLargeValueFontsAreMediumMonospacedAt20And26) {
    EXPECT_EQ(headlineValueSpec().size, 20);
    EXPECT_EQ(headlineValueSpec().lineHeight, 25);
    EXPECT_EQ(headlineValueSpec().tracking, -0.25);
    EXPECT_EQ(largeValueSpec().size, 26);
    EXPECT_EQ(largeValueSpec().lineHeight, 32);
    EXPECT_EQ(largeValueSpec().tracking, -0.4);
    for (const vantrell::VantrellTypeSpec& spec : {headlineValueSpec(), largeValueSpec()}) {
        EXPECT_EQ(spec.weight, vantrell::VantrellFontWeight::medium);
        EXPECT_EQ(spec.design, vantrell::VantrellFontDesign::monospaced);
        EXPECT_FALSE(spec.tabularDigits);
    }
    // The font is checked apart from the spec, so that a size changed in one and not carried to
    // the other is caught.
    EXPECT_EQ(headlineValueFont().pixelSize(), 20);
    EXPECT_EQ(largeValueFont().pixelSize(), 26);
    // Made once.
    EXPECT_EQ(&headlineValueFont(), &headlineValueFont());
}

// --- The minute clock, over a time the test steps.

struct SteppedTime {
    QDateTime now = QDateTime(QDate(2026, 12, 29), QTime(9, 41, 30, 500), Qt::UTC);
    TickingClock::TimeSource source() {
        // Captures this, not a copy of now, so a test that changes now is seen at the clock's next
        // reading. The object must outlive the clock.
        return [this] { return now; };
    }
};

TEST(MiscMinuteClock, ArmsItsTimerForTheNextMinuteBoundaryOfItsTimeSource) {
    struct Case {
        QTime time;
        int ms;
    };
    // At 30.5 seconds past the minute, 60,000 less 30,500 leaves 29,500. Exactly on a boundary the
    // wait is a full minute, not 0, which would make the timer fire again at once.
    const std::vector<Case> cases = {{QTime(9, 41, 30, 500), 29'500},
                                     {QTime(9, 41, 0, 0), 60'000},
                                     {QTime(9, 41, 59, 999), 1},
                                     {QTime(23, 59, 59, 0), 1'000}};
    for (const Case& c : cases) {
        const QDateTime at(QDate(2026, 12, 29), c.time, Qt::UTC);
        EXPECT_EQ(TickingClock::msUntilNextMinute(at), c.ms) << c.time.toString().toStdString();
    }
    // Before 1970 the remainder is still counted forwards.
    EXPECT_EQ(TickingClock::msUntilNextMinute(QDateTime::fromMSecsSinceEpoch(-1, Qt::UTC)), 1);
}

TEST(MiscMinuteClock, GivesItsContentEachMinuteAndOnlyWhileItsWindowIsVisible) {
    SteppedTime time;
    QWidget window;
    std::vector<QDateTime> shown;
    // The clock is a child of window, which deletes it, and window is declared after time, so the
    // time source is still there when the clock goes.
    auto* clock = new MiscMinuteClock([&](const QDateTime& at) { shown.push_back(at); }, new QLabel, time.source(),
                                      &window);
    ASSERT_EQ(shown.size(), 1u);  // at once, when built
    EXPECT_EQ(shown.back(), time.now);
    // It ticks from construction, before the window is first shown; it is hiding the window that
    // stops it.
    EXPECT_TRUE(clock->isTicking());
    EXPECT_EQ(clock->nextIntervalMs(), 29'500);

    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // The boundary: the timer would fire now.
    time.now = time.now.addMSecs(29'500);
    // Called by hand in place of the timer. The stepped time is now exactly 9:42:00.000, so the
    // next interval is a whole minute.
    clock->tick();
    ASSERT_EQ(shown.back(), QDateTime(QDate(2026, 12, 29), QTime(9, 42), Qt::UTC));
    EXPECT_EQ(clock->nextIntervalMs(), 60'000);
    EXPECT_TRUE(clock->isTicking());

    window.hide();
    QTRY_VERIFY(!clock->isWindowVisible());
    EXPECT_FALSE(clock->isTicking());
    const std::size_t frozen = shown.size();
    // Moves from 9:42:00 to 9:44:30, past two minute boundaries, while the clock is stopped.
    time.now = time.now.addSecs(150);
    deliverPostedEvents();
    EXPECT_EQ(shown.size(), frozen);

    // Shown again: the current minute at once, and ticking on.
    window.show();
    QTRY_VERIFY(clock->isWindowVisible());
    // Exactly one call more: the minutes missed while hidden are not replayed, and the content
    // goes straight to the current time.
    ASSERT_EQ(shown.size(), frozen + 1);
    EXPECT_EQ(shown.back(), time.now);
    EXPECT_TRUE(clock->isTicking());
    // From 9:44:30 the next boundary is 30 seconds off, so the timer is aligned afresh and does
    // not resume its old interval.
    EXPECT_EQ(clock->nextIntervalMs(), 30'000);
}

}  // namespace
}  // namespace tinkerdesk
