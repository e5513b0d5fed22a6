/*
 * Holds the JSON texts, mode and output form of one tool, and turns a snapshot of them into an
 * outcome. The text setters share one helper that moves a text, its size measure and its revision
 * together. inputs() takes the snapshot, compute() reads that snapshot alone and no member, and
 * setOutput() stores an outcome and counts it.
 */
#include "Tinkerdesk/JSONPack/JSONPatchState.h"

#include <utility>

#include "Tinkerdesk/Foundation/StateFields.h"
#include "Tinkerdesk/LiveCompute/LiveUTF8.h"
#include "Tinkerdesk/LiveCompute/ReleaseHeld.h"

namespace tinkerdesk {

namespace {

// Returns whether the text changed, so that callers know when to emit. Inputs compares revisions
// and not texts, so a change without the increment would go unseen; going from A to B and back to
// A moves the counter by two and counts as new input.
bool assign(QString& field, const QString& text, std::size_t& bytes, quint64& revision) {
    if (field == text) return false;
    field = text;
    // The live measure: a pasted document is over the threshold by its unit
    // count alone, and counting its UTF-8 bytes walked it on the GUI thread.
    bytes = LiveUTF8::sizeMeasure(text);
    ++revision;
    return true;
}

}  // namespace

JSONPatchState::JSONPatchState(QObject* parent) : QObject(parent) {}

QString JSONPatchState::rawValue(Mode mode) {
    return mode == Mode::apply ? QStringLiteral("Apply Patch") : QStringLiteral("Compare");
}

void JSONPatchState::setLeft(const QString& text) {
    if (assign(left_, text, leftBytes_, leftRevision_)) emit changed();
}

void JSONPatchState::setRight(const QString& text) {
    if (assign(right_, text, rightBytes_, rightRevision_)) emit changed();
}

void JSONPatchState::setPatch(const QString& text) {
    if (assign(patch_, text, patchBytes_, patchRevision_)) emit changed();
}

void JSONPatchState::setMode(Mode mode) {
    if (!StateFields::assign(mode_, mode)) return;
    emit changed();
}

void JSONPatchState::setFormat(JSONPatchOutput format) {
    if (!StateFields::assign(format_, format)) return;
    emit changed();
}

void JSONPatchState::setOutput(JSONPatchToolOutput output) {
    replaceHeld(output_, std::move(output));
    ++outputGeneration_;
    emit changed();
}

JSONPatchState::Inputs JSONPatchState::inputs() const {
    return {left_, right_, patch_, leftRevision_, rightRevision_, patchRevision_, mode_, format_};
}

std::size_t JSONPatchState::inputSize() const {
    // With 10 bytes on the left, 20 on the right and 5 in the patch, this gives 30 in compare mode
    // and 15 in apply mode.
    return leftBytes_ + (mode_ == Mode::apply ? patchBytes_ : rightBytes_);
}

JSONPatchToolOutput JSONPatchState::compute(const Inputs& inputs) {
    JSONPatchToolOutput out;
    // The view borrows these bytes, so the array has to live until the engine call returns.
    const QByteArray left = inputs.left.toUtf8();
    const std::string_view leftView(left.constData(), static_cast<std::size_t>(left.size()));
    if (inputs.mode == Mode::apply) {
        const QByteArray patch = inputs.patch.toUtf8();
        out.apply = JSONPatch::apply(leftView, std::string_view(patch.constData(), static_cast<std::size_t>(patch.size())));
    } else {
        const QByteArray right = inputs.right.toUtf8();
        out.compare = JSONPatch::compare(leftView, std::string_view(right.constData(), static_cast<std::size_t>(right.size())),
                                         inputs.format);
    }
    return out;
}

}  // namespace tinkerdesk

#include "moc_JSONPatchState.cpp"
