/*
 * Covers the desktop entry that starts the program at login: where it belongs, how its text is
 * read, how its Exec value splits into arguments and how a new entry is written. The tests work on
 * strings and paths alone and leave the user's real autostart folder untouched. The parts have to
 * agree, because a path given to make must come back unchanged through read and then
 * execArguments.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "TinkerdeskKit/Platform/AutostartEntry.h"

namespace {

using namespace tinkerdesk;
using Arguments = std::vector<std::string>;

// The XDG base directory rules say that a relative XDG_CONFIG_HOME is to be ignored, so
// "relative/config" and "./config" end up in the same place as an empty value.
TEST(AutostartEntryLocation, FallsBackToTheHomeConfigFolderUnlessTheConfigHomeIsAbsolute) {
    struct Case {
        const char* configHome;
        const char* expected;
    };
    const Case cases[] = {
        {"", "/home/a/.config/autostart/app.vantrell.tinkerdesk.desktop"},
        {"relative/config", "/home/a/.config/autostart/app.vantrell.tinkerdesk.desktop"},
        {"./config", "/home/a/.config/autostart/app.vantrell.tinkerdesk.desktop"},
        {"/xdg", "/xdg/autostart/app.vantrell.tinkerdesk.desktop"},
        {"/xdg/", "/xdg/autostart/app.vantrell.tinkerdesk.desktop"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AutostartEntry::location(c.configHome, "/home/a").lexically_normal().string(), c.expected)
            << "XDG_CONFIG_HOME=" << c.configHome;
}

// The entry counts as on unless Hidden is true or the GNOME key is false, with 1 and 0 accepted as
// well. A value that is neither leaves the key unset, so "Hidden=yes" doesn't turn it off.
// Hidden[de] is a different key from Hidden, a key before the first group header belongs to no
// group, and blanks before a key don't matter.
TEST(AutostartEntryRead, StartsAtLoginUnlessTheDesktopTurnedItOff) {
    struct Case {
        const char* text;
        bool starts;
    };
    const Case cases[] = {
        {"[Desktop Entry]\nType=Application\nExec=x\n", true},
        {"", true},  // an entry that exists is on until something turns it off
        {"[Desktop Entry]\nHidden=true\n", false},
        {"[Desktop Entry]\nHidden=1\n", false},
        {"[Desktop Entry]\nHidden = true  \n", false},
        {"[Desktop Entry]\nHidden=false\n", true},
        {"[Desktop Entry]\nHidden=yes\n", true},  // not a Boolean: unset
        {"[Desktop Entry]\nX-GNOME-Autostart-enabled=false\n", false},
        {"[Desktop Entry]\r\nX-GNOME-Autostart-enabled=false\r\n", false},
        {"[Desktop Entry]\nX-GNOME-Autostart-enabled=0\n", false},
        {"[Desktop Entry]\nX-GNOME-Autostart-enabled=true\n", true},
        // The last of a key written twice counts, and a group written twice is one.
        {"[Desktop Entry]\nHidden=true\nHidden=false\n", true},
        {"[Desktop Entry]\nHidden=false\n[Other]\nHidden=true\n[Desktop Entry]\nHidden=true\n", false},
        // Only the entry's own group counts, and comments and bad lines are passed over.
        {"[Desktop Action x]\nHidden=true\n", true},
        {"# Hidden=true\n[Desktop Entry]\n  # Hidden=true\nnot a pair\nHidden[de]=true\n", true},
        {"Hidden=true\n[Desktop Entry]\n", true},
        {"[Desktop Entry]\n   Hidden=true\n", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AutostartEntry::startsAtLogin(AutostartEntry::read(c.text)), c.starts) << c.text;
}

TEST(AutostartEntryRead, UnescapesStringValues) {
    const AutostartEntry::Fields fields =
        AutostartEntry::read("[Desktop Entry]\nName=\\sTinker\\tdesk\\\\\\q\\\nExec=  a\\nb\nType=Application");
    EXPECT_TRUE(fields.hasMainGroup);
    EXPECT_EQ(fields.name, " Tinker\tdesk\\\\q\\");
    EXPECT_EQ(fields.exec, "a\nb");
    EXPECT_EQ(fields.type, "Application");
    // A missing key stays empty rather than false, so callers can tell the two apart.
    EXPECT_EQ(fields.hidden, std::nullopt);
}

// Inside quotes a backslash escapes only the quote, backtick, dollar sign and backslash, so \f
// keeps its backslash. A doubled percent sign gives one. An empty pair of quotes is one empty
// argument, while an empty value is no argument at all. Quotes left open or touching other text
// make the whole value unreadable.
TEST(AutostartEntryExec, ReadsArgumentsByTheQuotingRules) {
    struct Case {
        const char* exec;
        std::optional<Arguments> arguments;
    };
    const Case cases[] = {
        {"/usr/bin/app", Arguments{"/usr/bin/app"}},
        {"  /usr/bin/app  --x ", Arguments{"/usr/bin/app", "--x"}},
        {"\"/opt/my app/run\" %%u", Arguments{"/opt/my app/run", "%u"}},
        {R"("a\"b\`c\$d\\e\f")", Arguments{R"(a"b`c$d\e\f)"}},
        {"\"\"", Arguments{""}},
        {"", Arguments{}},
        {"\"open", std::nullopt},
        {"\"a\"b", std::nullopt},
        {"a\"b\"", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(AutostartEntry::execArguments(c.exec), c.arguments) << c.exec;
}

// Each path holds something that one of the two layers treats specially: blanks, quotes and
// percent signs in Exec, backslashes, line breaks and outer blanks in the string value. If either
// layer missed an escape, the path would come back changed or split.
TEST(AutostartEntryMake, ReadsBackTheExecutableWhateverItHolds) {
    const char* paths[] = {
        "/usr/bin/tinkerdesk",
        "/opt/Tinker Desk/bin/tinkerdesk",
        "/opt/it's \"here\"/app",
        "/opt/$HOME/`id`/app",
        "/opt/100% sure/%u/%%/app",
        "/opt/back\\slash/\\\\/app",
        "/opt/new\nline/tab\t/cr\r/app",
        // Control characters the reader takes for space around the equals sign.
        "\v", "\f/app\f", "\x01/app",
        " /leading space",
        "/opt/~;&|<>*?#()/app",
    };
    for (const char* path : paths) {
        const std::string text = AutostartEntry::make(path);
        const AutostartEntry::Fields fields = AutostartEntry::read(text);
        EXPECT_TRUE(AutostartEntry::startsAtLogin(fields)) << text;
        EXPECT_EQ(fields.type, "Application");
        EXPECT_EQ(fields.name, "Tinkerdesk");
        EXPECT_EQ(fields.gnomeAutostartEnabled, true);
        // Stops before the dereference below, since an absent Exec has nothing to read.
        ASSERT_TRUE(fields.exec) << text;
        EXPECT_EQ(AutostartEntry::execArguments(*fields.exec), Arguments{path}) << text;
    }
}

// A percent sign is doubled but doesn't call for quotes, whereas a blank does. The empty argument
// needs its quotes, or it would vanish when read back.
TEST(AutostartEntryMake, QuotesOnlyWhereAReservedCharacterAsks) {
    struct Case {
        const char* argument;
        const char* quoted;
    };
    const Case cases[] = {
        {"/usr/bin/tinkerdesk", "/usr/bin/tinkerdesk"},
        {"/opt/50%/app", "/opt/50%%/app"},
        {"/opt/a b", "\"/opt/a b\""},
        {"/opt/$x\\\"`", R"("/opt/\$x\\\"\`")"},
        {"", "\"\""},
    };
    for (const Case& c : cases) EXPECT_EQ(AutostartEntry::quoteExecArgument(c.argument), c.quoted) << c.argument;
    // A backslash is doubled by the quoting and again by the string escapes.
    EXPECT_EQ(AutostartEntry::make("/a\\b"),
              "[Desktop Entry]\nType=Application\nName=Tinkerdesk\nExec=\"/a\\\\\\\\b\"\n"
              "X-GNOME-Autostart-enabled=true\n");
}

}  // namespace
