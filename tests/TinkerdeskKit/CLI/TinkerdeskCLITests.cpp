/*
 * Runs the command-line front end in-process and compares standard output, standard error and exit
 * status with expected text. A FakeHost stands in for the system: it builds a CLIEnvironment whose
 * callbacks serve canned input, files and recipes and count some of the reads, and the run helper
 * passes that to TinkerdeskCLI::run. Larger tests walk tables of Case rows, while others check
 * limits, streaming, lookup of names, data folder paths and the list command against stored golden
 * files. A FakeHost has to outlive an environment made from it, because the callbacks point back
 * into it. Tests read the counters after the run, so the order is to set up the host, run, then
 * check.
 */
#include "TinkerdeskKit/CLI/TinkerdeskCLI.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "TinkerdeskKit/CLI/TinkerdeskPaths.h"

namespace tinkerdesk {
namespace {

using namespace std::chrono;

// The whole of standard error for a refused -x, final line break included. Tables compare it
// exactly, so a change of wording or of the curly quotes shows up in each row that uses it.
const std::string unknownX = "tinkerdesk: unknown option \u201C-x\u201D\n";
// Expected with status 66 when a command needs input and has no text argument, no file and nothing
// piped.
const std::string noInput =
    "tinkerdesk: no input: pipe text in, pass -i <file>, or give the text as an argument\n";

// One table row, filled by position in braces, so the order of these fields is part of how the
// tables read. The arguments leave out the program name. An absent stdinText differs from an empty
// string, which would be a pipe that delivers nothing.
struct Case {
    std::vector<std::string> arguments;
    std::optional<std::string> stdinText;  // nothing: nothing piped
    std::string stdoutText;
    std::string stderrText;
    int status;
};

// A host with the given standard input and files; counts the reads.
struct FakeHost {
    std::optional<std::string> stdinText = {};
    // The three files cover the line-break and encoding rules: one ends in a line feed, one in CR
    // LF, and one starts with 0x89, a byte that cannot begin a UTF-8 sequence. Text commands must
    // refuse the last one, while hash takes its bytes as they are.
    std::map<std::string, std::string> files = {
        {"notes.txt", "from a file\n"},
        {"crlf.txt", "line\r\n"},
        {"binary.bin", std::string("\x89PNG\r\n\x1a\n\xff", 9)},
    };
    std::vector<Recipe> recipes = {};
    // Counts calls of the whole-input reader. The streaming callbacks further down do not touch
    // it, so zero there proves that the streamed path was taken.
    int stdinReads = 0;
    int recipeReads = 0;

