// Tokens cross-checked with PyJWT (python3's jwt package), an implementation
// independent of ours: its tokens, signed once into a fixture file, verify
// here, and tokens signed here verify there when python3 and the package are
// present.

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

#include "JWTTestSupport.h"
#include "TinkerdeskKit/Certificates/JWTTool.h"

using namespace tinkerdesk;
using namespace tinkerdesk::test;

namespace {

struct FixtureToken {
    std::string algorithm;
    std::string keyFile;
    std::string token;
};

std::vector<FixtureToken> pyjwtTokens() {
    std::vector<FixtureToken> tokens;
    std::istringstream lines(jwtFixture("pyjwt-tokens.txt"));
    FixtureToken row;
    while (lines >> row.algorithm >> row.keyFile >> row.token) tokens.push_back(row);
    return tokens;
}

// What each algorithm signs with here, and which file PyJWT checks it against.
const std::pair<const char*, const char*> ourKeys[] = {
    {"hmac-secret.txt", "hmac-secret.txt"},     {"hmac-secret.txt", "hmac-secret.txt"},
    {"hmac-secret.txt", "hmac-secret.txt"},     {"rsa2048-pkcs1.pem", "rsa2048-spki.pem"},
    {"rsa2048.jwk", "rsa2048-spki.pem"},        {"rsa2048-pkcs8.pem", "rsa2048-spki.pem"},
    {"rsa2048-pkcs8.pem", "rsa2048-spki.pem"},  {"rsa2048.jwk", "rsa2048-spki.pem"},
    {"rsa2048-pkcs1.pem", "rsa2048-spki.pem"},  {"p256-sec1.pem", "p256-spki.pem"},
    {"p384.jwk", "p384-spki.pem"},              {"p521-pkcs8.pem", "p521-spki.pem"},
    {"ed25519.jwk", "ed25519-spki.pem"},
};

std::string run(const std::string& command) {
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    if (!pipe) return {};
    std::string output;
    char buffer[4096];
    while (const std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe.get())) output.append(buffer, n);
    return output;
}

std::string quoted(const std::string& text) { return "'" + text + "'"; }

}  // namespace

TEST(JWTInterop, PyJWTTokensVerifyHere) {
    const auto tokens = pyjwtTokens();
    ASSERT_EQ(tokens.size(), allJWTAlgorithms.size());
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        const FixtureToken& row = tokens[i];
        SCOPED_TRACE(row.algorithm);
        EXPECT_EQ(row.algorithm, rawValue(allJWTAlgorithms[i]));
        const auto decoded = JWTTool::decode(row.token);
        ASSERT_TRUE(decoded.has_value());
        EXPECT_EQ(decoded->algorithm, row.algorithm);
        EXPECT_EQ(decoded->issuedAt, jwtInstant(1700000000));
        EXPECT_TRUE(JWTTool::verify(row.token, jwtFixture(row.keyFile), SecretEncoding::utf8).isVerified());
        // And not once the payload is changed.
        std::string forged = row.token;
        forged[forged.find('.') + 3] ^= 1;
        EXPECT_FALSE(JWTTool::verify(forged, jwtFixture(row.keyFile), SecretEncoding::utf8).isVerified());
    }
}

TEST(JWTInterop, OurTokensVerifyWithPyJWT) {
    const std::string python = TINKERDESK_PYJWT_PYTHON;
    if (python.empty()) GTEST_SKIP() << "no python3 with the jwt and cryptography packages (scripts/setup installs them)";
    std::string command = quoted(python) + " " + quoted(std::string(TINKERDESK_TEST_TOOLS) + "/pyjwt_oracle.py") + " verify";
    const std::string payload = R"({"sub":"tinkerdesk","iat":1700000000,"name":"Zoë","n":[1,2.5]})";
    for (std::size_t i = 0; i < allJWTAlgorithms.size(); ++i) {
        const JWTAlgorithm algorithm = allJWTAlgorithms[i];
        auto token = JWTTool::sign(R"({"typ":"JWT"})", payload, algorithm, jwtFixture(ourKeys[i].first),
                                   SecretEncoding::utf8);
        ASSERT_TRUE(token.has_value()) << rawValue(algorithm);
        command += " " + std::string(rawValue(algorithm)) + " " + quoted(jwtFixturePath(ourKeys[i].second)) + " " + *token;
    }
    std::istringstream lines(run(command + " 2>&1"));
    std::string line;
    for (const JWTAlgorithm algorithm : allJWTAlgorithms) {
        ASSERT_TRUE(std::getline(lines, line)) << "PyJWT stopped before " << rawValue(algorithm);
        EXPECT_EQ(line, "ok") << rawValue(algorithm);
    }
}
