#include "Tinkerdesk/SecurityPack/SecurityUserAgentModel.h"

#include "Tinkerdesk/LiveCompute/LiveUTF8.h"
#include "Tinkerdesk/Core/PackStates.h"

namespace tinkerdesk {

SecurityUserAgentModel::SecurityUserAgentModel(PackToolState& base, QObject* parent) : SecurityPackModel(base, parent) {}

SecurityUserAgentModel::Inputs SecurityUserAgentModel::inputs() const { return {base().inputRevision(), input()}; }

std::size_t SecurityUserAgentModel::inputSize() const { return LiveUTF8::sizeMeasure(input()); }

SecurityUserAgentModel::Output SecurityUserAgentModel::compute(const Inputs& inputs, const CancellationToken& token) {
    const std::string text = LiveUTF8::utf8(inputs.input);
    auto rows = std::make_shared<const std::vector<UserAgentInfo>>(UserAgentParser::parseBatch(text, &token));
    Output output;
    // A cancelled parse is never shown; its table text is not worth making.
    if (!token.isCancelled()) output.tsv = QString::fromStdString(UserAgentParser::tsv(*rows));
    output.rows = std::move(rows);
    return output;
}

void SecurityUserAgentModel::setOutput(Output output) {
    // The rows replaced can be 10,000 parsed headers: freed off the GUI thread.
    releaseOnPool(std::move(output_));
    output_ = std::move(output);
    ++outputRevision_;
    emit changed();
}

}  // namespace tinkerdesk

#include "moc_SecurityUserAgentModel.cpp"
