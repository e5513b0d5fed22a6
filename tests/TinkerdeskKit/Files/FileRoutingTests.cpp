/*
 * Checks which tool a file goes to and what text that tool receives. Text files are routed by name
 * or extension, binary files by their kind, which gives a list of tools and perhaps one to open at
 * once. binaryInput then turns the bytes into the form the tool takes: hex, a data URI, PEM or
 * Base64, or an error when the file is over the tool's size limit.
 */
#include "TinkerdeskKit/Files/FileRouting.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tinkerdesk {
namespace {

using FileImport::BinaryKind;

TEST(FileRouting, ToolForFileName) {
    // The part after the last dot decides, in any case: archive.tar.gz goes by gz. Names of the
    // .env family are matched as well, so .env.local is routed although local is no known
    // extension. A name without a dot, or with nothing after it, has no tool.
    const std::vector<std::pair<std::string_view, std::optional<Tool>>> cases = {
        {"Config.JSON", Tool::json},
        {"archive.tar.gz", Tool::gzip},
        {".env", Tool::iniJson},
        {".env.local", Tool::iniJson},
        {"staging.env", Tool::iniJson},
        {".ENV", Tool::iniJson},
        {".gitignore", std::nullopt},
        {"Makefile", std::nullopt},
        {"notes.", std::nullopt},
        {"page.HTM", Tool::web},
        {"styles.css", Tool::web},
        {"styles.scss", Tool::scssFormat},
        {"events.ndjson", Tool::jsonLines},
        {"Main.storyboard", Tool::xml},
        {"Info.plist", Tool::plistJson},
        {"icon.svg", Tool::svgRaster},
        {"app.properties", Tool::iniJson},
        {"server.crt", Tool::certificate},
        {"query.mysql", Tool::sql},
        {"token.jwt", Tool::jwt},
        {"request.curl", Tool::curl},
        {"photo.png", std::nullopt},
    };
    for (const auto& [name, tool] : cases) EXPECT_EQ(FileRouting::toolForFileName(name), tool) << name;
}

TEST(FileRouting, ToolForExtensionIgnoresCaseAndKnowsNoEmptyExtension) {
    EXPECT_EQ(FileRouting::toolForExtension("YML"), Tool::yaml);
    EXPECT_EQ(FileRouting::toolForExtension("toml"), Tool::tomlJson);
    EXPECT_EQ(FileRouting::toolForExtension("tsv"), Tool::csv);
    EXPECT_EQ(FileRouting::toolForExtension(""), std::nullopt);
    // The extension is expected without its dot.
    EXPECT_EQ(FileRouting::toolForExtension(".json"), std::nullopt);
}

TEST(FileRouting, ToolsForBinaryKinds) {
    // The tools are compared as a vector, so their order counts. The tool to open is separate and
    // need not be the first: for a PNG it is the second in the list.
    struct Case {
        BinaryKind kind;
        std::vector<Tool> tools;
        std::optional<Tool> open;
    };
    const std::vector<Case> cases = {
        {BinaryKind::gzip(), {Tool::gzip, Tool::hex}, Tool::gzip},
        {BinaryKind::certificate(), {Tool::certificate, Tool::hex}, Tool::certificate},
        {BinaryKind::propertyList(), {Tool::plistJson, Tool::hex}, Tool::plistJson},
        {BinaryKind::other(), {Tool::hex}, std::nullopt},
        {BinaryKind::image("image/png"), {Tool::base64Image, Tool::imageConvert, Tool::exif, Tool::hex}, Tool::imageConvert},
        {BinaryKind::image("application/pdf"), {Tool::base64Image, Tool::hex}, Tool::base64Image},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FileRouting::binaryTools(c.kind), c.tools) << FileImport::describe(c.kind);
        EXPECT_EQ(FileRouting::openTool(c.kind), c.open) << FileImport::describe(c.kind);
    }
}

TEST(FileRouting, ImageFileTools) {
    // The result is a set, so the order written here has no meaning.
    const std::unordered_set<Tool> expected{Tool::imageConvert, Tool::imageResize, Tool::imageCompress,
                                            Tool::exif,         Tool::imagePalette, Tool::appIcon};
    EXPECT_EQ(FileRouting::imageFileTools(), expected);
}

