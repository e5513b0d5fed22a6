/*
 * Exercises the SQL formatter, minifier, validator and keyword-case labels, mostly by comparing
 * whole outputs. formatted() calls the formatter, fails the test on a reported error and returns
 * the text, which is compared with lines(), the expected lines joined by breaks. An outcome
 * carries output and error side by side, the error with message, line and column, so tests about
 * errors call SQLTool directly. Long inputs repeat short ones thousands of times, to show that
 * reading tokens in batches leaves no trace in the output.
 */
#include "TinkerdeskKit/Text/SQLFormatter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TinkerdeskKit/Text/SQLTokenizer.h"

namespace tinkerdesk {
namespace {

// An empty part between others yields a blank line, as between two statements. A leading empty
// part would vanish, because the break is added only once there is some text.
std::string lines(std::initializer_list<const char*> parts) {
    std::string out;
    for (const char* p : parts) {
        if (!out.empty()) out += '\n';
        out += p;
    }
    return out;
}

std::string formatted(std::string_view sql, std::int64_t indent = 2, SQLKeywordCase keywordCase = SQLKeywordCase::upper) {
    const LocatedOutcome outcome = SQLTool::format(sql, SQLFormatOptions{indent, keywordCase});
    // The message is built only when the check fails, so an absent error is not dereferenced.
    EXPECT_FALSE(outcome.error) << outcome.error->description() << " for " << testing::PrintToString(std::string(sql));
    return outcome.output;
}

// The expected text assumes the defaults of formatted(): two spaces and upper-case keywords.
struct FormatCase {
    std::string sql;
    std::string expected;
};

// Layout depends on context. AND starts a new line in WHERE and in a CASE condition, but stays put
// inside BETWEEN and inside the parentheses of CHECK. A parenthesis opens an indented block for a
// subquery or the columns of CREATE TABLE, and stays inline for calls, IN lists, index columns and
// VALUES rows.
TEST(SQLFormatter, LaysOutClausesListsAndConditions) {
    // Some rows pin small rules. A "--" comment ends its line, so the next token must go below it.
    // A block comment stays behind the code it shared a line with, but keeps a line of its own if
    // it had one. "my_func (x)" keeps its space and "my_func(x)" gains none. A semicolon puts a
    // blank line before the next statement and nothing after the last.
    const std::vector<FormatCase> cases = {
        {"select a, b from t where x = 1 and y between 1 and 2",
         lines({"SELECT", "  a,", "  b", "FROM", "  t", "WHERE", "  x = 1", "  AND y BETWEEN 1 AND 2"})},
        {"SELECT COUNT(*) FROM t", lines({"SELECT", "  COUNT(*)", "FROM", "  t"})},
        {"x IN (1,2)", "x IN (1, 2)"},
        {"my_func (x)", "my_func (x)"},
        {"my_func(x)", "my_func(x)"},
        {"SELECT * FROM (SELECT 1) s", lines({"SELECT", "  *", "FROM", "  (", "    SELECT", "      1", "  ) s"})},
        {"CREATE TABLE t (id INT, name TEXT)", lines({"CREATE TABLE t (", "  id INT,", "  name TEXT", ")"})},
        {"CREATE INDEX i ON t (a)", "CREATE INDEX i ON t (a)"},
        {"SELECT CASE WHEN a THEN 1 ELSE 2 END FROM t",
         lines({"SELECT", "  CASE", "    WHEN a THEN 1", "    ELSE 2", "  END", "FROM", "  t"})},
        {"SELECT CASE WHEN a AND b OR c THEN 1 END",
         lines({"SELECT", "  CASE", "    WHEN a", "      AND b", "      OR c THEN 1", "  END"})},
        {"SELECT 1 UNION ALL SELECT 2", lines({"SELECT", "  1", "UNION ALL", "SELECT", "  2"})},
        {"SELECT a -- x\nFROM t", lines({"SELECT", "  a -- x", "FROM", "  t"})},
        {"SELECT a /* x */ FROM t", lines({"SELECT", "  a /* x */", "FROM", "  t"})},
        {"SELECT a\n/* x */ b", lines({"SELECT", "  a", "  /* x */", "  b"})},
        {"SELECT 1; SELECT 2;", lines({"SELECT", "  1;", "", "SELECT", "  2;"})},
        {"a = -1", "a = - 1"},
        {"select distinct a from t left outer join u on t.id = u.id order by a desc limit 5",
         lines({"SELECT DISTINCT", "  a", "FROM", "  t", "  LEFT OUTER JOIN u ON t.id = u.id", "ORDER BY", "  a DESC",
                "LIMIT 5"})},
        {"insert into t (a, b) values (1, 'x'), (2, 'y')",
         lines({"INSERT INTO t (a, b)", "VALUES", "  (1, 'x'),", "  (2, 'y')"})},
        {"update t set a = 1, b = 2 where id = :id returning *",
         lines({"UPDATE t", "SET", "  a = 1,", "  b = 2", "WHERE", "  id = :id", "RETURNING", "  *"})},
        {"with x as (select 1) select * from x",
         lines({"WITH", "  x AS (", "    SELECT", "      1", "  )", "SELECT", "  *", "FROM", "  x"})},
        {"SELECT a::int, t.\"B\", f(x) FROM t", lines({"SELECT", "  a::INT,", "  t.\"B\",", "  f(x)", "FROM", "  t"})},
        {"CREATE TABLE t AS SELECT 1", lines({"CREATE TABLE t AS", "SELECT", "  1"})},
        {"CREATE TABLE t (a INT CHECK (a > 0 AND a < 9))", lines({"CREATE TABLE t (", "  a INT CHECK (a > 0 AND a < 9)", ")"})},
    };
    for (const auto& c : cases) EXPECT_EQ(formatted(c.sql), c.expected) << testing::PrintToString(c.sql);
}

TEST(SQLFormatter, CasesKeywordsAndFunctionNamesOnly) {
    EXPECT_EQ(formatted("SELECT COUNT(x)", 2, SQLKeywordCase::lower), lines({"select", "  count(x)"}));
    // Each word mixes cases, so a wrong change shows up under all three settings. Count follows
    // the setting like a keyword, while MyCol, Tbl and the quoted texts must come out untouched.
    const std::string sql = "Select MyCol, \"Quoted\", 'Text', Count(x) From Tbl";
    EXPECT_EQ(formatted(sql, 2, SQLKeywordCase::upper),
              lines({"SELECT", "  MyCol,", "  \"Quoted\",", "  'Text',", "  COUNT(x)", "FROM", "  Tbl"}));
    EXPECT_EQ(formatted(sql, 2, SQLKeywordCase::lower),
              lines({"select", "  MyCol,", "  \"Quoted\",", "  'Text',", "  count(x)", "from", "  Tbl"}));
    EXPECT_EQ(formatted(sql, 2, SQLKeywordCase::preserve),
              lines({"Select", "  MyCol,", "  \"Quoted\",", "  'Text',", "  Count(x)", "From", "  Tbl"}));
}

TEST(SQLFormatter, ClampsTheIndentUnitAndTheDepth) {
    // The unit is held between 1 and 8: zero and -4 both give one space, and 20 gives eight.
    EXPECT_EQ(formatted("SELECT a", 0), lines({"SELECT", " a"}));
    EXPECT_EQ(formatted("SELECT a", -4), lines({"SELECT", " a"}));
    EXPECT_EQ(formatted("SELECT a", 20), lines({"SELECT", "        a"}));

    // 100 nested subqueries: the indentation stops at 64 steps.
    std::string deep;
    // A nested subquery indents by two steps, one for the parenthesis and one for its SELECT, so
    // 100 levels would go far beyond 64. With a unit of one space, the width of the indentation is
    // the number of steps.
    for (int i = 0; i < 100; ++i) deep += "(SELECT ";
    deep += "1";
    for (int i = 0; i < 100; ++i) deep += ")";
    const std::string out = formatted(deep, 1);
    std::size_t widest = 0;
    std::size_t start = 0;
    while (start <= out.size()) {
        // The last line has no break after it, so find() returns npos and min() turns that into
        // the length. The next start then lies past the end and the loop stops.
        const std::size_t end = std::min(out.find('\n', start), out.size());
        widest = std::max(widest, out.find_first_not_of(' ', start) - start);
        start = end + 1;
    }
    EXPECT_EQ(widest, 64u);
}

TEST(SQLFormatter, ReportsParenthesisErrorsBesideTheOutput) {
    // A parenthesis error does not hold back the output: the text is laid out as far as it goes.
    // Column 9 is the ")" itself, counted from 1.
    const LocatedOutcome unmatched = SQLTool::format("SELECT 1)", {});
    EXPECT_EQ(unmatched.output, lines({"SELECT", "  1)"}));
    EXPECT_EQ(unmatched.error, (SourceError{"Unmatched \u201C)\u201D", 1, 9}));

    const LocatedOutcome missing = SQLTool::format("SELECT (1", {});
    EXPECT_EQ(missing.output, lines({"SELECT", "  (1"}));
    EXPECT_EQ(missing.error, (SourceError{"Missing \u201C)\u201D before the end of the query", 1, 1}));
    EXPECT_EQ(SQLTool::format("SELECT (1\n", {}).error,
              (SourceError{"Missing \u201C)\u201D before the end of the query", 2, 1}));
    EXPECT_EQ(SQLTool::format("SELECT (SELECT 1\r\n", {}).error,
              (SourceError{"Missing \u201C)\u201D before the end of the query", 2, 1}));

    // Only the first error is kept.
    EXPECT_EQ(SQLTool::format("SELECT 1) + (2", {}).error, (SourceError{"Unmatched \u201C)\u201D", 1, 9}));
}

TEST(SQLFormatter, LexicalErrorsAndBlankInputGiveNoOutput) {
    // Blank input is no error: the outcome equals a default one, with empty output.
    EXPECT_EQ(SQLTool::format("", {}), LocatedOutcome{});
    EXPECT_EQ(SQLTool::format(" \n\t", {}), LocatedOutcome{});
    const LocatedOutcome lexical = SQLTool::format("SELECT 'abc", {});
    // Unlike a parenthesis error, a lexical error discards the output. Its position is the opening
    // quote, column 8.
    EXPECT_EQ(lexical.output, "");
    EXPECT_EQ(lexical.error, (SourceError{"Unterminated string literal", 1, 8}));
}

// A long text is formatted as its statements are one by one, however its
// tokens fall into the batches the formatter reads them in, and a lexical
// error near the end still gives no output.
TEST(SQLFormatter, LongTextsFormatLikeTheirStatements) {
    // The statements differ in length, down to a lone "*", so that the ends of the batches fall at
    // different places within them.
    const std::vector<std::string> statements = {
        "select a, b from t left outer join u on t.id = u.id where x = 1 and y between 2 and 3 -- note\n"
        "group by a order by b",
        "update t set a = case when b then 1 else 2 end where c in (select d from e)",
        "create table t (id int, name text)",
        "*",
    };
    for (const std::string& statement : statements) {
        const std::string one = formatted(statement) + ";";
        std::string text, expected;
        for (int k = 0; k < 3000; ++k) {
            text += statement + ";";
            // A blank line separates statements, so the two breaks go before each one except the
            // first.
            expected += (k ? "\n\n" : "") + one;
        }
        EXPECT_EQ(formatted(text), expected) << statement;
        // The open quote comes after 3000 well-formed statements, so anything already laid out has
        // to be thrown away.
        const LocatedOutcome cut = SQLTool::format(text + " 'open", {});
        EXPECT_EQ(cut.output, "") << statement;
        EXPECT_TRUE(cut.error) << statement;
    }
}

TEST(SQLFormatter, KeepsTheLineBreakAfterAHashWord) {
    // MySQL reads "#" as the start of a comment: the code of the next line
    // must not move up behind it.
    EXPECT_EQ(formatted("SELECT a # note\n+ b FROM t"), lines({"SELECT", "  a # note", "  + b", "FROM", "  t"}));
    // With no line break behind it, the hash word is laid out like any other table name.
    EXPECT_EQ(formatted("SELECT * FROM #temp WHERE x = 1"), lines({"SELECT", "  *", "FROM", "  #temp", "WHERE", "  x = 1"}));
}

TEST(SQLFormatter, NeverJoinsTokensIntoOthers) {
    // The space before 5 has to stay, as ".5" would read as a number.
    EXPECT_EQ(formatted("SELECT a.b . 5"), lines({"SELECT", "  a.b. 5"}));
}

struct MinifyCase {
    std::string sql;
    std::string expected;
};

TEST(SQLMinifier, WritesOneLineWithOnlyTheNeededSpaces) {
    // Where a space survives, joining would change the meaning. "a--b" would start a comment, and
    // 'a''b' would be one literal with an escaped quote. A removed comment leaves a space only if
    // its neighbours need one: "a b", but "a- -b" has its space because of the two minus signs.
    const std::vector<MinifyCase> cases = {
        {"SELECT a , b -- c\nFROM t WHERE x = - 1", "SELECT a,b FROM t WHERE x= -1"},
        {"(SELECT 1) AS s", "(SELECT 1) AS s"},
        {"VALUES (1)", "VALUES (1)"},
        {"COUNT (x)", "COUNT(x)"},
        {"my_func (x)", "my_func (x)"},
        {"select 'a' 'b', \"x\" \"y\"", "select 'a' 'b',\"x\" \"y\""},
        {"a - /* c */ - b", "a- -b"},
        {"a /* c */ b", "a b"},
        {"SELECT\n  x::int\nFROM t;\n\nSELECT 2;", "SELECT x::int FROM t;SELECT 2;"},
        {"", ""},
        {"  ", ""},
    };
    for (const auto& c : cases) {
        const LocatedOutcome outcome = SQLTool::minify(c.sql);
        EXPECT_EQ(outcome.output, c.expected) << testing::PrintToString(c.sql);
        EXPECT_FALSE(outcome.error);
    }
    EXPECT_EQ(SQLTool::minify("SELECT /* x").error, (SourceError{"Unterminated /* comment", 1, 8}));
    // The minifier does not balance parentheses: the text that format() reports above passes here
    // without an error.
    EXPECT_EQ(SQLTool::minify("SELECT (1").error, std::nullopt);
}

// The tokens of a long text are read in batches: what is written across a
// batch's end, and a lexical error found many batches in, are as for a short
// text.
TEST(SQLMinifier, LongTextsAcrossTokenBatches) {
    std::string sql, expected;
    // Each round shrinks to "x= -1 # h". The break after the hash word must survive, so it is
    // written before each round except the first.
    for (int i = 0; i < 5'000; ++i) {
        sql += "x = - 1 # h\n/* c */ ";
        expected += i == 0 ? "x= -1 # h" : "\nx= -1 # h";
    }
    EXPECT_EQ(SQLTool::minify(sql).output, expected);

    const LocatedOutcome unterminated = SQLTool::minify(sql + "'open");
    EXPECT_EQ(unterminated.output, "");
    EXPECT_EQ(unterminated.error, (SourceError{"Unterminated string literal", 5'001, 9}));
}

TEST(SQLMinifier, KeepsLineBreaksThatEndHashComments) {
    // The comment after the hash word goes, but a break must remain, even when the only one lay
    // inside the removed block comment, as in the third row. In the last row no break follows
    // "#temp", so a space is enough.
    const std::vector<MinifyCase> cases = {
        {"SELECT a # note\nFROM t", "SELECT a # note\nFROM t"},
        {"SELECT a # note -- more\n  FROM t", "SELECT a # note\nFROM t"},
        {"SELECT a #x /* c\n */ FROM t", "SELECT a #x\nFROM t"},
        {"SELECT * FROM #temp WHERE x = 1", "SELECT*FROM #temp WHERE x=1"},
    };
    for (const auto& c : cases) EXPECT_EQ(SQLTool::minify(c.sql).output, c.expected) << testing::PrintToString(c.sql);
}

TEST(SQLMinifier, KeepsOptimizerHints) {
    EXPECT_EQ(SQLTool::minify("SELECT /*+ INDEX(t i) */ a FROM t /* plain */").output,
              "SELECT /*+ INDEX(t i) */ a FROM t");
    EXPECT_EQ(SQLTool::minify("/*!40101 SET x = 1 */;").output, "/*!40101 SET x = 1 */;");
}

TEST(SQLMinifier, NeverJoinsTokensIntoOthers) {
    // In the rows without a note, the space keeps a dot from becoming part of a number: "1.x"
    // would begin with the number "1.", and "a.5" would hold ".5".
    const std::vector<MinifyCase> cases = {
        {"a : b", "a: b"},          // not the parameter ":b"
        {"a @ b", "a@ b"},          // not "@b"
        {"$ 1", "$ 1"},             // not "$1"
        {"SELECT $ x", "SELECT $ x"},  // a word takes in "$"
        {"a < @x", "a< @x"},        // not "<@" then "x"
        {"a : :p", "a: :p"},        // not "::"
        {"1 .x", "1 .x"},
        {"a. 5", "a. 5"},
        {"$a $", "$a $"},           // not the dollar quote "$a$"
        {"a\n\xCC\x81", "a\n\xCC\x81"},  // a lone combining mark would join "a", and a space
    };
    for (const auto& c : cases) {
        const std::string out = SQLTool::minify(c.sql).output;
        EXPECT_EQ(out, c.expected) << testing::PrintToString(c.sql);
        // Minifying never changes the token sequence.
        const auto before = SQLTool::tokenize(c.sql);
        // Reading the output back checks it independently of the expected text. "a : b" gives
        // three tokens, but "a :b" would give two.
        const auto after = SQLTool::tokenize(out);
        ASSERT_TRUE(before && after);
        // The counts must agree before the loop, which uses one index for both lists.
        ASSERT_EQ(before->size(), after->size()) << out;
        for (std::size_t i = 0; i < before->size(); ++i) EXPECT_EQ((*before)[i].text, (*after)[i].text) << out;
    }
}

TEST(SQLValidator, ReportsTheFormattersFirstError) {
    EXPECT_EQ(SQLTool::validate(""), std::nullopt);
    EXPECT_EQ(SQLTool::validate(" \n "), std::nullopt);
    EXPECT_EQ(SQLTool::validate("SELECT (a) FROM t"), std::nullopt);
    EXPECT_EQ(SQLTool::validate("'abc"), (SourceError{"Unterminated string literal", 1, 1}));
    EXPECT_EQ(SQLTool::validate("SELECT\n  1)"), (SourceError{"Unmatched \u201C)\u201D", 2, 4}));
}

TEST(SQLKeywordCase, RawValuesAreTheLabels) {
    const std::vector<std::pair<SQLKeywordCase, std::string>> expected = {
        {SQLKeywordCase::upper, "UPPER"}, {SQLKeywordCase::lower, "lower"}, {SQLKeywordCase::preserve, "Preserve"}};
    // The loop below indexes both lists, so their sizes are settled first. It also fixes the order
    // of the cases, and takes each label from case to text and back.
    ASSERT_EQ(allSQLKeywordCases.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(allSQLKeywordCases[i], expected[i].first);
        EXPECT_EQ(rawValue(expected[i].first), expected[i].second);
        EXPECT_EQ(sqlKeywordCase(expected[i].second), expected[i].first);
    }
    // Labels are matched with their exact case: "UPPER" is one, "upper" is not.
    EXPECT_EQ(sqlKeywordCase("upper"), std::nullopt);
}

}  // namespace
}  // namespace tinkerdesk
