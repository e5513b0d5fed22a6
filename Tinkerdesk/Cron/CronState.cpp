/*
 * Writes the two inputs through StateFields::assign and emits changed() after the new value is
 * stored, so a listener reads the new one.
 */
#include "Tinkerdesk/Cron/CronState.h"
#include "Tinkerdesk/Foundation/StateFields.h"

namespace tinkerdesk {

void CronState::setInput(const QString& input) {
    if (!StateFields::assign(input_, input)) return;
    emit changed();
}

void CronState::setRunCount(int count) {
    if (!StateFields::assign(runCount_, count)) return;
    emit changed();
}

}  // namespace tinkerdesk

#include "moc_CronState.cpp"
