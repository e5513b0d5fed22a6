/*
 * Stores each field through StateFields::assign and emits changed() only when that reports a
 * change, so a listener that writes the same value back from its handler starts no endless round
 * of signals.
 */
#include "Tinkerdesk/NumberBase/NumberBaseState.h"
#include "Tinkerdesk/Foundation/StateFields.h"

namespace tinkerdesk {

NumberBaseState::NumberBaseState(QObject* parent) : QObject(parent) {}

void NumberBaseState::setInput(const QString& input) {
    if (!StateFields::assign(input_, input)) return;
    emit changed();
}

void NumberBaseState::setBase(NumberBase base) {
    if (!StateFields::assign(base_, base)) return;
    emit changed();
}

void NumberBaseState::setUppercaseHex(bool uppercase) {
    if (!StateFields::assign(uppercaseHex_, uppercase)) return;
    emit changed();
}

void NumberBaseState::setGroupDigits(bool group) {
    if (!StateFields::assign(groupDigits_, group)) return;
    emit changed();
}

}  // namespace tinkerdesk

#include "moc_NumberBaseState.cpp"
