#include "Tinkerdesk/TextCase/TextCaseState.h"

#include <utility>

#include "Tinkerdesk/LiveCompute/LiveUTF8.h"
#include "Tinkerdesk/Foundation/ShownText.h"
#include "Tinkerdesk/Foundation/StateFields.h"
#include "TinkerdeskKit/JSON/ToolLimits.h"
#include "Tinkerdesk/LiveCompute/ReleaseHeld.h"

namespace tinkerdesk {

const TextCaseOutput& TextCaseOutput::empty() {
    static const TextCaseOutput value{};
    return value;
}

const QString TextCaseState::sampleInput = QStringLiteral("parseHTTPResponse_fast-path");

TextCaseState::TextCaseState(QObject* parent)
    : QObject(parent), input_(sampleInput), output_(TextCaseOutput::empty()) {}

void TextCaseState::setInput(const QString& input) {
    if (!StateFields::assign(input_, input)) return;
    emit changed();
}

void TextCaseState::setStyle(TextCase style) {
    if (!StateFields::assign(style_, style)) return;
    emit changed();
}

void TextCaseState::setOutput(TextCaseOutput output) {
    replaceHeld(output_, std::move(output));
    emit outputChanged();
    emit changed();
}

std::size_t TextCaseState::inputSize() const { return LiveUTF8::sizeMeasure(input_); }

TextCaseOutput TextCaseState::compute(const Inputs& inputs) {
    const std::string text = LiveUTF8::utf8(inputs.input);
    TextCaseOutput output;
    if (auto message = ToolLimits::tooLargeMessage(text, ToolLimits::liveInputBytes)) {
        output.isMultiline = true;
        output.error = std::move(*message);
        return output;
    }
    // Trimmed of white space and line breaks at both ends (QString's trim
    // covers both); a line feed left inside makes a block.
    if (inputs.input.trimmed().contains(QLatin1Char('\n'))) {
        output.isMultiline = true;
        output.lines = TextCaseTool::convertLines(text, inputs.style);
        return output;
    }
    output.rows.reserve(allTextCases.size());
    for (TextCase style : allTextCases) {
        std::string value = TextCaseTool::convert(text, style);
        QString whole = LiveUTF8::qt(value);
        QString preview = TextCaseText::rowPreview(whole);
        output.rows.push_back({style, std::move(value), std::move(whole), std::move(preview)});
    }
    return output;
}

namespace TextCaseText {

Layout layout(const TextCaseOutput& output) {
    if (output.error) return Layout::error;
    return output.isMultiline ? Layout::block : Layout::rows;
}

StatusLineValues blockStatus(bool working) {
    StatusLineValues values;
    values.ok = blockDone;
    if (working) values.trailing = TextCaseText::working;
    return values;
}

StatusLineValues rowsStatus(bool working) {
    StatusLineValues values;
    values.trailing = working ? TextCaseText::working : rowsHint;
    return values;
}

StatusLineValues errorStatus(const TextCaseOutput& output) {
    StatusLineValues values;
    if (output.error) values.errorText = LiveUTF8::qt(*output.error);
    return values;
}

QString rowLabel(const TextCaseRow& row) { return LiveUTF8::qt(rawValue(row.style)); }

QString rowPreview(const QString& value) { return ShownText::start(value, rowPreviewUnits); }

}  // namespace TextCaseText

}  // namespace tinkerdesk

#include "moc_TextCaseState.cpp"
