#include "Tinkerdesk/ListCompare/ListCompareState.h"

#include <algorithm>
#include <utility>

#include "Tinkerdesk/LiveCompute/BackgroundRelease.h"
#include "Tinkerdesk/LiveCompute/LiveUTF8.h"
#include "Tinkerdesk/Foundation/StateFields.h"

namespace tinkerdesk {

namespace {

// Joined straight into UTF-16: ASCII items (the usual ones) widen without
// a UTF-8 copy of the whole list in between. A union of a million items
// takes tens of milliseconds, so a cancelled run stops inside it too (what
// it returns then is never shown).
QString joined(const std::vector<std::string>& items, const CancellationToken& token) {
    std::size_t units = items.empty() ? 0 : items.size() - 1;
    for (const std::string& item : items) units += item.size();
    QString text;
    text.reserve(static_cast<qsizetype>(units));
    bool first = true;
    std::size_t k = 0;
    for (const std::string& item : items) {
        if (++k % 4096 == 0 && token.isCancelled()) break;
        if (!first) text.append(QLatin1Char('\n'));
        first = false;
        const auto size = static_cast<qsizetype>(item.size());
        if (std::all_of(item.begin(), item.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
            text.append(QLatin1StringView(item.data(), size));
        else
            text.append(QString::fromUtf8(item.data(), size));
    }
    return text;
}

}  // namespace

const ListCompareOutput& ListCompareOutput::empty() {
    static const ListCompareOutput output{ListCompareResult::empty(), {}};
    return output;
}

ListCompareState::ListCompareState(QObject* parent)
    : QObject(parent), output_(std::make_shared<const ListCompareOutput>(ListCompareOutput::empty())) {}

void ListCompareState::setLeft(const QString& text) {
    if (!StateFields::assign(left_, text)) return;
    emit changed();
}

void ListCompareState::setRight(const QString& text) {
    if (!StateFields::assign(right_, text)) return;
    emit changed();
}

void ListCompareState::setCaseInsensitive(bool on) {
    if (!StateFields::assign(caseInsensitive_, on)) return;
    emit changed();
}

void ListCompareState::setTrim(bool on) {
    if (!StateFields::assign(trim_, on)) return;
    emit changed();
}

void ListCompareState::setIgnoreEmpty(bool on) {
    if (!StateFields::assign(ignoreEmpty_, on)) return;
    emit changed();
}

void ListCompareState::setSort(bool on) {
    if (!StateFields::assign(sort_, on)) return;
    emit changed();
}

void ListCompareState::setOperation(ListCompareOperation operation) {
    if (!StateFields::assign(operation_, operation)) return;
    emit changed();
}

void ListCompareState::setOutput(ListCompareOutput output) {
    // The output replaced holds every item of both lists and the four texts
    // joined from them (a pasted list's are hundreds of megabytes in all):
    // whoever lets go of it last, it is not the GUI thread.
    releaseOnPool(std::exchange(output_, std::make_shared<const ListCompareOutput>(std::move(output))));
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
        output.texts.emplace(operation, joined(output.result.items(operation), token));
    }
    return output;
}

void ListCompareState::swapLists() {
    if (left_ == right_) return;
    std::swap(left_, right_);
    emit changed();
}

}  // namespace tinkerdesk

#include "moc_ListCompareState.cpp"
