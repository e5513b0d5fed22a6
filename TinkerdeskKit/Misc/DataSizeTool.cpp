/*
 * Reads typed sizes and rates into a count of bits, and writes such counts back as text. On the
 * way in, splitNumber takes the leading number, parseUnit turns what is left into bits per unit,
 * and parse or parseBandwidth multiplies the two. On the way out, a bit count is divided by a
 * unit's size from one of the tables and passed to format. The tables are built on first use and
 * then only read, so calls share no changing state. Failures come back as a DataSizeError.
 */
#include "TinkerdeskKit/Misc/DataSizeTool.h"

#include <array>
#include <charconv>
#include <cmath>

#include "TinkerdeskKit/Platform/Numbers.h"
#include "TinkerdeskKit/Platform/UTF8.h"
#include "TinkerdeskKit/Platform/Unicode.h"
#include "TinkerdeskKit/Support/MessageQuote.h"

namespace tinkerdesk {

namespace {

std::string quoted(std::string_view text) { return "\u201C" + MessageQuote::excerpt(text) + "\u201D"; }

Unexpected<DataSizeError> failure(std::string message) { return Unexpected(DataSizeError{std::move(message)}); }

struct PrefixWord {
    std::string_view word;
    double factor;
};

// The words parseUnit looks for at the start of a lower-cased unit. A factor counts whatever
// follows the word, so "megabit" is 1e6 bits and "megabyte" eight times that. No word begins
// another, so the order of the entries is free.
constexpr std::array<PrefixWord, 12> prefixWords{{
    {"kilo", 1e3},
    {"mega", 1e6},
    {"giga", 1e9},
    {"tera", 1e12},
    {"peta", 1e15},
    {"exa", 1e18},
    {"kibi", 0x1p10},
    {"mebi", 0x1p20},
    {"gibi", 0x1p30},
    {"tebi", 0x1p40},
    {"pebi", 0x1p50},
    {"exbi", 0x1p60},
}};

// The position is the power: K at 0 is the first power of 1000 or 1024, E at 5 the sixth.
// Reordering would change the sizes.
constexpr std::string_view prefixLetters = "KMGTPE";

// The letter must be one of prefixLetters, which parseUnit checks first. 'M' has index 2, giving
// 10^6, or 2^20 when binary.
double letterFactor(char letter, bool binary) noexcept {
    const auto index = static_cast<int>(prefixLetters.find(letter)) + 1;
    return binary ? std::ldexp(1.0, 10 * index) : std::pow(10.0, 3 * index);
}

std::size_t characterCount(std::string_view text) {
    std::size_t count = 0;
    Unicode::forEachCharacter(text, [&](std::string_view, std::size_t) { ++count; });
    return count;
}

std::string_view firstCharacterOf(std::string_view text) { return Unicode::firstCharacter(text); }

bool isLowercaseStart(std::string_view text) { return Unicode::isLowercase(firstCharacterOf(text)); }

constexpr std::string_view unknownUnitTail = " \u2014 use B, KB, MB, GB, TB, KiB, MiB, GiB, bit, Mbit\u2026";

}  // namespace

namespace DataSizeTool {

// Sizes are in bits, hence 8e3 for a kilobyte. The table must stay in ascending order, because
// humanReadable keeps the last entry that fits.
const std::vector<DataSizeUnit>& si() {
    static const std::vector<DataSizeUnit> table = {
        {"B", "bytes", 8},          {"KB", "kilobytes", 8e3},   {"MB", "megabytes", 8e6}, {"GB", "gigabytes", 8e9},
        {"TB", "terabytes", 8e12}, {"PB", "petabytes", 8e15}, {"EB", "exabytes", 8e18},
    };
    return table;
}

// Each size is eight times a power of 1024: a KiB is 8 * 2^10 = 2^13 bits. Powers of two are exact
// in a double.
const std::vector<DataSizeUnit>& iec() {
    static const std::vector<DataSizeUnit> table = {
        {"KiB", "kibibytes", 0x1p13}, {"MiB", "mebibytes", 0x1p23}, {"GiB", "gibibytes", 0x1p33},
        {"TiB", "tebibytes", 0x1p43}, {"PiB", "pebibytes", 0x1p53}, {"EiB", "exbibytes", 0x1p63},
    };
    return table;
}

// Not in ascending order, as Kibit follows Tbit, so the largest-fit search in humanReadable would
// not work on it.
const std::vector<DataSizeUnit>& bitUnits() {
    static const std::vector<DataSizeUnit> table = {
        {"bit", "bits", 1},           {"kbit", "kilobits", 1e3},    {"Mbit", "megabits", 1e6},
        {"Gbit", "gigabits", 1e9},    {"Tbit", "terabits", 1e12},   {"Kibit", "kibibits", 0x1p10},
        {"Mibit", "mebibits", 0x1p20}, {"Gibit", "gibibits", 0x1p30},
    };
    return table;
}

std::string format(double value, int maxFraction) {
    if (!std::isfinite(value)) return "\u2014";
    // Down here a fixed number of decimals would lose most significant digits. One bit in exabytes
    // is 1.25e-19 and comes out as "1.250e-19". Zero is kept out so that it prints as a plain
    // number.
    if (value != 0 && std::fabs(value) < 0.000001) {
        // "%.3e" without the process locale.
        char buffer[32];
        const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 3);
        if (ec == std::errc()) return std::string(buffer, end);
    }
    // Values below 1 get four more places: with maxFraction 4, 1 GB shows as 0.93132257 GiB
    // instead of 0.9313.
    const int digits = std::fabs(value) >= 1 ? maxFraction : maxFraction + 4;
    std::string text = Numbers::grouped(value, "en_US", std::max(digits, 0));
    if (text.empty()) text = Numbers::shortestText(value);
    return text;
}

Expected<std::pair<double, std::string>, DataSizeError> splitNumber(std::string_view input) {
    const std::string_view text = Unicode::trimmed(input);
    if (text.empty()) return failure("Enter a size like 1.5 GB, 512 MiB or 1048576");

    // The characters are collected first because both the exponent and the comma rule have to look
    // ahead.
    std::vector<std::pair<std::string_view, std::size_t>> characters;
    Unicode::forEachCharacter(text, [&](std::string_view c, std::size_t offset) { characters.emplace_back(c, offset); });
    const auto isNumeric = [](std::string_view c) { return Unicode::isNumber(c); };
    std::size_t taken = 0;
    std::string number;
    for (std::size_t i = 0; i < characters.size(); ++i) {
        const std::string_view c = characters[i].first;
        bool take = isNumeric(c) || c == "." || c == "," || c == "_" || c == "+" || c == "-";
        // An e belongs to the number only when a digit or sign follows. "1e3" is 1000, while in
        // "5EB" the scan stops at the E and leaves "EB" as the unit.
        if (c == "e" || c == "E") {
            take = i + 1 < characters.size() &&
                   (isNumeric(characters[i + 1].first) || characters[i + 1].first == "+" || characters[i + 1].first == "-");
        }
        if (!take) break;
        if (c == ",") {
            // "1,500" groups thousands; "1,5" (the comma not followed by
            // exactly three digits) is a decimal comma.
            std::size_t digits = 0;
            while (i + 1 + digits < characters.size() && isNumeric(characters[i + 1 + digits].first)) ++digits;
            // A grouping comma is dropped, a decimal one becomes a point: "1,234,567" gives
            // "1234567" and "1,5" gives "1.5".
            if (digits != 3) number += '.';
        } else if (c != "_") {
            number += c;
        }
        // A byte offset into text, moved on even for commas and underscores that were dropped from
        // number, so the unit starts in the right place.
        taken = characters[i].second + c.size();
    }
    // The loop is loose about where signs and points stand; parseDouble judges the collected text.
    // Infinity is refused as well, since no later arithmetic could bring it back to a size.
    const std::optional<double> value = number.empty() ? std::nullopt : Numbers::parseDouble(number);
    if (!value || std::isinf(*value)) return failure(quoted(text) + " doesn\u2019t start with a number");
    if (*value < 0) return failure("Sizes can\u2019t be negative");
    return std::pair{*value, std::string(Unicode::trimmedHorizontal(text.substr(taken)))};
}

// Goes from whole words to prefixed words to a prefix letter. Case is ignored for the words but
// matters after a prefix letter, where B means bytes and b may mean bits. A missing unit means
// bytes.
Expected<DataSizeUnitReading, DataSizeError> parseUnit(std::string_view rawUnit) {
    const std::string_view unit = Unicode::trimmedHorizontal(rawUnit);
    if (unit.empty()) return DataSizeUnitReading{8, "bytes", std::nullopt};
    const std::string lower = Unicode::lowercased(unit);
    if (lower == "b" || lower == "byte" || lower == "bytes" || lower == "octet" || lower == "octets") {
        if (unit == "b") return DataSizeUnitReading{1, "bits", "\u201Cb\u201D read as bits \u2014 use B for bytes"};
        return DataSizeUnitReading{8, "bytes", std::nullopt};
    }
    if (lower == "bit" || lower == "bits") return DataSizeUnitReading{1, "bits", std::nullopt};
    for (const PrefixWord& prefix : prefixWords) {
        if (!lower.starts_with(prefix.word)) continue;
        const std::string_view rest = std::string_view(lower).substr(prefix.word.size());
        // The lower-cased word serves as the symbol, so "2 MegaBytes" reads back as "2 megabytes".
        if (rest == "byte" || rest == "bytes") return DataSizeUnitReading{prefix.factor * 8, lower, std::nullopt};
        if (rest == "bit" || rest == "bits") return DataSizeUnitReading{prefix.factor, lower, std::nullopt};
    }

    const auto unknown = [&] { return failure("Unknown unit " + quoted(unit) + std::string(unknownUnitTail)); };
    // The copy is taken while the temporary upper-cased text still exists. The size test below
    // keeps multi-byte characters away from the one-byte letter lookup.
    const std::string upperFirst = std::string(firstCharacterOf(Unicode::uppercased(unit)));
    if (upperFirst.size() != 1 || prefixLetters.find(upperFirst[0]) == std::string_view::npos) return unknown();
    const char letter = upperFirst[0];
    std::string_view rest = unit.substr(firstCharacterOf(unit).size());
    // An i after the letter selects powers of 1024, so "MiB" has factor 2^20 and "MB" 10^6.
    const bool binary = !rest.empty() && (rest.front() == 'i' || rest.front() == 'I');
    if (binary) rest.remove_prefix(1);
    const std::string P = std::string(1, letter) + (binary ? "i" : "");
    const double factor = letterFactor(letter, binary);

    if (rest == "B") return DataSizeUnitReading{factor * 8, P + "B", std::nullopt};
    if (rest == "bit" || rest == "bits" || rest == "Bit" || rest == "Bits")
        return DataSizeUnitReading{factor, P + "bit", std::nullopt};
    // A lower-case b is ambiguous, so the case of the prefix decides and a note reports the
    // choice. "Gb" is a gigabit, while "gb" is taken as carelessly typed GB. "kb" has its own
    // wording, which suggests kbit.
    if (rest == "b") {
        if (unit == "kb")
            return DataSizeUnitReading{8000, "KB", "\u201Ckb\u201D read as kilobytes \u2014 write kbit for kilobits"};
        if (isLowercaseStart(unit))
            return DataSizeUnitReading{factor * 8, P + "B",
                                       quoted(unit) + " read as " + P + "B (bytes) \u2014 write " + P + "b or " + P +
                                           "bit for bits"};
        return DataSizeUnitReading{factor, P + "bit",
                                   quoted(unit) + " read as bits (lower-case b) \u2014 write " + P + "B for bytes"};
    }
    // A bare prefix counts bytes: "5 G" is 5 GB and "5 Gi" is 5 GiB, with a note.
    if (rest.empty()) return DataSizeUnitReading{factor * 8, P + "B", quoted(unit) + " read as " + P + "B"};
    return unknown();
}

Expected<DataSizeValue, DataSizeError> parse(std::string_view text) {
    Expected<std::pair<double, std::string>, DataSizeError> split = splitNumber(text);
    if (!split) return Unexpected(std::move(split).error());
    Expected<DataSizeUnitReading, DataSizeError> unit = parseUnit(split->second);
    if (!unit) return Unexpected(std::move(unit).error());
    // "1.5 GB" gives 1.5 * 8e9 = 1.2e10 bits. The reading repeats the interpreted unit, not the
    // typed one, so the user sees what was understood.
    return DataSizeValue{unit->bitsPerUnit * split->first, format(split->first, 4) + " " + unit->symbol,
                         std::move(unit->note)};
}

DataSizeRows rows(const DataSizeValue& value) {
    const auto rowsOf = [&](const std::vector<DataSizeUnit>& table) {
        std::vector<DataSizeRow> out;
        out.reserve(table.size());
        for (const DataSizeUnit& unit : table)
            out.push_back({std::string(unit.symbol), std::string(unit.name), format(value.bits / unit.bits, 4)});
        return out;
    };
    return {rowsOf(si()), rowsOf(iec()), rowsOf(bitUnits())};
}

std::string humanReadable(double bytes, bool binary) {
    static const DataSizeUnit byteUnit{"B", "bytes", 8};
    std::vector<const DataSizeUnit*> candidates;
    // The binary table starts at KiB, so plain bytes are put in front as the unit for small sizes.
    if (binary) {
        candidates.push_back(&byteUnit);
        for (const DataSizeUnit& unit : iec()) candidates.push_back(&unit);
    } else {
        for (const DataSizeUnit& unit : si()) candidates.push_back(&unit);
    }
    const double bits = bytes * 8;
    const DataSizeUnit* chosen = candidates.front();
    for (const DataSizeUnit* unit : candidates) {
        // The last unit that fits wins: 1536 bytes are 12288 bits, past KiB (8192) but not MiB,
        // giving "1.5 KiB". If nothing fits, bytes stay chosen.
        if (unit->bits <= bits) chosen = unit;
    }
    return format(bits / chosen->bits, 2) + " " + std::string(chosen->symbol);
}

Expected<double, DataSizeError> parseBandwidth(std::string_view input) {
    std::string_view text = Unicode::trimmed(input);
    if (text.empty()) return failure("Enter a bandwidth like 100 Mbps or 12.5 MB/s");
    const std::string lower = Unicode::lowercased(text);
    // The per-second ending goes first, as parseUnit knows only sizes. At most one is removed:
    // "100 Mbps" becomes "100 Mb".
    for (std::string_view suffix : {"/s", "/sec", "ps", " per second"}) {
        if (std::string_view(lower).ends_with(suffix)) {
            // The suffixes are ASCII, so their length in the lower-cased text is their length here too.
            text.remove_suffix(std::min(suffix.size(), text.size()));
            break;
        }
    }
    Expected<std::pair<double, std::string>, DataSizeError> split = splitNumber(text);
    if (!split) return Unexpected(std::move(split).error());
    if (!(split->first > 0)) return failure("Bandwidth must be more than zero");
    // Rewriting here also avoids parseUnit's rule that "kb" means kilobytes: "kbps" has become
    // "kb" and now turns into "kbit". The three-character limit covers b, mb and mib and leaves
    // longer words alone.
    std::string unit = split->second;
    // In a rate a lower-case b means bits: "mbps" is megabits, "MB/s" megabytes.
    if (Unicode::lowercased(unit) == unit && unit.ends_with('b') && characterCount(unit) <= 3)
        unit = unit.substr(0, unit.size() - 1) + "bit";
    // A rate without a unit is in bits, whereas parseUnit would take an empty unit as bytes.
    if (unit.empty()) unit = "bit";
    Expected<DataSizeUnitReading, DataSizeError> reading = parseUnit(unit);
    if (!reading) return Unexpected(std::move(reading).error());
    return split->first * reading->bitsPerUnit;
}

std::string bandwidthString(double rate) {
    if (!std::isfinite(rate)) return "\u2014";
    static constexpr std::pair<double, std::string_view> steps[] = {
        {1, "bit/s"}, {1e3, "kbit/s"}, {1e6, "Mbit/s"}, {1e9, "Gbit/s"}, {1e12, "Tbit/s"}};
    auto step = steps[0];
    for (const auto& candidate : steps) {
        // The steps ascend, so the last match is the largest that fits; rates below 1 stay in
        // bit/s. A rate of 1e8 gives "100 Mbit/s · 12.5 MB/s".
        if (candidate.first <= rate) step = candidate;
    }
    return format(rate / step.first, 2) + " " + std::string(step.second) + " \u00B7 " + humanReadable(rate / 8, false) +
           "/s";
}

// The test is also false for a NaN rate, which therefore gives infinity too. 8e9 bits at 1e8 bits
// per second take 80 seconds.
double transferSeconds(double bits, double bitsPerSecond) noexcept {
    return bitsPerSecond > 0 ? bits / bitsPerSecond : INFINITY;
}

double requiredBandwidth(double bits, double seconds) noexcept { return seconds > 0 ? bits / seconds : INFINITY; }

}  // namespace DataSizeTool

}  // namespace tinkerdesk
