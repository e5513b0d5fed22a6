/*
 * Checks how typed sizes and bandwidths become numbers of bits, and how such numbers turn back
 * into text. parse gives either a value, holding the bits, a normalized reading and an optional
 * note, or an error with a message, so the table tests look at has_value first. rows spreads a
 * parsed value over the SI, IEC and bit units, while the formatting and rate helpers take plain
 * doubles. The tests share no state and can run in any order.
 */
#include "TinkerdeskKit/Misc/DataSizeTool.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace tinkerdesk {
namespace {

TEST(DataSizeTool, ReadsSizesAndSaysHowItReadAmbiguousUnits) {
    // bits holds the size in bits whatever unit was typed, so byte units carry a factor of 8: 1.5
    // GB is 1.5 × 10^9 × 8 = 1.2e10. A row without a note expects the unit to be accepted without
    // remark.
    struct Row {
        std::string_view input;
        double bits;
        std::string_view reading;
        std::optional<std::string_view> note;
    };
    // Letter case matters where bits and bytes could be confused: “Mb” is bits, but “mb” and “kb”
    // are bytes, and each of these carries a note. A prefix alone means bytes, so 5 Ki is 5 × 1024
    // × 8 bits.
    const std::vector<Row> rows = {
        {"1048576", 8388608, "1,048,576 bytes", {}},
        {"1.5 GB", 1.2e10, "1.5 GB", {}},
        {"2 Kilobytes", 16000, "2 kilobytes", {}},
        {"3 mebibit", 3 * 1048576.0, "3 mebibit", {}},
        {"10 b", 10, "10 bits", "“b” read as bits — use B for bytes"},
        {"10 B", 80, "10 bytes", {}},
        {"10 octets", 80, "10 bytes", {}},
        {"10 mb", 8e7, "10 MB", "“mb” read as MB (bytes) — write Mb or Mbit for bits"},
        {"10 Mb", 1e7, "10 Mbit", "“Mb” read as bits (lower-case b) — write MB for bytes"},
        {"10 kb", 80000, "10 KB", "“kb” read as kilobytes — write kbit for kilobits"},
        {"5 M", 4e7, "5 MB", "“M” read as MB"},
        {"5 Ki", 5 * 8192.0, "5 KiB", "“Ki” read as KiB"},
        {"512 MiB", 512 * 8388608.0, "512 MiB", {}},
        {"1 kiB", 8192, "1 KiB", {}},
        {"1 kB", 8000, "1 KB", {}},
        {"2 Gbits", 2e9, "2 Gbit", {}},
        {"5EB", 4e19, "5 EB", {}},
        {"1e3 KB", 8e6, "1,000 KB", {}},
        // A comma before exactly three digits groups them; any other is a decimal comma.
        {"1,5 GB", 1.2e10, "1.5 GB", {}},
        {"1,500 GB", 1.2e13, "1,500 GB", {}},
        {"1,234,567 B", 9876536, "1,234,567 bytes", {}},
        {"2,000.5 KB", 16004000, "2,000.5 KB", {}},
        {"1,50 MB", 1.2e7, "1.5 MB", {}},
        {"1,5000 B", 12, "1.5 bytes", {}},
        {"0,25GB", 2e9, "0.25 GB", {}},
        {"1_000", 8000, "1,000 bytes", {}},
        {"-0 B", 0, "-0 bytes", {}},
        {"0.00001 B", 0.00008, "0.00001 bytes", {}},
    };
    for (const Row& row : rows) {
        Expected<DataSizeValue, DataSizeError> v = DataSizeTool::parse(row.input);
        // ASSERT leaves the test at the first refused row, because the lines below dereference v.
        // The error is read only when the assertion fails.
        ASSERT_TRUE(v.has_value()) << row.input << ": " << v.error().message;
        EXPECT_DOUBLE_EQ(v->bits, row.bits) << row.input;
        EXPECT_EQ(v->reading, row.reading) << row.input;
        // Both arms of the conditional must have one type, so the view is copied into an optional
        // string; it is dereferenced only when the row has a note.
        EXPECT_EQ(v->note, row.note ? std::optional<std::string>(*row.note) : std::nullopt) << row.input;
    }
}

TEST(DataSizeTool, RefusesWithItsMessages) {
    // A bad number quotes the whole input, a bad unit quotes just the unit. 1e999 is too large for
    // a double and is refused as a number. The sign alone isn't what counts as negative: “-0 B” is
    // accepted in the table above.
    const std::vector<std::pair<std::string_view, std::string_view>> rows = {
        {"  ", "Enter a size like 1.5 GB, 512 MiB or 1048576"},
        {"-1 GB", "Sizes can’t be negative"},
        {"GB", "“GB” doesn’t start with a number"},
        {"1e999 MB", "“1e999 MB” doesn’t start with a number"},
        {"½ GB", "“½ GB” doesn’t start with a number"},
        {"5 ZB", "Unknown unit “ZB” — use B, KB, MB, GB, TB, KiB, MiB, GiB, bit, Mbit…"},
        {"5 Mbps", "Unknown unit “Mbps” — use B, KB, MB, GB, TB, KiB, MiB, GiB, bit, Mbit…"},
        {"5 Mx", "Unknown unit “Mx” — use B, KB, MB, GB, TB, KiB, MiB, GiB, bit, Mbit…"},
    };
    for (const auto& [input, message] : rows) {
        Expected<DataSizeValue, DataSizeError> v = DataSizeTool::parse(input);
        ASSERT_FALSE(v.has_value()) << input;
        EXPECT_EQ(v.error().message, message) << input;
    }
}

TEST(DataSizeTool, RowsConvertIntoEveryUnit) {
    const DataSizeRows rows = DataSizeTool::rows(*DataSizeTool::parse("1048576"));
    // The sizes are asserted first so that the fixed indexes below stay in range.
    ASSERT_EQ(rows.si.size(), 7u);
    ASSERT_EQ(rows.iec.size(), 6u);
    ASSERT_EQ(rows.bits.size(), 8u);
    EXPECT_EQ(rows.iec[1], (DataSizeRow{"MiB", "mebibytes", "1"}));
    EXPECT_EQ(rows.si[0], (DataSizeRow{"B", "bytes", "1,048,576"}));
    EXPECT_EQ(rows.si[2], (DataSizeRow{"MB", "megabytes", "1.0486"}));
    EXPECT_EQ(rows.bits[0], (DataSizeRow{"bit", "bits", "8,388,608"}));
    // 1048576 / 10^12 is 0.000001048576, which eight fraction digits round to 0.00000105; two rows
    // on, 1.048576e-12 is too small for that and switches to an exponent.
    EXPECT_EQ(rows.si[4].value, "0.00000105");  // below 1: four more fraction digits
    EXPECT_EQ(rows.si[6].value, "1.049e-12");
}

TEST(DataSizeTool, FormatsNumbersSizesAndRates) {
    // The second argument is the largest number of fraction digits, not a fixed one: trailing
    // zeros are dropped. Zero stays “0” and doesn't take the exponent form of tiny values.
    EXPECT_EQ(DataSizeTool::format(0.5, 2), "0.5");
    EXPECT_EQ(DataSizeTool::format(1234567.891, 2), "1,234,567.89");
    EXPECT_EQ(DataSizeTool::format(0.0000001, 2), "1.000e-07");
    EXPECT_EQ(DataSizeTool::format(0, 2), "0");
    EXPECT_EQ(DataSizeTool::format(INFINITY, 2), "—");
    EXPECT_EQ(DataSizeTool::format(NAN, 2), "—");
    EXPECT_EQ(DataSizeTool::format(2.125, 2), "2.12");  // half to even

    // true divides by powers of 1024, false by powers of 1000: 1536 / 1024 = 1.5, but 1536 / 1000
    // = 1.536, shown as 1.54.
    EXPECT_EQ(DataSizeTool::humanReadable(1536, true), "1.5 KiB");
    EXPECT_EQ(DataSizeTool::humanReadable(1536, false), "1.54 KB");
    EXPECT_EQ(DataSizeTool::humanReadable(0, true), "0 B");
    EXPECT_EQ(DataSizeTool::humanReadable(0, false), "0 B");
    EXPECT_EQ(DataSizeTool::humanReadable(0x1p60, true), "1 EiB");

    EXPECT_EQ(DataSizeTool::bandwidthString(1e8), "100 Mbit/s · 12.5 MB/s");
    EXPECT_EQ(DataSizeTool::bandwidthString(500), "500 bit/s · 62.5 B/s");
    EXPECT_EQ(DataSizeTool::bandwidthString(0), "0 bit/s · 0 B/s");
    EXPECT_EQ(DataSizeTool::bandwidthString(INFINITY), "—");

    // Size and rate are both in bits, so 8e6 / 1e6 takes 8 seconds. A rate of zero or a negative
    // time gives infinity, which bandwidthString shows as a dash.
    EXPECT_EQ(DataSizeTool::transferSeconds(8e6, 1e6), 8);
    EXPECT_TRUE(std::isinf(DataSizeTool::transferSeconds(8e6, 0)));
    EXPECT_EQ(DataSizeTool::requiredBandwidth(8e6, 2), 4e6);
    EXPECT_TRUE(std::isinf(DataSizeTool::requiredBandwidth(8e6, -1)));
}

TEST(DataSizeTool, ReadsBandwidths) {
    // Every spelling means 1e8 bits per second; 12.5 MB/s gets there as 12.5e6 × 8. Unlike a size,
    // where “mb” is bytes, “mbps” here is bits.
    for (std::string_view text : {"100 Mbps", "100 mbps", "12.5 MB/s", "100 megabits per second", "100 Mbit/sec",
                                  "100000 kbps", "0.1 Gbit/s"}) {
        Expected<double, DataSizeError> rate = DataSizeTool::parseBandwidth(text);
        ASSERT_TRUE(rate.has_value()) << text << ": " << rate.error().message;
        EXPECT_DOUBLE_EQ(*rate, 1e8) << text;
    }
    // A bare number is bits per second here, whereas a bare size is bytes.
    EXPECT_EQ(DataSizeTool::parseBandwidth("100").value(), 100);
    EXPECT_EQ(DataSizeTool::parseBandwidth("0 Mbps").error().message, "Bandwidth must be more than zero");
    EXPECT_EQ(DataSizeTool::parseBandwidth("\n").error().message, "Enter a bandwidth like 100 Mbps or 12.5 MB/s");
    EXPECT_EQ(DataSizeTool::parseBandwidth("fast").error().message, "“fast” doesn’t start with a number");
}

}  // namespace
}  // namespace tinkerdesk
