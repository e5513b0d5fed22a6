// The built `tinkerdesk` program as a subprocess: pipes for its three
// streams, or a pseudo-terminal as standard input for "nothing piped"; its
// home and data folders at a fresh folder holding a recipes file; TZ=UTC.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "TinkerdeskKit/CLI/TinkerdeskCLI.h"
#include "TinkerdeskKit/Transforms/RecipeStore.h"
#include "../Transforms/TemporaryFolder.h"

namespace tinkerdesk {
namespace {

using testing_support::TemporaryFolder;

// What one run of the program left behind. The status stays -1 when the process did not exit by
// itself, for example when a signal ended it.
struct Ran {
    std::string out, err;
    int status = -1;
};

// Reads to end of file and closes the descriptor. End of file comes once all write ends of the
// pipe are closed, so the parent has to close its own copy before calling this or it would wait
// forever.
std::string drain(int descriptor) {
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = ::read(descriptor, buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<std::size_t>(n));
    ::close(descriptor);
    return text;
}

// Runs the real executable against a private home. SetUp writes three recipes and one script
// there, then run forks, redirects the three standard streams, points the environment at the
// folder and collects the output. The steps in run depend on their order, mainly on which process
// closes which pipe end and when.
class TinkerdeskProgramTests : public ::testing::Test {
protected:
    void SetUp() override {
        // The folder the child receives as XDG_DATA_HOME; the program looks for its files in
        // Tinkerdesk below it.
        const auto data = folder_.path() / "data";
        Recipe broken(UUID::random(), "Broken",
                      {PipelineStep(UUID::random(), TransformID::trimLines),
                       PipelineStep(UUID::random(), TransformID::jsonPretty)},
                      std::chrono::system_clock::time_point());
        Recipe shout(UUID::random(), "Shout", {PipelineStep(UUID::random(), TransformID::upper)},
                     std::chrono::system_clock::time_point());
        // The step argument names the script by the "name" in the script's header comment,
        // Bracket, while the file is called bracket.js.
        Recipe scripted(UUID::random(), "Scripted", {PipelineStep(UUID::random(), TransformID::script, "Bracket")},
                        std::chrono::system_clock::time_point());
        RecipeStore::File file;
        file.recipes = {broken, shout, scripted};
        // Fatal, because without the recipes file the program would offer its starter recipes and
        // later failures would mislead.
        ASSERT_TRUE(RecipeStore::write(file, data / "Tinkerdesk" / "recipes.json"));
        std::filesystem::create_directories(data / "Tinkerdesk" / "scripts");
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before a child process can look for the script.
        std::ofstream(data / "Tinkerdesk" / "scripts" / "bracket.js")
            << "/**\n  {\n    \"api\": 1,\n    \"name\": \"Bracket\"\n  }\n**/\n"
               "function main(state) { state.text = \"[\" + state.text + \"]\"; }\n";
    }

