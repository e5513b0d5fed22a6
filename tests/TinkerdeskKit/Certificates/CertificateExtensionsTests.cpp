#include "TinkerdeskKit/Certificates/CertificateExtensions.h"

#include <gtest/gtest.h>

#include "DERTestSupport.h"
#include "TinkerdeskKit/Certificates/CertificateDecoder.h"
#include "TinkerdeskKit/Certificates/CertificateInput.h"

namespace tinkerdesk {
namespace {

using namespace dertest;

// The certificate fields after reading one extension value, or the error.
Expected<CertificateInfo, CertificateTool::CertificateError> afterExtension(std::string_view extensionOID,
                                                                            const Bytes& value,
                                                                            CertificateInfo info = {}) {
    const auto element = CertificateTool::readElement(0, static_cast<std::int64_t>(value.size()), value);
    if (!element) return Unexpected(element.error());
    auto done = CertificateTool::readExtension(std::string(extensionOID), *element, value, info);
    if (!done) return Unexpected(std::move(done).error());
    return info;
}

CertificateInfo read(std::string_view extensionOID, const Bytes& value, CertificateInfo info = {}) {
    auto result = afterExtension(extensionOID, value, std::move(info));
    EXPECT_TRUE(result.has_value()) << result.error().message;
    return result ? *result : CertificateInfo{};
}

TEST(CertificateExtensions, IPAddressText) {
    const std::pair<Bytes, std::string_view> cases[] = {
        {{192, 0, 2, 1}, "192.0.2.1"},
        {{0x20, 0x01, 0x0D, 0xB8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}, "2001:db8::1"},
        {{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}, "::1"},
        {{0xFE, 0x80, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, "fe80::"},
        {{0x20, 0x01, 0x0D, 0xB8, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 1}, "2001:db8:0:1::1"},
        {Bytes(16, 0), "::"},
        {{0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0}, "0:0:1::1:0"},  // the longer run wins
        {{0, 1, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 3, 0, 4}, "1::2:0:0:3:4"},  // equal runs: the first
        {{0, 1, 0, 0, 0, 2, 0, 3, 0, 4, 0, 5, 0, 6, 0, 7}, "1:0:2:3:4:5:6:7"},  // a single zero group stays
        {{0xAB, 0xCD, 0x0F, 0xFF, 0, 0x10, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF}, "abcd:fff:10::ffff"},
        {{192, 0, 2, 0, 255, 255, 255, 0}, "C0:00:02:00:FF:FF:FF:00"},  // IPv4 with a mask
        {{}, ""},
    };
    for (const auto& [bytes, expected] : cases) EXPECT_EQ(CertificateTool::ipAddressText(bytes), expected);
}

TEST(CertificateExtensions, AlternativeNames) {
    const Bytes directoryName = tlv(0xA4, name({{"2.5.4.3", "Dir"}}));
    const Bytes san = seq({text(0x82, "example.test"), text(0x81, "admin@example.test"), tlv(0x87, {192, 0, 2, 1}),
                           directoryName, text(0x86, "https://example.test/"), tlv(0xA0, {}), text(0x88, "1.2")});
    CertificateInfo info = read("2.5.29.17", san);
    const std::vector<std::string> expected{"DNS:example.test", "email:admin@example.test", "IP:192.0.2.1",
                                            "URI:https://example.test/"};
    EXPECT_EQ(info.subjectAltNames, expected);
    // A second extension appends.
    info = read("2.5.29.17", seq({text(0x82, "second.test")}), info);
    EXPECT_EQ(info.subjectAltNames.back(), "DNS:second.test");
    EXPECT_EQ(info.subjectAltNames.size(), 5u);
    EXPECT_EQ(read("2.5.29.17", seq({tlv(0x82, {0x61, 0xC3})})).subjectAltNames,
              (std::vector<std::string>{"DNS:a\uFFFD"}));
}

TEST(CertificateExtensions, BasicConstraints) {
    const std::tuple<Bytes, std::optional<bool>, std::optional<std::uint64_t>> cases[] = {
        {seq({}), false, std::nullopt},
        {seq({tlv(0x01, {0xFF}), tlv(0x02, {0x00})}), true, 0},
        {seq({tlv(0x02, {0x03})}), false, 3},
        {seq({tlv(0x01, {0x00})}), false, std::nullopt},
        {seq({tlv(0x01, {})}), false, std::nullopt},
        {seq({tlv(0x01, {0x01}), tlv(0x02, {0x01, 0x00}), tlv(0x02, {0x02})}), true, 2},  // a later one overrides
        {seq({tlv(0x01, {0xFF}), tlv(0x02, {0x01, 0, 0, 0, 0, 0, 0, 0, 0x05})}), true, 5},  // past 64 bits: lost
        {seq({tlv(0x04, {0xFF})}), false, std::nullopt},
    };
    for (const auto& [value, isCA, pathLength] : cases) {
        const CertificateInfo info = read("2.5.29.19", value);
        EXPECT_EQ(info.isCA, isCA);
        EXPECT_EQ(info.pathLength, pathLength);
    }
    // A second extension sets the flag again and keeps a path length it does not carry.
    CertificateInfo info = read("2.5.29.19", seq({tlv(0x01, {0xFF}), tlv(0x02, {0x04})}));
    info = read("2.5.29.19", seq({}), info);
    EXPECT_EQ(info.isCA, false);
    EXPECT_EQ(info.pathLength, 4u);
}

TEST(CertificateExtensions, KeyUsage) {
    using Names = std::vector<std::string>;
    const std::pair<Bytes, Names> cases[] = {
        {tlv(0x03, {0x07, 0x80}), {"Digital signature"}},
        {tlv(0x03, {0x05, 0xA0}), {"Digital signature", "Key encipherment"}},
        {tlv(0x03, {0x07, 0x06}), {"Certificate signing", "CRL signing"}},
        {tlv(0x03, {0x07, 0x00, 0x80}), {"Decipher only"}},
        {tlv(0x03, {0x00}), {}},
        {tlv(0x03, {}), {}},
        {tlv(0x03, {0x00, 0xFF, 0xFF}),
         {"Digital signature", "Non-repudiation", "Key encipherment", "Data encipherment", "Key agreement",
          "Certificate signing", "CRL signing", "Encipher only", "Decipher only"}},  // bits past 8 are not read
        {tlv(0x04, {0x00, 0x01}), {"Encipher only"}},  // not a BIT STRING, read all the same
    };
    for (const auto& [value, names] : cases) EXPECT_EQ(read("2.5.29.15", value).keyUsage, names);
}

TEST(CertificateExtensions, ExtendedKeyUsage) {
    const Bytes value = seq({oid("1.3.6.1.5.5.7.3.1"), oid("1.2.3"), tlv(0x05, {}), oid("2.5.29.37.0"),
                             oid("1.3.6.1.5.5.7.3.9")});
    EXPECT_EQ(read("2.5.29.37", value).extendedKeyUsage,
              (std::vector<std::string>{"Server authentication", "1.2.3", "Any", "OCSP signing"}));
}

TEST(CertificateExtensions, KeyIdentifiers) {
    EXPECT_EQ(read("2.5.29.14", tlv(0x04, {0xDE, 0xAD, 0x01})).subjectKeyID, "DE:AD:01");
    EXPECT_EQ(read("2.5.29.14", tlv(0x03, {0xDE, 0xAD})).subjectKeyID, std::nullopt);
    const Bytes issuerAndSerial = concat({tlv(0xA1, tlv(0xA4, name({{"2.5.4.3", "CA"}}))), tlv(0x82, {0x05})});
    EXPECT_EQ(read("2.5.29.35", tlv(0x30, issuerAndSerial)).authorityKeyID, std::nullopt);
    EXPECT_EQ(read("2.5.29.35", seq({tlv(0x80, {0xAB, 0xCD}), issuerAndSerial, tlv(0x80, {0x01})})).authorityKeyID,
              "AB:CD");
}

TEST(CertificateExtensions, AccessAddresses) {
    const Bytes ocspOID = oid("1.3.6.1.5.5.7.48.1");
    const Bytes ocspContent(ocspOID.begin() + 2, ocspOID.end());
    const Bytes value = seq({
        seq({oid("1.3.6.1.5.5.7.48.1"), text(0x86, "http://ocsp.example.test")}),
        seq({oid("1.3.6.1.5.5.7.48.2"), text(0x86, "http://ca.example.test/ca.crt")}),
        seq({oid("1.3.6.1.5.5.7.48.2"), tlv(0xA4, name({{"2.5.4.3", "LDAP"}}))}),  // a directory name: skipped
        seq({oid("1.3.6.1.5.5.7.48.5"), text(0x86, "http://other.example.test")}),
        seq({oid("1.3.6.1.5.5.7.48.1"), text(0x86, "http://a"), text(0x86, "http://b")}),  // three children
        seq({tlv(0x04, ocspContent), text(0x86, "http://any-tag.example.test")}),  // the method's tag is not tested
    });
    const CertificateInfo info = read("1.3.6.1.5.5.7.1.1", value);
    EXPECT_EQ(info.ocspURLs, (std::vector<std::string>{"http://ocsp.example.test", "http://any-tag.example.test"}));
    EXPECT_EQ(info.caIssuerURLs, (std::vector<std::string>{"http://ca.example.test/ca.crt"}));
}

TEST(CertificateExtensions, CRLAddresses) {
    const Bytes twoNames =
        seq({seq({tlv(0xA0, tlv(0xA0, concat({text(0x86, "http://one.test/a.crl"), text(0x86, "ldap://two.test")})))})});
    EXPECT_EQ(read("2.5.29.31", twoNames).crlURLs, (std::vector<std::string>{"http://one.test/a.crl", "ldap://two.test"}));

    // The CRL issuer's URI is found too, in document order.
    const Bytes withIssuer = seq({seq({tlv(0xA0, tlv(0xA0, text(0x86, "http://first.test"))),
                                       tlv(0xA2, text(0x86, "http://issuer.test"))}),
                                  seq({tlv(0xA0, tlv(0xA0, text(0x86, "http://second.test")))})});
    EXPECT_EQ(read("2.5.29.31", withIssuer).crlURLs,
              (std::vector<std::string>{"http://first.test", "http://issuer.test", "http://second.test"}));

    // Depth 8 is examined but not opened.
    const auto nested = [](int depth) {
        Bytes element = text(0x86, "http://deep.test");
        for (int i = 0; i < depth; ++i) element = seq({element});
        return element;
    };
    EXPECT_EQ(read("2.5.29.31", nested(8)).crlURLs, (std::vector<std::string>{"http://deep.test"}));
    EXPECT_TRUE(read("2.5.29.31", nested(9)).crlURLs.empty());
    // A primitive element other than a URI is passed over.
    EXPECT_TRUE(read("2.5.29.31", seq({tlv(0x04, {0x86, 0x01, 0x41})})).crlURLs.empty());
}

TEST(CertificateExtensions, UnknownExtensionsAndUnreadableChildren) {
    const CertificateInfo ignored = read("1.2.3.4", seq({text(0x82, "x")}));
    EXPECT_TRUE(ignored.subjectAltNames.empty());
    EXPECT_EQ(ignored.isCA, std::nullopt);
    // The value element holds three bytes; the child inside claims five.
    const Bytes broken{0x30, 0x03, 0x82, 0x05, 0x41};
    for (const std::string_view id : {"2.5.29.17", "2.5.29.19", "2.5.29.37", "2.5.29.35", "1.3.6.1.5.5.7.1.1", "2.5.29.31"}) {
        const auto result = afterExtension(id, broken);
        ASSERT_FALSE(result.has_value()) << id;
        EXPECT_EQ(result.error().message, "DER length exceeds the data");
    }
    // Key usage and the subject key identifier read no children.
    EXPECT_TRUE(afterExtension("2.5.29.15", broken).has_value());
    EXPECT_TRUE(afterExtension("2.5.29.14", broken).has_value());
}

TEST(CertificateExtensions, ThroughTheCertificateWalk) {
    CertificateParts parts;
    parts.extensions = extensions({
        extension("2.5.29.19", seq({tlv(0x01, {0xFF}), tlv(0x02, {0x00})}), true),
        extension("2.5.29.15", tlv(0x03, {0x01, 0x06}), true),
        seq({oid("2.5.29.17"), text(0x0C, "not an OCTET STRING")}),  // skipped
        seq({oid("2.5.29.17")}),                                      // one child: skipped
        extension("2.5.29.17", {}),                                   // empty value: ignored
        extension("1.2.3.4.5", seq({})),
    });
    const CertificateInfo info = CertificateTool::decode(parts.der(), {}).value();
    EXPECT_EQ(info.isCA, true);
    EXPECT_EQ(info.pathLength, 0u);
    EXPECT_EQ(info.keyUsage, (std::vector<std::string>{"Certificate signing", "CRL signing"}));
    EXPECT_TRUE(info.subjectAltNames.empty());

    CertificateParts broken;
    broken.extensions = extensions({extension("2.5.29.17", {0x30, 0x03, 0x82, 0x05, 0x41})});
    EXPECT_EQ(CertificateTool::decode(broken.der(), {}).error().message, "DER length exceeds the data");
    // Only the first [3] after the fixed fields is read.
    CertificateParts twice;
    twice.extensions = concat({tlv(0xA1, {}), extensions({extension("2.5.29.19", seq({}))}),
                               extensions({extension("2.5.29.19", seq({tlv(0x01, {0xFF})}))})});
    EXPECT_EQ(CertificateTool::decode(twice.der(), {}).value().isCA, false);
}

TEST(CertificateExtensions, FixtureChain) {
    const auto blocks = CertificateTool::derBlocks(fixture("chain.pem"));
    ASSERT_EQ(blocks.size(), 3u);
    const CertificateInfo leaf = CertificateTool::decode(blocks[0], {}).value();
    EXPECT_EQ(leaf.subjectAltNames,
              (std::vector<std::string>{"DNS:www.example.test", "DNS:example.test", "email:admin@example.test",
                                        "IP:192.0.2.1", "IP:2001:db8::1", "URI:https://example.test/"}));
    EXPECT_EQ(leaf.isCA, false);
    EXPECT_EQ(leaf.keyUsage, (std::vector<std::string>{"Digital signature", "Key encipherment"}));
    EXPECT_EQ(leaf.extendedKeyUsage, (std::vector<std::string>{"Server authentication", "Client authentication"}));
    EXPECT_EQ(leaf.ocspURLs, (std::vector<std::string>{"http://ocsp.example.test"}));
    EXPECT_EQ(leaf.caIssuerURLs, (std::vector<std::string>{"http://ca.example.test/intermediate.crt"}));
    EXPECT_EQ(leaf.crlURLs, (std::vector<std::string>{"http://crl.example.test/intermediate.crl",
                                                      "ldap://ldap.example.test/cn=Intermediate"}));
    const CertificateInfo intermediate = CertificateTool::decode(blocks[1], {}).value();
    const CertificateInfo root = CertificateTool::decode(blocks[2], {}).value();
    // Each certificate names the key that signed it.
    EXPECT_EQ(leaf.authorityKeyID, intermediate.subjectKeyID);
    EXPECT_EQ(intermediate.authorityKeyID, root.subjectKeyID);
    EXPECT_EQ(leaf.issuerString(), intermediate.subjectString());
    EXPECT_EQ(intermediate.issuerString(), root.subjectString());
    EXPECT_EQ(intermediate.isCA, true);
    EXPECT_EQ(intermediate.pathLength, 0u);
    EXPECT_EQ(intermediate.crlURLs, (std::vector<std::string>{"http://crl.example.test/root.crl"}));
    EXPECT_EQ(root.authorityKeyID, std::nullopt);
    EXPECT_EQ(root.publicKeyAlgorithm, "EC P-384");
    EXPECT_TRUE(root.isSelfSigned());
    EXPECT_EQ(root.serialNumber, "10:00");
    EXPECT_EQ(leaf.serialNumber, "10:02");
}

}  // namespace
}  // namespace tinkerdesk
