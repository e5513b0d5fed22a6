/*
 * Checks Unix permission modes in both directions: UnixPermissions turns mode bits into octal,
 * symbolic and worded forms, and PermissionsTool turns typed text back into modes. Parsing takes a
 * base mode because chmod expressions modify an existing one, while octal and rwx input replaces
 * it. Error messages and explanations are compared word for word, so rewording one in the library
 * means changing it here too.
 */
#include "TinkerdeskKit/Text/PermissionsTool.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tinkerdesk {
namespace {

using Who = UnixPermissions::Who;
using Access = UnixPermissions::Access;

TEST(UnixPermissions, BitsAndRawValues) {
    EXPECT_EQ(UnixPermissions::bit(Who::user, Access::read), 0400);
    EXPECT_EQ(UnixPermissions::bit(Who::group, Access::write), 0020);
    EXPECT_EQ(UnixPermissions::bit(Who::other, Access::execute), 0001);
    // Valid indexes run from 0 to 2; 3 and -1 give an empty optional instead of wrapping round to
    // another class.
    EXPECT_EQ(UnixPermissions::who(1), Who::group);
    EXPECT_EQ(UnixPermissions::who(3), std::nullopt);
    EXPECT_EQ(UnixPermissions::who(-1), std::nullopt);
    EXPECT_EQ(UnixPermissions::access(2), Access::execute);
    EXPECT_EQ(UnixPermissions::access(3), std::nullopt);

    UnixPermissions p(0170644);  // the constructor keeps 12 bits
    EXPECT_EQ(p.mode, 0644);
    // From 0644, adding owner execute gives 0744 and removing group read then gives 0704, so each
    // call touches a single bit.
    p.set(Who::user, Access::execute, true);
    p.set(Who::group, Access::read, false);
    EXPECT_EQ(p.mode, 0704);
    EXPECT_TRUE(p.has(Who::other, Access::read));
    EXPECT_FALSE(p.has(Who::other, Access::write));
    // Sticky is 01000 and setgid 02000, which on top of 0704 make 03704. Clearing setgid
    // afterwards must leave sticky set.
    p.setSticky(true);
    p.setSetgid(true);
    EXPECT_EQ(p.mode, 03704);
    p.setSetgid(false);
    EXPECT_TRUE(p.sticky());
    EXPECT_FALSE(p.setgid());
    // In octal this is 0170777, so the bits above the lowest twelve, which the constructor would
    // drop, survive here.
    p.mode = 0xF1FF;  // direct assignment stores the whole value
    EXPECT_EQ(p.mode, 0xF1FF);
}

struct FormsCase {
    std::uint16_t mode;
    std::string octal;
    std::string symbolic;
};

// Octal text is padded to three digits and grows to four when a special bit is set. In symbolic
// text a special bit takes the place of the execute letter, in lower case when execute is set too
// and in upper case when it is not: the group part is r-s for 02755 but r-S for 02745.
TEST(UnixPermissions, OctalAndSymbolicForms) {
    const std::vector<FormsCase> cases = {
        {0755, "755", "rwxr-xr-x"},  {0644, "644", "rw-r--r--"}, {07, "007", "------rwx"},
        {0, "000", "---------"},     {01000, "1000", "--------T"}, {04755, "4755", "rwsr-xr-x"},
        {04644, "4644", "rwSr--r--"}, {02755, "2755", "rwxr-sr-x"}, {02745, "2745", "rwxr-Sr-x"},
        {01644, "1644", "rw-r--r-T"}, {01777, "1777", "rwxrwxrwt"}, {07777, "7777", "rwsrwsrwt"},
    };
    for (const auto& c : cases) {
        const UnixPermissions p(c.mode);
        EXPECT_EQ(p.octal(), c.octal);
        EXPECT_EQ(p.symbolic(), c.symbolic);
    }
}

TEST(UnixPermissions, Explanation) {
    EXPECT_EQ(UnixPermissions(0750).explanation(),
              "Owner: read, write and execute; group: read and execute; others: no access.");
    // Notes on special bits follow the three access phrases in the fixed order setuid, setgid,
    // sticky.
    EXPECT_EQ(UnixPermissions(07640).explanation(),
              "Owner: read and write; group: read; others: no access; runs as the file's owner (setuid); "
              "runs as / inherits the group (setgid); only owners may delete entries (sticky).");
    EXPECT_EQ(UnixPermissions(0326).accessWords(Who::user), "write and execute");
    EXPECT_EQ(UnixPermissions(0326).accessWords(Who::group), "write");
    EXPECT_EQ(UnixPermissions(0326).accessWords(Who::other), "read and write");
}

struct ParseCase {
    std::string text;
    std::uint16_t base;
    // Optional because 0 is a valid mode: "0" must parse to 0000, while an empty value means that
    // the row must fail with the given message.
    std::optional<std::uint16_t> mode;
    std::string error;
};

// Octal input may have up to five digits and a value up to 07777, so "00644" passes while "000755"
// and "10000" fail. "8" is no octal digit and is read as a chmod expression, hence its different
// message.
TEST(PermissionsToolParse, ReadsEveryForm) {
    // A listing loses its type column before the rwx part is checked, so the error for
    // "-wr-r--r--" quotes it without the leading dash. The base shows through only in symbolic
    // expressions, such as "go-r" taking 0644 to 0600.
    const std::vector<ParseCase> cases = {
        {"755", 0644, 0755, ""},
        {"0o755", 0644, 0755, ""},
        {"0O755", 0644, 0755, ""},
        {"  chmod 4755 ", 0644, 04755, ""},
        {"CHMOD 0o644", 0, 0644, ""},
        {"0755", 0, 0755, ""},
        {"00644", 0, 0644, ""},
        {"0", 0644, 0, ""},
        {"7777", 0, 07777, ""},
        {"10000", 0644, std::nullopt, "Octal mode must be 000\u20137777"},
        {"000755", 0644, std::nullopt, "Octal mode must be 000\u20137777"},
        {"-rwxr-xr-x", 0, 0755, ""},
        {"drwxr-xr-x", 0, 0755, ""},
        {"-rw-r--r--@", 0, 0644, ""},
        {"lrwxrwxrwx.", 0, 0777, ""},
        {"-rw-r--r--+", 0, 0644, ""},
        {"rwsr-sr-t", 0, 07755, ""},
        {"rwSr--r--", 0644, 04644, ""},
        {"rw-r--r-s", 0, std::nullopt, "s is only valid for owner or group"},
        {"rwtr--r--", 0, std::nullopt, "t is only valid for others"},
        {"rwrr--r--", 0, std::nullopt, "Unexpected \u201Cr\u201D"},
        {"wr-r--r--", 0, std::nullopt, "Expected r/w/- in \u201Cwr-r--r--\u201D"},
        {"-wr-r--r--", 0, std::nullopt, "Expected r/w/- in \u201Cwr-r--r--\u201D"},
        {"", 0644, std::nullopt, "Enter an octal mode, rwx string or chmod expression"},
        {"   ", 0644, std::nullopt, "Enter an octal mode, rwx string or chmod expression"},
        {"u", 0644, std::nullopt, "Expected +, - or = in \u201Cu\u201D"},
        {"u+q", 0644, std::nullopt, "Unknown permission in \u201Cu+q\u201D"},
        {"u+x", 0644, 0744, ""},
        {"chmod go-r", 0644, 0600, ""},
        {"8", 0644, std::nullopt, "Expected +, - or = in \u201C8\u201D"},
        {"chmod\u00A0u+x", 0644, std::nullopt, "Expected +, - or = in \u201Cchmod\u00A0u+x\u201D"},
    };
    for (const auto& c : cases) {
        const auto result = PermissionsTool::parse(c.text, UnixPermissions(c.base));
        if (c.mode) {
            // ASSERT leaves the whole test at the first bad row, because the mode below must not
            // be read from a result that holds an error.
            ASSERT_TRUE(result.has_value()) << c.text << ": " << result.error().message;
            EXPECT_EQ(result->mode, *c.mode) << c.text;
        } else {
            ASSERT_FALSE(result.has_value()) << c.text;
            EXPECT_EQ(result.error().message, c.error) << c.text;
        }
    }
}

struct ChmodCase {
    std::string expression;
    std::uint16_t base;
    std::optional<std::uint16_t> mode;
    std::string error;
};

// A clause without who letters applies to all three classes, with no umask involved, so "+x" turns
// 0644 into 0755. Clauses build on each other: " u+x , g-w " takes 0664 to 0764 and then to 0744.
TEST(PermissionsToolApplyChmod, AppliesClausesInOrder) {
    // "+X" adds execute only when the mode already has an execute bit, so 0644 stays as it is but
    // 0744 becomes 0755. Empty clauses between commas are skipped, yet one that holds just a space
    // is an error. A clause has one operator, so the "-" in "u+x-w" counts as an unknown
    // permission.
    const std::vector<ChmodCase> cases = {
        {"u+x", 0644, 0744, ""},
        {"+x", 0644, 0755, ""},
        {"go-r", 0644, 0600, ""},
        {"a=", 0644, 0000, ""},
        {"u=rwx,g=rx,o=", 0644, 0750, ""},
        {"o+t", 0644, 01644, ""},
        {"u+s", 0644, 04644, ""},
        {"g+s", 0644, 02644, ""},
        {"o+s", 0644, 0644, ""},      // no special bit for others
        {"u+t", 0644, 0644, ""},      // sticky only through others or all
        {"+t", 0644, 01644, ""},
        {"a+t", 0644, 01644, ""},
        {"ugo+t", 0644, 01644, ""},
        {"+X", 0644, 0644, ""},
        {"+X", 0744, 0755, ""},
        {"a-X", 0755, 0644, ""},
        {"u=r", 04755, 0455, ""},     // "=" clears setuid for the owner
        {"o=", 01757, 01750, ""},     // but never the sticky bit
        {"g=w", 02777, 0727, ""},
        {" u+x , g-w ", 0664, 0744, ""},
        {"u+x,,g+w", 0600, 0720, ""},
        {"ug+rw", 0, 0660, ""},
        {"au-w", 0777, 0555, ""},
        {"u+x,g+q", 0644, std::nullopt, "Unknown permission in \u201Cg+q\u201D"},
        {"", 0644, std::nullopt, "Enter an octal mode, rwx string or chmod expression"},
        {",,", 0644, std::nullopt, "Enter an octal mode, rwx string or chmod expression"},
        {"u+x, ", 0644, std::nullopt, "Expected +, - or = in \u201C\u201D"},
        {"x", 0644, std::nullopt, "Expected +, - or = in \u201Cx\u201D"},
        {"u*x", 0644, std::nullopt, "Expected +, - or = in \u201Cu*x\u201D"},
        {"u+x-w", 0644, std::nullopt, "Unknown permission in \u201Cu+x-w\u201D"},
        {"u+r\u0301", 0644, std::nullopt, "Unknown permission in \u201Cu+r\u0301\u201D"},
    };
    for (const auto& c : cases) {
        const auto result = PermissionsTool::applyChmod(c.expression, UnixPermissions(c.base));
        if (c.mode) {
            ASSERT_TRUE(result.has_value()) << c.expression << ": " << result.error().message;
            EXPECT_EQ(result->mode, *c.mode) << c.expression;
        } else {
            ASSERT_FALSE(result.has_value()) << c.expression;
            // The message quotes the failing clause and not the whole expression: "u+x,g+q"
            // reports "g+q".
            EXPECT_EQ(result.error().message, c.error) << c.expression;
        }
    }
}

// Files start from 0666 and directories from 0777, and the bits of the umask are cleared from
// both: 022 leaves 0644 and 0755. The special bits of 7777 have nothing to clear, so it is
// accepted and leaves 0.
TEST(PermissionsToolUmask, DefaultsForFilesAndDirectories) {
    const std::vector<std::tuple<std::string, std::uint16_t, std::uint16_t>> good = {
        {"022", 0644, 0755}, {"umask 0077", 0600, 0700}, {" UMASK  002 ", 0664, 0775}, {"0", 0666, 0777},
        {"7777", 0, 0},
    };
    for (const auto& [text, file, directory] : good) {
        const auto result = PermissionsTool::umaskDefaults(text);
        ASSERT_TRUE(result.has_value()) << text;
        EXPECT_EQ(*result, (UmaskDefaults{UnixPermissions(file), UnixPermissions(directory)})) << text;
    }
    for (std::string_view text : {"", "8", "12345", "umask", "0x22", "02 2"}) {
        const auto result = PermissionsTool::umaskDefaults(text);
        ASSERT_FALSE(result.has_value()) << text;
        EXPECT_EQ(result.error().message, "umask must be octal, e.g. 022");
    }
}

// This check is stricter than parse: a bare "755" and a listing with a trailing @ are refused
// although parse accepts both. A chmod prefix is not enough by itself, since "chmod nonsense" is
// refused.
TEST(PermissionsToolLooksLikePermissions, OnlyListingsRwxAndChmodCommands) {
    const std::vector<std::pair<std::string, bool>> cases = {
        {"755", false},        {"chmod nonsense", false}, {"-rw-r--r--", true},
        {"rw-r--r--", true},   {"chmod u+x", true},       {"drwxr-xr-x", true},
        {" lrwxrwxrwx ", true}, {"crw-rw----", false},    {"rw-r--r-s", false},
        {"chmod 755", true},   {"hello world", false},    {"", false},
        {"-rw-r--r--@", false},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(PermissionsTool::looksLikePermissions(text), expected) << text;
}

// The flag picks "d" or "-" for the type column; the symbolic form follows unchanged, so setuid
// without execute still shows as S.
TEST(PermissionsToolLsLine, TypeColumnAndRwx) {
    EXPECT_EQ(PermissionsTool::lsLine(UnixPermissions(0755), true), "drwxr-xr-x");
    EXPECT_EQ(PermissionsTool::lsLine(UnixPermissions(04644), false), "-rwSr--r--");
}

}  // namespace
}  // namespace tinkerdesk
