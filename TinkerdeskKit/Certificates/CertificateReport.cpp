/*
 * Decodes certificate text into records and lays one record out as aligned text. The text overload
 * of decode gets its blocks from derBlocks and hands them one by one to the overload for bytes,
 * returning all the records or an error. report builds its text through addLine and takes the
 * status wording from statusText. The current time comes in as a parameter, so one call judges
 * everything against the same instant.
 */
#include "TinkerdeskKit/Certificates/CertificateReport.h"

#include "TinkerdeskKit/Certificates/CertificateDecoder.h"
#include "TinkerdeskKit/Certificates/CertificateInput.h"
#include "TinkerdeskKit/Certificates/CertificateTime.h"

namespace tinkerdesk::CertificateTool {

namespace {

constexpr std::size_t labelWidth = 14;

void addLine(std::string& report, std::string_view label, std::string_view value) {
    // The line feed goes in front of every line but the first, which keeps the end of the report
    // free of one.
    if (!report.empty()) report += '\n';
    report += label;
    // The comparison keeps the unsigned subtraction from wrapping for a label wider than the
    // column. "Issuer:" has 7 characters and gets 7 spaces.
    report.append(labelWidth > label.size() ? labelWidth - label.size() : 0, ' ');
    report += value;
}

std::string joined(const std::vector<std::string>& items) {
    std::string text;
    for (const std::string& item : items) {
        if (!text.empty()) text += ", ";
        text += item;
    }
    return text;
}

}  // namespace

Expected<std::vector<CertificateInfo>, CertificateError> decode(std::string_view text,
                                                                std::chrono::system_clock::time_point now) {
    const std::vector<Bytes> blocks = derBlocks(text);
    if (blocks.empty())
        return Unexpected(CertificateError{
            "Paste a PEM certificate (-----BEGIN CERTIFICATE-----), Base64 DER, or drop a .cer/.der/.crt file"});
    std::vector<CertificateInfo> certificates;
    certificates.reserve(blocks.size());
    for (const Bytes& block : blocks) {
        // The ByteView argument selects the overload for a single DER block rather than this
        // function.
        auto info = decode(ByteView(block), now);
        if (!info) return Unexpected(std::move(info).error());
        certificates.push_back(std::move(*info));
    }
    return certificates;
}

std::string statusText(const CertificateInfo::Status& status) {
    const std::string days = std::to_string(status.days);
    switch (status.kind) {
        case CertificateInfo::Status::Kind::valid: return "Valid (" + days + " days left)";
        case CertificateInfo::Status::Kind::expired: return "EXPIRED " + days + " days ago";
        case CertificateInfo::Status::Kind::notYetValid: return "Not yet valid (in " + days + " days)";
    }
    // Reached only if kind holds none of the listed values.
    return {};
}

std::string report(const CertificateInfo& info, std::chrono::system_clock::time_point now) {
    std::string text;
    const std::string subject = info.subjectString();
    const std::string issuer = info.issuerString();
    addLine(text, "Subject:", subject);
    // The mark depends on the two name strings being equal; the signature is not consulted.
    addLine(text, "Issuer:", subject == issuer ? issuer + "  (self-signed)" : issuer);
    addLine(text, "Serial:", info.serialNumber);
    addLine(text, "Version:", "v" + std::to_string(info.version));
    addLine(text, "Not before:", internetDateTime(info.notBefore));
    addLine(text, "Not after:", internetDateTime(info.notAfter));
    addLine(text, "Status:", statusText(info.status(now)));
    addLine(text, "Public key:",
            info.publicKeyBits ? info.publicKeyAlgorithm + " " + std::to_string(*info.publicKeyBits) + " bits"
                               : info.publicKeyAlgorithm);
    addLine(text, "Signature:", info.signatureAlgorithm);
    if (!info.subjectAltNames.empty()) addLine(text, "SANs:", joined(info.subjectAltNames));
    // Three outcomes: no value leaves the line out, false prints "no" and true prints "yes". A
    // path length of 0 is still a value, so it prints as "yes, path length 0".
    if (info.isCA)
        addLine(text, "CA:",
                std::string(*info.isCA ? "yes" : "no") +
                    (info.pathLength ? ", path length " + std::to_string(*info.pathLength) : std::string()));
    if (!info.keyUsage.empty()) addLine(text, "Key usage:", joined(info.keyUsage));
    if (!info.extendedKeyUsage.empty()) addLine(text, "Ext. usage:", joined(info.extendedKeyUsage));
    addLine(text, "SHA-256:", info.sha256);
    addLine(text, "SHA-1:", info.sha1);
    return text;
}

}  // namespace tinkerdesk::CertificateTool