    // stdinText nothing: standard input is a pseudo-terminal.
    Ran run(const std::vector<std::string>& arguments, const std::optional<std::string>& stdinText) {
        // Index 0 is the read end and index 1 the write end of each pair. With a terminal as
        // standard input, in[1] is -1 and nothing is written.
        int in[2], out[2], err[2];
        int terminal = -1;
        if (stdinText) {
            EXPECT_EQ(::pipe(in), 0);
        } else {
            // The program sees a terminal, which is how "nothing piped" looks to it. An empty pipe
            // would be input of zero length instead. O_NOCTTY keeps the new terminal from becoming
            // the controlling terminal of the test process.
            terminal = ::posix_openpt(O_RDWR | O_NOCTTY);
            EXPECT_GE(terminal, 0);
            ::grantpt(terminal);
            ::unlockpt(terminal);
            in[0] = ::open(::ptsname(terminal), O_RDWR | O_NOCTTY);
            in[1] = -1;
        }
        EXPECT_EQ(::pipe(out), 0);
        EXPECT_EQ(::pipe(err), 0);
        const std::string home = folder_.path().string();
        const std::string data = (folder_.path() / "data").string();
        const pid_t child = ::fork();
        if (child == 0) {
            ::dup2(in[0], 0);
            ::dup2(out[1], 1);
            ::dup2(err[1], 2);
            ::setenv("HOME", home.c_str(), 1);
            ::setenv("XDG_DATA_HOME", data.c_str(), 1);
            ::setenv("TZ", "UTC", 1);
            // The program's own path goes first by convention, and a null pointer has to end the
            // list. The const_cast is needed because execv takes pointers to non-const char,
            // though it does not write through them.
            std::vector<char*> argv = {const_cast<char*>(TINKERDESK_CLI_PROGRAM)};
            for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            // Drops the copies the child inherited. If it kept the write end of its own standard
            // input, it would never see end of file there and would wait forever. The range also
            // covers the terminal's controlling side.
            for (int fd = 3; fd < 256; ++fd) ::close(fd);
            ::execv(TINKERDESK_CLI_PROGRAM, argv.data());
            ::_exit(127);
        }
        ::close(in[0]);
        ::close(out[1]);
        ::close(err[1]);
        // The whole input is written before output is collected. A case must therefore not make
        // the program print more than a pipe holds while input is still being sent, or both sides
        // would wait.
        if (stdinText) {
            std::size_t written = 0;
            while (written < stdinText->size()) {
                // A write may take fewer bytes than offered, so the loop continues from where the
                // last one stopped.
                const ssize_t n = ::write(in[1], stdinText->data() + written, stdinText->size() - written);
                if (n <= 0) break;
                written += static_cast<std::size_t>(n);
            }
            ::close(in[1]);
        }
        Ran ran;
        // Standard output is drained to its end before standard error, which works as long as the
        // messages fit in a pipe's buffer.
        ran.out = drain(out[0]);
        ran.err = drain(err[0]);
        int status = 0;
        ::waitpid(child, &status, 0);
        ran.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        // Kept open until the child has ended, because closing this side hangs up the terminal the
        // child uses as standard input.
        if (terminal >= 0) ::close(terminal);
        return ran;
    }

