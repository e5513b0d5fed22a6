/*
 * Holds the escape tool's inputs and last result, converts text in either direction, and supplies
 * the wording the screen shows. compute() works only from the Inputs it is given, and its outcome
 * reaches the state through setOutput(). The EscapeText functions depend on their arguments alone.
 */
#include "Tinkerdesk/Escape/EscapeState.h"

#include <utility>

#include "Tinkerdesk/Chrome/Codec/CodecFrame.h"
#include "Tinkerdesk/LiveCompute/LiveUTF8.h"
#include "Tinkerdesk/Foundation/StateFields.h"
#include "Tinkerdesk/LiveCompute/ReleaseHeld.h"

namespace tinkerdesk {

EscapeState::EscapeState(QObject* parent) : CodecStateBase(parent), output_(TextOutcome::empty()) {}

// When assign returns false, the function ends without emitting changed().
void EscapeState::setStyle(EscapeStyle style) {
    if (!StateFields::assign(style_, style)) return;
    emit changed();
}

void EscapeState::setOutput(TextOutcome output) {
    replaceHeld(output_, std::move(output));
    announceOutput();
}

// Escaping has no error path here, while unescaping can fail on its text; the message then becomes
// a failure outcome instead of a result. The frame calls the lambda with the input as a
// std::string.
TextOutcome EscapeState::compute(const Inputs& inputs) {
    return computeInCodecFrame<TextOutcome>(inputs.input, [&inputs](const std::string& text) {
        if (!inputs.unescape) return TextOutcome{EscapeTool::escape(text, inputs.style)};
        auto unescaped = EscapeTool::unescape(text, inputs.style);
        if (!unescaped) return TextOutcome::failure(std::move(unescaped).error().message);
        return TextOutcome{std::move(unescaped).value()};
    });
}

// The output is converted to a QString before swapTo() runs, so the argument no longer depends on
// output_.
void EscapeState::swap() { swapTo(LiveUTF8::qt(output_.output)); }

namespace EscapeText {

QString modeTitle(CodecMode mode) {
    return mode == CodecMode::encode ? QStringLiteral("Escape") : QStringLiteral("Unescape");
}
QString inputTitle(CodecMode mode) {
    return mode == CodecMode::encode ? QStringLiteral("Text") : QStringLiteral("Escaped");
}
QString outputTitle(CodecMode mode) {
    return mode == CodecMode::encode ? QStringLiteral("Escaped") : QStringLiteral("Text");
}

// There is no default case, so a compiler can warn when a new style lacks a name; the empty string
// covers values outside the cases.
QString styleName(EscapeStyle style) {
    switch (style) {
        case EscapeStyle::backslash: return QStringLiteral("Backslash (JSON / C / Swift)");
        case EscapeStyle::unicode: return QString::fromUtf8(R"(Unicode \uXXXX)");
        case EscapeStyle::jsonString: return QStringLiteral("JSON string literal");
        case EscapeStyle::shell: return QStringLiteral("Shell single-quoted");
        case EscapeStyle::sql: return QStringLiteral("SQL string");
        case EscapeStyle::csv: return QStringLiteral("CSV field");
        case EscapeStyle::regex: return QStringLiteral("Regex literal");
        case EscapeStyle::url: return QStringLiteral("URL component");
    }
    return {};
}

QString styleHelp(EscapeStyle style) {
    // Every backslash here is one backslash of the text shown.
    switch (style) {
        case EscapeStyle::backslash:
            return QString::fromUtf8(R"(\n \t \" \\ \uXXXX — unescape also reads \xHH, \u{…}, \UXXXXXXXX, octal, \e)");
        case EscapeStyle::unicode:
            return QString::fromUtf8(R"(Everything outside printable ASCII → \uXXXX (surrogate pairs for emoji))");
        case EscapeStyle::jsonString: return QStringLiteral("A complete JSON string literal, quotes included");
        // Inside POSIX single quotes nothing can be escaped, so the quote is closed, \' is added
        // outside, and a new quote is opened.
        case EscapeStyle::shell: return QString::fromUtf8(R"(POSIX single quotes: it's → 'it'\''s')");
        case EscapeStyle::sql: return QStringLiteral("SQL literal: ' doubled");
        case EscapeStyle::csv: return QStringLiteral("CSV field: wrapped in quotes, \" doubled");
        case EscapeStyle::regex: return QStringLiteral("Regex metacharacters escaped (ICU pattern syntax)");
        case EscapeStyle::url: return QStringLiteral("RFC 3986 percent-encoding");
    }
    return {};
}

// Both conditions count: with no output text there is nothing to turn round.
bool swapEnabled(const TextOutcome& output, bool working) { return !output.output.empty() && !working; }

StatusLineValues statusValues(const TextOutcome& output, EscapeStyle style) {
    StatusLineValues values;
    // The help is set whether or not there is an error, so a failed unescape shows its message and
    // the notation the style reads.
    if (output.error) values.errorText = LiveUTF8::qt(*output.error);
    values.trailing = styleHelp(style);
    return values;
}

}  // namespace EscapeText

}  // namespace tinkerdesk

#include "moc_EscapeState.cpp"
