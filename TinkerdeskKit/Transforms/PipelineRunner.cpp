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
    // The input where the run owns it (runForResult): only a complete run
    // of no steps hands it on.
    std::string* owned = nullptr;
    bool anySucceeded = false;

    PipelineRun finish() {
        if (!anySucceeded && !owned) run.heldOutput_ = std::string(input);
        if (!anySucceeded && owned && run.isComplete()) run.heldOutput_ = std::move(*owned);
        return std::move(run);
    }
};

namespace PipelineRunner {

namespace {

// The one loop of both runs. With owned (the input, which the run may let
// go), each text is freed once the step after it has made its own.
PipelineRun runSteps(std::span<const PipelineStep> steps, std::string_view input, std::string* owned,
                     std::chrono::system_clock::time_point now, std::int64_t limit, const ScriptStepRunner& script,
                     const std::function<bool()>& isCancelled) {
    PipelineRunBuilder builder{PipelineRun(), input, owned};
    PipelineRun& result = builder.run;
    // The current text lives in the last successful outcome, which never
    // moves: the outcomes are reserved up front, one per step at most.
    result.steps.reserve(steps.size());
    std::string_view current = input;
    // What the next step no longer needs once it has succeeded.
    std::string* previous = owned;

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
        TransformRunner::NoticedOutput noticed = TransformRunner::applyNoticing(steps[i], current, now, script);
        Expected<std::string, TransformError>& output = noticed.output;
        const double milliseconds =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        if (!output) {
            result.steps.push_back(StepOutcome{"", std::move(output).error().message, milliseconds});
            result.failedStep = static_cast<std::int64_t>(i);
            return builder.finish();
        }
        result.steps.push_back(
            StepOutcome{std::move(output).value(), std::nullopt, milliseconds, std::move(noticed.notice)});
        current = result.steps.back().output;
        builder.anySucceeded = true;
        if (owned) {
            std::string().swap(*previous);
            previous = &result.steps.back().output;
        }
    }
    return builder.finish();
}

}  // namespace

PipelineRun run(std::span<const PipelineStep> steps, std::string_view input,
                std::chrono::system_clock::time_point now, std::int64_t limit, const ScriptStepRunner& script,
                const std::function<bool()>& isCancelled) {
    return runSteps(steps, input, nullptr, now, limit, script, isCancelled);
}

PipelineRun runForResult(std::span<const PipelineStep> steps, std::string input,
                         std::chrono::system_clock::time_point now, std::int64_t limit,
                         const ScriptStepRunner& script) {
    const std::string_view text = input;
    return runSteps(steps, text, &input, now, limit, script, {});
}

}  // namespace PipelineRunner

}  // namespace tinkerdesk
