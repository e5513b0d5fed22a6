/*
 * Turns the typed text and the settings into the figures, block lists and messages that the CIDR
 * screen shows. The setters emit changed() only for a real difference, inputs() gathers the state
 * into one value, compute() works from that value alone, and setOutput() keeps the result and
 * emits outputChanged(). The engine's messages travel in the output's error, beside whatever part
 * of the result could still be worked out.
 */
#include "Tinkerdesk/SecurityPack/SecurityCIDRModel.h"

#include <string>
#include <utility>

#include "Tinkerdesk/LiveCompute/LiveUTF8.h"
#include "Tinkerdesk/Core/PackStates.h"
#include "Tinkerdesk/SecurityPack/SecurityCIDRText.h"
#include "TinkerdeskKit/JSON/ToolLimits.h"
#include "Tinkerdesk/LiveCompute/ReleaseHeld.h"

namespace tinkerdesk {

namespace {

using LiveUTF8::qt;
namespace Text = SecurityPackText;

QString address(const IPAddress& value) { return qt(value.description()); }

// The newline goes in front of each block but the first, so the text has no trailing line break
// and an empty list gives an empty string.
QString joinedBlocks(const std::vector<CIDRBlock>& blocks, bool normalised) {
    std::string text;
    for (const CIDRBlock& block : blocks) {
        if (!text.empty()) text += '\n';
        text += normalised ? block.networkDescription() : block.description();
    }
    return qt(text);
}

// The view matches these rows to its labels by position, so their order here and there must change
// together. A block that doesn't parse leaves only an error. A bad probe is found after the rows
// and the summary are set, so the seven figures stay up beside its message.
void calculate(const std::string& text, const QString& probe, SecurityCIDRModel::Output& out) {
    auto block = CIDRTool::parseBlock(text);
    if (!block) {
        out.error = qt(block.error().message);
        return;
    }
    const CIDRBlock& b = block.value();
    out.rows = {
        {Text::cidrNetwork, qt(b.networkDescription())},
        {Text::cidrMask, address(b.mask())},
        {Text::cidrWildcard, address(b.wildcard())},
        {Text::cidrFirstHost, address(b.firstHost())},
        {Text::cidrLastHost, address(b.lastHost())},
        {Text::cidrAddresses, qt(b.addressCount().description())},
        {Text::cidrHosts, qt(b.hostCount().description())},
    };
    out.summary = Text::cidrBlockSummary(b.address.version == IPAddress::Version::v6, b.prefix);
    const QString trimmedProbe = probe.trimmed();
    if (trimmedProbe.isEmpty()) return;
    auto probeAddress = IPAddress::parse(LiveUTF8::utf8(trimmedProbe));
    if (!probeAddress) {
        out.error = qt(probeAddress.error().message);
        return;
    }
    out.rows.push_back({Text::cidrProbe, Text::cidrProbeAnswer(trimmedProbe, b.contains(probeAddress.value()))});
}

}  // namespace

SecurityCIDRModel::SecurityCIDRModel(PackToolState& base, QObject* parent) : SecurityPackModel(base, parent) {}

void SecurityCIDRModel::setMode(CIDRMode mode) {
    if (mode_ == mode) return;
    mode_ = mode;
    emit changed();
}

void SecurityCIDRModel::setProbe(const QString& probe) {
    if (probe_ == probe) return;
    probe_ = probe;
    emit changed();
}

// Clamping comes before the comparison: asking for 1 while parts_ is already 2 becomes 2 and emits
// nothing.
void SecurityCIDRModel::setParts(int parts) {
    if (parts < minParts) parts = minParts;
    if (parts > maxParts) parts = maxParts;
    if (parts_ == parts) return;
    parts_ = parts;
    emit changed();
}

void SecurityCIDRModel::setOutput(Output output) {
    replaceHeld(output_, std::move(output));
    emit outputChanged();
}

// The revision goes along because Inputs compares it in place of the text itself.
SecurityCIDRModel::Inputs SecurityCIDRModel::inputs() const {
    return {base().inputRevision(), input(), mode_, probe_, parts_};
}

std::size_t SecurityCIDRModel::inputSize() const { return LiveUTF8::sizeMeasure(input()); }

QString SecurityCIDRModel::primaryValue() const {
    // Goes by the mode the output was computed for, since mode_ may already have moved to another
    // tab. The front row is the network only as long as calculate() puts it first.
    if (output_.mode == CIDRMode::calculate) return output_.rows.empty() ? QString() : output_.rows.front().value;
    return output_.text;
}

// Static, so it reads no member that a setter could change. Blank input gives an empty output that
// still carries its mode, with no error.
SecurityCIDRModel::Output SecurityCIDRModel::compute(const Inputs& inputs, const CancellationToken& token) {
    Output out;
    out.mode = inputs.mode;
    if (inputs.input.trimmed().isEmpty()) return out;
    const std::string text = LiveUTF8::utf8(inputs.input);
    // The size is checked ahead of the parsers, so oversized text costs no parsing.
    if (std::optional<std::string> message = ToolLimits::tooLargeMessage(text, ToolLimits::liveInputBytes)) {
        out.error = qt(*message);
        return out;
    }
    switch (inputs.mode) {
        case CIDRMode::calculate:
            calculate(text, inputs.probe, out);
            break;
        case CIDRMode::split: {
            auto block = CIDRTool::parseBlock(text);
            if (!block) {
                out.error = qt(block.error().message);
                break;
            }
            auto split = CIDRTool::split(block.value(), inputs.parts);
            if (!split) {
                out.error = qt(split.error().message);
                break;
            }
            out.text = joinedBlocks(split.value().subnets, true);
            // The count comes from the result, not from inputs.parts, because parts are rounded up
            // to a power of two: 3 parts of a /24 read "4 subnets of /26".
            out.summary = Text::cidrSplitSummary(split.value().subnets.size(), split.value().newPrefix);
            break;
        }
        case CIDRMode::summarise: {
            std::optional<CIDRList> list = CIDRTool::parseList(text, token);
            if (!list) break;
            // A bad line doesn't stop the good ones: its message is kept and the blocks that did
            // parse are still merged, so error and text can both be set.
            if (!list->errors.empty()) out.error = qt(list->errors.front());
            if (list->blocks.empty()) break;
            std::optional<std::vector<CIDRBlock>> merged = CIDRTool::summarize(list->blocks, token);
            if (!merged) break;
            out.text = joinedBlocks(*merged, true);
            out.summary = Text::cidrSummariseSummary(list->blocks.size(), merged->size());
            break;
        }
    }
    return out;
}

}  // namespace tinkerdesk

#include "moc_SecurityCIDRModel.cpp"
