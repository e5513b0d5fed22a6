// The JSON-LD screen over a model and settings store of its own: the Article
// example of a fresh screen, type switches keeping shared values, the wrap
// toggle's rewrite and undo, pasted script blocks and unknown types, the
// form's value binding and list editor (rows made as the column scrolls),
// the validation run's superseding and clearing, the router's screen, and
// snapshots in both themes.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

#include <chrono>
#include <memory>

#include "../../EventLoopWaits.h"
#include "../ModelEnvironment.h"
#include "Tinkerdesk/Core/ModelStates.h"
#include "../ScreenSnapshotSupport.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/Chrome/ResultWidgets.h"
#include "Tinkerdesk/Chrome/StatusLine.h"
#include "Tinkerdesk/Panes/ToolPanes.h"
#include "Tinkerdesk/Editor/EditorTextView.h"
#include "Tinkerdesk/LiveCompute/LiveCompute.h"
#include "Tinkerdesk/Shell/ToolRouter.h"
#include "Tinkerdesk/WebPack/WebBuilderControls.h"
#include "Tinkerdesk/WebPack/WebMetaTagsView.h"
#include "Tinkerdesk/WebPack/WebPackScreens.h"
#include "Tinkerdesk/WebPack/WebSchemaForm.h"
#include "Tinkerdesk/WebPack/WebSchemaText.h"
#include "Tinkerdesk/WebPack/WebSchemaView.h"
#include "VantrellUI/VantrellDefaults.h"

namespace tinkerdesk {
namespace {

using namespace std::chrono_literals;

// A shown screen with everything it needs. The order of the members matters: the model comes from
// the environment, io and builder are references into the model's states, and the view uses all of
// these and the pool. Being declared last, the view is destroyed first, while what it refers to
// still exists.
struct SchemaScreen {
    testing::ModelEnvironment environment;
    OwnedAppModel model = environment.makeOwnedModel();
    PackToolState& io = packStates(*model).state(Tool::jsonLD);
    // The factory supplies the Article example as the form's starting value, which is where a
    // fresh screen's text comes from.
    WebBuilderModel<JSONLDForm>& builder = webBuilderModel<JSONLDForm>(
        Tool::jsonLD, packStates(*model), "JSONLDForm", [] { return JSONLDSchema::sampleForm(JSONLDType::article); });
    LiveComputePool pool;
    std::unique_ptr<WebSchemaView> view;

