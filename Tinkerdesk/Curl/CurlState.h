#pragma once
// The curl tool's state: the pasted command, the language the request is
// written in, and the last result (the generated code and the request the
// command was read into). Nothing is stored.

#include <QObject>
#include <QString>

#include <cstddef>
#include <optional>

#include "TinkerdeskKit/JSON/TextOutcome.h"
#include "TinkerdeskKit/Web/CurlCode.h"
#include "TinkerdeskKit/Web/CurlTool.h"

namespace tinkerdesk {

struct CurlOutput {
    TextOutcome outcome;
    // The parsed command; none when it does not parse (the outcome says why).
    std::optional<CurlRequest> request;

    static const CurlOutput& empty();
    friend bool operator==(const CurlOutput&, const CurlOutput&) = default;
};

class CurlState final : public QObject {
    Q_OBJECT

public:
    // A JSON POST with a placeholder token where a real one would go.
    static const QString sampleCommand;

    struct Inputs {
        QString input;
        CurlTarget target = CurlTarget::swift;

        friend bool operator==(const Inputs&, const Inputs&) = default;
    };
    using Output = CurlOutput;

    explicit CurlState(QObject* parent = nullptr);

    const QString& input() const { return input_; }
    void setInput(const QString& input);
    CurlTarget target() const { return target_; }
    void setTarget(CurlTarget target);

    const CurlOutput& output() const { return output_; }
    void setOutput(CurlOutput output);

    Inputs inputs() const { return {input_, target_}; }
    std::size_t inputSize() const;
    static CurlOutput compute(const Inputs& inputs);

signals:
    void changed();
    void outputChanged();

private:
    QString input_;
    CurlTarget target_ = CurlTarget::swift;
    CurlOutput output_;
};

}  // namespace tinkerdesk
