/*
 * Drives the semver screen through a fixture that owns a settings file, a state registry and the
 * widget built over both. Tests write the version list and the range into the tool's pack state,
 * or an identifier into its model, let the live check settle, and read rows, header, status line
 * and bump rows back from the widget. The registry and the settings outlive the widget, which lets
 * some tests destroy and rebuild it to see what is kept. After a change of list or range, settle()
 * has to run before the new result is read; where a test reads without it, the immediate state is
 * the point.
 */
#include "Tinkerdesk/MiscPack/MiscSemverView.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QListView>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "../ScreenSnapshotSupport.h"
#include "../TextToolScreenTestSupport.h"
#include "Tinkerdesk/Chrome/CopyButton.h"
#include "Tinkerdesk/Chrome/FirstFitStack.h"
#include "Tinkerdesk/Chrome/PackOptionsMenu.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/Chrome/ResultWidgets.h"
#include "Tinkerdesk/Chrome/StatusChips.h"
#include "Tinkerdesk/Chrome/StatusLine.h"
#include "Tinkerdesk/Chrome/ValueViews.h"
#include "Tinkerdesk/MiscPack/MiscPackScreens.h"
#include "Tinkerdesk/MiscPack/MiscPackSettings.h"
#include "Tinkerdesk/MiscPack/MiscPackViews.h"
#include "Tinkerdesk/MiscPack/MiscSemverRows.h"
#include "Tinkerdesk/MiscPack/MiscSemverState.h"
#include "Tinkerdesk/Shell/ToolRouter.h"
#include "VantrellUI/VantrellDefaults.h"

namespace tinkerdesk {
namespace {

using testing::settleLive;

// The order of the members matters. The settings file lives in dir, so dir is declared first, and
// since members are destroyed in reverse, the widget goes before the registry and settings it was
// built over, and the folder goes last.
struct Semver {
    QTemporaryDir dir;
    // An INI file in a fresh temporary folder keeps the tests away from the user's own settings
    // and gives each fixture the default values.
    vantrell::VantrellDefaults defaults{
        std::make_unique<QSettings>(dir.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat)};
    PackStates states;
    std::unique_ptr<QWidget> widget;
    // Not owned: it points at the object held by widget, so whoever replaces widget has to set it
    // again. The cast leaves it null if the factory built another type.
    MiscSemverView* screen = nullptr;

