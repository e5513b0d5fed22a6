/*
 * Keeps the texts, options and labels of a comparison together with its last result, and signals
 * when they change. Most setters go through StateFields::assign and emit only when it reports a
 * change. A comparison runs in three steps: inputs() copies what it needs into a snapshot, the
 * static compute() works from that snapshot alone, and setOutput() installs what came back.
 */
#include "Tinkerdesk/Diff/DiffState.h"

#include <utility>

#include "Tinkerdesk/LiveCompute/LiveUTF8.h"
#include "Tinkerdesk/Foundation/StateFields.h"
#include "TinkerdeskKit/Support/EnumTable.h"
#include "TinkerdeskKit/Text/DiffTool.h"

namespace tinkerdesk {

namespace {

// rawValue() and diffLayout() read this one table in opposite directions, so a layout added here
// gains both. Its title needs a row in the table below too.
constexpr std::array<EnumRow<DiffLayout>, 2> layoutCases = {{
    {DiffLayout::unified, "unified"},
    {DiffLayout::sideBySide, "sideBySide"},
}};

constexpr std::array<EnumRow<DiffLayout>, 2> layoutTitles = {{
    {DiffLayout::unified, "Unified"},
    {DiffLayout::sideBySide, "Side by Side"},
}};

}  // namespace

std::string_view rawValue(DiffLayout layout) noexcept { return enumRawValue(layoutCases, layout); }
std::optional<DiffLayout> diffLayout(std::string_view raw) noexcept { return enumFromRawValue(layoutCases, raw); }
std::string_view title(DiffLayout layout) noexcept { return enumRawValue(layoutTitles, layout); }

const QString DiffState::defaultLeftLabel = QStringLiteral("Original");
const QString DiffState::defaultRightLabel = QStringLiteral("Changed");

// The result starts as an empty one, not null, because output() and shownLines() dereference the
// pointer unchecked.
DiffState::DiffState(QObject* parent)
    : QObject(parent), leftLabel_(defaultLeftLabel), rightLabel_(defaultRightLabel),
      output_(std::make_shared<const DiffOutput>(DiffResult::empty())) {}

void DiffState::setLeft(const QString& text) {
    if (!StateFields::assign(left_, text)) return;
    emit changed();
}

void DiffState::setRight(const QString& text) {
    if (!StateFields::assign(right_, text)) return;
    emit changed();
}

void DiffState::setIgnoreWhitespace(bool on) {
    if (!StateFields::assign(ignoreWhitespace_, on)) return;
    emit changed();
}

void DiffState::setIgnoreCase(bool on) {
    if (!StateFields::assign(ignoreCase_, on)) return;
    emit changed();
}

void DiffState::setIgnoreLineEndings(bool on) {
    if (!StateFields::assign(ignoreLineEndings_, on)) return;
    emit changed();
}

void DiffState::setGranularity(DiffGranularity granularity) {
    if (!StateFields::assign(granularity_, granularity)) return;
    emit changed();
}

void DiffState::setLayout(DiffLayout layout) {
    if (!StateFields::assign(layout_, layout)) return;
    emit changed();
}

void DiffState::setLeftLabel(const QString& label) {
    if (!StateFields::assign(leftLabel_, label)) return;
    emit changed();
}

void DiffState::setRightLabel(const QString& label) {
    if (!StateFields::assign(rightLabel_, label)) return;
    emit changed();
}

// The pointer is replaced and the old result left untouched, so a view still holding
// sharedOutput() keeps a consistent one. Both signals follow the replacement, so their slots
// already read the new result.
void DiffState::setOutput(DiffOutput output) {
    output_ = std::make_shared<const DiffOutput>(std::move(output));
    emit outputChanged();
    emit changed();
}

DiffOptions DiffState::options() const { return {ignoreWhitespace_, ignoreCase_, ignoreLineEndings_, granularity_}; }

DiffState::Inputs DiffState::inputs() const {
    // Calling an empty std::function throws, hence the test. With no callback set the wrapping has
    // no widths and no font, and prepare() then wraps nothing ahead.
    return {left_, right_, options(), wrapWidths_ ? wrapWidths_() : DiffWrapping{}};
}

std::size_t DiffState::inputSize() const { return LiveUTF8::sizeMeasure(left_) + LiveUTF8::sizeMeasure(right_); }

DiffOutput DiffState::compute(const Inputs& inputs, const CancellationToken& token) {
    DiffOutput output = DiffTool::compareTexts(LiveUTF8::utf8(inputs.left), LiveUTF8::utf8(inputs.right),
                                               inputs.options, [&token] { return token.isCancelled(); });
    // Must follow the comparison, since it picks the longest of the lines just produced.
    output.shownLines = DiffShown::prepare(output, inputs.wrapping, token);
    return output;
}

void DiffState::swapSides() {
    // Swapped directly, not through the setters, so listeners hear one change and never see the
    // same text on both sides halfway.
    std::swap(left_, right_);
    std::swap(leftLabel_, rightLabel_);
    emit changed();
}

}  // namespace tinkerdesk

#include "moc_DiffState.cpp"
