#pragma once
// The Base64 tool's state: the text, the direction, the URL-safe alphabet
// switch and the last result. One lives in each AppModel; the text is the
// tool's input for the rest of the application (detections of Base64 open
// it decoding). Nothing is stored.

#include <QObject>
#include <QString>

#include <cstddef>
#include <optional>

#include "Tinkerdesk/Chrome/StatusLine.h"
#include "Tinkerdesk/Chrome/Codec/CodecMode.h"
#include "Tinkerdesk/Chrome/Codec/CodecStateBase.h"
#include "TinkerdeskKit/JSON/TextOutcome.h"

namespace tinkerdesk {

class Base64State final : public CodecStateBase {
    Q_OBJECT

public:
    struct Inputs {
        QString input;
        bool decode = false;
        bool urlSafe = false;

        friend bool operator==(const Inputs&, const Inputs&) = default;
    };
    using Output = TextOutcome;

    explicit Base64State(QObject* parent = nullptr);

    // Kept while decoding (which reads both alphabets), for the next encode.
    bool urlSafe() const { return urlSafe_; }
    void setURLSafe(bool urlSafe);

    const TextOutcome& output() const { return output_; }
    void setOutput(TextOutcome output);

    Inputs inputs() const { return {input_, mode_ == CodecMode::decode, urlSafe_}; }
    static TextOutcome compute(const Inputs& inputs);

    // Converts the output back: the direction flips first, then the input
    // takes the output text, so the next run goes the other way.
    void swap();

private:
    bool urlSafe_ = false;
    TextOutcome output_;
};

namespace Base64Text {

QString inputTitle(CodecMode mode);              // "Text", "Base64"
QString inputAccessibleLabel(CodecMode mode);    // "Text to encode", "Base64 input"
QString outputTitle(CodecMode mode);             // "Base64", "Text"
QString outputAccessibleLabel(CodecMode mode);   // "Base64 output", "Decoded text"
bool showsURLSafeToggle(CodecMode mode);
bool swapEnabled(const TextOutcome& output, bool working);
// The result's size in the file-style byte count, or the error.
StatusLineValues statusValues(const TextOutcome& output);

inline const QString modeLabel = QStringLiteral("Mode");
inline const QString urlSafeTitle = QStringLiteral("URL-safe");
inline const QString urlSafeHelp =
    QStringLiteral("Use - and _ instead of + and /, and omit = padding. Decoding accepts both alphabets.");

}  // namespace Base64Text

}  // namespace tinkerdesk
