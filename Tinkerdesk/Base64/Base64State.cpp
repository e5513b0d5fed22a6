/*
 * Holds the Base64 tool's result and converts text in either direction. compute is static and
 * works from an Inputs snapshot alone, so it touches no member; its result is stored through
 * setOutput. swap feeds the output text back as input, and the Base64Text functions turn mode and
 * result into what the screen shows.
 */
#include "Tinkerdesk/Base64/Base64State.h"

#include <utility>

#include "Tinkerdesk/LiveCompute/LiveUTF8.h"
#include "Tinkerdesk/Foundation/StateFields.h"
#include "TinkerdeskKit/Encoding/Base64Tool.h"
#include "TinkerdeskKit/JSON/ToolLimits.h"
#include "TinkerdeskKit/Platform/ByteCount.h"
#include "Tinkerdesk/LiveCompute/ReleaseHeld.h"

namespace tinkerdesk {

Base64State::Base64State(QObject* parent) : CodecStateBase(parent), output_(TextOutcome::empty()) {}

void Base64State::setURLSafe(bool urlSafe) {
    // Without a change no signal goes out, so a view that writes back the value it was just shown
    // starts no loop.
    if (!StateFields::assign(urlSafe_, urlSafe)) return;
    emit changed();
}

void Base64State::setOutput(TextOutcome output) {
    // The new result is in place before it is announced, so a listener that calls output() reads
    // the new one.
    replaceHeld(output_, std::move(output));
    announceOutput();
}

TextOutcome Base64State::compute(const Inputs& inputs) {
    if (inputs.input.isEmpty()) return TextOutcome::empty();
    const std::string text = LiveUTF8::utf8(inputs.input);
    // The limit is measured on UTF-8 bytes, not on the characters of the field: "é" counts as 2.
    if (auto message = ToolLimits::tooLargeMessage(text, ToolLimits::liveInputBytes)) {
        return TextOutcome::failure(std::move(*message));
    }
    if (inputs.decode) {
        auto decoded = Base64Tool::decode(text);
        if (!decoded) return TextOutcome::failure(decoded.error().errorDescription());
        return TextOutcome{std::move(decoded.value())};
    }
    // URL-safe text goes into addresses and tokens, where "=" would need
    // escaping again; standard Base64 always carries its padding.
    return TextOutcome{Base64Tool::encode(std::string_view(text), inputs.urlSafe, !inputs.urlSafe)};
}

void Base64State::swap() { swapTo(LiveUTF8::qt(output_.output)); }

namespace Base64Text {

QString inputTitle(CodecMode mode) {
    return mode == CodecMode::encode ? QStringLiteral("Text") : QStringLiteral("Base64");
}
QString inputAccessibleLabel(CodecMode mode) {
    return mode == CodecMode::encode ? QStringLiteral("Text to encode") : QStringLiteral("Base64 input");
}
QString outputTitle(CodecMode mode) {
    return mode == CodecMode::encode ? QStringLiteral("Base64") : QStringLiteral("Text");
}
QString outputAccessibleLabel(CodecMode mode) {
    return mode == CodecMode::encode ? QStringLiteral("Base64 output") : QStringLiteral("Decoded text");
}
bool showsURLSafeToggle(CodecMode mode) { return mode == CodecMode::encode; }
// An empty output leaves nothing to turn into input, and while work is running the output shown
// may belong to older input.
bool swapEnabled(const TextOutcome& output, bool working) { return !output.output.empty() && !working; }

StatusLineValues statusValues(const TextOutcome& output) {
    StatusLineValues values;
    // Size and error are set independently, so an empty output without an error leaves both unset.
    if (!output.output.empty())
        values.ok = QString::fromStdString(ByteCount::format(static_cast<std::int64_t>(output.output.size())));
    if (output.error) values.errorText = LiveUTF8::qt(*output.error);
    return values;
}

}  // namespace Base64Text

}  // namespace tinkerdesk

#include "moc_Base64State.cpp"
