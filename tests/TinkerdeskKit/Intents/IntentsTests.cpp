/*
 * Checks the actions offered to other programs: running one transform on a text, detecting what a
 * text is and converting it, and running a saved recipe by name. Each action returns either the
 * output text or one message fit to show, and failures deep in the engine must come through with
 * their wording intact but control characters escaped. Time is passed in as a fixed instant, and
 * the recipe tests work in a temporary folder, so results don't depend on the machine's clock or
 * on saved recipes.
 */
#include "TinkerdeskKit/Intents/Intents.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "TinkerdeskKit/Intents/IntentTransform.h"
#include "TinkerdeskKit/Support/MessageQuote.h"
#include "TinkerdeskKit/Transforms/PipelineRunner.h"
#include "TinkerdeskKit/Transforms/Recipe.h"
#include "TinkerdeskKit/Transforms/RecipeStore.h"
#include "TinkerdeskKit/Transforms/TransformRunner.h"
#include "tests/TinkerdeskKit/ScopedTimeZone.h"
#include "tests/TinkerdeskKit/Transforms/TemporaryFolder.h"

namespace tinkerdesk {
namespace {

using testing_support::TemporaryFolder;

// 2026-01-01 00:00:00 UTC.
const Intents::Instant now{std::chrono::seconds(1'767'225'600)};

// The order, raw values and titles are all part of the contract, so inserting, renaming or moving
// a transform has to be matched in this table.
TEST(IntentTransform, TheFiftyThreeRowsInOrderWithTheirTitles) {
    const std::vector<std::pair<std::string_view, std::string_view>> rows = {
        {"jsonPretty", "Format JSON"}, {"jsonMinify", "Minify JSON"}, {"yamlToJSON", "YAML → JSON"},
        {"jsonToYAML", "JSON → YAML"}, {"jsonToCSV", "JSON → CSV"}, {"csvToJSON", "CSV → JSON"},
        {"base64Encode", "Base64 Encode"}, {"base64Decode", "Base64 Decode"}, {"urlEncode", "URL Encode"},
        {"urlDecode", "URL Decode"}, {"htmlEncode", "HTML Encode"}, {"htmlDecode", "HTML Decode"},
        {"jwtPayload", "JWT Payload"}, {"escapeBackslash", "Backslash Escape"},
        {"unescapeBackslash", "Backslash Unescape"}, {"hexEncode", "Text → Hex"}, {"hexDecode", "Hex → Text"},
        {"gzipBase64", "Gzip → Base64"}, {"gunzipBase64", "Base64 → Gunzip"}, {"sha256", "SHA-256"},
        {"md5", "MD5"}, {"camel", "camelCase"}, {"snake", "snake_case"}, {"kebab", "kebab-case"},
        {"upper", "UPPERCASE"}, {"lower", "lowercase"}, {"sortLines", "Sort Lines"},
        {"dedupeLines", "Remove Duplicate Lines"}, {"sqlFormat", "Format SQL"}, {"sqlMinify", "Minify SQL"},
        {"xmlFormat", "Format XML"}, {"xmlMinify", "Minify XML"}, {"markdownToHTML", "Markdown → HTML"},
        {"curlToSwift", "cURL → Swift"}, {"curlToFetch", "cURL → fetch"}, {"curlToPython", "cURL → Python"},
        {"timestampToISO", "Timestamp → ISO 8601"}, {"removeInvisibles", "Remove Invisible Characters"},
        {"slugify", "Slugify"}, {"rot13", "ROT13"}, {"cleanWhitespace", "Clean Whitespace"},
        {"stripPunctuation", "Strip Punctuation"}, {"xmlToJSON", "XML → JSON"}, {"tomlToJSON", "TOML → JSON"},
        {"jsonToTOON", "JSON → TOON"}, {"htmlToMarkdown", "HTML → Markdown"},
        {"csvToMarkdownTable", "CSV → Markdown Table"}, {"jsonFlatten", "Flatten JSON"},
        {"jsonLinesToArray", "JSON Lines → Array"}, {"base32Encode", "Base32 Encode"},
        {"base32Decode", "Base32 Decode"}, {"punycodeEncode", "Domain → Punycode"},
        {"punycodeDecode", "Punycode → Unicode"},
    };
    const auto all = allIntentTransforms();
    // Must stop the test on a mismatch, since the loop indexes one list by the length of the
    // other.
    ASSERT_EQ(all.size(), rows.size());
    for (std::size_t index = 0; index < rows.size(); ++index) {
        SCOPED_TRACE(rows[index].first);
        const IntentTransform transform = all[index];
        EXPECT_EQ(rawValue(transform), rows[index].first);
        EXPECT_EQ(title(transform), rows[index].second);
        // Together with the check above, this proves that the raw value survives a round trip
        // through the enumeration.
        EXPECT_EQ(intentTransformFromRawValue(rows[index].first), transform);
        // The transform of the same raw value, never the fallback by accident.
        EXPECT_EQ(rawValue(transformID(transform)), rows[index].first);
    }
    EXPECT_EQ(intentTransformTypeTitle, "Transform");
    EXPECT_EQ(defaultIntentTransform, IntentTransform::jsonPretty);
}

TEST(IntentTransform, OnlyTheFiftyThreeRawValuesAreAccepted) {
    // Matching is exact in case and spacing, and a title is not accepted in place of a raw value.
    // The script transform exists in the engine, as the recipe tests use it, but can't be reached
    // through this enumeration.
    for (const std::string_view text : {"jsonPath", "regexReplace", "jq", "script", "", "JSONPretty", " jsonPretty",
                                        "Format JSON", "jsonSortKeys"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(intentTransformFromRawValue(text), std::nullopt);
    }
}

TEST(Intents, TransformTextRunsTheTransformWithItsDefaultArgument) {
    struct Row {
        IntentTransform transform;
        std::string input;
        std::string output;
    };
    const std::vector<Row> rows = {
        {defaultIntentTransform, R"({"a":1})", "{\n  \"a\": 1\n}"},
        {IntentTransform::base64Encode, "hi", "aGk="},
        {IntentTransform::upper, "abc", "ABC"},
        {IntentTransform::timestampToISO, "1767225600", "2026-01-01T00:00:00Z"},
    };
    // Pins the zone for the whole loop so that a transform that formats dates can't pick up the
    // zone of the machine running the test.
    const ScopedTimeZone pin("UTC");
    for (const Row& row : rows) {
        SCOPED_TRACE(rawValue(row.transform));
        const Intents::Result result = Intents::transformText(row.input, row.transform, now);
        ASSERT_TRUE(result) << result.error().message;
        EXPECT_EQ(result.value(), row.output);
    }
}

TEST(Intents, ATransformsFailureIsItsOwnMessageUnchanged) {
    for (const auto& [transform, input] : std::vector<std::pair<IntentTransform, std::string>>{
             {IntentTransform::base64Decode, "not base64 at all!"},
             {IntentTransform::jsonPretty, "{oops"},
             {IntentTransform::hexDecode, "zz"}}) {
        SCOPED_TRACE(rawValue(transform));
        // Runs the same transform directly through the engine to get the expected message, so that
        // rewording an engine error doesn't break this test. The inputs hold no control
        // characters, so escaping leaves the messages as they are.
        const auto direct =
            TransformRunner::apply(PipelineStep(UUID::random(), transformID(transform)), input, now);
        ASSERT_FALSE(direct);
        const Intents::Result result = Intents::transformText(input, transform, now);
        ASSERT_FALSE(result);
        EXPECT_EQ(result.error().message, direct.error().message);
        EXPECT_FALSE(result.error().message.empty());
    }
}

TEST(Intents, DetectAndTransformConvertsWhatItRecognises) {
    const ScopedTimeZone pin("UTC");
    // The caller doesn't name a transform: the object is recognised as JSON and comes back
    // indented by two spaces.
    const Intents::Result result = Intents::detectAndTransform(R"({"b":1})", now, TimeZone::utc());
    ASSERT_TRUE(result) << result.error().message;
    EXPECT_EQ(result.value(), "{\n  \"b\": 1\n}");
}

TEST(Intents, DetectAndTransformFailsOnTextsItDoesNotExamineOrRecognise) {
    // One bracket at each end and 999,999 spaces between them make 1,000,001 bytes. The text would
    // be recognised if it were examined, so a failure shows that the size check comes first.
    std::string large = "[" + std::string(1'000'001 - 2, ' ') + "]";  // JSON, but one byte past the limit
    ASSERT_EQ(large.size(), 1'000'001u);
    for (const std::string& text : {std::string("zq xv wk"), std::string(), large}) {
        SCOPED_TRACE(text.size());
        const Intents::Result result = Intents::detectAndTransform(text, now, TimeZone::utc());
        ASSERT_FALSE(result);
        // Unknown, empty and oversized texts share one message, so a caller can't tell from it
        // which case applied.
        EXPECT_EQ(result.error().message, "Nothing recognised in the text.");
    }
}

// A recipes file written by the store, in a folder of its own.
class RunRecipe : public ::testing::Test {
protected:
    // Nothing exists at this path until a test saves or writes it, which the fallback test relies
    // on.
    std::filesystem::path file() const { return folder_.path() / "recipes.json"; }

    // The identifier is random and the date is the clock's epoch, because lookup in these tests
    // goes by name alone.
    static Recipe recipe(std::string name, std::vector<PipelineStep> steps) {
        return Recipe(UUID::random(), std::move(name), std::move(steps), Recipe::Clock::time_point{});
    }
    static PipelineStep step(TransformID transform, std::optional<std::string> argument = std::nullopt) {
        return PipelineStep(UUID::random(), transform, std::move(argument));
    }
    // A failed assertion here leaves this helper but not the calling test, which would go on with
    // whatever file is there.
    void save(const std::vector<Recipe>& recipes) {
        ASSERT_TRUE(RecipeStore::save(recipes, file()));
    }
    // With no runner given, an empty one is passed on, which is enough for recipes without a
    // script step.
    Intents::Result run(std::string_view name, std::string_view text, const ScriptStepRunner& script = {}) const {
        return Intents::runRecipe(name, text, now, file(), script);
    }

    // GoogleTest creates a new fixture object for each test, so each gets its own folder and no
    // recipes leak from one test to the next.
    TemporaryFolder folder_;
};

TEST_F(RunRecipe, FindsTheFirstRecipeWhoseNameMatchesIgnoringCase) {
    // The two names differ only in case and have different steps, so the output reveals which
    // recipe ran: upper gives "HI" and Base64 would give "aGk=".
    save({recipe("Shout", {step(TransformID::upper)}), recipe("shout", {step(TransformID::base64Encode)}),
          recipe("Ärger", {step(TransformID::reverseText)})});
    struct Row {
        std::string name;
        std::string output;
    };
    // "shout" spells the second recipe exactly, yet the first one still runs, so list order beats
    // an exact match. "äRGER" finding "Ärger" shows that case is ignored beyond ASCII too.
    for (const Row& row : std::vector<Row>{{"Shout", "HI"}, {"SHOUT", "HI"}, {"shout", "HI"}, {"äRGER", "ih"}}) {
        SCOPED_TRACE(row.name);
        const Intents::Result result = run(row.name, "hi");
        ASSERT_TRUE(result) << result.error().message;
        EXPECT_EQ(result.value(), row.output);
    }
}

TEST_F(RunRecipe, ANameIsNotTrimmedNorMatchedInPart) {
    save({recipe("Shout", {step(TransformID::upper)})});
    for (const std::string_view name : {" Shout", "Shout ", "Shou", ""}) {
        SCOPED_TRACE(name);
        const Intents::Result result = run(name, "hi");
        ASSERT_FALSE(result);
        // The message repeats the name with its spaces, which lets the user see why it didn't
        // match.
        EXPECT_EQ(result.error().message, "No recipe named “" + std::string(name) + "”.");
    }
}

TEST_F(RunRecipe, WithoutAReadableFileTheExamplesServeButAnEmptyListFindsNothing) {
    const Recipe& example = Recipe::examples().back();
    const std::string text = "B@x.io, a@x.io and b@x.io";
    // The expected output comes from running the example's steps directly with the same step
    // limit. The next assertion makes sure that run succeeded, or the comparison would prove
    // nothing.
    const auto expected = PipelineRunner::run(example.steps, text, now, Intents::recipeStepLimit);
    ASSERT_FALSE(expected.failedStep);
    // No file, then a file that is no recipes document.
    for (const bool corrupt : {false, true}) {
        SCOPED_TRACE(corrupt);
        // Written by hand and not through the store, which would produce a valid document.
        if (corrupt) std::ofstream(file()) << "{\"recipes\": [oops";
        const Intents::Result result = run(example.name, text);
        ASSERT_TRUE(result) << result.error().message;
        EXPECT_EQ(result.value(), expected.output());
    }

    // Replaces the corrupt file left by the loop with a valid, empty list. An empty list is a
    // user's choice and must not bring the examples back, unlike a missing or unreadable file.
    save({});
    const Intents::Result none = run(example.name, "x");
    ASSERT_FALSE(none);
    EXPECT_EQ(none.error().message, "No recipe named “" + example.name + "”.");
}

TEST_F(RunRecipe, AFailingStepIsNamedByItsNumberAndMessage) {
    // The runner is called with the step's argument as the script name, so the argument selects
    // which failure to produce.
    const ScriptStepRunner script = [](std::string_view name, std::string_view) -> Expected<std::string, std::string> {
        if (name == "silent") return Unexpected(std::string());
        return Unexpected(std::string("Script timed out after 2 seconds"));
    };
    // Neither upper nor lower changes "%%%", so the second step of each recipe sees exactly this
    // text and the directly obtained message is the right one to expect.
    const auto decodeFailure =
        TransformRunner::apply(step(TransformID::base64Decode), "%%%", now).error().message;
    save({recipe("decode", {step(TransformID::upper), step(TransformID::base64Decode)}),
          recipe("slow", {step(TransformID::upper), step(TransformID::script, "slow")}),
          recipe("silent", {step(TransformID::lower), step(TransformID::script, "silent")})});
    struct Row {
        std::string name;
        std::string message;
    };
    // Steps are numbered from 1 in messages. An empty error still counts as a failure and leaves
    // the prefix with nothing after it.
    for (const Row& row : std::vector<Row>{{"decode", "Step 2 failed: " + decodeFailure},
                                           {"slow", "Step 2 failed: Script timed out after 2 seconds"},
                                           {"silent", "Step 2 failed: "}}) {
        SCOPED_TRACE(row.name);
        const Intents::Result result = run(row.name, "%%%", script);
        ASSERT_FALSE(result);
        EXPECT_EQ(result.error().message, row.message);
    }
}

TEST_F(RunRecipe, AStepInputPastTheLimitFailsThatStep) {
    save({recipe("twice", {step(TransformID::upper), step(TransformID::lower)})});
    // One byte over the limit makes the first step fail on its input. At exactly 2,000,000 both
    // steps pass, since changing the case of ASCII letters keeps the length and the second input
    // is no longer than the first.
    const std::string text(2'000'001, 'a');
    const Intents::Result result = run("twice", text);
    ASSERT_FALSE(result);
    EXPECT_TRUE(result.error().message.starts_with("Step 1 failed: Input is ")) << result.error().message;
    EXPECT_TRUE(run("twice", std::string(2'000'000, 'a')));
}
// A message goes back to another program, maybe a terminal: a control or
// format character the engine quotes from the text comes back escaped, as
// the command line writes it, however the message is made.
TEST(Intents, FailuresEscapeWhatTheyQuote) {
    // The escape byte is not a hex digit, so the decoder quotes it in its error. Sent raw to a
    // terminal it could start a colour sequence, hence the check that it is absent and that its
    // code point is spelled out.
    const Intents::Result hex = Intents::transformText("\x1b[31mred", IntentTransform::hexDecode, now);
    ASSERT_FALSE(hex);
    EXPECT_EQ(hex.error().message.find('\x1b'), std::string::npos) << hex.error().message;
    EXPECT_NE(hex.error().message.find("U+001B"), std::string::npos) << hex.error().message;
    const auto direct =
        TransformRunner::apply(PipelineStep(UUID::random(), TransformID::hexDecode), "\x1b[31mred", now);
    // The action applies the shared escaping to the engine's message and changes nothing else.
    EXPECT_EQ(hex.error().message, MessageQuote::escapedControls(direct.error().message));
    // The index counts from 0 and the message from 1, so 1 gives "Step 2". Each escaped character
    // becomes its code point with no separator, which is why the two run together.
    EXPECT_EQ(Intents::stepFailureMessage(1, "bad \u202E\x07 byte"), "Step 2 failed: bad U+202EU+0007 byte");
}

// Names reach these messages from other programs over the bus: a long one
// is cut like every quoted input, and nothing in it can reorder the line.
TEST(Intents, MessagesQuoteNamesBoundedAndEscaped) {
    // Far longer than what a message may quote: the first 60 characters stay and an ellipsis marks
    // the cut.
    const std::string longName(100'000, 'N');
    // The newline in the third row becomes U+000A, so a name can't split the message into two
    // lines. The direction controls U+202E and U+2066 are spelled out in the same way.
    const struct {
        std::string message, expected;
    } cases[] = {
        {Intents::unknownTransformMessage("sha3"), "Unknown transform “sha3”."},
        {Intents::unknownTransformMessage(longName), "Unknown transform “" + std::string(60, 'N') + "…”."},
        {Intents::unknownTransformMessage("a\u202Eb\n"), "Unknown transform “" "aU+202EbU+000A”."},
        {Intents::noRecipeMessage(longName), "No recipe named “" + std::string(60, 'N') + "…”."},
        {Intents::noRecipeMessage("x\u2066y"), "No recipe named “xU+2066y”."},
    };
    for (const auto& c : cases) EXPECT_EQ(c.message, c.expected);
}

TEST(TinkerdeskShortcuts, ThreeActionsInOrderNamingTheApplication) {
    using S = TinkerdeskShortcuts::AppShortcut;
    // The application name is a parameter and is placed inside each phrase, in the middle for the
    // recipe action, so it can't simply be appended. Each entry pairs an action identifier with a
    // phrase, a short title and a symbol name, and the comparison fixes their order.
    EXPECT_EQ(TinkerdeskShortcuts::appShortcuts("Tinkerdesk"),
              (std::vector<S>{
                  {"DetectAndTransform", "Detect and transform with Tinkerdesk", "Detect & Transform", "wand.and.stars"},
                  {"TransformText", "Transform text with Tinkerdesk", "Transform Text", "curlybraces"},
                  {"RunRecipe", "Run a Tinkerdesk recipe", "Run Recipe", "point.3.connected.trianglepath.dotted"},
              }));
}

}  // namespace
}  // namespace tinkerdesk
