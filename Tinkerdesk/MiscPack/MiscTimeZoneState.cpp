/*
 * Each setter passes its field and the new value to StateFields::assign and emits changed() only
 * when that returns true.
 */
#include "Tinkerdesk/MiscPack/MiscTimeZoneState.h"
#include "Tinkerdesk/Foundation/StateFields.h"

namespace tinkerdesk {

void MiscTimeZoneState::setSearch(const QString& search) {
    if (!StateFields::assign(search_, search)) return;
    emit changed();
}

void MiscTimeZoneState::setShowAdd(bool show) {
    if (!StateFields::assign(showAdd_, show)) return;
    emit changed();
}

}  // namespace tinkerdesk

#include "moc_MiscTimeZoneState.cpp"
