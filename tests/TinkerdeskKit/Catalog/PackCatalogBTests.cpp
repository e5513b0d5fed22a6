/*
 * Checks the specs that four pack catalogues return for their tools: who answers for which tool,
 * the titles, search words and categories, and the sample inputs. The table `packs` holds each
 * catalogue with its first and last tool. packTools() turns those ranges into the list that
 * several tests loop over, and specOf() asks the catalogues in turn for one tool's spec. Some
 * samples are also fed to code that reads them: the meta tag and JSON-LD parsers, and an OpenSSL
 * decryption written out below. The ranges rest on catalogue order, so moving a tool in the
 * catalogue can move it into or out of a pack here.
 */
#include "TinkerdeskKit/Catalog/Tool.h"
#include "TinkerdeskKit/Encoding/Base64Tool.h"
#include "TinkerdeskKit/WebDocs/JSONLDSchema.h"
#include "TinkerdeskKit/WebDocs/MetaTagsGenerator.h"

#include <openssl/evp.h>

#include <gtest/gtest.h>

#include "CatalogFixture.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <set>

// The web, image, security and misc pack catalogues.

namespace tinkerdesk {
namespace {

using Catalogue = std::function<std::optional<ToolPackSpec>(Tool)>;

// A catalogue under test and the range of tools it must answer for. The name only labels failure
// messages.
struct Pack {
    const char* name;
    Catalogue catalogue;
    Tool first;
    Tool last;
};

// A tool added before a pack's first or after its last means changing that row. One added in
// between falls into the range by itself, but the fixed counts in the tests below then have to
// change.
const Pack packs[] = {
    {"web", ToolPacks::webSpec, Tool::cssGradient, Tool::colorShades},
    {"image", ToolPacks::imageSpec, Tool::imageConvert, Tool::placeholderImage},
    {"security", ToolPacks::securitySpec, Tool::bcrypt, Tool::mimeTypes},
    {"misc", ToolPacks::miscSpec, Tool::timezone, Tool::licenseGen},
};

// Both ends belong to the pack, and the comparison is by catalogue index, not by the value of the
// enumerator.
bool inPack(const Pack& pack, Tool tool) {
    return catalogIndex(pack.first) <= catalogIndex(tool) && catalogIndex(tool) <= catalogIndex(pack.last);
}

// The spec of a tool of these four packs, whichever pack it belongs to.
ToolPackSpec specOf(Tool tool) {
    // The first catalogue that answers wins. The order of `packs` would matter only if two of them
    // claimed the same tool, which EachCatalogueAnswersForExactlyItsOwnTools rules out.
    for (const Pack& pack : packs)
        if (auto spec = pack.catalogue(tool)) return *spec;
    // The fatal ASSERT macros return without a value, so they can't be used in a function that
    // returns a spec. This marks the test as failed and lets it go on with a default spec.
    ADD_FAILURE() << rawValue(tool) << " has no spec";
    return {};
}

// Goes by the ranges and not by what the catalogues answer, so a tool whose catalogue has
// forgotten it still reaches specOf() and fails there. The result keeps catalogue order.
std::vector<Tool> packTools() {
    std::vector<Tool> tools;
    for (Tool tool : allTools())
        if (std::ranges::any_of(packs, [&](const Pack& pack) { return inPack(pack, tool); })) tools.push_back(tool);
    return tools;
}

// Splits at each '\n' and keeps empty pieces: "a\nb" gives "a" and "b", "a\n" gives "a" and "",
// and an empty text gives one empty line. The strings are copies, so the result outlives the text
// passed in.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> result;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        result.push_back(text.substr(start, end - start));
    // Whatever follows the last line feed, which is an empty string when the text ends with one.
    result.push_back(text.substr(start));
    return result;
}

// Looks at ASCII capitals only; a capital outside ASCII is not noticed.
bool hasUpperCase(const std::string& text) {
    return std::ranges::any_of(text, [](char c) { return c >= 'A' && c <= 'Z'; });
}

TEST(PackCatalogB, EachCatalogueAnswersForExactlyItsOwnTools) {
    std::size_t answered = 0;
    for (const Pack& pack : packs) {
        for (Tool tool : allTools()) {
            const auto spec = pack.catalogue(tool);
            // Works in both directions: a missing spec fails for a tool inside the range, and a
            // surplus one fails for a tool outside it.
            EXPECT_EQ(spec.has_value(), inPack(pack, tool)) << pack.name << " / " << rawValue(tool);
            if (spec) ++answered;
        }
    }
    // Web, image, security and misc in that order, 39 specs in all. The loop above would accept a
    // new tool inside a range as long as it has a spec; this sum makes the change show.
    EXPECT_EQ(answered, 10u + 8u + 10u + 11u);
    // Core tools and the tools of the other packs fall through to the next catalogue.
    for (Tool tool : {Tool::json, Tool::jsonPatch, Tool::wordCounter, Tool::csvSortFilter, Tool::color})
        for (const Pack& pack : packs) EXPECT_FALSE(pack.catalogue(tool).has_value()) << rawValue(tool);
}

TEST(PackCatalogB, RepeatedCallsGiveEqualSpecs) {
    // Each specOf() call asks the catalogue again, so a sample built with a fresh salt or the
    // current time on each call would fail here.
    for (Tool tool : packTools()) EXPECT_EQ(specOf(tool), specOf(tool)) << rawValue(tool);
}

// These are the categories written in the specs, which can differ from the group a tool is shown
// under: punycode is `encode` here, while ToolCatalogTests expects category() to give `network`.
TEST(PackCatalogB, BaseCategories) {
    const std::pair<ToolCategory, std::vector<Tool>> cases[] = {
        {ToolCategory::web,
         {Tool::cssGradient, Tool::boxShadow, Tool::flexbox, Tool::cssGrid, Tool::cubicBezier, Tool::cssUnits,
          Tool::metaTags, Tool::jsonLD, Tool::scssFormat, Tool::colorShades}},
        {ToolCategory::image,
         {Tool::imageConvert, Tool::imageResize, Tool::imageCompress, Tool::exif, Tool::imagePalette, Tool::appIcon,
          Tool::svgRaster, Tool::placeholderImage}},
        {ToolCategory::security, {Tool::bcrypt, Tool::totp, Tool::keyPair, Tool::aes}},
        {ToolCategory::encode, {Tool::baseN, Tool::punycode}},
        {ToolCategory::network, {Tool::cidr, Tool::userAgent, Tool::httpStatus, Tool::mimeTypes}},
        {ToolCategory::numbers,
         {Tool::timezone, Tool::dateCalc, Tool::duration, Tool::dataSize, Tool::romanNumerals, Tool::numberWords}},
        {ToolCategory::inspect, {Tool::semver}},
        {ToolCategory::generate, {Tool::randomPicker, Tool::gitignore, Tool::licenseGen}},
        {ToolCategory::text, {Tool::asciiTable}},
    };
    std::size_t covered = 0;
    for (const auto& [category, tools] : cases) {
        for (Tool tool : tools) EXPECT_EQ(specOf(tool).category, category) << rawValue(tool);
        covered += tools.size();
    }
    // Ties the table to the packs: 10 + 8 + 4 + 2 + 4 + 6 + 1 + 3 + 1 = 39, the size of
    // packTools(). A new pack tool therefore needs an entry above.
    EXPECT_EQ(covered, packTools().size());
}

TEST(PackCatalogB, EveryRowIsFilledAndSearchTextsAreLowerCase) {
    // Shared by the whole loop, so titles must differ across all four packs and not just within
    // one.
    std::set<std::string> titles;
    for (Tool tool : packTools()) {
        const ToolPackSpec spec = specOf(tool);
        EXPECT_FALSE(spec.title.empty()) << rawValue(tool);
        EXPECT_FALSE(spec.subtitle.empty()) << rawValue(tool);
        EXPECT_FALSE(spec.symbol.empty()) << rawValue(tool);
        // insert() returns false in `second` when the title is already in the set.
        EXPECT_TRUE(titles.insert(spec.title).second) << "duplicate title " << spec.title;
        EXPECT_GE(spec.keywords.size(), 4u) << rawValue(tool);
        EXPECT_GE(spec.phrases.size(), 4u) << rawValue(tool);
        for (const std::string& keyword : spec.keywords) {
            EXPECT_FALSE(keyword.empty()) << rawValue(tool);
            EXPECT_FALSE(hasUpperCase(keyword)) << rawValue(tool) << ": " << keyword;
        }
        for (const std::string& phrase : spec.phrases) EXPECT_FALSE(hasUpperCase(phrase)) << rawValue(tool) << ": " << phrase;
    }
}

TEST(PackCatalogB, SamplesFollowInputs) {
    // Tools whose spec has no input and hence no sample. There are 12 of them, which leaves 27 of
    // the 39 with a sample to check.
    const std::set<Tool> withoutInput = {Tool::imageConvert, Tool::imageResize,   Tool::imageCompress,
                                         Tool::exif,         Tool::imagePalette,  Tool::appIcon,
                                         Tool::placeholderImage, Tool::keyPair,   Tool::randomPicker,
                                         Tool::asciiTable,   Tool::gitignore,     Tool::licenseGen};
    // Tools whose sample fills a second field as well, such as the passphrase for aes or the
    // version range for semver.
    const std::set<Tool> withSecondary = {Tool::bcrypt, Tool::aes, Tool::dateCalc, Tool::semver};
    for (Tool tool : packTools()) {
        const ToolPackSpec spec = specOf(tool);
        EXPECT_EQ(spec.hasInput, !withoutInput.contains(tool)) << rawValue(tool);
        // Without input there must be no sample either, and the checks below would have nothing to
        // read.
        if (!spec.hasInput) {
            EXPECT_FALSE(spec.sample.has_value()) << rawValue(tool);
            continue;
        }
        // Fatal because the next lines dereference the sample. It ends the whole test, so the
        // tools after this one are not looked at in that run.
        ASSERT_TRUE(spec.sample.has_value()) << rawValue(tool);
        EXPECT_FALSE(spec.sample->input.empty()) << rawValue(tool);
        EXPECT_FALSE(spec.sample->encoded) << rawValue(tool);
        EXPECT_EQ(spec.sample->secondary.has_value(), withSecondary.contains(tool)) << rawValue(tool);
        if (spec.sample->secondary) {
            EXPECT_FALSE(spec.sample->secondary->empty()) << rawValue(tool);
        }
    }
}

TEST(PackCatalogB, WebDocumentSamplesAreTheWritersOutput) {
    // Each sample is its writer's text for the example model, and reads back to that model.
    const ToolPackSpec metaTags = specOf(Tool::metaTags);
    ASSERT_TRUE(metaTags.sample.has_value());
    // Both sides come from the same model, so this alone would accept any wording in it. The next
    // check pins a piece of the title as literal text.
    EXPECT_EQ(metaTags.sample->input, MetaTagsGenerator::html(MetaTagsModel::sample()));
    EXPECT_NE(metaTags.sample->input.find("for Linux</title>"), std::string::npos);
    // The way back: parsing the sample must give a model equal to the one it was written from, so
    // a field that the writer drops or the parser misreads shows up here.
    const auto model = MetaTagsGenerator::parse(metaTags.sample->input);
    ASSERT_TRUE(model.has_value());
    EXPECT_EQ(*model, MetaTagsModel::sample());

    const ToolPackSpec jsonLD = specOf(Tool::jsonLD);
    ASSERT_TRUE(jsonLD.sample.has_value());
    // Fixes the start of the text literally: two-space indents, and "@context" ahead of "@type".
    // The form comparison below looks at the parsed result, not at this layout.
    EXPECT_TRUE(jsonLD.sample->input.starts_with("{\n  \"@context\": \"https://schema.org\",\n  \"@type\": \"Product\""));
    const auto form = JSONLDSchema::parseForm(jsonLD.sample->input);
    ASSERT_TRUE(form.has_value());
    EXPECT_EQ(*form, JSONLDSchema::sampleForm(JSONLDType::product));
}

TEST(PackCatalogB, TitlesSubtitlesAndSymbols) {
    // The helper looks specs up through specOf and returns a list of tools. The loop after it
    // checks one direction: each returned tool must belong to these packs.
    const std::vector<Tool> named = fixtures::checkTitleRows("pack-b-titles.txt", specOf);
    const std::vector<Tool> all = packTools();
    for (Tool tool : named) EXPECT_NE(std::find(all.begin(), all.end(), tool), all.end()) << rawValue(tool);
    // Titles other parts of the application show by name.
    const std::pair<Tool, const char*> securityTitles[] = {
        {Tool::bcrypt, "Bcrypt"},       {Tool::totp, "TOTP Codes"},          {Tool::aes, "AES Encrypt"},
        {Tool::keyPair, "Key Pair Generator"}, {Tool::baseN, "Base32 / 58 / 85"},
    };
    for (const auto& [tool, title] : securityTitles) EXPECT_EQ(specOf(tool).title, title) << rawValue(tool);
    EXPECT_EQ(specOf(Tool::semver).title, "SemVer Checker");
}

TEST(PackCatalogB, KeywordsAndPhrasesKeepTheirOrder) {
    using Words = std::vector<std::string>;
    // Vectors compare element by element, so swapping two words fails just as a missing one does.
    // Reordering a tool's search words in its spec means changing its row here too.
    const std::tuple<Tool, Words, Words> cases[] = {
        {Tool::colorShades,
         {"shades", "tints", "tailwind palette", "50-950", "harmony"},
         {"generate color palette", "tailwind color scale", "lighter and darker shades", "complementary colors",
          "brand color scale"}},
        {Tool::cubicBezier,
         {"easing", "cubic-bezier", "timing function", "timingcurve", "camediatimingfunction"},
         {"cubic bezier generator", "animation easing curve", "css transition timing", "swiftui timing curve",
          "ease in out curve"}},
        {Tool::appIcon,
         {"favicon", "icns", "ico", "appiconset", "xcassets", "apple-touch-icon"},
         {"make a favicon", "generate app icon", "create icns file", "xcode app icon set", "favicon.ico from png"}},
        {Tool::imagePalette,
         {"extract", "dominant", "colors", "swatches", "palette"},
         {"extract colours from image", "dominant colors of a photo", "color scheme from picture",
          "image palette to css"}},
        {Tool::timezone,
         {"timezone", "time zone", "zones", "utc", "meeting", "worldclock", "pst", "dst"},
         {"convert time between zones", "what time is it in tokyo", "meeting planner", "world clock",
          "3pm pst in london", "find a meeting time"}},
        {Tool::semver,
         {"semver", "version", "range", "caret", "npm", "tilde", "prerelease", "bump"},
         {"compare versions", "does version satisfy range", "sort version numbers", "bump version",
          "semantic versioning", "which versions match"}},
        {Tool::gitignore,
         {"gitignore", "git", "ignore", "templates", ".gitignore"},
         {"create a gitignore", "gitignore for node", "ignore ds_store", "gitignore template", "git ignore file"}},
    };
    for (const auto& [tool, keywords, phrases] : cases) {
        const ToolPackSpec spec = specOf(tool);
        EXPECT_EQ(spec.keywords, keywords) << rawValue(tool);
        EXPECT_EQ(spec.phrases, phrases) << rawValue(tool);
    }
}

TEST(PackCatalogB, OneLineSamples) {
    const std::pair<Tool, const char*> cases[] = {
        {Tool::cssGradient, "background: linear-gradient(135deg, #F97316 0%, #EC4899 50%, #8B5CF6 100%);"},
        // Both layers of the box-shadow builder's default shadow.
        {Tool::boxShadow, "box-shadow: 0 1px 3px rgba(0, 0, 0, 0.1), 0 8px 24px -4px rgba(0, 0, 0, 0.12);"},
        {Tool::cubicBezier, "cubic-bezier(0.34, 1.56, 0.64, 1)"},
        {Tool::colorShades, "#3B82F6"},
        {Tool::timezone, "3pm tomorrow PST"},
        {Tool::dateCalc, "2026-01-01"},
        {Tool::duration, "P1DT2H30M"},
        {Tool::dataSize, "1.5 GB"},
        {Tool::romanNumerals, "MCMXC"},
        {Tool::numberWords, "1234.56"},
    };
    // The sample is dereferenced directly, so only tools that take input belong in this table.
    for (const auto& [tool, input] : cases) EXPECT_EQ(specOf(tool).sample->input, input) << rawValue(tool);
    // Comparing the optional itself with the text means that an absent second field fails the
    // check instead of being dereferenced.
    EXPECT_EQ(specOf(Tool::dateCalc).sample->secondary, "2026-12-25");
    EXPECT_EQ(specOf(Tool::semver).sample->secondary, "^1.2.0");
}

TEST(PackCatalogB, SamplesOfSeveralLinesHaveNoFinalLineFeed) {
    using Lines = std::vector<std::string>;
    // None of these lists ends with an empty string. A sample that ended in '\n' would get one
    // extra "" from lines() and no longer match.
    const std::pair<Tool, Lines> cases[] = {
        {Tool::flexbox,
         {".container {", "  display: flex;", "  flex-wrap: wrap;", "  justify-content: space-between;",
          "  align-items: center;", "  gap: 12px;", "}", ".item-1 { flex: 0 1 160px; }", ".item-2 { flex: 1 1 0%; }",
          ".item-3 { flex: 0 1 auto; align-self: flex-end; }"}},
        {Tool::cssGrid,
         {".grid {", "  display: grid;", "  grid-template-columns: 200px 1fr 1fr;", "  grid-template-rows: auto 1fr auto;",
          "  gap: 16px;", "  grid-template-areas:", "    \"header header header\"", "    \"sidebar main   main\"",
          "    \"footer footer footer\";", "}"}},
        {Tool::cssUnits,
         {".card {", "  padding: 24px 32px;", "  margin-bottom: 16px;", "  font-size: 18px;",
          "  border: 1px solid #E5E7EB;", "  border-radius: 12px;", "}"}},
        {Tool::scssFormat,
         {"@use \"sass:math\";", "$brand:#3B82F6;$radius:8px;", "$breakpoints:(sm:640px,md:768px,lg:1024px);",
          "// Card component", "@mixin card($pad:16px){padding:$pad;border-radius:$radius;}",
          ".card{@include card(24px);color:darken($brand,10%);", "&:hover{box-shadow:0 4px 12px rgba(0,0,0,.1);}",
          ".title{font-size:math.div(18px,16px)*1rem;/* heading */}",
          "@each $name,$bp in $breakpoints{@media (min-width:$bp){&--#{$name}{padding:$bp*.02;}}}}"}},
        {Tool::semver, {"1.2.3", "1.10.0", "2.0.0-beta.1", "1.2.10", "0.9.0", "1.3.0-rc.1"}},
    };
    for (const auto& [tool, expected] : cases) EXPECT_EQ(lines(specOf(tool).sample->input), expected) << rawValue(tool);
}

TEST(PackCatalogB, SVGSampleIsATwelveLineDocumentEndedByALineFeed) {
    const std::string svg = specOf(Tool::svgRaster).sample->input;
    // Fatal because back() must not be called on an empty string.
    ASSERT_FALSE(svg.empty());
    EXPECT_EQ(svg.back(), '\n');
    // The closing line feed is cut off first; with it, lines() would return a thirteenth, empty
    // entry.
    const auto svgLines = lines(svg.substr(0, svg.size() - 1));
    // Fatal because the fixed indexes below go up to 11 and `indents` has 12 entries.
    ASSERT_EQ(svgLines.size(), 12u);
    EXPECT_EQ(svgLines[0],
              "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"240\" height=\"120\" viewBox=\"0 0 240 120\">");
    EXPECT_EQ(svgLines[3], "      <stop offset=\"0\" stop-color=\"#6366F1\"/>");
    EXPECT_EQ(svgLines[7], "  <rect width=\"240\" height=\"120\" rx=\"16\" fill=\"url(#g)\"/>");
    EXPECT_EQ(svgLines[10], "  <text x=\"104\" y=\"68\" font-family=\"Helvetica, Arial, sans-serif\" font-size=\"22\" "
                            "font-weight=\"bold\" fill=\"#FFFFFF\">Tinkerdesk</text>");
    EXPECT_EQ(svgLines[11], "</svg>");
    // Two spaces per nesting level.
    const std::size_t indents[] = {0, 2, 4, 6, 6, 4, 2, 2, 2, 2, 2, 0};
    for (std::size_t i = 0; i < svgLines.size(); ++i)
        EXPECT_EQ(svgLines[i].find_first_not_of(' '), indents[i]) << svgLines[i];
}

TEST(PackCatalogB, BcryptSampleIsAWellFormedHashAtTheDefaultCost) {
    // A copy, because specOf() returns a temporary. `hash` refers into this copy and `body` views
    // the same characters, so it has to live until the end of the test.
    const ToolSample sample = *specOf(Tool::bcrypt).sample;
    const std::string& hash = sample.input;
    // A bcrypt string has a 7-character prefix, then 22 characters of salt and 31 of hash: 7 + 22
    // + 31 = 60.
    ASSERT_EQ(hash.size(), 60u);
    // The 10 is the cost, an exponent: 2^10 = 1024 rounds of key setup. A change of the default
    // cost needs a new sample and a new prefix here.
    EXPECT_EQ(hash.substr(0, 7), "$2b$10$");
    const std::string_view body = std::string_view(hash).substr(7);
    // bcrypt has its own Base64 alphabet, with '.' and '/' and neither '+' nor '=' padding.
    EXPECT_TRUE(std::ranges::all_of(body, [](char c) {
        return c == '.' || c == '/' || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    })) << hash;
    EXPECT_EQ(sample.secondary, "correct horse battery staple");
}

// Opens an OpenSSL enc envelope the way `openssl enc -d -aes-256-cbc -pbkdf2`
// does, as an oracle independent of the AES tool.
std::optional<std::string> openEnvelope(const Bytes& envelope, const std::string& passphrase) {
    constexpr std::size_t headerSize = 16;  // "Salted__" and an 8-byte salt
    // Needs more than the header, since at least one cipher block must follow. Checking the size
    // first also keeps memcmp and the salt read below inside the buffer.
    if (envelope.size() <= headerSize || std::memcmp(envelope.data(), "Salted__", 8) != 0) return std::nullopt;
    // 32 bytes of AES-256 key followed by 16 bytes of IV, both taken from one derivation.
    unsigned char keyAndIV[48];
    // The salt is bytes 8 to 15 of the envelope. 10000 iterations and SHA-256 are what `openssl
    // enc -pbkdf2` uses by default; any other choice gives a different key and IV.
    if (PKCS5_PBKDF2_HMAC(passphrase.data(), static_cast<int>(passphrase.size()), envelope.data() + 8, 8, 10000,
                          EVP_sha256(), sizeof keyAndIV, keyAndIV) != 1)
        return std::nullopt;
    // Frees the context on every way out, including the early return when a decryption step fails.
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    // As long as the envelope, which is the ciphertext plus 16 bytes. That leaves the spare block
    // that EVP decryption may ask for beyond its input length.
    std::string plain(envelope.size(), '\0');
    int written = 0;
    int tail = 0;
    auto* out = reinterpret_cast<unsigned char*>(plain.data());
    // The three calls depend on running in this order, and || stops at the first that fails. The
    // final call writes behind the `written` bytes and checks the padding, which is where a wrong
    // key usually shows.
    if (EVP_DecryptInit_ex(context.get(), EVP_aes_256_cbc(), nullptr, keyAndIV, keyAndIV + 32) != 1 ||
        EVP_DecryptUpdate(context.get(), out, &written, envelope.data() + headerSize,
                          static_cast<int>(envelope.size() - headerSize)) != 1 ||
        EVP_DecryptFinal_ex(context.get(), out + written, &tail) != 1)
        return std::nullopt;
    // Drops the unused end of the buffer. For a 20-byte text in 32 bytes of ciphertext, the update
    // call yields 16 bytes and the final call 4, so 48 shrink to 20.
    plain.resize(static_cast<std::size_t>(written + tail));
    return plain;
}

TEST(PackCatalogB, AESSampleOpensWithItsPassphrase) {
    const ToolSample sample = *specOf(Tool::aes).sample;
    ASSERT_TRUE(sample.secondary.has_value());
    // One line of Base64 that the detector recognises as OpenSSL ciphertext.
    EXPECT_EQ(sample.input.rfind("U2FsdGVkX1", 0), 0u);
    EXPECT_EQ(sample.input.find_first_of(" \n"), std::string::npos);
    const auto envelope = Base64Tool::decodeData(sample.input);
    ASSERT_TRUE(envelope.has_value());
    const auto plain = openEnvelope(*envelope, *sample.secondary);
    ASSERT_TRUE(plain.has_value());
    EXPECT_NE(plain->find("AES-256"), std::string::npos) << *plain;
    // A wrong key can by chance leave padding that looks valid, so this asks for a result other
    // than the real text and not for nullopt.
    EXPECT_NE(openEnvelope(*envelope, *sample.secondary + "x"), plain);
}

TEST(PackCatalogB, SecuritySamplesHaveTheShapesTheirToolsRead) {
    const std::string totp = specOf(Tool::totp).sample->input;
    EXPECT_EQ(totp.rfind("otpauth://totp/", 0), 0u);
    const std::size_t secretAt = totp.find("secret=");
    ASSERT_NE(secretAt, std::string::npos);
    // Takes what lies between "secret=", 7 characters long, and the next '&'. In "secret=ABC&x"
    // the '&' is at 10, so the length is 10 - 0 - 7 = 3. With no '&' behind it, npos makes the
    // length huge and substr stops at the end of the text.
    const std::string secret = totp.substr(secretAt + 7, totp.find('&', secretAt) - secretAt - 7);
    // 32 Base32 characters: a 160-bit secret without padding.
    EXPECT_EQ(secret.size(), 32u);
    // The Base32 alphabet has the capitals and the digits 2 to 7, so 0, 1, 8, 9 and '=' fail.
    EXPECT_TRUE(std::ranges::all_of(secret, [](char c) { return (c >= 'A' && c <= 'Z') || (c >= '2' && c <= '7'); }));

    // The spec is a temporary that is gone before the loop body runs. This works because lines()
    // returns its own copies; views into the sample would dangle.
    for (const std::string& line : lines(specOf(Tool::userAgent).sample->input))
        EXPECT_EQ(line.rfind("Mozilla/5.0 (", 0), 0u) << line;
    EXPECT_GT(lines(specOf(Tool::userAgent).sample->input).size(), 1u);

    // Every punycode sample line needs converting: each holds a non-ASCII letter.
    for (const std::string& line : lines(specOf(Tool::punycode).sample->input))
        EXPECT_TRUE(std::ranges::any_of(line, [](char c) { return static_cast<unsigned char>(c) >= 0x80; })) << line;
}

}  // namespace
}  // namespace tinkerdesk
