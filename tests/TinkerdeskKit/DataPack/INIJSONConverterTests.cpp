/*
 * Exercises conversion between JSON and three key-value dialects (INI, .env and .properties),
 * mostly through tables of input text and the exact result expected. Forward cases go through
 * read(), which turns a DataConversion into one comparable string: compact JSON on success, or the
 * error with its position. Reverse cases go through write(), which hands back the produced text
 * untouched because its layout is what is checked. Detection, type inference, the key tree and the
 * quoting functions are also called directly, and some writer tests feed their output back into
 * read() to check that both directions agree.
 */
#include "TinkerdeskKit/DataPack/INIJSONConverter.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <tuple>
#include <vector>
#include <unistd.h>

#include "TinkerdeskKit/DataPack/DataPackDetect.h"
#include "TinkerdeskKit/JSON/JSONParser.h"
#include "TinkerdeskKit/JSON/JSONWriter.h"

using namespace tinkerdesk;
namespace INI = tinkerdesk::INIJSONConverter;

namespace {

// Number spelling survives serialization, so 1.50 and 1.5 compare as different texts; the
// inference cases rely on this.
std::string compact(const JSONValue& value) { return JSONTool::serialize(value, false); }

// Text that doesn't parse records a failure and gives an empty string, so the caller's comparison
// still runs. Expected texts go through here as well, so both sides end up with the same spacing
// and escapes.
std::string compactJSON(std::string_view text) {
    auto parsed = JSONTool::parse(text);
    EXPECT_TRUE(parsed.has_value()) << text;
    return parsed ? compact(*parsed) : std::string();
}

// Leaves the indent at its default; a test that needs another one sets it on the returned value.
INIJSONOptions options(INIFormat format, bool infer = false, bool nest = false) {
    INIJSONOptions o;
    o.format = format;
    o.inferTypes = infer;
    o.nestKeys = nest;
    return o;
}

// Forward conversion as compact JSON, or "error: message @line:column".
std::string read(std::string_view text, const INIJSONOptions& o) {
    const DataConversion c = INI::convert(text, DataDirection::forward, o);
    // The converter's JSON starts with a brace, so the "error: " prefix can't be mistaken for a
    // successful result.
    if (c.error) return "error: " + c.error->message + " @" + std::to_string(c.error->line) + ":" +
                        std::to_string(c.error->column);
    // Parsing and serializing again removes the indentation, so the cases state only content and
    // key order.
    return compactJSON(c.output);
}

// Returns the text as produced, including blank lines and the final newline. The position of an
// error is dropped; only its message is compared.
std::string write(std::string_view json, INIFormat format) {
    const DataConversion c = INI::convert(json, DataDirection::reverse, options(format));
    if (c.error) return "error: " + c.error->message;
    return c.output;
}

// Separators go only between pieces: repeated("a", 201, ".") has 201 segments and 200 dots, which
// the nesting limit cases count on. Zero times gives an empty string.
std::string repeated(std::string_view piece, int times, std::string_view separator) {
    std::string out;
    for (int k = 0; k < times; ++k) {
        if (k) out += separator;
        out += piece;
    }
    return out;
}

}  // namespace

// Each format must be found again from its own raw text. The lookup wants that exact text, so
// lower-case "ini" finds nothing, and default options mean auto-detection with inference and
// nesting off.
TEST(INIFormat, RawValuesRoundTrip) {
    for (INIFormat f : allINIFormats) EXPECT_EQ(iniFormat(rawValue(f)), f);
    EXPECT_EQ(rawValue(INIFormat::env), ".env");
    EXPECT_FALSE(iniFormat("ini").has_value());
    EXPECT_EQ(INIJSONOptions(), options(INIFormat::auto_));
}

TEST(INIDetect, DialectGuesses) {
    struct Case {
        std::string text;
        INIFormat expected;
    };
    const std::string filler = repeated("a = b", 299, "\n");
    const std::vector<Case> cases = {
        {"", INIFormat::ini},
        {"# one\n# two", INIFormat::ini},
        {"PORT=8080", INIFormat::env},
        {"server.port=8080", INIFormat::properties},
        {"name: value", INIFormat::properties},
        {"A.B=1", INIFormat::properties},
        {"PORT=8080\nserver.port=1", INIFormat::properties},  // a tie
        {"A=\"x\"\nb.c=1", INIFormat::env},                     // env 2, properties 1
        {"A =\"x\"\nb.c=1", INIFormat::properties},             // env 1, properties 1
        {"export X=1\nx.y=1\nx.z=1", INIFormat::env},
        {"! note", INIFormat::properties},
        {"a = b\n[server]", INIFormat::ini},
        {filler + "\n[server]", INIFormat::ini},
        {repeated("x.y=1", 400, "\n") + "\n[server]", INIFormat::properties},
        {"PORT=8080\r\nserver.port=1\r\n", INIFormat::properties},
        {"URL=${HOST}/x", INIFormat::env},
    };
    // Some inputs run to hundreds of lines, so a failure prints just the first 60 bytes.
    for (const Case& c : cases) EXPECT_EQ(INI::detect(c.text), c.expected) << c.text.substr(0, 60);
}

// Words such as Yes, ON and NULL match in any of the letter cases listed, while numbers must
// follow JSON's own grammar: 042, +1, 1. and 0x10 stay strings. An empty text is an empty string,
// not null, and a quoted value stays a string even when it reads "true".
TEST(INITypedValue, Inference) {
    struct Case {
        std::string text;
        bool quoted;
        std::string json;
    };
    const std::vector<Case> cases = {
        {"Yes", false, "true"},  {"ON", false, "true"},     {"TRUE", false, "true"},  {"Off", false, "false"},
        {"NULL", false, "null"}, {"42", false, "42"},       {"-1.5e3", false, "-1.5e3"},
        {"1.50", false, "1.50"}, {"042", false, "\"042\""}, {"+1", false, "\"+1\""},  {"1.", false, "\"1.\""},
        {"0x10", false, "\"0x10\""}, {"", false, "\"\""},  {"true", true, "\"true\""},
    };
    for (const Case& c : cases) EXPECT_EQ(compact(INI::typedValue(c.text, c.quoted, true)), c.json) << c.text;
    // With inference off, even a plain number stays a string.
    EXPECT_EQ(compact(INI::typedValue("42", false, false)), "\"42\"");
}

