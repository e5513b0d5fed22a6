// The command-line install over a temporary file system: where the link
// goes, which questions are asked, what the administrator command is and
// how its outcome shows, and the confirmation alert's look.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest/QTest>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "../TextToolScreenTestSupport.h"
#include "Tinkerdesk/Integrations/CLIInstaller.h"
#include "TinkerdeskKit/CLI/CLIInstall.h"
#include "VantrellUI/VantrellSnapshot.h"

namespace tinkerdesk {

// googletest finds this printer through the namespace of InstallerAlert, so it stands outside the
// unnamed namespace below. Without it a failed comparison of alerts would not show their texts. An
// alert without a cancelIndex ends in "escape none", one with cancelIndex 1 in "escape 1".
void PrintTo(const InstallerAlert& alert, std::ostream* out) {
    *out << "{" << alert.message.toStdString() << " | " << alert.informative.toStdString() << " | "
         << alert.buttons.join(QStringLiteral(", ")).toStdString() << " | escape "
         << (alert.cancelIndex ? std::to_string(*alert.cancelIndex) : std::string("none")) << "}";
}

namespace {

namespace fs = std::filesystem;

// Answers alerts without showing a window. The button is chosen by its text, so one answer serves
// a whole flow: it picks a button in the choice and falls through to the default on a later error
// alert that has no buttons.
class AnsweringAlerts final : public InstallerAlerts {
public:
    QString answer;  // the button to choose; empty: Escape
    std::vector<InstallerAlert> shown;
    int show(QWidget*, const InstallerAlert& alert) override {
        shown.push_back(alert);
        // indexOf gives -1 when the answer is not among the buttons. With the buttons {userButton,
        // cancelButton} and cancelIndex 1, an unmatched answer returns 1, as Escape would; an
        // alert with neither buttons nor cancelIndex returns 0.
        const int index = static_cast<int>(alert.buttons.indexOf(answer));
        return index >= 0 ? index : alert.cancelIndex.value_or(0);
    }
};

// Records the exact command; answers with the status and message given,
// after running the command with the shell when asked (so the command is
// seen to do what it says), and only once told to when held.
class RecordingRunner final : public PrivilegedRunner {
public:
    // status and message are read when the answer is delivered, not when run() is called, so a
    // change made while a command is held still counts.
    int status = 0;
    QString message;
    bool execute = false;
    bool hold = false;
    QStringList commands;
    // Set by a held run() and empty until then; calling an empty std::function throws. It holds
    // one answer, so a second held run() would replace the first.
    std::function<void()> release;
    void run(const QString& command, std::function<void(int, const QString&)> done) override {
        commands << command;
        // Blocks until the shell has ended, so the command's effect is on disk before done is
        // called. The shell's exit code is dropped: done gets the status field whatever happened,
        // and a test has to check the result on disk itself.
        if (execute) QProcess::execute(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), command});
        // done is moved into the closure because a held answer outlives this call. The closure
        // also keeps a pointer to the runner, which must still exist when release is called.
        auto answer = [this, done = std::move(done)] { done(status, message); };
        if (hold) {
            release = std::move(answer);
        } else {
            // Without hold, done runs inside run(), before run() returns to the installer.
            answer();
        }
    }
};

// A program root alone can change, for the cases where the installer may
// link it system-wide; the temporary folder never is one.
std::optional<QString> rootOwnedProgram() {
    // Tries the candidates in turn and takes the first that passes. canonical() resolves links
    // first, so where /bin/sh is a link to another shell, the shell's real path is what is tested
    // and returned.
    for (const char* candidate : {"/usr/bin/env", "/bin/sh"}) {
        std::error_code error;
        const fs::path resolved = fs::canonical(candidate, error);
        if (!error && changeableOnlyByRoot(resolved.string())) return QString::fromStdString(resolved.string());
    }
    // Neither candidate qualifies, which depends on the machine; the callers then skip the part of
    // the test that needs such a program.
    return std::nullopt;
}

// Compares the text stored in the link and does not follow it. A link to a program that does not
// exist can match, while a different spelling of the same destination does not. For a missing path
// or a regular file the first half is false and read_symlink is not reached.
bool isLinkTo(const QString& link, const QString& destination) {
    std::error_code error;
    return fs::is_symlink(fs::symlink_status(link.toStdString(), error)) &&
           fs::read_symlink(link.toStdString(), error).string() == destination.toStdString();
}

