#pragma once
// The HTML entity tool's state: the text, the direction, the encode mode and
// the last result. One lives in each AppModel; the text is the tool's input
// for the rest of the application (detections of HTML entities open it
// decoding). Nothing is stored.

#include <QObject>
#include <QString>

#include <cstddef>
#include <optional>

#include "Tinkerdesk/Chrome/StatusLine.h"
#include "Tinkerdesk/Chrome/Codec/CodecMode.h"
#include "Tinkerdesk/Chrome/Codec/CodecStateBase.h"
#include "TinkerdeskKit/JSON/TextOutcome.h"
#include "TinkerdeskKit/Web/HTMLEntityTool.h"

namespace tinkerdesk {

class HTMLState final : public CodecStateBase {
    Q_OBJECT

public:
    struct Inputs {
        QString input;
        bool decode = false;
        HTMLEncodeMode encodeMode = HTMLEncodeMode::essential;

        friend bool operator==(const Inputs&, const Inputs&) = default;
    };
    using Output = TextOutcome;

    explicit HTMLState(QObject* parent = nullptr);

    HTMLEncodeMode encodeMode() const { return encodeMode_; }
    void setEncodeMode(HTMLEncodeMode mode);

    const TextOutcome& output() const { return output_; }
    void setOutput(TextOutcome output);

    Inputs inputs() const { return {input_, mode_ == CodecMode::decode, encodeMode_}; }
    static TextOutcome compute(const Inputs& inputs);

    // Converts the output back: the direction flips first, then the input
    // takes the output text, so the next run goes the other way.
    void swap();

private:
    HTMLEncodeMode encodeMode_ = HTMLEncodeMode::essential;
    TextOutcome output_;
};

namespace HTMLText {

QString inputTitle(CodecMode mode);              // "Text", "HTML"
QString inputAccessibleLabel(CodecMode mode);    // "Text to encode", "HTML input"
QString outputTitle(CodecMode mode);             // "HTML", "Text"
QString outputAccessibleLabel(CodecMode mode);   // "Encoded HTML output", "Decoded text"
bool inputIsHTML(CodecMode mode);
bool outputIsHTML(CodecMode mode);
bool showsEncodeModePicker(CodecMode mode);
bool swapEnabled(const TextOutcome& output, bool working);
StatusLineValues statusValues(const TextOutcome& output);

inline const QString modeLabel = QStringLiteral("Mode");
inline const QString encodePickerTitle = QStringLiteral("Encode");
inline const QString encodePickerHelp =
    QStringLiteral("Essential: & < > \" ' only. Named: also \u00A9, \u00E9\u2026 as named entities. "
                   "All non-ASCII: numeric references.");
inline const QString swapTitle = QStringLiteral("Swap");
inline const QString swapHelp = QStringLiteral("Convert the output back");

}  // namespace HTMLText

}  // namespace tinkerdesk
