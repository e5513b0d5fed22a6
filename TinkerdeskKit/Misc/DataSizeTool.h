#pragma once
// Data sizes and bandwidths: forgiving readers ("1.5 GB", "512 MiB",
// "1048576", "100 Mbps", "12.5 MB/s") that say how they read an ambiguous unit
// (a lower-case b, a bare prefix letter), conversions into the decimal, binary
// and bit unit families, and the texts of sizes, rates and transfer times.
// Every quantity is a number of bits held in a double. Numbers are written in
// English digits with "," grouping and "." decimals whatever the user's locale.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "TinkerdeskKit/Platform/Expected.h"

namespace tinkerdesk {

struct DataSizeUnit {
    std::string_view symbol;
    std::string_view name;
    double bits = 0;  // bits in one unit
    friend bool operator==(const DataSizeUnit&, const DataSizeUnit&) = default;
};

struct DataSizeValue {
    double bits = 0;
    std::string reading;              // the number (at most four fraction digits), a space and the unit shown
    std::optional<std::string> note;  // how an ambiguous unit was read
    double bytes() const noexcept { return bits * 0.125; }
    friend bool operator==(const DataSizeValue&, const DataSizeValue&) = default;
};

struct DataSizeRow {
    std::string symbol;
    std::string name;
    std::string value;
    friend bool operator==(const DataSizeRow&, const DataSizeRow&) = default;
};

struct DataSizeRows {
    std::vector<DataSizeRow> si;
    std::vector<DataSizeRow> iec;
    std::vector<DataSizeRow> bits;
    friend bool operator==(const DataSizeRows&, const DataSizeRows&) = default;
};

struct DataSizeError {
    std::string message;  // shown to the user unchanged
    const std::string& description() const noexcept { return message; }
    friend bool operator==(const DataSizeError&, const DataSizeError&) = default;
};

// How a unit text was read.
struct DataSizeUnitReading {
    double bitsPerUnit = 0;
    std::string symbol;
    std::optional<std::string> note;
    friend bool operator==(const DataSizeUnitReading&, const DataSizeUnitReading&) = default;
};

namespace DataSizeTool {

const std::vector<DataSizeUnit>& si();        // B to EB
const std::vector<DataSizeUnit>& iec();       // KiB to EiB
const std::vector<DataSizeUnit>& bitUnits();  // bit to Tbit, then Kibit to Gibit

Expected<DataSizeValue, DataSizeError> parse(std::string_view text);
DataSizeRows rows(const DataSizeValue& value);

// Grouped, at most maxFraction fraction digits (four more below 1), "%.3e"
// below 0.000001, "—" when not finite.
std::string format(double value, int maxFraction);
std::string humanReadable(double bytes, bool binary);

Expected<double, DataSizeError> parseBandwidth(std::string_view text);  // bits per second
std::string bandwidthString(double bitsPerSecond);

// Infinity when the rate or the time is not positive.
double transferSeconds(double bits, double bitsPerSecond) noexcept;
double requiredBandwidth(double bits, double seconds) noexcept;

// The leading number and the rest of the text, trimmed of spaces and tabs.
Expected<std::pair<double, std::string>, DataSizeError> splitNumber(std::string_view text);
Expected<DataSizeUnitReading, DataSizeError> parseUnit(std::string_view unit);

}  // namespace DataSizeTool

}  // namespace tinkerdesk