    // The quiet period is how long a large text waits before its validation runs. Tests of that
    // wait pass their own value; the rest keep this short one.
    explicit SchemaScreen(std::chrono::milliseconds quiet = 30ms) { open(quiet); }
    void open(std::chrono::milliseconds quiet) {
        view = std::make_unique<WebSchemaView>(io, builder, *environment.defaults, pool, quiet);
        view->resize(1100, 760);
        view->show();
        EXPECT_TRUE(waitUntilShown(view.get()));
        // The code tabs, the validation header and the first text are waited for, not assumed to
        // exist once the window shows. Without these waits a test could call through a null
        // pointer or check an empty pane.
        QTRY_VERIFY(view->codeTabs() != nullptr && view->validationHeader() != nullptr);
        QTRY_VERIFY(!io.input().isEmpty());
        settle();
    }
    // Lets the current validation publish.
    void settle() {
        // Waits up to ten seconds for the run to end, then turns the event loop once more so that
        // anything queued by its end is delivered before the caller looks.
        QTRY_VERIFY_WITH_TIMEOUT(!view->validationTask().isPending(), 10000);
        QCoreApplication::processEvents();
    }
    StatusLineValues status() const { return view->status()->values(); }
    // Looks only among the rows of the type the form now has, so the same key can give another
    // widget after a type switch. A key that the type lacks gives null, and callers that use the
    // result directly rely on the key being there.
    WebSchemaFieldRow* row(std::string_view key) const {
        for (WebSchemaFieldRow* r : view->form()->fieldRows(builder.model().type))
            if (r->field().key == key) return r;
        return nullptr;
    }
    void paste(const QString& text) {
        io.setInput(text);
        QCoreApplication::processEvents();
    }
};

// Nothing is done to the screen here, so each check is about what opening it produces: the
// builder's example is written to the text, and the constructor has already waited for its report.
TEST(WebSchemaView, AFreshScreenShowsTheArticleExampleAndItIsValid) {
    SchemaScreen s;
    EXPECT_TRUE(s.io.input().contains(QStringLiteral("\"@type\": \"Article\""))) << s.io.input().toStdString();
    EXPECT_EQ(s.view->typePicker()->currentText(), QStringLiteral("Article"));
    ASSERT_NE(s.view->form()->currentSection(), nullptr);
    EXPECT_EQ(s.view->form()->currentSection()->header()->title(), QStringLiteral("Article"));
    EXPECT_FALSE(s.view->form()->errorRow()->isVisibleTo(s.view.get()));
    ASSERT_TRUE(s.view->report().has_value());
    // Only the start is compared, because a count of warnings may follow the type.
    EXPECT_TRUE(s.status().ok.value_or(QString()).startsWith(QStringLiteral("Valid Article"))) << s.status().ok->toStdString();
    EXPECT_EQ(s.view->validationHeader()->detail(), QStringLiteral("Article"));
    EXPECT_EQ(s.view->form()->legendLabel()->text(), QStringLiteral("● required   ○ recommended"));
}

TEST(WebSchemaView, LevelMarksAndTheLabelColumn) {
    SchemaScreen s;
    struct Case {
        std::string_view key;
        const char* mark;
    };
    // One key for each level: required, recommended and neither.
    for (const Case& c : {Case{"headline", "●"}, Case{"image", "○"}, Case{"description", " "}}) {
        SCOPED_TRACE(std::string(c.key));
        WebSchemaFieldRow* row = s.row(c.key);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->mark()->text(), QString::fromUtf8(c.mark));
        // The mark's parent is the label column. Its width must be the same whatever the mark,
        // even for the blank one, or the fields would not line up.
        EXPECT_EQ(row->mark()->parentWidget()->width(), WebSchemaFieldRow::labelWidth);
    }
    EXPECT_EQ(s.row("author.name")->toolTip(), QStringLiteral("author.name (recommended)"));
    // The required mark takes the accent, the others the secondary colour.
    EXPECT_NE(s.row("headline")->mark()->palette().color(QPalette::WindowText),
              s.row("image")->mark()->palette().color(QPalette::WindowText));
    // The description is edited in a multi-line widget, so its row answers through multiline(),
    // while a URL row answers through line().
    EXPECT_NE(s.row("description")->multiline(), nullptr);
    EXPECT_EQ(s.row("author.url")->line()->placeholderText(), QStringLiteral("https://…"));
}

TEST(WebSchemaView, TypeSwitchesKeepSharedValuesAndMakeEachSetOnce) {
    SchemaScreen s;
    s.view->chooseType(JSONLDType::product);
    s.view->loadExample();
    // The model is copied, changed and set back whole, which puts both values into the form in one
    // change. Organization shares "description" with Product but has no "brand.name", so one value
    // should carry over and the other should not show.
    JSONLDForm next = s.builder.model();
    next.values["description"] = "Quiet keys";
    next.values["brand.name"] = "Keyco";
    s.builder.setModel(next);
    s.view->chooseType(JSONLDType::organization);
    EXPECT_EQ(s.row("name")->line()->text(), QStringLiteral("Wireless Keyboard"));
    EXPECT_EQ(s.row("description")->multiline()->toPlainText(), QStringLiteral("Quiet keys"));
    // The brand stays in the form's values but is left out of the text, since the text has only
    // what the current type can hold. Going back to Product below brings it into view again.
    EXPECT_FALSE(s.io.input().contains(QStringLiteral("Keyco")));
    // Sections are made when a type is first chosen. Product already has one by now, so choosing
    // it again must leave this count as it is.
    const int made = s.view->form()->sectionsMade();
    s.view->chooseType(JSONLDType::product);
    EXPECT_EQ(s.row("brand.name")->line()->text(), QStringLiteral("Keyco"));
    EXPECT_TRUE(s.io.input().contains(QStringLiteral("Keyco")));
    EXPECT_EQ(s.view->form()->sectionsMade(), made);
    // isVisibleTo asks whether the widget would show if the view did, so the answer does not
    // depend on the state of the window itself.
    EXPECT_FALSE(s.view->form()->section(JSONLDType::organization)->isVisibleTo(s.view.get()));
}

TEST(WebSchemaView, TheWrapToggleRewritesTheTextAndUndoBringsItBack) {
    SchemaScreen s;
    // Text that can't be parsed leaves the form with its last good content, here still the Article
    // example.
    s.paste(QStringLiteral("{ not json"));
    ASSERT_TRUE(s.builder.parseError().has_value());
    EXPECT_TRUE(s.view->form()->errorRow()->isVisibleTo(s.view.get()));
    EXPECT_EQ(s.view->form()->errorRow()->toolTip(),
              QStringLiteral("The JSON-LD on the right is validated, but the form can't show it"));
    // The toggle writes the text anew from the form instead of wrapping what is in the pane. The
    // broken text is therefore replaced by a complete Article block, and the parse error goes with
    // it.
    s.view->scriptToggle()->click();
    EXPECT_TRUE(s.environment.defaults->boolValue(WebSchemaText::scriptTagSettingKey));
    EXPECT_TRUE(s.io.input().startsWith(QStringLiteral("<script type=\"application/ld+json\">\n")))
        << s.io.input().toStdString();
    // Both endings are accepted, with and without a final newline.
    EXPECT_TRUE(s.io.input().endsWith(QStringLiteral("</script>")) || s.io.input().endsWith(QStringLiteral("</script>\n")));
    EXPECT_FALSE(s.builder.parseError().has_value());
    EXPECT_FALSE(s.view->form()->errorRow()->isVisibleTo(s.view.get()));
    // The highlighting follows the wrapper: HTML with the script tag, JSON without it.
    EXPECT_EQ(s.view->codeTabs()->inputPane()->options().language, SyntaxLanguage::html);
    // The re-commit is a change of the text, so it is validated again.
    s.settle();
    EXPECT_TRUE(s.status().ok.value_or(QString()).startsWith(QStringLiteral("Valid Article")));

    EditorTextView* editor = s.view->codeTabs()->inputPane()->editor();
    ASSERT_NE(editor, nullptr);
    // The rewrite must be a step in the editor's own undo history, since it can replace text that
    // the user typed and the form never held.
    editor->undo();
    EXPECT_EQ(s.io.input(), QStringLiteral("{ not json"));
    // Redo brings the wrapped Article back first, so the second click starts from text the form
    // can read and takes the wrapper off again.
    editor->redo();
    s.view->scriptToggle()->click();
    EXPECT_TRUE(s.io.input().startsWith(QStringLiteral("{")));
    EXPECT_EQ(s.view->codeTabs()->inputPane()->options().language, SyntaxLanguage::json);
}

TEST(WebSchemaView, APastedScriptBlockFillsTheFormAndStaysAsPasted) {
    SchemaScreen s;
    // The opening tag is in capitals and the closing one is not, so the block must be recognised
    // whatever the case of its tags.
    const QString pasted = QStringLiteral(
        "<SCRIPT type=\"application/ld+json\">{\"@context\":\"https://schema.org\",\"@type\":\"Person\",\"name\":\"Ada\"}"
        "</script>");
    s.paste(pasted);
    EXPECT_EQ(s.builder.model().type, JSONLDType::person);
    // Reading a paste fills the form but must not write back, or the text would be reformatted
    // under the user's cursor.
    EXPECT_EQ(s.io.input(), pasted);
    // A pasted wrapper does not turn the setting on; it stays as it was before the paste.
    EXPECT_FALSE(s.environment.defaults->boolValue(WebSchemaText::scriptTagSettingKey));
    EXPECT_EQ(s.view->typePicker()->currentText(), QStringLiteral("Person"));
    EXPECT_EQ(s.row("name")->line()->text(), QStringLiteral("Ada"));
}

TEST(WebSchemaView, AnUnknownTypeKeepsTheFormAndIsStillValidated) {
    SchemaScreen s;
    // A copy of the whole form is kept, so the comparison below covers the type, the values and
    // the items together.
    const JSONLDForm before = s.builder.model();
    s.paste(QStringLiteral(R"({"@context": "https://schema.org", "@type": "Recipe", "name": "Soup"})"));
    EXPECT_EQ(s.builder.model(), before);
    ASSERT_TRUE(s.builder.parseError().has_value());
    // Only the fixed end of the message is compared; the part before it is left open.
    EXPECT_TRUE(s.view->form()->errorLabel()->text().endsWith(QStringLiteral(" isn't one of the generator's types.")))
        << s.view->form()->errorLabel()->text().toStdString();
    EXPECT_TRUE(s.view->form()->errorRow()->isVisibleTo(s.view.get()));
    s.settle();
    ASSERT_TRUE(s.view->report().has_value());
    // The validator reads the type from the text, not from the form, so the header says Recipe
    // while the form still holds an Article.
    EXPECT_EQ(s.view->validationHeader()->detail(), QStringLiteral("Recipe"));
    EXPECT_FALSE(s.view->issueRows().empty());
    EXPECT_TRUE(s.view->issuesCard()->isVisibleTo(s.view.get()));
}

TEST(WebSchemaView, EmptyingAFieldRemovesItsKey) {
    SchemaScreen s;
    // Article has no price, so the field starts empty and the two keys typed below give exactly
    // "12".
    s.view->chooseType(JSONLDType::product);
    QLineEdit* price = s.row("offers.price")->line();
    QTest::keyClicks(price, QStringLiteral("12"));
    EXPECT_EQ(s.builder.model().values.at("offers.price"), "12");
    EXPECT_TRUE(s.io.input().contains(QStringLiteral("\"price\"")));
    // The two presses go from "12" to "1" to empty. The last one must remove the key and not store
    // an empty value, so that the price also leaves the generated text.
    QTest::keyClick(price, Qt::Key_Backspace);
    QTest::keyClick(price, Qt::Key_Backspace);
    EXPECT_FALSE(s.builder.model().values.contains("offers.price"));
    EXPECT_FALSE(s.io.input().contains(QStringLiteral("\"price\"")));
}

TEST(WebSchemaView, ClearFormAndTheListEditor) {
    SchemaScreen s;
    s.view->chooseType(JSONLDType::howTo);
    s.view->loadExampleAction()->trigger();
    // The editor belongs to the type's section and is kept in this pointer through the removal,
    // the clearing and the adding below, so these must update it in place.
    WebSchemaListEditor* list = s.view->form()->listEditor(JSONLDType::howTo);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->header()->title(), QStringLiteral("step"));
    EXPECT_EQ(list->header()->detail(), QStringLiteral("3"));
    ASSERT_EQ(list->shownRows(), 3u);
    // Removing the first of three steps moves the rest up. The rows must then show the new
    // positions, so "Bloom" becomes number 1 and "Pour" number 2, in the label for screen readers
    // too.
    list->rows()[0]->removeButton()->click();
    ASSERT_EQ(s.builder.model().items.size(), 2u);
    EXPECT_EQ(list->rows()[0]->number()->text(), QStringLiteral("1"));
    EXPECT_EQ(list->rows()[1]->number()->text(), QStringLiteral("2"));
    EXPECT_EQ(list->rows()[0]->nameField()->text(), QStringLiteral("Bloom"));
    EXPECT_EQ(list->rows()[1]->nameField()->text(), QStringLiteral("Pour"));
    EXPECT_EQ(list->rows()[1]->removeButton()->accessibleName(), QStringLiteral("Remove step 2"));
    // The third row widget is kept but hidden, so rows() can be longer than the list of items;
    // shownRows() counts the ones in use.
    EXPECT_FALSE(list->rows()[2]->isVisibleTo(s.view.get()));

    // Clearing empties the values and the items but keeps the type, so the user stays on the same
    // form.
    s.view->clearFormAction()->trigger();
    EXPECT_EQ(s.builder.model().type, JSONLDType::howTo);
    EXPECT_TRUE(s.builder.model().values.empty());
    EXPECT_TRUE(s.builder.model().items.empty());
    EXPECT_EQ(list->header()->detail(), QStringLiteral("0"));
    EXPECT_TRUE(list->hint()->isVisibleTo(s.view.get()));
    EXPECT_EQ(list->hint()->text(), QStringLiteral("Add at least one step."));
    EXPECT_FALSE(s.io.input().contains(QStringLiteral("\"name\"")));

    // The new entry is empty, yet it counts: the hint goes away and the first row shows again with
    // its number.
    list->addButton()->click();
    EXPECT_EQ(s.builder.model().items.size(), 1u);
    EXPECT_FALSE(list->hint()->isVisibleTo(s.view.get()));
    EXPECT_EQ(list->rows()[0]->nameField()->accessibleName(), QStringLiteral("Step 1"));
    // An entry with both fields empty stays a row.
    EXPECT_TRUE(list->rows()[0]->isVisibleTo(s.view.get()));
}

TEST(WebSchemaView, AFAQOfThousandsMakesRowsAsTheColumnScrolls) {
    SchemaScreen s;
    JSONLDForm faq;
    faq.type = JSONLDType::faqPage;
    // Far more entries than one batch, so making every row at once would show in the counts below.
    for (int i = 0; i < 5000; ++i) faq.items.push_back({"Question " + std::to_string(i), "Answer"});
    s.builder.setModel(faq);
    QCoreApplication::processEvents();
    WebSchemaListEditor* list = s.view->form()->listEditor(JSONLDType::faqPage);
    ASSERT_NE(list, nullptr);
    // This type has no plain field rows; all of its content is in the list editor.
    EXPECT_TRUE(s.view->form()->fieldRows(JSONLDType::faqPage).empty());
    EXPECT_EQ(list->header()->detail(), QStringLiteral("5000"));
    EXPECT_EQ(list->rows().size(), WebSchemaListEditor::batch);
    // Climbs from the controls to the scroll area around them: a QScrollArea's widget sits inside
    // the viewport, and the viewport inside the area. If the nesting changes the cast gives null,
    // and the check below stops the test.
    auto* area = qobject_cast<QScrollArea*>(s.view->split()->controls()->parentWidget()->parentWidget()->parentWidget());
    ASSERT_NE(area, nullptr);
    // The scroll range is known only after the layout has run. Jumping to the end before that
    // would move nothing, and no rows would be made.
    QTRY_VERIFY(area->verticalScrollBar()->maximum() > 0);
    area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
    QCoreApplication::processEvents();
    EXPECT_GT(list->rows().size(), WebSchemaListEditor::batch);
    // Reaching the end makes more rows but must not make all 5000.
    EXPECT_LT(list->rows().size(), 5000u);
    // Reads the row at index 45, so at least 46 rows must exist after the jump. Keep this in mind
    // when changing the batch size.
    EXPECT_EQ(list->rows()[45]->nameField()->text(), QStringLiteral("Question 45"));
}

TEST(WebSchemaView, AReportOfManyIssuesMakesItsRowsAsThePaneScrolls) {
    SchemaScreen s;
    QString text = QStringLiteral(R"({"@context": "https://schema.org", "@graph": [)");
    // Builds the array with a comma before every item but the first: 0 gives Item 0 alone, and 1
    // gives a comma and then Item 1. The first arg fills %1 and the second %2.
    for (int i = 0; i < 150; ++i)
        text += QStringLiteral(R"(%1{"@type": "Product", "name": "Item %2"})").arg(i ? QStringLiteral(",") : QString()).arg(i);
    text += QStringLiteral("]}");
    s.paste(text);
    s.settle();
    ASSERT_TRUE(s.view->report().has_value());
    const std::size_t issues = s.view->report()->issues.size();
    // There must be more than two batches of issues, or the scrolling below could not be told from
    // making all the rows at once.
    ASSERT_GT(issues, 2 * WebSchemaView::issueBatch);
    EXPECT_EQ(s.view->issueRows().size(), WebSchemaView::issueBatch);
    // Rows follow the report's order, so the row at index 1 shows the issue at index 1.
    EXPECT_EQ(s.view->issueRows()[1]->issue(), s.view->report()->issues[1]);
    QScrollBar* bar = s.view->issuesScroll()->verticalScrollBar();
    QTRY_VERIFY(bar->maximum() > 0);
    bar->setValue(bar->maximum());
    QCoreApplication::processEvents();
    EXPECT_GT(s.view->issueRows().size(), WebSchemaView::issueBatch);
    // A shorter report hides the rows it does not need.
    s.paste(QStringLiteral(R"({"@context": "https://schema.org", "@type": "Person"})"));
    s.settle();
    // Here issueRows() must give only the rows in use, although more were made for the long
    // report. The equality also needs this report to fit into the first batch.
    EXPECT_EQ(s.view->issueRows().size(), s.view->report()->issues.size());
}

TEST(WebSchemaView, AnEmptyPaneShowsTheQuietStateAndTheTypes) {
    SchemaScreen s;
    // Spaces, tabs and line breaks alone count as no text, so no run is started and the report of
    // the example is dropped at once, without a wait.
    s.paste(QStringLiteral("  \n\t "));
    EXPECT_FALSE(s.view->validationTask().isPending());
    EXPECT_FALSE(s.view->report().has_value());
    EXPECT_TRUE(s.view->emptyState()->isVisibleTo(s.view.get()));
    EXPECT_EQ(s.view->emptyState()->title(), QStringLiteral("Fill in the form or paste JSON-LD to validate it."));
    EXPECT_EQ(s.view->validationHeader()->detail(), std::nullopt);
    EXPECT_EQ(s.status().trailing, QString::fromLatin1(WebSchemaText::supportedTypes));
}

// Builds a valid Person whose 40000-character description makes it large enough to wait for the
// quiet period. The name is put in without escaping, so it must not contain quotes or backslashes.
QString largeDocument(const char* name) {
    QString text = QStringLiteral(R"({"@context": "https://schema.org", "@type": "Person", "name": ")") +
                   QString::fromLatin1(name) + QStringLiteral(R"(", "description": ")");
    text += QString(40000, QLatin1Char('x'));
    text += QStringLiteral("\"}");
    return text;
}

// The form shows only what describes the text: a text too large to read
// into it leaves the earlier item's values out of sight; and an error about
// the whole text shows no path under it, where one inside it does.
TEST(WebSchemaView, TheFormAndTheIssueRowsShowOnlyWhatDescribesTheText) {
    // Valid JSON whose single name is 9.9 million characters long, so it is its size and not its
    // syntax that keeps it out of the form.
    const QString huge = QStringLiteral(R"({"@context": "https://schema.org", "@type": "Person", "name": ")") +
                         QString(9'900'000, QLatin1Char('x')) + QStringLiteral("\"}");
    // The first flag says whether the form still stands for the text, the second whether the issue
    // rows show a path. Broken JSON keeps the form up, unlike the huge text, but its error
    // concerns the whole text and so has no path.
    const struct {
        const char* name;
        QString text;
        bool describes;
        bool pathShown;
    } cases[] = {
        {"9.9 MB", huge, false, false},
        {"not JSON", QStringLiteral("{\"@type\": "), true, false},
        {"an article without its properties",
         QStringLiteral(R"({"@context": "https://schema.org", "@type": "Article"})"), true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SchemaScreen s;
        // A readable Person comes first, so there are earlier values that could wrongly stay on
        // show beside the next text.
        s.paste(QStringLiteral(R"({"@context": "https://schema.org", "@type": "Person", "name": "Ada"})"));
        s.settle();
        ASSERT_EQ(s.builder.model().type, JSONLDType::person);
        s.paste(c.text);
        s.settle();
        // The section and the type picker go together: when the form does not describe the text,
        // the fields are hidden and the type can't be changed.
        EXPECT_EQ(s.view->form()->describesText(), c.describes);
        EXPECT_EQ(s.view->form()->currentSection()->isVisibleTo(s.view.get()), c.describes);
        EXPECT_EQ(s.view->typePicker()->isEnabled(), c.describes);
        const auto rows = s.view->issueRows();
        ASSERT_FALSE(rows.empty());
        // Every row made is checked, so a case's path flag must hold for all of its issues and not
        // just the first.
        for (const WebSchemaIssueRow* row : rows) {
            EXPECT_TRUE(row->messageLabel()->isVisibleTo(s.view.get()));
            EXPECT_EQ(row->pathLabel()->isVisibleTo(s.view.get()), c.pathShown) << row->pathLabel()->text().toStdString();
        }
        // A text read again brings the form back.
        s.paste(QStringLiteral(R"({"@context": "https://schema.org", "@type": "Person", "name": "Grace"})"));
        s.settle();
        EXPECT_TRUE(s.view->form()->describesText());
        EXPECT_TRUE(s.view->form()->currentSection()->isVisibleTo(s.view.get()));
        EXPECT_TRUE(s.view->typePicker()->isEnabled());
        ASSERT_NE(s.row("name"), nullptr);
        // A row without a single-line field gives an empty string here, which fails the comparison
        // instead of using a null pointer.
        EXPECT_EQ(s.row("name")->line() ? s.row("name")->line()->text() : QString(), QStringLiteral("Grace"));
    }
}

// The screen opens and settles in seconds despite the hour's wait, because the short example is
// not held back. That is why an Article report is there before the first large text arrives.
TEST(WebSchemaView, ALargeTextWaitsAndANewerOneSupersedesIt) {
    // A quiet period longer than any test step: nothing runs until asked.
    SchemaScreen s(1h);
    s.paste(largeDocument("Ada"));
    // The run is still waiting, so the view must say it is working although no validation has
    // begun.
    EXPECT_TRUE(s.view->working());
    EXPECT_EQ(s.status().trailing, QStringLiteral("Working…"));
    // The previous report stays up meanwhile.
    ASSERT_TRUE(s.view->report().has_value());
    EXPECT_EQ(s.view->report()->types, std::vector<std::string>{"Article"});
    // The generation goes up with each new request. A higher number after the second paste shows
    // that a new run replaced the waiting one, although the pending state looks the same.
    const quint64 first = s.view->validationTask().generation();
    s.paste(largeDocument("Grace"));
    EXPECT_GT(s.view->validationTask().generation(), first);
    EXPECT_TRUE(s.view->validationTask().isPending());
    EXPECT_EQ(s.view->report()->types, std::vector<std::string>{"Article"});

    // Clearing drops the waiting run at once.
    s.paste(QString());
    EXPECT_FALSE(s.view->validationTask().isPending());
    EXPECT_FALSE(s.view->working());
    EXPECT_FALSE(s.view->report().has_value());
    EXPECT_EQ(s.status().trailing, QString::fromLatin1(WebSchemaText::supportedTypes));
    // Gives any work already in the pool the chance to finish and deliver, then checks that a late
    // result does not bring a report back into the emptied pane.
    s.pool.waitForDone();
    QCoreApplication::processEvents();
    EXPECT_FALSE(s.view->report().has_value());
}

TEST(WebSchemaView, ALargeTextIsReportedOnceTheWaitIsOver) {
    // A wait this short ends within the test, so the same kind of text now goes all the way to its
    // report.
    SchemaScreen s(20ms);
    s.paste(largeDocument("Ada"));
    // This has to be read before settle(), which returns only when the run is over.
    EXPECT_TRUE(s.view->working());
    s.settle();
    EXPECT_FALSE(s.view->working());
    ASSERT_TRUE(s.view->report().has_value());
    EXPECT_EQ(s.view->report()->types, std::vector<std::string>{"Person"});
    EXPECT_NE(s.status().trailing, QStringLiteral("Working…"));
}

TEST(WebSchemaView, OnlyAChangeOfTheTextValidates) {
    SchemaScreen s;
    // The counter shows whether a validation was asked for, even when its result would be the same
    // as before.
    const quint64 before = s.view->validationTask().generation();
    // Neither a change of the state's secondary text nor setting the input to what it already is
    // may start a run.
    s.io.setSecondary(QStringLiteral("unused"));
    s.io.setInput(s.io.input());
    QCoreApplication::processEvents();
    EXPECT_EQ(s.view->validationTask().generation(), before);
    s.view->chooseType(JSONLDType::event);
    // Exactly one more: a type switch changes both the form and the text, yet must lead to a
    // single validation.
    EXPECT_EQ(s.view->validationTask().generation(), before + 1);
}

TEST(WebSchemaView, RouterBuildsTheScreen) {
    testing::ModelEnvironment environment;
    auto model = environment.makeOwnedModel();
    ToolScreenContext context;
    // The context holds a plain pointer to the model, so the model must outlive the screen. The
    // screen is declared last and is therefore destroyed first.
    context.states = model.get();
    std::unique_ptr<QWidget> screen(ToolRouter::makeToolScreen(Tool::jsonLD, context));
    ASSERT_NE(qobject_cast<WebSchemaView*>(screen.get()), nullptr);
}

// Each picture gets a screen of its own in its own scope, so no type, text or setting carries over
// from one to the next.
TEST(WebSchemaView, SnapshotsInLightAndDark) {
    const QString folder = testing::snapshotFolder();
    const QSize size(1100, 760);
    {
        SchemaScreen s;
        // Fixed to the size that is rendered, so the layout can't differ from the one in the
        // picture.
        s.view->setFixedSize(size);
        s.view->loadExample();
        // Settling first keeps "Working…" and a half-filled issue list out of the picture.
        s.settle();
        ASSERT_TRUE(s.status().ok.has_value());
        tinkerdesk::testing::renderBothChecked(s.view.get(), size, QStringLiteral("web-schema-article"), folder);
    }
    {
        SchemaScreen s;
        s.view->setFixedSize(size);
        s.view->chooseType(JSONLDType::howTo);
        s.view->loadExample();
        s.settle();
        tinkerdesk::testing::renderBothChecked(s.view.get(), size, QStringLiteral("web-schema-howto"), folder);
    }
    {
        SchemaScreen s;
        s.view->setFixedSize(size);
        s.paste(QStringLiteral(R"({"@context": "https://schema.org", "@type": "Recipe", "name": "Soup"})"));
        s.settle();
        // This picture is meant to include the issue rows, so the test stops here if there are
        // none to draw.
        ASSERT_FALSE(s.view->issueRows().empty());
        tinkerdesk::testing::renderBothChecked(s.view.get(), size, QStringLiteral("web-schema-recipe"), folder);
    }
}

}  // namespace
}  // namespace tinkerdesk
