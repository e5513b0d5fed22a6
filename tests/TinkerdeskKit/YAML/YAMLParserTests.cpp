/*
 * Feeds small YAML texts to YAMLTool::parse and compares the result, as compact JSON or as an
 * error with its line, with an exact string. Most tests are tables run by check, which calls read
 * on each row. The others build their input in loops, for line endings, nesting depth and alias
 * expansion, or call numberText directly. Because results are compared as serialized text, key
 * order and the spelling of numbers are part of what is tested, not just the values.
 */
#include <gtest/gtest.h>

#include <string>

#include "TinkerdeskKit/JSON/JSONWriter.h"
#include "TinkerdeskKit/YAML/YAMLTool.h"

using namespace tinkerdesk;

namespace {

// The document as compact JSON, or "error: Line N: message".
std::string read(const std::string& yaml) {
    // The result holds either a value or an error, so the error branch must return before the
    // value is dereferenced.
    const auto value = YAMLTool::parse(yaml);
    if (!value) return "error: " + value.error().description();
    return JSONTool::serialize(*value, false);
}

// One table row. The name has no effect on the outcome and is there to identify a failing row,
// since many inputs look alike.
struct Case {
    const char* name;
    std::string yaml;
    std::string expected;
};

// Uses a non-fatal expectation, so one failing row does not hide the rows after it. The input is
// printed on a line of its own because it often spans several rows.
void check(const std::vector<Case>& cases) {
    for (const Case& c : cases) EXPECT_EQ(read(c.yaml), c.expected) << c.name << "\n" << c.yaml;
}

std::string repeat(const std::string& piece, int count) {
    std::string out;
    for (int i = 0; i < count; ++i) out += piece;
    return out;
}

}  // namespace

TEST(YAMLParser, DocumentsMarkersAndDirectives) {
    // A leading % is a directive before the document starts but plain text inside a block scalar.
    // After '...' blank rows are fine, while content and a further '---' are refused with
    // different messages. A scalar that is the whole document may continue at a smaller
    // indentation than it began with, so "  x" and "y" join as "x y".
    check({
        {"empty", "", "null"},
        {"blank rows", "\n  \n\t\n", "null"},
        {"comments only", "# one\n  # two\n", "null"},
        {"start marker alone", "---", "null"},
        {"start marker with comment", "--- # comment", "null"},
        {"directive", "%YAML 1.2\n---\na: 1", "{\"a\":1}"},
        {"percent after content is content", "a: |\n  x\n  %y\n", "{\"a\":\"x\\n%y\\n\"}"},
        {"value on the start row", "--- hello", "\"hello\""},
        {"second document", "a: 1\n---\nb: 2",
         "error: Line 2: Multiple YAML documents ('---') aren't supported — convert one document at a time"},
        {"end marker then blank", "a: 1\n...\n", "{\"a\":1}"},
        {"content after end", "a: 1\n...\nb: 2", "error: Line 3: Content after the document end marker '...'"},
        {"document after end", "a: 1\n...\n---",
         "error: Line 3: Multiple YAML documents aren't supported — convert one document at a time"},
        {"byte-order mark", "\xEF\xBB\xBFkey: v", "{\"key\":\"v\"}"},
        {"indented document", "  a: 1\n  b: 2", "{\"a\":1,\"b\":2}"},
        {"content after node", "a: 1\n b: 2", "error: Line 2: Unexpected indentation in mapping"},
        {"document scalar continues", "  x\ny", "\"x y\""},
        {"content after sequence", "- a\nb: 1", "error: Line 2: Unexpected content — check the indentation"},
    });
}

TEST(YAMLParser, LineEndingsGiveTheSameResultAndLines) {
    for (const char* eol : {"\n", "\r\n", "\r"}) {
        // Copied to a std::string because two character pointers cannot be joined with +.
        const std::string e = eol;
        EXPECT_EQ(read("a: 1" + e + "b:" + e + "  - x" + e), "{\"a\":1,\"b\":[\"x\"]}") << "eol " << int(e[0]);
        EXPECT_EQ(read("a: 1" + e + "a: 2"), "error: Line 2: Duplicate key 'a'");
    }
}

