#pragma once
// The compact overlay's one bench: what to run (a transform or a saved
// recipe), its argument, the input, and the last run's output or error.
// Made once with the overlay's controller and kept for the life of the
// application, so the overlay keeps its work between showings. Also the
// pure pieces of a run: the steps a choice stands for and how a finished
// run lands in the state.

#include <QObject>
#include <QString>

#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "TinkerdeskKit/Support/UUID.h"
#include "TinkerdeskKit/Transforms/PipelineRunner.h"
#include "TinkerdeskKit/Transforms/Recipe.h"
#include "TinkerdeskKit/Transforms/TransformID.h"

namespace tinkerdesk {

struct OverlayChoice {
    enum class Kind { transform, recipe };
    Kind kind = Kind::transform;
    TransformID transform = TransformID::jsonPretty;  // for a transform
    UUID recipe;                                      // for a recipe

    static OverlayChoice ofTransform(TransformID transform) { return {Kind::transform, transform, {}}; }
    static OverlayChoice ofRecipe(UUID id) { return {Kind::recipe, TransformID::jsonPretty, id}; }

    friend bool operator==(const OverlayChoice& a, const OverlayChoice& b) {
        if (a.kind != b.kind) return false;
        return a.kind == Kind::transform ? a.transform == b.transform : a.recipe == b.recipe;
    }
};

class OverlayState final : public QObject {
    Q_OBJECT

public:
    using Choice = OverlayChoice;

    explicit OverlayState(QObject* parent = nullptr);

    const QString& input() const { return input_; }
    const Choice& choice() const { return choice_; }
    const QString& argument() const { return argument_; }
    const QString& output() const { return output_; }
    const std::optional<QString>& error() const { return error_; }

    // Each announces changed() when the value differs.
    void setInput(const QString& input);
    void setChoice(const Choice& choice);
    void setArgument(const QString& argument);
    // A run's result: the error first, then the output, announced once.
    void setResult(const QString& output, std::optional<QString> error);

    // The label of the argument field, when the choice is a transform that
    // takes an argument.
    std::optional<QString> argumentLabel() const;

signals:
    void changed();

private:
    QString input_;
    Choice choice_;
    QString argument_;
    QString output_;
    std::optional<QString> error_;
};

namespace OverlayRun {

// The steps a choice runs: the recipe's (none when it is gone), or the one
// transform with the argument, an empty argument meaning none was given.
std::vector<PipelineStep> steps(const OverlayChoice& choice, const QString& argument, std::span<const Recipe> recipes);

// What a finished run shows: the output when nothing failed, else no output
// and the failed step's message (none when it carries none).
struct Result {
    QString output;
    std::optional<QString> error;
    friend bool operator==(const Result&, const Result&) = default;
};
Result result(const PipelineRun& run);

// The pipeline's input limit.
inline constexpr std::int64_t limit = 2'000'000;

}  // namespace OverlayRun

}  // namespace tinkerdesk
