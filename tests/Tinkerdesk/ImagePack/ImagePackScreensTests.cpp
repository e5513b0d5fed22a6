/*
 * Checks that two routes to a batch tool's state, imagePackBatch on a PackStates and imageStateOf
 * on a whole model, end at one shared entry. Whichever route asks first makes the entry, so the
 * tests compare pointers and entry counts, not contents. A tool outside the pack must get null and
 * leave no entry behind. Once a key window's states are set, imageStateOf has to look there and
 * not in the model it was given.
 */
#include "Tinkerdesk/ImagePack/ImagePackScreens.h"

#include <gtest/gtest.h>

#include "../AppModelTestSupport.h"
#include "Tinkerdesk/Core/ModelStates.h"
#include "Tinkerdesk/ImagePack/ImagePackBatch.h"

namespace tinkerdesk {
namespace {

const Tool batchTools[] = {Tool::imageConvert, Tool::imageResize, Tool::imageCompress,
                           Tool::exif,         Tool::imagePalette, Tool::appIcon};

TEST(ImagePackScreens, OtherToolsGetNothingAndTouchNoEntry) {
    PackStates states;
    for (Tool tool : {Tool::json, Tool::csvColumns, Tool::bcrypt, Tool::base64Image, Tool::hash}) {
        EXPECT_EQ(imagePackView(tool, states), nullptr);
        EXPECT_EQ(imagePackBatch(tool, states), nullptr);
        EXPECT_FALSE(isImageBatchTool(tool));
    }
    // A lookup that made an entry before turning the tool away would raise this count even though
    // it returned null.
    EXPECT_EQ(states.customCount(), 0u);
    EXPECT_EQ(states.existingState(Tool::json), nullptr);
}

TEST(ImagePackScreens, KeysAreTheRawValueAndTheUnqualifiedClass) {
    // The tool's raw value and the class name, its namespace dropped, are joined with a dot, so
    // respelling either one changes the key.
    EXPECT_EQ(PackStates::customKey(Tool::imageConvert, "tinkerdesk::ImageConvertState"), "imageConvert.ImageConvertState");
    EXPECT_EQ(PackStates::customKey(Tool::svgRaster, "tinkerdesk::ImageSVGRasterOptions"), "svgRaster.ImageSVGRasterOptions");
}

TEST(ImagePackScreens, TheBatchToolsAreTheSix) {
    for (Tool tool : batchTools) EXPECT_TRUE(isImageBatchTool(tool));
    EXPECT_FALSE(isImageBatchTool(Tool::svgRaster));
    EXPECT_FALSE(isImageBatchTool(Tool::placeholderImage));
}

TEST(ImagePackScreens, TheFactoryAndImageStateReachTheSameEntry) {
    // Whichever side comes first makes the entry; the other finds it.
    testing::ModelEnvironment environment;
    auto model = environment.makeModel();
    for (Tool tool : batchTools) {
        ImageBatchState* first = imageStateOf(*model, tool);
        ASSERT_NE(first, nullptr) << rawValue(tool);
        EXPECT_EQ(imagePackBatch(tool, model->packs()), first);
        EXPECT_EQ(imageStateOf(*model, tool), first);
    }
    // And the other way round, on a model the factory reaches first.
    auto other = environment.makeModel();
    for (Tool tool : batchTools) {
        ImageBatchState* first = imagePackBatch(tool, other->packs());
        ASSERT_NE(first, nullptr) << rawValue(tool);
        EXPECT_EQ(imageStateOf(*other, tool), first);
    }
    EXPECT_EQ(imageStateOf(*model, Tool::json), nullptr);
    EXPECT_EQ(imageStateOf(*model, Tool::svgRaster), nullptr);
}

TEST(ImagePackScreens, ImageStateUsesTheKeyWindowsModel) {
    testing::ModelEnvironment environment;
    auto shared = environment.makeModel();
    auto window = environment.makeModel();
    shared->setKeyWindowStates(window.get());
    // Counted before the lookups, so that an entry made in the wrong model shows up as a
    // difference afterwards.
    const std::size_t sharedBefore = shared->packs().customCount();
    for (Tool tool : batchTools) {
        ImageBatchState* batch = imageStateOf(*shared, tool);
        EXPECT_EQ(batch, imagePackBatch(tool, window->packs()));
    }
    EXPECT_EQ(shared->packs().customCount(), sharedBefore);
}

}  // namespace
}  // namespace tinkerdesk
