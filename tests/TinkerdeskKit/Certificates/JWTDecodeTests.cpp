#include <gtest/gtest.h>

#include "TinkerdeskKit/Certificates/JWTTool.h"
#include "TinkerdeskKit/Encoding/Base64Tool.h"

using namespace tinkerdesk;

namespace {

std::string segment(std::string_view json) { return Base64Tool::encode(json, true, false); }

std::string token(std::string_view header, std::string_view payload, std::string_view signature = "sig") {
    return segment(header) + "." + segment(payload) + "." + std::string(signature);
}

const std::string sample = token(R"({"alg":"HS256","typ":"JWT"})", R"({"sub":"42","exp":1700000000})");

}  // namespace

TEST(JWTDecode, AcceptedForms) {
    const auto bare = JWTTool::decode(sample);
    ASSERT_TRUE(bare.has_value());
    EXPECT_EQ(bare->algorithm, "HS256");
    EXPECT_EQ(bare->signature, "sig");
    EXPECT_EQ(bare->headerJSON, "{\n  \"alg\": \"HS256\",\n  \"typ\": \"JWT\"\n}");
    EXPECT_EQ(bare->payloadJSON, "{\n  \"sub\": \"42\",\n  \"exp\": 1700000000\n}");
    for (const std::string& text : {"Bearer " + sample, "bearer    " + sample + "   ", "BEARER \t" + sample,
                                    "\n  " + sample + "\n"}) {
        const auto decoded = JWTTool::decode(text);
        ASSERT_TRUE(decoded.has_value()) << text;
        EXPECT_EQ(*decoded, *bare) << text;
    }
    // Only a space makes the word a prefix.
    const auto newline = JWTTool::decode("Bearer\n" + sample);
    ASSERT_FALSE(newline.has_value());
    EXPECT_EQ(newline.error(), JWTError::invalidBase64("header"));

    const auto unsigned_ = JWTTool::decode(segment("{}") + "." + segment("{}") + ".");
    ASSERT_TRUE(unsigned_.has_value());
    EXPECT_EQ(unsigned_->signature, "");
    EXPECT_FALSE(unsigned_->algorithm);

    // Padding and the standard alphabet are read too.
    const auto standard = JWTTool::decode("eyJhbGciOiJub25lIiwiayI6ImE/Pz8ifQ==." + segment("{}") + ".");
    ASSERT_TRUE(standard.has_value());
    EXPECT_EQ(standard->algorithm, "none");
    EXPECT_EQ(standard->headerJSON, "{\n  \"alg\": \"none\",\n  \"k\": \"a???\"\n}");
}

TEST(JWTDecode, Errors) {
    const std::pair<std::string, std::string_view> rows[] = {
        {"", "A JWT has 3 dot-separated parts; found 1."},
        {"   \n", "A JWT has 3 dot-separated parts; found 1."},
        {"abc", "A JWT has 3 dot-separated parts; found 1."},
        {"a.b", "A JWT has 3 dot-separated parts; found 2."},
        {"a.b.c.d", "A JWT has 3 dot-separated parts; found 4."},
        {"..", "The header is not valid Base64URL."},
        {"." + segment("{}") + ".", "The header is not valid Base64URL."},
        {"eyJ9=a." + segment("{}") + ".", "The header is not valid Base64URL."},
        {"e." + segment("{}") + ".", "The header is not valid Base64URL."},                   // one left over
        {Base64Tool::encode(Bytes{0xFF, 0xFE}, true, false) + "..", "The header is not valid Base64URL."},  // not UTF-8
        {segment("{}") + "..", "The payload is not valid Base64URL."},
        {segment("{") + "." + segment("{}") + ".", "The header is not valid JSON: Unterminated object, expected '}' at line 1, column 2"},
        {"!!." + segment("nope") + ".", "The header is not valid Base64URL."},  // the header fails first
    };
    for (const auto& [text, message] : rows) {
        const auto decoded = JWTTool::decode(text);
        ASSERT_FALSE(decoded.has_value()) << text;
        EXPECT_EQ(decoded.error().errorDescription(), message) << text;
    }
    const auto payload = JWTTool::decode(segment("{}") + "." + segment("{\"a\":}") + ".");
    ASSERT_FALSE(payload.has_value());
    EXPECT_EQ(payload.error().kind, JWTError::Kind::invalidJSON);
    EXPECT_EQ(payload.error().segment, "payload");
    EXPECT_TRUE(payload.error().errorDescription().starts_with("The payload is not valid JSON: "));
    EXPECT_NE(payload.error().errorDescription().find(" at line 1, column "), std::string::npos);
}

TEST(JWTDecode, DateClaims) {
    const auto decoded = JWTTool::decode(
        token("{}", R"({"exp":1700000000.25,"nbf":-10,"iat":1.5e9,"sub":"x","exp":5})"));
    ASSERT_TRUE(decoded.has_value());
    ASSERT_EQ(decoded->dates.size(), 3u);
    EXPECT_EQ(decoded->dates[0], (JWTClaimDate{"iat", "Issued At", jwtInstant(1.5e9)}));
    EXPECT_EQ(decoded->dates[1], (JWTClaimDate{"nbf", "Not Before", jwtInstant(-10)}));
    EXPECT_EQ(decoded->dates[2], (JWTClaimDate{"exp", "Expires", jwtInstant(1700000000.25)}));  // the first "exp"
    EXPECT_EQ(decoded->expiresAt, jwtInstant(1700000000.25));

    EXPECT_TRUE(decoded->isExpired(jwtInstant(1700000000.25)));
    EXPECT_FALSE(decoded->isExpired(jwtInstant(1700000000.0)));
    EXPECT_FALSE(decoded->isNotYetValid(jwtInstant(-10)));
    EXPECT_TRUE(decoded->isNotYetValid(jwtInstant(-10.5)));

    for (const char* payload : {R"({"exp":"1700000000"})", R"({"exp":true})", R"({"exp":null})", R"({"exp":[1]})",
                                R"({"EXP":1})", R"([1,2])", R"("text")"}) {
        const auto none = JWTTool::decode(token("{}", payload));
        ASSERT_TRUE(none.has_value()) << payload;
        EXPECT_TRUE(none->dates.empty()) << payload;
        EXPECT_FALSE(none->isExpired(jwtInstant(1e12))) << payload;
        EXPECT_FALSE(none->isNotYetValid(jwtInstant(-1e12))) << payload;
    }
}

TEST(JWTDecode, HeaderThatIsNotAnObject) {
    const auto decoded = JWTTool::decode(token(R"(["alg","HS256"])", R"({"iat":1})"));
    ASSERT_TRUE(decoded.has_value());
    EXPECT_FALSE(decoded->algorithm);
    EXPECT_EQ(decoded->dates.size(), 1u);
    const auto numeric = JWTTool::decode(token(R"({"alg":256})", "{}"));
    ASSERT_TRUE(numeric.has_value());
    EXPECT_FALSE(numeric->algorithm);
    const auto lower = JWTTool::decode(token(R"({"alg":"hs256","alg":"RS256"})", "{}"));
    ASSERT_TRUE(lower.has_value());
    EXPECT_EQ(lower->algorithm, "hs256");
}
