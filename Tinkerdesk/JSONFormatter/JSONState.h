#pragma once
// The main JSON tool's state: the text being formatted, the formatting
// options, the latest formatting result with a counter of its assignments,
// the filter bar's language, expression and raw-output switch, and the
// latest filter result. One lives in each AppModel, so it survives switching
// tools, and every independent window has its own.
//
// It is a live tool: the screen's LiveCompute keeps output following
// inputs(), and the screen's JSONFilterRun keeps filtered/filterError
// following filterKey(). Everything here is touched on the GUI thread only;
// the background work receives copies (Inputs, JSONFilterRequest, JSONValue).

#include <QObject>
#include <QString>

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "TinkerdeskKit/JQ/JSONFilter.h"
#include "TinkerdeskKit/JSON/JSONFormatter.h"
#include "TinkerdeskKit/JSON/JSONTree.h"
#include "TinkerdeskKit/JSON/JSONWriter.h"

namespace vantrell {
class VantrellDefaults;
}

namespace tinkerdesk {

class JSONState final : public QObject {
    Q_OBJECT

public:
    // Output style: formatted with the chosen indent, or minified.
    enum class Mode : std::uint8_t { pretty, minify };
    static constexpr std::array<Mode, 2> allModes = {Mode::pretty, Mode::minify};

    // How the output pane shows the result.
    enum class OutputView : std::uint8_t { text, tree };
    static constexpr std::array<OutputView, 2> allOutputViews = {OutputView::text, OutputView::tree};

    // The snapshot the formatting runs on. The input travels as the editor's
    // QString, which is shared, not copied: the compute encodes it to UTF-8
    // on the pool, so a keystroke never encodes a document of many megabytes
    // on the GUI thread.
    struct Inputs {
        QString input;
        JSONFormatOptions options;

        // The live run compares snapshots on the GUI thread on every change,
        // so this never reads a large text: two snapshots of one text are
        // equal, and two large texts held apart count as different (at worst
        // a needless run on the pool). Small texts compare by content.
        friend bool operator==(const Inputs& a, const Inputs& b);
    };
    // A formatting result with its text converted for the output pane, which
    // the live run makes on the pool too: converting a result of many
    // megabytes is a stall the GUI thread would otherwise take on every open.
    // The text's UTF-8 size comes along for the pane's size label.
    struct Output {
        JSONFormatResult result;
        QString text;
        std::size_t textBytes = 0;

        Output(JSONFormatResult formatted)  // NOLINT(google-explicit-constructor): the live run converts
            : result(std::move(formatted)), text(convertedText(result.output)), textBytes(utf8Size(result.output, text)) {}
    };
    // A filter outcome with its output converted the same way; the live
    // filter run makes it on the pool.
    struct Filtered {
        JSONFilterOutcome outcome;
        QString text;
        std::size_t textBytes = 0;

        explicit Filtered(JSONFilterOutcome filtered)
            : outcome(std::move(filtered)), text(convertedText(outcome.output)), textBytes(utf8Size(outcome.output, text)) {}
        Filtered(JSONFilterOutcome filtered, QString converted, std::size_t bytes)
            : outcome(std::move(filtered)), text(std::move(converted)), textBytes(bytes) {}
    };
    // An engine's UTF-8 output as the panes show it, and the size of that
    // text in UTF-8 (the output's own size unless the conversion replaced
    // something in it).
    static QString convertedText(const std::string& output);
    static std::size_t utf8Size(const std::string& output, const QString& converted);

    // What the live filter run is keyed by: a new formatting result (even an
    // equal one) or any change of the request starts a new run.
    struct FilterKey {
        std::int64_t generation = 0;
        JSONFilterRequest request;

        friend bool operator==(const FilterKey&, const FilterKey&) = default;
    };

    // Stored settings.
    static constexpr std::string_view parsingKey = "jsonFormatter.parsing";
    static constexpr std::string_view nonFiniteKey = "jsonFormatter.nonFinite";
    static constexpr std::string_view outputViewKey = "jsonFormatter.outputView";
    static constexpr std::string_view filterKindKey = "jsonFormatter.filterKind";
    static constexpr std::string_view rawOutputKey = "jsonFormatter.rawOutput";
    // Written by the tree's path bar; read here on every use.
    static constexpr std::string_view pathNotationKey = "jsonFormatter.pathNotation";

    // Reads the stored settings (each key once) from the standard store, or
    // from defaults, which must outlive the state.
    explicit JSONState(QObject* parent = nullptr);
    explicit JSONState(vantrell::VantrellDefaults& defaults, QObject* parent = nullptr);
    ~JSONState() override;

    // --- Published properties. A setter emits changed() only when the value
    // changes; the stored settings are written on every assignment.

    const QString& input() const { return input_; }
    void setInput(const QString& input);

    Mode mode() const { return mode_; }
    void setMode(Mode mode);

    JSONIndent indent() const { return indent_; }
    void setIndent(JSONIndent indent);

    bool sortKeys() const { return sortKeys_; }
    void setSortKeys(bool sortKeys);

    JSONParsingMode parsing() const { return parsing_; }
    void setParsing(JSONParsingMode parsing);  // stored

