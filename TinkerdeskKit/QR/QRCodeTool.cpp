/*
 * Prepares what surrounds a QR code: the checked bytes to encode, the pixel scale, Wi-Fi text and
 * a file name. The functions are independent and keep no state. Level lookups share one table,
 * whose byte limit decides whether a payload is accepted.
 */
#include "TinkerdeskKit/QR/QRCodeTool.h"

#include <cmath>

#include "TinkerdeskKit/Platform/UTF8.h"
#include "TinkerdeskKit/Platform/Unicode.h"
#include "TinkerdeskKit/Support/EnumTable.h"
#include "TinkerdeskKit/Web/URL.h"

namespace tinkerdesk {

std::string_view rawValue(QRCorrectionLevel level) noexcept { return enumRawValue(qrCorrectionLevelTable, level); }
std::optional<QRCorrectionLevel> qrCorrectionLevelFromRawValue(std::string_view text) noexcept {
    return enumFromRawValue(qrCorrectionLevelTable, text);
}
std::string_view title(QRCorrectionLevel level) noexcept { return enumEntry(qrCorrectionLevelTable, level).title; }
std::int64_t maxBytes(QRCorrectionLevel level) noexcept { return enumEntry(qrCorrectionLevelTable, level).maxBytes; }

std::string QRCodeError::errorDescription() const {
    if (kind == Kind::empty) return "Enter text or a URL to encode.";
    return "Text is " + std::to_string(bytes) + " bytes; a QR code at this correction level holds at most " +
           std::to_string(max) + ".";
}

namespace QRCodeTool {

// The limit counts UTF-8 bytes, not characters, so "é" uses two. A text exactly at the limit is
// accepted.
Expected<Bytes, QRCodeError> payload(std::string_view text, QRCorrectionLevel level) {
    if (text.empty()) return Unexpected(QRCodeError::empty());
    const auto n = static_cast<std::int64_t>(text.size());
    if (n > maxBytes(level)) return Unexpected(QRCodeError::tooLong(n, maxBytes(level)));
    return Bytes(text.begin(), text.end());
}

std::int64_t scale(std::int64_t moduleCount, std::int64_t targetPixels) {
    if (moduleCount <= 0) return 1;
    // Divides as doubles because integer division would round down before ceil: 512 pixels over 29
    // modules is 17.66, so 18, giving 522 pixels.
    const double quotient = static_cast<double>(targetPixels) / static_cast<double>(moduleCount);
    return std::max<std::int64_t>(1, static_cast<std::int64_t>(std::ceil(quotient)));
}

std::string escapeWiFiField(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        // The backslash must be escaped too, or one in the name would swallow the character after
        // it.
        if (c == '\\' || c == ';' || c == ',' || c == ':' || c == '"') out += '\\';
        out += c;
    }
    return out;
}

std::string wifiPayload(std::string_view ssid, std::string_view password, std::string_view security, bool hidden) {
    std::string out = "WIFI:T:";
    // An empty password overrides the given security and also leaves out the P field.
    out += password.empty() ? std::string_view("nopass") : security;
    out += ";S:" + escapeWiFiField(ssid) + ";";
    if (!password.empty()) out += "P:" + escapeWiFiField(password) + ";";
    if (hidden) out += "H:true;";
    // Ends the whole record, after the semicolon that closes the last field.
    out += ";";
    return out;
}

std::string suggestedFileName(std::string_view text) {
    const std::string trimmed(Unicode::trimmed(text));
    std::string base = trimmed;
    // A link contributes just its host, keeping path and query out of the name.
    if (const auto url = URL::parse(trimmed); url && !url->scheme().empty() && url->host() && !url->host()->empty())
        base = *url->host();
    std::string mapped;
    Unicode::forEachScalar(base, [&](char32_t c, std::size_t, std::size_t) {
        if (Unicode::isLetter(c) || Unicode::isNumber(c) || Unicode::isNonspacingMark(c) || c == '-' || c == '.') Unicode::appendUTF8(mapped, c);
        else mapped += '-';
    });
    // Cuts by characters, not bytes, so no UTF-8 sequence is split.
    mapped = std::string(Unicode::prefixCharacters(mapped, 40));
    // Searches again after each replacement, so "---" shrinks to "-".
    for (std::size_t at = mapped.find("--"); at != std::string::npos; at = mapped.find("--")) mapped.replace(at, 2, "-");
    std::size_t start = 0, end = mapped.size();
    while (start < end && (mapped[start] == '-' || mapped[start] == '.')) ++start;
    while (end > start && (mapped[end - 1] == '-' || mapped[end - 1] == '.')) --end;
    const std::string name = mapped.substr(start, end - start);
    return (name.empty() ? std::string("qr-code") : "qr-" + name) + ".png";
}

}  // namespace QRCodeTool

}  // namespace tinkerdesk
