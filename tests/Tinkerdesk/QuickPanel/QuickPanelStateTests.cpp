#include "Tinkerdesk/QuickPanel/QuickPanelState.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

#include "QuickPanelTestSupport.h"
#include "Tinkerdesk/QuickPanel/QuickPanelText.h"

namespace tinkerdesk {
namespace {

using Choice = QuickPanelState::Choice;
using testing::Panel;
using testing::recipe;

TEST(QuickPanelState, TypeAheadPicksTheBestActionOrRecipe) {
    const Recipe sameTitle = recipe("Base64 Encode", {TransformID::upper});
    const Recipe zebra = recipe("Zebra stripes", {TransformID::upper});
    const struct {
        const char* typed;
        Choice expected;
    } cases[] = {
        {"b64e", Choice::ofAction(QuickAction::base64Encode)},
        {"snake", Choice::ofAction(QuickAction::snake)},
        {"sha", Choice::ofAction(QuickAction::sha256)},
        // On equal scores the action wins over a recipe of the same name.
        {"base64 encode", Choice::ofAction(QuickAction::base64Encode)},
        {"zebra", Choice::ofRecipe(zebra.id)},
        // A space inside the query is ignored.
        {"b64 e", Choice::ofAction(QuickAction::base64Encode)},
        // A leading space is not taken.
        {" sha", Choice::ofAction(QuickAction::sha256)},
    };
    for (const auto& c : cases) {
        Panel panel(QStringLiteral("hello"), {sameTitle, zebra});
        panel.type(QString::fromUtf8(c.typed));
        EXPECT_EQ(panel.state->choice(), c.expected) << c.typed;
        EXPECT_EQ(panel.state->typeAhead(), QString::fromUtf8(c.typed).trimmed()) << c.typed;
    }
}

TEST(QuickPanelState, AQueryThatMatchesNothingKeepsTheChoice) {
    Panel panel(QStringLiteral("hello"));
    panel.type(QStringLiteral("sha"));
    panel.type(QStringLiteral("qqq"));
    EXPECT_EQ(panel.state->choice(), Choice::ofAction(QuickAction::sha256));
    EXPECT_EQ(panel.state->typeAhead(), QStringLiteral("shaqqq"));
    EXPECT_EQ(panel.state->choiceTitle(), QStringLiteral("SHA-256"));
}

TEST(QuickPanelState, KeyHandling) {
    const struct {
        const char* what;
        int key;
        Qt::KeyboardModifiers modifiers;
        QString text;
        bool handled;
    } cases[] = {
        {"a letter", Qt::Key_B, Qt::NoModifier, QStringLiteral("b"), true},
        {"a shifted letter", Qt::Key_B, Qt::ShiftModifier, QStringLiteral("B"), true},
        {"a digit", Qt::Key_6, Qt::NoModifier, QStringLiteral("6"), true},
        {"a letter beyond ASCII", 0, Qt::NoModifier, QStringLiteral("é"), true},
        {"the arrow", 0, Qt::NoModifier, QStringLiteral("→"), true},
        {"an underscore", Qt::Key_Underscore, Qt::ShiftModifier, QStringLiteral("_"), true},
        {"a hyphen", Qt::Key_Minus, Qt::NoModifier, QStringLiteral("-"), true},
        {"Ctrl+letter", Qt::Key_O, Qt::ControlModifier, QStringLiteral("o"), false},
        {"the Control key (Meta) with a letter", Qt::Key_O, Qt::MetaModifier, QStringLiteral("o"), false},
        {"a first space", Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), false},
        {"punctuation", Qt::Key_Exclam, Qt::ShiftModifier, QStringLiteral("!"), false},
        {"Return", Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), false},
        {"Escape", Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b"), false},
        {"Backspace with nothing typed", Qt::Key_Backspace, Qt::NoModifier, QStringLiteral("\b"), false},
        {"two characters at once", 0, Qt::NoModifier, QStringLiteral("ab"), false},
    };
    for (const auto& c : cases) {
        Panel panel(QStringLiteral("hello"));
        EXPECT_EQ(panel.state->handleKey(c.key, c.modifiers, c.text), c.handled) << c.what;
        EXPECT_EQ(panel.state->typeAhead().isEmpty(), !c.handled) << c.what;
    }
}

TEST(QuickPanelState, TypingSwitchesTheChoiceAndDeletingReturnsToAuto) {
    const QString base64 = QStringLiteral("aGVsbG8gd29ybGQ=");
    Panel panel(base64);
    const QuickEvaluation automatic = panel.state->evaluation();
    ASSERT_TRUE(automatic.result());
    EXPECT_EQ(automatic.result()->output, "hello world");
    EXPECT_TRUE(panel.state->currentResult());

    panel.type(QStringLiteral("b64e"));
    EXPECT_EQ(panel.state->choice(), Choice::ofAction(QuickAction::base64Encode));
    // Until its run ends the previous outcome stays, but is not current.
    EXPECT_TRUE(panel.state->isStale());
    EXPECT_FALSE(panel.state->currentResult());
    panel.settle();
    ASSERT_TRUE(panel.state->currentResult());
    EXPECT_EQ(panel.state->currentResult()->output, "YUdWc2JHOGdkMjl5YkdRPQ==");

    panel.backspace(4);
    EXPECT_TRUE(panel.state->typeAhead().isEmpty());
    EXPECT_EQ(panel.state->choice(), Choice::ofAction(QuickAction::autoDetect));
    panel.settle();
    EXPECT_EQ(panel.state->evaluation(), automatic);
    EXPECT_FALSE(panel.state->isStale());
}

TEST(QuickPanelState, AnOutcomeForAnEarlierChoiceIsDropped) {
    Panel panel(QStringLiteral("hello world"));
    panel.state->setPickerAction(QuickAction::upper);
    panel.state->setPickerAction(QuickAction::snake);
    panel.settle();
    EXPECT_EQ(panel.state->evaluatedChoice(), Choice::ofAction(QuickAction::snake));
    ASSERT_TRUE(panel.state->currentResult());
    EXPECT_EQ(panel.state->currentResult()->output, "hello_world");
}

TEST(QuickPanelState, MenusEmptyTheTypeAhead) {
    const Recipe shout = recipe("Shout", {TransformID::upper});
    Panel panel(QStringLiteral("hello"), {shout});
    panel.type(QStringLiteral("sn"));
    panel.state->chooseRecipe(shout.id);
    EXPECT_TRUE(panel.state->typeAhead().isEmpty());
    EXPECT_EQ(panel.state->choiceTitle(), QStringLiteral("⛓ Shout"));
    EXPECT_EQ(panel.state->pickerAction(), QuickAction::autoDetect);
    panel.settle();
    ASSERT_TRUE(panel.state->currentResult());
    EXPECT_EQ(panel.state->currentResult()->output, "HELLO");
    EXPECT_EQ(panel.state->currentResult()->title, "⛓ Shout");

    panel.type(QStringLiteral("md"));
    panel.state->setPickerAction(QuickAction::lower);
    EXPECT_TRUE(panel.state->typeAhead().isEmpty());
    EXPECT_EQ(panel.state->pickerAction(), QuickAction::lower);
}

TEST(QuickPanelState, ARecipeWithAFailedStep) {
    const Recipe broken = recipe("Broken", {TransformID::trimLines, TransformID::jsonPretty, TransformID::upper});
    const QuickEvaluation outcome = QuickPanelState::runRecipe(broken, "{not json");
    ASSERT_TRUE(outcome.result());
    const QuickResult result = *outcome.result();
    EXPECT_EQ(result.tool, Tool::pipeline);
    EXPECT_EQ(result.title, "⛓ Broken");
    EXPECT_TRUE(result.output.empty());
    ASSERT_TRUE(result.error);
    EXPECT_TRUE(result.error->starts_with("Step 2: ")) << *result.error;
    EXPECT_GT(result.error->size(), std::string("Step 2: ").size());
    ASSERT_EQ(result.details.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(result.details[i].label, "Step " + std::to_string(i + 1));
        EXPECT_EQ(result.details[i].value.ends_with("  ✗"), i == 1) << result.details[i].value;
        EXPECT_TRUE(result.details[i].value.starts_with(broken.steps[i].summary()));
    }

    Panel panel(QStringLiteral("{not json"), {broken});
    panel.state->chooseRecipe(broken.id);
    panel.settle();
    EXPECT_EQ(panel.state->evaluation(), outcome);
    panel.state->copyResult();
    EXPECT_TRUE(panel.copied.empty());
}

TEST(QuickPanelState, ARecipeThatIsGoneKeepsThePreviousOutcome) {
    Panel panel(QStringLiteral("hello"));
    const QuickEvaluation before = panel.state->evaluation();
    panel.state->chooseRecipe(UUID::random());
    panel.settle();
    EXPECT_EQ(panel.state->evaluation(), before);
    EXPECT_EQ(panel.state->choiceTitle(), QStringLiteral("Recipe"));
    EXPECT_FALSE(panel.state->currentResult());
}

TEST(QuickPanelState, ClipboardSizeLimit) {
    const Recipe shout = recipe("Shout", {TransformID::upper});
    const std::string atLimit(1'000'000, 'a');
    const std::string over(1'000'001, 'a');
    EXPECT_TRUE(QuickPanelState::runRecipe(shout, atLimit).result());
    EXPECT_EQ(QuickPanelState::runRecipe(shout, over), QuickEvaluation::tooLarge(1'000'001));
    EXPECT_EQ(QuickPanelState::runRecipe(shout, " \n\t"), QuickEvaluation::empty());

    Panel panel(QString::fromStdString(over), {shout});
    EXPECT_EQ(panel.state->evaluation(), QuickEvaluation::tooLarge(1'000'001));
    EXPECT_TRUE(panel.state->detections().empty());
    for (const QuickAction action : allQuickActions()) {
        panel.state->setPickerAction(action);
        panel.settle();
        EXPECT_EQ(panel.state->evaluation(), QuickEvaluation::tooLarge(1'000'001)) << rawValue(action);
    }
    panel.state->chooseRecipe(shout.id);
    panel.settle();
    EXPECT_EQ(panel.state->evaluatedChoice(), Choice::ofRecipe(shout.id));
    EXPECT_EQ(panel.state->evaluation(), QuickEvaluation::tooLarge(1'000'001));
    EXPECT_EQ(QuickPanelText::message(panel.state->evaluation())->title,
              QStringLiteral("The clipboard is too large for a quick transform (1 MB)."));
}

TEST(QuickPanelState, OpenInPicksTheToolAndTheDetectFlag) {
    const Recipe shout = recipe("Shout", {TransformID::upper});
    const Detection detection(DetectionKind::json, Tool::jwt, 0.9, "three parts", "x");
    const struct {
        const char* what;
        QString clipboard;
        std::optional<QuickAction> action;  // nothing: the recipe
        bool settle;
        std::optional<std::vector<Detection>> detections;
        Tool tool;
        bool detect;
    } cases[] = {
        {"auto's result", QStringLiteral("aGVsbG8gd29ybGQ="), QuickAction::autoDetect, true, std::nullopt,
         Tool::base64, true},
        {"nothing recognised, a detection", QStringLiteral("zz"), QuickAction::autoDetect, true,
         std::vector<Detection>{detection}, Tool::jwt, true},
        {"nothing recognised, no detection", QStringLiteral("zz"), QuickAction::autoDetect, true,
         std::vector<Detection>{}, Tool::json, true},
        {"an encoder opens without detection", QStringLiteral("hi"), QuickAction::base64Encode, true, std::nullopt,
         Tool::base64, false},
        {"an encoder still running", QStringLiteral("hi"), QuickAction::urlEncode, false, std::nullopt,
         *tool(QuickAction::urlEncode), false},
        {"a recipe", QStringLiteral("hi"), std::nullopt, true, std::nullopt, Tool::pipeline, true},
    };
    for (const auto& c : cases) {
        Panel panel(c.clipboard, {shout}, false, c.detections);
        if (c.action)
            panel.state->setPickerAction(*c.action);
        else
            panel.state->chooseRecipe(shout.id);
        if (c.settle) panel.settle();
        panel.state->openInMainWindow();
        ASSERT_EQ(panel.opened.size(), 1u) << c.what;
        EXPECT_EQ(panel.opened[0].tool, c.tool) << c.what;
        EXPECT_EQ(panel.opened[0].detect, c.detect) << c.what;
        EXPECT_EQ(panel.opened[0].input, c.clipboard) << c.what;
        panel.settle();
    }
}

TEST(QuickPanelState, CopyTakesTheWholeCurrentOutput) {
    const QString big(30'000, QLatin1Char('x'));
    Panel panel(big);
    panel.state->setPickerAction(QuickAction::upper);
    panel.state->copyResult();  // still running: nothing current
    EXPECT_TRUE(panel.copied.empty());
    panel.settle();
    panel.state->copyResult();
    ASSERT_EQ(panel.copied.size(), 1u);
    EXPECT_EQ(panel.copied[0], big.toUpper());
}

TEST(QuickPanelState, ConcealedTextIsHiddenUntilShownAndStillCopies) {
    Panel panel(QStringLiteral("hunter2"), {}, true);
    EXPECT_TRUE(panel.state->hidesConcealed());
    QSignalSpy changed(panel.state.get(), &QuickPanelState::changed);
    panel.state->reveal();
    EXPECT_FALSE(panel.state->hidesConcealed());
    EXPECT_EQ(changed.count(), 1);

    Panel hidden(QStringLiteral("hunter2"), {}, true);
    hidden.state->setPickerAction(QuickAction::upper);
    hidden.settle();
    hidden.state->copyResult();
    EXPECT_EQ(hidden.copied, std::vector<QString>{QStringLiteral("HUNTER2")});
    EXPECT_FALSE(Panel(QStringLiteral("hunter2")).state->hidesConcealed());
}

TEST(QuickPanelText, Messages) {
    using M = QuickPanelText::Message;
    const struct {
        QuickEvaluation evaluation;
        std::optional<M> expected;
    } cases[] = {
        {QuickEvaluation::tooLarge(0), M{QStringLiteral("The clipboard is too large for a quick transform (0 bytes)."),
                                         QStringLiteral("Open it in the main window instead (Ctrl+O).")}},
        {QuickEvaluation::tooLarge(1'500'000),
         M{QStringLiteral("The clipboard is too large for a quick transform (1.5 MB)."),
           QStringLiteral("Open it in the main window instead (Ctrl+O).")}},
        {QuickEvaluation::empty(), M{QStringLiteral("The clipboard is empty."),
                                     QStringLiteral("Copy some text, then press the shortcut again.")}},
        {QuickEvaluation::unrecognised(),
         M{QStringLiteral("Nothing recognised on the clipboard."),
           QStringLiteral("Type to pick a transform (e.g. “b64e”, “snake”, “sha”) or choose one from the menu.")}},
        {QuickEvaluation::of(QuickResult{}), std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(QuickPanelText::message(c.evaluation), c.expected);
}

TEST(QuickPanelText, Lines) {
    EXPECT_EQ(QuickPanelText::moreLine(1'500), QStringLiteral("… 2 KB more — Return copies everything"));
    EXPECT_EQ(QuickPanelText::concealedSummary(QStringLiteral("hunter2")),
              QStringLiteral("Concealed text · 7 characters"));
    EXPECT_EQ(QuickPanelText::concealedSummary(QStringLiteral("😀")), QStringLiteral("Concealed text · 1 character"));
    EXPECT_EQ(QuickPanelText::previewText({}), QStringLiteral("—"));
    EXPECT_EQ(QuickPanelText::typeAheadAccessibleName(QStringLiteral("b"), QStringLiteral("Base64 Encode")),
              QStringLiteral("Type-ahead b, picks Base64 Encode"));
    EXPECT_EQ(QuickPanelText::stepError(1, ""), "Step 2: ");
    EXPECT_EQ(QuickPanelText::stepValue("Uppercase", true), "Uppercase  ✗");
}

}  // namespace
}  // namespace tinkerdesk