    // The callbacks capture this, so the host must stay alive and in place while the environment
    // is in use. Input and recipes are looked up at the time of the call, so changes a test makes
    // between runs are seen.
    CLIEnvironment environment() {
        CLIEnvironment env;
        env.readStdin = [this]() {
            ++stdinReads;
            return stdinText;
        };
        env.readFile = [this](const std::string& path) -> Expected<std::string, std::string> {
            const auto found = files.find(path);
            // This text ends up after the quoted path in the message, as in the missing.txt row of
            // the table.
            if (found == files.end()) return Unexpected(std::string("No such file or directory"));
            return found->second;
        };
        env.recipes = [this] {
            ++recipeReads;
            return recipes;
        };
        // This is 2026-01-01T00:00:00Z. Timestamp rows without input expect exactly this moment,
        // so the clock of the machine running the tests plays no part.
        env.now = system_clock::time_point(seconds(1'767'225'600));
        env.version = "1.2.3";
        return env;
    }
};

// Takes the host by reference so that the caller can look at its counters once the command is
// done.
CLIOutput run(const std::vector<std::string>& arguments, FakeHost& host) {
    return TinkerdeskCLI::run(arguments, host.environment());
}

// Covers dispatch, option parsing, input reading and plain transforms. Status 64 marks a usage
// error and 66 an input that is missing or cannot be read as text. In both cases the rows expect
// nothing on standard output.
TEST(TinkerdeskCLITests, Table) {
    const std::string usage(TinkerdeskCLI::usage);
    // The line-break rows combine two rules: one trailing break is dropped from the input unless
    // --raw is given, and one is added to the output unless -n is given or the output already ends
    // in one. So "abc\n\n" becomes "abc\n" on reading and prints as "ABC\n" with or without -n. A
    // lone trailing CR is not a line break and stays. When an option is repeated the last value
    // wins: replacing with -a l, -b L, -a e turns hello into hLllo.
    const std::vector<Case> cases = {
        // Dispatch
        {{}, std::nullopt, "", usage, 64},
        {{"help"}, std::nullopt, usage, "", 0},
        {{"-h"}, std::nullopt, usage, "", 0},
        {{"--help"}, std::nullopt, usage, "", 0},
        {{"version"}, std::nullopt, "tinkerdesk 1.2.3\n", "", 0},
        {{"-v"}, std::nullopt, "tinkerdesk 1.2.3\n", "", 0},
        {{"--version"}, std::nullopt, "tinkerdesk 1.2.3\n", "", 0},
        {{"frobnicate"}, std::nullopt, "",
         "tinkerdesk: unknown command \u201C" "frobnicate\u201D. Run `tinkerdesk list` to see every transform.\n", 64},
        {{"json_format", "{}"}, std::nullopt, "",
         "tinkerdesk: unknown command \u201Cjson_format\u201D. Run `tinkerdesk list` to see every transform.\n", 64},
        {{"-i", "notes.txt", "upper"}, std::nullopt, "",
         "tinkerdesk: unknown command \u201C-i\u201D. Run `tinkerdesk list` to see every transform.\n", 64},
        {{"Version"}, std::nullopt, "",
         "tinkerdesk: unknown command \u201CVersion\u201D. Run `tinkerdesk list` to see every transform.\n", 64},
        // Names: command-line name in any case, raw value, title
        {{"upper", "hello", "world"}, "piped", "HELLO WORLD\n", "", 0},
        {{"UPPER", "a"}, std::nullopt, "A\n", "", 0},
        {{"JSON-Format", "[1]"}, std::nullopt, "[\n  1\n]\n", "", 0},
        {{"jsonPretty", "[1]"}, std::nullopt, "[\n  1\n]\n", "", 0},
        {{"Format JSON", "[1]"}, std::nullopt, "[\n  1\n]\n", "", 0},
        // The option step
        {{"upper", "--", "-x"}, std::nullopt, "-X\n", "", 0},
        {{"upper", "-x"}, "piped", "", unknownX, 64},
        {{"upper", "--", "-i", "--raw"}, std::nullopt, "-I --RAW\n", "", 0},
        {{"upper", "-5"}, std::nullopt, "-5\n", "", 0},
        {{"upper", "-0.25", "-1e3", "-0x1p3", "-inf", "-nan"}, std::nullopt, "-0.25 -1E3 -0X1P3 -INF -NAN\n", "", 0},
        {{"upper", "-5x"}, std::nullopt, "", "tinkerdesk: unknown option \u201C-5x\u201D\n", 64},
        {{"upper", "--Raw"}, std::nullopt, "", "tinkerdesk: unknown option \u201C--Raw\u201D\n", 64},
        {{"upper", "-i"}, "piped", "", "tinkerdesk: -i needs a value\n", 64},
        {{"upper", "--input"}, "piped", "", "tinkerdesk: --input needs a value\n", 64},
        {{"upper", "-n", "hello"}, std::nullopt, "HELLO", "", 0},
        {{"upper", "hello", "--no-newline", "-n"}, std::nullopt, "HELLO", "", 0},
        // The input reader
        {{"upper"}, "abc\n", "ABC\n", "", 0},
        {{"upper"}, "abc\r\n", "ABC\n", "", 0},
        {{"upper"}, "abc\n\n", "ABC\n", "", 0},
        {{"upper", "-n"}, "abc\n\n", "ABC\n", "", 0},
        {{"upper", "-n"}, "abc\r", "ABC\r", "", 0},
        {{"upper", "--raw", "-n"}, "abc\r\n", "ABC\r\n", "", 0},
        {{"upper", "-"}, "x", "X\n", "", 0},
        {{"upper", "-i", "-"}, "x", "X\n", "", 0},
        {{"upper"}, std::nullopt, "", noInput, 66},
        {{"upper", "-i", "-"}, std::nullopt, "", noInput, 66},
        {{"upper", "-i", "notes.txt"}, "piped", "FROM A FILE\n", "", 0},
        {{"upper", "-i", "notes.txt", "-i", "crlf.txt", "-n"}, std::nullopt, "LINE", "", 0},
        {{"upper", "-i", "notes.txt", "given"}, std::nullopt, "GIVEN\n", "", 0},
        {{"upper", "-i", "missing.txt"}, std::nullopt, "",
         "tinkerdesk: can't read \u201Cmissing.txt\u201D: No such file or directory\n", 66},
        {{"upper", "-i", "binary.bin"}, std::nullopt, "",
         "tinkerdesk: can't read \u201C" "binary.bin\u201D: it is not UTF-8 text\n", 66},
        {{"upper"}, std::string("\xff\xfe", 2), "", "tinkerdesk: can't read \u201C-\u201D: it is not UTF-8 text\n", 66},
        {{"base64-encode", std::string("\xff\xfe", 2)}, std::nullopt, "",
         "tinkerdesk: can't read the text argument: it is not UTF-8 text\n", 66},
        {{"base64-encode", "a", std::string("\xc3", 1)}, "piped", "",
         "tinkerdesk: can't read the text argument: it is not UTF-8 text\n", 66},
        {{"upper", "-i", std::string(5'000, 'p')}, std::nullopt, "",
         "tinkerdesk: can't read \u201C" + std::string(60, 'p') + "\u2026\u201D: No such file or directory\n", 66},
        {{"frob\u202Enc"}, std::nullopt, "",
         "tinkerdesk: unknown command \u201C" "frobU+202Enc\u201D. Run `tinkerdesk list` to see every transform.\n", 64},
        // The transform command
        {{"prefix-lines", "a\nb"}, std::nullopt, "- a\n- b\n", "", 0},
        {{"replace", "hello", "--arg", "l", "--arg2", "L"}, std::nullopt, "heLLo\n", "", 0},
        {{"replace", "hello", "-a", "l", "-b", "L", "-a", "e"}, std::nullopt, "hLllo\n", "", 0},
        {{"replace", "hello", "--arg"}, std::nullopt, "", "tinkerdesk: --arg needs a value\n", 64},
        {{"replace", "hello", "-b"}, std::nullopt, "", "tinkerdesk: -b needs a value\n", 64},
        {{"upper", "--", "--arg", "x"}, std::nullopt, "--ARG X\n", "", 0},
        {{"script"}, std::nullopt, "", "tinkerdesk: script: pass the script name with --arg <name>\n", 64},
        {{"json-format", "-n", "{\"a\":1}"}, std::nullopt, "{\n  \"a\": 1\n}", "", 0},
    };
    // Each row gets a fresh host, so nothing piped or counted in one row reaches the next.
    for (const Case& c : cases) {
        FakeHost host{.stdinText = c.stdinText};
        const CLIOutput output = run(c.arguments, host);
        std::string shown;
        // Brackets keep argument boundaries visible in a failure message: the row for a literal -x
        // shows as [upper][--][-x].
        for (const std::string& a : c.arguments) shown += "[" + a + "]";
        EXPECT_EQ(output.stdoutText, c.stdoutText) << shown;
        EXPECT_EQ(output.stderrText, c.stderrText) << shown;
        EXPECT_EQ(output.exitCode, c.status) << shown;
    }
}

// Builds a recipe whose steps carry no step argument. The ids are random, so a test that compares
// output showing them has to overwrite them first, as the golden test does. The time is fixed at
// the epoch.
Recipe recipe(std::string name, std::vector<TransformID> transforms) {
    std::vector<PipelineStep> steps;
    for (const TransformID transform : transforms) steps.emplace_back(UUID::random(), transform);
    return Recipe(UUID::random(), std::move(name), std::move(steps), system_clock::time_point(seconds(0)));
}

// Covers the commands that are more than one transform: recipe, detect, jwt, hash, uuid and ts.
// Status 1 means that the command was understood but its input could not be processed, as opposed
// to 64 for a wrong call.
TEST(TinkerdeskCLITests, EngineCommands) {
    // The digest of the five bytes "hello" without a line break; the \n here belongs to the
    // output. Piping "hello\n" must give this value because the trailing break is dropped, while
    // --raw keeps it and gives a different digest.
    const std::string helloSHA256 = "2cf24dba5fb0a30e26e83b2ac5b9e29e1b161e5c1fa7425e73043362938b9824\n";
    // Three parts joined by dots. The rows expect the second part as JSON by default and the first
    // part with --header, and white space around the token must be ignored.
    const std::string token = "eyJhbGciOiJIUzI1NiIsInR5cCI6IkpXVCJ9.eyJzdWIiOiIxIn0.c2ln";
    // Some rows depend on rules that differ by command. For hash, -n leaves the output's line
    // break in place, and for uuid it takes a count from 1 to 10000. Algorithm names ignore letter
    // case and hyphens, so Sha-2-5-6 is accepted, and a later --algorithm replaces an earlier -a.
    // For recipe, the name is the first text argument that is not an option or an option's value,
    // and the remaining arguments are the input.
    const std::vector<Case> cases = {
        // recipe
        {{"recipe"}, "x", "", "tinkerdesk: recipe: missing recipe name. Run `tinkerdesk list recipes`.\n", 64},
        {{"recipe", ""}, "x", "", "tinkerdesk: recipe: missing recipe name. Run `tinkerdesk list recipes`.\n", 64},
        {{"recipe", "-i", "notes.txt"}, std::nullopt, "",
         "tinkerdesk: recipe: missing recipe name. Run `tinkerdesk list recipes`.\n", 64},
        {{"recipe", "nope"}, std::nullopt, "", "tinkerdesk: no recipe named \u201Cnope\u201D. Run `tinkerdesk list recipes`.\n",
         64},
        {{"recipe", "Shout", "some", "text"}, "piped", "SOME TEXT\n", "", 0},
        {{"recipe", "-i", "notes.txt", "Shout"}, std::nullopt, "FROM A FILE\n", "", 0},
        {{"recipe", "shout", "a"}, std::nullopt, "A\n", "", 0},           // case-insensitive match
        // detect through the library's detector
        {{"detect", "{\"a\":1}"}, std::nullopt,
         "json 0.95 Valid JSON object with 1 key\njson 0.42 Generate Swift or TypeScript types from this JSON\n"
         "json 0.40 Query it with JSONPath\n",
         "", 0},
        {{"recipe", "clean up", "B"}, std::nullopt, "b\n", "", 0},        // the exact name wins
        {{"recipe", "CLEAN UP", "B"}, std::nullopt, "B\n", "", 0},        // first case-insensitive one
        {{"recipe", "Shout", "-n", "a"}, std::nullopt, "A", "", 0},
        {{"recipe", "Shout", "-x"}, std::nullopt, "", unknownX, 64},
        {{"recipe", "Broken", "{"}, std::nullopt, "", "", 1},  // stderr checked below
        {{"recipe", "Shout"}, std::nullopt, "", noInput, 66},
        // jwt
        {{"jwt", "\n\n " + token + " \n"}, std::nullopt, "{\n  \"sub\": \"1\"\n}\n", "", 0},
        {{"jwt", "--header", "-n", token}, std::nullopt, "{\n  \"alg\": \"HS256\",\n  \"typ\": \"JWT\"\n}", "", 0},
        {{"jwt", "abc"}, std::nullopt, "", "tinkerdesk: jwt: A JWT has 3 dot-separated parts; found 1.\n", 1},
        {{"jwt", "--head"}, std::nullopt, "", "tinkerdesk: unknown option \u201C--head\u201D\n", 64},
        // hash
        {{"hash"}, "hello\n", helloSHA256, "", 0},
        {{"hash", "-n"}, "hello\r\n", helloSHA256, "", 0},
        {{"hash", "--raw"}, "hello\n", "5891b5b522d5df086d0ff0b110fbd9d21bb4fc7163af34d08286a2e846f6be03\n", "", 0},
        {{"hash", "-a", "md5", "abc"}, std::nullopt, "900150983cd24fb0d6963f7d28e17f72\n", "", 0},
        {{"hash", "-a", "SHA-256", "hello"}, std::nullopt, helloSHA256, "", 0},
        {{"hash", "-a", "Sha-2-5-6", "--algorithm", "sha1", "abc"}, std::nullopt,
         "a9993e364706816aba3e25717850c26c9cd0d89d\n", "", 0},
        {{"hash", "-a", "SHA3-256", "abc"}, std::nullopt,
         "3a985da74fe225b2045c172d6bd390bd855f086e3e9d525b46bfe24511431532\n", "", 0},
        {{"hash", "-a", "sha3256", "abc"}, std::nullopt,
         "3a985da74fe225b2045c172d6bd390bd855f086e3e9d525b46bfe24511431532\n", "", 0},
        {{"hash", "-a", "whirlpool"}, "x", "",
         "tinkerdesk: hash: unknown algorithm \u201Cwhirlpool\u201D (md5, sha1, sha256, sha512)\n", 64},
        {{"hash", "-a"}, "x", "", "tinkerdesk: -a needs a value\n", 64},
        {{"hash", "--algorithm"}, "x", "", "tinkerdesk: --algorithm needs a value\n", 64},
        // Binary input is hashed as it is: the bytes of the file, without its trailing line break.
        {{"hash", "-a", "md5", "-i", "binary.bin"}, std::nullopt, "", "", 0},
        // uuid
        {{"uuid", "5"}, std::nullopt, "", "tinkerdesk: uuid: unknown option \u201C" "5\u201D\n", 64},
        {{"uuid", "-n", "0"}, std::nullopt, "", "tinkerdesk: uuid: --count must be 1\u202610000\n", 64},
        {{"uuid", "-n", "10001"}, std::nullopt, "", "tinkerdesk: uuid: --count must be 1\u202610000\n", 64},
        {{"uuid", "--count", "3x"}, std::nullopt, "", "tinkerdesk: uuid: --count must be 1\u202610000\n", 64},
        {{"uuid", "-n"}, std::nullopt, "", "tinkerdesk: -n needs a value\n", 64},
        {{"uuid", "--raw"}, std::nullopt, "", "tinkerdesk: uuid: unknown option \u201C--raw\u201D\n", 64},
        // ts
        {{"ts", "not a date"}, std::nullopt, "", "tinkerdesk: ts: not a timestamp or date\n", 1},
        {{"timestamp", "-i", "-"}, std::nullopt, "", noInput, 66},
        {{"ts", "-q"}, std::nullopt, "", "tinkerdesk: unknown option \u201C-q\u201D\n", 64},
    };
    for (const Case& c : cases) {
        FakeHost host{.stdinText = c.stdinText};
        // The order matters. Two names differ only in case, and their steps give opposite results:
        // "clean up" must find the exact match and print b, while "CLEAN UP" has no exact match
        // and must take the first of the two, which prints B.
        host.recipes = {recipe("Shout", {TransformID::upper}), recipe("Clean Up", {TransformID::upper}),
                        recipe("clean up", {TransformID::lower}),
                        recipe("Broken", {TransformID::trimLines, TransformID::jsonPretty})};
        const CLIOutput output = run(c.arguments, host);
        std::string shown;
        for (const std::string& a : c.arguments) shown += "[" + a + "]";
        // The one recipe row with status 1 is Broken. Its message ends in the JSON parser's own
        // words, so the fixed start and the final line break are checked instead of the whole.
        // Steps are numbered from one: trimLines passes and jsonPretty is step 2. Indexing
        // arguments[0] relies on every row here having at least one argument.
        if (c.arguments[0] == "recipe" && c.status == 1) {
            EXPECT_TRUE(output.stderrText.starts_with("tinkerdesk: Broken: step 2 (json-format): ")) << output.stderrText;
            EXPECT_TRUE(output.stderrText.ends_with("\n"));
        } else if (c.arguments.back() == "binary.bin") {
            // md5sum of 89 50 4E 47 0D 0A 1A 0A FF; the trailing-line-break rule does not apply (it ends in FF).
            EXPECT_EQ(output.stdoutText, "13087743f0d6317a9230bf64f409f2b0\n") << shown;
        } else {
            EXPECT_EQ(output.stderrText, c.stderrText) << shown;
        }
        // The binary row leaves its expected output blank in the table because its digest is
        // compared above.
        if (c.arguments.back() != "binary.bin") {
            EXPECT_EQ(output.stdoutText, c.stdoutText) << shown;
        }
        EXPECT_EQ(output.exitCode, c.status) << shown;
        // A run may ask the host for recipes once at most, even when the name is unknown or has to
        // be matched without regard to case.
        EXPECT_LE(host.recipeReads, 1);
    }
}

// Ids are random and the local time depends on the zone, so these checks look at count, length,
// letter case and fixed positions instead of whole outputs.
TEST(TinkerdeskCLITests, IdentifiersAndTimestamps) {
    FakeHost host;
    // Splits at line feeds and requires the text to end in one. For "a\nb\n" it returns a and b,
    // and start finishes at 4, the size. An unfinished last line is left out of the result and
    // fails the size check.
    auto lines = [](const std::string& text) {
        std::vector<std::string> out;
        std::size_t start = 0;
        for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
            out.push_back(text.substr(start, end - start));
        EXPECT_EQ(start, text.size());
        return out;
    };
    // The checks below find the options by position: --ulid and -u must come last and --v7
    // directly after the command. A count may carry a plus sign.
    const std::vector<std::pair<std::vector<std::string>, std::size_t>> counts = {
        {{"uuid"}, 1}, {{"uuid", "-n", "+5"}, 5}, {{"uuid", "-n", "3", "--ulid"}, 3}, {{"uuid", "--v7", "-u"}, 1}};
    for (const auto& [arguments, count] : counts) {
        const CLIOutput output = run(arguments, host);
        ASSERT_EQ(output.exitCode, 0);
        const std::vector<std::string> ids = lines(output.stdoutText);
        ASSERT_EQ(ids.size(), count);
        for (const std::string& id : ids) {
            const bool ulid = arguments.back() == "--ulid";
            // A ULID has 26 characters; a UUID has 32 hex digits and four hyphens.
            EXPECT_EQ(id.size(), ulid ? 26u : 36u) << id;
            const bool upper = ulid || arguments.back() == "-u";
            // Looks for letters of the wrong case, so digits and hyphens pass either way. ULIDs
            // are expected in upper case without -u, and UUIDs in lower case unless it is given.
            for (const char c : id) EXPECT_FALSE(upper ? (c >= 'a' && c <= 'z') : (c >= 'A' && c <= 'Z')) << id;
            if (!ulid) {
                // Index 14 holds the version digit: eight hex digits, a hyphen, four more and
                // another hyphen come before it. The size test keeps the bare command from reading
                // a second argument that is not there.
                EXPECT_EQ(id[14], arguments.size() > 1 && arguments[1] == "--v7" ? '7' : '4') << id;
            }
        }
    }
    // The five lines; the local line depends on the host's zone, which the program tests pin.
    for (const auto& [arguments, piped] : std::vector<std::pair<std::vector<std::string>, std::optional<std::string>>>{
             {{"ts"}, std::nullopt}, {{"ts"}, " \n"}, {{"ts", "1767225600"}, std::nullopt}, {{"ts"}, "1767225600\n"}}) {
        // Nothing piped and piped white space both fall back to the host's clock, which is set to
        // the same moment the other two rows pass as text. That is why all four can share the
        // expectations below.
        FakeHost piping{.stdinText = piped};
        const std::vector<std::string> out = lines(run(arguments, piping).stdoutText);
        ASSERT_EQ(out.size(), 5u);
        EXPECT_EQ(out[0], "unix      1767225600");
        EXPECT_EQ(out[1], "unix-ms   1767225600000");
        EXPECT_EQ(out[2], "iso-utc   2026-01-01T00:00:00Z");
        // Midnight UTC is still the previous day in zones west of Greenwich, so both dates are
        // accepted.
        EXPECT_TRUE(out[3].starts_with("iso-local 2026-01-01T") || out[3].starts_with("iso-local 2025-12-31T")) << out[3];
        EXPECT_TRUE(out[4].starts_with("relative  ")) << out[4];
    }
}

// Reading standard input can block on a terminal or use up data meant for another program. The
// rows therefore expect no read when the text comes from arguments or a file, and none when the
// command fails before it needs input, as script does without a name.
TEST(TinkerdeskCLITests, StandardInputIsReadOnlyWhenNeeded) {
    const std::vector<std::pair<std::vector<std::string>, int>> cases = {
        {{"upper", "text"}, 0}, {{"upper", "-i", "notes.txt"}, 0}, {{"script"}, 0},
        {{"upper", "-x"}, 0},   {{"upper"}, 1},                    {{"version"}, 0},
    };
    for (const auto& [arguments, reads] : cases) {
        // Input is available in every row, so a needless read would succeed unnoticed but for the
        // counter.
        FakeHost host{.stdinText = "piped"};
        run(arguments, host);
        EXPECT_EQ(host.stdinReads, reads) << arguments.front() << " " << arguments.size();
    }
}

TEST(TinkerdeskCLITests, InputLimit) {
    // One byte over the limit, the smallest input that has to be refused.
    FakeHost host{.stdinText = std::string(static_cast<std::size_t>(CLIEnvironment::inputLimit) + 1, 'a')};
    const CLIOutput over = run({"lower"}, host);
    EXPECT_EQ(over, (CLIOutput{"", "tinkerdesk: can't read \u201C-\u201D: it is larger than 256 MB\n", 66}));
    // Reuses the large buffer instead of allocating a second one. Dropping one byte brings it
    // exactly to the limit, and the last byte then becomes a line feed. The move has to come
    // before the reset, which would destroy the text.
    host.files["big"] = std::move(*host.stdinText);
    host.files["big"].pop_back();
    host.files["big"].back() = '\n';
    // The move leaves the optional holding a string, which would still count as piped; the reset
    // turns it into nothing piped.
    host.stdinText.reset();
    // Exactly at the limit the input is read (and then refused by the step's own size limit).
    const CLIOutput at = run({"lower", "-i", "big"}, host);
    // Status 1 instead of 66 shows that the reader let the input through and the transform refused
    // it.
    EXPECT_EQ(at.exitCode, 1);
    EXPECT_TRUE(at.stderrText.starts_with("tinkerdesk: lower: ")) << at.stderrText;
}

// A host that also streams, in pieces of a given size, reporting the count it
// was told to (so the limit can be passed without a quarter-gigabyte input).
CLIEnvironment streamingEnvironment(FakeHost& host, std::size_t pieceSize, std::optional<std::int64_t> reportedCount) {
    // Starts from the ordinary environment, so the whole-input readers remain in place and still
    // count if they are called by mistake.
    CLIEnvironment env = host.environment();
    // The piece size and count are captured by value because this callback is used after the
    // function has returned. The host is captured by reference below and must outlive the result.
    const auto feed = [pieceSize, reportedCount](const std::string& bytes,
                                                 const CLIEnvironment::PieceConsumer& consume) -> std::int64_t {
        // The last piece may be shorter: "hello\n" in fours arrives as "hell" and "o\n". Empty
        // input makes no call to the consumer. The piece size must be at least one for the loop to
        // advance.
        for (std::size_t at = 0; at < bytes.size(); at += pieceSize)
            consume(std::string_view(bytes).substr(at, pieceSize));
        return reportedCount.value_or(static_cast<std::int64_t>(bytes.size()));
    };
    // There are three possible answers: nothing for no piped input, a byte count after a complete
    // read, or an error text. An empty pipe gives the count 0 and not nothing.
    env.streamStdin = [&host, feed](const CLIEnvironment::PieceConsumer& consume)
        -> std::optional<Expected<std::int64_t, std::string>> {
        if (!host.stdinText) return std::nullopt;
        return feed(*host.stdinText, consume);
    };
    env.streamFile = [&host, feed](const std::string& path,
                                   const CLIEnvironment::PieceConsumer& consume) -> Expected<std::int64_t, std::string> {
        const auto found = host.files.find(path);
        if (found == host.files.end()) return Unexpected(std::string("No such file or directory"));
        return feed(found->second, consume);
    };
    return env;
}

// Hashing in pieces has to drop one trailing line break without knowing which piece is the last.
// The whole-input result serves as the expected value, so the two paths are held to the same rule.
TEST(TinkerdeskCLITests, StreamedHashAgreesWithTheWholeInputWhateverThePieces) {
    // Chosen for their endings. In pieces of one, "\r\n" arrives as two pieces, so a CR has to be
    // held back until it is known whether LF follows and whether the input ends there. "hello\r"
    // keeps its CR, and "hello\n\n" loses one break and not both.
    const std::string inputs[] = {"", "\n", "\r\n", "x", "hello\n", "hello\r\n", "hello\r", "hello\n\n", "a\r\n\r\n",
                                  std::string("\x89PNG\r\n\x1a\n\xff", 9)};
    const std::vector<std::vector<std::string>> commands = {
        {"hash"}, {"hash", "--raw"}, {"hash", "-a", "md5"}, {"hash", "-i", "in"}, {"hash", "-i", "in", "--raw"}};
    for (const std::string& input : inputs) {
        for (const auto& arguments : commands) {
            // The same bytes are offered as standard input and as the file named in, so one setup
            // serves the commands with and without -i.
            FakeHost whole{.stdinText = input};
            whole.files["in"] = input;
            const CLIOutput expected = run(arguments, whole);
            // Sizes below seven split "hello\r\n" at different places; seven takes it in one
            // piece.
            for (const std::size_t piece : {1, 2, 3, 7}) {
                FakeHost streamed{.stdinText = input};
                streamed.files["in"] = input;
                const CLIOutput got = TinkerdeskCLI::run(arguments, streamingEnvironment(streamed, piece, std::nullopt));
                EXPECT_EQ(got, expected) << testing::PrintToString(input) << " " << arguments.size() << " in pieces of "
                                         << piece;
                EXPECT_EQ(streamed.stdinReads, 0) << "the whole reader is not asked as well";
            }
        }
    }
}

TEST(TinkerdeskCLITests, StreamedHashKeepsTheReadersRules) {
    FakeHost host;
    // The host is captured by reference, so the input set further down is seen by later calls, and
    // the calls before that line run with nothing piped.
    const auto runStreamed = [&](const std::vector<std::string>& arguments, std::optional<std::int64_t> count) {
        return TinkerdeskCLI::run(arguments, streamingEnvironment(host, 4, count));
    };
    EXPECT_EQ(runStreamed({"hash"}, std::nullopt), (CLIOutput{"", noInput, 66})) << "nothing piped";
    EXPECT_EQ(runStreamed({"hash", "-i", "missing"}, std::nullopt),
              (CLIOutput{"", "tinkerdesk: can't read \u201Cmissing\u201D: No such file or directory\n", 66}));
    host.stdinText = "abc";
    // Three bytes are delivered but the reported count is one over the limit. The refusal
    // therefore has to follow from the count the stream returns, even though all pieces have
    // already been consumed.
    EXPECT_EQ(runStreamed({"hash"}, CLIEnvironment::inputLimit + 1),
              (CLIOutput{"", "tinkerdesk: can't read \u201C-\u201D: it is larger than 256 MB\n", 66}));
    EXPECT_EQ(runStreamed({"hash"}, CLIEnvironment::inputLimit).exitCode, 0) << "exactly at the limit";
    // Text given as arguments is hashed as before.
    EXPECT_EQ(runStreamed({"hash", "-a", "md5", "abc"}, std::nullopt).stdoutText, "900150983cd24fb0d6963f7d28e17f72\n");
}

// Guards the alignment of the help text, which is one string literal whose columns are kept by
// hand.
TEST(TinkerdeskCLITests, UsageTextColumns) {
    const std::string_view usage = TinkerdeskCLI::usage;
    EXPECT_TRUE(usage.starts_with("Usage: tinkerdesk <command> [options] [text]\n\n"));
    EXPECT_TRUE(usage.ends_with("\n\nExit status: 0 success, 1 transform failed, 64 usage error, 66 no input.\n"));
    std::vector<std::string_view> lines;
    // Steps from one line feed to the next and relies on the text ending in one, as checked above.
    // The last step then puts start at the size and ends the loop without an extra empty line.
    for (std::size_t start = 0; start < usage.size();) {
        const std::size_t end = usage.find('\n', start);
        lines.push_back(usage.substr(start, end - start));
        start = end + 1;
    }
    // This one is fatal because the fixed line numbers below would otherwise index past the end.
    // Adding a line to the usage text means changing the count and probably the ranges too.
    ASSERT_EQ(lines.size(), 21u);
    // In the command lines the description starts at index 37 after two blanks. A command that
    // outgrows its column or is padded wrongly fails one of the two checks.
    for (std::size_t i = 5; i <= 11; ++i) {
        EXPECT_NE(lines[i][37], ' ') << lines[i];  // the 38th character
        EXPECT_EQ(lines[i].substr(35, 2), "  ") << lines[i];
    }
    // The option lines use a narrower layout, with a blank at index 22 and the description at 23.
    for (std::size_t i = 16; i <= 18; ++i) {
        EXPECT_NE(lines[i][23], ' ') << lines[i];
        EXPECT_EQ(lines[i][22], ' ') << lines[i];
    }
    EXPECT_TRUE(lines[5].ends_with("sql-format\u2026)"));
}

TEST(TinkerdeskCLITests, LocationShortening) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Line 3, column 14: Unexpected end", "3:14: Unexpected end"},
        {"Line 2, column 5:\t spaced \t", "2:5: spaced"},
        {"Line 2, column 5:", "2:5: "},
        {"Line  3, column 14: x", "Line  3, column 14: x"},
        {"Line 3, column x: y", "Line 3, column x: y"},
        {"Line 3,column 1: y", "Line 3,column 1: y"},
        {"line 3, column 1: y", "line 3, column 1: y"},
        {"Line 3, column 14 x", "Line 3, column 14 x"},
        {"Bad input", "Bad input"},
    };
    for (const auto& [message, expected] : cases) EXPECT_EQ(TinkerdeskCLI::shortenLocation(message), expected);
}

TEST(TinkerdeskCLITests, TransformFailureIsShortened) {
    FakeHost host;
    const CLIOutput output = run({"json-format", "{\"a\":\n"}, host);
    EXPECT_EQ(output.exitCode, 1);
    EXPECT_TRUE(output.stdoutText.empty());
    EXPECT_TRUE(output.stderrText.starts_with("tinkerdesk: json-format: ")) << output.stderrText;
    // The word may not appear anywhere in the message, which shows that shortenLocation is applied
    // on the way to standard error and not just when called directly.
    EXPECT_EQ(output.stderrText.find("Line "), std::string::npos) << output.stderrText;
}

TEST(TinkerdeskCLITests, ScriptStepsWithoutARunnerFailWithTheRunnersMessage) {
    FakeHost host;
    // No script callback is set at this point, so the step itself fails with status 1. The name
    // was given, so this is not the usage error for a missing --arg.
    const CLIOutput output = run({"script", "--arg", "shout", "text"}, host);
    EXPECT_EQ(output.exitCode, 1);
    EXPECT_TRUE(output.stderrText.starts_with("tinkerdesk: script: ")) << output.stderrText;

    CLIEnvironment env = host.environment();
    // Joins both parameters, so the expected "shout:text" proves that the --arg value arrives as
    // the name and the remaining text as the input.
    env.script = [](std::string_view name, std::string_view input) -> Expected<std::string, std::string> {
        return std::string(name) + ":" + std::string(input);
    };
    EXPECT_EQ(TinkerdeskCLI::run(std::vector<std::string>{"script", "--arg", "shout", "text"}, env),
              (CLIOutput{"shout:text\n", "", 0}));
}

// A recipe's name is the user's text, of any length: a failing step names
// it quoted at sixty characters like every other name, the message's shape
// kept.
TEST(TinkerdeskCLITests, AFailingStepQuotesTheRecipeNameAtSixtyCharacters) {
    FakeHost host;
    const std::string name(100'000, 'R');
    host.recipes = {recipe(name, {TransformID::jsonPretty}), recipe("Short", {TransformID::jsonPretty})};
    // The full name is passed, so the lookup must work on all 100,000 characters; the cut belongs
    // to the message alone.
    const CLIOutput cut = run({"recipe", name, "{"}, host);
    EXPECT_EQ(cut.exitCode, 1);
    EXPECT_TRUE(cut.stderrText.starts_with("tinkerdesk: " + std::string(60, 'R') + "\u2026: step 1 (json-format): "))
        << cut.stderrText.substr(0, 200);
    // Leaves room for the parser's own words after the prefix but not for a second, uncut copy of
    // the name.
    EXPECT_LT(cut.stderrText.size(), 300u);
    const CLIOutput whole = run({"recipe", "Short", "{"}, host);
    EXPECT_TRUE(whole.stderrText.starts_with("tinkerdesk: Short: step 1 (json-format): ")) << whole.stderrText;
}

TEST(TinkerdeskCLITests, EveryTransformResolvesByEachOfItsNames) {
    for (const TransformID transform : allTransforms()) {
        const std::string name(cliName(transform));
        std::string upper = name;
        // The cast to unsigned char is required because toupper has undefined behaviour for
        // negative values, which a plain char can hold.
        for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        for (const std::string& form : {name, upper, std::string(rawValue(transform))}) {
            EXPECT_EQ(transformFromCLIName(form), transform) << form;
        }
        // A title finds the first transform of that title; titles are unique, so it is this one.
        EXPECT_EQ(transformFromCLIName(std::string(title(transform))), transform) << title(transform);
    }
    // The loop above proves that names lead back to their transforms but would accept any
    // consistent renaming. These pin three names that differ from the raw value in more than
    // hyphens and case.
    EXPECT_EQ(cliName(TransformID::jsonPretty), "json-format");
    EXPECT_EQ(cliName(TransformID::csvToMarkdownTable), "csv-to-markdown");
    EXPECT_EQ(cliName(TransformID::jsonLinesToArray), "jsonl-to-json");
    // A name made of hyphens alone must not match a transform.
    EXPECT_FALSE(transformFromCLIName("--").has_value());
}

TEST(TinkerdeskPathsTests, LinuxDataFolder) {
    // An unset, empty or relative data folder falls back to .local/share under the home folder; an
    // absolute one is used as it is. The relative case follows the XDG rule that such a value is
    // ignored.
    const std::vector<std::tuple<std::optional<std::string_view>, std::string, std::string>> cases = {
        {std::nullopt, "/home/ann", "/home/ann/.local/share/Tinkerdesk/"},
        {"", "/home/ann", "/home/ann/.local/share/Tinkerdesk/"},
        {"relative/data", "/home/ann", "/home/ann/.local/share/Tinkerdesk/"},
        {"/srv/data", "/home/ann", "/srv/data/Tinkerdesk/"},
    };
    for (const auto& [xdg, home, expected] : cases) {
        const std::filesystem::path folder = TinkerdeskPaths::supportDirectory(xdg, home);
        EXPECT_EQ(folder.string(), expected);
        // The folder's path ends in a slash, so the file and subfolder names can be appended to
        // the expected text directly.
        EXPECT_EQ(TinkerdeskPaths::recipesFile(folder).string(), expected + "recipes.json");
        EXPECT_EQ(TinkerdeskPaths::scriptsDirectory(folder).string(), expected + "scripts/");
    }
    // Working out the path must not create the folder.
    EXPECT_FALSE(std::filesystem::exists(TinkerdeskPaths::supportDirectory("/nonexistent-root", "/x")));
}

}  // namespace
}  // namespace tinkerdesk

namespace tinkerdesk {
namespace {

// Opens in binary mode so that the comparison is byte for byte. A file that cannot be opened reads
// as an empty string and shows up as a mismatch with the command's output. The build supplies the
// fixtures folder as a string literal.
std::string golden(const std::string& name) {
    std::ifstream file(std::string(TINKERDESK_FIXTURES) + "/cli/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

TEST(TinkerdeskCLIListTests, GoldenOutputs) {
    FakeHost host;
    host.recipes = {recipe("Clean up", {TransformID::trimLines, TransformID::dedupeLines}),
                    recipe("caf\u00E9/50%", {})};
    // Replaces the random ids from the recipe helper, since golden text must be the same in each
    // run. The second recipe's name holds an accent, a slash and a percent sign, which test
    // escaping in the outputs.
    host.recipes[0].id = *UUID::parse("AAAAAAAA-0000-4000-8000-000000000001");
    host.recipes[1].id = *UUID::parse("BBBBBBBB-0000-4000-8000-000000000002");
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"list"}, "list.txt"},
        {{"list", "--json"}, "list.json"},
        {{"list", "recipes", "--json"}, "list-recipes.json"},
        {{"list", "--alfred", "tools"}, "list-alfred.json"},
    };
    for (const auto& [arguments, file] : cases) {
        const CLIOutput output = run(arguments, host);
        EXPECT_EQ(output, (CLIOutput{golden(file), "", 0})) << file;
    }
    // Four runs add up to four reads, so the run that lists tools for --alfred asks for recipes as
    // well.
    EXPECT_EQ(host.recipeReads, 4);
}

TEST(TinkerdeskCLIListTests, SectionsAndOptions) {
    FakeHost host;
    const std::string all = run({"list"}, host).stdoutText;
    const std::string transforms = run({"list", "transforms"}, host).stdoutText;
    // The section alone: the same lines without header and indentation.
    std::string expected;
    // Skips the header line. The loop then takes lines until it meets an empty one, where end
    // equals start, and drops the two characters of indentation from each.
    std::size_t start = all.find('\n') + 1;
    for (std::size_t end; (end = all.find('\n', start)) != std::string::npos && end > start; start = end + 1)
        expected += all.substr(start + 2, end - start - 2) + "\n";
    EXPECT_EQ(transforms, expected);
    // This count and the one for tools pin the size of the two lists, so adding or removing an
    // entry means changing the number here.
    EXPECT_EQ(std::count(transforms.begin(), transforms.end(), '\n'), 94);
    const std::string tools = run({"list", "tools"}, host).stdoutText;
    EXPECT_EQ(std::count(tools.begin(), tools.end(), '\n'), 122);
    EXPECT_TRUE(tools.starts_with("json                JSON Formatter\n")) << tools.substr(0, 40);
    // The section name and the option may come in either order.
    EXPECT_EQ(run({"list", "--json", "tools"}, host), run({"list", "tools", "--json"}, host));
    EXPECT_EQ(run({"list", "recipes"}, host),
              (CLIOutput{"No saved recipes. Create one in Tinkerdesk \u25B8 Pipelines.\n", "", 0}));
    EXPECT_EQ(run({"list", "recipes", "--json"}, host).stdoutText.find("\"tools\""), std::string::npos);
    EXPECT_EQ(run({"list", "all"}, host), (CLIOutput{"", "tinkerdesk: list: unknown option \u201C" "all\u201D\n", 64}));
    EXPECT_EQ(run({"list", "-n"}, host), (CLIOutput{"", "tinkerdesk: list: unknown option \u201C-n\u201D\n", 64}));
    // A space becomes %20, and the accented letter its two UTF-8 bytes, %C3%A9. The question mark
    // and number sign must be escaped because they would start a query or fragment, while a slash
    // stays as it is.
    EXPECT_EQ(TinkerdeskCLI::recipeURL("Clean up"), "tinkerdesk://recipe/Clean%20up");
    EXPECT_EQ(TinkerdeskCLI::recipeURL("a/b?c#d\u00E9"), "tinkerdesk://recipe/a/b%3Fc%23d%C3%A9");
}

}  // namespace
}  // namespace tinkerdesk
