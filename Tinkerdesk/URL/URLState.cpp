/*
 * Turns the text of the URL tool into a result and holds the latest one. compute() is static and
 * works only from the Inputs it is given; setOutput() takes a result in and announces it. The
 * URLText helpers then choose by mode what the details show, so a decoded result still held after
 * a switch to encoding lists nothing.
 */
#include "Tinkerdesk/URL/URLState.h"

#include <utility>

#include "Tinkerdesk/LiveCompute/LiveCompute.h"
#include "Tinkerdesk/LiveCompute/LiveUTF8.h"
#include "Tinkerdesk/Foundation/StateFields.h"
#include "TinkerdeskKit/JSON/ToolLimits.h"

namespace tinkerdesk {

const URLOutput& URLOutput::empty() {
    static const URLOutput value{TextOutcome::empty(), {}, std::nullopt};
    return value;
}

URLState::URLState(QObject* parent) : CodecStateBase(parent), output_(URLOutput::empty()) {}

void URLState::setPlusAsSpace(bool plusAsSpace) {
    if (!StateFields::assign(plusAsSpace_, plusAsSpace)) return;
    emit changed();
}

void URLState::setOutput(URLOutput output) {
    // The result replaced can hold a hundred thousand parameters: freed on
    // the pool, not in the middle of a frame.
    releaseOnPool(std::exchange(output_, std::move(output)));
    // Comes after the exchange, so that whoever reacts reads the new result.
    announceOutput();
}

URLOutput URLState::compute(const Inputs& inputs) {
    if (inputs.input.isEmpty()) return URLOutput::empty();
    const std::string text = LiveUTF8::utf8(inputs.input);
    // The check runs on the UTF-8 text, where "é" is two bytes but one QString unit. A text over
    // the limit gives only the message, with no items and no parts.
    if (auto message = ToolLimits::tooLargeMessage(text, ToolLimits::liveInputBytes)) {
        return URLOutput{TextOutcome::failure(std::move(*message)), {}, std::nullopt};
    }
    if (!inputs.decode) return URLOutput{TextOutcome{URLTool::encode(text, inputs.plusAsSpace)}, {}, std::nullopt};

    // The three readings are independent: a text with one bad escape still
    // shows its host and its parameters.
    URLOutput output;
    if (auto decoded = URLTool::decode(text, inputs.plusAsSpace)) {
        output.outcome = TextOutcome{std::move(decoded.value())};
    } else {
        output.outcome = TextOutcome::failure(decoded.error().errorDescription());
    }
    // Without components, parts stays absent rather than becoming an empty list; the screen hides
    // the section on that difference.
    if (auto components = URLTool::components(text)) {
        std::vector<URLOutput::Part> parts;
        parts.reserve(components->size());
        // The id is the list's size before the push, so the parts get 0, 1, 2 and so on.
        for (URLPart& part : *components)
            parts.push_back({static_cast<std::int64_t>(parts.size()), std::move(part.label), std::move(part.value)});
        output.parts = std::move(parts);
    }
    // Reads the text as entered, not the decoded one: "a=1%262" decodes to "a=1&2", with a
    // separator the input did not have.
    output.items = URLTool::parseQuery(text);
    return output;
}

namespace URLText {

QString inputAccessibleLabel(CodecMode mode) {
    return mode == CodecMode::encode ? QStringLiteral("Text to URL-encode") : QStringLiteral("URL-encoded input");
}
QString outputAccessibleLabel(CodecMode mode) {
    return mode == CodecMode::encode ? QStringLiteral("URL-encoded output") : QStringLiteral("Decoded URL output");
}

// The reference points into the given output or to a static empty list, so the output must outlive
// it. The table's model keeps this address.
const std::vector<QueryItem>& shownItems(const URLOutput& output, CodecMode mode) {
    static const std::vector<QueryItem> none;
    return mode == CodecMode::decode ? output.items : none;
}

std::optional<std::vector<URLOutput::Part>> shownParts(const URLOutput& output, CodecMode mode) {
    return mode == CodecMode::decode ? output.parts : std::nullopt;
}

std::optional<QString> queryDetail(std::size_t count) {
    if (count == 0) return std::nullopt;
    return QString::number(count) + QStringLiteral(" parameters");
}

QString emptyQueryHint(CodecMode mode) {
    return mode == CodecMode::decode ? QStringLiteral("Paste a URL or query string to see its parameters")
                                     : QStringLiteral("Switch to Decode to inspect a query string");
}

}  // namespace URLText

}  // namespace tinkerdesk

#include "moc_URLState.cpp"
