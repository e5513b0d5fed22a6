#include "TinkerdeskKit/Certificates/CertificateTime.h"

#include <gtest/gtest.h>

#include "TinkerdeskKit/Support/ISO8601Date.h"

namespace tinkerdesk {
namespace {

constexpr Byte utc = 0x17, generalized = 0x18;

Expected<CertificateInfo::Date, CertificateTool::CertificateError> timeOf(Byte tag, std::string_view text) {
    const Bytes bytes = toBytes(text);
    return CertificateTool::decodeTime(tag, 0, static_cast<std::int64_t>(bytes.size()), bytes);
}

TEST(CertificateTime, Reads) {
    const std::tuple<Byte, std::string_view, std::string_view> cases[] = {
        {utc, "491231235959Z", "2049-12-31T23:59:59Z"},
        {utc, "500101000000Z", "1950-01-01T00:00:00Z"},
        {utc, "2501011200Z", "2025-01-01T12:00:00Z"},  // seconds absent
        {utc, "250101120000-0500", "2025-01-01T17:00:00Z"},
        {utc, "000229000000Z", "2000-02-29T00:00:00Z"},
        {generalized, "20240229120000.999Z", "2024-02-29T12:00:00Z"},  // the fraction is dropped, not rounded
        {generalized, "20240101120000+0130", "2024-01-01T10:30:00Z"},
        {generalized, "20240101120000", "2024-01-01T12:00:00Z"},      // no zone reads as UTC
        {generalized, "202401011200Z", "2024-01-01T12:00:00Z"},
        {generalized, "99991231235959Z", "9999-12-31T23:59:59Z"},     // beyond what nanoseconds hold
        {generalized, "00010101000000Z", "0001-01-01T00:00:00Z"},
        {generalized, "19700101000000Z", "1970-01-01T00:00:00Z"},
        {generalized, "19691231235959Z", "1969-12-31T23:59:59Z"},
        {generalized, "20240101120000+0a30", "2024-01-01T11:30:00Z"},  // a part that is no number counts 0
        {generalized, "20240101120000+2000", "2024-01-01T12:00:00Z"},  // more than 18 hours: read in UTC
        {generalized, "20240101120000-1800", "2024-01-02T06:00:00Z"},
        {0x04, "20240101120000Z", "2024-01-01T12:00:00Z"},              // any tag but UTCTime is generalized
    };
    for (const auto& [tag, text, expected] : cases) {
        const auto date = timeOf(tag, text);
        ASSERT_TRUE(date.has_value()) << text << ": " << date.error().message;
        EXPECT_EQ(CertificateTool::internetDateTime(*date), expected) << text;
        // Our calendar agrees with the library's date reader where both apply.
        if (expected.substr(0, 4) >= "1970" && expected.substr(0, 4) <= "2200") {
            EXPECT_EQ(ISO8601Date::parse(expected), *date) << text;
        }
    }
}

TEST(CertificateTime, Refusals) {
    const std::tuple<Byte, std::string_view, std::string_view> cases[] = {
        {generalized, "20240101120000+01", "Bad certificate time \u201C20240101120000+01\u201D"},
        {generalized, "2024010112Z", "Bad certificate time \u201C2024010112\u201D"},
        {utc, "250101Z", "Bad UTCTime"},
        {utc, "2501011200", "Bad UTCTime"},  // ten characters
        {utc, "x501011200Z", "Bad UTCTime"},
        {utc, "", "Bad UTCTime"},
        {generalized, "", "Bad certificate time \u201C\u201D"},
        {generalized, "2024-01-01 12:00:00", "Bad certificate time \u201C2024-01-01 12:00:00\u201D"},
        {generalized, "20240101120000Z+0100", "Bad certificate time \u201C20240101120000Z\u201D"},
        {utc, "25010112000Z", "Bad certificate time \u201C2025010112000\u201D"},
        {generalized, "2024\xFF" "101120000Z", "Bad certificate time \u201C2024\uFFFD101120000\u201D"},
        // Fields the calendar cannot hold.
        {generalized, "20241301000000Z", "Bad certificate time"},
        {generalized, "20240001000000Z", "Bad certificate time"},
        {generalized, "20230229000000Z", "Bad certificate time"},
        {generalized, "21000229000000Z", "Bad certificate time"},
        {generalized, "20240431000000Z", "Bad certificate time"},
        {generalized, "20240100000000Z", "Bad certificate time"},
        {generalized, "20240101240000Z", "Bad certificate time"},
        {generalized, "20240101126000Z", "Bad certificate time"},
        {generalized, "20240101120060Z", "Bad certificate time"},
        // Fourteen numeric characters, some not ASCII digits: those parts count 0.
        {generalized, "2024\u0660\u0661" "01120000Z", "Bad certificate time"},
    };
    for (const auto& [tag, text, message] : cases) {
        const auto date = timeOf(tag, text);
        ASSERT_FALSE(date.has_value()) << text;
        EXPECT_EQ(date.error().message, message) << text;
    }
}

TEST(CertificateTime, CivilDaysRoundTrip) {
    EXPECT_EQ(CertificateTool::daysFromCivil(1970, 1, 1), 0);
    EXPECT_EQ(CertificateTool::daysFromCivil(2000, 3, 1), 11017);
    EXPECT_EQ(CertificateTool::daysFromCivil(1969, 12, 31), -1);
    for (std::int64_t day = CertificateTool::daysFromCivil(1, 1, 1); day < CertificateTool::daysFromCivil(9999, 12, 31);
         day += 997) {
        const std::string text = CertificateTool::internetDateTime(CertificateInfo::Date{std::chrono::seconds{day * 86400}});
        const auto y = std::stoll(text.substr(0, 4));
        const auto m = static_cast<unsigned>(std::stoul(text.substr(5, 2)));
        const auto d = static_cast<unsigned>(std::stoul(text.substr(8, 2)));
        ASSERT_EQ(CertificateTool::daysFromCivil(y, m, d), day) << text;
    }
}

}  // namespace
}  // namespace tinkerdesk
