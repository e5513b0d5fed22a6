#include "TinkerdeskKit/Transforms/PipelineRunner.h"

#include <chrono>
#include <utility>

#include "TinkerdeskKit/JSON/ToolLimits.h"

namespace tinkerdesk {

const PipelineRun& PipelineRun::empty() {
    static const PipelineRun value{};
    return value;
}

namespace PipelineRunner {

PipelineRun run(std::span<const PipelineStep> steps, std::string_view input,
                std::chrono::system_clock::time_point now, std::int64_t limit, const ScriptStepRunner& script,
                const std::function<bool()>& isCancelled) {
    PipelineRun result;
    result.steps.reserve(steps.size());
    // The current text lives in the last successful outcome, which never
    // moves: the outcomes are reserved up front, one per step at most.
    std::string_view current = input;
    const auto finish = [&](std::string_view text) {
        result.output = std::string(text);
        return std::move(result);
    };

    for (std::size_t i = 0; i < steps.size(); ++i) {
        if (isCancelled && isCancelled()) {
            result.cancelled = true;
            return finish(current);
        }
        if (std::optional<std::string> message = ToolLimits::tooLargeMessage(current, limit)) {
            result.steps.push_back(StepOutcome{"", std::move(*message), 0});
            result.failedStep = static_cast<std::int64_t>(i);
            return finish(current);
        }
        const auto start = std::chrono::steady_clock::now();
        Expected<std::string, TransformError> output = TransformRunner::apply(steps[i], current, now, script);
        const double milliseconds =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        if (!output) {
            result.steps.push_back(StepOutcome{"", std::move(output).error().message, milliseconds});
            result.failedStep = static_cast<std::int64_t>(i);
            return finish(current);
        }
        result.steps.push_back(StepOutcome{std::move(output).value(), std::nullopt, milliseconds});
        current = result.steps.back().output;
    }
    return finish(current);
}

}  // namespace PipelineRunner

}  // namespace tinkerdesk
