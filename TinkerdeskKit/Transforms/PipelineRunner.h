#pragma once
// Runs a pipeline: each step gets the previous step's output, every step is
// timed and its outcome kept, and the run ends at the first step that fails.
// The pipeline screen, the quick panel, shortcuts, links and the command line
// all run pipelines and recipes through this one operation.

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "TinkerdeskKit/Transforms/PipelineStep.h"
#include "TinkerdeskKit/Transforms/ScriptStepRunner.h"
#include "TinkerdeskKit/Transforms/TransformRunner.h"

namespace tinkerdesk {

struct StepOutcome {
    std::string output;                          // empty when the step failed
    std::optional<std::string> error = std::nullopt;  // the failure message
    double milliseconds = 0;  // wall time of the step; 0 when it was refused before it ran
    // What a kept output leaves unsaid (TransformRunner::applyNoticing).
    std::optional<std::string> notice = std::nullopt;

    friend bool operator==(const StepOutcome&, const StepOutcome&) = default;
};

class PipelineRun {
public:
    std::vector<StepOutcome> steps;  // one per attempted step, in step order
    std::optional<std::int64_t> failedStep = std::nullopt;  // 0-based
    // The run stopped because the caller asked it to, before all steps ran.
    bool cancelled = false;

    // No outcomes, empty output, nothing failed.
    PipelineRun() = default;
    PipelineRun(std::vector<StepOutcome> steps, std::string output, std::optional<std::int64_t> failedStep = std::nullopt,
                bool cancelled = false);

    // What screens show before the first run.
    static const PipelineRun& empty();

    // The last text a step produced (the input when none did). For a
    // cancelled run this is where it stopped, not a result: callers never
    // show, copy or return it as a finished output. The runner leaves this
    // text in the last successful outcome instead of copying it, so a long
    // text is held once.
    const std::string& output() const noexcept;

    // Every step ran and none failed.
    bool isComplete() const noexcept { return !cancelled && !failedStep; }

    friend bool operator==(const PipelineRun& a, const PipelineRun& b) {
        return a.steps == b.steps && a.output() == b.output() && a.failedStep == b.failedStep &&
               a.cancelled == b.cancelled;
    }

private:
    friend struct PipelineRunBuilder;
    // The output when no outcome holds it: the input of a run in which no
    // step succeeded, or the text a run was built from.
    std::optional<std::string> heldOutput_;
};

namespace PipelineRunner {

// Runs the steps over the input. Before each step isCancelled (when given) is
// asked whether to stop, and the text the step would receive is measured: over
// `limit` UTF-8 bytes the step is refused with the size message. `now` and
// `script` go unchanged to every step. Never fails and never throws; a step in
// progress is not interrupted.
PipelineRun run(std::span<const PipelineStep> steps, std::string_view input,
                std::chrono::system_clock::time_point now, std::int64_t limit, const ScriptStepRunner& script = {},
                const std::function<bool()>& isCancelled = {});

// The same run for a caller that wants only its result (the command line):
// the run owns the input, and each text is let go as soon as the step after
// it has made its own, so a recipe of a thousand steps holds two texts at a
// time, not one a step. The outcomes before the last successful one keep
// their times and an empty output, and a run that failed or stopped holds
// no copy of the input (its output() is empty then).
PipelineRun runForResult(std::span<const PipelineStep> steps, std::string input,
                         std::chrono::system_clock::time_point now, std::int64_t limit,
                         const ScriptStepRunner& script = {});

}  // namespace PipelineRunner

}  // namespace tinkerdesk
