/*
 * Checks the small widgets that show a value, an error, running work or the time, by building them
 * directly and reading back their text, state and geometry. The row tests follow a value from
 * setter to display to clipboard, where the shown text may differ from the stored one. The clock
 * and the working label depend on visibility, so their tests show and hide them and compare the
 * state on either side. The clipboard is shared by the whole application, so the copy test puts a
 * known text there first. The last test renders the widgets together in both themes.
 */
#include "../ScreenSnapshotSupport.h"
#include "Tinkerdesk/Chrome/ValueViews.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QImage>
#include <QVBoxLayout>

#include "../../EventLoopWaits.h"
#include "Tinkerdesk/Chrome/CopyButton.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"

namespace tinkerdesk {
namespace {

TEST(ValueRow, ShowsADashForAnEmptyValueAndCopiesTheRawValue) {
    QApplication::clipboard()->setText(QStringLiteral("before"));
    ValueRow row(QStringLiteral("Width"), QString(), 80);
    EXPECT_EQ(row.valueView()->text(), QString::fromUtf8("\u2014"));
    // The dash is for display, so there is nothing to copy and the button is disabled. Clicking it
    // anyway must leave the earlier clipboard text in place, which is why that text was set first.
    EXPECT_FALSE(row.copyButton()->isEnabled());
    row.copyButton()->click();
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("before"));

    row.setValue(QStringLiteral("1024 px"));
    EXPECT_EQ(row.valueView()->text(), QStringLiteral("1024 px"));
    ASSERT_TRUE(row.copyButton()->isEnabled());
    EXPECT_TRUE(row.copyButton()->isCompact());
    EXPECT_EQ(row.copyButton()->look(), ChromeButton::Look::borderless);
    // Several rows can stand in one window, and Qt treats a key sequence shared by several buttons
    // as ambiguous, so a row's button has none.
    EXPECT_TRUE(row.copyButton()->shortcut().isEmpty());
    EXPECT_EQ(row.copyButton()->accessibleName(), QStringLiteral("Copy Width"));
    row.copyButton()->click();
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("1024 px"));
    EXPECT_TRUE(row.valueView()->textInteractionFlags() & Qt::TextSelectableByMouse);
}

// A label wider than its column ends in an ellipsis within it, with the
// whole label as help; one that fits shows whole, with no help.
TEST(ValueRow, ALabelTooLongForItsColumnIsShortenedAtItsEnd) {
    const QString longLabel = QStringLiteral("Components Configuration Components Configuration");
    const struct {
        QString label;
        bool shortened;
    } cases[] = {{QStringLiteral("ISO"), false}, {longLabel, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label.toStdString());
        ValueRow row(c.label, QStringLiteral("01 02 03 00"), 150);
        const QLabel* label = row.labelView();
        const QMargins margins = label->contentsMargins();
        // The room for text is the 150 pixel column less its side margins. The shown text is
        // measured with the label's own font, so the check holds on any platform.
        EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), 150 - margins.left() - margins.right());
        EXPECT_EQ(label->text().endsWith(QChar(0x2026)), c.shortened);
        EXPECT_EQ(label->text() == c.label, !c.shortened);
        // The help carries the whole label when it was shortened and is empty otherwise. label()
        // returns the full text in both cases.
        EXPECT_EQ(label->toolTip(), c.shortened ? c.label : QString());
        EXPECT_EQ(row.label(), c.label);
    }
}

TEST(ValueRow, RowsWithOneLabelWidthLineTheirValuesUp) {
    QWidget group;
    auto* column = new QVBoxLayout(&group);
    auto* first = new ValueRow(QStringLiteral("Format"), QStringLiteral("PNG"), 90);
    auto* second = new ValueRow(QStringLiteral("Colour space"), QStringLiteral("sRGB"), 90);
    column->addWidget(first);
    column->addWidget(second);
    group.resize(400, 100);
    group.show();
    // The layout gives the rows their final geometry while events are handled, so the positions
    // below are read after this.
    QCoreApplication::processEvents();
    EXPECT_EQ(first->labelView()->width(), 90);
    EXPECT_EQ(first->valueView()->x(), second->valueView()->x());
    // Both rows reserve 90 pixels whatever their label's length, so each value starts at 90 plus
    // the spacing.
    EXPECT_EQ(first->valueView()->x(), 90 + ValueRow::spacing);
    // Labels are right-aligned in their column.
    EXPECT_TRUE(first->labelView()->alignment() & Qt::AlignRight);
}

