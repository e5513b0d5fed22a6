/*
 * Tells blank text from text with content, puts lines back together in the line break style of the
 * text they came from, and reads typed values out of JSON objects. Both joins run through one
 * template over the pack's line break functions. The JSON readers share one pattern: a value that
 * is no object, a missing key or a value of another type gives nothing instead of an error.
 */
#include "TinkerdeskKit/TextPack/TextPackText.h"

#include <algorithm>
#include <charconv>

#include "TinkerdeskKit/Platform/Numbers.h"
#include "TinkerdeskKit/Platform/Unicode.h"
#include "TinkerdeskKit/TextPack/TextPackShared.h"

namespace tinkerdesk::TextPackText {

bool isASCIIWhitespace(char c) noexcept { return c == ' ' || (c >= '\t' && c <= '\r'); }

// ASCII text is tested byte by byte; other text goes by grapheme cluster, and the callback's false
// ends the walk at the first cluster that is not white space.
bool isBlank(std::string_view text) {
    if (Unicode::isASCII(text)) return std::all_of(text.begin(), text.end(), isASCIIWhitespace);
    bool blank = true;
    Unicode::forEachCharacter(text, [&](std::string_view character, std::size_t) {
        blank = Unicode::isWhitespace(character);
        return blank;
    });
    return blank;
}

namespace {

template <class Line>
std::string join(std::string_view input, const std::vector<Line>& lines) {
    const std::string_view lineBreak = textPackLineBreak(input);
    // One break per line is enough: there is one fewer between the lines, and at most one after
    // the last.
    std::size_t size = lines.size() * lineBreak.size();
    for (const Line& line : lines) size += line.size();
    std::string out;
    out.reserve(size);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) out.append(lineBreak);
        out.append(lines[i]);
    }
    if (!lines.empty() && textPackEndsWithLineBreak(input)) out.append(lineBreak);
    return out;
}

}  // namespace

std::string joinLikeInput(std::string_view input, const std::vector<std::string_view>& lines) {
    return join(input, lines);
}
std::string joinLikeInput(std::string_view input, const std::vector<std::string>& lines) { return join(input, lines); }

std::optional<std::string_view> jsonString(const JSONValue& object, std::string_view key) {
    const JSONValue* value = object.isObject() ? object.find(key) : nullptr;
    return value ? value->stringValue() : std::nullopt;
}

std::optional<bool> jsonBool(const JSONValue& object, std::string_view key) {
    const JSONValue* value = object.isObject() ? object.find(key) : nullptr;
    return value ? value->boolValue() : std::nullopt;
}

std::optional<std::int64_t> jsonInteger(const JSONValue& object, std::string_view key) {
    const JSONValue* value = object.isObject() ? object.find(key) : nullptr;
    const std::optional<std::string_view> text = value ? value->numberText() : std::nullopt;
    if (!text) return std::nullopt;
    std::int64_t integer = 0;
    const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), integer);
    if (error == std::errc() && end == text->data() + text->size()) return integer;
    // Forms such as "5.0" or "1e3" fail the integer parse and come here. Trying that parse first
    // keeps large integers exact, as a double cannot hold each one above 2^53.
    const std::optional<double> number = Numbers::parseDouble(*text);
    // 2^63 is the first double past the range.
    if (!number || !(*number >= -9223372036854775808.0 && *number < 9223372036854775808.0)) return std::nullopt;
    const auto whole = static_cast<std::int64_t>(*number);
    // The cast drops a fraction, so 2.5 becomes 2, compares unequal and is refused.
    if (static_cast<double>(whole) != *number) return std::nullopt;
    return whole;
}

}  // namespace tinkerdesk::TextPackText
