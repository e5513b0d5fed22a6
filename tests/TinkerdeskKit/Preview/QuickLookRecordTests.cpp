/*
 * Checks the binary form of QuickLookPreviewResult from both sides: what encode writes must decode
 * to an equal result, and bytes that were cut, padded or altered must give none. Results come from
 * literal input or fixtures through the preview helper, or are assembled through codeResult where
 * a test needs chosen fields. A record is a length prefix followed by a body, and the tests enter
 * at either point: decode takes both, while decodeBody and decodeReplyBody take what follows
 * prefixBytes. Some tests overwrite single bytes and so depend on the exact order of the fields.
 */
#include "TinkerdeskKit/Preview/QuickLookRecord.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "../Certificates/DERTestSupport.h"

namespace tinkerdesk {
namespace {

using Result = QuickLookPreviewResult;
using Kind = QuickLookFileKind;
// Fixed, so that two builds of the same bytes are equal; FailureReplies builds its preview twice
// and compares the two.
const std::chrono::system_clock::time_point now{std::chrono::seconds{1'767'225'600}};

// A negative fileSize stands for the length of bytes. A larger one, as in the 9'000'000 case,
// presents bytes as the beginning of a longer file.
Result preview(std::string_view bytes, Kind kind, std::int64_t fileSize = -1) {
    return QuickLookPreview::build(bytesOf(bytes), fileSize < 0 ? static_cast<std::int64_t>(bytes.size()) : fileSize,
                                   kind, now);
}

// The chip's four characters enter into the byte offsets that RefusesHugeCountsWithoutSettingAside
// adds up; a chip of another length would move the fields after it.
Result codeResult(QuickLookCode code) {
    Result r;
    r.chip = "JSON";
    r.body = std::move(code);
    return r;
}

// Certificates compare by fingerprint alone; the encoding compares every field.
void expectRoundTrip(const Result& result, std::string_view name) {
    const std::string record = QuickLookRecord::encode(result);
    const std::optional<Result> back = QuickLookRecord::decode(record);
    // Guards the dereferences below. A fatal assertion in a helper returns only from the helper,
    // so the caller's loop goes on with its next case.
    ASSERT_TRUE(back) << name;
    EXPECT_EQ(*back, result) << name;
    EXPECT_EQ(QuickLookRecord::encode(*back), record) << name;
}

TEST(QuickLookRecord, RoundTripsEveryBody) {
    const std::string token = "eyJhbGciOiJIUzI1NiIsInR5cCI6IkpXVCJ9."
                              "eyJzdWIiOiIxIiwiaWF0IjoxLjUsImV4cCI6MWUzMDAsIm4iOlt7fSxudWxsLHRydWVdfQ.c2ln";
    const struct {
        const char* name;
        Result result;
    } cases[] = {
        {"json", preview("{\"a\":[1,2.5e3,\"\xF0\x9F\x98\x80\"],\"b\":{}}", Kind::json)},
        {"json with an error", preview("{\"a\":", Kind::json)},
        {"empty", preview("", Kind::yaml)},
        {"yaml cut short", preview("a: 1\nb: [x, y]\n", Kind::yaml, 9'000'000)},
        {"json lines", preview("{\"a\":1}\n[2]\n", Kind::jsonLines)},
        {"chain", preview(dertest::fixture("chain.pem"), Kind::certificate)},
        {"token", preview(token, Kind::jwt)},
        {"bad token", preview("not.a", Kind::jwt)},
        {"not a certificate", preview("hello", Kind::certificate)},
    };
    for (const auto& c : cases) expectRoundTrip(c.result, c.name);
    // A preview that fell back to another body would round-trip just as well, so these checks make
    // sure that tokens and certificates were really encoded. The indices count from zero, 5 being
    // "chain" and 6 "token"; a case inserted before them shifts both.
    ASSERT_TRUE(std::holds_alternative<Result::Token>(cases[6].result.body));
    ASSERT_TRUE(std::holds_alternative<Result::Certificates>(cases[5].result.body));
}

TEST(QuickLookRecord, RefusesEveryCutAndAnyExtraByte) {
    const std::string record = QuickLookRecord::encode(preview(dertest::fixture("chain.pem"), Kind::certificate));
    // n runs from the empty string to the record without its last byte, so each strict prefix is
    // tried.
    for (std::size_t n = 0; n < record.size(); ++n)
        ASSERT_FALSE(QuickLookRecord::decode(std::string_view(record).substr(0, n))) << n;
    EXPECT_FALSE(QuickLookRecord::decode(record + '\0'));
    // The body alone, with its length field saying one byte more or less.
    const std::string body = record.substr(QuickLookRecord::prefixBytes);
    EXPECT_TRUE(QuickLookRecord::decodeBody(body));
    EXPECT_FALSE(QuickLookRecord::decodeBody(body + 'x'));
    std::string longer = record;
    // The length is stored lowest byte first, so this changes the length while the body stays as
    // it was. Even 0xFF wrapping to 0 leaves a length that does not match.
    longer[0] = static_cast<char>(longer[0] + 1);
    EXPECT_FALSE(QuickLookRecord::decode(longer));
}

TEST(QuickLookRecord, LengthField) {
    // Writes n as eight bytes, lowest first: 258 becomes 02 01 and six zero bytes.
    const auto field = [](std::uint64_t n) {
        std::string s;
        for (int i = 0; i < 8; ++i) s.push_back(static_cast<char>((n >> (8 * i)) & 0xFF));
        return s;
    };
    EXPECT_EQ(QuickLookRecord::bodyLength(field(0)), 0u);
    EXPECT_EQ(QuickLookRecord::bodyLength(field(QuickLookRecord::maxBodyBytes)), QuickLookRecord::maxBodyBytes);
    EXPECT_FALSE(QuickLookRecord::bodyLength(field(QuickLookRecord::maxBodyBytes + 1)));
    EXPECT_FALSE(QuickLookRecord::bodyLength(field(~0ull)));
    EXPECT_FALSE(QuickLookRecord::bodyLength("1234567"));
}

TEST(QuickLookRecord, RefusesValuesOutOfRange) {
    // "a😀" is three UTF-16 units.
    const std::string text = "a\xF0\x9F\x98\x80";
    const auto tokens = [&](std::vector<SyntaxToken> list) {
        return codeResult({text, SyntaxLanguage::json, std::move(list), std::nullopt});
    };
    // Locations and lengths count UTF-16 units: the second token covers the emoji's surrogate pair
    // and ends at 1 + 2 = 3, the end of the text. The third starts before the second, so tokens
    // may overlap and need not be sorted.
    expectRoundTrip(tokens({{0, 1, SyntaxKind::key}, {1, 2, SyntaxKind::string}, {0, 3, SyntaxKind::code}}),
                    "tokens at the text's bounds");

    Result badKind = preview("{}", Kind::json);
    badKind.kind = static_cast<Kind>(6);
    QuickLookCode badLanguage{text, static_cast<SyntaxLanguage>(11), {}, std::nullopt};
    Result nanClaim = preview("eyJhbGciOiJub25lIn0.eyJleHAiOjF9.", Kind::jwt);
    ASSERT_TRUE(std::holds_alternative<Result::Token>(nanClaim.body));
    std::get<Result::Token>(nanClaim.body).token.expiresAt = jwtInstant(std::nan(""));
    Result infiniteDate = nanClaim;
    // The copy still carries the NaN, which would be reason enough to refuse the record; clearing
    // it leaves the infinite date as the value under test.
    std::get<Result::Token>(infiniteDate.body).token.expiresAt.reset();
    std::get<Result::Token>(infiniteDate.body).token.dates.at(0).date =
        jwtInstant(std::numeric_limits<double>::infinity());
    Result badNumber = nanClaim;
    std::get<Result::Token>(badNumber.body).token.expiresAt.reset();
    // JSON allows no leading zero, so 01 is not a number although it is all digits.
    std::get<Result::Token>(badNumber.body).token.payload = JSONValue::array({JSONValue::number("01")});
    Result tooDeep = badNumber;
    JSONValue deep;
    for (int i = 0; i <= QuickLookRecord::maxJSONDepth; ++i) deep = JSONValue::array({deep});
    std::get<Result::Token>(tooDeep.body).token.header = deep;
    Result noCertificates;
    noCertificates.kind = Kind::certificate;
    noCertificates.body = Result::Certificates{};

    const struct {
        const char* name;
        Result result;
    } cases[] = {
        {"token past the end", tokens({{2, 2, SyntaxKind::key}})},
        {"token starting past the end", tokens({{4, 1, SyntaxKind::key}})},
        {"empty token", tokens({{1, 0, SyntaxKind::key}})},
        {"negative location", tokens({{-1, 2, SyntaxKind::key}})},
        {"negative length", tokens({{0, -1, SyntaxKind::key}})},
        {"token kind", tokens({{0, 1, static_cast<SyntaxKind>(12)}})},
        {"file kind", badKind},
        {"language", codeResult(badLanguage)},
        {"text not UTF-8", codeResult({"a\xFF", SyntaxLanguage::json, {}, std::nullopt})},
        {"surrogate in UTF-8", codeResult({"\xED\xA0\x80", SyntaxLanguage::json, {}, std::nullopt})},
        {"overlong UTF-8", codeResult({"\xC0\xAF", SyntaxLanguage::json, {}, std::nullopt})},
        {"claim not a number", nanClaim},
        {"infinite claim", infiniteDate},
        {"number text", badNumber},
        {"nesting", tooDeep},
        {"no certificates", noCertificates},
    };
    // encode is handed each value as it stands, and the refusal is asked of decode. Among the
    // tokens, {2, 2} ends at 4, one past the three units, while {1, 0} lies within the text and
    // fails for covering nothing.
    for (const auto& c : cases) EXPECT_FALSE(QuickLookRecord::decode(QuickLookRecord::encode(c.result))) << c.name;
}

TEST(QuickLookRecord, RefusesHugeCountsWithoutSettingAside) {
    // A code body with a token count far beyond the bytes that follow.
    std::string record = QuickLookRecord::encode(codeResult({"ab", SyntaxLanguage::json, {}, std::nullopt}));
    // Walks the body up to the token count: 5 bytes of magic, 1 byte, the chip as an 8-byte length
    // and 4 characters, a flag, the case tag, the text as an 8-byte length and the 2 characters of
    // "ab", and 1 more byte, 31 in all.
    const std::size_t countAt = QuickLookRecord::prefixBytes + 5 + 1 + 8 + 4 + 1 + 1 + 8 + 2 + 1;
    // Without tokens the count is zero, so eight zero bytes confirm the offset. At a wrong one the
    // record could be refused for some other damage.
    ASSERT_EQ(record.substr(countAt, 8), std::string(8, '\0'));
    record.replace(countAt, 8, std::string(8, '\x7F'));
    EXPECT_FALSE(QuickLookRecord::decode(record));
    // A case tag beyond the four bodies.
    std::string tag = QuickLookRecord::encode(codeResult({}));
    // The tag and the flag before it precede the text, so the empty code used here does not move
    // them.
    tag[QuickLookRecord::prefixBytes + 5 + 1 + 8 + 4 + 1] = 4;
    EXPECT_FALSE(QuickLookRecord::decode(tag));
    std::string flag = QuickLookRecord::encode(codeResult({}));
    flag[QuickLookRecord::prefixBytes + 5 + 1 + 8 + 4] = 2;
    EXPECT_FALSE(QuickLookRecord::decode(flag));
    std::string magic = QuickLookRecord::encode(codeResult({}));
    magic[QuickLookRecord::prefixBytes] = 'X';
    EXPECT_FALSE(QuickLookRecord::decode(magic));
}

TEST(QuickLookRecord, FailureReplies) {
    const std::string failure = QuickLookRecord::encodeFailure("Permission denied.");
    const std::string_view body = std::string_view(failure).substr(QuickLookRecord::prefixBytes);
    ASSERT_EQ(QuickLookRecord::bodyLength(failure), body.size());
    const auto reply = QuickLookRecord::decodeReplyBody(body);
    ASSERT_TRUE(reply);
    // The reply has two layers: the outer is empty when the bytes are malformed, the inner holds a
    // preview or the error text. A well-formed failure passes the first check and has no value in
    // the second.
    ASSERT_FALSE(*reply);
    EXPECT_EQ(reply->error(), "Permission denied.");
    // A failure is no preview, and a cut or padded one is nothing at all.
    EXPECT_FALSE(QuickLookRecord::decode(failure));
    EXPECT_FALSE(QuickLookRecord::decodeReplyBody(body.substr(0, body.size() - 1)));
    EXPECT_FALSE(QuickLookRecord::decodeReplyBody(std::string(body) + "x"));

    const std::string record = QuickLookRecord::encode(preview("[1]", Kind::json));
    const auto result = QuickLookRecord::decodeReplyBody(std::string_view(record).substr(QuickLookRecord::prefixBytes));
    ASSERT_TRUE(result && *result);
    EXPECT_EQ(**result, preview("[1]", Kind::json));
    EXPECT_FALSE(QuickLookRecord::decodeReplyBody("TDQX1"));
}

}  // namespace
}  // namespace tinkerdesk
