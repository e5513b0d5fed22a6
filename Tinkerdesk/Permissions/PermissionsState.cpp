/*
 * Each setter emits changed() only after its field took a different value, so a changed() handler
 * that writes the same value back ends there.
 */
#include "Tinkerdesk/Permissions/PermissionsState.h"
#include "Tinkerdesk/Foundation/StateFields.h"

namespace tinkerdesk {

void PermissionsState::setInput(const QString& input) {
    if (!StateFields::assign(input_, input)) return;
    emit changed();
}

void PermissionsState::setUmask(const QString& umask) {
    if (!StateFields::assign(umask_, umask)) return;
    emit changed();
}

void PermissionsState::setDirectory(bool directory) {
    if (!StateFields::assign(directory_, directory)) return;
    emit changed();
}

Expected<UnixPermissions, QString> PermissionsState::parsed() const {
    // The byte array has to outlive the parse call, because the string_view only points into it.
    const QByteArray text = input_.toUtf8();
    auto result = PermissionsTool::parse(std::string_view(text.constData(), static_cast<std::size_t>(text.size())), base);
    if (!result) return Unexpected(QString::fromStdString(result.error().message));
    return *result;
}

}  // namespace tinkerdesk

#include "moc_PermissionsState.cpp"
