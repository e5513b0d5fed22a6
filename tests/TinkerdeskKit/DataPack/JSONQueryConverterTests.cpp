/*
 * Exercises the conversion between JSON and URL query strings in both directions, where forward
 * writes a query and reverse reads one. Tables of cases go through toQuery and fromQuery, which
 * reduce a conversion result to one string, so a refusal shows up as a plain mismatch. Other tests
 * look at the result's summary, detail and error, or call the key splitter and the percent coder
 * directly. The round trip at the end joins the two directions by feeding the writer's text back
 * to the reader under the same options.
 */
#include "TinkerdeskKit/DataPack/JSONQueryConverter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TinkerdeskKit/JSON/JSONParser.h"
#include "TinkerdeskKit/JSON/JSONWriter.h"

using namespace tinkerdesk;
namespace Query = tinkerdesk::JSONQueryConverter;

namespace {

// Builds options by position so that a table row can name just the settings it changes. Called
// with no arguments it must equal a default-constructed JSONQueryOptions, which
// RawValuesAndDefaults checks; if a default changes in the library, these defaults have to change
// with it.
JSONQueryOptions with(QueryNesting nesting = QueryNesting::brackets, QueryArrayFormat arrays = QueryArrayFormat::brackets,
                      QueryEncoding encoding = QueryEncoding::rfc3986, bool encodeBrackets = false, bool infer = true) {
    JSONQueryOptions o;
    o.nesting = nesting;
    o.arrays = arrays;
    o.encoding = encoding;
    o.encodeBrackets = encodeBrackets;
    o.inferTypes = infer;
    return o;
}

// Gives the query text, or the message behind "error: ". The position in the error is dropped
// here, so tests that care about line and column call convert themselves.
std::string toQuery(std::string_view json, const JSONQueryOptions& o = with()) {
    const DataConversion c = Query::convert(json, DataDirection::forward, o);
    if (c.error) return "error: " + c.error->message;
    return c.output;
}

// Parses the JSON output and writes it again in compact form, so expected values do not depend on
// how convert indents. Key order and number spelling survive this: 1.50 stays 1.50 and does not
// turn into 1.5.
std::string fromQuery(std::string_view query, const JSONQueryOptions& o = with()) {
    const DataConversion c = Query::convert(query, DataDirection::reverse, o);
    if (c.error) return "error: " + c.error->message;
    auto parsed = JSONTool::parse(c.output);
    // EXPECT is needed here because the ASSERT macros return without a value and do not compile in
    // a function that returns a string. The next line therefore has to cope with a failed parse
    // itself.
    EXPECT_TRUE(parsed.has_value()) << c.output;
    return parsed ? JSONTool::serialize(*parsed, false) : std::string();
}

}  // namespace

TEST(QueryOptions, RawValuesAndDefaults) {
    // Raw values must be unique within an enum, or the lookup could return another enumerator than
    // the one it started from.
    for (QueryNesting v : allQueryNestings) EXPECT_EQ(queryNesting(rawValue(v)), v);
    for (QueryArrayFormat v : allQueryArrayFormats) EXPECT_EQ(queryArrayFormat(rawValue(v)), v);
    for (QueryEncoding v : allQueryEncodings) EXPECT_EQ(queryEncoding(rawValue(v)), v);
    EXPECT_EQ(rawValue(QueryArrayFormat::comma), "a=1,2");
    EXPECT_EQ(rawValue(QueryEncoding::form), "Form (+)");
    // An unknown raw value gives an empty optional and does not fall back to a default nesting.
    EXPECT_FALSE(queryNesting("a[b]").has_value());
    const JSONQueryOptions standard;
    EXPECT_TRUE(standard.inferTypes);
    EXPECT_EQ(standard, with());
}

