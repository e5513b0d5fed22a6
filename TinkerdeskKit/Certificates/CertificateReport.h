#pragma once
// Certificate text to certificates, and one certificate as the aligned
// plain-text report the viewer copies and the report transform writes.

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include "TinkerdeskKit/Certificates/CertificateInfo.h"
#include "TinkerdeskKit/Certificates/DERReader.h"
#include "TinkerdeskKit/Platform/Expected.h"

namespace tinkerdesk::CertificateTool {

// Every certificate of the text, in text order and not linked into a chain.
// The first block that does not decode fails the whole call with its error;
// text without certificate data fails with the "Paste a PEM certificate …"
// message.
Expected<std::vector<CertificateInfo>, CertificateError> decode(std::string_view text,
                                                                std::chrono::system_clock::time_point now);

// "Subject:      C=NL, O=Test, CN=Test Root" and so on: labels padded to 14
// columns, lines joined by line feeds with none after the last, the status
// taken at `now`.
std::string report(const CertificateInfo& info, std::chrono::system_clock::time_point now);

// The status line's value: "Valid (41 days left)", "EXPIRED 3 days ago",
// "Not yet valid (in 2 days)".
std::string statusText(const CertificateInfo::Status& status);

}  // namespace tinkerdesk::CertificateTool
