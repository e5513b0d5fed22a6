#include "Tinkerdesk/SecurityPack/SecurityPackModel.h"

#include "Tinkerdesk/Core/PackStates.h"
#include "TinkerdeskKit/Platform/SecureWipe.h"

namespace tinkerdesk {

SecurityPackModel::SecurityPackModel(PackToolState& base, QObject* parent) : QObject(parent), base_(base) {
    // The model is the receiver's context: the handler never runs for a
    // model that is gone.
    link_ = connect(&base_, &PackToolState::changed, this, &SecurityPackModel::changed);
}

SecurityPackModel::~SecurityPackModel() { disconnect(link_); }

const QString& SecurityPackModel::input() const { return base_.input(); }

const QString& SecurityPackModel::secondary() const { return base_.secondary(); }

void wipeSecret(QString& secret) noexcept {
    if (!secret.isEmpty() && secret.isDetached())
        secureWipe(const_cast<QChar*>(secret.constData()), static_cast<std::size_t>(secret.size()) * sizeof(QChar));
    secret = QString();
}

}  // namespace tinkerdesk

#include "moc_SecurityPackModel.cpp"
