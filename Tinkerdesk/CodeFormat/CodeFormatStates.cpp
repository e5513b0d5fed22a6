/*
 * Implements the three formatter states: setters for text and options, storage of the last result,
 * and static computes that turn a snapshot of the inputs into a new result. Each compute works
 * from the Inputs passed to it and touches no state object, which is what lets it run away from
 * the GUI thread; its result comes back through setOutput. The changed signal reports edits and
 * results alike, while outputChanged reports results only.
 */
#include "Tinkerdesk/CodeFormat/CodeFormatStates.h"

#include <string>
#include <utility>

#include "Tinkerdesk/LiveCompute/LiveUTF8.h"
#include "Tinkerdesk/Foundation/StateFields.h"
#include "TinkerdeskKit/JSON/ToolLimits.h"
#include "TinkerdeskKit/Platform/Unicode.h"
#include "TinkerdeskKit/XML/XMLTool.h"
#include "Tinkerdesk/LiveCompute/ReleaseHeld.h"

namespace tinkerdesk {

namespace {

// The live bound's message as a located error at the start, with no text.
std::optional<LocatedOutcome> overLimit(std::string_view text, std::int64_t limit) {
    // A message means the text is refused, and the caller returns this outcome as its whole
    // result; nothing means the caller may go on.
    if (std::optional<std::string> message = ToolLimits::tooLargeMessage(text, limit))
        return LocatedOutcome{"", SourceError{std::move(*message), 1, 1}};
    return std::nullopt;
}

using StateFields::assign;

}  // namespace

// --- SQL

SQLState::SQLState(QObject* parent) : QObject(parent) {}

// Like the other input and option setters, this is silent when assign reports no change, so
// writing back a value the state already holds does not set off another round of updates.
void SQLState::setInput(const QString& input) {
    if (assign(input_, input)) emit changed();
}
void SQLState::setMinify(bool minify) {
    if (assign(minify_, minify)) emit changed();
}
void SQLState::setIndent(int indent) {
    if (assign(indent_, indent)) emit changed();
}
void SQLState::setKeywordCase(SQLKeywordCase keywordCase) {
    if (assign(keywordCase_, keywordCase)) emit changed();
}

// Unlike the option setters, this does not compare, so both signals go out even for an equal
// result. Directly connected listeners of outputChanged run before those of changed. A listener of
// changed can't conclude that an input differs.
void SQLState::setOutput(LocatedOutcome output) {
    replaceHeld(output_, std::move(output));
    emit outputChanged();
    emit changed();
}

std::size_t SQLState::inputSize() const { return LiveUTF8::sizeMeasure(input_); }

LocatedOutcome SQLState::compute(const Inputs& inputs) {
    const std::string text = LiveUTF8::utf8(inputs.input);
    // The bound is checked before the mode is looked at, so formatting and minifying refuse the
    // same texts. It counts UTF-8 bytes rather than characters: 1,000 letters "é" count as 2,000.
    if (auto refused = overLimit(text, ToolLimits::liveInputBytes)) return std::move(*refused);
    // The minifier gets neither indent nor keyword case, so those options have no effect on the
    // result in this mode.
    if (inputs.minify) return SQLTool::minify(text);
    return SQLTool::format(text, SQLFormatOptions{inputs.indent, inputs.keywordCase});
}

// --- XML

XMLState::XMLState(QObject* parent) : QObject(parent) {}

void XMLState::setInput(const QString& input) {
    if (assign(input_, input)) emit changed();
}
void XMLState::setMinify(bool minify) {
    if (assign(minify_, minify)) emit changed();
}
void XMLState::setIndent(int indent) {
    if (assign(indent_, indent)) emit changed();
}
void XMLState::setKeepComments(bool keep) {
    if (assign(keepComments_, keep)) emit changed();
}

void XMLState::setOutput(LocatedOutcome output) {
    replaceHeld(output_, std::move(output));
    emit outputChanged();
    emit changed();
}

std::size_t XMLState::inputSize() const { return LiveUTF8::sizeMeasure(input_); }

LocatedOutcome XMLState::compute(const Inputs& inputs) {
    const std::string text = LiveUTF8::utf8(inputs.input);
    // Each mode reads one option: indent matters only when formatting, keepComments only when
    // minifying.
    if (!inputs.minify) return XMLTool::format(text, inputs.indent);
    // Blank text first, as the formatter does, so both modes agree on it.
    if (Unicode::isBlank(text)) return LocatedOutcome::empty();
    // A blank text has already returned above, so even one longer than the limit gives an empty
    // outcome and not an error.
    if (auto refused = overLimit(text, XMLTool::formatLimitBytes)) return std::move(*refused);
    return XMLTool::minify(text, inputs.keepComments);
}

// --- Web

WebState::WebState(QObject* parent) : QObject(parent) {}

void WebState::setInput(const QString& input) {
    if (assign(input_, input)) emit changed();
}
void WebState::setLanguage(std::optional<WebLanguage> language) {
    if (assign(language_, language)) emit changed();
}
void WebState::setMinify(bool minify) {
    if (assign(minify_, minify)) emit changed();
}
void WebState::setIndent(int indent) {
    if (assign(indent_, indent)) emit changed();
}

// The outcome, its language and its input size are replaced as one value, so they always describe
// the same run even if the text or the options have changed since.
void WebState::setOutput(WebOutput output) {
    replaceHeld(output_, std::move(output));
    emit outputChanged();
    emit changed();
}

std::size_t WebState::inputSize() const { return LiveUTF8::sizeMeasure(input_); }

WebOutput WebState::compute(const Inputs& inputs) {
    const std::string text = LiveUTF8::utf8(inputs.input);
    // The user's choice wins and skips the guess. With no choice and no guess the text is treated
    // as HTML. The language used is stored with the result below, because the state's own choice
    // stays empty while detecting.
    const WebLanguage language = inputs.language ? *inputs.language
                                                 : WebTool::guessLanguage(text).value_or(WebLanguage::html);
    WebOutput output;
    output.language = language;
    output.inputBytes = text.size();
    output.outcome = inputs.minify ? WebTool::minify(text, language) : WebTool::beautify(text, language, inputs.indent);
    return output;
}

}  // namespace tinkerdesk

#include "moc_CodeFormatStates.cpp"
