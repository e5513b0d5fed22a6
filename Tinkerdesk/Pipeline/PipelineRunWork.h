#pragma once
// One run of the working pipeline as it happens on the computation pool:
// the input converted to UTF-8 there, the steps run with the runner asking
// the run's token before each step, and what the screen shows made from the
// result (the output pane's text, the cards' previews), so the GUI thread
// only takes the finished display.

#include <chrono>
#include <filesystem>
#include <memory>

#include "Tinkerdesk/Pipeline/PipelineState.h"
#include "TinkerdeskKit/Support/CancellationToken.h"
#include "TinkerdeskKit/Transforms/ScriptStepRunner.h"

namespace tinkerdesk::PipelineRunWork {

// Every step's input is refused above this many UTF-8 bytes.
inline constexpr std::int64_t stepInputLimit = 2'000'000;

// The script steps' runner over the scripts folder, resolved on the GUI
// thread beforehand (no pool thread reads the settings store). A run whose
// token is cancelled starts no further script.
ScriptStepRunner scriptRunner(std::filesystem::path scriptsFolder, const CancellationToken& token);

// Runs the steps over the input. A run cancelled before its end gives a
// display of the cancelled run, which the live task drops.
std::shared_ptr<const PipelineDisplay> run(const PipelineState::Inputs& inputs, const ScriptStepRunner& scripts,
                                           std::chrono::system_clock::time_point now,
                                           const CancellationToken& token);

// What the screen shows for a run: the output pane's text (empty when a step
// failed) with its UTF-8 size, and each outcome's card preview.
std::shared_ptr<const PipelineDisplay> display(PipelineRun run);

// The display of a pipeline without steps: the input, unchanged, as output.
std::shared_ptr<const PipelineDisplay> passThrough(const QString& input);

}  // namespace tinkerdesk::PipelineRunWork
