/*
 * Checks that the sample texts offered for the tools hold what those tools need: encoded samples
 * are decoded, JSON is parsed, the certificate is read by OpenSSL and the regex sample is run.
 * sample(tool) yields an optional ToolSample with an input, an optional secondary text and an
 * encoded flag; the first test pins which core tools fill which of these, and later tests take
 * single texts apart. Much of the decoding goes through the project's own Base64Tool, GzipTool,
 * HexTool and JSONTool, so a change in one of those can fail a test here as well.
 */
#include "TinkerdeskKit/Catalog/ToolSamples.h"

#include <gtest/gtest.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include <algorithm>
#include <set>
#include <string>

#include "TinkerdeskKit/Catalog/Tool.h"
#include "TinkerdeskKit/Encoding/Base64Tool.h"
#include "TinkerdeskKit/Encoding/GzipTool.h"
#include "TinkerdeskKit/Encoding/HexTool.h"
#include "TinkerdeskKit/JSON/JSONParser.h"
#include "TinkerdeskKit/Platform/Unicode.h"
#include "TinkerdeskKit/Text/RegexTool.h"

namespace tinkerdesk {
namespace {

using enum Tool;

// Records a failure with the offending text and hands back a default JSONValue. EXPECT is needed
// because the ASSERT macros of GoogleTest return without a value and do not compile in a function
// that returns one.
JSONValue parsed(std::string_view text) {
    auto value = JSONTool::parse(text);
    EXPECT_TRUE(value) << text;
    return value ? *value : JSONValue();
}

// Works like parsed(): a failed decode is recorded and an empty string is returned, so the
// caller's own checks still run.
std::string decodedBase64(std::string_view text) {
    auto decoded = Base64Tool::decode(text);
    EXPECT_TRUE(decoded) << text;
    return decoded ? *decoded : std::string();
}

TEST(ToolSamples, CoreToolsOfferTheirSampleShape) {
    // These sets are the full list of exceptions among the core tools. A core tool in none of them
    // must have a sample with plain input and no secondary text, so a new core tool that differs
    // has to be entered here.
    const std::set<Tool> none{uuid, lorem, password};
    const std::set<Tool> withSecondary{regex, jsonPath, diff, listCompare};
    const std::set<Tool> encodedInput{base64, url, html, escape, hex, base64Image, gzip, pipeline};
    for (std::size_t i = 0; i < coreToolCount; ++i) {
        const Tool tool = allTools()[i];
        SCOPED_TRACE(rawValue(tool));
        const std::optional<ToolSample> s = sample(tool);
        ASSERT_EQ(s.has_value(), !none.contains(tool));
        // Only the tools in the first set get this far without a sample, and for them there is
        // nothing more to check.
        if (!s) continue;
        EXPECT_FALSE(s->input.empty());
        EXPECT_EQ(s->secondary.has_value(), withSecondary.contains(tool));
        EXPECT_EQ(s->encoded, encodedInput.contains(tool));
    }
}

TEST(ToolSamples, FixedTexts) {
    const struct {
        Tool tool;
        std::string_view input;
    } cases[] = {
        {hash, "The quick brown fox jumps over the lazy dog"},
        {timestamp, "1767225600"},
        {numberBase, "0xFF7A"},
        {html, "&lt;p class=&quot;note&quot;&gt;Fish &amp; chips &mdash; &pound;9&lt;/p&gt;"},
        {color, "#5B4BF5"},
        {textCase, "parse HTTP response fast-path"},
        {lines, "pear\napple\nbanana\napple\ncherry\npear\n"},
        {cron, "30 9 * * 1-5"},
        {permissions, "rwxr-x---"},
        {listCompare, "apple\nbanana\ncherry\ndate\n"},
        {jwt, ToolSamples::jwt()},
        {jsonPath, ToolSamples::bookstore()},
        {yaml, ToolSamples::yaml()},
        {certificate, ToolSamples::certificate()},
        {base64Image, ToolSamples::pngDataURI()},
        {gzip, ToolSamples::gzipBase64()},
        {htmlPreview, htmlPreviewSample()},
        {markupToCode, markupToCodeSample()},
        {jsonPatch, jsonPatchSample()},
    };
    // The sample is dereferenced directly, so a tool may be listed here only if it has one. Rows
    // that name a ToolSamples function check that the right text is wired to the tool; the content
    // of several of those texts is tested further down.
    for (const auto& c : cases) EXPECT_EQ(sample(c.tool)->input, c.input) << rawValue(c.tool);
    // Together with the first list this gives every outcome of a comparison: banana and cherry are
    // in both, apple and date only in the first, elderberry and fig only in the second.
    EXPECT_EQ(sample(listCompare)->secondary, "banana\ncherry\nelderberry\nfig\n");
    EXPECT_EQ(sample(jsonPath)->secondary, "$.store.book[?(@.price < 10)].title");
    EXPECT_EQ(sample(sql)->input,
              "select u.id, u.name, count(o.id) as orders from users u left join orders o on o.user_id = u.id "
              "where u.active = true group by u.id, u.name order by orders desc limit 10;");
}

TEST(ToolSamples, JWTCarriesTheDescribedClaims) {
    const std::string_view token = ToolSamples::jwt();
    // Two dots make three segments. The test stops if the count differs, because the positions
    // found next would not delimit the segments.
    ASSERT_EQ(std::count(token.begin(), token.end(), '.'), 2);
    const std::size_t first = token.find('.');
    const std::size_t second = token.find('.', first + 1);
    const JSONValue header = parsed(decodedBase64(token.substr(0, first)));
    EXPECT_EQ(header.find("alg")->text(), "HS256");
    EXPECT_EQ(header.find("typ")->text(), "JWT");
    // The length leaves out both dots: with dots at 36 and 100 the payload starts at 37 and is 100
    // - 36 - 1 = 63 characters long.
    const JSONValue payload = parsed(decodedBase64(token.substr(first + 1, second - first - 1)));
    EXPECT_TRUE(payload.find("sub")->isString());
    EXPECT_TRUE(payload.find("name")->isString());
    EXPECT_EQ(payload.find("admin")->boolValue(), true);
    // The numeric claims are compared by their text, so the exact digits count. The two lie
    // 31536000 seconds apart, which is 365 days of 86400 seconds.
    EXPECT_EQ(payload.find("iat")->text(), "1767225600");
    EXPECT_EQ(payload.find("exp")->text(), "1798761600");
    const std::string_view signature = token.substr(second + 1);
    // HS256 produces 32 bytes. Without padding these take 43 Base64 characters: 43 * 6 = 258 bits,
    // of which 256 are data. Only the size is checked, not whether the signature matches the
    // token.
    EXPECT_EQ(signature.size(), 43u);
    EXPECT_EQ(Base64Tool::decodeData(signature)->size(), 32u);
}

TEST(ToolSamples, BookstoreAnswersThePriceFilter) {
    EXPECT_EQ(ToolSamples::bookstore().size(), 564u);
    // find() returns a pointer into the parsed value, which is a temporary here. The member is
    // copied out in the same statement, since a reference to it would dangle from the next line
    // on.
    const JSONValue store = *parsed(ToolSamples::bookstore()).find("store");
    const JSONValue books = *store.find("book");
    ASSERT_EQ(books.elements().size(), 4u);
    int withISBN = 0;
    int cheap = 0;
    for (const JSONValue& book : books.elements()) {
        for (const char* key : {"category", "author", "title", "price"}) EXPECT_NE(book.find(key), nullptr) << key;
        if (book.find("isbn")) ++withISBN;
        // Applies the same condition as the jsonPath sample's filter, @.price < 10, to the data
        // itself.
        if (*book.find("price")->doubleValue() < 10) ++cheap;
    }
    EXPECT_EQ(withISBN, 2);
    EXPECT_EQ(cheap, 2);  // the sample's filter finds something, not everything
    EXPECT_NE(store.find("bicycle")->find("color"), nullptr);
    EXPECT_NE(store.find("bicycle")->find("price"), nullptr);
}

TEST(ToolSamples, CertificateIsOneRealPEMBlock) {
    const std::string_view pem = ToolSamples::certificate();
    EXPECT_EQ(pem.size(), 1654u);
    EXPECT_TRUE(pem.starts_with("-----BEGIN CERTIFICATE-----\n"));
    // The text must end with the footer, without a final line break.
    EXPECT_TRUE(pem.ends_with("\n-----END CERTIFICATE-----"));
    // A memory BIO reads the caller's bytes in place, so the text must outlive it. The parsed X509
    // is a separate object, which is why the BIO can be freed before the result is looked at.
    BIO* bio = BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size()));
    X509* certificate = PEM_read_bio_X509(bio, nullptr, nullptr, nullptr);
    BIO_free(bio);
    // Returning early here leaks nothing: the BIO is already freed and there is no certificate to
    // release.
    ASSERT_NE(certificate, nullptr);
    char subject[256];
    // Writes the name in slash-separated form, such as /L=London/, and cuts it to fit the buffer.
    // The text is a copy, so the certificate can be freed before the checks.
    X509_NAME_oneline(X509_get_subject_name(certificate), subject, sizeof subject);
    X509_free(certificate);
    EXPECT_NE(std::string_view(subject).find("/L=London/"), std::string_view::npos) << subject;
    EXPECT_NE(std::string_view(subject).find("/O=Tinkerdesk Test Organisation"), std::string_view::npos) << subject;
}

