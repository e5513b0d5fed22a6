#include "TinkerdeskKit/Clipboard/SensitivityDetector.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace tinkerdesk {
namespace {

bool has(const std::vector<std::string>& reasons, std::string_view reason) {
    return std::find(reasons.begin(), reasons.end(), reason) != reasons.end();
}

std::string joined(const std::vector<std::string>& reasons) {
    std::string out;
    for (const auto& r : reasons) out += "[" + r + "]";
    return out;
}

// A pattern that does not compile is silently dropped, which would weaken the
// filter without anyone noticing.
TEST(SensitivityDetector, AllFifteenPatternsCompile) {
    EXPECT_EQ(SensitivityDetector::patterns().size(), 15u);
    EXPECT_EQ(SensitivityDetector::compiledPatternCount(), 15u);
}

TEST(SensitivityDetector, EachPatternMatchesItsShapeAndNotANearMiss) {
    const std::string a36(36, 'a');
    const struct {
        std::string_view reason;
        std::string matching;
        std::string nonMatching;
    } rows[] = {
        {"JWT", "token eyJhbGciOiJIUzI1NiJ9.eyJzdWIiOiIxMjM0In0.c2ln here", "eyJhbGciOiJIUzI1NiJ9.eyJzdWI.c2ln"},
        {"private key", "-----BEGIN OPENSSH PRIVATE KEY-----\nb3Blbn", "-----BEGIN PUBLIC KEY-----\nMFkw"},
        {"private key", "-----BEGIN ENCRYPTED PRIVATE KEY-----", "-----BEGIN CERTIFICATE-----"},
        {"private key", "-----BEGIN PRIVATE KEY-----", "-----BEGIN rsa PRIVATE KEY-----"},
        {"JWK private key", R"({"kty": "EC", "crv": "P-256", "x": "f83O", "y": "x_FE", "d": "jpsQ"})",
         R"({"kty": "EC", "crv": "P-256", "x": "f83O", "y": "x_FE"})"},
        {"JWK private key", "{\"kty\":\"oct\",\n\"k\" : \"GawgguFyGrWKav7AX4VKUg\"}", R"({"kty":"oct","k": 5})"},
        {"AWS access key", "key AKIAIOSFODNN7EXAMPLE used", "AKIAIOSFODNN7EXAMPL"},
        {"AWS access key", "ASIAIOSFODNN7EXAMPLE", "XASIAIOSFODNN7EXAMPLE"},
        {"AWS secret", "AWS_Secret_Access_Key = wJalrXUtnFEMI", "aws_secret_key = x"},
        {"GitHub token", "ghp_" + std::string(36, 'A'), "ghx_" + std::string(36, 'A')},
        {"GitHub token", "gho_" + std::string(30, '7'), "gho_" + std::string(29, '7')},
        {"GitHub token", "github_pat_11ABCDEFG_" + std::string(30, 'x'), "github_pat_" + std::string(29, 'x')},
        {"Slack token", "xoxb-1234567890-abcdef", "xoxq-1234567890-abcdef"},
        {"Slack token", "xoxp-12345-67890", "xoxp-12345"},
        {"Stripe key", "sk_live_" + std::string(24, 'Z'), "sk_test_" + std::string(24, 'Z')},
        {"Stripe key", "rk_live_" + std::string(16, '4'), "rk_live_" + std::string(15, '4')},
        {"Google API key", "AIza" + std::string(35, '_'), "AIza" + std::string(34, 'B')},
        {"API key", "sk-proj-" + std::string(20, 'q'), "sk-" + std::string(19, 'q')},
        {"API key", "OPENAI=sk-" + std::string(20, '9'), "ssk_" + std::string(20, '9')},
        {"bearer token", "Bearer abcdefghijklmnop", "bearer abcdefghijklmno"},
        {"password assignment", "password: hunter22", "password: abc"},
        {"password assignment", "\"api_key\" = \"abcd\"", "apikeys = abcdefg"},
        {"password assignment", "Client-Secret=s3cr3t", "secretive = abcdefg"},
        {"URL credentials", "postgres://admin:pa55@db.example/app", "HTTPS://admin:pa55@db.example/app"},
        {"URL credentials", "git+ssh://u:p@host", "https://user@host/path:x@y"},
        {"authorization header", "GET /\nAuthorization: Basic dTpw", "XAuthorization: Basic dTpw"},
        {"authorization header", R"({"x-api-key":"k"})", "set-cookie:"},
        {"command-line credentials", "curl -u alice:s3cret https://x.example", "curl -u alice https://x.example"},
        {"command-line credentials", "curl --proxy-user=\"bob:pw\" x", "curl -U alice:s3cret"},
        {"command-line credentials", "-ualice:pw", "x-u alice:pw"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.reason);
        auto matched = SensitivityDetector::reasons(row.matching);
        EXPECT_TRUE(has(matched, row.reason)) << row.matching << " → " << joined(matched);
        auto missed = SensitivityDetector::reasons(row.nonMatching);
        EXPECT_FALSE(has(missed, row.reason)) << row.nonMatching << " → " << joined(missed);
    }
}

TEST(SensitivityDetector, ToolReasonsOrderAndPrefix) {
    EXPECT_TRUE(SensitivityDetector::reasons("").empty());
    EXPECT_FALSE(SensitivityDetector::isSensitive(""));
    EXPECT_EQ(SensitivityDetector::reasons("", Tool::jwt), std::vector<std::string>{"JWT Decoder inputs"});
    EXPECT_TRUE(SensitivityDetector::isSensitive("", Tool::jwt));
    EXPECT_TRUE(SensitivityDetector::reasons("plain text", Tool::json).empty());
    EXPECT_EQ(SensitivityDetector::sensitiveTools().size(), 7u);
    for (Tool tool : {Tool::jwt, Tool::hash, Tool::password, Tool::bcrypt, Tool::totp, Tool::keyPair, Tool::aes})
        EXPECT_TRUE(SensitivityDetector::isSensitiveTool(tool)) << rawValue(tool);

    EXPECT_EQ(SensitivityDetector::reasons("Authorization: Bearer abcdefghijklmnopqrstu", Tool::aes),
              (std::vector<std::string>{"AES Encrypt inputs", "bearer token", "authorization header"}));

    const std::string token = "AKIAIOSFODNN7EXAMPLE";
    std::string inside = std::string(256'000 - token.size(), ' ') + token;
    EXPECT_TRUE(has(SensitivityDetector::reasons(inside), "AWS access key"));
    std::string beyond = std::string(256'000, ' ') + token;
    EXPECT_FALSE(has(SensitivityDetector::reasons(beyond), "AWS access key"));
}

// A long run of scheme characters makes the URL-credentials pattern
// backtrack quadratically. Without "://" no match is possible and the text
// is examined in full; with it, the search runs out of its work budget and
// the text, not fully examined, counts as sensitive rather than safe, once.
TEST(SensitivityDetector, UnfinishedSearchCountsAsMatched) {
    std::string hex;
    hex.reserve(256'000);
    for (std::size_t i = 0; i < 256'000; ++i) hex.push_back("abcdef0123456789"[(i * 7) % 16]);
    auto plain = SensitivityDetector::reasons(hex);
    EXPECT_FALSE(has(plain, "URL credentials")) << joined(plain);
    hex.replace(hex.size() - 3, 3, "://");
    auto reasons = SensitivityDetector::reasons(hex);
    EXPECT_EQ(std::count(reasons.begin(), reasons.end(), "URL credentials"), 1) << joined(reasons);
}

// The verdict is the text's alone: each search ends on a budget of the
// engine's work, not of time, so a search that nears its end stops at the
// same point on every run however busy the machine. The fuzz seed's scheme
// runs take the URL-credentials search tens of milliseconds (it once timed
// out on some runs and not on others); well within the budget, the text is
// examined whole and found safe every time.
TEST(SensitivityDetector, TheVerdictDependsOnTheTextAlone) {
    const std::filesystem::path seed =
        std::filesystem::path(TINKERDESK_FUZZ_SEEDS) / "fuzz_sensitivity" / "long-scheme-runs";
    std::ifstream file(seed, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    ASSERT_GT(bytes.size(), 1u) << seed;
    ASSERT_EQ(bytes.front(), ':') << "the seed names no tool";
    const std::string_view seedText = std::string_view(bytes).substr(1);

    // Lowercase hex lines beside a URL: the scheme search backtracks over
    // every line, all within the budget.
    std::string hexLines;
    for (std::size_t i = 0; hexLines.size() < 255'000; ++i) {
        for (int k = 0; k < 128; ++k) hexLines.push_back("0123456789abcdef"[(i * 131 + k * 7) % 16]);
        hexLines.push_back('\n');
    }
    hexLines += "see https://example.com/";

    const struct {
        const char* name;
        std::string_view text;
        int runs;
    } rows[] = {{"the fuzz seed", seedText, 20}, {"hex lines and a URL", hexLines, 2}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        for (int run = 0; run < row.runs; ++run) {
            const auto reasons = SensitivityDetector::reasons(row.text);
            ASSERT_TRUE(reasons.empty()) << "run " << run << ": " << joined(reasons);
            ASSERT_FALSE(SensitivityDetector::isSensitive(row.text)) << "run " << run;
        }
    }
}

TEST(SensitivityDetector, CaseInsensitivePatternsOutsideASCII) {
    // Case folding beyond ASCII: the long s folds to s, so this is the AWS key name.
    EXPECT_TRUE(has(SensitivityDetector::reasons("AWS_\u017FECRET_ACCESS_KEY"), "AWS secret"));
    EXPECT_TRUE(has(SensitivityDetector::reasons("BEARER abcdefghijklmnop"), "bearer token"));
}

}  // namespace
}  // namespace tinkerdesk
