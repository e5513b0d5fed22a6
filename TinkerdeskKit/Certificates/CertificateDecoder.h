#pragma once
// One X.509 certificate's DER bytes to a CertificateInfo, read for display:
// fields are taken by position, known OIDs are named and unknown ones kept as
// dotted text, and nothing is verified.

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "TinkerdeskKit/Certificates/CertificateInfo.h"
#include "TinkerdeskKit/Certificates/DERReader.h"
#include "TinkerdeskKit/Platform/Expected.h"
#include "TinkerdeskKit/Support/Bytes.h"

namespace tinkerdesk::CertificateTool {

// OID text to display name: attribute names, key and signature algorithms,
// curves and extended key usages in one flat map, built once.
const std::unordered_map<std::string, std::string>& oidNames();
// The display name of an OID, or its dotted text when it has none.
std::string oidName(const std::string& oid);

// Key sizes of the named curves ("P-256" 256 … "secp256k1" 256), built once.
const std::unordered_map<std::string, std::int64_t>& curveBits();

// The certificate in `der`; bytes after its outer element are ignored except
// that they count in derByteCount and the fingerprints. `now` has no effect
// on the result. Fails with the first problem in walk order.
Expected<CertificateInfo, CertificateError> decode(ByteView der, std::chrono::system_clock::time_point now);

// The attributes of the Name whose content is [start, end), in encoded order.
Expected<std::vector<NameAttribute>, CertificateError> decodeName(std::int64_t start, std::int64_t end,
                                                                  ByteView bytes);

// A directory string by its tag: TeletexString as Latin-1, UniversalString as
// UTF-32BE, BMPString as UTF-16BE, anything else as UTF-8; ill-formed units
// become U+FFFD (UTF-32 values that are no scalar are dropped).
std::string stringValue(std::uint8_t tag, std::int64_t start, std::int64_t end, ByteView bytes);

// Two uppercase hex digits per byte, joined by the separator ("8F:2A").
std::string hexString(ByteView bytes, std::string_view separator);

}  // namespace tinkerdesk::CertificateTool
