// Links handed to the application: what each form does with its input, the
// clipboard and the user's answer, the concealed-clipboard guard, the
// confirmation's words, and links that must change nothing.

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "../../EventLoopWaits.h"
#include "../ScreenSnapshotSupport.h"
#include "Tinkerdesk/Core/ModelServices.h"
#include "Tinkerdesk/Core/ModelStates.h"
#include "Tinkerdesk/Core/RecipeBook.h"
#include "Tinkerdesk/Core/ShellSession.h"
#include "Tinkerdesk/Core/ToolNavigator.h"
#include "Tinkerdesk/Integrations/AppDelegate.h"
#include "Tinkerdesk/Integrations/HUD.h"
#include "Tinkerdesk/Integrations/InstanceBus.h"
#include "Tinkerdesk/Integrations/InstanceBusAdaptor.h"
#include "Tinkerdesk/Foundation/Pasteboard.h"
#include "Tinkerdesk/Pipeline/PipelineState.h"
#include "TinkerdeskKit/Transforms/Recipe.h"
#include "TinkerdeskKit/Transforms/URLCommand.h"
#include "VantrellUI/VantrellDefaults.h"

namespace tinkerdesk {
namespace {

// Stands in for whatever the user had copied. The tests use it in two ways: as the input expected
// when a link brings no text, and as proof that the clipboard still holds what it held before the
// link.
const QString clipboardText = QStringLiteral("clipboard text");

// Answers the confirmation as told and remembers each question.
class AnsweringAlert final : public LinkConfirmationAlert {
public:
    LinkConfirmation answer = LinkConfirmation::cancel;
    // One entry per question. An entry of nullopt is a question without a recipe name, as the
    // instant link asks it, which differs from an empty vector, meaning that nothing was asked.
    std::vector<std::optional<QString>> asked;
    LinkConfirmation ask(const std::optional<QString>& recipeName) override {
        asked.push_back(recipeName);
        return answer;
    }
};

// Copies of the arguments of one runRecipe call. They are kept by value because the action
// receives references that need not outlive the call.
struct Replacement {
    std::vector<PipelineStep> steps;
    QString name;
    QString input;
};

void putOnClipboard(const QString& text, bool concealed) {
    // Handed to the clipboard below, which takes ownership, so nothing here deletes it.
    auto* data = new QMimeData;
    data->setText(text);
    // The text stays readable beside the marker format. Code that ignored the marker would get the
    // text and fail the tests, instead of passing because the clipboard seemed empty.
    if (concealed) data->setData(Pasteboard::concealedType, QByteArray());
    QGuiApplication::clipboard()->setMimeData(data);
}

// The delegate over the shared model, with the model's recipes, Pipelines
// state and selection put back afterwards, the answers given by the test
// and what the clipboard controllers would have been asked recorded.
class AppDelegateLinks : public ::testing::Test {
protected:
    // GoogleTest calls this once per test, and the table tests call it again for each row, with
    // their own TearDown. Whatever a row records or changes must therefore be reset here, or one
    // row's questions, replacements or Pipelines fill would count for the next.
    void SetUp() override {
        AppModel& model = sharedAppModel();
        savedRecipes_ = recipeBookOf(model).recipes();
        savedKeyStates_ = sessionOf(model).keyWindowStates();
        savedSelection_ = sessionOf(model).selection();
        PipelineState& pipeline = stateOf<PipelineState>(model, Tool::pipeline);
        savedInput_ = pipeline.input();
        savedSteps_ = pipeline.steps();
        savedRecipeID_ = pipeline.recipeID();
        // A known starting point, different from anything a link puts there.
        pipeline.setInput(QStringLiteral("untouched"));
        pipeline.setSteps({});
        pipeline.setRecipeID(std::nullopt);
        // With no key window's model set, a Pipelines fill lands in the shared model, which is
        // where most tests look for it. The test with a window of its own sets this again after
        // SetUp.
        sessionOf(model).setKeyWindowStates(nullptr);

        alert_.asked.clear();
        alert_.answer = LinkConfirmation::cancel;
        replacements_.clear();
        instantRuns_ = 0;
        quickPanelShows_ = 0;
        // The delegate gets a pointer to the fixture's alert, so a test changes the answer simply
        // by writing to alert_.answer before it hands over a link.
        delegate_.setConfirmationAlert(&alert_);
        // These three actions are replaced by recorders, so no real clipboard run or panel starts.
        // A test sees what the delegate decided and with which arguments, and the clipboard keeps
        // its text even after the answer replace.
        delegate_.actions().instantReplace = [this] { ++instantRuns_; };
        delegate_.actions().runRecipe = [this](const std::vector<PipelineStep>& steps, const QString& name,
                                               const QString& input) { replacements_.push_back({steps, name, input}); };
        delegate_.actions().showQuickPanel = [this] { ++quickPanelShows_; };
        // The display is shared by the whole process, so a card from an earlier test may still be
        // there. Remembering the generation lets failureShown tell a new message from an old one.
        hudGeneration_ = HUD::shared().generation();
    }

