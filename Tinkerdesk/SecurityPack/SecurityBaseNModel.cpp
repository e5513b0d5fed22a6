/*
 * Keeps the base-N tool's options and converts between bytes and their encoded text. The option
 * setters ignore an unchanged value and otherwise emit changed; only the encoding is also written
 * to the defaults. A run takes a snapshot from inputs, and the static compute works from that
 * alone, without touching the model; setOutput then stores the result. Swapping feeds the held
 * output back as the next input in the other direction.
 */
#include "Tinkerdesk/SecurityPack/SecurityBaseNModel.h"

#include <utility>

#include "Tinkerdesk/LiveCompute/LiveUTF8.h"
#include "Tinkerdesk/Core/PackStates.h"
#include "Tinkerdesk/SecurityPack/SecurityPackScreens.h"
#include "Tinkerdesk/Foundation/StoredValues.h"
#include "TinkerdeskKit/Encoding/HexTool.h"
#include "TinkerdeskKit/JSON/ToolLimits.h"
#include "TinkerdeskKit/Platform/UTF8.h"
#include "VantrellUI/VantrellDefaults.h"
#include "Tinkerdesk/LiveCompute/ReleaseHeld.h"

namespace tinkerdesk {

// The name comes from the same table the constructor reads the stored setting with, so what
// setEncoding writes can be matched again at the next start.
QString SecurityBaseNModel::encodingName(BaseNEncoding encoding) {
    return LiveUTF8::qt(enumRawValue(encodingNames, encoding));
}

SecurityBaseNModel::SecurityBaseNModel(PackToolState& base, QObject* parent)
    : SecurityBaseNModel(base, vantrell::VantrellDefaults::standard(), parent) {}

SecurityBaseNModel::SecurityBaseNModel(PackToolState& base, vantrell::VantrellDefaults& defaults, QObject* parent)
    : SecurityPackModel(base, parent),
      defaults_(defaults),
      encoding_(storedRawValue(defaults, SecurityPackOptions::baseNEncodingKey, encodingNames, BaseNEncoding::base32)) {}

void SecurityBaseNModel::setDecode(bool decode) {
    if (decode_ == decode) return;
    decode_ = decode;
    emit changed();
}

void SecurityBaseNModel::setEncoding(BaseNEncoding encoding) {
    if (encoding_ == encoding) return;
    encoding_ = encoding;
    defaults_.setValue(SecurityPackOptions::baseNEncodingKey, encodingName(encoding));
    emit changed();
}

void SecurityBaseNModel::setBytes(SecurityBaseNBytes bytes) {
    if (bytes_ == bytes) return;
    bytes_ = bytes;
    emit changed();
}

void SecurityBaseNModel::setPadding(bool padding) {
    if (padding_ == padding) return;
    padding_ = padding;
    emit changed();
}

void SecurityBaseNModel::setOutput(SecurityBaseNResult output) {
    replaceHeld(output_, std::move(output));
    emit changed();
}

SecurityBaseNModel::Inputs SecurityBaseNModel::inputs() const {
    return {input(), base().inputRevision(), decode_, encoding_, bytes_, padding_};
}

std::size_t SecurityBaseNModel::inputSize() const { return LiveUTF8::sizeMeasure(input()); }

SecurityBaseNResult SecurityBaseNModel::compute(const Inputs& inputs) {
    SecurityBaseNResult result;
    const std::string text = LiveUTF8::utf8(inputs.input);
    if (text.empty()) return result;
    // The size is checked before any conversion, so an oversized input costs no more than its
    // UTF-8 copy.
    if (std::optional<std::string> message = ToolLimits::tooLargeMessage(text, ToolLimits::liveInputBytes)) {
        result.error = std::move(message);
        return result;
    }
    if (!inputs.decode) {
        Bytes bytes;
        // With hex chosen, the input spells out the bytes; otherwise its UTF-8 bytes are encoded
        // as they stand. The text "f" is the byte 66, which Base32 writes as "MY======", or "MY"
        // without padding.
        if (inputs.bytes == SecurityBaseNBytes::hex) {
            auto read = HexTool::decodeBytes(text);
            if (!read) {
                result.error = read.error().message;
                return result;
            }
            bytes = std::move(*read);
        } else {
            bytes.assign(text.begin(), text.end());
        }
        result.byteCount = bytes.size();
        // Only these two encodings receive the padding option; the others go through the general
        // encoder, which can fail.
        if (inputs.encoding == BaseNEncoding::base32 || inputs.encoding == BaseNEncoding::base32Hex) {
            result.output = BaseNCodec::base32Encode(
                bytes, inputs.encoding == BaseNEncoding::base32 ? Base32Alphabet::rfc4648 : Base32Alphabet::hex,
                inputs.padding);
            return result;
        }
        auto encoded = BaseNCodec::encode(bytes, inputs.encoding);
        if (!encoded) {
            result.error = encoded.error().message;
            // The count was set before encoding, so it is taken back to keep a failed result from
            // reporting bytes.
            result.byteCount = 0;
            return result;
        }
        result.output = std::move(*encoded);
        return result;
    }
    auto decoded = BaseNCodec::decode(text, inputs.encoding);
    if (!decoded) {
        result.error = decoded.error().message;
        return result;
    }
    const Bytes& bytes = *decoded;
    result.byteCount = bytes.size();
    // This only views the decoded bytes, so it is valid no longer than decoded; the result gets
    // its own copy.
    const std::string_view asText(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    // Bytes that are not valid UTF-8, such as C3 28, are shown as hex even when text was asked
    // for, and shownAsHex records that switch. It stays false when hex was the user's choice.
    if (inputs.bytes == SecurityBaseNBytes::text && Unicode::isValidUTF8(asText)) {
        result.output = std::string(asText);
    } else {
        result.output = HexTool::encode(ByteView(bytes), HexFormat::spaced, false);
        result.shownAsHex = inputs.bytes == SecurityBaseNBytes::text;
    }
    return result;
}

void SecurityBaseNModel::swap() {
    const QString text = LiveUTF8::qt(output_.output);
    // Worked out before decode_ flips, since it describes the output now held. If that is hex, the
    // encoding run must read it as hex too, or it would encode the digits instead of the bytes.
    const bool hexOutput = decode_ && (bytes_ == SecurityBaseNBytes::hex || output_.shownAsHex);
    decode_ = !decode_;
    if (hexOutput) bytes_ = SecurityBaseNBytes::hex;
    // Set after the options, so whatever reacts to the new input already finds the new direction
    // and byte form.
    base().setInput(text);
    emit changed();
}

}  // namespace tinkerdesk

#include "moc_SecurityBaseNModel.cpp"
