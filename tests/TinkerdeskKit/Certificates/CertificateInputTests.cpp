#include "TinkerdeskKit/Certificates/CertificateInput.h"

#include <gtest/gtest.h>

#include "DERTestSupport.h"
#include "TinkerdeskKit/Encoding/Base64Tool.h"
#include "TinkerdeskKit/Encoding/HexTool.h"

namespace tinkerdesk {
namespace {

using dertest::fixture;

std::string pem(std::string_view label, const Bytes& der) {
    std::string body = Base64Tool::encode(der);
    for (std::size_t at = 64; at < body.size(); at += 65) body.insert(at, "\n");
    return "-----BEGIN " + std::string(label) + "-----\n" + body + "\n-----END " + std::string(label) + "-----\n";
}

TEST(CertificateInput, PEMBlocksInTextOrder) {
    const Bytes first = dertest::CertificateParts{}.der();
    dertest::CertificateParts other;
    other.serial = dertest::tlv(0x02, {0x07});
    const Bytes second = other.der();
    const Bytes key{0x30, 0x03, 0x02, 0x01, 0x00};

    const std::string text = "leading words\n" + pem("CERTIFICATE", first) + pem("PRIVATE KEY", key) +
                             pem("CERTIFICATE", second) + "trailing words";
    EXPECT_EQ(CertificateTool::derBlocks(text), (std::vector<Bytes>{first, second}));

    // Labels that name a certificate and not a request are taken, compared as written.
    const std::pair<std::string_view, bool> labels[] = {
        {"CERTIFICATE", true},          {"TRUSTED CERTIFICATE", true}, {"X509 CERTIFICATE", true},
        {"CERTIFICATE REQUEST", false}, {"NEW CERTIFICATE REQUEST", false}, {"X509 CRL", false},
        {"RSA PRIVATE KEY", false},     {"certificate", false},
    };
    for (const auto& [label, taken] : labels)
        EXPECT_EQ(CertificateTool::derBlocks(pem(label, first)).size(), taken ? 1u : 0u) << label;

    // A block whose Base64 is broken is dropped; the others still come.
    const std::string broken = "-----BEGIN CERTIFICATE-----\nMII*broken\n-----END CERTIFICATE-----\n";
    EXPECT_EQ(CertificateTool::derBlocks(broken + pem("CERTIFICATE", second)), (std::vector<Bytes>{second}));
}

TEST(CertificateInput, PEMCopiedOutOfAJSONString) {
    const Bytes der = dertest::CertificateParts{}.der();
    std::string escaped = pem("CERTIFICATE", der);
    for (std::size_t at = escaped.find('\n'); at != std::string::npos; at = escaped.find('\n', at + 2))
        escaped.replace(at, 1, "\\n");
    EXPECT_EQ(escaped.find('\n'), std::string::npos);
    EXPECT_EQ(CertificateTool::derBlocks("\"" + escaped + "\""), (std::vector<Bytes>{der}));
}

TEST(CertificateInput, PEMModeNeverFallsBackToBareForms) {
    const Bytes der = dertest::CertificateParts{}.der();
    const std::string hex = HexTool::encode(der, HexFormat::compact, false);
    const std::string_view noBlocks[] = {
        "-----BEGIN CERTIFICATE-----\nMIIB\n",                  // no END line
        "-----BEGIN CERTIFICATE",                                // no dashes after the label
        "-----BEGINCERTIFICATE-----\nMIIB\n-----END CERTIFICATE-----",  // BEGIN without its space
    };
    for (const std::string_view text : noBlocks) EXPECT_TRUE(CertificateTool::derBlocks(text).empty()) << text;
    EXPECT_TRUE(CertificateTool::derBlocks(pem("CERTIFICATE REQUEST", der)).empty());
    // "-----BEGIN" anywhere selects PEM mode, so the hex after it is not read.
    EXPECT_TRUE(CertificateTool::derBlocks("-----BEGIN\n" + hex).empty());
}

TEST(CertificateInput, BareBase64AndHex) {
    const std::string rsaPEM = fixture("rsa.pem");
    const auto fromPEM = CertificateTool::derBlocks(rsaPEM);
    ASSERT_EQ(fromPEM.size(), 1u);
    const Bytes& der = fromPEM[0];
    const std::string base64 = Base64Tool::encode(der);
    ASSERT_EQ(base64.substr(0, 3), "MII");

    std::string wrapped = base64;
    for (std::size_t at = 76; at < wrapped.size(); at += 78) wrapped.insert(at, "\r\n");
    const std::string lower = HexTool::encode(der, HexFormat::compact, false);
    const std::string upper = HexTool::encode(der, HexFormat::compact, true);
    const std::string spaced = HexTool::encode(der, HexFormat::spaced, false);
    std::string hexWrapped = lower;
    for (std::size_t at = 32; at < hexWrapped.size(); at += 33) hexWrapped.insert(at, "\n");
    ASSERT_EQ(lower.substr(0, 4), "3082");

    for (const std::string& text : {base64, wrapped, "  \n" + base64 + "\n\n", lower, upper, spaced, hexWrapped,
                                    "\t" + upper + " \u00A0"})
        EXPECT_EQ(CertificateTool::derBlocks(text), (std::vector<Bytes>{der})) << text.substr(0, 20);

    // The hex form of a short sequence and the Base64 headers of shorter lengths.
    EXPECT_EQ(CertificateTool::derBlocks("3000"), (std::vector<Bytes>{{0x30, 0x00}}));
    EXPECT_EQ(CertificateTool::derBlocks("MIGJAgEA"), (std::vector<Bytes>{{0x30, 0x81, 0x89, 0x02, 0x01, 0x00}}));
    EXPECT_EQ(CertificateTool::derBlocks("MIHJAgEA"), (std::vector<Bytes>{{0x30, 0x81, 0xC9, 0x02, 0x01, 0x00}}));

    const std::string noBlock[] = {
        lower.substr(1),                                  // odd digit count
        "02" + lower.substr(2),                           // not a SEQUENCE
        HexTool::encode(der, HexFormat::colon, false),    // colons are not white space
        "MII" + base64.substr(3, 10) + "*",               // not Base64, and not hex either
        "",
        "   \n",
        "hello world",
        "MAA=",                                           // Base64 of 30 00, but without a long-form header
    };
    for (const std::string& text : noBlock) EXPECT_TRUE(CertificateTool::derBlocks(text).empty()) << text;
}

TEST(CertificateInput, LooksLikeCertificate) {
    const std::pair<std::string_view, bool> cases[] = {
        {"-----BEGIN CERTIFICATE-----\nMIIB\n-----END CERTIFICATE-----", true},
        {"prefix -----BEGIN TRUSTED CERTIFICATE-----", true},
        {"-----BEGIN X509 CERTIFICATE-----\nMIIB\n-----END X509 CERTIFICATE-----", false},
        {"-----BEGIN CERTIFICATE REQUEST-----", false},
        {"-----begin certificate-----", false},
        {"MIIBszCCAVmgAwIBAgIU", false},
        {"", false},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(CertificateTool::looksLikeCertificate(text), expected) << text;
    // derBlocks still takes the X509 block that the check passes over.
    EXPECT_EQ(CertificateTool::derBlocks(cases[2].first), (std::vector<Bytes>{{0x30, 0x82, 0x01}}));
}

}  // namespace
}  // namespace tinkerdesk
