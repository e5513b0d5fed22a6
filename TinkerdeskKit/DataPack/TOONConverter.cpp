#include "TinkerdeskKit/DataPack/TOONConverter.h"

#include <array>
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
    // ASCII text (the usual JSON and TOON) is counted without the UTF-8 check.
    if (Unicode::isASCII(text) || Unicode::isValidUTF8(text))
        return static_cast<std::int64_t>(Unicode::characterCount(text));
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

namespace {

// The token estimate over a text given in pieces, each cut between scalars.
class TokenEstimate {
public:
    void add(std::string_view text) {
        std::size_t offset = 0;
        while (offset < text.size()) {
            const auto byte = static_cast<unsigned char>(text[offset]);
            Run kind;
            char32_t c = byte;
            if (byte < 0x80) {
                kind = asciiRuns[byte];
                ++offset;
            } else {
                const Unicode::DecodedScalar d = Unicode::decodeScalar(text, offset);
                c = d.scalar;
                offset += d.length;
                kind = c < 0x80 ? asciiRuns[c] : Unicode::isLetter(c) ? Run::word : Run::none;
            }
            if (kind == Run::none) {
                close();
                total_ += c <= 0x7F ? 1 : 2;
                continue;
            }
            if (kind == run_) {
                ++length_;
                // The rest of an ASCII run at once.
                while (offset < text.size() && static_cast<unsigned char>(text[offset]) < 0x80 &&
                       asciiRuns[static_cast<unsigned char>(text[offset])] == kind) {
                    ++length_;
                    ++offset;
                }
                continue;
            }
            if (run_ == Run::space && length_ == 1 && kind == Run::word) {
                run_ = Run::none;  // a single space belongs to the word after it
                length_ = 0;
            }
            close();
            run_ = kind;
            length_ = 1;
        }
    }

    std::int64_t finish() {
        close();
        return total_;
    }

private:
    static constexpr std::array<Run, 128> asciiRuns = [] {
        std::array<Run, 128> table{};
        for (int c = 0; c < 128; ++c) {
            if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_') table[c] = Run::word;
            else if (c >= '0' && c <= '9') table[c] = Run::digit;
            else if (c == ' ' || c == '\t' || c == '\n') table[c] = Run::space;
            else table[c] = Run::none;
        }
        return table;
    }();

    void close() {
        switch (run_) {
        case Run::word: total_ += (length_ + 3) / 4; break;
        case Run::digit: total_ += (length_ + 2) / 3; break;
        case Run::space: total_ += 1; break;
        default: break;
        }
        run_ = Run::none;
        length_ = 0;
    }

    std::int64_t total_ = 0;
    Run run_ = Run::none;
    std::int64_t length_ = 0;
};

bool isJSONBlank(char c) noexcept { return c == ' ' || c == '\n' || c == '\t' || c == '\r'; }

// The savings against the compact JSON of a value, read out of its pretty
// text: the compact text is the pretty one without the blanks and line
// breaks outside strings (every one of them sits between two ASCII bytes, so
// each was one character), and writing it as well would cost a second text
// about as long as the JSON.
TOONSavings savingsAgainstPretty(std::string_view pretty, std::string_view toon) {
    TokenEstimate tokens;
    std::int64_t removed = 0;
    std::size_t from = 0, k = 0;
    const std::size_t n = pretty.size();
    while (k < n) {
        const char c = pretty[k];
        if (c == '"') {
            // To the closing quote, over escapes.
            for (++k; k < n && pretty[k] != '"'; ++k)
                if (pretty[k] == '\\') ++k;
            ++k;
            continue;
        }
        if (!isJSONBlank(c)) {
            ++k;
            continue;
        }
        tokens.add(pretty.substr(from, k - from));
        std::size_t end = k;
        while (end < n && isJSONBlank(pretty[end])) ++end;
        removed += static_cast<std::int64_t>(end - k);
        k = from = end;
    }
    if (from < n) tokens.add(pretty.substr(from));
    // Written JSON holds no raw carriage return (strings escape it), so its
    // ASCII text has one character per byte.
    const std::int64_t prettyCharacters =
        Unicode::isASCII(pretty) ? static_cast<std::int64_t>(pretty.size()) : characters(pretty);
    return TOONSavings{prettyCharacters - removed, characters(toon), tokens.finish(),
                       TOONConverter::estimateTokens(toon)};
}

}  // namespace

std::int64_t TOONConverter::estimateTokens(std::string_view text) {
    TokenEstimate estimate;
    estimate.add(text);
    return estimate.finish();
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
            // The writer reserves its own room from a sampled estimate; an
            // exact reservation made here first would be dropped for that
            // one, holding both at once.
            std::string json;
            JSONTool::write(value, json, false, "");
            // savings(json, toon), with the written JSON's ASCII shortcut.
            const std::int64_t jsonCharacters =
                Unicode::isASCII(json) ? static_cast<std::int64_t>(json.size()) : characters(json);
            const TOONSavings s{jsonCharacters, characters(toon), estimateTokens(json), estimateTokens(toon)};
            return DataConversion(std::move(toon), std::nullopt, s.summary(), std::string("token counts are estimates"));
        }
        std::string pretty, summary;
        {
            // The value is freed before the savings are counted.
            const JSONValue value = decode(input, token);
            JSONTool::write(value, pretty, true, indentUnit(options.jsonIndent));
            summary = dataPackShapeSummary(value);
        }
        const TOONSavings s = savingsAgainstPretty(pretty, input);
        return DataConversion(std::move(pretty), std::nullopt, std::move(summary), s.summary());
    });
}

}  // namespace tinkerdesk