TEST(ININode, SetInsertAndRender) {
    INI::Node node;
    // A key keeps the place of its first set, so b stays ahead of a in the result although a is
    // set three times.
    node.set("b", JSONValue::number("1"), false);
    node.set("a", JSONValue::number("1"), false);
    node.set("a", JSONValue::number("2"), false);
    node.set("a", JSONValue::number("3"), false);
    // The last argument marks a list key: its value is wrapped at the first set, giving [4].
    // Without it an array appears only once a second value arrives, as for a.
    node.set("c", JSONValue::number("4"), true);
    EXPECT_EQ(compact(node.jsonValue()), R"({"b":1,"a":[1,2,3],"c":[4]})");

    INI::Node tree;
    // The path is given as segments and the last argument is the source line, which comes back in
    // the SourceError with column 1.
    tree.insert(JSONValue::number("1"), {"a"}, 3);
    try {
        tree.insert(JSONValue::number("2"), {"a", "b"}, 4);
        // Reached only if insert didn't throw; without it a missing exception would pass
        // unnoticed.
        FAIL();
    } catch (const SourceError& e) {
        EXPECT_EQ(e, (SourceError{"\u2018a.b\u2019 conflicts with the value of \u2018a\u2019", 4, 1}));
    }
    INI::Node group;
    // The opposite order: the group exists first and a value then wants its name. This has its own
    // message, so both orders need a case.
    group.insert(JSONValue::number("1"), {"a", "b"}, 1);
    try {
        group.insert(JSONValue::number("2"), {"a"}, 2);
        FAIL();
    } catch (const SourceError& e) {
        EXPECT_EQ(e, (SourceError{"\u2018a\u2019 is both a value and a group of keys", 2, 1}));
    }
}

// Small groups are searched by scanning and larger ones by a table built
// when the group grows: a repeated key must be found on both sides of that
// change and after each growth of the table.
TEST(ININode, RepeatedKeysFoundAtEverySize) {
    // The sizes 8 and 9, 12 and 13, 24 and 25 are neighbours, so a lookup that breaks on one side
    // of such a step shows up here.
    for (const int size : {1, 8, 9, 12, 13, 24, 25, 100}) {
        INI::Node node;
        for (int k = 0; k < size; ++k) node.set("key" + std::to_string(k), JSONValue::number(k), false);
        // The second pass runs backwards, so keys are looked up in a different order from the one
        // they were added in. Key k ends up holding [k, -k-1]; key3, for example, holds [3,-4].
        for (int k = size - 1; k >= 0; --k) node.set("key" + std::to_string(k), JSONValue::number(-k - 1), false);
        // A repeated key that wasn't found would be added a second time and make the list longer
        // than size. The check has to stop the test, since the loop below indexes keys() up to
        // size.
        ASSERT_EQ(node.keys().size(), static_cast<std::size_t>(size)) << size;
        for (int k = 0; k < size; ++k) {
            const std::string key = "key" + std::to_string(k);
            EXPECT_EQ(node.keys()[static_cast<std::size_t>(k)], key);
            const INI::Node::Entry* entry = node.entry(key);
            // Must stop the test on null, because the next line dereferences the entry.
            ASSERT_NE(entry, nullptr) << size << " " << key;
            EXPECT_EQ(compact(entry->value), "[" + std::to_string(k) + "," + std::to_string(-k - 1) + "]") << size;
        }
        // The first name past the end was never set, so a lookup has to report it as absent rather
        // than return some neighbour.
        EXPECT_EQ(node.entry("key" + std::to_string(size)), nullptr) << size;
    }
}

TEST(INIReader, Examples) {
    struct Case {
        std::string text;
        bool infer;
        bool nest;
        std::string expected;
    };
    // A ';' starts a comment only after whitespace that follows some value text: "x ; y" gives x,
    // while "x;y" and ";x" are kept whole. After a closing quote no space is needed. Double quotes
    // decode \n and apostrophes don't. A bare key is true with inference and empty without it.
    // Empty segments of a section name are dropped when nesting, so [...] names nothing and its
    // keys land at the top level. A carriage return is removed only as part of CRLF.
    const std::vector<Case> cases = {
        {"a=1\na=2\nb[]=3", true, false, R"({"a":[1,2],"b":[3]})"},
        {"flag", true, false, R"({"flag":true})"},
        {"flag", false, false, R"({"flag":""})"},
        {"[a.b]", false, true, R"({"a":{"b":{}}})"},
        {"[a.b]", false, false, R"({"a.b":{}})"},
        {"[a..b]", false, true, R"({"a":{"b":{}}})"},
        {"[db]\n[other]\ndb = x", false, false, R"({"db":{},"other":{"db":"x"}})"},
        {"[s]\na=1\n[t]\n[s]\nb=2", false, false, R"({"s":{"a":"1","b":"2"},"t":{}})"},
        {"k = \"x ; y\" ; note", false, false, R"({"k":"x ; y"})"},
        {"k = x ; y", false, false, R"({"k":"x"})"},
        {"k = x;y", false, false, R"({"k":"x;y"})"},
        {"k = ;x", false, false, R"({"k":";x"})"},
        {"k = \"a\\nb\"", false, false, R"({"k":"a\nb"})"},
        {"k = 'a\\nb'", false, false, R"({"k":"a\\nb"})"},
        {"k = \"x\";", false, false, R"({"k":"x"})"},
        {"k = \"true\"", true, false, R"({"k":"true"})"},
        {"[name] ; note\nx: 1", true, false, R"({"name":{"x":1}})"},
        {"a = 1\r\nb = 2\r\n", false, false, R"({"a":"1","b":"2"})"},
        {"a = 1\r", false, false, R"({"a":"1\r"})"},
        {"[...]\nx=1", false, true, R"({"x":"1"})"},
    };
    for (const Case& c : cases) EXPECT_EQ(read(c.text, options(INIFormat::ini, c.infer, c.nest)), c.expected) << c.text;
}

