/*
 * Holds the specs and sample texts of four tool packs to written-out expectations. packs() is the
 * one table saying which tools a catalogue answers for and in what order; specOf and inputOf
 * search it, and the tests reach their tools mostly through them. The first tests compare the
 * catalogues with the registry, the categories, the titles and the search words. The later ones
 * take the samples apart with split, fields and records, or with the library's JSON parser and
 * regex engine. The constant table is the only shared state, so the tests can run in any order.
 */
#include "TinkerdeskKit/Catalog/CSVPackSamples.h"
#include "TinkerdeskKit/Catalog/TextPackSamples.h"
#include "TinkerdeskKit/Catalog/Tool.h"
#include "TinkerdeskKit/JSON/JSONParser.h"
#include "TinkerdeskKit/Platform/Regex.h"

#include <gtest/gtest.h>

#include "CatalogFixture.h"

#include <algorithm>
#include <functional>
#include <set>
#include <tuple>

// The text, data, JSON and CSV pack catalogues and their samples.

namespace tinkerdesk {
namespace {

using Catalogue = std::function<std::optional<ToolPackSpec>(Tool)>;

// The catalogue gives nullopt for a tool outside its pack, which is what lets specOf try one pack
// after another. The name only labels failures.
struct Pack {
    const char* name;
    Catalogue catalogue;
    std::vector<Tool> tools;  // catalogue order
};

// Built on the first call and constant from then on. Tests index it by position, 0 text, 1 data, 2
// JSON, 3 CSV, so a new pack belongs at the end. Within a pack the tools must follow the order of
// allTools(), because the first test compares the lists element by element.
const std::vector<Pack>& packs() {
    static const std::vector<Pack> all = {
        {"text",
         ToolPacks::textPackSpec,
         {Tool::wordCounter, Tool::findReplace, Tool::linePrefix, Tool::splitJoin, Tool::whitespace, Tool::lineFilter,
          Tool::wordFrequency, Tool::reverseText, Tool::shuffleLines, Tool::textBinary, Tool::slugify, Tool::stripChars,
          Tool::ciphers, Tool::morse, Tool::textWrap}},
        {"data",
         ToolPacks::dataSpec,
         {Tool::xmlJson, Tool::tomlJson, Tool::plistJson, Tool::iniJson, Tool::phpJson, Tool::phpSerialize,
          Tool::jsonToon, Tool::markdownTable, Tool::htmlMarkdown, Tool::jsonQuery}},
        {"json",
         ToolPacks::jsonPackSpec,
         {Tool::jsonFlatten, Tool::jsonMerge, Tool::jsonSchema, Tool::jsonSchemaValidate, Tool::jsonStringify,
          Tool::jsonMock, Tool::jsonLines, Tool::fakeData}},
        {"csv",
         ToolPacks::csvSpec,
         {Tool::csvColumns, Tool::csvDedupe, Tool::csvMerge, Tool::csvSplit, Tool::csvStats, Tool::csvToSQL,
          Tool::csvValidate, Tool::csvPivot, Tool::csvSortFilter}},
    };
    return all;
}

// Joins the lists in table order, 15 + 10 + 8 + 9 = 42 tools. The titles fixture has to name its
// tools in this same order.
std::vector<Tool> packTools() {
    std::vector<Tool> tools;
    for (const Pack& pack : packs()) tools.insert(tools.end(), pack.tools.begin(), pack.tools.end());
    return tools;
}

// The first catalogue that answers wins. When none does, the failure is recorded without stopping,
// and the calling test carries on with a default spec.
ToolPackSpec specOf(Tool tool) {
    for (const Pack& pack : packs())
        if (auto spec = pack.catalogue(tool)) return *spec;
    ADD_FAILURE() << rawValue(tool) << " has no spec";
    return {};
}

// The text is returned as a copy because the spec it comes from is local. An empty result can mean
// no sample or an empty one; SamplesFollowInputs tells the two apart.
std::string inputOf(Tool tool) {
    const ToolPackSpec spec = specOf(tool);
    return spec.sample ? spec.sample->input : std::string();
}

// Empty parts are kept, so the count is the number of separators plus one: "a,,b" split at ","
// gives "a", "" and "b", and a text ending in the separator gives an empty last part. The line
// counts in the tests rely on this. The separator must not be empty, since start would then never
// move on.
std::vector<std::string> split(std::string_view text, std::string_view separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find(separator, start)) != std::string_view::npos;
         start = end + separator.size())
        parts.emplace_back(text.substr(start, end - start));
    parts.emplace_back(text.substr(start));
    return parts;
}

// Counts matches that do not overlap, as the search resumes behind the whole needle: "aaa" holds
// "aa" once. The needle must not be empty, or the search would stay where it is for ever.
std::size_t occurrences(std::string_view text, std::string_view needle) {
    std::size_t count = 0;
    for (std::size_t at = text.find(needle); at != std::string_view::npos; at = text.find(needle, at + needle.size()))
        ++count;
    return count;
}

// Looks at ASCII letters only. The bytes of a multi-byte UTF-8 character are all 0x80 or above, so
// an accented capital goes unnoticed.
bool hasUpperCase(std::string_view text) {
    return std::ranges::any_of(text, [](char c) { return c >= 'A' && c <= 'Z'; });
}

