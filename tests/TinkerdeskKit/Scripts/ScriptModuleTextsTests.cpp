// The seven built-in modules as scripts call them, and require()'s cache:
// each case is one JavaScript expression and the string it must give, all
// evaluated in one run.

#include <gtest/gtest.h>

#include "../Transforms/TemporaryFolder.h"
#include "TinkerdeskKit/JSON/JSONParser.h"
#include "TinkerdeskKit/JSON/JSONWriter.h"
#include "TinkerdeskKit/Scripts/ScriptEngine.h"

using namespace tinkerdesk;
using tinkerdesk::testing_support::TemporaryFolder;

// Designated initialisers name only the fields a case cares about.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace {

// Turns a table of JavaScript expressions into one script, runs it once through the engine and
// compares the strings that come back. The evaluate function wraps each expression in its own
// function, so a throw spoils one result and not the run, and returns the results in table order.
// The tests then match results to cases by index, which is why they compare the sizes first.
// Because the cases share one run, they also share its global variables and module cache, and the
// caching test depends on that.
struct Case {
    const char* expression;
    const char* expected;
};

// Runs every expression in one script; each gives its String() or "threw: "
// and the exception's message.
std::vector<std::string> evaluate(const std::vector<Case>& cases, const std::optional<std::filesystem::path>& folder) {
    // The modules are loaded once at the top, outside the per-case functions, so expressions can
    // use the short names. If one of these calls throws, the whole run fails rather than a single
    // case.
    std::string source =
        "var b64 = require('@boop/base64'), he = require('@boop/he'), yaml = require('@boop/js-yaml'),\n"
        "  H = require('@boop/hashes'), _ = require('@boop/lodash.boop'), vk = require('@boop/vkbeautify'),\n"
        "  Papa = require('@boop/papaparse');\n"
        "var cases = [\n";
    // The text is pasted in unquoted after "return", so each entry has to be a single expression;
    // anything that needs statements goes into a function called on the spot, as the YAMLException
    // case does. The trailing comma is legal in a JavaScript array.
    for (const Case& c : cases) source += "  function () { return " + std::string(c.expression) + "; },\n";
    // String() makes booleans, numbers and arrays comparable as text, so true is expected as
    // "true". The check on e before reading its message keeps a thrown null or undefined from
    // raising a second error inside the catch.
    source +=
        "];\nfunction main(state) { return JSON.stringify(cases.map(function (f) {\n"
        "  try { return String(f()); } catch (e) { return 'threw: ' + (e && e.message); } })); }\n";
    auto r = ScriptEngine::run(UserScript{.id = "modules.js", .name = "m", .source = source}, "", folder);
    // A failed run comes back as a list with one entry, the message. Both callers have more cases
    // than that, so their size check fails and prints it.
    if (!r) return {"run failed: " + r.error().message};
    auto parsed = JSONTool::parse(*r);
    std::vector<std::string> out;
    // main returns JSON.stringify of an array that holds only strings, so each element has a
    // string value to take.
    for (const JSONValue& v : parsed->elements()) out.emplace_back(*v.stringValue());
    return out;
}

