#include "../ScreenSnapshotSupport.h"
#include "Tinkerdesk/CSVPack/CSVValidateToolState.h"
#include "Tinkerdesk/CSVPack/CSVValidateToolView.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QImage>
#include <QListView>
#include <QLocale>
#include <QScrollBar>
#include <QTest>

#include <memory>

#include "../../EventLoopWaits.h"
#include "../ModelEnvironment.h"
#include "Tinkerdesk/Core/ModelStates.h"
#include "Tinkerdesk/CSVPack/CSVPackPanes.h"
#include "Tinkerdesk/Chrome/ModeTabs.h"
#include "Tinkerdesk/Chrome/PackIssueList.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/Chrome/ResultWidgets.h"
#include "Tinkerdesk/Chrome/StatusLine.h"
#include "Tinkerdesk/Panes/ToolPanes.h"
#include "Tinkerdesk/Core/PackStates.h"
#include "CSVToolScreenSupport.h"
#include "Tinkerdesk/Shell/MainWindow.h"
#include "Tinkerdesk/Shell/ToolRouter.h"
#include "VantrellUI/SoftSegmentedControl.h"

namespace tinkerdesk {
namespace {

using Filter = CSVValidateToolState::Filter;

using testing::EnglishLocale;

CSVValidationResult lint(const char* text) {
    return *CSVValidateToolState::compute(text, {}, CancellationToken()).result;
}

// One ragged row (an error) and a stray empty line (a warning, if the
// engine reports it as one).
constexpr const char* mixed = "id,name,age\n1,Ada,36\n2,Bob\n3,Cy,x\n";

TEST(CSVValidateText, FilterRawValues) {
    for (Filter filter : CSVValidateToolState::allFilters) EXPECT_EQ(csvValidateFilter(rawValue(filter)), filter);
    EXPECT_FALSE(csvValidateFilter("errors"));
}

TEST(CSVValidateText, TabsListsAndPlaceholders) {
    const CSVValidationResult result = lint(mixed);
    ASSERT_GE(result.errors(), 1);
    EXPECT_EQ(CSVValidateText::tabTitle(Filter::all, result), QString("All %1").arg(result.issues.size()));
    EXPECT_EQ(CSVValidateText::tabTitle(Filter::errors, result), QString("Errors %1").arg(result.errors()));
    for (Filter filter : CSVValidateToolState::allFilters) {
        SCOPED_TRACE(rawValue(filter).toStdString());
        for (const CSVValidationIssue* issue : CSVValidateText::visibleIssues(result, filter)) {
            if (filter == Filter::errors) {
                EXPECT_EQ(issue->severity, CSVValidationIssue::Severity::error);
            } else if (filter == Filter::warnings) {
                EXPECT_EQ(issue->severity, CSVValidationIssue::Severity::warning);
            }
        }
    }
    using P = CSVValidateText::Placeholder;
    EXPECT_EQ(CSVValidateText::placeholder(true, result, Filter::all),
              (P{"checkmark.rectangle", "Problems in the CSV appear here"}));
    EXPECT_FALSE(CSVValidateText::placeholder(false, result, Filter::all));
    EXPECT_EQ(CSVValidateText::placeholder(false, lint("a,b\n1,2\n"), Filter::all),
              (P{"checkmark.circle", "No problems found"}));
    // A ragged row is an error only: the warnings tab has nothing to show.
    EXPECT_EQ(CSVValidateText::placeholder(false, lint("a,b\n1\n"), Filter::warnings),
              (P{"checkmark.circle", "Nothing in this filter"}));
}

TEST(CSVValidateText, StatusLineAndEditorMark) {
    EnglishLocale english;
    const CSVValidationResult valid = lint("id,name\n1,Ada\n");
    auto values = CSVValidateText::statusValues(false, valid);
    EXPECT_EQ(values.ok, "Valid CSV — 1 row · 2 columns");
    EXPECT_EQ(values.trailing, "id integer · name text");
    EXPECT_FALSE(CSVValidateText::editorError(valid));

    const CSVValidationResult broken = lint(mixed);
    values = CSVValidateText::statusValues(false, broken);
    EXPECT_FALSE(values.ok);
    ASSERT_TRUE(values.errorText);
    EXPECT_TRUE(values.errorText->endsWith(" in 3 rows")) << values.errorText->toStdString();
    const auto mark = CSVValidateText::editorError(broken);
    ASSERT_TRUE(mark);
    EXPECT_EQ(mark->column, 1);

    EXPECT_EQ(CSVValidateText::statusValues(true, broken), StatusLineValues{});
    EXPECT_EQ(CSVValidateText::statusValues(false, lint("")), StatusLineValues{});
    // At most five columns in the profile.
    const auto wide = CSVValidateText::profile(lint("a,b,c,d,e,f\n1,2,3,4,5,6\n"));
    ASSERT_TRUE(wide);
    EXPECT_EQ(wide->count(" · "), 4);
}

TEST(CSVValidateToolState, SelectingAnIssueWithARowJumps) {
    CSVValidateToolState state;
    state.apply(CSVValidateToolState::compute(mixed, {}, CancellationToken()));
    const auto& issues = state.result().issues;
    auto withRow = std::find_if(issues.begin(), issues.end(), [](const auto& issue) { return issue.row.has_value(); });
    ASSERT_NE(withRow, issues.end());
    state.selectIssue(withRow->id);
    EXPECT_EQ(state.jumpRow(), withRow->row);
    EXPECT_EQ(state.jumpRequest(), 1);
    // A new result clears the selection but keeps the jump.
    state.apply(CSVValidateToolState::compute(mixed, {}, CancellationToken()));
    EXPECT_FALSE(state.selectedIssue());
    EXPECT_EQ(state.jumpRequest(), 1);
}

struct ValidateScreen : testing::CSVToolScreen<CSVValidateToolView, CSVValidateToolState, Tool::csvValidate> {
    void type(const char* text) {
        const auto before = state().outputRevision();
        base().setInput(text);
        ASSERT_TRUE(QTest::qWaitFor([&] { return state().outputRevision() > before; }, 5000));
    }
};

TEST(CSVValidateToolView, TheRouterShowsItWithIssuesAndAJump) {
    EnglishLocale english;
    ValidateScreen f;
    ASSERT_NE(f.view, nullptr);
    EXPECT_EQ(f.view->issuePlaceholder()->title(), "Problems in the CSV appear here");
    f.type(mixed);
    EXPECT_EQ(f.view->issueModel()->rowCount(), static_cast<int>(f.state().result().issues.size()));
    EXPECT_EQ(f.view->filterTabs()->title(0), QString("All %1").arg(f.state().result().issues.size()));
    ASSERT_TRUE(f.view->inputPane()->pane()->error());

    const int row = [&] {
        for (int k = 0; k < f.view->issueModel()->rowCount(); ++k)
            if (f.state().result().issues[static_cast<std::size_t>(k)].row) return k;
        return -1;
    }();
    ASSERT_GE(row, 0);
    f.view->issueList()->setCurrentIndex(f.view->issueModel()->index(row));
    EXPECT_EQ(f.state().jumpRequest(), 1);
    const auto selected = f.view->resultPane()->grid()->selectionModel()->selectedRows();
    ASSERT_EQ(selected.size(), 1);
    EXPECT_EQ(selected.front().row(), *f.state().jumpRow());

    f.state().setFilter(Filter::warnings);
    EXPECT_EQ(f.view->issueModel()->rowCount(), static_cast<int>(f.state().result().warnings()));

    f.type("a,b\n1,2\n");
    EXPECT_EQ(f.view->statusLine()->values().ok, "Valid CSV — 1 row · 2 columns");
    EXPECT_FALSE(f.view->inputPane()->pane()->error());
}

// Each issue row is drawn by the issue lists' delegate in its titled form:
// the severity's mark and tone, the kind as the title beside the location,
// the message under them wrapped within the list's width (never scrolled
// sideways); its tooltip and the one sentence it is read as.
TEST(CSVValidateToolView, IssueRowsShowKindLocationAndAWrappedMessage) {
    EnglishLocale english;
    ValidateScreen f;
    ASSERT_NE(f.view, nullptr);
    // An empty header name (a warning about the header, no row) and a
    // ragged row (an error in a data row).
    f.type("id,,age\n1,Ada,36\n2,Bob\n");
    QListView* list = f.view->issueList();
    ASSERT_NE(qobject_cast<PackIssueDelegate*>(list->itemDelegate()), nullptr);
    EXPECT_EQ(list->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    const auto& result = f.state().result();
    struct Case {
        CSVValidationIssue::Kind kind;
        const char* title;
        const char* symbol;
        PackIssueTone tone;
        bool hasRow;
    };
    const Case cases[] = {
        {CSVValidationIssue::Kind::emptyHeader, "Empty Header", "exclamationmark.triangle.fill", PackIssueTone::warning, false},
        {CSVValidationIssue::Kind::raggedRow, "Ragged Row", "xmark.octagon.fill", PackIssueTone::error, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        int row = -1;
        for (int k = 0; k < f.view->issueModel()->rowCount(); ++k)
            if (result.issues[static_cast<std::size_t>(k)].kind == c.kind) row = k;
        ASSERT_GE(row, 0);
        const CSVValidationIssue& issue = result.issues[static_cast<std::size_t>(row)];
        const QModelIndex index = f.view->issueModel()->index(row);
        const QString message = QString::fromStdString(issue.message);
        const QString location = QString::fromStdString(issue.location(result.table.header));
        EXPECT_EQ(index.data(PackIssueRoles::title).toString(), c.title);
        EXPECT_EQ(index.data(PackIssueRoles::location).toString(), location);
        EXPECT_EQ(index.data(PackIssueRoles::message).toString(), message);
        EXPECT_EQ(index.data(PackIssueRoles::symbol).toString(), c.symbol);
        EXPECT_EQ(index.data(PackIssueRoles::tone).toInt(), static_cast<int>(c.tone));
        EXPECT_EQ(issue.row.has_value(), c.hasRow);
        EXPECT_EQ(index.data(Qt::ToolTipRole).toString(), c.hasRow ? QStringLiteral("Click to show the row") : message);
        EXPECT_EQ(index.data(Qt::AccessibleTextRole).toString(),
                  QString::fromUtf8(rawValue(issue.severity)) + ", " + c.title + ", " + location + ": " + message);
    }

    // A message longer than the row wraps onto a second line, which ends
    // cut when the text goes on; a short one takes one line.
    const QString longMessage = QStringLiteral("Expected 3 fields but found 2; every record of the table should have "
                                               "as many fields as its header, so this one is padded with empty ones");
    const int width = 320;
    EXPECT_EQ(PackIssueDelegate::titledMessageLines(QStringLiteral("Empty line"), width).size(), 1);
    const QStringList lines = PackIssueDelegate::titledMessageLines(longMessage, width);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines.last().endsWith(QStringLiteral("…"))) << lines.last().toStdString();
    // In a narrow list every row stays within the viewport: nothing scrolls sideways.
    f.screen->resize(700, 500);
    f.screen->show();
    ASSERT_TRUE(waitUntilShown(f.screen.get()));
    list->doItemsLayout();
    for (int k = 0; k < f.view->issueModel()->rowCount(); ++k)
        EXPECT_LE(list->visualRect(f.view->issueModel()->index(k)).width(), list->viewport()->width());
    EXPECT_EQ(list->horizontalScrollBar()->maximum(), 0);
}

TEST(CSVValidateToolView, AListOfManyIssuesIsLaidOutWholeAndInOrder) {
    // Rows are measured from their wrapped messages a batch at a time: every
    // issue still gets its place, each below the one before, and the list
    // scrolls to the last.
    EnglishLocale english;
    ValidateScreen f;
    ASSERT_NE(f.view, nullptr);
    std::string text = "a,b,c\n";
    for (int k = 0; k < 450; ++k) text += k % 3 == 0 ? "1,2\n" : "1,2,3\n";
    f.screen->resize(900, 700);
    f.screen->show();
    ASSERT_TRUE(waitUntilShown(f.screen.get()));
    f.type(text.c_str());
    QListView* list = f.view->issueList();
    // The state's revision moves with every lint a parse of the document
    // brings, not only with this text's: the list is waited for until it
    // shows this text's issues.
    const int rows = 150;
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.view->issueModel()->rowCount() == rows; }, 5000))
        << f.view->issueModel()->rowCount();
    const QModelIndex last = f.view->issueModel()->index(rows - 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->visualRect(last).isValid(); }, 5000));
    deliverPostedEvents();
    int previousBottom = -1;
    for (int k = 0; k < rows; ++k) {
        const QRect rect = list->visualRect(f.view->issueModel()->index(k));
        ASSERT_TRUE(rect.isValid()) << k;
        EXPECT_GT(rect.top(), previousBottom) << k;
        previousBottom = rect.bottom();
    }
    list->scrollTo(last);
    deliverPostedEvents();
    EXPECT_TRUE(list->viewport()->rect().intersects(list->visualRect(last)));
}

