/*
 * Holds the working pipeline's input, steps, recipe id, last display and running flag, and signals
 * when they change. Input, steps and recipe id share changed(), while the display and the flag
 * have signals of their own, so a finished run is not taken for an edit. Nothing runs here: a
 * listener to changed() does the work and hands the result back through setDisplay.
 */
#include "Tinkerdesk/Pipeline/PipelineState.h"

#include <utility>

#include "TinkerdeskKit/Catalog/Tool.h"
#include "TinkerdeskKit/Transforms/Recipe.h"
#include "Tinkerdesk/Foundation/StateFields.h"

namespace tinkerdesk {

const PipelineDisplay& PipelineDisplay::empty() {
    static const PipelineDisplay value{};
    return value;
}

// The display starts as the static empty one, wrapped with a deleter that does nothing because a
// static must not be freed. With setDisplay refusing null, display_ can be dereferenced unchecked.
// front() needs at least one example recipe.
PipelineState::PipelineState(QObject* parent)
    : QObject(parent), input_(sampleInput()),
      display_(std::shared_ptr<const PipelineDisplay>(&PipelineDisplay::empty(), [](const PipelineDisplay*) {})) {
    const Recipe& first = Recipe::examples().front();
    steps_ = first.steps;
    recipeID_ = first.id;
}

QString PipelineState::sampleInput() {
    // The catalogue's sample, so the first launch and Load Sample show one text.
    const std::optional<ToolSample> ready = sample(Tool::pipeline);
    return ready ? QString::fromStdString(ready->input) : QString();
}

void PipelineState::setInput(const QString& input) {
    if (!StateFields::assign(input_, input)) return;
    emit changed();
}

void PipelineState::setSteps(std::vector<PipelineStep> steps) {
    if (!StateFields::assign(steps_, std::move(steps))) return;
    emit changed();
}

void PipelineState::setRecipeID(std::optional<UUID> id) {
    if (!StateFields::assign(recipeID_, id)) return;
    emit changed();
}

void PipelineState::setDisplay(std::shared_ptr<const PipelineDisplay> display) {
    if (!display) return;
    display_ = std::move(display);
    emit displayChanged();
}

void PipelineState::setRunning(bool running) {
    if (!StateFields::assign(isRunning_, running)) return;
    emit runningChanged();
}

// Both fields are stored before the one signal, so a listener sees the new steps together with
// their id.
void PipelineState::loadFirstExample() {
    const Recipe& first = Recipe::examples().front();
    const bool same = steps_ == first.steps && recipeID_ == first.id;
    steps_ = first.steps;
    recipeID_ = first.id;
    if (!same) emit changed();
}

}  // namespace tinkerdesk

#include "moc_PipelineState.cpp"
