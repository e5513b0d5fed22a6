#include "TinkerdeskKit/Transforms/PipelineRunner.h"

#include <chrono>
#include <utility>

#include "TinkerdeskKit/JSON/ToolLimits.h"

namespace tinkerdesk {

PipelineRun::PipelineRun(std::vector<StepOutcome> steps, std::string output, std::optional<std::int64_t> failedStep,
                         bool cancelled)
    : steps(std::move(steps)), failedStep(failedStep), cancelled(cancelled), heldOutput_(std::move(output)) {}

const PipelineRun& PipelineRun::empty() {
    static const PipelineRun value{};
    return value;
}

const std::string& PipelineRun::output() const noexcept {
    if (heldOutput_) return *heldOutput_;
    for (auto outcome = steps.rbegin(); outcome != steps.rend(); ++outcome) {
        if (!outcome->error) return outcome->output;
    }
    static const std::string none;
    return none;
}

// Fills a run as the runner goes: the current text is the last successful
// outcome's output, so only a run in which no step succeeded copies its input.
struct PipelineRunBuilder {
    PipelineRun run;
    std::string_view input;
    bool anySucceeded = false;

    PipelineRun finish() {
        if (!anySucceeded) run.heldOutput_ = std::string(input);
        return std::move(run);
    }
};

namespace PipelineRunner {

PipelineRun run(std::span<const PipelineStep> steps, std::string_view input,
                std::chrono::system_clock::time_point now, std::int64_t limit, const ScriptStepRunner& script,
                const std::function<bool()>& isCancelled) {
    PipelineRunBuilder builder{PipelineRun(), input};
    PipelineRun& result = builder.run;
    // The current text lives in the last successful outcome, which never
    // moves: the outcomes are reserved up front, one per step at most.
    result.steps.reserve(steps.size());
    std::string_view current = input;

    for (std::size_t i = 0; i < steps.size(); ++i) {
        if (isCancelled && isCancelled()) {
            result.cancelled = true;
            return builder.finish();
        }
        if (std::optional<std::string> message = ToolLimits::tooLargeMessage(current, limit)) {
            result.steps.push_back(StepOutcome{"", std::move(*message), 0});
            result.failedStep = static_cast<std::int64_t>(i);
            return builder.finish();
        }
        const auto start = std::chrono::steady_clock::now();
        Expected<std::string, TransformError> output = TransformRunner::apply(steps[i], current, now, script);
        const double milliseconds =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        if (!output) {
            result.steps.push_back(StepOutcome{"", std::move(output).error().message, milliseconds});
            result.failedStep = static_cast<std::int64_t>(i);
            return builder.finish();
        }
        result.steps.push_back(StepOutcome{std::move(output).value(), std::nullopt, milliseconds});
        current = result.steps.back().output;
        builder.anySucceeded = true;
    }
    return builder.finish();
}

}  // namespace PipelineRunner

}  // namespace tinkerdesk
