#pragma once
// The grid generator: a grid container with its track texts, gaps and named
// areas, written as CSS, read back from pasted CSS, and sized for the preview.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "TinkerdeskKit/CSS/WebCSS.h"

namespace tinkerdesk {

struct CSSGridLayout {
    // The most tracks on one axis and the most area cells on one side.
    static constexpr int maxTracks = 24;

    std::vector<std::string> columns;  // one text per track, as written
    std::vector<std::string> rows;
    double columnGap = 0;
    double rowGap = 0;
    std::vector<std::vector<std::string>> areas;  // "." marks an empty cell
    // The whole column template when it is an auto-fill or auto-fit repeat;
    // columns then holds four stand-by tracks for the preview.
    std::optional<std::string> autoColumns;

    static const CSSGridLayout& defaultLayout();
    bool hasAreas() const;
    // Distinct names other than ".", in reading order.
    std::vector<std::string> areaNames() const;
    // Fits the areas to rows × columns cells; new cells are ".".
    void normalizeAreas();
    friend bool operator==(const CSSGridLayout&, const CSSGridLayout&) = default;
};

namespace CSSGridBuilder {

struct Preset {
    std::string name;
    CSSGridLayout layout;
    const std::string& id() const noexcept { return name; }
};

std::string templateText(const std::vector<std::string>& tracks);
std::string css(const CSSGridLayout& layout, std::string_view selector);
const std::vector<Preset>& presets();

// The readers give the value read or the sentence for the user saying what
// could not be read; axis ("columns" or "rows") names the template in it.
Expected<CSSGridLayout, WebPackError> parse(std::string_view text);
Expected<std::vector<std::string>, WebPackError> tracks(std::string_view value, std::string_view axis);
bool isTrack(std::string_view token);
Expected<std::vector<std::vector<std::string>>, WebPackError> areas(std::string_view value);
// The first problem with the area names (not a name, not a rectangle), if any.
std::optional<std::string> validateAreas(const std::vector<std::vector<std::string>>& areas);

// Pixel size of each track of one axis for the preview.
std::vector<double> sizes(const std::vector<std::string>& tracks, double available, double gap, double autoSize);

}  // namespace CSSGridBuilder

}  // namespace tinkerdesk