TEST(FileRouting, HexInputUpToItsLimit) {
    EXPECT_EQ(FileRouting::binaryInput(Bytes{0xDE, 0xAD, 0x0F}, Tool::hex).value(), "de ad 0f");
    const Bytes atLimit(1'000'000, 0xAB);
    const auto ok = FileRouting::binaryInput(atLimit, Tool::hex);
    ASSERT_TRUE(ok.has_value());
    // Each byte gives two digits, with a space between bytes but none at the end: 3 bytes make 8
    // characters, 1,000,000 make 2,999,999.
    EXPECT_EQ(ok->size(), 3 * atLimit.size() - 1);
    // The limit is on the bytes of the file, not on the roughly three times longer text.
    const Bytes overLimit(1'000'001, 0xAB);
    const auto refused = FileRouting::binaryInput(overLimit, Tool::hex);
    ASSERT_FALSE(refused.has_value());
    EXPECT_EQ(refused.error(), FileRoutingError{"File is 1,000,001 bytes \u2014 the limit is 1,000,000 bytes."});
}

TEST(FileRouting, OtherInputsStopAtTenMegabytes) {
    const Bytes overLimit(10'000'001, 0);
    for (const Tool tool : {Tool::base64Image, Tool::certificate, Tool::base64, Tool::gzip}) {
        const auto refused = FileRouting::binaryInput(overLimit, tool);
        ASSERT_FALSE(refused.has_value()) << rawValue(tool);
        EXPECT_EQ(refused.error().message, "File is 10,000,001 bytes \u2014 the limit is 10,000,000 bytes.");
    }
    // The limit itself is still accepted.
    EXPECT_TRUE(FileRouting::binaryInput(Bytes(10'000'000, 0), Tool::gzip).has_value());
}

TEST(FileRouting, Base64ImageInputIsADataURI) {
    const Bytes png = toBytes("\x89PNG\r\n\x1A\n");
    // A given type is taken as it is, without looking at the bytes.
    EXPECT_EQ(FileRouting::binaryInput(png, Tool::base64Image, "image/x-test").value(), "data:image/x-test;base64,iVBORw0KGgo=");
    // Without a given type it is found from the bytes, here the eight-byte PNG signature.
    EXPECT_EQ(FileRouting::binaryInput(png, Tool::base64Image).value(), "data:image/png;base64,iVBORw0KGgo=");
}

TEST(FileRouting, CertificateInputIsPEMWithoutTrailingLineFeed) {
    // 48 bytes are 16 groups of three and give 64 characters, exactly one full PEM line. No empty
    // line may follow it.
    const auto pem = FileRouting::binaryInput(Bytes(48, 0xFF), Tool::certificate);
    ASSERT_TRUE(pem.has_value());
    EXPECT_EQ(*pem, "-----BEGIN CERTIFICATE-----\n" + std::string(64, '/') + "\n-----END CERTIFICATE-----");
    // The 49th byte starts a second line: a single 0xFF becomes /w== with its padding.
    const auto longer = FileRouting::binaryInput(Bytes(49, 0xFF), Tool::certificate);
    ASSERT_TRUE(longer.has_value());
    EXPECT_EQ(*longer, "-----BEGIN CERTIFICATE-----\n" + std::string(64, '/') + "\n/w==\n-----END CERTIFICATE-----");
}

TEST(FileRouting, OtherToolsGetPlainBase64) {
    EXPECT_EQ(FileRouting::binaryInput(toBytes("\x1F\x8B\x08"), Tool::gzip).value(), "H4sI");
    // These bytes give both + and /, which shows the standard alphabet and not the URL-safe one.
    EXPECT_EQ(FileRouting::binaryInput(Bytes{0xFB, 0xFF}, Tool::base64).value(), "+/8=");
}

TEST(FileRouting, PropertyListInputIsTheConvertersBase64Lines) {
    const auto input = FileRouting::binaryInput(toBytes("bplist00"), Tool::plistJson);
    ASSERT_TRUE(input.has_value());
    EXPECT_EQ(*input, "YnBsaXN0MDA=");
    Bytes long_ = toBytes("bplist00");
    // 60 bytes make 80 Base64 characters. They break after 76, which leaves 4 on the second line;
    // with one line feed between and none at the end that is 81.
    long_.resize(60, 0xFF);
    const std::string lines = FileRouting::binaryInput(long_, Tool::plistJson).value();
    EXPECT_EQ(lines.find('\n'), 76u);
    EXPECT_EQ(lines.size(), 80u + 1);
}

}  // namespace
}  // namespace tinkerdesk
