#pragma once
// UTCTime and GeneralizedTime as certificates write them, read for display:
// a zone of "Z" or "±HHMM", fractions dropped, missing seconds taken as 00.

#include <cstdint>
#include <string>

#include "TinkerdeskKit/Certificates/CertificateInfo.h"
#include "TinkerdeskKit/Certificates/DERReader.h"
#include "TinkerdeskKit/Platform/Expected.h"
#include "TinkerdeskKit/Support/Bytes.h"

namespace tinkerdesk::CertificateTool {

// The time in the content range [start, end) of an element with the given
// tag: 0x17 is a UTCTime (two-digit years 00–49 are 2000–2049, 50–99 are
// 1950–1999); every other tag is read as a GeneralizedTime. A field out of
// its calendar range (month 13, 30 February, second 60) is refused with
// "Bad certificate time".
Expected<CertificateInfo::Date, CertificateError> decodeTime(std::uint8_t tag, std::int64_t start, std::int64_t end,
                                                             ByteView bytes);

// Days from 1970-01-01 to a proleptic Gregorian date; the month is 1–12.
std::int64_t daysFromCivil(std::int64_t year, unsigned month, unsigned day) noexcept;

// The date as an ISO 8601 internet date-time in UTC, "2025-06-30T23:59:59Z".
// Written from whole seconds, so years up to 9999 and beyond stay exact.
std::string internetDateTime(CertificateInfo::Date date);

}  // namespace tinkerdesk::CertificateTool
