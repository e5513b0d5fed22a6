#include "Tinkerdesk/Diff/DiffState.h"

#include <utility>

#include "Tinkerdesk/LiveCompute/LiveUTF8.h"
#include "TinkerdeskKit/Support/EnumTable.h"
#include "TinkerdeskKit/Text/DiffTool.h"

namespace tinkerdesk {

namespace {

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

DiffState::DiffState(QObject* parent)
    : QObject(parent), leftLabel_(defaultLeftLabel), rightLabel_(defaultRightLabel),
      output_(std::make_shared<const DiffResult>(DiffResult::empty())) {}

void DiffState::setLeft(const QString& text) {
    if (left_ == text) return;
    left_ = text;
    emit changed();
}

void DiffState::setRight(const QString& text) {
    if (right_ == text) return;
    right_ = text;
    emit changed();
}

void DiffState::setIgnoreWhitespace(bool on) {
    if (ignoreWhitespace_ == on) return;
    ignoreWhitespace_ = on;
    emit changed();
}

void DiffState::setIgnoreCase(bool on) {
    if (ignoreCase_ == on) return;
    ignoreCase_ = on;
    emit changed();
}

void DiffState::setIgnoreLineEndings(bool on) {
    if (ignoreLineEndings_ == on) return;
    ignoreLineEndings_ = on;
    emit changed();
}

void DiffState::setGranularity(DiffGranularity granularity) {
    if (granularity_ == granularity) return;
    granularity_ = granularity;
    emit changed();
}

void DiffState::setLayout(DiffLayout layout) {
    if (layout_ == layout) return;
    layout_ = layout;
    emit changed();
}

void DiffState::setLeftLabel(const QString& label) {
    if (leftLabel_ == label) return;
    leftLabel_ = label;
    emit changed();
}

void DiffState::setRightLabel(const QString& label) {
    if (rightLabel_ == label) return;
    rightLabel_ = label;
    emit changed();
}

void DiffState::setOutput(DiffResult output) {
    output_ = std::make_shared<const DiffResult>(std::move(output));
    emit outputChanged();
    emit changed();
}

DiffOptions DiffState::options() const { return {ignoreWhitespace_, ignoreCase_, ignoreLineEndings_, granularity_}; }

DiffState::Inputs DiffState::inputs() const { return {left_, right_, options()}; }

std::size_t DiffState::inputSize() const { return LiveUTF8::sizeMeasure(left_) + LiveUTF8::sizeMeasure(right_); }

DiffResult DiffState::compute(const Inputs& inputs, const CancellationToken& token) {
    return DiffTool::compareTexts(LiveUTF8::utf8(inputs.left), LiveUTF8::utf8(inputs.right), inputs.options,
                                  [&token] { return token.isCancelled(); });
}

void DiffState::swapSides() {
    std::swap(left_, right_);
    std::swap(leftLabel_, rightLabel_);
    emit changed();
}

}  // namespace tinkerdesk
