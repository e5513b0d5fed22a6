/*
 * Holds the converter's text and signals only real changes, which keeps the screen that both
 * writes it and listens to it from looping.
 */
#include "Tinkerdesk/Timestamp/TimestampState.h"

#include <QDateTime>
#include "Tinkerdesk/Foundation/StateFields.h"

namespace tinkerdesk {

// Integer division drops the milliseconds: 1700000000999 becomes 1700000000.
TimestampState::TimestampState(QObject* parent)
    : QObject(parent), input_(QString::number(QDateTime::currentMSecsSinceEpoch() / 1000)) {}

void TimestampState::setInput(const QString& input) {
    if (!StateFields::assign(input_, input)) return;
    emit changed();
}

}  // namespace tinkerdesk

#include "moc_TimestampState.cpp"
