#include "TinkerdeskKit/Clipboard/ClipboardPolicy.h"
#include "TinkerdeskKit/Clipboard/ClipboardPrivacy.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace tinkerdesk {
namespace {

using K = DetectionKind;

Detection make(K kind, Tool tool, double confidence) { return Detection(kind, tool, confidence, "r", "t"); }

TEST(ClipboardDetectionMode, ValuesTitlesAndResolve) {
    using M = ClipboardDetectionMode;
    const struct {
        M mode;
        std::string_view raw, title;
        bool enabled, opens;
    } rows[] = {
        {M::off, "off", "Off", false, false},
        {M::suggest, "suggest", "Suggest Tools", true, false},
        {M::autoOpen, "autoOpen", "Open Automatically When Sure", true, true},
    };
    auto all = allClipboardDetectionModes();
    ASSERT_EQ(all.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(all[i], rows[i].mode);
        EXPECT_EQ(rawValue(rows[i].mode), rows[i].raw);
        EXPECT_EQ(title(rows[i].mode), rows[i].title);
        EXPECT_EQ(detectionEnabled(rows[i].mode), rows[i].enabled);
        EXPECT_EQ(opensAutomatically(rows[i].mode), rows[i].opens);
        EXPECT_EQ(clipboardDetectionModeFromRawValue(rows[i].raw), rows[i].mode);
    }
    EXPECT_EQ(clipboardDetectionModeFromRawValue("AutoOpen"), std::nullopt);
    EXPECT_EQ(resolveClipboardDetectionMode(false, true), M::off);
    EXPECT_EQ(resolveClipboardDetectionMode(true, false), M::suggest);
    EXPECT_EQ(resolveClipboardDetectionMode(true, true), M::autoOpen);
}

TEST(AutoOpenPolicy, Winner) {
    using V = std::vector<Detection>;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        const char* name;
        V ranked;
        bool wins;
    } rows[] = {
        {"empty", {}, false},
        {"single 0.9", {make(K::json, Tool::json, 0.9)}, true},
        {"single 0.89", {make(K::json, Tool::json, 0.89)}, false},
        {"0.95 over 0.65", {make(K::jwt, Tool::jwt, 0.95), make(K::json, Tool::json, 0.65)}, true},
        {"0.95 over 0.66", {make(K::jwt, Tool::jwt, 0.95), make(K::json, Tool::json, 0.66)}, false},
        {"runner-up of the same tool", {make(K::json, Tool::json, 0.95), make(K::json, Tool::jsonPath, 0.4)}, true},
        {"third entry ignored",
         {make(K::jwt, Tool::jwt, 0.98), make(K::json, Tool::json, 0.5), make(K::yaml, Tool::yaml, 0.97)}, true},
        {"NaN leader", {make(K::json, Tool::json, nan)}, false},
    };
    for (const auto& row : rows) {
        auto winner = AutoOpenPolicy::winner(row.ranked);
        EXPECT_EQ(winner.has_value(), row.wins) << row.name;
        if (winner) {
            EXPECT_EQ(*winner, row.ranked.front()) << row.name;
        }
    }
    const K ambiguous[] = {K::unixTimestamp, K::plainNumber, K::hexNumber,   K::binaryNumber,
                           K::permissions,   K::dateString,  K::romanNumeral, K::dataSize,
                           K::isoDuration,   K::semver,      K::binaryText,  K::morse};
    EXPECT_EQ(AutoOpenPolicy::ambiguousKinds().size(), std::size(ambiguous));
    for (K kind : ambiguous) {
        EXPECT_TRUE(AutoOpenPolicy::isAmbiguous(kind)) << rawValue(kind);
        std::vector<Detection> single = {make(kind, Tool::timestamp, 0.99)};
        EXPECT_FALSE(AutoOpenPolicy::winner(single)) << rawValue(kind);
    }
}

TEST(MatchStrength, GradesAndLabels) {
    const struct {
        double confidence;
        MatchStrength strength;
    } rows[] = {
        {0.85, MatchStrength::strong}, {1.0, MatchStrength::strong},   {0.8499, MatchStrength::likely},
        {0.6, MatchStrength::likely},  {0.5999, MatchStrength::possible}, {0.0, MatchStrength::possible},
        {std::numeric_limits<double>::quiet_NaN(), MatchStrength::possible},
    };
    for (const auto& row : rows) EXPECT_EQ(matchStrength(row.confidence), row.strength) << row.confidence;
    EXPECT_EQ(label(MatchStrength::possible), "possible match");
    EXPECT_EQ(label(MatchStrength::likely), "likely match");
    EXPECT_EQ(label(MatchStrength::strong), "strong match");
    EXPECT_EQ(matchStrengthFromRawValue(2), MatchStrength::strong);
    EXPECT_EQ(matchStrengthFromRawValue(3), std::nullopt);
    EXPECT_EQ(matchStrengthFromRawValue(-1), std::nullopt);
    EXPECT_LT(MatchStrength::possible, MatchStrength::likely);
}