    void TearDown() override {
        AppModel& model = sharedAppModel();
        recipeBookOf(model).setRecipes(savedRecipes_);
        sessionOf(model).setKeyWindowStates(savedKeyStates_.get());
        sessionOf(model).setSelection(savedSelection_);
        stateOf<PipelineState>(model, Tool::pipeline).setInput(savedInput_);
        stateOf<PipelineState>(model, Tool::pipeline).setSteps(savedSteps_);
        stateOf<PipelineState>(model, Tool::pipeline).setRecipeID(savedRecipeID_);
    }

    // The failure the heads-up display showed since the test began, as it is
    // announced ("title. detail").
    std::optional<QString> failureShown() const {
        // An unchanged generation means no card appeared since the baseline, so an old card's text
        // is not mistaken for this link's message.
        if (HUD::shared().generation() == hudGeneration_) return std::nullopt;
        // A success card fails the test here even if its text would match. It has to be an EXPECT:
        // a failing ASSERT returns without a value, which does not compile in a function that
        // returns one.
        EXPECT_FALSE(HUD::shared().card()->isSuccess());
        return HUD::shared().card()->accessibleName();
    }

    void handle(const std::string& link) { delegate_.handleLink(QString::fromStdString(link)); }

    // The recipe and each of its steps get fresh random ids, so two calls with the same arguments
    // give different recipes. A test that checks ids must keep the object it put into the book and
    // compare with that.
    static Recipe recipe(const std::string& name, std::vector<TransformID> transforms) {
        std::vector<PipelineStep> steps;
        for (TransformID transform : transforms) steps.emplace_back(UUID::random(), transform);
        return Recipe(UUID::random(), name, std::move(steps), Recipe::Clock::now());
    }

