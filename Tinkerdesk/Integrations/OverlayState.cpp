/*
 * Holds the bench's values behind one change signal, and the two pure conversions on either side
 * of a run. A setter given the value already held stays silent, so a listener may write a value
 * back without setting off another round. steps() turns the choice and argument into a pipeline,
 * and result() turns the finished run into the pair that setResult() takes.
 */
#include "Tinkerdesk/Integrations/OverlayState.h"

#include <algorithm>
#include "Tinkerdesk/Foundation/StateFields.h"

namespace tinkerdesk {

OverlayState::OverlayState(QObject* parent) : QObject(parent) {}

void OverlayState::setInput(const QString& input) {
    if (!StateFields::assign(input_, input)) return;
    emit changed();
}

void OverlayState::setChoice(const Choice& choice) {
    if (!StateFields::assign(choice_, choice)) return;
    emit changed();
}

void OverlayState::setArgument(const QString& argument) {
    if (!StateFields::assign(argument_, argument)) return;
    emit changed();
}

void OverlayState::setResult(const QString& output, std::optional<QString> error) {
    if (output_ == output && error_ == error) return;
    // Both fields are written before the signal, so a listener never sees the new error beside the
    // old output.
    error_ = std::move(error);
    output_ = output;
    emit changed();
}

std::optional<QString> OverlayState::argumentLabel() const {
    if (choice_.kind != Choice::Kind::transform) return std::nullopt;
    // The qualified name reaches the free function, which this member hides. Its label is a view
    // with no promised terminator, so it is converted by length.
    const std::optional<std::string_view> label = tinkerdesk::argumentLabel(choice_.transform);
    if (!label) return std::nullopt;
    return QString::fromUtf8(label->data(), qsizetype(label->size()));
}

namespace OverlayRun {

std::vector<PipelineStep> steps(const OverlayChoice& choice, const QString& argument, std::span<const Recipe> recipes) {
    if (choice.kind == OverlayChoice::Kind::recipe) {
        const auto found =
            std::find_if(recipes.begin(), recipes.end(), [&](const Recipe& recipe) { return recipe.id == choice.recipe; });
        return found == recipes.end() ? std::vector<PipelineStep>{} : found->steps;
    }
    // An empty field is an argument not given: the step takes the
    // transform's default.
    std::optional<std::string> given;
    if (!argument.isEmpty()) given = argument.toStdString();
    return {PipelineStep(UUID::random(), choice.transform, std::move(given), std::string())};
}

Result result(const PipelineRun& run) {
    if (!run.failedStep) return {QString::fromStdString(run.output()), std::nullopt};
    const auto index = std::size_t(*run.failedStep);
    std::optional<QString> error;
    // A failed step that is out of range or carries no message still counts as a failure: the
    // output is empty and so is the error.
    if (index < run.steps.size() && run.steps[index].error) error = QString::fromStdString(*run.steps[index].error);
    return {QString(), std::move(error)};
}

}  // namespace OverlayRun

}  // namespace tinkerdesk

#include "moc_OverlayState.cpp"