// googletest builds a new fixture for each test, so no test sees another's folders, alerts or
// commands. Installers made in a test body are destroyed before the fixture's alerts and runner,
// to which they hold pointers.
class CLIInstallerFlows : public ::testing::Test {
protected:
    QTemporaryDir root;
    // installer() and systemLink() read this when called, so a test that wants another system
    // folder must assign it before it builds its installer.
    QString systemDirectory;
    QString home;
    QString ownProgram;  // in the temporary folder: others could change it
    AnsweringAlerts alerts;
    RecordingRunner runner;

    void SetUp() override {
        ASSERT_TRUE(root.isValid());
        systemDirectory = root.filePath(QStringLiteral("usr-local-bin"));
        home = root.filePath(QStringLiteral("home"));
        ASSERT_TRUE(QDir().mkpath(systemDirectory));
        // The home folder is made without .local/bin, so a user install has to create that path
        // itself.
        ASSERT_TRUE(QDir().mkpath(home));
        const QString prefix = root.filePath(QStringLiteral("prefix/libexec/tinkerdesk"));
        ASSERT_TRUE(QDir().mkpath(prefix));
        ownProgram = prefix + QStringLiteral("/tinkerdesk");
        makeFile(ownProgram, true);
    }

    // Returns void because googletest's ASSERT macros need that. An existing file at the path is
    // overwritten.
    static void makeFile(const QString& path, bool executable) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\n");
        file.close();
        if (executable) {
            ASSERT_TRUE(file.setPermissions(file.permissions() | QFileDevice::ExeOwner));
        }
    }

    // The installer gets the places as they stand now, and plain pointers to the fixture's alerts
    // and runner, so what a flow asks and runs can be read from those two afterwards.
    std::unique_ptr<CLIInstaller> installer(const QString& program) {
        auto made = std::make_unique<CLIInstaller>(CLIInstaller::Places{program, systemDirectory, home});
        made->setAlerts(&alerts);
        made->setRunner(&runner);
        return made;
    }

    QString userLink() const { return home + QStringLiteral("/.local/bin/tinkerdesk"); }
    QString systemLink() const { return systemDirectory + QStringLiteral("/tinkerdesk"); }
};

TEST_F(CLIInstallerFlows, AMissingProgramOnlySaysWhereToGetItAgain) {
    auto subject = installer(root.filePath(QStringLiteral("nowhere/tinkerdesk")));
    subject->install(nullptr);
    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_EQ(alerts.shown[0], (InstallerAlert{CLIInstallerText::missingMessage,
                                               QStringLiteral("Download Tinkerdesk again from vantrell.app."), {}, {}}));
    // Both target folders are looked at: the missing program must be noticed before anything is
    // linked or created.
    EXPECT_TRUE(QDir(systemDirectory).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(home + QStringLiteral("/.local")));
    EXPECT_FALSE(subject->installedPath());
}

TEST_F(CLIInstallerFlows, ARootOwnedProgramLinksStraightIntoAWritableSystemFolder) {
    const std::optional<QString> program = rootOwnedProgram();
    if (!program) GTEST_SKIP() << "needs a program that root alone can change";
    // Free, and a link into another installation, are both replaced at once.
    for (const bool stale : {false, true}) {
        // Clears the link the first pass made; create_symlink throws when something already has
        // that name.
        QFile::remove(systemLink());
        if (stale)
            fs::create_symlink("/opt/old/libexec/tinkerdesk/tinkerdesk", systemLink().toStdString());
        alerts.shown.clear();
        auto subject = installer(*program);
        subject->install(nullptr);
        // No question is asked here. The old destination ends in libexec/tinkerdesk/tinkerdesk and
        // is replaced without asking, unlike the link to /usr/bin/true in the foreign command
        // test, which stays.
        EXPECT_TRUE(alerts.shown.empty()) << stale;
        EXPECT_TRUE(isLinkTo(systemLink(), *program)) << stale;
        EXPECT_EQ(subject->installedPath(), systemLink()) << stale;
        EXPECT_TRUE(runner.commands.isEmpty());
    }
}

