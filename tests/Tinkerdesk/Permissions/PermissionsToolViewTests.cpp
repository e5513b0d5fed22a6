// The permissions screen through the router: the initial mode, the
// directory flag, presets, grid edits, the umask panel, texts that are no
// mode, the side-by-side switch at 600 points and snapshots in light and
// dark.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>

#include "../TextToolScreenTestSupport.h"
#include "Tinkerdesk/Chrome/CopyButton.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/Chrome/ResultWidgets.h"
#include "Tinkerdesk/Chrome/StatusLine.h"
#include "Tinkerdesk/Chrome/ToolScreen.h"
#include "Tinkerdesk/Chrome/ValueViews.h"
#include "Tinkerdesk/Permissions/OctalHeading.h"
#include "Tinkerdesk/Permissions/PermissionMatrix.h"
#include "Tinkerdesk/Permissions/PermissionsToolView.h"
#include "Tinkerdesk/Permissions/UmaskPanel.h"
#include "Tinkerdesk/ToolInputRegistry.h"

namespace tinkerdesk {
namespace {

using Who = UnixPermissions::Who;
using Access = UnixPermissions::Access;

// The screen's width for a main area of the given width.
int screenWidth(int areaWidth) { return areaWidth + 2 * ToolScreen::padding; }

// Opens the permissions screen through the router in a window sized for the given main area. It
// returns once the window is shown, because the visibility and geometry checks mean nothing before
// that. The default area of 760 lies above the 600 at which the umask panel moves beside the grid.
struct PermissionsScreen : testing::RoutedScreen<PermissionsToolView> {
    explicit PermissionsScreen(int areaWidth = 760) : RoutedScreen<PermissionsToolView>(Tool::permissions) {
        widget->resize(screenWidth(areaWidth), 560);
        widget->show();
        waitUntilShown(widget.get());
    }
    // This is the state held by the model, so a test can change it here as something outside the
    // widgets would and then check that the widgets follow.
    PermissionsState& state() const { return stateOf<PermissionsState>(*model, Tool::permissions); }
    PermissionMatrix* matrix() const { return screen->matrix(); }
    // Triggers the menu entry by its text without opening the menu. An unknown text is recorded as
    // a failure but does not stop the test, so later checks may fail along with it.
    void preset(const char* text) const {
        for (QAction* action : screen->presetsMenu()->actions())
            if (action->text() == QLatin1String(text)) return action->trigger();
        ADD_FAILURE() << "no preset " << text;
    }
    // Every box of the grid as on or off, owner read first.
    QString boxes() const {
        // Four characters per row: the three rights as 1 or 0, then S or a dot for the special
        // box. Mode 04755 reads 111S101.101. and mode 0755 reads 111.101.101. in the order owner,
        // group, others.
        QString shown;
        for (Who who : UnixPermissions::allWho) {
            for (Access access : UnixPermissions::allAccess)
                shown += matrix()->rightBox(who, access)->isChecked() ? QLatin1Char('1') : QLatin1Char('0');
            shown += matrix()->specialBox(who)->isChecked() ? QLatin1Char('S') : QLatin1Char('.');
        }
        return shown;
    }
};

TEST(PermissionsToolView, OpensOnTheInitialMode) {
    PermissionsScreen f;
    // Everything below goes through this pointer, so the test must stop here if it is null.
    ASSERT_NE(f.screen, nullptr) << "the router makes the screen, not a placeholder";
    // The addresses are compared: the screen has to work on the model's own state, as a copy with
    // equal values would miss later changes.
    EXPECT_EQ(&f.screen->state(), &stateOf<PermissionsState>(*f.model, Tool::permissions));
    EXPECT_EQ(f.screen->modeField()->text(), QStringLiteral("755"));
    EXPECT_EQ(f.screen->modeField()->placeholderText(), QStringLiteral("755, rwxr-xr-x, -rw-r--r--, u+x,g-w\u2026"));
    EXPECT_EQ(f.screen->modeField()->accessibleName(), QStringLiteral("Mode: octal, symbolic or chmod expression"));
    EXPECT_EQ(f.screen->presetsButton()->text(), QStringLiteral("Presets"));
    EXPECT_EQ(f.screen->presetsMenu()->actions().size(), 10);
    EXPECT_TRUE(f.screen->validBody()->isVisible());
    EXPECT_FALSE(f.screen->invalidBody()->isVisible());
    EXPECT_EQ(f.screen->octalHeading()->text(), QStringLiteral("755"));
    EXPECT_EQ(f.screen->symbolicHeading()->text(), QStringLiteral("-rwxr-xr-x"));
    EXPECT_EQ(f.boxes(), QStringLiteral("111.101.101."));
    EXPECT_EQ(f.matrix()->rightBox(Who::user, Access::read)->accessibleName(), QStringLiteral("Owner read"));
    // The column header and row label already name the box on screen, so its words are left to the
    // accessible name.
    EXPECT_TRUE(f.matrix()->rightBox(Who::user, Access::read)->text().isEmpty()) << "the box's label is hidden";
    EXPECT_EQ(f.matrix()->specialBox(Who::other)->text(), QStringLiteral("sticky"));
    EXPECT_EQ(f.screen->directoryBox()->text(), QStringLiteral("Directory (d)"));
    EXPECT_FALSE(f.screen->directoryBox()->isChecked());
    EXPECT_EQ(f.screen->explanation()->text(),
              QStringLiteral("Owner: read, write and execute; group: read and execute; others: read and execute."));
    EXPECT_EQ(f.screen->octalCommand()->text(), QStringLiteral("chmod 755 file"));
    // The copied text differs from the command on display: it drops the word file and keeps the
    // space.
    EXPECT_EQ(f.screen->copyButton()->copyText(), QStringLiteral("chmod 755 "));
    EXPECT_EQ(f.screen->copyButton()->axName(), QStringLiteral("chmod command"));
    EXPECT_TRUE(f.screen->copyButton()->isCompact());
    EXPECT_FALSE(f.screen->copyButton()->hasShortcut());
    EXPECT_EQ(f.screen->symbolicCommand()->text(), QStringLiteral("chmod u=rwx,g=rx,o=rx"));
    UmaskPanel* umask = f.screen->umaskPanel();
    EXPECT_EQ(umask->header()->title(), QStringLiteral("umask"));
    EXPECT_EQ(umask->field()->text(), QStringLiteral("022"));
    EXPECT_EQ(umask->field()->accessibleName(), QStringLiteral("umask"));
    EXPECT_EQ(umask->filesLine()->text(), QStringLiteral("new files   644  rw-r--r--"));
    EXPECT_EQ(umask->directoriesLine()->text(), QStringLiteral("new dirs    755  rwxr-xr-x"));
    EXPECT_FALSE(umask->errorLabel()->isVisible());
}

TEST(PermissionsToolView, DirectoryChangesTheTypeAndTheWordButNotTheCopy) {
    PermissionsScreen f;
    f.screen->directoryBox()->click();
    EXPECT_TRUE(f.state().directory());
    // The directory flag is a value of its own in the state and must not find its way into the
    // mode text.
    EXPECT_EQ(f.state().input(), QStringLiteral("755"));
    EXPECT_EQ(f.screen->symbolicHeading()->text(), QStringLiteral("drwxr-xr-x"));
    EXPECT_EQ(f.screen->octalCommand()->text(), QStringLiteral("chmod 755 dir"));
    EXPECT_EQ(f.screen->copyButton()->copyText(), QStringLiteral("chmod 755 "));
    EXPECT_EQ(f.screen->umaskPanel()->filesLine()->text(), QStringLiteral("new files   644  rw-r--r--"))
        << "the umask lines carry no type character";

    // This goes through the real clipboard, so it covers what the button writes and not just the
    // text it holds.
    f.screen->copyButton()->click();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("chmod 755 "));
}

TEST(PermissionsToolView, PresetsAndGridEdits) {
    PermissionsScreen f;
    f.preset("4755");
    EXPECT_EQ(f.state().input(), QStringLiteral("4755"));
    EXPECT_EQ(f.screen->modeField()->text(), QStringLiteral("4755"));
    EXPECT_EQ(f.screen->octalHeading()->text(), QStringLiteral("4755"));
    EXPECT_EQ(f.screen->symbolicHeading()->text(), QStringLiteral("-rwsr-xr-x"));
    EXPECT_EQ(f.boxes(), QStringLiteral("111S101.101."));
    // Just the ending is compared, since the setuid remark is appended to the description of the
    // ordinary rights.
    EXPECT_TRUE(f.screen->explanation()->text().endsWith(QStringLiteral("; runs as the file's owner (setuid).")));
    // The clauses are the same as for 755, because the symbolic form shows no special bits.
    EXPECT_EQ(f.screen->symbolicCommand()->text(), QStringLiteral("chmod u=rwx,g=rx,o=rx"));

    // The label holds the new digits while they roll into place.
    EXPECT_TRUE(f.screen->octalHeading()->isRolling());
    // Ends the animation at once, so the test need not wait for it. The text has to be the same
    // before and after.
    f.screen->octalHeading()->finishRoll();
    EXPECT_FALSE(f.screen->octalHeading()->isRolling());
    EXPECT_EQ(f.screen->octalHeading()->text(), QStringLiteral("4755"));

    // Unticking setuid takes 04000 from 04755. The state gets 755, without a leading zero for the
    // missing special digit.
    f.matrix()->specialBox(Who::user)->click();
    EXPECT_EQ(f.state().input(), QStringLiteral("755"));
    EXPECT_EQ(f.boxes(), QStringLiteral("111.101.101."));

    // Sticky shows as t in the last place and setgid as s in the group's execute place. The
    // matching boxes are checked too, so heading and grid cannot drift apart unnoticed.
    f.preset("1777");
    EXPECT_EQ(f.screen->symbolicHeading()->text(), QStringLiteral("-rwxrwxrwt"));
    EXPECT_TRUE(f.matrix()->specialBox(Who::other)->isChecked());
    f.preset("2775");
    EXPECT_EQ(f.screen->symbolicHeading()->text(), QStringLiteral("-rwxrwsr-x"));
    EXPECT_TRUE(f.matrix()->specialBox(Who::group)->isChecked());

    // An expression is applied to rw-r--r--; the first click replaces it by
    // the octal form.
    f.screen->modeField()->selectAll();
    // The old text was selected just before, so typing replaces it; otherwise u+x would be added
    // to the 2775 left by the preset.
    QTest::keyClicks(f.screen->modeField(), QStringLiteral("u+x"));
    EXPECT_EQ(f.state().input(), QStringLiteral("u+x"));
    EXPECT_EQ(f.screen->octalHeading()->text(), QStringLiteral("744"));
    // u+x on 0644 is 0744, and execute for others adds 0001, which gives 745. From here on the
    // field holds octal text, so the next click starts from 0745: taking owner write away, 0200,
    // leaves 545.
    f.matrix()->rightBox(Who::other, Access::execute)->click();
    EXPECT_EQ(f.state().input(), QStringLiteral("745"));
    EXPECT_EQ(f.screen->modeField()->text(), QStringLiteral("745"));
    f.matrix()->rightBox(Who::user, Access::write)->click();
    EXPECT_EQ(f.state().input(), QStringLiteral("545"));

    // A text set on the state stays as written, while the heading pads it to three digits. With no
    // rights at all the clauses still name all three classes, each with nothing after the equals
    // sign.
    f.state().setInput(QStringLiteral("0"));
    EXPECT_EQ(f.screen->octalHeading()->text(), QStringLiteral("000"));
    EXPECT_EQ(f.screen->symbolicHeading()->text(), QStringLiteral("----------"));
    EXPECT_EQ(f.screen->symbolicCommand()->text(), QStringLiteral("chmod u=,g=,o="));
}

TEST(PermissionsToolView, ATextThatIsNoModeShowsTheEnginesMessage) {
    const struct {
        const char* input;
        const char* message;
    } cases[] = {
        {"10000", "Octal mode must be 000\u20137777"},
        {"", "Enter an octal mode, rwx string or chmod expression"},
        {"rwxr-xr-q", "Expected +, - or = in \u201Crwxr-xr-q\u201D"},
    };
    PermissionsScreen f;
    // A umask other than the initial 022 is set first, so that the check at the end can tell a
    // kept value from one reset to its default.
    f.state().setUmask(QStringLiteral("027"));
    for (const auto& c : cases) {
        // The text comes in through the registry and not through the field, so the field has to
        // follow the state as well.
        ToolInputRegistry::write(*f.model, Tool::permissions, QString::fromUtf8(c.input));
        EXPECT_EQ(f.screen->modeField()->text(), QString::fromUtf8(c.input));
        EXPECT_TRUE(f.screen->invalidBody()->isVisible()) << c.input;
        EXPECT_FALSE(f.screen->validBody()->isVisible()) << "the grid, commands and umask panel hide";
        // isVisible() is also false for a widget inside a hidden parent, so this tells that the
        // panel cannot be seen, not that it was hidden itself.
        EXPECT_FALSE(f.screen->umaskPanel()->isVisible());
        EXPECT_EQ(f.screen->emptyState()->title(), QStringLiteral("Not a mode or chmod expression"));
        EXPECT_EQ(f.screen->emptyState()->symbol(), QStringLiteral("questionmark.circle"));
        // The whole value is compared, with everything but the error left at its default, so any
        // further entry in the status line would fail the check.
        StatusLineValues expected;
        expected.errorText = QString::fromUtf8(c.message);
        EXPECT_EQ(f.screen->statusLine()->values(), expected) << c.input;
    }
    EXPECT_TRUE(f.screen->modeField()->isEnabled()) << "the mode bar stays editable";
    // Leaving the invalid state through a preset shows that the menu works while the body is
    // hidden.
    f.preset("644");
    EXPECT_TRUE(f.screen->validBody()->isVisible());
    EXPECT_TRUE(f.screen->umaskPanel()->isVisible());
    EXPECT_EQ(f.screen->umaskPanel()->field()->text(), QStringLiteral("027")) << "the umask comes back unchanged";
    EXPECT_EQ(f.screen->umaskPanel()->filesLine()->text(), QStringLiteral("new files   640  rw-r-----"));
}

TEST(PermissionsToolView, AUmaskThatIsNoUmaskReplacesOnlyTheLines) {
    PermissionsScreen f;
    UmaskPanel* umask = f.screen->umaskPanel();
    // The texts are entered one after another on the same screen, so the error has to hold from
    // one unusable umask to the next: a digit that is not octal, no text at all and five digits.
    for (const char* text : {"8", "", "12345"}) {
        umask->field()->selectAll();
        // keyClicks sends nothing for an empty text, so the selection is removed with Backspace
        // instead.
        if (*text) QTest::keyClicks(umask->field(), QString::fromUtf8(text));
        else QTest::keyClick(umask->field(), Qt::Key_Backspace);
        EXPECT_EQ(f.state().umask(), QString::fromUtf8(text));
        EXPECT_TRUE(umask->errorLabel()->isVisible()) << text;
        EXPECT_EQ(umask->errorLabel()->message(), QStringLiteral("umask must be octal, e.g. 022"));
        EXPECT_FALSE(umask->filesLine()->isVisible()) << text;
        EXPECT_EQ(f.screen->octalHeading()->text(), QStringLiteral("755")) << "the rest is unaffected";
    }
    umask->field()->selectAll();
    // The field also takes the whole command, as umaskLines does. The error gives way to the lines
    // again: 666 without 077 is 600, and 777 without 077 is 700.
    QTest::keyClicks(umask->field(), QStringLiteral("umask 077"));
    EXPECT_FALSE(umask->errorLabel()->isVisible());
    EXPECT_EQ(umask->filesLine()->text(), QStringLiteral("new files   600  rw-------"));
    EXPECT_EQ(umask->directoriesLine()->text(), QStringLiteral("new dirs    700  rwx------"));
}

TEST(PermissionsToolView, TheUmaskPanelStandsBesideFrom600Points) {
    // 599 and 600 sit on either side of the switch; 1000 and 420 show that the layout holds well
    // away from it.
    const struct {
        int areaWidth;
        bool sideBySide;
    } cases[] = {{599, false}, {600, true}, {1000, true}, {420, false}};
    for (const auto& c : cases) {
        PermissionsScreen f(c.areaWidth);
        // Qt posts layout requests as events, so they are delivered before any geometry is read.
        deliverPostedEvents();
        // The switch depends on this width. If the padding added by screenWidth did not match the
        // screen's own, the rows would test other widths than they name, so the test stops.
        ASSERT_EQ(f.screen->validBody()->width(), c.areaWidth);
        EXPECT_EQ(f.screen->isSideBySide(), c.sideBySide) << c.areaWidth;
        // geometry() is relative to the parent widget, so the comparisons below count on both
        // widgets having the same parent.
        const QRect left = f.screen->leftColumn()->geometry();
        const QRect panel = f.screen->umaskPanel()->geometry();
        EXPECT_EQ(panel.width(), UmaskPanel::width) << c.areaWidth;
        if (c.sideBySide) {
            EXPECT_EQ(panel.top(), left.top()) << c.areaWidth;
            // QRect::right() is left + width - 1, the last pixel inside. Adding 1 gives the first
            // one past the column, and the spacing is counted from there. bottom() behaves the
            // same way in the stacked case.
            EXPECT_EQ(panel.left(), left.right() + 1 + PermissionsToolView::columnsSpacing) << c.areaWidth;
        } else {
            EXPECT_EQ(panel.left(), left.left()) << c.areaWidth;
            EXPECT_EQ(panel.top(), left.bottom() + 1 + PermissionsToolView::columnsSpacing) << c.areaWidth;
        }
    }
}

TEST(PermissionsToolView, KeepsItsInputsAcrossScreens) {
    // The model is declared before the widgets and so outlives both of them, which matters because
    // the context hands it to the screens as a plain pointer.
    testing::ModelEnvironment environment;
    auto model = environment.makeOwnedModel();
    ToolScreenContext context;
    context.states = model.get();
    {
        // The first screen is destroyed at the end of this block, so whatever the second one shows
        // can have come only through the model.
        std::unique_ptr<QWidget> first(ToolRouter::makeToolScreen(Tool::permissions, context));
        auto* view = qobject_cast<PermissionsToolView*>(first.get());
        ASSERT_NE(view, nullptr);
        view->directoryBox()->click();
        view->matrix()->rightBox(Who::other, Access::write)->click();
    }
    std::unique_ptr<QWidget> second(ToolRouter::makeToolScreen(Tool::permissions, context));
    auto* view = qobject_cast<PermissionsToolView*>(second.get());
    ASSERT_NE(view, nullptr);
    // The click added write for others, 0002, to the initial 0755. The d of the heading below
    // comes from the directory flag, which has to survive as well.
    EXPECT_EQ(view->modeField()->text(), QStringLiteral("757"));
    EXPECT_TRUE(view->directoryBox()->isChecked());
    EXPECT_EQ(view->symbolicHeading()->text(), QStringLiteral("drwxr-xrwx"));
    EXPECT_EQ(ToolInputRegistry::read(*model, Tool::permissions), QStringLiteral("757"));
}

TEST(PermissionsToolView, Snapshots) {
    {
        PermissionsScreen f;
        f.preset("4755");
        // The digits are brought to rest first, since a picture taken during the roll would differ
        // from one run to the next.
        f.screen->octalHeading()->finishRoll();
        testing::snapshotBoth(f.widget.get(), QStringLiteral("permissions-4755-wide"), QSize(screenWidth(760), 520));
    }
    {
        // One point below the switch, so the umask panel stands under the grid; the picture is
        // taller than the wide one for that reason, 640 against 520.
        PermissionsScreen f(599);
        f.preset("4755");
        f.screen->octalHeading()->finishRoll();
        testing::snapshotBoth(f.widget.get(), QStringLiteral("permissions-4755-599"), QSize(screenWidth(599), 640));
    }
    {
        PermissionsScreen f;
        // The text is set on the state directly; no roll has to be finished, as the heading is
        // hidden together with the grid.
        f.state().setInput(QStringLiteral("rwxr-xr-q"));
        testing::snapshotBoth(f.widget.get(), QStringLiteral("permissions-invalid"), QSize(screenWidth(760), 420));
    }
}

}  // namespace
}  // namespace tinkerdesk