TEST(CSVValidateToolView, TheLintFollowsTheDocumentsPublishedParse) {
    EnglishLocale english;
    ValidateScreen f;
    ASSERT_NE(f.view, nullptr);
    f.type(mixed);
    const auto settle = [&] {
        for (int step = 0; step < 2; ++step) {
            deliverPostedEvents();
            ASSERT_TRUE(QTest::qWaitFor([&] { return !f.view->working(); }, 5000));
            LiveComputePool::shared().waitForDone();
        }
        deliverPostedEvents();
    };
    settle();
    const auto parses = f.state().doc().revision();
    const auto lints = f.state().outputRevision();
    const QString text = QString::fromUtf8(mixed);

    // A character typed and deleted before its parse ran publishes no parse,
    // so nothing is linted again, though the text's revision moved twice.
    PackToolState& base = packStates(*f.model).state(Tool::csvValidate);
    base.setInput(text + "x");
    base.setInput(text);
    settle();
    EXPECT_EQ(f.state().doc().revision(), parses);
    EXPECT_EQ(f.state().outputRevision(), lints);

    // A reading option: one new parse, one lint with that option.
    f.state().doc().setHasHeader(false);
    settle();
    EXPECT_EQ(f.state().doc().revision(), parses + 1);
    EXPECT_EQ(f.state().outputRevision(), lints + 1);
    EXPECT_FALSE(f.state().result().table.hasHeader);
    EXPECT_EQ(f.state().result().table.rowCount(), 4);
}

