#include "TinkerdeskKit/Detection/Detection.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace tinkerdesk {
namespace {

using Legacy = ClipboardSuggestion::Kind;

struct StoredKind {
    std::string rawValue;
    bool legacy = false;  // the older clipboard model knows a kind of this name
};

// The raw values as written out, from the fixture: one a line in declaration
// order, "legacy" after those the older model shares; # starts a comment.
std::vector<StoredKind> storedKinds() {
    std::ifstream file(std::string(TINKERDESK_FIXTURES) + "/detection/kinds.txt");
    std::vector<StoredKind> kinds;
    std::string line;
    while (std::getline(file, line)) {
        if (line.empty() || line.front() == '#') continue;
        std::istringstream words(line);
        StoredKind kind;
        std::string mark;
        words >> kind.rawValue >> mark;
        kind.legacy = mark == "legacy";
        kinds.push_back(std::move(kind));
    }
    return kinds;
}

TEST(DetectionKind, RawValuesAreTheStoredOnesInDeclarationOrder) {
    const std::vector<StoredKind> stored = storedKinds();
    const std::span<const DetectionKind> kinds = allDetectionKinds();
    ASSERT_EQ(stored.size(), detectionKindCount) << "the fixture is missing or incomplete";
    ASSERT_EQ(kinds.size(), stored.size());
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        SCOPED_TRACE(stored[i].rawValue);
        EXPECT_EQ(static_cast<std::size_t>(kinds[i]), i);
        EXPECT_EQ(rawValue(kinds[i]), stored[i].rawValue);
        EXPECT_EQ(detectionKindFromRawValue(stored[i].rawValue), kinds[i]);
        const std::optional<Legacy> older = legacy(kinds[i]);
        EXPECT_EQ(older.has_value(), stored[i].legacy);
        // The older model's kind carries the same name.
        if (older) {
            EXPECT_EQ(rawValue(*older), stored[i].rawValue);
        }
    }
}

TEST(DetectionKind, EveryKindRoundTripsAndHasItsOwnRawValueAndLabel) {
    std::set<std::string_view> rawValues;
    std::set<std::string_view> labels;
    for (const DetectionKind kind : allDetectionKinds()) {
        SCOPED_TRACE(rawValue(kind));
        EXPECT_FALSE(rawValue(kind).empty());
        EXPECT_EQ(detectionKindFromRawValue(rawValue(kind)), kind);
        EXPECT_FALSE(label(kind).empty());
        EXPECT_TRUE(rawValues.insert(rawValue(kind)).second) << "raw value used twice";
        EXPECT_TRUE(labels.insert(label(kind)).second) << "label used twice: " << label(kind);
    }
    EXPECT_EQ(rawValues.size(), detectionKindCount);
}

TEST(DetectionKind, RawValuesAreExact) {
    for (const std::string_view text : {"Certificate", "", "CERTIFICATE", "certificate ", "svg2", "Colour"})
        EXPECT_EQ(detectionKindFromRawValue(text), std::nullopt) << text;
    EXPECT_EQ(detectionKindFromRawValue("certificate"), DetectionKind::certificate);
}

TEST(Detection, IdJoinsKindAndTool) {
    EXPECT_EQ(Detection(DetectionKind::json, Tool::jsonPath, 0.5, "r", "{}").id(), "json-jsonPath");
    EXPECT_EQ(Detection(DetectionKind::htmlDocument, Tool::htmlPreview, 0.5, "r", "<p>").id(),
              "htmlDocument-htmlPreview");
}

TEST(Detection, SuggestionOnlyForKindsTheOlderModelKnows) {
    const Detection token(DetectionKind::jwt, Tool::jwt, 0.97, "A signed token — decode it", "eyJ.a.b");
    const std::optional<ClipboardSuggestion> suggestion = token.suggestion();
    ASSERT_TRUE(suggestion);
    EXPECT_EQ(*suggestion, (ClipboardSuggestion{Legacy::jwt, Tool::jwt, "eyJ.a.b"}));
    // The tool comes from the detection, not from the kind.
    EXPECT_EQ(Detection(DetectionKind::json, Tool::jsonTable, 0.9, "r", "[]").suggestion()->tool, Tool::jsonTable);
    for (const DetectionKind kind : {DetectionKind::certificate, DetectionKind::curl, DetectionKind::xml,
                                     DetectionKind::jsonString, DetectionKind::svg})
        EXPECT_FALSE(Detection(kind, Tool::json, 0.5, "r", "t").suggestion()) << rawValue(kind);
    int withSuggestion = 0;
    for (const DetectionKind kind : allDetectionKinds())
        if (Detection(kind, Tool::json, 0.5, "r", "t").suggestion()) ++withSuggestion;
    EXPECT_EQ(withSuggestion, 13);
}

TEST(Detection, EqualityComparesAllFiveFields) {
    const Detection base(DetectionKind::color, Tool::color, 0.9, "Hex colour — convert it", "#fff");
    Detection other = base;
    EXPECT_EQ(base, other);
    other.confidence = 0.8;
    EXPECT_NE(base, other);
    EXPECT_EQ(base.id(), other.id());
    other = base;
    other.reason = "Hex colour";
    EXPECT_NE(base, other);
    other = base;
    other.tool = Tool::colorShades;
    EXPECT_NE(base, other);
    // Texts are equal under canonical equivalence.
    const Detection composed(DetectionKind::yaml, Tool::yaml, 0.5, "caf\u00E9", "caf\u00E9");
    const Detection decomposed(DetectionKind::yaml, Tool::yaml, 0.5, "cafe\u0301", "cafe\u0301");
    EXPECT_EQ(composed, decomposed);
    const Detection notANumber(DetectionKind::yaml, Tool::yaml, std::numeric_limits<double>::quiet_NaN(), "r", "t");
    EXPECT_NE(notANumber, notANumber);
}

}  // namespace
}  // namespace tinkerdesk
