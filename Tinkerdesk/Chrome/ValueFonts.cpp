/*
 * Describes two medium monospaced fonts, sized 20 and 26, as type specs and turns each into a font
 * at scale 1 when it is first asked for.
 */
#include "Tinkerdesk/Chrome/ValueFonts.h"

namespace tinkerdesk {

vantrell::VantrellTypeSpec headlineValueSpec() {
    vantrell::VantrellTypeSpec spec;
    spec.size = 20;
    spec.weight = vantrell::VantrellFontWeight::medium;
    spec.design = vantrell::VantrellFontDesign::monospaced;
    spec.lineHeight = 25;
    spec.tracking = -0.25;
    spec.tabularDigits = false;
    return spec;
}

vantrell::VantrellTypeSpec largeValueSpec() {
    vantrell::VantrellTypeSpec spec;
    spec.size = 26;
    spec.weight = vantrell::VantrellFontWeight::medium;
    spec.design = vantrell::VantrellFontDesign::monospaced;
    spec.lineHeight = 32;
    spec.tracking = -0.4;
    spec.tabularDigits = false;
    return spec;
}

const QFont& headlineValueFont() {
    // Made on the first call and kept until the program ends, so callers may hold the reference.
    static const QFont font = headlineValueSpec().font(1);
    return font;
}

const QFont& largeValueFont() {
    static const QFont font = largeValueSpec().font(1);
    return font;
}

}  // namespace tinkerdesk
