/*
 * Turns recipes, steps and run outcomes into the words, button states and changed step lists the
 * Pipelines screen uses. The functions keep no state: step edits take their list by value and
 * return the result for the caller to store. selectedRecipe gives the pointer, null for an unsaved
 * pipeline, on which the recipe bar's titles and button rules depend. Texts from the kit are UTF-8
 * and pass through qt() on their way to the screen.
 */
#include "Tinkerdesk/Pipeline/PipelineText.h"

#include <algorithm>
#include <utility>

#include "TinkerdeskKit/Platform/Numbers.h"
#include "TinkerdeskKit/Platform/Unicode.h"
#include "TinkerdeskKit/Transforms/TransformID.h"
#include "TinkerdeskKit/Transforms/URLCommand.h"

namespace tinkerdesk::PipelineText {

namespace {

QString qt(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

bool isNameSpace(QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); }

// The first characters of a text a card shows, cut after its third line.
QString clipped(std::string_view text) {
    // Limiting the characters first also bounds the loop below, whatever the size of the text.
    std::string_view kept = Unicode::prefixCharacters(text, previewCharacters);
    int breaks = 0;
    for (std::size_t i = 0; i < kept.size(); ++i) {
        if (kept[i] != '\n') continue;
        // The third break ends the third line, so the cut falls there: "a\nb\nc\nd" stops at index
        // 5 and leaves "a\nb\nc".
        if (++breaks == previewLines) {
            std::size_t end = i;
            // A CRLF break would otherwise leave its carriage return at the end of the kept text.
            if (end > 0 && kept[end - 1] == '\r') --end;
            kept = kept.substr(0, end);
            break;
        }
    }
    return qt(kept);
}

}  // namespace

// The pointer goes into the caller's list and holds only until that list is changed or replaced.
const Recipe* selectedRecipe(std::span<const Recipe> recipes, const std::optional<UUID>& recipeID) {
    if (!recipeID) return nullptr;
    const auto found = std::find_if(recipes.begin(), recipes.end(), [&](const Recipe& r) { return r.id == *recipeID; });
    return found == recipes.end() ? nullptr : &*found;
}

bool isEdited(const Recipe* selected, std::span<const PipelineStep> steps) {
    if (!selected) return !steps.empty();
    // With both ends given, lists of different length compare unequal, so a step added at the end
    // or removed from it counts as an edit.
    return !std::equal(selected->steps.begin(), selected->steps.end(), steps.begin(), steps.end());
}

QString recipeMenuTitle(const Recipe* selected) { return selected ? qt(selected->name) : unsavedTitle; }

bool saveEnabled(std::span<const PipelineStep> steps, const Recipe* selected) {
    if (steps.empty()) return false;
    return !selected || isEdited(selected, steps);
}

bool saveAsEnabled(std::span<const PipelineStep> steps) { return !steps.empty(); }

QString saveAsProposal(const Recipe* selected) {
    return selected ? qt(selected->name) + QStringLiteral(" copy") : proposedName;
}

QString trimmedName(const QString& name) {
    qsizetype start = 0;
    qsizetype end = name.size();
    while (start < end && isNameSpace(name[start])) ++start;
    while (end > start && isNameSpace(name[end - 1])) --end;
    return name.mid(start, end - start);
}

// Compares the UTF-8 bytes of whole names. With "Log" and "Log 2" taken, "Log" gives "Log 3"; "Log
// 2" gives "Log 2 2", as a number already in the name is not read.
QString uniqueName(const QString& name, std::span<const Recipe> recipes) {
    const auto taken = [&](const QString& candidate) {
        const std::string bytes = candidate.toStdString();
        return std::any_of(recipes.begin(), recipes.end(), [&](const Recipe& r) { return r.name == bytes; });
    };
    if (!taken(name)) return name;
    for (qint64 n = 2;; ++n) {
        QString candidate = name + QLatin1Char(' ') + QString::number(n);
        if (!taken(candidate)) return candidate;
    }
}

QString deleteHelp(const QString& name) { return QStringLiteral("Delete recipe “") + name + QStringLiteral("”"); }

QString recipeLink(const Recipe& recipe) { return qt(URLCommand::recipeURL(recipe.name)); }

std::optional<QString> outputError(const PipelineRun& run) {
    if (!run.failedStep) return std::nullopt;
    const std::int64_t index = *run.failedStep;
    QString message = QStringLiteral("Step ") + QString::number(index + 1) + QStringLiteral(": ");
    // failedStep counts from 0, so index 1 reads "Step 2: ". An index without an outcome, or an
    // outcome without an error, leaves just that prefix.
    if (index >= 0 && static_cast<std::size_t>(index) < run.steps.size()) {
        const StepOutcome& outcome = run.steps[static_cast<std::size_t>(index)];
        if (outcome.error) message += qt(*outcome.error);
    }
    return message;
}

QString outcomeText(const StepOutcome& outcome) {
    if (outcome.error) return failedText;
    return QStringLiteral("✓ ") + qt(Numbers::fixed(outcome.milliseconds, 1)) + QStringLiteral(" ms");
}

QString preview(const StepOutcome& outcome) {
    // The error is tested first, so a failed step with an empty output shows its error and not
    // "(empty)".
    if (outcome.error) return clipped(*outcome.error);
    if (outcome.output.empty()) return emptyOutputText;
    return clipped(outcome.output);
}

QString removeAccessibleName(std::size_t index) { return QStringLiteral("Remove step ") + QString::number(index + 1); }

QString cardAccessibleName(std::size_t index, const PipelineStep& step) {
    return QStringLiteral("Step ") + QString::number(index + 1) + QStringLiteral(": ") + qt(step.summary());
}

std::optional<QString> argumentPlaceholder(TransformID transform) {
    const std::optional<std::string_view> label = argumentLabel(transform);
    return label ? std::optional<QString>(qt(*label)) : std::nullopt;
}

std::optional<QString> argument2Placeholder(TransformID transform) {
    const std::optional<std::string_view> label = argument2Label(transform);
    return label ? std::optional<QString>(qt(*label)) : std::nullopt;
}

PipelineStep newStep(TransformID transform, UUID id) { return PipelineStep(id, transform); }

PipelineStep replacingTransform(const PipelineStep& step, TransformID transform) {
    return PipelineStep(step.id, transform);
}

std::vector<PipelineStep> moved(std::vector<PipelineStep> steps, std::size_t index, int offset) {
    // Signed arithmetic lets index 0 with offset -1 become -1, which the range check turns away;
    // in size_t it would wrap to a huge value.
    const auto target = static_cast<std::int64_t>(index) + offset;
    if (index >= steps.size() || target < 0 || target >= static_cast<std::int64_t>(steps.size())) return steps;
    std::swap(steps[index], steps[static_cast<std::size_t>(target)]);
    return steps;
}

std::vector<PipelineStep> removed(std::vector<PipelineStep> steps, const UUID& id) {
    std::erase_if(steps, [&](const PipelineStep& step) { return step.id == id; });
    return steps;
}

}  // namespace tinkerdesk::PipelineText
