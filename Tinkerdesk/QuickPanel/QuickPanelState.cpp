/*
 * Keeps the panel's current choice and the outcome on display in step with each other. The picker,
 * the recipe menu and the typed letters all end in setChoice(), which starts a run through
 * runChoice() when the choice really changes. The outcome comes back later through a callback that
 * drops it if the choice has moved on; otherwise it replaces evaluation_, records evaluatedChoice_
 * and emits changed(). While choice_ and evaluatedChoice_ differ, the outcome on display counts as
 * stale. Copying, opening and closing leave through the callbacks in inputs_.
 */
#include "Tinkerdesk/QuickPanel/QuickPanelState.h"

#include <algorithm>
#include <chrono>
#include <utility>

#include "Tinkerdesk/LiveCompute/LiveCompute.h"
#include "Tinkerdesk/QuickPanel/QuickPanelText.h"
#include "TinkerdeskKit/Platform/TimeZone.h"
#include "TinkerdeskKit/Transforms/PipelineRunner.h"

namespace tinkerdesk {

namespace {

// Shared by single actions and recipes, so both refuse a text at the same size. In runRecipe() a
// text of exactly this many bytes still runs.
constexpr std::int64_t evaluationLimit = QuickRunner::liveInputLimit;
// What a recipe's steps may pass each other, as on every live screen.
constexpr std::int64_t pipelineLimit = 2'000'000;
constexpr std::int64_t previewLength = 300;

// The 25 action titles, prepared once for the process.
const std::vector<std::pair<QuickAction, FuzzyMatcher::Prepared>>& actionTitles() {
    // Built on the first call and kept until the process ends, so the returned reference stays
    // valid.
    static const auto titles = [] {
        std::vector<std::pair<QuickAction, FuzzyMatcher::Prepared>> made;
        // Auto-detect is left out, so letters cannot pick it; clearing the query is what leads
        // back to it.
        for (const QuickAction action : allQuickActions())
            if (action != QuickAction::autoDetect) made.emplace_back(action, FuzzyMatcher::Prepared(rawValue(action)));
        return made;
    }();
    return titles;
}

// Tests ASCII whitespace byte by byte, so a UTF-8 no-break space counts as content. An empty text
// is blank, because all_of is true for an empty range.
bool isBlank(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
    });
}

// Type-ahead accepts letters, digits, "-", "_", "→" and the space.
bool acceptsTypeAhead(const QString& text) {
    // Counts code points, so a letter stored as two QChars is still one. Arrow keys bring no text
    // and fail here, while the control characters of Return and Escape fail the letter test below;
    // both kinds are thus left for the view.
    const QList<uint> scalars = text.toUcs4();
    if (scalars.size() != 1) return false;
    const char32_t c = scalars.front();
    if (c == U'-' || c == U'_' || c == U'→' || c == U' ') return true;
    return QChar::isLetterOrNumber(c);
}

}  // namespace

// choice_ and evaluatedChoice_ both start as auto-detect, so the evaluation handed in counts as
// current and no run is needed at the start.
QuickPanelState::QuickPanelState(QuickPanelInputs inputs, QObject* parent)
    : QObject(parent),
      inputs_(std::move(inputs)),
      clipboardUTF8_(std::make_shared<const std::string>(inputs_.clipboard.toStdString())),
      preview_(QString::fromStdString(QuickRunner::preview(*clipboardUTF8_, previewLength))),
      evaluation_(inputs_.evaluation),
      task_(new LiveComputeTask(this)) {
    // Entry i belongs to inputs_.recipes[i]; applyTypeAhead() relies on the two lists keeping the
    // same order and length.
    recipeNames_.reserve(inputs_.recipes.size());
    for (const Recipe& recipe : inputs_.recipes) recipeNames_.emplace_back(recipe.name);
}

QuickPanelState::~QuickPanelState() = default;

QString QuickPanelState::choiceTitle() const {
    if (choice_.kind == Choice::Kind::action) return QuickPanelText::actionTitle(choice_.action);
    const auto found = std::find_if(inputs_.recipes.begin(), inputs_.recipes.end(),
                                    [&](const Recipe& recipe) { return recipe.id == choice_.recipe; });
    if (found == inputs_.recipes.end()) return QuickPanelText::recipeTitle(std::nullopt);
    return QuickPanelText::recipeTitle(QString::fromStdString(found->name));
}

// A recipe has no entry in the picker, so auto-detect stands in for it.
QuickAction QuickPanelState::pickerAction() const {
    return choice_.kind == Choice::Kind::action ? choice_.action : QuickAction::autoDetect;
}

