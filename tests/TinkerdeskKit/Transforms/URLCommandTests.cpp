#include "TinkerdeskKit/Transforms/URLCommand.h"

#include <gtest/gtest.h>

#include "TinkerdeskKit/Platform/Unicode.h"

#include <random>
#include <string>
#include <vector>

namespace tinkerdesk {
namespace {

using Command = URLCommand;

// Folds both outcomes into one string, so that a link which parses against expectation shows up as
// "(parsed)" in a plain comparison and error() is read only when there is an error.
std::string parseMessage(std::string_view link) {
    const auto parsed = URLCommand::parse(link);
    return parsed ? std::string("(parsed)") : parsed.error().message;
}

// The command's payload; a command of another case throws, which the test
// reports as a failure.
template <class T>
const T& as(const URLCommand& command) {
    // The reference points into the command passed in, so the parse result must outlive it. On a
    // temporary it is good only until the end of the full expression, as in
    // as<Command::Open>(*URLCommand::parse(link)).tool.
    return std::get<T>(command.value);
}

// Fixes both the messages and their precedence: the scheme is judged first, then the input's size,
// then the action and its target. So an oversized input on an http link still gets the scheme
// message, while on an unknown action or tool it gets the size message.
TEST(URLCommand, FailuresInOrderOfTheSteps) {
    // One byte over the limit. The letter needs no escaping, so the text has the same length in
    // the link and after decoding.
    const std::string tooLarge(URLCommand::maxInputBytes + 1, 'x');
    // The messages quote names in a readable, bounded form. A name of 100 letters plus a control
    // character is cut to 60 letters and an ellipsis, and a control or direction character is
    // spelled as its code point, such as U+001B. An escape that decodes is shown decoded ("No
    // Such"), one that does not stays as written ("json%ZZ"). An unknown action is quoted in lower
    // case, an unknown transform in the case of the link.
    const struct {
        std::string link;
        std::string message;
    } cases[] = {
        {"https://example.com/open/json", "Not a tinkerdesk:// URL"},
        {"open/json", "Not a tinkerdesk:// URL"},
        {"", "Not a tinkerdesk:// URL"},
        {"tinkerdesks://open/json", "Not a tinkerdesk:// URL"},
        {"tinkerdesk://open", "Unknown tool “”"},
        {"tinkerdesk://open/nosuchtool", "Unknown tool “nosuchtool”"},
        {"tinkerdesk://open/" + std::string(100, 't') + "%07", "Unknown tool “" + std::string(60, 't') + "…”"},
        {"tinkerdesk://run/%1B[2J", "Unknown transform “U+001B[2J”"},
        {"tinkerdesk://open/No%20Such", "Unknown tool “No Such”"},
        {"tinkerdesk://open/json%ZZ", "Unknown tool “json%ZZ”"},
        {"tinkerdesk://run/Frobnicate", "Unknown transform “Frobnicate”"},
        {"tinkerdesk://run?transform=...", "Unknown transform “...”"},
        {"tinkerdesk://recipe", "Missing recipe name"},
        {"tinkerdesk://recipe?name=", "Missing recipe name"},
        {"tinkerdesk://Frobnicate", "Unknown action “frobnicate”"},
        // The size test comes before the action is looked at.
        {"tinkerdesk://frobnicate?input=" + tooLarge, "Input is too large for a URL"},
        {"tinkerdesk://open/nosuchtool?text=" + tooLarge, "Input is too large for a URL"},
        {"http://open?input=" + tooLarge, "Not a tinkerdesk:// URL"},
        // Links a URL reader refuses still get an answer, quoted within bounds.
        {"tinkerdesk://open:99999/json", "Not a tinkerdesk:// URL"},
        {"tinkerdesk://open:0000065536/json", "Not a tinkerdesk:// URL"},
        {"tinkerdesk://user@open:123456789012345678901234567890/json", "Not a tinkerdesk:// URL"},
        {"tinkerdesk://%00%00/x", "Unknown action “U+0000U+0000”"},
        {"tinkerdesk://%E2%80%AEnepo/json", "Unknown action “U+202Enepo”"},
        {"tinkerdesk://" + std::string(60'000, 'h') + "/x", "Unknown action “" + std::string(60, 'h') + "…”"},
    };
    for (const auto& c : cases) {
        // Some links here are longer than the input limit, so the trace shows just their first 60
        // bytes.
        SCOPED_TRACE(c.link.substr(0, 60));
        EXPECT_EQ(parseMessage(c.link), c.message);
    }
}

// The limit applies to the decoded input and not to the link's own length, and a text of exactly
// the limit is accepted.
TEST(URLCommand, InputSizeLimitCountsUTF8Bytes) {
    // "é" is two bytes: 500,000 of them fill the limit exactly.
    std::string exact;
    // Each turn adds six characters to the link but two bytes to the decoded input: 3,000,000
    // characters come down to 1,000,000 bytes. A limit measured on the escaped text would refuse
    // this link.
    for (int i = 0; i < 500'000; ++i) exact += "%C3%A9";
    const auto atLimit = URLCommand::parse("tinkerdesk://detect?input=" + exact);
    ASSERT_TRUE(atLimit);
    EXPECT_EQ(as<Command::Detect>(*atLimit).input->size(), URLCommand::maxInputBytes);
    // One more ASCII byte crosses the limit.
    EXPECT_EQ(parseMessage("tinkerdesk://detect?input=" + exact + "x"), "Input is too large for a URL");
    // The quick panel throws its input away, yet an oversized one is still refused, because the
    // size is tested before the action matters.
    EXPECT_EQ(parseMessage("tinkerdesk://quick?input=" + exact + "x"), "Input is too large for a URL");
}

// Covers the spellings that lead to the same command: scheme and action in any case, the target in
// the path or in a query item, synonyms of an action, and URL parts that carry no meaning here,
// such as user, port and fragment. Port 65535 and an empty port pass, while the first test has
// 65536 refused even behind leading zeros.
TEST(URLCommand, ActionsAndTargets) {
    const struct {
        std::string_view link;
        std::optional<Tool> tool;  // for open links
    } opens[] = {
        {"tinkerdesk://open/json", Tool::json},
        {"TINKERDESK://OPEN/json", Tool::json},
        {"tinkerdesk://open?tool=json", Tool::json},
        {"tinkerdesk://tool/json", Tool::json},
        {"tinkerdesk://open?transform=yaml", Tool::yaml},
        {"tinkerdesk://open?name=Base64", Tool::base64},
        {"tinkerdesk://open/json?tool=yaml", Tool::json},  // the path wins over the items
        {"tinkerdesk://open/JSON%20Formatter", Tool::json},
        {"tinkerdesk://open//json/", Tool::json},
        {"tinkerdesk://user@open:8080/json", Tool::json},
        {"tinkerdesk://open:65535/json", Tool::json},
        {"tinkerdesk://open:/json", Tool::json},
        {"tinkerdesk://open/json#fragment", Tool::json},
    };
    for (const auto& c : opens) {
        SCOPED_TRACE(std::string(c.link));
        const auto parsed = URLCommand::parse(c.link);
        // A failed parse ends the whole test here, because the next lines dereference the result.
        // Rows after it are then not run.
        ASSERT_TRUE(parsed) << parsed.error().message;
        EXPECT_EQ(as<Command::Open>(*parsed).tool, c.tool);
        // An open link without an input item must leave the input absent, which is different from
        // an empty input.
        EXPECT_EQ(as<Command::Open>(*parsed).input, std::nullopt);
    }

    const struct {
        std::string_view link;
        // These numbers pin the order of the alternatives in the variant, so moving one there
        // means changing them here. Number 1 is a run, 2 a recipe, 3 detection, 4 the instant
        // command and 5 the quick panel, which is also what a link without any action gives.
        std::size_t index;  // of the variant alternative
    } kinds[] = {
        {"tinkerdesk://", 5},           {"tinkerdesk:", 5},
        {"tinkerdesk://quick", 5},      {"tinkerdesk://panel?input=x", 5},
        {"tinkerdesk://Quick/anything", 5},
        {"tinkerdesk://detect", 3},     {"tinkerdesk://auto?text=x", 3},
        {"tinkerdesk://instant", 4},    {"tinkerdesk://replace?input=x", 4},
        {"tinkerdesk://pipeline/a", 2}, {"tinkerdesk://transform/lower", 1},
    };
    for (const auto& c : kinds) {
        SCOPED_TRACE(std::string(c.link));
        const auto parsed = URLCommand::parse(c.link);
        ASSERT_TRUE(parsed) << parsed.error().message;
        EXPECT_EQ(parsed->value.index(), c.index);
    }
}

// Shows how the query fills a run command. Without an argument item, jsonPath gets its default
// "$..id", but an argument that is present and empty replaces the default with "". "arg" beats
// "argument" in the row that has both. For show, the values 1, yes and true count in any case,
// "on" does not, and of two show items the later one decides.
TEST(URLCommand, RunStepArgumentsAndShow) {
    const struct {
        std::string_view link;
        TransformID transform;
        std::string argument;
        std::string argument2;
        // Absent and empty are kept apart: a link with no input item gives nullopt, while a bare
        // "?input" gives an empty string.
        std::optional<std::string> input;
        bool show;
    } cases[] = {
        {"tinkerdesk://run/Base64-Decode?input=SGk%3D", TransformID::base64Decode, "", "", "SGk=", false},
        {"tinkerdesk://run/jsonPath?input=x", TransformID::jsonPath, "$..id", "", "x", false},
        {"tinkerdesk://run/jsonPath?input=x&arg=", TransformID::jsonPath, "", "", "x", false},
        {"tinkerdesk://run/jsonPath?input=x&arg", TransformID::jsonPath, "", "", "x", false},
        {"tinkerdesk://run/jsonPath?arg=a&argument=b", TransformID::jsonPath, "a", "", std::nullopt, false},
        {"tinkerdesk://run/jsonPath?argument=b", TransformID::jsonPath, "b", "", std::nullopt, false},
        {"tinkerdesk://run/regexReplace?arg=x&arg2=y&show=YES", TransformID::regexReplace, "x", "y", std::nullopt, true},
        {"tinkerdesk://run/regexReplace?arg=x&show=on", TransformID::regexReplace, "x", "", std::nullopt, false},
        {"tinkerdesk://run/lower?show=1", TransformID::lower, "", "", std::nullopt, true},
        {"tinkerdesk://run/lower?SHOW=True", TransformID::lower, "", "", std::nullopt, true},
        {"tinkerdesk://run/lower?show=1&show=0", TransformID::lower, "", "", std::nullopt, false},
        {"tinkerdesk://run/lower?show", TransformID::lower, "", "", std::nullopt, false},
        // "input" wins over "text", wherever each stands.
        {"tinkerdesk://run/lower?input=a&text=b", TransformID::lower, "", "", "a", false},
        {"tinkerdesk://run/lower?text=b&INPUT=a", TransformID::lower, "", "", "a", false},
        {"tinkerdesk://run/lower?text=b", TransformID::lower, "", "", "b", false},
        {"tinkerdesk://run/lower?input", TransformID::lower, "", "", "", false},
        // "+" is a plus sign, never a space.
        {"tinkerdesk://run/lower?input=a+b", TransformID::lower, "", "", "a+b", false},
        {"tinkerdesk://run/lower?input=a%2Bb", TransformID::lower, "", "", "a+b", false},
        {"tinkerdesk://run/lower?input=%E2%86%92%20x", TransformID::lower, "", "", "→ x", false},
        {"tinkerdesk://run?name=SHA-256", TransformID::sha256, "", "", std::nullopt, false},
        // An escape that does not decode spoils the whole query, not the link.
        {"tinkerdesk://run/lower?input=a&arg=%zz", TransformID::lower, "", "", std::nullopt, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.link));
        const auto parsed = URLCommand::parse(c.link);
        ASSERT_TRUE(parsed) << parsed.error().message;
        const Command::Run& run = as<Command::Run>(*parsed);
        EXPECT_EQ(run.step.transform, c.transform);
        EXPECT_EQ(run.step.argument, c.argument);
        EXPECT_EQ(run.step.argument2, c.argument2);
        EXPECT_EQ(run.input, c.input);
        EXPECT_EQ(run.show, c.show);
    }
}

// Equality of commands takes in the random id of the step, so two parses of one run link are never
// compared as a whole elsewhere in these tests; they compare transform, arguments, input and show
// one by one.
TEST(URLCommand, RunLinksGetFreshStepIdsSoTheyDifferWhenParsedTwice) {
    const auto first = URLCommand::parse("tinkerdesk://run/lower");
    const auto second = URLCommand::parse("tinkerdesk://run/lower");
    ASSERT_TRUE(first && second);
    EXPECT_NE(*first, *second);
    // Open commands hold no step and so no id, which lets "open" and its synonym "tool" be
    // compared as whole values.
    EXPECT_EQ(*URLCommand::parse("tinkerdesk://open/json?input=a"), *URLCommand::parse("tinkerdesk://tool/json?input=a"));
}

// A recipe name is the whole rest of the path, slashes included, with its case kept. Empty
// segments fall away, so "Daily/" names "Daily", and the path beats a name item in the query.
// Bytes that are not valid UTF-8 become U+FFFD instead of making the link fail.
TEST(URLCommand, RecipeNames) {
    const struct {
        std::string_view link;
        std::string name;
        std::optional<std::string> input;
        bool show;
    } cases[] = {
        {"tinkerdesk://recipe/Team/Weekly%20report", "Team/Weekly report", std::nullopt, false},
        {"tinkerdesk://pipeline?name=Daily", "Daily", std::nullopt, false},
        {"tinkerdesk://recipe/Daily/?name=Other&show=yes", "Daily", std::nullopt, true},
        {"tinkerdesk://recipe/a%2Fb?text=t", "a/b", "t", false},
        {"tinkerdesk://recipe/MiXeD", "MiXeD", std::nullopt, false},
        // Segments the URL decoding refuses still name a recipe, and the
        // same one again through the link built for it.
        {"tinkerdesk://recipe/a%zz%20b", "a%zz b", std::nullopt, false},
        {"tinkerdesk://recipe/r%C3", "r\uFFFD", std::nullopt, false},
        {"tinkerdesk://recipe/Weekly%20report\x9F?text=a+b", "Weekly report\uFFFD", "a+b", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.link));
        const auto parsed = URLCommand::parse(c.link);
        ASSERT_TRUE(parsed) << parsed.error().message;
        const Command::RunRecipe& recipe = as<Command::RunRecipe>(*parsed);
        EXPECT_EQ(recipe.name, c.name);
        EXPECT_EQ(recipe.input, c.input);
        EXPECT_EQ(recipe.show, c.show);
        // The name must be stable under a second trip. "a/b" arrives with an escaped slash, goes
        // out again as two path segments and is joined back to "a/b".
        const auto again = URLCommand::parse(URLCommand::recipeURL(recipe.name, recipe.input));
        ASSERT_TRUE(again);
        EXPECT_EQ(as<Command::RunRecipe>(*again).name, c.name);
    }
}

// Comparing with an otherwise empty command proves that nothing of "abc" is kept. Whole values can
// be compared because neither command has a step with a random id.
TEST(URLCommand, InstantAndQuickPanelDropTheInput) {
    EXPECT_EQ(*URLCommand::parse("tinkerdesk://instant?input=abc"), URLCommand{Command::Instant{}});
    EXPECT_EQ(*URLCommand::parse("tinkerdesk://panel?input=abc"), URLCommand{Command::QuickPanel{}});
}

// The lookup skips case, spaces and punctuation, so "  j-s_o.n  " is read as "json". A name with
// nothing left after that, such as "-- → !! ", must find no tool; as an empty prefix it would
// match every title.
TEST(URLCommand, LooseToolLookup) {
    const struct {
        std::string_view name;
        std::optional<Tool> tool;
    } cases[] = {
        {"json", Tool::json},
        {"JSON", Tool::json},
        {"  j-s_o.n  ", Tool::json},
        {"numberBase", Tool::numberBase},
        {"number base", Tool::numberBase},
        {"NUMBER-BASE", Tool::numberBase},
        {"jsonpath", Tool::jsonPath},
        {"qrcode", Tool::qrCode},
        {"", std::nullopt},
        {"-- → !! ", std::nullopt},
        {"zzzz", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name));
        EXPECT_EQ(URLCommand::tool(c.name), c.tool);
    }
    // Every tool is found by its raw value and by its title in any case, and
    // by a leading part of its title (the first tool of that prefix wins).
    for (Tool tool : allTools()) {
        SCOPED_TRACE(std::string(rawValue(tool)));
        EXPECT_EQ(URLCommand::tool(rawValue(tool)), tool);
        const std::string upperTitle = Unicode::uppercased(title(tool));
        const std::optional<Tool> byTitle = URLCommand::tool(upperTitle);
        ASSERT_TRUE(byTitle);
        // A title may also lead to a tool that stands earlier in the catalog, so the check is on
        // the order and not on equality. A later tool would mean that the first match did not win.
        EXPECT_LE(catalogIndex(*byTitle), catalogIndex(tool));
        // Takes the first four bytes of the title, or all of a shorter one. A found tool may be
        // this one or an earlier one with the same beginning.
        const std::optional<Tool> byPrefix = URLCommand::tool(title(tool).substr(0, 4));
        if (byPrefix) {
            EXPECT_LE(catalogIndex(*byPrefix), catalogIndex(tool));
        }
    }
}

// Unlike tools, transforms need the full raw value or title: "Format" finds nothing although
// "Format JSON" is a title. A link that runs something must therefore name it completely.
TEST(URLCommand, LooseTransformLookupHasNoPrefixPass) {
    const struct {
        std::string_view name;
        std::optional<TransformID> transform;
    } cases[] = {
        {"Base64-Decode", TransformID::base64Decode},
        {"base64 decode", TransformID::base64Decode},
        {"SHA256", TransformID::sha256},
        {"Format JSON", TransformID::jsonPretty},  // by title
        {"json → yaml", TransformID::jsonToYAML},  // raw value jsonToYAML, title JSON → YAML
        {"Format", std::nullopt},
        {"jsonPre", std::nullopt},
        {"?!", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name));
        EXPECT_EQ(URLCommand::transform(c.name), c.transform);
        // The free function and the member have to agree on each name, including the ones that
        // find nothing.
        EXPECT_EQ(transformMatching(c.name), c.transform);
    }
    for (TransformID transform : allTransforms()) {
        SCOPED_TRACE(std::string(rawValue(transform)));
        EXPECT_EQ(URLCommand::transform(rawValue(transform)), transform);
        const std::optional<TransformID> byTitle = URLCommand::transform(Unicode::lowercased(title(transform)));
        ASSERT_TRUE(byTitle);
        // As with tools, a title may resolve to an earlier catalog entry but not to a later one.
        EXPECT_LE(catalogIndex(*byTitle), catalogIndex(transform));
    }
}

// Pins the exact text of built links. A space becomes %20 and not "+", since the parser reads "+"
// as a plus sign.
TEST(URLCommand, BuiltLinks) {
    EXPECT_EQ(URLCommand::openURL(Tool::json, "a b"), "tinkerdesk://open/json?input=a%20b");
    EXPECT_EQ(URLCommand::openURL(Tool::json), "tinkerdesk://open/json");
    // An empty input still writes its item, so that parsing gives back "" and not an absent input.
    EXPECT_EQ(URLCommand::openURL(Tool::json, ""), "tinkerdesk://open/json?input=");
    EXPECT_EQ(URLCommand::runURL(TransformID::sha256), "tinkerdesk://run/sha256");
    EXPECT_EQ(URLCommand::recipeURL("Emails → sorted unique"),
              "tinkerdesk://recipe/Emails%20%E2%86%92%20sorted%20unique");
    // The slash in the name stays a path separator, but the ampersand in the input is escaped,
    // because a bare one would start another query item.
    EXPECT_EQ(URLCommand::recipeURL("Team/Weekly", "a&b"), "tinkerdesk://recipe/Team/Weekly?input=a%26b");
}

// Random texts over the characters that matter to a query: its delimiters,
// percent signs, slashes, white space and text beyond ASCII.
std::vector<std::string> generatedTexts() {
    // Some pieces are traps for a builder that escapes too little: "%41" would come back as "A",
    // and "&input=" would begin a second input item.
    const std::vector<std::string> pieces = {"&", "=", "+", "#", "?", "%", "%41", "/", " ", "\n", "a", "Z", "9",
                                             "é", "→", "😀", "日本", ";", "'", "\"", "\\", "input=x", "&input="};
    // The seed is fixed and the standard defines the output of mt19937, so every run and platform
    // tests the same texts. Taking remainders keeps that true, whereas the results of the
    // library's distributions differ between implementations.
    std::mt19937 generator(20260101);
    std::vector<std::string> texts = {"", "&", "=", "+", "#", "?", "a+b", "a b", "x&input=y#z"};
    for (int n = 0; n < 300; ++n) {
        std::string text;
        const int length = static_cast<int>(generator() % 12);
        for (int i = 0; i < length; ++i) text += pieces[generator() % pieces.size()];
        texts.push_back(text);
    }
    return texts;
}

TEST(URLCommand, ParsingABuiltLinkGivesBackTargetAndInput) {
    for (const std::string& text : generatedTexts()) {
        // PrintToString quotes and escapes the text, which keeps line feeds and blank texts
        // readable in a failure report.
        SCOPED_TRACE(testing::PrintToString(text));
        const auto open = URLCommand::parse(URLCommand::openURL(Tool::numberBase, text));
        ASSERT_TRUE(open) << open.error().message;
        // The extra parentheses are needed: without them the macro would split its arguments at
        // the comma inside the braces.
        EXPECT_EQ(as<Command::Open>(*open), (Command::Open{Tool::numberBase, text}));

        const auto run = URLCommand::parse(URLCommand::runURL(TransformID::jsonPath, text));
        ASSERT_TRUE(run) << run.error().message;
        const Command::Run& step = as<Command::Run>(*run);
        EXPECT_EQ(step.step.transform, TransformID::jsonPath);
        // The built link carries the text but no argument, so the parser has to supply the
        // transform's default.
        EXPECT_EQ(step.step.argument, "$..id");
        EXPECT_EQ(step.input, text);
        EXPECT_FALSE(step.show);

        // Recipe names may hold the same characters; only empty segments
        // (doubled, leading or trailing slashes) do not come back.
        const std::string name = "r" + text + "s";
        const auto recipe = URLCommand::parse(URLCommand::recipeURL(name, text));
        ASSERT_TRUE(recipe) << recipe.error().message;
        // Rebuilds the name as the path segments will return it, dropping a slash that follows
        // another. For the text "//a/" the name is "r//a/s": the second slash is skipped, and
        // "r/a/s" is expected.
        std::string expected;
        for (std::size_t i = 0; i < name.size(); ++i)
            if (!(name[i] == '/' && (expected.empty() || expected.back() == '/'))) expected += name[i];
        if (expected.ends_with('/')) expected.pop_back();
        EXPECT_EQ(as<Command::RunRecipe>(*recipe).name, expected);
        EXPECT_EQ(as<Command::RunRecipe>(*recipe).input, text);
    }
    for (Tool tool : allTools())
        EXPECT_EQ(as<Command::Open>(*URLCommand::parse(URLCommand::openURL(tool))).tool, tool);
    // Goes through the whole catalog, so a new transform whose raw value does not survive a link,
    // or whose default argument is not filled in, fails here.
    for (TransformID transform : allTransforms()) {
        const auto parsed = URLCommand::parse(URLCommand::runURL(transform));
        ASSERT_TRUE(parsed);
        EXPECT_EQ(as<Command::Run>(*parsed).step.transform, transform);
        EXPECT_EQ(as<Command::Run>(*parsed).step.argument, defaultArgument(transform));
    }
    // The generated names all end in "s", so a trailing slash gets its own case: the empty last
    // segment is dropped.
    EXPECT_EQ(as<Command::RunRecipe>(*URLCommand::parse(URLCommand::recipeURL("Daily/"))).name, "Daily");
}

// A link that brings its input leaves the clipboard alone, and so do open and quick links.
// Otherwise the clipboard is read, and it is replaced after confirmation unless show is set or a
// step inserts argument text; then the result stays in the app. The transform alone decides that:
// replaceText counts even without an argument.
TEST(URLCommand, ClipboardEffects) {
    using Effect = URLClipboardEffect;
    const auto step = [](TransformID transform) { return PipelineStep(UUID::random(), transform); };
    // One step that inserts its argument is enough to keep the whole recipe from replacing the
    // clipboard, even beside a harmless jsonPretty.
    const std::vector<PipelineStep> prefixing = {step(TransformID::jsonPretty), step(TransformID::prefixLines)};
    const std::vector<PipelineStep> plain = {step(TransformID::jsonPretty), step(TransformID::lower)};
    const std::vector<PipelineStep> none;
    const struct {
        std::string_view link;
        // Points at the vectors above, which several rows share and which outlive the table.
        const std::vector<PipelineStep>* recipeSteps;
        Effect effect;
    } cases[] = {
        {"tinkerdesk://open/json", &plain, Effect::none},
        {"tinkerdesk://run/lower?input=x", &none, Effect::none},
        {"tinkerdesk://run/lower?show=1", &none, Effect::readsIntoApp},
        {"tinkerdesk://run/lower", &none, Effect::replacesAfterConfirmation},
        {"tinkerdesk://run/lower", &prefixing, Effect::replacesAfterConfirmation},  // recipe steps are ignored
        {"tinkerdesk://run/script", &plain, Effect::readsIntoApp},
        {"tinkerdesk://run/jq", &plain, Effect::readsIntoApp},
        {"tinkerdesk://run/regexReplace?arg=a&arg2=b", &none, Effect::readsIntoApp},
        {"tinkerdesk://run/replaceText", &none, Effect::readsIntoApp},
        {"tinkerdesk://recipe/r?input=x", &plain, Effect::none},
        {"tinkerdesk://recipe/r", &prefixing, Effect::readsIntoApp},
        {"tinkerdesk://recipe/r", &plain, Effect::replacesAfterConfirmation},
        {"tinkerdesk://recipe/r?show=1", &plain, Effect::readsIntoApp},
        {"tinkerdesk://recipe/r", &none, Effect::readsIntoApp},  // not found, or no steps
        {"tinkerdesk://detect", &none, Effect::readsIntoApp},
        {"tinkerdesk://detect?input=x", &none, Effect::none},
        {"tinkerdesk://instant", &none, Effect::replacesAfterConfirmation},
        {"tinkerdesk://quick", &plain, Effect::none},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.link));
        const auto parsed = URLCommand::parse(c.link);
        ASSERT_TRUE(parsed) << parsed.error().message;
        EXPECT_EQ(parsed->clipboardEffect(*c.recipeSteps), c.effect);
    }
    // With a single step the answer must be the exact opposite of insertsArgumentText, for every
    // transform in the catalog.
    for (TransformID transform : allTransforms()) {
        SCOPED_TRACE(std::string(rawValue(transform)));
        const std::vector<PipelineStep> one = {step(transform)};
        EXPECT_EQ(URLCommand::mayReplaceClipboard(one), !insertsArgumentText(transform));
    }
    // No steps means no replacement, so a recipe that was not found cannot overwrite the
    // clipboard.
    EXPECT_FALSE(URLCommand::mayReplaceClipboard(none));
}

}  // namespace
}  // namespace tinkerdesk