TEST(INIReader, ErrorsWithPositions) {
    struct Case {
        std::string text;
        bool nest;
        std::string expected;
    };
    // Columns count characters from 1, not bytes: "[néme  " is seven characters, so the missing
    // bracket is reported at 8. A missing key points at the separator, after any indentation,
    // whereas the conflict, nesting and stray text cases report column 1. The depth limit applies
    // only when names are split at dots, so the same 201-part name is accepted with nesting off.
    const std::vector<Case> cases = {
        {"[a.b]\n[a]\nb", true, "error: \u2018b\u2019 is already a section @3:1"},
        {"[a.b]\n[a]\nb = 1", true, "error: \u2018b\u2019 is already a section @3:1"},
        {"db = x\n[db]", false, "error: Section [db] conflicts with the key \u2018db\u2019 @2:1"},
        {"= 5", false, "error: Missing key before \u2018=\u2019 @1:1"},
        {"  = 5", false, "error: Missing key before \u2018=\u2019 @1:3"},
        {"x\n  : 5", false, "error: Missing key before \u2018:\u2019 @2:3"},
        {"[name", false, "error: Section header is missing \u2018]\u2019 @1:6"},
        {"[n\u00e9me  ", false, "error: Section header is missing \u2018]\u2019 @1:8"},
        {"[name] x", false, "error: Unexpected text after the section header @1:1"},
        {"x=1\n[ ]", false, "error: Empty section name @2:1"},
        {"k = \"x\" stray", false, "error: Unexpected text after the closing quote @1:1"},
        {"a=1\nk = \"open", false, "error: Unterminated quoted value (missing \") @2:1"},
        {"k = 'open", false, "error: Unterminated quoted value (missing ') @1:1"},
        {"[" + repeated("a", 201, ".") + "]", true, "error: Nesting is deeper than 200 levels @1:1"},
        {"x=1\n[" + repeated("a", 201, ".") + "]", false, ""},
    };
    for (const Case& c : cases) {
        const std::string got = read(c.text, options(INIFormat::ini, false, c.nest));
        // An empty expectation means that any successful result will do.
        if (c.expected.empty()) EXPECT_FALSE(got.starts_with("error")) << got;
        else EXPECT_EQ(got, c.expected) << c.text.substr(0, 60);
    }
    // 200 segments are still read.
    EXPECT_FALSE(INI::convert("[" + repeated("a", 200, ".") + "]", DataDirection::forward,
                              options(INIFormat::ini, false, true))
                     .error.has_value());
}

TEST(INIReader, PollsTheTokenEvery1024Lines) {
    // 2000 lines are more than 1024, so the reader must reach at least one poll before the text
    // ends.
    const std::string text = repeated("a = 1", 2000, "\n");
    CancellationToken cancelled;
    cancelled.cancel();
    std::int64_t count = 0;
    EXPECT_THROW(INI::readINI(text, false, false, count, &cancelled), DataPackCancelled);
    const DataConversion c = INI::convert(text, DataDirection::forward, options(INIFormat::ini), &cancelled);
    ASSERT_TRUE(c.error.has_value());
    EXPECT_EQ(c.error->line, 1);
    EXPECT_TRUE(c.output.empty());
}

