// The compare and patch screen over its state: the status words of both
// modes (counts, the identical-documents text, positional and merge-patch
// notes, located errors, the blank-side rule), the panes' titles and marks
// by mode, the output by form, the router's case, and snapshots in light
// and dark.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QTest>

#include <memory>

#include "../ScreenSnapshotSupport.h"
#include "../../EventLoopWaits.h"
#include "../ModelEnvironment.h"
#include "Tinkerdesk/Core/ModelStates.h"
#include "Tinkerdesk/JSONPack/JSONPatchState.h"
#include "Tinkerdesk/Chrome/CopyButton.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/Panes/ToolPanes.h"
#include "Tinkerdesk/Chrome/ValueViews.h"
#include "Tinkerdesk/Editor/EditorTextView.h"
#include "Tinkerdesk/JSONPack/JSONPatchToolView.h"
#include "Tinkerdesk/LiveCompute/LiveCompute.h"
#include "Tinkerdesk/Shell/ToolRouter.h"

namespace tinkerdesk {
namespace {

using Mode = JSONPatchState::Mode;

// A fixed locale, so that counts such as "1,234 changes" come out the same on any machine.
const QLocale english(QLocale::English, QLocale::UnitedStates);

// A state whose output is the engine's answer for its inputs, without a screen.
struct Computed {
    JSONPatchState state;

