/*
 * Recognises clipboard formats that mark a text as concealed, and keeps a short list of such texts
 * for later comparison. Both registry operations trim their input and apply the same minimum
 * length, so what was registered can be found again.
 */
#include "TinkerdeskKit/Clipboard/ClipboardPrivacy.h"

#include <algorithm>
#include <array>

#include "TinkerdeskKit/Platform/Unicode.h"

namespace tinkerdesk {

namespace ClipboardPrivacy {

namespace {
// The transient-pasteboard identifier of an outside utility has no Linux
// counterpart and is left out; KDE's hint takes its place.
constexpr std::array<std::string_view, 6> markers = {
    "org.nspasteboard.ConcealedType", "org.nspasteboard.TransientType", "com.agilebits.onepassword",
    "com.typeit4me.clipping",         "Pasteboard generator type",      kdePasswordManagerHint,
};
}  // namespace

std::span<const std::string_view> markerTypes() noexcept { return markers; }

bool isConcealed(std::span<const std::string> types) {
    return std::any_of(types.begin(), types.end(), [](const std::string& type) {
        return std::find(markers.begin(), markers.end(), std::string_view(type)) != markers.end();
    });
}

bool isConcealedHint(std::string_view type, std::string_view data) noexcept {
    return type == kdePasswordManagerHint && data == "secret";
}

}  // namespace ClipboardPrivacy

namespace {
bool atLeastCharacters(std::string_view text, std::size_t n) {
    // A character takes at least one byte, so too few bytes settle it. Otherwise only the first n
    // characters are counted, however long the text is.
    if (text.size() < n) return false;
    return Unicode::characterCount(Unicode::prefixCharacters(text, n)) >= n;
}
}  // namespace

void ConcealedTextRegistry::registerText(std::string_view text) {
    std::string_view trimmed = Unicode::trimmed(text);
    // The byte limit is tested first, which spares an oversized text the character count.
    if (trimmed.size() > maximumLength || !atLeastCharacters(trimmed, minimumLength)) return;
    std::erase(texts_, trimmed);
    texts_.emplace_back(trimmed);
    // The oldest entries stand at the front, so a seventeenth text pushes out the first.
    if (texts_.size() > capacity) texts_.erase(texts_.begin(), texts_.end() - capacity);
}

bool ConcealedTextRegistry::matches(std::string_view text) const {
    if (texts_.empty()) return false;
    std::string_view trimmed = Unicode::trimmed(text);
    // Without this, a single letter would match nearly any entry that contains it.
    if (!atLeastCharacters(trimmed, minimumLength)) return false;
    return std::any_of(texts_.begin(), texts_.end(), [&](const std::string& entry) {
        return trimmed.find(entry) != std::string_view::npos || std::string_view(entry).find(trimmed) != std::string_view::npos;
    });
}

}  // namespace tinkerdesk
