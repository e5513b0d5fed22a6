#include "Tinkerdesk/HTMLEntities/HTMLState.h"

#include <utility>

#include "Tinkerdesk/LiveCompute/LiveUTF8.h"
#include "TinkerdeskKit/JSON/ToolLimits.h"

namespace tinkerdesk {

HTMLState::HTMLState(QObject* parent) : QObject(parent), output_(TextOutcome::empty()) {}

void HTMLState::setInput(const QString& input) {
    if (input_ == input) return;
    input_ = input;
    emit changed();
}

void HTMLState::setMode(CodecMode mode) {
    if (mode_ == mode) return;
    mode_ = mode;
    emit changed();
}

void HTMLState::setEncodeMode(HTMLEncodeMode mode) {
    if (encodeMode_ == mode) return;
    encodeMode_ = mode;
    emit changed();
}

void HTMLState::setOutput(TextOutcome output) {
    output_ = std::move(output);
    emit outputChanged();
    emit changed();
}

std::size_t HTMLState::inputSize() const { return LiveUTF8::sizeMeasure(input_); }

TextOutcome HTMLState::compute(const Inputs& inputs) {
    if (inputs.input.isEmpty()) return TextOutcome::empty();
    const std::string text = LiveUTF8::utf8(inputs.input);
    if (auto message = ToolLimits::tooLargeMessage(text, ToolLimits::liveInputBytes)) {
        return TextOutcome::failure(std::move(*message));
    }
    if (inputs.decode) return TextOutcome{HTMLEntityTool::decode(text)};
    return TextOutcome{HTMLEntityTool::encode(text, inputs.encodeMode)};
}

void HTMLState::swap() {
    const QString converted = LiveUTF8::qt(output_.output);
    mode_ = flipped(mode_);
    emit changed();
    setInput(converted);
}

namespace HTMLText {

QString inputTitle(CodecMode mode) { return mode == CodecMode::encode ? QStringLiteral("Text") : QStringLiteral("HTML"); }
QString inputAccessibleLabel(CodecMode mode) {
    return mode == CodecMode::encode ? QStringLiteral("Text to encode") : QStringLiteral("HTML input");
}
QString outputTitle(CodecMode mode) { return mode == CodecMode::encode ? QStringLiteral("HTML") : QStringLiteral("Text"); }
QString outputAccessibleLabel(CodecMode mode) {
    return mode == CodecMode::encode ? QStringLiteral("Encoded HTML output") : QStringLiteral("Decoded text");
}
bool inputIsHTML(CodecMode mode) { return mode == CodecMode::decode; }
bool outputIsHTML(CodecMode mode) { return mode == CodecMode::encode; }
bool showsEncodeModePicker(CodecMode mode) { return mode == CodecMode::encode; }
bool swapEnabled(const TextOutcome& output, bool working) { return !output.output.empty() && !working; }

StatusLineValues statusValues(const TextOutcome& output) {
    StatusLineValues values;
    if (output.error) values.errorText = LiveUTF8::qt(*output.error);
    return values;
}

}  // namespace HTMLText

}  // namespace tinkerdesk
