#pragma once
// The frame the byte codecs' computes share (escapes, gzip, hex): an empty
// input is the empty output at once, with no engine called; an input over
// the live limit is its size message with empty texts; only the rest reaches
// the state's own step, which gets the input's UTF-8 bytes.
//
// An output type fits when its value-initialised form is the empty output
// (all texts empty, no error) and it has an optional text `error`.

#include <QString>

#include <concepts>
#include <optional>
#include <string>
#include <utility>

#include "Tinkerdesk/LiveCompute/LiveUTF8.h"
#include "TinkerdeskKit/JSON/ToolLimits.h"

namespace tinkerdesk {

template <class Output>
concept CodecFrameOutput = std::default_initializable<Output> && requires(Output output, std::string message) {
    output.error = std::optional<std::string>(std::move(message));
};

// The output with empty texts and the message as its error.
template <CodecFrameOutput Output>
Output codecFailure(std::string message) {
    Output output{};
    output.error = std::move(message);
    return output;
}

// Runs step (a function of the input's UTF-8 text, giving Output) inside the
// frame. Called on the pool: the encoding to UTF-8 is the frame's, so a
// keystroke never encodes a document on the GUI thread.
template <CodecFrameOutput Output, class Step>
    requires std::invocable<Step&, const std::string&>
Output computeInCodecFrame(const QString& input, Step&& step) {
    if (input.isEmpty()) return Output{};
    const std::string text = LiveUTF8::utf8(input);
    if (std::optional<std::string> message = ToolLimits::tooLargeMessage(text, ToolLimits::liveInputBytes))
        return codecFailure<Output>(std::move(*message));
    return Output(step(text));
}

}  // namespace tinkerdesk
