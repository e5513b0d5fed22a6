#include "Tinkerdesk/Timestamp/TimestampState.h"

#include <QDateTime>

namespace tinkerdesk {

TimestampState::TimestampState(QObject* parent)
    : QObject(parent), input_(QString::number(QDateTime::currentMSecsSinceEpoch() / 1000)) {}

void TimestampState::setInput(const QString& input) {
    if (input_ == input) return;
    input_ = input;
    emit changed();
}

}  // namespace tinkerdesk
