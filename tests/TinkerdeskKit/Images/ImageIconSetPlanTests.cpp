/*
 * Checks the plan for an icon set: whether a source picture will do, which files each target
 * needs, and the exact text of the manifest, snippet and catalogue files. The plan describes files
 * by path, pixel size, opacity or text, and these tests inspect that description without drawing
 * anything. File names recur in the lists and in the texts that refer to them, so renaming one
 * means changing both.
 */
#include "TinkerdeskKit/Images/ImageIconSetPlan.h"

#include <gtest/gtest.h>

namespace tinkerdesk {
namespace {

using T = ImageIconTarget;

TEST(ImageIconSetPlan, SourceChecks) {
    // The first member is an error that rules the source out, the second a list of warnings that
    // do not. The shorter side decides both the crop and the sharpness warning, so 1024 by 1023
    // gets both while a square 4000 gets neither. The crop warning comes first.
    const std::pair<ImagePixelSize, ImageIconCheck> cases[] = {
        {{0, 500}, {"The image has no pixels.", {}}},
        {{500, 0}, {"The image has no pixels.", {}}},
        {{1024, 1024}, {std::nullopt, {}}},
        {{4000, 4000}, {std::nullopt, {}}},
        {{2000, 1500}, {std::nullopt, {"The image is 2000 \u00D7 1500, not square: it will be centre-cropped to 1500 px."}}},
        {{800, 600},
         {std::nullopt,
          {"The image is 800 \u00D7 600, not square: it will be centre-cropped to 600 px.",
           "Use a 1024 \u00D7 1024 px source: 600 px will be upscaled for the largest icons and look soft."}}},
        {{1023, 1023}, {std::nullopt, {"Use a 1024 \u00D7 1024 px source: 1023 px will be upscaled for the largest icons and look soft."}}},
        {{1024, 1023},
         {std::nullopt,
          {"The image is 1024 \u00D7 1023, not square: it will be centre-cropped to 1023 px.",
           "Use a 1024 \u00D7 1024 px source: 1023 px will be upscaled for the largest icons and look soft."}}},
    };
    for (const auto& [size, expected] : cases) EXPECT_EQ(ImageIconSetPlan::check(size), expected) << size.description();
    // The crop is centred along the longer side and keeps fractions: (300 - 201) / 2 = 49.5, not
    // rounded to a whole pixel.
    EXPECT_EQ(ImageIconSetPlan::squareCrop({300, 201}), (ImageRect{49.5, 0, 201, 201}));
    EXPECT_EQ(ImageIconSetPlan::squareCrop({100, 400}), (ImageRect{0, 150, 100, 100}));
}

TEST(ImageIconSetPlan, FileLists) {
    // Folds the opaque flag into the path, so one list comparison covers names, order and which
    // icons must have no transparency.
    const auto paths = [](const std::vector<ImageIconFile>& files) {
        std::vector<std::string> out;
        for (const auto& file : files) out.push_back(file.path + (file.opaque ? " (opaque)" : ""));
        return out;
    };
    EXPECT_TRUE(ImageIconSetPlan::files({{}, "App", "#fff"}).empty());
    EXPECT_EQ(paths(ImageIconSetPlan::files({{T::iOS}, "App", "#fff"})),
              (std::vector<std::string>{"iOS/AppIcon.appiconset/AppIcon-1024.png (opaque)", "iOS/AppIcon.appiconset/Contents.json"}));
    // The targets are passed as iOS, favicon, macOS, but the files come out as favicon, macOS,
    // iOS. The count is 8 + 12 + 2 = 22, and the indexes used below depend on this order.
    const auto full = ImageIconSetPlan::files({{T::iOS, T::favicon, T::macOS}, "App", "#fff"});
    ASSERT_EQ(full.size(), 22u);
    EXPECT_EQ(paths(full),
              (std::vector<std::string>{
                  "favicon/favicon.ico", "favicon/favicon-16x16.png", "favicon/favicon-32x32.png",
                  "favicon/apple-touch-icon.png (opaque)", "favicon/android-chrome-192x192.png",
                  "favicon/android-chrome-512x512.png", "favicon/site.webmanifest", "favicon/favicon-snippet.html",
                  "macOS/AppIcon.icns", "macOS/AppIcon.appiconset/icon_16x16.png",
                  "macOS/AppIcon.appiconset/icon_16x16@2x.png", "macOS/AppIcon.appiconset/icon_32x32.png",
                  "macOS/AppIcon.appiconset/icon_32x32@2x.png", "macOS/AppIcon.appiconset/icon_128x128.png",
                  "macOS/AppIcon.appiconset/icon_128x128@2x.png", "macOS/AppIcon.appiconset/icon_256x256.png",
                  "macOS/AppIcon.appiconset/icon_256x256@2x.png", "macOS/AppIcon.appiconset/icon_512x512.png",
                  "macOS/AppIcon.appiconset/icon_512x512@2x.png", "macOS/AppIcon.appiconset/Contents.json",
                  "iOS/AppIcon.appiconset/AppIcon-1024.png (opaque)", "iOS/AppIcon.appiconset/Contents.json"}));
    EXPECT_EQ(full[0].sizes, (std::vector<std::int64_t>{16, 32, 48}));
    // Entry 8 is the icns file, with one record for each of the eleven ICNS entry types.
    EXPECT_EQ(full[8].entries.size(), 11u);
    // Index 18 is the 512 pt icon at double scale, so 1024 px, and index 10 the 16 pt icon at
    // double scale, so 32 px.
    EXPECT_EQ(full[18].pixels, 1024);
    EXPECT_EQ(full[10].pixels, 32);
    EXPECT_EQ(full[6].text, ImageIconSetPlan::webManifest("App", "#fff"));
    // Gathers the distinct sizes in ascending order, so a size shared by several files is listed
    // once. 48 comes only from inside favicon.ico, and 64 is 32 pt at double scale.
    EXPECT_EQ(ImageIconSetPlan::pixelSizes(full), (std::vector<std::int64_t>{16, 32, 48, 64, 128, 180, 192, 256, 512, 1024}));
    // An empty name and colour do not affect which sizes are needed.
    EXPECT_EQ(ImageIconSetPlan::pixelSizes(ImageIconSetPlan::files({{T::favicon}, "", ""})),
              (std::vector<std::int64_t>{16, 32, 48, 180, 192, 512}));
    EXPECT_EQ(ImageIconSetPlan::pixelSizes(ImageIconSetPlan::files({{T::macOS}, "", ""})),
              (std::vector<std::int64_t>{16, 32, 64, 128, 256, 512, 1024}));
    EXPECT_EQ(ImageIconSetPlan::macFileName(512, 2), "icon_512x512@2x.png");
    EXPECT_EQ(ImageIconSetPlan::macFileName(512, 1), "icon_512x512.png");
    // A scale of 0 gets no suffix, just like 1.
    EXPECT_EQ(ImageIconSetPlan::macFileName(16, 0), "icon_16x16.png");
    EXPECT_EQ(ImageIconTargets::fromRawValue("macOS"), T::macOS);
    // Raw values of targets are matched with their case intact.
    EXPECT_EQ(ImageIconTargets::fromRawValue("macos"), std::nullopt);
    EXPECT_EQ(ImageIconTargets::title(T::favicon), "Favicon Set");
    EXPECT_EQ(ImageIconTargets::title(T::macOS), "macOS App Icon");
    EXPECT_EQ(ImageIconTargets::title(T::iOS), "iOS App Icon");
}

// Builds the expected manifest by pasting both values in as they are, without escaping. Callers
// must therefore pass text already escaped for JSON, which keeps the escaping under test out of
// the helper. The name and the colour each appear twice.
std::string manifest(std::string_view name, std::string_view color) {
    return "{\n"
           "  \"name\": \"" + std::string(name) + "\",\n"
           "  \"short_name\": \"" + std::string(name) + "\",\n"
           "  \"icons\": [\n"
           "    { \"src\": \"/android-chrome-192x192.png\", \"sizes\": \"192x192\", \"type\": \"image/png\" },\n"
           "    { \"src\": \"/android-chrome-512x512.png\", \"sizes\": \"512x512\", \"type\": \"image/png\" }\n"
           "  ],\n"
           "  \"theme_color\": \"" + std::string(color) + "\",\n"
           "  \"background_color\": \"" + std::string(color) + "\",\n"
           "  \"display\": \"standalone\"\n"
           "}\n";
}

TEST(ImageIconSetPlan, WebManifest) {
    // Columns are name and colour as given, then as written. A name made only of spaces, tabs or
    // U+3000 becomes "My App", but spaces around a real name are kept, and an empty colour stays
    // empty. A newline turns into a space instead of an escape, and it does not count as blank:
    // two newlines give a name of two spaces.
    const std::tuple<std::string_view, std::string_view, std::string_view, std::string_view> cases[] = {
        {"Demo", "#FFFFFF", "Demo", "#FFFFFF"},
        {"   ", "#000", "My App", "#000"},
        {"\t\u3000", "", "My App", ""},
        {"  Demo ", "#fff", "  Demo ", "#fff"},
        {"a\"b\\c\nd", "#f\"f", "a\\\"b\\\\c d", "#f\\\"f"},
        {"\n\n", "x", "  ", "x"},
        // Other control characters become \u escapes, so the manifest stays JSON.
        {"Tab\there\r", "\x01", "Tab\\u0009here\\u000d", "\\u0001"},
    };
    for (const auto& [name, color, writtenName, writtenColor] : cases)
        EXPECT_EQ(ImageIconSetPlan::webManifest(name, color), manifest(writtenName, writtenColor)) << name;
}

TEST(ImageIconSetPlan, FixedTexts) {
    // The links start at the site root, so the files are expected there and not in the favicon
    // folder of the plan. The 48x48 on the ico is the largest of the three sizes it holds.
    EXPECT_EQ(ImageIconSetPlan::htmlSnippet(),
              "<link rel=\"icon\" href=\"/favicon.ico\" sizes=\"48x48\">\n"
              "<link rel=\"icon\" type=\"image/png\" sizes=\"32x32\" href=\"/favicon-32x32.png\">\n"
              "<link rel=\"icon\" type=\"image/png\" sizes=\"16x16\" href=\"/favicon-16x16.png\">\n"
              "<link rel=\"apple-touch-icon\" sizes=\"180x180\" href=\"/apple-touch-icon.png\">\n"
              "<link rel=\"manifest\" href=\"/site.webmanifest\">\n");
    // A single universal image with no scale key. The space before each colon is part of the
    // expected text, as the comparison is exact.
    EXPECT_EQ(ImageIconSetPlan::iOSContentsJSON(),
              "{\n"
              "  \"images\" : [\n"
              "    {\n"
              "      \"filename\" : \"AppIcon-1024.png\",\n"
              "      \"idiom\" : \"universal\",\n"
              "      \"platform\" : \"ios\",\n"
              "      \"size\" : \"1024x1024\"\n"
              "    }\n"
              "  ],\n"
              "  \"info\" : {\n"
              "    \"author\" : \"xcode\",\n"
              "    \"version\" : 1\n"
              "  }\n"
              "}\n");
    // Five sizes at two scales make ten entries, in the order of the file list. The size is in
    // points and the pixels follow from the scale, so 512x512 at 2x refers to the 1024 px file.
    // Each filename must equal what macFileName gives for that size and scale, or the catalogue
    // would point to a file that the plan does not create.
    constexpr std::string_view mac =
        "{\n"
        "  \"images\" : [\n"
        "    {\n"
        "      \"filename\" : \"icon_16x16.png\",\n"
        "      \"idiom\" : \"mac\",\n"
        "      \"scale\" : \"1x\",\n"
        "      \"size\" : \"16x16\"\n"
        "    },\n"
        "    {\n"
        "      \"filename\" : \"icon_16x16@2x.png\",\n"
        "      \"idiom\" : \"mac\",\n"
        "      \"scale\" : \"2x\",\n"
        "      \"size\" : \"16x16\"\n"
        "    },\n"
        "    {\n"
        "      \"filename\" : \"icon_32x32.png\",\n"
        "      \"idiom\" : \"mac\",\n"
        "      \"scale\" : \"1x\",\n"
        "      \"size\" : \"32x32\"\n"
        "    },\n"
        "    {\n"
        "      \"filename\" : \"icon_32x32@2x.png\",\n"
        "      \"idiom\" : \"mac\",\n"
        "      \"scale\" : \"2x\",\n"
        "      \"size\" : \"32x32\"\n"
        "    },\n"
        "    {\n"
        "      \"filename\" : \"icon_128x128.png\",\n"
        "      \"idiom\" : \"mac\",\n"
        "      \"scale\" : \"1x\",\n"
        "      \"size\" : \"128x128\"\n"
        "    },\n"
        "    {\n"
        "      \"filename\" : \"icon_128x128@2x.png\",\n"
        "      \"idiom\" : \"mac\",\n"
        "      \"scale\" : \"2x\",\n"
        "      \"size\" : \"128x128\"\n"
        "    },\n"
        "    {\n"
        "      \"filename\" : \"icon_256x256.png\",\n"
        "      \"idiom\" : \"mac\",\n"
        "      \"scale\" : \"1x\",\n"
        "      \"size\" : \"256x256\"\n"
        "    },\n"
        "    {\n"
        "      \"filename\" : \"icon_256x256@2x.png\",\n"
        "      \"idiom\" : \"mac\",\n"
        "      \"scale\" : \"2x\",\n"
        "      \"size\" : \"256x256\"\n"
        "    },\n"
        "    {\n"
        "      \"filename\" : \"icon_512x512.png\",\n"
        "      \"idiom\" : \"mac\",\n"
        "      \"scale\" : \"1x\",\n"
        "      \"size\" : \"512x512\"\n"
        "    },\n"
        "    {\n"
        "      \"filename\" : \"icon_512x512@2x.png\",\n"
        "      \"idiom\" : \"mac\",\n"
        "      \"scale\" : \"2x\",\n"
        "      \"size\" : \"512x512\"\n"
        "    }\n"
        "  ],\n"
        "  \"info\" : {\n"
        "    \"author\" : \"xcode\",\n"
        "    \"version\" : 1\n"
        "  }\n"
        "}\n";
    // The whole text is compared, so a change in key order, indentation or the final newline fails
    // as well.
    EXPECT_EQ(ImageIconSetPlan::macContentsJSON(), mac);
}

}  // namespace
}  // namespace tinkerdesk
