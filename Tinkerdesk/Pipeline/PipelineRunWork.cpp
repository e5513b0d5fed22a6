#include "Tinkerdesk/Pipeline/PipelineRunWork.h"

#include <utility>

#include "Tinkerdesk/LiveCompute/LiveUTF8.h"
#include "Tinkerdesk/Pipeline/PipelineText.h"
#include "TinkerdeskKit/Scripts/ScriptEngine.h"
#include "TinkerdeskKit/Scripts/ScriptLibrary.h"
#include "TinkerdeskKit/Transforms/PipelineRunner.h"

namespace tinkerdesk::PipelineRunWork {

ScriptStepRunner scriptRunner(std::filesystem::path scriptsFolder, const CancellationToken& token) {
    // A script under way stops, and its helper goes, once the token is
    // cancelled: a superseded run keeps no helper of up to 512 MB alive.
    ScriptStepRunner run = ScriptLibrary::makeUserScriptRunner(std::move(scriptsFolder), token);
    return [run = std::move(run), &token](std::string_view name,
                                          std::string_view input) -> Expected<std::string, std::string> {
        // The result of a superseded run is dropped: its script need not start.
        if (token.isCancelled()) return Unexpected(ScriptEngine::cancelledText);
        return run(name, input);
    };
}

std::shared_ptr<const PipelineDisplay> display(PipelineRun run) {
    auto shown = std::make_shared<PipelineDisplay>();
    if (!run.failedStep && !run.cancelled) {
        const std::string& output = run.output();
        shown->output = LiveUTF8::qt(output);
        shown->outputBytes = output.size();
    }
    shown->previews.reserve(run.steps.size());
    for (const StepOutcome& outcome : run.steps) shown->previews.push_back(PipelineText::preview(outcome));
    shown->run = std::move(run);
    return shown;
}

std::shared_ptr<const PipelineDisplay> run(const PipelineState::Inputs& inputs, const ScriptStepRunner& scripts,
                                           std::chrono::system_clock::time_point now,
                                           const CancellationToken& token) {
    const std::string input = LiveUTF8::utf8(inputs.input);
    PipelineRun result = PipelineRunner::run(inputs.steps, input, now, stepInputLimit, scripts,
                                             [&token] { return token.isCancelled(); });
    // A cancelled run is dropped by the task; converting its texts is wasted.
    if (result.cancelled) {
        auto dropped = std::make_shared<PipelineDisplay>();
        dropped->run = std::move(result);
        return dropped;
    }
    return display(std::move(result));
}

std::shared_ptr<const PipelineDisplay> passThrough(const QString& input) {
    auto shown = std::make_shared<PipelineDisplay>();
    shown->run = PipelineRun({}, LiveUTF8::utf8(input));
    shown->output = input;
    shown->outputBytes = LiveUTF8::utf8Size(input);
    return shown;
}

}  // namespace tinkerdesk::PipelineRunWork
