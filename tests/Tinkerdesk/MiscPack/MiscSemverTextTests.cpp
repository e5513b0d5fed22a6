#include "Tinkerdesk/MiscPack/MiscSemverText.h"

#include <gtest/gtest.h>

#include <string>

namespace tinkerdesk {
namespace {

namespace Text = MiscPackText::Semver;

SemverTool::ListResult analyzed(const char* list, const char* range = "", bool descending = false,
                                SemverRangeFlavor flavor = SemverRangeFlavor::npm) {
    return SemverTool::analyze(list, range, flavor, false, descending);
}

std::optional<QString> opt(const char* text) {
    if (!text) return std::nullopt;
    return QString::fromUtf8(text);
}

TEST(MiscSemverText, DerivedValuesOfAResult) {
    const struct {
        const char* list;
        const char* range;
        const char* detail;
        const char* copyText;
        const char* copyName;
        const char* summary;
        const char* trailing;
        const char* bumpBase;
    } cases[] = {
        // Nothing typed: no detail, no summary, no base.
        {"", "", nullptr, "", "sorted versions", nullptr, "SemVer 2.0.0 precedence", nullptr},
        // Without a range every valid line is copied, in sorted order.
        {"1.2.0\n1.0.0\n1.1.0", "", "3 valid", "1.0.0\n1.1.0\n1.2.0", "sorted versions", "3 versions sorted",
         "SemVer 2.0.0 precedence", "1.2.0"},
        // Invalid lines count in the detail and are never copied or a base.
        {"1.0.0, nope, 2.0.0, 1.x.y", "", "2 valid \u00B7 2 invalid", "1.0.0\n2.0.0", "sorted versions",
         "2 versions sorted", "SemVer 2.0.0 precedence", "2.0.0"},
        // Only invalid lines: no detail even though there are invalid ones.
        {"nope\nstill", "", nullptr, "", "sorted versions", nullptr, "SemVer 2.0.0 precedence", nullptr},
        // The base is the highest of all, satisfying or not.
        {"1.0.0\n1.5.0\n2.0.0-beta.1", "^1.0.0", "3 valid", "1.0.0\n1.5.0", "matching versions",
         "2 of 3 satisfy \u00B7 highest 1.5.0", "means >=1.0.0 <2.0.0-0", "2.0.0-beta.1"},
        // Nothing satisfies: no copy text, the summary says so.
        {"1.0.0\n1.1.0", ">=5", "2 valid", "", "matching versions", "No version satisfies the range",
         "means >=5.0.0", "1.1.0"},
        // A range that does not read: no range, sorted words.
        {"1.0.0\n0.9.0", ">=>=1", "2 valid", "0.9.0\n1.0.0", "sorted versions", "2 versions sorted",
         "SemVer 2.0.0 precedence", "1.0.0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.list) + " / " + c.range);
        const SemverTool::ListResult result = analyzed(c.list, c.range);
        EXPECT_EQ(Text::listDetail(result), opt(c.detail));
        EXPECT_EQ(Text::copyText(result), QString::fromUtf8(c.copyText));
        EXPECT_EQ(Text::copyName(result), QString::fromUtf8(c.copyName));
        EXPECT_EQ(Text::summary(result), opt(c.summary));
        EXPECT_EQ(Text::trailingText(result), QString::fromUtf8(c.trailing));
        const std::optional<SemverVersion> base = Text::bumpBase(result);
        EXPECT_EQ(base ? std::optional<std::string>(base->description()) : std::nullopt,
                  c.bumpBase ? std::optional<std::string>(c.bumpBase) : std::nullopt);
    }
}

TEST(MiscSemverText, RangeErrorGoesToTheStatusLineWithTheNeutralTrailingText) {
    const SemverTool::ListResult result = analyzed("1.0.0", ">=>=1");
    ASSERT_TRUE(result.rangeError);
    const StatusLineValues values = Text::statusValues(result);
    EXPECT_EQ(values.errorText, QStringLiteral("Range: ") + QString::fromStdString(*result.rangeError));
    EXPECT_EQ(values.ok, QStringLiteral("1 versions sorted"));
    EXPECT_EQ(values.trailing, QStringLiteral("SemVer 2.0.0 precedence"));
    EXPECT_FALSE(values.error);
    EXPECT_EQ(Text::rangeErrorText(analyzed("1.0.0", "^1")), std::nullopt);
}

TEST(MiscSemverText, BumpBaseKeepsTheEarlierOfEqualPrecedence) {
    // 1.0.0+a and 1.0.0+b rank alike; the one met first in the list wins,
    // whichever direction the list is sorted in.
    for (bool descending : {false, true}) {
        const SemverTool::ListResult result = analyzed("1.0.0+b\n1.0.0+a\n0.1.0", "", descending);
        const std::optional<SemverVersion> base = Text::bumpBase(result);
        ASSERT_TRUE(base);
        const auto first = std::find_if(result.entries.begin(), result.entries.end(),
                                        [](const auto& entry) { return entry.version && entry.version->major == 1; });
        EXPECT_EQ(base->description(), first->version->description()) << descending;
    }
}

TEST(MiscSemverText, IsMaxComparesEveryFieldIncludingBuild) {
    const struct {
        const char* list;
        const char* range;
        std::vector<bool> marks;  // per entry, in result order
    } cases[] = {
        {"1.0.0\n1.5.0\n2.0.0-beta.1", "^1", {false, true, false}},
        // The same version twice: both rows carry the mark.
        {"1.5.0\n1.5.0\n1.0.0", "^1", {false, true, true}},
        // Build metadata decides which of equal precedence is the highest.
        {"1.2.3+build.5\n1.2.3", ">=1", {}},
        // No range: no maximum, no marks.
        {"1.0.0\n2.0.0", "", {false, false}},
        // Invalid entries are never marked.
        {"junk", "*", {false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list);
        const SemverTool::ListResult result = analyzed(c.list, c.range);
        if (c.marks.empty()) {
            // Exactly one of the two equal-precedence versions is the maximum.
            int marked = 0;
            for (const auto& entry : result.entries) marked += Text::isMax(entry, result) ? 1 : 0;
            EXPECT_EQ(marked, 1);
            continue;
        }
        ASSERT_EQ(result.entries.size(), c.marks.size());
        for (std::size_t i = 0; i < c.marks.size(); ++i)
            EXPECT_EQ(Text::isMax(result.entries[i], result), c.marks[i]) << i;
    }
}

TEST(MiscSemverText, RowMarksLabelsAndCopies) {
    const SemverTool::ListResult result = analyzed("1.0.0\n2.0.0-beta.1\nv1\n1.5.0", "^1");
    const struct {
        const char* text;
        Text::RowMark mark;
        const char* symbol;
        const char* label;
        const char* copy;
    } cases[] = {
        {"1.0.0", Text::RowMark::satisfies, "checkmark.circle.fill", "1.0.0, satisfies the range", "1.0.0"},
        {"1.5.0", Text::RowMark::satisfies, "checkmark.circle.fill", "1.5.0, satisfies the range, highest match",
         "1.5.0"},
        {"2.0.0-beta.1", Text::RowMark::rejected, "xmark.circle", "2.0.0-beta.1, does not satisfy the range",
         "2.0.0-beta.1"},
    };
    for (const auto& c : cases) {
        const auto entry = std::find_if(result.entries.begin(), result.entries.end(),
                                        [&](const auto& e) { return e.text == c.text; });
        ASSERT_NE(entry, result.entries.end()) << c.text;
        EXPECT_EQ(Text::rowMark(*entry), c.mark) << c.text;
        EXPECT_EQ(Text::rowMarkSymbol(c.mark), QString::fromUtf8(c.symbol));
        EXPECT_EQ(Text::rowAccessibleLabel(*entry, Text::isMax(*entry, result)), QString::fromUtf8(c.label));
        EXPECT_EQ(Text::rowCopyText(*entry), QString::fromUtf8(c.copy));
    }
    // The invalid line: its message in the label, its own text copied.
    const SemverTool::ListEntry& invalid = result.entries.back();
    ASSERT_TRUE(invalid.error);
    EXPECT_EQ(Text::rowMark(invalid), Text::RowMark::invalid);
    EXPECT_EQ(Text::rowMarkSymbol(Text::RowMark::invalid), QStringLiteral("exclamationmark.triangle.fill"));
    EXPECT_EQ(Text::rowAccessibleLabel(invalid, false),
              QStringLiteral("v1, invalid: ") + QString::fromStdString(*invalid.error));
    EXPECT_EQ(Text::rowCopyText(invalid), QStringLiteral("v1"));
    // Without a range: the neutral circle and the bare text.
    const SemverTool::ListResult plain = analyzed("1.2.3+build.5");
    EXPECT_EQ(Text::rowMark(plain.entries[0]), Text::RowMark::neutral);
    EXPECT_EQ(Text::rowMarkSymbol(Text::RowMark::neutral), QStringLiteral("circle.fill"));
    EXPECT_EQ(Text::rowAccessibleLabel(plain.entries[0], false), QStringLiteral("1.2.3+build.5"));
}

TEST(MiscSemverText, BumpValuesFollowTheIdentifierAndNeverStopTheScreen) {
    const SemverVersion base = *SemverVersion::parse("2.0.0-beta.1");
    EXPECT_EQ(Text::bumpValue(base, SemverTool::Bump::major, {}), QStringLiteral("2.0.0"));
    const SemverVersion release = *SemverVersion::parse("1.4.2");
    EXPECT_EQ(Text::bumpValue(release, SemverTool::Bump::minor, {}), QStringLiteral("1.5.0"));
    EXPECT_EQ(Text::bumpValue(release, SemverTool::Bump::premajor, QStringLiteral("rc")), QStringLiteral("2.0.0-rc.0"));
    EXPECT_EQ(Text::bumpValue(release, SemverTool::Bump::premajor, {}), QStringLiteral("2.0.0-0"));
    // At the largest number the engine gives no successor; the row says so.
    const SemverVersion top = *SemverVersion::parse("18446744073709551615.0.0");
    EXPECT_EQ(Text::bumpValue(top, SemverTool::Bump::major, {}), QStringLiteral("\u2013"));
    EXPECT_EQ(Text::bumpValue(top, SemverTool::Bump::minor, {}), QStringLiteral("18446744073709551615.1.0"));
}

}  // namespace
}  // namespace tinkerdesk
