#pragma once
// Password managers and clipboard utilities mark what they copy as
// concealed or transient with extra clipboard formats next to the text.
// ClipboardPrivacy recognises the marks; ConcealedTextRegistry remembers a
// few marked texts so the same text is still known once the marks are gone.

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tinkerdesk {

namespace ClipboardPrivacy {

// The marker formats: the five fixed identifiers password managers use on
// other desktops, and KDE's password-manager hint (whose value must read
// "secret"; see isConcealedHint).
std::span<const std::string_view> markerTypes() noexcept;
inline constexpr std::string_view kdePasswordManagerHint = "x-kde-passwordManagerHint";

// True when any of the declared formats is a marker (exact, case-sensitive).
bool isConcealed(std::span<const std::string> types);
// KDE's hint counts only when its data says "secret".
bool isConcealedHint(std::string_view type, std::string_view data) noexcept;

}  // namespace ClipboardPrivacy

// The most recent concealed texts, oldest first. A plain value: a holder
// shared between threads must serialise access.
class ConcealedTextRegistry {
public:
    static constexpr std::size_t capacity = 16;
    static constexpr std::size_t minimumLength = 4;       // characters
    static constexpr std::size_t maximumLength = 64'000;  // UTF-8 bytes

    const std::vector<std::string>& texts() const noexcept { return texts_; }
    bool isEmpty() const noexcept { return texts_.empty(); }

    // Trimmed; ignored when shorter than minimumLength or longer than
    // maximumLength; otherwise moved or added to the newest place.
    void registerText(std::string_view text);
    // The trimmed text contains an entry or is contained in one.
    bool matches(std::string_view text) const;
    void removeAll() noexcept { texts_.clear(); }

    friend bool operator==(const ConcealedTextRegistry&, const ConcealedTextRegistry&) = default;

private:
    std::vector<std::string> texts_;
};

}  // namespace tinkerdesk
