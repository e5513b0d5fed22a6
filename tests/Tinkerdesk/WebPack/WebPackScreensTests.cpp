/*
 * Checks how builder models are kept in a PackStates: the first request makes the model with the
 * given factory and stores it under a key of tool and class name, and later requests with that key
 * get the same object back. An entry of another type under the key gives way to a new model. Tools
 * of other packs get a null screen.
 */
#include <gtest/gtest.h>

#include <QObject>

#include "Tinkerdesk/Core/PackStates.h"
#include "Tinkerdesk/WebPack/WebPackScreens.h"
#include "TinkerdeskKit/CSS/CubicBezierEasing.h"

namespace tinkerdesk {
namespace {

// Stands for a foreign entry: a QObject that is not a builder model.
struct Other final : QObject {};

TEST(WebPackScreensTests, BuilderModelsAreKeptPerToolUnderTheirClassName) {
    PackStates states;
    // Counts factory calls, to show that the second request reuses the kept model instead of
    // making one.
    int made = 0;
    const auto ease = [&] {
        ++made;
        return CubicBezierCurve::ease;
    };
    auto& first = webBuilderModel<CubicBezierCurve>(Tool::cubicBezier, states, "CubicBezierCurve", ease);
    // Changed away from the factory's value, so a rebuilt model would show as ease.
    first.setModel(CubicBezierCurve::linear);
    auto& again = webBuilderModel<CubicBezierCurve>(Tool::cubicBezier, states, "CubicBezierCurve", ease);
    EXPECT_EQ(&first, &again);
    EXPECT_EQ(again.model(), CubicBezierCurve::linear);
    EXPECT_EQ(made, 1);
    // Another tool with the same model class gets its own.
    auto& other = webBuilderModel<CubicBezierCurve>(Tool::cssGradient, states, "CubicBezierCurve", ease);
    EXPECT_NE(&other, &first);
    EXPECT_EQ(other.model(), CubicBezierCurve::ease);
    EXPECT_EQ(PackStates::customKey(Tool::cssGradient, webBuilderClassName("CSSGradient")),
              QStringLiteral("cssGradient.WebBuilderModel<CSSGradient>"));
    EXPECT_EQ(states.customCount(), 2u);
}

TEST(WebPackScreensTests, AnEntryOfAnotherTypeUnderTheKeyIsReplaced) {
    PackStates states;
    // Takes the very key the builder model will ask for.
    states.custom<Other>(Tool::cubicBezier, webBuilderClassName("CubicBezierCurve"),
                         [] { return std::make_unique<Other>(); });
    auto& model = webBuilderModel<CubicBezierCurve>(Tool::cubicBezier, states, "CubicBezierCurve",
                                                    [] { return CubicBezierCurve::easeOut; });
    EXPECT_EQ(model.model(), CubicBezierCurve::easeOut);
    // Still one entry: the foreign one was replaced, not kept beside it.
    EXPECT_EQ(states.customCount(), 1u);
    // A model of another value type under the same key is not taken for it.
    auto& curve = webBuilderModel<CubicBezierCurve>(Tool::cubicBezier, states, "CubicBezierCurve",
                                                    [] { return CubicBezierCurve::ease; });
    EXPECT_EQ(&curve, &model);
}

TEST(WebPackScreensTests, ToolsOfOtherPacksGiveNothing) {
    PackStates states;
    for (const Tool tool : {Tool::jsonFlatten, Tool::json, Tool::hash, Tool::imageConvert}) {
        SCOPED_TRACE(static_cast<int>(tool));
        EXPECT_EQ(makeWebPackScreen(tool, states), nullptr);
    }
}

}  // namespace
}  // namespace tinkerdesk
