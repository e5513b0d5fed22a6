// require() names: built-ins under every alias, file modules confined to the
// scripts folder (parent segments, absolute paths and links refused), regular
// files only, the 2 MiB cap and UTF-8; and the native bridge's operations.

#include <gtest/gtest.h>

#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <sys/stat.h>

#include "../Transforms/TemporaryFolder.h"
#include "TinkerdeskKit/Scripts/ScriptModules.h"
#include "TinkerdeskKit/Scripts/ScriptNative.h"

using namespace tinkerdesk;
using tinkerdesk::testing_support::TemporaryFolder;

namespace {

// Checks the C++ side beneath require() directly, without running a script: first how a name
// becomes a module, then the operations that the native bridge offers by name. Small helpers
// flatten a result or an error into one string, so a table can list successes and refusals side by
// side. For modules the string holds the key, which shows which file or built-in a name really led
// to. For HMAC the expected values come from OpenSSL at run time, so two implementations are
// compared over a range of key lengths.
std::string outcome(const Expected<ScriptModules::Source, ScriptError>& r) {
    return r ? "key " + r->key : r.error().message;
}

TEST(ScriptModules, BuiltInNamesAndAliases) {
    // The count is fixed on purpose: adding or removing an alias has to be matched here.
    EXPECT_EQ(ScriptModules::aliases().size(), 15u);
    struct Case {
        const char* name;
        std::string expected;
    } cases[] = {
        {"  @BOOP/He.JS\t", "key @tinkerdesk/html"},
        {"@tinkerdesk/html", "key @tinkerdesk/html"},
        {"@boop/lodash.boop", "key @tinkerdesk/case"},
        {"@boop/lodash", "key @tinkerdesk/case"},
        {"@boop/papaparse.js", "key @tinkerdesk/csv"},
        {"@boop/js-yaml", "key @tinkerdesk/yaml"},
        {"@boop/vkbeautify", "key @tinkerdesk/format"},
        {"@boop/hashes", "key @tinkerdesk/hashes"},
        {"@boop/base64", "key @tinkerdesk/base64"},
        {" \t ", "require() needs a module name"},
        {" @boop/nope ", "Unknown module \u201C@boop/nope\u201D. Built-in modules: @tinkerdesk/base64, "
                         "@tinkerdesk/case, @tinkerdesk/csv, @tinkerdesk/format, @tinkerdesk/hashes, "
                         "@tinkerdesk/html, @tinkerdesk/yaml"},
        {"base64", "Cannot find module \u201C" "base64\u201D (file modules need the scripts folder)"},
    };
    // Outer white space, letter case and a .js ending do not matter for built-ins, so "
    // @BOOP/He.JS\t" gives the same key as the plain name. An unknown name starting with @ gets
    // the list of built-ins, whereas a bare "base64" is taken for a file module and fails because
    // no folder is given.
    for (const Case& c : cases) EXPECT_EQ(outcome(ScriptModules::resolve(c.name, std::nullopt)), c.expected) << c.name;
    for (const auto& [name, source] : ScriptModules::builtInSources())
        EXPECT_NE(source.find("module.exports"), std::string_view::npos) << name;
}

TEST(ScriptModules, FileModulesStayInsideTheScriptsFolder) {
    // The scripts folder sits one level below the temporary root, which leaves room for a real
    // file outside it. The refusal of "../secret" is then due to its place and not to a missing
    // file.
    TemporaryFolder root;
    const auto scripts = root.path() / "scripts";
    std::filesystem::create_directories(scripts / "lib");
    TemporaryFolder::put(scripts / "util.js", "module.exports = 1;");
    TemporaryFolder::put(scripts / "lib" / "deep.js", "module.exports = 2;");
    TemporaryFolder::put(root.path() / "secret.js", "module.exports = 3;");
    TemporaryFolder::put(scripts / "latin1.js", "var s = '\xE9';");
    // The cap is inclusive: exactly maxModuleBytes is accepted, and one byte more is refused with
    // its own message.
    TemporaryFolder::put(scripts / "exact.js", std::string(ScriptModules::maxModuleBytes, ' '));
    TemporaryFolder::put(scripts / "huge.js", std::string(ScriptModules::maxModuleBytes + 1, ' '));
    // The link itself lies inside the folder, so a check of the written path alone would let it
    // through. Only the place it leads to shows that it is outside.
    std::filesystem::create_symlink(root.path() / "secret.js", scripts / "escape.js");
    // A link that stays inside is allowed, and its key is that of the target. Both names therefore
    // share one key, and a cache by key holds the module once.
    std::filesystem::create_symlink(scripts / "util.js", scripts / "alias.js");
    std::filesystem::create_symlink("/dev/zero", scripts / "zero.js");
    // The pipe is inside the folder, so the confinement check passes it, and it must fail for not
    // being a regular file. Opening it for reading would normally wait for a writer.
    ASSERT_EQ(mkfifo((scripts / "fifo.js").c_str(), 0600), 0);
    // Keys hold resolved paths, and the temporary folder may itself be reached through a link.
    // Comparing with the unresolved path could then fail on some systems.
    const std::string canonical = std::filesystem::canonical(scripts).string();

    struct Case {
        const char* name;
        std::string expected;
    } cases[] = {
        {"util", "key " + canonical + "/util.js"},
        {" util.JS ", "key " + canonical + "/util.JS"},  // appended only when the name lacks it
        {"lib/deep", "key " + canonical + "/lib/deep.js"},
        {"lib/../util", "key " + canonical + "/util.js"},
        {"alias", "key " + canonical + "/util.js"},  // a link inside the folder
        {"exact", "key " + canonical + "/exact.js"},
        {"../secret", "Modules must be inside the scripts folder: \u201C../secret\u201D"},
        {"escape", "Modules must be inside the scripts folder: \u201C" "escape\u201D"},
        {"zero", "Modules must be inside the scripts folder: \u201Czero\u201D"},
        {"/etc/passwd", "Modules must be inside the scripts folder: \u201C/etc/passwd\u201D"},
        {"~/x", "Modules must be inside the scripts folder: \u201C~/x\u201D"},
        {"missing", "Cannot find module \u201Cmissing\u201D"},
        {"fifo", "Cannot find module \u201C" "fifo\u201D"},
        {"lib", "Cannot find module \u201Clib\u201D"},
        {"huge", "Module \u201Chuge\u201D is larger than 2 MB"},
        {"latin1", "Cannot read module \u201Clatin1\u201D (it must be UTF-8 text)"},
    };
    // "util.JS" names a file that does not exist on a case-sensitive file system.
    cases[1].expected = "Cannot find module \u201Cutil.JS\u201D";
    // Confinement is reported ahead of the file's kind: the link to the endless device is refused
    // as outside, while the pipe and the "lib" directory, both inside, are reported as not found.
    for (const Case& c : cases) EXPECT_EQ(outcome(ScriptModules::resolve(c.name, scripts)), c.expected) << c.name;
    EXPECT_EQ(ScriptModules::resolve("util", scripts)->code, "module.exports = 1;");
    // The length is given explicitly because a plain literal would end at the zero byte. File
    // system calls would stop there too and see only "a", so the name is refused, and the message
    // spells the byte out as U+0000.
    EXPECT_EQ(outcome(ScriptModules::resolve(std::string_view("a\0b", 3), scripts)),
              "Modules must be inside the scripts folder: \u201CaU+0000b\u201D");
}

// Failures get an "error: " prefix, so a table can expect them as text beside ordinary output.
std::string call(std::string_view operation, std::string_view input, std::string_view argument = "") {
    auto r = ScriptNative::call(operation, input, argument);
    return r ? *r : "error: " + r.error().message;
}

TEST(ScriptNative, OperationTable) {
    struct Case {
        const char* operation;
        // Some literals are split, as in "\xC3\xB3" "d", because a hex escape takes in every hex
        // digit that follows and would swallow the d.
        std::string input, argument, expected;
    } cases[] = {
        {"hash.md5", "abc", "", "900150983cd24fb0d6963f7d28e17f72"},
        {"hash.md5.b64", "abc", "", "kAFQmDzST7DWlj99KOF/cg=="},
        {"hash.sha1", "abc", "", "a9993e364706816aba3e25717850c26c9cd0d89d"},
        {"hash.sha384", "abc", "", "error: Unknown native function \u201Chash.sha384\u201D"},
        {"hash.md5.hex", "abc", "", "error: Unknown native function \u201Chash.md5.hex\u201D"},
        {"nothing", "", "", "error: Unknown native function \u201Cnothing\u201D"},
        {"hash.\x1b[2J", "", "", "error: Unknown native function \u201Chash.U+001B[2J\u201D"},
        {"base64.nope", "", "", "error: Unknown native function \u201C" "base64.nope\u201D"},
        {"base64.encode", "\xFF\xFE?", "", "//4/"},
        {"base64.encode", "\xFF\xFE", "url", "__4"},
        {"base64.encode", "ab", "", "YWI="},
        {"base64.decode", "YWI=", "", "ab"},
        {"html.encode", "<\xC3\xA9>", "essential", "&lt;\xC3\xA9&gt;"},
        {"html.decode", "&lt;&#233;", "", "<\xC3\xA9"},
        {"json.format", "{\"a\":[1]}", "tab", "{\n\t\"a\": [\n\t\t1\n\t]\n}"},
        {"json.format", "{\"a\":1}", "", "{\n    \"a\": 1\n}"},
        {"json.format", "{\"a\":1}", "2", "{\n  \"a\": 1\n}"},
        {"json.format", "{\"a\":1}", "12", "{\n    \"a\": 1\n}"},
        {"json.format", "{\"b\":1,\"a\":2}", "1", "{\n  \"b\": 1,\n  \"a\": 2\n}"},
        {"json.minify", "{ \"a\" : [ 1 , 2 ] }", "", "{\"a\":[1,2]}"},
        {"case.start", "  --  ", "", ""},
        {"case.start", "fooBar baz", "", "Foo Bar Baz"},
        {"case.snake", "fooBar baz", "", "foo_bar_baz"},
        {"text.deburr", "\xC5\x81\xC3\xB3" "d\xC5\xBA", "", "Lodz"},
        {"text.deburr", "stra\xC3\x9F" "e", "", "strasse"},
        {"text.deburr", "\xC5\x92uvre \xC3\xA9t\xC3\xA9", "", "Oeuvre ete"},
        {"text.size", "e\xCC\x81\xF0\x9F\x87\xAB\xF0\x9F\x87\xB7", "", "2"},
        {"csv.delimiter", "a;b;c\n1;2;3", "", ";"},
        {"csv.parse", "a;b\n1;2", "xy", "[[\"a\",\"b\"],[\"1\",\"2\"]]"},
        {"csv.parse", "a;b\n1;2", ",", "[[\"a;b\"],[\"1;2\"]]"},
        {"yaml.load", "a: [1, x]\n", "", "{\"a\":[1,\"x\"]}"},
        {"yaml.dump", "{\"a\":[1]}", "", "a:\n  - 1\n"},
        {"xml.minify", "<a> <!-- c --> <b/> </a>", "", "<a><b/></a>"},
        {"css.format", " \n\t ", "", ""},
        {"html.encode", "<\xC3\xA9", "all", "&lt;&#xE9;"},  // numeric references
        {"html.encode", "\xC3\xA9", "named", "&eacute;"},
        {"xml.format", "<a><b/></a>", "2", "<a>\n  <b/>\n</a>"},
        {"xml.format", "<a><b/></a>", "tab", "<a>\n\t<b/>\n</a>"},
        {"hmac.md5", "", "", "74e6f7298a9c2d168935f58c001bad88"},
        {"css.minify", "a {  color : red ; }", "", "a{color:red}"},
    };
    // The argument means something different to each operation. For Base64, "url" swaps the
    // alphabet and drops the padding, so FF FE gives "__4". For csv.parse, a single character is
    // the delimiter, while the two-character "xy" is passed over and the semicolon is detected.
    // For json.format the outcome is a tab, two or four spaces: "1" gives two and "12" gives four.
    for (const Case& c : cases) EXPECT_EQ(call(c.operation, c.input, c.argument), c.expected) << c.operation;
    // An unclosed brace breaks all three. yaml.dump reads JSON as its input, yet its errors are
    // labelled YAML, after the operation and not the input format.
    for (const char* failing : {"json.format", "json.minify", "yaml.dump"})
        EXPECT_TRUE(call(failing, "{", "").starts_with(std::string("error: ") +
                                                       (std::string(failing).starts_with("yaml") ? "YAML: " : "JSON: ")))
            << failing;
    EXPECT_TRUE(call("base64.decode", "@@@").starts_with("error: Invalid Base64: "));
    EXPECT_TRUE(call("yaml.load", "a: [1").starts_with("error: YAML: Line ")) << call("yaml.load", "a: [1");
    // Blank CSS alone gives an empty result, so the error here comes from the length: 2,000,001
    // spaces and three more characters.
    EXPECT_TRUE(call("css.format", std::string(2'000'001, ' ') + "a{}").starts_with("error: CSS: Input is "));
}

TEST(ScriptNative, IndentSteps) {
    struct Case {
        const char* argument;
        int step;
    } cases[] = {{"tab", 0}, {"", 4}, {"2", 2}, {"+3", 3}, {"-1", 0}, {"12", 8}, {"x", 4}, {"2.5", 4}, {"+", 4},
                 {"99999999999999999999", 8}};
    // The whole text must be an integer, with an optional sign; otherwise the step is 4, as for
    // "2.5" or a lone "+". Integers are held between 0 and 8, so "-1" gives 0, the same value as a
    // tab. A number too large to store counts as large and gives 8 instead of falling back to 4.
    for (const Case& c : cases) EXPECT_EQ(ScriptNative::indentStep(c.argument), c.step) << c.argument;
    // "sql.format" raises a tab's 0 to one space per level.
    EXPECT_EQ(call("sql.format", "select a from t", "tab"), "SELECT\n a\nFROM\n t");
    // An ordinary step is used as it is, unlike in json.format, where the result is two or four
    // spaces.
    EXPECT_EQ(call("sql.format", "select a from t", "3"), "SELECT\n   a\nFROM\n   t");
}

std::string opensslHMAC(const char* name, std::string_view key, std::string_view message) {
    // The buffer fits the longest digest OpenSSL offers. The call reports the real size in length,
    // and only that many bytes are turned into hex.
    unsigned char out[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    // An empty string_view may hold a null pointer, so an empty key is passed as the address of
    // this byte with a length of 0.
    static const unsigned char none = 0;
    HMAC(EVP_get_digestbyname(name), key.empty() ? &none : reinterpret_cast<const unsigned char*>(key.data()),
         static_cast<int>(key.size()), reinterpret_cast<const unsigned char*>(message.data()), message.size(), out,
         &length);
    return HashTool::hex(ByteView(out, length));
}

TEST(ScriptNative, HMACMatchesOpenSSLAroundTheBlockSize) {
    const std::string message = "The quick brown fox";
    for (const char* algorithm : {"md5", "sha1", "sha256", "sha512"}) {
        // HMAC works on the hash's block size, which is 128 bytes for SHA-512 and 64 for the other
        // three.
        const std::size_t block = std::string_view(algorithm) == "sha512" ? 128 : 64;
        // A key up to one block is padded with zeros, and a longer one is hashed first, so the
        // method changes between block and block + 1. For a block of 64 the lengths tried are 0,
        // 3, 63, 64, 65 and 192.
        for (std::size_t keyLength : {std::size_t{0}, std::size_t{3}, block - 1, block, block + 1, 3 * block}) {
            std::string key(keyLength, 'k');
            // A varying key exposes bytes that are dropped, repeated or taken in the wrong order;
            // with one repeated letter a mix-up in the order would not show.
            for (std::size_t i = 0; i < key.size(); ++i) key[i] = static_cast<char>('a' + i % 26);
            // The message travels as the input and the key as the argument, the reverse of the
            // order in the OpenSSL helper.
            EXPECT_EQ(call(std::string("hmac.") + algorithm, message, key), opensslHMAC(algorithm, key, message))
                << algorithm << " key " << keyLength;
        }
    }
    // The .b64 ending encodes the digest bytes themselves, not their hex text: 32 bytes make 44
    // characters, while 64 hex digits would make 88.
    EXPECT_EQ(call("hmac.sha256.b64", "", ""), "thNnmggU2ex3L5XXeMNfxf8Wl8STcVZTxscSFEKSxa0=");
}

}  // namespace
