#include <gtest/gtest.h>

#include <set>
#include <unordered_set>

#include "TinkerdeskKit/WebDocs/JSONLDSchema.h"

using namespace tinkerdesk;
using namespace tinkerdesk::JSONLDSchema;

namespace {

JSONLDForm form(JSONLDType type, std::unordered_map<std::string, std::string> values,
                std::vector<JSONLDListItem> items = {}) {
    return JSONLDForm{type, std::move(values), std::move(items)};
}

}  // namespace

TEST(JSONLDModel, TypesAndAliases) {
    struct Row {
        JSONLDType type;
        std::string_view id;
        std::string_view title;
        std::optional<JSONLDListKind> list;
    };
    const std::vector<Row> rows = {
        {JSONLDType::article, "Article", "Article", std::nullopt},
        {JSONLDType::product, "Product", "Product", std::nullopt},
        {JSONLDType::organization, "Organization", "Organization", std::nullopt},
        {JSONLDType::localBusiness, "LocalBusiness", "Local Business", std::nullopt},
        {JSONLDType::faqPage, "FAQPage", "FAQ Page", JSONLDListKind::faq},
        {JSONLDType::breadcrumbList, "BreadcrumbList", "Breadcrumbs", JSONLDListKind::breadcrumb},
        {JSONLDType::event, "Event", "Event", std::nullopt},
        {JSONLDType::softwareApplication, "SoftwareApplication", "Software App", std::nullopt},
        {JSONLDType::howTo, "HowTo", "How-To", JSONLDListKind::steps},
        {JSONLDType::person, "Person", "Person", std::nullopt},
    };
    ASSERT_EQ(JSONLDType::allCases().size(), rows.size());
    for (std::size_t k = 0; k < rows.size(); ++k) {
        const JSONLDType type = JSONLDType::allCases()[k];
        EXPECT_EQ(type, rows[k].type);
        EXPECT_EQ(type.id(), rows[k].id);
        EXPECT_EQ(type.title(), rows[k].title);
        EXPECT_EQ(type.listKind(), rows[k].list);
        EXPECT_EQ(JSONLDType::fromRawValue(rows[k].id), type);
        EXPECT_EQ(JSONLDType::resolve(rows[k].id), type);
    }
    const std::unordered_set<JSONLDType> distinct(JSONLDType::allCases().begin(), JSONLDType::allCases().end());
    EXPECT_EQ(distinct.size(), rows.size());
    EXPECT_EQ(JSONLDType::aliases().size(), 18u);
    EXPECT_EQ(JSONLDType::resolve("Restaurant"), JSONLDType::localBusiness);
    EXPECT_EQ(JSONLDType::resolve("NGO"), JSONLDType::organization);
    EXPECT_EQ(JSONLDType::resolve("SportsEvent"), JSONLDType::event);
    EXPECT_EQ(JSONLDType::resolve("VideoGame"), JSONLDType::softwareApplication);
    EXPECT_EQ(JSONLDType::fromRawValue("VideoGame"), std::nullopt);
    EXPECT_EQ(JSONLDType::resolve("Thing"), std::nullopt);
    EXPECT_EQ(JSONLDType::resolve("article"), std::nullopt);

    EXPECT_EQ(JSONLDListKind(JSONLDListKind::faq).property(), "mainEntity");
    EXPECT_EQ(JSONLDListKind(JSONLDListKind::breadcrumb).property(), "itemListElement");
    EXPECT_EQ(JSONLDListKind(JSONLDListKind::steps).property(), "step");
    EXPECT_EQ(JSONLDListKind(JSONLDListKind::steps).labels(),
              (std::pair<std::string_view, std::string_view>{"Step", "Instructions"}));
    EXPECT_EQ(JSONLDListKind(JSONLDListKind::breadcrumb).labels(),
              (std::pair<std::string_view, std::string_view>{"Name", "URL"}));
}

