#pragma once
// The escape tool's state: the text, the dialect, the direction and the last
// result. One lives in each AppModel; the text is the tool's input for the
// rest of the application (detections of escaped text open it unescaping in
// the backslash style). Nothing is stored.

#include <QObject>
#include <QString>

#include <cstddef>

#include "Tinkerdesk/Chrome/StatusLine.h"
#include "Tinkerdesk/Chrome/Codec/CodecMode.h"
#include "Tinkerdesk/Chrome/Codec/CodecStateBase.h"
#include "TinkerdeskKit/JSON/TextOutcome.h"
#include "TinkerdeskKit/Text/EscapeTool.h"

namespace tinkerdesk {

class EscapeState final : public CodecStateBase {
    Q_OBJECT

public:
    struct Inputs {
        QString input;
        EscapeStyle style = EscapeStyle::backslash;
        bool unescape = false;

        friend bool operator==(const Inputs&, const Inputs&) = default;
    };
    using Output = TextOutcome;

    explicit EscapeState(QObject* parent = nullptr);

    EscapeStyle style() const { return style_; }
    void setStyle(EscapeStyle style);

    const TextOutcome& output() const { return output_; }
    void setOutput(TextOutcome output);

    Inputs inputs() const { return {input_, style_, mode_ == CodecMode::decode}; }
    static TextOutcome compute(const Inputs& inputs);

    // Converts the output back: the direction flips first, then the input
    // takes the output text, so the next run goes the other way. The style
    // stays.
    void swap();

private:
    EscapeStyle style_ = EscapeStyle::backslash;
    TextOutcome output_;
};

namespace EscapeText {

QString modeTitle(CodecMode mode);    // "Escape", "Unescape"
QString inputTitle(CodecMode mode);   // "Text", "Escaped"
QString outputTitle(CodecMode mode);  // "Escaped", "Text"
// The style picker's name of each dialect, and the one-line help the status
// line shows for it.
QString styleName(EscapeStyle style);
QString styleHelp(EscapeStyle style);
// A swap would take an older input's output while a run is pending.
bool swapEnabled(const TextOutcome& output, bool working);
// No success text: the output is the result. The error, and the style's help
// at the right.
StatusLineValues statusValues(const TextOutcome& output, EscapeStyle style);

inline const QString modeLabel = QStringLiteral("Mode");
inline const QString stylePickerTitle = QStringLiteral("Style");
inline const QString inputAccessibleLabel = QStringLiteral("Escape input");
inline const QString outputAccessibleLabel = QStringLiteral("Escape output");

}  // namespace EscapeText

}  // namespace tinkerdesk
