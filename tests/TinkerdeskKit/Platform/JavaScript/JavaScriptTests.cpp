// The JavaScript layer over JavaScriptCore: texts cross the boundary intact
// (NUL, astral characters, lone surrogates), host functions see their
// arguments as texts, exceptions reach the handler with their line, and the
// execution time limit the library hides from its headers is found and stops
// a loop.

#include <gtest/gtest.h>

#include <chrono>

#include "TinkerdeskKit/Platform/JavaScript/JavaScript.h"

using namespace tinkerdesk;
using namespace tinkerdesk::JavaScript;

// JavaScriptCore keeps a few small allocations of its own until the process
// ends; under LeakSanitizer those are the library's, not ours.
extern "C" const char* __lsan_default_suppressions() { return "leak:libjavascriptcoregtk-4.1.so"; }

namespace {

// A context together with every exception its handler has reported, in order. The handler captures
// this, so a Fixture must stay where it was built and not be copied or moved.
struct Fixture {
    std::unique_ptr<Context> context = Context::create();
    std::vector<Exception> exceptions;
    Fixture() {
        context->setExceptionHandler([this](const Exception& e) { exceptions.push_back(e); });
    }
};

TEST(JavaScript, DebiansLibraryOffersTheHardTimeLimit) { EXPECT_TRUE(supportsHardTimeout()); }

TEST(JavaScript, TextsRoundTripThroughCalls) {
    Fixture f;
    ASSERT_TRUE(f.context->evaluate("function echo(a, b, c, d) { return [typeof a, String(a), typeof b, typeof c, "
                                    "typeof d, String(d)].join('|'); }",
                                    "file:///echo.js"));
    // echo reports the type and text of its first argument, the types of the next two, and the
    // type and text of the fourth; arguments not passed show up as undefined. The explicit lengths
    // 7 and 14 carry the strings past their embedded NUL: three bytes plus a four-byte emoji, then
    // the same after the seven bytes of "string|". A monostate arrives as null, whose typeof is
    // "object".
    struct Case {
        Argument argument;
        std::string expected;
    } cases[] = {
        {std::string("plain"), "string|plain|undefined|undefined|undefined|undefined"},
        {std::string("a\0b\xF0\x9F\x98\x80", 7), std::string("string|a\0b\xF0\x9F\x98\x80", 14) +
                                                       "|undefined|undefined|undefined|undefined"},
        {true, "boolean|true|undefined|undefined|undefined|undefined"},
        {2.5, "number|2.5|undefined|undefined|undefined|undefined"},
        {std::monostate{}, "object|null|undefined|undefined|undefined|undefined"},
    };
    for (const Case& c : cases) EXPECT_EQ(f.context->callGlobal("echo", {c.argument}), c.expected);
    EXPECT_EQ(f.context->callGlobal("echo", {std::string("x"), std::monostate{}, false, 7.0}),
              "string|x|object|boolean|number|7");
    EXPECT_TRUE(f.exceptions.empty());
}

TEST(JavaScript, LoneSurrogatesComeOutAsReplacementCharacters) {
    Fixture f;
    // The doubled backslash leaves the escape for the script engine to read. D800 is half of a
    // surrogate pair and has no UTF-8 form, so it comes out as U+FFFD, the bytes EF BF BD.
    ASSERT_TRUE(f.context->evaluate("function lone() { return 'a\\uD800b'; } function n() { return 4; }", "file:///l.js"));
    // The literal is split because a "b" straight after \xBD would be read as another hex digit.
    EXPECT_EQ(f.context->callGlobal("lone", {}), "a\xEF\xBF\xBD" "b");
    EXPECT_EQ(f.context->callGlobal("n", {}), std::nullopt);  // not a string
}

TEST(JavaScript, HostFunctionsReceiveTextsAndReturnArrays) {
    Fixture f;
    std::vector<std::string> seen;
    f.context->defineFunction("host", [&](const std::vector<std::string>& arguments) {
        seen = arguments;
        return std::vector<std::string>{"ok", std::to_string(arguments.size())};
    });
    // The script checks that the returned vector is a real array, and the numbers and nulls it
    // passes reach the host as their JavaScript text, so 1 becomes "1" and null becomes "null".
    ASSERT_TRUE(f.context->evaluate("function go() { const r = host('a', 1, null, undefined); "
                                    "return Array.isArray(r) + ':' + r.join(','); }",
                                    "file:///h.js"));
    EXPECT_EQ(f.context->callGlobal("go", {}), "true:ok,4");
    EXPECT_EQ(seen, (std::vector<std::string>{"a", "1", "null", "undefined"}));
    EXPECT_TRUE(f.context->globalIsObject("host"));
    EXPECT_FALSE(f.context->globalIsObject("missing"));
}

TEST(JavaScript, ExceptionsReachTheHandlerWithTheirLine) {
    struct Case {
        const char* source;
        std::optional<std::string> text;
        std::optional<double> line;
    } cases[] = {
        {"\n\nthrow new Error('boom');", "Error: boom", 3},
        {"throw 'plain';", "plain", std::nullopt},
        {"let x = ;", std::nullopt, 1},  // text checked below: the engine's wording
        {"function f() { return f(); } f();", std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        // A new context for each case, so the count of one exception cannot include an earlier
        // case's.
        Fixture f;
        EXPECT_FALSE(f.context->evaluate(c.source, "file:///t.js")) << c.source;
        ASSERT_EQ(f.exceptions.size(), 1u) << c.source;
        ASSERT_TRUE(f.exceptions[0].text.has_value()) << c.source;
        if (c.text) { EXPECT_EQ(f.exceptions[0].text, c.text) << c.source; }
        if (c.line) { EXPECT_EQ(f.exceptions[0].line, c.line) << c.source; }
    }
    Fixture f;
    // Calling a global that does not exist gives no value and also reports one exception to the
    // handler.
    EXPECT_EQ(f.context->callGlobal("nothing", {}), std::nullopt);
    EXPECT_EQ(f.exceptions.size(), 1u);
}

TEST(JavaScript, TheTimeLimitStopsAnEndlessLoop) {
    Fixture f;
    // Must be set before the loop is evaluated; without a working limit the next call would never
    // return.
    ASSERT_TRUE(f.context->setExecutionTimeLimit(0.2));
    EXPECT_FALSE(f.context->evaluate("for (;;) {}", "file:///loop.js"));
    ASSERT_EQ(f.exceptions.size(), 1u);
    ASSERT_TRUE(f.exceptions[0].text.has_value());
    std::string text = *f.exceptions[0].text;
    // Lowercased so that the engine's capitalisation does not matter. The cast to unsigned char is
    // needed because tolower is undefined for negative values other than EOF.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    EXPECT_NE(text.find("execution"), std::string::npos) << *f.exceptions[0].text;
}

TEST(JavaScript, ContextsShareNoGlobals) {
    Fixture a, b;
    ASSERT_TRUE(a.context->evaluate("var shared = 1; function get() { return typeof shared; }", "file:///a.js"));
    // typeof on an undeclared name yields "undefined" without throwing, so b can probe for a's
    // variable.
    ASSERT_TRUE(b.context->evaluate("function get() { return typeof shared; }", "file:///b.js"));
    EXPECT_EQ(a.context->callGlobal("get", {}), "number");
    EXPECT_EQ(b.context->callGlobal("get", {}), "undefined");
}

TEST(JavaScript, TheEngineOffersGraphemeSegmentation) {
    Fixture f;
    ASSERT_TRUE(f.context->evaluate("function n(s) { return String([...new Intl.Segmenter().segment(s)].length); }",
                                    "file:///seg.js"));
    // The text is e with a combining accent, then the two regional indicators of one flag: four
    // code points but two graphemes. The count is wrapped in String because callGlobal returns
    // nothing for a number.
    EXPECT_EQ(f.context->callGlobal("n", {std::string("e\xCC\x81\xF0\x9F\x87\xAB\xF0\x9F\x87\xB7")}), "2");
}

}  // namespace
