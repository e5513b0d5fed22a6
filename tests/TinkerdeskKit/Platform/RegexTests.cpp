/*
 * Exercises the regex wrapper from compiling through matching and stopping to replacing, with ICU
 * behind it. Subjects are UTF-8 while the engine works in UTF-16, so much of the checking is about
 * mapping each match back to the bytes of the caller's string. Failures and early stops come back
 * as values and statuses, which the tests compare along with the matches. A match holds ranges and
 * no text, so the subject it came from has to be passed again to read it.
 */
#include "TinkerdeskKit/Platform/Regex.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "TinkerdeskKit/Platform/Unicode.h"

namespace tinkerdesk {
namespace {

// Puts the pattern and the error message into the test log before value() is called, so that a
// pattern that fails to compile can be identified.
Regex compiled(std::string_view pattern, const RegexOptions& options = {}) {
    auto regex = Regex::compile(pattern, options);
    EXPECT_TRUE(regex.has_value()) << pattern << ": " << (regex ? "" : regex.error().message);
    return std::move(regex).value();
}

// Copies each matched text into its own string. The run's status is dropped here, so tests that
// care how a run ended call allMatches themselves.
std::vector<std::string> matchTexts(const Regex& regex, std::string_view subject, const RegexRunLimits& limits = {}) {
    std::vector<std::string> texts;
    for (const RegexMatch& m : regex.allMatches(subject, limits).matches) texts.emplace_back(m.text(subject));
    return texts;
}

// --- Compiling ------------------------------------------------------------------

struct CompileErrorCase {
    std::string pattern;
    // ICU's name for the error, compared as a whole string.
    std::string code;
};

TEST(RegexCompile, ErrorsAreValuesWithAMessageAndPosition) {
    const std::vector<CompileErrorCase> cases = {
        {"(abc", "U_REGEX_MISMATCHED_PAREN"},
        {"abc)", "U_REGEX_MISMATCHED_PAREN"},
        {"[a-", "U_REGEX_INVALID_RANGE"},
        {"[abc", "U_REGEX_MISSING_CLOSE_BRACKET"},
        {"a{3,2}", "U_REGEX_MAX_LT_MIN"},
        {"\\p{NotAProperty}", "U_REGEX_PROPERTY_SYNTAX"},
        {"(?<=a+)b", "U_REGEX_LOOK_BEHIND_LIMIT"},
        {"\\k<nope>", "U_REGEX_INVALID_CAPTURE_GROUP_NAME"},
        {"*a", "U_REGEX_RULE_SYNTAX"},
    };
    for (const auto& c : cases) {
        auto regex = Regex::compile(c.pattern);
        // Stops the test when a bad pattern compiles, since the lines below read error().
        ASSERT_FALSE(regex.has_value()) << c.pattern;
        EXPECT_EQ(regex.error().code, c.code) << c.pattern;
        EXPECT_FALSE(regex.error().message.empty());
        EXPECT_EQ(regex.error().message.back(), '.');
        ASSERT_TRUE(regex.error().utf16Offset.has_value()) << c.pattern;
        // The offset may equal the length, because an error can be noticed only at the end of the
        // pattern. Comparing UTF-16 units with size() in bytes works because the patterns in the
        // table are ASCII.
        EXPECT_LE(*regex.error().utf16Offset, c.pattern.size());
    }
    // Positions count from the start of the pattern, across lines and in both units.
    auto error = Regex::compile("\xC3\xA9\xC3\xA9)").error();
    // The position lies just past the stray parenthesis: two é and ")" are 3 units, but 2 + 2 + 1
    // = 5 bytes.
    EXPECT_EQ(error.utf16Offset, 3u);
    EXPECT_EQ(error.byteOffset, 5u);
    auto multiline = Regex::compile("ab\ncd)", RegexOptions{.extended = true}).error();
    // ICU reports a line and an offset within it. Counted within the second line alone, the
    // position would be 3; with "ab" and the newline added it is 6.
    EXPECT_EQ(multiline.byteOffset, 6u);
}

TEST(RegexCompile, GroupsAndNames) {
    // Only year, the two bare digits and day are groups. (?:T) does not capture, "(?<no>" sits
    // inside a character class, and the parenthesis before "?<no2>" is escaped, so a plain search
    // for "(?<" would find names that are not there.
    const Regex regex = compiled("(?<year>\\d{4})-(\\d\\d)-(?<day>\\d\\d)(?:T)?[(?<no>]\\(?<no2>x\\)");
    EXPECT_EQ(regex.groupCount(), 3u);
    // The unnamed second group still takes a number, so day is 3, not 2.
    const std::vector<std::pair<std::string, std::size_t>> names = {{"year", 1}, {"day", 3}};
    EXPECT_EQ(regex.namedGroups(), names);
    EXPECT_EQ(regex.groupNumber("day"), 3u);
    EXPECT_EQ(regex.groupNumber("month"), std::nullopt);
    EXPECT_EQ(regex.groupNumber("no"), std::nullopt);
    // Look-behinds also begin with "(?<" but name nothing, which leaves only a.
    EXPECT_EQ(compiled("(?<=x)(?<!y)(?<a>b)").namedGroups().size(), 1u);
    // Text between \Q and \E is literal, so q is no group and r becomes number 1.
    EXPECT_EQ(compiled("\\Q(?<q>)\\E(?<r>z)").namedGroups(),
              (std::vector<std::pair<std::string, std::size_t>>{{"r", 1}}));
}

// --- Flags ------------------------------------------------------------------------

struct FlagCase {
    std::string pattern;
    RegexOptions options;
    std::string subject;
    // The texts expected in order of appearance; empty when the pattern must find nothing.
    std::vector<std::string> matches;
};

TEST(RegexFlags, ChangeWhatMatches) {
    // Ignoring case uses full folding, where ß equals "ss", so one pattern character matches two
    // of STRASSE. That literal is split after \x9F because the following e would be read as
    // another hex digit. The pattern "(" compiles only because the literal flag is set.
    const std::vector<FlagCase> cases = {
        {"abc", {}, "ABC abc", {"abc"}},
        {"abc", {.caseInsensitive = true}, "ABC abc", {"ABC", "abc"}},
        {"stra\xC3\x9F" "e", {.caseInsensitive = true}, "STRASSE", {"STRASSE"}},
        {"^\\w+$", {}, "one\ntwo", {}},
        {"^\\w+$", {.multiline = true}, "one\ntwo", {"one", "two"}},
        {"a.b", {}, "a\nb", {}},
        {"a.b", {.dotMatchesAll = true}, "a\nb", {"a\nb"}},
        {"a b # comment", {.extended = true}, "ab a b", {"ab"}},
        {"a.b", {.literal = true}, "axb a.b", {"a.b"}},
        {"(", {.literal = true}, "f(x)", {"("}},
    };
    for (const auto& c : cases) EXPECT_EQ(matchTexts(compiled(c.pattern, c.options), c.subject), c.matches) << c.pattern;
}

// --- Matching and ranges ---------------------------------------------------------------

TEST(RegexMatching, RangesInBytesAndUTF16) {
    // The two words lie on either side of an emoji, so byte and UTF-16 offsets differ by more
    // after it than before it.
    const std::string subject = "\xC3\xA9t\xC3\xA9 \xF0\x9F\x98\x80 caf\xC3\xA9!";  // été 😀 café!
    const Regex regex = compiled("(\\p{L}+)(\\d)?");
    const RegexAllResult all = regex.allMatches(subject);
    EXPECT_EQ(all.status, RegexStatus::completed);
    ASSERT_EQ(all.matches.size(), 2u);

    const RegexMatch& second = all.matches[1];
    EXPECT_EQ(second.text(subject), "caf\xC3\xA9");
    // In bytes, "été" takes 5, a space 1, the emoji 4 and a space 1, so the second word starts at
    // 11. In units the same parts take 3 + 1 + 2 + 1 = 7.
    EXPECT_EQ(second.range(), (RegexSpan{11, 16, 7, 11}));  // the emoji takes 4 bytes and 2 units
    // Index 0 is the whole match and the pattern's groups follow, so the vector has one more entry
    // than the pattern has groups, even when one took no part.
    EXPECT_EQ(second.groups.size(), 3u);
    EXPECT_EQ(second.groups[1], second.groups[0]);
    EXPECT_EQ(second.groups[2], std::nullopt);  // did not take part
    EXPECT_EQ(second.text(subject, 2), "");
    // A number beyond the last group also reads as empty text. To tell it from a group that took
    // no part or matched nothing, look at the groups vector.
    EXPECT_EQ(second.text(subject, 9), "");
    EXPECT_EQ(all.matches[0].range(), (RegexSpan{0, 5, 0, 3}));

    const RegexFirstResult first = regex.firstMatch(subject);
    ASSERT_TRUE(first.match.has_value());
    // firstMatch has to give the same ranges and groups as the first entry of allMatches.
    EXPECT_EQ(*first.match, all.matches[0]);
}

TEST(RegexMatching, LookBehindGroupsBeforeTheMatchMapCorrectly) {
    const std::string subject = "\xC3\xA9\xC3\xA9x \xC3\xA9\xC3\xA9y";
    const Regex regex = compiled("(?<=(\xC3\xA9\xC3\xA9))[xy]");
    const RegexAllResult all = regex.allMatches(subject);
    ASSERT_EQ(all.matches.size(), 2u);
    EXPECT_EQ(all.matches[1].text(subject), "y");
    EXPECT_EQ(all.matches[1].text(subject, 1), "\xC3\xA9\xC3\xA9");
    // The group ends where the match begins, at byte 10, and starts at byte 6. A mapping that only
    // walked forward from the start of the match would miss it.
    EXPECT_EQ(all.matches[1].groups[1], (RegexSpan{6, 10, 4, 6}));
}

TEST(RegexMatching, MalformedSubjectKeepsOriginalByteRanges) {
    // The literal is split so that "bc" is not read as more hex digits of \xFE.
    const std::string subject = "a\xFF\xFE" "bc";
    const Regex regex = compiled("bc|\\x{FFFD}");
    const RegexAllResult all = regex.allMatches(subject);
    ASSERT_EQ(all.matches.size(), 3u);
    // Each bad byte reaches the engine as one U+FFFD. That character would take three bytes in
    // UTF-8, but the range has to cover the single byte it stands for in the subject.
    EXPECT_EQ(all.matches[0].range(), (RegexSpan{1, 2, 1, 2}));
    EXPECT_EQ(all.matches[1].range(), (RegexSpan{2, 3, 2, 3}));
    EXPECT_EQ(all.matches[2].text(subject), "bc");
}

TEST(RegexMatching, EveryScalarOfALongMixedSubjectMapsBack) {
    // Far past the first offset boundaries the conversion records, with runs
    // of ASCII of every length between scalars of every width and
    // ill-formed bytes: each scalar, matched alone, points at its bytes.
    const std::vector<std::string> pieces = {"a", "bcdefghij", "\xC3\xA9", "\xE2\x82\xAC",
                                             "\xF0\x9F\x91\x8D", "\xFF", "\xE2\x82", "klmnopqrstuvwxyz0123"};
    std::string subject;
    // Steps of 7 through 8 pieces reach each of them, and the i / 5 term shifts the sequence now
    // and then, so the same neighbours do not simply repeat.
    for (std::size_t i = 0; subject.size() < 40'000; ++i) subject += pieces[(i * 7 + i / 5) % pieces.size()];
    const Regex regex = compiled("(?s).");
    RegexRunLimits limits;
    // One match per scalar runs to many thousands, so the limit is lifted to keep the list whole.
    limits.maxMatches = SIZE_MAX;
    const RegexAllResult all = regex.allMatches(subject, limits);
    std::size_t byte = 0, unit = 0, k = 0;
    for (; byte < subject.size(); ++k) {
        // The decoder serves as the reference: it gives the bytes each scalar or ill-formed
        // sequence takes, and the running byte and unit offsets are built from that.
        const Unicode::DecodedScalar d = Unicode::decodeScalar(subject, byte);
        // Scalars above U+FFFF take a surrogate pair in UTF-16, hence two units.
        const std::size_t width = d.scalar > 0xFFFF ? 2 : 1;
        // Checked before indexing, so a short result fails the test and is not read past its end.
        ASSERT_LT(k, all.matches.size());
        ASSERT_EQ(all.matches[k].range(), (RegexSpan{byte, byte + d.length, unit, unit + width})) << k;
        byte += d.length;
        unit += width;
    }
    // Catches surplus matches at the end, which the loop over the subject would not notice.
    EXPECT_EQ(all.matches.size(), k);
}

TEST(RegexMatching, EmptyMatchesAdvance) {
    // The matches are empty before a, "x", empty before b and empty at the end. After an empty
    // match the search has to move on by itself, or it would find the same place for ever.
    EXPECT_EQ(matchTexts(compiled("x*"), "axb"), (std::vector<std::string>{"", "x", "", ""}));
    // Two characters have three boundaries. Advancing by bytes would give five matches, some of
    // them inside an é.
    EXPECT_EQ(compiled("").allMatches("\xC3\xA9\xC3\xA9").matches.size(), 3u);
}

TEST(RegexMatching, WholeMatch) {
    const Regex regex = compiled("\\d+");
    EXPECT_TRUE(regex.wholeMatch("12345").match.has_value());
    EXPECT_FALSE(regex.wholeMatch("123a").match.has_value());
    // A subject that does not match is an ordinary outcome: the run is completed and only the
    // match is absent.
    EXPECT_EQ(regex.wholeMatch("123a").status, RegexStatus::completed);
}

TEST(RegexMatching, MatchLimit) {
    const Regex regex = compiled("\\d");
    RegexRunLimits limits;
    limits.maxMatches = 2;
    const RegexAllResult limited = regex.allMatches("1 2 3", limits);
    // This status means that more was left to find, so the run must look for a third match before
    // it can choose between this and completed.
    EXPECT_EQ(limited.status, RegexStatus::matchLimitReached);
    EXPECT_EQ(limited.matches.size(), 2u);
    const RegexAllResult exact = regex.allMatches("1 2", limits);  // no more to find: completed
    EXPECT_EQ(exact.status, RegexStatus::completed);
    EXPECT_EQ(exact.matches.size(), 2u);
}

// --- Stopping early -----------------------------------------------------------------------

TEST(RegexStopping, DeadlineStopsCatastrophicBacktracking) {
    // Forty a's can be split into groups in 2^39 ways, and the final b makes each of them fail at
    // $. The engine would not finish in reasonable time, so only the deadline ends the run.
    const Regex regex = compiled("(a+)+$");
    const std::string subject = std::string(40, 'a') + "b";
    const RegexFirstResult result = regex.firstMatch(subject, RegexRunLimits::within(std::chrono::milliseconds(20)));
    EXPECT_EQ(result.status, RegexStatus::timedOut);
    EXPECT_FALSE(result.match.has_value());
}

TEST(RegexStopping, TheTimeLimitStartsWhenMatchingDoes) {
    // Converting 20 MB for the engine is not charged to a quarter of a
    // second: the first thousand matches come at once.
    const std::string subject(20'000'000, 'a');
    RegexRunLimits limits = RegexRunLimits::within(std::chrono::milliseconds(250));
    // Ends the run long before all 20 million matches are found. A timedOut status here would mean
    // that the conversion had used up the time.
    limits.maxMatches = 1000;
    const RegexAllResult all = compiled("a").allMatches(subject, limits);
    EXPECT_EQ(all.status, RegexStatus::matchLimitReached);
    EXPECT_EQ(all.matches.size(), 1000u);
}

TEST(RegexStopping, ATimeOutOverALongSubjectBlamesItsLength) {
    const std::string subject(4'000'000, 'a');
    // "b" never occurs, so the engine has to scan all 4 million characters, which one microsecond
    // cannot cover.
    const RegexFirstResult longText = compiled("b").firstMatch(subject, RegexRunLimits::within(std::chrono::microseconds(1)));
    EXPECT_EQ(longText.status, RegexStatus::timedOut);
    EXPECT_EQ(longText.message, regexLongSubjectMessage);
    // Backtracking over a short subject, or a deadline passed before the
    // run began, leave the message empty.
    const RegexFirstResult backtracking =
        compiled("(a+)+$").firstMatch(std::string(40, 'a') + "b", RegexRunLimits::within(std::chrono::milliseconds(20)));
    EXPECT_EQ(backtracking.status, RegexStatus::timedOut);
    EXPECT_EQ(backtracking.message, "");
    RegexRunLimits late;
    late.deadline = std::chrono::steady_clock::now() - std::chrono::seconds(1);
    EXPECT_EQ(compiled("b").firstMatch(subject, late).message, "");
}

TEST(RegexStopping, CancellationDuringARun) {
    const Regex regex = compiled("(a+)+$");
    const std::string subject = std::string(40, 'a') + "b";
    CancellationToken token;
    RegexRunLimits limits;
    limits.cancellation = &token;
    std::thread canceller([&] {
        // The pause lets the run get going, so the token is normally cancelled in the middle of
        // matching. If the thread is early, the status is the same.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        token.cancel();
    });
    const RegexAllResult result = regex.allMatches(subject, limits);
    // The thread uses the token by reference, and destroying a thread that was not joined would
    // end the program.
    canceller.join();
    EXPECT_EQ(result.status, RegexStatus::cancelled);
}

TEST(RegexStopping, AlreadyStoppedRunsDoNotStart) {
    // The pattern would match at once, so these statuses can come only from a check made before
    // matching starts.
    const Regex regex = compiled("a");
    CancellationToken token;
    token.cancel();
    RegexRunLimits cancelled;
    cancelled.cancellation = &token;
    EXPECT_EQ(regex.firstMatch("a", cancelled).status, RegexStatus::cancelled);

    RegexRunLimits late;
    late.deadline = std::chrono::steady_clock::now() - std::chrono::seconds(1);
    EXPECT_EQ(regex.allMatches("aaa", late).status, RegexStatus::timedOut);
    const RegexReplaceResult replaced = regex.replace("aaa", "b", late);
    EXPECT_EQ(replaced.status, RegexStatus::timedOut);
    // A stopped replacement is all or nothing: the caller gets the original subject back and not a
    // half-replaced one.
    EXPECT_EQ(replaced.text, "aaa");  // unchanged when stopped
    EXPECT_EQ(replaced.replacements, 0u);
}

TEST(RegexStopping, WatchedRunsFindTheSameMatches) {
    const Regex regex = compiled("x(?=y)|z+");
    std::string subject;
    // Each piece yields two matches, the x standing before y and the run "zz", so 20,000 pieces
    // give 40,000.
    for (int i = 0; i < 20'000; ++i) subject += "xxyzz ";
    CancellationToken token;
    // Far longer than the run needs. It is there so that a deadline and a token are both being
    // watched while the matches are found.
    RegexRunLimits limits = RegexRunLimits::within(std::chrono::minutes(5));
    limits.cancellation = &token;
    const RegexAllResult watched = regex.allMatches(subject, limits);
    EXPECT_EQ(watched.status, RegexStatus::completed);
    EXPECT_EQ(watched.matches, regex.allMatches(subject).matches);
    EXPECT_EQ(watched.matches.size(), 40'000u);
}

// --- Replacing ------------------------------------------------------------------------------

struct ReplaceCase {
    std::string pattern, subject, replacement, expected;
    // How many matches were replaced, which may be more than zero even when the text comes out the
    // same.
    std::size_t count;
};

TEST(RegexReplace, TemplatesExpandGroups) {
    // For "$12" a pattern with one group reads group 1 and then a plain 2, giving "a2". With
    // twelve groups the same text means group 12, so "$12$11" gives "lk". Braces end the number
    // explicitly, as in "${1}0". The empty pattern matches at the three boundaries of "ab".
    const std::vector<ReplaceCase> cases = {
        {"(\\w+)@(\\w+)", "me@home you@work", "$2 at $1", "home at me work at you", 2},
        {"(?<user>\\w+)@(?<host>\\w+)", "me@home", "${host}/${user}", "home/me", 1},
        {"(a)", "a", "$0$1", "aa", 1},
        {"(a)", "a", "$12", "a2", 1},          // as many digits as name a group
        {"(a)(b)(c)(d)(e)(f)(g)(h)(i)(j)(k)(l)", "abcdefghijkl", "$12$11", "lk", 1},
        {"(a)", "a", "$9", "", 1},             // a group the pattern lacks gives nothing
        {"(a)|(b)", "b", "[$1]", "[]", 1},     // a group that did not take part gives nothing
        {"a", "a", "\\$1 and \\\\", "$1 and \\", 1},
        {"a", "a", "$ $x ${", "$ $x ${", 1},   // a lone dollar stays
        {"(a)", "a", "${1}0", "a0", 1},
        {"x", "abc", "y", "abc", 0},
        {"", "ab", "-", "-a-b-", 3},
        {"\xC3\xA9", "caf\xC3\xA9 \xC3\xA9t\xC3\xA9", "e", "cafe ete", 3},
    };
    for (const auto& c : cases) {
        const RegexReplaceResult result = compiled(c.pattern).replace(c.subject, c.replacement);
        EXPECT_EQ(result.status, RegexStatus::completed) << c.pattern;
        EXPECT_EQ(result.text, c.expected) << c.pattern << " / " << c.replacement;
        EXPECT_EQ(result.replacements, c.count) << c.pattern;
    }
}

TEST(RegexReplace, LimitAndUnknownNames) {
    const Regex regex = compiled("\\d");
    RegexRunLimits limits;
    limits.maxMatches = 2;
    const RegexReplaceResult limited = regex.replace("1 2 3 4", "#", limits);
    EXPECT_EQ(limited.status, RegexStatus::matchLimitReached);
    // Reaching the match limit keeps the replacements made so far and copies the rest unchanged,
    // unlike a run stopped by time, which returns the subject as it was.
    EXPECT_EQ(limited.text, "# # 3 4");
    EXPECT_EQ(limited.replacements, 2u);

    const RegexReplaceResult unknown = regex.replace("1", "${nope}");
    // An unknown name fails the call, whereas an unknown number such as $9 merely expands to
    // nothing.
    EXPECT_EQ(unknown.status, RegexStatus::failed);
    EXPECT_EQ(unknown.text, "1");
    EXPECT_EQ(unknown.message, "The replacement refers to a group named “nope” that the pattern does not have.");
    // The name comes from the caller's template, so the message shows its first 60 characters and
    // an ellipsis, whatever its length.
    EXPECT_EQ(regex.replace("1", "${" + std::string(100, 'g') + "}").message,
              "The replacement refers to a group named “" + std::string(60, 'g') + "…” that the pattern does not have.");

    const Regex named = compiled("(?<word>\\w+)");
    const RegexFirstResult first = named.firstMatch("hi there");
    ASSERT_TRUE(first.match.has_value());
    // The match carries only ranges, so the subject is passed along for the group's text.
    EXPECT_EQ(named.expandTemplate("<${word}>", "hi there", *first.match).value(), "<hi>");
}

TEST(RegexEscaping, EscapedTextMatchesAndInsertsLiterally) {
    // Holds a backslash, brackets, quantifiers, anchors and also # and -, which are special only
    // in some modes or places.
    const std::string tricky = "a.b*c+(d)[e]{f}^$|\\g?#-h";
    const Regex regex = compiled(Regex::escapedPattern(tricky));
    const std::string subject = "xx" + tricky + "yy";
    EXPECT_EQ(matchTexts(regex, subject), (std::vector<std::string>{tricky}));
    // Unescaped, "$1" would expand to nothing, because the pattern has no groups, and the
    // backslash would escape the n.
    EXPECT_EQ(compiled("x").replace("x", Regex::escapedTemplate("$1\\n")).text, "$1\\n");
}

TEST(RegexThreads, OneCompiledPatternServesManyThreads) {
    const Regex regex = compiled("(\\d+)-(\\d+)");
    std::vector<std::thread> threads;
    // Sized before the threads start, so the elements never move. Each thread writes only its own
    // one, and no lock is needed.
    std::vector<std::size_t> counts(4, 0);
    for (std::size_t t = 0; t < counts.size(); ++t) {
        // t is captured by value because the loop goes on changing it while the threads run; the
        // regex itself is shared by reference.
        threads.emplace_back([&, t] {
            std::string subject;
            for (int i = 0; i < 500; ++i) subject += "12-34 ";
            counts[t] = regex.allMatches(subject).matches.size();
        });
    }
    // The counts may be read only after all threads have joined.
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(counts, std::vector<std::size_t>(4, 500));
}

}  // namespace
}  // namespace tinkerdesk