TEST(ValueViews, ErrorAndWorkingLabelsSpeakAsTheyShould) {
    ErrorLabel error(QStringLiteral("Unexpected “}” at line 2."));
    EXPECT_EQ(error.textView()->text(), QStringLiteral("Unexpected “}” at line 2."));
    EXPECT_EQ(error.accessibleName(), QStringLiteral("Error: Unexpected “}” at line 2."));
    EXPECT_TRUE(error.textView()->textInteractionFlags() & Qt::TextSelectableByMouse);
    // Messages may quote the user's input, so markup in them has to appear as typed. The message
    // with the bold tags below keeps them in the spoken name too.
    EXPECT_EQ(error.textView()->textFormat(), Qt::PlainText);
    error.setMessage(QStringLiteral("<b>not bold</b>"));
    EXPECT_EQ(error.accessibleName(), QStringLiteral("Error: <b>not bold</b>"));

    WorkingLabel working;
    working.show();
    EXPECT_EQ(working.accessibleName(), QStringLiteral("Working"));
    QAccessibleInterface* merged = QAccessible::queryAccessibleInterface(&working);
    ASSERT_NE(merged, nullptr);
    EXPECT_EQ(merged->text(QAccessible::Name), QStringLiteral("Working"));
    // Having no children makes the spinner and the text one item to a screen reader. It hears
    // "Working" once, without the ellipsis that the visible text carries.
    EXPECT_EQ(merged->childCount(), 0);
    EXPECT_EQ(working.textView()->text(), QStringLiteral("Working…"));
    EXPECT_TRUE(working.spinner()->isSpinning());
    working.hide();
    EXPECT_FALSE(working.spinner()->isSpinning());
}

TEST(SecondsClock, TicksOnlyWhileItsWindowIsVisible) {
    QWidget window;
    QDateTime shown;
    auto* clock = new SecondsClock([&](const QDateTime& date) { shown = date; }, new QLabel, &window);
    // Built once at once, and ticking from that moment.
    EXPECT_EQ(clock->updates(), 1);
    EXPECT_TRUE(shown.isValid());
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_TRUE(clock->isTicking());
    // Ticks are a second apart, so 1600 ms leaves room for one tick and some delay.
    QTRY_VERIFY_WITH_TIMEOUT(clock->updates() >= 2, 1600);

    window.hide();
    QTRY_VERIFY(!clock->isWindowVisible());
    EXPECT_FALSE(clock->isTicking());
    const int frozen = clock->updates();
    const QDateTime frozenAt = shown;
    processEventsFor(1200);  // more than the second between ticks
    EXPECT_EQ(clock->updates(), frozen);
    EXPECT_EQ(shown, frozenAt);

    // Back on screen: the current time at once, then every second.
    window.show();
    QTRY_VERIFY(clock->isWindowVisible());
    // Exactly one more update, checked as soon as the window is visible: the clock refreshes at
    // once instead of waiting up to a second for its next tick, and it does not make up for the
    // ticks it missed.
    EXPECT_EQ(clock->updates(), frozen + 1);
    EXPECT_GT(shown, frozenAt);
    EXPECT_TRUE(clock->isTicking());
}

TEST(AdaptiveLabelStyle, CompactShowsOnlyTheIcon) {
    QToolButton tool;
    AdaptiveLabelStyle::apply(&tool, true);
    EXPECT_EQ(tool.toolButtonStyle(), Qt::ToolButtonIconOnly);
    AdaptiveLabelStyle::apply(&tool, false);
    EXPECT_EQ(tool.toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
    CopyButton copy(QStringLiteral("x"));
    // The same call also handles the copy button, where the result is read from whether its title
    // shows and not from a tool button style.
    AdaptiveLabelStyle::apply(&copy, true);
    EXPECT_FALSE(copy.showsTitle());
    AdaptiveLabelStyle::apply(&copy, false);
    EXPECT_TRUE(copy.showsTitle());
}

TEST(ValueViews, SnapshotsInLightAndDark) {
    const QString folder = testing::snapshotFolder();
    QWidget view;
    auto* column = new QVBoxLayout(&view);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(8);
    column->addWidget(new ValueRow(QStringLiteral("Format"), QStringLiteral("PNG"), 96));
    column->addWidget(new ValueRow(QStringLiteral("Dimensions"), QStringLiteral("1024 × 768"), 96));
    // The empty value puts the dash placeholder into the snapshot as well.
    column->addWidget(new ValueRow(QStringLiteral("Colour profile"), QString(), 96));
    column->addWidget(new ErrorLabel(QStringLiteral("Unexpected “}” at line 2, column 14.")));
    column->addWidget(new WorkingLabel);
    auto* keys = new QHBoxLayout;
    keys->setSpacing(12);
    keys->addWidget(new KeyHint(QStringLiteral("Alt+Ctrl+1"), QStringLiteral("to open")));
    keys->addWidget(new Keycap(QStringLiteral("Ctrl+C"), true));
    keys->addWidget(new CopyButton(QStringLiteral("x")));
    keys->addWidget(new ToolIconButton(QStringLiteral("Swap"), QStringLiteral("arrow.left.arrow.right")));
    keys->addStretch(1);
    column->addLayout(keys);
    column->addStretch(1);
    const QSize size(420, 230);
    view.setFixedSize(size);
    tinkerdesk::testing::renderBothChecked(&view, size, QStringLiteral("chrome-value-views"), folder);
    // Loads the dark picture back from disk. A missing or unreadable file gives a null image, so
    // this fails if nothing usable was written under that name.
    EXPECT_FALSE(QImage(folder + QStringLiteral("/chrome-value-views-dark.png")).isNull());
}

}  // namespace
}  // namespace tinkerdesk
