#include "Tinkerdesk/Color/ColorState.h"

namespace tinkerdesk {

void ColorState::setInput(const QString& input) {
    if (input_ == input) return;
    input_ = input;
    emit changed();
}

void ColorState::setUppercaseHex(bool uppercase) {
    if (uppercaseHex_ == uppercase) return;
    uppercaseHex_ = uppercase;
    emit changed();
}

}  // namespace tinkerdesk
