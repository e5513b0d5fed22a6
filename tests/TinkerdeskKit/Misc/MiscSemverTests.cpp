/*
 * Checks how version text is parsed, ordered, matched against ranges, analysed as a list and
 * bumped, mostly with tables of input and expected text. Small helpers turn a parse into a value
 * or into one string, so a parse that goes wrong shows up as a mismatch and the remaining rows
 * still run. The range, list and bump tests lean on the same version parser and its equality, so a
 * fault there tends to show in several tests at once. The tests share no mutable state and can run
 * in any order. Messages are compared word for word, so rewording one means changing its row here.
 */
#include "TinkerdeskKit/Misc/MiscSemver.h"

#include <gtest/gtest.h>

#include <string>
#include <unordered_set>
#include <vector>

namespace tinkerdesk {
namespace {

using Flavor = SemverRangeFlavor;

// For text that should parse. A refusal is recorded as a non-fatal failure and a default version
// is returned, so the calling loop goes on to its next row.
SemverVersion version(std::string_view text) {
    Expected<SemverVersion, SemverError> v = SemverVersion::parse(text);
    EXPECT_TRUE(v.has_value()) << text << ": " << (v ? "" : v.error().message);
    return v ? *v : SemverVersion{};
}

// Returns the message of the refusal. Text that parses after all comes back as "parsed as ...",
// which matches no expected message and shows in the failure what was read.
std::string parseError(std::string_view text) {
    Expected<SemverVersion, SemverError> v = SemverVersion::parse(text);
    return v ? "parsed as " + v->description() : v.error().message;
}

// Folds both outcomes into one string, so the table of canonical texts and the table of refusals
// can each use a plain string comparison. The "error: " prefix keeps a message from passing for a
// range.
std::string rangeText(std::string_view text, Flavor flavor) {
    Expected<SemverRange, SemverError> r = SemverTool::parseRange(text, flavor);
    return r ? r->description() : "error: " + r.error().message;
}

TEST(SemverVersion, ParsesAndWritesCanonicalText) {
    // Surrounding whitespace and a single leading v, V or = are dropped, while build metadata is
    // kept. Leading zeros are fine in build identifiers ("build.01") and in pre-release
    // identifiers that contain a letter ("0a"). The last two rows hold the largest number that
    // still parses.
    const std::vector<std::pair<std::string_view, std::string_view>> rows = {
        {"1.2.3", "1.2.3"},
        {"  v1.2.3 \n", "1.2.3"},
        {"V1.2.3", "1.2.3"},
        {"=1.2.3", "1.2.3"},
        {"0.0.0", "0.0.0"},
        {"1.0.0-beta+exp.sha.5114f85", "1.0.0-beta+exp.sha.5114f85"},
        {"1.0.0+build.01", "1.0.0+build.01"},
        {"1.2.3-0", "1.2.3-0"},
        {"1.2.3-0a", "1.2.3-0a"},
        {"1.2.3--1.rc-1", "1.2.3--1.rc-1"},
        {"18446744073709551615.0.0", "18446744073709551615.0.0"},
        {"1.2.3-18446744073709551615", "1.2.3-18446744073709551615"},
    };
    for (const auto& [input, canonical] : rows) {
        const SemverVersion v = version(input);
        EXPECT_EQ(v.description(), canonical) << input;
        // Reading the canonical text again must give an equal version. Equality includes build
        // metadata, so this also catches metadata lost on the way.
        EXPECT_EQ(version(v.description()), v) << input;
    }
    const SemverVersion v = version("1.0.0-beta+exp.sha.5114f85");
    EXPECT_EQ(v.prerelease, std::vector{SemverIdentifier::alpha("beta")});
    EXPECT_EQ(v.build, (std::vector<std::string>{"exp", "sha", "5114f85"}));
    EXPECT_TRUE(v.isPrerelease());
    // One letter makes the whole identifier alphanumeric, so "0a" stays text, whereas "7" is
    // stored as a number. The kind matters later because numbers and text are ordered by different
    // rules.
    EXPECT_EQ(version("1.2.3-0a").prerelease, std::vector{SemverIdentifier::alpha("0a")});
    EXPECT_EQ(version("1.2.3-7").prerelease, std::vector{SemverIdentifier::numeric(7)});
}

TEST(SemverVersion, RefusesWithTheFirstFaultsMessage) {
    // Where text has several faults, the row fixes which one is reported: "1.2.3-01+b!" complains
    // about the build metadata, not about the leading zero before it. Only one prefix letter is
    // dropped, so "vv1.2.3" leaves "v1" as the major. The suggested version is padded with zeros,
    // so "1" suggests 1.0.0 and "1.2" suggests 1.2.0.
    const std::vector<std::pair<std::string_view, std::string_view>> rows = {
        {"", "Empty version"},
        {" \t\n", "Empty version"},
        {"vv1.2.3", "Major “v1” isn’t a number"},
        {"1.2", "“1.2” needs MAJOR.MINOR.PATCH (e.g. 1.2.0)"},
        {"v1.2", "“v1.2” needs MAJOR.MINOR.PATCH (e.g. 1.2.0)"},
        {"1", "“1” needs MAJOR.MINOR.PATCH (e.g. 1.0.0)"},
        {"1.2.3.4", "“1.2.3.4” has more than three version numbers"},
        {"1..3", "Minor version is empty in “1..3”"},
        {"01.2.3", "Major “01” has a leading zero"},
        {"1.2.x", "Patch “x” isn’t a number"},
        {"1.2.3-01", "Numeric pre-release identifier “01” has a leading zero"},
        {"1.2.3-", "Empty pre-release identifier in “1.2.3-”"},
        {"1.2.3-a..b", "Empty pre-release identifier in “1.2.3-a..b”"},
        {"1.2.3+", "Empty build metadata identifier in “1.2.3+”"},
        {"1.2.3-ä", "Pre-release “ä” may only use 0-9, A-Z, a-z and -"},
        {"1.2.3-beta!+x", "Pre-release “beta!” may only use 0-9, A-Z, a-z and -"},
        {"1.2.3-01+b!", "Build metadata “b!” may only use 0-9, A-Z, a-z and -"},
        {"18446744073709551616.0.0", "Major “18446744073709551616” is too large"},
        {"1.2.3-18446744073709551616", "Pre-release number “18446744073709551616” is too large"},
    };
    for (const auto& [input, message] : rows) EXPECT_EQ(parseError(input), message) << input;
}

TEST(SemverVersion, PrecedenceFollowsTheSemverChain) {
    // Listed from lowest to highest; the loops below take the expected sign from the position
    // alone, so a new entry has to go in at its right place. "beta.2" before "beta.11" shows that
    // numeric identifiers compare as numbers, since as text "11" would come first.
    const std::vector<std::string_view> chain = {
        "1.0.0-alpha", "1.0.0-alpha.1", "1.0.0-alpha.beta", "1.0.0-beta", "1.0.0-beta.2",
        "1.0.0-beta.11", "1.0.0-rc.1",  "1.0.0",            "1.0.1",      "1.1.0",
        "2.0.0",
    };
    // Compares every pair in both directions and each version with itself, so a comparison that is
    // not antisymmetric fails too. The result has to be exactly -1, 0 or 1, not just of the right
    // sign.
    for (std::size_t i = 0; i < chain.size(); ++i) {
        for (std::size_t j = 0; j < chain.size(); ++j) {
            const int expected = i < j ? -1 : i > j ? 1 : 0;
            EXPECT_EQ(SemverVersion::compare(version(chain[i]), version(chain[j])), expected)
                << chain[i] << " vs " << chain[j];
        }
    }
    // Text identifiers compare by ASCII code, so upper case sorts before lower case. A text that
    // is a prefix of another is lower, and a number is below text however large it is.
    EXPECT_LT(version("1.0.0-B"), version("1.0.0-a"));
    EXPECT_LT(version("1.0.0-alpha"), version("1.0.0-alpha1"));
    EXPECT_LT(version("1.0.0-999"), version("1.0.0-a"));
}

TEST(SemverVersion, BuildMetadataCountsForEqualityButNotPrecedence) {
    const SemverVersion a = version("1.0.0+a");
    const SemverVersion b = version("1.0.0+b");
    // Ordering ignores build metadata but equality does not, so two versions can be both <= and >=
    // each other without being equal. Code that needs equal precedence has to use compare, not ==.
    EXPECT_EQ(SemverVersion::compare(a, b), 0);
    EXPECT_FALSE(a == b);
    EXPECT_TRUE(a <= b && a >= b);
    // The hash and equality work together here: the second "1.0.0+a" is folded into the first,
    // while "1.0.0+b" stays a separate element.
    const std::unordered_set<SemverVersion, SemverVersionHash> set = {a, b, version("1.0.0+a")};
    EXPECT_EQ(set.size(), 2u);
}

TEST(SemverRange, ExpandsSugarIntoPlainComparators) {
    struct Row {
        std::string_view text;
        Flavor flavor;
        std::string_view canonical;
    };
    // An upper bound ends in -0, the lowest pre-release there is, so that 2.0.0-alpha is outside
    // <2.0.0-0 as well. A caret raises the leftmost non-zero number, so ^0.2.3 stops at 0.3.0. The
    // flavor changes the meaning of some texts: a bare 1.2.3 is a caret range for cargo and an
    // exact version for npm and composer, and ~1.2 runs to 2.0.0 for composer but to 1.3.0 for
    // npm. An empty alternative, as in "1 ||", matches like *.
    const std::vector<Row> rows = {
        {"^1.2.3", Flavor::npm, ">=1.2.3 <2.0.0-0"},
        {"^0.2.3", Flavor::npm, ">=0.2.3 <0.3.0-0"},
        {"^0.0.3", Flavor::npm, ">=0.0.3 <0.0.4-0"},
        {"^0.0", Flavor::npm, ">=0.0.0 <0.1.0-0"},
        {"^0", Flavor::npm, ">=0.0.0 <1.0.0-0"},
        {"^1.2.3-beta.2+b", Flavor::npm, ">=1.2.3-beta.2 <2.0.0-0"},
        {"~1.2.3", Flavor::npm, ">=1.2.3 <1.3.0-0"},
        {"~1.2", Flavor::npm, ">=1.2.0 <1.3.0-0"},
        {"~1", Flavor::npm, ">=1.0.0 <2.0.0-0"},
        {"~1.2", Flavor::composer, ">=1.2.0 <2.0.0-0"},
        {"~1.2.3", Flavor::composer, ">=1.2.3 <1.3.0-0"},
        {"~>1.2", Flavor::npm, ">=1.2.0 <2.0.0-0"},
        {"~>1.2", Flavor::cargo, ">=1.2.0 <2.0.0-0"},
        {"~>1.2", Flavor::composer, ">=1.2.0 <2.0.0-0"},
        {"1.2.x", Flavor::npm, ">=1.2.0 <1.3.0-0"},
        {"1.2.*", Flavor::npm, ">=1.2.0 <1.3.0-0"},
        {"=1.2", Flavor::npm, ">=1.2.0 <1.3.0-0"},
        {"*", Flavor::npm, "*"},
        {"x", Flavor::npm, "*"},
        {"", Flavor::npm, "*"},
        {">1.2", Flavor::npm, ">=1.3.0"},
        {"<=1.2", Flavor::npm, "<1.3.0-0"},
        {"<1.2", Flavor::npm, "<1.2.0-0"},
        {">=1", Flavor::npm, ">=1.0.0"},
        {"<*", Flavor::npm, "<0.0.0-0"},
        {">=*", Flavor::npm, "*"},
        {"1.2.3 - 2.3.4", Flavor::npm, ">=1.2.3 <=2.3.4"},
        {"1.2 - 2", Flavor::npm, ">=1.2.0 <3.0.0-0"},
        {"* - 2.3", Flavor::npm, "<2.4.0-0"},
        {">= 1.2.3 < 2", Flavor::npm, ">=1.2.3 <2.0.0-0"},
        {"1.2.3", Flavor::cargo, ">=1.2.3 <2.0.0-0"},
        {"1.2.3", Flavor::npm, "1.2.3"},
        {"1.2.3", Flavor::composer, "1.2.3"},
        {"1.*", Flavor::cargo, ">=1.0.0 <2.0.0-0"},
        {">=1.2, <1.5", Flavor::cargo, ">=1.2.0 <1.5.0-0"},
        {"^1.0 | ^2.0", Flavor::composer, ">=1.0.0 <2.0.0-0 || >=2.0.0 <3.0.0-0"},
        {"^1.0 || ^2.0", Flavor::composer, ">=1.0.0 <2.0.0-0 || >=2.0.0 <3.0.0-0"},
        {"1 || 2", Flavor::npm, ">=1.0.0 <2.0.0-0 || >=2.0.0 <3.0.0-0"},
        {"1 ||", Flavor::npm, ">=1.0.0 <2.0.0-0 || *"},
        {"=1.2.3+build", Flavor::npm, "1.2.3+build"},
        {"v1.2.3", Flavor::npm, "1.2.3"},
    };
    for (const Row& row : rows) EXPECT_EQ(rangeText(row.text, row.flavor), row.canonical) << row.text;
}

TEST(SemverRange, RefusesWithItsMessages) {
    struct Row {
        std::string_view text;
        Flavor flavor;
        std::string_view message;
    };
    // The range syntax is stricter than the version parser: "V1.2.3" is refused here although it
    // parses as a version. A comma does not separate comparators for npm, so "1.2.3,1.3" is taken
    // as one faulty version. Messages about a version quote it without its operator, as "^1..2"
    // shows.
    const std::vector<Row> rows = {
        {"1 || 2", Flavor::cargo, "Cargo requirements don’t support || — use commas for AND"},
        {"1.2.3,1.3", Flavor::npm, "“1.2.3,1.3” isn’t a version"},
        {"latest", Flavor::npm, "Couldn’t read “latest” in the range"},
        {"V1.2.3", Flavor::npm, "Couldn’t read “V1.2.3” in the range"},
        {"1.2-beta", Flavor::npm, "“1.2-beta”: a pre-release needs a full MAJOR.MINOR.PATCH"},
        {"1.2.3-01", Flavor::npm, "Numeric pre-release identifier “01” has a leading zero"},
        {"1.x.3", Flavor::npm, "“1.x.3”: a number can’t follow a wildcard"},
        {"1.y", Flavor::npm, "“y” in “1.y” isn’t a number or x"},
        {"1.2.3.4", Flavor::npm, "“1.2.3.4” isn’t a version"},
        {"^1..2", Flavor::npm, "“1..2” isn’t a version"},
        // Widening past the largest number is refused instead of wrapping to 0.
        {"^18446744073709551615.0.0", Flavor::npm,
         "“18446744073709551615.0.0” reaches past the largest version number, 18446744073709551615"},
        {"~0.18446744073709551615", Flavor::npm,
         "“0.18446744073709551615” reaches past the largest version number, 18446744073709551615"},
        {"1 - 18446744073709551615", Flavor::npm,
         "“18446744073709551615” reaches past the largest version number, 18446744073709551615"},
    };
    for (const Row& row : rows) EXPECT_EQ(rangeText(row.text, row.flavor), "error: " + std::string(row.message)) << row.text;
}

TEST(SemverRange, MatchesWithThePrereleaseRule) {
    struct Row {
        std::string_view range;
        std::string_view version;
        bool includePrerelease;
        bool satisfies;
    };
    // Without the flag, a pre-release matches only if a comparator names a pre-release of the same
    // major, minor and patch. So ^1.2.3-beta.2 takes 1.2.3-beta.3 but not 1.2.4-beta.1, though
    // both lie within its bounds. The flag lifts that condition but not the bounds: <* still
    // refuses 0.0.0, which is above 0.0.0-0.
    const std::vector<Row> rows = {
        {"^1.2.3", "1.9.0", false, true},
        {"^1.2.3", "2.0.0-alpha", false, false},
        {"^1.2.3", "1.5.0-beta", false, false},
        {"^1.2.3", "1.5.0-beta", true, true},
        {"^1.2.3", "2.0.0", false, false},
        {"^1.2.3-beta.2", "1.2.3-beta.3", false, true},
        {"^1.2.3-beta.2", "1.2.4-beta.1", false, false},
        {"*", "1.0.0-rc.1", false, false},
        {"*", "1.0.0-rc.1", true, true},
        {"*", "0.0.0", false, true},
        {"=1.2.3+build", "1.2.3+other", false, true},
        {"<*", "0.0.0", true, false},
        {"1.0.0 || 2.0.0", "2.0.0", false, true},
    };
    for (const Row& row : rows) {
        Expected<SemverRange, SemverError> range = SemverTool::parseRange(row.range, Flavor::npm);
        // Ends the test on a range that does not parse, because the next line reads the range's
        // value.
        ASSERT_TRUE(range.has_value()) << row.range;
        EXPECT_EQ(range->satisfies(version(row.version), row.includePrerelease), row.satisfies)
            << row.range << " against " << row.version;
    }
}

TEST(SemverRange, FlavoursAndOperatorsRoundTripTheirRawValues) {
    // Raw values must survive the trip to text and back for each flavor. The lookup is
    // case-sensitive: "Cargo" is found, "cargo" is not.
    for (Flavor flavor : allSemverRangeFlavors) EXPECT_EQ(semverRangeFlavor(rawValue(flavor)), flavor);
    EXPECT_EQ(rawValue(Flavor::cargo), "Cargo");
    EXPECT_FALSE(semverRangeFlavor("cargo"));
    for (auto op : {SemverComparator::Op::lt, SemverComparator::Op::lte, SemverComparator::Op::gt,
                    SemverComparator::Op::gte, SemverComparator::Op::eq})
        EXPECT_EQ(semverComparatorOp(rawValue(op)), op);
    EXPECT_FALSE(semverComparatorOp("=="));
}

// Writes each entry as "id:text". The id is the item's position in the input, so one comparison
// checks both the sorted order and that ids still point back to where the items came from.
std::vector<std::string> entryTexts(const SemverTool::ListResult& result) {
    std::vector<std::string> texts;
    for (const auto& e : result.entries) texts.push_back(std::to_string(e.id) + ":" + e.text);
    return texts;
}

TEST(SemverAnalysis, SortsValidItemsAndKeepsInvalidOnesLast) {
    // Commas and line breaks both separate items. The blank piece after "rc.1," is skipped without
    // using up an id, which is why "foo" gets 3 and not 4.
    const std::string list = "2.0.0, 1.0.0\n1.0.0-rc.1, \nfoo";
    const SemverTool::ListResult up = SemverTool::analyze(list, "", Flavor::npm, false, false);
    EXPECT_EQ(entryTexts(up), (std::vector<std::string>{"2:1.0.0-rc.1", "1:1.0.0", "0:2.0.0", "3:foo"}));
    EXPECT_EQ(up.validCount, 3u);
    EXPECT_EQ(up.invalidCount, 1u);
    EXPECT_EQ(up.entries.back().error, "“foo” needs MAJOR.MINOR.PATCH (e.g. foo.0.0)");
    // With no range given, the answer for each entry is left unset instead of false, so "not
    // tested" and "does not match" can be told apart.
    for (const auto& e : up.entries) EXPECT_FALSE(e.satisfies.has_value());
    EXPECT_FALSE(up.maxSatisfying || up.minSatisfying || up.range || up.rangeError);

    // A range of only whitespace counts as no range here, whereas parseRange reads an empty text
    // as *. Descending order turns round the valid versions only; the invalid item stays last.
    const SemverTool::ListResult down = SemverTool::analyze(list, "  \t", Flavor::npm, false, true);
    EXPECT_EQ(entryTexts(down), (std::vector<std::string>{"0:2.0.0", "1:1.0.0", "2:1.0.0-rc.1", "3:foo"}));
    EXPECT_FALSE(down.range || down.rangeError);

    // A Windows line ending must not yield an extra item or leave a carriage return that spoils
    // the first one.
    EXPECT_EQ(SemverTool::analyze("1.0.0\r\n2.0.0", "", Flavor::npm, false, false).entries.size(), 2u);
}

TEST(SemverAnalysis, EqualPrecedenceKeepsInputOrderAndTheFirstWins) {
    for (bool descending : {false, true}) {
        // The two versions differ only in build metadata, so they tie in precedence. Descending
        // order must not be made by reversing the ascending result, as that would swap the tie.
        const SemverTool::ListResult r = SemverTool::analyze("1.0.0+b\n1.0.0+a", "*", Flavor::npm, false, descending);
        EXPECT_EQ(entryTexts(r), (std::vector<std::string>{"0:1.0.0+b", "1:1.0.0+a"}));
        // Equality looks at build metadata, so these checks really tell "+b" from "+a". On a tie,
        // the first item in the input is both the highest and the lowest match.
        EXPECT_EQ(r.maxSatisfying, version("1.0.0+b"));
        EXPECT_EQ(r.minSatisfying, version("1.0.0+b"));
    }
}

TEST(SemverAnalysis, TestsEachVersionAgainstTheRange) {
    const std::string list = "1.1.9\n1.2.0\n1.9.9\n2.0.0\n1.5.0-beta";
    // Unlike a bare version or a tilde, ^1.2 means the same in each flavor, so one expected list
    // serves them all.
    for (Flavor flavor : allSemverRangeFlavors) {
        const SemverTool::ListResult r = SemverTool::analyze(list, "^1.2", flavor, false, false);
        std::vector<std::pair<std::string, bool>> seen;
        // Reading the answer without a check is sound only because the range parses and the list
        // has no invalid item.
        for (const auto& e : r.entries) seen.emplace_back(e.text, *e.satisfies);
        EXPECT_EQ(seen, (std::vector<std::pair<std::string, bool>>{
                            {"1.1.9", false}, {"1.2.0", true}, {"1.5.0-beta", false}, {"1.9.9", true}, {"2.0.0", false}}));
        EXPECT_EQ(r.minSatisfying, version("1.2.0"));
        EXPECT_EQ(r.maxSatisfying, version("1.9.9"));
        const SemverTool::ListResult pre = SemverTool::analyze(list, "^1.2", flavor, true, false);
        // Index 2 is 1.5.0-beta: it comes last in the input but is sorted between 1.2.0 and 1.9.9.
        // The flag is what turns its answer from false to true.
        EXPECT_EQ(pre.entries[2].satisfies, true);
    }
    // An unreadable range does not fail the whole analysis: its message goes into rangeError, and
    // the entries are still listed with their answers unset.
    const SemverTool::ListResult bad = SemverTool::analyze(list, "latest", Flavor::npm, false, false);
    EXPECT_FALSE(bad.range);
    EXPECT_EQ(bad.rangeError, "Couldn’t read “latest” in the range");
    for (const auto& e : bad.entries) EXPECT_FALSE(e.satisfies.has_value());
}

TEST(SemverAnalysis, KeepsTheFirstTenThousandItems) {
    std::string list;
    // Makes five items more than are kept. They are already in ascending order, so the last entry
    // kept, 1.0.9999, is the ten-thousandth, and anything beyond it has been cut.
    for (int i = 0; i < 10'005; ++i) list += "1.0." + std::to_string(i) + ",";
    const SemverTool::ListResult r = SemverTool::analyze(list, "", Flavor::npm, false, false);
    EXPECT_EQ(r.validCount, SemverTool::maxListItems);
    EXPECT_EQ(r.entries.back().text, "1.0.9999");
}

TEST(SemverBump, GivesTheNextVersionOfEachKind) {
    struct Row {
        std::string_view from;
        SemverTool::Bump kind;
        std::string_view preid;
        std::string_view to;  // empty: no result
    };
    using B = SemverTool::Bump;
    // A pre-release already leads up to its release, so major turns 1.0.0-rc.1 into 1.0.0, but
    // 1.2.0-rc.1 into 2.0.0 because 1.2.0 is no major release. A prerelease bump raises the last
    // numeric identifier (alpha.1.beta to alpha.2.beta), or appends 0 if there is none; another
    // preid starts again at 0. Build metadata is dropped. There is no result when the number to be
    // raised is already the largest, though the other numbers can still be bumped.
    const std::vector<Row> rows = {
        {"1.2.3", B::major, "", "2.0.0"},
        {"1.2.3", B::minor, "", "1.3.0"},
        {"1.2.3", B::patch, "", "1.2.4"},
        {"1.2.3", B::premajor, "", "2.0.0-0"},
        {"1.2.3", B::preminor, "", "1.3.0-0"},
        {"1.2.3", B::prepatch, "", "1.2.4-0"},
        {"1.2.3", B::prerelease, "", "1.2.4-0"},
        {"1.2.3", B::premajor, " beta\t", "2.0.0-beta.0"},
        {"1.2.3", B::prerelease, "beta", "1.2.4-beta.0"},
        {"1.0.0-rc.1", B::major, "", "1.0.0"},
        {"1.0.0-rc.1", B::minor, "", "1.0.0"},
        {"1.0.0-rc.1", B::patch, "", "1.0.0"},
        {"1.0.0-rc.1", B::prerelease, "", "1.0.0-rc.2"},
        {"1.0.0-rc.1", B::prerelease, "rc", "1.0.0-rc.2"},
        {"1.0.0-rc.1", B::prerelease, "beta", "1.0.0-beta.0"},
        {"1.2.0-rc.1", B::major, "", "2.0.0"},
        {"1.2.3-rc.1", B::minor, "", "1.3.0"},
        {"1.0.0-alpha", B::prerelease, "", "1.0.0-alpha.0"},
        {"1.0.0-alpha.1.beta", B::prerelease, "", "1.0.0-alpha.2.beta"},
        {"1.0.0-1", B::prerelease, "alpha", "1.0.0-alpha.0"},
        {"1.2.3+build", B::patch, "", "1.2.4"},
        {"1.2.3+build", B::prerelease, "", "1.2.4-0"},
        {"18446744073709551615.0.0", B::major, "", ""},
        {"18446744073709551615.0.0", B::minor, "", "18446744073709551615.1.0"},
        {"1.2.18446744073709551615", B::prepatch, "", ""},
        {"1.0.0-18446744073709551615", B::prerelease, "", ""},
    };
    for (const Row& row : rows) {
        const std::optional<SemverVersion> next = SemverTool::bump(version(row.from), row.kind, row.preid);
        // A missing result is compared as empty text, which no real version produces, so the
        // overflow rows fit into the same table.
        EXPECT_EQ(next ? next->description() : "", row.to)
            << row.from << " " << SemverTool::rawValue(row.kind) << " " << row.preid;
    }
    // Each kind is found again by its raw value, and the lookup is case-sensitive, so "Major"
    // finds nothing.
    for (B kind : SemverTool::allBumps) EXPECT_EQ(SemverTool::bumpKind(SemverTool::rawValue(kind)), kind);
    EXPECT_EQ(SemverTool::title(B::prepatch), "Pre-patch");
    EXPECT_FALSE(SemverTool::bumpKind("Major"));
}

}  // namespace
}  // namespace tinkerdesk
