#include "Tinkerdesk/DataPack/DataPackModel.h"

#include <utility>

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
    output_ = std::move(output);
    emit changed();
}

}  // namespace tinkerdesk