TEST(EnvReader, Examples) {
    struct Case {
        std::string text;
        bool infer;
        bool nest;
        std::string expected;
    };
    // As in INI, '#' starts a comment only after whitespace that follows value text. Inside double
    // quotes \n is decoded but \$ keeps its backslash, and backticks quote like apostrophes. A
    // quoted value may run over several lines. Nesting drops empty segments, so a..b becomes a and
    // b, but a name made only of dots is kept whole. Each malformed byte in the last case becomes
    // its own U+FFFD.
    const std::vector<Case> cases = {
        {"export DB_URL=x", false, false, R"({"DB_URL":"x"})"},
        {"DB_URL=x", false, false, R"({"DB_URL":"x"})"},
        {"A = 1", false, false, R"({"A":"1"})"},
        {"1A=x\na.b=x\na-b=x", false, false, R"({"1A":"x","a.b":"x","a-b":"x"})"},
        {"A=hello # note", false, false, R"({"A":"hello"})"},
        {"A=hello#note", false, false, R"({"A":"hello#note"})"},
        {"A=#x", false, false, R"({"A":"#x"})"},
        {"A=\nB=   ", false, false, R"({"A":"","B":""})"},
        {"A=\"a\\nb\"", false, false, R"({"A":"a\nb"})"},
        {"A=\"a\\$b\"", false, false, R"({"A":"a\\$b"})"},
        {"A='a\\nb'", false, false, R"({"A":"a\\nb"})"},
        {"A=`a b`", false, false, R"({"A":"a b"})"},
        {"A=\"line\nnext\"", false, false, R"({"A":"line\nnext"})"},
        {"A=\"x\" # note", false, false, R"({"A":"x"})"},
        {"PORT=8080\nQ=\"8080\"\nDEBUG=yes", true, false, R"({"PORT":8080,"Q":"8080","DEBUG":true})"},
        {"db.host=x\ndb.port=5", true, true, R"({"db":{"host":"x","port":5}})"},
        {"a..b=1", false, true, R"({"a":{"b":"1"}})"},
        {"...=1", false, true, R"({"...":"1"})"},
        {"A=1\nA=2", false, false, R"({"A":["1","2"]})"},
        {"# c\n\n  \nA=1\r\nB=2", false, false, R"({"A":"1","B":"2"})"},
        // Malformed UTF-8 in a value, quoted or not, reads as U+FFFD.
        {"A=caf\xE9\nB=\"\xFF\xFEx\"", false, false, "{\"A\":\"caf\xEF\xBF\xBD\",\"B\":\"\xEF\xBF\xBD\xEF\xBF\xBDx\"}"},
    };
    for (const Case& c : cases) EXPECT_EQ(read(c.text, options(INIFormat::env, c.infer, c.nest)), c.expected) << c.text;
}

TEST(EnvReader, ErrorsWithPositions) {
    struct Case {
        std::string text;
        bool nest;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"export\tA=1", false, "error: Expected \u2018=\u2019 after \u2018export\u2019, found \u2018A\u2019 @1:8"},
        {"A", false, "error: Expected \u2018=\u2019 after \u2018A\u2019, found end of input @1:2"},
        {"A\nB=1", false, "error: Expected \u2018=\u2019 after \u2018A\u2019, found a newline @1:2"},
        {"export  ", false, "error: Expected KEY=value @1:9"},
        {"=1", false, "error: Missing variable name before \u2018=\u2019 @1:1"},
        {"X=1\n  A$=1", false, "error: Invalid variable name \u2018A$\u2019 @2:3"},
        {"\u00c9=1", false, "error: Invalid variable name \u2018\u00c9\u2019 @1:1"},
        {"A=\"x\" word", false, "error: Unexpected text after the closing quote @1:7"},
        {"A=1\nB='open", false, "error: Unterminated quoted value for B (missing ') @2:3"},
        {"db=1\ndb.host=x", true, "error: \u2018db.host\u2019 conflicts with the value of \u2018db\u2019 @2:1"},
        {"A=\"two\nlines\"\nA.b=1", true, "error: \u2018A.b\u2019 conflicts with the value of \u2018A\u2019 @3:1"},
        {repeated("a", 201, ".") + "=1", true, "error: Nesting is deeper than 200 levels @1:1"},
    };
    for (const Case& c : cases) EXPECT_EQ(read(c.text, options(INIFormat::env, false, c.nest)), c.expected) << c.text;
}

TEST(PropertiesReader, Examples) {
    struct Case {
        std::string text;
        bool infer;
        bool nest;
        std::string expected;
    };
    // The key ends at the first unescaped '=', ':' or whitespace, and one separator is consumed
    // with the blanks around it, so "a==1" leaves "=1". Trailing blanks belong to the value. A
    // continued line loses its indentation: "one \" followed by "   more" gives "one more". Two
    // backslashes are one literal backslash and don't continue the line. Unlike the other two
    // readers, nesting keeps an empty segment as an empty key, and a lone carriage return ends a
    // line.
    const std::vector<Case> cases = {
        {"a=1", false, false, R"({"a":"1"})"},
        {"a = 1", false, false, R"({"a":"1"})"},
        {"a:1", false, false, R"({"a":"1"})"},
        {"a 1", false, false, R"({"a":"1"})"},
        {"a\t=\t1", false, false, R"({"a":"1"})"},
        {"a==1", false, false, R"({"a":"=1"})"},
        {"a", false, false, R"({"a":""})"},
        {"key = value   ", false, false, R"({"key":"value   "})"},
        {"my\\ key = x", false, false, R"({"my key":"x"})"},
        {"a\\:b = c", false, false, R"({"a:b":"c"})"},
        {"a\\=b", false, false, R"({"a=b":""})"},
        {"x = one \\\n   more", false, false, R"({"x":"one more"})"},
        {"x = one\\\\\ny = 2", false, false, R"({"x":"one\\","y":"2"})"},
        {"x = last\\", false, false, R"({"x":"last"})"},
        {"! note\n   # note\nx = a\\\n# not a comment", false, false, R"({"x":"a# not a comment"})"},
        {"x = \\u00e9", false, false, R"({"x":"é"})"},
        {"x = \\uD83D\\uDE00", false, false, "{\"x\":\"\U0001F600\"}"},
        {"x = \\uD83D", false, false, R"({"x":""})"},
        {"x = \\u+041", false, false, R"({"x":"A"})"},
        {"x = a\\tb", false, false, R"({"x":"a\tb"})"},
        {"x = C:\\\\dir", false, false, R"({"x":"C:\\dir"})"},
        {"n = 10\nflag = off", true, false, R"({"n":10,"flag":false})"},
        {"n = 10\nflag = off", false, false, R"({"n":"10","flag":"off"})"},
        {"a..b = 1", false, true, R"({"a":{"":{"b":"1"}}})"},
        {"a..b = 1", false, false, R"({"a..b":"1"})"},
        {"a=1\ra=2", false, false, R"({"a":["1","2"]})"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(read(c.text, options(INIFormat::properties, c.infer, c.nest)), c.expected) << c.text;
}

TEST(PropertiesReader, Errors) {
    EXPECT_EQ(read("a=1\nx = \\u12", options(INIFormat::properties)), "error: Malformed \\uXXXX escape @2:1");
    EXPECT_EQ(read("x = \\uZZZZ", options(INIFormat::properties)), "error: Malformed \\uXXXX escape @1:1");
    EXPECT_EQ(read("a=1\na.b=2", options(INIFormat::properties, false, true)),
              "error: \u2018a.b\u2019 conflicts with the value of \u2018a\u2019 @2:1");
    EXPECT_EQ(read(repeated("a", 201, ".") + "=1", options(INIFormat::properties, false, true)),
              "error: Nesting is deeper than 200 levels @1:1");
    // An odd number of trailing backslashes continues the line, because pairs are escaped
    // backslashes: one and three continue, two don't.
    EXPECT_TRUE(INI::continuesLine("a\\"));
    EXPECT_FALSE(INI::continuesLine("a\\\\"));
    EXPECT_TRUE(INI::continuesLine("\\\\\\"));
}

TEST(INIEntry, SummariesAndDetails) {
    // Only keys count as entries, so the section header adds nothing to the three. The detail line
    // appears when the dialect was guessed and stays unset when the caller chose it.
    const DataConversion detected =
        INI::convert("[s]\na=1\nb=2\nc=3", DataDirection::forward, options(INIFormat::auto_));
    EXPECT_EQ(detected.summary, "INI \u00B7 3 entries");
    EXPECT_EQ(detected.detail, "detected INI");
    const DataConversion chosen = INI::convert("a=1", DataDirection::forward, options(INIFormat::ini));
    EXPECT_EQ(chosen.summary, "INI \u00B7 1 entry");
    EXPECT_FALSE(chosen.detail.has_value());
    // Text with only comments is still a document and gives an empty object, while the blank text
    // further down gives the empty conversion in both directions.
    const DataConversion comments = INI::convert("; one\n# two", DataDirection::forward, options(INIFormat::ini));
    EXPECT_EQ(comments.output, "{}");
    EXPECT_EQ(comments.summary, "INI \u00B7 0 entries");
    const DataConversion env = INI::convert("A=1\nB=2", DataDirection::forward, options(INIFormat::auto_));
    EXPECT_EQ(env.summary, ".env \u00B7 2 entries");
    EXPECT_EQ(env.detail, "detected .env");

    EXPECT_EQ(INI::convert(" \n\t\n", DataDirection::forward, options(INIFormat::ini)), DataConversion::empty());
    EXPECT_EQ(INI::convert(" \n\t\n", DataDirection::reverse, options(INIFormat::ini)), DataConversion::empty());

    INIJSONOptions four = options(INIFormat::ini);
    four.indent = JSONIndent::fourSpaces;
    EXPECT_EQ(INI::convert("a=1", DataDirection::forward, four).output, "{\n    \"a\": \"1\"\n}");
}

TEST(INIEntry, RefusalsAtTheFirstLine) {
    const std::string looksLikeJSON = "error: This looks like JSON \u2014 switch to JSON \u2192 INI @1:1";
    // "[1, 2]" could also be a section header, but it parses as JSON and is refused. The guard
    // holds for a chosen dialect too, as the .env case shows; "[section]" isn't valid JSON and is
    // read as INI.
    EXPECT_EQ(read("[1, 2]", options(INIFormat::auto_)), looksLikeJSON);
    EXPECT_EQ(read("{\"a\": 1}", options(INIFormat::env)), looksLikeJSON);
    EXPECT_EQ(read("[section]", options(INIFormat::auto_)), R"({"section":{}})");

    // There is nothing to detect when writing, so the automatic format gives the same message as
    // INI here.
    EXPECT_EQ(write("[1]", INIFormat::auto_), "error: The top level must be a JSON object (keys become INI keys and sections)");
    EXPECT_EQ(write("[1]", INIFormat::ini), "error: The top level must be a JSON object (keys become INI keys and sections)");
    EXPECT_EQ(write("[1]", INIFormat::env), "error: The top level must be a JSON object (keys become keys)");
    EXPECT_EQ(write("[1]", INIFormat::properties), "error: The top level must be a JSON object (keys become keys)");
    const DataConversion bad = INI::convert("{\"a\":", DataDirection::reverse, options(INIFormat::ini));
    ASSERT_TRUE(bad.error.has_value());
    // Only the prefix is compared, which keeps the test independent of the JSON parser's own
    // wording.
    EXPECT_TRUE(bad.error->message.starts_with("Invalid JSON: ")) << bad.error->message;
}

TEST(INIWriter, Layout) {
    struct Case {
        std::string json;
        std::string expected;
    };
    // An array of plain values becomes one "k[] =" line per element, but an array holding an
    // object is written as JSON on a single line. An empty array writes nothing, so its key is
    // lost. Nested objects become dotted sections, and a parent gets its own header only if it has
    // keys of its own or is empty: {"a":{"b":{"c":1}}} yields [a.b] without [a].
    const std::vector<Case> cases = {
        {R"({"tags":["a","b"],"db":{"host":"x","port":5}})", "tags[] = a\ntags[] = b\n\n[db]\nhost = x\nport = 5\n"},
        {R"({"a":{"b":{"c":1}}})", "[a.b]\nc = 1\n"},
        {R"({"a":{}})", "[a]\n"},
        {R"({"a":{"x":1,"b":{"c":2}}})", "[a]\nx = 1\n\n[a.b]\nc = 2\n"},
        {R"({"k":[{"x":1}]})", "k = [{\"x\":1}]\n"},
        {R"({"k":[]})", ""},
        {R"({"k":[1,true,null]})", "k[] = 1\nk[] = true\nk[] = null\n"},
    };
    for (const Case& c : cases) EXPECT_EQ(write(c.json, INIFormat::ini), c.expected) << c.json;
    // Entries are written lines rather than JSON keys: two for tags plus host and port make four.
    const DataConversion counted =
        INI::convert(R"({"tags":["a","b"],"db":{"host":"x","port":5}})", DataDirection::reverse, options(INIFormat::ini));
    EXPECT_EQ(counted.summary, "INI \u00B7 4 entries");
    EXPECT_EQ(INI::convert(R"({"k":[]})", DataDirection::reverse, options(INIFormat::ini)).summary, "INI \u00B7 0 entries");
}

TEST(INIWriter, ValueQuoting) {
    struct Case {
        std::string json;  // a JSON value
        std::string text;
    };
    // Quotes are added where the bare text would be read differently: blanks at either end (a
    // no-break space included), a separator, a comment sign, a quote or a line break. A backslash
    // stays bare because the reader decodes escapes only inside double quotes, and a tab matters
    // only at the ends. Arrays and objects are JSON text, quoted when a ';' or '#' occurs in them.
    const std::vector<Case> cases = {
        {R"(" padded")", R"(" padded")"},
        {R"("a=b")", R"("a=b")"},
        {R"("x;y")", R"("x;y")"},
        {R"("")", R"("")"},
        {R"("a\nb")", R"("a\nb")"},
        {R"("a\r")", R"("a\r")"},
        {R"("plain text")", "plain text"},
        {R"("a\tb")", "a\tb"},
        {R"("say \"hi\"")", R"("say \"hi\"")"},
        {R"("back\\slash")", "back\\slash"},
        {R"("'quoted'")", R"("'quoted'")"},
        {R"("\ttab")", "\"\ttab\""},
        {R"("tab\t")", "\"tab\t\""},
        {R"("nbsp\u00a0")", "\"nbsp\u00a0\""},
        {R"(["a #b"])", R"("[\"a #b\"]")"},
        {R"({"k":"x;y"})", R"("{\"k\":\"x;y\"}")"},
        {R"([1,2])", "[1,2]"},
        {"1.50", "1.50"},
        {"null", "null"},
    };
    for (const Case& c : cases) {
        auto value = JSONTool::parse(c.json);
        ASSERT_TRUE(value.has_value()) << c.json;
        EXPECT_EQ(INI::iniValueText(*value), c.text) << c.json;
    }
}

TEST(INIWriter, RefusesNamesThatWouldChangeTheFile) {
    // Written as they are, these names would be read back as something else: a leading '[' looks
    // like a header, a leading ';' or '#' like a comment, blanks at the ends would be trimmed, and
    // "a[] = 1" would return as a list.
    const std::vector<std::string> badKeys = {"a=b", "a:b", "a\nb", "a\rb", "[a", ";a", "#a", " a", "a ", "\ta",
                                              "a[]", ""};
    for (const std::string& name : badKeys) {
        // A line break or a tab in the name is quoted as an escape.
        std::string shown = name;
        for (const auto& [control, escape] : {std::pair<std::string, std::string>{"\n", "U+000A"}, {"\r", "U+000D"},
                                              {"\t", "U+0009"}}) {
            // Each name holds a given control character at most once, so one replacement is
            // enough: "\ta" is shown as "U+0009a".
            if (const std::size_t at = shown.find(control); at != std::string::npos) shown.replace(at, 1, escape);
        }
        const std::string json = "{" + JSONTool::quote(name) + ":1}";
        EXPECT_EQ(write(json, INIFormat::ini), "error: \u2018" + shown + "\u2019 can't be written as an INI key") << json;
        // In a section too.
        const std::string nested = "{\"s\":{" + JSONTool::quote(name) + ":[1]}}";
        // The nested value is an array, so the "k[]" form is checked as well. The message names
        // the key alone, without its section.
        EXPECT_EQ(write(nested, INIFormat::ini), "error: \u2018" + shown + "\u2019 can't be written as an INI key");
    }
    // Section names have their own rules, above all no ']', which would end the header early. A
    // nested section is reported by its full dotted path, here "s.t]".
    const std::vector<std::pair<std::string, std::string>> badSections = {
        {R"({"a]b":{"x":1}})", "a]b"},
        {R"({"a\nb":{}})", "aU+000Ab"},
        {R"({" a":{}})", " a"},
        {R"({"":{}})", ""},
        {R"({"s":{"t]":{"x":1}}})", "s.t]"},
    };
    for (const auto& [json, name] : badSections)
        EXPECT_EQ(write(json, INIFormat::ini), "error: \u2018" + name + "\u2019 can't be written as an INI section name")
            << json;
    // The nested b becomes section [a.b], the same name as the dotted key. The second case needs
    // both x members to survive JSON parsing. The reader refuses such a file too, when a header
    // repeats the name of a key.
    EXPECT_EQ(write(R"({"a.b":1,"a":{"b":{"c":1}}})", INIFormat::ini),
              "error: \u2018a.b\u2019 is both a key and a section name, which INI can't tell apart");
    EXPECT_EQ(write(R"({"x":1,"x":{}})", INIFormat::ini),
              "error: \u2018x\u2019 is both a key and a section name, which INI can't tell apart");
    // Names that only look unusual are kept.
    EXPECT_EQ(write(R"({"a b":1,"a[0]":2,"x;y":3})", INIFormat::ini), "a b = 1\na[0] = 2\nx;y = 3\n");
}

TEST(INIWriter, WrittenValuesReadBack) {
    const std::string json =
        R"({"a":" padded","b":"x;y","c":"'q'","d":"\ttab\t","e":"say \"hi\"","f":"a\nb\r","g":["a #b",{"k":1}],)"
        R"("h":"back\\slash","i":"","s":{"x":"a = b","t":{"y":"é"}}})";
    const std::string written = write(json, INIFormat::ini);
    ASSERT_FALSE(written.starts_with("error")) << written;
    const std::string back = read(written, options(INIFormat::ini, false, true));
    // Strings return unchanged, but g comes back as a string of JSON text, because an array
    // holding an object has no INI form of its own. Nesting is on so that section [s.t] turns back
    // into t inside s.
    EXPECT_EQ(back, compactJSON(R"({"a":" padded","b":"x;y","c":"'q'","d":"\ttab\t","e":"say \"hi\"","f":"a\nb\r",)"
                                R"("g":"[\"a #b\",{\"k\":1}]","h":"back\\slash","i":"","s":{"x":"a = b","t":{"y":"é"}}})"));
}

// A lone empty section named like a JSON value is JSON text too; what the
// writer makes of it must still be taken for INI by the direction guess and
// by the reading direction's JSON guard.
TEST(INIWriter, LoneEmptySectionNamedLikeJSONStaysINI) {
    // "[1]" alone is a JSON array; the comment line after it is what makes the text invalid as
    // JSON. Two sections in a row are not one JSON value, so they need no such line.
    const std::pair<std::string, std::string> cases[] = {
        {R"({"1":{}})", "[1]\n; empty section\n"},
        {R"({"true":{}})", "[true]\n; empty section\n"},
        {R"({"1,2":{}})", "[1,2]\n; empty section\n"},
        {R"({"\"a\"":{}})", "[\"a\"]\n; empty section\n"},
        // Not JSON as they are: written as before.
        {R"({"name":{}})", "[name]\n"},
        {R"({"1":{},"2":{}})", "[1]\n\n[2]\n"},
    };
    for (const auto& [json, ini] : cases) {
        const std::string written = write(json, INIFormat::ini);
        EXPECT_EQ(written, ini) << json;
        EXPECT_EQ(DataPackDetect::direction(Tool::iniJson, written), DataDirection::forward) << written;
        EXPECT_EQ(read(written, options(INIFormat::auto_)), compactJSON(json)) << written;
    }
}

// Escapes in .properties keys and values, including at the first character
// and between runs of plain text.
TEST(FlatWriters, PropertiesEscapes) {
    // The flag says whether the text is a key. Spaces, '=' and ':' are escaped throughout a key,
    // but in a value only a leading space is, since the reader skips blanks after the separator.
    // '#' and '!' matter only as the first character, and letters outside ASCII are written as
    // they are.
    const std::tuple<std::string, bool, std::string> cases[] = {
        {"plain text", false, "plain text"},
        {"a=b:c d", true, "a\\=b\\:c\\ d"},
        {"a=b:c d", false, "a=b:c d"},
        {"#x", false, "\\#x"},
        {"!x", true, "\\!x"},
        {" x", true, "\\ x"},
        {" x", false, "\\ x"},
        {"x#!", false, "x#!"},
        {"back\\slash\n\t\r\f", false, "back\\\\slash\\n\\t\\r\\f"},
        {"\\#", false, "\\\\#"},
        {"\n", true, "\\n"},
        {"", false, ""},
        {"caf\u00E9 = \u4E2D", true, "caf\u00E9\\ \\=\\ \u4E2D"},
    };
    for (const auto& [text, isKey, escaped] : cases) EXPECT_EQ(INI::escapeProperties(text, isKey), escaped) << text;
}

// Which .env values are written bare, in double quotes or in apostrophes.
TEST(EnvWriter, QuotingChoices) {
    // Double quotes serve for blanks and '#'. Apostrophes are used for text with double quotes and
    // for characters a shell would expand, such as '~' and '$'. A value with both a double quote
    // and a backslash goes into double quotes with the two escaped.
    const std::pair<std::string, std::string> cases[] = {
        {R"({"a":"plain"})", "a=plain\n"},
        {R"({"a":"\u00FCn\u00EF"})", "a=\u00FCn\u00EF\n"},
        {R"({"a":"x\u000By"})", "a=\"x\vy\"\n"},
        {R"({"a":"x\fy"})", "a=\"x\fy\"\n"},
        {R"({"a":"x\u00A0y"})", "a=\"x\u00A0y\"\n"},
        {R"({"a":"\u00FC\u2003"})", "a=\"\u00FC\u2003\"\n"},
        {R"({"a":"#1"})", "a=\"#1\"\n"},
        {R"({"a":"say \"x\""})", "a='say \"x\"'\n"},
        {R"({"a":"q\"\\"})", "a=\"q\\\"\\\\\"\n"},
        {R"({"a":"~x"})", "a='~x'\n"},
        {R"({"a":"\u00FC$x"})", "a='\u00FC$x'\n"},
    };
    for (const auto& [json, env] : cases) EXPECT_EQ(write(json, INIFormat::env), env) << json;
}

