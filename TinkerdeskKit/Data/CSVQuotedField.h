#pragma once
// What the CSV readers share inside a quoted field: the line breaks they
// know (LF, CR LF, a lone CR) and one step of a quoted field's bytes.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace tinkerdesk::CSVQuotedField {

// The length of the line break at `at`: 1 for LF or a lone CR, 2 for CR LF,
// 0 for any other byte.
inline std::size_t breakLength(std::string_view text, std::size_t at) noexcept {
    if (text[at] == '\n') return 1;
    if (text[at] != '\r') return 0;
    return at + 1 < text.size() && text[at + 1] == '\n' ? 2 : 1;
}

// One step inside a quoted field from `at`: a run of ordinary bytes, a
// doubled quote, the closing quote (which clears inQuotes), or a line break
// kept in the field and counted in line. The field is a std::string or
// anything else with append(bytes, count) and push_back(byte).
template <class Field>
inline void step(std::string_view text, std::size_t& at, Field& field, bool& inQuotes, std::int64_t& line) {
    const std::size_t n = text.size();
    const char* s = text.data();
    std::size_t q = at;
    while (q < n && s[q] != '"' && s[q] != '\r' && s[q] != '\n') ++q;
    if (q > at) {
        field.append(s + at, q - at);
        at = q;
        return;
    }
    if (s[at] == '"') {
        if (at + 1 < n && s[at + 1] == '"') {
            field.push_back('"');
            at += 2;
        } else {
            // What follows the closing quote joins the same field.
            inQuotes = false;
            ++at;
        }
        return;
    }
    const std::size_t length = breakLength(text, at);
    field.append(s + at, length);
    ++line;
    at += length;
}

}  // namespace tinkerdesk::CSVQuotedField
