#include "PreviewExtension/Views/LoadedPreview.h"

namespace tinkerdesk {

LoadedPreview LoadedPreview::of(QuickLookPreviewResult result) {
    LoadedPreview preview;
    if (const auto* code = std::get_if<QuickLookCode>(&result.body)) {
        preview.code = highlightedCode(*code);
    } else if (const auto* token = std::get_if<QuickLookPreviewResult::Token>(&result.body)) {
        preview.jwtHeader = highlightedCode(token->header);
        preview.jwtPayload = highlightedCode(token->payload);
    }
    preview.result = std::move(result);
    return preview;
}

}  // namespace tinkerdesk
