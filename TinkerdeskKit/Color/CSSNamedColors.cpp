/*
 * Holds the CSS colour names with their hex values and offers them as two lookup tables, one by
 * name and one by value. Both are built from the same constant array on first use, the second by
 * way of the first, and then shared by every caller. Keys are lowercase and the hex values have
 * six digits without "#". The array's size is written out, so a new colour needs the number raised
 * too; a number larger than the list would add a pair of empty texts.
 */
#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "TinkerdeskKit/Color/ColorTool.h"

namespace tinkerdesk::ColorTool {

namespace {

using NamedColor = std::pair<std::string_view, std::string_view>;

// The named colours of CSS Color Module Level 4, in their standard sRGB values.
constexpr std::array<NamedColor, 148> namedColors{{
    {"aliceblue", "f0f8ff"},
    {"antiquewhite", "faebd7"},
    {"aqua", "00ffff"},
    {"aquamarine", "7fffd4"},
    {"azure", "f0ffff"},
    {"beige", "f5f5dc"},
    {"bisque", "ffe4c4"},
    {"black", "000000"},
    {"blanchedalmond", "ffebcd"},
    {"blue", "0000ff"},
    {"blueviolet", "8a2be2"},
    {"brown", "a52a2a"},
    {"burlywood", "deb887"},
    {"cadetblue", "5f9ea0"},
    {"chartreuse", "7fff00"},
    {"chocolate", "d2691e"},
    {"coral", "ff7f50"},
    {"cornflowerblue", "6495ed"},
    {"cornsilk", "fff8dc"},
    {"crimson", "dc143c"},
    {"cyan", "00ffff"},
    {"darkblue", "00008b"},
    {"darkcyan", "008b8b"},
    {"darkgoldenrod", "b8860b"},
    {"darkgray", "a9a9a9"},
    {"darkgreen", "006400"},
    {"darkgrey", "a9a9a9"},
    {"darkkhaki", "bdb76b"},
    {"darkmagenta", "8b008b"},
    {"darkolivegreen", "556b2f"},
    {"darkorange", "ff8c00"},
    {"darkorchid", "9932cc"},
    {"darkred", "8b0000"},
    {"darksalmon", "e9967a"},
    {"darkseagreen", "8fbc8f"},
    {"darkslateblue", "483d8b"},
    {"darkslategray", "2f4f4f"},
    {"darkslategrey", "2f4f4f"},
    {"darkturquoise", "00ced1"},
    {"darkviolet", "9400d3"},
    {"deeppink", "ff1493"},
    {"deepskyblue", "00bfff"},
    {"dimgray", "696969"},
    {"dimgrey", "696969"},
    {"dodgerblue", "1e90ff"},
    {"firebrick", "b22222"},
    {"floralwhite", "fffaf0"},
    {"forestgreen", "228b22"},
    {"fuchsia", "ff00ff"},
    {"gainsboro", "dcdcdc"},
    {"ghostwhite", "f8f8ff"},
    {"gold", "ffd700"},
    {"goldenrod", "daa520"},
    {"gray", "808080"},
    {"green", "008000"},
    {"greenyellow", "adff2f"},
    {"grey", "808080"},
    {"honeydew", "f0fff0"},
    {"hotpink", "ff69b4"},
    {"indianred", "cd5c5c"},
    {"indigo", "4b0082"},
    {"ivory", "fffff0"},
    {"khaki", "f0e68c"},
    {"lavender", "e6e6fa"},
    {"lavenderblush", "fff0f5"},
    {"lawngreen", "7cfc00"},
    {"lemonchiffon", "fffacd"},
    {"lightblue", "add8e6"},
    {"lightcoral", "f08080"},
    {"lightcyan", "e0ffff"},
    {"lightgoldenrodyellow", "fafad2"},
    {"lightgray", "d3d3d3"},
    {"lightgreen", "90ee90"},
    {"lightgrey", "d3d3d3"},
    {"lightpink", "ffb6c1"},
    {"lightsalmon", "ffa07a"},
    {"lightseagreen", "20b2aa"},
    {"lightskyblue", "87cefa"},
    {"lightslategray", "778899"},
    {"lightslategrey", "778899"},
    {"lightsteelblue", "b0c4de"},
    {"lightyellow", "ffffe0"},
    {"lime", "00ff00"},
    {"limegreen", "32cd32"},
    {"linen", "faf0e6"},
    {"magenta", "ff00ff"},
    {"maroon", "800000"},
    {"mediumaquamarine", "66cdaa"},
    {"mediumblue", "0000cd"},
    {"mediumorchid", "ba55d3"},
    {"mediumpurple", "9370db"},
    {"mediumseagreen", "3cb371"},
    {"mediumslateblue", "7b68ee"},
    {"mediumspringgreen", "00fa9a"},
    {"mediumturquoise", "48d1cc"},
    {"mediumvioletred", "c71585"},
    {"midnightblue", "191970"},
    {"mintcream", "f5fffa"},
    {"mistyrose", "ffe4e1"},
    {"moccasin", "ffe4b5"},
    {"navajowhite", "ffdead"},
    {"navy", "000080"},
    {"oldlace", "fdf5e6"},
    {"olive", "808000"},
    {"olivedrab", "6b8e23"},
    {"orange", "ffa500"},
    {"orangered", "ff4500"},
    {"orchid", "da70d6"},
    {"palegoldenrod", "eee8aa"},
    {"palegreen", "98fb98"},
    {"paleturquoise", "afeeee"},
    {"palevioletred", "db7093"},
    {"papayawhip", "ffefd5"},
    {"peachpuff", "ffdab9"},
    {"peru", "cd853f"},
    {"pink", "ffc0cb"},
    {"plum", "dda0dd"},
    {"powderblue", "b0e0e6"},
    {"purple", "800080"},
    {"rebeccapurple", "663399"},
    {"red", "ff0000"},
    {"rosybrown", "bc8f8f"},
    {"royalblue", "4169e1"},
    {"saddlebrown", "8b4513"},
    {"salmon", "fa8072"},
    {"sandybrown", "f4a460"},
    {"seagreen", "2e8b57"},
    {"seashell", "fff5ee"},
    {"sienna", "a0522d"},
    {"silver", "c0c0c0"},
    {"skyblue", "87ceeb"},
    {"slateblue", "6a5acd"},
    {"slategray", "708090"},
    {"slategrey", "708090"},
    {"snow", "fffafa"},
    {"springgreen", "00ff7f"},
    {"steelblue", "4682b4"},
    {"tan", "d2b48c"},
    {"teal", "008080"},
    {"thistle", "d8bfd8"},
    {"tomato", "ff6347"},
    {"turquoise", "40e0d0"},
    {"violet", "ee82ee"},
    {"wheat", "f5deb3"},
    {"white", "ffffff"},
    {"whitesmoke", "f5f5f5"},
    {"yellow", "ffff00"},
    {"yellowgreen", "9acd32"},
}};

}  // namespace

// Lookups compare exact bytes: "red" is found, while "Red" or " red" is not, so callers must bring
// a name to lowercase and trim it first. The map stores views rather than copies, which is sound
// because they point to string literals that live as long as the program. An entry added from a
// temporary string would dangle.
const std::unordered_map<std::string_view, std::string_view>& cssNamedColors() {
    // A local static is initialised once even when several threads make the first call together,
    // and the const reference allows only reading afterwards, so no lock is needed.
    static const std::unordered_map<std::string_view, std::string_view> table(namedColors.begin(), namedColors.end());
    return table;
}

// The reverse table is smaller than the forward one, because aqua and cyan, fuchsia and magenta,
// and the gray and grey spellings share values. Going from a name to its value and back can
// therefore change the name: "cyan" gives "00ffff", which gives "aqua". The key must be six
// lowercase digits without "#"; "FF0000" and "f00" are not found.
const std::unordered_map<std::string_view, std::string_view>& cssNamesByHex() {
    static const std::unordered_map<std::string_view, std::string_view> table = [] {
        // Sorted by name, first insertion wins: of several names for one
        // value the alphabetically first is the one reported.
        std::vector<NamedColor> pairs(cssNamedColors().begin(), cssNamedColors().end());
        // The pairs come out of an unordered map, whose iteration order is unspecified, so without
        // sorting the reported name could differ between library implementations. Pairs compare by
        // name first, and as names are unique the hex value never decides.
        std::sort(pairs.begin(), pairs.end());
        std::unordered_map<std::string_view, std::string_view> byHex;
        // emplace does nothing when the key exists. For "808080", "gray" is inserted and "grey" is
        // then ignored; assigning through operator[] would keep the last name instead.
        for (const auto& [name, hex] : pairs) byHex.emplace(hex, name);
        return byHex;
    }();
    return table;
}

}  // namespace tinkerdesk::ColorTool
