#pragma once

// The JWT fixture keys and small helpers shared by the JWT test files.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include "TinkerdeskKit/Encoding/Base64Tool.h"
#include "TinkerdeskKit/Support/Bytes.h"

namespace tinkerdesk::test {

inline std::string jwtFixturePath(std::string_view name) {
    return std::string(TINKERDESK_FIXTURES) + "/jwt/" + std::string(name);
}

// The text of a file in tests/fixtures/jwt; a missing file fails the test.
inline std::string jwtFixture(std::string_view name) {
    std::ifstream in(jwtFixturePath(name), std::ios::binary);
    EXPECT_TRUE(in.good()) << name;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The DER inside the first PEM block of a fixture.
inline Bytes pemDER(std::string_view name) {
    const std::string text = jwtFixture(name);
    const std::size_t begin = text.find("-----", text.find("-----BEGIN") + 10) + 5;
    const std::size_t end = text.find("-----END");
    auto der = Base64Tool::decodeData(std::string_view(text).substr(begin, end - begin));
    EXPECT_TRUE(der.has_value()) << name;
    return der ? *der : Bytes{};
}

// The Base64 of the DER inside a fixture, as a bare paste.
inline std::string bareBase64(std::string_view name) { return Base64Tool::encode(ByteView(pemDER(name))); }

inline Bytes hexToBytes(std::string_view hex) {
    Bytes out;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
        if (hex[i] == ' ') {
            --i;
            continue;
        }
        out.push_back(static_cast<Byte>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
    }
    return out;
}

}  // namespace tinkerdesk::test
