/*
 * Looks up a fixed colour for a syntax kind through one switch; kinds that share a case share a
 * colour, so changing one pair of values recolours them all.
 */
#include "TinkerdeskKit/Text/SyntaxPalette.h"

namespace tinkerdesk::SyntaxPalette {

std::optional<RGB> rgb(SyntaxKind kind, bool dark) noexcept {
    // The first colour is for the light appearance and the second for the dark one, so swapping
    // the arguments swaps the appearances.
    auto pick = [dark](RGB light, RGB darkColour) { return dark ? darkColour : light; };
    switch (kind) {
        case SyntaxKind::key:
        case SyntaxKind::heading:
            return pick({0.32, 0.20, 0.86}, {0.62, 0.58, 1.00});
        case SyntaxKind::string:
        case SyntaxKind::code:
            return pick({0.10, 0.50, 0.22}, {0.55, 0.85, 0.60});
        case SyntaxKind::number:
            return pick({0.75, 0.36, 0.00}, {1.00, 0.72, 0.45});
        case SyntaxKind::keyword:
        case SyntaxKind::tag:
            return pick({0.75, 0.10, 0.40}, {1.00, 0.48, 0.68});
        case SyntaxKind::literal:
        case SyntaxKind::variable:
            return pick({0.00, 0.45, 0.70}, {0.45, 0.80, 1.00});
        case SyntaxKind::attribute:
            return pick({0.55, 0.42, 0.00}, {0.85, 0.75, 0.50});
        case SyntaxKind::comment:
        case SyntaxKind::punctuation:
            return std::nullopt;
    }
    // Reached only by a value that no case names.
    return std::nullopt;
}

}  // namespace tinkerdesk::SyntaxPalette
