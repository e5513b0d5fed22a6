#pragma once
// Pasted or dropped certificate text to DER blocks: PEM certificate blocks in
// text order, or one bare Base64 or hex DER sequence.

#include <string_view>
#include <vector>

#include "TinkerdeskKit/Support/Bytes.h"

namespace tinkerdesk::CertificateTool {

// The DER blocks the text holds, in order; empty when it holds no certificate
// data. With any "-----BEGIN" in the text only PEM blocks whose label names a
// certificate (and not a request) are taken, and a block whose Base64 is broken
// is dropped. Otherwise the whole text, white space removed, is tried as Base64
// ("MII…", "MIH…", "MIG…") and then as hex starting with "30". Never fails.
std::vector<Bytes> derBlocks(std::string_view text);

// Whether the text holds a "-----BEGIN CERTIFICATE-----" or
// "-----BEGIN TRUSTED CERTIFICATE-----" line; nothing else is examined.
bool looksLikeCertificate(std::string_view text);

}  // namespace tinkerdesk::CertificateTool
