#include "Tinkerdesk/Permissions/PermissionsState.h"

namespace tinkerdesk {

void PermissionsState::setInput(const QString& input) {
    if (input_ == input) return;
    input_ = input;
    emit changed();
}

void PermissionsState::setUmask(const QString& umask) {
    if (umask_ == umask) return;
    umask_ = umask;
    emit changed();
}

void PermissionsState::setDirectory(bool directory) {
    if (directory_ == directory) return;
    directory_ = directory;
    emit changed();
}

Expected<UnixPermissions, QString> PermissionsState::parsed() const {
    const QByteArray text = input_.toUtf8();
    auto result = PermissionsTool::parse(std::string_view(text.constData(), static_cast<std::size_t>(text.size())), base);
    if (!result) return Unexpected(QString::fromStdString(result.error().message));
    return *result;
}

}  // namespace tinkerdesk
