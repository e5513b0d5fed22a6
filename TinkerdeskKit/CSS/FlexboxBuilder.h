#pragma once
// The flexbox generator: CSS and Tailwind writers, the presets, the reader of
// pasted CSS and the preview's layout solver.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "TinkerdeskKit/CSS/FlexLayout.h"
#include "TinkerdeskKit/CSS/WebCSS.h"

namespace tinkerdesk::FlexboxBuilder {

struct Preset {
    std::string name;  // also its identity
    FlexLayout layout;
    const std::string& id() const noexcept { return name; }
};

struct Rect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
    friend bool operator==(const Rect&, const Rect&) = default;
};

struct Size {
    double width = 0;
    double height = 0;
};

// One container rule and one rule per item, numbered from 1.
std::string css(const FlexLayout& layout, std::string_view containerSelector, std::string_view itemPrefix);
// The container as Tailwind classes; items give none.
std::string tailwind(const FlexContainer& container);
const std::vector<Preset>& presets();

// Pasted CSS back into a layout, or the sentence for the user saying what
// could not be read. itemCount is the count kept when the text names no item.
Expected<FlexLayout, WebPackError> parse(std::string_view text, int itemCount);
// The item number a selector names (nth-child(N) or item-N), if any.
std::optional<std::int64_t> itemIndex(std::string_view selector);
bool isItemSelector(std::string_view selector);

// Frames of the first min(items, natural) items, at each item's own index.
std::vector<Rect> layout(const FlexLayout& layout, double width, double height, const std::vector<Size>& natural);

}  // namespace tinkerdesk::FlexboxBuilder