TEST(YAMLParser, BlockStructure) {
    // Block keys keep their text, so 1, true and ~ become the names "1", "true" and "~". A colon
    // separates key and value when whitespace or the row's end follows, which makes "a:b" one key.
    // With nothing before the colon there is no key, and ": x" is a string. Duplicates are found
    // by canonical equivalence: é as one code point equals e plus a combining accent, and the
    // message shows the second spelling.
    check({
        {"sequence at key indentation", "key:\n- a\n- b", "{\"key\":[\"a\",\"b\"]}"},
        {"key with nothing below", "key:", "{\"key\":null}"},
        {"mapping in sequence", "- a: 1\n  b: 2", "[{\"a\":1,\"b\":2}]"},
        {"compact nested sequence", "- - x\n  - y", "[[\"x\",\"y\"]]"},
        {"dash alone is null", "-\n- 1", "[null,1]"},
        {"item below dash", "-\n  a: 1", "[{\"a\":1}]"},
        {"keys are never resolved", "1: a\ntrue: b\nnull: c\n~: d", "{\"1\":\"a\",\"true\":\"b\",\"null\":\"c\",\"~\":\"d\"}"},
        {"colon inside key", "a:b: c", "{\"a:b\":\"c\"}"},
        {"quoted key", "\"a b\": 1\n'c''d': 2", "{\"a b\":1,\"c'd\":2}"},
        {"empty key is no key", ": x", "\": x\""},
        {"duplicate", "a: 1\na: 2", "error: Line 2: Duplicate key 'a'"},
        {"canonical duplicate", "caf\xC3\xA9: 1\ncafe\xCC\x81: 2", "error: Line 2: Duplicate key 'cafe\xCC\x81'"},
        {"deeper mapping row", "a: 1\n  b: 2", "error: Line 2: Unexpected indentation in mapping"},
        {"dash among keys", "a: 1\n- b", "error: Line 2: Expected 'key: value' here, found a sequence item '- '"},
        {"plain among keys", "a: 1\nb", "error: Line 2: Expected 'key: value'"},
        {"explicit key", "? a", "error: Line 1: Explicit keys ('? ') aren't supported"},
        {"explicit key among keys", "a: 1\n? b", "error: Line 2: Explicit keys ('? ') aren't supported"},
        {"sequence after key", "a: - b",
         "error: Line 1: A sequence can't start on the same line as a mapping key — move '- …' to the next line"},
        {"mapping after key", "a: b: c",
         "error: Line 1: Mapping values aren't allowed here — put the nested mapping on the next line, or quote the value"},
        {"deeper sequence row", "- [a]\n  - b", "error: Line 2: Unexpected indentation in sequence"},
        {"quoted then colon", "a: \"b\": c",
         "error: Line 1: A nested mapping can't start on the same line as its key — move it to the next line"},
        {"quoted then text", "a: \"b\" c", "error: Line 1: Unexpected text after the closing quote"},
        {"tab indentation", "a:\n\tb: 1", "error: Line 2: Tabs can't be used for indentation — use spaces"},
        {"tab after key", "key:\tv", "{\"key\":\"v\"}"},
        // The mapping starts at the fifth character, whatever the bytes.
        {"anchor with multibyte name before mapping", "- &\xC3\xA4 a: 1\n     b: 2", "[{\"a\":1,\"b\":2}]"},
    });
}

TEST(YAMLParser, MergeKeys) {
    // An explicit key beats a merged one whichever comes first, but a key keeps the position where
    // it first appeared, hence y before x in the second row. Among several sources the earlier
    // wins, so x is 1 and not 2. Overriding a merged key is allowed once: in the last row x: 2
    // replaces the merged value and x: 3 is a duplicate.
    check({
        {"merge after", "base: &b {x: 1, y: 2}\nobj:\n  <<: *b\n  y: 3", "{\"base\":{\"x\":1,\"y\":2},\"obj\":{\"x\":1,\"y\":3}}"},
        {"explicit before wins", "base: &b {x: 1, y: 2}\nobj:\n  y: 3\n  <<: *b", "{\"base\":{\"x\":1,\"y\":2},\"obj\":{\"y\":3,\"x\":1}}"},
        {"list of sources", "a: &a {x: 1}\nb: &b {x: 2, z: 3}\nc:\n  <<: [*a, *b]", "{\"a\":{\"x\":1},\"b\":{\"x\":2,\"z\":3},\"c\":{\"x\":1,\"z\":3}}"},
        {"quoted merge key is ordinary", "\"<<\": 1", "{\"<<\":1}"},
        {"list element not a mapping", "a: &a {x: 1}\nc:\n  <<: [*a, 2]", "error: Line 3: '<<' merges mappings only"},
        {"scalar merge", "c:\n  <<: 2", "error: Line 2: '<<' expects a mapping or a list of mappings (e.g. <<: *base)"},
        {"explicit twice after merge", "a: &a {x: 1}\nc:\n  <<: *a\n  x: 2\n  x: 3", "error: Line 5: Duplicate key 'x'"},
    });
}

