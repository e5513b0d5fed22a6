#include "TinkerdeskKit/Certificates/CertificateReport.h"

#include <gtest/gtest.h>

#include "DERTestSupport.h"
#include "TinkerdeskKit/Certificates/CertificateDecoder.h"
#include "TinkerdeskKit/Encoding/Base64Tool.h"
#include "TinkerdeskKit/Encoding/HexTool.h"

namespace tinkerdesk {
namespace {

using namespace dertest;
using Status = CertificateInfo::Status;
using std::chrono::seconds;
using Clock = std::chrono::system_clock;

constexpr std::string_view pasteMessage =
    "Paste a PEM certificate (-----BEGIN CERTIFICATE-----), Base64 DER, or drop a .cer/.der/.crt file";

Clock::time_point at(CertificateInfo::Date date, seconds offset = seconds{0}) {
    return Clock::time_point(std::chrono::duration_cast<Clock::duration>((date + offset).time_since_epoch()));
}

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find('\n', start);
        out.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) return out;
        start = end + 1;
    }
}

std::string pem(const Bytes& der) {
    return "-----BEGIN CERTIFICATE-----\n" + Base64Tool::encode(der) + "\n-----END CERTIFICATE-----\n";
}

TEST(CertificateStatus, DaysAtTheEdges) {
    CertificateInfo info;
    info.notBefore = CertificateInfo::Date{seconds{1735689600}};  // 2025-01-01
    info.notAfter = info.notBefore + seconds{365 * 86400};
    const std::pair<Clock::time_point, Status> cases[] = {
        {at(info.notAfter), Status::valid(0)},
        {at(info.notAfter, seconds{1}), Status::expired(0)},
        {at(info.notAfter, seconds{86400}), Status::expired(1)},
        {at(info.notAfter, -seconds{86399}), Status::valid(0)},
        {at(info.notAfter, -seconds{86400}), Status::valid(1)},
        {at(info.notBefore), Status::valid(365)},
        {at(info.notBefore, -seconds{1}), Status::notYetValid(1)},
        {at(info.notBefore, -seconds{36 * 3600}), Status::notYetValid(2)},
        {at(info.notBefore, -seconds{86400}), Status::notYetValid(1)},
        // Fractions of a second count: just past notAfter is expired, just before notBefore not yet valid.
        {at(info.notAfter) + std::chrono::milliseconds{1}, Status::expired(0)},
        {at(info.notAfter) - std::chrono::milliseconds{1}, Status::valid(0)},
        {at(info.notAfter, -seconds{86400}) - std::chrono::milliseconds{1}, Status::valid(1)},
        {at(info.notBefore) - std::chrono::milliseconds{1}, Status::notYetValid(1)},
        {at(info.notAfter, seconds{86400}) - std::chrono::milliseconds{1}, Status::expired(0)},
    };
    for (const auto& [now, expected] : cases) {
        const Status status = info.status(now);
        EXPECT_EQ(status, expected) << CertificateTool::statusText(status);
    }

    // An inverted period: not yet valid before notBefore, expired after it.
    CertificateInfo inverted;
    inverted.notBefore = info.notAfter;
    inverted.notAfter = info.notBefore;
    EXPECT_EQ(inverted.status(at(info.notBefore, seconds{86400})), Status::notYetValid(364));
    EXPECT_EQ(inverted.status(at(info.notAfter, seconds{2 * 86400})), Status::expired(367));

    // Year 9999 lies past the clock's nanoseconds.
    CertificateInfo forever = info;
    forever.notAfter = CertificateInfo::Date{seconds{253402300799}};
    EXPECT_EQ(forever.status(at(info.notBefore)), Status::valid(2932896 - 20089));
}

TEST(CertificateStatus, Texts) {
    const std::pair<Status, std::string_view> cases[] = {
        {Status::valid(41), "Valid (41 days left)"},
        {Status::valid(1), "Valid (1 days left)"},
        {Status::expired(0), "EXPIRED 0 days ago"},
        {Status::notYetValid(2), "Not yet valid (in 2 days)"},
    };
    for (const auto& [status, text] : cases) EXPECT_EQ(CertificateTool::statusText(status), text);
}

TEST(CertificateReport, LinesWithoutExtensions) {
    CertificateParts parts;
    parts.publicKey = CertificateParts::ecKey("1.2.840.10045.3.1.7");
    parts.signatureAlgorithm = seq({oid("1.2.840.10045.4.3.2")});
    const CertificateInfo info = CertificateTool::decode(parts.der(), {}).value();
    const auto now = at(info.notAfter, -seconds{41 * 86400 + 5});
    const std::vector<std::string> expected{
        "Subject:      C=NL, O=Test, CN=Test Root",
        "Issuer:       C=NL, O=Test, CN=Test Root  (self-signed)",
        "Serial:       01:02",
        "Version:      v3",
        "Not before:   2025-01-01T00:00:00Z",
        "Not after:    2026-01-01T00:00:00Z",
        "Status:       Valid (41 days left)",
        "Public key:   EC P-256 256 bits",
        "Signature:    ECDSA with SHA-256",
        "SHA-256:      " + info.sha256,
        "SHA-1:        " + info.sha1,
    };
    const std::string report = CertificateTool::report(info, now);
    EXPECT_EQ(lines(report), expected);
    EXPECT_NE(report.back(), '\n');
}

