#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

#include <algorithm>
#include <memory>

#include "../../EventLoopWaits.h"
#include "../ModelEnvironment.h"
#include "Tinkerdesk/Core/ModelStates.h"
#include "../ScreenSnapshotSupport.h"
#include "Tinkerdesk/Chrome/CopyButton.h"
#include "Tinkerdesk/Chrome/ModeTabs.h"
#include "Tinkerdesk/Chrome/ResultWidgets.h"
#include "Tinkerdesk/Chrome/StatusLine.h"
#include "Tinkerdesk/SecurityPack/SecurityHTTPModel.h"
#include "Tinkerdesk/SecurityPack/SecurityHTTPStatusView.h"
#include "Tinkerdesk/SecurityPack/SecurityHTTPText.h"
#include "Tinkerdesk/SecurityPack/SecurityPackScreens.h"
#include "Tinkerdesk/SecurityPack/SecurityPackViews.h"
#include "Tinkerdesk/Shell/ToolRouter.h"
#include "TinkerdeskKit/Catalog/Tool.h"

namespace tinkerdesk {

namespace {

namespace Text = SecurityHTTPText;

TEST(SecurityHTTPText, Words) {
    struct CountCase {
        SecurityHTTPTab tab;
        std::size_t count;
        const char* text;
    };
    const CountCase counts[] = {
        {SecurityHTTPTab::status, 0, "0 codes"},
        {SecurityHTTPTab::status, 1, "1 code"},
        {SecurityHTTPTab::status, 63, "63 codes"},
        {SecurityHTTPTab::headers, 1, "1 header"},
        {SecurityHTTPTab::headers, 2, "2 headers"},
    };
    for (const CountCase& c : counts) EXPECT_EQ(Text::countText(c.tab, c.count), QString::fromUtf8(c.text));

    const HTTPStatusCode* notFound = HTTPReference::status(404);
    const HTTPStatusCode* noResponse = HTTPReference::status(444);
    ASSERT_TRUE(notFound && noResponse);
    EXPECT_EQ(Text::statusTitle(*notFound), QStringLiteral("404 Not Found"));
    EXPECT_EQ(Text::classText(*notFound), QStringLiteral("Client Error"));
    EXPECT_EQ(Text::classText(*noResponse), QStringLiteral("Client Error \u00b7 unofficial"));
    EXPECT_EQ(Text::registryText(*notFound), QStringLiteral("IANA registered"));
    EXPECT_EQ(Text::registryText(*noResponse), QStringLiteral("Unofficial"));
    EXPECT_EQ(Text::directionLabel(std::nullopt), QStringLiteral("All"));
    EXPECT_EQ(Text::directionLabel(HTTPHeaderDirection::request), QStringLiteral("Request"));
    EXPECT_EQ(Text::directionLabel(HTTPHeaderDirection::response), QStringLiteral("Response"));
    EXPECT_EQ(Text::emptyTitle(SecurityHTTPTab::status), QStringLiteral("No status code matches"));
    EXPECT_EQ(Text::emptyTitle(SecurityHTTPTab::headers), QStringLiteral("No header matches"));
}

TEST(SecurityHTTPModel, StartsOnStatusCodesWithTheUnofficialShown) {
    PackToolState base;
    SecurityHTTPModel model(base);
    EXPECT_EQ(model.tab(), SecurityHTTPTab::status);
    EXPECT_TRUE(model.showUnofficial());
    EXPECT_EQ(model.direction(), std::nullopt);
    EXPECT_EQ(model.selectedCode(), std::nullopt);
    EXPECT_EQ(model.selectedHeader(), std::nullopt);
}

TEST(SecurityHTTPModel, QueryIsTheTrimmedFirstLineCut) {
    struct Case {
        QString input;
        QString query;
    };
    const Case cases[] = {
        {QStringLiteral("  404 \n500"), QStringLiteral("404")},
        {QString(), QString()},
        {QString(5000, QLatin1Char('x')), QString(SecurityHTTPModel::maxQueryLength, QLatin1Char('x'))},
    };
    for (const Case& c : cases) {
        PackToolState base;
        SecurityHTTPModel model(base);
        base.setInput(c.input);
        EXPECT_EQ(model.query(), c.query);
    }
}

TEST(SecurityHTTPModel, ShownEntryIsTheSelectedOneWhileListed) {
    PackToolState base;
    SecurityHTTPModel model(base);
    base.setInput(QStringLiteral("40"));
    const auto rows = model.statusRows();
    ASSERT_GE(rows.size(), 5u);
    EXPECT_EQ(SecurityHTTPModel::shownStatus(rows, std::nullopt), rows.front());
    EXPECT_EQ(SecurityHTTPModel::shownStatus(rows, 404)->code, 404);
    // A selection the search no longer lists gives way to the first row.
    EXPECT_EQ(SecurityHTTPModel::shownStatus(rows, 500), rows.front());
    EXPECT_EQ(SecurityHTTPModel::shownStatus({}, 404), nullptr);
}

struct HTTPScreen {
    testing::ModelEnvironment environment;
    OwnedAppModel model = environment.makeOwnedModel();
    PackToolState& io = packStates(*model).state(Tool::httpStatus);
    std::unique_ptr<SecurityHTTPStatusView> view{
        qobject_cast<SecurityHTTPStatusView*>(makeSecurityPackScreen(Tool::httpStatus, packStates(*model)))};
    SecurityHTTPModel& state() const { return view->state(); }
};

TEST(SecurityHTTPStatusView, SampleShowsItsCodeInTheCard) {
    HTTPScreen s;
    ASSERT_TRUE(s.view);
    s.io.setInput(QStringLiteral("404"));
    EXPECT_EQ(s.view->tableModel().rowCount(), 1);
    EXPECT_EQ(s.view->titleLine()->value(), QStringLiteral("404 Not Found"));
    EXPECT_EQ(s.view->classRow()->value(), QStringLiteral("Client Error"));
    EXPECT_EQ(s.view->statusLine()->values().ok, QStringLiteral("1 code"));
    EXPECT_EQ(s.view->searchField()->text(), QStringLiteral("404"));
    // Ctrl+Shift+C copies the shown entry.
    EXPECT_TRUE(s.view->titleLine()->copyButton()->hasShortcut());
    EXPECT_EQ(s.view->titleLine()->copyButton()->copyText(), QStringLiteral("404 Not Found"));
}

TEST(SecurityHTTPStatusView, UnofficialToggleHidesTheUnregisteredCodes) {
    HTTPScreen s;
    s.io.setInput(QStringLiteral("4xx"));
    const int all = s.view->tableModel().rowCount();
    s.view->unofficialToggle()->setChecked(false);
    const auto& rows = s.view->tableModel().statusRows();
    EXPECT_LT(static_cast<int>(rows.size()), all);
    EXPECT_TRUE(std::all_of(rows.begin(), rows.end(), [](const HTTPStatusCode* row) { return row->registered; }));
    EXPECT_FALSE(s.state().showUnofficial());
}

TEST(SecurityHTTPStatusView, SelectingARowDescribesIt) {
    HTTPScreen s;
    s.io.setInput(QStringLiteral("40"));
    const auto& rows = s.view->tableModel().statusRows();
    const auto found = std::find_if(rows.begin(), rows.end(), [](const HTTPStatusCode* row) { return row->code == 403; });
    ASSERT_NE(found, rows.end());
    s.view->table()->selectRow(static_cast<int>(found - rows.begin()));
    EXPECT_EQ(s.state().selectedCode(), 403);
    EXPECT_EQ(s.view->titleLine()->value(), QStringLiteral("403 Forbidden"));
}

TEST(SecurityHTTPStatusView, HeadersByDirection) {
    HTTPScreen s;
    s.state().setTab(SecurityHTTPTab::headers);
    s.io.setInput(QStringLiteral("cookie"));
    auto names = [&] {
        std::vector<std::string> list;
        for (const HTTPHeaderInfo* row : s.view->tableModel().headerRows()) list.emplace_back(row->name);
        return list;
    };
    auto has = [](const std::vector<std::string>& list, const char* name) {
        return std::find(list.begin(), list.end(), name) != list.end();
    };
    EXPECT_TRUE(s.view->directionPicker()->isVisibleTo(s.view.get()));
    EXPECT_FALSE(s.view->unofficialToggle()->isVisibleTo(s.view.get()));
    EXPECT_TRUE(has(names(), "Cookie") && has(names(), "Set-Cookie"));
    emit s.view->directionPicker()->activated(1);
    EXPECT_EQ(s.state().direction(), HTTPHeaderDirection::request);
    EXPECT_TRUE(has(names(), "Cookie"));
    EXPECT_FALSE(has(names(), "Set-Cookie"));
    emit s.view->directionPicker()->activated(2);
    EXPECT_FALSE(has(names(), "Cookie"));
    EXPECT_TRUE(has(names(), "Set-Cookie"));
    EXPECT_EQ(s.view->directionRow()->value(), QStringLiteral("Response"));
}

TEST(SecurityHTTPStatusView, NoMatchShowsTheQuietState) {
    HTTPScreen s;
    s.io.setInput(QStringLiteral("zzzz-nothing"));
    EXPECT_TRUE(s.view->emptyState()->isVisibleTo(s.view.get()));
    EXPECT_FALSE(s.view->table()->isVisibleTo(s.view.get()));
    EXPECT_EQ(s.view->emptyState()->title(), QStringLiteral("No status code matches"));
    EXPECT_EQ(s.view->statusLine()->values().ok, QStringLiteral("0 codes"));
}

// The empty state and the header's direction row are made when first
// shown, in their places, and stay for later visits of their tab.
TEST(SecurityHTTPStatusView, TheEmptyStateAndTheDirectionRowAreMadeWhenFirstShown) {
    HTTPScreen s;
    EXPECT_EQ(s.view->emptyState(), nullptr);
    EXPECT_EQ(s.view->directionRow(), nullptr);

    s.state().setTab(SecurityHTTPTab::headers);
    s.io.setInput(QStringLiteral("set-cookie"));
    ASSERT_NE(s.view->directionRow(), nullptr);
    EXPECT_EQ(s.view->emptyState(), nullptr);
    EXPECT_TRUE(s.view->directionRow()->isVisibleTo(s.view.get()));
    EXPECT_EQ(s.view->directionRow()->label(), QStringLiteral("Direction"));
    EXPECT_EQ(s.view->directionRow()->value(), QStringLiteral("Response"));
    QLayout* card = s.view->card()->contentLayout();
    EXPECT_EQ(card->indexOf(s.view->directionRow()), card->indexOf(s.view->registryRow()) + 1);
    EXPECT_LT(card->indexOf(s.view->directionRow()), card->indexOf(s.view->descriptionRow()));

    s.io.setInput(QStringLiteral("zzzz-nothing"));
    ASSERT_NE(s.view->emptyState(), nullptr);
    EXPECT_TRUE(s.view->emptyState()->isVisibleTo(s.view.get()));
    EXPECT_EQ(s.view->emptyState()->title(), QStringLiteral("No header matches"));
    QLayout* list = s.view->table()->parentWidget()->layout();
    EXPECT_EQ(list->indexOf(s.view->emptyState()), list->indexOf(s.view->table()) + 1);

    s.state().setTab(SecurityHTTPTab::status);
    s.io.setInput(QStringLiteral("404"));
    EXPECT_FALSE(s.view->emptyState()->isVisibleTo(s.view.get()));
    EXPECT_FALSE(s.view->directionRow()->isVisibleTo(s.view.get()));
    EXPECT_TRUE(s.view->registryRow()->isVisibleTo(s.view.get()));
}

TEST(SecurityHTTPStatusView, TypingInTheSearchEditsThePackInput) {
    HTTPScreen s;
    QTest::keyClicks(s.view->searchField(), QStringLiteral("503"));
    EXPECT_EQ(s.io.input(), QStringLiteral("503"));
    EXPECT_EQ(s.view->titleLine()->value(), QStringLiteral("503 Service Unavailable"));
}

TEST(SecurityHTTPStatusView, RouterShowsTheScreen) {
    testing::ModelEnvironment environment;
    auto model = environment.makeOwnedModel();
    ToolScreenContext context;
    context.states = model.get();
    std::unique_ptr<QWidget> screen(ToolRouter::makeToolScreen(Tool::httpStatus, context));
    ASSERT_TRUE(screen);
    EXPECT_TRUE(screen->findChild<SecurityHTTPStatusView*>() || qobject_cast<SecurityHTTPStatusView*>(screen.get()));
}

TEST(SecurityHTTPSnapshots, StatusCodesOfAClass) {
    const QString folder = testing::snapshotFolder();
    HTTPScreen s;
    s.view->setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    s.io.setInput(QStringLiteral("4xx"));
    s.state().setSelectedCode(418);
    const QSize size(960, 560);
    s.view->setFixedSize(size);
    s.view->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(s.view.get()));
    testing::renderBothThemes(s.view.get(), size, QStringLiteral("security-http-status"), folder);
}

}  // namespace

}  // namespace tinkerdesk
