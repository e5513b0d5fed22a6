#include "PreviewExtension/Views/LoadedPreview.h"

namespace tinkerdesk {

LoadedPreview LoadedPreview::of(QuickLookPreviewResult result) {
    LoadedPreview preview;
    if (auto* code = std::get_if<QuickLookCode>(&result.body)) {
        // The highlighted text is what is shown: the builder's UTF-8 text and
        // tokens go as soon as it is made.
        preview.code = highlightedCode(std::move(*code));
    } else if (const auto* token = std::get_if<QuickLookPreviewResult::Token>(&result.body)) {
        preview.jwtHeader = highlightedCode(token->header);
        preview.jwtPayload = highlightedCode(token->payload);
    }
    preview.result = std::move(result);
    return preview;
}

}  // namespace tinkerdesk
