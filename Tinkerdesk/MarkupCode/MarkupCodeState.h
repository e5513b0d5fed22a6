#pragma once
// The markup-to-code tool's state: HTML or SVG source, which conversion runs
// (HTML to JSX, SVG to a CSS data URI), which of the SVG result's two data
// URIs the screen shows, and the last result. Only the current mode's
// converter runs; the other outcome is always empty, so a mode switch never
// shows a stale result. Nothing is stored.

#include <QLocale>
#include <QObject>
#include <QString>

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "Tinkerdesk/Chrome/StatusLine.h"
#include "TinkerdeskKit/Support/EnumTable.h"
#include "TinkerdeskKit/Text/SyntaxHighlighter.h"
#include "TinkerdeskKit/Web/HTMLToJSX.h"
#include "TinkerdeskKit/WebDocs/SVGToCSS.h"

namespace tinkerdesk {

struct MarkupCodeOutput {
    JSXOutcome jsx;
    SVGCSSOutcome svg;

    static const MarkupCodeOutput& empty();
    friend bool operator==(const MarkupCodeOutput&, const MarkupCodeOutput&) = default;
};

class MarkupCodeState final : public QObject {
    Q_OBJECT

public:
    enum class Mode : std::uint8_t { htmlToJSX, svgToCSS };
    static constexpr std::array<EnumRow<Mode>, 2> modeTable = {{
        {Mode::htmlToJSX, "HTML \u2192 JSX"},
        {Mode::svgToCSS, "SVG \u2192 CSS"},
    }};
    static constexpr std::array<Mode, 2> allModes = {Mode::htmlToJSX, Mode::svgToCSS};

    // The encoding is left out: it only picks which URI is shown.
    struct Inputs {
        QString input;
        Mode mode = Mode::htmlToJSX;

        friend bool operator==(const Inputs&, const Inputs&) = default;
    };
    using Output = MarkupCodeOutput;

    explicit MarkupCodeState(QObject* parent = nullptr);

    const QString& input() const { return input_; }
    void setInput(const QString& input);
    Mode mode() const { return mode_; }
    void setMode(Mode mode);
    SVGCSSEncoding encoding() const { return encoding_; }
    void setEncoding(SVGCSSEncoding encoding);

    const MarkupCodeOutput& output() const { return output_; }
    void setOutput(MarkupCodeOutput output);

    Inputs inputs() const { return {input_, mode_}; }
    std::size_t inputSize() const;
    static MarkupCodeOutput compute(const Inputs& inputs);

signals:
    void changed();
    void outputChanged();

private:
    QString input_;
    Mode mode_ = Mode::htmlToJSX;
    SVGCSSEncoding encoding_ = SVGCSSEncoding::urlEncoded;
    MarkupCodeOutput output_;
};

// "HTML → JSX", "SVG → CSS": also the identity the tabs use.
constexpr std::string_view rawValue(MarkupCodeState::Mode mode) noexcept {
    return enumRawValue(MarkupCodeState::modeTable, mode);
}
constexpr std::optional<MarkupCodeState::Mode> markupCodeMode(std::string_view rawValue) noexcept {
    return enumFromRawValue(MarkupCodeState::modeTable, rawValue);
}

namespace MarkupCodeText {

using Mode = MarkupCodeState::Mode;

QString modeTitle(Mode mode);                 // "HTML → JSX", "SVG → CSS"
QString inputTitle(Mode mode);                // "HTML", "SVG"
QString inputAccessibleLabel(Mode mode);      // "HTML input", "SVG input"
SyntaxLanguage inputLanguage(Mode mode);      // HTML, XML
QString outputTitle(Mode mode);               // "JSX", "CSS"
QString outputAccessibleLabel(Mode mode);     // "JSX output", "CSS output"
SyntaxLanguage outputLanguage(Mode mode);     // HTML, CSS
bool showsEncodingPicker(Mode mode);
QString encodingTitle(SVGCSSEncoding encoding);  // "URL-encoded", "Base64"

// The current mode's converted code: the JSX, or the CSS declaration of the
// chosen data URI.
QString outputText(const MarkupCodeOutput& output, Mode mode, SVGCSSEncoding encoding);
// The current mode's error, which the input editor marks.
std::optional<SourceError> inputError(const MarkupCodeOutput& output, Mode mode);
// "Converted to JSX" with the conversion's warning at the trailing edge, or
// both CSS sizes ("URL-encoded 1,234 bytes · Base64 1,650 bytes") whichever
// URI is shown; the error of the current mode.
StatusLineValues statusValues(const MarkupCodeOutput& output, Mode mode, const QLocale& locale = QLocale());

inline const QString encodingPickerTitle = QStringLiteral("Encoding");
inline const QString encodingPickerHelp =
    QStringLiteral("URL-encoded is readable and usually smaller; Base64 works everywhere");
inline const QString convertedText = QStringLiteral("Converted to JSX");

}  // namespace MarkupCodeText

}  // namespace tinkerdesk
