/*
 * Checks the Base64 tool at three levels: the static compute(), which turns one set of inputs into
 * a text or an error, the state that holds the input, direction, alphabet and last result, and
 * Base64Text, which words them for the screen. No event loop runs here, so the tests go through
 * the cycle by hand: they pass state.inputs() to compute() and give the result to setOutput().
 * swap() works on that stored result, so it has to be set first.
 */
#include "Tinkerdesk/Base64/Base64State.h"

#include <gtest/gtest.h>

#include "Tinkerdesk/LiveCompute/LiveCompute.h"
#include "TinkerdeskKit/Encoding/Base64Tool.h"
#include "TinkerdeskKit/JSON/ToolLimits.h"

namespace tinkerdesk {
namespace {

// Checked when compiling: a change that takes away something LiveTool asks for stops the build
// here.
static_assert(LiveTool<Base64State>, "the Base64 state is a live tool");

TEST(Base64State, EncodesInEitherAlphabetAndDecodesBoth) {
    // The seven bytes of "?>? >>>" make two full groups of three and one byte over: 12 characters
    // with "==", or 10 in the URL-safe form, which also has "_" for "/" and "-" for "+". The "é"
    // takes two bytes in UTF-8, so "café" is five bytes and ends with a single "=".
    const struct {
        const char* what;
        const char* input;
        bool decode;
        bool urlSafe;
        const char* expected;
    } cases[] = {
        {"one byte pads to four characters", "a", false, false, "YQ=="},
        {"URL-safe drops the padding", "a", false, true, "YQ"},
        {"standard alphabet", "?>? >>>", false, false, "Pz4/ID4+Pg=="},
        {"URL-safe alphabet", "?>? >>>", false, true, "Pz4_ID4-Pg"},
        {"UTF-8 text", "caf\u00E9", false, false, "Y2Fmw6k="},
        {"decoding", "SGVsbG8=", true, false, "Hello"},
        {"decoding reads URL-safe text whatever the toggle", "Pz4_ID4-Pg", true, false, "?>? >>>"},
        {"decoding forgives line breaks", "SGVs\nbG8=", true, true, "Hello"},
    };
    for (const auto& c : cases) {
        // The inputs are the text, the decode flag and the URL-safe flag, in that order; the two
        // flags would swap without a compile error.
        const TextOutcome outcome = Base64State::compute({QString::fromUtf8(c.input), c.decode, c.urlSafe});
        EXPECT_EQ(outcome.output, c.expected) << c.what;
        EXPECT_FALSE(outcome.error) << c.what;
    }
}

TEST(Base64State, TextThatIsNotBase64FailsOnlyWhenDecoded) {
    const QString text = QStringLiteral("not base64!");
    const TextOutcome decoded = Base64State::compute({text, true, false});
    EXPECT_TRUE(decoded.output.empty());
    ASSERT_TRUE(decoded.error);
    // The expected message comes from the library's own decoder, so the test holds the state to
    // passing it on unchanged, whatever its wording.
    EXPECT_EQ(*decoded.error, Base64Tool::decode("not base64!").error().errorDescription());
    const TextOutcome encoded = Base64State::compute({text, false, false});
    // Encoding takes any text: the 11 bytes become four groups, 16 characters with one "=".
    EXPECT_EQ(encoded.output, "bm90IGJhc2U2NCE=");
    EXPECT_FALSE(encoded.error);
    // Valid Base64 of bytes that are no UTF-8 text says so.
    const TextOutcome binary = Base64State::compute({QStringLiteral("//79"), true, false});
    EXPECT_TRUE(binary.output.empty());
    // Four characters without padding stand for three bytes, which is the 3 the message is made
    // with.
    EXPECT_EQ(binary.error, Base64Error::notUTF8(3).errorDescription());
}

TEST(Base64State, EmptyAndOversizedInputs) {
    Base64State state;
    EXPECT_EQ(state.output(), TextOutcome::empty());
    EXPECT_EQ(state.mode(), CodecMode::encode);
    EXPECT_FALSE(state.urlSafe());
    // One byte over the limit is the smallest input that yields the message, and the same one is
    // expected in both directions.
    const std::optional<std::string> sizeMessage = ToolLimits::tooLargeMessage(
        std::string(ToolLimits::liveInputBytes + 1, 'A'), ToolLimits::liveInputBytes);
    for (bool decode : {false, true}) {
        EXPECT_EQ(Base64State::compute({QString(), decode, false}), TextOutcome::empty());
        // "A" is one byte in UTF-8, so characters and bytes agree, and it is also a Base64 digit,
        // so one string serves encoding and decoding. The limit itself is still converted; one
        // more letter is refused.
        const QString atLimit(ToolLimits::liveInputBytes, QLatin1Char('A'));
        const TextOutcome converted = Base64State::compute({atLimit, decode, false});
        EXPECT_FALSE(converted.error) << decode;
        EXPECT_FALSE(converted.output.empty()) << decode;
        const TextOutcome over = Base64State::compute({atLimit + QLatin1Char('A'), decode, false});
        EXPECT_TRUE(over.output.empty()) << decode;
        EXPECT_EQ(over.error, sizeMessage) << decode;
    }
    // Typing and clearing comes back to the empty result, not to an error.
    state.setInput(QStringLiteral("x"));
    state.setInput(QString());
    EXPECT_EQ(Base64State::compute(state.inputs()), TextOutcome::empty());
}

TEST(Base64State, SwapConvertsTheResultBackAndKeepsTheAlphabet) {
    Base64State state;
    state.setURLSafe(true);
    // Three bytes give exactly four characters, so no padding is involved, and the "_" in the
    // result shows the URL-safe alphabet at work.
    state.setInput(QStringLiteral("hi?"));
    state.setOutput(Base64State::compute(state.inputs()));
    EXPECT_EQ(state.output().output, "aGk_");
    // The stored result becomes the input and the direction flips.
    state.swap();
    EXPECT_EQ(state.mode(), CodecMode::decode);
    EXPECT_EQ(state.input(), QStringLiteral("aGk_"));
    EXPECT_TRUE(state.urlSafe()) << "decoding keeps the setting for the next encode";
    // The result has to be computed and stored again before the next swap, which would otherwise
    // not have "hi?" to take over.
    state.setOutput(Base64State::compute(state.inputs()));
    EXPECT_EQ(state.output().output, "hi?");
    state.swap();
    EXPECT_EQ(state.mode(), CodecMode::encode);
    EXPECT_EQ(state.input(), QStringLiteral("hi?"));

    // The inputs carry the direction as well as the text, so they differ after a mode change even
    // though the text is the same.
    const Base64State::Inputs before = state.inputs();
    state.setMode(CodecMode::decode);
    EXPECT_NE(state.inputs(), before) << "switching the mode alone reruns the compute";
}

TEST(Base64State, ScreenWordsFollowTheDirection) {
    // The alphabet switch is shown only for encoding, as decoding reads both alphabets whatever it
    // says.
    const struct {
        CodecMode mode;
        const char* inputTitle;
        const char* inputLabel;
        const char* outputTitle;
        const char* outputLabel;
        bool toggle;
    } cases[] = {
        {CodecMode::encode, "Text", "Text to encode", "Base64", "Base64 output", true},
        {CodecMode::decode, "Base64", "Base64 input", "Text", "Decoded text", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Base64Text::inputTitle(c.mode), QString::fromUtf8(c.inputTitle));
        EXPECT_EQ(Base64Text::inputAccessibleLabel(c.mode), QString::fromUtf8(c.inputLabel));
        EXPECT_EQ(Base64Text::outputTitle(c.mode), QString::fromUtf8(c.outputTitle));
        EXPECT_EQ(Base64Text::outputAccessibleLabel(c.mode), QString::fromUtf8(c.outputLabel));
        EXPECT_EQ(Base64Text::showsURLSafeToggle(c.mode), c.toggle);
    }
}

TEST(Base64State, TheStatusLineGivesTheSizeOrTheError) {
    // Sizes count the bytes of the output: "YQ==" is 4 bytes, a single one reads "1 byte", and
    // 1500 show as "2 KB" without decimals. While work is running the size stays but the swap is
    // off, since the result may be about to change.
    const struct {
        TextOutcome output;
        bool working;
        std::optional<QString> ok;
        std::optional<QString> error;
        bool swap;
    } cases[] = {
        {TextOutcome::empty(), false, std::nullopt, std::nullopt, false},
        {TextOutcome{"YQ=="}, false, QStringLiteral("4 bytes"), std::nullopt, true},
        {TextOutcome{"YQ=="}, true, QStringLiteral("4 bytes"), std::nullopt, false},
        {TextOutcome{std::string(1500, 'A')}, false, QStringLiteral("2 KB"), std::nullopt, true},
        {TextOutcome::failure("Bad"), false, std::nullopt, QStringLiteral("Bad"), false},
        // An error beside a text leaves both, and the swap, to the text.
        {TextOutcome{"x", std::string("Bad")}, false, QStringLiteral("1 byte"), QStringLiteral("Bad"), true},
    };
    for (const auto& c : cases) {
        const StatusLineValues values = Base64Text::statusValues(c.output);
        EXPECT_EQ(values.ok, c.ok) << c.output.output;
        EXPECT_EQ(values.errorText, c.error) << c.output.output;
        // The message travels in errorText; these two fields stay unset in every case, with or
        // without an error.
        EXPECT_FALSE(values.error);
        EXPECT_FALSE(values.trailing);
        EXPECT_EQ(Base64Text::swapEnabled(c.output, c.working), c.swap) << c.output.output;
    }
}

}  // namespace
}  // namespace tinkerdesk
