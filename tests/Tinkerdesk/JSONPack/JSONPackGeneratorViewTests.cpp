// The screens that generate: schema inference, mock JSON and fake data.
// Their toolbars, Ctrl+R, the summaries, the fake-data field list and output
// pane that wait for the first frame, the router's cases and snapshots in
// light and dark.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>

#include "../../EventLoopWaits.h"
#include "../ScreenSnapshotSupport.h"
#include "JSONPackScreenTestSupport.h"
#include "Tinkerdesk/Chrome/ModeTabs.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/Chrome/StatusLine.h"
#include "Tinkerdesk/Chrome/ToolFirstFrame.h"
#include "Tinkerdesk/Panes/ToolPanes.h"
#include "Tinkerdesk/Chrome/ValueViews.h"
#include "Tinkerdesk/JSONPack/JSONPackFakeDataView.h"
#include "Tinkerdesk/JSONPack/JSONPackMockView.h"
#include "Tinkerdesk/JSONPack/JSONPackSchemaView.h"
#include "Tinkerdesk/Shell/ToolRouter.h"

namespace tinkerdesk {
namespace {

using SchemaFixture = PackScreenFixture<JSONPackSchemaView, JSONPackSchemaState>;
using MockFixture = PackScreenFixture<JSONPackMockView, JSONPackMockState>;

// Works the generator screens through their widgets and their states alike. A test types, clicks
// or calls a state setter, settle() waits for the live compute, and the widgets are read after
// that. The fake-data screen builds its field list and output pane late, so showReady() has to run
// before either is used. Checks made without settle() cover what follows the state at once, such
// as the options menu's count, or catch a compute still at work. The last test renders the screens
// in both themes and reads the saved pictures back.
const QString samples = QStringLiteral(
    "{\"id\": 1, \"email\": \"ada@example.com\", \"joined\": \"2024-03-01T09:30:00Z\", \"tags\": [\"admin\"]}\n"
    "{\"id\": 2, \"email\": \"grace@example.com\", \"joined\": \"2024-05-12T14:00:00Z\", \"tags\": []}\n"
    "{\"id\": 3, \"email\": \"linus@example.com\", \"joined\": \"2025-01-02T08:15:00Z\", \"tags\": [\"dev\"], "
    "\"manager\": 1}");

// Id, name and email are required and plan is not, so plan is the property that leaving out
// optional ones can affect.
const QString mockSchema = QStringLiteral(
    "{\n  \"$schema\": \"https://json-schema.org/draft/2020-12/schema\",\n  \"type\": \"object\",\n"
    "  \"required\": [\"id\", \"name\", \"email\"],\n  \"properties\": {\n    \"id\": {\"type\": \"integer\", "
    "\"minimum\": 1},\n    \"name\": {\"type\": \"string\"},\n    \"email\": {\"type\": \"string\", \"format\": "
    "\"email\"},\n    \"plan\": {\"enum\": [\"free\", \"pro\"]}\n  }\n}");

// Fake data has no input pane to type into, so it gets a fixture of its own. The order of the
// members matters: each is built from the ones above it, the model from the environment, the state
// from the model, the view from the model's states.
struct FakeDataFixture {
    testing::ModelEnvironment environment;
    OwnedAppModel model = environment.makeOwnedModel();
    // A reference to the state the view works with, so a setter called on it shows up on the
    // screen.
    JSONPackFakeDataState& state = packStates(*model).custom<JSONPackFakeDataState>(Tool::fakeData);
    std::unique_ptr<JSONPackFakeDataView> view{
        qobject_cast<JSONPackFakeDataView*>(jsonPackView(Tool::fakeData, packStates(*model)))};

