/*
 * Pins what validate reports for JSON-LD texts: the types it finds and the ordered findings with
 * severity, path and exact wording. Texts are built from fragments such as ctx, run through
 * validate, and mostly compared as the flat "severity|path|message" lines that ids makes from
 * issuesOf. Since whole lists are compared, a new finding, a reworded message or a changed order
 * fails a case. The tests go from whole-document failures to @context and @type, then field
 * values, date shapes and the rules of single types. They share constants and no mutable state, so
 * they can run in any order.
 */
#include <gtest/gtest.h>

#include "TinkerdeskKit/Platform/Regex.h"
#include "TinkerdeskKit/WebDocs/JSONLDSchema.h"

using namespace tinkerdesk;
using namespace tinkerdesk::JSONLDSchema;
using S = JSONLDIssue::Severity;

namespace {

std::vector<JSONLDIssue> issuesOf(std::string_view text) { return validate(text).issues; }

// The issues as "severity|path|message" lines, for compact expectations.
std::vector<std::string> ids(std::string_view text) {
    // The order of the report is kept, so expectations built on this also pin the order in which
    // the checks run.
    std::vector<std::string> out;
    for (const JSONLDIssue& issue : issuesOf(text)) out.push_back(issue.id());
    return out;
}

// Ends with a comma, so another member has to follow it. This context causes no finding itself,
// which leaves the expected lists to the members under test.
const std::string ctx = "\"@context\":\"https://schema.org\",";

}  // namespace

TEST(JSONLDValidator, Samples) {
    EXPECT_EQ(validate(generate(sampleForm(JSONLDType::article), true)), (JSONLDReport{{"Article"}, {}}));
    // Unlike the article sample, the product sample leaves recommended properties out, which gives
    // findings to compare in full.
    const JSONLDReport product = validate(generate(sampleForm(JSONLDType::product), false));
    EXPECT_EQ(product.types, std::vector<std::string>{"Product"});
    EXPECT_EQ(product.issues, (std::vector<JSONLDIssue>{
                                  {S::warning, "$ (Product).description", "Recommended property “description” is missing."},
                                  {S::warning, "$ (Product).image", "Recommended property “image” is missing."},
                                  {S::warning, "$ (Product).brand.name", "Recommended property “brand.name” is missing."},
                                  {S::warning, "$ (Product).sku", "Recommended property “sku” is missing."},
                              }));
    // Warnings don't make a report invalid: four of them are present and isValid still holds.
    EXPECT_TRUE(product.isValid());
    EXPECT_EQ(product.warnings(), 4);
    // Every sample at least reads without an error of its own making.
    for (const JSONLDType type : JSONLDType::allCases()) {
        // Compares the type alone, because a sample may well carry warnings, as the product one
        // does.
        const JSONLDReport report = validate(generate(sampleForm(type), false));
        EXPECT_EQ(report.types, std::vector<std::string>{std::string(type.id())});
    }
}

TEST(JSONLDValidator, DocumentFailures) {
    // An empty text gets its own prompt rather than a JSON parse error. As in the other document
    // failures, the path is "$" and no type is listed.
    EXPECT_EQ(validate(""), (JSONLDReport{{}, {{S::error, "$", "Paste JSON-LD or fill in the form."}}}));
    // This parses as JSON, but none of the array's elements is an object, so there is no node to
    // check and the whole document is refused.
    EXPECT_EQ(validate("[1, 2]"),
              (JSONLDReport{{}, {{S::error, "$", "JSON-LD must be an object, an array of objects or an @graph."}}}));
    const JSONLDReport broken = validate("{\"a\":");
    // Stops the test here on a wrong count, since the next line indexes the first element.
    ASSERT_EQ(broken.issues.size(), 1u);
    // Compares just the start of the message, so the wording of the parser's detail can change
    // freely.
    EXPECT_TRUE(broken.issues[0].message.starts_with("Not valid JSON: "));
    // One character above five million. The blanks are answered with the size message, not with
    // the one for empty input or for broken JSON.
    const JSONLDReport large = validate(std::string(5'000'001, ' '));
    ASSERT_EQ(large.issues.size(), 1u);
    EXPECT_EQ(large.issues[0].path, "$");
    EXPECT_TRUE(large.issues[0].message.starts_with("Input is ")) << large.issues[0].message;
}

