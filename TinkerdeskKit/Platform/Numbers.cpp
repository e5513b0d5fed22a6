#include "TinkerdeskKit/Platform/Numbers.h"

#include <cctype>
#include <clocale>
#include <cstdlib>
#include <locale.h>
#include <string>

namespace tinkerdesk::Numbers {

namespace {

locale_t cLocale() {
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return locale;
}

}  // namespace

std::optional<double> parseDouble(std::string_view text) {
    if (text.empty()) return std::nullopt;
    const unsigned char first = static_cast<unsigned char>(text.front());
    if (first == ' ' || (first >= '\t' && first <= '\r')) return std::nullopt;
    // strtod needs a terminated buffer; short numbers stay on the stack.
    char small[64];
    std::string large;
    const char* start;
    if (text.size() < sizeof small) {
        text.copy(small, text.size());
        small[text.size()] = '\0';
        start = small;
    } else {
        large.assign(text);
        start = large.c_str();
    }
    char* end = nullptr;
    const double value = strtod_l(start, &end, cLocale());
    if (end != start + text.size()) return std::nullopt;
    return value;
}

}  // namespace tinkerdesk::Numbers
