#include "TinkerdeskKit/DataPack/TOONConverter.h"

#include <cmath>

#include "TinkerdeskKit/Platform/Numbers.h"
#include "TinkerdeskKit/Platform/UTF8.h"
#include "TinkerdeskKit/Platform/Unicode.h"

namespace tinkerdesk {

namespace {

double saving(std::int64_t json, std::int64_t toon) {
    if (json == 0) return 0;
    return 1.0 - static_cast<double>(toon) / static_cast<double>(json);
}

std::string percentage(double x) {
    const double r = std::round(x * 100);
    if (r < 0) return "+" + Numbers::integerText(static_cast<std::int64_t>(-r)) + "%";
    return "\u2212" + Numbers::integerText(static_cast<std::int64_t>(r)) + "%";
}

std::int64_t characters(std::string_view text) {
    if (Unicode::isValidUTF8(text)) return static_cast<std::int64_t>(Unicode::characterCount(text));
    return static_cast<std::int64_t>(Unicode::characterCount(Unicode::validUTF8(text)));
}

enum class Run : std::uint8_t { none, word, digit, space };

}  // namespace

double TOONSavings::characterSaving() const noexcept { return saving(jsonCharacters, toonCharacters); }
double TOONSavings::tokenSaving() const noexcept { return saving(jsonTokens, toonTokens); }

std::string TOONSavings::summary() const {
    std::string out = "\u2248";
    out += Numbers::integerText(toonTokens);
    out += " tokens vs ";
    out += Numbers::integerText(jsonTokens);
    out += " in JSON (";
    out += percentage(tokenSaving());
    out += ") \u00B7 ";
    out += Numbers::integerText(toonCharacters);
    out += " vs ";
    out += Numbers::integerText(jsonCharacters);
    out += " chars (";
    out += percentage(characterSaving());
    out += ")";
    return out;
}

std::int64_t TOONConverter::estimateTokens(std::string_view text) {
    std::int64_t total = 0;
    Run run = Run::none;
    std::int64_t length = 0;
    const auto close = [&] {
        switch (run) {
        case Run::word: total += (length + 3) / 4; break;
        case Run::digit: total += (length + 2) / 3; break;
        case Run::space: total += 1; break;
        default: break;
        }
        run = Run::none;
        length = 0;
    };
    std::size_t offset = 0;
    while (offset < text.size()) {
        const auto byte = static_cast<unsigned char>(text[offset]);
        char32_t c;
        if (byte < 0x80) {
            c = byte;
            ++offset;
        } else {
            const Unicode::DecodedScalar d = Unicode::decodeScalar(text, offset);
            c = d.scalar;
            offset += d.length;
        }
        Run kind;
        if (c < 0x80) {
            if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_') {
                kind = Run::word;
            } else if (c >= '0' && c <= '9') {
                kind = Run::digit;
            } else if (c == ' ' || c == '\t' || c == '\n') {
                kind = Run::space;
            } else {
                kind = Run::none;
            }
        } else {
            kind = Unicode::isLetter(c) ? Run::word : Run::none;
        }
        if (kind == Run::none) {
            close();
            total += c <= 0x7F ? 1 : 2;
            continue;
        }
        if (kind == run) {
            ++length;
            continue;
        }
        if (run == Run::space && length == 1 && kind == Run::word) {
            run = Run::none;  // a single space belongs to the word after it
            length = 0;
        }
        close();
        run = kind;
        length = 1;
    }
    close();
    return total;
}

TOONSavings TOONConverter::savings(std::string_view json, std::string_view toon) {
    return TOONSavings{characters(json), characters(toon), estimateTokens(json), estimateTokens(toon)};
}

DataConversion TOONConverter::convert(std::string_view input, DataDirection direction, const TOONOptions& options,
                                      const CancellationToken* token) {
    return dataPackRun([&]() -> DataConversion {
        if (Unicode::isBlank(input)) return DataConversion::empty();
        if (direction == DataDirection::forward) {
            const JSONValue value = DataConversion::parseJSONInput(input);
            std::string toon = encode(value, options);
            std::string json;
            json.reserve(JSONTool::writtenSize(value, false, ""));
            JSONTool::write(value, json, false, "");
            const TOONSavings s = savings(json, toon);
            return DataConversion(std::move(toon), std::nullopt, s.summary(), std::string("token counts are estimates"));
        }
        const JSONValue value = decode(input, token);
        std::string pretty;
        pretty.reserve(JSONTool::writtenSize(value, true, indentUnit(options.jsonIndent)));
        JSONTool::write(value, pretty, true, indentUnit(options.jsonIndent));
        std::string json;
        json.reserve(JSONTool::writtenSize(value, false, ""));
        JSONTool::write(value, json, false, "");
        const TOONSavings s = savings(json, input);
        return DataConversion(std::move(pretty), std::nullopt, dataPackShapeSummary(value), s.summary());
    });
}

}  // namespace tinkerdesk
