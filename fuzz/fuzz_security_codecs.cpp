// The Base-N decoders, Punycode decoding (alone and by domain) and the TOTP
// reader never crash or hang on arbitrary text. The leading byte picks the
// entry point; the rest is the text. What decodes re-encodes to text that
// decodes to the same value.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "TinkerdeskKit/Security/BaseNCodec.h"
#include "TinkerdeskKit/Security/PunycodeDomain.h"
#include "TinkerdeskKit/Security/TOTP.h"

using namespace tinkerdesk;

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

constexpr std::size_t maxInput = 1 << 16;

// Compares decoded values rather than texts, so input spelled differently from the encoder's own
// output still passes. A refusal must carry a message.
void baseN(std::string_view text, BaseNEncoding encoding) {
    const auto decoded = BaseNCodec::decode(text, encoding);
    if (!decoded) {
        check(!decoded.error().message.empty());
        return;
    }
    const auto encoded = BaseNCodec::encode(*decoded, encoding);
    check(encoded.has_value());
    const auto again = BaseNCodec::decode(*encoded, encoding);
    check(again && *again == *decoded);
}

// Decoded points must survive encoding and decoding again. The domain conversion then runs both
// ways whether or not the text decoded, and a result with an error must have no output.
void punycode(std::string_view text) {
    if (const auto points = Punycode::decode(text)) {
        const auto encoded = Punycode::encode(*points);
        check(encoded.has_value());
        const auto again = Punycode::decode(*encoded);
        check(again && *again == *points);
    }
    for (const bool toASCII : {false, true}) {
        const PunycodeResult result = PunycodeDomain::convert(text, toASCII);
        check(!result.error || result.output.empty());
    }
    (void)PunycodeDomain::looksEncoded(text);
}

// An accepted text must give a non-empty secret, 6 to 8 digits and a period of 1 to 3600. Writing
// it as a URI and parsing that must keep the secret, kind, algorithm and digits.
void totp(std::string_view text) {
    const auto config = TOTP::parse(text);
    if (!config) {
        check(!config.error().message.empty());
        return;
    }
    check(!config->secret.empty() && config->digits >= 6 && config->digits <= 8);
    check(config->period >= 1 && config->period <= 3600);
    const auto back = TOTP::parseURI(TOTP::uri(*config));
    check(back && back->secret == config->secret && back->kind == config->kind &&
          back->algorithm == config->algorithm && back->digits == config->digits);
    // The code's length must equal the digit count, so a code with a small value has to keep its
    // leading zeros.
    check(TOTP::hotp(config->secret, config->counter, config->digits, config->algorithm).size() ==
          static_cast<std::size_t>(config->digits));
}

}  // namespace

// An empty input is refused first, because data[0] is read and size - 1 would wrap round.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0 || size > maxInput) return 0;
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    const unsigned pick = data[0] % 8;
    // The table is tested first, so each pick below its size goes to a Base-N encoding. Of the
    // others, 6 goes to Punycode and the rest to TOTP: a first byte of 15 gives 15 % 8 = 7.
    if (pick < baseNEncodingTable.size()) baseN(text, baseNEncodingTable[pick].value);
    else if (pick == 6) punycode(text);
    else totp(text);
    return 0;
}