TEST(ToolSamples, PNGDataURIIsASixteenPixelSquare) {
    const std::string_view uri = ToolSamples::pngDataURI();
    // The prefix takes 22 characters, which leaves 132 for the Base64 part: 33 groups of four, or
    // at most 99 bytes of image.
    EXPECT_EQ(uri.size(), 154u);
    constexpr std::string_view prefix = "data:image/png;base64,";
    ASSERT_TRUE(uri.starts_with(prefix));
    const auto bytes = Base64Tool::decodeData(uri.substr(prefix.size()));
    ASSERT_TRUE(bytes);
    // The checks below read up to index 23: 8 signature bytes, 4 for the chunk length, 4 for its
    // type, then 4 each for width and height.
    ASSERT_GE(bytes->size(), 24u);
    const Bytes signature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    EXPECT_TRUE(std::equal(signature.begin(), signature.end(), bytes->begin()));
    // Reads four bytes with the highest first, as PNG stores its numbers; 00 00 00 10 gives 16.
    // Each byte is widened to 32 bits before the shift, so a high first byte cannot overflow a
    // signed int.
    const auto be32 = [&](std::size_t at) {
        return (std::uint32_t{(*bytes)[at]} << 24) | (std::uint32_t{(*bytes)[at + 1]} << 16) |
               (std::uint32_t{(*bytes)[at + 2]} << 8) | std::uint32_t{(*bytes)[at + 3]};
    };
    EXPECT_EQ(be32(16), 16u);  // IHDR width
    EXPECT_EQ(be32(20), 16u);  // IHDR height
}