// Takes a copy, so the caller's text keeps its case. Bytes outside A to Z stay as they are, which
// leaves UTF-8 sequences whole.
std::string lowerASCII(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// The pattern has to cover the text from end to end; a match of a part is not enough. A pattern
// that does not compile gives false as well, so under EXPECT_FALSE use only one that is known to
// compile.
bool matchesWhole(std::string_view pattern, std::string_view text) {
    const auto regex = Regex::compile(pattern);
    return regex && regex.value().wholeMatch(text).match.has_value();
}

// One CSV record of a sample: a field that starts with a quote runs to its
// closing quote ("" inside stands for one quote); any other field runs to the
// next comma, quotes and all. The samples hold no line breaks inside fields.
std::vector<std::string> fields(std::string_view line) {
    std::vector<std::string> result;
    std::size_t i = 0;
    // One round reads one field and, unless the line is used up, steps over the comma behind it.
    // An empty line still makes one round and gives a single empty field.
    while (true) {
        std::string field;
        if (i < line.size() && line[i] == '"') {
            // Takes "a""b",c as follows: the opening quote is skipped and a is copied; the next
            // quote has another behind it, so one quote is added and both are passed; b is copied;
            // the quote before the comma closes the field, giving a"b. Without a closing quote the
            // field runs to the end of the line.
            for (++i; i < line.size(); ++i) {
                if (line[i] != '"') {
                    field += line[i];
                } else if (i + 1 < line.size() && line[i + 1] == '"') {
                    field += '"';
                    ++i;
                } else {
                    // break leaves without the loop's own step, so the closing quote is passed
                    // here. Otherwise the loop below would add it to the field before reaching the
                    // comma.
                    ++i;
                    break;
                }
            }
        }
        while (i < line.size() && line[i] != ',') field += line[i++];
        result.push_back(field);
        // Tested before the comma is passed, so that a line ending in a comma keeps its last,
        // empty field. For "a," the first round stops at index 1 and steps to 2; the second adds
        // an empty field and returns two. The product sample's blank last cell is read this way.
        if (i >= line.size()) return result;
        ++i;
    }
}

// Lines are cut before quotes are looked at, so this suits only tables without line breaks inside
// fields. The header is record 0; data rows count from 1, as the tests index them.
std::vector<std::vector<std::string>> records(std::string_view csv) {
    std::vector<std::vector<std::string>> rows;
    for (const std::string& line : split(csv, "\n")) rows.push_back(fields(line));
    return rows;
}

// A parse error fails the test but does not stop it: the caller gets a default value and goes on.
// The failure prints the whole text, so the sample at fault can be seen.
JSONValue parsed(std::string_view json) {
    auto value = JSONParser::parse(json);
    if (!value) {
        ADD_FAILURE() << value.error().description() << " in\n" << json;
        return {};
    }
    return value.value();
}

// A missing key gives nullopt instead of following a null pointer, so the comparison with the
// expected text fails in the ordinary way.
std::optional<std::string_view> stringAt(const JSONValue& object, std::string_view key) {
    const JSONValue* member = object.find(key);
    return member ? member->stringValue() : std::nullopt;
}

// Hands over the number as text, so expectations are strings such as "-3" and no rounding to a
// double takes part in the comparison.
std::optional<std::string_view> numberAt(const JSONValue& object, std::string_view key) {
    const JSONValue* member = object.find(key);
    return member ? member->numberText() : std::nullopt;
}

// Puts every tool to each catalogue and collects those it answers for. Comparing whole lists
// catches a tool too many, one too few and one out of place alike.
TEST(PackCatalogA, EachCatalogueAnswersForExactlyItsToolsInOrder) {
    for (const Pack& pack : packs()) {
        std::vector<Tool> answered;
        for (Tool tool : allTools())
            if (pack.catalogue(tool)) answered.push_back(tool);
        EXPECT_EQ(answered, pack.tools) << pack.name;
    }
    // The sizes are fixed apart from the comparison above, which would still hold if a tool
    // vanished from a catalogue and from packs() together.
    EXPECT_EQ(packs()[0].tools.size(), 15u);
    EXPECT_EQ(packs()[1].tools.size(), 10u);
    EXPECT_EQ(packs()[2].tools.size(), 8u);
    EXPECT_EQ(packs()[3].tools.size(), 9u);
    // Core tools and the other packs' tools pass through to the next catalogue.
    for (Tool tool : {Tool::json, Tool::csv, Tool::jsonPatch, Tool::cssGradient, Tool::licenseGen})
        for (const Pack& pack : packs()) EXPECT_FALSE(pack.catalogue(tool).has_value()) << rawValue(tool);
}

// What the registry hands out through packSpec and sample must equal what the catalogues return
// directly. The second specOf call shows that a spec does not vary from call to call, as one
// holding random or time-based text would.
TEST(PackCatalogA, TheRegistryServesTheseSpecs) {
    for (Tool tool : packTools()) {
        const ToolPackSpec spec = specOf(tool);
        // Has to be an ASSERT, since the next line follows the pointer.
        ASSERT_NE(packSpec(tool), nullptr) << rawValue(tool);
        EXPECT_EQ(*packSpec(tool), spec) << rawValue(tool);
        EXPECT_EQ(sample(tool), spec.sample) << rawValue(tool);
        EXPECT_EQ(specOf(tool), spec) << "a second call gives the same spec for " << rawValue(tool);
    }
}

TEST(PackCatalogA, BaseCategories) {
    const std::pair<ToolCategory, std::vector<Tool>> cases[] = {
        {ToolCategory::text, packs()[0].tools},
        {ToolCategory::convert, packs()[1].tools},
        {ToolCategory::data,
         {Tool::jsonFlatten, Tool::jsonMerge, Tool::jsonSchema, Tool::jsonSchemaValidate, Tool::jsonStringify,
          Tool::jsonLines}},
        {ToolCategory::generate, {Tool::jsonMock, Tool::fakeData}},
        // The catalogue's overrides, not the pack, put these under CSV.
        {ToolCategory::data, packs()[3].tools},
    };
    // Three rows take their tools from packs(), while the JSON pack is written out in two, six
    // under data and two under generate. The sum, 15 + 10 + 6 + 2 + 9 = 42, falls short when a
    // tool joins the JSON pack but neither of those lists.
    std::size_t covered = 0;
    for (const auto& [category, tools] : cases) {
        for (Tool tool : tools) EXPECT_EQ(specOf(tool).category, category) << rawValue(tool);
        covered += tools.size();
    }
    EXPECT_EQ(covered, packTools().size());
}

TEST(PackCatalogA, TitlesSubtitlesAndSymbols) {
    // The texts are compared inside checkTitleRows. It leaves out rows with a wrong field count or
    // an unknown identifier, so the comparison below also fails for a skipped or missing row.
    const std::vector<Tool> named = fixtures::checkTitleRows("pack-a-titles.txt", specOf);
    EXPECT_EQ(named, packTools());
}

TEST(PackCatalogA, SearchWordsAreLowerCaseAndDistinct) {
    for (Tool tool : packTools()) {
        const ToolPackSpec spec = specOf(tool);
        EXPECT_GE(spec.keywords.size(), 3u) << rawValue(tool);
        EXPECT_GE(spec.phrases.size(), 4u) << rawValue(tool);
        for (const auto* list : {&spec.keywords, &spec.phrases}) {
            // A set drops repeats, so a smaller size betrays a duplicate. The two lists are
            // checked separately, since a word may stand in both, as rot13 does for the ciphers.
            EXPECT_EQ(std::set<std::string>(list->begin(), list->end()).size(), list->size()) << rawValue(tool);
            for (const std::string& word : *list) {
                EXPECT_FALSE(word.empty()) << rawValue(tool);
                EXPECT_FALSE(hasUpperCase(word)) << rawValue(tool) << ": " << word;
            }
        }
        // The phrases are what intent search indexes, in the same order.
        const auto intents = intentPhrases(tool);
        EXPECT_EQ(std::vector<std::string>(intents.begin(), intents.end()), spec.phrases) << rawValue(tool);
    }
}

// Writes out the lists of some tools word for word; the test above holds the others to general
// rules only. Changing, adding or moving a word of a tool named here means changing it here too.
TEST(PackCatalogA, KeywordsAndPhrasesKeepTheirOrder) {
    using Words = std::vector<std::string>;
    const std::tuple<Tool, Words, Words> cases[] = {
        {Tool::wordCounter,
         {"words", "wordcount", "sentences", "paragraphs", "reading", "density"},
         {"word count", "count words", "how many words", "reading time", "speaking time", "keyword density",
          "words in essay"}},
        {Tool::whitespace,
         {"whitespace", "spaces", "tabs", "trailing", "nbsp", "tidy"},
         {"remove extra spaces", "trim whitespace", "tabs to spaces", "remove trailing spaces", "straighten quotes",
          "remove blank lines", "remove zero width spaces"}},
        {Tool::ciphers,
         {"rot13", "rot47", "caesar", "cipher", "vigenere", "atbash"},
         {"rot13", "caesar cipher", "decode rot13", "vigenere cipher", "shift letters", "spoiler text"}},
        {Tool::iniJson,
         {"ini", "dotenv", ".env", "java properties"},
         {"ini to json", "env to json", "dotenv file", "environment variables to json", "properties to json"}},
        {Tool::jsonQuery,
         {"query string", "form data", "urlencoded", "search params"},
         {"json to query string", "query string to json", "form body to json", "build url parameters",
          "x-www-form-urlencoded"}},
        {Tool::tomlJson,
         {"toml", "cargo", "pyproject"},
         {"toml to json", "json to toml", "cargo.toml", "pyproject.toml", "read toml config"}},
        {Tool::jsonSchema,
         {"schema", "infer", "draft", "2020-12", "generate schema"},
         {"json to json schema", "generate json schema", "infer schema from json", "create schema from sample",
          "schema from example"}},
        {Tool::fakeData,
         {"fake", "faker", "testdata", "seeder", "sql insert"},
         {"generate fake users", "fake data generator", "random test data", "seed database rows", "dummy users csv",
          "sample orders sql"}},
        {Tool::csvValidate,
         {"lint", "validate csv", "malformed", "quotes", "ragged"},
         {"check a csv file for errors", "why won't my csv import", "find rows with the wrong number of columns",
          "unclosed quote in csv"}},
        {Tool::csvStats,
         {"statistics", "summary", "profile", "mean", "median", "stdev"},
         {"summarize csv columns", "average of a csv column", "profile a dataset", "count blanks and distinct values"}},
    };
    for (const auto& [tool, keywords, phrases] : cases) {
        const ToolPackSpec spec = specOf(tool);
        EXPECT_EQ(spec.keywords, keywords) << rawValue(tool);
        EXPECT_EQ(spec.phrases, phrases) << rawValue(tool);
    }
}

TEST(PackCatalogA, SamplesFollowInputs) {
    // The tools that work on two texts: rules for find and replace, an overlay to merge, a schema
    // to validate against, a table to join. The comparison below runs both ways, so a second text
    // on a tool outside this set fails as well.
    const std::set<Tool> withSecondary = {Tool::findReplace, Tool::jsonMerge, Tool::jsonSchemaValidate, Tool::csvMerge};
    for (Tool tool : packTools()) {
        const ToolPackSpec spec = specOf(tool);
        // The one tool here without input. It must leave the loop body early, because the ASSERT
        // on its absent sample would end the test before the remaining tools were seen.
        if (tool == Tool::fakeData) {
            EXPECT_FALSE(spec.hasInput);
            EXPECT_FALSE(spec.sample.has_value());
            continue;
        }
        EXPECT_TRUE(spec.hasInput) << rawValue(tool);
        ASSERT_TRUE(spec.sample.has_value()) << rawValue(tool);
        EXPECT_FALSE(spec.sample->input.empty()) << rawValue(tool);
        EXPECT_FALSE(spec.sample->encoded) << rawValue(tool);
        EXPECT_EQ(spec.sample->secondary.has_value(), withSecondary.contains(tool)) << rawValue(tool);
        if (spec.sample->secondary) {
            EXPECT_FALSE(spec.sample->secondary->empty()) << rawValue(tool);
        }
    }
}

// The samples must equal what the shared functions return. That is why the tests below may examine
// TextPackSamples directly and still speak for what these tools offer.
TEST(PackCatalogA, TextSamplesComeFromTheSharedTexts) {
    const std::pair<Tool, std::string_view> cases[] = {
        {Tool::wordCounter, TextPackSamples::essay()},
        {Tool::wordFrequency, TextPackSamples::essay()},
        {Tool::findReplace, TextPackSamples::findReplaceInput()},
        {Tool::whitespace, TextPackSamples::messyWhitespace()},
        {Tool::lineFilter, TextPackSamples::logLines()},
        {Tool::stripChars, TextPackSamples::stripSample()},
        {Tool::textWrap, TextPackSamples::wrapSample()},
    };
    for (const auto& [tool, text] : cases) EXPECT_EQ(inputOf(tool), text) << rawValue(tool);
    EXPECT_EQ(specOf(Tool::findReplace).sample->secondary, TextPackSamples::findReplaceRules());
}

TEST(PackCatalogA, EssayHasTwoParagraphsOfSixSentences) {
    const std::string_view essay = TextPackSamples::essay();
    EXPECT_EQ(split(essay, "\n\n").size(), 2u);
    // Both line feeds belong to the one paragraph break, so neither paragraph is broken into
    // lines.
    EXPECT_EQ(occurrences(essay, "\n"), 2u);
    // The sentence ends add up to six: three full stops before a space, one before the line feed,
    // one question mark and one exclamation mark. An abbreviation with a full stop and a space
    // would upset the count.
    EXPECT_EQ(occurrences(essay, ". "), 3u);  // the fourth full stop ends the first paragraph
    EXPECT_EQ(occurrences(essay, ".\n"), 1u);
    EXPECT_EQ(occurrences(essay, "?"), 1u);
    EXPECT_EQ(occurrences(essay, "!"), 1u);
    EXPECT_TRUE(essay.ends_with("!"));
    EXPECT_EQ(occurrences(essay, "\u2014"), 1u);
    EXPECT_GE(occurrences(essay, "Marta"), 3u);
    // The limits are in bytes, and the dash counted above takes three of them.
    EXPECT_GE(essay.size(), 250u);
    EXPECT_LE(essay.size(), 350u);
}

TEST(PackCatalogA, FindReplaceRulesChangeTheSampleInput) {
    const std::string_view input = TextPackSamples::findReplaceInput();
    // One rule a line, with what to find and what to put in its place on either side of an arrow.
    // The arrow is split off together with the spaces around it, so neither part carries stray
    // blanks.
    const std::vector<std::string> rules = split(TextPackSamples::findReplaceRules(), "\n");
    ASSERT_EQ(rules.size(), 4u);
    ASSERT_EQ(split(input, "\n").size(), 3u);
    // Three plain rules, each finding a word of the input; one word also sits in a compound.
    for (std::size_t i = 0; i < 3; ++i) {
        const std::vector<std::string> parts = split(rules[i], " \u2192 ");
        ASSERT_EQ(parts.size(), 2u) << rules[i];
        EXPECT_NE(input.find(parts[0]), std::string_view::npos) << parts[0];
        // A leading slash marks a rule as a regex, which these three must not be.
        EXPECT_NE(parts[0].front(), '/') << rules[i];
    }
    EXPECT_NE(input.find("grey-green"), std::string_view::npos);

    // The regex rule keeps each mailbox and moves it to another reserved domain.
    const std::vector<std::string> regexRule = split(rules[3], " \u2192 ");
    ASSERT_EQ(regexRule.size(), 2u);
    const std::string& find = regexRule[0];
    ASSERT_TRUE(find.size() > 2 && find.front() == '/' && find.back() == '/') << find;
    // Takes off the two slashes: for "/ab/", four bytes long, substr(1, 2) leaves "ab". The size
    // check above makes sure that something stands between them.
    const auto regex = Regex::compile(find.substr(1, find.size() - 2), RegexOptions{.caseInsensitive = true});
    ASSERT_TRUE(regex.has_value());
    // The one group is what can carry a mailbox into the replacement: both addresses in the third
    // input line change their domain, yet anna and ben stay.
    EXPECT_EQ(regex.value().groupCount(), 1u);
    const RegexReplaceResult replaced = regex.value().replace(split(input, "\n")[2], regexRule[1]);
    EXPECT_EQ(replaced.replacements, 2u);
    EXPECT_EQ(replaced.text, "Contact: anna@example.net, ben@example.net");
}

TEST(PackCatalogA, MessyWhitespaceHoldsEveryKindOfMess) {
    const std::string_view text = TextPackSamples::messyWhitespace();
    // Two blank lines in a row, a line indented with tabs, a zero-width space, curly quotes, a
    // long dash, an ellipsis with two spaces after it and a run of three spaces. The size limits
    // further down count bytes, and each of the non-ASCII characters takes three.
    const char* parts[] = {"\n\n\n", "\n\t\t", "\u200B", "\u201C", "\u201D", "\u2014", "\u2026  ", "   "};
    for (const char* part : parts) EXPECT_NE(text.find(part), std::string_view::npos) << part;
    EXPECT_TRUE(text.starts_with(" "));
    EXPECT_TRUE(text.ends_with("\n\n"));
    EXPECT_NE(text.find(" \n"), std::string_view::npos);  // trailing spaces on a line
    EXPECT_GE(text.size(), 120u);
    EXPECT_LE(text.size(), 180u);
}

TEST(PackCatalogA, LogLinesLineUpTheirLevels) {
    const std::vector<std::string> lines = split(TextPackSamples::logLines(), "\n");
    ASSERT_EQ(lines.size(), 6u);
    std::set<std::string> levels;
    for (const std::string& line : lines) {
        EXPECT_TRUE(matchesWhole(R"(\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2} (INFO |DEBUG|ERROR|WARN ) \S.*)", line))
            << line;
        // The date takes 10 characters, a space 1, the time 8 and another space 1, so the level
        // starts at index 20. It is five wide with its padding, which is why the set holds "INFO "
        // and "WARN " with a space. The check above does not stop the test, and substr throws on a
        // line shorter than 20.
        levels.insert(line.substr(20, 5));
    }
    EXPECT_EQ(levels, (std::set<std::string>{"INFO ", "DEBUG", "ERROR", "WARN "}));
    // The spaces on both sides keep the word from being counted inside a longer one. INFO and WARN
    // could not be counted like this without their padding in mind.
    EXPECT_EQ(occurrences(TextPackSamples::logLines(), " ERROR "), 2u);
}

TEST(PackCatalogA, WrapSampleIsWiderThanAnyColumn) {
    // A long paragraph, an empty line, then two list items. The first item is long enough to need
    // wrapping, the second short enough to stay on one line, so list items are shown in both
    // states.
    const std::vector<std::string> lines = split(TextPackSamples::wrapSample(), "\n");
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_GT(lines[0].size(), 160u);
    EXPECT_TRUE(lines[1].empty());
    EXPECT_TRUE(lines[2].starts_with("- "));
    EXPECT_GT(lines[2].size(), 80u);  // wraps at the default column 72
    EXPECT_TRUE(lines[3].starts_with("- "));
    EXPECT_LT(lines[3].size(), 40u);
}

TEST(PackCatalogA, ShortTextSamples) {
    EXPECT_EQ(split(inputOf(Tool::linePrefix), "\n").size(), 4u);
    EXPECT_NE(split(inputOf(Tool::linePrefix), "\n").back().find(' '), std::string::npos);
    // Seven parts mean six separators, each a comma with a space; a comma without the space would
    // not split.
    EXPECT_EQ(split(inputOf(Tool::splitJoin), ", ").size(), 7u);
    EXPECT_EQ(split(inputOf(Tool::shuffleLines), "\n").size(), 8u);
    EXPECT_EQ(split(inputOf(Tool::reverseText), "\n").size(), 2u);
    EXPECT_EQ(split(inputOf(Tool::slugify), "\n").size(), 2u);
    // A two-letter greeting, a space and a four-byte emoji.
    EXPECT_EQ(inputOf(Tool::textBinary).size(), 7u);
    EXPECT_TRUE(inputOf(Tool::textBinary).starts_with("Hi "));
    EXPECT_TRUE(inputOf(Tool::morse).starts_with("SOS "));
    EXPECT_TRUE(matchesWhole(R"(SOS \S+ \S+ \d{4})", inputOf(Tool::morse)));
    // A question, one space and an exclamation. The class shuts out line feeds, so the sample has
    // to be a single line.
    EXPECT_TRUE(matchesWhole(R"([^\n]+\? [^\n]+!)", inputOf(Tool::ciphers)));
}

TEST(PackCatalogA, SerializedPHPLengthsCountUTF8Bytes) {
    const std::string serialized = inputOf(Tool::phpSerialize);
    ASSERT_TRUE(serialized.starts_with("a:5:{"));
    // Without a byte above 0x7F, lengths in bytes and in characters would be the same and the test
    // could not tell them apart. The cast is needed because char may be signed, and such bytes
    // would then be negative.
    EXPECT_TRUE(std::ranges::any_of(serialized, [](char c) { return static_cast<unsigned char>(c) >= 0x80; }));
    const auto lengths = Regex::compile(R"(s:(\d+):")");
    ASSERT_TRUE(lengths.has_value());
    const RegexAllResult found = lengths.value().allMatches(serialized);
    ASSERT_EQ(found.matches.size(), 9u);  // five keys, two string values and two list items
    for (const RegexMatch& match : found.matches) {
        const std::size_t declared = std::stoul(std::string(match.text(serialized, 1)));
        // The pattern ends with the opening quote, so the match ends where the content begins. For
        // s:3:"abc"; the declared 3 leads from the a to the closing quote and semicolon. An
        // accented letter of two bytes counted as one would make this land one byte early.
        const std::size_t start = match.range().byteEnd;
        // Leaves room for the content and the two closing bytes, so the substr calls below stay
        // inside the text.
        ASSERT_LE(start + declared + 2, serialized.size());
        EXPECT_EQ(serialized.substr(start + declared, 2), "\";")
            << "declared " << declared << " at " << serialized.substr(start, declared + 2);
    }
}

// Looks for typical pieces of each format and parses nothing, so it shows that a feature is in the
// sample, not that the sample is well formed.
TEST(PackCatalogA, DataSamplesHaveTheirFormatsMarks) {
    const std::pair<Tool, std::vector<std::string_view>> cases[] = {
        {Tool::xmlJson, {"<?xml version=\"1.0\"", "xmlns:media=", "<![CDATA[Fish & Chips <Deluxe> Edition]]>",
                         "<media:cover href=", "/>", "currency=\"USD\""}},
        {Tool::tomlJson, {"# ", "[package]", "{ version = ", "[profile.release]", "[[bin]]", "1_250_000",
                          "2026-05-01T09:30:00+02:00"}},
        {Tool::plistJson, {"<!DOCTYPE plist PUBLIC", "<false/>", "<integer>", "<date>", "<data>", "\u00A9"}},
        {Tool::iniJson, {"; ", "[server]", "[database]", " ; ", "url = \"", "replicas[] = "}},
        {Tool::phpJson, {"<?php\n\nreturn [", "array(", "\"db.local\"", "null, //"}},
        {Tool::htmlMarkdown, {"<h1>", "<strong>", "<em>", "title=\"", "<ul>\n        <li>", "<code>",
                              "<pre><code class=\"language-", "<blockquote>", "align=\"right\"", "<script>"}},
    };
    for (const auto& [tool, marks] : cases)
        for (std::string_view mark : marks) EXPECT_NE(inputOf(tool).find(mark), std::string::npos) << mark;
    // In TOML a repeated double-bracket header adds another element to an array of tables, so two
    // of them make a real list. The INI sample repeats its bracketed key for the same effect.
    EXPECT_EQ(occurrences(inputOf(Tool::tomlJson), "[[bin]]"), 2u);
    EXPECT_EQ(occurrences(inputOf(Tool::iniJson), "[]"), 2u);

    // The markdown table sample: four columns, three rows, the last row's
    // first cell quoted for its comma and vertical bar.
    const auto table = records(inputOf(Tool::markdownTable));
    ASSERT_EQ(table.size(), 4u);
    // Depends on fields honouring quotes: if the comma in "Plugins, beta | preview" split the
    // cell, the last row would have five.
    for (const auto& row : table) EXPECT_EQ(row.size(), 4u);
    EXPECT_EQ(table[3][0], "Plugins, beta | preview");
}

TEST(PackCatalogA, JSONSamplesParse) {
    for (Tool tool : {Tool::jsonToon, Tool::jsonQuery, Tool::jsonFlatten, Tool::jsonMerge, Tool::jsonSchema,
                      Tool::jsonSchemaValidate, Tool::jsonStringify, Tool::jsonMock}) {
        // Copied, because the spec it belongs to is a temporary that is gone at the end of this
        // statement.
        const ToolSample sample = *specOf(tool).sample;
        EXPECT_TRUE(JSONParser::parse(sample.input).has_value()) << rawValue(tool);
        if (sample.secondary) {
            EXPECT_TRUE(JSONParser::parse(*sample.secondary).has_value()) << rawValue(tool);
        }
    }
    // Several JSON values on lines of their own are not one JSON document, so this sample is
    // parsed line by line instead of joining the loop above.
    const std::vector<std::string> lines = split(inputOf(Tool::jsonLines), "\n");
    ASSERT_EQ(lines.size(), 3u);
    for (const std::string& line : lines) EXPECT_TRUE(parsed(line).isObject()) << line;
    // One-line samples.
    for (Tool tool : {Tool::jsonFlatten, Tool::jsonStringify})
        EXPECT_EQ(inputOf(tool).find('\n'), std::string::npos) << rawValue(tool);
}

TEST(PackCatalogA, JSONSampleValues) {
    const JSONValue flat = parsed(inputOf(Tool::jsonFlatten));
    ASSERT_NE(flat.find("user"), nullptr);
    EXPECT_EQ(stringAt(*flat.find("user")->find("address"), "zip"), "00000");
    // An empty container has no leaf to name a path for, an edge case of flattening that the
    // sample keeps in view.
    EXPECT_EQ(flat.find("meta")->childCount(), 0u);

    // port and database.host are on both sides with different values, so a merge has to choose at
    // the top level and inside a nested object. pool and ssl show that each side's database also
    // has members of its own to look at.
    const ToolSample merge = *specOf(Tool::jsonMerge).sample;
    const JSONValue base = parsed(merge.input);
    const JSONValue overlay = parsed(*merge.secondary);
    EXPECT_EQ(numberAt(base, "port"), "8080");
    EXPECT_EQ(numberAt(overlay, "port"), "443");
    EXPECT_EQ(numberAt(*base.find("database"), "pool"), "5");
    EXPECT_EQ(overlay.find("database")->find("ssl")->boolValue(), true);
    EXPECT_NE(stringAt(*base.find("database"), "host"), stringAt(*overlay.find("database"), "host"));

    const JSONValue accounts = parsed(inputOf(Tool::jsonSchema));
    ASSERT_EQ(accounts.elements().size(), 2u);
    for (const JSONValue& record : accounts.elements()) {
        const auto id = stringAt(record, "id");
        ASSERT_TRUE(id.has_value());
        // The form of a version 4 UUID: the third group starts with the version digit 4 and the
        // fourth with 8, 9, a or b, the variant digit.
        EXPECT_TRUE(matchesWhole("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}", *id)) << *id;
    }
    // The null makes age differ in type between records, which a schema drawn from both has to
    // allow for.
    EXPECT_TRUE(accounts.elements()[1].find("age")->isNull());
    EXPECT_EQ(split(inputOf(Tool::jsonSchema), "\n").size(), 4u);  // one record per line

    // No validation runs here. The lines below fix what is odd about the instance, a missing name,
    // an age of -3 and an email without a dot, and that the schema sets additionalProperties to
    // false, which in JSON Schema refuses members it does not describe.
    const ToolSample validate = *specOf(Tool::jsonSchemaValidate).sample;
    const JSONValue instance = parsed(validate.input);
    const JSONValue schema = parsed(*validate.secondary);
    EXPECT_EQ(instance.find("name"), nullptr);
    EXPECT_EQ(numberAt(instance, "age"), "-3");
    EXPECT_EQ(stringAt(instance, "email")->find('.'), std::string_view::npos);
    EXPECT_EQ(stringAt(schema, "$schema"), "https://json-schema.org/draft/2020-12/schema");
    EXPECT_EQ(schema.find("additionalProperties")->boolValue(), false);
    EXPECT_EQ(stringAt(parsed(inputOf(Tool::jsonMock)), "$schema"), "https://json-schema.org/draft/2020-12/schema");

    // Double quotes inside a name and a line feed inside a note are characters that must be
    // escaped in a JSON string. Parsing has undone the escapes, so the plain characters are
    // compared; the sample itself stays on one line.
    const JSONValue event = parsed(inputOf(Tool::jsonStringify));
    EXPECT_EQ(stringAt(*event.find("user"), "name"), "Widget \"Pro\"");
    EXPECT_EQ(stringAt(event, "note"), "line 1\nline 2");

    const std::string lines = inputOf(Tool::jsonLines);
    const JSONValue last = parsed(split(lines, "\n")[2]);
    EXPECT_EQ(stringAt(last, "level"), "error");
    EXPECT_EQ(stringAt(last, "service"), "billing");
}

TEST(PackCatalogA, CSVSamplesAreTheirTables) {
    // The last number counts records without the header, so 5 stands for six lines. Several tools
    // share the sales table, and a change to it reaches all of their rows here.
    const std::tuple<Tool, std::string_view, const char*, std::size_t> cases[] = {
        {Tool::csvColumns, CSVPackSamples::people(), "id,first_name,last_name,email,team,signup_date", 5},
        {Tool::csvDedupe, CSVPackSamples::contacts(), "name,email,city", 6},
        {Tool::csvMerge, CSVPackSamples::orders(), "order_id,customer_id,amount,date", 5},
        {Tool::csvSplit, CSVPackSamples::sales(), "region,product,quarter,units,revenue", 10},
        {Tool::csvStats, CSVPackSamples::sales(), "region,product,quarter,units,revenue", 10},
        {Tool::csvToSQL, CSVPackSamples::products(), "sku,name,price,in_stock,released", 4},
        {Tool::csvValidate, CSVPackSamples::broken(), "id,name,email,age,age", 5},
        {Tool::csvPivot, CSVPackSamples::sales(), "region,product,quarter,units,revenue", 10},
        {Tool::csvSortFilter, CSVPackSamples::sales(), "region,product,quarter,units,revenue", 10},
    };
    for (const auto& [tool, text, header, rows] : cases) {
        EXPECT_EQ(inputOf(tool), text) << rawValue(tool);
        const std::vector<std::string> lines = split(text, "\n");
        EXPECT_EQ(lines.front(), header) << rawValue(tool);
        EXPECT_EQ(lines.size(), rows + 1) << rawValue(tool);
        EXPECT_FALSE(lines.back().empty()) << "no line feed after the last record of " << rawValue(tool);
    }
    // Both tables of the merge sample have a customer_id column, which gives the join its key.
    EXPECT_EQ(specOf(Tool::csvMerge).sample->secondary, CSVPackSamples::customers());
    EXPECT_EQ(split(CSVPackSamples::customers(), "\n").front(), "customer_id,name,city");
}

TEST(PackCatalogA, CSVSampleRowsShowTheirFeatures) {
    const auto people = records(CSVPackSamples::people());
    for (std::size_t i = 1; i < people.size(); ++i) {
        // The identifiers run along with the row index, from 1 upwards, so a row added in the
        // middle has to shift those after it.
        EXPECT_EQ(people[i][0], std::to_string(i));
        EXPECT_TRUE(matchesWhole(R"(\d{4}-\d{2}-\d{2})", people[i][5])) << people[i][5];
    }

    // Row 3 is row 1 once case is ignored and whitespace trimmed; row 5 is row 2 exactly.
    const auto contacts = records(CSVPackSamples::contacts());
    EXPECT_NE(contacts[3], contacts[1]);
    EXPECT_EQ(lowerASCII(contacts[3][0]), lowerASCII(contacts[1][0]));
    EXPECT_TRUE(contacts[3][1].ends_with(" "));
    // Drops exactly one byte, the trailing space just checked. The next line shows that the
    // address still differs in case, so neither trimming nor ignoring case alone makes rows 1 and
    // 3 equal.
    EXPECT_EQ(lowerASCII(contacts[3][1].substr(0, contacts[3][1].size() - 1)), lowerASCII(contacts[1][1]));
    EXPECT_NE(contacts[3][1].substr(0, contacts[3][1].size() - 1), contacts[1][1]);
    EXPECT_EQ(contacts[3][2], contacts[1][2]);
    EXPECT_EQ(contacts[5], contacts[2]);
    // Six records, five of them distinct as written: row 5 falls together with row 2, while row 3
    // still counts by itself.
    EXPECT_EQ(std::set<std::vector<std::string>>(contacts.begin() + 1, contacts.end()).size(), 5u);

    // C01 orders twice, C04 has no customer and C05 no order.
    const auto orders = records(CSVPackSamples::orders());
    const auto customers = records(CSVPackSamples::customers());
    std::vector<std::string> ordering;
    for (std::size_t i = 1; i < orders.size(); ++i) {
        // Order numbers start at 1001 for row 1 and rise by one.
        EXPECT_EQ(orders[i][0], std::to_string(1000 + i));
        EXPECT_TRUE(matchesWhole(R"(\d+\.\d{2})", orders[i][2])) << orders[i][2];
        ordering.push_back(orders[i][1]);
    }
    std::vector<std::string> known;
    for (std::size_t i = 1; i < customers.size(); ++i) known.push_back(customers[i][0]);
    EXPECT_EQ(known, (std::vector<std::string>{"C01", "C02", "C03", "C05"}));
    // An order without a customer and a customer without an order make the kinds of join differ:
    // an inner join drops both, a left join from the orders keeps C04, and a full join keeps C05
    // as well.
    EXPECT_EQ(std::ranges::count(ordering, "C01"), 2);
    EXPECT_EQ(std::ranges::count(ordering, "C04"), 1);
    EXPECT_EQ(std::ranges::count(ordering, "C05"), 0);

    // Only the East Q3 row is blank in units and revenue.
    const auto sales = records(CSVPackSamples::sales());
    std::set<std::string> regions, products, quarters;
    for (std::size_t i = 1; i < sales.size(); ++i) {
        const auto& row = sales[i];
        // Stops the test before the cells up to index 4 are read from a row that is too short.
        ASSERT_EQ(row.size(), 5u);
        regions.insert(row[0]);
        products.insert(row[1]);
        quarters.insert(row[2]);
        // The blanks give the statistics and pivot tools missing numbers to deal with. The
        // remaining rows need whole units and a revenue with two decimals, such as 12 and 340.50.
        if (row[0] == "East" && row[2] == "Q3") {
            EXPECT_EQ(row[3], "");
            EXPECT_EQ(row[4], "");
        } else {
            EXPECT_TRUE(matchesWhole(R"(\d+)", row[3])) << row[3];
            EXPECT_TRUE(matchesWhole(R"(\d+\.\d{2})", row[4])) << row[4];
        }
    }
    EXPECT_EQ(regions, (std::set<std::string>{"North", "South", "East", "West"}));
    EXPECT_EQ(products.size(), 3u);
    EXPECT_EQ(quarters, (std::set<std::string>{"Q1", "Q2", "Q3"}));

    const auto goods = records(CSVPackSamples::products());
    // In the table text the inch mark is a doubled quote within a quoted cell; fields has turned
    // it back into one.
    EXPECT_EQ(goods[2][1], "Monitor Stand 27\" Wide");
    // An apostrophe ends a string literal in SQL unless it is doubled, so this name puts the
    // quoting of the CSV to SQL tool to use.
    EXPECT_NE(goods[3][1].find('\''), std::string::npos);
    EXPECT_EQ(goods[4][4], "");
    for (std::size_t i = 1; i < goods.size(); ++i) {
        EXPECT_TRUE(matchesWhole(R"([A-Z]-\d{3})", goods[i][0])) << goods[i][0];
        EXPECT_TRUE(goods[i][3] == "true" || goods[i][3] == "false") << goods[i][3];
    }

    // A word for an age, a short row and a stray quote; the clean rows agree on both ages.
    const auto broken = records(CSVPackSamples::broken());
    std::vector<std::size_t> widths;
    for (const auto& row : broken) widths.push_back(row.size());
    // The first width is the header's, so the short row is row 3. Row 4 still has five fields
    // because fields takes a quote in the middle of a cell as an ordinary character.
    EXPECT_EQ(widths, (std::vector<std::size_t>{5, 5, 5, 4, 5, 5}));
    EXPECT_FALSE(matchesWhole(R"(\d+)", broken[2][3]));
    EXPECT_NE(broken[4][1].find('"'), std::string::npos);
    // At the front the quote would open a quoted field and take in the commas behind it, so the
    // row would no longer show a stray quote.
    EXPECT_NE(broken[4][1].front(), '"');
    for (std::size_t row : {1u, 5u}) EXPECT_EQ(broken[row][3], broken[row][4]);
}

}  // namespace
}  // namespace tinkerdesk