TEST(ClipboardMatches, ByToolAndLabels) {
    std::vector<Detection> ranked = {make(K::url, Tool::url, 0.85), make(K::percentEncoded, Tool::url, 0.8),
                                     make(K::json, Tool::json, 0.5)};
    auto map = ClipboardMatches::byTool(ranked);
    ASSERT_EQ(map.size(), 2u);
    EXPECT_EQ(map.at(Tool::url).kind, K::url);
    EXPECT_TRUE(ClipboardMatches::byTool({}).empty());

    EXPECT_EQ(ClipboardMatches::accessibilityLabel(Tool::json, std::nullopt), std::string(title(Tool::json)));
    EXPECT_EQ(ClipboardMatches::accessibilityLabel(Tool::url, ranked[0]),
              std::string(title(Tool::url)) + ", matches clipboard (strong match: " + std::string(label(K::url)) + ")");
}

TEST(ClipboardPrivacy, Markers) {
    using V = std::vector<std::string>;
    EXPECT_FALSE(ClipboardPrivacy::isConcealed(V{}));
    EXPECT_FALSE(ClipboardPrivacy::isConcealed(V{"text/plain"}));
    EXPECT_TRUE(ClipboardPrivacy::isConcealed(V{"text/plain", "org.nspasteboard.ConcealedType"}));
    EXPECT_FALSE(ClipboardPrivacy::isConcealed(V{"org.nspasteboard.concealedtype"}));
    for (std::string_view marker : {"org.nspasteboard.TransientType", "com.agilebits.onepassword",
                                    "com.typeit4me.clipping", "Pasteboard generator type", "x-kde-passwordManagerHint"})
        EXPECT_TRUE(ClipboardPrivacy::isConcealed(V{std::string(marker)})) << marker;
    EXPECT_EQ(ClipboardPrivacy::markerTypes().size(), 6u);
    EXPECT_TRUE(ClipboardPrivacy::isConcealedHint("x-kde-passwordManagerHint", "secret"));
    EXPECT_FALSE(ClipboardPrivacy::isConcealedHint("x-kde-passwordManagerHint", "public"));
}

TEST(ConcealedTextRegistry, LengthsCapacityAndMatching) {
    ConcealedTextRegistry registry;
    EXPECT_FALSE(registry.matches("anything"));
    registry.registerText("abc");
    registry.registerText("  abc \n");
    EXPECT_TRUE(registry.isEmpty());

    registry.registerText(std::string(64'000, 'a'));
    EXPECT_EQ(registry.texts().size(), 1u);
    registry.registerText(std::string(64'001, 'b'));
    EXPECT_EQ(registry.texts().size(), 1u);
    std::string threeBytes;
    for (int i = 0; i < 20'000; ++i) threeBytes += "€";
    registry.registerText(threeBytes);
    EXPECT_EQ(registry.texts().size(), 2u);
    std::string tooLong;
    for (int i = 0; i < 21'334; ++i) tooLong += "€";
    registry.registerText(tooLong);
    EXPECT_EQ(registry.texts().size(), 2u);
    registry.removeAll();
    EXPECT_TRUE(registry.isEmpty());
    EXPECT_FALSE(registry.matches(threeBytes));

    // Seventeen texts keep the last sixteen; re-registering moves a text to the newest place.
    registry.registerText("secret-A");
    registry.registerText("secret-B");
    registry.registerText("secret-A");
    EXPECT_EQ(registry.texts(), (std::vector<std::string>{"secret-B", "secret-A"}));
    for (int i = 0; i < 15; ++i) registry.registerText("other-" + std::to_string(i));
    EXPECT_EQ(registry.texts().size(), 16u);
    EXPECT_FALSE(registry.matches("secret-B"));
    EXPECT_TRUE(registry.matches("secret-A"));

    ConcealedTextRegistry small;
    small.registerText("  hunter22  ");
    EXPECT_EQ(small.texts(), std::vector<std::string>{"hunter22"});
    const struct {
        std::string_view text;
        bool matches;
    } rows[] = {
        {"hunter22", true},   {"my password is hunter22, really", true}, {"hunt", true}, {"hun", false},
        {"  hun  ", false},   {"HUNTER22", false},                        {"unrelated", false},
    };
    for (const auto& row : rows) EXPECT_EQ(small.matches(row.text), row.matches) << row.text;
}

}  // namespace
}  // namespace tinkerdesk
