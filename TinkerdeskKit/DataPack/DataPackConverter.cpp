/*
 * Sends one conversion to the converter that belongs to a tool and supplies the button titles,
 * pane titles and highlighting languages shown around it. The three public functions each switch
 * over the tool, so a tool added to the pack needs a case in convert, directionTitles and sides,
 * and all three must agree on which way is forward. The settings steer both the conversion and the
 * pane titles, so the same settings value should be given to convert and sides. Nothing is kept
 * between calls except the shared standard settings.
 */
#include "TinkerdeskKit/DataPack/DataPackConverter.h"

#include "TinkerdeskKit/JSON/ToolLimits.h"

namespace tinkerdesk {

// Built on the first call, once even when several threads arrive together, and then handed out by
// reference for the rest of the program.
const DataPackSettings& DataPackSettings::standard() {
    static const DataPackSettings settings;
    return settings;
}

DataConversion DataPackConverter::convert(Tool tool, DataDirection direction, std::string_view input,
                                          const DataPackSettings& settings, const CancellationToken* token) {
    // The size test comes before the dispatch, so text over the bound costs no parsing and no
    // converter has to repeat this check. An input of exactly 20,000,000 bytes or less is meant to
    // pass.
    if (auto message = ToolLimits::tooLargeMessage(input, inputLimit))
        return DataConversion::failure(SourceError::unplaced(*std::move(message)));
    switch (tool) {
    case Tool::xmlJson: return XMLJSONConverter::convert(input, direction, settings.xml, token);
    case Tool::tomlJson: return TOMLJSONConverter::convert(input, direction, settings.toml, token);
    case Tool::plistJson: return PlistJSONConverter::convert(input, direction, settings.plist, token);
    case Tool::iniJson: return INIJSONConverter::convert(input, direction, settings.ini, token);
    case Tool::phpJson: return PHPArrayConverter::convert(input, direction, settings.php, token);
    case Tool::phpSerialize: return PHPSerializeConverter::convert(input, direction, settings.phpSerialize, token);
    case Tool::jsonToon: return TOONConverter::convert(input, direction, settings.toon, token);
    case Tool::markdownTable: return MarkdownTableConverter::convert(input, direction, settings.markdownTable, token);
    case Tool::htmlMarkdown: return HTMLMarkdownConverter::convert(input, direction, settings.htmlMarkdown, token);
    case Tool::jsonQuery: return JSONQueryConverter::convert(input, direction, settings.query, token);
    // The joined text is a temporary that lives until the end of this full expression, long enough
    // for failure to read it through its view.
    default: return DataConversion::failure(std::string(title(tool)) + " is not a Data pack tool");
    }
}

// Each pair is forward first, then reverse. Forward starts from JSON for the TOON and query tools
// and ends in JSON for most others, so swapping a pair here would label the buttons against what
// the converter does.
DataPackDirectionTitles DataPackConverter::directionTitles(Tool tool) {
    switch (tool) {
    case Tool::xmlJson: return {"XML \u2192 JSON", "JSON \u2192 XML"};
    case Tool::tomlJson: return {"TOML \u2192 JSON", "JSON \u2192 TOML"};
    case Tool::plistJson: return {"Plist \u2192 JSON", "JSON \u2192 Plist"};
    case Tool::iniJson: return {"INI \u2192 JSON", "JSON \u2192 INI"};
    case Tool::phpJson: return {"PHP \u2192 JSON", "JSON \u2192 PHP"};
    case Tool::phpSerialize: return {"Unserialize", "Serialize"};
    case Tool::jsonToon: return {"JSON \u2192 TOON", "TOON \u2192 JSON"};
    case Tool::markdownTable: return {"To Markdown", "From Markdown"};
    case Tool::htmlMarkdown: return {"HTML \u2192 Markdown", "Markdown \u2192 HTML"};
    case Tool::jsonQuery: return {"JSON \u2192 Query", "Query \u2192 JSON"};
    default: return {"Forward", "Reverse"};
    }
}

namespace {

// One pane: its heading and its highlighting language. The title is a view that travels on into
// the returned DataPackSides, so it has to point at text that outlives the call, as string
// literals do.
struct Side {
    std::string_view title;
    SyntaxLanguage language;
};

// Takes four sides rather than two because a format may be titled differently when read and when
// written. The result lists both titles before both languages, and swapping two neighbours of the
// same type would still compile.
DataPackSides pair(DataDirection direction, Side forwardInput, Side forwardOutput, Side reverseInput,
                   Side reverseOutput) {
    if (direction == DataDirection::forward)
        return {forwardInput.title, forwardOutput.title, forwardInput.language, forwardOutput.language};
    return {reverseInput.title, reverseOutput.title, reverseInput.language, reverseOutput.language};
}

// The common shape: format ⇄ JSON, the format side first going forward.
DataPackSides formatFirst(DataDirection direction, Side format) {
    const Side json{"JSON", SyntaxLanguage::json};
    return pair(direction, format, json, json, format);
}

// JSON first going forward.
DataPackSides jsonFirst(DataDirection direction, Side format) {
    const Side json{"JSON", SyntaxLanguage::json};
    return pair(direction, json, format, format, json);
}

// A source other than the three named ones gets the combined title, since the kind of table is
// then not fixed by the setting.
std::string_view markdownTableSideTitle(MarkdownTableSource source) {
    switch (source) {
    case MarkdownTableSource::csv: return "CSV";
    case MarkdownTableSource::tsv: return "TSV";
    case MarkdownTableSource::json: return "JSON";
    default: return "CSV / TSV / JSON";
    }
}

}  // namespace

DataPackSides DataPackConverter::sides(Tool tool, DataDirection direction, const DataPackSettings& settings) {
    switch (tool) {
    case Tool::xmlJson: return formatFirst(direction, {"XML", SyntaxLanguage::xml});
    case Tool::tomlJson: return formatFirst(direction, {"TOML", SyntaxLanguage::yaml});
    case Tool::plistJson: {
        const Side json{"JSON", SyntaxLanguage::json};
        // The output option describes only what is written, so it changes the reverse output title
        // while the forward input stays "Plist".
        const std::string_view written =
            settings.plist.output == PlistOutputFormat::binaryBase64 ? "Binary Plist (Base64)" : "Plist";
        return pair(direction, {"Plist", SyntaxLanguage::xml}, json, json, {written, SyntaxLanguage::xml});
    }
    case Tool::iniJson: {
        const INIFormat format = settings.ini.format;
        // Reading and writing are named separately because auto_ can stand for several formats on
        // input but needs one name on output. With auto_, forward shows "INI / .env / .properties"
        // to JSON, and reverse shows JSON to "INI".
        const std::string_view read = format == INIFormat::auto_ ? "INI / .env / .properties"
                                      : format == INIFormat::env ? ".env"
                                      : format == INIFormat::properties ? ".properties"
                                                                        : "INI";
        const std::string_view written = format == INIFormat::env ? ".env"
                                         : format == INIFormat::properties ? ".properties"
                                                                           : "INI";
        const Side json{"JSON", SyntaxLanguage::json};
        return pair(direction, {read, SyntaxLanguage::plain}, json, json, {written, SyntaxLanguage::plain});
    }
    case Tool::phpJson: return formatFirst(direction, {"PHP", SyntaxLanguage::javascript});
    case Tool::phpSerialize: return formatFirst(direction, {"Serialized", SyntaxLanguage::plain});
    case Tool::jsonToon: return jsonFirst(direction, {"TOON", SyntaxLanguage::yaml});
    case Tool::markdownTable: {
        const MarkdownTableSource source = settings.markdownTable.source;
        const MarkdownTableTarget target = settings.markdownTable.target;
        const Side markdown{"Markdown", SyntaxLanguage::markdown};
        // The source option names only the forward input and the target option only the reverse
        // output, with Markdown on the other side each time. Source csv with target json gives CSV
        // to Markdown going forward and Markdown to JSON going back.
        const Side input{markdownTableSideTitle(source),
                         source == MarkdownTableSource::json ? SyntaxLanguage::json : SyntaxLanguage::plain};
        // The target's raw value doubles as the pane title, so a change to that text also shows on
        // screen.
        const Side output{rawValue(target), target == MarkdownTableTarget::json ? SyntaxLanguage::json : SyntaxLanguage::plain};
        return pair(direction, input, markdown, markdown, output);
    }
    case Tool::htmlMarkdown: {
        const Side html{"HTML", SyntaxLanguage::html}, markdown{"Markdown", SyntaxLanguage::markdown};
        return pair(direction, html, markdown, markdown, html);
    }
    case Tool::jsonQuery: return jsonFirst(direction, {"Query String", SyntaxLanguage::plain});
    default: {
        const Side in{"Input", SyntaxLanguage::plain}, out{"Output", SyntaxLanguage::plain};
        return pair(direction, in, out, out, in);
    }
    }
}

}  // namespace tinkerdesk
