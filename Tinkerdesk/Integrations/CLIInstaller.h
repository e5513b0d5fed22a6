#pragma once
// Making the command-line program reachable from a shell: a link named
// "tinkerdesk" in /usr/local/bin (through pkexec when the folder is not
// writable) or in ~/.local/bin. The link rules are CLIInstall's; this
// decides the order of attempts, the questions and the messages.
//
// Because /usr/local/bin is on everyone's PATH, root's included, the
// system-wide link is only offered for a program that root alone can
// change (the program and every folder above it owned by root and writable
// by no one else): a link into a build tree in someone's home folder would
// let that user replace a command root runs.
//
// The administrator command and the alerts go through small replaceable
// interfaces, so that tests answer them.

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <string>

class QMessageBox;
class QWidget;

namespace tinkerdesk {

namespace CLIInstallerText {
inline const QString missingMessage = QStringLiteral("The command-line tool is missing from this copy of Tinkerdesk.");
inline const QString chooseMessage = QStringLiteral("Install the tinkerdesk command");
inline const QString foreignInformative =
    QStringLiteral("Another program already uses /usr/local/bin/tinkerdesk. Tinkerdesk can install the command in "
                   "~/.local/bin instead.");
inline const QString passwordInformative =
    QStringLiteral("Installing in /usr/local/bin needs an administrator password. ~/.local/bin needs none, but must "
                   "be on your shell's PATH.");
inline const QString unsafeInformative =
    QStringLiteral("This copy of Tinkerdesk is in a folder other users could change, so the command is installed for "
                   "you alone, in ~/.local/bin.");
inline const QString systemButton = QStringLiteral("Install in /usr/local/bin\u2026");
inline const QString userButton = QStringLiteral("Install in ~/.local/bin");
inline const QString cancelButton = QStringLiteral("Cancel");
inline const QString userFailedMessage = QStringLiteral("Couldn't install the command in ~/.local/bin.");
inline const QString occupiedInformative = QStringLiteral("Another file named tinkerdesk is already there.");
inline const QString privilegedFailedMessage = QStringLiteral("Couldn't change /usr/local/bin.");
// "Download Tinkerdesk again from <host of the product's page>."
QString missingInformative();
}  // namespace CLIInstallerText

// One alert: the message, the informative text and the buttons in order
// (the first is the default, Return); cancelIndex is the one Escape
// chooses, when there is one. Error alerts have no buttons of their own.
struct InstallerAlert {
    QString message;
    QString informative;
    QStringList buttons;
    std::optional<int> cancelIndex;
    friend bool operator==(const InstallerAlert&, const InstallerAlert&) = default;
};

// The alert as a message box, not shown (the caller owns it).
QMessageBox* makeInstallerAlertBox(const InstallerAlert& alert, QWidget* parent);

class InstallerAlerts {
public:
    virtual ~InstallerAlerts() = default;
    // Shows the alert modally and gives the index of the chosen button
    // (Escape: cancelIndex; an alert without buttons gives 0).
    virtual int show(QWidget* parent, const InstallerAlert& alert) = 0;
};

// Runs one shell command with administrator rights: `pkexec /bin/sh -c
// COMMAND`, without blocking. done gets the exit status (126: the user
// dismissed the password prompt; -1: pkexec could not start) and the
// message pkexec or the command wrote, trimmed.
class PrivilegedRunner {
public:
    virtual ~PrivilegedRunner() = default;
    virtual void run(const QString& command, std::function<void(int status, const QString& message)> done) = 0;
};

// pkexec through QProcess, the runner the installer uses unless replaced.
PrivilegedRunner& standardPrivilegedRunner();

// Whether root alone can change the file: it and every folder above it
// (along the path as given and along its resolved form) are owned by root
// and writable by neither group nor others. A path that cannot be examined
// is not.
bool changeableOnlyByRoot(const std::string& path);

// Where the running program expects the command-line program: beside
// itself (the build tree), else <prefix>/libexec/tinkerdesk/tinkerdesk for
// the <prefix>/bin it runs from.
QString defaultProgramPath();

class CLIInstaller : public QObject {
    Q_OBJECT
public:
    // The places the installer works with; tests point them into a
    // temporary folder.
    struct Places {
        QString programPath;
        QString systemDirectory;  // /usr/local/bin
        QString home;
    };

    static CLIInstaller& shared();
    explicit CLIInstaller(Places places, QObject* parent = nullptr);

    // The link that points to this copy of the program, system link first.
    const std::optional<QString>& installedPath() const { return installedPath_; }
    // True while an administrator command runs.
    bool busy() const { return busy_; }

    QString systemLink() const;
    QString userLink() const;
    const Places& places() const { return places_; }

    void refresh();
    // done (may be empty) runs once the attempt, with any administrator
    // command it started, is over.
    void install(QWidget* parent, std::function<void()> done = {});
    void uninstall(QWidget* parent, std::function<void()> done = {});
    bool helperExists() const;
    // Whether the system link may be made for this program at all.
    bool systemLinkAllowed() const;

    // The seams in use (standard ones unless replaced; nullptr restores
    // them; the caller keeps ownership).
    void setAlerts(InstallerAlerts* alerts);
    void setRunner(PrivilegedRunner* runner);

signals:
    void installedPathChanged();
    void busyChanged();

private:
    void runPrivileged(QWidget* parent, const QString& command, std::function<void()> done);
    void runPrivilegedInOrder(QWidget* parent, QStringList commands, std::function<void()> done);
    void installUser(QWidget* parent);
    void setBusy(bool busy);
    InstallerAlerts& alerts();
    PrivilegedRunner& runner();

    Places places_;
    std::optional<QString> installedPath_;
    bool busy_ = false;
    InstallerAlerts* alerts_ = nullptr;
    PrivilegedRunner* runner_ = nullptr;
};

}  // namespace tinkerdesk
