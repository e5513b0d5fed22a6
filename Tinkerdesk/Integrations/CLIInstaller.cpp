/*
 * Installs, finds and removes the links that make the command-line program reachable from a shell.
 * install() tries the system folder directly, then asks the user, and goes through an
 * administrator command or installUser() depending on the answer; uninstall() removes what it can
 * itself and queues administrator commands for the rest. Every administrator command passes
 * through runPrivileged(), which keeps the busy flag that turns away a second install or
 * uninstall. Both operations end with refresh() once they have tried to change a link, so
 * installedPath() follows what is on disk.
 */
#include "Tinkerdesk/Integrations/CLIInstaller.h"

#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QUrl>

#include <filesystem>
#include <memory>
#include <system_error>

#include <sys/stat.h>
#include <unistd.h>

#include "TinkerdeskKit/CLI/CLIInstall.h"
#include "TinkerdeskKit/CLI/IntegrationKit.h"

namespace tinkerdesk {

namespace CLIInstallerText {
// The address is passed with its explicit length, so it need not end in a null character. Only the
// host part reaches the message.
QString missingInformative() {
    const QString host = QUrl(QString::fromUtf8(IntegrationKit::webAddress.data(),
                                                static_cast<qsizetype>(IntegrationKit::webAddress.size())))
                             .host();
    return QStringLiteral("Download Tinkerdesk again from ") + host + QStringLiteral(".");
}
}  // namespace CLIInstallerText

namespace {

// Converts to the byte encoding used for file names, which the CLIInstall functions and the system
// calls here take.
std::string local(const QString& path) { return QFile::encodeName(path).toStdString(); }

QString joined(const QString& folder, const QString& name) { return QDir(folder).filePath(name); }

const QString commandName = QStringLiteral("tinkerdesk");

// Turns the clicked button back into its index in alert.buttons. The order of
// QMessageBox::buttons() is not the order of adding, so the match is by the clicked button and its
// text. With no match, the answer is cancelIndex, or 0 when there is none.
class MessageBoxAlerts final : public InstallerAlerts {
public:
    int show(QWidget* parent, const InstallerAlert& alert) override {
        std::unique_ptr<QMessageBox> box(makeInstallerAlertBox(alert, parent));
        box->exec();
        const QList<QAbstractButton*> buttons = box->buttons();
        if (alert.buttons.isEmpty()) return 0;
        for (int i = 0; i < alert.buttons.size(); ++i) {
            for (QAbstractButton* button : buttons) {
                if (button == box->clickedButton() && button->text() == alert.buttons[i]) return i;
            }
        }
        return alert.cancelIndex.value_or(0);
    }
};

// Starts pkexec and returns at once. The process has no parent and deletes itself after reporting,
// either from finished or, when it could not start, from errorOccurred.
class PkexecRunner final : public PrivilegedRunner {
public:
    void run(const QString& command, std::function<void(int, const QString&)> done) override {
        auto* process = new QProcess();
        // Error output is merged into standard output, so the message passed on includes what the
        // command wrote to either.
        process->setProcessChannelMode(QProcess::MergedChannels);
        // Shared by both handlers. Whichever runs first swaps in an empty function before calling,
        // so done runs at most once.
        auto finish = std::make_shared<std::function<void(int, const QString&)>>(std::move(done));
        QObject::connect(process, &QProcess::finished, process, [process, finish](int status, QProcess::ExitStatus) {
            const QString message = QString::fromLocal8Bit(process->readAll()).trimmed();
            process->deleteLater();
            if (*finish) std::exchange(*finish, {})(status, message);
        });
        QObject::connect(process, &QProcess::errorOccurred, process, [process, finish](QProcess::ProcessError error) {
            // Only a failed start is reported here, since QProcess then emits no finished signal.
            // After a crash finished still arrives and does the reporting.
            if (error != QProcess::FailedToStart) return;
            const QString message = process->errorString();
            process->deleteLater();
            if (*finish) std::exchange(*finish, {})(-1, message);
        });
        // The whole command is one argument after -c, so it is /bin/sh that splits it into words;
        // any quoting for paths must already be inside the string.
        process->start(QStringLiteral("pkexec"), {QStringLiteral("/bin/sh"), QStringLiteral("-c"), command});
    }
};

MessageBoxAlerts& standardAlerts() {
    static MessageBoxAlerts alerts;
    return alerts;
}


// Walks from the path up to the root folder and fails at the first entry that root does not own or
// that group or others may write. For /opt/app/tool it examines the file, /opt/app, /opt and then
// /. The path must be absolute: a relative one runs out of parents and fails in lstat.
bool folderChainSafe(std::filesystem::path path) {
    std::error_code error;
    for (;;) {
        // lstat describes a link itself and not its target, so a link's own owner is what gets
        // checked.
        struct stat info {};
        if (::lstat(path.c_str(), &info) != 0) return false;
        if (info.st_uid != 0 || (info.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
            // A symbolic link's own bits mean nothing; who may replace it is
            // decided by the folder holding it, examined next.
            if (!S_ISLNK(info.st_mode) || info.st_uid != 0) return false;
        }
        // True only for the root folder, which has just been examined, so the whole chain has
        // passed.
        if (!path.has_relative_path()) return true;
        path = path.parent_path();
    }
}

}  // namespace

PrivilegedRunner& standardPrivilegedRunner() {
    static PkexecRunner runner;
    return runner;
}

// Checks two chains, the path as written and the path with its links resolved. If /opt/tool is a
// root-owned link to /home/someone/tool, the first chain can pass, but the second meets the user's
// own folder and fails. A relative path, or one that canonical() cannot resolve, gives false.
bool changeableOnlyByRoot(const std::string& path) {
    if (path.empty() || path.front() != '/') return false;
    std::error_code error;
    const std::filesystem::path resolved = std::filesystem::canonical(path, error);
    if (error) return false;
    return folderChainSafe(std::filesystem::path(path).lexically_normal()) && folderChainSafe(resolved);
}

// Tries the helper subpath below the program's own folder, then below the folder above it, and
// then a file beside the program. For a program in /opt/x/bin that means below /opt/x/bin first
// and below /opt/x second.
QString defaultProgramPath() {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return {};
    const std::filesystem::path beside = self.parent_path() / std::string(CLIInstall::commandName);
    const std::filesystem::path helperSubpath{std::string(CLIInstall::helperSubpath)};
    // The build tree keeps the program in libexec/tinkerdesk below the
    // build folder, the installed layout keeps it below the prefix.
    for (const std::filesystem::path& candidate :
         {self.parent_path() / helperSubpath, self.parent_path().parent_path() / helperSubpath}) {
        if (std::filesystem::is_regular_file(candidate, error)) return QFile::decodeName(candidate.c_str());
    }
    // The running program may itself carry the command's name, and it must not be taken for the
    // command-line program.
    if (std::filesystem::is_regular_file(beside, error) && beside != self) return QFile::decodeName(beside.c_str());
    // Nothing was found, yet the installed layout's path is still returned; helperExists() then
    // answers false and install() shows the missing message.
    return QFile::decodeName((self.parent_path().parent_path() / helperSubpath).c_str());
}

QMessageBox* makeInstallerAlertBox(const InstallerAlert& alert, QWidget* parent) {
    auto* box = new QMessageBox(parent);
    box->setIcon(QMessageBox::NoIcon);
    box->setWindowTitle(QStringLiteral("Tinkerdesk"));
    // The message stands out above its explanation, as a desktop alert's does.
    box->setTextFormat(Qt::RichText);
    // The text is shown as rich text, so the message is escaped to keep characters such as < from
    // being read as markup.
    box->setText(QStringLiteral("<b>") + alert.message.toHtmlEscaped() + QStringLiteral("</b>"));
    box->setInformativeText(alert.informative);
    box->setWindowModality(parent ? Qt::WindowModal : Qt::ApplicationModal);
    if (alert.buttons.isEmpty()) {
        box->setStandardButtons(QMessageBox::Ok);
        return box;
    }
    for (int i = 0; i < alert.buttons.size(); ++i) {
        // An empty cancelIndex equals no index, so such an alert gets no reject button and no
        // explicit escape button.
        const bool cancel = alert.cancelIndex == i;
        QPushButton* button =
            box->addButton(alert.buttons[i], cancel ? QMessageBox::RejectRole : QMessageBox::AcceptRole);
        if (i == 0) box->setDefaultButton(button);
        if (cancel) box->setEscapeButton(button);
    }
    return box;
}

CLIInstaller& CLIInstaller::shared() {
    // Created on first use and never deleted, so no QObject destructor runs for it while the
    // program's statics are torn down.
    static CLIInstaller* installer = new CLIInstaller(
        {defaultProgramPath(), QString::fromUtf8(CLIInstall::systemDirectory.data(),
                                                 static_cast<qsizetype>(CLIInstall::systemDirectory.size())),
         QDir::homePath()});
    return *installer;
}

// Refreshing here makes installedPath() correct from the start, before anyone has connected to its
// signal.
CLIInstaller::CLIInstaller(Places places, QObject* parent) : QObject(parent), places_(std::move(places)) { refresh(); }

QString CLIInstaller::systemLink() const { return joined(places_.systemDirectory, commandName); }

QString CLIInstaller::userLink() const {
    return joined(QFile::decodeName(CLIInstall::userDirectory(local(places_.home)).c_str()), commandName);
}

void CLIInstaller::setAlerts(InstallerAlerts* alerts) { alerts_ = alerts; }
void CLIInstaller::setRunner(PrivilegedRunner* runner) { runner_ = runner; }
// A null pointer means the standard implementation. A replacement is not owned, so it must outlive
// its use here.
InstallerAlerts& CLIInstaller::alerts() { return alerts_ ? *alerts_ : standardAlerts(); }
PrivilegedRunner& CLIInstaller::runner() { return runner_ ? *runner_ : standardPrivilegedRunner(); }

void CLIInstaller::setBusy(bool busy) {
    if (busy_ == busy) return;
    busy_ = busy;
    emit busyChanged();
}

// Takes the first link that points to this program. With both links in place the system one is
// reported; once that is removed, the user link becomes the answer and the signal is emitted. An
// unchanged result emits nothing.
void CLIInstaller::refresh() {
    std::optional<QString> found;
    for (const QString& link : {systemLink(), userLink()}) {
        if (CLIInstall::state(local(link), local(places_.programPath), CLIInstall::systemFileSystem()).kind ==
            CLIInstall::LinkState::Kind::installed) {
            found = link;
            break;
        }
    }
    if (found == installedPath_) return;
    installedPath_ = std::move(found);
    emit installedPathChanged();
}

bool CLIInstaller::helperExists() const {
    const QFileInfo info(places_.programPath);
    return info.isFile() && info.isExecutable();
}

bool CLIInstaller::systemLinkAllowed() const { return changeableOnlyByRoot(local(places_.programPath)); }

// Each way out calls done once, including a refused second attempt, a missing program and Cancel.
// For the system choice that happens when the runner reports back, which can be after this
// function has returned.
void CLIInstaller::install(QWidget* parent, std::function<void()> done) {
    using Kind = CLIInstall::LinkState::Kind;
    // One administrator command at a time; the buttons show busy meanwhile.
    if (busy_) {
        if (done) done();
        return;
    }
    if (!helperExists()) {
        alerts().show(parent, {CLIInstallerText::missingMessage, CLIInstallerText::missingInformative(), {}, {}});
        if (done) done();
        return;
    }
    CLIInstall::FileSystem& fileSystem = CLIInstall::systemFileSystem();
    const std::string program = local(places_.programPath);
    const Kind system = CLIInstall::state(local(systemLink()), program, fileSystem).kind;
    const bool allowed = systemLinkAllowed();
    // The tests run left to right, so link() is tried only if root alone can change the program,
    // no foreign file holds the name and the folder is writable. If link() itself fails, control
    // falls through to the question below.
    if (allowed && system != Kind::foreign && ::access(local(places_.systemDirectory).c_str(), W_OK) == 0 &&
        CLIInstall::link(local(systemLink()), program, fileSystem)) {
        refresh();
        if (done) done();
        return;
    }
    InstallerAlert choice{CLIInstallerText::chooseMessage, {}, {}, {}};
    // The system button is left out here, because a foreign file must not be replaced and a
    // program others can change must not be linked system-wide. If both apply, the foreign file is
    // the reason shown.
    if (system == Kind::foreign || !allowed) {
        choice.informative =
            system == Kind::foreign ? CLIInstallerText::foreignInformative : CLIInstallerText::unsafeInformative;
        choice.buttons = {CLIInstallerText::userButton, CLIInstallerText::cancelButton};
        choice.cancelIndex = 1;
    } else {
        choice.informative = CLIInstallerText::passwordInformative;
        choice.buttons = {CLIInstallerText::systemButton, CLIInstallerText::userButton, CLIInstallerText::cancelButton};
        choice.cancelIndex = 2;
    }
    const int answer = alerts().show(parent, choice);
    // The index is turned into the button's text because its meaning depends on the list: 0 is the
    // user button when there are two buttons but the system button when there are three. An index
    // out of range gives an empty string, which acts like Cancel.
    const QString chosen = answer >= 0 && answer < choice.buttons.size() ? choice.buttons[answer] : QString();
    if (chosen == CLIInstallerText::systemButton) {
        const QString command =
            QString::fromStdString(CLIInstall::privilegedInstallCommand(local(systemLink()), program));
        // The callback holds a plain this, so the installer must still exist when the runner
        // answers.
        runPrivileged(parent, command, [this, done = std::move(done)] {
            refresh();
            if (done) done();
        });
        return;
    }
    if (chosen == CLIInstallerText::userButton) installUser(parent);
    refresh();
    if (done) done();
}

// Reports its own failure and returns nothing; install() refreshes afterwards whether or not the
// link was made.
void CLIInstaller::installUser(QWidget* parent) {
    CLIInstall::FileSystem& fileSystem = CLIInstall::systemFileSystem();
    const std::string link = local(userLink());
    const auto made = CLIInstall::link(link, local(places_.programPath), fileSystem);
    if (made) return;
    // Only something already at the link's place is "another file"; any
    // other failure (a file where ~/.local is expected, no permission) is
    // the file system's own.
    const bool occupied = CLIInstall::state(link, local(places_.programPath), fileSystem).kind ==
                          CLIInstall::LinkState::Kind::foreign;
    alerts().show(parent, {CLIInstallerText::userFailedMessage,
                           occupied ? CLIInstallerText::occupiedInformative
                                    : QString::fromStdString(made.error().message()),
                           {},
                           {}});
}

// Treats both links in one pass. If the user link can be removed directly but the system link
// cannot, one administrator command is queued, so one password request follows.
void CLIInstaller::uninstall(QWidget* parent, std::function<void()> done) {
    using Kind = CLIInstall::LinkState::Kind;
    if (busy_) {
        if (done) done();
        return;
    }
    CLIInstall::FileSystem& fileSystem = CLIInstall::systemFileSystem();
    const std::string program = local(places_.programPath);
    QStringList commands;
    for (const QString& link : {systemLink(), userLink()}) {
        const Kind kind = CLIInstall::state(local(link), program, fileSystem).kind;
        // A stale link is removed like an installed one; a missing link or a foreign file is left
        // alone.
        if (kind != Kind::installed && kind != Kind::stale) continue;
        if (!CLIInstall::unlink(local(link), program, fileSystem))
            commands << QString::fromStdString(CLIInstall::privilegedUninstallCommand(local(link)));
    }
    // With nothing queued the callback runs straight away, so refresh() and done happen in this
    // case too.
    runPrivilegedInOrder(parent, std::move(commands), [this, done = std::move(done)] {
        refresh();
        if (done) done();
    });
}

// Takes the first command and passes the rest to itself as the continuation, so the next one
// starts only after the previous has reported. A failed or dismissed command does not stop the
// others, since runPrivileged() continues either way. done must not be empty.
void CLIInstaller::runPrivilegedInOrder(QWidget* parent, QStringList commands, std::function<void()> done) {
    if (commands.isEmpty()) {
        done();
        return;
    }
    const QString first = commands.takeFirst();
    // Mutable, because the remaining commands and done are moved out of the captures when it runs.
    runPrivileged(parent, first, [this, parent, commands = std::move(commands), done = std::move(done)]() mutable {
        runPrivilegedInOrder(parent, std::move(commands), std::move(done));
    });
}

void CLIInstaller::runPrivileged(QWidget* parent, const QString& command, std::function<void()> done) {
    setBusy(true);
    // The window may be closed while the command runs. The guarded pointer then gives null, and
    // the standard alert box becomes modal to the whole application.
    QPointer<QWidget> window(parent);
    runner().run(command, [this, window, done = std::move(done)](int status, const QString& message) {
        // Cleared before the alert and before done, so that done can start the next command and
        // set the flag again.
        setBusy(false);
        // 126: the password prompt was dismissed, which needs no message.
        if (status != 0 && status != 126)
            alerts().show(window.data(), {CLIInstallerText::privilegedFailedMessage, message, {}, {}});
        done();
    });
}

}  // namespace tinkerdesk

#include "moc_CLIInstaller.cpp"
