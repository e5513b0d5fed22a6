// The edit planner over UTF-16 offsets with a scripted pass (no JavaScript),
// the pass record reader, and the prelude's state object through the engine.

#include <gtest/gtest.h>

#include "TinkerdeskKit/Scripts/ScriptEditPlanner.h"
#include "TinkerdeskKit/Scripts/ScriptEngine.h"
#include "TinkerdeskKit/Scripts/ScriptRuntime.h"

using namespace tinkerdesk;

// Designated initialisers name only the fields a case cares about.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace {

using Ranges = std::vector<ScriptTextRange>;

// Ranges come out sorted by location and cut to the text. {-3, 5} covers -3 up to 2, so only {0,
// 2} is left of it, and {8, 10} in a text of 10 units becomes {8, 2}. Of two ranges that overlap,
// the one that begins first stays whole and the other is dropped, not merged.
TEST(ScriptEditPlanner, NormalizedSortsClipsAndDropsOverlaps) {
    struct Case {
        Ranges in;
        std::int64_t length;
        Ranges expected;
    } cases[] = {
        {{{0, 3}, {10, 2}}, 10, {{0, 3}}},        // the second begins at the end
        {{{5, 5}, {2, 5}}, 20, {{2, 5}}},         // (5, 5) begins before 7
        {{{-3, 5}, {8, 10}}, 10, {{0, 2}, {8, 2}}},
        {{{4, 0}, {6, -2}}, 10, {}},              // empty and negative lengths
        {{{3, 2}, {3, 4}}, 10, {{3, 2}}},         // equal locations keep their order
        {{{2, INT64_MAX}}, 10, {{2, 8}}},         // no overflow
    };
    for (const Case& c : cases) EXPECT_EQ(ScriptEditPlanner::normalized(c.in, c.length), c.expected);
}

// A pass that records its requests and answers with the next scripted record.
struct Scripted {
    // One record for each expected pass, in order. A planner that asks for more passes than were
    // scripted makes at() throw, which fails the test.
    std::vector<ScriptPass> answers;
    std::vector<ScriptPassRequest> seen;
    // The returned function holds a pointer to this object, so the Scripted must outlive the run;
    // the requests can then be read from seen.
    ScriptPassFunction function() {
        return [this](const ScriptPassRequest& r) -> Expected<ScriptPass, ScriptError> {
            seen.push_back(r);
            ScriptPass p = answers.at(seen.size() - 1);
            // A record that leaves full empty stands for a script that didn't touch the text, so
            // it echoes the request's text. A case that means to empty the document has to set
            // fullWritten as well.
            if (p.full.empty() && !p.fullWritten) p.full = r.fullText;
            return p;
        };
    }
};

TEST(ScriptEditPlanner, WholeTextCaretCases) {
    // Caret 5, insert("ab"): the pass reports its new caret.
    Scripted insert{{ScriptPass{.full = "01234ab56789", .caret = 7}}};
    auto r = ScriptEditPlanner::run({"0123456789", {{5, 0}}}, insert.function());
    ASSERT_TRUE(r);
    // A range of length zero is a caret, not a selection: the single pass gets no selection, only
    // caret 5, and selectionCount stays 0.
    EXPECT_EQ(insert.seen[0], (ScriptPassRequest{"0123456789", std::nullopt, 5}));
    EXPECT_EQ(r->text, "01234ab56789");
    EXPECT_EQ(r->selections, (Ranges{{7, 0}}));
    EXPECT_EQ(r->selectionCount, 0);

    struct Case {
        ScriptDocument document;
        std::optional<std::string> returned;
        std::string text;
        // These passes report no caret. One given at 5 stays at 5 in a longer text and drops to 3
        // in "abc"; with no ranges it stands at the end of the text. In the last row e plus a
        // combining accent (two units) becomes one precomposed unit: the caret ends at 1 and the
        // new spelling is kept, yet changed is false.
        std::int64_t caret;
        bool changed;
    } cases[] = {
        {{"0123456789", {{5, 0}}}, "a much longer text", "a much longer text", 5, true},
        {{"0123456789", {{5, 0}}}, "abc", "abc", 3, true},  // the caret lowered to the new length
        {{"0123456789", {}}, std::nullopt, "0123456789", 10, false},
        {{"0123456789", {}}, "xy", "xy", 2, true},
        {{"e\xCC\x81", {}}, "\xC3\xA9", "\xC3\xA9", 1, false},  // canonically equal
    };
    for (const Case& c : cases) {
        Scripted s{{ScriptPass{.returned = c.returned, .infos = {"i"}}}};
        auto o = ScriptEditPlanner::run(c.document, s.function());
        ASSERT_TRUE(o);
        EXPECT_EQ(o->text, c.text);
        EXPECT_EQ(o->selections, (Ranges{{c.caret, 0}}));
        EXPECT_EQ(o->changed, c.changed);
        EXPECT_EQ(o->infos, (std::vector<std::string>{"i"}));
    }
}