    // The second text goes to the patch in Apply mode and to the changed document in Compare; the
    // one not used stays empty. Mode, format and texts have to be set before the last line,
    // because inputs() takes a snapshot of them.
    Computed(Mode mode, const char* left, const char* second, JSONPatchOutput format = JSONPatchOutput::changes) {
        state.setMode(mode);
        state.setFormat(format);
        state.setLeft(QString::fromUtf8(left));
        if (mode == Mode::apply) state.setPatch(QString::fromUtf8(second));
        else state.setRight(QString::fromUtf8(second));
        state.setOutput(JSONPatchState::compute(state.inputs()));
    }
    // The words are derived from the state at the time of the call, so a test may change the state
    // and ask again.
    StatusLineValues status() const { return JSONPatchText::statusValues(state, english); }
};

// Reads the words as UTF-8, so that the dash in the expected texts arrives as one character, and
// wraps them for the table cells that may also be std::nullopt.
std::optional<QString> text(const char* words) { return QString::fromUtf8(words); }

TEST(JSONPatchText, CompareStatusWords) {
    // The notes depend on the form as well as on the data. Array changes get the positional note
    // in the change list and in the JSON Patch but not in the merge patch, which replaces an array
    // as a whole. The null note belongs to the merge patch, where null means removing the key.
    const struct {
        const char* left;
        const char* right;
        JSONPatchOutput format;
        std::optional<QString> ok;
        std::optional<QString> trailing;
    } cases[] = {
        {"", "", JSONPatchOutput::changes, std::nullopt, std::nullopt},
        // A blank side is skipped without an error: nothing was compared.
        {"  \n", "{}", JSONPatchOutput::changes, std::nullopt, std::nullopt},
        {"{}", "\r\n\t ", JSONPatchOutput::jsonPatch, std::nullopt, std::nullopt},
        {R"({"a": 1.0, "b": [1]})", R"({"b":[1],"a":1})", JSONPatchOutput::changes,
         text("Same JSON \u2014 key order, whitespace and number formatting ignored"), std::nullopt},
        {R"({"a": 1})", R"({"a": 2})", JSONPatchOutput::changes, text("1 change"), std::nullopt},
        {R"({"a": 1, "b": 1})", R"({"a": 2, "b": 2})", JSONPatchOutput::changes, text("2 changes"), std::nullopt},
        {R"([1, 2])", R"([1, 3])", JSONPatchOutput::changes, text("1 change"), text("Array indices are positional")},
        {R"([1, 2])", R"([1, 3])", JSONPatchOutput::jsonPatch, text("1 change"), text("Array indices are positional")},
        {R"({"a": [1, 2]})", R"({"a": [1, 3]})", JSONPatchOutput::mergePatch, text("1 change"), std::nullopt},
        {R"({"a": 1})", R"({"a": null})", JSONPatchOutput::mergePatch, text("1 change"),
         text("Merge patches can't set a value to null")},
    };
    for (const auto& c : cases) {
        const Computed computed(Mode::compare, c.left, c.right, c.format);
        const StatusLineValues status = computed.status();
        EXPECT_EQ(status.ok, c.ok) << c.left << " | " << c.right;
        EXPECT_EQ(status.errorText, std::nullopt) << c.left << " | " << c.right;
        EXPECT_EQ(status.trailing, c.trailing) << c.left << " | " << c.right;
        // In this table the rows without success words are the ones with a blank side, and those
        // must leave the output pane empty too.
        if (!c.ok) {
            EXPECT_TRUE(JSONPatchText::outputText(computed.state).isEmpty()) << c.left << " | " << c.right;
        }
    }
}

TEST(JSONPatchText, CountsAreGroupedTheLocalesWay) {
    QString left = QStringLiteral("[");
    QString right = QStringLiteral("[");
    // The left array holds 0 to 1233 and the right one 0.5 to 1233.5. Elements are compared index
    // by index, so each of the 1234 positions counts as one change, enough to need a group
    // separator.
    for (int k = 0; k < 1234; ++k) {
        left += (k ? QStringLiteral(",") : QString()) + QString::number(k);
        right += (k ? QStringLiteral(",") : QString()) + QString::number(k) + QStringLiteral(".5");
    }
    JSONPatchState state;
    state.setLeft(left + QLatin1Char(']'));
    state.setRight(right + QLatin1Char(']'));
    state.setOutput(JSONPatchState::compute(state.inputs()));
    EXPECT_EQ(JSONPatchText::okText(state, english), QStringLiteral("1,234 changes"));
}

TEST(JSONPatchText, IdenticalDocumentsShowNoChangeList) {
    // 1 and 1.0 are the same number, so the documents are equal. The change list then has no text,
    // whereas a JSON Patch without operations is still a document and is shown as [].
    const Computed changes(Mode::compare, R"({"a": 1})", R"({"a": 1.0})");
    EXPECT_TRUE(JSONPatchText::outputText(changes.state).isEmpty());
    const Computed patch(Mode::compare, R"({"a": 1})", R"({"a": 1.0})", JSONPatchOutput::jsonPatch);
    EXPECT_EQ(JSONPatchText::outputText(patch.state).trimmed(), QStringLiteral("[]"));
}

TEST(JSONPatchText, ApplyStatusWords) {
    // An array as the patch is read as a JSON Patch and its operations are counted; an object is
    // read as a merge patch, which has none to count. In errorStart, an empty string means no
    // error is expected, and "?" means some error whose wording isn't checked.
    const struct {
        const char* document;
        const char* patch;
        std::optional<QString> ok;
        const char* errorStart;
    } cases[] = {
        {R"({"a": 1})", R"([{"op": "replace", "path": "/a", "value": 2}])", text("Applied 1 operation (JSON Patch)"), ""},
        {R"({"a": 1})",
         R"([{"op": "add", "path": "/b", "value": 2}, {"op": "remove", "path": "/a"}, {"op": "add", "path": "/c", "value": 3}])",
         text("Applied 3 operations (JSON Patch)"), ""},
        {R"({"a": 1})", R"({"a": null, "b": 2})", text("Applied Merge Patch"), ""},
        {"{\"a\": 1,,}", R"([{"op": "remove", "path": "/a"}])", std::nullopt, "Document \u2014 Ln 1, Col "},
        {R"({"a": 1})", "[{\"op\": }", std::nullopt, "Patch \u2014 Ln 1, Col "},
        {R"({"a": 1})", R"([{"op": "remove", "path": "/zzz"}])", std::nullopt, "?"},
        {"", "", std::nullopt, ""},
    };
    for (const auto& c : cases) {
        const Computed computed(Mode::apply, c.document, c.patch);
        const StatusLineValues status = computed.status();
        EXPECT_EQ(status.ok, c.ok) << c.document << " | " << c.patch;
        EXPECT_EQ(status.trailing, std::nullopt);
        const std::string start = c.errorStart;
        if (start.empty()) {
            EXPECT_EQ(status.errorText, std::nullopt) << c.document << " | " << c.patch;
        } else {
            ASSERT_TRUE(status.errorText) << c.document << " | " << c.patch;
            // The removal of a path the document lacks has to fail, but its message has no line
            // and column prefix to compare, so its presence is enough.
            if (start != "?") {
                EXPECT_TRUE(status.errorText->startsWith(QString::fromStdString(start))) << status.errorText->toStdString();
            }
            // A failed patch must not leave a partial or earlier result in the output.
            EXPECT_TRUE(JSONPatchText::outputText(computed.state).isEmpty());
        }
    }
}

TEST(JSONPatchText, CompareErrorsNameTheirSide) {
    const Computed left(Mode::compare, "{\n  \"a\": }", "{}");
    ASSERT_TRUE(left.status().errorText);
    EXPECT_TRUE(left.status().errorText->startsWith(QStringLiteral("Original \u2014 Ln 2, Col ")));
    EXPECT_EQ(left.status().ok, std::nullopt);
    EXPECT_EQ(JSONPatchText::firstError(left.state)->line, 2);
    // The array breaks off after the comma. The left document is fine, so the message must name
    // the changed side and the error must belong to the second pane.
    const Computed right(Mode::compare, "{}", "[1,");
    EXPECT_TRUE(right.status().errorText->startsWith(QStringLiteral("Changed \u2014 Ln 1, Col ")));
    EXPECT_TRUE(JSONPatchText::secondError(right.state));
}

TEST(JSONPatchText, TitlesLabelsAndLanguagesByMode) {
    EXPECT_EQ(JSONPatchText::firstTitle(Mode::compare), QStringLiteral("Original"));
    EXPECT_EQ(JSONPatchText::firstTitle(Mode::apply), QStringLiteral("Document"));
    EXPECT_EQ(JSONPatchText::secondTitle(Mode::compare), QStringLiteral("Changed"));
    EXPECT_EQ(JSONPatchText::secondTitle(Mode::apply), QStringLiteral("Patch"));
    EXPECT_EQ(JSONPatchText::firstAccessibleLabel(Mode::apply), QStringLiteral("Document JSON"));
    EXPECT_EQ(JSONPatchText::secondAccessibleLabel(Mode::compare), QStringLiteral("Changed JSON"));
    EXPECT_EQ(JSONPatchText::secondAccessibleLabel(Mode::apply), QStringLiteral("JSON Patch or Merge Patch"));
    // The output form matters just in Compare: "changes" means a plain text list there, but in
    // Apply the same setting gives a result shown as JSON.
    const struct {
        Mode mode;
        JSONPatchOutput format;
        const char* title;
        SyntaxLanguage language;
    } outputs[] = {
        {Mode::apply, JSONPatchOutput::changes, "Result", SyntaxLanguage::json},
        {Mode::compare, JSONPatchOutput::changes, "Changes", SyntaxLanguage::plain},
        {Mode::compare, JSONPatchOutput::jsonPatch, "JSON Patch", SyntaxLanguage::json},
        {Mode::compare, JSONPatchOutput::mergePatch, "Merge Patch", SyntaxLanguage::json},
    };
    for (const auto& o : outputs) {
        EXPECT_EQ(JSONPatchText::outputTitle(o.mode, o.format), QString::fromUtf8(o.title));
        EXPECT_EQ(JSONPatchText::outputLanguage(o.mode, o.format), o.language) << o.title;
    }
    // The raw value is the wording "Apply Patch" and not the enumerator's name, so code that
    // stores or looks up modes by it depends on this exact text.
    EXPECT_EQ(JSONPatchState::rawValue(Mode::apply), QStringLiteral("Apply Patch"));
}

TEST(JSONPatchState, InputsComputeAndSize) {
    JSONPatchState state;
    EXPECT_EQ(state.output(), JSONPatchToolOutput::empty());
    state.setLeft(QStringLiteral("{\"\u00e9\": 1}"));
    state.setRight(QStringLiteral("{}"));
    state.setPatch(QStringLiteral("[]  "));
    // The size is the first text plus the second text of the current mode, in UTF-8 bytes. {"é":
    // 1} has 8 characters, but é takes two bytes, which makes 9; {} adds 2 here, and the patch
    // with its two spaces adds 4 in Apply.
    EXPECT_EQ(state.inputSize(), 9u + 2u);
    state.setMode(Mode::apply);
    EXPECT_EQ(state.inputSize(), 9u + 4u);
    // Every text is part of the snapshot in both modes.
    const JSONPatchState::Inputs before = state.inputs();
    state.setRight(QStringLiteral("{\"b\": 2}"));
    // The mode is Apply, so the changed document plays no part in the result, yet editing it still
    // makes the snapshots differ.
    EXPECT_NE(state.inputs(), before);
    const JSONPatchToolOutput output = JSONPatchState::compute(state.inputs());
    // The outcome of the mode that didn't run stays empty. The patch is an empty array, which is
    // enough to recognise it as a JSON Patch.
    EXPECT_EQ(output.compare, JSONCompareOutcome::empty());
    EXPECT_EQ(output.apply.kind, JSONApplyOutcome::PatchKind::jsonPatch);
    // A text past the live threshold waits whatever its characters: its unit
    // count stands for its size, and a pasted document is not walked for it.
    const QString accents(qsizetype(liveComputeWaitThreshold) + 1, QChar(0x00E9));
    state.setPatch(accents);
    // Each é would count as two bytes in UTF-8; the expected sum adds one per character, which
    // shows that the long text was not measured byte by byte. The short document still contributes
    // its exact 9.
    EXPECT_EQ(state.inputSize(), 9u + liveComputeWaitThreshold + 1);
}

// ---------------------------------------------------------------------------
// The screen

struct ScreenFixture {
    // Declared before the screen, because the screen is built on a reference to this state and
    // must not outlive it.
    JSONPatchState state;
    std::unique_ptr<JSONPatchToolView> screen = std::make_unique<JSONPatchToolView>(state);

