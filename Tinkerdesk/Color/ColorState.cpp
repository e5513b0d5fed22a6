/*
 * Stores each value through StateFields::assign and emits changed() after the new value is in
 * place, so listeners can read it back.
 */
#include "Tinkerdesk/Color/ColorState.h"
#include "Tinkerdesk/Foundation/StateFields.h"

namespace tinkerdesk {

void ColorState::setInput(const QString& input) {
    if (!StateFields::assign(input_, input)) return;
    emit changed();
}

void ColorState::setUppercaseHex(bool uppercase) {
    if (!StateFields::assign(uppercaseHex_, uppercase)) return;
    emit changed();
}

}  // namespace tinkerdesk

#include "moc_ColorState.cpp"
