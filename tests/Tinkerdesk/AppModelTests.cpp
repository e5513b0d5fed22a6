/*
 * Exercises AppModel through its public calls: a test builds a ModelEnvironment, makes one or more
 * models from it and reads back their selection, tool states, signals and files. Models made from
 * one environment share its settings and support folder, so a second model shows what the first
 * one stored, while the text tools' states stay separate per model. open() and detectAndOpen()
 * deliver their text in a later event-loop step, so those tests wait for it, whereas apply() is
 * checked straight after the call. The clipboard, the QR reader's shared state and the Pasteboard
 * hook belong to the whole process, so tests that change them set them again before they end.
 */
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>
#include <QThreadPool>
#include <QWidget>

#include <fstream>
#include <sstream>

#include "AppModelTestSupport.h"
#include "Tinkerdesk/AppModel.h"
#include "Tinkerdesk/Base64/Base64State.h"
#include "Tinkerdesk/Core/ModelStates.h"
#include "Tinkerdesk/Core/WorkQueues.h"
#include "Tinkerdesk/Foundation/Pasteboard.h"
#include "Tinkerdesk/Diff/DiffState.h"
#include "Tinkerdesk/Escape/EscapeState.h"
#include "Tinkerdesk/Gzip/GzipState.h"
#include "Tinkerdesk/HTMLEntities/HTMLState.h"
#include "Tinkerdesk/Hex/HexState.h"
#include "Tinkerdesk/JSONFormatter/JSONState.h"
#include "Tinkerdesk/Lines/LinesState.h"
#include "Tinkerdesk/Lorem/LoremState.h"
#include "Tinkerdesk/Regex/RegexState.h"
#include "Tinkerdesk/TextCase/TextCaseState.h"
#include "Tinkerdesk/URL/URLState.h"
#include "Tinkerdesk/QR/QRReaderState.h"
#include "TinkerdeskKit/Transforms/RecipeStore.h"

