/*
 * Holds the stringify tool's options and result, runs the conversion in either direction and words
 * the outcome. inputs() takes a snapshot of the text and options, the static compute() turns it
 * into an Output without touching the object, and setOutput() stores that. The setters share one
 * changed() signal, raised only when assign reports true. The text functions below derive titles,
 * the summary and button states from the state on request, so they keep nothing of their own.
 */
#include "Tinkerdesk/JSONPack/JSONPackStringifyState.h"

#include "Tinkerdesk/Core/PackStates.h"
#include "Tinkerdesk/Foundation/StateFields.h"

namespace tinkerdesk {

using namespace JSONPackScreenSupport;

JSONPackStringifyState::JSONPackStringifyState(QObject* parent) : QObject(parent) {}

void JSONPackStringifyState::setMode(Mode mode) {
    if (!StateFields::assign(mode_, mode)) return;
    emit changed();
}

void JSONPackStringifyState::setQuote(JSONStringifyQuote quote) {
    if (!StateFields::assign(quote_, quote)) return;
    emit changed();
}

void JSONPackStringifyState::setMinify(bool minify) {
    if (!StateFields::assign(minify_, minify)) return;
    emit changed();
}

void JSONPackStringifyState::setAsciiOnly(bool asciiOnly) {
    if (!StateFields::assign(asciiOnly_, asciiOnly)) return;
    emit changed();
}

void JSONPackStringifyState::setOutput(Output output) {
    // Storing a result raises the same signal as changing an option, so a listener can't tell the
    // two apart; the check keeps a result that assign declines from notifying anyone.
    if (!StateFields::assign(output_, std::move(output))) return;
    emit changed();
}

JSONPackStringifyState::Inputs JSONPackStringifyState::inputs(JSONPackText text) const {
    return {std::move(text), mode_, JSONStringifyOptions{quote_, minify_, asciiOnly_}};
}

JSONPackStringifyState::Output JSONPackStringifyState::compute(const Inputs& inputs) {
    // The lambda yields either a Result or the engine's error, and outcome() turns that into the
    // stored Output.
    return outcome<Result>(inputs.text.text, [&]() -> Expected<Result, JSONPackError> {
        const std::string text = utf8(inputs.text.text);
        if (inputs.mode == Mode::parse) {
            auto found = JSONStringifyTool::unstringify(text, JSONIndent::twoSpaces);
            if (!found) return Unexpected(std::move(found).error());
            const auto& unwrapped = found.value();
            // The size is taken from the UTF-8 string before conversion: "é" counts as 2 bytes
            // here, though it is one QString unit.
            return Result{qt(unwrapped.output), unwrapped.layers, unwrapped.isJSON,
                          static_cast<std::int64_t>(unwrapped.output.size())};
        }
        auto literal = JSONStringifyTool::stringify(text, inputs.options);
        if (!literal) return Unexpected(std::move(literal).error());
        return Result{qt(literal.value()), 1, true, static_cast<std::int64_t>(literal.value().size())};
    });
}

void JSONPackStringifyState::swap(PackToolState& io) {
    if (!output_.value) return;
    // Copied before the mode flips, because setMode() emits changed() and a directly connected
    // slot could replace output_ before setInput() runs.
    const QString converted = output_.value->text;
    setMode(mode_ == Mode::stringify ? Mode::parse : Mode::stringify);
    io.setInput(converted);
}

std::string_view rawValue(JSONPackStringifyState::Mode mode) noexcept {
    return mode == JSONPackStringifyState::Mode::stringify ? "Stringify" : "Parse";
}

namespace JSONPackStringifyText {

QString quoteLabel(JSONStringifyQuote quote) { return qt(rawValue(quote)); }

int changedCount(const JSONPackStringifyState& state) {
    // Minify starts on and ASCII-only starts off, so the tests are opposite: minify off with
    // ASCII-only on gives 2. Quote style and direction are not counted.
    return (state.minify() ? 0 : 1) + (state.asciiOnly() ? 1 : 0);
}

std::optional<QString> summary(const JSONPackStringifyState& state) {
    const auto& value = state.output().value;
    if (!value) return std::nullopt;
    if (state.mode() == Mode::stringify)
        return byteSize(value->bytes) + QStringLiteral(" literal");
    // Zero layers is tested first, so input that was never wrapped isn't reported as unwrapped.
    // Further down, 2 layers read "(double encoded)" and 3 read "(multiply encoded)".
    if (value->layers == 0) return QStringLiteral("Already plain JSON \u2014 formatted");
    if (!value->isJSON) return QStringLiteral("Decoded string \u2014 it isn't JSON, shown as text");
    if (value->layers == 1) return QStringLiteral("Unwrapped 1 string layer");
    return QStringLiteral("Unwrapped ") + plain(value->layers) + QStringLiteral(" string layers (") +
           (value->layers == 2 ? QStringLiteral("double") : QStringLiteral("multiply")) + QStringLiteral(" encoded)");
}

StatusLineValues statusValues(const JSONPackStringifyState& state) {
    StatusLineValues values;
    values.ok = summary(state);
    // An error with a position goes to error, one without goes to errorText as plain words.
    values.error = locatedError(state.output());
    values.errorText = unlocatedErrorText(state.output());
    values.trailing = trailing(state.mode());
    return values;
}

QString outputText(const JSONPackStringifyState::Output& output) {
    return output.value ? output.value->text : QString();
}

bool swapDisabled(const JSONPackStringifyState& state, bool working) {
    const auto& value = state.output().value;
    // Decoded text that isn't JSON can't serve as input for stringifying. swap() itself checks
    // only that a result exists, so the other two conditions are held here.
    return !value || working || (state.mode() == Mode::parse && !value->isJSON);
}

bool outputIsJSON(const JSONPackStringifyState& state) {
    if (state.mode() == Mode::stringify) return false;
    const auto& value = state.output().value;
    // With no result yet, the Parse direction still counts as JSON; only decoded plain text turns
    // it off.
    return !value || value->isJSON;
}

QString inputTitle(Mode mode) {
    return mode == Mode::stringify ? QStringLiteral("JSON") : QStringLiteral("String Literal");
}

QString inputAccessibleLabel(Mode mode) {
    return mode == Mode::stringify ? QStringLiteral("JSON to stringify") : QStringLiteral("String literal to parse");
}

QString outputTitle(Mode mode) { return mode == Mode::stringify ? QStringLiteral("Literal") : QStringLiteral("JSON"); }

QString outputAccessibleLabel(Mode mode) {
    return mode == Mode::stringify ? QStringLiteral("Escaped string literal") : QStringLiteral("Parsed JSON");
}

std::optional<QString> trailing(Mode mode) {
    if (mode == Mode::stringify) return std::nullopt;
    return QStringLiteral("unwraps double-encoded strings and const x = '\u2026' snippets");
}

}  // namespace JSONPackStringifyText

}  // namespace tinkerdesk

#include "moc_JSONPackStringifyState.cpp"
