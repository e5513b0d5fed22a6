/*
 * Holds the command, the target language and the last result, and turns the first two into the
 * third. A setter emits only when the assignment reports a change. The computing function is
 * static and sees nothing but the inputs handed to it, so it touches no live state; its result
 * comes back through the output setter.
 */
#include "Tinkerdesk/Curl/CurlState.h"

#include <string>
#include <utility>

#include "Tinkerdesk/LiveCompute/LiveUTF8.h"
#include "Tinkerdesk/Foundation/StateFields.h"
#include "TinkerdeskKit/JSON/ToolLimits.h"
#include "TinkerdeskKit/Platform/Unicode.h"
#include "Tinkerdesk/LiveCompute/ReleaseHeld.h"

namespace tinkerdesk {

const CurlOutput& CurlOutput::empty() {
    static const CurlOutput value{TextOutcome::empty(), std::nullopt};
    return value;
}

const QString CurlState::sampleCommand = QStringLiteral(
    "curl -X POST https://api.example.com/v1/users \\\n"
    "  -H \"Content-Type: application/json\" \\\n"
    "  -H \"Authorization: Bearer YOUR_TOKEN\" \\\n"
    "  -d '{\"name\": \"Ada Lovelace\", \"admin\": true}'");

CurlState::CurlState(QObject* parent) : QObject(parent), input_(sampleCommand), output_(CurlOutput::empty()) {}

void CurlState::setInput(const QString& input) {
    if (!StateFields::assign(input_, input)) return;
    emit changed();
}

void CurlState::setTarget(CurlTarget target) {
    if (!StateFields::assign(target_, target)) return;
    emit changed();
}

void CurlState::setOutput(CurlOutput output) {
    replaceHeld(output_, std::move(output));
    // This goes before changed: the screen counts a new result on it, and the refresh that changed
    // triggers compares that count.
    emit outputChanged();
    emit changed();
}

std::size_t CurlState::inputSize() const { return LiveUTF8::sizeMeasure(input_); }

CurlOutput CurlState::compute(const Inputs& inputs) {
    const std::string command = LiveUTF8::utf8(inputs.input);
    // The reader has no bound of its own; the live tools' one applies.
    if (auto message = ToolLimits::tooLargeMessage(command, ToolLimits::liveInputBytes))
        return CurlOutput{TextOutcome::failure(std::move(*message)), std::nullopt};
    // Blank input never reaches the parser, so it gives the shared empty result instead of a parse
    // error.
    if (Unicode::isBlank(command)) return CurlOutput::empty();
    // One reading serves both the code and the summary.
    auto request = CurlTool::parse(command);
    if (!request) return CurlOutput{TextOutcome::failure(request.error().message), std::nullopt};
    // The code is generated before the request is moved into the result; the other way round it
    // would read a moved-from request.
    TextOutcome outcome{CurlTool::generate(*request, inputs.target)};
    return CurlOutput{std::move(outcome), std::move(*request)};
}

}  // namespace tinkerdesk

#include "moc_CurlState.cpp"