TEST(ScriptEditPlanner, SelectionPassesShiftLaterRanges) {
    // "ab😀cd" with the emoji (two units) selected, then "cd".
    Scripted s{{ScriptPass{.returned = "X"}, ScriptPass{.selection = "CDE"}}};
    // The ranges are given in reverse, but the emoji at 2 is run first. "X" is one unit shorter
    // than the emoji, so "cd" moves from 4 to 3 before its own pass. The literal is split because
    // c and d are hex digits and would otherwise be read as part of the \x80 escape.
    auto r = ScriptEditPlanner::run({"ab\xF0\x9F\x98\x80" "cd", {{4, 2}, {2, 2}}}, s.function());
    ASSERT_TRUE(r);
    EXPECT_EQ(s.seen[0].selection, "\xF0\x9F\x98\x80");
    EXPECT_EQ(s.seen[1].selection, "cd");
    EXPECT_EQ(s.seen[1].fullText, "abXcd");
    EXPECT_EQ(r->text, "abXCDE");
    EXPECT_EQ(r->selections, (Ranges{{2, 1}, {3, 3}}));
    EXPECT_EQ(r->selectionCount, 2);
}

// The range ends between the two units of the emoji. Half a pair has no UTF-8 form, so the script
// sees U+FFFD; writing that reading back would destroy the character.
TEST(ScriptEditPlanner, HalfASurrogatePairReadsAsAReplacementAndStaysIntact) {
    Scripted s{{ScriptPass{}}};
    auto r = ScriptEditPlanner::run({"a\xF0\x9F\x98\x80", {{0, 2}}}, s.function());
    ASSERT_TRUE(r);
    EXPECT_EQ(s.seen[0].selection, "a\xEF\xBF\xBD");
    EXPECT_EQ(r->text, "a\xF0\x9F\x98\x80");  // nothing written: nothing changes
    EXPECT_FALSE(r->changed);
}

TEST(ScriptEditPlanner, ReadingOrWritingTheFullTextEndsTheSelectionPasses) {
    Scripted read{{ScriptPass{.fullRead = true, .returned = "[0123]"}}};
    auto r = ScriptEditPlanner::run({"0123 5678 abcd", {{0, 4}, {5, 4}, {10, 4}}}, read.function());
    ASSERT_TRUE(r);
    EXPECT_EQ(read.seen.size(), 1u);
    EXPECT_EQ(r->text, "[0123] 5678 abcd");
    // The first replacement grows from 4 to 6 units, so the ranges that got no pass still move by
    // 2: 5 to 7 and 10 to 12. selectionCount counts only the pass that ran.
    EXPECT_EQ(r->selections, (Ranges{{0, 6}, {7, 4}, {12, 4}}));
    EXPECT_EQ(r->selectionCount, 1);

    Scripted write{{ScriptPass{.returned = "Z"}, ScriptPass{.full = "new", .fullWritten = true}}};
    r = ScriptEditPlanner::run({"0123 5678 abcd", {{0, 4}, {5, 4}, {10, 4}}}, write.function());
    ASSERT_TRUE(r);
    EXPECT_EQ(write.seen.size(), 2u);
    EXPECT_EQ(r->text, "new");
    EXPECT_EQ(r->selections, (Ranges{{2, 0}}));  // the second selection's start (2 after "Z")
    EXPECT_EQ(r->selectionCount, 2);
}

TEST(ScriptEditPlanner, ReportedErrorsAndFailuresEndTheRun) {
    // An error in the second pass fails the whole run, so the first pass's "x" is not returned
    // either. Several errors are joined by line breaks.
    Scripted errors{{ScriptPass{.returned = "x"}, ScriptPass{.errors = {"a", "b"}}}};
    auto r = ScriptEditPlanner::run({"ab cd", {{0, 2}, {3, 2}}}, errors.function());
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error().message, "a\nb");
    auto failing = [](const ScriptPassRequest&) -> Expected<ScriptPass, ScriptError> {
        return Unexpected(ScriptError{"boom"});
    };
    // A failure of the pass function itself comes through with its message unchanged.
    EXPECT_EQ(ScriptEditPlanner::run({"ab", {}}, failing).error().message, "boom");
}

