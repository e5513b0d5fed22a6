/*
 * Checks how a curl command line becomes a CurlRequest: the text is split into shell words, which
 * are then read as options, values and a URL. Many cases go through two helpers, one that expects
 * a parse to succeed and hands back the request, and one that hands back the error message. The
 * last test draws its cases from the help text of the installed curl instead of a fixed table, and
 * is skipped when there is no such text. The tests share no state, so they can run in any order.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <set>
#include <sstream>

#include "TinkerdeskKit/Web/CurlTool.h"

using namespace tinkerdesk;

namespace {

// Failure is recorded without ending the test, and a default request stands in for the missing
// one. The caller's comparisons therefore still run, and the failed result is never dereferenced.
CurlRequest parsed(std::string_view command) {
    auto request = CurlTool::parse(command);
    EXPECT_TRUE(request) << command << ": " << (request ? "" : request.error().message);
    return request ? *request : CurlRequest{};
}

// An unexpected success comes back as "parsed", which equals none of the expected messages, so it
// shows up as a readable mismatch.
std::string failure(std::string_view command) {
    auto request = CurlTool::parse(command);
    return request ? "parsed" : request.error().message;
}

using Words = std::vector<std::string>;

}  // namespace

TEST(CurlTool, ShellWords) {
    // The C++ literals add a level of escaping: "$'\\x41'" is the text $'\x41', whose hex escape
    // stays as written, while \n, \t and \' in that form are translated. Inside double quotes a
    // backslash only disappears before characters such as ", $ and `; before n it stays. A caret
    // or backtick at a line end continues the command when a space comes before it, so "a^" keeps
    // its caret. A lone backslash at the very end is kept, and '' still yields one empty word.
    const std::pair<std::string, Words> cases[] = {
        {"'a b'", {"a b"}},
        {"'a''b'c", {"abc"}},
        {"''", {""}},
        {"a\\ b", {"a b"}},
        {"a'b'\"c\"", {"abc"}},
        {"$'\\x41'", {"\\x41"}},
        {"$'a\\nb\\t\\'c'", {"a\nb\t'c"}},
        {"\"$HOME \\\"q\\\" \\$ \\` \\n\"", {"$HOME \"q\" $ ` \\n"}},
        {"ab\\\ncd", {"abcd"}},
        {"ab\\\r\ncd", {"abcd"}},
        {"a ^\nb", {"a", "b"}},
        {"a^\nb", {"a^", "b"}},
        {"a `\r\nb", {"a", "b"}},
        {"  a \t b  ", {"a", "b"}},
        {"end\\", {"end\\"}},
        {"", {}},
    };
    for (const auto& [text, words] : cases) {
        const auto split = CurlTool::shellWords(text);
        ASSERT_TRUE(split) << text;
        EXPECT_EQ(*split, words) << text;
    }
    // Inside an open quote a final backslash is reported as the missing quote, unlike the unquoted
    // "end\" above, which is a valid word.
    const std::pair<const char*, const char*> errors[] = {
        {"'open", "Unterminated single quote"},
        {"\"open", "Unterminated double quote"},
        {"\"end\\", "Unterminated double quote"},
        {"$'open", "Unterminated $'\u2026' string"},
        {"$'end\\", "Unterminated $'\u2026' string"},
    };
    for (const auto& [text, message] : errors) {
        const auto split = CurlTool::shellWords(text);
        // Stops the test here, because a successful result holds no error to read below.
        ASSERT_FALSE(split) << text;
        EXPECT_EQ(split.error().message, message) << text;
    }
}

TEST(CurlTool, CommandAndURL) {
    EXPECT_EQ(parsed("curl https://host/x").url, "https://host/x");
    EXPECT_EQ(parsed("curl https://host/x").method, "GET");
    EXPECT_TRUE(parsed("curl https://host/x").headers.empty());
    EXPECT_EQ(parsed("curl host/x").url, "http://host/x");
    EXPECT_EQ(parsed("/usr/local/bin/curl https://host").url, "https://host");
    EXPECT_EQ(parsed("curl.exe https://host").url, "https://host");
    // The program name is compared with case, and a copied shell prompt counts as the first word
    // instead of being stripped.
    EXPECT_EQ(failure("CURL https://host"), "The command must start with curl");
    EXPECT_EQ(failure("$ curl https://host"), "The command must start with curl");
    EXPECT_EQ(failure(""), "The command must start with curl");
    EXPECT_EQ(failure("curl"), "No URL found in the command");
    EXPECT_EQ(failure("curl https://h -H"), "Missing value for -H");
    EXPECT_EQ(failure("curl 'https://h"), "Unterminated single quote");
    // The value of --url wins over a bare word on either side of it, so order doesn't matter
    // between the two.
    EXPECT_EQ(parsed("curl --url https://a https://b").url, "https://a");
    EXPECT_EQ(parsed("curl https://a --url https://b").url, "https://b");
}

TEST(CurlTool, Methods) {
    EXPECT_EQ(parsed("curl -X post https://h").method, "POST");
    // -I and -X both set the method and the later one wins: GET here, HEAD on the next line.
    EXPECT_EQ(parsed("curl -I -X GET https://h").method, "GET");
    EXPECT_EQ(parsed("curl -X GET -I https://h").method, "HEAD");
    EXPECT_EQ(parsed("curl -XPUT https://h").method, "PUT");
    EXPECT_EQ(parsed("curl --request=DELETE https://h").method, "DELETE");
}

TEST(CurlTool, Data) {
    // Repeated data is joined with "&", and without an explicit method or type it brings POST and
    // the form content type. The header lookup ignores case.
    const CurlRequest both = parsed("curl -d a=1 -d b=2 https://h");
    EXPECT_EQ(both.body, "a=1&b=2");
    EXPECT_EQ(both.method, "POST");
    EXPECT_EQ(both.header("content-type"), "application/x-www-form-urlencoded");

    // With -G the data moves into the query, so there is no body, no content type, and the method
    // stays GET. The join uses "?" or, when the URL already has a query, "&".
    const CurlRequest query = parsed("curl -G -d a=1 -d b=2 https://h");
    EXPECT_EQ(query.url, "https://h?a=1&b=2");
    EXPECT_EQ(query.method, "GET");
    EXPECT_FALSE(query.body);
    EXPECT_FALSE(query.header("Content-Type"));
    EXPECT_EQ(parsed("curl -G -d a=1 'https://h?q=1'").url, "https://h?q=1&a=1");

    const CurlRequest json = parsed("curl --json '{\"a\":1}' https://h");
    EXPECT_EQ(json.body, "{\"a\":1}");
    EXPECT_EQ(json.header("Content-Type"), "application/json");
    EXPECT_EQ(json.header("Accept"), "application/json");
    EXPECT_EQ(json.method, "POST");
    // --json adds its two headers only where the command has not set them, ignoring case. Two
    // headers rather than three show that the given content type was not doubled.
    const CurlRequest typed = parsed("curl -H 'content-type: text/plain' --json '{}' https://h");
    ASSERT_EQ(typed.headers.size(), 2u);
    EXPECT_EQ(typed.header("Content-Type"), "text/plain");
    EXPECT_EQ(typed.header("Accept"), "application/json");

    // The file is not opened. The body is present but empty, which still makes the request a POST,
    // and the note tells the user what was left out.
    const CurlRequest file = parsed("curl -d @payload.json https://h");
    EXPECT_EQ(file.body, "");
    EXPECT_EQ(file.method, "POST");
    EXPECT_EQ(file.ignored, std::vector<std::string>{"-d @payload.json (file contents not read)"});
    EXPECT_EQ(parsed("curl --data-raw @x https://h").body, "@x");
    // -d drops line breaks from its value, while --data-binary on the next line keeps them.
    EXPECT_EQ(parsed("curl -d $'a\\nb' https://h").body, "ab");
    EXPECT_EQ(parsed("curl --data-binary $'a\\nb' https://h").body, "a\nb");
    // The name and its "=" stay as they are and only the value is encoded: the space becomes %20
    // and "&" becomes %26.
    EXPECT_EQ(parsed("curl --data-urlencode 'q=a b&c' https://h").body, "q=a%20b%26c");
    EXPECT_EQ(parsed("curl --data-urlencode '=x y' https://h").body, "=x%20y");
    // The split is at the first "=", so the value may contain more of them.
    EXPECT_EQ(parsed("curl --data=a=1 https://h").body, "a=1");
    // An empty value still counts as a piece, which is why the result begins with the joining "&".
    EXPECT_EQ(parsed("curl -d '' -d b https://h").body, "&b");
}

TEST(CurlTool, OptionsNotesAndHeaders) {
    const CurlRequest flags = parsed("curl -sSL -k https://h");
    EXPECT_TRUE(flags.followRedirects);
    EXPECT_TRUE(flags.insecure);
    EXPECT_TRUE(flags.ignored.empty());
    // -v has no value and leaves no note, whereas options that carry a value are noted together
    // with it.
    EXPECT_EQ(parsed("curl -v -o out.json --max-time 5 https://h").ignored,
              (std::vector<std::string>{"-o out.json", "--max-time 5"}));
    // The 3 has to be consumed as the value of the option; otherwise it would be taken for the
    // URL, as in the next case.
    const CurlRequest redirects = parsed("curl --max-redirs 3 https://h");
    EXPECT_EQ(redirects.ignored, std::vector<std::string>{"--max-redirs 3"});
    EXPECT_EQ(redirects.url, "https://h");
    // An option curl does not know takes no value, so what follows it is read as a word.
    const CurlRequest unknown = parsed("curl --frobnicate 3 https://h");
    EXPECT_EQ(unknown.ignored, std::vector<std::string>{"--frobnicate"});
    EXPECT_EQ(unknown.url, "http://3");
    EXPECT_TRUE(parsed("curl -H 'X-A;' https://h").headers.empty());
    // Spaces around both the name and the value are trimmed.
    EXPECT_EQ(parsed("curl -H ' X-A :  v ' https://h").headers, (std::vector<HeaderPair>{{"X-A", "v"}}));
    // Quotes are resolved before options are read, so this is a single word whose attached value
    // contains a space.
    EXPECT_EQ(parsed("curl '-HAccept: x' https://h").headers, (std::vector<HeaderPair>{{"Accept", "x"}}));
    // Form fields stay name and value pairs, and the "@" remains in the value instead of causing a
    // file read.
    const CurlRequest form = parsed("curl -F file=@a.png -F n=1 https://h");
    EXPECT_EQ(form.form, (std::vector<HeaderPair>{{"file", "@a.png"}, {"n", "1"}}));
    EXPECT_EQ(form.method, "POST");
    EXPECT_EQ(parsed("curl https://h -u alice").user, "alice");
    // These options have no field of their own to check here; they arrive as ordinary headers, in
    // command order.
    EXPECT_EQ(parsed("curl -A agent -e ref -b c=1 https://h").headers,
              (std::vector<HeaderPair>{{"User-Agent", "agent"}, {"Referer", "ref"}, {"Cookie", "c=1"}}));
    EXPECT_TRUE(parsed("curl --compressed https://h").compressed);
    EXPECT_EQ(parsed("curl -sI https://h").method, "HEAD");
}

TEST(CurlTool, AValueLetterEndsAFlagCluster) {
    // The letters before it are flags; its value is the rest of the word, or the next word.
    const struct {
        const char* command;
        std::string url;
        std::vector<std::string> ignored;
        std::string method;
    } cases[] = {
        {"curl -so out.json https://h", "https://h", {"-o out.json"}, "GET"},
        {"curl -sLo out.json https://h", "https://h", {"-o out.json"}, "GET"},
        {"curl -sSm 5 https://h", "https://h", {"-m 5"}, "GET"},
        {"curl -sm5 https://h", "https://h", {"-m 5"}, "GET"},
        {"curl -kE cert.pem https://h", "https://h", {"-E cert.pem"}, "GET"},
        {"curl -sX PUT https://h", "https://h", {}, "PUT"},
        {"curl -sXPUT https://h", "https://h", {}, "PUT"},
        {"curl -oout.json https://h", "https://h", {"-o out.json"}, "GET"},
        {"curl -sSL https://h", "https://h", {}, "GET"},
    };
    for (const auto& c : cases) {
        // A value not claimed by its option would be read as a bare word and become the URL, so
        // the url check catches a wrongly split cluster as well.
        const CurlRequest request = parsed(c.command);
        EXPECT_EQ(request.url, c.url) << c.command;
        // The note puts one space between option and value whatever the spelling: "-sm5" and "-sSm
        // 5" both give "-m 5".
        EXPECT_EQ(request.ignored, c.ignored) << c.command;
        EXPECT_EQ(request.method, c.method) << c.command;
    }
    EXPECT_TRUE(parsed("curl -kLo out.json https://h").followRedirects);
    EXPECT_TRUE(parsed("curl -kLo out.json https://h").insecure);
    // The message names the letter that lacks its value, not the whole cluster.
    EXPECT_EQ(failure("curl https://h -so"), "Missing value for -o");
}

// This test is stricter than parsing: a path in front of curl is refused although parse accepts
// it, at least one more word is needed, and the quotes must be closed. Surrounding white space is
// allowed.
TEST(CurlTool, LooksLikeCurl) {
    EXPECT_TRUE(CurlTool::looksLikeCurl("  curl https://h \n"));
    EXPECT_TRUE(CurlTool::looksLikeCurl("curl.exe https://h"));
    EXPECT_FALSE(CurlTool::looksLikeCurl("curl"));
    EXPECT_FALSE(CurlTool::looksLikeCurl("curl 'https://h"));
    EXPECT_FALSE(CurlTool::looksLikeCurl("Curl https://h"));
    EXPECT_FALSE(CurlTool::looksLikeCurl("/usr/bin/curl https://h"));
}

TEST(CurlTool, WordsSplitOffByOptionsAreReadNext) {
    // "--x=v" and "-Xv" put their values back in front of the words still
    // to come, in order, also when several follow one another.
    const CurlRequest request =
        parsed("curl --request=put -HA:1 --header=B:2 -dx=1 --data=y=2 --url=https://h -XDELETE --compressed");
    // The later -XDELETE replaces the earlier put, and the data does not turn the method back into
    // POST.
    EXPECT_EQ(request.method, "DELETE");
    EXPECT_EQ(request.headers, (std::vector<HeaderPair>{{"A", "1"}, {"B", "2"},
                                                        {"Content-Type", "application/x-www-form-urlencoded"}}));
    EXPECT_EQ(request.body, "x=1&y=2");
    EXPECT_EQ(request.url, "https://h");
    EXPECT_TRUE(request.compressed);
    // A value split off an option that takes none is read as a word of its own.
    EXPECT_EQ(parsed("curl --compressed=https://h").url, "https://h");
}

TEST(CurlTool, SplittingErrorsComeFirst) {
    // The whole command is split before any word is judged.
    EXPECT_EQ(failure("wget https://h 'x"), "Unterminated single quote");
    EXPECT_EQ(failure("wget \"x"), "Unterminated double quote");
    EXPECT_EQ(failure("curl https://h -d $'x"), "Unterminated $'\u2026' string");
    EXPECT_EQ(failure("curl -H \"x"), "Unterminated double quote");
}

TEST(CurlTool, LongDataValuesArriveWhole) {
    std::string value(300'000, 'x');
    value[1000] = '\n';
    // The same value is sent through single and double quotes. Only the second copy, given with
    // -d, loses the line break at index 1000.
    const CurlRequest request = parsed("curl https://h --data-binary '" + value + "' -d \"" + value + "\"");
    std::string withoutBreak = value;
    withoutBreak.erase(1000, 1);
    EXPECT_EQ(request.body, value + "&" + withoutBreak);
}

namespace {

// Returns an empty string when curl is absent or the pipe cannot be opened, and the caller takes
// an empty string as the signal to skip.
std::string helpAll() {
    if (std::system("command -v curl >/dev/null 2>&1") != 0) return {};
    // A stream from popen has to be closed with pclose, which the deleter does on each way out; it
    // is not run for a null pointer.
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen("curl --help all 2>/dev/null", "r"), pclose);
    if (!pipe) return {};
    std::string output;
    char buffer[4096];
    while (const std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe.get())) output.append(buffer, n);
    return output;
}

// The option words of the lines whose argument follows the long name, as in
// " -E, --cert <certificate[:password]> Client certificate ..." or
// "     --preproxy [protocol://]host[:port] Use this proxy first".
std::vector<std::string> valueTakingOptions(const std::string& help) {
    std::vector<std::string> options;
    std::istringstream lines(help);
    std::string line;
    while (std::getline(lines, line)) {
        std::size_t at = line.find_first_not_of(' ');
        // Skips blank lines, lines that start in the first column, and indented text that is not
        // an option.
        if (at == std::string::npos || at == 0 || line[at] != '-') continue;
        std::string shortWord;
        if (line.compare(at, 2, "--") != 0) {
            if (line.compare(at + 2, 2, ", ") != 0) continue;
            shortWord = line.substr(at, 2);
            // Moves past the short form and ", ": in " -E, --cert <..." at goes from 1 to 5, where
            // "--cert" begins.
            at += 4;
        }
        if (line.compare(at, 2, "--") != 0) continue;
        const std::size_t end = line.find(' ', at);
        if (end == std::string::npos || end + 1 >= line.size()) continue;
        // An argument opens with "<" or "[" right after one space; anything else there is padding
        // or description, so the option takes no value.
        if (line[end + 1] != '<' && line[end + 1] != '[') continue;
        // Both spellings go in as separate entries, so the parser has to know each of them.
        if (!shortWord.empty()) options.push_back(shortWord);
        options.push_back(line.substr(at, end - at));
    }
    return options;
}

}  // namespace

TEST(CurlTool, EveryValueOptionOfCurlKeepsItsValue) {
    const std::string help = helpAll();
    if (help.empty()) GTEST_SKIP() << "the curl program is not installed (scripts/setup installs it)";
    const std::vector<std::string> options = valueTakingOptions(help);
    // Without this floor, a changed help layout could yield an empty list and the loop below would
    // pass without checking anything.
    ASSERT_GT(options.size(), 100u) << "curl --help all did not list its options as expected";
    // These are applied to the request; every other one is only noted, with its value.
    const std::set<std::string> applied = {
        "-X", "--request", "-H", "--header", "-d", "--data", "--data-ascii", "--data-raw", "--data-binary",
        "--data-urlencode", "--json", "-F", "--form", "--form-string", "-u", "--user", "-A", "--user-agent",
        "-e", "--referer", "-b", "--cookie", "--url",
    };
    for (const std::string& option : options) {
        const auto request = CurlTool::parse("curl " + option + " 3 https://h");
        ASSERT_TRUE(request) << option << ": " << request.error().message;
        // For --url the 3 is itself the URL and wins over the bare word, so the comparison does
        // not apply.
        if (option != "--url") {
            EXPECT_EQ(request->url, "https://h") << option;
        }
        if (!applied.contains(option)) {
            EXPECT_EQ(request->ignored, std::vector<std::string>{option + " 3"}) << option;
        }
        EXPECT_EQ(failure("curl https://h " + option), "Missing value for " + option) << option;
    }
}
