/*
 * Guesses a conversion direction from the opening of the input. The direction function cuts and
 * trims a sample, asks looksLikeJSON about it once, and then weighs that answer against a few
 * textual marks chosen per tool. Within a case the order of the tests matters, because some texts
 * fit both sides. The TOON, Markdown table and HTML tools give an answer for any sample that is
 * not blank, while the others may give none.
 */
#include "TinkerdeskKit/DataPack/DataPackDetect.h"

#include "TinkerdeskKit/DataPack/MarkdownTableConverter.h"
#include "TinkerdeskKit/DataPack/PHPSerializeConverter.h"
#include "TinkerdeskKit/Platform/Unicode.h"
#include "TinkerdeskKit/Support/ASCII.h"

namespace tinkerdesk {

namespace {

// The first line of the sample: up to the first line feed that is a character
// of its own (a CR LF pair is one character and does not end the line).
std::string_view firstLine(std::string_view sample) {
    // In "a\r\nb\nc" the feed at offset 2 is skipped and the one at 4 ends the line, giving
    // "a\r\nb". Text with only CR LF breaks comes back whole.
    std::size_t at = 0;
    while ((at = sample.find('\n', at)) != std::string_view::npos) {
        if (at == 0 || sample[at - 1] != '\r') return sample.substr(0, at);
        ++at;
    }
    return sample;
}

}  // namespace

bool DataPackDetect::looksLikeJSON(std::string_view input, std::string_view sample) {
    if (sample.empty() || (sample.front() != '{' && sample.front() != '[')) return false;
    // Parses the input, not the sample, since a sample cut from a longer document would be
    // incomplete JSON and fail.
    if (input.size() <= fullParseBytes) return startsLikeJSON(input);
    const std::string_view line = ASCII::trimmed(firstLine(sample), ASCII::spacesAndTabs);
    // Too long to parse, so a section header has to be told from an array by its look: "[server]"
    // is rejected here, while "[1]" and "[a, b]" go on to the next test. Or-ing with 0x20 folds
    // ASCII capitals, so 'S' is tested as 's'.
    if (sample.front() == '[' && line.ends_with("]") && line.size() >= 2 && line.find(',') == std::string_view::npos) {
        const std::string_view second = Unicode::firstCharacter(line.substr(1));
        const bool headerLike = second == "_" || second == "[" || second == "'" ||
                                (second.size() == 1 ? ((second[0] | 0x20) >= 'a' && (second[0] | 0x20) <= 'z')
                                                    : Unicode::isLetter(second));
        if (headerLike) return false;
    }
    // Looks one character past the bracket for something that can open a value or close the
    // container: "[ 12" passes on '1', "{ key" fails on 'k'.
    const std::string_view rest = Unicode::trimmedStart(sample.substr(1));
    if (rest.empty()) return false;
    const char c = rest.front();
    return c == '"' || c == '{' || c == '[' || c == ']' || c == '}' || (c >= '0' && c <= '9') || c == '-' || c == 't' ||
           c == 'f' || c == 'n';
}

std::optional<DataDirection> DataPackDetect::direction(Tool tool, std::string_view input) {
    // Relies on the pack's tools being consecutive enumerators from xmlJson to jsonQuery.
    const std::size_t first = static_cast<std::size_t>(Tool::xmlJson), last = static_cast<std::size_t>(Tool::jsonQuery);
    if (static_cast<std::size_t>(tool) < first || static_cast<std::size_t>(tool) > last) return std::nullopt;
    const std::string_view sample =
        Unicode::trimmed(input.size() <= wholeSampleBytes ? input : Unicode::prefixCharacters(input, sampleCharacters));
    if (sample.empty()) return std::nullopt;
    const std::string_view firstCharacter = Unicode::firstCharacter(sample);
    const bool jsonLike = looksLikeJSON(input, sample);
    const auto contains = [&](std::string_view s) { return sample.find(s) != std::string_view::npos; };
    constexpr auto forward = DataDirection::forward;
    constexpr auto reverse = DataDirection::reverse;
    switch (tool) {
    case Tool::xmlJson:
        if (firstCharacter == "<") return forward;
        if (jsonLike) return reverse;
        return std::nullopt;
    case Tool::tomlJson:
    case Tool::iniJson:
        // JSON goes first because its strings may contain "=", as in {"a":"b=c"}.
        if (jsonLike) return reverse;
        if (contains("=") || firstCharacter == "[") return forward;
        return std::nullopt;
    case Tool::plistJson:
        if (firstCharacter == "<" || sample.starts_with("YnBsaXN0") || sample.starts_with("bplist")) return forward;
        if (jsonLike) return reverse;
        return std::nullopt;
    case Tool::phpJson:
        // PHP marks go before JSON: in a long input only the opening is examined, and ["a" => 1]
        // opens just like a JSON array.
        if (contains("=>") || ASCII::startsWithIgnoringCase(sample, "array(") || sample.starts_with("<?php") ||
            sample.starts_with("$") || sample.starts_with("return"))
            return forward;
        if (jsonLike) return reverse;
        return std::nullopt;
    case Tool::phpSerialize:
        if (PHPSerializeConverter::looksSerialized(sample)) return forward;
        // looksLikeJSON accepts only objects and arrays, so a bare JSON string is recognised by
        // its quote.
        if (jsonLike || firstCharacter == "\"") return reverse;
        return std::nullopt;
    case Tool::jsonToon: return jsonLike ? forward : reverse;
    case Tool::markdownTable:
        if (firstCharacter == "|" || MarkdownTableConverter::findTable(sample)) return reverse;
        return forward;
    case Tool::htmlMarkdown: return firstCharacter == "<" ? forward : reverse;
    case Tool::jsonQuery:
        if (jsonLike) return forward;
        if (contains("=")) return reverse;
        return std::nullopt;
    default: return std::nullopt;
    }
}

}  // namespace tinkerdesk
