/*
 * Cuts certificate text into DER byte blocks. derBlocks trims the text and then takes one of two
 * routes: text with a PEM marker goes to pemBlocks, which decodes the Base64 body of each accepted
 * block, while unmarked text is stripped of white space and tried as one Base64 or hex value. The
 * PEM route is final, so the bare forms are not tried when it yields nothing. The DER structure
 * itself is not examined here.
 */
#include "TinkerdeskKit/Certificates/CertificateInput.h"

#include <algorithm>
#include <string>

#include "TinkerdeskKit/Encoding/Base64Tool.h"
#include "TinkerdeskKit/Encoding/HexTool.h"
#include "TinkerdeskKit/Platform/Unicode.h"

namespace tinkerdesk::CertificateTool {

namespace {

bool isASCIIWhitespace(unsigned char c) noexcept { return c == ' ' || (c >= 0x09 && c <= 0x0D); }

// The text without any White_Space scalar. Certificate bodies are ASCII, so
// the scalar walk only runs for the rare text that is not.
std::string withoutWhitespace(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    const bool ascii = std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (ascii) {
        for (const char c : text)
            if (!isASCIIWhitespace(static_cast<unsigned char>(c))) out += c;
        return out;
    }
    Unicode::forEachScalar(text, [&](char32_t scalar, std::size_t offset, std::size_t length) {
        if (!Unicode::isWhitespace(scalar)) out.append(text.substr(offset, length));
    });
    return out;
}

// A PEM body as pasted, possibly copied out of a JSON string with its line
// breaks still written as backslash-n.
std::string pemBodyText(std::string_view body) {
    std::string unescaped;
    unescaped.reserve(body.size());
    for (std::size_t i = 0; i < body.size(); ++i) {
        // A backslash at the very end, or before another letter, is copied unchanged. Dropping
        // just the backslash would not do, since n is itself a Base64 digit and would shift the
        // data.
        if (body[i] == '\\' && i + 1 < body.size() && body[i + 1] == 'n') {
            unescaped += '\n';
            ++i;
        } else {
            unescaped += body[i];
        }
    }
    return withoutWhitespace(unescaped);
}

std::vector<Bytes> pemBlocks(std::string_view text) {
    std::vector<Bytes> blocks;
    std::size_t pos = 0;
    while (true) {
        const std::size_t begin = text.find("-----BEGIN ", pos);
        if (begin == std::string_view::npos) break;
        const std::size_t labelStart = begin + 11;
        const std::size_t labelEnd = text.find("-----", labelStart);
        if (labelEnd == std::string_view::npos) break;
        const std::size_t bodyStart = labelEnd + 5;
        const std::size_t end = text.find("-----END", bodyStart);
        // A block without its end marker stops the scan, but the blocks collected so far are still
        // returned.
        if (end == std::string_view::npos) break;
        const std::string_view label = text.substr(labelStart, labelEnd - labelStart);
        // Substring tests, so "TRUSTED CERTIFICATE" passes while "CERTIFICATE REQUEST" does not.
        if (label.find("CERTIFICATE") != std::string_view::npos && label.find("REQUEST") == std::string_view::npos) {
            auto bytes = Base64Tool::decodeData(pemBodyText(text.substr(bodyStart, end - bodyStart)));
            if (bytes) blocks.push_back(std::move(*bytes));
        }
        pos = end + 8;
    }
    return blocks;
}

bool isHexDigit(char c) noexcept {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

}  // namespace

std::vector<Bytes> derBlocks(std::string_view text) {
    const std::string_view trimmed = Unicode::trimmed(text);
    if (trimmed.find("-----BEGIN") != std::string_view::npos) return pemBlocks(trimmed);

    const std::string compact = withoutWhitespace(trimmed);
    const std::string_view head = std::string_view(compact).substr(0, 3);
    // These are the Base64 openings of a SEQUENCE with a long-form length. Bytes 30 81 give "MIG"
    // for lengths 128 to 191 and "MIH" for 192 to 255; 30 82 gives "MII" for lengths below 16384.
    if (head == "MII" || head == "MIH" || head == "MIG") {
        if (auto bytes = Base64Tool::decodeData(compact)) return {std::move(*bytes)};
    }
    // Hex needs two digits per byte, hence the even count; the size test also guards the two index
    // reads.
    if (compact.size() % 2 == 0 && compact.size() >= 2 && compact[0] == '3' && compact[1] == '0' &&
        std::all_of(compact.begin(), compact.end(), isHexDigit)) {
        if (auto bytes = HexTool::decodeBytes(compact)) return {std::move(*bytes)};
    }
    return {};
}

bool looksLikeCertificate(std::string_view text) {
    return text.find("-----BEGIN CERTIFICATE-----") != std::string_view::npos ||
           text.find("-----BEGIN TRUSTED CERTIFICATE-----") != std::string_view::npos;
}

}  // namespace tinkerdesk::CertificateTool
