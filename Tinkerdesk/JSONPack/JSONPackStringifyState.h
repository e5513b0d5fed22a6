#pragma once
// The JSON Stringify tool's options and last result, and the words its
// screen shows for them. The text being converted lives in the tool's
// PackToolState; this object holds the direction, the literal style and the
// latest outcome. It lives in the model's PackStates for the model's life
// (a detected JSON string opens it in the Parse direction) and is never
// stored: every launch starts from the defaults.

#include <QLocale>
#include <QObject>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "Tinkerdesk/Chrome/StatusLine.h"
#include "Tinkerdesk/JSONPack/JSONPackScreenSupport.h"
#include "TinkerdeskKit/JSONPack/JSONStringifyTool.h"

namespace tinkerdesk {

class PackToolState;

class JSONPackStringifyState final : public QObject {
    Q_OBJECT

public:
    enum class Mode : std::uint8_t { stringify, parse };
    static constexpr std::array<Mode, 2> allModes = {Mode::stringify, Mode::parse};

    // What a run produced: the literal, or the JSON or text found inside one.
    struct Result {
        QString text;
        std::int64_t layers = 1;  // string layers removed; 1 for a literal made
        bool isJSON = true;
        // The UTF-8 size of text, counted with the run rather than per refresh.
        std::int64_t bytes = 0;

        friend bool operator==(const Result&, const Result&) = default;
    };
    using Output = JSONPackOutcome<Result>;

    struct Inputs {
        JSONPackText text;
        Mode mode = Mode::stringify;
        JSONStringifyOptions options{JSONStringifyQuote::json, true, false};

        friend bool operator==(const Inputs&, const Inputs&) = default;
    };

    explicit JSONPackStringifyState(QObject* parent = nullptr);

    Mode mode() const { return mode_; }
    void setMode(Mode mode);
    JSONStringifyQuote quote() const { return quote_; }
    void setQuote(JSONStringifyQuote quote);
    bool minify() const { return minify_; }
    void setMinify(bool minify);
    bool asciiOnly() const { return asciiOnly_; }
    void setAsciiOnly(bool asciiOnly);
    const Output& output() const { return output_; }
    void setOutput(Output output);

    Inputs inputs(JSONPackText text) const;
    static Output compute(const Inputs& inputs);

    // The other direction over the result: the mode flips and the result
    // becomes the tool text, as one step. Nothing without a result.
    void swap(PackToolState& io);

signals:
    void changed();

private:
    Mode mode_ = Mode::stringify;
    JSONStringifyQuote quote_ = JSONStringifyQuote::json;
    bool minify_ = true;
    bool asciiOnly_ = false;
    Output output_;
};

// "Stringify", "Parse": also the tab labels.
std::string_view rawValue(JSONPackStringifyState::Mode mode) noexcept;

namespace JSONPackStringifyText {

using Mode = JSONPackStringifyState::Mode;

// "JSON", "Single Quotes", "Template Literal", "Swift", "Swift Raw".
QString quoteLabel(JSONStringifyQuote quote);
// 0 to 2: minify off, non-ASCII escaped.
int changedCount(const JSONPackStringifyState& state);
// "84 bytes literal"; "Already plain JSON — formatted", "Unwrapped 2 string
// layers (double encoded)" and so on; nothing without a value.
std::optional<QString> summary(const JSONPackStringifyState& state);
StatusLineValues statusValues(const JSONPackStringifyState& state);
QString outputText(const JSONPackStringifyState::Output& output);
bool swapDisabled(const JSONPackStringifyState& state, bool working);
// The output is JSON to highlight: always when stringifying (the literal is
// plain), never for decoded text that isn't JSON.
bool outputIsJSON(const JSONPackStringifyState& state);

QString inputTitle(Mode mode);             // "JSON", "String Literal"
QString inputAccessibleLabel(Mode mode);   // "JSON to stringify", "String literal to parse"
QString outputTitle(Mode mode);            // "Literal", "JSON"
QString outputAccessibleLabel(Mode mode);  // "Escaped string literal", "Parsed JSON"
std::optional<QString> trailing(Mode mode);

inline const QString quotesTitle = QStringLiteral("Quotes");
inline const QString quotesHelp = QStringLiteral("JSON also works for JavaScript, TypeScript, Java, C# and Go");
inline const QString optionsHelp = QStringLiteral("Stringify options");
inline const QString minifyTitle = QStringLiteral("Minify Before Quoting");
inline const QString asciiOnlyTitle = QStringLiteral("Escape Non-ASCII Characters");
inline const QString directionLabel = QStringLiteral("Direction");

}  // namespace JSONPackStringifyText

}  // namespace tinkerdesk
