#include "TinkerdeskKit/Platform/Transliterator.h"

#include <memory>

#include <unicode/normalizer2.h>
#include <unicode/translit.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/uscript.h>

#include "TinkerdeskKit/Platform/UTF8.h"

namespace tinkerdesk::Unicode {

namespace {

icu::UnicodeString toICU(std::string_view text) {
    return icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
}

std::string fromICU(const icu::UnicodeString& u) {
    std::string out;
    u.toUTF8String(out);
    return out;
}

// The process-wide prototype; never used to transliterate, only cloned.
const icu::Transliterator* anyLatinPrototype() {
    static const std::unique_ptr<icu::Transliterator> prototype = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::Transliterator> t(
            icu::Transliterator::createInstance("Any-Latin", UTRANS_FORWARD, status));
        if (U_FAILURE(status)) t.reset();
        return t;
    }();
    return prototype.get();
}

// A transliterator keeps per-call state, so sharing one across threads is
// unsafe; each thread clones the prototype once and keeps it.
icu::Transliterator* anyLatinForThisThread() {
    thread_local std::unique_ptr<icu::Transliterator> clone = [] {
        const icu::Transliterator* prototype = anyLatinPrototype();
        return std::unique_ptr<icu::Transliterator>(prototype ? prototype->clone() : nullptr);
    }();
    return clone.get();
}

const icu::Normalizer2* normalizer(bool compose) {
    static const icu::Normalizer2* nfd = [] {
        UErrorCode status = U_ZERO_ERROR;
        const icu::Normalizer2* n = icu::Normalizer2::getNFDInstance(status);
        return U_SUCCESS(status) ? n : nullptr;
    }();
    static const icu::Normalizer2* nfc = [] {
        UErrorCode status = U_ZERO_ERROR;
        const icu::Normalizer2* n = icu::Normalizer2::getNFCInstance(status);
        return U_SUCCESS(status) ? n : nullptr;
    }();
    return compose ? nfc : nfd;
}

const icu::Normalizer2* nfkc() {
    static const icu::Normalizer2* n = [] {
        UErrorCode status = U_ZERO_ERROR;
        const icu::Normalizer2* instance = icu::Normalizer2::getNFKCInstance(status);
        return U_SUCCESS(status) ? instance : nullptr;
    }();
    return n;
}

bool isMarkScalar(UChar32 c) { return (U_MASK(u_charType(c)) & U_GC_M_MASK) != 0; }

// Halfwidth and Fullwidth Forms block, plus the ideographic space.
bool isWidthVariant(UChar32 c) { return (c >= 0xFF00 && c <= 0xFFEF) || c == 0x3000; }

std::string fold(std::string_view text, bool width) {
    bool ascii = true;
    for (unsigned char b : text)
        if (b >= 0x80) {
            ascii = false;
            break;
        }
    if (ascii) return std::string(text);
    const icu::Normalizer2* decompose = normalizer(false);
    const icu::Normalizer2* compose = normalizer(true);
    if (!decompose || !compose) return std::string(text);
    icu::UnicodeString source = toICU(text);
    if (width && nfkc()) {
        icu::UnicodeString widened;
        for (int32_t i = 0; i < source.length();) {
            const UChar32 c = source.char32At(i);
            const int32_t next = source.moveIndex32(i, 1);
            if (isWidthVariant(c)) {
                UErrorCode status = U_ZERO_ERROR;
                const icu::UnicodeString one = nfkc()->normalize(source.tempSubStringBetween(i, next), status);
                widened.append(U_SUCCESS(status) ? one : source.tempSubStringBetween(i, next));
            } else {
                widened.append(c);
            }
            i = next;
        }
        source = widened;
    }
    UErrorCode status = U_ZERO_ERROR;
    const icu::UnicodeString decomposed = decompose->normalize(source, status);
    if (U_FAILURE(status)) return std::string(text);
    icu::UnicodeString bare;
    for (int32_t i = 0; i < decomposed.length();) {
        const UChar32 c = decomposed.char32At(i);
        if (!isMarkScalar(c)) bare.append(c);
        i = decomposed.moveIndex32(i, 1);
    }
    status = U_ZERO_ERROR;
    const icu::UnicodeString composed = compose->normalize(bare, status);
    return fromICU(U_SUCCESS(status) ? composed : bare);
}

// The transform edits its text in place, and each edit moves everything after
// it, so one long text costs time quadratic in its length. The text is given
// to it in pieces instead: lines, and within a long line runs of words (the
// transform's rules look no further than a word).
std::size_t pieceEnd(std::string_view text, std::size_t start) {
    constexpr std::size_t comfortable = 1024;
    constexpr std::size_t longest = 16384;
    std::size_t p = start;
    while (p < text.size()) {
        const unsigned char b = static_cast<unsigned char>(text[p]);
        ++p;
        if (b == '\n') return p;
        if ((b == ' ' || b == '\t') && p - start >= comfortable) return p;
        if (p - start >= longest && p < text.size() && !isContinuation(static_cast<unsigned char>(text[p]))) return p;
    }
    return p;
}

// The transform converts runs of each script other than Latin, and Common
// and Inherited scalars (spaces, digits, punctuation, combining marks) only
// as part of such a run; a well-formed piece with no other script comes out
// of it unchanged, so it is copied without the expensive trip through it.
bool isLatinOnly(std::string_view piece) {
    for (std::size_t offset = 0; offset < piece.size();) {
        if (static_cast<unsigned char>(piece[offset]) < 0x80) {
            ++offset;
            continue;
        }
        const DecodedScalar d = decodeScalar(piece, offset);
        if (d.malformed) return false;
        UErrorCode status = U_ZERO_ERROR;
        const UScriptCode script = uscript_getScript(static_cast<UChar32>(d.scalar), &status);
        if (U_FAILURE(status) || (script != USCRIPT_LATIN && script != USCRIPT_COMMON && script != USCRIPT_INHERITED))
            return false;
        offset += d.length;
    }
    return true;
}

}  // namespace

std::optional<std::string> toLatin(std::string_view text) {
    icu::Transliterator* t = anyLatinForThisThread();
    if (!t) return std::nullopt;
    std::string out;
    out.reserve(text.size() + text.size() / 4);
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = pieceEnd(text, start);
        if (isLatinOnly(text.substr(start, end - start))) {
            out.append(text.substr(start, end - start));
            start = end;
            continue;
        }
        icu::UnicodeString u = toICU(text.substr(start, end - start));
        t->transliterate(u);
        u.toUTF8String(out);
        start = end;
    }
    return out;
}

std::string strippingDiacritics(std::string_view text) { return fold(text, false); }

std::string foldingDiacriticsAndWidth(std::string_view text) { return fold(text, true); }

}  // namespace tinkerdesk::Unicode
