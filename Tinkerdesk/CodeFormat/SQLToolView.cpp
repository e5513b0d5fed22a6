/*
 * Ties the mode tabs, two pickers and the input pane to one SQLState, which holds the settings,
 * the text and the result. User edits go into the state through its setters. On the way back,
 * outputChanged leads to showOutput and changed leads to refresh, and both copy from the state
 * into the widgets, so a new setting needs a line in refresh as well as a setter call.
 */
#include "Tinkerdesk/CodeFormat/SQLToolView.h"

#include <QComboBox>

#include "Tinkerdesk/Chrome/ModeTabs.h"
#include "Tinkerdesk/Chrome/StatusLine.h"
#include "Tinkerdesk/Panes/ToolPanes.h"
#include "Tinkerdesk/Chrome/ValueViews.h"
#include "Tinkerdesk/LiveCompute/LiveUTF8.h"

namespace tinkerdesk {

namespace Text = CodeFormatText;

SQLToolView::SQLToolView(SQLState& state, QWidget* parent) : CodeFormatView(parent), state_(state) {
    addModeTabs(Text::formatTab, [this] { return state_.minify(); }, [this](bool on) { state_.setMinify(on); });
    keywords_ = addPicker<SQLKeywordCase>(Text::keywordsTitle, Text::keywordChoices,
                                          [this](SQLKeywordCase value) { state_.setKeywordCase(value); });
    indent_ = addPicker<int>(Text::indentTitle, Text::sqlIndentChoices, [this](int value) { state_.setIndent(value); });
    addWorkingLabel();

    InputPane* input = makeInputPane(Text::sqlInputTitle, Text::sqlInputLabel,
                                     TextBinding{[this] { return state_.input(); },
                                                 [this](const QString& text) { state_.setInput(text); }},
                                     SyntaxLanguage::sql, Tool::sql);
    outputPane_ = makeOutputPane(Text::sqlOutputTitle(state_.minify()), Text::sqlOutputLabel(state_.minify()),
                                 SyntaxLanguage::sql, Tool::sql);
    addPanes(input, outputPane_);

    // The panes are made before this and the closing calls come after it: refresh reads
    // compute_->working() and showOutput writes to outputPane_, so both pointers must be set by
    // then.
    compute_ = liveCompute(state_, this);
    connect(compute_, &LiveComputeBase::workingChanged, this, &SQLToolView::refresh);
    connect(&state_, &SQLState::outputChanged, this, &SQLToolView::showOutput);
    connect(&state_, &SQLState::changed, this, &SQLToolView::refresh);
    showOutput();
    refresh();
}

SQLToolView::~SQLToolView() = default;

void SQLToolView::showOutput() {
    const LocatedOutcome& output = state_.output();
    // The size is taken before conversion, since a QString counts UTF-16 units: "é" is two bytes
    // in UTF-8 but one unit there.
    outputPane_->setText(LiveUTF8::qt(output.output), output.output.size());
    inputPane_->setError(output.error);
    statusLine_->setValues(Text::sqlStatus(output));
}

void SQLToolView::refresh() {
    const bool minify = state_.minify();
    modeTabs_->refresh();
    keywords_->setVisible(!minify);
    indent_->setVisible(!minify);
    // Both pickers are set even while hidden, so they already match the state when minify is
    // turned off.
    select(keywords_, Text::choiceIndex(Text::keywordChoices, state_.keywordCase()));
    select(indent_, Text::choiceIndex(Text::sqlIndentChoices, state_.indent()));
    workingLabel_->setVisible(compute_->working());
    inputPane_->refresh();
    outputPane_->setTitle(Text::sqlOutputTitle(minify), Text::sqlOutputLabel(minify));
}

}  // namespace tinkerdesk

#include "moc_SQLToolView.cpp"