TEST(CSVValidateToolView, SnapshotsInLightAndDark) {
    EnglishLocale english;
    ValidateScreen f;
    ASSERT_NE(f.view, nullptr);
    f.type("id,name,email,age\n1,Ada,ada@example.com,36\n2,Bob,bob@example.com\n3,Cy,cy@example.com,abc\n"
           "4,Di,di@example.com,41\n5,Ed,ed@example.com,29,extra\n");
    f.view->issueList()->setCurrentIndex(f.view->issueModel()->index(0));
    const QString folder = testing::snapshotFolder();
    const QSize size(1100, 620);
    f.screen->setFixedSize(size);
    f.screen->show();
    ASSERT_TRUE(waitUntilShown(f.screen.get()));
    tinkerdesk::testing::renderBothChecked(f.screen.get(), size, "csv-validate", folder);
    // The rows fit the list at this width and at the narrowest window's.
    for (const int width : {size.width(), MainWindow::narrowestDetailWidth}) {
        f.screen->setFixedSize(width, size.height());
        QCoreApplication::processEvents();
        for (const auto& finding : tinkerdesk::testing::listsScrolledSideways(f.screen.get()))
            ADD_FAILURE() << width << ": " << finding.widget.toStdString() << ": " << finding.detail.toStdString();
    }
    EXPECT_FALSE(QImage(folder + "/csv-validate-light.png").isNull());
}

}  // namespace
}  // namespace tinkerdesk
