/*
 * Checks the translation of curl commands into Swift, JavaScript and Python programs. Each test
 * hands a command line to CurlTool::run, mostly through a helper that also expects no error, and
 * compares the generated text either as a whole or line by line. The expected programs keep to
 * curl's own behaviour, such as not following redirects without -L and sending body bytes
 * unchanged. Separate tests feed the literal writers directly, since all quoting of command text
 * in the programs depends on them.
 */
#include <gtest/gtest.h>

#include "TinkerdeskKit/Web/CurlCode.h"

using namespace tinkerdesk;

namespace {

// Uses EXPECT and not ASSERT, because ASSERT can only be used in functions returning void. After
// an error the output is still returned, so the caller's own comparison reports as well.
std::string program(std::string_view command, CurlTarget target) {
    const TextOutcome outcome = CurlTool::run(command, target);
    EXPECT_FALSE(outcome.error) << command << ": " << outcome.error.value_or("");
    return outcome.output;
}

// Compares whole lines, so indentation and a trailing comma count, and a line that merely contains
// the wanted text is no match.
bool hasLine(const std::string& text, std::string_view line) {
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find('\n', start);
        // On the last line end is npos, and the huge count is clamped to the rest of the text. For
        // "a\nb" the first pass compares "a", the second starts at 2 and compares "b".
        if (std::string_view(text).substr(start, end - start) == line) return true;
        if (end == std::string::npos) return false;
        // After a final line feed, start equals the size. That is still a valid position for
        // substr and gives one last empty line.
        start = end + 1;
    }
}

}  // namespace

// The raw values are full display names and must lead back to their target; a short form such as
// "swift" is not accepted.
TEST(CurlCode, TargetsByRawValue) {
    for (const CurlTarget target : allCurlTargets) EXPECT_EQ(curlTarget(rawValue(target)), target);
    EXPECT_EQ(rawValue(CurlTarget::swift), "Swift URLSession");
    EXPECT_EQ(rawValue(CurlTarget::fetch), "JavaScript fetch");
    EXPECT_EQ(rawValue(CurlTarget::python), "Python requests");
    EXPECT_EQ(curlTarget("swift"), std::nullopt);
}

// Blank text is no error and gives the empty outcome, whereas a command that was begun but lacks a
// URL or a closing quote gives a failure with a message.
TEST(CurlCode, BlankAndBadCommands) {
    EXPECT_EQ(CurlTool::run("", CurlTarget::swift), TextOutcome::empty());
    EXPECT_EQ(CurlTool::run(" \n\t", CurlTarget::python), TextOutcome::empty());
    EXPECT_EQ(CurlTool::run("curl", CurlTarget::fetch), TextOutcome::failure("No URL found in the command"));
    EXPECT_EQ(CurlTool::run("curl 'https://h", CurlTarget::swift), TextOutcome::failure("Unterminated single quote"));
}

// Compares complete programs, blank lines included. Without -L curl stops at a redirect, while
// fetch and requests follow it, so those two programs switch that off. The Swift program only
// states the difference in a comment.
TEST(CurlCode, PlainGetForEachTarget) {
    const std::pair<CurlTarget, const char*> cases[] = {
        {CurlTarget::swift, R"~(import Foundation

let url = URL(string: "https://h")!
var request = URLRequest(url: url)
request.httpMethod = "GET"

// URLSession follows redirects by default (curl needs -L).
let (data, response) = try await URLSession.shared.data(for: request)
if let http = response as? HTTPURLResponse {
    print("Status:", http.statusCode)
}
print(String(decoding: data, as: UTF8.self)))~"},
        {CurlTarget::fetch, R"(const response = await fetch('https://h', {
  method: 'GET',
  redirect: 'manual', // curl doesn't follow redirects without -L
});
console.log(response.status);
console.log(await response.text());)"},
        {CurlTarget::python, R"(import requests


response = requests.get('https://h', allow_redirects=False)
print(response.status_code)
print(response.text))"},
    };
    for (const auto& [target, expected] : cases) EXPECT_EQ(program("curl https://h", target), expected) << rawValue(target);
    // With -L the behaviour of curl and the target agree, so neither the option nor the comment
    // may appear.
    EXPECT_FALSE(hasLine(program("curl -L https://h", CurlTarget::fetch),
                         "  redirect: 'manual', // curl doesn't follow redirects without -L"));
    EXPECT_FALSE(hasLine(program("curl -L https://h", CurlTarget::swift),
                         "// URLSession follows redirects by default (curl needs -L)."));
}

