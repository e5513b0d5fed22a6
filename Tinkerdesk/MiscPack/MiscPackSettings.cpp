/*
 * Narrows the store's valueChanged signal, which names the changed key, to a callback for chosen
 * keys.
 */
#include "Tinkerdesk/MiscPack/MiscPackSettings.h"

namespace tinkerdesk::MiscPackSettings {

void watch(vantrell::VantrellDefaults& defaults, const QStringList& keys, QObject* receiver,
           std::function<void()> onChange) {
    // With receiver as context, Qt drops the connection when it is destroyed, so onChange may
    // capture it.
    QObject::connect(&defaults, &vantrell::VantrellDefaults::valueChanged, receiver,
                     [keys, onChange = std::move(onChange)](const QString& key) {
                         if (keys.contains(key) && onChange) onChange();
                     });
}

}  // namespace tinkerdesk::MiscPackSettings