    AppDelegate delegate_;
    AnsweringAlert alert_;
    int instantRuns_ = 0;
    int quickPanelShows_ = 0;
    std::vector<Replacement> replacements_;
    std::uint64_t hudGeneration_ = 0;

private:
    std::vector<Recipe> savedRecipes_;
    WeakAppModel savedKeyStates_;
    std::optional<Tool> savedSelection_;
    QString savedInput_;
    std::vector<PipelineStep> savedSteps_;
    std::optional<UUID> savedRecipeID_;
};

// Reduces steps to their transforms in order. Steps carry ids that differ from run to run, so
// comparing whole steps against a table would not work.
std::vector<TransformID> transformsOf(const std::vector<PipelineStep>& steps) {
    std::vector<TransformID> transforms;
    for (const PipelineStep& step : steps) transforms.push_back(step.transform);
    return transforms;
}

// Every run and recipe form × a concealed clipboard or not × each answer.
TEST_F(AppDelegateLinks, RunAndRecipeLinksFollowTheirInputTheShowFlagAndTheAnswer) {
    const Recipe encodeTwice = recipe("Encode twice", {TransformID::base64Encode, TransformID::urlEncode});
    // The replacing step comes second on purpose: a check that looked at the first step alone
    // would wrongly ask about this recipe.
    const Recipe withReplace = recipe("Swap words", {TransformID::upper, TransformID::replaceText});
    // A recipe without steps has nothing to run, so its link is expected to open in Pipelines
    // without a question.
    const Recipe empty = recipe("Nothing yet", {});

    enum class Asks { no, yes };
    struct Row {
        std::string link;
        Asks asks;
        // Compared just in the rows that ask. For a run link it is the transform's title, "Base64
        // Encode", not the "base64Encode" written in the link.
        QString name;                     // the question's and the replacement's name
        std::vector<TransformID> steps;   // what Pipelines or the replacement gets
        std::optional<QString> input;     // the link's own text; none: the clipboard's
        // None for run links, which fill Pipelines with a single transform that belongs to no
        // saved recipe.
        std::optional<UUID> recipeID;
    };
    // Eleven rows, two clipboard states and three answers make 66 passes. Together the rows state
    // the rule: a link asks when it has no input, no show flag, and at least one step, none of
    // them replaceText. Any other valid run or recipe link goes straight to Pipelines.
    const Row rows[] = {
        {"tinkerdesk://run/base64Encode?input=given", Asks::no, "Base64 Encode", {TransformID::base64Encode},
         QStringLiteral("given"), std::nullopt},
        {"tinkerdesk://run/base64Encode?input=given&show=1", Asks::no, "Base64 Encode", {TransformID::base64Encode},
         QStringLiteral("given"), std::nullopt},
        {"tinkerdesk://run/base64Encode?show=1", Asks::no, "Base64 Encode", {TransformID::base64Encode},
         std::nullopt, std::nullopt},
        {"tinkerdesk://run/base64Encode", Asks::yes, "Base64 Encode", {TransformID::base64Encode}, std::nullopt,
         std::nullopt},
        // Its output holds text of the link's choosing: never put on the clipboard from a link.
        {"tinkerdesk://run/replaceText", Asks::no, "Replace Text", {TransformID::replaceText}, std::nullopt,
         std::nullopt},
        {"tinkerdesk://recipe/Encode%20twice?input=given", Asks::no, "Encode twice",
         {TransformID::base64Encode, TransformID::urlEncode}, QStringLiteral("given"), encodeTwice.id},
        {"tinkerdesk://recipe/Encode%20twice?show=1", Asks::no, "Encode twice",
         {TransformID::base64Encode, TransformID::urlEncode}, std::nullopt, encodeTwice.id},
        {"tinkerdesk://recipe/Encode%20twice", Asks::yes, "Encode twice",
         {TransformID::base64Encode, TransformID::urlEncode}, std::nullopt, encodeTwice.id},
        // Another letter case finds it when nothing matches exactly.
        {"tinkerdesk://recipe/ENCODE%20TWICE", Asks::yes, "Encode twice",
         {TransformID::base64Encode, TransformID::urlEncode}, std::nullopt, encodeTwice.id},
        {"tinkerdesk://recipe/Swap%20words", Asks::no, "Swap words", {TransformID::upper, TransformID::replaceText},
         std::nullopt, withReplace.id},
        {"tinkerdesk://recipe/Nothing%20yet", Asks::no, "Nothing yet", {}, std::nullopt, empty.id},
    };
    // Rows that do not ask are run with each answer too, which shows that the prepared answer has
    // no effect unless the question was put.
    const LinkConfirmation answers[] = {LinkConfirmation::replace, LinkConfirmation::openInPipelines,
                                        LinkConfirmation::cancel};

    for (const Row& row : rows) {
        for (const bool concealed : {false, true}) {
            for (const LinkConfirmation answer : answers) {
                // Names the row, clipboard state and answer in a failure message, since all 66
                // passes share the same assertions.
                SCOPED_TRACE(row.link + (concealed ? " concealed" : "") + " answer " + std::to_string(int(answer)));
                SetUp();
                // Must follow SetUp, which saves the book's current recipes for TearDown to put
                // back.
                recipeBookOf(sharedAppModel()).setRecipes({encodeTwice, withReplace, empty});
                putOnClipboard(clipboardText, concealed);
                alert_.answer = answer;

                handle(row.link);

                const PipelineState& pipeline = stateOf<PipelineState>(sharedAppModel(), Tool::pipeline);
                if (row.asks == Asks::yes) {
                    // Stops the test if nothing was asked, because front() on an empty vector is
                    // undefined. GoogleTest still runs the fixture's TearDown afterwards.
                    ASSERT_EQ(alert_.asked.size(), 1u);
                    EXPECT_EQ(alert_.asked.front(), row.name);
                } else {
                    EXPECT_TRUE(alert_.asked.empty());
                }
                // The third answer needs no flag: openInPipelines behaves like a link that did not
                // ask. For "run/base64Encode" with a plain clipboard and that answer, cancelled,
                // replaces and blocked are all false, so the last branch expects Pipelines to hold
                // "clipboard text".
                const bool cancelled = row.asks == Asks::yes && answer == LinkConfirmation::cancel;
                const bool replaces = row.asks == Asks::yes && answer == LinkConfirmation::replace;
                // The clipboard is read only for a link without text, after the answer.
                const bool blocked = !cancelled && !row.input && concealed;
                const QString text = row.input.value_or(clipboardText);

                if (blocked) {
                    EXPECT_EQ(failureShown(),
                              QStringLiteral("Clipboard not read. It holds a concealed item, such as a password"));
                } else {
                    EXPECT_EQ(failureShown(), std::nullopt);
                }
                // Replacing bypasses Pipelines: the steps and text go to runRecipe, and the editor
                // keeps what the user had in it.
                if (cancelled || blocked || replaces) {
                    EXPECT_EQ(pipeline.input(), QStringLiteral("untouched"));
                    EXPECT_TRUE(pipeline.steps().empty());
                }
                // A concealed clipboard also stops a replacement the user agreed to, so the answer
                // replace does not override the guard.
                if (replaces && !blocked) {
                    ASSERT_EQ(replacements_.size(), 1u);
                    EXPECT_EQ(transformsOf(replacements_.front().steps), row.steps);
                    EXPECT_EQ(replacements_.front().name, row.name);
                    EXPECT_EQ(replacements_.front().input, text);
                } else {
                    EXPECT_TRUE(replacements_.empty());
                }
                // Covers links that need no question as well as those answered with
                // openInPipelines. Text, steps and recipe id must all arrive, and the selection
                // must move so that the user sees them.
                if (!cancelled && !blocked && !replaces) {
                    EXPECT_EQ(pipeline.input(), text);
                    EXPECT_EQ(transformsOf(pipeline.steps()), row.steps);
                    EXPECT_EQ(pipeline.recipeID(), row.recipeID);
                    EXPECT_EQ(sessionOf(sharedAppModel()).selection(), Tool::pipeline);
                }
                // A link never writes the clipboard itself.
                EXPECT_EQ(QGuiApplication::clipboard()->text(), clipboardText);
                TearDown();
            }
        }
    }
}

// Goes through the three answers with a plain and a concealed clipboard. Unlike a recipe link,
// openInPipelines has nothing to open here, so it counts like cancel and the run count stays 0.
TEST_F(AppDelegateLinks, InstantAsksWithoutANameAndRunsOnlyOnReplace) {
    for (const LinkConfirmation answer :
         {LinkConfirmation::replace, LinkConfirmation::openInPipelines, LinkConfirmation::cancel}) {
        for (const bool concealed : {false, true}) {
            SetUp();
            putOnClipboard(clipboardText, concealed);
            alert_.answer = answer;
            handle("tinkerdesk://instant");
            ASSERT_EQ(alert_.asked.size(), 1u);
            EXPECT_EQ(alert_.asked.front(), std::nullopt);
            // The detect-and-replace run applies its own concealed rule.
            EXPECT_EQ(instantRuns_, answer == LinkConfirmation::replace ? 1 : 0);
            // Holds for the concealed clipboard too: the delegate passes the run on without
            // reading the clipboard, and the recorder standing in for that run shows no message.
            EXPECT_EQ(failureShown(), std::nullopt);
            TearDown();
        }
    }
}

TEST_F(AppDelegateLinks, OpenAndQuickLinksNeverAskNorReadTheClipboard) {
    // Concealed on purpose: if one of these links tried to read the clipboard, the refusal would
    // show up in failureShown at the end.
    putOnClipboard(clipboardText, true);
    handle("tinkerdesk://open/base64");
    EXPECT_EQ(sessionOf(sharedAppModel()).selection(), Tool::base64);
    // The escaped input decodes to "{}". A link with text of its own must select the tool just as
    // one without does.
    handle("tinkerdesk://open/json?input=%7B%7D");
    EXPECT_EQ(sessionOf(sharedAppModel()).selection(), Tool::json);
    handle("tinkerdesk://quick");
    EXPECT_EQ(quickPanelShows_, 1);
    EXPECT_TRUE(alert_.asked.empty());
    EXPECT_EQ(failureShown(), std::nullopt);
}

TEST_F(AppDelegateLinks, DetectReadsTheClipboardOnlyWithoutInputAndNeverAConcealedOne) {
    putOnClipboard(clipboardText, true);
    handle("tinkerdesk://detect");
    EXPECT_EQ(failureShown(), QStringLiteral("Clipboard not read. It holds a concealed item, such as a password"));

    // With its own text the concealed clipboard does not matter: the text is
    // routed, or the display says nothing matched.
    hudGeneration_ = HUD::shared().generation();
    // Taken before the link so that either permitted outcome can be noticed: a new selection or a
    // message that nothing matched.
    const std::optional<Tool> before = sessionOf(sharedAppModel()).selection();
    handle("tinkerdesk://detect?input=%40%40%40");
    // Polls while the event loop runs, because the result may arrive after handle has returned.
    // The input decodes to "@@@", and the test accepts both outcomes rather than fixing how that
    // text is classified.
    QTRY_VERIFY(failureShown() == QStringLiteral("Nothing recognised. No tool matched the text") ||
                sessionOf(sharedAppModel()).selection() != before);
    EXPECT_TRUE(alert_.asked.empty());
}

TEST_F(AppDelegateLinks, TheKeyWindowsOwnModelGetsThePipelinesFill) {
    // A second model with its own Pipelines state, standing for a window whose contents are
    // separate from the shared model's.
    const OwnedAppModel owned = makeAppModel(AppModelEnvironment{});
    AppModel& windowStates = *owned;
    stateOf<PipelineState>(windowStates, Tool::pipeline).setInput(QStringLiteral("window's"));
    // From here on the fill should follow this model. The two different starting texts, "window's"
    // and "untouched", show which of the two states the link wrote to.
    sessionOf(sharedAppModel()).setKeyWindowStates(&windowStates);
    handle("tinkerdesk://run/upper?input=abc");
    EXPECT_EQ(stateOf<PipelineState>(windowStates, Tool::pipeline).input(), QStringLiteral("abc"));
    EXPECT_EQ(transformsOf(stateOf<PipelineState>(windowStates, Tool::pipeline).steps()), std::vector{TransformID::upper});
    EXPECT_EQ(stateOf<PipelineState>(sharedAppModel(), Tool::pipeline).input(), QStringLiteral("untouched"));
    // The navigation goes through the shared model.
    EXPECT_EQ(sessionOf(sharedAppModel()).selection(), Tool::pipeline);
}

// Links that do nothing but say why: the clipboard, the recipes and the
// Pipelines state stay as they were, and nothing is asked.
TEST_F(AppDelegateLinks, BadLinksChangeNothingAndSayWhy) {
    // Far longer than a link's input may be. The text must be refused, not cut short and run.
    const std::string tooLarge(2'000'000, 'a');
    struct Case {
        std::string link;
        QString shown;  // empty: the link asks, and the test cancels
    };
    // Each message names the part that failed, so a wrong tool, transform, action or recipe can be
    // told apart. "%ZZ" is not hexadecimal and stays in the recipe name as typed. "%E0%A4" holds
    // the first two bytes of a three-byte UTF-8 sequence, so the query cannot be decoded and its
    // show=1 is lost with it.
    const Case cases[] = {
        {"tinkerdesk://run/base64Encode?input=" + tooLarge,
         QStringLiteral("Tinkerdesk link not understood. Input is too large for a URL")},
        {"tinkerdesk://frobnicate", QStringLiteral("Tinkerdesk link not understood. Unknown action \u201Cfrobnicate\u201D")},
        {"tinkerdesk://open/nosuchtool", QStringLiteral("Tinkerdesk link not understood. Unknown tool \u201Cnosuchtool\u201D")},
        {"tinkerdesk://run/Frobnicate",
         QStringLiteral("Tinkerdesk link not understood. Unknown transform \u201CFrobnicate\u201D")},
        {"tinkerdesk://recipe", QStringLiteral("Tinkerdesk link not understood. Missing recipe name")},
        {"tinkerdesk://recipe/Nowhere", QStringLiteral("No recipe named \u201CNowhere\u201D. Create it in Pipelines")},
        // An escape that does not decode leaves the name as written.
        {"tinkerdesk://recipe/Now%ZZhere", QStringLiteral("No recipe named \u201CNow%ZZhere\u201D. Create it in Pipelines")},
        // A query that does not decode has no items: no input and no show
        // flag, so the link asks before it would touch the clipboard.
        {"tinkerdesk://run/upper?input=%E0%A4&show=1", QString()},
    };
    // The book's single recipe, with a name that none of the links uses. Its id and the book's
    // size show afterwards that no link added, removed or swapped a recipe.
    const Recipe kept = recipe("Kept", {TransformID::upper});
    for (const Case& c : cases) {
        // Cut to 60 characters, or a failure in the first row would print two million.
        SCOPED_TRACE(c.link.substr(0, 60));
        SetUp();
        recipeBookOf(sharedAppModel()).setRecipes({kept});
        putOnClipboard(clipboardText, false);
        // SetUp does not reset the selection, so its value just before the link is the one to
        // compare with.
        const std::optional<Tool> selection = sessionOf(sharedAppModel()).selection();
        handle(c.link);
        if (c.shown.isEmpty()) {
            EXPECT_EQ(failureShown(), std::nullopt);
            // SetUp left the answer at cancel, so this row asks once and then changes nothing,
            // like the others.
            EXPECT_EQ(alert_.asked.size(), 1u);
        } else {
            EXPECT_EQ(failureShown(), c.shown);
            EXPECT_TRUE(alert_.asked.empty());
        }
        EXPECT_EQ(stateOf<PipelineState>(sharedAppModel(), Tool::pipeline).input(), QStringLiteral("untouched"));
        EXPECT_EQ(sessionOf(sharedAppModel()).selection(), selection);
        EXPECT_TRUE(replacements_.empty());
        EXPECT_EQ(QGuiApplication::clipboard()->text(), clipboardText);
        // Stops here when the size is wrong, since the next check reads front(), which needs an
        // element.
        ASSERT_EQ(recipeBookOf(sharedAppModel()).recipes().size(), 1u);
        EXPECT_EQ(recipeBookOf(sharedAppModel()).recipes().front().id, kept.id);
        TearDown();
    }
}

// Links QUrl refuses (an escaped NUL host, a host of 60,000 characters)
// reach the link parser as written on each way in, the first start's
// arguments, a later start's hand-over and the desktop's Open of the
// application interface (what the session bus delivers, answered at once
// and carried out from the event loop), and say why they are not followed;
// a good link beside them is still carried out.
TEST_F(AppDelegateLinks, LinksAURLParserRefusesSayWhyOnEveryWayIn) {
    const QString good = QStringLiteral("tinkerdesk://open/json");
    const QString longHost = QString(60'000, QLatin1Char('h'));
    const struct {
        QString link;
        // The beginning of the expected message, not all of it. What follows the opening quotation
        // mark depends on how unprintable or very long names are shown.
        QString shown;
    } bad[] = {
        {QStringLiteral("tinkerdesk://%00%00/x"), QStringLiteral("Tinkerdesk link not understood. Unknown action \u201C")},
        {QStringLiteral("tinkerdesk://") + longHost + QStringLiteral("/x"),
         QStringLiteral("Tinkerdesk link not understood. Unknown action \u201Chhhh")},
    };
    // The bus that the doubles share. Instances on the same hub find each other, so the first to
    // start runs and a later one hands its links over.
    auto hub = std::make_shared<InstanceBusDouble::Hub>();
    InstanceBusDouble running(hub);
    // Connected before start, so the running instance can already take links when another one
    // reaches it.
    running.onOpen = [this](const QStringList& uris) { delegate_.handleOpen(uris); };
    ASSERT_EQ(InstanceHandOver::start(running, {}), InstanceHandOver::Outcome::runs);
    const struct {
        const char* name;
        // The three ways capture different things, so std::function gives them one type for the
        // loop below.
        std::function<void(const QStringList&)> deliver;
    } ways[] = {
        {"the arguments", [this](const QStringList& links) {
             // The program name goes first, as in a real argument list, and the links follow it.
             delegate_.handleOpen(InstanceHandOver::urisFromArguments(QStringList{QStringLiteral("tinkerdesk")} + links));
         }},
        {"a hand-over", [&hub](const QStringList& links) {
             // A new instance for each delivery, gone when the lambda returns. The links have to
             // reach the running instance within start, because nothing here turns the event loop
             // before the checks.
             InstanceBusDouble later(hub);
             EXPECT_EQ(InstanceHandOver::start(later, links), InstanceHandOver::Outcome::handedOver);
         }},
        {"the desktop's Open", [&running](const QStringList& links) {
             // Open only posts the work, so the event loop has to deliver it before the result can
             // be checked.
             ApplicationInterfaceObject exported(running);
             exported.Open(links, {});
             deliverPostedEvents();
         }},
    };
    for (const auto& way : ways) {
        for (const auto& c : bad) {
            SCOPED_TRACE(std::string(way.name) + ": " + c.link.left(40).toStdString());
            SetUp();
            way.deliver({c.link});
            const std::optional<QString> shown = failureShown();
            // Must hold before shown is dereferenced below.
            ASSERT_TRUE(shown.has_value()) << "no message";
            EXPECT_TRUE(shown->startsWith(c.shown)) << shown->left(120).toStdString();
            TearDown();
        }
        SCOPED_TRACE(way.name);
        SetUp();
        // Starts on another tool, so that ending on json can only come from the good link and not
        // from a selection left by the previous way in.
        navigatorOf(sharedAppModel()).navigate(Tool::base64);
        // The bad link comes first: refusing it must not drop the rest of the batch.
        way.deliver({bad[0].link, good});
        EXPECT_EQ(sessionOf(sharedAppModel()).selection(), Tool::json);
        TearDown();
    }
}

// A question turns the event loop; a hand-over arriving meanwhile waits for
// the answer and the rest of its own batch.
class HandOverWhileAsking final : public LinkConfirmationAlert {
public:
    // Must be set before the first question, as ask uses it without a check.
    AppDelegate* delegate = nullptr;
    // A single log for questions, answers and Pipelines texts. One list is needed because the test
    // is about how these follow one another.
    QStringList order;
    LinkConfirmation ask(const std::optional<QString>& name) override {
        order << QStringLiteral("asked ") + name.value_or(QString());
        // The size is 1 just after the first question is logged, so the second link is handed over
        // once and a further question would not add another.
        if (order.size() == 1) delegate->handleOpen({QStringLiteral("tinkerdesk://run/lower?input=second")});
        // If the handed-over link were carried out at once, "second" would stand in the log before
        // this entry.
        order << QStringLiteral("answered");
        return LinkConfirmation::cancel;
    }
};

TEST_F(AppDelegateLinks, AHandOverDuringAQuestionWaitsForTheAnswer) {
    HandOverWhileAsking alert;
    alert.delegate = &delegate_;
    delegate_.setConfirmationAlert(&alert);
    putOnClipboard(clipboardText, false);
    // Logs the Pipelines text on each change. One fill can signal several times, for its text and
    // for its steps, so a text equal to the last entry is skipped.
    QObject::connect(&stateOf<PipelineState>(sharedAppModel(), Tool::pipeline), &PipelineState::changed, &delegate_, [&] {
        if (alert.order.isEmpty() || alert.order.back() != stateOf<PipelineState>(sharedAppModel(), Tool::pipeline).input())
            alert.order << stateOf<PipelineState>(sharedAppModel(), Tool::pipeline).input();
    });
    // The first link has no text and asks; while it waits, the link with "second" arrives. The
    // cancel ends the first link, the batch goes on with "first", and then the waiting link runs:
    // asked, answered, first, second.
    delegate_.handleOpen({QStringLiteral("tinkerdesk://run/upper"), QStringLiteral("tinkerdesk://run/upper?input=first")});
    // The handler refers to locals of this test, while delegate_ and the shared state live on.
    // Left connected, it would run when TearDown restores the text, after those locals are gone.
    QObject::disconnect(&stateOf<PipelineState>(sharedAppModel(), Tool::pipeline), nullptr, &delegate_, nullptr);
    EXPECT_EQ(alert.order, (QStringList{QStringLiteral("asked UPPERCASE"), QStringLiteral("answered"),
                                        QStringLiteral("first"), QStringLiteral("second")}));
}

TEST_F(AppDelegateLinks, ManyLinksInOneHandOverRunInOrderEachAfterItsAnswer) {
    recipeBookOf(sharedAppModel()).setRecipes({recipe("Up", {TransformID::upper})});
    putOnClipboard(clipboardText, false);
    QStringList uris;
    // Even indexes give an unknown action, which shows a message, and odd ones a recipe link,
    // which asks: 500 of each.
    for (int index = 0; index < 1000; ++index)
        uris << (index % 2 ? QStringLiteral("tinkerdesk://recipe/Up") : QStringLiteral("tinkerdesk://nope"));
    // Has its own text and so needs no question. Finding "last" in Pipelines shows that the batch
    // was worked through to its end.
    uris << QStringLiteral("tinkerdesk://run/lower?input=last");
    alert_.answer = LinkConfirmation::cancel;
    delegate_.handleOpen(uris);
    // Exactly one question for each recipe link; the 500 refused links in between neither ask nor
    // stop the batch.
    EXPECT_EQ(alert_.asked.size(), 500u);
    EXPECT_TRUE(replacements_.empty());
    EXPECT_EQ(stateOf<PipelineState>(sharedAppModel(), Tool::pipeline).input(), QStringLiteral("last"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), clipboardText);
    EXPECT_EQ(recipeBookOf(sharedAppModel()).recipes().size(), 1u);
}

// A link while a main window is on screen raises that window; only without
// one does it open a window.
TEST_F(AppDelegateLinks, ALinkOpensAMainWindowOnlyWhenNoneIsOnScreen) {
    AppModel& model = sharedAppModel();
    // The fixture does not save the window callback and count, so this test keeps them itself.
    const auto savedOpen = sessionOf(model).openMainWindow();
    const int savedCount = sessionOf(model).mainWindowCount();
    int opened = 0;
    // Refers to a local counter, which is why the saved callback has to be put back before the
    // test returns.
    sessionOf(model).setOpenMainWindow([&] { ++opened; });
    sessionOf(model).setMainWindowCount(0);
    handle("tinkerdesk://open/base64");
    EXPECT_EQ(opened, 1);

    QWidget window;
    window.setObjectName(QStringLiteral("mainWindow"));
    window.show();
    ASSERT_TRUE(waitUntilShown(&window));
    // Set by hand, because showing a plain QWidget does not register it with the session.
    sessionOf(model).setMainWindowCount(1);
    for (const char* link : {"tinkerdesk://open/json", "tinkerdesk://open/json?input=1", "tinkerdesk://run/upper?input=a"})
        handle(link);
    EXPECT_EQ(opened, 1);

    sessionOf(model).setOpenMainWindow(savedOpen);
    sessionOf(model).setMainWindowCount(savedCount);
}

TEST(AppDelegateLaunch, StartsHiddenOnlyWhenAskedAfterOnboardingAndWithATray) {
    vantrell::VantrellDefaults& defaults = vantrell::VantrellDefaults::standard();
    const QString hiddenKey = QStringLiteral("startHidden");
    const QString onboardingKey = QStringLiteral("tinkerdesk.onboardingShown");
    // An invalid QVariant when the key is not set, which lets the end of the test tell a missing
    // setting from one stored as false.
    const QVariant savedHidden = defaults.value(hiddenKey);
    const QVariant savedOnboarding = defaults.value(onboardingKey);
    struct Case {
        // An invalid QVariant here means that the key is absent, not that it is false.
        QVariant hidden, onboarding;
        bool tray, expected;
    };
    // The first row has all three conditions and starts hidden. The second has the same values as
    // text, and each later row takes one condition away, either as false or as a missing key, and
    // must start visibly.
    const Case cases[] = {
        {true, true, true, true},
        // Stored as text by the INI file.
        {QStringLiteral("true"), QStringLiteral("true"), true, true},
        {true, true, false, false},
        {true, false, true, false},
        {true, QVariant(), true, false},
        {false, true, true, false},
        {QVariant(), true, true, false},
    };
    for (const Case& c : cases) {
        for (const auto& [key, value] : {std::pair{hiddenKey, c.hidden}, std::pair{onboardingKey, c.onboarding}}) {
            // Removes the key rather than storing an invalid value, so the row tests a setting
            // that was never written.
            if (value.isValid()) defaults.setValue(key, value);
            else defaults.remove(key);
        }
        EXPECT_EQ(AppDelegate::startsHidden(c.tray), c.expected) << c.hidden.toString().toStdString() << " "
                                                                 << c.onboarding.toString().toStdString() << " " << c.tray;
    }
    // These are the standard defaults, which other tests share, so both keys go back to their
    // earlier value or are removed again.
    for (const auto& [key, value] : {std::pair{hiddenKey, savedHidden}, std::pair{onboardingKey, savedOnboarding}}) {
        if (value.isValid()) defaults.setValue(key, value);
        else defaults.remove(key);
    }
}

TEST(AppDelegateText, AMissingRecipesNameIsQuotedAsEveryMessageQuotes) {
    // A name of 70 characters is cut to 60 and an ellipsis, and a line break appears as the text
    // U+000A. A name taken from a link can thus neither flood the message nor break its line.
    const struct {
        QString name;
        QString title;
    } cases[] = {
        {QStringLiteral("Shout"), QStringLiteral("No recipe named \u201CShout\u201D")},
        {QString(70, QLatin1Char('N')), QStringLiteral("No recipe named \u201C") + QString(60, QLatin1Char('N')) +
                                            QStringLiteral("\u2026\u201D")},
        {QStringLiteral("a\nb"), QStringLiteral("No recipe named \u201CaU+000Ab\u201D")},
    };
    for (const auto& c : cases) EXPECT_EQ(AppDelegateText::recipeMissingTitle(c.name), c.title) << c.name.toStdString();
}

TEST(AppDelegateConfirmation, WordsButtonsAndAnswersOfBothForms) {
    const AppDelegateText::Confirmation named = AppDelegateText::confirmation(QStringLiteral("Encode"));
    EXPECT_EQ(named.message, QStringLiteral("Run \u201C" "Encode\u201D on your clipboard?"));
    EXPECT_EQ(named.informative, QStringLiteral("A link asked Tinkerdesk to replace your clipboard with the result. "
                                                "Replace it only if you opened this link yourself."));
    // The order matters, since the first button becomes the default. For a named recipe, pressing
    // Return opens Pipelines and leaves the clipboard alone.
    EXPECT_EQ(named.buttons, (QList<QString>{QStringLiteral("Open in Pipelines"), QStringLiteral("Replace Clipboard"),
                                             QStringLiteral("Cancel")}));
    const AppDelegateText::Confirmation plain = AppDelegateText::confirmation(std::nullopt);
    EXPECT_EQ(plain.message, QStringLiteral("Detect & replace your clipboard?"));
    // Without a recipe there is nothing to open in Pipelines, so two buttons remain and Replace
    // Clipboard comes first.
    EXPECT_EQ(plain.buttons, (QList<QString>{QStringLiteral("Replace Clipboard"), QStringLiteral("Cancel")}));

    // The box: the first button is the default, Escape answers Cancel, and
    // each button carries its answer.
    for (const std::optional<QString>& name : {std::optional<QString>(QStringLiteral("Encode")), std::optional<QString>()}) {
        const AppDelegateText::Confirmation words = AppDelegateText::confirmation(name);
        // The caller owns the box it gets back, so the unique_ptr deletes it at the end of each
        // round.
        std::unique_ptr<QMessageBox> box(makeConfirmationBox(name));
        EXPECT_EQ(box->icon(), QMessageBox::Warning);
        const QList<QAbstractButton*> buttons = box->buttons();
        ASSERT_EQ(buttons.size(), words.buttons.size());
        EXPECT_EQ(box->defaultButton()->text(), words.buttons.front());
        EXPECT_EQ(box->escapeButton()->text(), QStringLiteral("Cancel"));
        // Buttons are matched by their text, not their position, because QMessageBox arranges them
        // in the platform's order.
        for (QAbstractButton* button : buttons) {
            const qsizetype index = words.buttons.indexOf(button->text());
            // An unknown label gives -1, which must not be used as an index into the answers.
            ASSERT_GE(index, 0);
            EXPECT_EQ(LinkConfirmation(button->property("linkAnswer").toInt()), words.answers[index]);
        }
    }
}

TEST(AppDelegateConfirmation, SnapshotsOfBothFormsInLightAndDark) {
    const QString folder = testing::snapshotFolder();
    for (const std::optional<QString>& name :
         {std::optional<QString>(QStringLiteral("Encode twice")), std::optional<QString>()}) {
        std::unique_ptr<QMessageBox> box(makeConfirmationBox(name));
        // The box is not shown on screen, so its style has to be applied here first; otherwise
        // adjustSize would measure it unstyled.
        box->ensurePolished();
        box->adjustSize();
        // Each form gets its own base name, so the second one does not overwrite the images of the
        // first.
        testing::renderBothThemes(box.get(), box->sizeHint(),
                                  name ? QStringLiteral("link-confirmation-recipe") : QStringLiteral("link-confirmation-instant"),
                                  folder);
    }
}

}  // namespace
}  // namespace tinkerdesk
