/*
 * Holds a codec's input and direction, and emits changed() only when a setter really altered its
 * value.
 */
#include "Tinkerdesk/Chrome/Codec/CodecStateBase.h"

#include "Tinkerdesk/LiveCompute/LiveUTF8.h"
#include "Tinkerdesk/Foundation/StateFields.h"

namespace tinkerdesk {

CodecStateBase::CodecStateBase(QObject* parent) : QObject(parent) {}

void CodecStateBase::setInput(const QString& input) {
    if (!StateFields::assign(input_, input)) return;
    emit changed();
}

void CodecStateBase::setMode(CodecMode mode) {
    if (!StateFields::assign(mode_, mode)) return;
    emit changed();
}

std::size_t CodecStateBase::inputSize() const { return LiveUTF8::sizeMeasure(input_); }

void CodecStateBase::announceOutput() {
    emit outputChanged();
    emit changed();
}

void CodecStateBase::swapTo(const QString& converted) {
    // Set directly and announced before the text: setInput() stays silent when the converted text
    // equals the input, and the flip would go unnoticed.
    mode_ = flipped(mode_);
    emit changed();
    setInput(converted);
}

}  // namespace tinkerdesk

#include "moc_CodecStateBase.cpp"