TEST(YAMLParser, TagsAnchorsAndAliases) {
    // A !!str tag or a bare ! stops a value from being resolved, so 42 and 0x1F stay strings.
    // Anchors take effect in reading order: an alias before its anchor is unknown even if the name
    // is defined later, and after a redefinition the latest value is used. An anchor next to a key
    // with nothing else on the row belongs to the block below it.
    check({
        {"str tag", "k: !!str 42", "{\"k\":\"42\"}"},
        {"int tag", "k: !!int 42", "{\"k\":42}"},
        {"str tag on bool", "k: !!str true", "{\"k\":\"true\"}"},
        {"non-specific tag", "k: ! 0x1F", "{\"k\":\"0x1F\"}"},
        {"custom tag", "k: !custom x", "error: Line 1: Unsupported tag '!custom' — only core tags like !!str are supported"},
        {"python tag", "k: !!python/name x",
         "error: Line 1: Unsupported tag '!!python/name' — only core tags like !!str are supported"},
        {"anchor missing", "k: & x", "error: Line 1: Anchor name missing after '&'"},
        {"alias reuse", "a: &x [1, 2]\nb: *x\nc: *x", "{\"a\":[1,2],\"b\":[1,2],\"c\":[1,2]}"},
        {"anchor on block mapping", "a: &m\n  k: v\nb: *m", "{\"a\":{\"k\":\"v\"},\"b\":{\"k\":\"v\"}}"},
        {"unknown alias", "a: *x\nb: &x 1", "error: Line 1: Unknown alias '*x' (anchors must be defined before use)"},
        {"alias as key", "*x: 1", "error: Line 1: Aliases as mapping keys aren't supported"},
        {"text after alias", "a: &x 1\nb: *x y", "error: Line 2: Unexpected text after alias '*x'"},
        {"redefined anchor", "a: &x 1\nb: &x 2\nc: *x", "{\"a\":1,\"b\":2,\"c\":2}"},
    });
}

TEST(YAMLParser, NestingLimits) {
    std::string ok, tooDeep;
    for (int i = 1; i <= 33; ++i) {
        // Row i is indented by 2 * (i - 1) spaces, so each key is the child of the one above. Row
        // 3 is four spaces and "k3:".
        const std::string row = std::string(static_cast<std::size_t>(2 * (i - 1)), ' ') + "k" + std::to_string(i) + ":";
        // Both texts share their first rows, but the shorter one ends with a value on row 32 and
        // the longer one on row 33. That puts them on either side of the limit with nothing else
        // different.
        if (i <= 32) ok += row + (i == 32 ? " v\n" : "\n");
        tooDeep += row + (i == 33 ? " v\n" : "\n");
    }
    // Seven characters are enough to tell a parsed mapping from an error text.
    EXPECT_EQ(read(ok).substr(0, 7), "{\"k1\":{");
    EXPECT_EQ(read(tooDeep), "error: Line 33: Nesting too deep");
    // Flow sequences have a different limit from block mappings: 62 levels pass and 63 fail,
    // against 32 and 33 above. Both pairs must be kept in step with the parser's depth counting.
    EXPECT_EQ(read(repeat("[", 62) + "x" + repeat("]", 62)), repeat("[", 62) + "\"x\"" + repeat("]", 62));
    EXPECT_EQ(read(repeat("[", 63) + "x" + repeat("]", 63)), "error: Line 1: Nesting too deep");
}

