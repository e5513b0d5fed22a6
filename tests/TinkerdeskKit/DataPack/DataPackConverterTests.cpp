/*
 * Tests the single entry point that takes a tool, a direction, the input and the settings and
 * hands them to the matching converter. The size of the input is checked before that choice
 * matters. Routing is shown by comparing with a direct call, or by a known output or the lack of
 * an error. The second half covers the titles and syntax languages of both sides, which depend on
 * the tool and direction and for some tools on the settings as well.
 */
#include "TinkerdeskKit/DataPack/DataPackConverter.h"

#include <gtest/gtest.h>

#include <string>

using namespace tinkerdesk;

TEST(DataPackConverter, SizeLimit) {
    const DataPackSettings& settings = DataPackSettings::standard();
    // Megabytes are decimal here: the limit is 20,000,000 bytes. Plain letters hold no table, so
    // the converter's own message is the sign that it was reached.
    std::string exact(20'000'000, 'x');
    // A converter runs (and finds no table) at exactly the limit...
    DataConversion r = DataPackConverter::convert(Tool::markdownTable, DataDirection::reverse, exact, settings);
    ASSERT_TRUE(r.error.has_value());
    EXPECT_EQ(r.error->message, MarkdownTableConverter::noTableMessage);
    // ...and one byte more is refused before any converter runs.
    exact += 'x';
    r = DataPackConverter::convert(Tool::markdownTable, DataDirection::reverse, exact, settings);
    // The size is shown in whole megabytes, so one byte over the limit still reads as 20 MB on
    // both sides of the message.
    EXPECT_EQ(r, DataConversion::failure(
                     SourceError::unplaced("Input is 20 MB \u2014 the limit for live conversion is 20 MB.")));
    // 25.3 million bytes are shown as 25 MB. The input is nothing but spaces, yet it is refused
    // for its size and not treated as blank.
    r = DataPackConverter::convert(Tool::jsonToon, DataDirection::forward, std::string(25'300'000, ' '), settings);
    EXPECT_EQ(r.error->message, "Input is 25 MB \u2014 the limit for live conversion is 20 MB.");
}

TEST(DataPackConverter, Dispatch) {
    const DataPackSettings settings;
    EXPECT_EQ(settings, DataPackSettings::standard());
    // A tool outside the pack gives a failed result that names the tool by its title, placed at
    // 1:1.
    EXPECT_EQ(DataPackConverter::convert(Tool::json, DataDirection::forward, "{}", settings).error,
              (SourceError{std::string(title(Tool::json)) + " is not a Data pack tool", 1, 1}));
    // Comparing whole results with a direct call ties down the routing without repeating the
    // converter's expected output here.
    EXPECT_EQ(DataPackConverter::convert(Tool::xmlJson, DataDirection::forward, "<a>1</a>", settings),
              XMLJSONConverter::convert("<a>1</a>", DataDirection::forward, settings.xml));
    EXPECT_EQ(DataPackConverter::convert(Tool::jsonToon, DataDirection::forward, R"({"a": 1})", settings).output, "a: 1");
    EXPECT_EQ(DataPackConverter::convert(Tool::htmlMarkdown, DataDirection::forward, "<b>x</b>", settings).output, "**x**\n");
    EXPECT_EQ(DataPackConverter::convert(Tool::markdownTable, DataDirection::forward, "a\n1", settings).summary,
              "1 row \u00B7 1 column");
    EXPECT_FALSE(DataPackConverter::convert(Tool::jsonQuery, DataDirection::reverse, "a=1", settings).error.has_value());
    EXPECT_EQ(DataPackConverter::convert(Tool::tomlJson, DataDirection::forward, "a = 1", settings),
              TOMLJSONConverter::convert("a = 1", DataDirection::forward, settings.toml));
    EXPECT_EQ(DataPackConverter::convert(Tool::plistJson, DataDirection::reverse, R"({"a": 1})", settings),
              PlistJSONConverter::convert(R"({"a": 1})", DataDirection::reverse, settings.plist));
    // The comparison above would also hold if both calls failed in the same way, so success is
    // checked separately.
    EXPECT_FALSE(DataPackConverter::convert(Tool::plistJson, DataDirection::reverse, R"({"a": 1})", settings).error);
    // For these tools the test asks just for a run without an error; their output is not compared
    // here.
    EXPECT_FALSE(DataPackConverter::convert(Tool::iniJson, DataDirection::forward, "a=1", settings).error.has_value());
    EXPECT_FALSE(DataPackConverter::convert(Tool::phpJson, DataDirection::forward, "['a' => 1]", settings).error.has_value());
    EXPECT_FALSE(
        DataPackConverter::convert(Tool::phpSerialize, DataDirection::forward, "a:1:{i:0;i:1;}", settings).error.has_value());

    // Equality of settings reaches into the nested options: a single column alignment is enough to
    // make them differ.
    DataPackSettings aligned;
    aligned.markdownTable.columnAlignments[0] = TableAlignment::left;
    EXPECT_NE(aligned, settings);
}

