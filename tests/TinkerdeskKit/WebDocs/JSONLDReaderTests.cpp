#include <gtest/gtest.h>

#include "TinkerdeskKit/JSON/JSONParser.h"
#include "TinkerdeskKit/WebDocs/JSONLDSchema.h"

using namespace tinkerdesk;
using namespace tinkerdesk::JSONLDSchema;

namespace {

std::string failure(std::string_view text) {
    const auto result = parseForm(text);
    return result ? "parsed" : result.error().message;
}

JSONLDForm read(std::string_view text) {
    auto result = parseForm(text);
    EXPECT_TRUE(result) << text << ": " << (result ? "" : result.error().message);
    return result ? *result : JSONLDForm{};
}

JSONValue json(std::string_view text) {
    auto value = JSONParser::parse(text);
    EXPECT_TRUE(value) << text;
    return value ? *value : JSONValue();
}

}  // namespace

TEST(JSONLDReader, SamplesRoundTrip) {
    for (const JSONLDType type : JSONLDType::allCases()) {
        SCOPED_TRACE(std::string(type.id()));
        const JSONLDForm sample = sampleForm(type);
        EXPECT_EQ(read(generate(sample, false)), sample);
        EXPECT_EQ(read(generate(sample, true)), sample);
    }
}

TEST(JSONLDReader, Failures) {
    struct Case {
        std::string text;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"", "Paste JSON-LD or fill in the form."},
        {" \n\t\u2028", "Paste JSON-LD or fill in the form."},
        {"<SCRIPT type=x", "Unclosed <script> tag."},
        {"<script>{\"@type\": }</script>", "Not valid JSON: "},
        {"{\"a\": 1,}", "Not valid JSON: "},
        {"42", "JSON-LD must be an object, an array of objects or an @graph."},
        {"[[1, \"x\"], null]", "JSON-LD must be an object, an array of objects or an @graph."},
        {"{\"@type\": \"Recipe\"}", "@type Recipe isn't one of the generator's types."},
        {"[{\"@type\": [\"Recipe\", 3, \"Thing\"]}, {\"@type\": \"Recipe\"}]",
         "@type Recipe, Thing, Recipe isn't one of the generator's types."},
        {"{\"name\": \"x\"}", "No @type found."},
        {"{\"@type\": 42}", "No @type found."},
    };
    for (const Case& c : cases) {
        const std::string message = failure(c.text);
        if (c.message.ends_with(": "))
            EXPECT_TRUE(message.starts_with(c.message) && message.size() > c.message.size()) << c.text << " → " << message;
        else
            EXPECT_EQ(message, c.message) << c.text;
    }
    // The JSON reader's own description follows, located in the unwrapped text.
    EXPECT_EQ(failure("[1,"), "Not valid JSON: " + JSONParser::parse("[1,").error().description());
}

TEST(JSONLDReader, SizeLimitComesFirst) {
    const std::string head = "{\"@type\": \"Person\", \"name\": \"";
    const std::string tail = "\"}";
    const std::string text = head + std::string(5'000'000 - head.size() - tail.size(), 'a') + tail;
    ASSERT_EQ(text.size(), 5'000'000u);
    const auto exact = parseForm(text);
    ASSERT_TRUE(exact);
    EXPECT_EQ(exact->type, JSONLDType::person);
    // One byte over is refused before the text is read, however broken it is.
    EXPECT_EQ(failure(text + "{"), "Input is 5.0 MB — the limit for live conversion is 5 MB.");
    EXPECT_EQ(failure(std::string(6'500'000, '[')), "Input is 6.5 MB — the limit for live conversion is 5 MB.");
}

TEST(JSONLDReader, Unwrapping) {
    EXPECT_EQ(read("<SCRIPT TYPE=\"application/ld+json\">{\"@type\":\"Person\",\"name\":\"A\"}</Script>").values.at("name"),
              "A");
    EXPECT_EQ(read("<script>{\"@type\":\"Person\",\"name\":\"B\"}").values.at("name"), "B");
    // The last end tag closes the element.
    EXPECT_EQ(read("<script>{\"@type\":\"Person\",\"name\":\"</script>\"}</script>\n").values.at("name"), "</script>");
}

TEST(JSONLDReader, NodeChoice) {
    EXPECT_EQ(read("[{\"@type\":\"Organization\"},{\"@type\":\"Product\"}]").type, JSONLDType::organization);
    EXPECT_EQ(read("[{\"@type\":\"Thing\"},[[{\"@type\":\"Product\",\"name\":\"P\"}]]]").type, JSONLDType::product);
    EXPECT_EQ(read("{\"@context\":\"https://schema.org\",\"@graph\":[1,{\"@type\":\"Thing\"},{\"@type\":\"NewsArticle\","
                   "\"headline\":\"H\"}]}")
                  .values.at("headline"),
              "H");
    const JSONLDForm business = read("{\"@type\":[\"Thing\",\"Restaurant\"]}");
    EXPECT_EQ(business.type, JSONLDType::localBusiness);
    EXPECT_TRUE(business.values.empty());
    EXPECT_TRUE(business.items.empty());
}

