#pragma once
// The quick panel tests' fixture: a state made as the controller makes it,
// for a clipboard text, with the callbacks recorded.

#include <memory>
#include <optional>
#include <vector>

#include "../../EventLoopWaits.h"
#include "Tinkerdesk/LiveCompute/LiveCompute.h"
#include "Tinkerdesk/QuickPanel/QuickPanelState.h"
#include "TinkerdeskKit/Detection/ToolDetector.h"
#include "TinkerdeskKit/Platform/TimeZone.h"

namespace tinkerdesk::testing {

// What the controller would hand over for a text, with the callbacks recorded.
struct Panel {
    std::vector<QString> copied;
    struct Opened {
        Tool tool;
        QString input;
        bool detect;
    };
    std::vector<Opened> opened;
    int closed = 0;
    std::unique_ptr<QuickPanelState> state;

    // The show-time evaluation and detections are the engines' unless given.
    explicit Panel(const QString& text, std::vector<Recipe> recipes = {}, bool concealed = false,
                   std::optional<std::vector<Detection>> detections = std::nullopt,
                   std::optional<QuickEvaluation> evaluation = std::nullopt) {
        const std::string utf8 = text.toStdString();
        QuickPanelInputs inputs;
        inputs.clipboard = text;
        inputs.concealed = concealed;
        inputs.evaluation = evaluation ? *evaluation : QuickRunner::evaluate(QuickAction::autoDetect, utf8, QuickRunner::liveInputLimit,
                                                  std::chrono::system_clock::now(), TimeZone::current());
        inputs.detections = detections ? *detections
                            : utf8.size() > 1'000'000
                                ? std::vector<Detection>{}
                                : ToolDetector::rank(utf8, std::chrono::system_clock::now(), 3);
        inputs.recipes = std::move(recipes);
        inputs.copy = [this](const QString& t) { copied.push_back(t); };
        inputs.open = [this](Tool tool, const QString& input, bool detect) { opened.push_back({tool, input, detect}); };
        inputs.close = [this] { ++closed; };
        state = std::make_unique<QuickPanelState>(std::move(inputs));
    }

    // The callbacks hold this panel.
    Panel(const Panel&) = delete;
    Panel& operator=(const Panel&) = delete;

    // Lets the run of the current choice finish and its outcome arrive.
    void settle() const {
        LiveComputePool::shared().waitForDone();
        deliverPostedEvents();
    }

    void type(const QString& keys) const {
        for (const QChar c : keys) state->handleKey(0, Qt::NoModifier, QString(c));
    }
    void backspace(int times) const {
        for (int i = 0; i < times; ++i) state->handleKey(Qt::Key_Backspace, Qt::NoModifier, {});
    }
};

inline Recipe recipe(std::string name, std::vector<TransformID> transforms) {
    std::vector<PipelineStep> steps;
    for (const TransformID t : transforms) steps.emplace_back(UUID::random(), t);
    return Recipe(UUID::random(), std::move(name), std::move(steps), Recipe::Clock::now());
}

}  // namespace tinkerdesk::testing
