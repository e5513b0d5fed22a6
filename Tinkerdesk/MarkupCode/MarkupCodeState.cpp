/*
 * Holds the source text, mode, encoding and last result of a markup conversion, and maps them to
 * what the screen shows. A setter emits changed only when its value differs. compute is static and
 * works from a copy of the inputs alone, and its result comes back through setOutput. The
 * MarkupCodeText functions keep no state: each derives a title, language, error, text or status
 * from its arguments.
 */
#include "Tinkerdesk/MarkupCode/MarkupCodeState.h"

#include <utility>

#include "Tinkerdesk/LiveCompute/LiveUTF8.h"
#include "Tinkerdesk/Chrome/TextPackControls.h"
#include "Tinkerdesk/Foundation/StateFields.h"
#include "Tinkerdesk/LiveCompute/ReleaseHeld.h"

namespace tinkerdesk {

// Built once, on first use, and handed out by reference; the constructor copies it into output_,
// so a new state starts with neither text nor error in either mode.
const MarkupCodeOutput& MarkupCodeOutput::empty() {
    static const MarkupCodeOutput value{JSXOutcome::empty(), SVGCSSOutcome::empty()};
    return value;
}

MarkupCodeState::MarkupCodeState(QObject* parent) : QObject(parent), output_(MarkupCodeOutput::empty()) {}

void MarkupCodeState::setInput(const QString& input) {
    if (!StateFields::assign(input_, input)) return;
    emit changed();
}

void MarkupCodeState::setMode(Mode mode) {
    if (!StateFields::assign(mode_, mode)) return;
    emit changed();
}

void MarkupCodeState::setEncoding(SVGCSSEncoding encoding) {
    if (!StateFields::assign(encoding_, encoding)) return;
    emit changed();
}

// outputChanged must come before changed: the screen counts results on the first signal and
// compares that count on the second. The other way round, the refresh would still see the old
// count and leave the old text on show. Both are emitted even when the new result equals the old
// one.
void MarkupCodeState::setOutput(MarkupCodeOutput output) {
    replaceHeld(output_, std::move(output));
    emit outputChanged();
    emit changed();
}

std::size_t MarkupCodeState::inputSize() const { return LiveUTF8::sizeMeasure(input_); }

MarkupCodeOutput MarkupCodeState::compute(const Inputs& inputs) {
    // The converters bound their own input sizes and read an empty text
    // like any other.
    const std::string text = LiveUTF8::utf8(inputs.input);
    if (inputs.mode == Mode::svgToCSS) return MarkupCodeOutput{JSXOutcome::empty(), SVGToCSS::convert(text)};
    return MarkupCodeOutput{HTMLToJSX::convert(text), SVGCSSOutcome::empty()};
}

namespace MarkupCodeText {

using LiveUTF8::qt;

QString modeTitle(Mode mode) { return qt(rawValue(mode)); }
QString inputTitle(Mode mode) { return mode == Mode::htmlToJSX ? QStringLiteral("HTML") : QStringLiteral("SVG"); }
QString inputAccessibleLabel(Mode mode) {
    return mode == Mode::htmlToJSX ? QStringLiteral("HTML input") : QStringLiteral("SVG input");
}
SyntaxLanguage inputLanguage(Mode mode) { return mode == Mode::htmlToJSX ? SyntaxLanguage::html : SyntaxLanguage::xml; }
QString outputTitle(Mode mode) { return mode == Mode::htmlToJSX ? QStringLiteral("JSX") : QStringLiteral("CSS"); }
QString outputAccessibleLabel(Mode mode) {
    return mode == Mode::htmlToJSX ? QStringLiteral("JSX output") : QStringLiteral("CSS output");
}
SyntaxLanguage outputLanguage(Mode mode) { return mode == Mode::htmlToJSX ? SyntaxLanguage::html : SyntaxLanguage::css; }
bool showsEncodingPicker(Mode mode) { return mode == Mode::svgToCSS; }
QString encodingTitle(SVGCSSEncoding encoding) {
    return encoding == SVGCSSEncoding::urlEncoded ? QStringLiteral("URL-encoded") : QStringLiteral("Base64");
}

QString outputText(const MarkupCodeOutput& output, Mode mode, SVGCSSEncoding encoding) {
    if (mode == Mode::htmlToJSX) return qt(output.jsx.output);
    return qt(output.svg.css(encoding));
}

std::optional<SourceError> inputError(const MarkupCodeOutput& output, Mode mode) {
    return mode == Mode::htmlToJSX ? output.jsx.error : output.svg.error;
}

// The error comes from the current mode's outcome alone. For JSX the text and the warning are
// tested separately, so a warning can appear without the success message. For SVG an empty
// URL-encoded URI counts as no result, and no sizes are given.
StatusLineValues statusValues(const MarkupCodeOutput& output, Mode mode, const QLocale& locale) {
    StatusLineValues values;
    values.error = inputError(output, mode);
    if (mode == Mode::htmlToJSX) {
        if (!output.jsx.output.empty()) values.ok = convertedText;
        if (output.jsx.warning) values.trailing = qt(*output.jsx.warning);
        return values;
    }
    if (!output.svg.urlEncodedURI.empty()) {
        values.ok = QStringLiteral("URL-encoded ") +
                    formatGroupedInteger(output.svg.bytes(SVGCSSEncoding::urlEncoded), locale) +
                    QStringLiteral(" bytes \u00B7 Base64 ") +
                    formatGroupedInteger(output.svg.bytes(SVGCSSEncoding::base64), locale) + QStringLiteral(" bytes");
    }
    return values;
}

}  // namespace MarkupCodeText

}  // namespace tinkerdesk

#include "moc_MarkupCodeState.cpp"