TEST(YAMLParser, AliasBombIsRefused) {
    std::string bomb = "a: &a [\"lol\",\"lol\",\"lol\",\"lol\",\"lol\",\"lol\",\"lol\",\"lol\",\"lol\"]\n";
    // Level a holds 9 strings and each further level holds 9 aliases of the one before, so b
    // stands for 81 strings and i for 9 to the ninth power, 387,420,489, from a few hundred bytes
    // of input.
    for (char level = 'b'; level <= 'i'; ++level) {
        const std::string previous(1, static_cast<char>(level - 1));
        // Eight aliases with a comma after each and one without make nine.
        bomb += std::string(1, level) + ": &" + level + " [" + repeat("*" + previous + ",", 8) + "*" + previous + "]\n";
    }
    EXPECT_EQ(read(bomb).substr(0, 0), "");
    EXPECT_NE(read(bomb).find("Too many aliases (possible billion-laughs input)"), std::string::npos);
    // Ordinary reuse must remain possible, so three aliases of a small list are expanded in full.
    EXPECT_EQ(read("a: &a [1, 2]\nb: [*a, *a, *a]"), "{\"a\":[1,2],\"b\":[[1,2],[1,2],[1,2]]}");
    // Nesting through aliases counts the anchor's height.
    std::string deep = "a: &a " + repeat("[", 40) + "1" + repeat("]", 40) + "\nb: " + repeat("[", 30) + "*a" +
                       repeat("]", 30);
    // Each row alone stays under the flow limit, with 40 and 30 levels. Through the alias they add
    // up to 70, and the message says that an alias was involved.
    EXPECT_EQ(read(deep), "error: Line 2: Nesting too deep (through aliases)");
}

TEST(YAMLParser, PlainScalars) {
    // A # opens a comment after whitespace but not when glued to a word. One row break inside a
    // scalar becomes a space and a blank row becomes a newline. Text that spans rows is a string
    // even if it looks numeric, so "1" and "2" give "1 2". A decimal too big for 64 bits keeps its
    // digits, whereas a hex value of that size falls back to a string.
    check({
        {"comment", "a: hello # note", "{\"a\":\"hello\"}"},
        {"glued hash", "a: hello#note", "{\"a\":\"hello#note\"}"},
        {"colon inside", "a: x:y", "{\"a\":\"x:y\"}"},
        {"continuation", "a: one\n  two\n  three", "{\"a\":\"one two three\"}"},
        {"blank row in continuation", "a: one\n\n  two\n  three", "{\"a\":\"one\\ntwo three\"}"},
        {"dash continuation", "a: one\n  - two", "{\"a\":\"one - two\"}"},
        {"multi-row is a string", "a: 1\n  2", "{\"a\":\"1 2\"}"},
        {"document-level rows", "hello\nworld", "\"hello world\""},
        {"null forms", "a: ~\nb:\nc: null\nd: NULL", "{\"a\":null,\"b\":null,\"c\":null,\"d\":null}"},
        {"empty quoted", "v: ''", "{\"v\":\"\"}"},
        {"hex and octal", "a: 0x1F\nb: 0o777\nc: 0x\nd: 0xG1\ne: 0x1_0",
         "{\"a\":31,\"b\":511,\"c\":\"0x\",\"d\":\"0xG1\",\"e\":\"0x1_0\"}"},
        {"big decimal kept", "n: 99999999999999999999", "{\"n\":99999999999999999999}"},
        {"hex past 64 bits", "n: 0x1FFFFFFFFFFFFFFFF", "{\"n\":\"0x1FFFFFFFFFFFFFFFF\"}"},
        {"words stay strings", "a: yes\nb: .inf\nc: 0b101\nd: 0X1F\ne: 1_000",
         "{\"a\":\"yes\",\"b\":\".inf\",\"c\":\"0b101\",\"d\":\"0X1F\",\"e\":\"1_000\"}"},
    });
}