TEST(DataPackConverter, TitlesAndSides) {
    EXPECT_EQ(DataPackConverter::directionTitles(Tool::xmlJson), (DataPackDirectionTitles{"XML \u2192 JSON", "JSON \u2192 XML"}));
    EXPECT_EQ(DataPackConverter::directionTitles(Tool::phpSerialize), (DataPackDirectionTitles{"Unserialize", "Serialize"}));
    // A tool outside the pack gets neutral titles instead of an error.
    EXPECT_EQ(DataPackConverter::directionTitles(Tool::json), (DataPackDirectionTitles{"Forward", "Reverse"}));

    DataPackSettings s;
    // Reading names the three accepted formats together, while writing names the one chosen in the
    // settings: INI by default, .env after the change below.
    EXPECT_EQ(DataPackConverter::sides(Tool::iniJson, DataDirection::forward, s).inputTitle, "INI / .env / .properties");
    EXPECT_EQ(DataPackConverter::sides(Tool::iniJson, DataDirection::reverse, s).outputTitle, "INI");
    s.ini.format = INIFormat::env;
    EXPECT_EQ(DataPackConverter::sides(Tool::iniJson, DataDirection::reverse, s).outputTitle, ".env");
    // Reversing swaps the titles together with their languages, so input and output stay matched.
    EXPECT_EQ(DataPackConverter::sides(Tool::xmlJson, DataDirection::reverse, s),
              (DataPackSides{"JSON", "XML", SyntaxLanguage::json, SyntaxLanguage::xml}));
    // TOON is shown with the YAML highlighting, and so is TOML further down.
    EXPECT_EQ(DataPackConverter::sides(Tool::jsonToon, DataDirection::forward, s),
              (DataPackSides{"JSON", "TOON", SyntaxLanguage::json, SyntaxLanguage::yaml}));
    // The neutral pair is swapped in reverse as well, which is why the first title, that of the
    // input, reads "Output".
    EXPECT_EQ(DataPackConverter::sides(Tool::json, DataDirection::reverse, s),
              (DataPackSides{"Output", "Input", SyntaxLanguage::plain, SyntaxLanguage::plain}));
    // The source setting describes what a forward conversion reads, so it changes the input title
    // and language.
    s.markdownTable.source = MarkdownTableSource::json;
    EXPECT_EQ(DataPackConverter::sides(Tool::markdownTable, DataDirection::forward, s).inputLanguage, SyntaxLanguage::json);
    s.markdownTable.source = MarkdownTableSource::csv;
    EXPECT_EQ(DataPackConverter::sides(Tool::markdownTable, DataDirection::forward, s),
              (DataPackSides{"CSV", "Markdown", SyntaxLanguage::plain, SyntaxLanguage::markdown}));
    // The source is still CSV at this point, but the reverse direction writes JSON all the same.
    EXPECT_EQ(DataPackConverter::sides(Tool::markdownTable, DataDirection::reverse, s),
              (DataPackSides{"Markdown", "JSON", SyntaxLanguage::markdown, SyntaxLanguage::json}));
    EXPECT_EQ(DataPackConverter::sides(Tool::jsonQuery, DataDirection::reverse, s).inputTitle, "Query String");
    EXPECT_EQ(DataPackConverter::sides(Tool::tomlJson, DataDirection::forward, s),
              (DataPackSides{"TOML", "JSON", SyntaxLanguage::yaml, SyntaxLanguage::json}));
    EXPECT_EQ(DataPackConverter::sides(Tool::plistJson, DataDirection::reverse, s).outputTitle, "Plist");
    // The chosen output format shows in the title when a plist is written. The forward input below
    // stays "Plist", with the same settings.
    s.plist.output = PlistOutputFormat::binaryBase64;
    EXPECT_EQ(DataPackConverter::sides(Tool::plistJson, DataDirection::reverse, s),
              (DataPackSides{"JSON", "Binary Plist (Base64)", SyntaxLanguage::json, SyntaxLanguage::xml}));
    EXPECT_EQ(DataPackConverter::sides(Tool::plistJson, DataDirection::forward, s).inputTitle, "Plist");
}
