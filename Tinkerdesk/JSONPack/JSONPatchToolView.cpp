/*
 * Lays out a toolbar, two JSON input panes over an output pane, and a status line, and keeps them
 * in step with a shared state object. Edits go from the widgets through bindings into the state,
 * whose changed() signal leads back to refresh(); the live computation's workingChanged signal
 * leads there too. refresh() rereads the state and pushes titles, errors, text and status into the
 * widgets. The free functions that choose those words read only the state they are given, so they
 * work without a widget.
 */
#include "Tinkerdesk/JSONPack/JSONPatchToolView.h"

#include <QComboBox>
#include <QVBoxLayout>

#include "Tinkerdesk/Chrome/AdaptiveSplit.h"
#include "Tinkerdesk/Chrome/ErrorPlace.h"
#include "Tinkerdesk/Chrome/ModeTabs.h"
#include "Tinkerdesk/Chrome/PackChromeText.h"
#include "Tinkerdesk/Chrome/ToolBarFlowLayout.h"
#include "Tinkerdesk/Chrome/ToolFirstFrame.h"
#include "Tinkerdesk/Panes/ToolPanes.h"
#include "Tinkerdesk/Chrome/ToolScreen.h"
#include "Tinkerdesk/Chrome/ValueViews.h"
#include "Tinkerdesk/JSONPack/JSONPackLive.h"
#include "Tinkerdesk/LiveCompute/LiveCompute.h"
#include "VantrellUI/VantrellTypography.h"

