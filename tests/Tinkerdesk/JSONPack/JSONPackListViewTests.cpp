// The screens with lists: JSON Lines with its invalid lines, merge with its
// overwritten values and validation with its errors. What each list shows,
// how a pick marks the input, the empty panels, the verdict chip, the
// router's cases and snapshots in light and dark.

#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QMenu>

#include "../../EventLoopWaits.h"
#include "../ScreenSnapshotSupport.h"
#include "JSONPackScreenTestSupport.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/Chrome/ResultWidgets.h"
#include "Tinkerdesk/Chrome/StatusChips.h"
#include "Tinkerdesk/Chrome/StatusLine.h"
#include "Tinkerdesk/Panes/ToolPanes.h"
#include "Tinkerdesk/JSONPack/JSONPackLinesView.h"
#include "Tinkerdesk/JSONPack/JSONPackMergeView.h"
#include "Tinkerdesk/JSONPack/JSONPackValidateView.h"
#include "Tinkerdesk/Shell/ToolRouter.h"

namespace tinkerdesk {
namespace {

using LinesFixture = PackScreenFixture<JSONPackLinesView, JSONPackLinesState>;
using MergeFixture = PackScreenFixture<JSONPackMergeView, JSONPackMergeState>;
using ValidateFixture = PackScreenFixture<JSONPackValidateView, JSONPackValidateState>;

// The schema for the validation tests: id and email are required, id and age must be integers, and
// age may be left out but not go below 0. The $schema entry is what the status line later reports
// as 2020-12.
const QString schema = QStringLiteral(
    "{\n  \"$schema\": \"https://json-schema.org/draft/2020-12/schema\",\n  \"type\": \"object\",\n"
    "  \"required\": [\"id\", \"email\"],\n  \"properties\": {\n    \"id\": {\"type\": \"integer\"},\n"
    "    \"email\": {\"type\": \"string\", \"format\": \"email\"},\n    \"age\": {\"type\": \"integer\", \"minimum\": 0}\n  }\n}");

// --- JSON Lines

TEST(JSONPackLinesView, InvalidLinesAreListedAndAPickMarksItsLine) {
    LinesFixture f(Tool::jsonLines);
    f.view->show();
    f.type(QStringLiteral("{\"a\":1}\n{\"a\" 2}\n{\"a\":3}\nnope"));
    ASSERT_TRUE(f.view->issueList()->isVisible());
    EXPECT_EQ(f.view->issueList()->model()->rowCount(), 2);
    EXPECT_EQ(f.view->issueList()->header()->detail(), QStringLiteral("2"));
    ASSERT_TRUE(f.view->inputPane()->error().has_value());
    EXPECT_EQ(f.view->inputPane()->error()->line, 2);  // the first, while nothing is picked
    EXPECT_TRUE(f.view->statusLine()->values().errorText->endsWith(
        QStringLiteral("2 invalid lines (Options \u203A Skip Invalid Lines)")));
    // While invalid lines aren't skipped, one of them is enough to hold back the whole output, and
    // with no output there is nothing to swap.
    EXPECT_EQ(f.view->outputPane()->text(), QString());
    EXPECT_FALSE(f.view->swapButton()->isEnabled());

    // Taken before the pick, so that the comparison below shows whether the pick itself started a
    // run.
    const quint64 runs = f.view->live().runs();
    emit f.view->issueList()->rowActivated(1);
    QCoreApplication::processEvents();
    EXPECT_EQ(f.state.selectedLine(), 4);
    EXPECT_EQ(f.view->inputPane()->error()->line, 4);
    EXPECT_EQ(f.view->issueList()->model()->selectedRow(), 1);
    EXPECT_EQ(f.view->live().runs(), runs);  // a pick never reruns the engine
}

TEST(JSONPackLinesView, ALargeResultShowsAsItsRunMadeItAndNeverAfterANewerText) {
    LinesFixture f(Tool::jsonLines);
    f.view->show();
    std::string lines;
    // A line has 22 fixed bytes plus the digits of its id, so the 3000 lines come to 76,890 bytes.
    // The helper below asserts that a text of this size waits before it runs.
    for (int i = 0; i < 3000; ++i) lines += "{\"id\":" + std::to_string(i) + ",\"name\":\"item\"}\n";
    // The expected text comes from the engine, called directly. The options written out here have
    // to match those of a fresh screen, or the two texts would differ for a reason this test isn't
    // about.
    const auto converted = JSONLinesTool::linesToArray(lines, JSONLinesOptions{{}, JSONLinesKeyMode::keep, true, false});
    ASSERT_TRUE(converted.has_value());
    // The helper first compares the shown text with the engine's, then enters the large text again
    // and replaces it with the small one while its run still waits. The last argument is what the
    // output has to show at the end.
    expectLargeResultAsMadeAndNoStaleOne(f, QString::fromStdString(lines), QString::fromStdString(converted->output),
                                         QStringLiteral("{\"a\":1}"), QStringLiteral("[\n  {\n    \"a\": 1\n  }\n]"));
}

TEST(JSONPackLinesView, EscapeClearsTheKeyFilterAndArrayToLinesHasNoList) {
    LinesFixture f(Tool::jsonLines);
    f.view->show();
    // The filter is set on the state before the text is typed, so the awaited run already applies
    // it: x is dropped and the field shows the state's value.
    f.state.setKeys(QStringLiteral("id"));
    f.type(QStringLiteral("{\"id\":1,\"x\":2}"));
    EXPECT_EQ(f.view->keysField()->text(), QStringLiteral("id"));
    EXPECT_EQ(f.view->keysField()->placeholderText(), QStringLiteral("Keep keys: id, name"));
    EXPECT_EQ(f.view->outputPane()->text(), QStringLiteral("[\n  {\n    \"id\": 1\n  }\n]"));
    // sendEvent delivers the key to the field at once, so the test needs no keyboard focus. The
    // rerun it causes is still asynchronous, hence the settle before the output is read.
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(f.view->keysField(), &escape);
    f.settle();
    EXPECT_EQ(f.state.keys(), QString());
    EXPECT_EQ(f.view->outputPane()->text(), QStringLiteral("[\n  {\n    \"id\": 1,\n    \"x\": 2\n  }\n]"));

    // The swap also turns the direction round: the output pane changes its title and holds one
    // compact line per element, ending in a newline. No line list belongs to this direction, so
    // it's hidden.
    f.view->swapButton()->click();
    f.settle();
    EXPECT_EQ(f.view->outputPane()->title(), QStringLiteral("JSON Lines"));
    EXPECT_EQ(f.view->outputPane()->text(), QStringLiteral("{\"id\":1,\"x\":2}\n"));
    EXPECT_FALSE(f.view->issueList()->isVisible());
    EXPECT_EQ(f.view->statusLine()->values().trailing, std::nullopt);
}

// --- Merge

TEST(JSONPackMergeView, OverwrittenValuesAreListedWithTheirDocument) {
    MergeFixture f(Tool::jsonMerge);
    f.view->show();
    EXPECT_EQ(f.view->emptyState()->title(), QStringLiteral("Overwritten values appear here"));
    EXPECT_FALSE(f.view->swapButton()->isEnabled());
    // setSecondary alone doesn't wait. The type call after it sets the base and settles, so the
    // result read below is that of both texts together.
    f.io.setSecondary(QStringLiteral(R"({"a":2,"b":{"c":false}})"));
    f.type(QStringLiteral(R"({"a":1,"b":{"c":true}})"));
    // The two values are /a (1 to 2) and /b/c (true to false). The object b is merged member by
    // member and doesn't count as overwritten itself.
    EXPECT_EQ(f.view->statusLine()->values().ok, QStringLiteral("Merged 2 documents \u00B7 2 values overwritten"));
    ASSERT_TRUE(f.view->conflictList()->isVisible());
    QAbstractItemModel* model = f.view->conflictList()->view()->model();
    ASSERT_EQ(model->rowCount(), 2);
    EXPECT_EQ(model->index(0, 0).data().toString(), QStringLiteral("/a"));
    EXPECT_EQ(model->index(1, 0).data(Qt::ToolTipRole).toString(), QStringLiteral("/b/c: true \u2192 false (document 2)"));
    EXPECT_EQ(f.view->conflictList()->header()->detail(), QStringLiteral("2"));

    // The context menu copies the path and the old value.
    std::unique_ptr<QMenu> menu(f.view->conflictList()->contextMenu(model->index(1, 0), nullptr));
    // An assertion that ends the test, because the two lines below index into the actions. The
    // menu has no parent, so the unique_ptr is what deletes it.
    ASSERT_EQ(menu->actions().size(), 2);
    EXPECT_EQ(menu->actions()[0]->text(), QStringLiteral("Copy Path"));
    EXPECT_EQ(menu->actions()[1]->text(), QStringLiteral("Copy Old Value"));

    // Picks in this list don't toggle, unlike those in the validation list, where activating the
    // same row again clears the mark.
    emit f.view->conflictList()->rowActivated(1);
    emit f.view->conflictList()->rowActivated(1);  // a second click keeps the pick
    EXPECT_EQ(f.state.selectedConflict(), 1);
    EXPECT_TRUE(model->index(1, 0).data(PackIssueRoles::selected).toBool());

    // The new overlay shares no key with the base, so the merge succeeds without conflicts. The
    // panel that replaces the list has to say so, and not repeat the title shown before there was
    // a result.
    f.io.setSecondary(QStringLiteral(R"({"d":1})"));
    f.settle();
    EXPECT_FALSE(f.view->conflictList()->isVisible());
    EXPECT_EQ(f.view->emptyState()->title(), QStringLiteral("Nothing was overwritten"));
}

TEST(JSONPackMergeView, AnOverlayErrorIsMarkedInTheOverlayOnly) {
    MergeFixture f(Tool::jsonMerge);
    f.view->show();
    f.io.setSecondary(QStringLiteral("{\n\n  \"a\": }"));
    f.type(QStringLiteral("{}"));
    EXPECT_EQ(f.view->basePane()->error(), std::nullopt);
    ASSERT_TRUE(f.view->overlayPane()->error().has_value());
    EXPECT_EQ(f.view->overlayPane()->error()->line, 3);
    // Only the start is compared, which leaves the column open.
    EXPECT_TRUE(f.view->statusLine()->values().errorText->startsWith(QStringLiteral("Ln 3, Col ")));

    // The texts change places within the click, so they can be read without waiting for a run. The
    // broken text is exchanged like any other.
    f.view->swapButton()->click();
    EXPECT_EQ(f.io.input(), QStringLiteral("{\n\n  \"a\": }"));
    EXPECT_EQ(f.io.secondary(), QStringLiteral("{}"));
}

// --- Validation

TEST(JSONPackValidateView, TheChipAndPanelFollowTheOutcome) {
    ValidateFixture f(Tool::jsonSchemaValidate);
    f.view->show();
    // With both texts blank the chip names what is missing, and the trailing text lists the
    // supported drafts. Once a schema is there, that place shows the draft the schema declares.
    EXPECT_EQ(f.view->verdictChip()->text(), QStringLiteral("Waiting for JSON and Schema"));
    EXPECT_EQ(f.view->emptyState()->symbol(), QStringLiteral("checkmark.shield"));
    EXPECT_EQ(f.view->statusLine()->values().trailing, QStringLiteral("draft 2020-12 and draft-07 \u00B7 local $ref"));

    f.io.setSecondary(schema);
    // Valid without age, since the schema doesn't require it.
    f.type(QStringLiteral(R"({"id": 1, "email": "ada@example.com"})"));
    EXPECT_EQ(f.view->verdictChip()->text(), QStringLiteral("Valid"));
    EXPECT_EQ(f.view->verdictChip()->tone(), StatusChip::Tone::success);
    EXPECT_EQ(f.view->emptyState()->title(), QStringLiteral("The JSON matches the schema"));
    EXPECT_EQ(f.view->statusLine()->values().ok, QStringLiteral("Valid \u2014 no errors"));
    EXPECT_EQ(f.view->statusLine()->values().trailing, QStringLiteral("$schema: 2020-12"));

    // Well-formed JSON of the wrong kind: a schema can't be an array. The message is compared
    // whole and has no line or column in front, unlike a syntax error's.
    f.io.setSecondary(QStringLiteral("[1]"));
    f.settle();
    EXPECT_EQ(f.view->verdictChip()->text(), QStringLiteral("Can't Validate"));
    EXPECT_EQ(f.view->statusLine()->values().errorText,
              QStringLiteral("Schema must be an object or a boolean (got array)"));
}

TEST(JSONPackValidateView, APickedErrorIsMarkedOnceInTheJSON) {
    ValidateFixture f(Tool::jsonSchemaValidate);
    f.view->show();
    f.io.setSecondary(schema);
    // Three errors from two members: id is a string, email is missing and age is below 0.
    f.type(QStringLiteral("{\n  \"id\": \"seven\",\n  \"age\": -1\n}"));
    ASSERT_TRUE(f.view->issueList()->isVisible());
    EXPECT_EQ(f.view->verdictChip()->text(), QStringLiteral("3 Errors"));
    EXPECT_EQ(f.view->statusLine()->values().ok, QStringLiteral("Click an error to highlight it in the JSON"));
    EXPECT_EQ(f.view->jsonPane()->error(), std::nullopt);
    // Results without a pick never turn the JSON text into UTF-8: a pasted
    // document of megabytes would be, on the GUI thread, each time.
    EXPECT_EQ(f.view->instanceConversions(), 0);

    // Taken before the pick, so the check below counts only the lookups that the pick and the
    // refreshes cause.
    const int lookups = f.view->highlightLookups();
    const auto& issues = f.state.output().value->issues;
    // The row is searched by path, so the test doesn't depend on the order in which the validator
    // reports errors. If no issue has the path, -1 remains and the assertion stops the test before
    // the row is used.
    int ageRow = -1;
    for (std::size_t i = 0; i < issues.size(); ++i)
        if (issues[i].instancePath == "/age") ageRow = static_cast<int>(i);
    ASSERT_GE(ageRow, 0);
    emit f.view->issueList()->rowActivated(ageRow);
    QCoreApplication::processEvents();
    ASSERT_TRUE(f.view->jsonPane()->error().has_value());
    // The mark sits on the value, not the key: in the third line two spaces, "age", the colon and
    // a space fill columns 1 to 9, so -1 starts at column 10.
    EXPECT_EQ(f.view->jsonPane()->error()->line, 3);
    EXPECT_EQ(f.view->jsonPane()->error()->column, 10);
    EXPECT_EQ(f.view->statusLine()->values().ok, QStringLiteral("Highlighted in the JSON"));
    // Repeated refreshes must reuse the position already found. One pick costs one lookup and one
    // conversion, however often the view refreshes.
    f.view->refresh();
    f.view->refresh();
    EXPECT_EQ(f.view->highlightLookups(), lookups + 1);
    EXPECT_EQ(f.view->instanceConversions(), 1);

    // Activating the picked row again clears the pick and, with it, the mark.
    emit f.view->issueList()->rowActivated(ageRow);
    QCoreApplication::processEvents();
    EXPECT_EQ(f.view->jsonPane()->error(), std::nullopt);
}

TEST(JSONPackValidateView, BrokenTextsMarkTheirOwnPane) {
    ValidateFixture f(Tool::jsonSchemaValidate);
    f.view->show();
    // Both texts are broken, but the schema's error comes first and the JSON pane stays unmarked.
    // Only when the schema parses does the JSON's missing colon show.
    f.io.setSecondary(QStringLiteral("{\n  \"type\": }"));
    f.type(QStringLiteral("{\"a\" 1}"));
    EXPECT_TRUE(f.view->schemaPane()->error().has_value());
    EXPECT_EQ(f.view->jsonPane()->error(), std::nullopt);
    f.io.setSecondary(QStringLiteral("{}"));
    f.settle();
    EXPECT_EQ(f.view->schemaPane()->error(), std::nullopt);
    EXPECT_TRUE(f.view->jsonPane()->error().has_value());
}

TEST(JSONPackListViews, TheRouterBuildsThemOverTheModelsStates) {
    // Declared before the model and the screens, so it's destroyed after them.
    testing::ModelEnvironment environment;
    auto model = environment.makeOwnedModel();
    ToolScreenContext context;
    context.states = model.get();
    {
        // The screens live in an inner block and are gone before the pool is drained below, while
        // the model whose states they use still exists.
        std::unique_ptr<QWidget> lines(ToolRouter::makeToolScreen(Tool::jsonLines, context));
        ASSERT_NE(qobject_cast<JSONPackLinesView*>(lines.get()), nullptr);
        std::unique_ptr<QWidget> merge(ToolRouter::makeToolScreen(Tool::jsonMerge, context));
        auto* mergeView = qobject_cast<JSONPackMergeView*>(merge.get());
        ASSERT_NE(mergeView, nullptr);
        // Addresses are compared: the screen has to work on the model's own state, not on a copy
        // with equal contents.
        EXPECT_EQ(&mergeView->io(), &packStates(*model).state(Tool::jsonMerge));
        std::unique_ptr<QWidget> validate(ToolRouter::makeToolScreen(Tool::jsonSchemaValidate, context));
        auto* validateView = qobject_cast<JSONPackValidateView*>(validate.get());
        ASSERT_NE(validateView, nullptr);
        EXPECT_TRUE(validateView->state().assertFormats());
    }
    LiveComputePool::shared().waitForDone();
}

TEST(JSONPackListViews, SnapshotsInLightAndDark) {
    const QString folder = testing::snapshotFolder();
    const QSize size(960, 620);
    // An assertion that fails in here returns from the lambda only, so the snapshots after it are
    // still made.
    const auto snap = [&](QWidget* view, const QString& name) {
        view->setFixedSize(size);
        view->show();
        ASSERT_TRUE(waitUntilShown(view));
        tinkerdesk::testing::renderBothChecked(view, size, name, folder);
        // Both images are read back from disk, which also shows that the files were written.
        const QImage light(folder + QLatin1Char('/') + name + QStringLiteral("-light.png"));
        const QImage dark(folder + QLatin1Char('/') + name + QStringLiteral("-dark.png"));
        ASSERT_FALSE(light.isNull());
        ASSERT_FALSE(dark.isNull());
        // One pixel near the left edge at half height, here (4, 310), stands for the background:
        // brighter than mid-grey in light and darker in dark. Two renderings in the same theme
        // would fail one of the checks.
        EXPECT_GT(qGray(light.pixel(4, size.height() / 2)), 128);
        EXPECT_LT(qGray(dark.pixel(4, size.height() / 2)), 128);
    };
    {
        LinesFixture f(Tool::jsonLines);
        f.state.setSkipInvalid(true);
        f.type(QStringLiteral("{\"id\":1,\"name\":\"Ada\"}\n{\"id\":2,\"name\":\"Grace\"}\n{\"id\":3,name:\"Linus\"}\n"
                              "{\"id\":4,\"name\":\"Barbara\"}\n{\"id\":5,\"name\":\"Ken\",}\n{\"id\":6,\"name\":\"Dennis\"}\n"));
        f.state.toggleSelection(3);
        QCoreApplication::processEvents();
        snap(f.view.get(), QStringLiteral("json-pack-lines-invalid"));
    }
    {
        MergeFixture f(Tool::jsonMerge);
        f.io.setSecondary(QStringLiteral(
            "{\n  \"name\": \"tinkerdesk\",\n  \"version\": \"2.1.0\",\n  \"server\": {\"port\": 9090, \"tls\": true},\n"
            "  \"features\": [\"merge\"]\n}"));
        f.type(QStringLiteral("{\n  \"name\": \"tinkerdesk\",\n  \"version\": \"2.0.3\",\n  \"server\": {\"host\": "
                              "\"localhost\", \"port\": 8080, \"tls\": false},\n  \"features\": [\"flatten\", \"lines\"]\n}"));
        // The pick is set on the state instead of through the list. Conflicts count from 0, so
        // this is the second one.
        f.state.setSelectedConflict(1);
        QCoreApplication::processEvents();
        snap(f.view.get(), QStringLiteral("json-pack-merge-conflicts"));
    }
    {
        MergeFixture f(Tool::jsonMerge);
        // The overlay adds tls to an object that has only port, so the objects are joined and no
        // value is replaced.
        f.io.setSecondary(QStringLiteral("{\n  \"server\": {\"tls\": true}\n}"));
        f.type(QStringLiteral("{\n  \"name\": \"tinkerdesk\",\n  \"server\": {\"port\": 8080}\n}"));
        snap(f.view.get(), QStringLiteral("json-pack-merge-nothing-overwritten"));
    }
    {
        ValidateFixture f(Tool::jsonSchemaValidate);
        f.io.setSecondary(schema);
        // Each member breaks its own rule: the type of id, the format of email and the minimum of
        // age. The email counts because formats are asserted unless the option is turned off.
        f.type(QStringLiteral("{\n  \"id\": \"seven\",\n  \"email\": \"not an address\",\n  \"age\": -1\n}"));
        f.state.toggleSelection(2);
        QCoreApplication::processEvents();
        snap(f.view.get(), QStringLiteral("json-pack-validate-errors"));
    }
    {
        ValidateFixture f(Tool::jsonSchemaValidate);
        f.io.setSecondary(schema);
        f.type(QStringLiteral("{\n  \"id\": 7,\n  \"email\": \"ada@example.com\",\n  \"age\": 36\n}"));
        snap(f.view.get(), QStringLiteral("json-pack-validate-valid"));
    }
    {
        ValidateFixture f(Tool::jsonSchemaValidate);
        // An array is valid JSON but no schema, which brings up the panel for a validation that
        // can't be done.
        f.io.setSecondary(QStringLiteral("[\"not\", \"a\", \"schema\"]"));
        f.type(QStringLiteral("{\"id\": 7}"));
        snap(f.view.get(), QStringLiteral("json-pack-validate-cant"));
    }
}

}  // namespace
}  // namespace tinkerdesk
