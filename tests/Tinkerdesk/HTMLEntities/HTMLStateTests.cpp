/*
 * Checks the HTML entity conversion and its state without a widget or an event loop. The static
 * compute turns a text, a direction and an encode mode into a TextOutcome, so conversions are
 * compared by value. The state object does not fill its own output here: the swap test computes
 * from inputs() and hands the result back through setOutput, because swap takes its new input from
 * that stored output.
 */
#include "Tinkerdesk/HTMLEntities/HTMLState.h"

#include <gtest/gtest.h>

#include "Tinkerdesk/LiveCompute/LiveCompute.h"
#include "TinkerdeskKit/JSON/ToolLimits.h"

namespace tinkerdesk {
namespace {

static_assert(LiveTool<HTMLState>, "the HTML state is a live tool");

// Decoding makes a single pass: in the last row the doubly escaped ampersand loses one level and
// stays an entity, where a repeated pass would leave a bare ampersand. That row also decodes the
// decimal 233, while the numeric encoder writes the same é in hexadecimal as E9.
TEST(HTMLState, EncodeModesAndDecoding) {
    const struct {
        const char* what;
        const char* input;
        bool decode;
        HTMLEncodeMode mode;
        const char* expected;
    } cases[] = {
        {"essential leaves é", "<a href=\"x\">Tom & Jerry's café</a>", false, HTMLEncodeMode::essential,
         "&lt;a href=&quot;x&quot;&gt;Tom &amp; Jerry&#39;s café&lt;/a&gt;"},
        {"named turns é into a name", "café", false, HTMLEncodeMode::named, "caf&eacute;"},
        {"all non-ASCII is numeric", "café €", false, HTMLEncodeMode::numeric, "caf&#xE9; &#x20AC;"},
        {"decoding", "&lt;b&gt; &amp;amp; &#233;", true, HTMLEncodeMode::numeric, "<b> &amp; é"},
    };
    for (const auto& c : cases) {
        const TextOutcome outcome = HTMLState::compute({QString::fromUtf8(c.input), c.decode, c.mode});
        EXPECT_EQ(outcome.output, c.expected) << c.what;
        EXPECT_FALSE(outcome.error) << c.what;
    }
}

TEST(HTMLState, EmptyAndOversizedInputs) {
    HTMLState state;
    EXPECT_EQ(state.output(), TextOutcome::empty());
    EXPECT_EQ(state.mode(), CodecMode::encode);
    EXPECT_EQ(state.encodeMode(), HTMLEncodeMode::essential);
    for (bool decode : {false, true}) {
        EXPECT_EQ(HTMLState::compute({QString(), decode, HTMLEncodeMode::essential}), TextOutcome::empty());
        // The letter a takes one byte in UTF-8, so this text has exactly liveInputBytes bytes.
        // That length is still accepted, and one letter more is refused in both directions with an
        // empty output.
        const QString atLimit(ToolLimits::liveInputBytes, QLatin1Char('a'));
        EXPECT_FALSE(HTMLState::compute({atLimit, decode, HTMLEncodeMode::essential}).error);
        const TextOutcome over = HTMLState::compute({atLimit + QLatin1Char('a'), decode, HTMLEncodeMode::essential});
        EXPECT_TRUE(over.output.empty());
        EXPECT_EQ(over.error, ToolLimits::tooLargeMessage(std::string(ToolLimits::liveInputBytes + 1, 'a'),
                                                          ToolLimits::liveInputBytes));
    }
}

TEST(HTMLState, SwapFlipsTheModeThenTakesTheOutput) {
    HTMLState state;
    state.setInput(QStringLiteral("<b>"));
    // swap needs a stored output to work on, so the outcome is computed and set by hand first. The
    // text goes from a bare tag to its escaped form, and decoding that after the swap gives the
    // tag back.
    state.setOutput(HTMLState::compute(state.inputs()));
    EXPECT_TRUE(HTMLText::swapEnabled(state.output(), false));
    EXPECT_FALSE(HTMLText::swapEnabled(state.output(), true));
    const HTMLState::Inputs before = state.inputs();
    state.swap();
    EXPECT_EQ(state.mode(), CodecMode::decode);
    EXPECT_EQ(state.input(), QStringLiteral("&lt;b&gt;"));
    EXPECT_NE(state.inputs(), before);
    EXPECT_EQ(HTMLState::compute(state.inputs()).output, "<b>");
    EXPECT_FALSE(HTMLText::swapEnabled(TextOutcome::empty(), false));
}

TEST(HTMLState, ModeWordsAndThePickerFollowTheDirection) {
    EXPECT_EQ(HTMLText::inputTitle(CodecMode::encode), QStringLiteral("Text"));
    EXPECT_EQ(HTMLText::inputAccessibleLabel(CodecMode::decode), QStringLiteral("HTML input"));
    EXPECT_EQ(HTMLText::outputAccessibleLabel(CodecMode::encode), QStringLiteral("Encoded HTML output"));
    EXPECT_EQ(HTMLText::outputTitle(CodecMode::decode), QStringLiteral("Text"));
    EXPECT_TRUE(HTMLText::showsEncodeModePicker(CodecMode::encode));
    EXPECT_FALSE(HTMLText::showsEncodeModePicker(CodecMode::decode));
    HTMLState state;
    const HTMLState::Inputs before = state.inputs();
    state.setMode(CodecMode::decode);
    EXPECT_NE(state.inputs(), before) << "switching the mode alone reruns the compute";
}

TEST(CodecMode, RawValuesAreExact) {
    for (CodecMode mode : allCodecModes) EXPECT_EQ(codecMode(rawValue(mode)), mode);
    EXPECT_EQ(rawValue(CodecMode::decode), "Decode");
    // The lookup is case-sensitive: "Decode" names a mode, while "decode" gives an empty result.
    EXPECT_FALSE(codecMode("decode"));
    EXPECT_EQ(flipped(CodecMode::encode), CodecMode::decode);
}

}  // namespace
}  // namespace tinkerdesk