    // Sets the locale on the screen itself, so that the counts in its status line are formatted as
    // the tests expect.
    ScreenFixture() { screen->setLocale(english); }
    // The screen goes first, so that it starts no more work; waiting for the shared pool
    // afterwards keeps a running computation from reaching into the next test.
    ~ScreenFixture() {
        screen.reset();
        LiveComputePool::shared().waitForDone();
    }
    // Keeps the event loop running until the state's output equals a direct computation of its
    // current inputs and no task is pending. The equality alone isn't enough: an edit that leaves
    // the answer unchanged would satisfy it while its task is still waiting. Call it after an edit
    // and before reading computed results.
    void settle() { QTRY_VERIFY(state.output() == JSONPatchState::compute(state.inputs()) && !screen->liveCompute()->task().isPending()); }
    // Returns what the status line displays, not what the state would give, so these tests also
    // cover the path from the state to the widget.
    StatusLineValues status() const { return screen->statusLine()->values(); }
};

TEST(JSONPatchToolView, ComparesAsTheUserTypes) {
    ScreenFixture f;
    f.settle();
    // With blank texts the computation settles on an empty output, and the status line must show
    // no words at all.
    EXPECT_EQ(f.status(), StatusLineValues{});
    EXPECT_EQ(f.screen->firstPane()->title(), QStringLiteral("Original"));
    EXPECT_EQ(f.screen->secondPane()->title(), QStringLiteral("Changed"));
    EXPECT_EQ(f.screen->outputPane()->title(), QStringLiteral("Changes"));
    EXPECT_TRUE(f.screen->outputPane()->copyButton()->hasShortcut());
    EXPECT_FALSE(f.screen->formatPicker()->isHidden());

    // These edits go through the state and not through the editors, so the screen has to notice
    // the state's changes by itself. One array element and one new key make the 2 changes.
    f.state.setLeft(QStringLiteral("{\"a\": [1, 2]}"));
    f.state.setRight(QStringLiteral("{\"a\": [1, 3], \"b\": true}"));
    f.settle();
    EXPECT_EQ(f.status().ok, QStringLiteral("2 changes"));
    EXPECT_EQ(f.status().trailing, QStringLiteral("Array indices are positional"));
    EXPECT_FALSE(f.screen->outputPane()->text().isEmpty());

    f.screen->formatPicker()->setCurrentIndex(2);
    // Qt emits activated when a user picks an entry, not when setCurrentIndex is called, so the
    // test sends the signal itself. Without it the state's format would stay as it was.
    emit f.screen->formatPicker()->activated(2);
    f.settle();
    EXPECT_EQ(f.state.format(), JSONPatchOutput::mergePatch);
    EXPECT_EQ(f.screen->outputPane()->title(), QStringLiteral("Merge Patch"));
    // The array still differs, but the positional note doesn't apply to a merge patch and has to
    // disappear with the change of form.
    EXPECT_EQ(f.status().trailing, std::nullopt);

    // The text ends before the value, as it would halfway through typing. The error must mark the
    // second pane alone, and the earlier result must be cleared instead of staying beside the
    // error.
    f.state.setRight(QStringLiteral("{\"a\": "));
    f.settle();
    ASSERT_TRUE(f.screen->secondPane()->error());
    EXPECT_EQ(f.screen->firstPane()->error(), std::nullopt);
    EXPECT_TRUE(f.status().errorText->startsWith(QStringLiteral("Changed \u2014 Ln 1, Col ")));
    EXPECT_TRUE(f.screen->outputPane()->text().isEmpty());
}

TEST(JSONPatchToolView, ModesKeepTheirOwnSecondText) {
    ScreenFixture f;
    f.state.setLeft(QStringLiteral("{\"a\": 1}"));
    f.state.setRight(QStringLiteral("{\"a\": 2}"));
    f.settle();
    // The checks that follow come without a settle: titles, accessible name and the hidden format
    // picker have to change together with the mode, not with the next result.
    f.state.setMode(Mode::apply);
    EXPECT_EQ(f.state.mode(), Mode::apply);
    EXPECT_EQ(f.screen->firstPane()->title(), QStringLiteral("Document"));
    EXPECT_EQ(f.screen->secondPane()->title(), QStringLiteral("Patch"));
    EXPECT_EQ(f.screen->secondPane()->name(), QStringLiteral("JSON Patch or Merge Patch"));
    EXPECT_TRUE(f.screen->formatPicker()->isHidden());
    EXPECT_EQ(f.screen->outputPane()->title(), QStringLiteral("Result"));

    // The key presses below need an existing editor, so a missing one ends the test here.
    ASSERT_NE(f.screen->secondPane()->editor(), nullptr);
    // Sends real key events, which covers the way from the editor back to the state. The typed
    // text must land in the patch, and the changed document set earlier must stay as it is.
    QTest::keyClicks(f.screen->secondPane()->editor(), QStringLiteral("{\"b\": 3}"));
    EXPECT_EQ(f.state.patch(), QStringLiteral("{\"b\": 3}"));
    EXPECT_EQ(f.state.right(), QStringLiteral("{\"a\": 2}"));
    f.settle();
    EXPECT_EQ(f.status().ok, QStringLiteral("Applied Merge Patch"));

    // A broken document is reported even though the patch is fine.
    f.state.setLeft(QStringLiteral("{\"a\" 1}"));
    f.settle();
    EXPECT_EQ(f.status().ok, std::nullopt);
    EXPECT_TRUE(f.status().errorText->startsWith(QStringLiteral("Document \u2014 Ln ")));
    EXPECT_TRUE(f.screen->firstPane()->error());

    // Back in Compare, the changed document is there again.
    f.state.setMode(Mode::compare);
    f.settle();
    EXPECT_EQ(f.screen->secondPane()->editor()->toPlainText(), QStringLiteral("{\"a\": 2}"));
    EXPECT_EQ(f.screen->secondPane()->title(), QStringLiteral("Changed"));
}

TEST(JSONPatchToolView, TheRouterBuildsItOverTheModelsState) {
    testing::ModelEnvironment environment;
    auto model = environment.makeOwnedModel();
    ToolScreenContext context;
    context.states = model.get();
    // The router returns a plain widget pointer, and the unique_ptr takes ownership of it. It is
    // declared after the model, so the screen is destroyed first even if an assertion ends the
    // test early.
    std::unique_ptr<QWidget> screen(ToolRouter::makeToolScreen(Tool::jsonPatch, context));
    auto* patch = qobject_cast<JSONPatchToolView*>(screen.get());
    ASSERT_NE(patch, nullptr);
    // Compares addresses and not values: the screen must edit the very state the model holds,
    // since equal contents would also be found in a copy.
    EXPECT_EQ(&patch->state(), &stateOf<JSONPatchState>(*model, Tool::jsonPatch));
    EXPECT_FALSE(patch->working());
    // As in the fixture, the screen is destroyed before waiting for the pool, here also while the
    // model that owns the state is still alive.
    screen.reset();
    LiveComputePool::shared().waitForDone();
}

TEST(JSONPatchToolView, SnapshotsInLightAndDark) {
    const QString folder = testing::snapshotFolder();
    const QSize size(960, 620);
    // The assertions inside this lambda leave just the lambda when they fail, so the calling block
    // carries on with its own checks.
    const auto snap = [&](ScreenFixture& f, const QString& name) {
        f.screen->setFixedSize(size);
        // The window has to be shown before it is drawn, and settled after that, so that the
        // pictures contain the finished result and not a computation in progress.
        f.screen->show();
        ASSERT_TRUE(waitUntilShown(f.screen.get()));
        f.settle();
        tinkerdesk::testing::renderBothChecked(f.screen.get(), size, name, folder);
        // The pictures are read back from the folder, so a file that wasn't written or can't be
        // decoded fails the null checks before a pixel is read.
        const QImage light(folder + QLatin1Char('/') + name + QStringLiteral("-light.png"));
        const QImage dark(folder + QLatin1Char('/') + name + QStringLiteral("-dark.png"));
        ASSERT_FALSE(light.isNull());
        ASSERT_FALSE(dark.isNull());
        // A point near the left edge at half height stands for the background. Grey values run
        // from 0 to 255, so 128 splits them: the light picture must lie above it and the dark one
        // below, which shows that the two were drawn with different palettes.
        EXPECT_GT(qGray(light.pixel(4, size.height() / 2)), 128);
        EXPECT_LT(qGray(dark.pixel(4, size.height() / 2)), 128);
    };
    const QString original = QStringLiteral(
        "{\n  \"name\": \"Tinkerdesk\",\n  \"version\": \"1.4.0\",\n  \"tags\": [\"json\", \"tools\"],\n"
        "  \"license\": \"MIT\",\n  \"settings\": {\"theme\": \"light\", \"fontSize\": 12}\n}");
    // Against the original, this text has a changed version, an element inserted in the middle of
    // an array, a changed nested value, a removed key and a new one, so the pictures show several
    // kinds of change at once.
    const QString changed = QStringLiteral(
        "{\n  \"name\": \"Tinkerdesk\",\n  \"version\": \"1.5.0\",\n  \"tags\": [\"json\", \"offline\", \"tools\"],\n"
        "  \"settings\": {\"theme\": \"dark\", \"fontSize\": 12},\n  \"homepage\": \"https://example.com\"\n}");
    {
        // Each picture gets a fixture in its own block, so one screen is gone and its work
        // finished before the next is built.
        ScreenFixture f;
        f.state.setLeft(original);
        f.state.setRight(changed);
        snap(f, QStringLiteral("jsonpatch-compare-changes"));
        // The number is left open here, because an insertion in the middle of an array shifts what
        // follows; the plural ending is what this check requires.
        EXPECT_TRUE(f.status().ok->endsWith(QStringLiteral(" changes")));
    }
    {
        ScreenFixture f;
        f.state.setLeft(original);
        f.state.setRight(changed);
        // The form is chosen before the screen is shown, so the picture needs no pick in the
        // format list.
        f.state.setFormat(JSONPatchOutput::jsonPatch);
        snap(f, QStringLiteral("jsonpatch-compare-json-patch"));
    }
    {
        ScreenFixture f;
        f.state.setMode(Mode::apply);
        f.state.setLeft(original);
        // In a JSON Pointer the last step "-" means the place after an array's last element, so
        // "fast" is appended to the tags. The three operations replace, add and remove, and are
        // the 3 counted in the status below.
        f.state.setPatch(QStringLiteral(
            "[\n  {\"op\": \"replace\", \"path\": \"/version\", \"value\": \"2.0.0\"},\n"
            "  {\"op\": \"add\", \"path\": \"/tags/-\", \"value\": \"fast\"},\n"
            "  {\"op\": \"remove\", \"path\": \"/license\"}\n]"));
        snap(f, QStringLiteral("jsonpatch-apply"));
        EXPECT_EQ(f.status().ok, QStringLiteral("Applied 3 operations (JSON Patch)"));
    }
}

}  // namespace
}  // namespace tinkerdesk
