/*
 * Holds the CSV tool's input, options and last result, and supplies the conversion between them.
 * The option and input setters emit changed() only when StateFields::assign() reports a change. A
 * run takes a snapshot from inputs(), passes it to the static compute(), and its result comes back
 * through setOutput(). The CSVText functions derive titles, choices and status texts from the
 * values passed to them and read no state of their own.
 */
#include "Tinkerdesk/CSV/CSVState.h"

#include <string>
#include <utility>

#include "Tinkerdesk/LiveCompute/LiveCompute.h"
#include "Tinkerdesk/LiveCompute/LiveUTF8.h"
#include "Tinkerdesk/Foundation/CountedText.h"
#include "Tinkerdesk/Foundation/StateFields.h"

namespace tinkerdesk {

using LiveUTF8::qt;

CSVState::CSVState(QObject* parent) : QObject(parent), output_(CSVResult::empty()) {}

void CSVState::setInput(const QString& input) {
    if (!StateFields::assign(input_, input)) return;
    emit changed();
}

void CSVState::setDirection(CSVDirection direction) {
    if (!StateFields::assign(direction_, direction)) return;
    emit changed();
}

void CSVState::setDelimiter(CSVDelimiter delimiter) {
    if (!StateFields::assign(delimiter_, delimiter)) return;
    emit changed();
}

void CSVState::setHasHeader(bool hasHeader) {
    if (!StateFields::assign(hasHeader_, hasHeader)) return;
    emit changed();
}

void CSVState::setInferTypes(bool inferTypes) {
    if (!StateFields::assign(inferTypes_, inferTypes)) return;
    emit changed();
}

void CSVState::setFlatten(bool flatten) {
    if (!StateFields::assign(flatten_, flatten)) return;
    emit changed();
}

// Emits without comparing, unlike the input setters. The new result is in place before either
// signal, so listeners to both read the same output.
void CSVState::setOutput(CSVResult output) {
    // The result replaced can be megabytes of JSON; it goes off the GUI thread.
    releaseOnPool(std::exchange(output_, std::move(output)));
    emit outputChanged();
    emit changed();
}

// The order must follow the members of Inputs: the last three are all bool, so a mix-up would
// still compile.
CSVState::Inputs CSVState::inputs() const {
    return {input_, direction_ == CSVDirection::csvToJSON, delimiter_, hasHeader_, inferTypes_, flatten_};
}

std::size_t CSVState::inputSize() const { return LiveUTF8::sizeMeasure(input_); }

// Works only on the snapshot, so it can run while the state goes on changing. An empty input gives
// the same empty result the constructor starts with.
CSVResult CSVState::compute(const Inputs& inputs) {
    if (inputs.input.isEmpty()) return CSVResult::empty();
    const std::string text = LiveUTF8::utf8(inputs.input);
    if (inputs.toJSON)
        return CSVTool::toJSON(text, CSVOptions(inputs.delimiter, inputs.hasHeader, inputs.inferTypes,
                                                JSONIndent::twoSpaces));
    // Writing needs a concrete delimiter, so auto_ becomes a comma while a semicolon, say, stays.
    // shownDelimiter() applies the same rule for the picker, and the two must change together.
    const CSVDelimiter written = inputs.delimiter == CSVDelimiter::auto_ ? CSVDelimiter::comma : inputs.delimiter;
    return CSVTool::fromJSON(text, written, inputs.flatten);
}

void CSVState::swap() {
    // Copied before any signal goes out, since a listener could replace output_.
    const QString converted = qt(output_.output);
    direction_ = flipped(direction_);
    // Announces the flip by itself, because setInput() stays silent when the converted text equals
    // the current input.
    emit changed();
    setInput(converted);
}

namespace CSVText {

QString directionTitle(CSVDirection direction) { return qt(rawValue(direction)); }

QString inputTitle(CSVDirection direction) {
    return direction == CSVDirection::csvToJSON ? QStringLiteral("CSV") : QStringLiteral("JSON");
}
QString inputAccessibleLabel(CSVDirection direction) {
    return direction == CSVDirection::csvToJSON ? QStringLiteral("CSV input") : QStringLiteral("JSON input");
}
QString outputTitle(CSVDirection direction) {
    return direction == CSVDirection::csvToJSON ? QStringLiteral("JSON") : QStringLiteral("CSV");
}
QString outputAccessibleLabel(CSVDirection direction) {
    return direction == CSVDirection::csvToJSON ? QStringLiteral("JSON output") : QStringLiteral("CSV output");
}
SyntaxLanguage inputLanguage(CSVDirection direction) {
    return direction == CSVDirection::csvToJSON ? SyntaxLanguage::plain : SyntaxLanguage::json;
}
SyntaxLanguage outputLanguage(CSVDirection direction) {
    return direction == CSVDirection::csvToJSON ? SyntaxLanguage::json : SyntaxLanguage::plain;
}

QString delimiterLabel(CSVDelimiter delimiter) { return qt(rawValue(delimiter)); }

// Keeps the order of allCSVDelimiters and leaves out only auto_, and only when writing CSV.
std::vector<CSVDelimiter> delimiterChoices(CSVDirection direction) {
    std::vector<CSVDelimiter> choices;
    for (CSVDelimiter delimiter : allCSVDelimiters) {
        if (delimiter == CSVDelimiter::auto_ && direction == CSVDirection::jsonToCSV) continue;
        choices.push_back(delimiter);
    }
    return choices;
}

CSVDelimiter shownDelimiter(CSVDirection direction, CSVDelimiter delimiter) {
    if (direction == CSVDirection::jsonToCSV && delimiter == CSVDelimiter::auto_) return CSVDelimiter::comma;
    return delimiter;
}

bool showsReadSwitches(CSVDirection direction) { return direction == CSVDirection::csvToJSON; }
bool showsFlatten(CSVDirection direction) { return direction == CSVDirection::jsonToCSV; }

// Counts totalRows and not the rows kept, so a cut table still reports its full number.
std::optional<QString> rowsAndColumns(const CSVResult& result) {
    if (result.output.empty()) return std::nullopt;
    return CountedText::counted(result.table.totalRows, u"row") + QStringLiteral(" \u00D7 ") +
           CountedText::counted(static_cast<long long>(result.table.columns.size()), u"column");
}

std::optional<QString> delimiterNote(std::optional<char> delimiter) {
    if (!delimiter) return std::nullopt;
    const QString shown = *delimiter == '\t' ? tabSymbol : QString(QLatin1Char(*delimiter));
    return QStringLiteral("delimiter \u201C") + shown + QStringLiteral("\u201D");
}

// The three parts are filled independently, so a result can bring a count, an error and a
// delimiter note at once.
StatusLineValues statusValues(const CSVResult& result) {
    StatusLineValues values;
    values.ok = rowsAndColumns(result);
    values.error = result.error;
    values.trailing = delimiterNote(result.detectedDelimiter);
    return values;
}

QString tableDetail(const DataTable& table) {
    if (table.columns.empty()) return {};
    if (table.isTruncated())
        return QStringLiteral("first ") + QString::number(table.rows.size()) + QStringLiteral(" of ") +
               CountedText::counted(table.totalRows, u"row");
    return CountedText::counted(table.totalRows, u"row");
}

// While a run is under way the output still belongs to earlier inputs, so swapping would convert
// an outdated text.
bool swapEnabled(const CSVResult& result, bool working) { return !result.output.empty() && !working; }

}  // namespace CSVText

}  // namespace tinkerdesk

#include "moc_CSVState.cpp"
