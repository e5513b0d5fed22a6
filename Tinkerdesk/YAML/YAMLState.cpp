/*
 * Holds the converter's text and options, announces changes to them and turns a snapshot of them
 * into a result. The setters store a value and emit changed(); the screen then runs compute() on a
 * copy of the inputs and hands the result to setOutcome(), which announces it in turn. swap()
 * closes the circle by feeding the output back in as input. The YAMLText functions keep no state
 * and derive titles, line counts and status values from what they are given.
 */
#include "Tinkerdesk/YAML/YAMLState.h"

#include <cstring>
#include <string>
#include <utility>

#include "Tinkerdesk/Chrome/ShownCompute.h"
#include "Tinkerdesk/LiveCompute/LiveUTF8.h"
#include "Tinkerdesk/Foundation/StateFields.h"
#include "TinkerdeskKit/JSON/ToolLimits.h"

namespace tinkerdesk {

namespace {

void retire(TextOutcome&& outcome) {
    // Measured before the move, because the size of a moved-from string cannot be relied on.
    const std::size_t bytes = outcome.output.size();
    releaseResult(std::move(outcome), bytes);
}

using StateFields::assign;

}  // namespace

YAMLState::YAMLState(QObject* parent) : QObject(parent), outcome_(TextOutcome::empty()) {}

void YAMLState::setInput(const QString& input) {
    if (assign(input_, input)) emit changed();
}
void YAMLState::setDirection(YAMLDirection direction) {
    if (assign(direction_, direction)) emit changed();
}
void YAMLState::setJSONIndent(JSONIndent indent) {
    if (assign(jsonIndent_, indent)) emit changed();
}
void YAMLState::setYAMLIndent(int indent) {
    if (assign(yamlIndent_, indent)) emit changed();
}

void YAMLState::setOutcome(TextOutcome outcome) {
    if (outcome_ == outcome) {
        // The same result again (the screen was shown again): nothing to show.
        retire(std::move(outcome));
        return;
    }
    // The new result is in place before either signal goes out, so a listener that reads outcome()
    // sees it, while the old one goes to retire().
    retire(std::exchange(outcome_, std::move(outcome)));
    // Sent before changed(), so the screen has the new text on show by the time it refreshes its
    // controls.
    emit outcomeChanged();
    emit changed();
}

std::size_t YAMLState::inputSize() const { return LiveUTF8::sizeMeasure(input_); }

// Reads the snapshot and no member, so an edit made during a conversion cannot reach it.
TextOutcome YAMLState::compute(const Inputs& inputs) {
    const std::string text = LiveUTF8::utf8(inputs.input);
    return YAMLTool::run(text, inputs.direction, inputs.jsonIndent, inputs.yamlIndent, ToolLimits::liveInputBytes);
}

void YAMLState::swap() {
    // Without an output (blank input, an error) there is nothing to convert
    // back, and taking the empty output would wipe the user's text.
    if (outcome_.output.empty()) return;
    // Copied before the setters run, since their signals may lead a listener to replace outcome_.
    const QString converted = LiveUTF8::qt(outcome_.output);
    // The setters announce separately: listeners of the first changed() see the new direction with
    // the old text.
    setDirection(direction_ == YAMLDirection::yamlToJSON ? YAMLDirection::jsonToYAML : YAMLDirection::yamlToJSON);
    setInput(converted);
}

namespace YAMLText {

QString directionTitle(YAMLDirection direction) { return LiveUTF8::qt(rawValue(direction)); }

QString inputTitle(YAMLDirection direction) {
    return direction == YAMLDirection::yamlToJSON ? QStringLiteral("YAML") : QStringLiteral("JSON");
}
QString inputAccessibleLabel(YAMLDirection direction) { return inputTitle(direction) + QStringLiteral(" input"); }
SyntaxLanguage inputLanguage(YAMLDirection direction) {
    return direction == YAMLDirection::yamlToJSON ? SyntaxLanguage::yaml : SyntaxLanguage::json;
}
QString outputTitle(YAMLDirection direction) {
    return direction == YAMLDirection::yamlToJSON ? QStringLiteral("JSON") : QStringLiteral("YAML");
}
QString outputAccessibleLabel(YAMLDirection direction) { return outputTitle(direction) + QStringLiteral(" output"); }
SyntaxLanguage outputLanguage(YAMLDirection direction) {
    return direction == YAMLDirection::yamlToJSON ? SyntaxLanguage::json : SyntaxLanguage::yaml;
}
bool picksJSONIndent(YAMLDirection direction) { return direction == YAMLDirection::yamlToJSON; }

// For "a\n\nb\r\nc\n" the result is 2: "a" is one piece, the empty line adds none, and "b\r\nc" is
// the second.
int lineCount(std::string_view output) {
    // A piece starts at every byte that is not a separating line feed and
    // follows one (or the start). A line feed right after a carriage return
    // is the second half of one character, not a separator.
    int count = 0;
    bool inPiece = false;
    const char* const begin = output.data();
    const char* const end = begin + output.size();
    const char* at = begin;
    while (at < end) {
        if (!inPiece) {
            if (*at == '\n' && !(at > begin && at[-1] == '\r')) {
                ++at;
                continue;
            }
            // Counted where a piece starts, so a last line without a line feed counts too.
            ++count;
            inPiece = true;
        }
        // Inside a piece: on to the next line feed.
        const void* found = std::memchr(at, '\n', static_cast<std::size_t>(end - at));
        if (!found) break;
        at = static_cast<const char*>(found);
        // After CR LF the scan goes on with inPiece still set, so the text behind the pair adds
        // nothing to the count.
        if (at > begin && at[-1] == '\r') {
            ++at;
            continue;
        }
        inPiece = false;
        ++at;
    }
    return count;
}

QString lineCountText(int lines) { return QString::number(lines) + QStringLiteral(" lines"); }
QString lineCountText(std::string_view output) { return lineCountText(lineCount(output)); }

StatusLineValues statusValues(const TextOutcome& outcome) { return statusValues(outcome, lineCount(outcome.output)); }

StatusLineValues statusValues(const TextOutcome& outcome, int lines) {
    StatusLineValues values;
    // An empty output leaves ok unset, but one made of line feeds alone is not empty and reads "0
    // lines".
    if (!outcome.output.empty()) values.ok = lineCountText(lines);
    if (outcome.error) values.errorText = LiveUTF8::qt(*outcome.error);
    values.trailing = trailingHint;
    return values;
}

// Without an output swap() would do nothing, and during a run the output may still belong to
// earlier text.
bool swapEnabled(const TextOutcome& outcome, bool working) { return !outcome.output.empty() && !working; }

// The stored value is a number of spaces, not an index: 4 gives 1, and 3 gives -1.
int yamlIndentIndex(int indent) {
    for (std::size_t i = 0; i < yamlIndentChoices.size(); ++i)
        if (yamlIndentChoices[i].second == indent) return static_cast<int>(i);
    return -1;
}

int jsonIndentIndex(JSONIndent indent) {
    for (std::size_t i = 0; i < allJSONIndents.size(); ++i)
        if (allJSONIndents[i] == indent) return static_cast<int>(i);
    return -1;
}

}  // namespace YAMLText

}  // namespace tinkerdesk

#include "moc_YAMLState.cpp"