    TemporaryFolder folder_;
};

TEST_F(TinkerdeskProgramTests, StreamsAndStatuses) {
    struct Case {
        std::vector<std::string> arguments;
        std::optional<std::string> stdinText;
        std::string out, err;
        int status;
    };
    const std::string usage(TinkerdeskCLI::usage);
    // A selection of the in-process cases repeated through the real streams, plus what needs the
    // installed program: the script helper, system error texts and the fixed time zone, which
    // allows an exact local time here.
    const std::vector<Case> cases = {
        {{"hash"}, "hello\n", "2cf24dba5fb0a30e26e83b2ac5b9e29e1b161e5c1fa7425e73043362938b9824\n", "", 0},
        {{"upper", "-x"}, "piped", "", "tinkerdesk: unknown option \u201C-x\u201D\n", 64},
        {{}, std::nullopt, "", usage, 64},
        {{"help"}, std::nullopt, usage, "", 0},
        {{"upper"}, std::nullopt, "",
         "tinkerdesk: no input: pipe text in, pass -i <file>, or give the text as an argument\n", 66},
        {{"upper", "-i", "-"}, std::nullopt, "",
         "tinkerdesk: no input: pipe text in, pass -i <file>, or give the text as an argument\n", 66},
        {{"upper"}, "abc\r\n", "ABC\n", "", 0},
        {{"upper", "hello", "world"}, "ignored", "HELLO WORLD\n", "", 0},
        {{"recipe", "shout"}, "from the pipe\n", "FROM THE PIPE\n", "", 0},
        {{"recipe", "Broken", "{"}, std::nullopt, "", "", 1},
        // The script runs in the helper program installed beside the command line.
        {{"recipe", "Scripted", "inside"}, std::nullopt, "[inside]\n", "", 0},
        {{"upper", "-i", "/nonexistent/notes.txt"}, std::nullopt, "",
         "tinkerdesk: can't read \u201C/nonexistent/notes.txt\u201D: No such file or directory\n", 66},
        {{"upper"}, std::string("\xff\xd8\xff\xe0", 4), "", "tinkerdesk: can't read \u201C-\u201D: it is not UTF-8 text\n",
         66},
        {{"ts", "1767225600"}, std::nullopt,
         "unix      1767225600\nunix-ms   1767225600000\niso-utc   2026-01-01T00:00:00Z\n"
         "iso-local 2026-01-01T00:00:00Z\n",
         "", 0},
    };
    for (const Case& c : cases) {
        const Ran ran = run(c.arguments, c.stdinText);
        std::string shown;
        for (const std::string& a : c.arguments) shown += "[" + a + "]";
        // The size test protects the row without arguments. Broken ends in the parser's own
        // wording, so its start alone is compared.
        if (c.arguments.size() > 1 && c.arguments[1] == "Broken") {
            EXPECT_TRUE(ran.err.starts_with("tinkerdesk: Broken: step 2 (json-format): ")) << ran.err;
        } else {
            EXPECT_EQ(ran.err, c.err) << shown;
        }
        if (c.arguments.size() == 2 && c.arguments[0] == "ts") {
            EXPECT_TRUE(ran.out.starts_with(c.out)) << ran.out;  // then the relative line, which depends on the clock
        } else {
            EXPECT_EQ(ran.out, c.out) << shown;
        }
        EXPECT_EQ(ran.status, c.status) << shown;
    }
}

// An output kept although it is not the whole story (jq's results cut at
// the cap, XML formatted though not well-formed) keeps standard output and
// the status scripts rely on, and says so in one line on standard error.
TEST_F(TinkerdeskProgramTests, AKeptButIncompleteOutputSaysSoOnStandardError) {
    struct Case {
        std::vector<std::string> arguments;
        std::string outStart;
        std::string err;
    };
    // Builds a document of nested entities. Each of the ten entities b to k refers ten times to
    // the one before it, so expanding &k; in full would give ten to the power of ten copies of the
    // text of a. The formatter has to return the document without doing that.
    std::string laughs = "<!DOCTYPE r [<!ENTITY a \"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa\">";
    std::string previous = "a";
    for (char name = 'b'; name <= 'k'; ++name) {
        laughs += "<!ENTITY ";
        laughs += name;
        laughs += " \"" ;
        for (int i = 0; i < 10; ++i) laughs += "&" + previous + ";";
        laughs += "\">";
        previous = std::string(1, name);
    }
    laughs += "]><r>&k;</r>";
    // The err column is read in two ways: empty or ending in a line break means the exact text,
    // anything else is the start of a line. Status 0 is expected throughout, since the output is
    // kept.
    const std::vector<Case> cases = {
        {{"jq", "--arg", "range(3000000)", "null"}, "0\n1\n2\n", "tinkerdesk: results cut at 100,000\n"},
        {{"jq", "--arg", "range(3)", "null"}, "0\n1\n2\n", ""},
        {{"xml-format", "<r><a></r>"}, "<r>", "tinkerdesk: the document is not well-formed: "},
        {{"xml-format", "<r>&nope;</r>"}, "<r>", "tinkerdesk: the document is not well-formed: "},
        {{"xml-format", laughs}, "<!DOCTYPE", "tinkerdesk: the document is not well-formed: "},
        {{"xml-format", "<r><a/></r>"}, "<r>\n  <a/>\n</r>\n", ""},
    };
    for (const Case& c : cases) {
        const Ran ran = run(c.arguments, std::nullopt);
        // Cut to forty characters because the nested-entity document would swamp a failure
        // message.
        const std::string shown = c.arguments[0] + " " + c.arguments[c.arguments.size() - 1].substr(0, 40);
        EXPECT_EQ(ran.status, 0) << shown;
        EXPECT_TRUE(ran.out.starts_with(c.outStart)) << shown << "\n" << ran.out.substr(0, 200);
        if (c.err.empty() || c.err.ends_with('\n')) {
            EXPECT_EQ(ran.err, c.err) << shown;
        } else {
            // One line: the engine's own words after the fixed start.
            EXPECT_TRUE(ran.err.starts_with(c.err)) << shown << ": " << ran.err;
            // At least one character of explanation has to stand between the fixed start and the
            // line break.
            EXPECT_GT(ran.err.size(), c.err.size() + 1) << shown;
            EXPECT_EQ(std::count(ran.err.begin(), ran.err.end(), '\n'), 1) << shown << ": " << ran.err;
            EXPECT_TRUE(ran.err.ends_with('\n')) << shown;
        }
    }
    const Ran cut = run({"jq", "--arg", "range(3000000)", "null"}, std::nullopt);
    // The filter yields three million numbers, one per line, so exactly 100,000 lines shows that
    // the cap stopped it and that no partial line follows.
    EXPECT_EQ(std::count(cut.out.begin(), cut.out.end(), '\n'), 100'000);
}

// A failing engine quotes at most sixty characters of its input, never a
// whole credential, and nothing it writes to standard error is a control
// byte a terminal would obey.
TEST_F(TinkerdeskProgramTests, MessagesQuoteABoundedExcerptOfTheInput) {
    struct Case {
        std::vector<std::string> arguments;
        std::string stdinText;
        std::string err;
    };
    const std::string stars(60, '*');
    const std::string word(60, 'w');
    // The excerpt limit counts characters as shown. In the last row the escape byte becomes the
    // six of U+001B, so with the hyphen, "[2J" and fifty x the total is sixty. The key shaped like
    // an access token is cut at eight instead. Columns still refer to the full input: 1,999,990
    // letters put the end at column 1,999,991.
    const std::vector<Case> cases = {
        {{"yaml-to-json"},
         std::string(1'999'990, '*'),
         "tinkerdesk: yaml-to-json: Line 1: Unknown alias '" + stars +
             "\u2026' (anchors must be defined before use)\n"},
        {{"toml-to-json"},
         std::string(1'999'990, 'w'),
         "tinkerdesk: toml-to-json: 1:1999991: Expected \u2018=\u2019 after the key \u2018" + word +
             "\u2026\u2019, found end of input\n"},
        {{"toml-to-json"},
         "ghp_SECRETTOKEN1234567890abcdef\n",
         "tinkerdesk: toml-to-json: 1:32: Expected \u2018=\u2019 after the key \u2018ghp_SECR\u2026\u2019, "
         "found end of input\n"},
        {{"json-format"}, std::string(1, '\0'), "tinkerdesk: json-format: 1:1: Unexpected character 'U+0000'\n"},
        {{"punycode-encode"},
         std::string(1'999'990, 'a') + "\U0001F600",
         "tinkerdesk: punycode-encode: Line 1: \u201C" + std::string(60, 'a') +
             "\u2026\u201D is too long to encode as Punycode\n"},
        {{"regex-replace", "--arg", "(" + std::string(100, 'x'), "--arg2", "y"}, "a",
         "tinkerdesk: regex-replace: Invalid pattern: (" + std::string(59, 'x') + "\u2026\n"},
        {{"list", std::string(100, 'o') + "\x07"}, "",
         "tinkerdesk: list: unknown option \u201C" + std::string(60, 'o') + "\u2026\u201D\n"},
        {{"upper", std::string("-\x1b[2J") + std::string(100, 'x')},
         "",
         // Sixty characters shown: the escape counts as the six it writes.
         "tinkerdesk: unknown option \u201C-U+001B[2J" + std::string(50, 'x') + "\u2026\u201D\n"},
    };
    for (const Case& c : cases) {
        const Ran ran = run(c.arguments, c.stdinText);
        const std::string shown = c.arguments.front() + " of " + std::to_string(c.stdinText.size()) + " bytes";
        EXPECT_EQ(ran.err, c.err) << shown;
        EXPECT_LT(ran.err.size(), 300u) << shown;
        ASSERT_FALSE(ran.err.empty()) << shown;
        // Stops before the last byte, the message's own line break, which would count as a control
        // byte. Bytes from 0x80 up belong to UTF-8 characters such as the curly quotes and must
        // pass, hence the unsigned comparison.
        for (std::size_t i = 0; i + 1 < ran.err.size(); ++i) {
            const auto byte = static_cast<unsigned char>(ran.err[i]);
            EXPECT_TRUE(byte >= 0x20 && byte != 0x7F) << shown << ": byte " << int(byte) << " at " << i;
        }
        EXPECT_EQ(ran.err.find("ghp_SECRETTOKEN"), std::string::npos) << shown;
        EXPECT_NE(ran.status, 0) << shown;
    }
}

// A home where nothing was saved yet offers the starter recipes, as the
// application does, so the scripts it exports run; a recipes file, even an
// empty one, is the user's list and offers nothing else.
TEST_F(TinkerdeskProgramTests, RecipesAreTheSavedFileElseTheStarterRecipes) {
    const auto file = folder_.path() / "data" / "Tinkerdesk" / "recipes.json";
    const std::string starters = "Base64 \u2192 JSON \u2192 ids\nGunzip API payload\nEmails \u2192 sorted unique\n";
    struct Case {
        const char* what;
        // A missing file and a file with an empty list are different states, and this flag picks
        // between them.
        bool fileHoldsNoRecipes;  // else there is no file at all
        std::vector<std::string> arguments;
        std::string out, err;
        int status;
    };
    // The second recipe lookup ignores letter case, as for saved recipes. Its result shows the
    // addresses in lower case, with the duplicate removed, in sorted order.
    const std::vector<Case> cases = {
        {"listed", false, {"list", "recipes"}, starters, "", 0},
        // {"items":[{"id":1},{"id":2}]}
        {"run by name", false, {"recipe", "Base64 \u2192 JSON \u2192 ids", "eyJpdGVtcyI6W3siaWQiOjF9LHsiaWQiOjJ9XX0="},
         "[\n  1,\n  2\n]\n", "", 0},
        {"any letter case", false, {"recipe", "emails \u2192 SORTED unique", "b@x.io A@x.io b@x.io"},
         "a@x.io\nb@x.io\n", "", 0},
        {"an empty file lists none", true, {"list", "recipes"},
         "No saved recipes. Create one in Tinkerdesk \u25B8 Pipelines.\n", "", 0},
        {"an empty file runs none", true, {"recipe", "Gunzip API payload"}, "",
         "tinkerdesk: no recipe named \u201CGunzip API payload\u201D. Run `tinkerdesk list recipes`.\n", 64},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Removes the recipes written by SetUp or by the previous row, so each row starts from a
        // home without saved recipes.
        std::filesystem::remove(file);
        if (c.fileHoldsNoRecipes) {
            ASSERT_TRUE(RecipeStore::write(RecipeStore::File{}, file));
        }
        const Ran ran = run(c.arguments, std::nullopt);
        EXPECT_EQ(ran.out, c.out);
        EXPECT_EQ(ran.err, c.err);
        EXPECT_EQ(ran.status, c.status);
    }
}

TEST_F(TinkerdeskProgramTests, HashesAnyFileLikeSha256sum) {
    // Bytes no text holds, ending in a line break (which the default rule drops and --raw keeps).
    std::string bytes;
    // 131 is odd, so the product modulo 256 runs through all byte values, zero included: 0, 131, 6
    // and so on. The length is more than the usual 65,536 bytes of a Linux pipe, so the piped run
    // cannot arrive in one piece.
    for (int i = 0; i < 70'000; ++i) bytes += static_cast<char>((i * 131) & 0xFF);
    bytes += '\n';
    const auto path = folder_.path() / "photo.bin";
    std::FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_TRUE(file);
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
    const Ran raw = run({"hash", "--raw", "-i", path.string()}, std::nullopt);
    const Ran piped = run({"hash", "--raw"}, bytes);
    // The system's sha256sum is the independent reference. It prints 64 hex digits and then the
    // file name, so the first 64 bytes are all that is read.
    const std::string command = "sha256sum '" + path.string() + "'";
    std::FILE* oracle = ::popen(command.c_str(), "r");
    ASSERT_TRUE(oracle);
    // One element more than the digits, zeroed, so that the array ends in a null when turned into
    // a string.
    char digest[65] = {};
    ASSERT_EQ(std::fread(digest, 1, 64, oracle), 64u);
    ::pclose(oracle);
    EXPECT_EQ(raw.out, std::string(digest) + "\n");
    EXPECT_EQ(piped.out, raw.out);
    EXPECT_EQ(raw.status, 0);
}

TEST_F(TinkerdeskProgramTests, AnEndlessPipeEndsAtTheInputLimit) {
    const auto err = folder_.path() / "stderr.txt";
    // The shell reports the status of the last command in a pipeline, which is the program's and
    // not that of yes. Once the program exits, yes fails on its next write and ends too, so the
    // call returns.
    const std::string command = "yes | '" + std::string(TINKERDESK_CLI_PROGRAM) + "' upper > /dev/null 2> '" +
                                err.string() + "'";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 66);
    EXPECT_EQ(TemporaryFolder::contents(err), "tinkerdesk: can't read \u201C-\u201D: it is larger than 256 MB\n");
}

#if defined(__SANITIZE_ADDRESS__)
// GCC defines this macro, while Clang answers through __has_feature. That test is nested because a
// compiler without __has_feature could not parse it within the same condition.
#define TINKERDESK_SANITIZED_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(memory_sanitizer)
#define TINKERDESK_SANITIZED_HEAP 1
#endif
#endif

// An input read whole costs about its size, however it arrives: a pipe or a
// device, whose size is not known, as a file; and a command that refuses it
// (every transform, over its step's limit) copies none of it.
TEST_F(TinkerdeskProgramTests, AnInputOfUnknownSizeIsHeldOnce) {
#if defined(TINKERDESK_SANITIZED_HEAP)
    // Ends the test here; the rest is still compiled.
    GTEST_SKIP() << "a sanitizer's allocator keeps freed memory and shadows the rest";
#endif
    const std::string program = "'" + std::string(TINKERDESK_CLI_PROGRAM) + "'";
    const struct {
        std::string command;
        // How much the program is expected to take in. For the endless sources that is one byte
        // over the limit, the point at which it can tell that the input is too large.
        std::int64_t bytesRead;
    } cases[] = {
        {"yes | " + program + " upper", CLIEnvironment::inputLimit + 1},
        {program + " base64-encode -i /dev/zero", CLIEnvironment::inputLimit + 1},
        {"head -c 100000000 /dev/zero | " + program + " detect", 100'000'000},
        {"head -c 100000000 /dev/zero | " + program + " ts", 100'000'000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        // A separate child per command, so that the memory figure below belongs to this command
        // and not to earlier ones.
        const pid_t child = ::fork();
        if (child == 0) {
            const int null = ::open("/dev/null", O_RDWR);
            ::dup2(null, 1);
            ::dup2(null, 2);
            ::execl("/bin/sh", "sh", "-c", c.command.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        int status = 0;
        struct rusage usage {};
        // The shell's figure is the largest of the processes it waited for.
        ASSERT_EQ(::wait4(child, &status, 0, &usage), child);
        ASSERT_TRUE(WIFEXITED(status));
        // 127 is what the shell returns when it cannot find a program. Memory use would then be
        // tiny and the limit below would pass without testing anything.
        EXPECT_NE(WEXITSTATUS(status), 127);
        // Linux reports this figure in units of 1024 bytes.
        const std::int64_t peak = std::int64_t{usage.ru_maxrss} * 1024;
        // Allows a fifth more than the input plus 30 MB for the program itself. For 100,000,000
        // bytes that is 150,000,000, so holding the input twice, at 200,000,000, would fail.
        EXPECT_LE(peak, c.bytesRead * 6 / 5 + 30'000'000) << peak / 1'000'000 << " MB";
    }
}

}  // namespace
}  // namespace tinkerdesk
