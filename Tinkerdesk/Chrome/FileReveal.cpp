/*
 * Hands a list of files to the presenter in use, which selects them through a D-Bus call on the
 * session bus or else opens their folder as a URL. showFiles() works out the folder and reveal()
 * picks the presenter. A replacement is held as a bare pointer, so it must stay alive until
 * setReveal() is given another one or nullptr.
 */
#include "Tinkerdesk/Chrome/FileReveal.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

namespace tinkerdesk::FileReveal {

namespace {

const QString fileManagerService = QStringLiteral("org.freedesktop.FileManager1");

// Asked without waiting for the answer: a file manager that is slow to start
// must not hold up the window that asked.
bool showOverSessionBus(const QStringList& files) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || !bus.interface()) return false;
    const auto registered = bus.interface()->isServiceRegistered(fileManagerService);
    // Asks whether the name has an owner now; a service the bus could start but has not started
    // counts as absent.
    if (!registered.isValid() || !registered.value()) return false;
    QStringList uris;
    for (const QString& file : files) uris << QUrl::fromLocalFile(file).toString();
    QDBusMessage call = QDBusMessage::createMethodCall(fileManagerService, QStringLiteral("/org/freedesktop/FileManager1"),
                                                       fileManagerService, QStringLiteral("ShowItems"));
    call << uris << QString();
    // True means the call was queued for sending; no reply is read, so it does not say that the
    // files were shown.
    return bus.send(call);
}

class StandardReveal final : public Reveal {
public:
    void reveal(const QString& folder, const QStringList& files) override {
        if (!files.isEmpty() && showOverSessionBus(files)) return;
        QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
    }
};

Reveal* installed = nullptr;

}  // namespace

Reveal& reveal() {
    static StandardReveal standard;
    return installed ? *installed : standard;
}

void setReveal(Reveal* replacement) { installed = replacement; }

void showFiles(const QStringList& files) {
    if (files.isEmpty()) return;
    reveal().reveal(QFileInfo(files.front()).absolutePath(), files);
}

}  // namespace tinkerdesk::FileReveal