TEST(JSONLDModel, FieldTables) {
    const std::vector<std::pair<JSONLDType, std::size_t>> sizes = {
        {JSONLDType::article, 10}, {JSONLDType::product, 12},       {JSONLDType::organization, 7},
        {JSONLDType::localBusiness, 13}, {JSONLDType::faqPage, 0},  {JSONLDType::breadcrumbList, 0},
        {JSONLDType::event, 14},   {JSONLDType::softwareApplication, 10}, {JSONLDType::howTo, 4},
        {JSONLDType::person, 7},
    };
    for (const auto& [type, size] : sizes) {
        SCOPED_TRACE(std::string(type.id()));
        EXPECT_EQ(fields(type).size(), size);
        std::set<std::string_view> keys;
        for (const JSONLDField& field : fields(type)) {
            EXPECT_TRUE(keys.insert(field.key).second) << field.key;
            if (field.kind == JSONLDField::Kind::multiline) {
                EXPECT_EQ(field.key, "description");
            }
        }
    }
    const JSONLDField price = fields(JSONLDType::softwareApplication)[4];
    EXPECT_EQ(price, (JSONLDField{"offers.price", "Price", JSONLDField::Level::required, JSONLDField::Kind::number, "0"}));
    EXPECT_EQ(fields(JSONLDType::softwareApplication)[1].placeholder, "Linux");
    EXPECT_EQ(fields(JSONLDType::howTo)[2],
              (JSONLDField{"totalTime", "Total Time", JSONLDField::Level::recommended, JSONLDField::Kind::duration,
                           "PT10M"}));
    EXPECT_LT(JSONLDField::Level::required, JSONLDField::Level::recommended);
    EXPECT_LT(JSONLDField::Level::recommended, JSONLDField::Level::optional);
}

TEST(JSONLDModel, Trimmed) {
    const JSONLDForm input = form(JSONLDType::faqPage, {{"a", "  79.99\n"}, {"b", "   "}, {"c", "\u00A0x\u2028"}},
                                  {{"  ", "\t"}, {"\n", ""}, {" Home ", " "}, {"\u3000", ""}});
    const JSONLDForm trimmed = input.trimmed();
    EXPECT_EQ(trimmed.type, JSONLDType::faqPage);
    EXPECT_EQ(trimmed.values, (std::unordered_map<std::string, std::string>{{"a", "79.99"}, {"c", "x"}}));
    // Only spaces and tabs make an item blank; a line break keeps it.
    EXPECT_EQ(trimmed.items, (std::vector<JSONLDListItem>{{"\n", ""}, {" Home ", " "}}));
}

TEST(JSONLDModel, ReportCounts) {
    using S = JSONLDIssue::Severity;
    JSONLDReport report{{}, {{S::info, "$", "a"}, {S::info, "$", "b"}}};
    EXPECT_EQ(report.errors(), 0);
    EXPECT_EQ(report.warnings(), 0);
    EXPECT_TRUE(report.isValid());
    report.issues.push_back({S::warning, "$", "w"});
    EXPECT_EQ(report.warnings(), 1);
    EXPECT_TRUE(report.isValid());
    report.issues.push_back({S::error, "$.x", "e"});
    EXPECT_EQ(report.errors(), 1);
    EXPECT_FALSE(report.isValid());
    EXPECT_EQ(report.issues.back().id(), "error|$.x|e");
    EXPECT_EQ(JSONLDIssue::severityFromRawValue("warning"), S::warning);
    EXPECT_EQ(JSONLDIssue::severityFromRawValue("Warning"), std::nullopt);
}

TEST(JSONLDGenerator, ProductSample) {
    EXPECT_EQ(generate(sampleForm(JSONLDType::product), false),
              "{\n"
              "  \"@context\": \"https://schema.org\",\n"
              "  \"@type\": \"Product\",\n"
              "  \"name\": \"Wireless Keyboard\",\n"
              "  \"offers\": {\n"
              "    \"@type\": \"Offer\",\n"
              "    \"price\": 79.99,\n"
              "    \"priceCurrency\": \"USD\",\n"
              "    \"availability\": \"https://schema.org/InStock\"\n"
              "  },\n"
              "  \"aggregateRating\": {\n"
              "    \"@type\": \"AggregateRating\",\n"
              "    \"ratingValue\": 4.6,\n"
              "    \"reviewCount\": 128\n"
              "  }\n"
              "}");
}

