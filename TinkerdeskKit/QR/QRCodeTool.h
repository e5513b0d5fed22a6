#pragma once
// What goes into a QR code: the text checked against what a code holds at a
// correction level, the scale at which a code's bitmap is enlarged, the
// Wi-Fi network text and a file name for a saved code.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "TinkerdeskKit/Platform/Expected.h"
#include "TinkerdeskKit/Support/Bytes.h"

namespace tinkerdesk {

enum class QRCorrectionLevel { low, medium, quartile, high };

struct QRCorrectionLevelRow {
    QRCorrectionLevel value;
    std::string_view rawValue;  // also the generator's level letter
    std::string_view title;
    std::int64_t maxBytes;      // what a version-40 code holds in byte mode
};

inline constexpr std::array<QRCorrectionLevelRow, 4> qrCorrectionLevelTable{{
    {QRCorrectionLevel::low, "L", "Low (7%)", 2953},
    {QRCorrectionLevel::medium, "M", "Medium (15%)", 2331},
    {QRCorrectionLevel::quartile, "Q", "Quartile (25%)", 1663},
    {QRCorrectionLevel::high, "H", "High (30%)", 1273},
}};

std::string_view rawValue(QRCorrectionLevel level) noexcept;
std::optional<QRCorrectionLevel> qrCorrectionLevelFromRawValue(std::string_view text) noexcept;
std::string_view title(QRCorrectionLevel level) noexcept;
std::int64_t maxBytes(QRCorrectionLevel level) noexcept;

struct QRCodeError {
    enum class Kind { tooLong, empty };
    Kind kind = Kind::empty;
    std::int64_t bytes = 0;
    std::int64_t max = 0;

    static QRCodeError tooLong(std::int64_t bytes, std::int64_t max) { return {Kind::tooLong, bytes, max}; }
    static QRCodeError empty() { return {}; }
    std::string errorDescription() const;

    friend bool operator==(const QRCodeError&, const QRCodeError&) = default;
};

namespace QRCodeTool {

Expected<Bytes, QRCodeError> payload(std::string_view text, QRCorrectionLevel level);
std::int64_t scale(std::int64_t moduleCount, std::int64_t targetPixels);
std::string wifiPayload(std::string_view ssid, std::string_view password, std::string_view security, bool hidden);
std::string escapeWiFiField(std::string_view text);
std::string suggestedFileName(std::string_view text);

}  // namespace QRCodeTool

}  // namespace tinkerdesk