TEST_F(CLIInstallerFlows, AProgramOthersCouldChangeIsOnlyOfferedForTheUser) {
    // The system folder is writable and free, yet nothing goes there.
    auto subject = installer(ownProgram);
    // Checks the premise: if the temporary folder counted as one that root alone can change, the
    // choice below would be a different one.
    ASSERT_FALSE(subject->systemLinkAllowed());
    alerts.answer = CLIInstallerText::cancelButton;
    subject->install(nullptr);
    ASSERT_EQ(alerts.shown.size(), 1u);
    // The last value is the cancelIndex, the position of the cancel button: 1 in this list of two,
    // 2 in the list of three that also offers the system folder.
    EXPECT_EQ(alerts.shown[0],
              (InstallerAlert{CLIInstallerText::chooseMessage, CLIInstallerText::unsafeInformative,
                              {CLIInstallerText::userButton, CLIInstallerText::cancelButton}, 1}));
    EXPECT_TRUE(QDir(systemDirectory).isEmpty());

    alerts.answer = CLIInstallerText::userButton;
    subject->install(nullptr);
    EXPECT_TRUE(isLinkTo(userLink(), ownProgram));
    EXPECT_EQ(subject->installedPath(), userLink());
    EXPECT_TRUE(QDir(systemDirectory).isEmpty());
    EXPECT_TRUE(runner.commands.isEmpty());
}

TEST_F(CLIInstallerFlows, AForeignSystemCommandLeavesOnlyTheUserFolder) {
    const std::optional<QString> program = rootOwnedProgram();
    if (!program) GTEST_SKIP() << "needs a program that root alone can change";
    for (const bool regularFile : {true, false}) {
        QFile::remove(systemLink());
        // Removes the whole home folder, not just the link, so that the second pass does not find
        // the first pass's user link and again has to create the parent folders.
        QDir(home).removeRecursively();
        if (regularFile) {
            makeFile(systemLink(), true);
        } else {
            fs::create_symlink("/usr/bin/true", systemLink().toStdString());
        }
        alerts.shown.clear();
        alerts.answer = CLIInstallerText::userButton;
        auto subject = installer(*program);
        subject->install(nullptr);
        ASSERT_EQ(alerts.shown.size(), 1u);
        EXPECT_EQ(alerts.shown[0],
                  (InstallerAlert{CLIInstallerText::chooseMessage, CLIInstallerText::foreignInformative,
                                  {CLIInstallerText::userButton, CLIInstallerText::cancelButton}, 1}));
        // ~/.local/bin did not exist: made with its parents.
        EXPECT_TRUE(isLinkTo(userLink(), *program));
        EXPECT_EQ(subject->installedPath(), userLink());
        // The foreign command stays in place; choosing the user folder must not touch it.
        EXPECT_FALSE(isLinkTo(systemLink(), *program));
    }
}

TEST_F(CLIInstallerFlows, TheAdministratorCommandAndItsOutcomes) {
    const std::optional<QString> program = rootOwnedProgram();
    if (!program) GTEST_SKIP() << "needs a program that root alone can change";
    // A system folder that does not exist cannot be written directly, for
    // root too: the choice with the password comes up.
    systemDirectory = root.filePath(QStringLiteral("missing/usr-local-bin"));
    struct Case {
        int status;
        QString message;
        std::optional<InstallerAlert> error;
    };
    // pkexec exits with 126 when the user dismisses the password dialog and with 127 when
    // authorisation fails; -1 is the runner's own status when pkexec could not start. So 0 and 126
    // end quietly, while 127 and -1 bring a second alert carrying the runner's message.
    const Case cases[] = {
        {0, {}, std::nullopt},
        {126, QStringLiteral("Error executing command as another user: Request dismissed"), std::nullopt},
        {127, QStringLiteral("Error executing command as another user: Not authorized"),
         InstallerAlert{CLIInstallerText::privilegedFailedMessage,
                        QStringLiteral("Error executing command as another user: Not authorized"), {}, {}}},
        {-1, QStringLiteral("execvp: No such file or directory"),
         InstallerAlert{CLIInstallerText::privilegedFailedMessage, QStringLiteral("execvp: No such file or directory"),
                        {}, {}}},
    };
    for (const Case& c : cases) {
        alerts.shown.clear();
        alerts.answer = CLIInstallerText::systemButton;
        runner.commands.clear();
        runner.status = c.status;
        runner.message = c.message;
        // Holding the answer keeps the command unfinished after install() returns, which is the
        // one moment when busy() and the refused second request can be observed.
        runner.hold = true;
        auto subject = installer(*program);
        bool finished = false;
        subject->install(nullptr, [&] { finished = true; });
        ASSERT_EQ(runner.commands.size(), 1);
        EXPECT_EQ(runner.commands[0].toStdString(),
                  CLIInstall::privilegedInstallCommand(systemLink().toStdString(), program->toStdString()));
        EXPECT_TRUE(subject->busy());
        EXPECT_FALSE(finished);
        // A second request while the first runs starts nothing.
        subject->install(nullptr);
        EXPECT_EQ(runner.commands.size(), 1);
        // Delivers the answer within this call, so finished and busy() can be checked right after
        // it without an event loop.
        runner.release();
        EXPECT_TRUE(finished);
        EXPECT_FALSE(subject->busy());
        ASSERT_GE(alerts.shown.size(), 1u);
        EXPECT_EQ(alerts.shown[0],
                  (InstallerAlert{CLIInstallerText::chooseMessage, CLIInstallerText::passwordInformative,
                                  {CLIInstallerText::systemButton, CLIInstallerText::userButton,
                                   CLIInstallerText::cancelButton},
                                  2}));
        if (c.error) {
            ASSERT_EQ(alerts.shown.size(), 2u) << c.status;
            EXPECT_EQ(alerts.shown[1], *c.error) << c.status;
        } else {
            // The count also covers the second install() made while the first was running: had it
            // asked its own question, there would be two alerts.
            EXPECT_EQ(alerts.shown.size(), 1u) << c.status;
        }
        // Empty even for status 0, because the runner recorded the command without executing it:
        // installedPath() goes by the link on disk, not by the reported status.
        EXPECT_FALSE(subject->installedPath());
    }
}

