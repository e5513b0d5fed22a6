#pragma once
// The three elliptic curves of JOSE signatures (ES256, ES384, ES512), with
// the sizes their keys and points have and their named-curve identifiers.

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

#include "TinkerdeskKit/Support/EnumTable.h"

namespace tinkerdesk {

enum class ECCurve : unsigned char { p256, p384, p521 };

struct ECCurveRow {
    ECCurve value;
    std::string_view rawValue;    // the JWK "crv" name
    std::size_t coordinateBytes;  // one coordinate, and the private scalar
    std::string_view oid;         // the named curve, dotted
};

inline constexpr std::array<ECCurveRow, 3> ecCurveTable{{
    {ECCurve::p256, "P-256", 32, "1.2.840.10045.3.1.7"},
    {ECCurve::p384, "P-384", 48, "1.3.132.0.34"},
    {ECCurve::p521, "P-521", 66, "1.3.132.0.35"},
}};

inline constexpr std::array<ECCurve, 3> allECCurves{ECCurve::p256, ECCurve::p384, ECCurve::p521};

inline constexpr std::string_view rawValue(ECCurve curve) noexcept { return enumEntry(ecCurveTable, curve).rawValue; }
// The curve named exactly (case-sensitively) by text.
inline constexpr std::optional<ECCurve> ecCurveFromRawValue(std::string_view text) noexcept {
    return enumFromRawValue(ecCurveTable, text);
}
inline constexpr std::size_t coordinateBytes(ECCurve curve) noexcept {
    return enumEntry(ecCurveTable, curve).coordinateBytes;
}
// 0x04 followed by both coordinates.
inline constexpr std::size_t uncompressedPointLength(ECCurve curve) noexcept { return 1 + 2 * coordinateBytes(curve); }
inline constexpr std::string_view oid(ECCurve curve) noexcept { return enumEntry(ecCurveTable, curve).oid; }
// The curve whose identifier is the dotted text, tried in table order.
inline constexpr std::optional<ECCurve> ecCurveFromOID(std::string_view dotted) noexcept {
    for (const ECCurveRow& row : ecCurveTable)
        if (row.oid == dotted) return row.value;
    return std::nullopt;
}

}  // namespace tinkerdesk
