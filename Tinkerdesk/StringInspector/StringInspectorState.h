#pragma once
// The string inspector's state: the text and its last analysis (counts in
// every unit and up to 2,000 character rows). One lives in each AppModel;
// nothing is stored. It is a live tool: the screen's live helper analyses
// the text off the GUI thread whenever it changes.

#include <QObject>
#include <QString>

#include <cstddef>
#include <optional>
#include <vector>

#include "TinkerdeskKit/Text/StringInspector.h"

namespace tinkerdesk {

struct InspectorOutput {
    std::optional<StringStats> stats;
    std::vector<GraphemeInfo> graphemes;

    // No statistics and no rows: an empty text, or one over the live limit.
    static const InspectorOutput& empty();
    friend bool operator==(const InspectorOutput&, const InspectorOutput&) = default;
};

class StringInspectorState final : public QObject {
    Q_OBJECT

public:
    // A text over this many UTF-8 bytes is not analysed at all.
    static constexpr std::size_t inputLimit = 2'000'000;
    // The first text: an accented letter, a skin-toned joined emoji, a
    // zero-width space and a no-break space, so every column has something.
    static const QString sample;

    struct Inputs {
        QString input;
        friend bool operator==(const Inputs&, const Inputs&) = default;
    };
    using Output = InspectorOutput;

    explicit StringInspectorState(QObject* parent = nullptr);

    const QString& input() const { return input_; }
    // The same text again announces nothing.
    void setInput(const QString& input);

    const InspectorOutput& output() const { return output_; }
    // Announces even an equal output.
    void setOutput(InspectorOutput output);

    Inputs inputs() const { return {input_}; }
    std::size_t inputSize() const;
    static InspectorOutput compute(const Inputs& inputs);

    // The text with every invisible character spelled out as ⟨U+XXXX⟩.
    QString revealed() const;
    // Replaces the text with its invisible characters removed (odd spaces
    // become plain ones).
    void removeInvisibles();

signals:
    void changed();
    void outputChanged();

private:
    QString input_;
    InspectorOutput output_;
};

}  // namespace tinkerdesk
