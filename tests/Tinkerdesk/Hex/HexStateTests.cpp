/*
 * Checks hex encoding and decoding below the screen, in three layers. HexState::compute is called
 * as a plain function: an Inputs value goes in, and a HexOutput comes out with either an error
 * message or the converted text, its byte count and a hexdump. The HexState object holds the
 * settings and the last output; its setters and swap are checked for the values they leave and the
 * changed signal they send. Tests call compute themselves, and one that needs a stored output puts
 * it there with setOutput. The HexText functions turn a mode, format or output into labels and
 * into what the screen enables.
 */
#include "Tinkerdesk/Hex/HexState.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Tinkerdesk/LiveCompute/LiveCompute.h"
#include "TinkerdeskKit/JSON/ToolLimits.h"

namespace tinkerdesk {
namespace {

static_assert(LiveTool<HexState>, "the hex state is a live tool");

using Inputs = HexState::Inputs;

// The braces fill Inputs by position: text, decode flag, format, upper case. The flag and the case
// are both bool, so swapping those two members in Inputs would still compile here and quietly make
// the encoding tests check something else.
Inputs encoding(const QString& text, HexFormat format = HexFormat::spaced, bool uppercase = false) {
    return {text, false, format, uppercase};
}
// The format and case are fixed because decoding has to work out the layout from the text; the
// round trips below pass hex in each layout through this same call.
Inputs decoding(const QString& text) { return {text, true, HexFormat::spaced, false}; }

QStringList lines(const QString& dump) { return dump.split(QLatin1Char('\n'), Qt::SkipEmptyParts); }

TEST(HexState, StartsEncodingSpacedLowerCase) {
    HexState state;
    EXPECT_EQ(state.mode(), CodecMode::encode);
    EXPECT_EQ(state.format(), HexFormat::spaced);
    EXPECT_FALSE(state.uppercase());
    EXPECT_EQ(state.output(), HexOutput{});
    EXPECT_EQ(state.inputs(), encoding(QString()));
}

TEST(HexState, EncodesInEveryLayoutAndCase) {
    const struct {
        HexFormat format;
        bool uppercase;
        const char* hex;
    } cases[] = {
        {HexFormat::spaced, false, "de ad 68 69"},
        {HexFormat::compact, false, "dead6869"},
        {HexFormat::cArray, false, "0xde, 0xad, 0x68, 0x69"},
        {HexFormat::escaped, false, "\\xde\\xad\\x68\\x69"},
        {HexFormat::colon, false, "de:ad:68:69"},
        {HexFormat::spaced, true, "DE AD 68 69"},
        {HexFormat::cArray, true, "0xDE, 0xAD, 0x68, 0x69"},
    };
    // "ޭ" is the two bytes de ad in UTF-8.
    const QString text = QString::fromUtf8("\xDE\xAD" "hi");
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(rawValue(c.format)) + (c.uppercase ? " upper" : " lower"));
        const HexOutput output = HexState::compute(encoding(text, c.format, c.uppercase));
        EXPECT_FALSE(output.error);
        EXPECT_EQ(output.text.toStdString(), c.hex);
        // textBytes measures the result, not the input: the four bytes give 11 as "de ad 68 69"
        // and 22 as "0xde, 0xad, 0x68, 0x69".
        EXPECT_EQ(output.textBytes, std::size_t(output.text.toUtf8().size()));
        // The dump is of the same four bytes whatever the layout.
        ASSERT_EQ(lines(output.dump).size(), 1);
        EXPECT_TRUE(output.dump.startsWith(QStringLiteral("00000000"))) << output.dump.toStdString();
        // Either grouping of the bytes passes, but contains is case-sensitive, so the upper-case
        // rows also require the dump to stay in lower case.
        EXPECT_TRUE(output.dump.contains(QStringLiteral("de ad 68 69")) || output.dump.contains(QStringLiteral("dead 6869")))
            << output.dump.toStdString();
    }
}

TEST(HexState, ATwoLetterTextInTheCArrayLayoutDumpsOneLine) {
    const HexOutput output = HexState::compute(encoding(QStringLiteral("Hi"), HexFormat::cArray));
    EXPECT_EQ(output.text, QStringLiteral("0x48, 0x69"));
    const QStringList rows = lines(output.dump);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_TRUE(rows[0].startsWith(QStringLiteral("00000000: 48")));
    EXPECT_TRUE(rows[0].endsWith(QStringLiteral(" Hi"))) << rows[0].toStdString();
}

