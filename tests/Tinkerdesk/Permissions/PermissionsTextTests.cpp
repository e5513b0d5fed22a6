// The permissions screen's words without widgets: the grid's labels and the
// bits behind its boxes, the symbolic clauses, the chmod commands and the
// heading's ls form, and the umask panel's lines.

#include <gtest/gtest.h>

#include "Tinkerdesk/Permissions/OctalHeading.h"
#include "Tinkerdesk/Permissions/PermissionsText.h"

namespace tinkerdesk {
namespace {

namespace Text = PermissionsText;
using Who = UnixPermissions::Who;
using Access = UnixPermissions::Access;

TEST(PermissionsText, GridLabelsAndTheirBits) {
    // The row alone selects the special bit, as a row has just one: 04000 for the owner, 02000 for
    // the group and 01000 for others.
    const struct {
        Who who;
        const char* row;
        const char* special;
        std::uint16_t bit;
        const char* executeName;
    } rows[] = {
        {Who::user, "Owner", "setuid", 04000, "Owner execute"},
        {Who::group, "Group", "setgid", 02000, "Group execute"},
        {Who::other, "Others", "sticky", 01000, "Others execute"},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(Text::rowLabel(r.who), QLatin1String(r.row));
        EXPECT_EQ(Text::specialTitle(r.who), QLatin1String(r.special));
        EXPECT_EQ(Text::specialBit(r.who), r.bit) << r.row;
        EXPECT_EQ(Text::boxAccessibleName(r.who, Access::execute), QLatin1String(r.executeName));
    }
    EXPECT_EQ(Text::boxAccessibleName(Who::user, Access::read), QStringLiteral("Owner read"));
    EXPECT_EQ(Text::boxAccessibleName(Who::group, Access::write), QStringLiteral("Group write"));
    EXPECT_EQ(Text::columnHeader(Access::read), QStringLiteral("Read"));
    EXPECT_EQ(Text::columnHeader(Access::write), QStringLiteral("Write"));
    EXPECT_EQ(Text::columnHeader(Access::execute), QStringLiteral("Exec"));
}

// Each click changes its one bit and keeps every other, the special bits
// included.
TEST(PermissionsText, BoxesChangeOnlyTheirBit) {
    // Others write switched on turns 0755 into 0755 | 0002 = 0757; owner read switched off leaves
    // 0755 & ~0400 = 0355. Switching on a right that is already there, as owner read in 0755,
    // changes nothing. The rows starting from 04755 and 07777 show that the other special bits and
    // rights survive an edit.
    const struct {
        std::uint16_t mode;
        Who who;
        std::optional<Access> access;  // none: the row's special box
        bool on;
        std::uint16_t expected;
    } cases[] = {
        {0755, Who::other, Access::write, true, 0757},
        {0755, Who::user, Access::read, false, 0355},
        {0744, Who::other, Access::execute, true, 0745},
        {04755, Who::group, Access::execute, false, 04745},
        {0755, Who::user, Access::read, true, 0755},
        {04755, Who::user, std::nullopt, false, 0755},
        {0755, Who::user, std::nullopt, true, 04755},
        {0775, Who::group, std::nullopt, true, 02775},
        {07777, Who::group, std::nullopt, false, 05777},
        {0777, Who::other, std::nullopt, true, 01777},
        {01000, Who::other, std::nullopt, false, 0},
    };
    for (const auto& c : cases) {
        const UnixPermissions before(c.mode);
        // An empty access stands for the special box, which has no Access value and therefore goes
        // through a function of its own.
        const UnixPermissions after = c.access ? Text::withRight(before, c.who, *c.access, c.on)
                                               : Text::withSpecial(before, c.who, c.on);
        // std::oct makes a failure print the mode as the table writes it, 755 and not 493.
        EXPECT_EQ(after.mode, c.expected) << std::oct << c.mode << " " << static_cast<int>(c.who);
    }
}

TEST(PermissionsText, CommandsAndHeading) {
    // The symbolic clauses leave the special bits out, so 04755 gives the same clauses as 0755;
    // the octal command and the heading do show them. Octal output has at least three digits, so
    // mode 0 is written as 000, and a fourth appears when a special bit is set. In the heading,
    // setuid and setgid turn the x of their row into s, and sticky turns the last x into t.
    const struct {
        std::uint16_t mode;
        bool directory;
        const char* clauses;
        const char* octalCommand;
        const char* copied;
        const char* heading;
    } cases[] = {
        {0755, false, "u=rwx,g=rx,o=rx", "chmod 755 file", "chmod 755 ", "-rwxr-xr-x"},
        {0755, true, "u=rwx,g=rx,o=rx", "chmod 755 dir", "chmod 755 ", "drwxr-xr-x"},
        {0700, false, "u=rwx,g=,o=", "chmod 700 file", "chmod 700 ", "-rwx------"},
        {04755, false, "u=rwx,g=rx,o=rx", "chmod 4755 file", "chmod 4755 ", "-rwsr-xr-x"},
        {01777, true, "u=rwx,g=rwx,o=rwx", "chmod 1777 dir", "chmod 1777 ", "drwxrwxrwt"},
        {02775, false, "u=rwx,g=rwx,o=rx", "chmod 2775 file", "chmod 2775 ", "-rwxrwsr-x"},
        {0, false, "u=,g=,o=", "chmod 000 file", "chmod 000 ", "----------"},
        {0421, false, "u=r,g=w,o=x", "chmod 421 file", "chmod 421 ", "-r---w---x"},
    };
    for (const auto& c : cases) {
        const UnixPermissions mode(c.mode);
        EXPECT_EQ(Text::symbolicClauses(mode), QLatin1String(c.clauses)) << std::oct << c.mode;
        EXPECT_EQ(Text::symbolicCommand(mode), QStringLiteral("chmod ") + QLatin1String(c.clauses));
        EXPECT_EQ(Text::octalCommand(mode, c.directory), QLatin1String(c.octalCommand));
        // The copied text ends in a space, ready for a path to follow. It takes no directory flag,
        // so a file and a directory copy the same command.
        EXPECT_EQ(Text::copiedCommand(mode), QLatin1String(c.copied)) << "the word file or dir is not copied";
        EXPECT_EQ(Text::headingSymbolic(mode, c.directory), QLatin1String(c.heading));
    }
}

TEST(PermissionsText, UmaskLines) {
    // The lines show what the umask leaves of 666 for files and 777 for directories. For 027 that
    // is 0666 & ~0027 = 0640 and 0777 & ~0027 = 0750.
    const struct {
        const char* umask;
        const char* files;
        const char* directories;
    } accepted[] = {
        {"022", "new files   644  rw-r--r--", "new dirs    755  rwxr-xr-x"},
        {"027", "new files   640  rw-r-----", "new dirs    750  rwxr-x---"},
        {"umask 077", "new files   600  rw-------", "new dirs    700  rwx------"},
        {"0022", "new files   644  rw-r--r--", "new dirs    755  rwxr-xr-x"},
        {"000", "new files   666  rw-rw-rw-", "new dirs    777  rwxrwxrwx"},
    };
    for (const auto& c : accepted) {
        const auto lines = Text::umaskLines(QString::fromUtf8(c.umask));
        ASSERT_TRUE(lines.has_value()) << c.umask;
        EXPECT_EQ(lines->files, QLatin1String(c.files)) << c.umask;
        EXPECT_EQ(lines->directories, QLatin1String(c.directories)) << c.umask;
        // The first 6 and the first 7 mark where the modes begin, which works because the accepted
        // umasks here all leave the owner digit alone. A row with umask 100 would give 666 and
        // 677, and the search would find the 7 one place too far right.
        EXPECT_EQ(lines->files.indexOf(QLatin1Char('6')), lines->directories.indexOf(QLatin1Char('7')))
            << "the modes start in one column";
    }
    // A rejected text yields an empty optional without a reason, so a caller has to bring its own
    // message.
    for (const char* rejected : {"8", "", "12345", "abc", "0o22x"})
        EXPECT_EQ(Text::umaskLines(QString::fromUtf8(rejected)), std::nullopt) << rejected;
}

TEST(PermissionsText, PresetsParseToThemselves) {
    // The count is asserted first because front() and back() need a list that is not empty.
    ASSERT_EQ(Text::presets.size(), 10u);
    EXPECT_EQ(Text::presets.front(), QStringLiteral("644"));
    EXPECT_EQ(Text::presets.back(), QStringLiteral("4755"));
    for (const QString& preset : Text::presets) {
        // The preset goes through the parser and back to octal. It has to return with the same
        // number of digits: three for 644, four for 4755.
        const auto parsed = PermissionsTool::parse(preset.toStdString(), UnixPermissions(0644));
        ASSERT_TRUE(parsed.has_value()) << preset.toStdString();
        EXPECT_EQ(QString::fromStdString(parsed->octal()), preset);
    }
}

// The heading's digits that roll: those changed in place, all of them when
// a special digit comes or goes and the rest shift.
TEST(PermissionsText, HeadingDigitsThatRoll) {
    // The result has one entry per digit of the new text, so 4755 to 755 gives three entries and
    // not four. With equal lengths the digits are compared place by place: 755 to 745 differs in
    // the middle one alone. An empty old text counts as a change of length, so all three digits of
    // 000 roll.
    const struct {
        const char* from;
        const char* to;
        std::vector<bool> rolled;
    } cases[] = {
        {"755", "745", {false, true, false}},
        {"755", "755", {false, false, false}},
        {"644", "755", {true, true, true}},
        {"755", "4755", {true, true, true, true}},
        {"4755", "755", {true, true, true}},
        {"", "000", {true, true, true}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(OctalRoll::rolled(QString::fromUtf8(c.from), QString::fromUtf8(c.to)), c.rolled)
            << c.from << " to " << c.to;
}

}  // namespace
}  // namespace tinkerdesk