TEST_F(CLIInstallerFlows, TheAdministratorCommandKeepsAwkwardPathsIntact) {
    // The command runs through the shell (here without pkexec): quotes and
    // backslashes in the paths reach the link as they are.
    const QString awkward = root.filePath(QStringLiteral("we\"ird\\ 'bin'"));
    // The folder does not exist. That brings up the choice with the password, and it also means
    // the command has to create the folder before it can link into it.
    systemDirectory = awkward + QStringLiteral("/usr local");
    const std::optional<QString> program = rootOwnedProgram();
    if (!program) GTEST_SKIP() << "needs a program that root alone can change";
    runner.execute = true;
    alerts.answer = CLIInstallerText::systemButton;
    auto subject = installer(*program);
    subject->install(nullptr);
    ASSERT_EQ(runner.commands.size(), 1);
    // The proof that the quoting held, since the runner would report status 0 even if the shell
    // had failed.
    EXPECT_TRUE(isLinkTo(systemLink(), *program)) << runner.commands[0].toStdString();
    EXPECT_EQ(subject->installedPath(), systemLink());
}

TEST_F(CLIInstallerFlows, AFailedUserInstallSaysWhatIsInTheWay) {
    struct Case {
        const char* what;
        std::function<void()> arrange;
        QString informative;
    };
    const QString bin = home + QStringLiteral("/.local/bin");
    // Each arrange runs after the loop has cleared ~/.local. In the second case the link's parent
    // is a regular file, so the system reports "not a directory"; the expected text is built from
    // the same error code rather than spelled out, so it follows the platform's wording.
    const Case cases[] = {
        {"a file named tinkerdesk",
         [&] {
             QDir().mkpath(bin);
             makeFile(bin + QStringLiteral("/tinkerdesk"), false);
         },
         CLIInstallerText::occupiedInformative},
        {"~/.local/bin is a file",
         [&] {
             QDir().mkpath(home + QStringLiteral("/.local"));
             makeFile(bin, false);
         },
         QString::fromStdString(std::make_error_code(std::errc::not_a_directory).message())},
    };
    for (const Case& c : cases) {
        QDir(home + QStringLiteral("/.local")).removeRecursively();
        c.arrange();
        alerts.shown.clear();
        alerts.answer = CLIInstallerText::userButton;
        auto subject = installer(ownProgram);
        subject->install(nullptr);
        // The first alert is the choice of folder, the second the failure.
        ASSERT_EQ(alerts.shown.size(), 2u) << c.what;
        EXPECT_EQ(alerts.shown[1], (InstallerAlert{CLIInstallerText::userFailedMessage, c.informative, {}, {}}))
            << c.what;
        EXPECT_FALSE(subject->installedPath()) << c.what;
    }
}

TEST_F(CLIInstallerFlows, AUserLinkAlreadyOursSucceedsWithoutChange) {
    QDir().mkpath(home + QStringLiteral("/.local/bin"));
    fs::create_symlink(ownProgram.toStdString(), userLink().toStdString());
    alerts.answer = CLIInstallerText::userButton;
    auto subject = installer(ownProgram);
    EXPECT_EQ(subject->installedPath(), userLink());
    subject->install(nullptr);
    // The one alert is the choice. A second would be the failure alert, so an existing link to
    // this program must not be treated as something in the way.
    EXPECT_EQ(alerts.shown.size(), 1u);
    EXPECT_TRUE(isLinkTo(userLink(), ownProgram));
}