TEST(CertificateReport, OptionalLines) {
    CertificateParts parts;
    parts.subject = name({{"2.5.4.3", "leaf.test"}});
    parts.publicKey = seq({seq({oid("1.3.101.113")}), tlv(0x03, {0x00})});
    parts.extensions = extensions({
        extension("2.5.29.17", seq({text(0x82, "leaf.test"), tlv(0x87, {192, 0, 2, 1})})),
        extension("2.5.29.19", seq({tlv(0x01, {0xFF}), tlv(0x02, {0x00})})),
        extension("2.5.29.15", tlv(0x03, {0x05, 0xA0})),
        extension("2.5.29.37", seq({oid("1.3.6.1.5.5.7.3.1"), oid("1.2.3")})),
        extension("2.5.29.14", tlv(0x04, {0x01})),
        extension("1.3.6.1.5.5.7.1.1", seq({seq({oid("1.3.6.1.5.5.7.48.1"), text(0x86, "http://ocsp.test")})})),
    });
    const CertificateInfo info = CertificateTool::decode(parts.der(), {}).value();
    const auto all = lines(CertificateTool::report(info, at(info.notAfter, seconds{3 * 86400})));
    ASSERT_EQ(all.size(), 15u);
    EXPECT_EQ(all[1], "Issuer:       C=NL, O=Test, CN=Test Root");
    EXPECT_EQ(all[6], "Status:       EXPIRED 3 days ago");
    EXPECT_EQ(all[7], "Public key:   Ed448");
    EXPECT_EQ(all[9], "SANs:         DNS:leaf.test, IP:192.0.2.1");
    EXPECT_EQ(all[10], "CA:           yes, path length 0");
    EXPECT_EQ(all[11], "Key usage:    Digital signature, Key encipherment");
    EXPECT_EQ(all[12], "Ext. usage:   Server authentication, 1.2.3");
    EXPECT_EQ(all[13].substr(0, 14), "SHA-256:      ");

    CertificateParts leaf;
    leaf.extensions = extensions({extension("2.5.29.19", seq({}))});
    const CertificateInfo leafInfo = CertificateTool::decode(leaf.der(), {}).value();
    const auto leafLines = lines(CertificateTool::report(leafInfo, at(leafInfo.notBefore, -seconds{1})));
    EXPECT_EQ(leafLines[6], "Status:       Not yet valid (in 1 days)");
    EXPECT_EQ(leafLines[9], "CA:           no");
    EXPECT_EQ(leafLines.size(), 12u);
}

TEST(CertificateTextDecoding, ChainsInTextOrder) {
    const std::string chain = fixture("chain.pem");
    const auto certificates = CertificateTool::decode(chain, {});
    ASSERT_TRUE(certificates.has_value()) << certificates.error().message;
    ASSERT_EQ(certificates->size(), 3u);
    EXPECT_EQ((*certificates)[0].subjectCommonName(), "www.example.test");
    EXPECT_EQ((*certificates)[1].subjectCommonName(), "Fixture Intermediate");
    EXPECT_EQ((*certificates)[2].subjectCommonName(), "Fixture Root");

    // A damaged second certificate fails the whole call with its own error.
    CertificateParts bad;
    bad.validity = seq({text(0x17, "250101000000Z")});
    const std::string text = pem(CertificateParts{}.der()) + pem(bad.der()) + pem(CertificateParts{}.der());
    EXPECT_EQ(CertificateTool::decode(text, {}).error().message, "Bad validity");
    EXPECT_EQ(CertificateTool::decode(pem({0x30, 0x03, 0x02, 0x01, 0x00}), {}).error().message,
              "Not an X.509 certificate");
}

TEST(CertificateTextDecoding, EveryInputFormGivesTheSameCertificate) {
    const Bytes der = toBytes(fixture("rsa.der"));
    const auto fromPEM = CertificateTool::decode(fixture("rsa.pem"), {});
    ASSERT_TRUE(fromPEM.has_value()) << fromPEM.error().message;
    for (const std::string& text : {Base64Tool::encode(der), HexTool::encode(der, HexFormat::compact, true), pem(der)}) {
        const auto decoded = CertificateTool::decode(text, {});
        ASSERT_TRUE(decoded.has_value()) << decoded.error().message;
        EXPECT_EQ(*decoded, *fromPEM);
        EXPECT_EQ(decoded->front().serialNumber, fromPEM->front().serialNumber);
    }
}

TEST(CertificateTextDecoding, TextWithoutCertificates) {
    const std::string_view texts[] = {
        "",
        "   \n\t",
        "-----BEGIN PRIVATE KEY-----\nMC4CAQAwBQYDK2VwBCIEIA==\n-----END PRIVATE KEY-----\n",
        "hello, certificate",
        "0102",
        "-----BEGIN CERTIFICATE-----\nMIIB",
    };
    for (const std::string_view text : texts) EXPECT_EQ(CertificateTool::decode(text, {}).error().message, pasteMessage);
}

}  // namespace
}  // namespace tinkerdesk
