#include "Tinkerdesk/Pipeline/PipelineState.h"
#include "Tinkerdesk/Pipeline/PipelineToolView.h"
#include "Tinkerdesk/Core/ModelStates.h"
#include "Tinkerdesk/Core/ModelServices.h"
#include "Tinkerdesk/Core/ToolRegistration.h"

namespace tinkerdesk {

namespace {
constexpr StateIn<PipelineState> pipelineState{Tool::pipeline};
}  // namespace

void registerPipeline(ToolRegistration& registry) {
    registry.state<PipelineState>(Tool::pipeline);
    // The window's working pipeline over the shared model's recipes.
    registry.screen(Tool::pipeline, [](AppModel& states, const ToolScreenContext&, QWidget* parent) -> QWidget* {
        return new PipelineToolView(pipelineState(states), sharedAppModel(), parent);
    });
    // The steps stay.
    registry.input(Tool::pipeline, stateText(pipelineState, &PipelineState::input, &PipelineState::setInput));
    // The steps the sample is written for, then the sample itself.
    registry.sample(Tool::pipeline, [](AppModel& model, const SampleTexts& sample) {
        pipelineState(model).loadFirstExample();
        pipelineState(model).setInput(sample.input);
    });
}

}  // namespace tinkerdesk