    FakeDataFixture() {
        // The locale is set before the refresh, so the texts are written with US grouping from
        // then on.
        view->setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
        view->refresh();
    }
    ~FakeDataFixture() {
        // The view goes first, while the model and the state it uses still exist. The pool is
        // drained next, so no compute is still running when the members are destroyed.
        view.reset();
        LiveComputePool::shared().waitForDone();
    }
    void settle() {
        // The first pass lets a posted change start its compute; without it, nothing might be
        // pending yet and the wait would end too early. The last pass delivers what the finished
        // compute posted to the widgets.
        QCoreApplication::processEvents();
        QTRY_VERIFY(!view->live().task().isPending());
        QCoreApplication::processEvents();
    }
    // Shows the screen and waits for the deferred panes.
    void showReady() {
        view->show();
        // Both panes have to be ready before settling, because outputPane() is null until its pane
        // is built.
        QTRY_VERIFY(view->deferredFields()->isReady() && view->deferredOutput()->isReady());
        settle();
    }
};

// --- Schema inference

TEST(JSONPackSchemaView, InfersFromNDJSONSamples) {
    SchemaFixture f(Tool::jsonSchema);
    f.view->show();
    f.type(samples);
    // Five properties is the union over the samples: id, email, joined and tags occur in all
    // three, manager in the third alone.
    EXPECT_EQ(f.view->statusLine()->values().ok, QStringLiteral("3 samples \u00B7 5 properties"));
    EXPECT_TRUE(f.view->outputPane()->text().startsWith(
        QStringLiteral("{\n  \"$schema\": \"https://json-schema.org/draft/2020-12/schema\"")));
    EXPECT_EQ(f.view->statusLine()->values().trailing, QStringLiteral("several samples: NDJSON or --- between documents"));

    // The count of runs is kept so that one change of draft can be shown to cost exactly one new
    // compute.
    const quint64 runs = f.view->live().runs();
    f.state.setDraft(JSONSchemaDraft::draft07);
    f.settle();
    EXPECT_EQ(f.view->live().runs(), runs + 1);
    EXPECT_EQ(f.view->optionsMenu()->changed(), 0);
    EXPECT_TRUE(f.view->outputPane()->text().contains(QStringLiteral("draft-07")));

    f.type(QStringLiteral("{\"a\":1}\n{\"a\" 2}"));
    ASSERT_TRUE(f.view->inputPane()->error().has_value());
    EXPECT_EQ(f.view->inputPane()->error()->line, 2);
    // The schema from the earlier good text must not stay on show beside the error.
    EXPECT_EQ(f.view->outputPane()->text(), QString());
}

// --- Mock

TEST(JSONPackMockView, GeneratesFromASchemaAndCtrlRDrawsANewSeed) {
    MockFixture f(Tool::jsonMock);
    f.view->show();
    f.type(mockSchema);
    EXPECT_EQ(f.view->statusLine()->values().ok, QStringLiteral("3 documents from the schema \u00B7 seed 42"));
    const QString first = f.view->outputPane()->text();
    // The output starts as one JSON array; NDJSON is an option that is off by default.
    EXPECT_TRUE(first.startsWith(QLatin1Char('[')));

    QTest::keyClick(f.view.get(), Qt::Key_R, Qt::ControlModifier);
    f.settle();
    EXPECT_NE(f.state.seed(), 42U);
    EXPECT_NE(f.view->outputPane()->text(), first);
    // QString::number writes no group separators, so this also checks that the seed appears in
    // plain digits.
    EXPECT_TRUE(f.view->statusLine()->values().ok->endsWith(QString::number(f.state.seed())));

    f.state.setIncludeOptional(false);
    f.state.setNDJSON(true);
    // Read without settle(): the menu's count follows the setters directly and does not wait for
    // the compute.
    EXPECT_EQ(f.view->optionsMenu()->changed(), 2);
}

// --- Fake data

TEST(JSONPackFakeDataView, AFreshScreenShowsPeopleAsJSON) {
    FakeDataFixture f;
    // Both wait for the first frame, unless the process builds screens whole
    // (as when it takes snapshots).
    if (FirstFrameSwitches::process().toolScreenDeferral) {
        EXPECT_FALSE(f.view->deferredFields()->isReady());
        EXPECT_FALSE(f.view->deferredOutput()->isReady());
        EXPECT_EQ(f.view->outputPane(), nullptr);
    }
    f.showReady();
    EXPECT_EQ(f.view->datasetPicker()->currentText(), QStringLiteral("People"));
    EXPECT_EQ(f.view->fieldsHeader()->detail(), QStringLiteral("7/12"));
    EXPECT_EQ(f.view->optionsMenu()->changed(), 0);
    EXPECT_EQ(f.view->statusLine()->values().trailing, QStringLiteral("seed 42 \u00B7 same seed, same data"));
    ASSERT_NE(f.view->outputPane(), nullptr);
    EXPECT_EQ(f.view->outputPane()->title(), QStringLiteral("People \u00B7 JSON"));
    EXPECT_TRUE(f.view->statusLine()->values().ok->startsWith(QStringLiteral("10 rows \u00B7 7 fields \u00B7 ")));
    // The fresh pick is the default one, so there is nothing to restore, while 7 of 12 leaves All
    // something to do.
    EXPECT_FALSE(f.view->defaultsButton()->isEnabled());
    EXPECT_TRUE(f.view->allButton()->isEnabled());
    // The size is asserted first, because the lines below index into the list.
    ASSERT_EQ(f.view->fieldToggles().size(), 12U);
    EXPECT_TRUE(f.view->fieldToggles()[0]->isChecked());   // id
    EXPECT_FALSE(f.view->fieldToggles()[3]->isChecked());  // full_name
    EXPECT_FALSE(f.view->tableSection()->isVisible());
}

TEST(JSONPackFakeDataView, FieldsDatasetsAndTheTableSection) {
    FakeDataFixture f;
    f.showReady();
    // A click flips a box, so the ticked ones alone are clicked; clicking them all would tick the
    // other five.
    for (QCheckBox* toggle : f.view->fieldToggles())
        if (toggle->isChecked()) toggle->click();
    f.settle();
    EXPECT_EQ(f.view->statusLine()->values().errorText, QStringLiteral("Pick at least one field"));
    EXPECT_EQ(f.view->statusLine()->values().ok, std::nullopt);
    EXPECT_EQ(f.view->outputPane()->text(), QString());
    f.view->fieldToggles()[4]->click();  // email
    f.settle();
    EXPECT_TRUE(f.view->statusLine()->values().ok->startsWith(QStringLiteral("10 rows \u00B7 1 field \u00B7 ")));

    f.view->datasetPicker()->setCurrentIndex(5);
    // setCurrentIndex() does not emit activated(), which Qt keeps for a choice by the user, so the
    // test emits it by hand to act as one.
    emit f.view->datasetPicker()->activated(5);
    f.settle();
    EXPECT_EQ(f.state.dataset(), FakeDataDataset::orders);
    EXPECT_EQ(f.view->fieldsHeader()->detail(), QStringLiteral("8/13"));
    // The list now holds the fields of orders, so positions used for people, such as 4 for email,
    // can no longer be relied on.
    EXPECT_EQ(f.view->fieldToggles().size(), 13U);

    f.state.setFormat(FakeDataFormat::sql);
    f.settle();
    EXPECT_TRUE(f.view->tableSection()->isVisible());
    // With no table name set, the dataset's name stands in, both as the placeholder and in the
    // INSERT statement.
    EXPECT_EQ(f.view->tableField()->placeholderText(), QStringLiteral("orders"));
    EXPECT_TRUE(f.view->outputPane()->text().startsWith(QStringLiteral("INSERT INTO orders")));
    f.state.setTableName(QStringLiteral("sales"));
    f.state.setCamelCase(true);
    // The table name and camel case make 2. The dataset and the SQL format were changed as well
    // but are not counted.
    EXPECT_EQ(f.view->optionsMenu()->changed(), 2);
    EXPECT_TRUE(f.view->useTableNameAction()->isEnabled());
    EXPECT_EQ(f.view->useTableNameAction()->text(), QStringLiteral("Use Table Name \u201Corders\u201D"));
    // The action clears the name instead of storing "orders", so the dataset's name applies again
    // and the action has nothing left to do.
    f.view->useTableNameAction()->trigger();
    EXPECT_EQ(f.state.tableName(), QString());
    EXPECT_FALSE(f.view->useTableNameAction()->isEnabled());
}

TEST(JSONPackFakeDataView, CtrlRDrawsANewSeedAndLargeCountsShowTheWorkingLabel) {
    FakeDataFixture f;
    f.showReady();
    const QString first = f.view->outputPane()->text();
    QTest::keyClick(f.view.get(), Qt::Key_R, Qt::ControlModifier);
    f.settle();
    EXPECT_NE(f.state.seed(), 42U);
    EXPECT_NE(f.view->outputPane()->text(), first);

    // By the state's measure 266 rows are 31,920 bytes and 267 are 32,040; the working label
    // starts between the two. One pass of the event loop is enough to start the compute, so
    // working() is read before settle() lets it finish.
    f.state.setRows(266);
    QCoreApplication::processEvents();
    EXPECT_FALSE(f.view->working());
    f.settle();
    f.state.setRows(267);
    QCoreApplication::processEvents();
    EXPECT_TRUE(f.view->working());
    EXPECT_TRUE(f.view->workingLabel()->isVisible());
    f.settle();
    EXPECT_FALSE(f.view->working());
}

TEST(JSONPackGeneratorViews, TheRouterBuildsThem) {
    testing::ModelEnvironment environment;
    auto model = environment.makeOwnedModel();
    ToolScreenContext context;
    context.states = model.get();
    {
        // The router returns a plain QWidget, so the casts below are what prove that each tool
        // gets its own screen.
        std::unique_ptr<QWidget> fake(ToolRouter::makeToolScreen(Tool::fakeData, context));
        ASSERT_NE(qobject_cast<JSONPackFakeDataView*>(fake.get()), nullptr);
        EXPECT_EQ(packStates(*model).existingState(Tool::fakeData), nullptr);  // no input state for fake data
        std::unique_ptr<QWidget> mock(ToolRouter::makeToolScreen(Tool::jsonMock, context));
        ASSERT_NE(qobject_cast<JSONPackMockView*>(mock.get()), nullptr);
        std::unique_ptr<QWidget> schemaView(ToolRouter::makeToolScreen(Tool::jsonSchema, context));
        ASSERT_NE(qobject_cast<JSONPackSchemaView*>(schemaView.get()), nullptr);
    }
    // The block above has already destroyed the screens, so they can start no more work, and the
    // model is still alive while the pool drains.
    LiveComputePool::shared().waitForDone();
}

TEST(JSONPackGeneratorViews, SnapshotsInLightAndDark) {
    const QString folder = testing::snapshotFolder();
    const QSize size(960, 560);
    // A failed ASSERT leaves this lambda alone and not the test, so the remaining screens are
    // still rendered.
    const auto snap = [&](QWidget* view, const QString& name) {
        view->setFixedSize(size);
        view->show();
        ASSERT_TRUE(waitUntilShown(view));
        tinkerdesk::testing::renderBothChecked(view, size, name, folder);
        // The pictures are read back from disk, so a file that was not written shows up as a null
        // image.
        const QImage light(folder + QLatin1Char('/') + name + QStringLiteral("-light.png"));
        const QImage dark(folder + QLatin1Char('/') + name + QStringLiteral("-dark.png"));
        ASSERT_FALSE(light.isNull());
        ASSERT_FALSE(dark.isNull());
        // One pixel near the left edge at half height, (4, 280) for this size, stands for the
        // background. Its grey value runs from 0 to 255, and 128 separates light from dark.
        EXPECT_GT(qGray(light.pixel(4, size.height() / 2)), 128);
        EXPECT_LT(qGray(dark.pixel(4, size.height() / 2)), 128);
    };
    {
        FakeDataFixture f;
        f.showReady();
        snap(f.view.get(), QStringLiteral("json-pack-fake-people-json"));
    }
    {
        FakeDataFixture f;
        // The options are set before the screen is shown, so its late panes are built for orders
        // and SQL from the start.
        f.state.setDataset(FakeDataDataset::orders);
        f.state.setFormat(FakeDataFormat::sql);
        f.state.setRows(5);
        f.showReady();
        snap(f.view.get(), QStringLiteral("json-pack-fake-orders-sql"));
    }
    {
        MockFixture f(Tool::jsonMock);
        f.type(mockSchema);
        snap(f.view.get(), QStringLiteral("json-pack-mock-schema"));
    }
    {
        SchemaFixture f(Tool::jsonSchema);
        f.type(samples);
        snap(f.view.get(), QStringLiteral("json-pack-schema-ndjson"));
    }
}

}  // namespace
}  // namespace tinkerdesk