TEST(FlatWriters, EnvAndProperties) {
    const std::string json = R"({"db":{"host":"x"},"list":[1,true],"my key":"a b"})";
    // Nested names are joined with '_' for .env, list positions included, and with '.' and [n] for
    // .properties.
    EXPECT_EQ(write(json, INIFormat::env), "db_host=x\nlist_0=1\nlist_1=true\nmy_key='a b'\n");
    EXPECT_EQ(write(json, INIFormat::properties), "db.host=x\nlist[0]=1\nlist[1]=true\nmy\\ key=a b\n");
    EXPECT_EQ(write(R"({"KEY":""})", INIFormat::env), "KEY=\n");
    // The trailing blanks of the last value stay unescaped because the reader keeps them.
    EXPECT_EQ(write(R"({"k":"#x","a:b":"!y","c":"\r\n"," lead":" v  "})", INIFormat::properties),
              "k=\\#x\na\\:b=\\!y\nc=\\r\\n\n\\ lead=\\ v  \n");
    // The empty array and the empty object leave no line behind, while null is written as the word
    // null.
    EXPECT_EQ(write(R"({"a":{"b":[{"c":1},[]],"e":{}},"z":null})", INIFormat::env), "a_b_0_c=1\nz=null\n");
    EXPECT_EQ(write(R"({"f":"\fx","g\fh":1})", INIFormat::properties), "f=\\fx\ng\\fh=1\n");
}

TEST(EnvWriter, NamesAndValues) {
    EXPECT_EQ(INI::envName("my key"), "my_key");
    EXPECT_EQ(INI::envName("caf\u00e9.x-y"), "caf_.x_y");
    // Replacement works on whole visible characters: CRLF gives one underscore, and below an e
    // with its combining accent gives another. A dot is kept, but a dash is replaced.
    EXPECT_EQ(INI::envName("a\r\nb c"), "a_b_c");
    EXPECT_EQ(INI::envName("e\u0301\r\n"), "__");
    struct Case {
        std::string value;
        std::string text;
    };
    // A line break is written literally inside apostrophes: a shell leaves \n in double quotes as
    // two characters, so the escaped form would not mean the same to it.
    const std::vector<Case> cases = {
        {"plain", "plain"},
        {"a#b", "\"a#b\""},
        {"say \"hi\"", "'say \"hi\"'"},
        {"it's", "\"it's\""},
        {"back\\slash", "\"back\\\\slash\""},
        {"$(id)", "'$(id)'"},
        {"`id`", "'`id`'"},
        {"a|b", "'a|b'"},
        {"a;b", "'a;b'"},
        {"~/x", "'~/x'"},
        {"line\nnext", "'line\nnext'"},
        {"nbsp\u00a0", "\"nbsp\u00a0\""},
        {"x=y,z", "x=y,z"},
    };
    for (const Case& c : cases) EXPECT_EQ(INI::envValueText(c.value, true, "K"), c.text) << c.value;
    EXPECT_EQ(INI::envValueText("a b", false, "K"), "a b");  // not a string: as it is

    // Apostrophes can't enclose an apostrophe, and in double quotes a shell would expand $HOME.
    // Escaping the dollar sign doesn't help, since our reader keeps the backslash of \$. The
    // writer therefore refuses the value.
    EXPECT_EQ(write(R"({"CMD":"it's $HOME"})", INIFormat::env),
              "error: The value of \u2018CMD\u2019 holds an apostrophe and characters a shell would expand, which "
              ".env can't write literally");
    EXPECT_EQ(write(R"({"A":"a\r\nb"})", INIFormat::env),
              "error: The value of \u2018A\u2019 holds a line break that .env can't keep");
    EXPECT_EQ(write(R"({"":"x"})", INIFormat::env), "error: An empty name can't be written as a .env variable");
}

// The written .env text means the same to a POSIX shell as to our reader:
// sourcing it sets every variable to exactly its JSON string.
TEST(EnvWriter, ShellSourcesTheValuesLiterally) {
    if (std::system("command -v sh >/dev/null 2>&1") != 0) GTEST_SKIP() << "no sh on this machine";
    // The names are valid shell variable names, so the writer leaves them alone and the script can
    // refer to them directly. The apostrophe has its own value because together with a '$' it
    // would be refused.
    const std::vector<std::pair<std::string, std::string>> values = {
        {"SUB", "$(echo pwned)"},    {"TICK", "`echo pwned`"},  {"DOLLAR", "$HOME and ${PATH}"},
        {"PIPE", "a|b&c;d<e>f"},     {"SPACE", "two words"},     {"TILDE", "~/dir"},
        {"LINES", "one\ntwo"},       {"HASH", "a # b"},          {"QUOTE", "say \"hi\""},
        {"APOS", "it's"},            {"SLASH", "back\\slash\\n"}, {"GLOB", "*.txt ?"},
        {"UNI", "caf\u00e9 \u00a0x"}, {"BANG", "wow!"},           {"EQ", "a=b=c"},
    };
    std::string json = "{";
    for (std::size_t k = 0; k < values.size(); ++k) {
        if (k) json += ",";
        json += JSONTool::quote(values[k].first) + ":" + JSONTool::quote(values[k].second);
    }
    json += "}";
    const std::string written = write(json, INIFormat::env);
    ASSERT_FALSE(written.starts_with("error")) << written;

    // Our own reader takes the values back unchanged.
    EXPECT_EQ(read(written, options(INIFormat::env)), compactJSON(json));

    // The process id keeps test processes running at the same time from using each other's files.
    const std::string base = ::testing::TempDir() + "/tinkerdesk-env-test-" + std::to_string(::getpid());
    const std::string envPath = base + ".env";
    const std::string scriptPath = base + ".sh";
    const std::string outPath = base + ".out";
    // The temporary stream is closed at the end of the statement, so the file is complete before
    // the shell opens it.
    std::ofstream(envPath, std::ios::binary) << written;
    std::string script = "set -e\n. '" + envPath + "'\n";
    // Values may contain line breaks, so each one ends with a NUL byte, which a shell variable
    // can't hold. The double quotes around the variable prevent word splitting and the expansion
    // of "*.txt ?".
    for (const auto& [name, value] : values) script += "printf '%s\\0' \"$" + name + "\"\n";
    std::ofstream(scriptPath, std::ios::binary) << script;
    ASSERT_EQ(std::system(("sh '" + scriptPath + "' > '" + outPath + "'").c_str()), 0) << script;
    std::ifstream in(outPath, std::ios::binary);
    const std::string output((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::string> got;
    std::size_t start = 0;
    for (std::size_t k = 0; k < output.size(); ++k)
        if (output[k] == '\0') {
            // Cuts at each NUL and continues after it, so a value may itself hold line breaks.
            // Each printed value, even an empty one, gives exactly one element.
            got.push_back(output.substr(start, k - start));
            start = k + 1;
        }
    // Must stop the test on a mismatch, because the next loop indexes both lists with the same k.
    ASSERT_EQ(got.size(), values.size()) << output;
    for (std::size_t k = 0; k < values.size(); ++k) EXPECT_EQ(got[k], values[k].second) << values[k].first;
    std::remove(envPath.c_str());
    std::remove(scriptPath.c_str());
    std::remove(outPath.c_str());
}
