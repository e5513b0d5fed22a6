#include "TinkerdeskKit/Platform/Unicode.h"

#include <unicode/normalizer2.h>
#include <unicode/unistr.h>

namespace tinkerdesk::Unicode {

namespace {

const icu::Normalizer2* nfcNormalizer() {
    static const icu::Normalizer2* normalizer = [] {
        UErrorCode status = U_ZERO_ERROR;
        const icu::Normalizer2* n = icu::Normalizer2::getNFCInstance(status);
        return U_SUCCESS(status) ? n : nullptr;
    }();
    return normalizer;
}

// Valid UTF-8 that is already in NFC needs no copy; this checks both at once.
bool isNFCAlready(std::string_view text) {
    if (isASCII(text)) return true;
    const icu::Normalizer2* n = nfcNormalizer();
    if (!n) return true;
    icu::UnicodeString u = icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
    UErrorCode status = U_ZERO_ERROR;
    const bool normalized = n->isNormalized(u, status);
    if (U_FAILURE(status) || !normalized) return false;
    // fromUTF8 replaces malformed sequences; the round trip must give the same bytes.
    std::string back;
    u.toUTF8String(back);
    return back == text;
}

}  // namespace

bool isASCII(std::string_view text) noexcept {
    for (unsigned char c : text) {
        if (c >= 0x80) return false;
    }
    return true;
}

std::string nfc(std::string_view text) {
    if (isASCII(text)) return std::string(text);
    icu::UnicodeString u = icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
    const icu::Normalizer2* n = nfcNormalizer();
    std::string out;
    if (n) {
        UErrorCode status = U_ZERO_ERROR;
        icu::UnicodeString normalized = n->normalize(u, status);
        if (U_SUCCESS(status)) {
            normalized.toUTF8String(out);
            return out;
        }
    }
    u.toUTF8String(out);
    return out;
}

bool textEquals(std::string_view a, std::string_view b) {
    if (a == b) return true;
    if (isASCII(a) && isASCII(b)) return false;
    return nfc(a) == nfc(b);
}

int textCompare(std::string_view a, std::string_view b) {
    // UTF-8 byte order is scalar order, so comparing the NFC bytes suffices.
    if (isNFCAlready(a) && isNFCAlready(b)) return a.compare(b);
    return std::string_view(nfc(a)).compare(nfc(b));
}

}  // namespace tinkerdesk::Unicode
