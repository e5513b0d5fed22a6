/*
 * Pins down how one CSV cell is trimmed, classified, read as a number or boolean, compared and
 * written back, and how texts that differ in Unicode composition are matched. Nearly all tests are
 * tables of inputs and expected results run through a loop, so a new case is a new row. The type
 * tests build on one another: typeOf judges one cell, merged joins two types, columnTypeOf types a
 * list of cells, and accepts tells whether a column can take a value. The tests share no data, but
 * one switches the process locale and has to put it back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "TinkerdeskKit/CSVPack/CSVPackValue.h"

namespace tinkerdesk {
namespace {

using T = CSVPackColumnType;

TEST(CSVPackValue, TypeOfOneValue) {
    // Typing is stricter than reading: "007" and "1." are text here, though number() reads them as
    // 7 and 1. Eighteen digits are still an integer, nineteen become a decimal. Dates are checked
    // by shape and simple ranges, so February 31 passes while month 13 and day 0 do not, and both
    // separators must match. Second 60 is accepted, 61 is not, and a zone offset needs the right
    // digits but no sensible value, so -99:99 passes.
    const std::pair<std::string_view, T> cases[] = {
        {"", T::empty},
        {" \t\r\n", T::empty},
        {"  42  ", T::integer},
        {"0", T::integer},
        {"-7", T::integer},
        {"+42", T::integer},
        {"007", T::text},
        {"123456789012345678", T::integer},
        {"1234567890123456789", T::decimal},
        {"3.14", T::decimal},
        {"-0.5", T::decimal},
        {".5", T::decimal},
        {"1e5", T::decimal},
        {"2E-3", T::decimal},
        {"1.", T::text},
        {"00.5", T::text},
        {"1e", T::text},
        {"1,000", T::text},
        {"true", T::boolean},
        {"FALSE", T::boolean},
        {"True", T::boolean},
        {"tRuE", T::text},
        {"2024-02-31", T::date},
        {"2024/01/02", T::date},
        {"2024-01/02", T::text},
        {"2024-13-01", T::text},
        {"2024-01-00", T::text},
        {"2024-01-02 10:00", T::dateTime},
        {"2024-01-02T23:59", T::dateTime},
        {"2024-01-02T24:00", T::text},
        {"2024-01-02T10:60", T::text},
        {"2024-01-02T10:00:60Z", T::dateTime},
        {"2024-01-02 10:00:00.123+0530", T::dateTime},
        {"2024-01-02T10:00:00.5", T::dateTime},
        {"2024-01-02T10:00:00.", T::text},
        {"2024-01-02T10:00:61", T::text},
        {"2024-01-02T10:00:0", T::text},
        {"2024-01-02T10:00+05:30", T::dateTime},
        {"2024-01-02T10:00-99:99", T::dateTime},
        {"2024-01-02T10:00+5:30", T::text},
        {"2024-01-02T10:00.5", T::text},
        {"2024-01-02t10:00", T::text},
        {"2024-01-02T10:00z", T::text},
        {"2024-01-02T10:00ZZ", T::text},
        {"2024-01-02T1", T::text},
    };
    // The quotes around the printed text make cases of spaces or nothing visible in a failure.
    for (const auto& [text, type] : cases) EXPECT_EQ(CSVPackValue::typeOf(text), type) << '"' << text << '"';
}

TEST(CSVPackValue, TrimmingLooksAtTheEndBytesFirst) {
    // One ASCII space, tab or line break at either end switches on trimming of Unicode white space
    // at both ends. The literals are split before "a" because a hex escape swallows following hex
    // digits, so "\xA0a" would be read as one escape.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"", ""},
        {"  a b  ", "a b"},
        {"\ta\r\n", "a"},
        {"\xC2\xA0" "a\xC2\xA0", "\xC2\xA0" "a\xC2\xA0"},  // no-break spaces only: untouched
        {" a\xC2\xA0", "a"},                               // one ASCII end opens full trimming
        {"\xE3\x80\x80x ", "x"},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(CSVPackValue::trimmed(text), expected) << text;
}

TEST(CSVPackValue, BlankMeansOnlySpacesTabsAndLineBreaks) {
    EXPECT_TRUE(CSVPackValue::isBlank(""));
    EXPECT_TRUE(CSVPackValue::isBlank(" \t\r\n"));
    EXPECT_FALSE(CSVPackValue::isBlank("\xC2\xA0"));
    // std::isspace accepts a vertical tab and a form feed, so it cannot stand in for this check.
    EXPECT_FALSE(CSVPackValue::isBlank("\v"));
    EXPECT_FALSE(CSVPackValue::isBlank("\f"));
    EXPECT_FALSE(CSVPackValue::isBlank(" x "));
}

TEST(CSVPackValue, WhatTrimsToNothingIsBlank) {
    // Other white space counts as blank exactly when trimming removes it,
    // that is when an ASCII space, tab or line break sits at one end.
    const std::pair<std::string_view, bool> cases[] = {
        {"  \v", true},
        {"\v ", true},
        {"\t\f", true},
        {" \xC2\xA0", true},
        {"\xE3\x80\x80\n", true},
        {"\v\v", false},
        {"\xC2\xA0\xC2\xA0", false},
        {"\f x ", false},
    };
    for (const auto& [text, blank] : cases) {
        // PrintToString writes control bytes as escapes; printed raw, a vertical tab would be
        // invisible in the message.
        EXPECT_EQ(CSVPackValue::isBlank(text), blank) << testing::PrintToString(std::string(text));
        // The same flag is checked against both functions, so a change to trimmed that isBlank
        // does not follow fails here.
        EXPECT_EQ(CSVPackValue::trimmed(text).empty(), blank) << testing::PrintToString(std::string(text));
        if (blank) {
            EXPECT_EQ(CSVPackValue::typeOf(text), CSVPackColumnType::empty);
        }
    }
}

TEST(CSVPackValue, Numbers) {
    // The accepted form is narrower than that of strtod, which would also take "0x10", "inf" and
    // "nan". The last row starts with a no-break space and ends with a digit, so trimming does not
    // set in and the leading bytes spoil the number.
    const std::pair<std::string_view, std::optional<double>> cases[] = {
        {"007", 7.0},
        {"1.", 1.0},
        {".5", 0.5},
        {"5.", 5.0},
        {"-1e3", -1000.0},
        {"+2E-1", 0.2},
        {"   12   ", 12.0},
        {"1,000", std::nullopt},
        {"1 000", std::nullopt},
        {"0x10", std::nullopt},
        {"inf", std::nullopt},
        {"nan", std::nullopt},
        {".", std::nullopt},
        {"1.2.3", std::nullopt},
        {"1e", std::nullopt},
        {"e5", std::nullopt},
        {"", std::nullopt},
        {"\xC2\xA0" "1", std::nullopt},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(CSVPackValue::number(text), expected) << text;

    // The 40-byte bound applies to the trimmed text.
    const std::string forty(40, '1');
    // Here 50 bytes come in and 40 are left after trimming, which is just allowed; 41 digits are
    // refused.
    EXPECT_TRUE(CSVPackValue::number("     " + forty + "     ").has_value());
    EXPECT_FALSE(CSVPackValue::number(forty + "1").has_value());
}

TEST(CSVPackValue, NumbersReadExactlyAsTheCLibraryReadsThem) {
    // Short decimals take a quicker road than strtod; both must agree to the bit.
    std::vector<std::string> texts = {"0.1",          "-0.0",         "0.000000000000000000001",
                                      "999999999999999.9", "123456789012345", "1234567890123456",
                                      "9007199254740993", "00000000000000000001.5", "4.35",
                                      "0.30000000000000004", "1.7976931348623157e308", "5e-324"};
    // The fixed seed gives the same 20000 texts on each run, so a failure can be repeated.
    std::uint32_t seed = 7;
    for (int k = 0; k < 20000; ++k) {
        // Unsigned arithmetic wraps around at 32 bits by definition, which the generator relies
        // on.
        seed = seed * 1664525u + 1013904223u;
        // Joining the two numbers gives up to 10 + 8 = 18 digits, so the texts lie on both sides
        // of the roughly 15 digits that a double surely keeps.
        const std::string digits = std::to_string(seed) + std::to_string(seed >> 7);
        // The + 1 lets the point stand after the last digit as well: for "1234" the range 0 to 4
        // runs from ".1234" to "1234.".
        const std::size_t point = seed % (digits.size() + 1);
        texts.push_back((seed & 1 ? "-" : "") + digits.substr(0, point) + "." + digits.substr(point));
    }
    for (const std::string& text : texts) {
        const std::optional<double> value = CSVPackValue::number(text);
        ASSERT_TRUE(value.has_value()) << text;
        // strtod follows the process locale, so this comparison needs the point as decimal sign,
        // as in the "C" locale in which a program starts.
        const double expected = std::strtod(text.c_str(), nullptr);
        // -0.0 == 0.0 holds, so the equality check below would not notice a lost minus sign on
        // "-0.0".
        EXPECT_EQ(std::signbit(*value), std::signbit(expected)) << text;
        EXPECT_EQ(*value, expected) << text;
    }
}

TEST(CSVPackValue, NumbersIgnoreTheProcessLocale) {
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    // Copied at once, because a later setlocale call may overwrite the string it returned.
    const std::string saved = previous ? previous : "C";
    // German writes the decimal sign as a comma, so a reader built on strtod would stop at the
    // point and return 2. A null result leaves the locale as it was, so the skip has nothing to
    // restore.
    if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") == nullptr) GTEST_SKIP() << "no German locale installed";
    // EXPECT rather than ASSERT, so that a failure still reaches the line that restores the
    // locale.
    EXPECT_EQ(CSVPackValue::number("2.5"), 2.5);
    std::setlocale(LC_NUMERIC, saved.c_str());
}

TEST(CSVPackValue, Booleans) {
    // Reading ignores case altogether: "tRuE" gives true here, although typeOf calls the same text
    // plain text.
    const std::pair<std::string_view, std::optional<bool>> cases[] = {
        {"true", true}, {"tRuE", true}, {" FALSE ", false}, {"yes", std::nullopt}, {"1", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(CSVPackValue::boolValue(text), expected) << text;
}

TEST(CSVPackValue, ColumnTypes) {
    // Blank cells have no say unless there is nothing else. Integers widen to decimal and dates to
    // dateTime, while types with no common form, such as boolean and integer, fall back to text.
    const std::pair<std::vector<std::string>, T> cases[] = {
        {{"1", "2.5", "", " "}, T::decimal},
        {{"2024-01-01", "2024-01-01 10:00"}, T::dateTime},
        {{"true", "1"}, T::text},
        {{"", "  "}, T::empty},
        {{}, T::empty},
        {{"1", "2"}, T::integer},
        {{"x", "1"}, T::text},
    };
    for (const auto& [texts, type] : cases) EXPECT_EQ(CSVPackValue::columnTypeOf(texts), type);
}

TEST(CSVPackValue, MergeIsSymmetricAndAcceptsFollowsIt) {
    // Symmetry over all pairs means that it does not matter which of two values a column meets
    // first.
    for (const T a : allCSVPackColumnTypes)
        for (const T b : allCSVPackColumnTypes) EXPECT_EQ(merged(a, b), merged(b, a));
    EXPECT_EQ(merged(T::empty, T::date), T::date);
    EXPECT_EQ(merged(T::integer, T::decimal), T::decimal);
    EXPECT_EQ(merged(T::date, T::dateTime), T::dateTime);
    EXPECT_EQ(merged(T::integer, T::boolean), T::text);
    EXPECT_EQ(merged(T::date, T::integer), T::text);

    // The rows fit one rule: a column accepts a value if merging the two types gives the column
    // type again. Decimal with integer merges to decimal, so a decimal column takes an integer;
    // the reverse would change the column and is refused.
    const std::tuple<T, T, bool> accepts[] = {
        {T::empty, T::empty, true},      {T::empty, T::integer, false}, {T::decimal, T::integer, true},
        {T::integer, T::decimal, false}, {T::dateTime, T::date, true},  {T::date, T::dateTime, false},
        {T::text, T::boolean, true},     {T::boolean, T::empty, true},  {T::boolean, T::text, false},
    };
    // The call below is qualified because the local array hides the function of the same name.
    for (const auto& [column, value, expected] : accepts)
        EXPECT_EQ(tinkerdesk::accepts(column, value), expected) << rawValue(column) << " / " << rawValue(value);

    EXPECT_TRUE(isNumeric(T::integer));
    EXPECT_FALSE(isNumeric(T::boolean));
    EXPECT_TRUE(isTemporal(T::dateTime));
    EXPECT_FALSE(isTemporal(T::text));
}

TEST(CSVPackValue, ColumnTypeRawValues) {
    // One index walks both lists, so the names must stand in the order of allCSVPackColumnTypes,
    // and a type added there needs its name here.
    const std::string_view raw[] = {"Empty", "Integer", "Decimal", "Boolean", "Date", "Date & Time", "Text"};
    for (std::size_t k = 0; k < allCSVPackColumnTypes.size(); ++k) {
        EXPECT_EQ(rawValue(allCSVPackColumnTypes[k]), raw[k]);
        EXPECT_EQ(csvPackColumnType(raw[k]), allCSVPackColumnTypes[k]);
    }
    // Lookup is by the exact raw value: case counts, and the enumerator's spelling is not a
    // substitute for "Date & Time".
    EXPECT_EQ(csvPackColumnType("text"), std::nullopt);
    EXPECT_EQ(csvPackColumnType("DateTime"), std::nullopt);
}

TEST(CSVPackValue, Compare) {
    using O = std::weak_ordering;
    // Two cells that both read as numbers are compared by value, all other pairs as text. In text,
    // runs of digits still count by value, so "file2" comes before "file10", and case and Unicode
    // composition make no difference. Equivalent therefore does not mean identical, hence the weak
    // ordering.
    const std::tuple<std::string_view, std::string_view, O> cases[] = {
        {"10", "9", O::greater},
        {"9", "10", O::less},
        {"1.0", "1", O::equivalent},
        {"10", "abc", O::less},  // as text: "1" before "a"
        {"", "a", O::less},
        {"", "", O::equivalent},
        {"file2", "file10", O::less},
        {"Apple", "apple", O::equivalent},
        {"apple", "Banana", O::less},
        {" 5", "4", O::greater},  // numbers are read trimmed
        {"x 5", "x4", O::less},   // text is compared untrimmed
        {"\xC3\x89" "cole", "e\xCC\x81" "COLE", O::equivalent},
        {"a10b", "a9c", O::greater},
    };
    for (const auto& [a, b, expected] : cases) EXPECT_EQ(CSVPackValue::compare(a, b), expected) << a << " / " << b;
}

TEST(CSVPackValue, Format) {
    // The results fit a rounding to six decimals before writing: 0.0000005 is half a millionth and
    // goes up to 1e-06, while 1e-7 goes down to 0. Minus zero loses its sign and NaN becomes an
    // empty text.
    const std::pair<double, std::string_view> cases[] = {
        {3, "3"},
        {2.50, "2.5"},
        {1.0 / 3.0, "0.333333"},
        {-0.0, "0"},
        {-42, "-42"},
        {1e-7, "0"},
        {0.0000005, "1e-06"},
        {2.0000004, "2"},
        {999999999999999, "999999999999999"},
        {-1.5, "-1.5"},
        {0.1 + 0.2, "0.3"},
        {std::numeric_limits<double>::quiet_NaN(), ""},
        {std::numeric_limits<double>::infinity(), "inf"},
        {-std::numeric_limits<double>::infinity(), "-inf"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(CSVPackValue::format(value), text) << value;

    // Large magnitudes come out in exponent notation and read back exactly.
    for (const double value : {1e15, 1.5e20, -2e300, std::numeric_limits<double>::max()}) {
        const std::string text = CSVPackValue::format(value);
        EXPECT_NE(text.find('e'), std::string::npos) << text;
        EXPECT_EQ(std::strtod(text.c_str(), nullptr), value) << text;
    }
}

TEST(CSVPackText, CanonicalEquivalence) {
    const std::string composed = "caf\xC3\xA9";
    const std::string decomposed = "cafe\xCC\x81";
    EXPECT_TRUE(CSVPackText::equal(composed, decomposed));
    // Texts that count as equal must share a hash, or a hashed lookup could miss one spelling of a
    // name stored under the other.
    EXPECT_EQ(CSVPackText::hash(composed), CSVPackText::hash(decomposed));
    EXPECT_EQ(CSVPackText::canonical(decomposed), composed);
    // Case and trailing spaces count here, unlike case in CSVPackValue::compare.
    EXPECT_FALSE(CSVPackText::equal("Name", "name"));
    EXPECT_FALSE(CSVPackText::equal("a ", "a"));
    std::string storage;
    const std::string ascii = "plain";
    // Comparing pointers shows that ASCII text is handed back as a view of the caller's own bytes,
    // not copied into storage. Such a view must not outlive the text passed in.
    EXPECT_EQ(CSVPackText::canonical(ascii, storage).data(), ascii.data());
}

TEST(CSVPackText, BlankNames) {
    EXPECT_TRUE(CSVPackText::isBlankName(""));
    EXPECT_TRUE(CSVPackText::isBlankName(" \t\xC2\xA0"));
    // A line break alone is a blank cell for isBlank, but not a blank name.
    EXPECT_FALSE(CSVPackText::isBlankName("\n"));
    EXPECT_FALSE(CSVPackText::isBlankName(" x"));
}

}  // namespace
}  // namespace tinkerdesk
