#pragma once
// The Data pack front end: one settings value with an option set per
// converter, one entry that runs a tool's converter in a direction, and the
// titles and pane descriptions every Data pack screen is drawn from.

#include <array>
#include <optional>
#include <string_view>

#include "TinkerdeskKit/Catalog/Tool.h"
#include "TinkerdeskKit/DataPack/DataConversion.h"
#include "TinkerdeskKit/DataPack/HTMLMarkdownConverter.h"
#include "TinkerdeskKit/DataPack/INIJSONConverter.h"
#include "TinkerdeskKit/DataPack/JSONQueryConverter.h"
#include "TinkerdeskKit/DataPack/MarkdownTableConverter.h"
#include "TinkerdeskKit/DataPack/PHPArrayConverter.h"
#include "TinkerdeskKit/DataPack/PHPSerializeConverter.h"
#include "TinkerdeskKit/DataPack/PlistJSONConverter.h"
#include "TinkerdeskKit/DataPack/TOMLJSONConverter.h"
#include "TinkerdeskKit/DataPack/TOONConverter.h"
#include "TinkerdeskKit/DataPack/XMLJSONConverter.h"
#include "TinkerdeskKit/Text/SyntaxHighlighter.h"

namespace tinkerdesk {

// One option set per converter; a default-made value holds the standard settings.
struct DataPackSettings {
    XMLJSONOptions xml;
    TOMLJSONOptions toml;
    PlistJSONOptions plist;
    INIJSONOptions ini;
    PHPArrayOptions php;
    PHPSerializeOptions phpSerialize;
    TOONOptions toon;
    MarkdownTableOptions markdownTable;
    HTMLMarkdownOptions htmlMarkdown;
    JSONQueryOptions query;

    // The standard settings: the value of DataPackSettings().
    static const DataPackSettings& standard();

    friend bool operator==(const DataPackSettings&, const DataPackSettings&) = default;
};

// What a screen shows around a conversion.
struct DataPackSides {
    std::string_view inputTitle;
    std::string_view outputTitle;
    SyntaxLanguage inputLanguage = SyntaxLanguage::plain;
    SyntaxLanguage outputLanguage = SyntaxLanguage::plain;
    friend bool operator==(const DataPackSides&, const DataPackSides&) = default;
};

struct DataPackDirectionTitles {
    std::string_view forward;
    std::string_view reverse;
    friend bool operator==(const DataPackDirectionTitles&, const DataPackDirectionTitles&) = default;
};

namespace DataPackConverter {

// The front end's input bound, in UTF-8 bytes.
inline constexpr std::int64_t inputLimit = 20'000'000;

// The ten Data pack tools, in catalogue order.
inline constexpr std::array<Tool, 10> tools = {Tool::xmlJson,      Tool::tomlJson,      Tool::plistJson, Tool::iniJson,
                                               Tool::phpJson,      Tool::phpSerialize,  Tool::jsonToon,  Tool::markdownTable,
                                               Tool::htmlMarkdown, Tool::jsonQuery};

// Runs the tool's converter with its option set. An input over the bound
// fails with the shared size message; the token goes to the converter (the
// front end itself does not poll it). Never throws.
DataConversion convert(Tool tool, DataDirection direction, std::string_view input, const DataPackSettings& settings,
                       const CancellationToken* token = nullptr);
DataPackDirectionTitles directionTitles(Tool tool);
DataPackSides sides(Tool tool, DataDirection direction, const DataPackSettings& settings);

}  // namespace DataPackConverter

}  // namespace tinkerdesk
