#pragma once
// One loaded preview as it crosses from the loading thread to the GUI
// thread: the builder's result and the highlighted texts its views show,
// made whole before the crossing and never changed after it.

#include <optional>

#include "PreviewExtension/Views/HighlightedCode.h"
#include "TinkerdeskKit/Preview/QuickLookPreview.h"

namespace tinkerdesk {

struct LoadedPreview {
    QuickLookPreviewResult result;
    std::optional<HighlightedCode> code;        // a code body's text; absent otherwise
    std::optional<HighlightedCode> jwtHeader;   // a token body's header; absent otherwise
    std::optional<HighlightedCode> jwtPayload;  // a token body's payload; absent otherwise
};

// The result with the highlighted texts its body calls for. Any thread.
LoadedPreview makeLoadedPreview(QuickLookPreviewResult result);

}  // namespace tinkerdesk
