#include "Tinkerdesk/Hex/HexState.h"

#include <utility>

#include "Tinkerdesk/Chrome/Codec/CodecFrame.h"
#include "Tinkerdesk/LiveCompute/LiveUTF8.h"
#include "Tinkerdesk/Foundation/StateFields.h"
#include "TinkerdeskKit/Platform/UTF8.h"

namespace tinkerdesk {

namespace {

QString qt(std::string_view text) { return LiveUTF8::qt(text); }

// The output with both texts converted here, on the pool.
HexOutput success(const std::string& text, ByteView dumped) {
    HexOutput output;
    output.text = qt(text);
    output.textBytes = text.size();
    output.dump = qt(HexTool::dump(dumped, HexState::dumpBytes));
    return output;
}

}  // namespace

HexState::HexState(QObject* parent) : CodecStateBase(parent) {}

void HexState::setFormat(HexFormat format) {
    if (!StateFields::assign(format_, format)) return;
    emit changed();
}

void HexState::setUppercase(bool uppercase) {
    if (!StateFields::assign(uppercase_, uppercase)) return;
    emit changed();
}

void HexState::setOutput(HexOutput output) {
    // The texts replaced can be megabytes, freed off the GUI thread.
    releaseOnPool(std::exchange(output_, std::move(output)));
    announceOutput();
}

HexOutput HexState::compute(const Inputs& inputs) {
    return computeInCodecFrame<HexOutput>(inputs.input, [&inputs](const std::string& text) {
        if (!inputs.decode) return success(HexTool::encode(bytesOf(text), inputs.format, inputs.uppercase), bytesOf(text));
        auto bytes = HexTool::decodeBytes(text);
        if (!bytes) return codecFailure<HexOutput>(std::move(bytes).error().message);
        // The text repairs malformed UTF-8; the dump shows the bytes as
        // they are.
        return success(Unicode::validUTF8(textOf(*bytes)), ByteView(*bytes));
    });
}

void HexState::swap() { swapTo(output_.text); }

namespace HexText {

QString modeTitle(CodecMode mode) {
    return mode == CodecMode::encode ? QString::fromUtf16(u"Text \u2192 Hex") : QString::fromUtf16(u"Hex \u2192 Text");
}

QString formatLabel(HexFormat format) { return qt(rawValue(format)); }

QString inputTitle(CodecMode mode) { return mode == CodecMode::encode ? QStringLiteral("Text") : QStringLiteral("Hex"); }

QString inputAccessibleLabel(CodecMode mode) {
    return mode == CodecMode::encode ? QStringLiteral("Text input") : QStringLiteral("Hex input");
}

QString outputTitle(CodecMode mode) { return mode == CodecMode::encode ? QStringLiteral("Hex") : QStringLiteral("Text"); }

QString outputAccessibleLabel(CodecMode mode) {
    return mode == CodecMode::encode ? QStringLiteral("Hex output") : QStringLiteral("Decoded text");
}

bool showsEncodingOptions(CodecMode mode) { return mode == CodecMode::encode; }

bool swapEnabled(const HexOutput& output, bool working) { return !output.text.isEmpty() && !working; }

bool showsDump(const HexOutput& output, bool showDump) { return showDump && !output.dump.isEmpty(); }

}  // namespace HexText

}  // namespace tinkerdesk

#include "moc_HexState.cpp"
