// The Scripts screen's words and decisions, without widgets.

#include <gtest/gtest.h>

#include <set>

#include "Tinkerdesk/Scripts/ScriptsText.h"
#include "TinkerdeskKit/Scripts/ScriptLibrary.h"

namespace tinkerdesk {
namespace {

namespace Text = ScriptsText;

// Feeds plain values to the functions that decide the screen's titles, status line, buttons, run
// key and new script files, and compares the results with exact texts. No model or widget is
// involved and the tests share no state, so each can run alone. The run key is checked in two
// steps: whether a change of the inputs gives a different key, and whether a given key may start a
// run at all. The last tests cover the creation of a script, from a free file name to a template
// that the library can parse.
TEST(ScriptsText, TheOutputTitleNamesTheScriptAndTheSelections) {
    const UserScript script{"up.js", "Upper Case"};
    struct Case {
        const UserScript* selected;
        // Signed, and anything below one leaves the count off, so -1 reads like 0. One takes the
        // singular, three the plural.
        std::int64_t selections;
        const char* title;
    } cases[] = {
        {nullptr, 0, "Output"},
        {nullptr, 1, "Output \u00B7 1 selection"},
        {&script, 0, "Upper Case"},
        {&script, 1, "Upper Case \u00B7 1 selection"},
        {&script, 3, "Upper Case \u00B7 3 selections"},
        {&script, -1, "Upper Case"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Text::outputTitle(c.selected, c.selections), QString::fromUtf8(c.title)) << c.title;
}

// Three conditions have to hold together: the output is not empty, it differs from the input and
// there is no error. An empty input does not matter, so "" with the output "A" can be applied.
TEST(ScriptsText, ApplyOutputNeedsANewOutputWithoutAnError) {
    struct Case {
        const char* input;
        const char* output;
        std::optional<QString> error;
        bool enabled;
    } cases[] = {
        {"a", "A", std::nullopt, true},
        {"a", "", std::nullopt, false},          // nothing to apply
        {"a", "a", std::nullopt, false},         // the input already
        {"a", "A", QStringLiteral("x"), false},  // an error shows
        {"", "A", std::nullopt, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Text::applyOutputEnabled(QString::fromUtf8(c.input), QString::fromUtf8(c.output), c.error), c.enabled)
            << c.input << " → " << c.output;
}

TEST(ScriptsText, TheStatusLineShowsTheMessagesOrTheHint) {
    const StatusLineValues none = Text::statusValues({});
    EXPECT_EQ(none.ok, std::nullopt);
    // The hint is written out in full here, which pins its wording; the next check only compares
    // it with the constant.
    EXPECT_EQ(none.trailing, QString::fromUtf8("select text to run on just that \u00B7 Ctrl+K runs scripts in any editor"));
    EXPECT_EQ(Text::statusAccessibleLabel({}), QStringLiteral("Script message: ") + Text::hint);

    const StatusLineValues two = Text::statusValues({QStringLiteral("3 lines"), QStringLiteral("done")});
    EXPECT_EQ(two.ok, QString::fromUtf8("3 lines \u00B7 done"));
    // Messages push the hint out, so the line carries either one or the other.
    EXPECT_EQ(two.trailing, std::nullopt);
    EXPECT_EQ(two.error, std::nullopt);
    EXPECT_EQ(Text::statusAccessibleLabel({QStringLiteral("3 lines"), QStringLiteral("done")}),
              QString::fromUtf8("Script message: 3 lines \u00B7 done"));
}

TEST(ScriptsText, RowsAndHeader) {
    // The colon appears only when there is a description to follow it; the script without one
    // shows its bare name.
    EXPECT_EQ(Text::rowHelp(UserScript{"a.js", "Alpha", "Does a"}), QStringLiteral("Alpha: Does a"));
    EXPECT_EQ(Text::rowHelp(UserScript{"a.js", "Alpha"}), QStringLiteral("Alpha"));
    // Zero is written out and does not become an empty text.
    EXPECT_EQ(Text::listDetail(0), QStringLiteral("0"));
    EXPECT_EQ(Text::listDetail(200), QStringLiteral("200"));
}

// With "Live" off the input and the selections leave the key alone, so
// typing or selecting starts nothing; the script, the toggle and Run count
// in both states. A key runs once "Live" is on or Run was pressed.
TEST(ScriptsText, TheRunKeyFollowsOnlyWhatCountsInItsState) {
    const UserScript a{"a.js", "A"}, b{"b.js", "B"};
    const std::vector<ScriptTextRange> selected{{0, 3}};
    // The token stands for presses of Run: 0 means never pressed, and each press makes it larger.
    const auto key = [](const QString& input, const UserScript* script, int token, bool live,
                        const std::vector<ScriptTextRange>& selections) {
        return Text::runKey(input, script, token, live, selections);
    };
    const QString x = QStringLiteral("x"), y = QStringLiteral("y");
    struct Case {
        const char* what;
        Text::RunKey before;
        Text::RunKey after;
        // Tells whether the two keys must differ. The keys are only compared here; no script runs.
        bool changes;
    } cases[] = {
        {"live: typing", key(x, &a, 0, true, {}), key(y, &a, 0, true, {}), true},
        {"live: selecting", key(x, &a, 0, true, {}), key(x, &a, 0, true, selected), true},
        {"live: another script", key(x, &a, 0, true, {}), key(x, &b, 0, true, {}), true},
        {"off: typing", key(x, &a, 0, false, {}), key(y, &a, 0, false, {}), false},
        {"off: selecting", key(x, &a, 0, false, {}), key(x, &a, 0, false, selected), false},
        {"off: another script", key(x, &a, 1, false, {}), key(x, &b, 1, false, {}), true},
        {"off: Run", key(x, &a, 0, false, {}), key(x, &a, 1, false, {}), true},
        {"toggling", key(x, &a, 0, false, {}), key(x, &a, 0, true, {}), true},
        {"the same", key(x, &a, 2, true, selected), key(x, &a, 2, true, selected), false},
    };
    for (const Case& c : cases) EXPECT_EQ(c.before != c.after, c.changes) << c.what;

    // A separate question from whether the key changed. Without a script nothing runs, even with
    // "Live" on and three presses of Run.
    struct Runs {
        const char* what;
        Text::RunKey key;
        bool runs;
    } runs[] = {
        {"live", key(x, &a, 0, true, {}), true},
        {"off, Run never pressed", key(x, &a, 0, false, {}), false},
        {"off, Run pressed", key(x, &a, 1, false, {}), true},
        {"no script", key(x, nullptr, 3, true, {}), false},
    };
    // Both rules meet once Run was pressed with "Live" off: going from script A to B at token 1
    // changes the key, and a key with token 1 may run. Typing in that state leaves the key as it
    // was.
    for (const Runs& r : runs) EXPECT_EQ(Text::keyRuns(r.key), r.runs) << r.what;
}

// The first name carries no number and the next one starts at 2. Gaps are filled: with "My
// Script.js" and "My Script 3.js" taken, the result is "My Script 2.js".
TEST(ScriptsText, NewScriptsTakeTheFirstFreeNumber) {
    struct Case {
        std::set<std::string> existing;
        const char* name;
    } cases[] = {
        {{}, "My Script.js"},
        {{"My Script.js"}, "My Script 2.js"},
        {{"My Script.js", "My Script 2.js"}, "My Script 3.js"},
        {{"My Script 2.js"}, "My Script.js"},
        {{"My Script.js", "My Script 3.js"}, "My Script 2.js"},
    };
    // The function asks through this callback whether a name is taken, so the test needs no folder
    // on disk.
    for (const Case& c : cases)
        EXPECT_EQ(Text::newScriptFileName([&](const std::string& name) { return c.existing.count(name) > 0; }), c.name);
}

// The template byte for byte, and what the library and the engine make of
// it: its header names the script, and its body trims every line.
TEST(ScriptsText, TheTemplateIsTheTenLinesWithTheName) {
    const std::string expected =
        "/**\n"
        "  { \"api\": 1, \"name\": \"My Script 2\", \"description\": \"Describe what it does\", \"tags\": \"custom\" }\n"
        "**/\n"
        "// Boop-compatible. main(state) runs once per selection, or on the whole text when nothing is selected.\n"
        "// state.text, state.fullText, state.selection, state.insert(), state.postInfo(), state.postError().\n"
        "// Modules: require('@tinkerdesk/base64' | 'case' | 'csv' | 'format' | 'hashes' | 'html' | 'yaml'),\n"
        "// Boop's @boop/* names, or a .js file in this folder (require('lib/util')).\n"
        "function main(state) {\n"
        "  state.text = state.text.split(\"\\n\").map(line => line.trim()).join(\"\\n\");\n"
        "}";
    // The template takes the bare name, while the parser below is given the file name with its
    // ending.
    const std::string text = Text::scriptTemplate("My Script 2");
    EXPECT_EQ(text, expected);
    // Nine line feeds separate ten lines. The "\\n" sequences inside the script are a backslash
    // and an "n" for JavaScript to read, so they do not count.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 9) << "ten lines, no line feed after the last";
    const UserScript parsed = ScriptLibrary::parse(text, "My Script 2.js");
    EXPECT_EQ(parsed.name, "My Script 2");
    EXPECT_EQ(parsed.description, "Describe what it does");
    // The header holds the tags as one text, and the parser turns it into a list, here with a
    // single entry.
    EXPECT_EQ(parsed.tags, std::vector<std::string>{"custom"});
    // Quotes and backslashes in a name go in unchanged.
    EXPECT_NE(Text::scriptTemplate("a\"b").find("\"name\": \"a\"b\""), std::string::npos);
}

}  // namespace
}  // namespace tinkerdesk
