#pragma once
// The Punycode tool's model: the direction and the last result of the
// pack's input converted line by line. The live helper of the screen runs
// the conversion on the pool; the model itself turns the direction to
// "To Unicode" when the input changes to text that is already encoded.

#include <QString>

#include <cstddef>

#include "Tinkerdesk/SecurityPack/SecurityPackModel.h"
#include "TinkerdeskKit/Security/PunycodeDomain.h"

namespace tinkerdesk {

class SecurityPunycodeModel final : public SecurityPackModel {
    Q_OBJECT

public:
    // What a run reads. The text is compared by its revision: comparing
    // megabytes on every change would cost what the run saves.
    struct Inputs {
        QString input;
        quint64 revision = 0;
        bool toASCII = true;

        friend bool operator==(const Inputs& a, const Inputs& b) {
            return a.revision == b.revision && a.toASCII == b.toASCII;
        }
    };
    using Output = PunycodeResult;

    explicit SecurityPunycodeModel(PackToolState& base, QObject* parent = nullptr);

    bool toASCII() const { return toASCII_; }
    void setToASCII(bool toASCII);
    const PunycodeResult& output() const { return output_; }
    void setOutput(PunycodeResult output);

    Inputs inputs() const;
    std::size_t inputSize() const;
    // The engine over the snapshot; an input over the live limit gives the
    // limit's message and nothing else.
    static PunycodeResult compute(const Inputs& inputs);

    // Flips the direction, then puts the current output in the input.
    void swapDirection();

private:
    // Each change of the input text, not the first showing.
    void autoDirection();

    bool toASCII_ = true;
    PunycodeResult output_;
    quint64 seenRevision_;
};

}  // namespace tinkerdesk