TEST(JSONLDValidator, ContextAndType) {
    struct Case {
        std::string context;  // the member text, or empty for none
        std::vector<std::string> issues;
    };
    // Follows in each case below, because Thing has no field rules. It comes after any context
    // finding, so the context is checked before the type.
    const std::string thing = "info|$.@type|Thing isn't one of the checked types — only @context and @type were verified.";
    const std::vector<Case> cases = {
        {"", {"error|$.@context|Missing @context — use \"https://schema.org\".", thing}},
        {"\"@context\":\"http://schema.org\",", {"info|$.@context|Prefer https://schema.org.", thing}},
        {"\"@context\":\"HTTPS://Schema.org/\",", {thing}},
        {"\"@context\":\" https://schema.org// \",", {thing}},
        {"\"@context\":\"HTTP://schema.org\",", {thing}},
        {"\"@context\":\"https://example.org/vocab\",",
         {"error|$.@context|@context “https://example.org/vocab” isn't schema.org.", thing}},
        {"\"@context\":\"https://example.org/" + std::string(100, 'x') + "\",",
         {"error|$.@context|@context “https://example.org/" + std::string(40, 'x') + "…” isn't schema.org.", thing}},
        {"\"@context\":[{\"@vocab\":\"https://schema.org/\"}],", {thing}},
        {"\"@context\":[\"https://a\",{\"@vocab\":3}],", {"error|$.@context|@context doesn't include schema.org.", thing}},
        {"\"@context\":{\"@vocab\":\"http://schema.org\"},", {thing}},
        {"\"@context\":{\"x\":1},",
         {"error|$.@context|@context object needs \"@vocab\": \"https://schema.org/\".", thing}},
        {"\"@context\":null,", {"error|$.@context|@context must be a string, object or array.", thing}},
    };
    // An empty context leaves an object with @type as its sole member, which is the
    // missing-context case.
    for (const Case& c : cases) EXPECT_EQ(ids("{" + c.context + "\"@type\":\"Thing\"}"), c.issues) << c.context;

    // A value of the wrong kind and an absent @type give different messages. In both cases
    // checking ends there: the number given as name in the next text is not reported.
    EXPECT_EQ(ids("{" + ctx + "\"@type\":42}"),
              std::vector<std::string>{"error|$.@type|@type must be a string or an array of strings."});
    EXPECT_EQ(ids("{" + ctx + "\"name\":1}"), std::vector<std::string>{"error|$.@type|Missing @type."});
    // With no checked type among the entries, the message joins them with ", " and the report
    // keeps them in document order.
    const JSONLDReport unknown = validate("{" + ctx + "\"@type\":[\"Thing\",\"Recipe\"]}");
    EXPECT_EQ(unknown.types, (std::vector<std::string>{"Thing", "Recipe"}));
    EXPECT_EQ(unknown.issues.at(0).message,
              "Thing, Recipe isn't one of the checked types — only @context and @type were verified.");
    // The typed path shows the first entry, even when a later one was resolved.
    const auto later = issuesOf("{" + ctx + "\"@type\":[\"Thing\",\"Person\"]}");
    // Guards the index below, which would be undefined on an empty vector.
    ASSERT_FALSE(later.empty());
    // Thing has no field rules, so this finding comes from the rules for Person, though the label
    // says Thing.
    EXPECT_EQ(later[0].path, "$ (Thing).name");
}

TEST(JSONLDValidator, PathsOfSeveralNodes) {
    // In an array each node's path starts with its index instead of "$". The first node has a bad
    // url, the second a type without field rules.
    const JSONLDReport report = validate("[{" + ctx + "\"@type\":\"Person\",\"name\":\"A\",\"url\":\"x\"},{" + ctx +
                                         "\"@type\":\"Thing\"}]");
    EXPECT_EQ(report.types, (std::vector<std::string>{"Person", "Thing"}));
    ASSERT_FALSE(report.issues.empty());
    EXPECT_EQ(report.issues[0], (JSONLDIssue{S::warning, "[0] (Person).url", "“x” should be an absolute URL."}));
    // Nodes are reported in document order, so the last finding belongs to the second one.
    // Findings about @type itself use the plain path without the type in brackets.
    EXPECT_EQ(report.issues.back().path, "[1].@type");
    // An http context on one node, field findings under its typed path.
    EXPECT_EQ(ids("{\"@context\":\"http://schema.org\",\"@type\":\"Product\",\"name\":\"P\",\"offers\":{}}").front(),
              "info|$.@context|Prefer https://schema.org.");
}

