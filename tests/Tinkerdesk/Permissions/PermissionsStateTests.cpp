// The permissions state: what its mode text parses to (relative to
// rw-r--r--, never to the mode before), the engine's messages for texts that
// are no mode, and the changes it announces.

#include <gtest/gtest.h>

#include <QSignalSpy>

#include "Tinkerdesk/Permissions/PermissionsState.h"

namespace tinkerdesk {
namespace {

TEST(PermissionsState, StartsAt755WithUmask022ForAFile) {
    PermissionsState state;
    EXPECT_EQ(state.input(), QStringLiteral("755"));
    EXPECT_EQ(state.umask(), QStringLiteral("022"));
    EXPECT_FALSE(state.directory());
    // The mode can be read only when parsing succeeded, so the test stops here otherwise.
    ASSERT_TRUE(state.parsed().has_value());
    EXPECT_EQ(state.parsed()->mode, 0755);
}

TEST(PermissionsState, ParsesEveryFormRelativeToTheBase) {
    // With the base 0644, u+x adds 0100 and gives 0744, while go-r takes away 0044 and gives 0600.
    // Octal and rwx texts set the mode outright; the s in rwsr-xr-x stands for owner execute plus
    // 04000, hence 04755.
    const struct {
        const char* input;
        std::optional<std::uint16_t> mode;
        const char* message;
    } cases[] = {
        {"u+x", 0744, ""},
        {"go-r", 0600, ""},
        {"0o644", 0644, ""},
        {"chmod 644", 0644, ""},
        {"-rwxr-x---", 0750, ""},
        {"rwsr-xr-x", 04755, ""},
        {"0", 0, ""},
        {"10000", std::nullopt, "Octal mode must be 000\u20137777"},
        {"", std::nullopt, "Enter an octal mode, rwx string or chmod expression"},
        {"rwxr-xr-q", std::nullopt, "Expected +, - or = in \u201Crwxr-xr-q\u201D"},
        {"u+q", std::nullopt, "Unknown permission in \u201Cu+q\u201D"},
    };
    for (const auto& c : cases) {
        PermissionsState state;
        // A mode parsed before plays no part in the next one.
        state.setInput(QStringLiteral("777"));
        // If 777 were still the base, u+x would give 0777 here and not 0744.
        state.setInput(QString::fromUtf8(c.input));
        const auto parsed = state.parsed();
        // A result holds either a mode or a message, so this check has to stop the test before the
        // wrong one is read.
        ASSERT_EQ(parsed.has_value(), c.mode.has_value()) << c.input;
        if (c.mode) EXPECT_EQ(parsed->mode, *c.mode) << c.input;
        else EXPECT_EQ(parsed.error(), QString::fromUtf8(c.message)) << c.input;
        EXPECT_EQ(state.input(), QString::fromUtf8(c.input)) << "the text stays as typed";
    }
}

TEST(PermissionsState, UmaskAndDirectoryLeaveTheModeAlone) {
    PermissionsState state;
    state.setInput(QStringLiteral("u+x"));
    // 8 is no octal digit, so this umask is unusable, yet the mode must still parse as 0644 with
    // 0100 added.
    state.setUmask(QStringLiteral("8"));
    state.setDirectory(true);
    ASSERT_TRUE(state.parsed().has_value());
    EXPECT_EQ(state.parsed()->mode, 0744);
}

TEST(PermissionsState, AnnouncesOnlyChanges) {
    PermissionsState state;
    QSignalSpy changes(&state, &PermissionsState::changed);
    state.setInput(QStringLiteral("755"));
    state.setUmask(QStringLiteral("022"));
    state.setDirectory(false);
    // These three values equal the initial ones, so the setters have to compare before they emit.
    EXPECT_EQ(changes.count(), 0);
    state.setInput(QStringLiteral("644"));
    state.setUmask(QStringLiteral("077"));
    state.setDirectory(true);
    // The spy counts from its creation: nothing from the first three calls, then one signal for
    // each of the three real changes.
    EXPECT_EQ(changes.count(), 3);
}

}  // namespace
}  // namespace tinkerdesk
