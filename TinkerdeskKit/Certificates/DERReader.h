#pragma once
// The bottom layer of the certificate engine: DER tag-length-value elements
// read as offsets into one shared byte array, under fixed limits and with
// fixed messages, and OBJECT IDENTIFIER content as dotted text. The X.509
// decoder and the JWT key parser both walk their input with these.

#include <cstdint>
#include <string>
#include <vector>

#include "TinkerdeskKit/Platform/Expected.h"
#include "TinkerdeskKit/Support/Bytes.h"

namespace tinkerdesk::CertificateTool {

// The certificate engine's one error; the message is shown to the user as is.
struct CertificateError {
    std::string message;
    friend bool operator==(const CertificateError&, const CertificateError&) = default;
};

// One element read out of a byte array. It owns no bytes: every field is an
// offset into the array it was read from, so a walk copies nothing until a
// caller turns a content range into a value.
// headerStart + 2 <= start <= end <= the bound the element was read under.
struct Element {
    std::uint8_t tag = 0;          // the whole identifier octet: class, constructed bit, number
    std::int64_t start = 0;        // first content byte
    std::int64_t end = 0;          // one past the last content byte
    std::int64_t headerStart = 0;  // the identifier octet

    std::int64_t length() const noexcept { return end - start; }
    bool isConstructed() const noexcept { return (tag & 0x20) != 0; }
    // The content bytes, borrowed from the array the element was read from.
    ByteView content(ByteView bytes) const noexcept {
        return bytes.subspan(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start));
    }
    // The whole encoding, identifier and length octets included.
    ByteView encoded(ByteView bytes) const noexcept {
        return bytes.subspan(static_cast<std::size_t>(headerStart), static_cast<std::size_t>(end - headerStart));
    }
    friend bool operator==(const Element&, const Element&) = default;
};

// Tags the decoders compare against.
namespace DERTag {
inline constexpr std::uint8_t boolean = 0x01;
inline constexpr std::uint8_t integer = 0x02;
inline constexpr std::uint8_t bitString = 0x03;
inline constexpr std::uint8_t octetString = 0x04;
inline constexpr std::uint8_t null = 0x05;
inline constexpr std::uint8_t objectIdentifier = 0x06;
inline constexpr std::uint8_t utf8String = 0x0C;
inline constexpr std::uint8_t printableString = 0x13;
inline constexpr std::uint8_t teletexString = 0x14;
inline constexpr std::uint8_t ia5String = 0x16;
inline constexpr std::uint8_t utcTime = 0x17;
inline constexpr std::uint8_t generalizedTime = 0x18;
inline constexpr std::uint8_t universalString = 0x1C;
inline constexpr std::uint8_t bmpString = 0x1E;
inline constexpr std::uint8_t sequence = 0x30;
inline constexpr std::uint8_t set = 0x31;
}  // namespace DERTag

// Most direct children one readElements call accepts.
inline constexpr std::int64_t maxElementsPerRun = 10000;

// Reads the element whose identifier octet is at `offset`, its content ending
// at or before `end` (exclusive, at most bytes.size(); offset not negative).
// Length octets: one to four, big-endian, minimality not enforced; the
// indefinite form and high tag numbers are refused.
Expected<Element, CertificateError> readElement(std::int64_t offset, std::int64_t end, ByteView bytes);

// The consecutive elements that tile [from, to), in order, at most
// maxElementsPerRun of them. Does not descend into children.
Expected<std::vector<Element>, CertificateError> readElements(std::int64_t from, std::int64_t to, ByteView bytes);

// Dotted text of OBJECT IDENTIFIER content ("1.2.840.113549.1.1.11"). Every
// subidentifier is read in base 128 at any width and written in full decimal;
// the first is split into two arcs by value. A subidentifier still open when
// the content ends is dropped. Never fails; empty content gives "".
std::string oidString(ByteView content);

}  // namespace tinkerdesk::CertificateTool