TEST(ScriptModuleTexts, ExportsBehaveAsScriptsExpect) {
    const std::vector<Case> cases = {
        {"b64.btoa === b64.encode && b64.atob === b64.decode && b64.toBase64 === b64.encode", "true"},
        {"b64.encodeURI('\\xff\\xfe')", "w7_Dvg"},  // the UTF-8 bytes C3 BF C3 BE
        {"b64.encode('ab') + ' ' + b64.decode('YWI=') + ' ' + b64.utob('x') + ' ' + b64.VERSION", "YWI= ab x tinkerdesk"},
        {"b64.decode('@@')", "threw: Invalid Base64: "},  // prefix checked below
        {"he.encode('<\\u00e9>', {useNamedReferences: true})", "&lt;&eacute;&gt;"},
        {"he.escape('<\\u00e9>') + ' ' + he.unescape('&amp;') + ' ' + (he.unescape === he.decode)", "&lt;\u00e9&gt; & true"},
        {"new H.MD5().hex('abc')", "900150983cd24fb0d6963f7d28e17f72"},
        {"new H.MD5({uppercase: true}).hex('abc')", "900150983CD24FB0D6963F7D28E17F72"},
        {"new H.MD5({uppercase: true}).b64('abc')", "kAFQmDzST7DWlj99KOF/cg=="},
        {"new H.SHA256().setUpperCase(true).hex_hmac('', '')",
         "B613679A0814D9EC772F95D778C35FC5FF1697C493715653C6C712144292C5AD"},
        {"new H.SHA256({uppercase: true}).b64_hmac('', '')", "thNnmggU2ex3L5XXeMNfxf8Wl8STcVZTxscSFEKSxa0="},
        {"new H.SHA1().any('abc', 'b64') + ' ' + new H.SHA1().vm_test()", "qZk+NkcGgWq6PiVxeFDCbJzQ2J0= true"},
        {"H.CRC32('') + ' ' + H.CRC32('123456789') + ' ' + H.CRC32('\\u00e9')", "0 3421780262 235179326"},
        {"new H.Base64().setPad(true).encode('ab')", "YWI="},
        {"_.camelCase('foo bar') + ' ' + _.kebabCase('fooBar') + ' ' + _.constantCase('foo bar')", "fooBar foo-bar FOO_BAR"},
        {"_.deburr('\\u0141\\u00f3d\\u017a')", "Lodz"},
        {"_.escapeRegExp('a.b*c|d\\\\')", "a\\.b\\*c\\|d\\\\"},
        {"_.capitalize('hELLO') + _.upperFirst('aBC') + _.lowerFirst('ABC')", "HelloABCaBC"},
        {"JSON.stringify(_.words('fooBar baz')) + JSON.stringify(_.words('--'))", "[\"foo\",\"bar\",\"baz\"][]"},
        {"_.size('e\\u0301x') + ' ' + _.size([1, 2]) + ' ' + _.size({a: 1}) + ' ' + _.size(null)", "2 2 1 0"},
        {"vk.json({a: 1}, 2)", "{\n  \"a\": 1\n}"},
        {"vk.json('{\"a\":1}', '\\t')", "{\n\t\"a\": 1\n}"},
        {"vk.json('{\"a\":1}', '   ')", "{\n  \"a\": 1\n}"},
        {"vk.jsonmin({a: [1, 2]})", "{\"a\":[1,2]}"},
        {"vk.cssmin('a {  color : red ; }')", "a{color:red}"},
        {"JSON.stringify(yaml.load('a: [1, x]'))", "{\"a\":[1,\"x\"]}"},
        {"(function () { try { yaml.load('a: [1'); } catch (e) { return (e instanceof yaml.YAMLException) + ' ' + "
         "(e instanceof Error) + ' ' + e.name; } })()",
         "true true YAMLException"},
        {"yaml.dump(undefined) === '' && yaml.dump({a: 1}) === 'a: 1\\n'", "true"},
        {"yaml.loadAll('a: 1').length", "1"},
        {"JSON.stringify(Papa.parse('a,b\\n1,2,3', {header: true}).data)", "[{\"a\":\"1\",\"b\":\"2\",\"__parsed_extra\":[\"3\"]}]"},
        {"JSON.stringify(Papa.parse('x;y\\n1;true', {dynamicTyping: true}).data)", "[[\"x\",\"y\"],[1,true]]"},
        {"Papa.parse('a;b').meta.delimiter + Papa.parse('a,b', {delimiter: '|'}).meta.delimiter", ";|"},
        {"JSON.stringify(Papa.parse('a\\n\\nb', {skipEmptyLines: true}).data)", "[[\"a\"],[\"b\"]]"},
        {"Papa.unparse([{a: 1}, {b: 'x,y'}, {a: 'q\"'}])", "a,b\r\n1,\r\n,\"x,y\"\r\n\"q\"\"\","},
        {"Papa.unparse([[1, null], ['line\\nbreak', {k: 1}]])", "1,\r\n\"line\nbreak\",\"{\"\"k\"\":1}\""},
        {"Papa.unparse({fields: ['h'], data: [['v']]}) + '|' + Papa.unparse([]) + '|' + Papa.unparse([{a: 1}], {header: false})",
         "h\r\nv||1"},
        {"Papa.unparse('not json')", "threw: "},  // the engine's own JSON message, prefix only
        {"require(' @TINKERDESK/HTML.JS ') === he", "true"},
        {"require('')", "threw: require() needs a module name"},
        {"require(5)", "threw: require() needs a module name"},
    };
    const std::vector<std::string> results = evaluate(cases, std::nullopt);
    // Checked before the loop because results are indexed by case number; a failed run would
    // otherwise be read past its end.
    ASSERT_EQ(results.size(), cases.size()) << results[0];
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const std::string expected = cases[i].expected;
        // Messages that start with "threw: " are compared as a prefix, so a bare "threw: " accepts
        // any exception text. The require() message is the exception and is matched in full.
        if (expected.starts_with("threw: ") && expected != "threw: require() needs a module name")
            EXPECT_TRUE(results[i].starts_with(expected)) << cases[i].expression << " gave " << results[i];
        else
            EXPECT_EQ(results[i], expected) << cases[i].expression;
    }
}

TEST(ScriptModuleTexts, FileModulesAreCachedExceptWhenTheyThrow) {
    TemporaryFolder folder;
    // The counter lives on the global object, outside the module, so it records how often the file
    // really ran. A second run would make loads 2.
    TemporaryFolder::put(folder.path() / "counter.js", "globalThis.loads = (globalThis.loads || 0) + 1; exports.n = loads;");
    // The first load throws and the second succeeds. Had the failure been cached, the second
    // require would give "first" again, or a half-filled exports object.
    TemporaryFolder::put(folder.path() / "flaky.js",
                         "globalThis.tries = (globalThis.tries || 0) + 1; if (tries < 2) throw new Error('first'); "
                         "module.exports = 'second';");
    // The order inside this file matters: early is set before b is required, so it is already
    // visible when b asks for a in return. Without an entry for a module still loading, the two
    // files would load each other without end.
    TemporaryFolder::put(folder.path() / "a.js", "exports.early = 1; exports.fromB = require('b').seen;");
    // The text is taken at once, while a is still unfinished. Keeping a reference instead would
    // later show fromB as well, since a goes on filling the same object.
    TemporaryFolder::put(folder.path() / "b.js", "exports.seen = JSON.stringify(require('a'));");
    // The order of the cases is part of the test: the two flaky entries are the same expression
    // and differ only because tries has gone from 1 to 2. The counter case uses both spellings,
    // with and without .js, to show that they lead to one cached module.
    const std::vector<Case> cases = {
        {"require('counter').n + ' ' + require('counter.js').n + ' ' + loads", "1 1 1"},
        {"require('flaky')", "threw: first"},
        {"require('flaky')", "second"},
        {"require('a').fromB", "{\"early\":1}"},  // a cycle sees the partly filled exports
        {"require('../x')", "threw: Modules must be inside the scripts folder: \u201C../x\u201D"},
    };
    const std::vector<std::string> results = evaluate(cases, folder.path());
    ASSERT_EQ(results.size(), cases.size()) << results[0];
    // Full comparison is possible here, as the expected messages come from the test's own modules
    // or from require(), not from the JavaScript engine.
    for (std::size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(results[i], cases[i].expected) << cases[i].expression;
}

}  // namespace
