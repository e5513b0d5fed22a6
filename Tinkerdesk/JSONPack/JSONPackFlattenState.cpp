/*
 * Converts nested JSON to flat JSON with path-like keys, or back, and keeps the options and the
 * last outcome. The input text lives outside: the caller passes it to inputs(), gives the snapshot
 * to the static compute() and stores the outcome with setOutput(). Setters emit changed() only for
 * a value that differs. swap() turns a successful result into the next input and reverses the
 * mode, and the text helpers word the state for the screen.
 */
#include "Tinkerdesk/JSONPack/JSONPackFlattenState.h"

#include "Tinkerdesk/Core/PackStates.h"
#include "Tinkerdesk/Foundation/StateFields.h"

namespace tinkerdesk {

using namespace JSONPackScreenSupport;

JSONPackFlattenState::JSONPackFlattenState(QObject* parent) : QObject(parent) {}

void JSONPackFlattenState::setMode(Mode mode) {
    if (!StateFields::assign(mode_, mode)) return;
    emit changed();
}

void JSONPackFlattenState::setSeparator(const QString& separator) {
    if (!StateFields::assign(separator_, separator)) return;
    emit changed();
}

void JSONPackFlattenState::setArrayStyle(JSONFlattenArrayStyle style) {
    if (!StateFields::assign(arrayStyle_, style)) return;
    emit changed();
}

void JSONPackFlattenState::setKeepEmpty(bool keep) {
    if (!StateFields::assign(keepEmpty_, keep)) return;
    emit changed();
}

void JSONPackFlattenState::setOutput(Output output) {
    if (!StateFields::assign(output_, std::move(output))) return;
    // Raised before the signal and only for a different outcome, so an unchanged number means the
    // output is unchanged too.
    ++outputRevision_;
    emit changed();
}

JSONPackFlattenState::Inputs JSONPackFlattenState::inputs(JSONPackText text) const {
    // The options must stay in this order: separator, array style, keep empty. The separator
    // becomes UTF-8 because the tool works on UTF-8 text, as compute() does with the input.
    return {std::move(text), mode_, JSONFlattenOptions{utf8(separator_), arrayStyle_, keepEmpty_}};
}

JSONPackFlattenState::Output JSONPackFlattenState::compute(const Inputs& inputs) {
    return outcome<JSONFlattenShown>(inputs.text.text, [&]() -> Expected<JSONFlattenShown, JSONPackError> {
        const std::string text = utf8(inputs.text.text);
        auto result = inputs.mode == Mode::unflatten ? JSONFlattenTool::unflatten(text, inputs.options)
                                                     : JSONFlattenTool::flatten(text, inputs.options);
        // Both directions report failure the same way, so one check passes the error on; a success
        // is wrapped with what the screen shows.
        if (!result) return Unexpected(std::move(result).error());
        return JSONFlattenShown(std::move(result).value());
    });
}

// Does nothing without a successful result. With a dot separator, flattening {"a":{"b":1}} gives
// {"a.b":1}; after the swap that text is the input and the mode is Unflatten, which leads back to
// the nested form.
void JSONPackFlattenState::swap(PackToolState& io) {
    if (!output_.value) return;
    // Copied first because setMode() emits changed(), and a listener may replace output_ before
    // the input is set.
    const QString converted = output_.value->text;
    setMode(mode_ == Mode::flatten ? Mode::unflatten : Mode::flatten);
    io.setInput(converted);
}

// The view points at a string literal, so it stays valid for the whole program.
std::string_view rawValue(JSONPackFlattenState::Mode mode) noexcept {
    return mode == JSONPackFlattenState::Mode::flatten ? "Flatten" : "Unflatten";
}

namespace JSONPackFlattenText {

using Mode = JSONPackFlattenState::Mode;

// Built on the first call and shared afterwards, so the returned reference stays valid. Each entry
// pairs the separator with its menu label, and the array size must change along with the list.
const std::array<SeparatorChoice, 6>& separatorChoices() {
    static const std::array<SeparatorChoice, 6> choices = {{
        {QStringLiteral("."), QStringLiteral("Dot  .")},
        {QStringLiteral("_"), QStringLiteral("Underscore  _")},
        {QStringLiteral("__"), QStringLiteral("Double Underscore  __")},
        {QStringLiteral("/"), QStringLiteral("Slash  /")},
        {QStringLiteral(":"), QStringLiteral("Colon  :")},
        {QStringLiteral("-"), QStringLiteral("Hyphen  -")},
    }};
    return choices;
}

// The label is a sample path to b in the first element of a.
QString arrayStyleLabel(JSONFlattenArrayStyle style) {
    return style == JSONFlattenArrayStyle::brackets ? QStringLiteral("a[0].b") : QStringLiteral("a.0.b");
}

// Keeping empties is the baseline, so it counts when off. An underscore separator, bracket style
// and keepEmpty off give 1 + 0 + 1 = 2.
int changedCount(const JSONPackFlattenState& state) {
    return (state.separator() != QStringLiteral(".") ? 1 : 0) +
           (state.arrayStyle() != JSONFlattenArrayStyle::brackets ? 1 : 0) + (state.keepEmpty() ? 0 : 1);
}

// Three keys at depth 2 read "3 keys · depth 2". A failed or absent result gives nothing, which
// leaves the line to the error.
std::optional<QString> summary(const JSONPackFlattenState::Output& output, const QLocale& locale) {
    if (!output.value) return std::nullopt;
    return counted(output.value->keyCount, QStringLiteral("key"), QStringLiteral("keys"), locale) +
           QStringLiteral(" \u00B7 depth ") + plain(output.value->depth);
}

StatusLineValues statusValues(const JSONPackFlattenState& state, const QLocale& locale) {
    StatusLineValues values;
    values.ok = summary(state.output(), locale);
    values.error = locatedError(state.output());
    values.errorText = unlocatedErrorText(state.output());
    // Depends on the mode alone, so the hint shows even when there is no result.
    values.trailing = trailing(state.mode());
    return values;
}

// No value gives empty text, so an earlier result does not stay in the pane after a failure.
QString outputText(const JSONPackFlattenState::Output& output) {
    return output.value ? output.value->text : QString();
}

// Also disabled during a run, when the value still held may belong to earlier input.
bool swapDisabled(const JSONPackFlattenState::Output& output, bool working) { return !output.value || working; }

QString inputTitle(Mode mode) {
    return mode == Mode::flatten ? QStringLiteral("Nested JSON") : QStringLiteral("Flat JSON");
}

QString inputAccessibleLabel(Mode mode) {
    return mode == Mode::flatten ? QStringLiteral("Nested JSON input") : QStringLiteral("Flat JSON input");
}

QString outputTitle(Mode mode) { return mode == Mode::flatten ? QStringLiteral("Flat") : QStringLiteral("Nested"); }

QString outputAccessibleLabel(Mode mode) {
    return mode == Mode::flatten ? QStringLiteral("Flattened JSON") : QStringLiteral("Unflattened JSON");
}

// With a dot separator, a key named x.y is written as ["x.y"], so that it does not read as two
// steps.
QString trailing(Mode mode) {
    return mode == Mode::flatten ? QStringLiteral("keys with the separator or [ ] are written as [\"key\"]")
                                 : QStringLiteral("[n] and digit segments become array indices");
}

}  // namespace JSONPackFlattenText

}  // namespace tinkerdesk

#include "moc_JSONPackFlattenState.cpp"
