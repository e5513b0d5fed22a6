/*
 * Holds the formatter's settings with its latest formatting and filter results, and turns them
 * into snapshots that work off the GUI thread can run on. Setters update a field and then emit
 * changed(), the persistent ones writing their setting in between. inputs() feeds compute(), whose
 * result comes back through setOutput(); the generation advanced there and filterRequest()
 * together key the filter run, whose outcome comes back through setFilterResult(). Replaced
 * results are handed to releaseOnPool() instead of being destroyed in the setter.
 */
#include "Tinkerdesk/JSONFormatter/JSONState.h"

#include <QByteArray>
#include <QUtf8StringView>

#include <utility>

#include "Tinkerdesk/LiveCompute/LiveCompute.h"
#include "Tinkerdesk/LiveCompute/LiveUTF8.h"
#include "Tinkerdesk/Foundation/StateFields.h"
#include "Tinkerdesk/Foundation/StoredValues.h"
#include "TinkerdeskKit/Support/EnumTable.h"
#include "VantrellUI/VantrellDefaults.h"

namespace tinkerdesk {

namespace {

constexpr std::array<EnumRow<JSONState::Mode>, 2> modeCases = {{
    {JSONState::Mode::pretty, "Pretty"},
    {JSONState::Mode::minify, "Minify"},
}};

// These texts are also what outputViewKey stores, and the constructor compares them exactly.
// Rewording "Tree" would make an already stored tree view read back as text.
constexpr std::array<EnumRow<JSONState::OutputView>, 2> outputViewCases = {{
    {JSONState::OutputView::text, "Text"},
    {JSONState::OutputView::tree, "Tree"},
}};

// The stored form of the non-finite setting is the menu's wording, which is
// plural; the core's own raw value of the style is not what this key holds.
constexpr std::array<EnumRow<JSONNonFiniteStyle>, 2> storedNonFiniteCases = {{
    {JSONNonFiniteStyle::string, "As strings"},
    {JSONNonFiniteStyle::null, "As null"},
}};

QString keyName(std::string_view key) { return QString::fromLatin1(key.data(), static_cast<qsizetype>(key.size())); }

QString text(std::string_view value) { return QString::fromUtf8(value.data(), static_cast<qsizetype>(value.size())); }

std::string utf8(const QString& text) {
    const QByteArray bytes = text.toUtf8();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

// The stored string under key, exactly as stored; "" when there is none.
std::string storedText(const vantrell::VantrellDefaults& defaults, std::string_view key) {
    const std::optional<QString> stored = defaults.string(keyName(key));
    return stored ? utf8(*stored) : std::string();
}

// The same input text: one buffer, or an equal text short enough to be read
// on the GUI thread. A large copy of equal text counts as new (and runs
// again) rather than being read in full on every keystroke.
bool sameInputText(const QString& a, const QString& b) {
    // The length and shared-buffer tests take constant time however long the text is; only texts
    // within the threshold reach the comparison by content. The length is in UTF-16 units, not
    // bytes.
    if (a.size() != b.size()) return false;
    if (a.isSharedWith(b)) return true;
    return static_cast<std::size_t>(a.size()) <= liveComputeWaitThreshold && a == b;
}

}  // namespace

std::string_view rawValue(JSONState::Mode mode) noexcept { return enumRawValue(modeCases, mode); }
std::optional<JSONState::Mode> jsonStateMode(std::string_view raw) noexcept { return enumFromRawValue(modeCases, raw); }

std::string_view rawValue(JSONState::OutputView view) noexcept { return enumRawValue(outputViewCases, view); }
std::optional<JSONState::OutputView> jsonStateOutputView(std::string_view raw) noexcept {
    return enumFromRawValue(outputViewCases, raw);
}

bool operator==(const JSONState::Inputs& a, const JSONState::Inputs& b) {
    return a.options == b.options && sameInputText(a.input, b.input);
}

JSONState::JSONState(QObject* parent) : JSONState(vantrell::VantrellDefaults::standard(), parent) {}

// Mode, indent, key sorting, lines output and the filter text are not read from the settings, so
// they start at their member defaults. Fields are assigned directly rather than through the
// setters, so loading emits no changed() and does not write the settings back.
JSONState::JSONState(vantrell::VantrellDefaults& defaults, QObject* parent)
    : QObject(parent), defaults_(defaults), output_(JSONFormatResult::empty()) {
    // Each setting falls back to its first case, except the filter language,
    // whose fallback is jq: only the exact stored texts count.
    if (storedText(defaults_, parsingKey) == rawValue(JSONParsingMode::strict)) parsing_ = JSONParsingMode::strict;
    // Compared with the menu wording, so "As null" selects null; other text leaves the default,
    // strings.
    if (storedText(defaults_, nonFiniteKey) == enumRawValue(storedNonFiniteCases, JSONNonFiniteStyle::null))
        nonFinite_ = JSONNonFiniteStyle::null;
    if (storedText(defaults_, outputViewKey) == rawValue(OutputView::tree)) outputView_ = OutputView::tree;
    if (storedText(defaults_, filterKindKey) == rawValue(JSONFilterKind::jsonPath))
        filterKind_ = JSONFilterKind::jsonPath;
    rawOutput_ = storedBool(defaults_, keyName(rawOutputKey), false);
}

JSONState::~JSONState() = default;

void JSONState::store(std::string_view key, const QString& value) { defaults_.setValue(keyName(key), value); }

void JSONState::setInput(const QString& input) {
    if (sameInputText(input_, input)) return;
    // Shares the caller's buffer, which lets the next comparison with the same QString succeed
    // without reading it.
    input_ = input;
    announce();
}

void JSONState::setMode(Mode mode) {
    if (StateFields::assign(mode_, mode)) announce();
}

void JSONState::setIndent(JSONIndent indent) {
    if (StateFields::assign(indent_, indent)) announce();
}

void JSONState::setSortKeys(bool sortKeys) {
    if (StateFields::assign(sortKeys_, sortKeys)) announce();
}

void JSONState::setParsing(JSONParsingMode parsing) {
    const bool differs = StateFields::assign(parsing_, parsing);
    // Written before changed() goes out, so a slot that reads the setting finds the new value. It
    // is written even when the field did not differ, which puts the key back in step if something
    // else had altered it.
    store(parsingKey, text(rawValue(parsing)));
    if (differs) announce();
}

void JSONState::setNonFinite(JSONNonFiniteStyle style) {
    const bool differs = StateFields::assign(nonFinite_, style);
    store(nonFiniteKey, text(enumRawValue(storedNonFiniteCases, style)));
    if (differs) announce();
}

void JSONState::setLinesOutput(JSONLinesOutput output) {
    if (StateFields::assign(linesOutput_, output)) announce();
}

void JSONState::setOutputView(OutputView view) {
    const bool differs = StateFields::assign(outputView_, view);
    store(outputViewKey, text(rawValue(view)));
    if (differs) announce();
}

// Malformed bytes become U+FFFD here, which is why the converted text can have another UTF-8 size
// than the output it came from.
QString JSONState::convertedText(const std::string& output) {
    return QString::fromUtf8(output.data(), static_cast<qsizetype>(output.size()));
}

// "abc" has 3 bytes and 3 units, so 3 is returned at once. "é" has 2 bytes but 1 unit and is
// counted. The validity test is needed for a lone 0xFF byte: it converts to one U+FFFD, so 1 byte
// meets 1 unit, yet that character takes 3 bytes in UTF-8.
std::size_t JSONState::utf8Size(const std::string& output, const QString& converted) {
    // As many units as bytes from well-formed UTF-8 means ASCII, which comes
    // back byte for byte; anything else is counted in the text itself.
    if (static_cast<std::size_t>(converted.size()) == output.size() &&
        QUtf8StringView(output.data(), static_cast<qsizetype>(output.size())).isValidUtf8())
        return output.size();
    return LiveUTF8::utf8Size(converted);
}

void JSONState::setOutput(Output output) {
    // The replaced result's document is freed off the GUI thread.
    releaseOnPool(std::exchange(output_, std::move(output.result)));
    outputText_ = std::move(output.text);
    outputTextBytes_ = output.textBytes;
    // Advances even for an equal result, so filterKey() differs and the filter runs again on the
    // new document. Text, size and generation are all in place before the first signal, so a slot
    // never sees a new result with the old text.
    ++outputGeneration_;
    emit outputChanged();
    announce();
}

void JSONState::setFilterKind(JSONFilterKind kind) {
    const bool differs = StateFields::assign(filterKind_, kind);
    store(filterKindKey, text(rawValue(kind)));
    if (differs) announce();
}

// The text is compared and kept as typed, so adding a trailing space already counts as a change.
// It is not written to the settings.
void JSONState::setFilterText(const QString& text) {
    if (StateFields::assign(filterText_, text)) announce();
}

void JSONState::setRawOutput(bool raw) {
    const bool differs = StateFields::assign(rawOutput_, raw);
    // Stored as a boolean, not as text like the other settings, to match the storedBool() read in
    // the constructor.
    defaults_.setValue(keyName(rawOutputKey), raw);
    if (differs) announce();
}

void JSONState::setFilterResult(std::optional<JSONFilterOutcome> filtered, std::optional<std::string> error,
                                std::int64_t generation) {
    // Building Filtered converts the output on the calling thread; a caller with a large outcome
    // should convert it beforehand and use the other overload.
    if (filtered) {
        setFilterResult(Filtered(std::move(*filtered)), std::move(error), generation);
        return;
    }
    // Without an outcome the former result, its text and its size go together, also when an error
    // is being reported, so the three never disagree.
    releaseOnPool(std::exchange(filtered_, std::nullopt));
    filteredText_.clear();
    filteredTextBytes_ = 0;
    filterError_ = std::move(error);
    filteredGeneration_ = generation;
    announce();
}

// The text arrives converted, so this only moves data. Unlike the plain setters it makes no
// comparison and emits changed() on every call, once all the fields are set.
void JSONState::setFilterResult(Filtered filtered, std::optional<std::string> error, std::int64_t generation) {
    releaseOnPool(std::exchange(filtered_, std::move(filtered.outcome)));
    filteredText_ = std::move(filtered.text);
    filteredTextBytes_ = filtered.textBytes;
    filterError_ = std::move(error);
    filteredGeneration_ = generation;
    announce();
}

JSONState::Inputs JSONState::inputs() const {
    JSONFormatOptions options;
    // The indent is passed along in both modes, so the chosen width is kept while minifying and
    // applies again on return to pretty.
    options.minify = mode_ == Mode::minify;
    options.indent = indent_;
    options.sortKeys = sortKeys_;
    options.parsing = parsing_;
    options.nonFinite = nonFinite_;
    options.linesOutput = linesOutput_;
    return {input_, options};
}

std::size_t JSONState::inputSize() const { return LiveUTF8::sizeMeasure(input_); }

JSONFormatResult JSONState::compute(const Inputs& inputs) {
    return JSONFormatter::format(LiveUTF8::utf8(inputs.input), inputs.options);
}

// These settings are part of the filter key, so changing the indent, for example, starts a new
// filter run even while the output generation is still the same. Minify mode gives compact set to
// true.
JSONFilterRequest JSONState::filterRequest() const {
    JSONFilterRequest request;
    request.kind = filterKind_;
    request.expression = utf8(filterText_);
    request.output.raw = rawOutput_;
    request.output.compact = mode_ == Mode::minify;
    request.output.indent = indent_;
    request.output.sortKeys = sortKeys_;
    request.output.join = false;
    return request;
}

bool JSONState::filterActive() const {
    // Tested first, so that without a parsed document the filter text is not encoded at all.
    if (!output_.value) return false;
    // Only the expression is filled in, the kind staying at its default, so that the request's own
    // isEmpty() decides what counts as blank.
    JSONFilterRequest request;
    request.expression = utf8(filterText_);
    return !request.isEmpty();
}

JSONPathNotation JSONState::pathNotation() const { return pathNotation(defaults_); }

// Nothing is cached: each call reads the setting anew, so a notation written elsewhere takes
// effect at the next call, though no changed() is emitted for it.
JSONPathNotation JSONState::pathNotation(const vantrell::VantrellDefaults& defaults) {
    return jsonPathNotation(storedText(defaults, pathNotationKey)).value_or(JSONPathNotation::normalized);
}

}  // namespace tinkerdesk

#include "moc_JSONState.cpp"
