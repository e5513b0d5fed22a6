/*
 * Checks that turning the login item on or off leaves the controller showing what the system
 * really reports, together with the sentence of a failed change. The LoginItemStates tests use a
 * fake backend whose system is a plain struct. The AutostartFolder tests use the real backend on a
 * temporary configuration home and inspect the desktop entry it writes. Most of them follow one
 * path: prepare the folder, build a controller, change the setting, then compare both the
 * controller's state and the file on disk.
 */
#include "Tinkerdesk/SystemServices/LoginItemController.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "FakeLoginItemBackend.h"
#include "TinkerdeskKit/Platform/AutostartEntry.h"

namespace tinkerdesk {
namespace {

namespace fs = std::filesystem;
using testing::FakeLoginItemBackend;

// What a user would see: the switch and the message under it. An empty error means that no message
// is shown, and the two are independent, as a refused turning off leaves the switch on with an
// error.
struct State {
    bool enabled;
    std::optional<QString> error;
};

void expectState(const LoginItemController& controller, const State& state, const std::string& label) {
    EXPECT_EQ(controller.isEnabled(), state.enabled) << label;
    EXPECT_EQ(controller.errorMessage(), state.error) << label;
}

// Each row starts from a status, makes one request and names the state expected after it. In "off,
// refused" the fake returns the failure before it touches the status, so the system still says
// enabled and the result is on with the sentence.
TEST(LoginItemStates, FollowWhatTheSystemReportsAfterEachChange) {
    const QString refused = QStringLiteral("Operation not permitted.");
    struct Case {
        const char* label;
        LoginItemStatus before;
        std::optional<QString> failure;
        bool request;
        State after;
    };
    const Case cases[] = {
        {"on", LoginItemStatus::notRegistered, std::nullopt, true, {true, std::nullopt}},
        {"off", LoginItemStatus::enabled, std::nullopt, false, {false, std::nullopt}},
        // A failure shows its sentence over the state the system still reports.
        {"on, refused", LoginItemStatus::notRegistered, refused, true, {false, refused}},
        {"off, refused", LoginItemStatus::enabled, refused, false, {true, refused}},
        {"not found", LoginItemStatus::notFound, refused, true, {false, refused}},
    };
    for (const Case& c : cases) {
        // The backend keeps a reference to this struct, so it is declared before the controller
        // and outlives it. The two zeros start the call counters.
        FakeLoginItemBackend::System system{c.before, c.failure, 0, 0};
        LoginItemController controller(std::make_unique<FakeLoginItemBackend>(system));
        // Connected after the controller is built, so the count below covers the request alone.
        QSignalSpy changed(&controller, &LoginItemController::changed);
        controller.setEnabled(c.request);
        expectState(controller, c.after, c.label);
        // The sum of 1 shows that a request makes a single call to the backend: no retry after a
        // failure and no second call to the opposite side.
        EXPECT_EQ(system.registrations + system.unregistrations, 1) << c.label;
        EXPECT_EQ(changed.count(), 1) << c.label;
    }
}

// The controller keeps the status it read when it was made. Changing the struct behind its back
// must not show until refresh, and notFound then shows as off without an error.
TEST(LoginItemStates, ReadTheSystemAtOnceAndAgainOnRefresh) {
    FakeLoginItemBackend::System system;
    system.status = LoginItemStatus::enabled;
    LoginItemController controller(std::make_unique<FakeLoginItemBackend>(system));
    expectState(controller, {true, std::nullopt}, "made while enabled");
    // The user removes the entry elsewhere: seen on the next refresh only.
    system.status = LoginItemStatus::notFound;
    expectState(controller, {true, std::nullopt}, "before the refresh");
    controller.refresh();
    expectState(controller, {false, std::nullopt}, "gone");
}

TEST(LoginItemStates, TheNextChangeClearsAnEarlierFailure) {
    FakeLoginItemBackend::System system;
    system.failure = QStringLiteral("No space left on device.");
    LoginItemController controller(std::make_unique<FakeLoginItemBackend>(system));
    controller.setEnabled(true);
    ASSERT_TRUE(controller.errorMessage());
    // The fake gives a queued failure out once, so this second request succeeds and the old
    // sentence has to go.
    controller.setEnabled(true);
    expectState(controller, {true, std::nullopt}, "second try");
}

// A configuration home of the test's own, put in the environment for the
// backend that reads it and taken out again afterwards.
class AutostartFolder : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(home_.isValid());
        // An unset variable and an empty one both read as an empty byte array, so whether it was
        // set is kept separately; otherwise TearDown could leave an empty variable where there was
        // none.
        previous_ = qgetenv("XDG_CONFIG_HOME");
        hadPrevious_ = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", home_.path().toUtf8());
    }
    // Runs before home_ is destroyed, which is when the temporary folder is deleted; deleting the
    // files in a folder needs write permission on it. Symbolic links are passed over, so that
    // permissions are not changed on whatever they point to.
    void TearDown() override {
        if (hadPrevious_) qputenv("XDG_CONFIG_HOME", previous_);
        else qunsetenv("XDG_CONFIG_HOME");
        // A test may leave a folder without write permission behind.
        for (const auto& entry : fs::recursive_directory_iterator(home_.path().toStdString()))
            if (entry.is_directory(error_) && !entry.is_symlink(error_))
                fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, error_);
    }

    fs::path folder() const { return fs::path(home_.path().toStdString()) / "autostart"; }
    fs::path entry() const { return folder() / std::string(AutostartEntry::fileName); }
    // The stream is a temporary that closes at the end of the statement, so the text is in the
    // file by the time a backend reads it.
    void writeEntry(const std::string& text) const {
        fs::create_directories(folder());
        std::ofstream(entry(), std::ios::binary) << text;
    }
    // A file that cannot be opened gives nothing, which stays distinct from an empty file giving
    // an empty string.
    static std::optional<std::string> readFile(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        if (!in) return std::nullopt;
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // desktop-file-validate's complaints, or nothing when the entry passes;
    // a missing validator is told by the caller's skip.
    static std::optional<QString> validatorComplaints(const fs::path& path) {
        QProcess process;
        process.start(QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate")),
                      {QString::fromStdString(path.string())});
        // A validator that hangs for 30 seconds is reported as a complaint, so the caller's check
        // fails instead of passing without a result.
        if (!process.waitForFinished(30000)) return QStringLiteral("desktop-file-validate did not finish");
        const QString output = QString::fromUtf8(process.readAllStandardOutput() + process.readAllStandardError());
        // Any output counts, even with exit code 0, so a mere warning about the entry also fails
        // the test.
        if (process.exitCode() != 0 || !output.trimmed().isEmpty()) return output;
        return std::nullopt;
    }
    static bool hasValidator() { return !QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate")).isEmpty(); }

    // Deletes itself with its contents when the fixture is destroyed, after TearDown.
    QTemporaryDir home_;
    QByteArray previous_;
    bool hadPrevious_ = false;
    // Passed to the filesystem calls in TearDown to pick the overloads that do not throw; its
    // value is not looked at.
    std::error_code error_;
};

TEST_F(AutostartFolder, TurningOnWritesAValidEntryThatStartsThisProgram) {
    auto backend = std::make_unique<XDGAutostartBackend>();
    // A backend made without arguments must find its entry through XDG_CONFIG_HOME. If it did not,
    // the test would write outside the temporary folder, although this check alone does not stop
    // it.
    EXPECT_EQ(backend->entry(), entry());
    LoginItemController controller(std::move(backend));
    expectState(controller, {false, std::nullopt}, "no entry");

    controller.setEnabled(true);
    expectState(controller, {true, std::nullopt}, "on");
    const std::optional<std::string> text = readFile(entry());
    ASSERT_TRUE(text);
    const AutostartEntry::Fields fields = AutostartEntry::read(*text);
    EXPECT_EQ(fields.type, "Application");
    EXPECT_EQ(fields.name, "Tinkerdesk");
    EXPECT_EQ(fields.gnomeAutostartEnabled, true);
    ASSERT_TRUE(fields.exec);
    const auto arguments = AutostartEntry::execArguments(*fields.exec);
    ASSERT_TRUE(arguments);
    // The command is the program alone, without further arguments.
    ASSERT_EQ(arguments->size(), 1u);
    EXPECT_TRUE(fs::path(arguments->front()).is_absolute()) << arguments->front();
    // Compares the files themselves and not the spelling of the paths, so a path through a
    // symbolic link to the running program also passes.
    EXPECT_TRUE(fs::equivalent(arguments->front(), "/proc/self/exe")) << arguments->front();
    // Written by rename: no temporary file stays beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder()), fs::directory_iterator()), 1);

    controller.setEnabled(false);
    expectState(controller, {false, std::nullopt}, "off");
    EXPECT_FALSE(fs::exists(entry()));
    // Turning off what is already off is no failure.
    controller.setEnabled(false);
    expectState(controller, {false, std::nullopt}, "off again");
}

// The desktop entry format gives spaces, quotes, dollar signs, backquotes, percent signs and
// backslashes a meaning in an Exec line. Each path must survive writing and reading as one
// argument: the %u in the fourth has to come back as those two characters and not be taken for a
// field code.
TEST_F(AutostartFolder, AnExecutablePathOfReservedCharactersReadsBackTheSame) {
    const char* paths[] = {
        "/opt/Tinker Desk/bin/Tinkerdesk",
        "/opt/it's \"quoted\"/Tinkerdesk",
        "/opt/$HOME and `id`/Tinkerdesk",
        "/opt/100% %u %%/Tinkerdesk",
        "/opt/back\\slash/Tinkerdesk",
    };
    for (const char* path : paths) {
        LoginItemController controller(std::make_unique<XDGAutostartBackend>(entry(), QString::fromUtf8(path)));
        // From the second path on, the entry already exists and is on. The new path is still
        // expected in the file, so turning on again must rewrite the entry.
        controller.setEnabled(true);
        expectState(controller, {true, std::nullopt}, path);
        const std::optional<std::string> text = readFile(entry());
        ASSERT_TRUE(text) << path;
        const AutostartEntry::Fields fields = AutostartEntry::read(*text);
        ASSERT_TRUE(fields.exec) << *text;
        // Compares the whole list, so a path split at a space, giving two or more arguments, fails
        // as surely as a wrong character.
        EXPECT_EQ(AutostartEntry::execArguments(*fields.exec), std::vector<std::string>{path}) << *text;
        if (hasValidator()) {
            EXPECT_EQ(validatorComplaints(entry()), std::nullopt) << *text;
        }
    }
    // The skip comes after the loop, so the reading back is checked even where the validator is
    // not installed.
    if (!hasValidator()) GTEST_SKIP() << "desktop-file-validate is missing (Debian package desktop-file-utils)";
}

TEST_F(AutostartFolder, TheWrittenEntryPassesTheDesktopValidator) {
    if (!hasValidator()) GTEST_SKIP() << "desktop-file-validate is missing (Debian package desktop-file-utils)";
    // Uses the running program's own path, where the test before this one supplies made-up paths.
    LoginItemController controller(std::make_unique<XDGAutostartBackend>());
    controller.setEnabled(true);
    ASSERT_TRUE(controller.isEnabled());
    EXPECT_EQ(validatorComplaints(entry()), std::nullopt);
}

// A desktop can turn an entry off without deleting it, by either of the two keys below. The file
// exists in both rows, so its existence alone must not count as on.
TEST_F(AutostartFolder, AnEntryTheDesktopTurnedOffShowsOffAndTurnsOnAgain) {
    const char* rewritten[] = {
        "[Desktop Entry]\nType=Application\nName=Tinkerdesk\nExec=/usr/bin/x\nHidden=true\n",
        "[Desktop Entry]\nType=Application\nName=Tinkerdesk\nExec=/usr/bin/x\nX-GNOME-Autostart-enabled=false\n",
    };
    for (const char* text : rewritten) {
        writeEntry(text);
        LoginItemController controller(std::make_unique<XDGAutostartBackend>(entry(), QStringLiteral("/usr/bin/t")));
        expectState(controller, {false, std::nullopt}, text);
        controller.setEnabled(true);
        expectState(controller, {true, std::nullopt}, text);
        // The file must equal a newly made entry byte for byte, so neither the key that turned it
        // off nor the old Exec line is left.
        EXPECT_EQ(readFile(entry()), AutostartEntry::make("/usr/bin/t"));
    }
}

TEST_F(AutostartFolder, AnEntryThatCannotBeReadShowsOffAndIsReplacedByTurningOn) {
    struct Case {
        const char* label;
        // Puts an obstacle at the entry's path. The folder is there already when this runs, but
        // the entry is not.
        void (*make)(const fs::path& entry);
        std::optional<QString> registerError;  // nothing: the entry is replaced
    };
    // A rename can replace a link, a pipe or an unreadable file, as it needs rights on the folder
    // and not on the file, but it cannot put a file over a folder. The pipe also checks that
    // reading does not hang: an ordinary blocking open for reading waits until a writer appears,
    // and none ever does here.
    const Case cases[] = {
        {"a folder", [](const fs::path& entry) { fs::create_directory(entry); }, QStringLiteral("Is a directory.")},
        {"a link to itself", [](const fs::path& entry) { fs::create_symlink(entry.filename(), entry); }, std::nullopt},
        {"a dangling link", [](const fs::path& entry) { fs::create_symlink("missing.desktop", entry); }, std::nullopt},
        {"a named pipe", [](const fs::path& entry) { ASSERT_EQ(::mkfifo(entry.c_str(), 0600), 0); }, std::nullopt},
        {"unreadable",
         [](const fs::path& entry) {
             std::ofstream(entry) << "[Desktop Entry]\nType=Application\n";
             fs::permissions(entry, fs::perms::none);
         },
         std::nullopt},
    };
    for (const Case& c : cases) {
        // Clears the obstacle of the row before, which would make the next one fail to be created.
        fs::remove_all(folder());
        fs::create_directories(folder());
        c.make(entry());
        // The superuser reads a file whatever its permissions.
        const bool readable = std::string(c.label) == "unreadable" && ::geteuid() == 0;
        LoginItemController controller(std::make_unique<XDGAutostartBackend>(entry(), QStringLiteral("/usr/bin/t")));
        // For the superuser the state before the change is not checked in the unreadable row,
        // since the file can then be read after all.
        if (!readable) expectState(controller, {false, std::nullopt}, c.label);
        controller.setEnabled(true);
        if (c.registerError) {
            expectState(controller, {false, c.registerError}, c.label);
            EXPECT_TRUE(fs::is_directory(entry())) << c.label;
            // Turning off never removes a folder that is not the entry.
            controller.setEnabled(false);
            expectState(controller, {false, c.registerError}, c.label);
            EXPECT_TRUE(fs::is_directory(entry())) << c.label;
        } else {
            expectState(controller, {true, std::nullopt}, c.label);
            // An ordinary user can read the text back here only if the new file did not take over
            // the missing permissions of the old one.
            EXPECT_EQ(readFile(entry()), AutostartEntry::make("/usr/bin/t")) << c.label;
        }
    }
}

TEST_F(AutostartFolder, AFolderThatCannotBeWrittenGivesTheSystemSentenceAndKeepsTheState) {
    // The configuration home's autostart folder is a file: nothing can be made in it.
    std::ofstream(folder().string()) << "not a folder";
    LoginItemController blocked(std::make_unique<XDGAutostartBackend>(entry(), QStringLiteral("/usr/bin/t")));
    blocked.setEnabled(true);
    expectState(blocked, {false, QStringLiteral("Not a directory.")}, "autostart is a file");
    // The plain file must go before writeEntry can create a folder of the same name.
    fs::remove(folder());

    // Stands in the middle because the part above holds for the superuser too; only the permission
    // checks below do not.
    if (::geteuid() == 0) GTEST_SKIP() << "the superuser writes into a read-only folder";
    writeEntry(AutostartEntry::make("/usr/bin/t"));
    // Without write permission the entry can still be found and read, but nothing in the folder
    // can be created, renamed or removed. The entry is written first for that reason, and TearDown
    // gives the permission back.
    fs::permissions(folder(), fs::perms::owner_read | fs::perms::owner_exec);
    LoginItemController controller(std::make_unique<XDGAutostartBackend>(entry(), QStringLiteral("/usr/bin/t")));
    expectState(controller, {true, std::nullopt}, "read-only, on");
    controller.setEnabled(false);
    // The removal was refused and the file is still there, so the switch must go back to on beside
    // the error instead of showing the requested off.
    expectState(controller, {true, QStringLiteral("Permission denied.")}, "read-only, turning off");
    EXPECT_TRUE(fs::exists(entry()));
    // Turning on what is already on still tries to write, so the refusal shows again while the old
    // entry keeps the state on.
    controller.setEnabled(true);
    expectState(controller, {true, QStringLiteral("Permission denied.")}, "read-only, rewriting");
}

}  // namespace
}  // namespace tinkerdesk
