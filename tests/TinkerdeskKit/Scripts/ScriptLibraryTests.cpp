// The script library: header parsing (block and line forms, CR LF files),
// loading limits and order, ranking, the samples through the engine, and the
// runner pipelines receive.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>

#include "../Transforms/TemporaryFolder.h"
#include "TinkerdeskKit/Platform/Collation.h"
#include "TinkerdeskKit/Scripts/ScriptEngine.h"
#include "TinkerdeskKit/Scripts/ScriptLibrary.h"
#include "TinkerdeskKit/Transforms/PipelineRunner.h"

using namespace tinkerdesk;
using tinkerdesk::testing_support::TemporaryFolder;
using Tags = std::vector<std::string>;

namespace {

// Feeds header texts, temporary folders and ranking lists to the script library, then lets its
// output drive the engine and the pipeline runner. Parsing needs only a source and a file name, so
// it is checked without any disk access. The loading tests write files first and compare the ids
// or names that come back, which pins both the order and what was skipped. Later tests go the
// whole way: a folder becomes a runner, and the runner's answer is a script's output or an error
// text. One test reruns itself in a child process to reach the moment of exit.
TEST(ScriptLibrary, ParseHeaders) {
    struct Case {
        const char* source;
        std::string name, description;
        Tags tags;
        double bias;
        std::string author;
    } cases[] = {
        {"function main() {}", "My Tool", "", {}, 0, ""},
        {"\n  /**\n{\"name\":\"N\",\"description\":\"D\",\"tags\":\"a, ,b\",\"bias\":99,\"author\":\"A\",}\n**/", "N", "D",
         {"a", "b"}, 10, "A"},
        {"/** {\"tags\": [\"x\"], \"bias\": \"-3.5\", \"name\": \"\"} **/", "My Tool", "", {}, -3.5, ""},
        {"/** {\"bias\": true, \"name\": 5} **/", "My Tool", "", {}, 0, ""},
        {"/** {\"list\": [1, 2,], \"name\": \"T\",} **/", "T", "", {}, 0, ""},
        {"/** not json { at all } **/\n// @name Ignored", "My Tool", "", {}, 0, ""},
        {"/**/ {\"name\": \"x\"} **/", "My Tool", "", {}, 0, ""},  // the close inside the opening: no header
        {"/** } { **/", "My Tool", "", {}, 0, ""},
        {"// @name  Line Tool \n//\t@description  Does things\n// @tags a, ,b,,c\n// @bias 2.5\n// @author Me\nx",
         "Line Tool", "Does things", {"a", "", "b", "c"}, 2.5, ""},
        {"\n\n// @name First\n// other comment\n// @name Second\ncode();\n// @name Late", "Second", "", {}, 0, ""},
        {"// @bias 12\n// @bias nope", "My Tool", "", {}, 10, ""},
        {"// @name Crlf\r\n// @tags a,b\r\n// @bias 3\r\nx", "Crlf", "", {"a", "b"}, 3, ""},
    };
    // The bias is held to at most 10, so 99 and 12 both end as 10, and a later unreadable value
    // such as "nope" leaves the earlier one standing. The two header forms differ: a block drops
    // the blank tag in "a, ,b", whereas the line form trims it to an empty tag and drops only the
    // truly empty item in ",,". Only the block form yields an author.
    for (const Case& c : cases) {
        // The file name doubles as the id and, with its extension removed, as the name when the
        // header gives none; hence "My Tool" in so many cases.
        UserScript s = ScriptLibrary::parse(c.source, "My Tool.js");
        EXPECT_EQ(s.id, "My Tool.js");
        EXPECT_EQ(s.source, c.source);
        EXPECT_EQ(s.name, c.name) << c.source;
        EXPECT_EQ(s.description, c.description) << c.source;
        EXPECT_EQ(s.tags, c.tags) << c.source;
        // Exact comparison of doubles works here because 10, 3, 2.5 and -3.5 all have exact binary
        // forms.
        EXPECT_EQ(s.bias, c.bias) << c.source;
        EXPECT_EQ(s.author, c.author) << c.source;
    }
    // Only the first 30 non-empty lines are header candidates.
    std::string late;
    // Each round adds one comment line and one blank line. If blank lines counted, the limit would
    // be reached after 15 rounds.
    for (int i = 0; i < 30; ++i) late += "//\n\n";
    EXPECT_EQ(ScriptLibrary::parse(late + "// @name Late", "x.js").name, "x");
    // Cutting four characters removes one "//" line with its blank line, so 29 candidates remain
    // and the name is the thirtieth, the last one still read.
    EXPECT_EQ(ScriptLibrary::parse(late.substr(4) + "// @name Late", "x.js").name, "Late");
}

TEST(ScriptLibrary, LoadReadsRegularFilesInBrowserOrderWithinTheLimits) {
    TemporaryFolder folder;
    const auto& p = folder.path();
    TemporaryFolder::put(p / "b10.js", "// @name Ten");
    TemporaryFolder::put(p / "B2.JS", "// @name Two");
    TemporaryFolder::put(p / "a.txt", "// @name Text");
    TemporaryFolder::put(p / ".hidden.js", "// @name Hidden");
    // The size limit is inclusive: a file of exactly maxScriptBytes loads, and the next one, a
    // single byte longer, does not.
    TemporaryFolder::put(p / "exact.js", std::string(ScriptLibrary::maxScriptBytes, ' '));
    TemporaryFolder::put(p / "huge.js", std::string(ScriptLibrary::maxScriptBytes + 1, ' '));
    // A lone E9 byte is not valid UTF-8, so the whole file is left out instead of being loaded
    // with a damaged name.
    TemporaryFolder::put(p / "latin1.js", "// @name \xE9");
    // This link ends in .js but leads to a device that never reports an end, so a loader that
    // judged by name alone would read without stopping.
    std::filesystem::create_symlink("/dev/zero", p / "zero.js");
    // Opening a pipe for reading normally waits for a writer, and none comes here. The loader has
    // to turn it away without such a wait, or this test hangs.
    ASSERT_EQ(mkfifo((p / "fifo.js").c_str(), 0600), 0);
    std::vector<std::string> ids;
    for (const UserScript& s : ScriptLibrary::load(p)) ids.push_back(s.id);
    // B2 precedes b10 because digits compare as numbers and case is ignored, in the extension too.
    // Plain byte order agrees on this pair, but only because of the capital B.
    EXPECT_EQ(ids, (std::vector<std::string>{"B2.JS", "b10.js", "exact.js"}));
    // A folder that does not exist counts as an empty library, not as an error.
    EXPECT_TRUE(ScriptLibrary::load(p / "missing").empty());
}

TEST(ScriptLibrary, LoadConsidersTheFirstTwoHundredFiles) {
    TemporaryFolder folder;
    // The numbers carry no leading zeros, so only numeric ordering makes s200 the two hundredth
    // file. In plain text order s10 and s100 would come before s2.
    for (int i = 1; i <= 250; ++i) TemporaryFolder::put(folder.path() / ("s" + std::to_string(i) + ".js"), "x");
    TemporaryFolder::put(folder.path() / "s1.js", std::string(ScriptLibrary::maxScriptBytes + 1, ' '));
    const std::vector<UserScript> scripts = ScriptLibrary::load(folder.path());
    // The cut to 200 comes before the size check: the oversized s1 uses up a place, and s201 does
    // not move up to fill it.
    ASSERT_EQ(scripts.size(), 199u);  // s1 to s200, s1 skipped for size
    EXPECT_EQ(scripts.front().id, "s2.js");
    EXPECT_EQ(scripts.back().id, "s200.js");
}

TEST(ScriptLibrary, RankingWeighsNamesTagsDescriptionsAndBias) {
    auto make = [](std::string name, Tags tags, std::string description, double bias) {
        UserScript s;
        // The id must be built before the name is moved from on the next line; afterwards the
        // parameter's content is unspecified.
        s.id = name + ".js";
        s.name = std::move(name);
        s.tags = std::move(tags);
        s.description = std::move(description);
        s.bias = bias;
        return s;
    };
    const std::vector<UserScript> scripts = {
        make("Beta", {}, "", 0),          make("alpha", {}, "", 0),     make("Sort JSON", {}, "", 0),
        make("Other", {"json"}, "", 0),   make("Notes", {}, "handles JSON too", 0),
        make("Boosted", {}, "", 2),       make("Unrelated", {}, "", 5),
    };
    auto names = [](const std::vector<UserScript>& list) {
        std::vector<std::string> out;
        for (const UserScript& s : list) out.push_back(s.name);
        return out;
    };
    // A query of nothing but white space keeps the entire list: higher bias first (5, then 2), and
    // equal bias by name without regard to case, so alpha comes before Beta.
    EXPECT_EQ(names(ScriptLibrary::ranked(scripts, " \n")),
              (std::vector<std::string>{"Unrelated", "Boosted", "alpha", "Beta", "Notes", "Other", "Sort JSON"}));
    const std::vector<std::string> json = names(ScriptLibrary::ranked(scripts, "json"));
    // With a real query a script must match somewhere to be listed. Unrelated has a bias of 5 and
    // still drops out, so bias only reorders matches. Among them a name match beats a tag, and a
    // tag beats the description.
    EXPECT_EQ(json, (std::vector<std::string>{"Sort JSON", "Other", "Notes"}));
    // A bias of 1 outranks a perfect name match when the scores differ by less than 50.
    const std::vector<UserScript> biased = {make("abc", {}, "", 0), make("a-b-c tool", {}, "", 1)};
    EXPECT_EQ(names(ScriptLibrary::ranked(biased, "abc")).front(), "a-b-c tool");
}

TEST(ScriptLibrary, InstallSamplesOnlyIntoAFolderWithoutScripts) {
    TemporaryFolder folder;
    // Neither "new" nor "scripts" exists yet, so the install has to create both levels.
    const auto target = folder.path() / "new" / "scripts";
    ASSERT_TRUE(ScriptLibrary::installSamples(target));
    EXPECT_EQ(TemporaryFolder::names(target), (std::vector<std::string>{"Count Characters.js", "Markdown Quote.js",
                                                                          "Reverse Characters.js", "Sort JSON Keys.js"}));
    const std::vector<UserScript> loaded = ScriptLibrary::load(target);
    ASSERT_EQ(loaded.size(), 4u);
    // The first sample in browser order is read back through load, which shows that its header
    // survives the trip to disk and parses.
    EXPECT_EQ(loaded[0].name, "Count Characters");
    EXPECT_EQ(loaded[0].description, "Characters, words and lines.");
    EXPECT_EQ(loaded[0].tags, (Tags{"count", "stats"}));

    const auto other = folder.path() / "other";
    std::filesystem::create_directories(other);
    // One existing script is enough to make the install do nothing, and that still counts as
    // success. A user's own folder therefore never gains samples.
    TemporaryFolder::put(other / "mine.js", "x");
    ASSERT_TRUE(ScriptLibrary::installSamples(other));
    EXPECT_EQ(TemporaryFolder::names(other), (std::vector<std::string>{"mine.js"}));

    // A regular file stands where a parent folder is needed, so the folder cannot be created and
    // the call has to report failure.
    TemporaryFolder::put(folder.path() / "file", "x");
    EXPECT_FALSE(ScriptLibrary::installSamples(folder.path() / "file" / "below"));
}

// The application installs the samples on a worker thread that can still be
// writing them while the process exits. An exit handler registered before the
// samples were first read runs after the static objects made since are gone.
TEST(ScriptLibrary, InstallingTheSamplesStillWorksWhileTheProcessExits) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");  // a fresh process: the samples not yet read
    TemporaryFolder folder;
    // The exit handler must convert to a plain function pointer, so it cannot capture the path and
    // reaches it as a static. Being constructed before the handler is registered, the path is
    // destroyed only after the handler has run.
    static std::filesystem::path late;
    late = folder.path() / "late";
    EXPECT_EXIT(
        {
            std::atexit([] {
                // Success alone is not enough: the four files must really be there, since
                // destroyed sample texts could also leave an empty folder behind.
                const bool installed = ScriptLibrary::installSamples(late).has_value() &&
                                       TemporaryFolder::names(late).size() == 4;
                // _Exit passes the child's own folder by: it goes here.
                std::error_code ignored;
                // The overload taking an error code reports a failed removal without throwing, as
                // an exception leaving an exit handler would terminate the process.
                std::filesystem::remove_all(late.parent_path(), ignored);
                // The verdict leaves through the exit status: 0 for a good late install, 1 for a
                // bad one, 2 when the first install already failed. The 3 passed to exit is
                // replaced here, so seeing it would mean the handler never ran.
                std::_Exit(installed ? 0 : 1);
            });
            if (!ScriptLibrary::installSamples(folder.path() / "first")) std::_Exit(2);
            std::exit(3);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(ScriptLibrary, TheSamplesRunThroughTheEngine) {
    auto sample = [](const std::string& file) {
        for (const auto& [name, text] : ScriptLibrary::samples())
            if (name == file) return ScriptLibrary::parse(text, name);
        // An unknown file name gives an empty script, so the mistake surfaces in the assertions
        // below, which print the file name.
        return UserScript{};
    };
    struct Case {
        const char* file;
        std::string input, expected;
    } cases[] = {
        {"Reverse Characters.js", "ab\xF0\x9F\x87\xAB\xF0\x9F\x87\xB7" "e\xCC\x81", "e\xCC\x81\xF0\x9F\x87\xAB\xF0\x9F\x87\xB7" "ba"},
        {"Count Characters.js", "  e\xCC\x81t\xC3\xA9 x\r\ny\rz\n", "characters: 12\nwords: 4\nlines: 4"},
        {"Count Characters.js", "", "characters: 0\nwords: 0\nlines: 0"},
        {"Count Characters.js", " \n ", "characters: 3\nwords: 0\nlines: 2"},
        {"Sort JSON Keys.js", "{\"b\":[{\"z\":1,\"a\":null}],\"10\":{},\"2\":[],\"a\":\"x\"}",
         "{\n  \"10\": {},\n  \"2\": [],\n  \"a\": \"x\",\n  \"b\": [\n    {\n      \"a\": null,\n      \"z\": 1\n    }\n  ]\n}"},
        {"Markdown Quote.js", "one\ntwo\n", "> one\n> two\n> "},
    };
    for (const Case& c : cases) {
        // No scripts folder is passed, so the samples have to work without file modules. Text is
        // counted as a reader sees it: in the first count, e with its combining accent is one
        // character and so is CR LF, which gives 12. The sorted keys put "10" before "2", as text
        // and not as numbers.
        auto r = ScriptEngine::run(sample(c.file), c.input, std::nullopt);
        ASSERT_TRUE(r) << c.file << ": " << r.error().message;
        EXPECT_EQ(*r, c.expected) << c.file;
    }
}

TEST(ScriptLibrary, TheRunnerFindsScriptsByNameThenFileName) {
    TemporaryFolder folder;
    TemporaryFolder::put(folder.path() / "upper.js", "// @name Shout\nfunction main(s) { return s.text.toUpperCase(); }");
    // This header name equals the other script's file name, so "upper.js" fits two scripts and the
    // runner has to choose.
    TemporaryFolder::put(folder.path() / "a.js", "// @name upper.js\nfunction main(s) { return 'by name'; }");
    TemporaryFolder::put(folder.path() / "bad.js", "function main(s) { throw 'no'; }");
    // The runner is bound to the folder here; later calls pass only a script name and the input
    // text.
    ScriptStepRunner runner = ScriptLibrary::makeUserScriptRunner(folder.path());
    struct Case {
        const char* name;
        std::string expected;
    } cases[] = {
        {"Shout", "ok: ABC"},
        {"upper.js", "ok: by name"},  // a name wins over a file name
        {"bad", "error: no"},
        {"bad.js", "error: no"},  // by file name
        {"nothing", "error: No script named \u201Cnothing\u201D in " + folder.path().string()},
    };
    for (const Case& c : cases) {
        auto r = runner(c.name, "abc");
        // The prefix keeps the two outcomes apart, so an error text returned as ordinary output
        // would not pass. The string thrown by bad.js arrives as the bare message "no".
        EXPECT_EQ(r ? "ok: " + *r : "error: " + r.error(), c.expected) << c.name;
    }
}

TEST(Collation, FileBrowserOrder) {
    // Two rules meet here: 2 is less than 10 as a number, and the capital F is ignored. Comparing
    // bytes would put File10 first on both counts.
    EXPECT_LT(Collation::standardCompare("file2", "File10"), 0);
    EXPECT_EQ(Collation::standardCompare("abc", "ABC"), 0);
    EXPECT_LT(Collation::standardCompare("abc", "\xC3\xA1" "bc"), 0);  // accents still count
}

}  // namespace

namespace {

// A pipeline's script step runs through the library's runner: the script's
// output feeds the next step, and its failure stops the pipeline there.
TEST(ScriptLibrary, PipelinesRunScriptStepsThroughTheRunner) {
    TemporaryFolder folder;
    TemporaryFolder::put(folder.path() / "wrap.js", "// @name Wrap\nfunction main(s) { return '{\"v\":\"' + s.text + '\"}'; }");
    // The third argument carries the name the runner looks up, matched here by the header in
    // wrap.js. The second step needs valid JSON, so it succeeds only if it receives the script's
    // output and not the original "abc".
    const std::vector<PipelineStep> steps = {PipelineStep(UUID(), TransformID::script, "Wrap"),
                                             PipelineStep(UUID(), TransformID::jsonMinify)};
    const ScriptStepRunner runner = ScriptLibrary::makeUserScriptRunner(folder.path());
    PipelineRun run = PipelineRunner::run(steps, "abc", std::chrono::system_clock::time_point(), 1'000'000, runner);
    EXPECT_TRUE(run.isComplete());
    EXPECT_EQ(run.output(), "{\"v\":\"abc\"}");

    const std::vector<PipelineStep> missing = {PipelineStep(UUID(), TransformID::script, "Nope")};
    run = PipelineRunner::run(missing, "abc", std::chrono::system_clock::time_point(), 1'000'000, runner);
    // Steps are counted from zero, so 0 means that the first step failed. The assertion stops the
    // test before the step list is indexed on a run that went differently.
    ASSERT_EQ(run.failedStep, 0);
    EXPECT_EQ(run.steps[0].error, "No script named \u201CNope\u201D in " + folder.path().string());
}

}  // namespace