TEST(ToolSamples, GzipSampleDecodesToTheSentence) {
    const std::string_view encoded = ToolSamples::gzipBase64();
    EXPECT_EQ(encoded.data(), ToolSamples::gzipBase64().data());  // made once
    // The sample must be one unbroken line of Base64.
    EXPECT_EQ(encoded.find('\n'), std::string_view::npos);
    const auto decoded = GzipTool::decode(encoded);
    ASSERT_TRUE(decoded) << decoded.error().message;
    EXPECT_EQ(decoded->format, CompressionFormat::gzip);
    EXPECT_EQ(Unicode::characterCount(decoded->text), 118u);
    EXPECT_NE(decoded->text.find("Tinkerdesk"), std::string::npos);
}

TEST(ToolSamples, EncodedSamplesDecode) {
    const std::string greeting = decodedBase64(sample(base64)->input);
    EXPECT_NE(greeting.find("Tinkerdesk"), std::string::npos);
    EXPECT_NE(greeting.find("\u2014"), std::string::npos);
    // Exactly one padding character means that the last Base64 group carries two bytes, so the
    // greeting's length leaves a remainder of 2 when divided by 3.
    EXPECT_TRUE(sample(base64)->input.ends_with("=") && !sample(base64)->input.ends_with("=="));

    const std::string hexText = sample(hex)->input;
    EXPECT_EQ(HexTool::decodeBytes(hexText)->size(), 18u);
    EXPECT_EQ(hexText, Unicode::lowercased(hexText));

    const JSONValue pipelineInput = parsed(decodedBase64(sample(pipeline)->input));
    const JSONValue* users = pipelineInput.find("users");
    // The loop below dereferences this pointer. It points into pipelineInput, so that value has to
    // stay a named variable for as long as users is in use.
    ASSERT_NE(users, nullptr);
    ASSERT_EQ(users->elements().size(), 2u);
    for (const JSONValue& user : users->elements()) {
        EXPECT_TRUE(user.find("id")->isNumber());
        EXPECT_TRUE(user.find("name")->isString());
    }

    // The enumerator needs its full name here, because the new variable url already hides it
    // inside its own initializer.
    const std::string url = sample(Tool::url)->input;
    EXPECT_TRUE(url.starts_with("https://"));
    EXPECT_EQ(std::count(url.begin(), url.end(), '='), 4);
    EXPECT_NE(url.find("%20"), std::string::npos);
    EXPECT_TRUE(url.find("%2C") > url.rfind('&'));  // the comma sits in the last parameter
}