    Semver() { open(); }
    // The widget goes first, then the shared pool is drained. Both happen in the destructor body,
    // while states and defaults still exist, so a job that is still running ends before the
    // registry is destroyed.
    ~Semver() {
        widget.reset();
        LiveComputePool::shared().waitForDone();
    }
    // Builds the screen (again) over the same registry, as a tool switch does.
    void open() {
        // The new screen is built before reset() deletes the old one, so on a second call two
        // screens exist over the same states for a moment.
        widget.reset(makeMiscPackScreen(Tool::semver, states, defaults));
        screen = qobject_cast<MiscSemverView*>(widget.get());
        settle();
    }
    // The input of this state is the version list, one per line, and its secondary text is the
    // range.
    PackToolState& io() { return states.state(Tool::semver); }
    // The tool's own model, kept in the registry rather than in the widget, so it survives a
    // rebuild of the screen.
    MiscSemverState& ui() { return miscPackModel<MiscSemverState>(Tool::semver, states); }
    // Waiting for working() alone is not enough: it stays false for lists up to 32,000 bytes even
    // while their check is pending. The live wait before it covers those, and the one after it
    // lets the outcome of a long check reach the widgets.
    void settle() {
        settleLive();
        QTRY_VERIFY(!screen->working());
        settleLive();
    }
    // The display text of the rows in the order shown, with invalid lines included.
    QStringList rows() const {
        QStringList texts;
        for (int r = 0; r < screen->listModel()->rowCount(); ++r)
            texts << screen->listModel()->index(r).data().toString();
        return texts;
    }
    // The order is fixed and tests index into it: the major, minor and patch releases, then the
    // pre-releases of those three, then the next pre-release. Index 3 is thus the major
    // pre-release.
    QStringList bumpValues() const {
        QStringList values;
        for (DataRow* row : screen->bumpRows()) values << row->value();
        return values;
    }
};

TEST(MiscSemverView, NoVersionsShowTheHintAndTheNeutralStatus) {
    Semver f;
    // Everything below dereferences screen, so a factory that builds the wrong type has to stop
    // the test here.
    ASSERT_NE(f.screen, nullptr);
    EXPECT_FALSE(f.screen->emptyHint()->isHidden());
    EXPECT_EQ(f.screen->emptyHint()->text(), QStringLiteral("Enter versions, one per line"));
    // The detail is optional. With no versions it is unset, rather than a count of zero.
    EXPECT_FALSE(f.screen->sortedHeader()->detail());
    EXPECT_FALSE(f.screen->statusLine()->values().ok);
    EXPECT_EQ(f.screen->statusLine()->values().trailing, QStringLiteral("SemVer 2.0.0 precedence"));
    EXPECT_TRUE(f.screen->bumpCard()->isHidden());
    // A fresh installation: npm, no pre-releases, oldest first.
    EXPECT_EQ(f.screen->syntaxPicker()->currentText(), QStringLiteral("npm"));
    EXPECT_EQ(f.screen->optionsMenu()->entries(),
              (QStringList{QStringLiteral("[ ] Include Pre-releases"), QStringLiteral("[ ] Newest First")}));
    EXPECT_EQ(f.screen->rangeField()->placeholderText(), QStringLiteral("^1.2.0, ~2.0 || >=3, 1.x"));
    EXPECT_EQ(f.screen->rangeField()->accessibleName(), QStringLiteral("Version range"));
}

TEST(MiscSemverView, ARangeWithInvalidLinesSortsMarksAndBumps) {
    Semver f;
    // The list is out of order, with the invalid line in the middle, so that both the sorting and
    // the move of invalid lines to the end are visible.
    f.io().setInput(QStringLiteral("2.0.0-beta.1\n1.5.0\nnot a version\n1.0.0"));
    f.io().setSecondary(QStringLiteral("^1"));
    f.settle();
    // Valid versions come first in precedence order and invalid lines follow. The range marks rows
    // but hides none: 2.0.0-beta.1 does not satisfy ^1 and is still listed.
    EXPECT_EQ(f.rows(), (QStringList{"1.0.0", "1.5.0", "2.0.0-beta.1", "not a version"}));
    EXPECT_EQ(f.screen->sortedHeader()->detail(), QString::fromUtf8("3 valid \u00B7 1 invalid"));
    // With a usable range, the copy button takes just the matches, in sorted order.
    EXPECT_EQ(f.screen->copyButton()->copyText(), QStringLiteral("1.0.0\n1.5.0"));
    EXPECT_EQ(f.screen->copyButton()->axName(), QStringLiteral("matching versions"));
    EXPECT_TRUE(f.screen->copyButton()->hasShortcut());
    // The count is taken over the valid lines: ^1 accepts 1.0.0 and 1.5.0 out of three, and the
    // invalid line is in neither number.
    EXPECT_EQ(f.screen->statusLine()->values().ok, QString::fromUtf8("2 of 3 satisfy \u00B7 highest 1.5.0"));
    EXPECT_TRUE(f.screen->statusLine()->values().trailing->startsWith(QStringLiteral("means ")));
    EXPECT_TRUE(f.screen->emptyHint()->isHidden());
    // The rows speak their state.
    const QAbstractItemModel* model = f.screen->listModel();
    EXPECT_EQ(model->index(1, 0).data(Qt::AccessibleTextRole).toString(),
              QStringLiteral("1.5.0, satisfies the range, highest match"));
    EXPECT_EQ(model->index(2, 0).data(Qt::AccessibleTextRole).toString(),
              QStringLiteral("2.0.0-beta.1, does not satisfy the range"));
    EXPECT_TRUE(model->index(3, 0).data(Qt::AccessibleTextRole).toString().startsWith(
        QStringLiteral("not a version, invalid: ")));
    // Bumps start from the highest of all versions.
    EXPECT_FALSE(f.screen->bumpCard()->isHidden());
    // The range plays no part in this: 2.0.0-beta.1 outranks 1.5.0 and becomes the base although
    // it does not satisfy ^1.
    EXPECT_EQ(f.screen->bumpCard()->header()->detail(), QStringLiteral("2.0.0-beta.1"));
    // A pre-release of x.y.0 moves up to its release for a minor bump too.
    EXPECT_EQ(f.bumpValues(), (QStringList{"2.0.0", "2.0.0", "2.0.0", "3.0.0-0", "2.1.0-0", "2.0.1-0",
                                           "2.0.0-beta.2"}));

    // The identifier changes the pre-release rows at once, without a check.
    const quint64 checks = f.screen->checksStarted();
    f.ui().setPreid(QStringLiteral("rc"));
    EXPECT_EQ(f.screen->checksStarted(), checks);
    // The identifier goes in front of the counter, so 3.0.0-0 becomes 3.0.0-rc.0.
    EXPECT_EQ(f.bumpValues()[3], QStringLiteral("3.0.0-rc.0"));
    EXPECT_EQ(f.screen->preidField()->text(), QStringLiteral("rc"));
}

TEST(MiscSemverView, SettingsStartChecksAndAreStoredAtOnce) {
    Semver f;
    f.io().setInput(QStringLiteral("1.0.0\n2.0.0\n1.1.0-rc.1"));
    f.io().setSecondary(QStringLiteral("1.x"));
    f.settle();
    EXPECT_EQ(f.rows(), (QStringList{"1.0.0", "1.1.0-rc.1", "2.0.0"}));
    // While pre-releases are excluded, 1.x accepts 1.0.0 alone: 1.1.0-rc.1 is a pre-release and
    // 2.0.0 lies outside the range.
    EXPECT_EQ(f.screen->statusLine()->values().ok, QString::fromUtf8("1 of 3 satisfy \u00B7 highest 1.0.0"));

    const quint64 before = f.screen->checksStarted();
    f.screen->setDescending(true);
    f.settle();
    // One change of a setting starts exactly one check, even though the setting is also written to
    // the store.
    EXPECT_EQ(f.screen->checksStarted(), before + 1);
    EXPECT_EQ(f.defaults.value(MiscPackKeys::semverDescending).toBool(), true);
    EXPECT_EQ(f.rows(), (QStringList{"2.0.0", "1.1.0-rc.1", "1.0.0"}));

    f.screen->setIncludePrerelease(true);
    f.settle();
    // 1.1.0-rc.1 now counts, and it is also the new highest match because it ranks above 1.0.0.
    EXPECT_EQ(f.screen->statusLine()->values().ok, QString::fromUtf8("2 of 3 satisfy \u00B7 highest 1.1.0-rc.1"));

    // The picker writes the raw text; another writer's value is seen at once.
    f.screen->syntaxPicker()->setCurrentIndex(1);
    // QComboBox emits activated() for a choice by the user and not for setCurrentIndex(), so the
    // test has to emit it to reach the code that stores the setting.
    emit f.screen->syntaxPicker()->activated(1);
    EXPECT_EQ(f.defaults.value(MiscPackKeys::semverFlavor).toString(), QStringLiteral("Cargo"));
    f.defaults.setValue(MiscPackKeys::semverFlavor, QStringLiteral("Composer"));
    // Read without settling in between: the picker has to follow the store synchronously.
    EXPECT_EQ(f.screen->syntaxPicker()->currentText(), QStringLiteral("Composer"));
    // A foreign value reads as npm until the next write.
    f.defaults.setValue(MiscPackKeys::semverFlavor, QStringLiteral("Yarn"));
    EXPECT_EQ(f.screen->flavor(), SemverRangeFlavor::npm);
    EXPECT_EQ(f.screen->syntaxPicker()->currentText(), QStringLiteral("npm"));
    f.settle();
}

TEST(MiscSemverView, EscapeEmptiesTheRangeAndARangeErrorShowsInTheStatusLine) {
    Semver f;
    f.io().setInput(QStringLiteral("1.0.0\n0.9.0"));
    f.io().setSecondary(QStringLiteral(">=>=1"));
    f.settle();
    // The next line dereferences the optional, so a missing error has to end the test here.
    ASSERT_TRUE(f.screen->statusLine()->values().errorText);
    EXPECT_TRUE(f.screen->statusLine()->values().errorText->startsWith(QStringLiteral("Range: ")));
    EXPECT_EQ(f.screen->statusLine()->values().trailing, QStringLiteral("SemVer 2.0.0 precedence"));
    // With a range that cannot be read there are no matches to copy, and the button names itself
    // after the whole sorted list.
    EXPECT_EQ(f.screen->copyButton()->axName(), QStringLiteral("sorted versions"));

    QTest::keyClick(f.screen->rangeField(), Qt::Key_Escape);
    // Checked before settling: Escape empties the range in the state at once, and just the result
    // that follows from it needs a wait.
    EXPECT_EQ(f.io().secondary(), QString());
    f.settle();
    EXPECT_FALSE(f.screen->statusLine()->values().errorText);
    EXPECT_EQ(f.screen->statusLine()->values().ok, QStringLiteral("2 versions sorted"));
}

TEST(MiscSemverView, OnlyListsOverThirtyTwoThousandBytesShowTheWorkingLabel) {
    // The two sizes sit on either side of the limit: 32,000 bytes is the longest list that shows
    // no label.
    for (const qsizetype size : {qsizetype(32000), qsizetype(32001)}) {
        SCOPED_TRACE(size);
        Semver f;
        QString list;
        while (list.size() + 6 <= size) list += QStringLiteral("1.0.0\n");
        // Pads to the exact size. For 32,000 the loop adds 5,333 lines of six characters, 31,998
        // in all, and two nines complete it. The text is ASCII, so characters and bytes are the
        // same number.
        list += QString(size - list.size(), QLatin1Char('9'));
        ASSERT_EQ(list.size(), size);
        f.io().setInput(list);
        // Read straight after the change, with no settling, because the label is gone once the
        // check is done.
        EXPECT_EQ(f.screen->working(), size > 32000);
        EXPECT_EQ(f.screen->workingLabel()->isHidden(), size <= 32000);
        f.settle();
        EXPECT_TRUE(f.screen->workingLabel()->isHidden());
        EXPECT_GT(f.screen->listModel()->rowCount(), 0);
    }
}

TEST(MiscSemverView, AJunkLadenTenThousandLineListIsAnalysedWhole) {
    Semver f;
    QString list;
    // Each of the five cases runs 2,600 times. One adds nothing but separators, and the other four
    // add at least one piece each, so there are at least 10,400 pieces and the limit of 10,000 is
    // really reached.
    for (int i = 0; i < 13000; ++i) {  // a fifth of them empty pieces
        switch (i % 5) {
            case 0: list += QStringLiteral("%1.%2.%3\n").arg(i % 7).arg(i % 11).arg(i); break;
            case 1: list += QStringLiteral("  v%1 \u00E9\t\n").arg(i); break;
            case 2: list += QStringLiteral("\n,,\r\n"); break;
            // A single arg() fills both places of %1. For i = 8 the line is 2.0.0-beta.2+build.8.
            case 3: list += QStringLiteral("%1.0.0-beta.%1+build.%2\n").arg(i % 3).arg(i); break;
            // QStringLiteral takes its length from the array, so the embedded NUL and the x after
            // it are part of the line.
            default: list += QString(40, QChar(0x2603)) + QStringLiteral("\0x\n"); break;
        }
    }
    f.io().setInput(list);
    f.io().setSecondary(QStringLiteral(">=1 <5 || junk"));
    f.settle();
    QTRY_VERIFY(f.screen->listModel()->rowCount() > 0);
    // At most 10,000 pieces are analysed; every one of them is a row.
    EXPECT_EQ(f.screen->listModel()->rowCount(), 10000);
    // The result is a pointer that is dereferenced here, so this has to come after the wait for
    // rows.
    const SemverTool::ListResult& result = *f.ui().result();
    EXPECT_EQ(result.validCount + result.invalidCount, 10000u);
    EXPECT_TRUE(f.screen->sortedHeader()->detail()->contains(QStringLiteral("invalid")));
    // Typing in the range again keeps the list and its text intact.
    f.io().setSecondary(QStringLiteral(">=1"));
    f.settle();
    // The limit applies to the analysis alone. The input keeps its full text, including the lines
    // beyond it.
    EXPECT_EQ(f.io().input(), list);
    EXPECT_EQ(f.screen->listModel()->rowCount(), 10000);
}

TEST(MiscSemverView, EnteringAgainShowsTheKeptResultUntilTheNewCheck) {
    Semver f;
    f.io().setInput(QStringLiteral("3.0.0\n1.0.0"));
    f.settle();
    const quint64 revision = f.ui().resultRevision();
    // From here until the cast below, screen points at a deleted object and must not be used.
    f.widget.reset();
    // A change while the screen is away is checked when it comes back.
    f.io().setInput(QStringLiteral("3.0.0\n1.0.0\n2.0.0"));
    // The steps of open() are repeated by hand because open() settles, and by then the kept result
    // would already be replaced.
    f.widget.reset(makeMiscPackScreen(Tool::semver, f.states, f.defaults));
    f.screen = qobject_cast<MiscSemverView*>(f.widget.get());
    // The input has three lines by now, but these two rows come from the result kept in the model.
    EXPECT_EQ(f.rows(), (QStringList{"1.0.0", "3.0.0"}));
    f.settle();
    EXPECT_GT(f.ui().resultRevision(), revision);
    EXPECT_EQ(f.rows(), (QStringList{"1.0.0", "2.0.0", "3.0.0"}));
}

TEST(MiscSemverView, TheRowCopyButtonCopiesTheCanonicalVersion) {
    Semver f;
    f.io().setInput(QStringLiteral("1.2.3+build.5\nnope"));
    // The size and the shown window give the list a real layout, without which there would be no
    // row rectangles to click in.
    f.widget->resize(900, 500);
    f.widget->show();
    ASSERT_TRUE(waitUntilShown(f.widget.get()));
    testing::showWithFirstFrameParts(f.widget.get());
    f.settle();
    QListView* list = f.screen->list();
    for (int row = 0; row < 2; ++row) {
        const QRect rect = list->visualRect(f.screen->listModel()->index(row));
        ASSERT_TRUE(rect.isValid());
        // A new spy for each row, so that the count of one belongs to this click alone.
        QSignalSpy copied(f.screen->rowDelegate(), &MiscSemverRowDelegate::copied);
        const QPoint at = MiscSemverRowDelegate::copyRect(rect).center();
        // visualRect() is in viewport coordinates, and item views take their mouse events on the
        // viewport, so the click goes there.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        ASSERT_EQ(copied.count(), 1) << row;
        // The build metadata is part of what is copied, and an invalid row copies its own text.
        EXPECT_EQ(copied.front().front().toString(), row == 0 ? QStringLiteral("1.2.3+build.5") : QStringLiteral("nope"));
        EXPECT_EQ(f.screen->rowDelegate()->copiedRow().row(), row);
    }
}

TEST(MiscSemverView, TheBumpRowsStackOnANarrowCard) {
    Semver f;
    f.io().setInput(QStringLiteral("1.4.2"));
    f.settle();
    FirstFitStack* stack = f.screen->bumpStack();
    EXPECT_EQ(stack->indexForWidth(2000), 0);
    // One pixel less than the two columns ask for is enough to choose the stacked arrangement.
    EXPECT_EQ(stack->indexForWidth(stack->arrangementAt(0)->sizeHint().width() - 1), 1);
    // Both arrangements show the same values.
    f.ui().setPreid(QStringLiteral("beta"));
    QStringList shown = f.bumpValues();
    // 1.4.2 is a release, so its next pre-release opens the next patch, and the last value equals
    // the one before it.
    EXPECT_EQ(shown, (QStringList{"2.0.0", "1.5.0", "1.4.3", "2.0.0-beta.0", "1.5.0-beta.0", "1.4.3-beta.0",
                                  "1.4.3-beta.0"}));
}

// The one-column rows are built only once a card too narrow for two asks
// for them, and then show what the two columns show.
TEST(MiscSemverView, TheOneColumnBumpRowsAreBuiltForTheFirstNarrowCard) {
    Semver f;
    f.io().setInput(QStringLiteral("1.4.2"));
    f.widget->setFixedSize(960, 620);
    f.widget->show();
    ASSERT_TRUE(waitUntilShown(f.widget.get()));
    f.settle();
    FirstFitStack* stack = f.screen->bumpStack();
    ASSERT_EQ(stack->currentIndex(), 0);
    EXPECT_FALSE(stack->isBuilt(1));
    // Changed while only the two columns exist.
    f.ui().setPreid(QStringLiteral("rc"));
    // Taken while just the two columns exist, as the reference for the rows built later. value(3)
    // gives an empty string if the list is too short, so the check below fails instead of reading
    // past the end.
    const QStringList wide = f.bumpValues();
    ASSERT_EQ(wide.value(3), QStringLiteral("2.0.0-rc.0"));

    f.widget->setFixedSize(560, 900);
    // The switch follows from the layout after the resize and may need some turns of the event
    // loop.
    QTRY_COMPARE(stack->currentIndex(), 1);
    EXPECT_TRUE(stack->isBuilt(1));
    EXPECT_EQ(f.bumpValues(), wide);
    // isVisible() also needs every ancestor to be visible, so rows that belonged to the hidden
    // arrangement would fail here.
    for (DataRow* row : f.screen->bumpRows()) EXPECT_TRUE(row->isVisible()) << row->value().toStdString();
}

TEST(MiscSemverView, SnapshotsWithARangeInvalidLinesAndTheBumpCard) {
    const QString folder = testing::snapshotFolder();
    Semver f;
    // The list mixes matches, a pre-release, build metadata, a version below the range and two
    // lines with the wrong number of parts, so one picture shows the different kinds of row.
    f.io().setInput(QStringLiteral("1.0.0\n1.4.2\n1.5.0\n2.0.0-beta.1\n1.2.3+build.5\nv1.2\n1.2.3.4\n0.9.0"));
    f.io().setSecondary(QStringLiteral("^1.2.0"));
    f.ui().setPreid(QStringLiteral("beta"));
    for (const QSize size : {QSize(960, 620), QSize(560, 900)}) {
        f.widget->setFixedSize(size);
        f.widget->show();
        ASSERT_TRUE(waitUntilShown(f.widget.get()));
        testing::showWithFirstFrameParts(f.widget.get());
        // Settled again for each size, since the resize can change the arrangement before the
        // picture is taken.
        f.settle();
        const QString name = size.width() > 600 ? QStringLiteral("misc-semver") : QStringLiteral("misc-semver-stacked");
        // Two columns on the wide window, one on the narrow.
        EXPECT_EQ(f.screen->bumpStack()->currentIndex(), size.width() > 600 ? 0 : 1);
        testing::renderBothChecked(f.widget.get(), size, name, folder);
    }
}

TEST(MiscSemverView, TheFactoryKeepsOneModelUnderTheToolsKey) {
    Semver f;
    // The key joins the tool's name and the class name without a namespace. It identifies the
    // model in the registry, so a renamed class would get another key.
    EXPECT_EQ(PackStates::customKey(Tool::semver, MiscSemverState::staticMetaObject.className()),
              QStringLiteral("semver.MiscSemverState"));
    MiscSemverState* first = &f.ui();
    f.ui().setPreid(QStringLiteral("alpha"));
    f.open();
    // The same address after a rebuild shows that the second screen took the model over rather
    // than making its own.
    EXPECT_EQ(&f.ui(), first);
    EXPECT_EQ(f.screen->preidField()->text(), QStringLiteral("alpha"));
    EXPECT_NE(f.states.existingState(Tool::semver), nullptr);
}

TEST(MiscSemverView, TheRouterBuildsTheScreen) {
    testing::RoutedScreen<MiscSemverView> routed(Tool::semver);
    ASSERT_NE(routed.screen, nullptr);
    routed.widget->resize(900, 560);
    testing::showWithFirstFrameParts(routed.widget.get());
    // Which of the two is shown depends on the input, so the test fails just when both are hidden
    // and the screen would be blank.
    EXPECT_FALSE(routed.screen->list()->isHidden() && routed.screen->emptyHint()->isHidden());
}

}  // namespace
}  // namespace tinkerdesk