TEST(JSONLDGenerator, ListsAndWrapping) {
    EXPECT_EQ(generate(form(JSONLDType::person, {}), false),
              "{\n  \"@context\": \"https://schema.org\",\n  \"@type\": \"Person\"\n}");
    EXPECT_EQ(generate(form(JSONLDType::faqPage, {}, {{" ", "\t"}}), false),
              "{\n  \"@context\": \"https://schema.org\",\n  \"@type\": \"FAQPage\"\n}");
    EXPECT_EQ(generate(form(JSONLDType::faqPage, {}, {{"Q?", "A."}}), false),
              "{\n"
              "  \"@context\": \"https://schema.org\",\n"
              "  \"@type\": \"FAQPage\",\n"
              "  \"mainEntity\": [\n"
              "    {\n"
              "      \"@type\": \"Question\",\n"
              "      \"name\": \"Q?\",\n"
              "      \"acceptedAnswer\": {\n"
              "        \"@type\": \"Answer\",\n"
              "        \"text\": \"A.\"\n"
              "      }\n"
              "    }\n"
              "  ]\n"
              "}");
    // The blank middle crumb is dropped before positions are counted; a crumb without URL has no item.
    EXPECT_EQ(generate(form(JSONLDType::breadcrumbList, {}, {{"Home", "https://a.example/"}, {"", ""}, {"Here", ""}}),
                       false),
              "{\n"
              "  \"@context\": \"https://schema.org\",\n"
              "  \"@type\": \"BreadcrumbList\",\n"
              "  \"itemListElement\": [\n"
              "    {\n"
              "      \"@type\": \"ListItem\",\n"
              "      \"position\": 1,\n"
              "      \"name\": \"Home\",\n"
              "      \"item\": \"https://a.example/\"\n"
              "    },\n"
              "    {\n"
              "      \"@type\": \"ListItem\",\n"
              "      \"position\": 2,\n"
              "      \"name\": \"Here\"\n"
              "    }\n"
              "  ]\n"
              "}");
    EXPECT_EQ(generate(form(JSONLDType::howTo, {}, {{"", "Stir."}, {"Rest", ""}}), false),
              "{\n"
              "  \"@context\": \"https://schema.org\",\n"
              "  \"@type\": \"HowTo\",\n"
              "  \"step\": [\n"
              "    {\n"
              "      \"@type\": \"HowToStep\",\n"
              "      \"text\": \"Stir.\"\n"
              "    },\n"
              "    {\n"
              "      \"@type\": \"HowToStep\",\n"
              "      \"name\": \"Rest\",\n"
              "      \"text\": \"\"\n"
              "    }\n"
              "  ]\n"
              "}");
    // Items of a type without a list are not written.
    EXPECT_EQ(generate(form(JSONLDType::person, {}, {{"a", "b"}}), false),
              generate(form(JSONLDType::person, {}), false));
    EXPECT_EQ(generate(form(JSONLDType::person, {}), true),
              "<script type=\"application/ld+json\">\n{\n  \"@context\": \"https://schema.org\",\n"
              "  \"@type\": \"Person\"\n}\n</script>");
}