// A JSON body goes out as the bytes the command gives, not re-serialised,
// and the headers stay as the command sets them.
TEST(CurlCode, JSONBodies) {
    // There is no -X here: -d alone turns the request into a POST. The body mixes true, null and
    // the string "true", which a translation into Python or JavaScript values could change.
    const std::string command = R"(curl -L -H 'Content-Type: application/json' -d '{"a":true,"b":null,"s":"true"}' https://h)";
    EXPECT_EQ(program(command, CurlTarget::python), R"(import requests

headers = {
    'Content-Type': 'application/json',
}
data = '{"a":true,"b":null,"s":"true"}'

response = requests.post('https://h', headers=headers, data=data)
print(response.status_code)
print(response.text))");
    EXPECT_EQ(program(command, CurlTarget::fetch), R"(const response = await fetch('https://h', {
  method: 'POST',
  headers: {
    'Content-Type': 'application/json',
  },
  body: '{"a":true,"b":null,"s":"true"}',
});
console.log(response.status);
console.log(await response.text());)");
    const std::string swift = program(command, CurlTarget::swift);
    // Swift puts the text into a double-quoted literal, so each quote of the JSON gets a backslash
    // in the source; the bytes sent are the same.
    EXPECT_TRUE(hasLine(swift, R"~(request.httpBody = Data("{\"a\":true,\"b\":null,\"s\":\"true\"}".utf8))~")) << swift;

    const std::string kept = program(
        R"(curl -L -H 'X-A: 1' -H 'Content-Type: application/json' -d '[1]' https://h)", CurlTarget::python);
    EXPECT_TRUE(hasLine(kept, "    'X-A': '1',")) << kept;
    EXPECT_TRUE(hasLine(kept, "    'Content-Type': 'application/json',")) << kept;
    EXPECT_TRUE(hasLine(kept, "response = requests.post('https://h', headers=headers, data=data)")) << kept;
    // The type of the content makes no difference to how the body is written: text/plain also goes
    // out through data.
    const std::string asData = program(R"(curl -L -H 'Content-Type: text/plain' -d '[1]' https://h)", CurlTarget::python);
    EXPECT_TRUE(hasLine(asData, "data = '[1]'")) << asData;
}

