/*
 * Keeps the conversion direction and the last result over the shared pack input, and reports
 * changes to both through changed(). inputs() takes a snapshot that the static compute() converts
 * without touching the object, and setOutput() stores a finished result. seenRevision_ holds the
 * last input revision judged, so autoDirection() looks at a given text once.
 */
#include "Tinkerdesk/SecurityPack/SecurityPunycodeModel.h"

#include <utility>

#include "Tinkerdesk/LiveCompute/LiveUTF8.h"
#include "Tinkerdesk/Core/PackStates.h"
#include "TinkerdeskKit/JSON/ToolLimits.h"
#include "Tinkerdesk/LiveCompute/ReleaseHeld.h"

namespace tinkerdesk {

SecurityPunycodeModel::SecurityPunycodeModel(PackToolState& base, QObject* parent)
    : SecurityPackModel(base, parent), seenRevision_(base.inputRevision()) {
    connect(&base, &PackToolState::changed, this, [this] { autoDirection(); });
}

void SecurityPunycodeModel::setToASCII(bool toASCII) {
    if (toASCII_ == toASCII) return;
    toASCII_ = toASCII;
    emit changed();
}

void SecurityPunycodeModel::setOutput(PunycodeResult output) {
    replaceHeld(output_, std::move(output));
    emit changed();
}

SecurityPunycodeModel::Inputs SecurityPunycodeModel::inputs() const {
    return {input(), base().inputRevision(), toASCII_};
}

std::size_t SecurityPunycodeModel::inputSize() const { return LiveUTF8::sizeMeasure(input()); }

PunycodeResult SecurityPunycodeModel::compute(const Inputs& inputs) {
    const std::string text = LiveUTF8::utf8(inputs.input);
    if (std::optional<std::string> message = ToolLimits::tooLargeMessage(text, ToolLimits::liveInputBytes)) {
        PunycodeResult result;
        result.error = std::move(message);
        return result;
    }
    return PunycodeDomain::convert(text, inputs.toASCII);
}

void SecurityPunycodeModel::swapDirection() {
    const QString text = LiveUTF8::qt(output_.output);
    // The direction flips first, so the new input does not flip it back.
    toASCII_ = !toASCII_;
    // Marks the coming revision as judged before setInput() can signal it: at revision 7 with a
    // different text, 8 is stored, and autoDirection() then finds 8 and returns. An equal text is
    // expected to leave the revision as it is, so nothing is added.
    seenRevision_ = base().inputRevision() + (text == input() ? 0 : 1);
    base().setInput(text);
    emit changed();
}

void SecurityPunycodeModel::autoDirection() {
    const quint64 revision = base().inputRevision();
    if (revision == seenRevision_) return;
    // Recorded even when the direction is already To Unicode, so a later switch back by hand is
    // not undone for the same text.
    seenRevision_ = revision;
    if (!toASCII_) return;
    // The check walks the text; a text of megabytes is no domain list to
    // judge, and its own run reports the limit.
    if (static_cast<std::int64_t>(input().size()) > ToolLimits::liveInputBytes) return;
    if (PunycodeDomain::looksEncoded(LiveUTF8::utf8(input()))) setToASCII(false);
}

}  // namespace tinkerdesk

#include "moc_SecurityPunycodeModel.cpp"
