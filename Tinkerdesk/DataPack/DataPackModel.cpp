/*
 * Keeps one tool's direction, settings and last result, and emits changed() for the conversion run
 * and the Options menu, which both follow it.
 */
#include "Tinkerdesk/DataPack/DataPackModel.h"

#include <utility>

#include "Tinkerdesk/LiveCompute/ReleaseHeld.h"
#include "Tinkerdesk/LiveCompute/LiveUTF8.h"

namespace tinkerdesk {

void DataPackModel::setDirection(DataDirection direction) {
    if (direction_ == direction) return;
    direction_ = direction;
    emit changed();
}

void DataPackModel::setSettings(const DataPackSettings& settings) {
    if (settings_ == settings) return;
    settings_ = settings;
    emit changed();
}

void DataPackModel::setOutput(DataConversion output) {
    if (output_ == output) return;
    replaceHeld(output_, std::move(output));
    // Made from output_, since the parameter was moved from on the line above, and set before
    // changed() so that listeners see result and text agree.
    outputText_ = LiveUTF8::qt(output_.output);
    emit changed();
}

void DataPackModel::publish(DataConversion output, QString outputText) {
    // A result of megabytes takes milliseconds to free.
    releaseOnPool(std::exchange(output_, std::move(output)));
    releaseOnPool(std::exchange(outputText_, std::move(outputText)));
    emit changed();
}

}  // namespace tinkerdesk

#include "moc_DataPackModel.cpp"