TEST(YAMLParser, NumberText) {
    // The result is text valid as a JSON number, rewritten as little as needed. A plus sign and
    // surplus leading zeros go, and a bare point gains a zero, but 2.50e+03 keeps its digits and
    // -0 its sign. Octal and hex are converted: 0o17 is 8 + 7 = 15.
    const std::pair<const char*, const char*> numbers[] = {
        {"+12", "12"}, {"007", "7"}, {"-0", "-0"}, {".5", "0.5"}, {"-.5", "-0.5"}, {"1.", "1.0"},
        {"1E5", "1e5"}, {"2.50e+03", "2.50e+03"}, {"0o17", "15"}, {"0xFF", "255"}, {"0", "0"}, {"00.10", "0.10"},
    };
    // "none" matches no expected text, so a refused number fails its row instead of being
    // dereferenced.
    for (const auto& [text, expected] : numbers) EXPECT_EQ(YAMLTool::numberText(text).value_or("none"), expected) << text;
    // A sign does not combine with the 0x prefix, the prefix letters must be lower case, and 8 is
    // not an octal digit.
    for (const char* text : {"1e", ".", "-", "+", "1.2.3", "12px", "0x", "0o8", "+0x1", "0XFF", ""})
        EXPECT_FALSE(YAMLTool::numberText(text)) << text;
}

TEST(YAMLParser, QuotedScalars) {
    // Backslashes are doubled for C++, so the parser sees a single one. Within single quotes it is
    // literal and just the doubled quote is special. Code points are checked as well as digit
    // counts: D800 is a surrogate and 110000 lies past the last code point. Spaces before a row
    // break are dropped, and a backslash at the row's end joins the rows with no space. An
    // unterminated string is reported at its opening row, even though the search ran on to the
    // next.
    check({
        {"single doubled quote", "a: 'it''s'", "{\"a\":\"it's\"}"},
        {"backslash literal in single", "a: 'a\\tb'", "{\"a\":\"a\\\\tb\"}"},
        {"tab escape", "a: \"x\\ty\"", "{\"a\":\"x\\ty\"}"},
        {"unicode escape", "a: \"\\u00e9\"", "{\"a\":\"\xC3\xA9\"}"},
        {"long escapes", "a: \"\\x41\\U0001F600\\N\\_\"", "{\"a\":\"A\xF0\x9F\x98\x80\xC2\x85\xC2\xA0\"}"},
        {"surrogate escape", "a: \"\\uD800\"", "error: Line 1: Invalid \\u escape"},
        {"short hex", "a: \"\\x4\"", "error: Line 1: Invalid \\x escape"},
        {"big U", "a: \"\\U00110000\"", "error: Line 1: Invalid \\U escape"},
        {"unknown escape", "a: \"\\q\"", "error: Line 1: Invalid escape '\\q' in double-quoted string"},
        {"folded over rows", "a: \"one\n  two\"", "{\"a\":\"one two\"}"},
        {"escaped break", "a: \"one\\\n  two\"", "{\"a\":\"onetwo\"}"},
        {"blank rows inside", "a: 'one\n\n  two'", "{\"a\":\"one\\ntwo\"}"},
        {"trailing spaces dropped at break", "a: \"one   \n two\"", "{\"a\":\"one two\"}"},
        {"unterminated", "a: \"one\nb: 2", "error: Line 1: Unterminated quoted string"},
    });
}

TEST(YAMLParser, BlockScalars) {
    // Without a sign one final newline is kept, with - none, and with + the blank rows as well.
    // Clipping also supplies the newline when the text ends without one. An indentation digit sets
    // how much is removed: |2 over a row with four spaces leaves two. Folding joins rows with a
    // space, but a more-indented row keeps the breaks on both sides.
    check({
        {"literal clip", "a: |\n  x\n  y\n\n", "{\"a\":\"x\\ny\\n\"}"},
        {"literal strip", "a: |-\n  x\n  y\n\n", "{\"a\":\"x\\ny\"}"},
        {"literal keep", "a: |+\n  x\n  y\n\n", "{\"a\":\"x\\ny\\n\\n\"}"},
        {"keep at end of text", "a: |+\n  x\n", "{\"a\":\"x\\n\"}"},
        {"folded", "a: >\n  one\n  two\n\n  three\n", "{\"a\":\"one two\\nthree\\n\"}"},
        {"folded more-indented", "a: >\n  one\n    code\n  two\n", "{\"a\":\"one\\n  code\\ntwo\\n\"}"},
        {"indentation digit", "a: |2\n    x\n", "{\"a\":\"  x\\n\"}"},
        {"nothing below", "a: |", "{\"a\":\"\"}"},
        {"keep with nothing below", "a: |+", "{\"a\":\"\"}"},
        {"header comment", "a: | # note\n  x", "{\"a\":\"x\\n\"}"},
        {"next key ends", "a: |\n  x\nb: 1", "{\"a\":\"x\\n\",\"b\":1}"},
        {"document-level", "|\n a\n b", "\"a\\nb\\n\""},
    });
    // Shared by the malformed headers below. The digit must be single and not 0, a sign may appear
    // once, and a comment needs a space before its #.
    const char* header = "Invalid block scalar header — expected |, >, optionally followed by -, + or an indentation digit";
    for (const char* bad : {"a: |0", "a: |10", "a: |++", "a: |x", "a: |#c"})
        EXPECT_EQ(read(bad), std::string("error: Line 1: ") + header) << bad;
}

