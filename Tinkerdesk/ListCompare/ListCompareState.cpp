#include "Tinkerdesk/ListCompare/ListCompareState.h"

#include <utility>

#include "Tinkerdesk/LiveCompute/LiveUTF8.h"

namespace tinkerdesk {

namespace {

QString joined(const std::vector<std::string>& items) {
    std::size_t bytes = items.empty() ? 0 : items.size() - 1;
    for (const std::string& item : items) bytes += item.size();
    std::string text;
    text.reserve(bytes);
    bool first = true;
    for (const std::string& item : items) {
        if (!first) text.push_back('\n');
        first = false;
        text.append(item);
    }
    return LiveUTF8::qt(text);
}

}  // namespace

const ListCompareOutput& ListCompareOutput::empty() {
    static const ListCompareOutput output{ListCompareResult::empty(), {}};
    return output;
}

ListCompareState::ListCompareState(QObject* parent)
    : QObject(parent), output_(std::make_shared<const ListCompareOutput>(ListCompareOutput::empty())) {}

void ListCompareState::setLeft(const QString& text) {
    if (left_ == text) return;
    left_ = text;
    emit changed();
}

void ListCompareState::setRight(const QString& text) {
    if (right_ == text) return;
    right_ = text;
    emit changed();
}

void ListCompareState::setCaseInsensitive(bool on) {
    if (caseInsensitive_ == on) return;
    caseInsensitive_ = on;
    emit changed();
}

void ListCompareState::setTrim(bool on) {
    if (trim_ == on) return;
    trim_ = on;
    emit changed();
}

void ListCompareState::setIgnoreEmpty(bool on) {
    if (ignoreEmpty_ == on) return;
    ignoreEmpty_ = on;
    emit changed();
}

void ListCompareState::setSort(bool on) {
    if (sort_ == on) return;
    sort_ = on;
    emit changed();
}

void ListCompareState::setOperation(ListCompareOperation operation) {
    if (operation_ == operation) return;
    operation_ = operation;
    emit changed();
}

void ListCompareState::setOutput(ListCompareOutput output) {
    output_ = std::make_shared<const ListCompareOutput>(std::move(output));
    emit outputChanged();
    emit changed();
}

QString ListCompareState::shownText() const {
    const auto found = output_->texts.find(operation_);
    return found == output_->texts.end() ? QString() : found->second;
}

std::size_t ListCompareState::inputSize() const {
    return LiveUTF8::sizeMeasure(left_) + LiveUTF8::sizeMeasure(right_);
}

ListCompareOutput ListCompareState::compute(const Inputs& inputs, const CancellationToken& token) {
    ListCompareOutput output;
    {
        const std::string left = LiveUTF8::utf8(inputs.left);
        if (token.isCancelled()) return output;
        const std::string right = LiveUTF8::utf8(inputs.right);
        output.result = ListCompareTool::compare(left, right, inputs.options, token);
    }
    for (const ListCompareOperation operation : allListCompareOperations) {
        if (token.isCancelled()) break;
        output.texts.emplace(operation, joined(output.result.items(operation)));
    }
    return output;
}

void ListCompareState::swapLists() {
    if (left_ == right_) return;
    std::swap(left_, right_);
    emit changed();
}

}  // namespace tinkerdesk
