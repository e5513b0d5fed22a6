#include "TinkerdeskKit/Platform/CharacterBoundaries.h"

#include <memory>

#include <unicode/brkiter.h>
#include <unicode/utext.h>

#include "TinkerdeskKit/Platform/Unicode.h"

namespace tinkerdesk::CharacterBoundaries {

namespace {

// Calls visit(offset) for each character start after 0, then for text.size();
// visit returns false to stop early.
template <class Visit>
void forEachBoundary(std::string_view text, Visit&& visit) {
    if (text.empty()) return;
    if (Unicode::isASCII(text)) {
        // Only CR LF joins two ASCII characters into one.
        for (std::size_t i = 1; i < text.size(); ++i) {
            if (text[i - 1] == '\r' && text[i] == '\n') continue;
            if (!visit(i)) return;
        }
        visit(text.size());
        return;
    }
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::BreakIterator> iterator(
        icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
    UText* utext = utext_openUTF8(nullptr, text.data(), static_cast<int64_t>(text.size()), &status);
    if (U_FAILURE(status) || !iterator) {
        if (utext) utext_close(utext);
        visit(text.size());
        return;
    }
    iterator->setText(utext, status);
    if (U_SUCCESS(status)) {
        for (int32_t b = iterator->next(); b != icu::BreakIterator::DONE; b = iterator->next()) {
            if (!visit(static_cast<std::size_t>(b))) break;
        }
    } else {
        visit(text.size());
    }
    utext_close(utext);
}

}  // namespace

std::vector<std::size_t> of(std::string_view text) {
    std::vector<std::size_t> out{0};
    forEachBoundary(text, [&](std::size_t b) {
        out.push_back(b);
        return true;
    });
    return out;
}

std::size_t count(std::string_view text) {
    std::size_t n = 0;
    forEachBoundary(text, [&](std::size_t) {
        ++n;
        return true;
    });
    return n;
}

std::size_t prefixBytes(std::string_view text, std::size_t n) {
    if (n == 0) return 0;
    std::size_t seen = 0;
    std::size_t end = text.size();
    forEachBoundary(text, [&](std::size_t b) {
        if (++seen == n) {
            end = b;
            return false;
        }
        return true;
    });
    return end;
}

}  // namespace tinkerdesk::CharacterBoundaries