TEST(ToolSamples, PlainSamplesHaveTheirDescribedShape) {
    // The count is in Unicode scalars, so the invisible zero-width space checked next is one of
    // the 14.
    EXPECT_EQ(Unicode::scalarCount(sample(stringInspector)->input), 14u);
    EXPECT_NE(sample(stringInspector)->input.find("\u200B"), std::string::npos);

    const std::string jsonSample = sample(json)->input;
    EXPECT_NEAR(static_cast<double>(jsonSample.size()), 130, 10);
    std::set<JSONValueKind> kinds;
    const JSONValue jsonValue = parsed(jsonSample);
    // Only the kinds of the top-level members are gathered, so each of the six has to occur
    // directly in the outer object and not merely deeper down.
    for (const JSONMember& member : jsonValue.members()) kinds.insert(member.value.kind());
    EXPECT_EQ(kinds.size(), 6u);  // every kind of JSON value

    const ToolSample regexSample = *sample(regex);
    // For the regex tool the secondary text is the pattern and the input is the text it searches.
    const auto run = RegexTool::run(*regexSample.secondary, RegexTool::RegexFlags{}, regexSample.input,
                                    RegexTool::RegexBudget::pipeline);
    ASSERT_TRUE(run);
    ASSERT_EQ(run->matches.size(), 3u);
    EXPECT_EQ(run->matches[0].groups.size(), 3u);

    for (const Tool tool : {jsonTypes, jsonTable, jsonPatch}) EXPECT_TRUE(JSONTool::parse(sample(tool)->input)) << rawValue(tool);
    EXPECT_EQ(parsed(sample(jsonTable)->input).elements().size(), 3u);
    const std::string csvText = sample(csv)->input;
    EXPECT_TRUE(csvText.starts_with("id,name,language,stars\n"));
    // The first line break ends the header, which leaves three for the data rows.
    EXPECT_EQ(std::count(csvText.begin(), csvText.end(), '\n'), 4);
    EXPECT_NE(htmlPreviewSample().find("<img src=\"https://"), std::string_view::npos);
}

TEST(ToolSample, EqualityIsFieldByField) {
    // Each unequal comparison below changes a single field from its counterpart, so leaving any
    // field out of the operator would fail one of them.
    const ToolSample base("in", std::string("pattern"), false);
    EXPECT_EQ(base, ToolSample("in", std::string("pattern"), false));
    EXPECT_NE(base, ToolSample("in", std::string("pattern"), true));
    EXPECT_NE(ToolSample("in"), ToolSample("in", std::string()));  // absent differs from empty
    EXPECT_NE(base, ToolSample("out", std::string("pattern"), false));
}

}  // namespace
}  // namespace tinkerdesk
