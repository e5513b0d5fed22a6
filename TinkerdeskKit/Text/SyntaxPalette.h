#pragma once
// The colours of syntax kinds for light and dark appearance, as plain sRGB
// components; the UI turns them into its own colour values.

#include <optional>

#include "TinkerdeskKit/Text/SyntaxHighlighter.h"

namespace tinkerdesk::SyntaxPalette {

// sRGB components, each 0...1.
struct RGB {
    double red = 0;
    double green = 0;
    double blue = 0;
    friend bool operator==(const RGB&, const RGB&) = default;
};

// Nothing for kinds drawn in the normal text colour (comments, punctuation).
std::optional<RGB> rgb(SyntaxKind kind, bool dark) noexcept;

}  // namespace tinkerdesk::SyntaxPalette
