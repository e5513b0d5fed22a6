/*
 * Checks the functions that turn recipes, steps and outcomes into labels, names, links and edited
 * step lists, then the state and the runs behind them. PipelineState hands out an Inputs value;
 * PipelineRunWork::run takes it with a script runner, a time and a cancellation token, and returns
 * the run together with its output and previews. Runs without script steps get an empty runner.
 * The cancellation tests share one token between the test and the run, and the last one starts
 * real helper processes and counts them in /proc.
 */
#include "Tinkerdesk/Pipeline/PipelineText.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <filesystem>
#include <future>
#include <string>
#include <vector>

#include "Tinkerdesk/Pipeline/PipelineRunWork.h"
#include "Tinkerdesk/Pipeline/PipelineState.h"
#include "TinkerdeskKit/Scripts/ScriptEngine.h"
#include "TinkerdeskKit/Transforms/TransformID.h"

namespace tinkerdesk {
namespace {

namespace Text = PipelineText;

// One fixed time for all recipes built here, so that no comparison depends on the clock.
const Recipe::Clock::time_point newYear2026{std::chrono::seconds{1'767'225'600}};

// Eleven zeros and one digit make the twelve that the last group of a UUID needs; n % 10 keeps it
// to one digit, so id(1) and id(11) are the same. n must not be negative, as the minus sign would
// spoil the text and leave nothing to dereference.
UUID id(int n) { return *UUID::parse("00000000-0000-4000-8000-" + std::string(11, '0') + std::to_string(n % 10)); }

PipelineStep step(int n, TransformID transform, std::string argument = {}, std::string argument2 = {}) {
    return PipelineStep(id(n), transform, std::move(argument), std::move(argument2));
}

Recipe recipe(int n, std::string name, std::vector<PipelineStep> steps) {
    return Recipe(id(n), std::move(name), std::move(steps), newYear2026);
}

TEST(PipelineText, EditedAndTheBarFollowTheSelectedRecipe) {
    // The variants below start from this list and differ from it in a single respect, so a field
    // left out of the comparison shows up as one failing row.
    const std::vector<PipelineStep> saved = {step(1, TransformID::upper), step(2, TransformID::jsonPath, "$..id")};
    const std::vector<Recipe> recipes = {recipe(7, "Ids", saved)};
    std::vector<PipelineStep> argumentChanged = saved;
    argumentChanged[1].argument = "$..name";
    std::vector<PipelineStep> secondArgumentChanged = saved;
    secondArgumentChanged[0].argument2 = "x";
    std::vector<PipelineStep> reordered = {saved[1], saved[0]};
    std::vector<PipelineStep> retyped = saved;
    retyped[0].transform = TransformID::lower;
    std::vector<PipelineStep> newID = saved;
    newID[0].id = id(3);

    struct Case {
        const char* what;
        std::optional<UUID> recipeID;
        std::vector<PipelineStep> steps;
        bool edited;
        QString title;
        bool save;
        bool saveAs;
    };
    // Saving needs steps as well as a change: with all steps removed the recipe counts as edited,
    // yet neither button is enabled. Save As asks for steps alone, so it is open even for an
    // unchanged recipe. An id that matches no recipe, such as id(8), behaves like no selection:
    // the title falls back to Unsaved Pipeline and the steps count as edited.
    const Case cases[] = {
        {"loaded, unchanged", id(7), saved, false, QStringLiteral("Ids"), false, true},
        {"an argument changed", id(7), argumentChanged, true, QStringLiteral("Ids"), true, true},
        {"the second argument changed", id(7), secondArgumentChanged, true, QStringLiteral("Ids"), true, true},
        {"reordered", id(7), reordered, true, QStringLiteral("Ids"), true, true},
        {"another transform", id(7), retyped, true, QStringLiteral("Ids"), true, true},
        {"a step's id differs", id(7), newID, true, QStringLiteral("Ids"), true, true},
        {"all steps removed", id(7), {}, true, QStringLiteral("Ids"), false, false},
        {"new empty pipeline", std::nullopt, {}, false, QStringLiteral("Unsaved Pipeline"), false, false},
        {"unsaved with steps", std::nullopt, saved, true, QStringLiteral("Unsaved Pipeline"), true, true},
        {"the recipe was deleted", id(8), saved, true, QStringLiteral("Unsaved Pipeline"), true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // This is null when nothing matches, and the functions below have to accept that.
        const Recipe* selected = Text::selectedRecipe(recipes, c.recipeID);
        EXPECT_EQ(Text::isEdited(selected, c.steps), c.edited);
        EXPECT_EQ(Text::recipeMenuTitle(selected), c.title);
        EXPECT_EQ(Text::saveEnabled(c.steps, selected), c.save);
        EXPECT_EQ(Text::saveAsEnabled(c.steps), c.saveAs);
    }
}

TEST(PipelineText, SelectedRecipeIsTheFirstWithTheID) {
    // Two recipes share an id on purpose. Comparing addresses tells B from B again and also
    // requires a pointer into the list itself, which holds just as long as the vector is not
    // changed.
    const std::vector<Recipe> recipes = {recipe(1, "A", {}), recipe(2, "B", {}), recipe(2, "B again", {})};
    EXPECT_EQ(Text::selectedRecipe(recipes, id(2)), &recipes[1]);
    EXPECT_EQ(Text::selectedRecipe(recipes, std::nullopt), nullptr);
    EXPECT_EQ(Text::selectedRecipe(recipes, id(5)), nullptr);
}

TEST(PipelineText, NamesProposedTrimmedAndMadeUnique) {
    const std::vector<Recipe> recipes = {recipe(1, "My Recipe", {}), recipe(2, "My Recipe 2", {}),
                                         recipe(3, "Tidy", {}), recipe(4, "Tidy copy", {})};
    struct Case {
        QString typed;
        QString stored;
    };
    // The suffix counts up until the name is free: My Recipe and My Recipe 2 are taken, so 3 is
    // next. A number already in the typed name is not read as a counter, hence My Recipe 2 becomes
    // My Recipe 2 2.
    const Case cases[] = {
        {QStringLiteral("My Recipe"), QStringLiteral("My Recipe 3")},
        {QStringLiteral("my recipe"), QStringLiteral("my recipe")},  // letter case counts
        {QStringLiteral("Tidy copy"), QStringLiteral("Tidy copy 2")},
        {QStringLiteral("New"), QStringLiteral("New")},
        {QStringLiteral("My Recipe 2"), QStringLiteral("My Recipe 2 2")},
    };
    for (const Case& c : cases) EXPECT_EQ(Text::uniqueName(c.typed, recipes), c.stored) << c.typed.toStdString();

    EXPECT_EQ(Text::trimmedName(QStringLiteral(" \t Name \t ")), QStringLiteral("Name"));
    // A null and an empty QString compare equal, so either would pass here.
    EXPECT_EQ(Text::trimmedName(QStringLiteral("   ")), QString());
    EXPECT_EQ(Text::trimmedName(QStringLiteral("a b")), QStringLiteral("a b"));
    // Only spaces and tabs: a line break is the user's.
    EXPECT_EQ(Text::trimmedName(QStringLiteral("\nx\n")), QStringLiteral("\nx\n"));

    // The proposal is made without looking at the list: Tidy copy is offered although a recipe
    // already has that name. It takes uniqueName to turn it into Tidy copy 2.
    EXPECT_EQ(Text::saveAsProposal(&recipes[2]), QStringLiteral("Tidy copy"));
    EXPECT_EQ(Text::saveAsProposal(nullptr), QStringLiteral("My Recipe"));
    EXPECT_EQ(Text::deleteHelp(QStringLiteral("Tidy")), QStringLiteral("Delete recipe “Tidy”"));
}

TEST(PipelineText, RecipeLinks) {
    struct Case {
        std::string name;
        QString link;
    };
    // A percent sign has to become %25, or it would read as the start of an escape, and a question
    // mark %3F, or it would begin the query. A slash stays as it is, so a/b spans two path
    // segments.
    const Case cases[] = {
        {"Tidy", QStringLiteral("tinkerdesk://recipe/Tidy")},
        {"My Recipe", QStringLiteral("tinkerdesk://recipe/My%20Recipe")},
        {"a/b", QStringLiteral("tinkerdesk://recipe/a/b")},
        {"50% off?", QStringLiteral("tinkerdesk://recipe/50%25%20off%3F")},
    };
    for (const Case& c : cases) EXPECT_EQ(Text::recipeLink(recipe(1, c.name, {})), c.link) << c.name;
}

TEST(PipelineText, OutputErrorNamesTheFailedStepFromOne) {
    const PipelineRun ok({StepOutcome{"a", std::nullopt, 1}}, "a");
    EXPECT_EQ(Text::outputError(ok), std::nullopt);
    // The last argument is the index of the failed step counted from zero, so 1 is shown as Step
    // 2. Without it, as in the run before, there is no error.
    const PipelineRun failed({StepOutcome{"a", std::nullopt, 1}, StepOutcome{"", "Invalid JSON", 2}}, "a", 1);
    EXPECT_EQ(Text::outputError(failed), QStringLiteral("Step 2: Invalid JSON"));
    // A failed step without a text still counts as failed: the prefix is shown with nothing after
    // it, and 0 must not be taken for no failure.
    const PipelineRun silent({StepOutcome{"", std::nullopt, 0}}, "", 0);
    EXPECT_EQ(Text::outputError(silent), QStringLiteral("Step 1: "));
}

TEST(PipelineText, CardLabelsAndPreviews) {
    struct Case {
        const char* what;
        StepOutcome outcome;
        QString label;
        QString preview;
    };
    const std::string long400(400, 'x');
    // A family emoji is one character of 25 bytes: 300 of them stay whole.
    const std::string family = "\U0001F468\u200D\U0001F469\u200D\U0001F467";
    std::string families;
    // 301 is one more than the limit, so exactly one family has to go. A cut by bytes or UTF-16
    // units would end far earlier or in the middle of one.
    for (int i = 0; i < 301; ++i) families += family;
    std::string first300;
    for (int i = 0; i < 300; ++i) first300 += family;
    // Times are rounded to one decimal, 0.04 to 0.0 and 12.36 to 12.4, and a failed step shows
    // none. The preview is the error if there is one, (empty) for an empty output, and otherwise
    // the first three lines and at most 300 characters. The last row shows that CR LF is one line
    // break and is kept as it was.
    const Case cases[] = {
        {"fast", {"out", std::nullopt, 0.04}, QStringLiteral("✓ 0.0 ms"), QStringLiteral("out")},
        {"rounded", {"out", std::nullopt, 12.36}, QStringLiteral("✓ 12.4 ms"), QStringLiteral("out")},
        {"empty output", {"", std::nullopt, 1}, QStringLiteral("✓ 1.0 ms"), QStringLiteral("(empty)")},
        {"failed", {"", "Invalid Base64", 0.5}, QStringLiteral("✗ failed"), QStringLiteral("Invalid Base64")},
        {"long", {long400, std::nullopt, 2}, QStringLiteral("✓ 2.0 ms"), QString(300, QLatin1Char('x'))},
        {"graphemes", {families, std::nullopt, 2}, QStringLiteral("✓ 2.0 ms"), QString::fromStdString(first300)},
        {"four lines", {"1\n2\n3\n4", std::nullopt, 2}, QStringLiteral("✓ 2.0 ms"), QStringLiteral("1\n2\n3")},
        {"CR LF lines", {"1\r\n2\r\n3\r\n4", std::nullopt, 2}, QStringLiteral("✓ 2.0 ms"),
         QStringLiteral("1\r\n2\r\n3")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Text::outcomeText(c.outcome), c.label);
        EXPECT_EQ(Text::preview(c.outcome), c.preview);
    }
    // A new step brings the default argument of its transform, which is why the name below ends in
    // the pattern after the dot. UPPERCASE has no argument and so no dot. The index passed in
    // counts from zero and the spoken number from one.
    const PipelineStep extract = Text::newStep(TransformID::regexExtract, id(1));
    EXPECT_EQ(Text::cardAccessibleName(0, extract), QStringLiteral("Step 1: Regex Extract Matches · \\b\\d+\\b"));
    EXPECT_EQ(Text::cardAccessibleName(2, step(2, TransformID::upper)), QStringLiteral("Step 3: UPPERCASE"));
    EXPECT_EQ(Text::removeAccessibleName(0), QStringLiteral("Remove step 1"));
}

TEST(PipelineText, ArgumentFieldsByTransform) {
    struct Case {
        TransformID transform;
        std::optional<QString> first;
        std::string defaultArgument;
        std::optional<QString> second;
    };
    // An absent placeholder means that the transform takes no such argument, as with upper. An
    // empty default is something else: replaceText has both fields, and they start out empty.
    const Case cases[] = {
        {TransformID::jsonPath, QStringLiteral("Expression"), "$..id", std::nullopt},
        {TransformID::regexReplace, QStringLiteral("Pattern"), R"((\w+)@(\w+))", QStringLiteral("Template ($1)")},
        {TransformID::replaceText, QStringLiteral("Find"), "", QStringLiteral("Replace with")},
        {TransformID::regexList, QStringLiteral("Pattern"), R"((\w+)=(\w+))", QStringLiteral("Template ($0)")},
        {TransformID::jq, QStringLiteral("Filter"), ".[]", QStringLiteral("Options (-r, -c, -S)")},
        {TransformID::script, QStringLiteral("Script name"), "", std::nullopt},
        {TransformID::upper, std::nullopt, "", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(rawValue(c.transform)));
        EXPECT_EQ(Text::argumentPlaceholder(c.transform), c.first);
        EXPECT_EQ(Text::argument2Placeholder(c.transform), c.second);
        const PipelineStep added = Text::newStep(c.transform, id(4));
        EXPECT_EQ(added.argument, c.defaultArgument);
        EXPECT_EQ(added.argument2, "");
    }
}

TEST(PipelineText, StepEdits) {
    const std::vector<PipelineStep> three = {step(1, TransformID::upper), step(2, TransformID::lower),
                                             step(3, TransformID::sortLines)};
    // Reduces a list to its ids, so that order and membership can be compared without the other
    // fields.
    const auto ids = [](const std::vector<PipelineStep>& steps) {
        std::vector<UUID> out;
        for (const PipelineStep& s : steps) out.push_back(s.id);
        return out;
    };
    struct Case {
        std::size_t index;
        int offset;
        std::vector<UUID> order;
    };
    // A move past either end leaves the order as it was, as does an index beyond the list: 5 with
    // three steps must not be used for access.
    const Case cases[] = {
        {1, -1, {id(2), id(1), id(3)}}, {1, 1, {id(1), id(3), id(2)}}, {0, -1, {id(1), id(2), id(3)}},
        {2, 1, {id(1), id(2), id(3)}},  {5, -1, {id(1), id(2), id(3)}},
    };
    for (const Case& c : cases) EXPECT_EQ(ids(Text::moved(three, c.index, c.offset)), c.order) << c.index << c.offset;
    EXPECT_EQ(ids(Text::removed(three, id(2))), (std::vector<UUID>{id(1), id(3)}));
    // Removing an id that no step has gives the list back unchanged.
    EXPECT_EQ(ids(Text::removed(three, id(9))), ids(three));

    // Choosing a transform, the same one included, resets both arguments.
    const PipelineStep jq = step(5, TransformID::jq, ".a", "-r");
    const PipelineStep again = Text::replacingTransform(jq, TransformID::jq);
    // Replacing the transform keeps the id, so the card is still the same step; the two arguments
    // fall back to the defaults, here .[] and nothing.
    EXPECT_EQ(again.id, jq.id);
    EXPECT_EQ(again.argument, ".[]");
    EXPECT_EQ(again.argument2, "");
}

TEST(PipelineState, InputsKeyTheRun) {
    PipelineState state;
    // Taken before any setter is called, so these are the inputs a new state starts with.
    const PipelineState::Inputs first = state.inputs();
    // The first example over the sample: its ids are 7 and 9.
    EXPECT_EQ(first.steps, Recipe::examples().front().steps);
    EXPECT_EQ(state.recipeID(), Recipe::examples().front().id);
    const auto run = PipelineRunWork::run(first, {}, std::chrono::system_clock::now(), CancellationToken::never());
    EXPECT_EQ(run->output, QStringLiteral("[\n  7,\n  9\n]"));

    // Setting equal values announces nothing; an argument alone is a change.
    int changes = 0;
    // Connected after the first inputs were taken, so the counter sees just the setters that
    // follow.
    QObject::connect(&state, &PipelineState::changed, [&] { ++changes; });
    state.setInput(first.input);
    state.setSteps(first.steps);
    EXPECT_EQ(changes, 0);
    std::vector<PipelineStep> steps = first.steps;
    // Needs a first example of at least three steps; the index is not checked here.
    steps[2].argument = "$..name";
    state.setSteps(steps);
    EXPECT_EQ(changes, 1);
    // Inputs are compared by value, so a changed argument is enough to tell the new inputs from
    // those of the earlier run.
    EXPECT_FALSE(state.inputs() == first);
}

TEST(PipelineRunWork, ACancelledRunStopsBeforeItsNextStep) {
    CancellationToken token;
    int scriptsRun = 0;
    // The first step cancels the run, as a newer keystroke would.
    const ScriptStepRunner scripts = [&](std::string_view, std::string_view input) -> Expected<std::string, std::string> {
        // The runner and the run hold the same token. Cancelling from inside the first step makes
        // the moment exact: the step still returns its text, and the run has to notice before it
        // starts the second.
        ++scriptsRun;
        token.cancel();
        return std::string(input);
    };
    const PipelineState::Inputs inputs{QStringLiteral("abc"),
                                       {step(1, TransformID::script, "first"), step(2, TransformID::script, "second"),
                                        step(3, TransformID::upper)}};
    const auto shown = PipelineRunWork::run(inputs, scripts, std::chrono::system_clock::now(), token);
    EXPECT_TRUE(shown->run.cancelled);
    // The finished step keeps its outcome, while the second and third leave none. The counter
    // confirms that the second script was really not started.
    EXPECT_EQ(shown->run.steps.size(), 1u);
    EXPECT_EQ(scriptsRun, 1);

    // The step runner of the screen starts no script once its run is cancelled.
    CancellationToken cancelled;
    // The token is cancelled before the runner is made, so the call below has to come back with an
    // error in place of a text.
    cancelled.cancel();
    const ScriptStepRunner guarded = PipelineRunWork::scriptRunner("/nonexistent-folder", cancelled);
    EXPECT_FALSE(guarded("x", "y").has_value());
}

TEST(PipelineRunWork, FailuresAndTheDisplay) {
    const CancellationToken& never = CancellationToken::never();
    const auto now = std::chrono::system_clock::now();
    // The second of three steps fails: no output, two outcomes, the error for the pane.
    const PipelineState::Inputs failing{QStringLiteral("not base64!"),
                                        {step(1, TransformID::upper), step(2, TransformID::base64Decode),
                                         step(3, TransformID::lower)}};
    // UPPER turns the input into NOT BASE64!, which the second step cannot decode because of the
    // space and the exclamation mark.
    const auto failed = PipelineRunWork::run(failing, {}, now, never);
    // The index counts from zero, so 1 is the second step. Two outcomes and not three show that
    // the run ended there.
    EXPECT_EQ(failed->run.failedStep, 1);
    EXPECT_EQ(failed->run.steps.size(), 2u);
    EXPECT_TRUE(failed->output.isEmpty());
    ASSERT_EQ(failed->previews.size(), 2u);
    // The step before the failure keeps its preview, so a user can see what the failing step was
    // given.
    EXPECT_EQ(failed->previews[0], QStringLiteral("NOT BASE64!"));
    EXPECT_TRUE(Text::outputError(failed->run)->startsWith(QStringLiteral("Step 2: ")));

    // An input over the limit fails its first step with the size message.
    const PipelineState::Inputs large{QString(2'000'001, QLatin1Char('a')), {step(1, TransformID::upper)}};
    const auto refused = PipelineRunWork::run(large, {}, now, never);
    EXPECT_EQ(refused->run.failedStep, 0);
    // The wording of the message is left open; what matters is that the card has something to
    // show.
    EXPECT_FALSE(refused->previews[0].isEmpty());

    // Without steps the input is the output.
    const auto passed = PipelineRunWork::passThrough(QStringLiteral("é"));
    EXPECT_EQ(passed->output, QStringLiteral("é"));
    // One character, yet two bytes in UTF-8, so the size counts bytes and not characters.
    EXPECT_EQ(passed->outputBytes, 2u);
    EXPECT_TRUE(passed->run.steps.empty());
    EXPECT_EQ(passed->run.failedStep, std::nullopt);
}

}  // namespace
}  // namespace tinkerdesk

namespace tinkerdesk {
namespace {

// The helper processes this test process has running now.
int ownScriptHelpers() {
    int count = 0;
    // The helpers are recognised as children of this process, so those of a test run in parallel
    // do not count.
    const QString self = QString::number(QCoreApplication::applicationPid());
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile stat(QStringLiteral("/proc/") + entry + QStringLiteral("/stat"));
        // Many entries of /proc are no processes, and a process may end between the listing and
        // this line; both are passed over.
        if (!stat.open(QIODevice::ReadOnly)) continue;
        const QString line = QString::fromUtf8(stat.readAll());
        // pid (comm) state ppid …; the name is cut to 15 characters.
        const qsizetype close = line.lastIndexOf(QLatin1Char(')'));
        // tinkerdesk-scri is exactly 15 characters long, the cut form of the helper's name;
        // comparing with a longer one would never match.
        if (close < 0 || !line.contains(QStringLiteral("(tinkerdesk-scri"))) continue;
        // Skipping the bracket and the space puts the state first and the parent second. For 812
        // (tinkerdesk-scri) S 640 the list starts with S and 640, so the entry counts if this
        // process is 640.
        const QStringList rest = line.mid(close + 2).split(QLatin1Char(' '));
        if (rest.size() > 1 && rest[1] == self) ++count;
    }
    return count;
}

TEST(PipelineRunWork, ASupersededScriptStepStopsItsHelper) {
    // Script steps run in a separate program, so without it there would be no process to count.
    if (!std::filesystem::exists(ScriptEngine::hostProgram())) GTEST_SKIP() << "the script helper is not built";
    QTemporaryDir folder;
    {
        // The block closes the file, and so writes it out, before the run reads the folder. The
        // step refers to the script as Loop, the name given in its first line. main never returns,
        // so the script cannot end by itself.
        QFile script(folder.filePath(QStringLiteral("loop.js")));
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write("// @name Loop\nfunction main(input) { for (;;) {} }\n");
    }
    CancellationToken token;
    const PipelineState::Inputs inputs{QStringLiteral("x"), {PipelineStep(UUID::random(), TransformID::script,
                                                                           std::string("Loop"))}};
    const std::filesystem::path path = folder.path().toStdString();
    // The run blocks its thread, so it gets one of its own while this one polls and cancels. It
    // refers to inputs, path and token, which are declared before the future and so outlive it.
    // The future's destructor waits for the thread, which also covers a timed-out check that
    // leaves the test early.
    auto running = std::async(std::launch::async, [&] {
        return PipelineRunWork::run(inputs, PipelineRunWork::scriptRunner(path, token), std::chrono::system_clock::now(),
                                    token);
    });
    // The engine keeps one spare helper started beside the one running.
    QTRY_COMPARE_WITH_TIMEOUT(ownScriptHelpers(), 2, 5000);
    // A newer keystroke: the running helper goes at once, not at the end of
    // its 2 s; only the spare stays.
    token.cancel();
    // Polled again and again, as the process takes a moment to disappear after the cancellation.
    QTRY_COMPARE_WITH_TIMEOUT(ownScriptHelpers(), 1, 2500);
    // Waits for the run to return, so its result is complete before it is read.
    const auto shown = running.get();
    // Unlike a run cancelled between two steps, this one was stopped inside a step, and that step
    // leaves an outcome with the engine's text for cancellation as its error.
    ASSERT_EQ(shown->run.steps.size(), 1u);
    EXPECT_EQ(shown->run.steps[0].error, ScriptEngine::cancelledText);
}

}  // namespace
}  // namespace tinkerdesk
