#pragma once
// A built preview on its way to the window: the builder's result and the
// highlighted texts made from it off the GUI thread.

#include <optional>

#include "PreviewExtension/Views/HighlightedCode.h"
#include "TinkerdeskKit/Preview/QuickLookPreview.h"

namespace tinkerdesk {

struct LoadedPreview {
    // A code body keeps its language and error here; its text and tokens are
    // given up to code.
    QuickLookPreviewResult result;
    std::optional<HighlightedCode> code;        // a code body's text
    std::optional<HighlightedCode> jwtHeader;   // a token's header
    std::optional<HighlightedCode> jwtPayload;  // a token's payload

    // The result with its texts highlighted, as the body asks.
    static LoadedPreview of(QuickLookPreviewResult result);
};

}  // namespace tinkerdesk
