/*
 * Turns the base-N tool's state and result into the strings and flags its screen shows. The
 * functions keep and change nothing, so their order is free; an error rules out both the success
 * text and the hex hint.
 */
#include "Tinkerdesk/SecurityPack/SecurityBaseNText.h"

#include "TinkerdeskKit/Platform/ByteCount.h"

namespace tinkerdesk::SecurityBaseNText {

QString bytesLabel(SecurityBaseNBytes bytes) {
    return bytes == SecurityBaseNBytes::hex ? QStringLiteral("Hex") : QStringLiteral("Text");
}

bool paddingShown(BaseNEncoding encoding, bool decode) {
    return !decode && (encoding == BaseNEncoding::base32 || encoding == BaseNEncoding::base32Hex);
}

QString inputTitle(const SecurityBaseNModel& state) {
    return state.decode() ? SecurityBaseNModel::encodingName(state.encoding()) : bytesLabel(state.bytes());
}

// When decoding, the result overrides the choice: with shownAsHex set the title says "Hex" even
// while state.bytes() is still text.
QString outputTitle(const SecurityBaseNModel& state) {
    if (!state.decode()) return SecurityBaseNModel::encodingName(state.encoding());
    return bytesLabel(state.output().shownAsHex ? SecurityBaseNBytes::hex : state.bytes());
}

// The figure comes from byteCount, not from the length of the output text.
std::optional<QString> successText(const SecurityBaseNResult& result, bool decode) {
    if (result.error || result.output.empty()) return std::nullopt;
    return QString::fromStdString(ByteCount::format(static_cast<std::int64_t>(result.byteCount))) +
           (decode ? QStringLiteral(" decoded") : QStringLiteral(" encoded"));
}

std::optional<QString> errorText(const SecurityBaseNResult& result) {
    if (!result.error) return std::nullopt;
    return QString::fromStdString(*result.error);
}

std::optional<QString> trailingText(const SecurityBaseNResult& result) {
    if (result.shownAsHex && !result.error) return shownAsHexHint;
    return std::nullopt;
}

// A run under way may soon replace the output, so swapping waits for it.
bool swapDisabled(const SecurityBaseNResult& result, bool working) { return result.output.empty() || working; }

}  // namespace tinkerdesk::SecurityBaseNText
