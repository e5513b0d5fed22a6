/*
 * Checks that the store hands out one lasting object for each tool, and one for each pair of tool
 * and class where a tool brings a model of its own. Objects are made on first request and returned
 * by reference, so the tests compare addresses to tell the same object from an equal one. The two
 * small option classes exist only as such models; they have Q_OBJECT in a source file, which is
 * why the moc output is included at the end.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>

#include "Tinkerdesk/Core/PackStates.h"

namespace tinkerdesk {

class ResizeOptions final : public QObject {
    Q_OBJECT
public:
    int width = 100;
};

class OtherOptions final : public QObject {
    Q_OBJECT
};

namespace {

TEST(PackStates, TextStatesAreMadeOncePerTool) {
    PackStates packs;
    // existingState() only looks and makes nothing, so it gives null until state() has been called
    // for the tool.
    EXPECT_EQ(packs.existingState(Tool::morse), nullptr);
    PackToolState& morse = packs.state(Tool::morse);
    EXPECT_EQ(&packs.state(Tool::morse), &morse);
    EXPECT_NE(&packs.state(Tool::slugify), &morse);
    EXPECT_EQ(packs.existingState(Tool::morse), &morse);
    EXPECT_TRUE(morse.input().isEmpty());
    EXPECT_TRUE(morse.secondary().isEmpty());
}

TEST(PackStates, TextChangesAreAnnounced) {
    PackToolState state;
    QSignalSpy changes(&state, &PackToolState::changed);
    state.setInput(QStringLiteral("a"));
    state.setSecondary(QStringLiteral("b"));
    state.setInput(QStringLiteral("a"));
    // Three calls but two signals: the last one sets the text that is already there, which isn't
    // announced.
    EXPECT_EQ(changes.count(), 2);
    EXPECT_EQ(state.input(), QStringLiteral("a"));
    EXPECT_EQ(state.secondary(), QStringLiteral("b"));
}

TEST(PackStates, CustomModelsAreKeptPerToolAndClass) {
    PackStates packs;
    ResizeOptions& resize = packs.custom<ResizeOptions>(Tool::imageResize);
    resize.width = 640;
    EXPECT_EQ(&packs.custom<ResizeOptions>(Tool::imageResize), &resize);
    EXPECT_EQ(packs.custom<ResizeOptions>(Tool::imageResize).width, 640);
    // The same class for another tool is another model.
    EXPECT_NE(&packs.custom<ResizeOptions>(Tool::imageConvert), &resize);
    // Another class of the same tool sits beside it.
    packs.custom<OtherOptions>(Tool::imageResize);
    EXPECT_EQ(&packs.custom<ResizeOptions>(Tool::imageResize), &resize);
    // The three are ResizeOptions for imageResize and for imageConvert, and OtherOptions for
    // imageResize. Repeated requests add none.
    EXPECT_EQ(packs.customCount(), 3u);
}

TEST(PackStates, CustomKeysAreTheRawValueAndTheUnqualifiedClassName) {
    EXPECT_EQ(PackStates::customKey(Tool::jsonStringify, "tinkerdesk::JSONPackStringifyState"),
              QStringLiteral("jsonStringify.JSONPackStringifyState"));
    EXPECT_EQ(PackStates::customKey(Tool::imageResize, "ImageResizeState"), QStringLiteral("imageResize.ImageResizeState"));
    EXPECT_EQ(PackStates::customKey(Tool::imageResize, "a::b::C"), QStringLiteral("imageResize.C"));
}

}  // namespace
}  // namespace tinkerdesk

#include "PackStatesTests.moc"