TEST(ScriptRuntime, DecodePassReadsTheRecordAndRefusesOtherShapes) {
    auto p = ScriptRuntime::decodePass(
        R"({"full":"f","selection":null,"fullRead":true,"fullWritten":false,"selectionWritten":false,)"
        R"("returned":"r","caret":3,"errors":[],"infos":["i"]})");
    ASSERT_TRUE(p);
    // The initialiser is positional and follows the field order of ScriptPass; a JSON null reads
    // as an absent value.
    EXPECT_EQ(*p, (ScriptPass{"f", std::nullopt, true, false, false, "r", 3, {}, {"i"}}));
    const char* bad[] = {
        "", "[]", "null", R"({"full":"f"})",
        R"({"full":1,"fullRead":true,"fullWritten":false,"selectionWritten":false,"errors":[],"infos":[]})",
        R"({"full":"f","fullRead":true,"fullWritten":false,"selectionWritten":false,"caret":1.5,"errors":[],"infos":[]})",
        R"({"full":"f","fullRead":true,"fullWritten":false,"selectionWritten":false,"errors":[1],"infos":[]})",
    };
    // No JSON at all, a wrong top-level shape, missing fields, a number as text, a fractional
    // caret and an error that isn't a string all give the same message.
    for (const char* text : bad)
        EXPECT_EQ(ScriptRuntime::decodePass(text).error().message,
                  "The script produced a result that couldn't be read") << text;
}

// The state object of the prelude, through the engine.
TEST(ScriptRuntime, TheStateObjectThroughTheEngine) {
    auto run = [](const char* source, ScriptDocument document) {
        UserScript s{.id = "t.js", .name = "t", .source = source};
        return ScriptEngine::run(s, document, std::nullopt);
    };
    // Two inserts in a row move the caret from 1 to 3, the second landing after the first. A
    // returned object becomes JSON indented by two spaces, 22 units here, with the caret at its
    // end. Writing s.selection without a selection changes nothing. Touching s.fullText stops
    // after the first of two selections: "5ab" is one unit longer than "ab", so the second moves
    // from 3 to 4.
    struct Case {
        const char* source;
        ScriptDocument document;
        std::string text;
        Ranges selections;
    } cases[] = {
        {"function main(s) { s.insert('ab'); }", {"0123456789", {{5, 0}}}, "01234ab56789", {{7, 0}}},
        {"function main(s) { s.insert('a'); s.insert('b'); }", {"xy", {{1, 0}}}, "xaby", {{3, 0}}},
        {"function main(s) { return true; }", {"abc", {}}, "abc", {{3, 0}}},
        {"function main(s) { return s; }", {"abc", {}}, "abc", {{3, 0}}},
        {"function main(s) { return {b: [1]}; }", {"abc", {}}, "{\n  \"b\": [\n    1\n  ]\n}", {{22, 0}}},
        {"function main(s) { s.selection = 'no'; }", {"abc", {}}, "abc", {{3, 0}}},
        {"function main(s) { s.text = s.length + ':' + s.isSelection; }", {"abc", {}}, "3:false", {{7, 0}}},
        {"function main(s) { s.text = s.toUpperCase(); }", {"ab cd", {{3, 2}}}, "ab CD", {{3, 2}}},
        {"function main(s) { s.fullText = '<' + s.selection + '>'; }", {"ab cd", {{0, 2}, {3, 2}}}, "<ab>", {{0, 0}}},
        {"function main(s) { return s.fullText.length + s; }", {"ab cd", {{0, 2}, {3, 2}}}, "5ab cd", {{0, 3}, {4, 2}}},
        {"function main(s) { return s.isSelection ? new String('S') : 'W'; }", {"ab", {{0, 1}}}, "Sb", {{0, 1}}},
    };
    for (const Case& c : cases) {
        auto o = run(c.source, c.document);
        // The assertion has to come before the checks below, which read the result through o and
        // need a run that succeeded.
        ASSERT_TRUE(o) << c.source << ": " << o.error().message;
        EXPECT_EQ(o->text, c.text) << c.source;
        EXPECT_EQ(o->selections, c.selections) << c.source;
    }
}

}  // namespace
