#pragma once
// The eight X.509 extensions a certificate view shows: subject alternative
// names, basic constraints, key usage, extended key usage, the subject and
// authority key identifiers, authority information access and CRL
// distribution points. Read for display: the first plausible element is
// taken, odd encodings are tolerated and every other extension is ignored.

#include <array>
#include <string>
#include <string_view>

#include "TinkerdeskKit/Certificates/CertificateInfo.h"
#include "TinkerdeskKit/Certificates/DERReader.h"
#include "TinkerdeskKit/Platform/Expected.h"
#include "TinkerdeskKit/Support/Bytes.h"

namespace tinkerdesk::CertificateTool {

// Key usage names from bit 0 to bit 8.
inline constexpr std::array<std::string_view, 9> keyUsageNames{
    "Digital signature", "Non-repudiation",     "Key encipherment", "Data encipherment", "Key agreement",
    "Certificate signing", "CRL signing", "Encipher only", "Decipher only",
};

// Fills the extension fields of `into` from the extension with the given OID
// text, whose OCTET STRING content starts with the element `value`. Lists are
// appended to; isCA, pathLength and the key identifiers are overwritten.
// Fails only when an element inside cannot be read.
Expected<void, CertificateError> readExtension(const std::string& oid, const Element& value, ByteView bytes,
                                               CertificateInfo& into);

// An iPAddress name: IPv4 dotted, IPv6 with its longest zero run (at least two
// groups, the first of equal runs) written "::", any other length as colon hex.
std::string ipAddressText(ByteView bytes);

}  // namespace tinkerdesk::CertificateTool