namespace tinkerdesk {

namespace {

namespace Type = vantrell::VantrellType;
using Mode = JSONPatchState::Mode;

// Passes the length along, because a string_view need not end in a null byte.
QString qt(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// "<label> — Ln 2, Col 5: message", or "<label> — message" for an error
// without a place.
QString locatedText(const QString& label, const SourceError& error) {
    // An error without a place must not show its line and column, which would point the reader at
    // a spot that means nothing.
    if (!pointsAtPlace(error)) return label + QStringLiteral(" \u2014 ") + qt(error.message);
    return label + QStringLiteral(" \u2014 Ln ") + QString::number(error.line) + QStringLiteral(", Col ") +
           QString::number(error.column) + QStringLiteral(": ") + qt(error.message);
}

}  // namespace

// ---------------------------------------------------------------------------
// Words

namespace JSONPatchText {

QString firstTitle(Mode mode) { return mode == Mode::apply ? QStringLiteral("Document") : QStringLiteral("Original"); }

QString secondTitle(Mode mode) { return mode == Mode::apply ? QStringLiteral("Patch") : QStringLiteral("Changed"); }

QString firstAccessibleLabel(Mode mode) { return firstTitle(mode) + QStringLiteral(" JSON"); }

QString secondAccessibleLabel(Mode mode) {
    return mode == Mode::apply ? QStringLiteral("JSON Patch or Merge Patch") : QStringLiteral("Changed JSON");
}

QString outputTitle(Mode mode, JSONPatchOutput format) {
    // The form counts only in a comparison; in apply mode the title stays the same whatever form
    // is still selected in the state.
    if (mode == Mode::apply) return QStringLiteral("Result");
    return qt(rawValue(format));
}

SyntaxLanguage outputLanguage(Mode mode, JSONPatchOutput format) {
    // Only the change list is plain text. A comparison shown as a patch is JSON, and so is the
    // result of apply mode, even while the stored form is still the change list.
    return mode == Mode::compare && format == JSONPatchOutput::changes ? SyntaxLanguage::plain : SyntaxLanguage::json;
}

QString outputText(const JSONPatchState& state) {
    const JSONPatchToolOutput& output = state.output();
    if (state.mode() == Mode::apply) return qt(output.apply.output);
    // Only the change list is blanked for equal documents. The two patch forms still show what the
    // engine wrote, since a patch that changes nothing is itself a document.
    if (state.format() == JSONPatchOutput::changes && output.compare.same) return {};
    return qt(output.compare.output);
}

std::optional<SourceError> firstError(const JSONPatchState& state) {
    // Each mode has its own pair of error fields: the first pane takes documentError or leftError,
    // and secondError() picks patchError or rightError. Reading the other mode's outcome would
    // give its defaults, and the error would be lost.
    return state.mode() == Mode::apply ? state.output().apply.documentError : state.output().compare.leftError;
}

std::optional<SourceError> secondError(const JSONPatchState& state) {
    return state.mode() == Mode::apply ? state.output().apply.patchError : state.output().compare.rightError;
}

bool isGiven(const QString& text) { return !JSONPackLive::isBlank(text); }

// Words a success, or returns nothing when there is none to report. The checks run from what rules
// a success out down to the wording, so a count is reached only after errors and blank sides have
// been excluded.
std::optional<QString> okText(const JSONPatchState& state, const QLocale& locale) {
    const JSONPatchToolOutput& output = state.output();
    if (state.mode() == Mode::apply) {
        const JSONApplyOutcome& apply = output.apply;
        // Without a kind there is no way to tell which wording applies, and the dereference below
        // relies on this check.
        if (apply.applyError || apply.output.empty() || !apply.kind) return std::nullopt;
        // A merge patch is reported without a number; only a JSON Patch has its operations
        // counted, as in "Applied 1 operation (JSON Patch)" or "Applied 3 operations (JSON
        // Patch)".
        if (*apply.kind == JSONApplyOutcome::PatchKind::mergePatch) return QStringLiteral("Applied Merge Patch");
        return QStringLiteral("Applied ") + PackChromeText::count(apply.operationCount, locale) +
               (apply.operationCount == 1 ? QStringLiteral(" operation") : QStringLiteral(" operations")) +
               QStringLiteral(" (JSON Patch)");
    }
    const JSONCompareOutcome& compare = output.compare;
    if (compare.leftError || compare.rightError) return std::nullopt;
    // A side of only blanks is skipped by the engine without an error: then
    // nothing was compared, and no count may claim otherwise.
    if (!isGiven(state.left()) || !isGiven(state.right())) return std::nullopt;
    // Has to come before the counts, or equal documents would be reported by their number of
    // changes instead of as the same.
    if (compare.same) return sameText;
    if (compare.changeCount == 1) return QStringLiteral("1 change");
    return PackChromeText::count(compare.changeCount, locale) + QStringLiteral(" changes");
}

// Gives one message at most, the first that is set. Both panes can carry their own error at once
// through firstError() and secondError(), while the status line names the first side before the
// second.
std::optional<QString> errorText(const JSONPatchState& state) {
    const JSONPatchToolOutput& output = state.output();
    if (state.mode() == Mode::apply) {
        if (output.apply.documentError) return locatedText(QStringLiteral("Document"), *output.apply.documentError);
        if (output.apply.patchError) return locatedText(QStringLiteral("Patch"), *output.apply.patchError);
        // A failed application has no position in either text, so its message stands without a
        // label or a line and column.
        if (output.apply.applyError) return qt(*output.apply.applyError);
        return std::nullopt;
    }
    if (output.compare.leftError) return locatedText(QStringLiteral("Original"), *output.compare.leftError);
    if (output.compare.rightError) return locatedText(QStringLiteral("Changed"), *output.compare.rightError);
    return std::nullopt;
}

std::optional<QString> trailingText(const JSONPatchState& state) {
    if (state.mode() == Mode::apply) return std::nullopt;
    const JSONCompareOutcome& compare = state.output().compare;
    // The engine's note takes the single trailing slot, so the remark on positional indices
    // appears only when there is no note. That remark is also left out for a merge patch.
    if (compare.note) return qt(*compare.note);
    if (compare.positional && state.format() != JSONPatchOutput::mergePatch) return positionalText;
    return std::nullopt;
}

StatusLineValues statusValues(const JSONPatchState& state, const QLocale& locale) {
    StatusLineValues values;
    values.ok = okText(state, locale);
    values.errorText = errorText(state);
    values.trailing = trailingText(state);
    return values;
}

}  // namespace JSONPatchText

// ---------------------------------------------------------------------------
// The screen

JSONPatchToolView::JSONPatchToolView(JSONPatchState& state, QWidget* parent) : QWidget(parent), state_(state) {
    // The order matters: refresh() uses the toolbar, panes, status line and compute_ without null
    // checks. All the parts are therefore built first, then the live computation is created, and
    // only then are the signals connected and the first refresh made.
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* screen = new ToolScreen(this);
    outer->addWidget(screen);

    screen->addContent(buildToolbar());
    screen->addContent(buildInputsOverOutput(), 1);
    screen->addContent(buildStatusLine());

    compute_ = tinkerdesk::liveCompute(state_, this);
    connect(compute_, &LiveComputeBase::workingChanged, this, &JSONPatchToolView::refresh);
    connect(&state_, &JSONPatchState::changed, this, &JSONPatchToolView::refresh);
    refresh();
}

JSONPatchToolView::~JSONPatchToolView() = default;

ToolBarRow* JSONPatchToolView::buildToolbar() {
    toolbar_ = new ToolBarRow;
    std::vector<std::pair<Mode, QString>> modes;
    for (Mode mode : JSONPatchState::allModes) modes.emplace_back(mode, JSONPatchState::rawValue(mode));
    // The tabs hold no mode of their own here: they read it from the state and write it back
    // through setMode(), whose changed() brings the rest of the screen along.
    modeTabs_ = new ModeTabs(std::move(modes), ModeBinding<Mode>{[this] { return state_.mode(); },
                                                                 [this](const Mode& mode) { state_.setMode(mode); }});
    modeTabs_->setAccessibleName(JSONPatchText::modeAccessibleLabel);
    modeTabs_->setToolTip(QStringLiteral("Compare two documents, or apply a patch to one"));
    toolbar_->addLeading(modeTabs_);

    format_ = new QComboBox;
    // The items follow the order of allJSONPatchOutputs, and the handler below maps an index back
    // through that array. refresh() instead selects an item by the enumerator's numeric value, so
    // the array must list the enumerators in the order of their values, counted from 0.
    for (JSONPatchOutput format : allJSONPatchOutputs) format_->addItem(qt(rawValue(format)));
    format_->setAccessibleName(JSONPatchText::formatTitle);
    format_->setToolTip(JSONPatchText::formatTitle);
    format_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    format_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    format_->setFont(Type::font(Type::Style::subheadline));
    // activated fires for a choice by the user and not for setCurrentIndex(), so the selection
    // made in refresh() does not come back as an edit. The range check keeps an index of -1 away
    // from the array.
    connect(format_, &QComboBox::activated, this, [this](int index) {
        if (index >= 0 && index < static_cast<int>(allJSONPatchOutputs.size()))
            state_.setFormat(allJSONPatchOutputs[static_cast<std::size_t>(index)]);
    });
    toolbar_->addLeading(format_);

    workingLabel_ = new WorkingLabel;
    toolbar_->addTrailing(workingLabel_);
    return toolbar_;
}

AdaptiveSplit* JSONPatchToolView::buildInputsOverOutput() {
    vertical_ = makeStackedPaneSplit();
    buildInputs();
    buildOutput();
    // Each region's minimum includes the spacing: 144 + 4 = 148 for the inputs and 124 + 4 = 128
    // for the output.
    vertical_->addPane(inputs_, AdaptivePanePosition::first, 0, inputsMinimumHeight + regionSpacing);
    vertical_->addPane(output_, AdaptivePanePosition::last, 0, outputMinimumHeight + regionSpacing);
    return vertical_;
}

void JSONPatchToolView::buildInputs() {
    inputs_ = new AdaptiveSplit(sideBySideWidth);
    InputPaneOptions firstOptions;
    // The labels and titles given at construction fit the mode of that moment; refresh() replaces
    // them when the mode changes, so the panes are never rebuilt.
    firstOptions.axLabel = JSONPatchText::firstAccessibleLabel(state_.mode());
    firstOptions.language = SyntaxLanguage::json;
    firstOptions.tool = Tool::jsonPatch;
    first_ = new InputPane(JSONPatchText::firstTitle(state_.mode()),
                           TextBinding{[this] { return state_.left(); },
                                       [this](const QString& text) { state_.setLeft(text); }},
                           std::move(firstOptions));
    InputPaneOptions secondOptions;
    secondOptions.axLabel = JSONPatchText::secondAccessibleLabel(state_.mode());
    secondOptions.language = SyntaxLanguage::json;
    secondOptions.tool = Tool::jsonPatch;
    // The second pane edits the changed document or the patch, by mode; each
    // keeps its own text.
    second_ = new InputPane(JSONPatchText::secondTitle(state_.mode()),
                            TextBinding{[this] { return state_.mode() == Mode::apply ? state_.patch() : state_.right(); },
                                        [this](const QString& text) {
                                            // The mode is read at each edit and not captured when
                                            // the pane is built. Reader and writer must choose by
                                            // the same test, or text shown from the patch would be
                                            // written into the changed document.
                                            if (state_.mode() == Mode::apply) state_.setPatch(text);
                                            else state_.setRight(text);
                                        }},
                            std::move(secondOptions));
    inputs_->addPane(first_, AdaptivePanePosition::first, paneMinimumWidth, paneMinimumHeight);
    inputs_->addPane(second_, AdaptivePanePosition::last, paneMinimumWidth, paneMinimumHeight);
    inputs_->setMinimumHeight(inputsMinimumHeight);
}

void JSONPatchToolView::buildOutput() {
    OutputPaneOptions outputOptions;
    outputOptions.axLabel = JSONPatchText::outputTitle(state_.mode(), state_.format());
    outputOptions.language = JSONPatchText::outputLanguage(state_.mode(), state_.format());
    outputOptions.primary = true;
    outputOptions.tool = Tool::jsonPatch;
    output_ = new OutputPane(JSONPatchText::outputTitle(state_.mode(), state_.format()), std::move(outputOptions));
    output_->setMinimumHeight(outputMinimumHeight);
}

StatusLine* JSONPatchToolView::buildStatusLine() {
    status_ = new StatusLine;
    return status_;
}

bool JSONPatchToolView::working() const { return compute_->working(); }

// Brings every widget in line with the state and can be run any number of times. It runs for each
// changed() and each workingChanged, so a single edit may pass through here several times, and the
// costly text conversion is guarded for that reason.
void JSONPatchToolView::refresh() {
    const Mode mode = state_.mode();
    const JSONPatchOutput format = state_.format();
    modeTabs_->refresh();
    format_->setVisible(mode == Mode::compare);
    const auto formatIndex = static_cast<int>(format);
    if (format_->currentIndex() != formatIndex) format_->setCurrentIndex(formatIndex);
    workingLabel_->setVisible(compute_->working());

    first_->setTitle(JSONPatchText::firstTitle(mode), JSONPatchText::firstAccessibleLabel(mode));
    second_->setTitle(JSONPatchText::secondTitle(mode), JSONPatchText::secondAccessibleLabel(mode));
    // Both panes are refreshed on each pass, because a mode switch alone changes which text the
    // second pane's binding returns.
    first_->refresh();
    second_->refresh();
    first_->setError(JSONPatchText::firstError(state_));
    second_->setError(JSONPatchText::secondError(state_));

    // The shown text changes only with the outcome or the form it is shown in.
    const auto shownFor = std::make_tuple(state_.outputGeneration(), mode, format);
    // shownFor_ starts out empty and so differs from any key, which makes the first refresh
    // convert. Moving from (3, compare, changes) to (3, apply, changes) converts again although no
    // new outcome has come, because the text is then taken from the other half of the output.
    if (shownFor_ != shownFor) {
        shown_ = JSONPatchText::outputText(state_);
        shownFor_ = shownFor;
    }
    const QString title = JSONPatchText::outputTitle(mode, format);
    output_->setTitle(title, title);
    output_->setLanguage(JSONPatchText::outputLanguage(mode, format));
    output_->setText(shown_);

    // Worded anew on each pass, as okText() also looks at whether the input texts are blank, and
    // those can change before a new outcome arrives.
    status_->setValues(JSONPatchText::statusValues(state_, locale()));
}

}  // namespace tinkerdesk

#include "moc_JSONPatchToolView.cpp"
