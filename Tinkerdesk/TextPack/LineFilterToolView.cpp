/*
 * Builds the line filter screen, whose controls edit stored settings and hold no state of their
 * own. A control writes its key to the defaults, settings() reads all keys back, and refresh()
 * shows them, so the defaults are the single source for both the controls and the computation. The
 * compute step turns input and settings into result_, which the output pane, the status line and
 * the apply button read. Two modes share the toolbar, and refresh() decides which controls are
 * visible in each.
 */
#include "Tinkerdesk/TextPack/LineFilterToolView.h"

#include <QComboBox>

#include "Tinkerdesk/Chrome/ModeTabs.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/Chrome/StatusLine.h"
#include "Tinkerdesk/Chrome/ToolBarFlowLayout.h"
#include "Tinkerdesk/Panes/ToolPanes.h"
#include "Tinkerdesk/LiveCompute/ReleaseHeld.h"
#include "Tinkerdesk/Chrome/ValueViews.h"
#include "Tinkerdesk/Chrome/TextPackControls.h"

namespace tinkerdesk {

namespace Text = LineFilterScreenText;
using TextPackOptions::write;

LineFilterToolView::LineFilterToolView(PackToolState& io, QWidget* parent)
    : LineFilterToolView(io, vantrell::VantrellDefaults::standard(), parent) {}

LineFilterToolView::LineFilterToolView(PackToolState& io, vantrell::VantrellDefaults& defaults, QWidget* parent)
    : TextPackScreen(Tool::lineFilter, io, defaults, parent) {
    std::vector<std::pair<LineFilterToolMode, QString>> modes;
    for (const auto& row : lineFilterToolModeTable) modes.emplace_back(row.value, textPackQt(row.rawValue));
    // The tabs get a reader and a writer in place of a value: the reader goes back to the stored
    // settings, and the writer stores the mode's raw value. this->defaults() is spelled out in
    // these lambdas because the constructor's parameter defaults hides the method.
    modeTabs_ = new ModeTabs(std::move(modes), ModeBinding<LineFilterToolMode>{
                                                   [this] { return settings().mode; },
                                                   [this](const LineFilterToolMode& mode) {
                                                       write(this->defaults(), TextPackKeys::lineFilterMode, rawValue(mode));
                                                   }});
    modeTabs_->setAccessibleName(Text::modeLabel);
    toolbar()->addLeading(modeTabs_);

    scope_ = makePicker(Text::scopeTitle, Text::scopeTitle);
    // Items are added in table order, so a combo index is also a row index in the table. refresh()
    // selects by the enum's numeric value, so the table must list the values in enum order
    // starting at 0; the match picker below depends on the same rule.
    for (const auto& row : duplicateWordScopeTable) scope_->addItem(textPackQt(row.rawValue));
    // activated fires for a user's choice and not when the index is set in code, so select() in
    // refresh() writes nothing back. The range check comes before the cast to an unsigned index,
    // where -1 would become a huge number.
    connect(scope_, &QComboBox::activated, this, [this](int index) {
        if (index >= 0 && index < static_cast<int>(duplicateWordScopeTable.size()))
            write(this->defaults(), TextPackKeys::lineFilterDuplicateScope,
                  duplicateWordScopeTable[static_cast<std::size_t>(index)].rawValue);
    });
    toolbar()->addLeading(scope_);

    // The two tabs stand for one bool: true keeps the matching lines, false removes them.
    keepTabs_ = new ModeTabs(std::vector<std::pair<bool, QString>>{{true, Text::keepTitle}, {false, Text::removeTitle}},
                             ModeBinding<bool>{[this] { return settings().options.keep; },
                                               [this](const bool& keep) {
                                                   write(this->defaults(), TextPackKeys::lineFilterKeep, keep);
                                               }});
    keepTabs_->setAccessibleName(Text::keepLabel);
    toolbar()->addLeading(keepTabs_);
    match_ = makePicker(Text::matchLabel, Text::matchLabel);
    for (const auto& row : lineFilterMatchTable) match_->addItem(textPackQt(row.rawValue));
    connect(match_, &QComboBox::activated, this, [this](int index) {
        if (index >= 0 && index < static_cast<int>(lineFilterMatchTable.size()))
            write(this->defaults(), TextPackKeys::lineFilterMatch,
                  lineFilterMatchTable[static_cast<std::size_t>(index)].rawValue);
    });
    toolbar()->addLeading(match_);
    query_ = new TextPackField(Text::queryPlaceholder(settings()), 160, Text::queryHelp);
    // Escape clears the field through a programmatic change, which textEdited
    // does not report.
    connect(query_, &QLineEdit::textChanged, this, [this](const QString& text) {
        // Writing only when the text differs from the stored query stops a change that merely
        // mirrors the setting from being stored again.
        if (text != QString::fromStdString(settings().options.query))
            write(this->defaults(), TextPackKeys::lineFilterQuery, text);
    });
    toolbar()->addLeading(query_);

    case_ = new TextPackFlagToggle(Text::caseGlyph, Text::caseHelp);
    connect(case_, &QAbstractButton::clicked, this,
            [this](bool on) { write(this->defaults(), TextPackKeys::lineFilterCaseSensitive, on); });
    toolbar()->addTrailing(case_);
    anyOf_ = new TextPackFlagToggle(Text::anyOfGlyph, Text::anyOfHelp);
    connect(anyOf_, &QAbstractButton::clicked, this,
            [this](bool on) { write(this->defaults(), TextPackKeys::lineFilterAnyOf, on); });
    toolbar()->addTrailing(anyOf_);
    // Reads result_ at click time, so the input is replaced by the latest stored output.
    apply_ = makeTextPackApplyButton([this] { replaceInput(result_.outcome.output); });
    toolbar()->addTrailing(apply_);

    // The panes and the status line have to exist before the refresh() at the end, which fills
    // them.
    addPanes(Text::inputTitle, Text::inputLabel, Text::outputTitle(settings()), Text::outputLabel);
    addStatusLine();
    makeCompute<LineFilterKeyOptions, LineFilterOutcome>(
        [this] { return Text::keyOptions(settings()); },
        [](const TextPackKey<LineFilterKeyOptions>& key, const CancellationToken& token) {
            LineFilterOutcome outcome = Text::compute(key, token);
            // The comparison with the input is made here, from the same key the output came from,
            // and travels with the outcome. refresh() then reads the stored answer and does not
            // compare whole texts each time.
            outcome.compared = compareWithInput(outcome.outcome.output, key);
            return outcome;
        },
        [this](LineFilterOutcome outcome) { replaceHeld(result_, std::move(outcome)); });
    refresh();
}

void LineFilterToolView::refresh() {
    // One copy of the settings serves the whole method, so all controls show the same state.
    const LineFilterSettings s = settings();
    const bool inputEmpty = io().input().isEmpty();
    const bool filtering = s.mode == LineFilterToolMode::filter;
    modeTabs_->refresh();
    keepTabs_->refresh();
    scope_->setVisible(!filtering);
    // Pickers are set even while hidden, so they already show the stored choice when the mode
    // switches. The scope belongs to the repeated-word mode; the keep tabs and the match picker
    // belong to filtering.
    select(scope_, static_cast<int>(s.duplicateScope));
    keepTabs_->setVisible(filtering);
    match_->setVisible(filtering);
    select(match_, static_cast<int>(s.options.match));
    query_->setVisible(Text::showsQuery(s));
    const QString query = QString::fromStdString(s.options.query);
    // While the user types, the stored query comes back equal to the field's text; skipping
    // setText() then leaves the caret where it is. When the text does differ, the blocker keeps
    // textChanged from running the write handler above.
    if (query_->text() != query) {
        const QSignalBlocker blocker(query_);
        query_->setText(query);
    }
    query_->setPlaceholderText(Text::queryPlaceholder(s));
    workingLabel()->setVisible(working());
    case_->setChecked(s.options.caseSensitive);
    anyOf_->setVisible(Text::showsAnyOf(s));
    anyOf_->setChecked(s.options.anyOf);
    // Uses the comparison stored with the outcome, so output and answer belong to the same
    // computation.
    apply_->setEnabled(!applyDisabled(result_.outcome.output, result_.compared));
    outputPane()->setTitle(Text::outputTitle(s), Text::outputLabel);
    outputPane()->setText(result_.outcome.output);
    statusLine()->setValues(Text::statusValues(inputEmpty, s, result_, locale()));
}

}  // namespace tinkerdesk

#include "moc_LineFilterToolView.cpp"