TEST_F(CLIInstallerFlows, BothLinkedReportsTheSystemOneAndUninstallRemovesBoth) {
    QDir().mkpath(home + QStringLiteral("/.local/bin"));
    fs::create_symlink(ownProgram.toStdString(), systemLink().toStdString());
    // This destination belongs to another installation and does not exist, yet the link counts as
    // the command's own and is removed with the system one.
    fs::create_symlink("/elsewhere/libexec/tinkerdesk/tinkerdesk", userLink().toStdString());
    makeFile(systemDirectory + QStringLiteral("/other"), true);
    auto subject = installer(ownProgram);
    EXPECT_EQ(subject->installedPath(), systemLink());
    bool finished = false;
    subject->uninstall(nullptr, [&] { finished = true; });
    EXPECT_TRUE(finished);
    EXPECT_FALSE(QFileInfo(systemLink()).isSymLink());
    // Asks about the link itself. QFileInfo::exists follows links and would report false for this
    // dangling one even if it were still there.
    EXPECT_FALSE(QFileInfo(userLink()).isSymLink());
    EXPECT_TRUE(QFileInfo::exists(systemDirectory + QStringLiteral("/other")));
    EXPECT_FALSE(subject->installedPath());
    EXPECT_TRUE(runner.commands.isEmpty());
}

TEST_F(CLIInstallerFlows, AnUnremovableLinkFallsBackToTheAdministratorCommand) {
    if (::geteuid() == 0) GTEST_SKIP() << "root may remove the link from any folder, so none fails";
    fs::create_symlink(ownProgram.toStdString(), systemLink().toStdString());
    // Removing a link needs write permission on its folder, not on the link, so taking that away
    // makes the direct removal fail for an ordinary user.
    ASSERT_EQ(::chmod(systemDirectory.toLocal8Bit().constData(), 0555), 0);
    auto subject = installer(ownProgram);
    subject->uninstall(nullptr);
    ::chmod(systemDirectory.toLocal8Bit().constData(), 0755);
    // The folder is writable again before the outcome is asserted, so a failure here still lets
    // QTemporaryDir delete it.
    ASSERT_EQ(runner.commands.size(), 1);
    EXPECT_EQ(runner.commands[0].toStdString(), CLIInstall::privilegedUninstallCommand(systemLink().toStdString()));
}

TEST(CLIInstallerSafety, OnlyFilesRootAloneCanChange) {
    QTemporaryDir root;
    const QString file = root.filePath(QStringLiteral("program"));
    QFile made(file);
    ASSERT_TRUE(made.open(QIODevice::WriteOnly));
    made.close();
    // Under a world-writable /tmp or owned by the user: never.
    EXPECT_FALSE(changeableOnlyByRoot(file.toStdString()));
    // A relative path and an absent file are refused as well. These checks stand before the skip
    // because they need no root-owned program.
    EXPECT_FALSE(changeableOnlyByRoot("relative/program"));
    EXPECT_FALSE(changeableOnlyByRoot(root.filePath(QStringLiteral("absent")).toStdString()));
    // A link from the temporary folder to a root-owned program: the link's
    // own folder can be changed by others.
    const std::optional<QString> program = rootOwnedProgram();
    if (!program) GTEST_SKIP() << "needs a program that root alone can change";
    EXPECT_TRUE(changeableOnlyByRoot(program->toStdString()));
    const QString link = root.filePath(QStringLiteral("link"));
    fs::create_symlink(program->toStdString(), link.toStdString());
    EXPECT_FALSE(changeableOnlyByRoot(link.toStdString()));
}