TEST(YAMLParser, FlowCollections) {
    // Flow keys are resolved, unlike block keys: 0x10 becomes "16" and ~ becomes "null". A pair
    // inside a sequence turns into a mapping of one entry. A trailing comma is accepted but an
    // empty place between commas is not. An anchor with no value after it names null, which the
    // alias then repeats. Unclosed collections are reported at their opening row, while other
    // errors use the row they occur on.
    check({
        {"sequence", "k: [1, two, 3.0]", "{\"k\":[1,\"two\",3.0]}"},
        {"over rows", "k: [a,\n  b]", "{\"k\":[\"a\",\"b\"]}"},
        {"comment inside", "k: [a,  # note\n  b]", "{\"k\":[\"a\",\"b\"]}"},
        {"unclosed", "k: [a, b", "error: Line 1: Unclosed '[' — missing ']'"},
        {"unterminated quote", "k: ['a, b]", "error: Line 1: Unterminated quoted string in flow collection"},
        {"text after", "k: [a] x", "error: Line 1: Unexpected text after the flow collection"},
        {"comment after", "k: [a] # c", "{\"k\":[\"a\"]}"},
        {"doubled comma", "k: [a, , b]", "error: Line 1: Unexpected ','"},
        {"trailing comma", "k: [a, b, ]", "{\"k\":[\"a\",\"b\"]}"},
        {"duplicate", "k: {a: 1, a: 2}", "error: Line 1: Duplicate key 'a'"},
        {"keys without values", "k: {a, b: }", "{\"k\":{\"a\":null,\"b\":null}}"},
        {"pairs in sequence", "k: [x: 1, y]", "{\"k\":[{\"x\":1},\"y\"]}"},
        {"collection key", "k: {[1]: x}", "error: Line 1: Collections as mapping keys aren't supported"},
        {"binary tag refused", "k: [!!str 12, !!int 12, !!binary x]", "error: Line 1: Unsupported tag '!!binary'"},
        {"tags", "k: [!!str 12, !!int 12]", "{\"k\":[\"12\",12]}"},
        {"anchor inside", "k: [&a {x: 1}, *a]", "{\"k\":[{\"x\":1},{\"x\":1}]}"},
        {"unknown alias", "k: [*a]", "error: Line 1: Unknown alias '*a'"},
        {"colons in plain", "k: [12:30, a:b]", "{\"k\":[\"12:30\",\"a:b\"]}"},
        {"error on second row", "k: [a,\n  b c: d: e,\n  f]", "error: Line 2: Expected ',' or ']' in flow sequence"},
        {"resolved keys", "k: {0x10: a, ~: b}", "{\"k\":{\"16\":\"a\",\"null\":\"b\"}}"},
        {"it's is plain", "k: [it's]", "{\"k\":[\"it's\"]}"},
        {"mismatched closer", "k: [a}", "error: Line 1: Expected ',' or ']' in flow sequence"},
        {"quoted over rows", "k: [\"one\n   two\",\n 'x']", "{\"k\":[\"one two\",\"x\"]}"},
        {"plain over rows squeezed", "k: [one\n     two]", "{\"k\":[\"one two\"]}"},
        {"empty collections", "a: []\nb: {}", "{\"a\":[],\"b\":{}}"},
        {"explicit key", "k: {? a: 1}", "error: Line 1: Explicit keys ('? ') aren't supported"},
        {"anchored empty value", "k: [&a , *a]", "{\"k\":[null,null]}"},
        {"text after value", "[a]]", "error: Line 1: Unexpected text after the flow collection"},
    });
}