TEST(HexState, DecodesEveryLayoutBackToTheText) {
    // Eleven UTF-8 bytes from characters of one, two and four bytes: 3 for "caf", 2 for é, 1 for
    // the space, 4 for the emoji and 1 for "!".
    const QString text = QString::fromUtf8("caf\u00E9 \U0001F600!");
    for (HexFormat format : allHexFormats) {
        for (bool uppercase : {false, true}) {
            SCOPED_TRACE(std::string(rawValue(format)) + (uppercase ? " upper" : " lower"));
            const HexOutput hex = HexState::compute(encoding(text, format, uppercase));
            const HexOutput back = HexState::compute(decoding(hex.text));
            // The message is streamed just when the check fails, which is when error holds a value
            // to dereference.
            EXPECT_FALSE(back.error) << *back.error;
            EXPECT_EQ(back.text, text);
            EXPECT_EQ(back.dump, hex.dump) << "the same bytes dump alike";
        }
    }
}

TEST(HexState, DecodingFailuresGiveOnlyTheMessage) {
    // Positions count from 1 and include the spaces: in "12 zz" the first z is the fourth
    // character, and in "48 65 6g" the g is the eighth.
    const struct {
        const char* input;
        const char* message;
    } cases[] = {
        {"abc", "Odd number of hex digits"},
        {"12 zz", "Not a hex digit: \u201Cz\u201D at position 4"},
        {"48 65 6g", "Not a hex digit: \u201Cg\u201D at position 8"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        const HexOutput output = HexState::compute(decoding(QString::fromUtf8(c.input)));
        ASSERT_TRUE(output.error);
        EXPECT_EQ(*output.error, c.message);
        EXPECT_TRUE(output.text.isEmpty());
        EXPECT_TRUE(output.dump.isEmpty());
    }
}

TEST(HexState, BytesThatAreNoUTF8AreRepairedInTheTextAndExactInTheDump) {
    const HexOutput output = HexState::compute(decoding(QStringLiteral("41 ff fe 42")));
    EXPECT_FALSE(output.error);
    EXPECT_TRUE(output.text.startsWith(QLatin1Char('A')));
    EXPECT_TRUE(output.text.endsWith(QLatin1Char('B')));
    // The bytes ff and fe occur in no valid UTF-8, so they must show as U+FFFD; how many
    // replacement characters they make is left open.
    EXPECT_TRUE(output.text.contains(QChar(0xFFFD)));
    EXPECT_TRUE(output.dump.contains(QStringLiteral("ff")) && output.dump.contains(QStringLiteral("fe")))
        << output.dump.toStdString();
}

TEST(HexState, EmptyAndOversizedInputsCallNoEngine) {
    for (bool decode : {false, true}) {
        SCOPED_TRACE(decode ? "decoding" : "encoding");
        EXPECT_EQ(HexState::compute({QString(), decode, HexFormat::cArray, true}), HexOutput{});

        // One byte over the limit, and an odd count of hex digits too. When decoding, the size
        // message must come instead of the odd-digit one, which shows that the length is checked
        // before the digits.
        const std::string over(2'000'001, '4');
        const HexOutput refused = HexState::compute({QString::fromStdString(over), decode, HexFormat::spaced, false});
        ASSERT_TRUE(refused.error);
        EXPECT_EQ(*refused.error, *ToolLimits::tooLargeMessage(over, ToolLimits::liveInputBytes));
        EXPECT_TRUE(refused.text.isEmpty());
        EXPECT_TRUE(refused.dump.isEmpty());
    }
    // Exactly the limit is converted.
    const HexOutput atLimit = HexState::compute(decoding(QString(2'000'000, QLatin1Char('a'))));
    EXPECT_FALSE(atLimit.error);
    EXPECT_EQ(atLimit.textBytes > 0, true);
}

TEST(HexState, TheDumpStopsAfterItsBytesWhileTheTextHoldsThemAll) {
    const QString text(70'000, QLatin1Char('x'));
    const HexOutput output = HexState::compute(encoding(text, HexFormat::compact));
    EXPECT_EQ(output.text.size(), 140'000);
    const QStringList rows = lines(output.dump);
    // 70,000 bytes go in and the dump covers 65,536 of them, 4,096 rows of 16; one more row tells
    // of the remaining 4,464.
    ASSERT_EQ(rows.size(), 65'536 / 16 + 1);
    EXPECT_TRUE(rows.back().contains(QStringLiteral("4464"))) << "the bytes left out: " << rows.back().toStdString();
}

TEST(HexState, SwapFlipsTheDirectionAndTakesTheOutputKeepingTheOptions) {
    HexState state;
    state.setFormat(HexFormat::colon);
    state.setUppercase(true);
    state.setInput(QStringLiteral("ok"));
    // swap moves the stored output into the input, so one must be stored first; "ok" with these
    // options is "6F:6B".
    state.setOutput(HexState::compute(state.inputs()));
    int changes = 0;
    QObject::connect(&state, &HexState::changed, [&] { ++changes; });
    state.swap();
    EXPECT_EQ(state.mode(), CodecMode::decode);
    EXPECT_EQ(state.input(), QStringLiteral("6F:6B"));
    EXPECT_EQ(state.format(), HexFormat::colon);
    EXPECT_TRUE(state.uppercase());
    EXPECT_GE(changes, 1);
    EXPECT_EQ(HexState::compute(state.inputs()).text, QStringLiteral("ok"));
}

TEST(HexState, OptionsThatDoNotChangeAnnounceNothing) {
    HexState state;
    int changes = 0;
    QObject::connect(&state, &HexState::changed, [&] { ++changes; });
    state.setFormat(HexFormat::spaced);
    state.setUppercase(false);
    state.setMode(CodecMode::encode);
    EXPECT_EQ(changes, 0);
    state.setFormat(HexFormat::escaped);
    state.setUppercase(true);
    EXPECT_EQ(changes, 2);
    // The outer parentheses keep the macro from splitting its argument at the commas inside the
    // braces.
    EXPECT_EQ(state.inputs(), (Inputs{QString(), false, HexFormat::escaped, true}));
}

TEST(HexText, LabelsByDirection) {
    const struct {
        CodecMode mode;
        const char16_t* tab;
        const char* input;
        const char* inputLabel;
        const char* output;
        const char* outputLabel;
        bool options;
    } cases[] = {
        {CodecMode::encode, u"Text \u2192 Hex", "Text", "Text input", "Hex", "Hex output", true},
        {CodecMode::decode, u"Hex \u2192 Text", "Hex", "Hex input", "Text", "Decoded text", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        EXPECT_EQ(HexText::modeTitle(c.mode), QString::fromUtf16(c.tab));
        EXPECT_EQ(HexText::inputTitle(c.mode), QString::fromUtf8(c.input));
        EXPECT_EQ(HexText::inputAccessibleLabel(c.mode), QString::fromUtf8(c.inputLabel));
        EXPECT_EQ(HexText::outputTitle(c.mode), QString::fromUtf8(c.output));
        EXPECT_EQ(HexText::outputAccessibleLabel(c.mode), QString::fromUtf8(c.outputLabel));
        EXPECT_EQ(HexText::showsEncodingOptions(c.mode), c.options);
    }
}

TEST(HexText, FormatLabelsInPickerOrder) {
    const std::vector<QString> expected = {
        QStringLiteral("Spaced (de ad)"),           QStringLiteral("Compact (dead)"),
        QStringLiteral("C array (0xde, 0xad)"),     QStringLiteral("Escaped (\\xde\\xad)"),
        QStringLiteral("Colon (de:ad)"),
    };
    // Stops here on a size mismatch, because the loop indexes both lists. The order matters beyond
    // the labels: the screen tests match picker rows to allHexFormats by index.
    ASSERT_EQ(allHexFormats.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(HexText::formatLabel(allHexFormats[i]), expected[i]);
}

TEST(HexText, SwapAndDumpFollowTheOutput) {
    HexOutput full;
    full.text = QStringLiteral("68 69");
    full.dump = QStringLiteral("00000000: 6869 hi");
    HexOutput failed;
    failed.error = "Odd number of hex digits";
    const struct {
        const char* what;
        // A reference is enough even for the HexOutput{} row: a temporary bound to a reference
        // member in braced aggregate initialization lives as long as the array.
        const HexOutput& output;
        bool working;
        bool showDump;
        bool swap;
        bool dump;
    } cases[] = {
        {"a result", full, false, true, true, true},
        {"a result still computing", full, true, true, false, true},
        {"the dump switched off", full, false, false, true, false},
        {"a failure", failed, false, true, false, false},
        {"nothing yet", HexOutput{}, false, true, false, false},
    };
    // Swap needs output text and no run in progress; the dump needs dump text and the switch, and
    // stays up while a newer run works.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(HexText::swapEnabled(c.output, c.working), c.swap);
        EXPECT_EQ(HexText::showsDump(c.output, c.showDump), c.dump);
    }
}

}  // namespace
}  // namespace tinkerdesk
