#pragma once
// The Pipelines screen's words and the rules behind its recipe bar and step
// cards, as pure functions of the recipes, the working steps and the last
// run: which recipe is selected, whether the steps are edited, the names a
// save proposes and stores, the link a recipe is copied as, and what each
// card and the output pane say.

#include <QString>

#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "TinkerdeskKit/Support/UUID.h"
#include "TinkerdeskKit/Transforms/PipelineRunner.h"
#include "TinkerdeskKit/Transforms/PipelineStep.h"
#include "TinkerdeskKit/Transforms/Recipe.h"

namespace tinkerdesk::PipelineText {

// --- The recipe bar.

inline const QString unsavedTitle = QStringLiteral("Unsaved Pipeline");
inline const QString editedText = QStringLiteral("edited");
inline const QString recipeSymbol = QStringLiteral("point.3.connected.trianglepath.dotted");
inline const QString newEmptyTitle = QStringLiteral("New Empty Pipeline");
inline const QString saveTitle = QStringLiteral("Save");
inline const QString saveAsTitle = QStringLiteral("Save As…");
inline const QString deleteAccessibleName = QStringLiteral("Delete recipe");
inline const QString linkHelp = QStringLiteral("Copy tinkerdesk://recipe link (runs on the clipboard)");
inline const QString linkAccessibleName = QStringLiteral("Copy recipe link");
inline const QString recipeMenuAccessibleName = QStringLiteral("Recipe");

// --- The Save Recipe sheet.

inline const QString sheetTitle = QStringLiteral("Save Recipe");
inline const QString namePlaceholder = QStringLiteral("Name");
inline const QString sheetHint = QStringLiteral("Run it from Ctrl+K, the Quick Panel, the tray menu or the command line.");
inline const QString cancelTitle = QStringLiteral("Cancel");
inline const QString proposedName = QStringLiteral("My Recipe");
inline const QString saveFailedTitle = QStringLiteral("Couldn't save the recipes.");

// --- The panes.

inline const QString inputTitle = QStringLiteral("Input");
inline const QString inputAccessibleName = QStringLiteral("Pipeline input");
inline const QString outputTitle = QStringLiteral("Output");
inline const QString outputAccessibleName = QStringLiteral("Pipeline output");
inline const QString stepsTitle = QStringLiteral("Steps");
inline const QString addStepTitle = QStringLiteral("Add Step");
inline const QString emptyHint = QStringLiteral("Add a step — each step's output feeds the next");

// --- The cards.

inline const QString failedText = QStringLiteral("✗ failed");
inline const QString emptyOutputText = QStringLiteral("(empty)");
inline const QString moveUpAccessibleName = QStringLiteral("Move step up");
inline const QString moveDownAccessibleName = QStringLiteral("Move step down");
inline constexpr std::size_t previewCharacters = 300;
inline constexpr int previewLines = 3;

// The first recipe whose id is the one given; nullptr without an id or when
// no recipe has it (deleted elsewhere).
const Recipe* selectedRecipe(std::span<const Recipe> recipes, const std::optional<UUID>& recipeID);

// Without a selected recipe: whether there are steps; with one: whether its
// steps differ from the working ones (all four fields of every step).
bool isEdited(const Recipe* selected, std::span<const PipelineStep> steps);

// The recipe menu's title: the selected recipe's name, else "Unsaved Pipeline".
QString recipeMenuTitle(const Recipe* selected);

// "Save" is off without steps, and for a selected recipe that is not edited.
bool saveEnabled(std::span<const PipelineStep> steps, const Recipe* selected);
bool saveAsEnabled(std::span<const PipelineStep> steps);

// What "Save As…" proposes: the recipe's name followed by " copy", else "My Recipe".
QString saveAsProposal(const Recipe* selected);

// The name without its leading and trailing spaces and tabs (nothing else
// is trimmed: a line break stays).
QString trimmedName(const QString& name);

// The name when no recipe has exactly it, else the name followed by " 2",
// " 3", … — the first no recipe has. Case counts.
QString uniqueName(const QString& name, std::span<const Recipe> recipes);

// "Delete recipe “<name>”".
QString deleteHelp(const QString& name);

// The tinkerdesk://recipe/<name> link, without an input.
QString recipeLink(const Recipe& recipe);

// The output pane's error: "Step <i + 1>: <error>" for a failed step, none
// otherwise.
std::optional<QString> outputError(const PipelineRun& run);

// --- Cards.

// "✗ failed" for an outcome with an error, else "✓ " and the time with one
// decimal and " ms" ("✓ 0.0 ms").
QString outcomeText(const StepOutcome& outcome);
// The card's preview: the error; else "(empty)" for an empty output; else
// the first 300 characters (grapheme clusters) of the output, and of those
// no more than three lines. Takes only what it keeps, so a huge output is
// never walked whole.
QString preview(const StepOutcome& outcome);
// "Remove step <index + 1>".
QString removeAccessibleName(std::size_t index);
// "Step <index + 1>: <summary>".
QString cardAccessibleName(std::size_t index, const PipelineStep& step);
// The placeholders of the two argument fields; none for a field the
// transform does not take.
std::optional<QString> argumentPlaceholder(TransformID transform);
std::optional<QString> argument2Placeholder(TransformID transform);

// --- Step edits, as the step list makes them.

// A new step of the transform with its default argument and a fresh id.
PipelineStep newStep(TransformID transform, UUID id);
// The step with another transform, its default argument and an empty
// second argument, keeping its id (choosing the same transform resets the
// arguments too).
PipelineStep replacingTransform(const PipelineStep& step, TransformID transform);
// The steps with the step at index swapped with its neighbour offset away;
// unchanged when either lies outside.
std::vector<PipelineStep> moved(std::vector<PipelineStep> steps, std::size_t index, int offset);
// The steps without any step of that id.
std::vector<PipelineStep> removed(std::vector<PipelineStep> steps, const UUID& id);

}  // namespace tinkerdesk::PipelineText