namespace tinkerdesk {
namespace {

using testing::ModelEnvironment;

// Each call draws a fresh random id and the current time, so tests look such recipes up by name
// instead of comparing whole values.
Recipe recipeNamed(const std::string& name) { return Recipe(UUID::random(), name, {}, Recipe::Clock::now()); }

// The word "because" and the 0.9 are fillers: the tests hand the model one finished detection at a
// time, so nothing here ranks several by confidence.
Detection detection(DetectionKind kind, Tool tool, std::string text, double confidence = 0.9) {
    return Detection(kind, tool, confidence, "because", std::move(text));
}

// A pack tool that takes text, to see inputs land while no core tool state exists.
constexpr Tool textTool = Tool::wordCounter;

// Binary mode keeps the bytes as they are on disk, so a comparison with the written text does not
// depend on line-ending translation. A file that cannot be opened reads as an empty string, which
// shows up as a failed comparison.
std::string readFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// A stream does not create folders, so the parents are made first. Existing content is replaced,
// and the temporary stream closes at the end of its statement, so the text is in the file when
// this returns.
void writeFile(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// The stored name has to match exactly, case included: "yaml" selects the tool, while "YAML" falls
// back to JSON just as an unknown name or no setting at all does.
TEST(AppModel, FirstSelectionComesFromTheStoredDefaultTool) {
    const struct {
        const char* stored;
        Tool expected;
    } cases[] = {{"yaml", Tool::yaml}, {"noSuchTool", Tool::json}, {"YAML", Tool::json}, {nullptr, Tool::json}};
    for (const auto& c : cases) {
        // A fresh environment per case keeps one case's stored tool out of the next, above all out
        // of the last case, which needs the setting absent.
        ModelEnvironment env;
        if (c.stored) env.defaults->setValue(QStringLiteral("defaultTool"), QString::fromLatin1(c.stored));
        EXPECT_EQ(env.makeModel()->selection(), c.expected) << (c.stored ? c.stored : "(nothing)");
    }
}

// The process's hooks are set by the first model alone: a model made later
// (an independent window's, a test's) leaves in place what is set.
TEST(AppModel, ALaterModelLeavesTheProcessHooksAsTheyAre) {
    ModelEnvironment env;
    auto first = env.makeModel();
    // The password tool serves as a marker: a new model with nothing stored selects JSON, so a
    // hook replaced by the second model would give another answer than this one.
    Pasteboard::setSelectedToolReader([]() -> std::optional<Tool> { return Tool::password; });
    auto second = env.makeModel();
    EXPECT_EQ(Pasteboard::selectedTool(), Tool::password);
    // The reader outlives this test, so the marker is replaced by one that asks the shared model;
    // otherwise later tests would go on seeing the password tool as selected.
    Pasteboard::setSelectedToolReader([]() -> std::optional<Tool> { return AppModel::shared().selection(); });
}

// Asking for the tool that is already shown still makes a new request with its own id. A listener
// that compares requests therefore sees a change even though the tool is the same.
TEST(AppModel, EveryNavigationIsANewRequest) {
    ModelEnvironment env;
    auto model = env.makeModel();
    QSignalSpy navigations(model.get(), &AppModel::navigationChanged);
    model->navigate(Tool::hash);
    const auto first = model->navigation();
    model->navigate(Tool::hash);
    // This has to stop the test on failure, because the lines below dereference both optionals.
    ASSERT_TRUE(first && model->navigation());
    EXPECT_EQ(first->tool, Tool::hash);
    EXPECT_NE(first->id, model->navigation()->id);
    EXPECT_NE(*first, *model->navigation());
    EXPECT_EQ(navigations.count(), 2);

    // Going home is a request too: the navigation is present but names no tool, which differs from
    // having no navigation at all.
    model->navigateHome();
    EXPECT_EQ(model->selection(), std::nullopt);
    ASSERT_TRUE(model->navigation());
    EXPECT_EQ(model->navigation()->tool, std::nullopt);
}

// An exact match wins wherever it stands in the list; only without one does the lookup ignore case
// and take the first match. So "tidy" finds the third recipe although "Tidy" comes earlier, and
// "TIDY", which matches neither exactly, gets "Tidy".
TEST(AppModel, RecipeLookupPrefersTheExactName) {
    ModelEnvironment env;
    auto model = env.makeModel();
    model->setRecipes({recipeNamed("Clean JSON"), recipeNamed("Tidy"), recipeNamed("tidy")});
    ASSERT_NE(model->recipe(QStringLiteral("clean json")), nullptr);
    EXPECT_EQ(model->recipe(QStringLiteral("clean json"))->name, "Clean JSON");
    EXPECT_EQ(model->recipe(QStringLiteral("tidy"))->name, "tidy");
    EXPECT_EQ(model->recipe(QStringLiteral("Tidy"))->name, "Tidy");
    EXPECT_EQ(model->recipe(QStringLiteral("TIDY"))->name, "Tidy");
    EXPECT_EQ(model->recipe(QStringLiteral("Missing")), nullptr);
}

TEST(AppModel, BringingAWindowToFrontOpensOneOnlyWhenNoneIsShown) {
    ModelEnvironment env;
    auto model = env.makeModel();
    // Counts the calls of the opener. It is only ever added to, so the expected values below run
    // on from step to step.
    int opened = 0;
    model->setOpenMainWindow([&] { ++opened; });
    model->bringMainWindowToFront();
    EXPECT_EQ(opened, 1);

    // Another kind of window on screen does not count.
    QWidget panel;
    // Object names tell the windows apart: "quickPanel" is not taken for a main window, while
    // "main-1" further down is.
    panel.setObjectName(QStringLiteral("quickPanel"));
    panel.show();
    // The model is told that a main window was shown while only the panel is on screen. It still
    // opens one, so its count alone does not settle the question.
    model->mainWindowShown();
    model->bringMainWindowToFront();
    EXPECT_EQ(opened, 2);

    QWidget window;
    window.setObjectName(QStringLiteral("main-1"));
    window.show();
    model->bringMainWindowToFront();
    EXPECT_EQ(opened, 2);

    // The second close has no shown window to match it, and the count stays at 0 instead of going
    // to -1. A negative count would swallow the next mainWindowShown().
    model->mainWindowClosed();
    model->mainWindowClosed();
    EXPECT_EQ(model->mainWindowCount(), 0);
    // The widget "main-1" is still visible here, yet a window is opened because the count is 0.
    // Both a count above zero and a visible main window are needed to hold the opener back.
    model->bringMainWindowToFront();
    EXPECT_EQ(opened, 3);

    model->setOpenMainWindow({});
    model->bringMainWindowToFront();  // nothing to open with: no effect
    EXPECT_EQ(opened, 3);
}

// Follows the three things that hang on a new detection list: the clipboard matches copy it, the
// record of an automatic opening is dropped, and an evaluation is asked for.
TEST(AppModel, DetectionChangesKeepTheClipboardMatchesInStep) {
    ModelEnvironment env;
    auto model = env.makeModel();
    QSignalSpy evaluations(model.get(), &AppModel::autoOpenEvaluationRequested);
    const std::vector<Detection> found = {detection(DetectionKind::json, Tool::json, "{}")};

    // An automatic opening is put in place first, so that the new detections below have something
    // to end.
    model->setAutoOpened(AutoOpenRecord{UUID::random(), Tool::json, QStringLiteral("JSON"), std::nullopt, nullptr, {}});
    model->setDetections(found);
    EXPECT_EQ(model->clipboardMatches(), found);
    EXPECT_FALSE(model->autoOpened()) << "new clipboard content ends the chance to undo";
    // wait() succeeds only for a signal that arrives while it runs, so this also shows that the
    // request comes from the event loop and not from inside setDetections().
    EXPECT_TRUE(evaluations.wait(1000));

    // The same list again asks for no new evaluation.
    model->setDetections(found);
    // The request is deferred, so the loop has to run before the count can show that no second one
    // was made.
    QCoreApplication::processEvents();
    EXPECT_EQ(evaluations.count(), 1);

    // A clear while the matches are to be kept leaves them; a plain clear empties them.
    model->setSuggestion(ClipboardSuggestion{});
    // The flag is on only around this one clear. It spares the clipboard matches alone: the
    // detections and the suggestion go in the same call.
    model->setKeepsClipboardMatches(true);
    model->clearDetections();
    model->setKeepsClipboardMatches(false);
    EXPECT_TRUE(model->detections().empty());
    EXPECT_EQ(model->clipboardMatches(), found);
    EXPECT_FALSE(model->suggestion());
    model->clearDetections();
    EXPECT_TRUE(model->clipboardMatches().empty());
}

TEST(AppModel, LayoutIsStoredOnEveryAssignmentAndReadByNewModels) {
    ModelEnvironment env;
    auto model = env.makeModel();
    EXPECT_FALSE(env.defaults->isStored(QString::fromUtf8(SidebarLayout::defaultsKey))) << "nothing saved at start";
    // This is a copy, so toggling the pin changes nothing in the model until setLayout() assigns
    // it back; that assignment is also what stores it, with no separate save call.
    SidebarLayout layout = model->layout();
    layout.togglePin(Tool::regex);
    model->setLayout(layout);
    EXPECT_TRUE(env.makeModel()->layout().isPinned(Tool::regex));
}

TEST(AppModel, OnlyAToolShownForASecondCountsAsUsed) {
    ModelEnvironment env;
    auto model = env.makeModel();
    QSignalSpy layouts(model.get(), &AppModel::layoutChanged);
    // Three tools in a row stand for quick switching. Each call replaces the one still waiting to
    // count, so only the last tool, regex, is left when the second is over.
    model->noteToolUse(Tool::json);
    model->noteToolUse(Tool::hash);
    model->noteToolUse(Tool::regex);
    processEventsFor(500);  // well inside the second a tool has to stay shown
    EXPECT_EQ(layouts.count(), 0);
    QTRY_COMPARE_WITH_TIMEOUT(layouts.count(), 1, 2000);
    processEventsFor(100);  // time for a second, wrong, count to arrive
    EXPECT_EQ(layouts.count(), 1);
    // A size of 1 shows that the tools passed over leave no entry at all, not even one with a
    // count of zero.
    EXPECT_EQ(model->layout().usage.size(), 1u);
    EXPECT_EQ(model->layout().usage.at(Tool::regex).count, 1);
    // Counting a use goes through the stored layout as well, so a model made afterwards reads the
    // same count.
    EXPECT_EQ(env.makeModel()->layout().usage.at(Tool::regex).count, 1);
}

// open() works in two steps. Selection, navigation and the clearing of the detections are done
// when it returns; the text follows through the event loop and so has to be waited for.
TEST(AppModel, OpeningAToolWritesItsInputAfterTheDeferredStep) {
    ModelEnvironment env;
    auto model = env.makeModel();
    model->setDetections({detection(DetectionKind::json, Tool::json, "{}")});
    // The outer spaces are there on purpose: the text has to reach the tool untrimmed.
    model->open(textTool, QStringLiteral("  one two  "), false);
    EXPECT_EQ(model->selection(), textTool);
    ASSERT_TRUE(model->navigation());
    EXPECT_EQ(model->navigation()->tool, textTool);
    EXPECT_TRUE(model->detections().empty());
    QTRY_COMPARE(model->input(textTool), QStringLiteral("  one two  "));
}

// The newest request counts across all models and not per model, so an open on one instance
// cancels the text another instance still has on the way.
TEST(AppModel, ALaterOpenRequestSupersedesTheEarlierOnesInput) {
    ModelEnvironment env;
    auto model = env.makeModel();
    auto other = env.makeModel();
    // Both requests are made before the event loop runs again, so the first one's text cannot have
    // landed when the second one supersedes it.
    model->open(textTool, QStringLiteral("first"), false);
    other->open(Tool::reverseText, QStringLiteral("second"), true);  // from any instance
    QTRY_COMPARE(other->input(Tool::reverseText), QStringLiteral("second"));
    // Gives a leftover step of the first request the chance to write its text, so the check below
    // does not pass merely by coming too early.
    QCoreApplication::processEvents();
    EXPECT_EQ(model->input(textTool), QString());
}

// A model that knows a key window hands the text to that window's model. Its own tool input stays
// empty, while its own navigation still names the tool.
TEST(AppModel, OpeningReachesTheKeyWindowsOwnModel) {
    ModelEnvironment env;
    auto shared = env.makeModel();
    auto window = env.makeModel();
    shared->setKeyWindowStates(window.get());
    QSignalSpy sharedNavigations(shared.get(), &AppModel::navigationChanged);
    shared->open(textTool, QStringLiteral("for the window"), false);
    QTRY_COMPARE(window->input(textTool), QStringLiteral("for the window"));
    EXPECT_EQ(shared->input(textTool), QString());
    // At least one is asked for, since the number of navigations an opening makes is not part of
    // what this test fixes.
    EXPECT_GE(sharedNavigations.count(), 1);
    EXPECT_EQ(shared->navigation()->tool, textTool);

    // The weak reference lets go of a closed window's model.
    window.reset();
    EXPECT_EQ(shared->keyWindowStates(), nullptr);
}

TEST(AppModel, ADeferredOpenOfAReleasedModelDoesNothing) {
    ModelEnvironment env;
    auto window = env.makeModel();
    auto model = env.makeModel();
    model->open(textTool, QStringLiteral("late"), false);
    // By the time the step arrives the model names a key window, which
    // outlives it: the text must not be handed on there either.
    model->setKeyWindowStates(window.get());
    // Taken before the late step runs, so the end of the test can show that the window's selection
    // was not moved either.
    const std::optional<Tool> windowSelection = window->selection();
    // The model goes while its open is still pending: the event loop has not run since the call,
    // so the text has not been written yet.
    model.reset();
    // The open's work on the queue ends, then its step on the GUI thread
    // arrives to find the model gone and writes the text nowhere.
    ASSERT_TRUE(backgroundPool().waitForDone(5000));
    // This comes after the wait for the pool because the background work is what posts the step.
    // Delivering events first could miss it, and the checks below would then pass without having
    // tested anything.
    deliverPostedEvents();
    EXPECT_EQ(window->input(textTool), QString());
    EXPECT_EQ(window->selection(), windowSelection);
}

// The fallback is called later from the event loop, so the counter it captures by reference has to
// stay alive until the wait ends.
TEST(AppModel, DetectAndOpenRunsTheFallbackWhenNothingIsDetected) {
    ModelEnvironment env;
    auto model = env.makeModel();
    int nothing = 0;
    model->detectAndOpen(QStringLiteral("plain words"), [&] { ++nothing; });
    QTRY_COMPARE(nothing, 1);

    // A superseded request runs neither branch.
    model->detectAndOpen(QStringLiteral("plain words"), [&] { ++nothing; });
    // Follows in the same turn of the event loop, so the detection just started is still undecided
    // and is dropped whole: it opens nothing and does not run its fallback. The counter therefore
    // stays at 1 from the first request.
    model->open(textTool, QStringLiteral("newer"), false);
    QTRY_COMPARE(model->input(textTool), QStringLiteral("newer"));
    QCoreApplication::processEvents();
    EXPECT_EQ(nothing, 1);
}

TEST(AppModel, DetectAndOpenOpensTheBestDetectedTool) {
    ModelEnvironment env;
    auto model = env.makeModel();
    int nothing = 0;
    model->detectAndOpen(QStringLiteral("{\"name\": \"Ada\", \"age\": 36}"), [&] { ++nothing; });
    // The text is waited for first, since detection is deferred; the selection and the unused
    // fallback are only meaningful once it has landed.
    QTRY_COMPARE(model->input(Tool::json), QStringLiteral("{\"name\": \"Ada\", \"age\": 36}"));
    EXPECT_EQ(model->selection(), Tool::json);
    EXPECT_EQ(nothing, 0);
}

// Unlike open(), apply() has written the text and moved the selection by the time it returns, so
// no check here waits.
TEST(AppModel, ApplyingADetectionWritesItsTextAndNavigates) {
    ModelEnvironment env;
    auto model = env.makeModel();
    // The raw literal keeps the quotes and backslashes as characters. The tool gets the JSON
    // string still escaped, exactly as it was detected.
    model->apply(detection(DetectionKind::jsonString, Tool::jsonStringify, R"("{\"a\":1}")"));
    EXPECT_EQ(model->input(Tool::jsonStringify), QStringLiteral(R"("{\"a\":1}")"));
    EXPECT_EQ(model->selection(), Tool::jsonStringify);

    // A second detection on the same model moves on from the first, and the navigation names the
    // newer tool.
    model->apply(detection(DetectionKind::morse, Tool::morse, "... --- ..."));
    EXPECT_EQ(model->input(Tool::morse), QStringLiteral("... --- ..."));
    EXPECT_EQ(model->navigation()->tool, Tool::morse);
}

TEST(AppModel, APictureOfACodeOpensTheReaderOnTheClipboardImage) {
    ModelEnvironment env;
    auto model = env.makeModel();
    QRReaderState& reader = QRReaderState::shared();
    // Starts from the other mode, so that the switch to reading can be seen.
    reader.setMode(QRReaderState::Mode::generate);
    // setMimeData() takes ownership of this object, so the test does not delete it.
    auto* mime = new QMimeData;
    // The clipboard holds text but no image. The reader's failure message below then proves that
    // it went to the clipboard for a picture and did not settle for the text carried by the
    // detection.
    mime->setText(QStringLiteral("the picture has gone"));
    QGuiApplication::clipboard()->setMimeData(mime);
    model->apply(detection(DetectionKind::qrImage, Tool::qrCode, "https://example.com"));
    EXPECT_EQ(model->selection(), Tool::qrCode);
    EXPECT_EQ(reader.mode(), QRReaderState::Mode::read) << "the QR tool shows its reader";
    EXPECT_EQ(reader.status(), QRReaderState::Status::failed(QStringLiteral(
                                   "The clipboard has no image. Copy a screenshot of the code (Print Screen), then paste.")));
    // The reader is one object for the whole process, so its failed status and its mode would
    // otherwise carry over into later tests.
    reader.clear();
    reader.setMode(QRReaderState::Mode::generate);
    QGuiApplication::clipboard()->clear();
}

TEST(AppModel, HTMLEntitiesOpenTheHTMLToolDecoding) {
    ModelEnvironment env;
    auto model = env.makeModel();
    HTMLState& html = stateOf<HTMLState>(*model, Tool::html);
    // Counts the change signals that find a text while the mode is still encode. Setting the text
    // before the mode would give at least one, even though the final state would look right.
    int encodedRuns = 0;
    QObject::connect(&html, &HTMLState::changed, [&] {
        if (html.mode() == CodecMode::encode && !html.input().isEmpty()) ++encodedRuns;
    });
    model->apply(detection(DetectionKind::htmlEntities, Tool::html, "&lt;b&gt; &amp;"));
    EXPECT_EQ(html.mode(), CodecMode::decode);
    EXPECT_EQ(html.input(), QStringLiteral("&lt;b&gt; &amp;"));
    EXPECT_EQ(encodedRuns, 0) << "the mode is set before the text, so the entities are never encoded";
    EXPECT_EQ(model->selection(), Tool::html);
}

TEST(AppModel, CompressedAndEscapedTextsOpenTheirCodecsDecoding) {
    ModelEnvironment env;
    auto model = env.makeModel();
    // The options a detection finds must be in place before the text: a
    // text seen under the old ones would be compressed or escaped again.
    GzipState& gzip = stateOf<GzipState>(*model, Tool::gzip);
    EscapeState& escape = stateOf<EscapeState>(*model, Tool::escape);
    HexState& hex = stateOf<HexState>(*model, Tool::hex);
    // One counter serves all three codecs and is read at the very end, so a wrong order in any of
    // them fails the test.
    int wrongRuns = 0;
    QObject::connect(&gzip, &GzipState::changed, [&] {
        if (gzip.mode() == CodecMode::encode && !gzip.input().isEmpty()) ++wrongRuns;
    });
    QObject::connect(&escape, &EscapeState::changed, [&] {
        // Escape has two options to get right, so a text seen in the wrong direction or under
        // another style than backslash counts.
        if (!escape.input().isEmpty() && (escape.mode() == CodecMode::encode || escape.style() != EscapeStyle::backslash))
            ++wrongRuns;
    });
    QObject::connect(&hex, &HexState::changed, [&] {
        if (hex.mode() == CodecMode::encode && !hex.input().isEmpty()) ++wrongRuns;
    });
    // Starts from a style the detection does not use, so that the change to backslash is really
    // made by apply().
    escape.setStyle(EscapeStyle::csv);

    model->apply(detection(DetectionKind::gzip, Tool::gzip, "H4sIAAAAAAAAA8tIzcnJBwCGphA2BQAAAA=="));
    EXPECT_EQ(gzip.mode(), CodecMode::decode);
    EXPECT_EQ(gzip.input(), QStringLiteral("H4sIAAAAAAAAA8tIzcnJBwCGphA2BQAAAA=="));
    EXPECT_EQ(model->selection(), Tool::gzip);

    // In a raw literal \n and \t are two characters each, a backslash and a letter, which is the
    // escaped text the tool is meant to decode.
    model->apply(detection(DetectionKind::escaped, Tool::escape, R"(line1\nline2\t)"));
    EXPECT_EQ(escape.mode(), CodecMode::decode);
    EXPECT_EQ(escape.style(), EscapeStyle::backslash);
    EXPECT_EQ(escape.input(), QString::fromUtf8(R"(line1\nline2\t)"));
    EXPECT_EQ(model->selection(), Tool::escape);

    model->apply(detection(DetectionKind::hexText, Tool::hex, "48 65 6c 6c 6f"));
    EXPECT_EQ(hex.mode(), CodecMode::decode);
    EXPECT_EQ(hex.input(), QStringLiteral("48 65 6c 6c 6f"));
    EXPECT_EQ(model->selection(), Tool::hex);
    EXPECT_EQ(wrongRuns, 0);
}

TEST(AppModel, URLsAndBase64OpenTheirCodecsDecoding) {
    // For Base64 either of the characters "_" and "-" alone is enough to turn the URL-safe setting
    // on, and the padded text without them turns it off. For the URL cases the flag only picks the
    // setting to start from.
    const struct {
        DetectionKind kind;
        Tool tool;
        const char* text;
        bool urlSafe;
    } cases[] = {
        {DetectionKind::url, Tool::url, "https://example.com/?q=a%20b", false},
        {DetectionKind::percentEncoded, Tool::url, "a%20b%26c", false},
        {DetectionKind::base64, Tool::base64, "SGVsbG8gd29ybGQ=", false},
        {DetectionKind::base64, Tool::base64, "aGk_aGk_", true},
        {DetectionKind::base64, Tool::base64, "aGk-aGk-", true},
    };
    for (const auto& c : cases) {
        // New states for every case: a decode mode left by the case before would hide a mode that
        // was never set.
        ModelEnvironment env;
        auto model = env.makeModel();
        URLState& url = stateOf<URLState>(*model, Tool::url);
        Base64State& base64 = stateOf<Base64State>(*model, Tool::base64);
        // The opposite of what the detection sets, to see it set.
        base64.setURLSafe(!c.urlSafe);
        int encodedRuns = 0;
        // Attached to both states but reads only the one the case is about, so a change in the
        // other codec cannot add a wrong count.
        const auto count = [&] {
            const bool encoding = c.tool == Tool::url ? url.mode() == CodecMode::encode
                                                      : base64.mode() == CodecMode::encode;
            const QString input = c.tool == Tool::url ? url.input() : base64.input();
            if (encoding && !input.isEmpty()) ++encodedRuns;
        };
        QObject::connect(&url, &URLState::changed, count);
        QObject::connect(&base64, &Base64State::changed, count);
        model->apply(detection(c.kind, c.tool, c.text));
        const QString text = QString::fromUtf8(c.text);
        if (c.tool == Tool::url) {
            EXPECT_EQ(url.mode(), CodecMode::decode) << c.text;
            EXPECT_EQ(url.input(), text);
        } else {
            EXPECT_EQ(base64.mode(), CodecMode::decode) << c.text;
            EXPECT_EQ(base64.urlSafe(), c.urlSafe) << c.text;
            EXPECT_EQ(base64.input(), text);
        }
        EXPECT_EQ(encodedRuns, 0) << "the mode is set before the text: " << c.text;
        EXPECT_EQ(model->selection(), c.tool);
    }
}

TEST(AppModel, OpeningACodecDecodesTextToInspectAndEncodesContent) {
    using Mode = std::function<CodecMode(AppModel&)>;
    using Input = std::function<QString(AppModel&)>;
    // The three states are unrelated types, so each case brings its own functions to read the mode
    // and the input from a model.
    const struct {
        Tool tool;
        Mode mode;
        Input input;
    } cases[] = {
        {Tool::base64, [](AppModel& m) { return stateOf<Base64State>(m, Tool::base64).mode(); },
         [](AppModel& m) { return stateOf<Base64State>(m, Tool::base64).input(); }},
        {Tool::url, [](AppModel& m) { return stateOf<URLState>(m, Tool::url).mode(); },
         [](AppModel& m) { return stateOf<URLState>(m, Tool::url).input(); }},
        {Tool::html, [](AppModel& m) { return stateOf<HTMLState>(m, Tool::html).mode(); },
         [](AppModel& m) { return stateOf<HTMLState>(m, Tool::html).input(); }},
    };
    // Words no detector takes for any of the three codecs.
    const QString text = QStringLiteral("plain words, nothing encoded");
    for (const auto& c : cases) {
        // The direction follows this flag and not the content: the same words open the codec
        // decoding with true and encoding with false. A fresh model for each pass keeps the first
        // direction from leaking into the second.
        for (const bool detect : {true, false}) {
            ModelEnvironment env;
            auto model = env.makeModel();
            model->open(c.tool, text, detect);
            QTRY_COMPARE(c.input(*model), text);
            EXPECT_EQ(c.mode(*model), detect ? CodecMode::decode : CodecMode::encode) << rawValue(c.tool);
            EXPECT_EQ(model->selection(), c.tool);
        }
    }
}

TEST(AppModel, EachModelKeepsItsOwnTextToolStates) {
    ModelEnvironment env;
    auto model = env.makeModel();
    auto window = env.makeModel();
    stateOf<RegexState>(*model, Tool::regex).setPattern(QStringLiteral("x"));
    stateOf<DiffState>(*model, Tool::diff).setRight(QStringLiteral("right"));
    stateOf<LoremState>(*model, Tool::lorem).setCount(9);
    // stateOf() gives the same object on every call for one model, which is why values set through
    // one reference can be read through another.
    EXPECT_EQ(&stateOf<RegexState>(*model, Tool::regex), &stateOf<RegexState>(*model, Tool::regex));
    // The other model still has its starting values: the sample pattern, an empty right side and a
    // count of 3 instead of 9.
    EXPECT_EQ(stateOf<RegexState>(*window, Tool::regex).pattern(), RegexState::samplePattern);
    EXPECT_TRUE(stateOf<DiffState>(*window, Tool::diff).right().isEmpty());
    EXPECT_EQ(stateOf<LoremState>(*window, Tool::lorem).count(), 3);
    // For the remaining tools different addresses are enough to show separate states.
    EXPECT_NE(&stateOf<TextCaseState>(*window, Tool::textCase), &stateOf<TextCaseState>(*model, Tool::textCase));
    EXPECT_NE(&stateOf<LinesState>(*window, Tool::lines), &stateOf<LinesState>(*model, Tool::lines));
    EXPECT_NE(&stateOf<HTMLState>(*window, Tool::html), &stateOf<HTMLState>(*model, Tool::html));
}

TEST(AppModel, EachModelKeepsOneJSONStateOverItsOwnSettings) {
    ModelEnvironment env;
    auto model = env.makeModel();
    JSONState& json = stateOf<JSONState>(*model, Tool::json);
    EXPECT_EQ(&json, &stateOf<JSONState>(*model, Tool::json)) << "the same state for the model's life";
    // The parsing mode is a setting and reaches the shared store, so the window's model made below
    // starts with strict. The input set next is not stored and stays with this state.
    json.setParsing(JSONParsingMode::strict);
    json.setInput(QStringLiteral("[1]"));
    model->navigate(Tool::base64);
    EXPECT_EQ(json.input(), QStringLiteral("[1]")) << "switching tools keeps the state";

    // An independent window's model has its own state, which reads the
    // settings the first one wrote.
    auto window = env.makeModel();
    const JSONState& windowJSON = stateOf<JSONState>(*window, Tool::json);
    EXPECT_NE(&windowJSON, &json);
    EXPECT_TRUE(windowJSON.input().isEmpty());
    EXPECT_EQ(windowJSON.parsing(), JSONParsingMode::strict);
}

TEST(AppModel, JSONReachesTheFormattersState) {
    ModelEnvironment env;
    auto model = env.makeModel();
    // The reference is taken once, before any text arrives. Both ways of opening have to write
    // into this same state for the checks to see it.
    const JSONState& json = stateOf<JSONState>(*model, Tool::json);
    model->apply(detection(DetectionKind::json, Tool::json, R"({"a":1})"));
    EXPECT_EQ(json.input(), QStringLiteral(R"({"a":1})"));
    EXPECT_EQ(model->selection(), Tool::json);

    // Valid JSON with spaces around it: with detection off the text arrives as given, neither
    // trimmed nor formatted.
    model->open(Tool::json, QStringLiteral("  [true] "), false);
    QTRY_COMPARE(json.input(), QStringLiteral("  [true] "));
    EXPECT_EQ(json.mode(), JSONState::Mode::pretty) << "opening sets no option of its own";
}

// --- Recipes

TEST(AppModelRecipes, MissingFileShowsTheExamplesWithoutWritingThem) {
    ModelEnvironment env;
    auto model = env.makeModel();
    EXPECT_EQ(model->recipes(), Recipe::examples());
    // The list alone cannot tell examples standing in for a missing file from recipes that were
    // read, so the model keeps this flag beside it.
    EXPECT_FALSE(model->recipesLoadedFromFile());
    EXPECT_FALSE(std::filesystem::exists(model->recipesLocation()));
}

TEST(AppModelRecipes, SavedRecipesAreWhatTheNextModelReads) {
    ModelEnvironment env;
    auto model = env.makeModel();
    QSignalSpy saved(model.get(), &AppModel::recipesSaved);
    // Both saves are asked for before the event loop runs, and each has to write the list as it
    // was at its own call. If the writes changed places, the file would end with "one" alone.
    model->setRecipes({recipeNamed("one")});
    model->saveRecipes();
    model->setRecipes({recipeNamed("one"), recipeNamed("two")});
    model->saveRecipes();
    // One signal per save: the file is read again only after both writes are done.
    QTRY_COMPARE(saved.count(), 2);
    auto reread = env.makeModel();
    EXPECT_TRUE(reread->recipesLoadedFromFile());
    ASSERT_EQ(reread->recipes().size(), 2u) << "the second snapshot lands last";
    EXPECT_EQ(reread->recipes()[1].name, "two");
}

TEST(AppModelRecipes, AnUnreadableFileIsKeptAsABackupBeforeTheFirstSave) {
    ModelEnvironment env;
    const std::filesystem::path location = RecipeStore::location(env.supportFolder());
    // Opens like a recipe file but breaks off, so loading fails although the file exists. That is
    // a different case from a missing file, which leaves nothing to back up.
    const std::string damaged = "{\"recipes\": [ this is not JSON";
    writeFile(location, damaged);

    auto model = env.makeModel();
    EXPECT_EQ(model->recipes(), Recipe::examples());
    EXPECT_FALSE(model->recipesLoadedFromFile());
    EXPECT_EQ(readFile(location), damaged) << "opening never overwrites the user's file";

    QSignalSpy saved(model.get(), &AppModel::recipesSaved);
    model->setRecipes({recipeNamed("mine")});
    model->saveRecipes();
    QTRY_COMPARE(saved.count(), 1);
    // += appends to the file name itself, so the backup lies beside the original with its full
    // name kept; / would look for a child of the file instead.
    std::filesystem::path backup = location;
    backup += ".backup";
    EXPECT_EQ(readFile(backup), damaged);
    ASSERT_TRUE(RecipeStore::load(location));
    EXPECT_EQ(RecipeStore::load(location)->front().name, "mine");

    // A second damaged file does not replace the first backup.
    writeFile(location, damaged + " again");
    // The file was damaged after this model had been made, so the check for an unreadable file
    // belongs to each save and not only to loading.
    model->saveRecipes();
    QTRY_COMPARE(saved.count(), 2);
    // The first backup name is taken, so the next gets a number. Both damaged texts survive, each
    // under its own name.
    std::filesystem::path second = location;
    second += ".backup-2";
    EXPECT_EQ(readFile(backup), damaged);
    EXPECT_EQ(readFile(second), damaged + " again");
}

TEST(AppModelRecipes, AFailedWriteIsReported) {
    ModelEnvironment env;
    // The support folder's place is taken by a file, so nothing can be written in it.
    writeFile(env.supportFolder(), "not a folder");
    auto model = env.makeModel();
    QSignalSpy failed(model.get(), &AppModel::recipesSaveFailed);
    QSignalSpy saved(model.get(), &AppModel::recipesSaved);
    model->saveRecipes();
    QTRY_COMPARE(failed.count(), 1);
    EXPECT_EQ(saved.count(), 0);
    // front() of the spy is the first emission and front() of that its first argument: the reason
    // given has to be a text that is not empty.
    EXPECT_FALSE(failed.front().front().toString().isEmpty());
    // A failed save leaves the recipes in memory as they were.
    EXPECT_EQ(model->recipes(), Recipe::examples());
}

}  // namespace
}  // namespace tinkerdesk

namespace {

// The script hook of the application's pipelines: the default folder in the
// support folder, a configured folder when it exists, and the library's own
// message when no script has the name.
TEST(AppModelScripts, RunUserScriptUsesTheScriptsFolderInEffect) {
    tinkerdesk::testing::ModelEnvironment environment;
    auto model = environment.makeModel();
    const std::filesystem::path defaultFolder = environment.supportFolder() / "scripts";
    std::filesystem::create_directories(defaultFolder);
    // The temporary stream closes at the end of the statement, so the script is complete on disk
    // before it is run. It is called below by its name without ".js".
    std::ofstream(defaultFolder / "up.js") << "function main(s) { return s.text.toUpperCase(); }";
    EXPECT_EQ(model->scriptsFolder(), defaultFolder);
    auto r = model->runUserScript("up", "abc");
    ASSERT_TRUE(r) << r.error();
    EXPECT_EQ(*r, "ABC");

    const std::filesystem::path configured = environment.supportFolder() / "mine";
    // The folder does not exist yet. The same model gives the default folder now and the
    // configured one once it is created, so the choice is made at each call and not kept from
    // construction.
    environment.defaults->setValue(QStringLiteral("scriptsFolderPath"), QString::fromStdString(configured.string()));
    EXPECT_EQ(model->scriptsFolder(), defaultFolder);  // not a folder yet
    std::filesystem::create_directories(configured);
    EXPECT_EQ(model->scriptsFolder(), configured);
    // "up" exists in the default folder, yet it is not found: a configured folder replaces the
    // default one and does not add to it.
    EXPECT_EQ(model->runUserScript("up", "abc").error(),
              "No script named \u201Cup\u201D in " + configured.string());
}

}  // namespace
