#include "TinkerdeskKit/Certificates/DERReader.h"

#include <gtest/gtest.h>

#include <string>

namespace tinkerdesk {
namespace {

using CertificateTool::Element;

TEST(DERReader, ReadsShortAndLongFormElements) {
    const Bytes empty{0x30, 0x00};
    EXPECT_EQ(CertificateTool::readElement(0, 2, empty).value(), (Element{0x30, 2, 2, 0}));
    const auto run = CertificateTool::readElements(0, 2, empty);
    ASSERT_TRUE(run.has_value());
    EXPECT_EQ(*run, (std::vector<Element>{{0x30, 2, 2, 0}}));

    // Long form below 128 and with leading zero octets: DER minimality is not enforced.
    Bytes longForm{0x30, 0x81, 0x05, 1, 2, 3, 4, 5};
    EXPECT_EQ(CertificateTool::readElement(0, 8, longForm).value(), (Element{0x30, 3, 8, 0}));
    Bytes padded{0x04, 0x84, 0x00, 0x00, 0x00, 0x02, 0xAA, 0xBB};
    const Element octets = CertificateTool::readElement(0, 8, padded).value();
    EXPECT_EQ(octets, (Element{0x04, 6, 8, 0}));
    EXPECT_EQ(Bytes(octets.content(padded).begin(), octets.content(padded).end()), (Bytes{0xAA, 0xBB}));
    EXPECT_EQ(octets.encoded(padded).size(), 8u);

    // Every tag but the high-tag-number form is taken as it stands.
    Bytes context{0x86, 0x01, 0x41, 0xA3, 0x00};
    EXPECT_EQ(CertificateTool::readElements(0, 5, context).value(),
              (std::vector<Element>{{0x86, 2, 3, 0}, {0xA3, 5, 5, 3}}));

    // 30 82 01 00 followed by exactly 256 bytes reads; the bound, not the array, limits.
    Bytes exact{0x30, 0x82, 0x01, 0x00};
    exact.resize(4 + 256 + 3, 0xEE);
    EXPECT_EQ(CertificateTool::readElement(0, 260, exact).value(), (Element{0x30, 4, 260, 0}));
    EXPECT_EQ(CertificateTool::readElement(0, 259, exact).error().message, "DER length exceeds the data");
}

TEST(DERReader, Refusals) {
    const std::tuple<Bytes, std::int64_t, std::int64_t, std::string_view> cases[] = {
        {{0x30}, 0, 1, "Truncated DER data"},
        {{0x30, 0x00, 0x30}, 2, 3, "Truncated DER data"},  // one byte before the bound
        {{0x30, 0x00}, 2, 2, "Truncated DER data"},        // at the bound
        {{}, 0, 0, "Truncated DER data"},
        {{0x1F, 0x05}, 0, 2, "High-tag-number form is not supported"},
        {{0x3F, 0x00}, 0, 2, "High-tag-number form is not supported"},
        {{0x5F, 0x00}, 0, 2, "High-tag-number form is not supported"},
        {{0x7F, 0x00}, 0, 2, "High-tag-number form is not supported"},
        {{0x9F, 0x00}, 0, 2, "High-tag-number form is not supported"},
        {{0xBF, 0x00}, 0, 2, "High-tag-number form is not supported"},
        {{0xDF, 0x00}, 0, 2, "High-tag-number form is not supported"},
        {{0xFF, 0x80}, 0, 2, "High-tag-number form is not supported"},  // the tag is judged before the length
        {{0x30, 0x80, 0x00, 0x00}, 0, 4, "Unsupported DER length"},
        {{0x30, 0x85, 0, 0, 0, 0, 1, 0}, 0, 8, "Unsupported DER length"},
        {{0x30, 0x82, 0x01}, 0, 3, "Unsupported DER length"},
        {{0x30, 0x82, 0x01, 0x00, 0x00}, 0, 3, "Unsupported DER length"},  // length octets past the bound
        {{0x04, 0x05, 0x01, 0x02}, 0, 4, "DER length exceeds the data"},
        {{0x30, 0x82, 0x01, 0x00, 0x00, 0x00}, 0, 6, "DER length exceeds the data"},
        {{0x30, 0x84, 0xFF, 0xFF, 0xFF, 0xFF}, 0, 6, "DER length exceeds the data"},
        {{0x04, 0x01, 0x00}, 0, 2, "DER length exceeds the data"},  // fits the array, not the bound
    };
    for (const auto& [bytes, offset, end, message] : cases) {
        const auto element = CertificateTool::readElement(offset, end, bytes);
        ASSERT_FALSE(element.has_value()) << message;
        EXPECT_EQ(element.error().message, message);
    }
}

TEST(DERReader, RunsTileTheirRangeAndPassFailuresUp) {
    const Bytes bytes{0x02, 0x01, 0x05, 0x04, 0x00, 0x30, 0x03, 0x02, 0x01, 0x07};
    const auto run = CertificateTool::readElements(0, 10, bytes);
    ASSERT_TRUE(run.has_value());
    ASSERT_EQ(run->size(), 3u);
    // Reading does not descend: the SEQUENCE's child is read from its content range.
    const auto children = CertificateTool::readElements((*run)[2].start, (*run)[2].end, bytes);
    EXPECT_EQ(children.value(), (std::vector<Element>{{0x02, 9, 10, 7}}));
    EXPECT_TRUE(CertificateTool::readElements(4, 4, bytes).value().empty());
    // The range end bounds every element of the run.
    EXPECT_EQ(CertificateTool::readElements(0, 9, bytes).error().message, "DER length exceeds the data");
    EXPECT_EQ(CertificateTool::readElements(0, 4, bytes).error().message, "Truncated DER data");
}

TEST(DERReader, RunsHoldAtMostTenThousandElements) {
    Bytes nulls;
    for (int i = 0; i < 10001; ++i) nulls.insert(nulls.end(), {0x05, 0x00});
    const auto atCap = CertificateTool::readElements(0, 20000, nulls);
    ASSERT_TRUE(atCap.has_value());
    EXPECT_EQ(atCap->size(), 10000u);
    EXPECT_EQ(CertificateTool::readElements(0, 20002, nulls).error().message, "Too many DER elements");
    // The cap counts one run, not a document: the last 10,000 read again from offset 2.
    EXPECT_EQ(CertificateTool::readElements(2, 20002, nulls).value().size(), 10000u);
}

TEST(DERReader, OIDText) {
    const std::pair<Bytes, std::string_view> cases[] = {
        {{0x2A, 0x86, 0x48, 0x86, 0xF7, 0x0D, 0x01, 0x01, 0x0B}, "1.2.840.113549.1.1.11"},
        {{0x2A, 0x86, 0x48, 0x86, 0xF7, 0x0D, 0x01, 0x09, 0x01}, "1.2.840.113549.1.9.1"},
        {{0x55, 0x04, 0x03}, "2.5.4.3"},
        {{0x2A, 0x86}, "1.2"},  // an arc still open at the end is dropped
        {{}, ""},
        {{0x00}, "0.0"},
        {{0x27}, "0.39"},
        {{0x28}, "1.0"},
        {{0x4F}, "1.39"},
        {{0x50}, "2.0"},
        {{0x7F, 0x01}, "2.47.1"},
        // The first subidentifier may span several bytes; it is split by value.
        {{0x88, 0x37, 0x03}, "2.999.3"},
        {{0x81, 0x00}, "2.48"},
        {{0x80, 0x80, 0x2A, 0x03}, "1.2.3"},  // leading zero groups change nothing
        {{0x86}, ""},                         // the first subidentifier itself left open
        {{0x2B, 0x06, 0x01, 0x04, 0x01, 0x82, 0x37, 0x15, 0x14}, "1.3.6.1.4.1.311.21.20"},
        // 63 and 64 bits, then 2^70 - 1: arcs are not cut at any width.
        {{0x2A, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}, "1.2.9223372036854775807"},
        {{0x2A, 0x81, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x00}, "1.2.9223372036854775808"},
        {{0x2A, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}, "1.2.1180591620717411303423"},
    };
    for (const auto& [content, expected] : cases) EXPECT_EQ(CertificateTool::oidString(content), expected);
}

TEST(DERReader, OIDTextOfUUIDArcs) {
    // 2.25 followed by a UUID read as one 128-bit integer; the first has every bit set.
    Bytes allOnes{0x69, 0x83};
    for (int i = 0; i < 17; ++i) allOnes.push_back(0xFF);
    allOnes.push_back(0x7F);
    EXPECT_EQ(CertificateTool::oidString(allOnes), "2.25.340282366920938463463374607431768211455");
    // f81d4fae-7dec-11d0-a765-00a0c91e6bf6, the example UUID arc of ITU-T X.667.
    const Bytes example{0x69, 0x83, 0xF0, 0x9D, 0xA7, 0xEB, 0xCF, 0xDE, 0xE0, 0xC7, 0xA1,
                        0xA7, 0xB2, 0xC0, 0x94, 0x8C, 0xC8, 0xF9, 0xD7, 0x76};
    EXPECT_EQ(CertificateTool::oidString(example), "2.25.329800735698586629295641978511506172918");
}

TEST(DERReader, OIDTextWritesArcsOfUpTo1792BitsInFull) {
    const auto arc = [](std::size_t digits) {
        Bytes content{0x2A};
        content.insert(content.end(), digits - 1, 0xFF);
        content.push_back(0x7F);
        return content;
    };
    const std::string widest = CertificateTool::oidString(arc(256));
    ASSERT_EQ(widest.substr(0, 4), "1.2.");
    EXPECT_EQ(widest.size(), 4u + 540u);  // 2^1792 - 1 has 540 decimal digits
    EXPECT_EQ(widest.substr(widest.size() - 6), "768895");
    EXPECT_EQ(CertificateTool::oidString(arc(257)), "1.2.\u2026");
}

TEST(DERReader, OIDTextOfAnAbsurdlyWideArcStaysQuick) {
    Bytes wide{0x2A};
    wide.insert(wide.end(), 200000, 0xFF);
    wide.push_back(0x7F);
    wide.push_back(0x05);
    EXPECT_EQ(CertificateTool::oidString(wide), "1.2.\u2026.5");
}

}  // namespace
}  // namespace tinkerdesk
