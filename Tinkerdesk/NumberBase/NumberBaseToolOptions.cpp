/*
 * Keeps the settings in one shared instance and emits changed() after the new value is stored, so
 * listeners can read it through the getters at once.
 */
#include "Tinkerdesk/NumberBase/NumberBaseToolOptions.h"

#include <algorithm>

namespace tinkerdesk {

NumberBaseToolOptions::NumberBaseToolOptions(QObject* parent) : QObject(parent) {}

NumberBaseToolOptions& NumberBaseToolOptions::shared() {
    // Never destroyed: screens of every window hold it until the process ends.
    static NumberBaseToolOptions* const instance = new NumberBaseToolOptions;
    return *instance;
}

void NumberBaseToolOptions::setWidth(BitWidth width) {
    if (width_ == width) return;
    width_ = width;
    emit changed();
}

void NumberBaseToolOptions::setByteOrder(ByteOrder order) {
    if (byteOrder_ == order) return;
    byteOrder_ = order;
    emit changed();
}

void NumberBaseToolOptions::setCustomRadix(int radix) {
    // Clamping comes before the comparison: a request for 40 while 36 is set becomes 36 and
    // announces nothing.
    radix = std::clamp(radix, minimumRadix, maximumRadix);
    if (customRadix_ == radix) return;
    customRadix_ = radix;
    emit changed();
}

}  // namespace tinkerdesk

#include "moc_NumberBaseToolOptions.cpp"
