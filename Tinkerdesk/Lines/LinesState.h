#pragma once
// The lines tool's state: the text, the operation, the case switch, the
// shuffle's seed and the last result. One lives in each AppModel; nothing is
// stored, and each new state draws its own seed, so the first shuffle
// differs from launch to launch.

#include <QObject>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "Tinkerdesk/Chrome/StatusLine.h"
#include "TinkerdeskKit/Text/LineTool.h"

namespace tinkerdesk {

struct LinesOutput {
    std::string text;
    LineStats stats;  // of the input, not of the result
    std::int64_t outputLines = 0;
    bool unchanged = true;
    std::optional<std::string> error;

    static const LinesOutput& empty();
    friend bool operator==(const LinesOutput&, const LinesOutput&) = default;
};

class LinesState final : public QObject {
    Q_OBJECT

public:
    struct Inputs {
        QString input;
        LineOperation operation = LineOperation::sortAscending;
        bool caseSensitive = true;
        std::uint64_t seed = 0;
        friend bool operator==(const Inputs&, const Inputs&) = default;
    };
    using Output = LinesOutput;

    explicit LinesState(QObject* parent = nullptr);

    const QString& input() const { return input_; }
    void setInput(const QString& input);
    LineOperation operation() const { return operation_; }
    void setOperation(LineOperation operation);
    bool caseSensitive() const { return caseSensitive_; }
    void setCaseSensitive(bool on);
    std::uint64_t shuffleSeed() const { return shuffleSeed_; }
    void setShuffleSeed(std::uint64_t seed);
    // A fresh seed from the system's random source: a new shuffle order.
    void reshuffle();

    const LinesOutput& output() const { return output_; }
    void setOutput(LinesOutput output);

    Inputs inputs() const { return {input_, operation_, caseSensitive_, shuffleSeed_}; }
    std::size_t inputSize() const;
    // The same input, operation and seed always give the same text.
    static LinesOutput compute(const Inputs& inputs);

    // Chains operations: the input takes the output's text.
    void applyToInput();

signals:
    void changed();
    void outputChanged();

private:
    QString input_;
    LineOperation operation_ = LineOperation::sortAscending;
    bool caseSensitive_ = true;
    std::uint64_t shuffleSeed_ = 0;
    LinesOutput output_;
};

namespace LinesText {

// The case switch matters to the three sorts by text and to dedupe only.
bool showsCaseSensitive(LineOperation operation);
bool showsReshuffle(LineOperation operation);
bool applyEnabled(const LinesState& state, bool working);
// "3 lines · 2 non-empty · 2 unique · 5 words" over "output 2 lines ·
// 12 bytes in"; only the error for a refused input; nothing for an empty one.
StatusLineValues statusValues(const LinesState& state);

inline const QString operationTitle = QStringLiteral("Operation");
inline const QString caseSensitiveTitle = QStringLiteral("Case sensitive");
inline const QString reshuffleTitle = QStringLiteral("Reshuffle");
inline const QString applyTitle = QStringLiteral("Apply to Input");
inline const QString applyHelp = QStringLiteral("Replace the input with the output to chain operations");
inline const QString inputTitle = QStringLiteral("Input");
inline const QString inputAccessibleLabel = QStringLiteral("Lines input");
inline const QString outputTitle = QStringLiteral("Output");
inline const QString outputAccessibleLabel = QStringLiteral("Processed lines output");

}  // namespace LinesText

}  // namespace tinkerdesk
