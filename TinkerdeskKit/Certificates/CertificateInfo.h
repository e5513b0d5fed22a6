#pragma once
// One decoded X.509 certificate as every certificate feature shows it, and
// its validity status at a moment.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tinkerdesk {

// One attribute of a distinguished name, its OID already named ("CN") or
// kept as dotted text.
struct NameAttribute {
    std::string name;
    std::string value;
    friend bool operator==(const NameAttribute&, const NameAttribute&) = default;
};

struct CertificateInfo {
    // Certificate times are whole seconds since 1970 in UTC.
    using Date = std::chrono::sys_seconds;

    // Validity at a moment, in whole days of 86,400 seconds. Both ends of the
    // period count as valid.
    struct Status {
        enum class Kind { valid, expired, notYetValid };
        Kind kind = Kind::valid;
        // valid: days left until notAfter, rounded down; expired: days since
        // notAfter, rounded down; not yet valid: days until notBefore, rounded up.
        std::int64_t days = 0;

        static Status valid(std::int64_t daysLeft) { return {Kind::valid, daysLeft}; }
        static Status expired(std::int64_t daysAgo) { return {Kind::expired, daysAgo}; }
        static Status notYetValid(std::int64_t inDays) { return {Kind::notYetValid, inDays}; }
        friend bool operator==(const Status&, const Status&) = default;
    };

    std::int64_t version = 1;              // the encoded version plus one
    std::string serialNumber;              // colon-separated uppercase hex pairs
    std::string signatureAlgorithm;        // display name or dotted OID
    std::vector<NameAttribute> subject;    // in encoded order
    std::vector<NameAttribute> issuer;
    Date notBefore{};
    Date notAfter{};
    std::string publicKeyAlgorithm;        // "RSA", "EC P-256", "Ed25519", a dotted OID or "Unknown"
    std::optional<std::int64_t> publicKeyBits;
    std::vector<std::string> subjectAltNames;  // "DNS:…", "IP:…", "email:…", "URI:…"
    std::optional<bool> isCA;                  // nothing without basic constraints
    std::optional<std::uint64_t> pathLength;
    std::vector<std::string> keyUsage;
    std::vector<std::string> extendedKeyUsage;
    std::optional<std::string> subjectKeyID;    // colon hex
    std::optional<std::string> authorityKeyID;  // colon hex
    std::vector<std::string> ocspURLs;
    std::vector<std::string> caIssuerURLs;
    std::vector<std::string> crlURLs;
    std::string sha1;    // fingerprints of the whole input, colon hex
    std::string sha256;
    std::int64_t derByteCount = 0;
    std::optional<std::string> systemSummary;  // the subject's common name here

    // The identity of a certificate in lists is its SHA-256 fingerprint.
    const std::string& id() const noexcept { return sha256; }

    // The first CN of the subject.
    std::optional<std::string> subjectCommonName() const;
    // "C=NL, O=Test, CN=Test Root"; empty for an empty name.
    std::string subjectString() const;
    std::string issuerString() const;
    // Subject and issuer read the same; no signature is checked.
    bool isSelfSigned() const;

    Status status(std::chrono::system_clock::time_point now) const;

    // Two values with the same fingerprint are the same certificate, whatever
    // else they hold.
    friend bool operator==(const CertificateInfo& a, const CertificateInfo& b) noexcept { return a.sha256 == b.sha256; }
};

// "C=NL, O=Test, CN=Test Root".
std::string nameString(const std::vector<NameAttribute>& name);

}  // namespace tinkerdesk