TEST(JSONLDReader, DocumentNodes) {
    const auto nodes = documentNodes(json(
        "{\"@context\":\"https://schema.org\",\"name\":\"outer\",\"@graph\":[{\"@type\":\"A\"},[{\"@type\":\"B\"}],"
        "{\"@type\":\"C\",\"@context\":\"x\"}]}"));
    ASSERT_EQ(nodes.size(), 2u);
    EXPECT_EQ(nodes[0], json("{\"@type\":\"A\",\"@context\":\"https://schema.org\"}"));
    EXPECT_EQ(nodes[1], json("{\"@type\":\"C\",\"@context\":\"x\"}"));
    EXPECT_EQ(documentNodes(json("{\"@graph\":{\"@type\":\"A\"}}")).size(), 1u);
    EXPECT_TRUE(documentNodes(json("\"x\"")).empty());
    // Flattening nested arrays keeps document order at any depth the reader allows.
    std::string deep = std::string(99, '[') + "{\"n\":1}" + std::string(99, ']');
    EXPECT_EQ(documentNodes(json(deep)).size(), 1u);
}

TEST(JSONLDReader, ValueAndText) {
    const JSONValue node = json(
        "{\"offers\":[{\"price\":79.990},{\"price\":1}],\"t\":true,\"f\":0.1234567,\"n\":null,\"e\":[],"
        "\"o\":{\"name\":\"N\",\"@id\":\"I\"},\"u\":{\"url\":null,\"name\":\"N\"},\"big\":1E400,\"neg\":-0.0000001}");
    auto at = [&](std::string_view key) { return text(value(segments(key), node)); };
    EXPECT_EQ(at("offers.price"), "79.99");
    EXPECT_EQ(at("t"), "true");
    EXPECT_EQ(at("f"), "0.123457");
    EXPECT_EQ(at("n"), std::nullopt);
    EXPECT_EQ(at("e"), std::nullopt);
    EXPECT_EQ(at("o"), "I");
    EXPECT_EQ(at("u"), std::nullopt);  // a present url without text is not passed over
    EXPECT_EQ(at("missing"), std::nullopt);
    EXPECT_EQ(at("t.deeper"), std::nullopt);
    EXPECT_EQ(at("big"), "0");
    EXPECT_EQ(at("neg"), "0");
    EXPECT_EQ(text(json("1.0")), "1");

    struct IntegerCase {
        std::string json;
        std::optional<std::int64_t> value;
    };
    const std::vector<IntegerCase> integers = {
        {"3", 3},       {"2.9", 2},        {"-2.9", -2},      {"true", 1},   {"false", 0},
        {"\"2\"", 2},   {"\"+7\"", 7},     {"\"-7\"", -7},    {"\"2.0\"", std::nullopt},
        {"\" 2\"", std::nullopt},          {"\"+\"", std::nullopt},          {"null", std::nullopt},
        {"\"9223372036854775807\"", INT64_MAX}, {"\"-9223372036854775808\"", INT64_MIN},
        {"\"9223372036854775808\"", std::nullopt}, {"1e30", std::nullopt}, {"[1]", std::nullopt},
    };
    for (const IntegerCase& c : integers) EXPECT_EQ(integer(json(c.json)), c.value) << c.json;
}

TEST(JSONLDReader, FieldsAndItems) {
    const JSONLDForm org =
        read("{\"@type\":\"Organization\",\"name\":\"O\",\"sameAs\":[\"a\",7,null,{\"url\":\"u\"}],\"logo\":\"\"}");
    EXPECT_EQ(org.values, (std::unordered_map<std::string, std::string>{{"name", "O"}, {"sameAs", "a, 7, u"}}));
    EXPECT_EQ(read("{\"@type\":\"Organization\",\"sameAs\":\"https://x.example\"}").values.at("sameAs"),
              "https://x.example");
    EXPECT_FALSE(read("{\"@type\":\"Organization\",\"sameAs\":[null]}").values.contains("sameAs"));
    const JSONLDForm article = read("{\"@type\":\"Article\",\"author\":\"Jane\",\"headline\":\"  spaced \"}");
    EXPECT_FALSE(article.values.contains("author.name"));
    EXPECT_EQ(article.values.at("headline"), "  spaced ");

    const JSONLDForm crumbs = read(
        "{\"@type\":\"BreadcrumbList\",\"itemListElement\":["
        "{\"position\":3,\"name\":\"C\",\"item\":\"https://c\"},"
        "{\"position\":\"2\",\"item\":{\"@id\":\"https://b\",\"name\":\"B\"}},"
        "{\"position\":1,\"name\":\"A\",\"item\":{\"name\":\"ignored\"}},"
        "{\"name\":\"first\"},\"plain\",42]}");
    EXPECT_EQ(crumbs.items, (std::vector<JSONLDListItem>{
                                {"first", ""}, {"", "plain"}, {"A", ""}, {"B", "https://b"}, {"C", "https://c"}}));

    const JSONLDForm faq = read(
        "{\"@type\":\"FAQPage\",\"mainEntity\":{\"@type\":\"Question\",\"name\":\"Q\",\"acceptedAnswer\":[{\"text\":"
        "\"A\"}]}}");
    EXPECT_EQ(faq.items, (std::vector<JSONLDListItem>{{"Q", ""}}));
    const JSONLDForm steps = read("{\"@type\":\"HowTo\",\"step\":[{\"text\":\"Stir\"},{\"name\":\"N\"},[1],null]}");
    EXPECT_EQ(steps.items, (std::vector<JSONLDListItem>{{"", "Stir"}, {"N", ""}}));
    EXPECT_TRUE(read("{\"@type\":\"Person\",\"step\":[\"x\"]}").items.empty());
}