    JSONNonFiniteStyle nonFinite() const { return nonFinite_; }
    void setNonFinite(JSONNonFiniteStyle style);  // stored

    JSONLinesOutput linesOutput() const { return linesOutput_; }
    void setLinesOutput(JSONLinesOutput output);

    OutputView outputView() const { return outputView_; }
    void setOutputView(OutputView view);  // stored

    // The latest formatting result. Every assignment, whatever the value,
    // advances outputGeneration by one (wrapping around, never overflowing)
    // and emits outputChanged() before changed().
    const JSONFormatResult& output() const { return output_; }
    // The result's output as text, assigned with it.
    const QString& outputText() const { return outputText_; }
    void setOutput(Output output);
    std::int64_t outputGeneration() const { return static_cast<std::int64_t>(outputGeneration_); }

    JSONFilterKind filterKind() const { return filterKind_; }
    void setFilterKind(JSONFilterKind kind);  // stored

    const QString& filterText() const { return filterText_; }
    void setFilterText(const QString& text);

    bool rawOutput() const { return rawOutput_; }
    void setRawOutput(bool raw);  // stored

    // The last completed filter result, the error of the latest completed
    // run when it failed, and the output generation the result belongs to
    // (-1 while no filter is in force). Only the live filter run writes them,
    // all three at once.
    const std::optional<JSONFilterOutcome>& filtered() const { return filtered_; }
    const std::optional<std::string>& filterError() const { return filterError_; }
    std::int64_t filteredGeneration() const { return filteredGeneration_; }
    void setFilterResult(std::optional<JSONFilterOutcome> filtered, std::optional<std::string> error,
                         std::int64_t generation);
    // The same with the output already converted (off the GUI thread).
    void setFilterResult(Filtered filtered, std::optional<std::string> error, std::int64_t generation);
    // filtered's output as text, and the UTF-8 sizes of the two texts;
    // empty and 0 without a result.
    const QString& filteredText() const { return filteredText_; }
    std::size_t filteredTextBytes() const { return filteredTextBytes_; }
    std::size_t outputTextBytes() const { return outputTextBytes_; }
    // No filter in force: no result, no error, generation -1.
    void clearFilterResult() { setFilterResult(std::nullopt, std::nullopt, -1); }

    // --- Derived values, computed on every read.

    // The formatting snapshot: the input and the options of the current
    // settings (minify when the mode is minify).
    Inputs inputs() const;
    // UTF-8 bytes of input, the live-compute size measure.
    std::size_t inputSize() const;
    // The formatting itself, a pure function of the snapshot; it runs on the
    // pool and encodes the input there.
    static JSONFormatResult compute(const Inputs& inputs);

    // The filter bar's request: the expression as typed, and output options
    // following the formatting settings (compact when minifying).
    JSONFilterRequest filterRequest() const;
    FilterKey filterKey() const { return {outputGeneration(), filterRequest()}; }
    // A filter is in force when its text has something besides white space
    // and the formatting result holds a parsed document.
    bool filterActive() const;

    // The notation the tree's path bar chose; JSONPath's normalized paths
    // unless the stored text is exactly one of the notations' raw values.
    JSONPathNotation pathNotation() const;
    static JSONPathNotation pathNotation(const vantrell::VantrellDefaults& defaults);

    vantrell::VantrellDefaults& defaults() const { return defaults_; }

signals:
    // Any published property changed.
    void changed();
    // output was assigned (emitted before changed()).
    void outputChanged();

private:
    friend class JSONStateTestAccess;

    void announce() { emit changed(); }
    void store(std::string_view key, const QString& text);

    vantrell::VantrellDefaults& defaults_;
    QString input_;
    Mode mode_ = Mode::pretty;
    JSONIndent indent_ = JSONIndent::twoSpaces;
    bool sortKeys_ = false;
    JSONParsingMode parsing_ = JSONParsingMode::lenient;
    JSONNonFiniteStyle nonFinite_ = JSONNonFiniteStyle::string;
    JSONLinesOutput linesOutput_ = JSONLinesOutput::documents;
    OutputView outputView_ = OutputView::text;
    JSONFormatResult output_;
    QString outputText_;
    std::size_t outputTextBytes_ = 0;
    std::uint64_t outputGeneration_ = 0;  // unsigned, so that wrapping around is defined
    JSONFilterKind filterKind_ = JSONFilterKind::jq;
    QString filterText_;
    bool rawOutput_ = false;
    std::optional<JSONFilterOutcome> filtered_;
    std::optional<std::string> filterError_;
    QString filteredText_;
    std::size_t filteredTextBytes_ = 0;
    std::int64_t filteredGeneration_ = -1;
};

// "Pretty", "Minify".
std::string_view rawValue(JSONState::Mode mode) noexcept;
std::optional<JSONState::Mode> jsonStateMode(std::string_view rawValue) noexcept;
// "Text", "Tree".
std::string_view rawValue(JSONState::OutputView view) noexcept;
std::optional<JSONState::OutputView> jsonStateOutputView(std::string_view rawValue) noexcept;

}  // namespace tinkerdesk
