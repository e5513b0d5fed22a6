#pragma once
// The text case tool's state: the text, the style a block of lines is
// converted to, and the last result (the ten styles of one line, or the
// converted block). One lives in each AppModel; nothing is stored.

#include <QObject>
#include <QString>

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "Tinkerdesk/Chrome/StatusLine.h"
#include "TinkerdeskKit/Text/TextCaseTool.h"

namespace tinkerdesk {

struct TextCaseRow {
    TextCase style = TextCase::camel;
    std::string value;
    // Made with the result, on the pool: the value as the row copies it,
    // and the start of it that the row shows.
    QString text;
    QString preview;
    friend bool operator==(const TextCaseRow&, const TextCaseRow&) = default;
};

struct TextCaseOutput {
    bool isMultiline = false;
    std::vector<TextCaseRow> rows;  // one per style, for one line
    std::string lines;              // the converted block
    std::optional<std::string> error;

    static const TextCaseOutput& empty();
    friend bool operator==(const TextCaseOutput&, const TextCaseOutput&) = default;
};

class TextCaseState final : public QObject {
    Q_OBJECT

public:
    static const QString sampleInput;  // "parseHTTPResponse_fast-path"

    struct Inputs {
        QString input;
        TextCase style = TextCase::camel;
        friend bool operator==(const Inputs&, const Inputs&) = default;
    };
    using Output = TextCaseOutput;

    explicit TextCaseState(QObject* parent = nullptr);

    const QString& input() const { return input_; }
    void setInput(const QString& input);
    TextCase style() const { return style_; }
    void setStyle(TextCase style);

    const TextCaseOutput& output() const { return output_; }
    void setOutput(TextCaseOutput output);

    Inputs inputs() const { return {input_, style_}; }
    std::size_t inputSize() const;
    // A text that still holds a line feed once trimmed is a block, converted
    // line by line in the chosen style; anything else is one line shown in
    // every style (the chosen one plays no part).
    static TextCaseOutput compute(const Inputs& inputs);

signals:
    void changed();
    void outputChanged();

private:
    QString input_;
    TextCase style_ = TextCase::camel;
    TextCaseOutput output_;
};

namespace TextCaseText {

// What the screen shows below the input, following the last result.
enum class Layout { error, block, rows };
Layout layout(const TextCaseOutput& output);
// The block's status: "Each line converted", "Working…" while working.
StatusLineValues blockStatus(bool working);
// The rows' status: only the trailing hint, or "Working…".
StatusLineValues rowsStatus(bool working);
StatusLineValues errorStatus(const TextCaseOutput& output);
QString rowLabel(const TextCaseRow& row);
// A row shows a line or a few of its value: a longer one shows its start and
// "…", and still copies the whole value. The ten rows of a pasted megabyte
// laid out thousands of characters each, several times over as the card
// settled its width.
inline constexpr qsizetype rowPreviewUnits = 800;
QString rowPreview(const QString& value);

inline const QString inputTitle = QStringLiteral("Input");
inline const QString inputAccessibleLabel = QStringLiteral("Text to convert");
inline const QString outputTitle = QStringLiteral("Output");
inline const QString outputAccessibleLabel = QStringLiteral("Converted lines");
inline const QString pickerAccessibleLabel = QStringLiteral("Convert each line to");
inline const QString blockDone = QStringLiteral("Each line converted");
inline const QString rowsHint = QStringLiteral("several lines \u2192 convert each one");
inline const QString working = QStringLiteral("Working\u2026");

}  // namespace TextCaseText

}  // namespace tinkerdesk