// Covers when a value counts as present and when its form is accepted.
TEST(JSONLDValidator, FieldValues) {
    struct Case {
        std::string members;  // of a Product with a name and offers
        std::vector<std::string> extra;  // issues beyond the missing recommended ones
    };
    // Fills the recommended properties outside offers, so that a case lists just what its own
    // members cause. The members are appended after the image value and must therefore begin with
    // a comma.
    auto product = [](const std::string& members) {
        return "{" + ctx + "\"@type\":\"Product\",\"name\":\"P\",\"description\":\"d\",\"brand\":{\"name\":\"b\"},"
                           "\"sku\":\"s\",\"image\":\"https://i.example/a.png\"" +
               members + "}";
    };
    // A price may be a number or a numeric string: "1e3" passes, while "12,50" and " 5" don't, as
    // blanks around a price are not dropped. They are dropped around an address, which also needs
    // an http or https scheme. Zero is a value, not a missing one. Offers may be an object or an
    // array of objects. An empty review object still meets the rule of at least one of offers,
    // review or aggregateRating, but empty arrays don't, and that error follows the field
    // warnings.
    const std::vector<Case> cases = {
        {",\"offers\":{\"price\":\"12.50\",\"priceCurrency\":\"EUR\",\"availability\":\"https://schema.org/InStock\"}",
         {}},
        {",\"offers\":{\"price\":\"12,50\",\"priceCurrency\":\"EUR\",\"availability\":\"https://schema.org/InStock\"}",
         {"warning|$ (Product).offers.price|“12,50” isn't a number."}},
        {",\"offers\":{\"price\":\"1e3\",\"priceCurrency\":\"EUR\",\"availability\":\" https://schema.org/InStock \"}",
         {}},
        {",\"offers\":{\"price\":\" 5\",\"priceCurrency\":\"EUR\",\"availability\":\"schema.org/InStock\"}",
         {"warning|$ (Product).offers.price|“ 5” isn't a number.",
          "warning|$ (Product).offers.availability|“schema.org/InStock” should be an absolute URL."}},
        {",\"offers\":[{\"price\":0,\"priceCurrency\":\"EUR\",\"availability\":\"ftp://x.example/\"}]",
         {"warning|$ (Product).offers.availability|“ftp://x.example/” should be an absolute URL."}},
        {",\"review\":{}",
         {"warning|$ (Product).offers.price|Recommended property “offers.price” is missing.",
          "warning|$ (Product).offers.priceCurrency|Recommended property “offers.priceCurrency” is missing.",
          "warning|$ (Product).offers.availability|Recommended property “offers.availability” is missing."}},
        {",\"offers\":[],\"review\":[]",
         {"warning|$ (Product).offers.price|Recommended property “offers.price” is missing.",
          "warning|$ (Product).offers.priceCurrency|Recommended property “offers.priceCurrency” is missing.",
          "warning|$ (Product).offers.availability|Recommended property “offers.availability” is missing.",
          "error|$ (Product)|Product needs at least one of offers, review or aggregateRating for rich results."}},
    };
    for (const Case& c : cases) EXPECT_EQ(ids(product(c.members)), c.extra) << c.members;

    // Each element of an array is checked in order; a list field is not checked for form.
    EXPECT_EQ(ids("{" + ctx + "\"@type\":\"Person\",\"name\":\"A\",\"url\":\"https://a.example\",\"jobTitle\":\"j\","
                  "\"image\":[\"a.png\",\"https://ok.example/b.png\",\"mailto:x@y\"],\"sameAs\":[\"no url\",\"x\"]}"),
              (std::vector<std::string>{"warning|$ (Person).image|“a.png” should be an absolute URL.",
                                        "warning|$ (Person).image|“mailto:x@y” should be an absolute URL."}));
    // The warning quotes the text as found, blanks included.
    EXPECT_EQ(ids("{" + ctx + "\"@type\":\"Person\",\"name\":\"A\",\"url\":\" ftp://a.example \",\"jobTitle\":\"j\","
                  "\"image\":\"\\thttps://i.example \",\"sameAs\":\"x\"}"),
              std::vector<std::string>{"warning|$ (Person).url|“ ftp://a.example ” should be an absolute URL."});
    // A string of blanks is no value.
    EXPECT_EQ(ids("{" + ctx + "\"@type\":\"HowTo\",\"name\":\" \\t\",\"description\":\"d\",\"totalTime\":\"PT\","
                  "\"image\":\"https://i.example\",\"step\":[\"s\"]}"),
              (std::vector<std::string>{"error|$ (HowTo).name|Required property “name” is missing.",
                                        "error|$ (HowTo).totalTime|“PT” isn't an ISO 8601 duration (e.g. PT1H30M)."}));
}

