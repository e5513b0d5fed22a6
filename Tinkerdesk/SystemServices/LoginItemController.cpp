#include "Tinkerdesk/SystemServices/LoginItemController.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

#include "TinkerdeskKit/Platform/AutostartEntry.h"
#include "TinkerdeskKit/Platform/FileAccess.h"
#include "TinkerdeskKit/Support/Bytes.h"
#include "TinkerdeskKit/Transforms/SecureFile.h"

namespace tinkerdesk {

namespace {

std::filesystem::path environmentEntry() {
    const char* configHome = std::getenv("XDG_CONFIG_HOME");
    const char* home = std::getenv("HOME");
    const std::string homePath = home && *home ? std::string(home) : QDir::homePath().toStdString();
    return AutostartEntry::location(configHome ? configHome : "", homePath);
}

QString systemSentence(int code) { return QString::fromStdString(FileAccess::errorText(code)); }

}  // namespace

XDGAutostartBackend::XDGAutostartBackend()
    : XDGAutostartBackend(environmentEntry(), QCoreApplication::applicationFilePath()) {}

XDGAutostartBackend::XDGAutostartBackend(std::filesystem::path entry, QString executable)
    : entry_(std::move(entry)), executable_(std::move(executable)) {}

LoginItemStatus XDGAutostartBackend::status() {
    // A folder, a pipe or a file that cannot be read starts nothing at login.
    const std::optional<std::string> text = SecureFile::read(entry_);
    if (!text) return LoginItemStatus::notRegistered;
    return AutostartEntry::startsAtLogin(AutostartEntry::read(*text)) ? LoginItemStatus::enabled
                                                                      : LoginItemStatus::notRegistered;
}

Expected<void, QString> XDGAutostartBackend::registerItem() {
    const std::string text = AutostartEntry::make(QFile::encodeName(executable_).toStdString());
    const auto written = SecureFile::write(bytesOf(text), entry_);
    if (!written) return Unexpected(systemSentence(written.error().systemCode));
    return {};
}

Expected<void, QString> XDGAutostartBackend::unregisterItem() {
    // unlink, never a recursive removal: a folder of that name is not ours.
    if (::unlink(entry_.c_str()) != 0 && errno != ENOENT) return Unexpected(systemSentence(errno));
    return {};
}

LoginItemController& LoginItemController::shared() {
    static LoginItemController* controller = new LoginItemController(std::make_unique<XDGAutostartBackend>());
    return *controller;
}

LoginItemController::LoginItemController(std::unique_ptr<LoginItemBackend> backend, QObject* parent)
    : QObject(parent), backend_(std::move(backend)) {
    refresh();
}

LoginItemController::~LoginItemController() = default;

void LoginItemController::refresh() {
    const LoginItemStatus status = backend_->status();
    enabled_ = status == LoginItemStatus::enabled;
    emit changed();
}

void LoginItemController::setEnabled(bool enabled) {
    errorMessage_.reset();
    const Expected<void, QString> outcome = enabled ? backend_->registerItem() : backend_->unregisterItem();
    if (!outcome) errorMessage_ = outcome.error();
    refresh();
}

}  // namespace tinkerdesk

#include "moc_LoginItemController.cpp"
