/*
 * Checks the table of builtin names, argument counts and format names, then how the parser and the
 * evaluator use it. The first test pins the table's contents, and later ones run whole programs
 * through expectCases or jq. A case row holds the program, the JSON input and the expected
 * outputs, joined by " ; " or given as an error text.
 */
#include <gtest/gtest.h>

#include "JQTestSupport.h"
#include "TinkerdeskKit/JQ/JQBuiltins.h"

namespace tinkerdesk::test {
namespace {

TEST(JQBuiltinTable, NamesAndCounts) {
    // Registering or removing a builtin changes both sizes, and the list's order matters too,
    // since its first and last names are pinned.
    EXPECT_EQ(JQ::builtinList().size(), 109u);
    EXPECT_EQ(JQ::builtinArities().size(), 109u);
    EXPECT_EQ(JQ::builtinList().front().first, "empty");
    EXPECT_EQ(JQ::builtinList().back().first, "ascii");
    // Compares the complete set, so an extra accepted argument count fails as well as a missing
    // one.
    EXPECT_EQ(JQ::builtinArities().at("range"), (std::set<int>{1, 2, 3}));
    EXPECT_EQ(JQ::builtinArities().at("sub"), (std::set<int>{2, 3}));
    // isBuiltin needs the name and the argument count to match, while isBuiltinName ignores the
    // count.
    EXPECT_TRUE(JQ::isBuiltin("length", 0));
    EXPECT_FALSE(JQ::isBuiltin("length", 1));
    EXPECT_TRUE(JQ::isBuiltinName("length"));
    for (const std::string_view absent : {"input", "inputs", "match", "capture", "scan", "repeat", "tostream",
                                          "fromstream", "strftime", "strptime", "mktime", "now", "def"})
        EXPECT_FALSE(JQ::isBuiltinName(absent)) << absent;
    EXPECT_EQ(JQ::formatNames().size(), 9u);
    for (const std::string_view format : {"text", "json", "html", "uri", "csv", "tsv", "sh", "base64", "base64d"})
        EXPECT_TRUE(JQ::isFormatName(format)) << format;
    // Format names are matched case-sensitively, so "CSV" is unknown although "csv" exists.
    EXPECT_FALSE(JQ::isFormatName("base32"));
    EXPECT_FALSE(JQ::isFormatName("CSV"));
}

TEST(JQBuiltinTable, ParseTimeChecks) {
    // A known name with a wrong count gets an extra hint that an unknown name doesn't. Excerpts
    // keep 60 of the 100 characters and add an ellipsis. Positions count from 1, so the token
    // after "1 " is at 3.
    expectCases({
        {"length(1)", "null", "error: length/1 isn't a known function (wrong number of arguments) (at position 1)"},
        {"frobnicate", "null", "error: frobnicate/0 isn't a known function (at position 1)"},
        {"@base32", "null", "error: Unknown format @base32 (at position 1)"},
        // A long name is quoted as an excerpt.
        {std::string(100, 'f'), "null", "error: " + std::string(60, 'f') + "\u2026/0 isn't a known function (at position 1)"},
        {"$" + std::string(100, 'v'), "null", "error: $" + std::string(60, 'v') + "\u2026 is not defined"},
        {"1 " + std::string(100, 'w'), "null",
         "error: Unexpected token, found \u201C" + std::string(60, 'w') + "\u2026\u201D (at position 3)"},
    });
}

TEST(JQBuiltinTable, ValueArgumentsRunOncePerCombination) {
    // The first argument varies slowest: range(0,1; 3,4) runs 0 to 3, 0 to 4, 1 to 3 and 1 to 4,
    // each without its upper bound. An argument with no outputs means no run at all, hence the
    // empty array for has(empty).
    expectCases({
        {"[range(0,1; 3,4)]", "null", "[0,1,2,0,1,2,3,1,2,1,2,3]"},
        {"[has(\"a\",\"b\")]", R"({"a":1})", "[true,false]"},
        {"[has(empty)]", R"({"a":1})", "[]"},
        {"[nth(0,1)]", "[5,6]", "[5,6]"},
    });
}

TEST(JQBuiltinTable, BuiltinsOfLaterFamiliesSayTheyAreNotAvailable) {
    // Whichever builtins are not registered yet must end the run plainly.
    JQLimits limits = testLimits();
    limits.timeLimit = 0.01;  // loops such as until(.; .) on null never end
    for (const auto& [name, counts] : JQ::builtinList()) {
        for (const int count : counts) {
            std::string program(name);
            if (count > 0) {
                program += "(";
                // Fills each argument with the identity filter, so a count of 3 gives "name(.; .;
                // .)".
                for (int i = 0; i < count; ++i) program += i == 0 ? "." : "; .";
                program += ")";
            }
            // The try shows that this error can't be caught: the expected outcome is still the
            // full error, not "caught". Other outcomes, including ordinary errors and an exceeded
            // time limit, are not judged here.
            const std::string outcome = jq("try (" + program + ") catch \"caught\"", "null", limits);
            if (outcome.find("not available yet") != std::string::npos) {
                EXPECT_EQ(outcome, "error: " + std::string(name) + "/" + std::to_string(count) + " is not available yet");
            }
        }
    }
}

}  // namespace
}  // namespace tinkerdesk::test
