/*
 * Keeps the HTML entity tool's settings and last result, and turns a copy of those settings into a
 * new result. compute() is static and uses nothing but its Inputs; setOutput() stores what it
 * gives, and swap() makes that text the next input. The HTMLText functions derive titles and
 * status from direction and result.
 */
#include "Tinkerdesk/HTMLEntities/HTMLState.h"

#include <utility>

#include "Tinkerdesk/LiveCompute/LiveUTF8.h"
#include "Tinkerdesk/Foundation/StateFields.h"
#include "TinkerdeskKit/JSON/ToolLimits.h"
#include "Tinkerdesk/LiveCompute/ReleaseHeld.h"

namespace tinkerdesk {

HTMLState::HTMLState(QObject* parent) : CodecStateBase(parent), output_(TextOutcome::empty()) {}

void HTMLState::setEncodeMode(HTMLEncodeMode mode) {
    if (!StateFields::assign(encodeMode_, mode)) return;
    emit changed();
}

void HTMLState::setOutput(TextOutcome output) {
    // Stored first, announced second, so listeners find the new result.
    replaceHeld(output_, std::move(output));
    announceOutput();
}

TextOutcome HTMLState::compute(const Inputs& inputs) {
    // Empty input gives an empty result, not an error.
    if (inputs.input.isEmpty()) return TextOutcome::empty();
    const std::string text = LiveUTF8::utf8(inputs.input);
    // The limit applies to UTF-8 bytes, so the text is converted first: "é" counts as 2.
    if (auto message = ToolLimits::tooLargeMessage(text, ToolLimits::liveInputBytes)) {
        return TextOutcome::failure(std::move(*message));
    }
    // The encode mode plays no part in decoding.
    if (inputs.decode) return TextOutcome{HTMLEntityTool::decode(text)};
    return TextOutcome{HTMLEntityTool::encode(text, inputs.encodeMode)};
}

// The result is held as UTF-8 and becomes a QString only here.
void HTMLState::swap() { swapTo(LiveUTF8::qt(output_.output)); }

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
// An empty output, as after an error or for empty input, leaves nothing to swap.
bool swapEnabled(const TextOutcome& output, bool working) { return !output.output.empty() && !working; }

StatusLineValues statusValues(const TextOutcome& output) {
    StatusLineValues values;
    // Only a failure fills the status; a successful run leaves it blank.
    if (output.error) values.errorText = LiveUTF8::qt(*output.error);
    return values;
}

}  // namespace HTMLText

}  // namespace tinkerdesk

#include "moc_HTMLState.cpp"
