// JWT decoding and the two JSON editors over arbitrary text: every result is
// a token or one of the decoder's messages, a decoded token's parts agree
// with the text, and the editors either refuse or write JSON that reads back.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "TinkerdeskKit/Certificates/JWTTool.h"
#include "TinkerdeskKit/JSON/JSONParser.h"

using namespace tinkerdesk;

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

constexpr std::size_t maxInput = 1 << 16;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > maxInput) return 0;
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    const auto decoded = JWTTool::decode(text);
    const auto parts = JWTTool::segments(text);
    if (decoded) {
        check(parts.has_value());
        check(decoded->signature == (*parts)[2]);
        check(JSONTool::parse(decoded->headerJSON).has_value());
        check(JSONTool::parse(decoded->payloadJSON).has_value());
        check(decoded->dates.size() <= 3);
        // Always in the order iat, nbf, exp.
        const auto rank = [](const std::string& claim) { return claim == "iat" ? 0 : claim == "nbf" ? 1 : 2; };
        for (std::size_t i = 1; i < decoded->dates.size(); ++i)
            check(rank(decoded->dates[i - 1].claim) < rank(decoded->dates[i].claim));
        check(decoded->algorithm.has_value() == (decoded->header.isObject() && decoded->header.find("alg") &&
                                                 decoded->header.find("alg")->isString()));
    } else {
        check(!decoded.error().errorDescription().empty());
        check(parts.has_value() == (decoded.error().kind != JWTError::Kind::wrongSegmentCount));
    }

    // The editors treat the input as a payload and as a header.
    if (const auto payload = JWTTool::settingClaim("exp", 1700000000, text)) {
        const auto back = JSONTool::parse(*payload);
        check(back && back->isObject() && back->find("exp") && back->find("exp")->isNumber());
    } else {
        check(!payload.error().message.empty());
    }
    if (const auto header = JWTTool::settingAlgorithm(JWTAlgorithm::es256, text)) {
        const auto back = JSONTool::parse(*header);
        check(back && back->isObject() && back->find("alg") && back->find("alg")->stringValue() == "ES256");
    }
    return 0;
}
