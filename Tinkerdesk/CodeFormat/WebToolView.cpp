/*
 * Connects the language and indent pickers, the mode tabs and the panes to one WebState. Two
 * languages are in play: the user's choice, which may be empty for automatic, and the one the
 * current output was made with, which drives the titles, the highlighting and the pill. State
 * signals lead to showOutput for the result and refresh for the rest. The output pane is built
 * later than the other widgets, so both methods must work while outputPane_ is still null.
 */
#include "Tinkerdesk/CodeFormat/WebToolView.h"

#include <QComboBox>

#include "Tinkerdesk/Chrome/DetectionStrip.h"
#include "Tinkerdesk/Chrome/ModeTabs.h"
#include "Tinkerdesk/Chrome/StatusLine.h"
#include "Tinkerdesk/Chrome/ToolFirstFrame.h"
#include "Tinkerdesk/Panes/ToolPanes.h"
#include "Tinkerdesk/Chrome/ValueViews.h"
#include "Tinkerdesk/LiveCompute/LiveUTF8.h"

namespace tinkerdesk {

namespace Text = CodeFormatText;

namespace {

// The rows before the first language: "Auto" and the divider.
constexpr int firstLanguageRow = 2;

}  // namespace

// With two rows ahead of the languages, the first entry of languageChoices is row 2 and the second
// row 3. A language missing from the list falls back to row 0, like no choice.
int WebToolView::languageRow(const std::optional<WebLanguage>& language) {
    if (!language) return 0;
    for (std::size_t i = 0; i < Text::languageChoices.size(); ++i)
        if (Text::languageChoices[i] == *language) return firstLanguageRow + static_cast<int>(i);
    return 0;
}

// The two optionals mean different things. Row 0 gives a filled outer value holding an empty inner
// one, "choose automatically"; the divider at row 1 gives index -1 and an empty outer value, as
// does a row past the end, meaning "no choice here".
std::optional<std::optional<WebLanguage>> WebToolView::languageAtRow(int row) {
    if (row == 0) return std::optional<WebLanguage>();
    const int index = row - firstLanguageRow;
    if (index < 0 || index >= static_cast<int>(Text::languageChoices.size())) return std::nullopt;
    return std::optional<WebLanguage>(Text::languageChoices[static_cast<std::size_t>(index)]);
}

WebToolView::WebToolView(WebState& state, QWidget* parent) : CodeFormatView(parent), state_(state) {
    addModeTabs(Text::beautifyTab, [this] { return state_.minify(); }, [this](bool on) { state_.setMinify(on); });
    language_ = addPicker(Text::languageTitle);
    addChoice(language_, Text::autoLanguage);
    // The divider takes up row 1 as an item of its own, which is why firstLanguageRow is 2; adding
    // another row above the languages means changing that constant too.
    language_->insertSeparator(1);
    for (WebLanguage language : Text::languageChoices) addChoice(language_, Text::languageName(language));
    connectPicker(language_, [this](int row) {
        // Tests the outer optional, so Auto still reaches setLanguage, as an empty language.
        if (const auto choice = languageAtRow(row)) state_.setLanguage(*choice);
    });
    indent_ = addPicker<int>(Text::indentTitle, Text::indentChoices, [this](int value) { state_.setIndent(value); });
    addWorkingLabel();
    pill_ = new DetectionPill(Text::languageName(state_.output().language));
    addTrailing(pill_);

    const WebLanguage shown = state_.output().language;
    InputPane* input = makeInputPane(Text::languageName(shown), Text::webInputLabel,
                                     TextBinding{[this] { return state_.input(); },
                                                 [this](const QString& text) { state_.setInput(text); }},
                                     Text::highlight(shown), Tool::web);
    deferred_ = new FirstFrameDeferred(
        [this](QWidget* parent) {
            // Read when the pane is built, not captured earlier, as the language may have changed
            // since the constructor ran.
            const WebLanguage language = state_.output().language;
            outputPane_ = makeOutputPane(Text::webOutputTitle(state_.minify()), Text::webOutputLabel,
                                         Text::highlight(language), Tool::web);
            outputPane_->setParent(parent);
            return outputPane_;
        },
        new DeferredWell(20));
    // Results and settings that arrived before the pane existed skipped it, so both methods run
    // again to fill it.
    connect(deferred_, &FirstFrameDeferred::ready, this, [this] {
        showOutput();
        refresh();
    });
    addPanes(input, deferred_);

    compute_ = liveCompute(state_, this);
    connect(compute_, &LiveComputeBase::workingChanged, this, &WebToolView::refresh);
    connect(&state_, &WebState::outputChanged, this, &WebToolView::showOutput);
    connect(&state_, &WebState::changed, this, &WebToolView::refresh);
    showOutput();
    refresh();
}

WebToolView::~WebToolView() = default;

void WebToolView::showOutput() {
    const WebOutput& output = state_.output();
    if (outputPane_) outputPane_->setText(LiveUTF8::qt(output.outcome.output), output.outcome.output.size());
    inputPane_->setError(output.outcome.error);
    // The input the result was made from, as its run counted it: a newer
    // one is on its way and brings its own comparison, and a pasted
    // document is not walked on the GUI thread to count it.
    const std::size_t inputBytes = state_.input().isEmpty() ? 0 : output.inputBytes;
    statusLine_->setValues(Text::webStatus(output, inputBytes, state_.minify()));
}

void WebToolView::refresh() {
    const bool minify = state_.minify();
    const WebLanguage used = state_.output().language;
    modeTabs_->refresh();
    // The picker shows the choice, not the language in use: on Auto with CSS output it stays at
    // row 0 while the pill and input title say CSS.
    select(language_, languageRow(state_.language()));
    indent_->setVisible(!minify);
    select(indent_, Text::choiceIndex(Text::indentChoices, state_.indent()));
    workingLabel_->setVisible(compute_->working());
    pill_->setLabel(Text::languageName(used));
    pill_->setVisible(Text::showsDetectionPill(state_.language(), state_.input().isEmpty()));

    inputPane_->setTitle(Text::languageName(used), Text::webInputLabel);
    inputPane_->setLanguage(Text::highlight(used));
    inputPane_->refresh();
    if (outputPane_) {
        outputPane_->setTitle(Text::webOutputTitle(minify), Text::webOutputLabel);
        outputPane_->setLanguage(Text::highlight(used));
    }
}

}  // namespace tinkerdesk

#include "moc_WebToolView.cpp"