// Signals even when the action is the one already chosen, because the typed letters have gone and
// the view must drop their row.
void QuickPanelState::setPickerAction(QuickAction action) {
    typeAhead_.clear();
    setChoice(Choice::ofAction(action));
    emit changed();
}

void QuickPanelState::chooseRecipe(const UUID& id) {
    typeAhead_.clear();
    setChoice(Choice::ofRecipe(id));
    emit changed();
}

void QuickPanelState::reveal() {
    if (revealed_) return;
    revealed_ = true;
    emit changed();
}

// True means the key was used up, even when the longer query matches nothing. Backspace is tested
// before acceptsTypeAhead(), which would turn its control character away.
bool QuickPanelState::handleKey(int key, Qt::KeyboardModifiers modifiers, const QString& text) {
    // Ctrl (the menu and button shortcuts) and Meta (the Control key) pass on.
    if (modifiers & (Qt::ControlModifier | Qt::MetaModifier)) return false;
    if (key == Qt::Key_Backspace) {
        if (typeAhead_.isEmpty()) return false;
        const qsizetype last = typeAhead_.size() - 1;
        // A letter outside the basic plane takes two QChars. Removing just one would leave half a
        // surrogate pair in the query.
        typeAhead_.chop(typeAhead_.at(last).isLowSurrogate() && last > 0 ? 2 : 1);
        applyTypeAhead();
        emit changed();
        return true;
    }
    if (!acceptsTypeAhead(text)) return false;
    // A space never starts the query.
    if (typeAhead_.isEmpty() && text == QStringLiteral(" ")) return false;
    typeAhead_ += text;
    applyTypeAhead();
    emit changed();
    return true;
}

// Matches on a trimmed copy, so "sha " finds what "sha" finds, while typeAhead_ keeps the space
// for a second word. Deleting the last letter returns the choice to auto-detect.
void QuickPanelState::applyTypeAhead() {
    const QString trimmed = [&] {
        qsizetype begin = 0, end = typeAhead_.size();
        auto blank = [](QChar c) { return c == u' ' || c == u'\t'; };
        while (begin < end && blank(typeAhead_.at(begin))) ++begin;
        while (end > begin && blank(typeAhead_.at(end - 1))) --end;
        return typeAhead_.mid(begin, end - begin);
    }();
    if (trimmed.isEmpty()) {
        setChoice(Choice::ofAction(QuickAction::autoDetect));
        return;
    }
    const FuzzyMatcher::Query query(trimmed.toStdString());
    std::optional<std::int64_t> bestScore;
    std::optional<Choice> best;
    auto consider = [&](const FuzzyMatcher::Prepared& candidate, const Choice& choice) {
        // Candidates that the mask already rules out are dropped before the scoring.
        if (!query.passes(candidate.mask)) return;
        const std::optional<std::int64_t> score = FuzzyMatcher::score(query.scalars, candidate);
        // Strictly higher only: on a tie the earlier candidate stays, so
        // actions win over recipes of the same name.
        if (score && (!bestScore || *score > *bestScore)) {
            bestScore = score;
            best = choice;
        }
    };
    for (const auto& [action, title] : actionTitles()) consider(title, Choice::ofAction(action));
    for (std::size_t i = 0; i < recipeNames_.size(); ++i)
        consider(recipeNames_[i], Choice::ofRecipe(inputs_.recipes[i].id));
    // Without a match the earlier choice stays: if "sha" picked an action and "shaq" fits nothing,
    // that action remains chosen.
    if (best) setChoice(*best);
}

// An equal choice leaves a run under way alone instead of starting it again. No signal is sent
// from here; the callers emit changed() once their other state is set.
void QuickPanelState::setChoice(const Choice& choice) {
    if (choice == choice_) return;
    choice_ = choice;
    runChoice();
}

