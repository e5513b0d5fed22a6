#pragma once
// What the Pipelines tool works on: the text that goes in, the steps that
// transform it, the saved recipe those steps came from, and the last
// finished run. One lives in each AppModel; the screen runs the steps off
// the GUI thread and writes the run back here. The recipes themselves live
// on the shared model only.

#include <QObject>
#include <QString>

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

#include "TinkerdeskKit/Support/UUID.h"
#include "TinkerdeskKit/Transforms/PipelineRunner.h"
#include "TinkerdeskKit/Transforms/PipelineStep.h"

namespace tinkerdesk {

// A finished run as the screen shows it: the run itself, and what the panes
// and cards take from it, made on the pool so that a large output is never
// converted or measured on the GUI thread.
struct PipelineDisplay {
    PipelineRun run;
    // The output pane's text: the run's output, empty when a step failed.
    QString output;
    std::size_t outputBytes = 0;
    // One card preview per outcome, in step order (PipelineText::preview).
    std::vector<QString> previews;

    // No outcomes, no output.
    static const PipelineDisplay& empty();
};

class PipelineState final : public QObject {
    Q_OBJECT

public:
    // What keys a run. Equal when both texts are equal and the steps are
    // equal one by one (ids included); the texts are compared first.
    struct Inputs {
        QString input;
        std::vector<PipelineStep> steps;
        friend bool operator==(const Inputs& a, const Inputs& b) { return a.input == b.input && a.steps == b.steps; }
    };

    // The sample input, and the steps and id of the first example recipe.
    explicit PipelineState(QObject* parent = nullptr);

    // The Base64 of the one-line JSON document the first example recipe
    // takes apart (its ids are 7 and 9).
    static QString sampleInput();

    // --- Published properties. A setter given the value held announces nothing.
    const QString& input() const { return input_; }
    void setInput(const QString& input);
    const std::vector<PipelineStep>& steps() const { return steps_; }
    void setSteps(std::vector<PipelineStep> steps);
    const std::optional<UUID>& recipeID() const { return recipeID_; }
    void setRecipeID(std::optional<UUID> id);
    // The last finished run and what the screen shows of it.
    const PipelineRun& run() const { return display_->run; }
    const PipelineDisplay& display() const { return *display_; }
    std::shared_ptr<const PipelineDisplay> sharedDisplay() const { return display_; }
    void setDisplay(std::shared_ptr<const PipelineDisplay> display);
    bool isRunning() const { return isRunning_; }
    void setRunning(bool running);

    Inputs inputs() const { return {input_, steps_}; }

    // Steps and id of the first example recipe; the input stays.
    void loadFirstExample();

signals:
    void changed();
    // Only the run and its display changed (the cards and panes refresh,
    // nothing reruns).
    void displayChanged();
    // Only isRunning changed (the working label and the arrows follow it).
    void runningChanged();

private:
    QString input_;
    std::vector<PipelineStep> steps_;
    std::optional<UUID> recipeID_;
    std::shared_ptr<const PipelineDisplay> display_;
    bool isRunning_ = false;
};

}  // namespace tinkerdesk