// Each text goes through the hand-written check and through the equivalent pattern with one
// expected result, so the two can't drift apart on these inputs.
TEST(JSONLDValidator, DateAndDurationShapes) {
    // The optional parts nest: a time needs hours and minutes, a fraction needs seconds, and a
    // zone needs a time. One line break at the end is tolerated and "\r\n" counts as one, but
    // "\n\n" and "\n\r" are two and fail. A trailing blank fails as well.
    const std::vector<std::pair<std::string, bool>> dates = {
        {"2026-11-15", true},
        {"2026-11-15T09:30", true},
        {"2026-11-15 09:30:00", true},
        {"2026-11-15T09:30:00.123Z", true},
        {"2026-11-15T09:30:00+01:00", true},
        {"2026-11-15T09:30:00-0130", true},
        {"2026-11-15T09:30Z", true},
        {"٢٠٢٦-١١-١٥", true},  // any decimal digit, as the pattern's \d
        {"2026-11-15\n", true},   // the pattern's end also matches before a final line break
        {"2026-11-15\r\n", true},
        {"2026-11-15\r", true},
        {"2026-11-15\u2028", true},
        {"2026-11-15\u0085", true},
        {"2026-11-15\f", true},
        {"2026-11-15\n\n", false},
        {"2026-11-15\n\r", false},
        {"2026-11-15 ", false},
        {"2026-11-15T", false},
        {"2026-11-15T09", false},
        {"2026-11-15T09:30:0", false},
        {"2026-11-15T09:30:00.", false},
        {"2026-11-15T09:30+1", false},
        {"2026-11-15T09:30+01:0", false},
        {"2026-11-15X", false},
        {"2026-1-15", false},
        {"15.11.2026", false},
        {"", false},
    };
    // Units must come in the order Y, M, W, D, then T with H, M, S, so "PT1M1H" fails and "P1H"
    // fails for want of the T. A fraction is allowed on seconds alone and needs a digit after the
    // point.
    const std::vector<std::pair<std::string, bool>> durations = {
        {"PT1H30M", true}, {"P1DT2H", true}, {"P1Y2M3W4D", true}, {"PT0.5S", true}, {"PT10M", true},
        {"P3D", true},     {"PT1H\n", true}, {"P", false},        {"PT", false},     {"P1DT", false},
        {"PT1.S", false},  {"pt1h", false},  {"P1H", false},      {"PT1M1H", false}, {"P\n", false},
        {"PT1H30M ", false}, {"", false},
    };
    // The same texts through the regular-expression engine, as the shapes are defined.
    const auto datePattern =
        Regex::compile("^\\d{4}-\\d{2}-\\d{2}([T ]\\d{2}:\\d{2}(:\\d{2}(\\.\\d+)?)?(Z|[+-]\\d{2}:?\\d{2})?)?$");
    // Every unit is optional, so two lookaheads keep out empty durations: (?!$) refuses a bare "P"
    // and (?=\d) refuses a "T" with nothing after it. Because $ also matches before a final line
    // break, "P\n" is refused too.
    const auto durationPattern =
        Regex::compile("^P(?!$)(\\d+Y)?(\\d+M)?(\\d+W)?(\\d+D)?(T(?=\\d)(\\d+H)?(\\d+M)?(\\d+(\\.\\d+)?S)?)?$");
    // Both patterns are dereferenced in the loops below, so a failed compile has to end the test
    // here.
    ASSERT_TRUE(datePattern && durationPattern);
    for (const auto& [text, expected] : dates) {
        EXPECT_EQ(isISODate(text), expected) << text;
        // The pattern is anchored at both ends, so finding a match means that the whole text has
        // the shape, apart from a final line break.
        EXPECT_EQ(datePattern->firstMatch(text).match.has_value(), expected) << text;
    }
    for (const auto& [text, expected] : durations) {
        EXPECT_EQ(isISODuration(text), expected) << text;
        EXPECT_EQ(durationPattern->firstMatch(text).match.has_value(), expected) << text;
    }
}

