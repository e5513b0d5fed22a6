/*
 * Checks how the URL tool turns its input into text, query items and URL parts, and which of these
 * the screen may show. The compute is a function of three inputs alone, the text, the decode flag
 * and the plus-as-space flag, so the tests call it directly and compare the whole output. Encoding
 * fills only the text, while decoding also takes the input apart, and a failure in the text leaves
 * the items in place. URLText then picks the details and words that fit the mode on screen.
 */
#include "Tinkerdesk/URL/URLState.h"

#include <gtest/gtest.h>

#include "Tinkerdesk/LiveCompute/LiveCompute.h"
#include "TinkerdeskKit/JSON/ToolLimits.h"

namespace tinkerdesk {
namespace {

static_assert(LiveTool<URLState>, "the URL state is a live tool");

using Part = URLOutput::Part;
using Parts = std::vector<Part>;
using Items = std::vector<QueryItem>;

TEST(URLState, EncodingYieldsTextOnly) {
    const struct {
        const char* input;
        bool plusAsSpace;
        const char* expected;
    } cases[] = {
        {"a b&c=d/\u00FC", false, "a%20b%26c%3Dd%2F%C3%BC"},
        {"a b&c=d/\u00FC", true, "a+b%26c%3Dd%2F%C3%BC"},
        // A URL is text like any other while encoding: nothing to inspect.
        {"https://example.com/?q=1", false, "https%3A%2F%2Fexample.com%2F%3Fq%3D1"},
    };
    for (const auto& c : cases) {
        const URLOutput output = URLState::compute({QString::fromUtf8(c.input), false, c.plusAsSpace});
        EXPECT_EQ(output.outcome, TextOutcome{c.expected}) << c.input;
        EXPECT_TRUE(output.items.empty()) << c.input;
        // While encoding the parts are absent, which is not the same as an empty list.
        EXPECT_FALSE(output.parts.has_value()) << c.input;
    }
}

TEST(URLState, DecodingDissectsTheInput) {
    // In the first row the flag is off, so the text keeps "a+b", yet the item already reads "a b":
    // items take a plus as a space either way. A name without "=" has no value rather than an
    // empty one, and a value with a bad escape stays as typed, here "100%".
    const struct {
        const char* what;
        const char* input;
        bool plusAsSpace;
        TextOutcome outcome;
        Items items;
        std::optional<Parts> parts;
    } cases[] = {
        {"a URL without user, port or fragment", "https://example.com/search?q=a+b&lang=en", false,
         TextOutcome{"https://example.com/search?q=a+b&lang=en"},
         {{0, "q", "a b"}, {1, "lang", "en"}},
         Parts{{0, "Scheme", "https"}, {1, "Host", "example.com"}, {2, "Path", "/search"}, {3, "Query", "q=a+b&lang=en"}}},
        {"plus as a space in the text", "q=a+b%20c", true, TextOutcome{"q=a b c"}, {{0, "q", "a b c"}}, std::nullopt},
        {"a bare query string has no parts", "x=1&flag", false, TextOutcome{"x=1&flag"},
         {{0, "x", "1"}, {1, "flag", std::nullopt}}, std::nullopt},
        {"a URL without a query has no items", "https://example.com", false, TextOutcome{"https://example.com"}, {},
         Parts{{0, "Scheme", "https"}, {1, "Host", "example.com"}}},
        // A bad escape fails the text, but not the items.
        {"a malformed escape", "a=100%&b=2", false, TextOutcome::failure("Input contains malformed percent-encoding."),
         {{0, "a", "100%"}, {1, "b", "2"}}, std::nullopt},
        {"plain text", "hello world", false, TextOutcome{"hello world"}, {}, std::nullopt},
    };
    for (const auto& c : cases) {
        const URLOutput output = URLState::compute({QString::fromUtf8(c.input), true, c.plusAsSpace});
        EXPECT_EQ(output.outcome, c.outcome) << c.what;
        EXPECT_EQ(output.items, c.items) << c.what;
        EXPECT_EQ(output.parts, c.parts) << c.what;
    }
}

TEST(URLState, EmptyAndOversizedInputs) {
    URLState state;
    EXPECT_EQ(state.output(), URLOutput::empty());
    EXPECT_EQ(&URLOutput::empty(), &URLOutput::empty()) << "built once and shared";
    EXPECT_EQ(state.mode(), CodecMode::encode);
    EXPECT_FALSE(state.plusAsSpace());
    // The expected message is taken from the limit check itself, with a text one byte over, so the
    // test doesn't repeat its wording.
    const std::optional<std::string> sizeMessage = ToolLimits::tooLargeMessage(
        std::string(ToolLimits::liveInputBytes + 1, 'a'), ToolLimits::liveInputBytes);
    for (bool decode : {false, true}) {
        EXPECT_EQ(URLState::compute({QString(), decode, false}), URLOutput::empty());
        // "a=b&" repeated: the largest input still converts, and lists its items.
        QString atLimit = QStringLiteral("a=b&").repeated(ToolLimits::liveInputBytes / 4);
        // The text is exactly at the limit only while liveInputBytes is divisible by four.
        // Otherwise the extra character added below would not take it over. It is plain ASCII, so
        // characters and bytes count the same.
        const URLOutput converted = URLState::compute({atLimit, decode, false});
        EXPECT_FALSE(converted.outcome.error) << decode;
        // The "&" at the very end adds no empty item: "a=b&a=b&" would give two items, one for
        // every four bytes.
        EXPECT_EQ(converted.items.size(), decode ? std::size_t(ToolLimits::liveInputBytes / 4) : 0u);
        const URLOutput over = URLState::compute({atLimit + QLatin1Char('a'), decode, false});
        // One byte too many replaces the whole result. Nothing is cut to fit, and no items of the
        // oversized text are listed.
        EXPECT_EQ(over.outcome, TextOutcome::failure(*sizeMessage)) << decode;
        EXPECT_TRUE(over.items.empty());
        EXPECT_FALSE(over.parts.has_value());
    }
    // Absent and empty part lists differ.
    URLOutput withEmptyParts = URLOutput::empty();
    // Only the copy is changed, so the shared empty output keeps its absent list. An optional
    // holding an empty vector is unequal to one holding nothing.
    withEmptyParts.parts = Parts{};
    EXPECT_NE(withEmptyParts, URLOutput::empty());

    // The input text stays empty throughout, so the mode is the only thing that can make the two
    // snapshots differ.
    const URLState::Inputs before = state.inputs();
    state.setMode(CodecMode::decode);
    EXPECT_NE(state.inputs(), before) << "switching the mode alone reruns the compute";
}

// The mode changes at once but its output comes later, so for a moment a decoded output can meet
// Encode. The details are therefore chosen by the mode passed in, not by what the output happens
// to hold.
TEST(URLState, TheDetailsFollowTheModeShown) {
    const URLOutput decoded = URLState::compute({QStringLiteral("https://example.com/?a=1"), true, false});
    ASSERT_TRUE(decoded.parts.has_value());
    EXPECT_EQ(URLText::shownItems(decoded, CodecMode::decode), decoded.items);
    EXPECT_EQ(URLText::shownParts(decoded, CodecMode::decode), decoded.parts);
    // Switched to Encode before the new output arrives: nothing to inspect.
    EXPECT_TRUE(URLText::shownItems(decoded, CodecMode::encode).empty());
    EXPECT_FALSE(URLText::shownParts(decoded, CodecMode::encode).has_value());
}

TEST(URLState, ScreenWords) {
    // Without parameters there is no detail at all, rather than a count of zero.
    EXPECT_EQ(URLText::queryDetail(0), std::nullopt);
    EXPECT_EQ(URLText::queryDetail(1), QStringLiteral("1 parameters"));
    EXPECT_EQ(URLText::queryDetail(12), QStringLiteral("12 parameters"));
    EXPECT_EQ(URLText::emptyQueryHint(CodecMode::decode), QStringLiteral("Paste a URL or query string to see its parameters"));
    EXPECT_EQ(URLText::emptyQueryHint(CodecMode::encode), QStringLiteral("Switch to Decode to inspect a query string"));
    EXPECT_EQ(URLText::inputAccessibleLabel(CodecMode::encode), QStringLiteral("Text to URL-encode"));
    EXPECT_EQ(URLText::inputAccessibleLabel(CodecMode::decode), QStringLiteral("URL-encoded input"));
    EXPECT_EQ(URLText::outputAccessibleLabel(CodecMode::encode), QStringLiteral("URL-encoded output"));
    EXPECT_EQ(URLText::outputAccessibleLabel(CodecMode::decode), QStringLiteral("Decoded URL output"));
}

}  // namespace
}  // namespace tinkerdesk
