/*
 * Checks the escape tool's state, its conversion and its screen texts with no widget involved. The
 * state's inputs() bundles text, style and direction into one value, and the static compute()
 * turns that value into a TextOutcome, which carries either text or an error. Nothing runs by
 * itself here, so a test that needs a stored result passes it back with setOutput() before swap()
 * reads it. The EscapeText tests then cover how modes, styles and outcomes become titles, help and
 * swap availability.
 */
#include "Tinkerdesk/Escape/EscapeState.h"

#include <gtest/gtest.h>

#include <string>

#include "Tinkerdesk/LiveCompute/LiveCompute.h"
#include "TinkerdeskKit/JSON/ToolLimits.h"

namespace tinkerdesk {
namespace {

// Checked at compile time: a change that takes EscapeState out of the LiveTool contract stops the
// build instead of failing a test.
static_assert(LiveTool<EscapeState>, "the escape state is a live tool");

QString q(const char* utf8) { return QString::fromUtf8(utf8); }

TEST(EscapeState, StartsEscapingInTheBackslashStyle) {
    EscapeState state;
    EXPECT_TRUE(state.input().isEmpty());
    EXPECT_EQ(state.style(), EscapeStyle::backslash);
    EXPECT_EQ(state.mode(), CodecMode::encode);
    EXPECT_EQ(state.output(), TextOutcome::empty());
    // The third value is the direction as a bool derived from the mode: encode gives false, and
    // decode, set just below, gives true.
    EXPECT_EQ(state.inputs(), (EscapeState::Inputs{QString(), EscapeStyle::backslash, false}));
    state.setMode(CodecMode::decode);
    EXPECT_TRUE(state.inputs().unescape);
}

TEST(EscapeState, EscapesAndUnescapesEachStyle) {
    // Raw strings keep their backslashes, while in ordinary literals the compiler has already
    // resolved them: the first input holds a real newline and tab, its expected text a backslash
    // followed by a letter. Some rows pin a rule: the unknown escape \q comes through unchanged,
    // blanks around a JSON string are dropped, and U+1F600 is written as the surrogate pair D83D
    // DE00 (1F600 - 10000 = F600, whose upper ten bits are 3D and lower ten 200).
    const struct {
        EscapeStyle style;
        bool unescape;
        const char* input;
        const char* expected;
    } cases[] = {
        {EscapeStyle::backslash, false, "say \"hi\"\n\tcaf\u00E9", R"(say \"hi\"\n\tcafé)"},
        {EscapeStyle::backslash, true, R"(\x41\u00E9\u{1F600}\q)", "A\u00E9\U0001F600\\q"},
        {EscapeStyle::unicode, false, "caf\u00E9 \U0001F600", R"(caf\u00E9 \uD83D\uDE00)"},
        {EscapeStyle::jsonString, true, R"(  "a\nb"  )", "a\nb"},
        {EscapeStyle::shell, false, "it's", R"('it'\''s')"},
        {EscapeStyle::shell, true, R"('it'\''s')", "it's"},
        {EscapeStyle::sql, true, "'O''Brien'", "O'Brien"},
        {EscapeStyle::csv, false, "say \"x\"", R"("say ""x""")"},
        {EscapeStyle::regex, false, "a.b*", R"(a\.b\*)"},
        {EscapeStyle::url, true, "%E2%82%AC", "\u20AC"},
    };
    for (const auto& c : cases) {
        // compute() needs no EscapeState object, so rows cannot influence each other; the input
        // printed on failure tells which row broke.
        const TextOutcome outcome = EscapeState::compute({q(c.input), c.style, c.unescape});
        EXPECT_EQ(outcome.output, c.expected) << c.input;
        EXPECT_FALSE(outcome.error) << c.input;
    }
}

TEST(EscapeState, MalformedInputGivesTheEnginesMessageAndNoText) {
    // Each row breaks a different rule: digits that are not hex, too few digits, a brace that
    // never closes, a quote that never closes. \U0011FFFF has its eight digits but lies above
    // 10FFFF, the last Unicode code point, and gets the same message as a wrong digit count.
    const struct {
        EscapeStyle style;
        const char* input;
        const char* message;
    } cases[] = {
        {EscapeStyle::backslash, R"(ok \xZZ)", R"(Invalid \x escape)"},
        {EscapeStyle::unicode, R"(\u12)", R"(Invalid \u escape (needs 4 hex digits))"},
        {EscapeStyle::jsonString, R"("\u{1F600")", R"(Invalid \u{…} escape)"},
        {EscapeStyle::backslash, R"(\U0011FFFF)", R"(Invalid \U escape (needs 8 hex digits))"},
        {EscapeStyle::url, "%G1", "Input contains malformed percent-encoding."},
        {EscapeStyle::shell, "'never closed", "Unterminated single quote"},
    };
    for (const auto& c : cases) {
        const TextOutcome outcome = EscapeState::compute({q(c.input), c.style, true});
        // The whole outcome is compared, not just the message, so text converted before the fault,
        // such as the "ok " of the first row, must not be left in the output.
        EXPECT_EQ(outcome, TextOutcome::failure(c.message)) << c.input;
    }
}

TEST(EscapeState, EmptyAndOversizedInputsInEveryStyleAndDirection) {
    // An 'a' is one byte in UTF-8, so here the number of characters equals the number of bytes.
    const QString atLimit(ToolLimits::liveInputBytes, QLatin1Char('a'));
    // Taken from the helper instead of spelled out, so the wording can change without touching
    // this test. One byte over the limit is the smallest input that gets a message, and the
    // optional is dereferenced below, hence the ASSERT.
    const std::optional<std::string> message =
        ToolLimits::tooLargeMessage(std::string(ToolLimits::liveInputBytes + 1, 'a'), ToolLimits::liveInputBytes);
    ASSERT_TRUE(message);
    for (EscapeStyle style : {EscapeStyle::backslash, EscapeStyle::shell, EscapeStyle::url}) {
        for (bool unescape : {false, true}) {
            EXPECT_EQ(EscapeState::compute({QString(), style, unescape}), TextOutcome::empty());
            // A run of 'a' holds no escape, quote or percent sign, so in either direction an error
            // could only come from the size check.
            EXPECT_FALSE(EscapeState::compute({atLimit, style, unescape}).error) << "exactly the limit is processed";
            EXPECT_EQ(EscapeState::compute({atLimit + QLatin1Char('a'), style, unescape}), TextOutcome::failure(*message));
        }
    }
    // The limit counts UTF-8 bytes, not characters: a million "é" is two
    // million bytes, one more is over.
    const QString accents(ToolLimits::liveInputBytes / 2, QChar(0x00E9));
    EXPECT_FALSE(EscapeState::compute({accents, EscapeStyle::backslash, false}).error);
    // This text has only about half as many characters as the limit has bytes, so a check on
    // QString::size() would wrongly let it through.
    EXPECT_TRUE(EscapeState::compute({accents + QLatin1Char('a'), EscapeStyle::backslash, false}).error);
}

TEST(EscapeState, SwapFlipsTheModeThenTakesTheOutputAndKeepsTheStyle) {
    EscapeState state;
    state.setStyle(EscapeStyle::shell);
    state.setInput(QStringLiteral("it's"));
    // swap() takes the stored output, so the result has to be put into the state first, as no live
    // run does it here.
    state.setOutput(EscapeState::compute(state.inputs()));
    state.swap();
    EXPECT_EQ(state.mode(), CodecMode::decode);
    EXPECT_EQ(state.style(), EscapeStyle::shell);
    EXPECT_EQ(state.input(), QString::fromUtf8(R"('it'\''s')"));
    // The round trip closes: the quoted text is now the input and the mode is decode, so the same
    // call returns the original.
    EXPECT_EQ(EscapeState::compute(state.inputs()).output, "it's");
}

TEST(EscapeText, ScreenWords) {
    // The two pane titles trade places when the mode flips, matching swap(), which moves the
    // output to the input side.
    EXPECT_EQ(EscapeText::inputTitle(CodecMode::encode), QStringLiteral("Text"));
    EXPECT_EQ(EscapeText::outputTitle(CodecMode::encode), QStringLiteral("Escaped"));
    EXPECT_EQ(EscapeText::inputTitle(CodecMode::decode), QStringLiteral("Escaped"));
    EXPECT_EQ(EscapeText::outputTitle(CodecMode::decode), QStringLiteral("Text"));
    EXPECT_EQ(EscapeText::modeTitle(CodecMode::encode), QStringLiteral("Escape"));
    EXPECT_EQ(EscapeText::modeTitle(CodecMode::decode), QStringLiteral("Unescape"));

    // Character by character where the texts are easy to get wrong.
    EXPECT_EQ(EscapeText::styleName(EscapeStyle::unicode), QString::fromUtf16(u"Unicode \\uXXXX"));
    EXPECT_EQ(EscapeText::styleHelp(EscapeStyle::backslash),
              QString::fromUtf16(u"\\n \\t \\\" \\\\ \\uXXXX \u2014 unescape also reads \\xHH, \\u{\u2026}, \\UXXXXXXXX, octal, \\e"));
    EXPECT_EQ(EscapeText::styleHelp(EscapeStyle::unicode),
              QString::fromUtf16(u"Everything outside printable ASCII \u2192 \\uXXXX (surrogate pairs for emoji)"));
    EXPECT_EQ(EscapeText::styleHelp(EscapeStyle::shell), QString::fromUtf16(u"POSIX single quotes: it's \u2192 'it'\\''s'"));
    EXPECT_EQ(EscapeText::styleHelp(EscapeStyle::csv), QString::fromUtf16(u"CSV field: wrapped in quotes, \" doubled"));
    EXPECT_EQ(EscapeText::styleHelp(EscapeStyle::regex),
              QStringLiteral("Regex metacharacters escaped (ICU pattern syntax)"));
    // The screen's names are the dialects' own titles, in the engine's order.
    for (const EscapeStyleRow& row : escapeStyleTable) {
        // Walking the table means a newly added style fails here until it has both a matching name
        // and a help text.
        EXPECT_EQ(EscapeText::styleName(row.value).toStdString(), row.rawValue);
        EXPECT_FALSE(EscapeText::styleHelp(row.value).isEmpty());
    }
}

TEST(EscapeText, StatusAndSwap) {
    const TextOutcome good{"x"};
    const TextOutcome bad = TextOutcome::failure("Invalid \\x escape");
    // Swapping needs three things at once: text in the outcome, no error, and no run pending. Each
    // line below takes one of them away.
    EXPECT_TRUE(EscapeText::swapEnabled(good, false));
    EXPECT_FALSE(EscapeText::swapEnabled(good, true)) << "a pending run's output is an older input's";
    EXPECT_FALSE(EscapeText::swapEnabled(bad, false));
    EXPECT_FALSE(EscapeText::swapEnabled(TextOutcome::empty(), false));

    const StatusLineValues ok = EscapeText::statusValues(good, EscapeStyle::sql);
    // A good result sets neither the ok value nor an error; the line then carries only the style's
    // help in trailing.
    EXPECT_FALSE(ok.ok);
    EXPECT_FALSE(ok.errorText);
    EXPECT_EQ(ok.trailing, QStringLiteral("SQL literal: ' doubled"));
    const StatusLineValues failed = EscapeText::statusValues(bad, EscapeStyle::url);
    // An error joins the help instead of replacing it, so both fields are filled.
    EXPECT_EQ(failed.errorText, QStringLiteral("Invalid \\x escape"));
    EXPECT_EQ(failed.trailing, QStringLiteral("RFC 3986 percent-encoding"));
    EXPECT_EQ(EscapeText::statusValues(TextOutcome::empty(), EscapeStyle::url).trailing,
              QStringLiteral("RFC 3986 percent-encoding"))
        << "the help shows while the input is empty too";
}

}  // namespace
}  // namespace tinkerdesk