// Covers the rules that belong to single types and run on top of the general field checks.
TEST(JSONLDValidator, TypeChecks) {
    // Left open after a comma. The lambda below adds the date members and the closing brace.
    const std::string event = "{" + ctx + "\"@type\":\"Event\",\"name\":\"E\",\"location\":{\"name\":\"V\"},";
    // Keeps warnings and hints whose path ends in "Date", so other properties missing from this
    // event don't have to be listed.
    auto eventIssues = [&](const std::string& dates) {
        std::vector<std::string> out;
        for (const JSONLDIssue& issue : issuesOf(event + dates + "}"))
            if (issue.path.ends_with("Date") && issue.severity != S::error) out.push_back(issue.id());
        return out;
    };
    // A start without a time is valid but draws a hint. The general warning about the missing
    // endDate comes before this type's own finding.
    EXPECT_EQ(eventIssues("\"startDate\":\"2026-12-01\""),
              (std::vector<std::string>{
                  "warning|$ (Event).endDate|Recommended property “endDate” is missing.",
                  "info|$ (Event).startDate|Add a time and time-zone offset for events."}));
    // Dates without a time are compared as well: 30 November lies before 1 December.
    EXPECT_EQ(eventIssues("\"startDate\":\"2026-12-01\",\"endDate\":\"2026-11-30\""),
              (std::vector<std::string>{"warning|$ (Event).endDate|endDate is before startDate.",
                                        "info|$ (Event).startDate|Add a time and time-zone offset for events."}));
    // Compared as instants, not as text: 18:30 at +02:00 is 16:30 UTC, which is before 17:00 UTC,
    // although "17:00" sorts before "18:30".
    EXPECT_TRUE(eventIssues("\"startDate\":\"2026-12-01T18:30:00+02:00\",\"endDate\":\"2026-12-01T17:00:00Z\"").empty());

    // Complete except for a rating or review, and without the closing brace, so that each use can
    // add one or leave it out.
    const std::string software = "{" + ctx +
                                 "\"@type\":\"WebApplication\",\"name\":\"S\",\"operatingSystem\":\"Linux\","
                                 "\"applicationCategory\":\"c\",\"offers\":{\"price\":0,\"priceCurrency\":\"USD\"}";
    EXPECT_EQ(ids(software + ",\"aggregateRating\":{\"ratingValue\":4,\"ratingCount\":2}}"), std::vector<std::string>{});
    // Type rules report after the field checks, so taking the last finding picks out the one meant
    // here. The Store check below does the same.
    EXPECT_EQ(ids(software + "}").back(),
              "warning|$ (WebApplication)|Add aggregateRating or review — Google requires one for app rich results.");
    EXPECT_EQ(ids("{" + ctx + "\"@type\":\"Store\",\"name\":\"S\",\"address\":\"1 Main St\"}").back(),
              "warning|$ (Store).address|Use a PostalAddress object, not a string.");

    // The missing mainEntity is reported once, by the FAQ rule, without a second finding from the
    // general check for required properties.
    EXPECT_EQ(ids("{" + ctx + "\"@type\":\"FAQPage\"}"),
              std::vector<std::string>{"error|$ (FAQPage).mainEntity|FAQPage needs at least one Question in mainEntity."});
    // A single Question object is accepted in place of an array.
    EXPECT_EQ(ids("{" + ctx +
                  "\"@type\":\"FAQPage\",\"mainEntity\":{\"@type\":\"Question\",\"name\":\"Q\",\"acceptedAnswer\":{"
                  "\"text\":\"A\"}}}"),
              std::vector<std::string>{});
    // Indexes are positions in the array. An entry that isn't an object gives one error and is
    // left there, but a wrong @type doesn't stop the checks on name and answer. The type is
    // compared with case, so "question" fails, while an array holding "Question" passes. An empty
    // answer array counts as a missing answer; an answer with blank text gets the deeper path
    // ending in .text.
    EXPECT_EQ(ids("{" + ctx +
                  "\"@type\":\"FAQPage\",\"mainEntity\":[1,{\"@type\":\"question\",\"acceptedAnswer\":[]},"
                  "{\"@type\":[\"Question\"],\"name\":\"Q\",\"acceptedAnswer\":{\"text\":\"\"}}]}"),
              (std::vector<std::string>{
                  "error|$ (FAQPage).mainEntity[0]|Each entry must be a Question object.",
                  "error|$ (FAQPage).mainEntity[1]|@type should be Question.",
                  "error|$ (FAQPage).mainEntity[1].name|Question text (name) is missing.",
                  "error|$ (FAQPage).mainEntity[1].acceptedAnswer|acceptedAnswer is missing.",
                  "error|$ (FAQPage).mainEntity[2].acceptedAnswer.text|Answer text is missing.",
              }));

    // Stops right before the value, so each use supplies the list and the closing brace.
    const std::string crumbs = "{" + ctx + "\"@type\":\"BreadcrumbList\",\"itemListElement\":";
    // Unlike mainEntity, a lone object is not taken as a list of one.
    EXPECT_EQ(ids(crumbs + "{\"position\":1}}"),
              std::vector<std::string>{
                  "error|$ (BreadcrumbList).itemListElement|BreadcrumbList needs itemListElement with ListItems."});
    // The single entry is also the last one, so its missing item is no error and the advice on
    // length stands alone.
    EXPECT_EQ(ids(crumbs + "[{\"position\":1,\"name\":\"A\"}]}"),
              std::vector<std::string>{
                  "warning|$ (BreadcrumbList).itemListElement|Breadcrumbs usually have at least two items."});
    // The name may come from inside item, as in the second entry. A null item still counts as
    // given, and the last entry needs none. That leaves the positions 1, 2, 4, where 3 was due.
    EXPECT_EQ(ids(crumbs +
                  "[{\"position\":1,\"name\":\"A\",\"item\":null},{\"position\":2,\"item\":{\"name\":\"B\"}},"
                  "{\"position\":4,\"name\":\"C\"}]}"),
              std::vector<std::string>{
                  "warning|$ (BreadcrumbList).itemListElement|Positions should run 1, 2, 3… without gaps."});
    // A position may be a string if it reads as an integer: "2" passes and "one" doesn't. The
    // middle entry isn't the last, so it also needs an item. Findings on entries come before the
    // one on the whole list.
    EXPECT_EQ(ids(crumbs + "[\"x\",{\"position\":\"one\"},{\"position\":\"2\",\"name\":\"B\"}]}"),
              (std::vector<std::string>{
                  "error|$ (BreadcrumbList).itemListElement[0]|Each entry must be a ListItem object.",
                  "error|$ (BreadcrumbList).itemListElement[1].position|position (integer) is missing.",
                  "error|$ (BreadcrumbList).itemListElement[1].name|name is missing.",
                  "error|$ (BreadcrumbList).itemListElement[1].item|item (URL) is required on every item but the last.",
                  "warning|$ (BreadcrumbList).itemListElement|Positions should run 1, 2, 3… without gaps.",
              }));

    // Everything but step is filled in, so the findings below come from the step rule.
    const std::string howTo = "{" + ctx + "\"@type\":\"HowTo\",\"name\":\"H\",\"description\":\"d\",\"totalTime\":"
                                          "\"PT1M\",\"image\":\"https://i.example\"";
    // A lone step object doesn't count as a list of steps either.
    EXPECT_EQ(ids(howTo + ",\"step\":{\"text\":\"one\"}}"),
              std::vector<std::string>{"error|$ (HowTo).step|HowTo needs at least one step."});
    // A plain string, an object with text, and one with itemListElement, even an empty one, pass
    // as steps, and the number is passed over. An object with just a name lacks its text, and its
    // index 1 is the position in the array.
    EXPECT_EQ(ids(howTo + ",\"step\":[\"s\",{\"name\":\"n\"},{\"itemListElement\":[]},3,{\"text\":\"t\"}]}"),
              std::vector<std::string>{"error|$ (HowTo).step[1].text|Step text is missing."});
}

TEST(JSONLDValidator, SchemaOrgNames) {
    // The name is compared whole once blanks and slashes are taken off both ends, in any mix, and
    // letter case is ignored.
    EXPECT_TRUE(isSchemaOrg("https://schema.org/"));
    EXPECT_TRUE(isSchemaOrg("HTTPS://Schema.org"));
    EXPECT_TRUE(isSchemaOrg("/ http://schema.org /"));
    // A path after the host makes it a different name, so the address of a single type is refused.
    EXPECT_FALSE(isSchemaOrg("https://schema.org/Product"));
    EXPECT_FALSE(isSchemaOrg("schema.org"));
    // A line break is not among the characters taken off the ends.
    EXPECT_FALSE(isSchemaOrg("https://schema.org\n"));
}
