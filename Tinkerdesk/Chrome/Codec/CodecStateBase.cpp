#include "Tinkerdesk/Chrome/Codec/CodecStateBase.h"

#include "Tinkerdesk/LiveCompute/LiveUTF8.h"

namespace tinkerdesk {

CodecStateBase::CodecStateBase(QObject* parent) : QObject(parent) {}

void CodecStateBase::setInput(const QString& input) {
    if (input_ == input) return;
    input_ = input;
    emit changed();
}

void CodecStateBase::setMode(CodecMode mode) {
    if (mode_ == mode) return;
    mode_ = mode;
    emit changed();
}

std::size_t CodecStateBase::inputSize() const { return LiveUTF8::sizeMeasure(input_); }

void CodecStateBase::announceOutput() {
    emit outputChanged();
    emit changed();
}

void CodecStateBase::swapTo(const QString& converted) {
    mode_ = flipped(mode_);
    emit changed();
    setInput(converted);
}

}  // namespace tinkerdesk
