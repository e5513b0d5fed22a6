#pragma once
// What the two-way codec states share (Base64, URL, escapes, gzip, HTML
// entities): the text, the direction, and the signals the live compute and
// the screens listen to. Each state adds its options and its own output.

#include <QObject>
#include <QString>

#include <cstddef>

#include "Tinkerdesk/Chrome/Codec/CodecMode.h"

namespace tinkerdesk {

class CodecStateBase : public QObject {
    Q_OBJECT

public:
    const QString& input() const { return input_; }
    void setInput(const QString& input);
    CodecMode mode() const { return mode_; }
    void setMode(CodecMode mode);

    std::size_t inputSize() const;

signals:
    void changed();
    void outputChanged();

protected:
    explicit CodecStateBase(QObject* parent = nullptr);

    // Tells the screens and the model a new output is in place.
    void announceOutput();
    // Converts the output back: the direction flips first, then the input
    // takes the converted text, so the next run goes the other way.
    void swapTo(const QString& converted);

    QString input_;
    CodecMode mode_ = CodecMode::encode;
};

}  // namespace tinkerdesk