// curl keeps an Authorization header given with -H over the one -u would
// make, and sends --data-raw as written: so does every program.
TEST(CurlCode, ExplicitHeadersAndBodyBytesWin) {
    // Inside the shell's single quotes, '\'' closes the quote, adds one escaped quote and opens it
    // again, so the body reads {"name":"it's","n":2}. The -u option comes after the header, which
    // shows that position does not decide which one wins.
    const std::string command =
        R"(curl -X POST https://api.example.com/items -H "Authorization: Bearer abc" --data-raw '{"name":"it'\''s","n":2}' -u user:pass)";
    const struct {
        CurlTarget target;
        std::vector<std::string> lines;
    } cases[] = {
        {CurlTarget::swift,
         {R"~(request.setValue("Bearer abc", forHTTPHeaderField: "Authorization"))~",
          R"~(request.httpBody = Data("{\"name\":\"it's\",\"n\":2}".utf8))~"}},
        {CurlTarget::fetch, {R"(    'Authorization': 'Bearer abc',)", R"(  body: '{"name":"it\'s","n":2}',)"}},
        {CurlTarget::python,
         {R"(    'Authorization': 'Bearer abc',)", R"(data = '{"name":"it\'s","n":2}')",
          "response = requests.post('https://api.example.com/items', headers=headers, data=data, "
          "allow_redirects=False)"}},
    };
    for (const auto& c : cases) {
        const std::string code = program(command, c.target);
        for (const std::string& line : c.lines) EXPECT_TRUE(hasLine(code, line)) << rawValue(c.target) << "\n" << code;
        // No trace of the user option may remain in any target: neither the Basic scheme, nor
        // Swift's credentials constant, nor the auth argument of requests.
        for (const char* basic : {"Basic", "credentials", "auth="})
            EXPECT_EQ(code.find(basic), std::string::npos) << rawValue(c.target) << "\n" << code;
    }
    // Any case of the header's name counts; without one, -u gives Basic credentials as before.
    EXPECT_EQ(program("curl -L -H 'authorization: Token t' -u a:b https://h", CurlTarget::fetch).find("Basic"),
              std::string::npos);
    // The three bytes of "a:b" encode to the four characters YTpi, without padding.
    EXPECT_TRUE(hasLine(program("curl -L -u a:b https://h", CurlTarget::fetch), "    'Authorization': 'Basic YTpi',"));
}

TEST(CurlCode, TextBodiesAndQuotes) {
    EXPECT_TRUE(hasLine(program("curl -d 'a=1&b=2' https://h", CurlTarget::swift),
                        R"(request.httpBody = Data("a=1&b=2".utf8))"));
    // The call passes headers although the command sets none. By default curl -d sends a form
    // Content-Type, and requests adds none to a body given as a string.
    const std::string python = program("curl -d 'a=1&b=2' https://h", CurlTarget::python);
    EXPECT_TRUE(hasLine(python, "data = 'a=1&b=2'"));
    EXPECT_TRUE(hasLine(python, "response = requests.post('https://h', headers=headers, data=data, allow_redirects=False)"))
        << python;

    // A quote is escaped only where it would end the literal: the single quote in JavaScript and
    // Python, the double quote in Swift.
    const std::string single = R"(curl -H "X-Q: it's" https://h)";
    EXPECT_TRUE(hasLine(program(single, CurlTarget::fetch), R"(    'X-Q': 'it\'s',)"));
    EXPECT_TRUE(hasLine(program(single, CurlTarget::python), R"(    'X-Q': 'it\'s',)"));
    EXPECT_TRUE(hasLine(program(single, CurlTarget::swift), R"(request.setValue("it's", forHTTPHeaderField: "X-Q"))"));
    const std::string dbl = R"(curl -H 'X-Q: say "hi"' https://h)";
    EXPECT_TRUE(hasLine(program(dbl, CurlTarget::swift), R"(request.setValue("say \"hi\"", forHTTPHeaderField: "X-Q"))"));
    EXPECT_TRUE(hasLine(program(dbl, CurlTarget::fetch), R"(    'X-Q': 'say "hi"',)"));
}

TEST(CurlCode, Literals) {
    const std::pair<std::string, std::string> swift[] = {
        {"plain", "\"plain\""},
        {"a\tb\rc\"d\\e", R"("a\tb\rc\"d\\e")"},
        {"\x1b\x01", R"("\u{1B}\u{1}")"},
        {"é\u2028", "\"é\u2028\""},
        {"a\nb", "#\"\"\"\na\nb\n\"\"\"#"},
    };
    for (const auto& [text, literal] : swift) EXPECT_EQ(CurlTool::swiftLiteral(text), literal) << text;
    const std::pair<std::string, std::string> quoted[] = {
        {"plain \"q\"", "'plain \"q\"'"},
        {"a\tb\nc\rd'e\\f", R"('a\tb\nc\rd\'e\\f')"},
        {"\x1b\x7f", "'\\u001B\x7f'"},
        {"x\u2028y\u2029z", R"('x\u2028y\u2029z')"},
    };
    for (const auto& [text, literal] : quoted) EXPECT_EQ(CurlTool::singleQuotedLiteral(text), literal) << text;
}

// A multi-line text must not be able to end its raw literal early or to
// reach an interpolation: the delimiter outgrows every run of "#" after a
// triple quote or a backslash.
TEST(CurlCode, SwiftRawLiteralDelimiterOutgrowsTheText) {
    // The delimiter is one "#" longer than the longest run found after a triple quote or a
    // backslash. In the fifth case the backslash is followed by two and the quotes by one, so
    // three are needed. With no such run, a single "#" is enough.
    const std::pair<std::string, std::string> cases[] = {
        {"a\nb", "#"},
        {"a\n\"\"\"#", "##"},
        {"a\n\"\"\"##); evil()", "###"},
        {"a\n\\#(evil())", "##"},
        {"a\n\\##(x) \"\"\"#", "###"},
        {"a\n\"\"\"\"##", "###"},  // four quotes: the last three start the run
        {"a\n## heading #", "#"},  // "#" elsewhere is harmless
    };
    for (const auto& [text, delimiter] : cases) {
        const std::string literal = CurlTool::swiftLiteral(text);
        // The line feeds next to the delimiters are part of Swift's multi-line syntax and not of
        // the value, so the text between them is exactly the input.
        EXPECT_EQ(literal, delimiter + "\"\"\"\n" + text + "\n\"\"\"" + delimiter) << text;
    }
    const std::string swift = program("curl -L --data-binary $'x\\n\"\"\"##)\\n\\\\##(run())' https://h", CurlTarget::swift);
    EXPECT_TRUE(hasLine(swift, "request.httpBody = Data(###\"\"\"")) << swift;
    EXPECT_TRUE(hasLine(swift, "\"\"\"###.utf8)")) << swift;
}

TEST(CurlCode, MethodsUsersAndForms) {
    // requests has no shortcut function for PURGE, so the method goes as a string to the general
    // call.
    EXPECT_TRUE(hasLine(program("curl -L -X PURGE https://h", CurlTarget::python), "response = requests.request('PURGE', 'https://h')"));
    // Only the first colon separates user and password, so "alice:s3:cret" gives the password
    // "s3:cret". A part that is missing becomes an empty string, and even an empty -u still
    // produces an auth argument.
    const std::pair<const char*, const char*> users[] = {
        {"curl -L -u alice:s3:cret https://h", "response = requests.get('https://h', auth=('alice', 's3:cret'))"},
        {"curl -L -u :pw https://h", "response = requests.get('https://h', auth=('', 'pw'))"},
        {"curl -L -u '' https://h", "response = requests.get('https://h', auth=('', ''))"},
        {"curl -L -u bob https://h", "response = requests.get('https://h', auth=('bob', ''))"},
    };
    for (const auto& [command, line] : users) EXPECT_TRUE(hasLine(program(command, CurlTarget::python), line)) << command;

    const std::string swiftUser = program("curl -u alice https://h", CurlTarget::swift);
    EXPECT_TRUE(hasLine(swiftUser, R"(let credentials = Data("alice".utf8).base64EncodedString())"));
    // The raw string needs its own delimiter here, because the expected line contains a
    // parenthesis followed by a quote, which would end a plain one.
    EXPECT_TRUE(hasLine(swiftUser, R"~(request.setValue("Basic \(credentials)", forHTTPHeaderField: "Authorization"))~"));

    // With a form, the Content-Type from the command must go: fetch writes that header itself with
    // the boundary it picked, and a fixed value would leave the server without it. Other headers
    // stay, followed by the one made from -u.
    const std::string js = program("curl -L -u a:b -H 'Content-Type: text/plain' -H 'X-K: v' -F n=1 https://h", CurlTarget::fetch);
    EXPECT_EQ(js, R"(const form = new FormData();
form.append('n', '1');

const response = await fetch('https://h', {
  method: 'POST',
  headers: {
    'X-K': 'v',
    'Authorization': 'Basic YTpi',
  },
  body: form,
});
console.log(response.status);
console.log(await response.text());)");
    // In a files entry, None as the file name makes requests send a plain form field and not an
    // upload.
    const std::string python = program("curl -L -H 'Content-Type: text/plain' -H 'X-K: v' -F n=1 https://h", CurlTarget::python);
    EXPECT_EQ(python, R"(import requests

headers = {
    'X-K': 'v',
}
files = {
    'n': (None, '1'),
}

response = requests.post('https://h', headers=headers, files=files)
print(response.status_code)
print(response.text))");
    // Once the Content-Type is dropped no header is left, so both the headers block and the
    // argument in the call have to disappear.
    const std::string onlyType = program("curl -L -H 'Content-Type: text/plain' -F n=1 https://h", CurlTarget::python);
    EXPECT_TRUE(hasLine(onlyType, "response = requests.post('https://h', files=files)")) << onlyType;
    EXPECT_FALSE(hasLine(onlyType, "headers = {"));

    // The Swift program builds the multipart body by hand. The same boundary constant must appear
    // in the header, before each field and in the closing line, which has two more hyphens at its
    // end.
    const std::string swift = program("curl -L -F n=1 https://h", CurlTarget::swift);
    EXPECT_EQ(swift, R"~(import Foundation

let url = URL(string: "https://h")!
var request = URLRequest(url: url)
request.httpMethod = "POST"

let boundary = "Boundary-\(UUID().uuidString)"
request.setValue("multipart/form-data; boundary=\(boundary)", forHTTPHeaderField: "Content-Type")
var body = Data()
let fields: [(String, String)] = [
    ("n", "1"),
]
for (name, value) in fields {
    body.append(Data("--\(boundary)\r\nContent-Disposition: form-data; name=\"\(name)\"\r\n\r\n\(value)\r\n".utf8))
}
body.append(Data("--\(boundary)--\r\n".utf8))
request.httpBody = body

let (data, response) = try await URLSession.shared.data(for: request)
if let http = response as? HTTPURLResponse {
    print("Status:", http.statusCode)
}
print(String(decoding: data, as: UTF8.self)))~");
}

// Of the three targets only requests can express -k directly, with verify=False; the others get a
// note. Options that have no translation are listed with their values in the order of the command.
TEST(CurlCode, InsecureAndUntranslated) {
    const std::string command = "curl -L -k -o out.json --max-time 5 https://h";
    const std::string swift = program(command, CurlTarget::swift);
    EXPECT_TRUE(hasLine(swift, "// Note: curl -k (skip TLS verification) has no one-line URLSession equivalent;"));
    EXPECT_TRUE(hasLine(swift, "// implement urlSession(_:didReceive:completionHandler:) in a delegate if you really need it."));
    // The list is the very end of the program, after one blank line and without a final line feed.
    // It uses the comment sign of the target language, so the program stays valid.
    EXPECT_TRUE(swift.ends_with("\n\n// Not translated: -o out.json, --max-time 5")) << swift;
    const std::string js = program(command, CurlTarget::fetch);
    EXPECT_TRUE(hasLine(js, "// Note: curl -k (skip TLS verification) has no fetch equivalent."));
    EXPECT_TRUE(js.ends_with("\n\n// Not translated: -o out.json, --max-time 5"));
    const std::string python = program(command, CurlTarget::python);
    EXPECT_TRUE(hasLine(python, "response = requests.get('https://h', verify=False)"));
    EXPECT_TRUE(python.ends_with("print(response.text)\n\n# Not translated: -o out.json, --max-time 5"));
}

// What a body says never changes the program around it.
TEST(CurlCode, PythonBodiesAreNotEdited) {
    // Each '"'"' closes the shell's single quote, adds a quote in double quotes and opens it
    // again. The decoded body is {"k": "'Content-Type': 'application/json', headers=headers"},
    // which looks like parts of the generated program.
    const std::string body = R"(curl -L -H 'Content-Type: application/json' -d '{"k": "'"'"'Content-Type'"'"': '"'"'application/json'"'"', headers=headers"}' https://h)";
    const std::string python = program(body, CurlTarget::python);
    EXPECT_TRUE(hasLine(python, R"(data = '{"k": "\'Content-Type\': \'application/json\', headers=headers"}')")) << python;
    // The real headers argument must still be there: removing or rewriting it by searching the
    // finished program's text would also hit the body.
    EXPECT_TRUE(hasLine(python, "response = requests.post('https://h', headers=headers, data=data)")) << python;
}
