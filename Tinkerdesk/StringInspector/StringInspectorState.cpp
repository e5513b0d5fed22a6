/*
 * Keeps a text and its last analysis, which are updated separately. A new text is announced by
 * setInput(); compute() works only on the inputs passed to it, and setOutput() stores and
 * announces a result. Between the two, the output may still belong to an earlier text.
 */
#include "Tinkerdesk/StringInspector/StringInspectorState.h"

#include <utility>

#include "Tinkerdesk/LiveCompute/LiveUTF8.h"
#include "Tinkerdesk/Foundation/StateFields.h"
#include "TinkerdeskKit/JSON/ToolLimits.h"
#include "Tinkerdesk/LiveCompute/ReleaseHeld.h"

namespace tinkerdesk {

const InspectorOutput& InspectorOutput::empty() {
    static const InspectorOutput output;
    return output;
}

const QString StringInspectorState::sample =
    QString::fromUtf8("Caf\u00E9 \U0001F469\U0001F3FD\u200D\U0001F4BB\u200Bok\u00A0!");

// The sample text is there from the start, but its output stays empty until setOutput() is called.
StringInspectorState::StringInspectorState(QObject* parent)
    : QObject(parent), input_(sample), output_(InspectorOutput::empty()) {}

void StringInspectorState::setInput(const QString& input) {
    if (!StateFields::assign(input_, input)) return;
    emit changed();
}

void StringInspectorState::setOutput(InspectorOutput output) {
    replaceHeld(output_, std::move(output));
    emit outputChanged();
    // Listeners to changed() hear of new results as well as new texts.
    emit changed();
}

std::size_t StringInspectorState::inputSize() const { return LiveUTF8::sizeMeasure(input_); }

InspectorOutput StringInspectorState::compute(const Inputs& inputs) {
    if (inputs.input.isEmpty()) return InspectorOutput::empty();
    // Over the limit whatever its characters: not even encoded.
    if (static_cast<std::size_t>(inputs.input.size()) > inputLimit) return InspectorOutput::empty();
    // The length check above counts UTF-16 units, which never outnumber the bytes. A text of
    // 1,500,000 "é" passes it but takes 3,000,000 bytes, so the encoded size is checked too.
    const std::string text = LiveUTF8::utf8(inputs.input);
    // Too large shows nothing, and no message either.
    if (ToolLimits::tooLargeMessage(text, static_cast<std::int64_t>(inputLimit))) return InspectorOutput::empty();
    return {StringInspector::stats(text), StringInspector::graphemes(text, StringInspector::graphemeLimit)};
}

QString StringInspectorState::revealed() const {
    return LiveUTF8::qt(StringInspector::revealInvisibles(LiveUTF8::utf8(input_)));
}

void StringInspectorState::removeInvisibles() {
    // Going through setInput() means a text that comes out the same announces nothing.
    setInput(LiveUTF8::qt(StringInspector::removeInvisibles(LiveUTF8::utf8(input_))));
}

}  // namespace tinkerdesk

#include "moc_StringInspectorState.cpp"
