#pragma once
// The YAML ↔ JSON tool's state: the text in the source format, the
// direction, the indentation of either output format and the last result.
// One lives in each AppModel; the text is the tool's input for the rest of
// the application. Nothing is stored. The screen runs the conversion over
// a snapshot (Inputs) and writes the result back with setOutcome.

#include <QObject>
#include <QString>

#include <array>
#include <cstddef>
#include <string_view>
#include <utility>

#include "Tinkerdesk/Chrome/StatusLine.h"
#include "TinkerdeskKit/JSON/JSONWriter.h"
#include "TinkerdeskKit/JSON/TextOutcome.h"
#include "TinkerdeskKit/Text/SyntaxHighlighter.h"
#include "TinkerdeskKit/YAML/YAMLTool.h"

namespace tinkerdesk {

class YAMLState final : public QObject {
    Q_OBJECT

public:
    struct Inputs {
        QString input;
        YAMLDirection direction = YAMLDirection::yamlToJSON;
        JSONIndent jsonIndent = JSONIndent::twoSpaces;
        int yamlIndent = 2;

        friend bool operator==(const Inputs&, const Inputs&) = default;
    };

    explicit YAMLState(QObject* parent = nullptr);

    const QString& input() const { return input_; }
    void setInput(const QString& input);
    YAMLDirection direction() const { return direction_; }
    void setDirection(YAMLDirection direction);
    JSONIndent jsonIndent() const { return jsonIndent_; }
    void setJSONIndent(JSONIndent indent);
    int yamlIndent() const { return yamlIndent_; }
    void setYAMLIndent(int indent);

    const TextOutcome& outcome() const { return outcome_; }
    // Announces only a result that differs from the one shown: the screen
    // converts again every time it is shown.
    void setOutcome(TextOutcome outcome);

    Inputs inputs() const { return {input_, direction_, jsonIndent_, yamlIndent_}; }
    // The input's UTF-8 size as the live timing rule reads it.
    std::size_t inputSize() const;
    // The conversion in the chosen direction, with the indentation of the
    // output's format, refusing inputs over the live limit. Runs on the pool.
    static TextOutcome compute(const Inputs& inputs);

    // Converts the output back: the direction flips first, then the input
    // takes the output, so the next run goes the other way. The indentation
    // options stay as they are. Nothing happens while there is no output.
    void swap();

signals:
    void changed();
    void outcomeChanged();

private:
    QString input_;
    YAMLDirection direction_ = YAMLDirection::yamlToJSON;
    JSONIndent jsonIndent_ = JSONIndent::twoSpaces;
    int yamlIndent_ = 2;
    TextOutcome outcome_;
};

namespace YAMLText {

// The tabs' title: "YAML → JSON", "JSON → YAML".
QString directionTitle(YAMLDirection direction);
QString inputTitle(YAMLDirection direction);             // "YAML", "JSON"
QString inputAccessibleLabel(YAMLDirection direction);   // "YAML input", "JSON input"
SyntaxLanguage inputLanguage(YAMLDirection direction);
QString outputTitle(YAMLDirection direction);            // "JSON", "YAML"
QString outputAccessibleLabel(YAMLDirection direction);  // "JSON output", "YAML output"
SyntaxLanguage outputLanguage(YAMLDirection direction);
// Which indent the picker offers: JSON's for JSON output, YAML's for YAML.
bool picksJSONIndent(YAMLDirection direction);

// The non-empty pieces of the output between line feeds, as "N lines"
// (" lines" also for one). A CR LF pair is one character and does not split.
int lineCount(std::string_view output);
QString lineCountText(std::string_view output);
QString lineCountText(int lines);
// The status line: the line count of a non-empty output, the error, and
// the trailing hint.
StatusLineValues statusValues(const TextOutcome& outcome);
// The same with the output's line count made already.
StatusLineValues statusValues(const TextOutcome& outcome, int lineCount);
bool swapEnabled(const TextOutcome& outcome, bool working);

// The YAML output's picker, in its order.
inline constexpr std::array<std::pair<std::string_view, int>, 2> yamlIndentChoices = {
    {{"2 Spaces", 2}, {"4 Spaces", 4}}};
// The index of the choice, or -1 for a value the picker does not offer.
int yamlIndentIndex(int indent);
int jsonIndentIndex(JSONIndent indent);

inline const QString directionLabel = QStringLiteral("Direction");
inline const QString indentLabel = QStringLiteral("Indent");
inline const QString trailingHint = QStringLiteral("anchors, aliases & << merges \u00B7 one document per input");

}  // namespace YAMLText

}  // namespace tinkerdesk