TEST(CLIInstallerPkexec, RunsTheShellThroughPkexecAndReportsItsStatus) {
    // A stand-in pkexec on PATH records its arguments and answers 126;
    // with none on PATH the runner says it couldn't start.
    QTemporaryDir bin;
    QTemporaryDir empty;
    const QString record = bin.filePath(QStringLiteral("arguments"));
    QFile fake(bin.filePath(QStringLiteral("pkexec")));
    ASSERT_TRUE(fake.open(QIODevice::WriteOnly));
    // The script writes one argument per line, then its message to standard error. arg() fills in
    // %1 and leaves printf's %s alone, since it takes only a percent sign followed by digits.
    // printf and echo are built into the shell, so they work with PATH reduced to this folder.
    fake.write(QStringLiteral("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '%1'\n"
                              "echo 'Request dismissed' >&2\nexit 126\n")
                   .arg(record)
                   .toUtf8());
    fake.close();
    ASSERT_TRUE(fake.setPermissions(fake.permissions() | QFileDevice::ExeOwner));
    // PATH belongs to the whole process, so it is put back after the loop for the tests that
    // follow.
    const QByteArray savedPath = qgetenv("PATH");
    const QString command = QStringLiteral("echo 'it''s' \"here\"");
    struct Case {
        QString path;
        int status;
        QString message;
    };
    // PATH is replaced, not extended, so a pkexec installed on the machine cannot be found. The
    // empty message in the second case means that some text is expected, whatever its wording.
    const Case cases[] = {{bin.path(), 126, QStringLiteral("Request dismissed")}, {empty.path(), -1, {}}};
    for (const Case& c : cases) {
        qputenv("PATH", c.path.toLocal8Bit());
        // Stays empty until the callback runs, which tells "not answered yet" apart from a status
        // of 0 or -1. The wait below keeps the event loop going for an answer that arrives later.
        std::optional<int> status;
        QString message;
        standardPrivilegedRunner().run(command, [&](int s, const QString& m) {
            status = s;
            message = m;
        });
        QTRY_VERIFY_WITH_TIMEOUT(status.has_value(), 10000);
        EXPECT_EQ(*status, c.status) << c.path.toStdString();
        if (c.message.isEmpty()) {
            EXPECT_FALSE(message.isEmpty());
        } else {
            EXPECT_EQ(message, c.message);
        }
    }
    qputenv("PATH", savedPath);
    QFile recorded(record);
    ASSERT_TRUE(recorded.open(QIODevice::ReadOnly));
    // Three arguments, three lines: the shell, -c, and the command with its quotes unchanged.
    EXPECT_EQ(recorded.readAll(), ("/bin/sh\n-c\n" + command + "\n").toUtf8());
}

TEST(CLIInstallerLook, TheConfirmationAlerts) {
    struct Case {
        const char* name;
        InstallerAlert alert;
    };
    const Case cases[] = {
        {"cli-install-confirmation",
         {CLIInstallerText::chooseMessage, CLIInstallerText::passwordInformative,
          {CLIInstallerText::systemButton, CLIInstallerText::userButton, CLIInstallerText::cancelButton}, 2}},
        {"cli-install-confirmation-user-only",
         {CLIInstallerText::chooseMessage, CLIInstallerText::unsafeInformative,
          {CLIInstallerText::userButton, CLIInstallerText::cancelButton}, 1}},
    };
    for (const Case& c : cases) {
        std::unique_ptr<QMessageBox> box(makeInstallerAlertBox(c.alert, nullptr));
        EXPECT_EQ(box->text(), QStringLiteral("<b>Install the tinkerdesk command</b>"));
        EXPECT_EQ(box->informativeText(), c.alert.informative);
        ASSERT_NE(box->defaultButton(), nullptr);
        // Return presses the first button and Escape the cancel button, which is the last one in
        // both cases.
        EXPECT_EQ(box->defaultButton()->text(), c.alert.buttons.first());
        ASSERT_NE(box->escapeButton(), nullptr);
        EXPECT_EQ(box->escapeButton()->text(), CLIInstallerText::cancelButton);

        box->setWindowModality(Qt::NonModal);
        // expandedTo takes the larger value in each direction: a size hint of 480 by 200 would
        // give 520 by 200.
        tinkerdesk::testing::snapshotBoth(box.get(), QString::fromLatin1(c.name),
                                          box->sizeHint().expandedTo(QSize(520, 160)));
        // The buttons read left to right in the alert's order.
        QList<QAbstractButton*> buttons = box->buttons();
        // QMessageBox may place buttons by role and platform style, so the order of buttons() says
        // nothing about what the user sees. Sorting by the global x of each left edge gives the
        // visible order.
        std::sort(buttons.begin(), buttons.end(), [](QAbstractButton* a, QAbstractButton* b) {
            return a->mapToGlobal(QPoint()).x() < b->mapToGlobal(QPoint()).x();
        });
        QStringList order;
        for (QAbstractButton* button : buttons) order << button->text();
        EXPECT_EQ(order, c.alert.buttons) << c.name;
    }
}

}  // namespace
}  // namespace tinkerdesk
