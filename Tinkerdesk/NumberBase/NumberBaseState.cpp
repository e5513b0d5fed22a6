#include "Tinkerdesk/NumberBase/NumberBaseState.h"

namespace tinkerdesk {

NumberBaseState::NumberBaseState(QObject* parent) : QObject(parent) {}

void NumberBaseState::setInput(const QString& input) {
    if (input_ == input) return;
    input_ = input;
    emit changed();
}

void NumberBaseState::setBase(NumberBase base) {
    if (base_ == base) return;
    base_ = base;
    emit changed();
}

void NumberBaseState::setUppercaseHex(bool uppercase) {
    if (uppercaseHex_ == uppercase) return;
    uppercaseHex_ = uppercase;
    emit changed();
}

void NumberBaseState::setGroupDigits(bool group) {
    if (groupDigits_ == group) return;
    groupDigits_ = group;
    emit changed();
}

}  // namespace tinkerdesk
