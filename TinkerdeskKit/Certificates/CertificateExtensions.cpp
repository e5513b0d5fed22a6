/*
 * Decodes the content of single X.509 extensions into the list and optional fields of a
 * CertificateInfo. readExtension picks a helper by the dotted OID, and the helper walks the child
 * elements and writes what it recognises straight into the shared info object. Unrecognised parts
 * are skipped, while a child list that cannot be read is returned as an error. Values added before
 * such an error remain in the object, so it should be used only after success.
 */
#include "TinkerdeskKit/Certificates/CertificateExtensions.h"

#include <cstdio>
#include <utility>
#include <vector>

#include "TinkerdeskKit/Certificates/CertificateDecoder.h"
#include "TinkerdeskKit/Platform/UTF8.h"

namespace tinkerdesk::CertificateTool {

namespace {

using Children = Expected<std::vector<Element>, CertificateError>;

Children children(const Element& element, ByteView bytes) { return readElements(element.start, element.end, bytes); }

// The context tags on these names replace the string type, so the bytes are read as UTF-8, which
// covers the ASCII such names are meant to hold.
std::string text(const Element& element, ByteView bytes) { return Unicode::validUTF8(textOf(element.content(bytes))); }

// Deep enough for a distribution point's full name and its CRL issuer's.
constexpr int maxCRLDepth = 8;

// Each name's type is its context tag: 0x80 plus 1 for email, 2 for DNS, 6 for URI and 7 for IP.
// The prefix keeps the type visible once all names share one list.
Expected<void, CertificateError> alternativeNames(const Element& value, ByteView bytes, CertificateInfo& info) {
    auto names = children(value, bytes);
    if (!names) return Unexpected(std::move(names).error());
    for (const Element& name : *names) {
        switch (name.tag) {
            case 0x81: info.subjectAltNames.push_back("email:" + text(name, bytes)); break;
            case 0x82: info.subjectAltNames.push_back("DNS:" + text(name, bytes)); break;
            case 0x86: info.subjectAltNames.push_back("URI:" + text(name, bytes)); break;
            case 0x87: info.subjectAltNames.push_back("IP:" + ipAddressText(name.content(bytes))); break;
            default: break;  // otherName, directoryName, registeredID and the rest are not shown
        }
    }
    return {};
}

Expected<void, CertificateError> basicConstraints(const Element& value, ByteView bytes, CertificateInfo& info) {
    auto parts = children(value, bytes);
    if (!parts) return Unexpected(std::move(parts).error());
    // The flag defaults to false, so a present but empty extension marks a leaf.
    info.isCA = false;
    // Both fields are optional, so they are told apart by tag rather than by position.
    for (const Element& part : *parts) {
        const ByteView content = part.content(bytes);
        if (part.tag == DERTag::boolean) {
            info.isCA = !content.empty() && content[0] != 0;
        } else if (part.tag == DERTag::integer) {
            std::uint64_t length = 0;
            // Reads the octets as one unsigned big-endian number: 01 00 becomes (1 << 8) | 0 =
            // 256. Empty content gives 0.
            for (const Byte byte : content) length = (length << 8) | byte;
            info.pathLength = length;
        }
    }
    return {};
}

void keyUsage(const Element& value, ByteView bytes, CertificateInfo& info) {
    // Read from the content whatever the tag; the unused-bits octet is skipped
    // and not applied.
    const ByteView content = value.content(bytes);
    if (content.size() < 2) return;
    // Bit 0 is the highest bit of the first octet after the unused-bits count. Content 01 06
    // matches 0x80 >> 5 and 0x80 >> 6, which are "Certificate signing" and "CRL signing".
    for (std::size_t bit = 0; bit < keyUsageNames.size(); ++bit) {
        const std::size_t index = 1 + bit / 8;
        // Bit 8 lives in a second octet that is often absent, since DER drops trailing zero bits.
        if (index >= content.size()) break;
        if (content[index] & (0x80 >> (bit % 8))) info.keyUsage.emplace_back(keyUsageNames[bit]);
    }
}

Expected<void, CertificateError> extendedKeyUsage(const Element& value, ByteView bytes, CertificateInfo& info) {
    auto purposes = children(value, bytes);
    if (!purposes) return Unexpected(std::move(purposes).error());
    for (const Element& purpose : *purposes)
        if (purpose.tag == DERTag::objectIdentifier) info.extendedKeyUsage.push_back(oidName(oidString(purpose.content(bytes))));
    return {};
}

Expected<void, CertificateError> authorityKeyIdentifier(const Element& value, ByteView bytes, CertificateInfo& info) {
    auto parts = children(value, bytes);
    if (!parts) return Unexpected(std::move(parts).error());
    for (const Element& part : *parts) {
        // Context tag 0 is the key identifier; the issuer name and serial number that may
        // accompany it carry other tags and are passed over.
        if (part.tag != 0x80) continue;
        info.authorityKeyID = hexString(part.content(bytes), ":");
        break;
    }
    return {};
}

Expected<void, CertificateError> accessAddresses(const Element& value, ByteView bytes, CertificateInfo& info) {
    auto descriptions = children(value, bytes);
    if (!descriptions) return Unexpected(std::move(descriptions).error());
    for (const Element& description : *descriptions) {
        auto parts = children(description, bytes);
        if (!parts) return Unexpected(std::move(parts).error());
        // Each description pairs a method OID with a location, and only locations that are URIs
        // are kept.
        if (parts->size() != 2 || (*parts)[1].tag != 0x86) continue;
        const std::string method = oidString((*parts)[0].content(bytes));
        // The first OID marks an OCSP responder and the second a place to fetch the issuer's
        // certificate. Other methods are ignored.
        if (method == "1.3.6.1.5.5.7.48.1") info.ocspURLs.push_back(text((*parts)[1], bytes));
        else if (method == "1.3.6.1.5.5.7.48.2") info.caIssuerURLs.push_back(text((*parts)[1], bytes));
    }
    return {};
}

Expected<void, CertificateError> crlAddresses(const Element& value, ByteView bytes, CertificateInfo& info) {
    // Pre-order over every URI name anywhere in the structure, full names and
    // CRL issuers alike.
    std::vector<std::pair<Element, int>> pending{{value, 0}};
    while (!pending.empty()) {
        // Copies the entry, because pop_back destroys the original and the pushes below may move
        // the vector's storage.
        const auto [element, depth] = pending.back();
        pending.pop_back();
        // Tested before the depth limit, so a URI at depth 8 is still collected although nothing
        // at that depth is opened. A URI in a full name normally sits at depth 4: point, point
        // name, full name, URI.
        if (element.tag == 0x86) {
            info.crlURLs.push_back(text(element, bytes));
        } else if (depth < maxCRLDepth && element.isConstructed()) {
            auto parts = children(element, bytes);
            if (!parts) return Unexpected(std::move(parts).error());
            // Pushed in reverse so that the last-in, first-out stack hands the children back in
            // encoded order.
            for (auto part = parts->rbegin(); part != parts->rend(); ++part) pending.emplace_back(*part, depth + 1);
        }
    }
    return {};
}

}  // namespace

std::string ipAddressText(ByteView bytes) {
    if (bytes.size() == 4)
        return std::to_string(bytes[0]) + '.' + std::to_string(bytes[1]) + '.' + std::to_string(bytes[2]) + '.' +
               std::to_string(bytes[3]);
    if (bytes.size() != 16) return hexString(bytes, ":");

    unsigned groups[8];
    for (int i = 0; i < 8; ++i) groups[i] = (unsigned{bytes[2 * i]} << 8) | bytes[2 * i + 1];
    int bestStart = -1, bestLength = 0;
    for (int i = 0; i < 8;) {
        if (groups[i] != 0) {
            ++i;
            continue;
        }
        int j = i;
        while (j < 8 && groups[j] == 0) ++j;
        // The strict comparison keeps the earliest of equally long zero runs.
        if (j - i > bestLength) {
            bestStart = i;
            bestLength = j - i;
        }
        i = j;
    }
    const auto join = [&](int from, int to) {
        std::string out;
        // A group is at most "ffff", four characters plus the terminator, so eight bytes are
        // enough.
        char group[8];
        for (int i = from; i < to; ++i) {
            if (i > from) out += ':';
            std::snprintf(group, sizeof group, "%x", groups[i]);
            out += group;
        }
        return out;
    };
    // A lone zero group stays "0". This also covers an address with no zero group, where bestStart
    // is still -1.
    if (bestLength < 2) return join(0, 8);
    // For groups 2001 db8 0 0 0 0 0 1 the run starts at 2 with length 5, giving "2001:db8" + "::"
    // + "1". With all eight zero both joins are empty and "::" remains.
    return join(0, bestStart) + "::" + join(bestStart + bestLength, 8);
}

Expected<void, CertificateError> readExtension(const std::string& oid, const Element& value, ByteView bytes,
                                               CertificateInfo& into) {
    if (oid == "2.5.29.17") return alternativeNames(value, bytes, into);
    if (oid == "2.5.29.19") return basicConstraints(value, bytes, into);
    if (oid == "2.5.29.15") {
        keyUsage(value, bytes, into);
        return {};
    }
    if (oid == "2.5.29.37") return extendedKeyUsage(value, bytes, into);
    if (oid == "2.5.29.14") {
        // A value with another tag is ignored, leaving any earlier identifier in place.
        if (value.tag == DERTag::octetString) into.subjectKeyID = hexString(value.content(bytes), ":");
        return {};
    }
    if (oid == "2.5.29.35") return authorityKeyIdentifier(value, bytes, into);
    if (oid == "1.3.6.1.5.5.7.1.1") return accessAddresses(value, bytes, into);
    if (oid == "2.5.29.31") return crlAddresses(value, bytes, into);
    // An OID not listed above counts as success, so unfamiliar extensions do not stop a
    // certificate from being decoded.
    return {};
}

}  // namespace tinkerdesk::CertificateTool