TEST(JSONLDGenerator, ValueNodes) {
    struct Case {
        JSONLDType type;
        std::string key;
        std::string value;
        std::string line;  // the value's output line, whatever precedes it
    };
    const std::vector<Case> cases = {
        {JSONLDType::product, "offers.price", "12", "\"price\": 12"},
        {JSONLDType::product, "offers.price", "-3", "\"price\": -3"},
        {JSONLDType::product, "offers.price", "0.50", "\"price\": 0.50"},
        {JSONLDType::product, "offers.price", "0", "\"price\": 0"},
        {JSONLDType::product, "offers.price", "-0.0", "\"price\": -0.0"},
        // Leading zeros would make the output no JSON: such a number stays text.
        {JSONLDType::product, "offers.price", "007", "\"price\": \"007\""},
        {JSONLDType::product, "offers.price", "-00.5", "\"price\": \"-00.5\""},
        {JSONLDType::product, "offers.price", "1e3", "\"price\": \"1e3\""},
        {JSONLDType::product, "offers.price", "+5", "\"price\": \"+5\""},
        {JSONLDType::product, "offers.price", ".5", "\"price\": \".5\""},
        {JSONLDType::product, "offers.price", "5.", "\"price\": \"5.\""},
        {JSONLDType::product, "offers.price", "12 €", "\"price\": \"12 €\""},
        {JSONLDType::product, "offers.price", std::string(400, '9'), "\"price\": \"" + std::string(400, '9') + "\""},
        {JSONLDType::organization, "sameAs", "a", "\"sameAs\": \"a\""},
        {JSONLDType::organization, "sameAs", ",", "\"sameAs\": []"},
        {JSONLDType::organization, "sameAs", "a, , b", "\"sameAs\": [\n    \"a\",\n    \"b\"\n  ]"},
        {JSONLDType::article, "headline", "say \"hi\" </script>\x01\x0c\t\\/>&\x7f é",
         "\"headline\": \"say \\\"hi\\\" \\u003c/script>\\u0001\\u000c\\t\\\\/>&\x7f é\""},
    };
    for (const Case& c : cases) {
        const std::string out = generate(form(c.type, {{c.key, c.value}}), false);
        EXPECT_NE(out.find(c.line), std::string::npos) << c.value << "\n" << out;
    }
    // Keys outside the table are dropped; two fields under one segment share its object.
    EXPECT_EQ(generate(form(JSONLDType::person, {{"nickname", "x"}}), false),
              generate(form(JSONLDType::person, {}), false));
    EXPECT_EQ(generate(form(JSONLDType::event, {{"offers.priceCurrency", "EUR"}, {"name", "N"}, {"offers.url", "u"}}),
                       false),
              "{\n"
              "  \"@context\": \"https://schema.org\",\n"
              "  \"@type\": \"Event\",\n"
              "  \"name\": \"N\",\n"
              "  \"offers\": {\n"
              "    \"@type\": \"Offer\",\n"
              "    \"priceCurrency\": \"EUR\",\n"
              "    \"url\": \"u\"\n"
              "  }\n"
              "}");
}

TEST(JSONLDGenerator, InsertSteps) {
    std::vector<std::pair<std::string, Node>> pairs;
    const std::vector<std::string_view> a = {"x"};
    const std::vector<std::string_view> b = {"x", "y"};
    const std::vector<std::string_view> c = {"unknown", "z"};
    insert(Node::string("1"), a, pairs);
    insert(Node::string("2"), a, pairs);  // appended, not replaced
    insert(Node::string("3"), b, pairs);  // the first "x" is no object: a new one at the end
    insert(Node::string("4"), c, pairs);  // no nested type for this segment
    insert(Node::string("5"), {}, pairs);
    ASSERT_EQ(pairs.size(), 4u);
    EXPECT_EQ(pairs[2].second, Node::object({{"y", Node::string("3")}}));
    EXPECT_EQ(pairs[3].second, Node::object({{"z", Node::string("4")}}));
    EXPECT_EQ(render(Node::array(), 3), "[]");
    EXPECT_EQ(render(Node::object(), 0), "{}");
}

TEST(JSONLDGenerator, SampleForms) {
    for (const JSONLDType type : JSONLDType::allCases()) {
        SCOPED_TRACE(std::string(type.id()));
        const JSONLDForm sample = sampleForm(type);
        std::size_t filled = 0;
        for (const JSONLDField& field : fields(type)) {
            if (field.placeholder.empty()) continue;
            ++filled;
            EXPECT_EQ(sample.values.at(std::string(field.key)), field.placeholder);
        }
        EXPECT_EQ(sample.values.size(), filled);
        EXPECT_EQ(sample.items.empty(), !type.listKind().has_value());
    }
    EXPECT_EQ(sampleForm(JSONLDType::faqPage).items.front(),
              (JSONLDListItem{"Does it work offline?", "Yes — every tool runs locally."}));
    EXPECT_EQ(sampleForm(JSONLDType::howTo).items,
              (std::vector<JSONLDListItem>{{"Heat", "Heat water to 94 °C."},
                                           {"Bloom", "Pour 50 g and wait 30 seconds."},
                                           {"Pour", "Pour the rest in slow circles."}}));
    const auto crumbs = sampleForm(JSONLDType::breadcrumbList).items;
    ASSERT_EQ(crumbs.size(), 3u);
    EXPECT_EQ(crumbs[2], (JSONLDListItem{"CSS Grid", ""}));
}
