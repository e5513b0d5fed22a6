#include "Tinkerdesk/MiscPack/MiscTimeZoneState.h"

namespace tinkerdesk {

void MiscTimeZoneState::setSearch(const QString& search) {
    if (search_ == search) return;
    search_ = search;
    emit changed();
}

void MiscTimeZoneState::setShowAdd(bool show) {
    if (showAdd_ == show) return;
    showAdd_ = show;
    emit changed();
}

}  // namespace tinkerdesk