void QuickPanelState::runChoice() {
    // Whatever ran for the previous choice is of no use any more.
    task_->cancel();
    // Going from A to B and back to A before B has finished lands here: evaluation_ still holds
    // A's outcome, so cancelling B is enough.
    if (choice_ == evaluatedChoice_) return;
    // A copy for the callback to compare with, since choice_ may change before the outcome
    // arrives.
    const Choice c = choice_;
    auto deliver = [this, c](QuickEvaluation outcome) {
        if (!(choice_ == c)) return;
        // The outcome it replaces may be megabytes: freed off the GUI thread.
        releaseOnPool(std::exchange(evaluation_, std::move(outcome)));
        // Set before changed() is emitted, so listeners see an outcome and a choice that belong
        // together. The serial tells the view that the output is new without comparing texts.
        evaluatedChoice_ = c;
        ++evaluationSerial_;
        emit changed();
    };
    // The runs share the clipboard text, which nothing writes again, and
    // take their own copy of the recipe. The time zone is looked up there
    // too: it reads the system's zone files.
    if (c.kind == Choice::Kind::action) {
        // The clock is read here, when the run is requested. A recipe reads it in runRecipe(),
        // when its run begins.
        task_->run(0, [action = c.action, text = clipboardUTF8_, now = std::chrono::system_clock::now()] {
            return QuickRunner::evaluate(action, *text, evaluationLimit, now, TimeZone::current());
        }, std::move(deliver));
        return;
    }
    const auto found = std::find_if(inputs_.recipes.begin(), inputs_.recipes.end(),
                                    [&](const Recipe& recipe) { return recipe.id == c.recipe; });
    // With the recipe gone nothing runs, and the outcome on display stays stale.
    if (found == inputs_.recipes.end()) return;
    task_->run(0, [recipe = *found, text = clipboardUTF8_, scripts = inputs_.scripts] {
        return runRecipe(recipe, *text, scripts);
    }, std::move(deliver));
}

QuickEvaluation QuickPanelState::runRecipe(const Recipe& recipe, std::string_view text,
                                           const ScriptStepRunner& scripts) {
    // The size is checked first, so the blank scan never walks a text over the limit.
    if (static_cast<std::int64_t>(text.size()) > evaluationLimit)
        return QuickEvaluation::tooLarge(static_cast<std::int64_t>(text.size()));
    if (isBlank(text)) return QuickEvaluation::empty();
    const PipelineRun run =
        PipelineRunner::run(recipe.steps, text, std::chrono::system_clock::now(), pipelineLimit, scripts,
                            [] { return false; });
    QuickResult result;
    result.tool = Tool::pipeline;
    // The leading mark is what withoutRecipeMark() looks for later; without it the card would draw
    // no recipe symbol.
    result.title = QuickPanelText::recipeMark.toStdString() + recipe.name;
    result.details.reserve(recipe.steps.size());
    // Goes by the recipe's steps rather than the run's, so steps after a failed one get a row too.
    // Only the failed step is marked.
    for (std::size_t i = 0; i < recipe.steps.size(); ++i)
        result.details.push_back({QuickPanelText::stepLabel(i),
                                  QuickPanelText::stepValue(recipe.steps[i].summary(),
                                                            run.failedStep && *run.failedStep == std::int64_t(i))});
    if (!run.failedStep) {
        result.output = run.output();
        return QuickEvaluation::of(std::move(result));
    }
    const auto failed = static_cast<std::size_t>(*run.failedStep);
    // The failed index may lie beyond the steps recorded in the run; the message is then empty and
    // the error is just "Step 2: " for index 1.
    const std::optional<std::string>& message =
        failed < run.steps.size() ? run.steps[failed].error : std::optional<std::string>{};
    result.error = QuickPanelText::stepError(failed, message.value_or(std::string{}));
    return QuickEvaluation::of(std::move(result));
}

// The tool comes from the first source that has one: the current result, the chosen action's own
// tool, the strongest detection, then JSON. A stale result is passed over, so while a new action
// is still running that action's tool decides.
void QuickPanelState::openInMainWindow() {
    // The callbacks in inputs_ may be unset, and calling an empty std::function throws, so each is
    // tested first.
    if (!inputs_.open) return;
    const QuickAction action = pickerAction();
    Tool tool = Tool::json;
    if (const QuickResult* result = currentResult())
        tool = result->tool;
    else if (const std::optional<Tool> own = tinkerdesk::tool(action))
        tool = *own;
    else if (!inputs_.detections.empty())
        tool = inputs_.detections.front().tool;
    // Encoders open on the text as it is; everything else lets the tool pick
    // up what the text was detected as (a decoding mode, for one).
    const bool detect = action != QuickAction::base64Encode && action != QuickAction::urlEncode &&
                        action != QuickAction::htmlEncode;
    inputs_.open(tool, inputs_.clipboard, detect);
}

// Copies the whole output, not the shortened text in the view. A stale result copies nothing,
// since currentResult() has none to give then.
void QuickPanelState::copyResult() {
    const QuickResult* result = currentResult();
    if (!result || result->output.empty() || !inputs_.copy) return;
    inputs_.copy(QString::fromStdString(result->output));
}

void QuickPanelState::close() {
    if (inputs_.close) inputs_.close();
}

void QuickPanelState::openDetection(std::size_t index) {
    if (index >= inputs_.detections.size() || !inputs_.open) return;
    inputs_.open(inputs_.detections[index].tool, inputs_.clipboard, true);
}

}  // namespace tinkerdesk

#include "moc_QuickPanelState.cpp"
