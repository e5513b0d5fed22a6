#pragma once

// Shape checks shared by the generator tests.

#include <string_view>

namespace tinkerdesk::test {

// Whether text has the shape of pattern, byte for byte: "#" a decimal digit,
// "@" a capital letter, "a" a lower-case letter, "x" a lower-case hex digit;
// every other pattern byte stands for itself.
inline bool shaped(std::string_view text, std::string_view pattern) {
    if (text.size() != pattern.size()) return false;
    for (std::size_t k = 0; k < text.size(); ++k) {
        const char c = text[k];
        switch (pattern[k]) {
        case '#': if (c < '0' || c > '9') return false; break;
        case '@': if (c < 'A' || c > 'Z') return false; break;
        case 'a': if (c < 'a' || c > 'z') return false; break;
        case 'x': if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false; break;
        default: if (c != pattern[k]) return false; break;
        }
    }
    return true;
}

// Whether text is a date-time as the generators write it.
inline bool isDateTimeText(std::string_view text) { return shaped(text, "####-##-##T##:##:##Z"); }

}  // namespace tinkerdesk::test
