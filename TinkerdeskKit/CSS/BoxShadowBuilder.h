#pragma once
// The box-shadow generator: layered shadows written as a CSS declaration, a
// Tailwind class and SwiftUI modifiers, read back from pasted text, and the
// elevation presets.

#include <string>
#include <string_view>
#include <vector>

#include "TinkerdeskKit/CSS/WebCSS.h"
#include "TinkerdeskKit/Color/RGBAColor.h"

namespace tinkerdesk {

struct BoxShadowLayer {
    double x = 0;
    double y = 0;
    double blur = 0;
    double spread = 0;
    RGBAColor color;
    bool inset = false;
    friend bool operator==(const BoxShadowLayer&, const BoxShadowLayer&) = default;
};

struct BoxShadow {
    std::vector<BoxShadowLayer> layers;  // first layer on top; empty means none
    static const BoxShadow& defaultShadow();
    friend bool operator==(const BoxShadow&, const BoxShadow&) = default;
};

namespace BoxShadowBuilder {

struct Preset {
    std::string name;
    BoxShadow shadow;
    const std::string& id() const noexcept { return name; }
};

std::string layerValue(const BoxShadowLayer& layer);
std::string value(const BoxShadow& shadow);
std::string css(const BoxShadow& shadow);
std::string tailwind(const BoxShadow& shadow);
std::string swiftUI(const BoxShadow& shadow);
// Pasted text back into a shadow, or the sentence for the user saying what
// could not be read; a layer's sentence calls it "Shadow <number>", the
// layers of a pasted list being counted from 1.
Expected<BoxShadow, WebPackError> parse(std::string_view text);
Expected<BoxShadowLayer, WebPackError> parseLayer(std::string_view text, int number);
const std::vector<Preset>& presets();

}  // namespace BoxShadowBuilder

}  // namespace tinkerdesk
