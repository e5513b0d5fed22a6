#include "Tinkerdesk/Cron/CronState.h"

namespace tinkerdesk {

void CronState::setInput(const QString& input) {
    if (input_ == input) return;
    input_ = input;
    emit changed();
}

void CronState::setRunCount(int count) {
    if (runCount_ == count) return;
    runCount_ = count;
    emit changed();
}

}  // namespace tinkerdesk