TEST(QueryWriter, Examples) {
    struct Case {
        std::string json;
        JSONQueryOptions options;
        std::string query;
    };
    // Brackets in a key stay readable unless encodeBrackets is set, while in a value they are
    // encoded either way. An array that holds an object is written with indices even under the
    // brackets or comma format, as in a[0][b]=1&a[1]=2. A top-level item with a scalar name and a
    // value becomes a pair of its own, so name q and value x give q=x; an item without a value, or
    // with an object as its name, falls back to its index as the first key segment.
    const std::vector<Case> cases = {
        {R"({"a":1,"b":"x y"})", with(), "a=1&b=x%20y"},
        {R"({"a":1,"b":"x y"})", with(QueryNesting::brackets, QueryArrayFormat::brackets, QueryEncoding::form), "a=1&b=x+y"},
        {R"({"a":{"b":{"c":1}}})", with(), "a[b][c]=1"},
        {R"({"a":{"b":{"c":1}}})", with(QueryNesting::dots), "a.b.c=1"},
        {R"({"a":{"b":{"c":1}}})", with(QueryNesting::brackets, QueryArrayFormat::brackets, QueryEncoding::rfc3986, true),
         "a%5Bb%5D%5Bc%5D=1"},
        {R"({"a":[1,2]})", with(), "a[]=1&a[]=2"},
        {R"({"a":[1,2]})", with(QueryNesting::brackets, QueryArrayFormat::indices), "a[0]=1&a[1]=2"},
        {R"({"a":[1,2]})", with(QueryNesting::dots, QueryArrayFormat::indices), "a.0=1&a.1=2"},
        {R"({"a":[1,2]})", with(QueryNesting::brackets, QueryArrayFormat::repeatKey), "a=1&a=2"},
        {R"({"a":[1,2]})", with(QueryNesting::brackets, QueryArrayFormat::comma), "a=1%2C2"},
        {R"({"a":[{"b":1},2]})", with(), "a[0][b]=1&a[1]=2"},
        {R"({"a":[{"b":1},2]})", with(QueryNesting::brackets, QueryArrayFormat::comma), "a[0][b]=1&a[1]=2"},
        {R"({"a":[]})", with(), "a[]="},
        {R"({"a":[]})", with(QueryNesting::brackets, QueryArrayFormat::repeatKey), "a="},
        {R"({"a":{}})", with(), "a="},
        {R"({"a":null})", with(), "a="},
        {R"({"a":true})", with(), "a=true"},
        {R"({"a":[null,"x"]})", with(), "a[]=&a[]=x"},
        {R"({"a":"[&"})", with(), "a=%5B%26"},
        {R"({"k[x]":1})", with(), "k[x]=1"},
        {R"({"k[x]":1})", with(QueryNesting::brackets, QueryArrayFormat::brackets, QueryEncoding::rfc3986, true), "k%5Bx%5D=1"},
        {R"([{"name":"q","value":"x"},{"name":"p"}])", with(), "q=x&1[name]=p"},
        {R"([1,"a"])", with(), "0=1&1=a"},
        {R"([{"name":{"k":1},"value":2}])", with(), "0[name][k]=1&0[value]=2"},
        {R"([{"name":null,"value":2},{"name":1.50,"value":3}])", with(), "null=2&1.50=3"},
        {R"({"n":1.50,"e":1e3})", with(), "n=1.50&e=1e3"},
        {R"({})", with(), ""},
        {R"({"é":"ü"})", with(), "%C3%A9=%C3%BC"},
    };
    // The JSON is streamed into the failure message because the loop would otherwise not tell
    // which row failed.
    for (const Case& c : cases) EXPECT_EQ(toQuery(c.json, c.options), c.query) << c.json;
}

TEST(QueryWriter, SummaryAndRefusals) {
    const DataConversion c = Query::convert(R"({"a":1,"b":"x y"})", DataDirection::forward, with());
    EXPECT_EQ(c.summary, "2 parameters");
    // Counts the encoded text: a=1&b=x%20y has 11 characters, with the blank taking three of them.
    EXPECT_EQ(c.detail, "11 characters");
    const DataConversion one = Query::convert(R"({"a":[1,2]})", DataDirection::forward,
                                              with(QueryNesting::brackets, QueryArrayFormat::comma));
    // The comma format joins both items into a single a=1%2C2, so the summary counts one parameter
    // and not two.
    EXPECT_EQ(one.summary, "1 parameter");
    const DataConversion none = Query::convert("{}", DataDirection::forward, with());
    EXPECT_EQ(none.summary, "0 parameters");
    EXPECT_EQ(none.detail, "0 characters");
    EXPECT_EQ(Query::convert("{\"a\":\"x\"}", DataDirection::forward, with()).detail, "3 characters");
    // These roots are valid JSON but have no keys to name a parameter, so they are refused by the
    // converter's own message and not as a syntax error.
    for (const char* root : {"\"x\"", "5", "true", "null"}) {
        const DataConversion r = Query::convert(root, DataDirection::forward, with());
        ASSERT_TRUE(r.error.has_value()) << root;
        // The extra parentheses keep the commas inside the braces from being taken as separators
        // between macro arguments.
        EXPECT_EQ(*r.error, (SourceError{"Expected a JSON object (its keys become parameter names)", 1, 1}));
        EXPECT_TRUE(r.output.empty());
    }
    const DataConversion bad = Query::convert("{\"a\" 1}", DataDirection::forward, with());
    ASSERT_TRUE(bad.error.has_value());
    // Only the prefix is pinned, since the rest of the message comes from the JSON parser.
    EXPECT_TRUE(bad.error->message.starts_with("Invalid JSON: "));
    // With true as the last argument the brackets stay as they are, the opposite sense to the
    // encodeBrackets option. The comma is still encoded, and é becomes its two UTF-8 bytes, C3 and
    // A9.
    EXPECT_EQ(Query::percentEncode("a b,[é]", QueryEncoding::rfc3986, true), "a%20b%2C[%C3%A9]");
}

TEST(QueryReader, Examples) {
    struct Case {
        std::string query;
        JSONQueryOptions options;
        std::string json;
    };
    // Only this format splits values at commas; under the default the text 1,2 stays one string.
    const JSONQueryOptions comma = with(QueryNesting::brackets, QueryArrayFormat::comma);
    // Indices make an array only when they arrive as 0, 1, 2 and so on; a gap or another order
    // gives an object with the indices as keys, in the order read. When a key is used both as a
    // scalar and as a parent, the order decides: a=1&a[b]=2 keeps the scalar and stores the second
    // under the literal key a[b], while a[b]=1&a=2 replaces the object. Blanks are trimmed only at
    // the ends of the whole input, so " 1" keeps its blank and stays a string. Malformed escapes
    // and unbalanced brackets are kept as text.
    const std::vector<Case> cases = {
        {"a=1&b=two", with(), R"({"a":1,"b":"two"})"},
        {"a=1&b=two", with(QueryNesting::brackets, QueryArrayFormat::brackets, QueryEncoding::rfc3986, false, false),
         R"({"a":"1","b":"two"})"},
        {"https://example.com/path/x?q=1&r=s#frag", with(), R"({"q":1,"r":"s"})"},
        {"/search?q=x", with(), R"({"q":"x"})"},
        {"?q=x", with(), R"({"q":"x"})"},
        {"path?a=1", with(), R"({"path?a":1})"},
        {"a[b]=1&a[c]=2", with(), R"({"a":{"b":1,"c":2}})"},
        {"a[]=x&a[]=y", with(), R"({"a":["x","y"]})"},
        {"a[0]=x&a[1]=y", with(), R"({"a":["x","y"]})"},
        {"a=x&a=y", with(), R"({"a":["x","y"]})"},
        {"a[1]=x&a[0]=y", with(), R"({"a":{"1":"x","0":"y"}})"},
        {"a[0]=x&a[2]=y", with(), R"({"a":{"0":"x","2":"y"}})"},
        {"a[0]=x&a[]=y", with(), R"({"a":["x","y"]})"},
        {"a.b=1", with(), R"({"a.b":1})"},
        {"a.b=1", with(QueryNesting::dots), R"({"a":{"b":1}})"},
        {"a.=1&a.=2", with(QueryNesting::dots), R"({"a":[1,2]})"},
        {"a.b[c]=1", with(QueryNesting::dots), R"({"a":{"b":{"c":1}}})"},
        {"a=1&a[b]=2", with(), R"({"a":1,"a[b]":2})"},
        {"a[b]=1&a=2", with(), R"({"a":2})"},
        {"a=1,2", comma, R"({"a":[1,2]})"},
        {"a=1,2", with(), R"({"a":"1,2"})"},
        {"a=1,,2", comma, R"({"a":[1,"",2]})"},
        {"a=x&a=1,2", comma, R"({"a":["x",1,2]})"},
        {"a=1,2&a=x,y", comma, R"({"a":[1,2,"x","y"]})"},
        {"a[]=1,2", comma, R"({"a":[1,2]})"},
        {"0=x&1=y", with(), R"(["x","y"])"},
        {"flag", with(), R"({"flag":""})"},
        {"=x", with(), R"({})"},
        {"&&", with(), R"({})"},
        {"#top", with(), R"({})"},
        {"a=%ZZ%4", with(), R"({"a":"%ZZ%4"})"},
        {"a=caf%C3%A9+au+lait", with(), R"({"a":"café au lait"})"},
        {"a=%FF", with(), R"({"a":"�"})"},
        {"a=12345678901234567", with(), R"({"a":"12345678901234567"})"},
        {"a=-0.5e3", with(), R"({"a":-0.5e3})"},
        {"a=1.50", with(), R"({"a":1.50})"},
        {"a=TRUE&b=true&c=null", with(), R"({"a":"TRUE","b":true,"c":null})"},
        {"a=1;b=2", with(), R"({"a":1,"b":2})"},
        {"a=1\nb=2", with(), R"({"a":1,"b":2})"},
        {"  a = 1 ", with(), R"({"a ":" 1"})"},
        {"[x]=1", with(), R"({"[x]":1})"},
        // Form feeds are blanks to trim but not JSON's, so this is no JSON.
        {"\f\f[21]", with(), R"({"[21]":""})"},
        {"a[b=1", with(), R"({"a[b":1})"},
        {"a[b]c]=1", with(), R"({"a[b]c]":1})"},
        {"x=a=b", with(), R"({"x":"a=b"})"},
    };
    for (const Case& c : cases) EXPECT_EQ(fromQuery(c.query, c.options), c.json) << c.query;
}

TEST(QueryReader, SummaryRefusalsAndLimits) {
    EXPECT_EQ(Query::convert("a=1&b=two", DataDirection::reverse, with()).summary, "2 parameters");
    EXPECT_EQ(Query::convert("a=1", DataDirection::reverse, with()).summary, "1 parameter");
    EXPECT_EQ(Query::convert("=x", DataDirection::reverse, with()).summary, "0 parameters");
    // Blank input gives the empty conversion in both directions, neither an error nor a summary of
    // 0 parameters.
    EXPECT_EQ(Query::convert(" \n ", DataDirection::reverse, with()), DataConversion::empty());
    EXPECT_EQ(Query::convert(" \n ", DataDirection::forward, with()), DataConversion::empty());

    const DataConversion json = Query::convert("{\"a\":1}", DataDirection::reverse, with());
    ASSERT_TRUE(json.error.has_value());
    EXPECT_EQ(*json.error, (SourceError{"This looks like JSON \u2014 switch to JSON \u2192 Query", 1, 1}));
    // The position stays at 1:1 even though the bracket is on the second line, because the error
    // concerns the input as a whole.
    EXPECT_EQ(Query::convert(" \n[1]", DataDirection::reverse, with()).error, json.error);

    std::string deep = "a";
    // The leading a counts as a segment too, so 199 brackets make exactly 200, the deepest path
    // that is accepted. The next conversion adds one more and must be refused.
    for (int k = 0; k < 199; ++k) deep += "[x]";
    EXPECT_FALSE(Query::convert(deep + "=1", DataDirection::reverse, with()).error.has_value());  // 200 segments
    const DataConversion tooDeep = Query::convert(deep + "[x]=1", DataDirection::reverse, with());
    ASSERT_TRUE(tooDeep.error.has_value());
    EXPECT_EQ(*tooDeep.error, (SourceError{"Nesting is deeper than 200 levels", 1, 1}));
    EXPECT_TRUE(tooDeep.output.empty());
}

TEST(QueryReader, PollsTheTokenEvery1024Pieces) {
    std::string query;
    // 3000 pieces go well past the interval of 1024, so the token is looked at during the parse. A
    // query with only a few pieces could finish before the first look.
    for (int k = 0; k < 3000; ++k) query += "a=" + std::to_string(k) + "&";
    CancellationToken cancelled;
    cancelled.cancel();
    EXPECT_THROW(Query::parseQuery(query, QueryNesting::brackets, QueryArrayFormat::brackets, true, &cancelled),
                 DataPackCancelled);
    // With the same cancelled token, convert reports the stop as an error in its result, where
    // parseQuery throws.
    const DataConversion c = Query::convert(query, DataDirection::reverse, with(), &cancelled);
    ASSERT_TRUE(c.error.has_value());
    EXPECT_TRUE(c.output.empty());
}

TEST(QueryReader, KeyPaths) {
    using Path = std::vector<std::string>;
    // The second argument turns on splitting at dots. An empty segment, from [] or from two dots
    // in a row, is kept and not skipped, since the reader needs it to tell an append from a plain
    // key. A key that starts with a bracket, or has text between two bracket groups, is not split
    // at all.
    EXPECT_EQ(Query::keyPath("a[b][]", false), (Path{"a", "b", ""}));
    EXPECT_EQ(Query::keyPath("a.b[c]", false), (Path{"a.b", "c"}));
    EXPECT_EQ(Query::keyPath("a.b[c]", true), (Path{"a", "b", "c"}));
    EXPECT_EQ(Query::keyPath("a..b", true), (Path{"a", "", "b"}));
    EXPECT_EQ(Query::keyPath("[a]", false), (Path{"[a]"}));
    EXPECT_EQ(Query::keyPath("a[b]x[c]", false), (Path{"a[b]x[c]"}));
    // A plus sign becomes a blank, and an escape cut short at the end of the text stays as
    // written.
    EXPECT_EQ(Query::percentDecode("a+b%2"), "a b%2");
}

// Whatever the writer produces reads back as the same document, with arrays
// of scalars under every array format but comma (whose joins are not marked).
TEST(QueryRoundTrip, WriterOutputReadsBack) {
    // The last value holds the characters that would otherwise split or end a query. Both arrays
    // have two items on purpose: under repeatKey an array of one item is written as a single pair,
    // which reads back as a scalar. Text that looks like a number or a boolean would also come
    // back with another type.
    const std::string json = R"({"q":"café & co","n":{"x":1,"y":[true,false]},"list":["a b","c"],"e":"=&?#"})";
    for (QueryNesting nesting : allQueryNestings) {
        for (QueryArrayFormat arrays : {QueryArrayFormat::brackets, QueryArrayFormat::indices, QueryArrayFormat::repeatKey}) {
            for (QueryEncoding encoding : allQueryEncodings) {
                // The reader must get the writer's options, since a path written with dots is one
                // plain key to a reader set to brackets.
                const JSONQueryOptions o = with(nesting, arrays, encoding);
                const std::string query = toQuery(json, o);
                EXPECT_EQ(fromQuery(query, o), JSONTool::serialize(*JSONTool::parse(json), false)) << query;
            }
        }
    }
}
