#pragma once
// The URL encoder's state: the text, the direction, the form-encoding switch
// and the last result. Decoding also dissects the input: the labelled parts
// of a URL and the items of its query (or of a bare query string). One
// lives in each AppModel; the text is the tool's input for the rest of the
// application (detections of URLs and percent-encoding open it decoding).
// Nothing is stored.

#include <QObject>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Tinkerdesk/Chrome/Codec/CodecMode.h"
#include "Tinkerdesk/Chrome/Codec/CodecStateBase.h"
#include "TinkerdeskKit/JSON/TextOutcome.h"
#include "TinkerdeskKit/Web/URLTool.h"

namespace tinkerdesk {

struct URLOutput {
    // One labelled part of a decoded URL, identified by its place in the
    // list. (The engine's URLPart is the bare label and value.)
    struct Part {
        std::int64_t id = 0;
        std::string label;
        std::string value;
        friend bool operator==(const Part&, const Part&) = default;
    };

    TextOutcome outcome;
    // The query items of a decoded input; empty otherwise.
    std::vector<QueryItem> items;
    // The parts of a decoded input that is a URL with a scheme; absent
    // otherwise (also for a decoded text that is no URL).
    std::optional<std::vector<Part>> parts;

    static const URLOutput& empty();
    friend bool operator==(const URLOutput&, const URLOutput&) = default;
};

class URLState final : public CodecStateBase {
    Q_OBJECT

public:
    struct Inputs {
        QString input;
        bool decode = false;
        bool plusAsSpace = false;

        friend bool operator==(const Inputs&, const Inputs&) = default;
    };
    using Output = URLOutput;

    explicit URLState(QObject* parent = nullptr);

    // "+" for a space when encoding, and a "+" read as a space when decoding.
    bool plusAsSpace() const { return plusAsSpace_; }
    void setPlusAsSpace(bool plusAsSpace);

    const URLOutput& output() const { return output_; }
    void setOutput(URLOutput output);

    Inputs inputs() const { return {input_, mode_ == CodecMode::decode, plusAsSpace_}; }
    static URLOutput compute(const Inputs& inputs);

private:
    bool plusAsSpace_ = false;
    URLOutput output_;
};

namespace URLText {

QString inputAccessibleLabel(CodecMode mode);   // "Text to URL-encode", "URL-encoded input"
QString outputAccessibleLabel(CodecMode mode);  // "URL-encoded output", "Decoded URL output"
// What the details area lists: the output's items and parts while
// decoding, nothing while encoding, whatever the output holds.
const std::vector<QueryItem>& shownItems(const URLOutput& output, CodecMode mode);
std::optional<std::vector<URLOutput::Part>> shownParts(const URLOutput& output, CodecMode mode);
// The "Query" header's detail: "N parameters" (one included), or nothing
// for no parameters.
std::optional<QString> queryDetail(std::size_t count);
QString emptyQueryHint(CodecMode mode);

inline const QString inputTitle = QStringLiteral("Input");
inline const QString outputTitle = QStringLiteral("Output");
inline const QString modeLabel = QStringLiteral("Mode");
inline const QString plusAsSpaceTitle = QStringLiteral("Space as +");
inline const QString plusAsSpaceHelp = QStringLiteral("Form encoding (application/x-www-form-urlencoded)");
inline const QString componentsTitle = QStringLiteral("Components");
inline const QString queryTitle = QStringLiteral("Query");
inline const QString nameColumn = QStringLiteral("Name");
inline const QString valueColumn = QStringLiteral("Value");
inline const QString emptyQuerySymbol = QStringLiteral("list.bullet.rectangle");

}  // namespace URLText

}  // namespace tinkerdesk
