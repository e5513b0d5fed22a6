/*
 * Holds the lines tool's input and options and turns them into a result. A setter emits changed
 * when StateFields::assign reports a new value, and stays silent otherwise. The work is done by
 * compute, which sees nothing but an Inputs snapshot, and its result comes back through setOutput.
 * LinesText derives the controls' visibility and the status line from the state.
 */
#include "Tinkerdesk/Lines/LinesState.h"

#include <utility>

#include "Tinkerdesk/LiveCompute/LiveUTF8.h"
#include "Tinkerdesk/Foundation/StateFields.h"
#include "TinkerdeskKit/JSON/ToolLimits.h"
#include "TinkerdeskKit/Platform/ByteCount.h"
#include "TinkerdeskKit/Support/RandomGenerator.h"
#include "Tinkerdesk/Foundation/CountedText.h"
#include "Tinkerdesk/LiveCompute/ReleaseHeld.h"

namespace tinkerdesk {

namespace {

std::uint64_t freshSeed() {
    SystemRandomGenerator generator;
    return generator.next();
}

}  // namespace

// Counts as unchanged, which keeps Apply disabled until a real result arrives.
const LinesOutput& LinesOutput::empty() {
    static const LinesOutput value{std::string(), LineTool::stats(std::string_view()), 0, true, std::nullopt};
    return value;
}

LinesState::LinesState(QObject* parent) : QObject(parent), shuffleSeed_(freshSeed()), output_(LinesOutput::empty()) {}

void LinesState::setInput(const QString& input) {
    if (!StateFields::assign(input_, input)) return;
    emit changed();
}

void LinesState::setOperation(LineOperation operation) {
    if (!StateFields::assign(operation_, operation)) return;
    emit changed();
}

void LinesState::setCaseSensitive(bool on) {
    if (!StateFields::assign(caseSensitive_, on)) return;
    emit changed();
}

void LinesState::setShuffleSeed(std::uint64_t seed) {
    if (!StateFields::assign(shuffleSeed_, seed)) return;
    emit changed();
}

void LinesState::reshuffle() { setShuffleSeed(freshSeed()); }

void LinesState::setOutput(LinesOutput output) {
    replaceHeld(output_, std::move(output));
    // Sent before changed, so a listener has put the new text in place by the time the general
    // refresh runs.
    emit outputChanged();
    emit changed();
}

std::size_t LinesState::inputSize() const { return LiveUTF8::sizeMeasure(input_); }

LinesOutput LinesState::compute(const Inputs& inputs) {
    const std::string text = LiveUTF8::utf8(inputs.input);
    // The limit is measured in UTF-8 bytes. A refused text yields the empty output plus the
    // message, with none of the text processed.
    if (auto message = ToolLimits::tooLargeMessage(text, ToolLimits::liveInputBytes)) {
        LinesOutput output = LinesOutput::empty();
        output.error = std::move(*message);
        return output;
    }
    // Starting anew from the seed on each call keeps the shuffle order when a compute is repeated.
    SeededGenerator generator(inputs.seed);
    LinesOutput output;
    output.text = LineTool::apply(inputs.operation, text, inputs.caseSensitive, generator);
    output.stats = LineTool::stats(text);
    output.outputLines = static_cast<std::int64_t>(LineTool::lines(output.text).size());
    // Sorting "a", "b" upwards gives the same text back, so there is nothing to apply.
    output.unchanged = output.text == text;
    return output;
}

// Call it when applyEnabled holds: an error output has empty text, which would clear the input.
void LinesState::applyToInput() { setInput(LiveUTF8::qt(output_.text)); }

namespace LinesText {

bool showsCaseSensitive(LineOperation operation) {
    switch (operation) {
        case LineOperation::sortAscending:
        case LineOperation::sortDescending:
        case LineOperation::sortNatural:
        case LineOperation::dedupe: return true;
        default: return false;
    }
}

bool showsReshuffle(LineOperation operation) { return operation == LineOperation::shuffle; }

// While work is running the output may still belong to an earlier input, so it is not offered for
// applying.
bool applyEnabled(const LinesState& state, bool working) {
    return !state.output().unchanged && !state.input().isEmpty() && !working;
}

StatusLineValues statusValues(const LinesState& state) {
    const LinesOutput& output = state.output();
    StatusLineValues values;
    if (output.error) {
        values.errorText = LiveUTF8::qt(*output.error);
        return values;
    }
    if (state.input().isEmpty()) return values;
    const LineStats& stats = output.stats;
    values.ok = CountedText::counted(stats.lines, u"line") + QStringLiteral(" \u00B7 ") +
                QString::number(stats.nonEmptyLines) + QStringLiteral(" non-empty \u00B7 ") +
                QString::number(stats.uniqueLines) + QStringLiteral(" unique \u00B7 ") +
                CountedText::counted(stats.words, u"word");
    // The count can be 0 for a non-empty input while the output is still the initial empty one.
    const QString size =
        stats.bytes == 0 ? QStringLiteral("0 bytes") : QString::fromStdString(ByteCount::format(stats.bytes));
    values.trailing = QStringLiteral("output ") + CountedText::counted(output.outputLines, u"line") +
                      QStringLiteral(" \u00B7 ") + size + QStringLiteral(" in");
    return values;
}

}  // namespace LinesText

}  // namespace tinkerdesk

#include "moc_LinesState.cpp"
