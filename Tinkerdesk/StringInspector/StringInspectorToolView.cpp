/*
 * Builds the screen as a column of toolbar, input, count tiles and character table, and keeps them
 * in step with a StringInspectorState held by reference, which must outlive the screen. Edits go
 * to the state through the input pane's two functions. Results come back by two routes:
 * outputChanged runs showOutput, which refills the tiles and the table, while changed and
 * workingChanged run refresh, which touches only the working label, the Remove button and the
 * input pane.
 */
#include "Tinkerdesk/StringInspector/StringInspectorToolView.h"

#include <QVBoxLayout>

#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/Chrome/ToolBarFlowLayout.h"
#include "Tinkerdesk/Panes/ToolPanes.h"
#include "Tinkerdesk/Chrome/ToolScreen.h"
#include "Tinkerdesk/Chrome/ValueViews.h"
#include "Tinkerdesk/Foundation/Pasteboard.h"
#include "Tinkerdesk/StringInspector/StringInspectorText.h"
#include "Tinkerdesk/StringInspector/StringInspectorViews.h"

namespace tinkerdesk {

namespace Text = StringInspectorText;

StringInspectorToolView::StringInspectorToolView(StringInspectorState& state, QWidget* parent)
    : QWidget(parent), state_(state) {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* screen = new ToolScreen(this);
    outer->addWidget(screen);

    screen->addContent(buildToolbar());
    screen->addContent(buildInput());
    screen->addContent(buildCounts());
    screen->addContent(buildCharacters(), 1);

    // refresh reads compute_ as well as the widgets built above, so this stays after the build
    // calls and before the connections and the first refresh.
    compute_ = liveCompute(state_, this);
    connect(compute_, &LiveComputeBase::workingChanged, this, &StringInspectorToolView::refresh);
    connect(&state_, &StringInspectorState::outputChanged, this, &StringInspectorToolView::showOutput);
    connect(&state_, &StringInspectorState::changed, this, &StringInspectorToolView::refresh);
    // The signals tell only of later changes, so what the state already holds is shown once by
    // hand.
    showOutput();
    refresh();
}

ToolBarRow* StringInspectorToolView::buildToolbar() {
    auto* toolbar = new ToolBarRow;
    workingLabel_ = new WorkingLabel;
    toolbar->addTrailing(workingLabel_);
    copyRevealed_ = new ChromeButton(QStringLiteral("eye"));
    copyRevealed_->setTitle(Text::copyRevealedTitle);
    copyRevealed_->setShowsTitle(true);
    copyRevealed_->setToolTip(Text::copyRevealedHelp);
    copyRevealed_->setAccessibleName(Text::copyRevealedTitle);
    connect(copyRevealed_, &QAbstractButton::clicked, this, &StringInspectorToolView::copyRevealed);
    toolbar->addTrailing(copyRevealed_);
    remove_ = new ChromeButton(QStringLiteral("eraser"));
    remove_->setTitle(Text::removeInvisiblesTitle);
    remove_->setShowsTitle(true);
    remove_->setAccessibleName(Text::removeInvisiblesTitle);
    connect(remove_, &QAbstractButton::clicked, this, &StringInspectorToolView::removeInvisibles);
    toolbar->addTrailing(remove_);
    return toolbar;
}

InputPane* StringInspectorToolView::buildInput() {
    InputPaneOptions inputOptions;
    inputOptions.axLabel = Text::inputAccessibleLabel;
    inputOptions.tool = Tool::stringInspector;
    // The pane reaches the text only through these two functions. They capture this, so they must
    // not be called once the screen is gone.
    input_ = new InputPane(Text::inputTitle,
                           TextBinding{[this] { return state_.input(); },
                                       [this](const QString& text) { state_.setInput(text); }},
                           std::move(inputOptions));
    // The input stays between 90 and 150 high, so extra height in a tall window is left for the
    // parts below it.
    input_->setMinimumHeight(inputMinimumHeight);
    input_->setMaximumHeight(inputMaximumHeight);
    return input_;
}

StatsGrid* StringInspectorToolView::buildCounts() {
    grid_ = new StatsGrid;
    return grid_;
}

// The title row scrolls with the characters.
QWidget* StringInspectorToolView::buildCharacters() {
    auto* section = new QWidget;
    auto* sectionLayout = new QVBoxLayout(section);
    sectionLayout->setContentsMargins(0, 0, 0, 0);
    sectionLayout->setSpacing(4);
    header_ = new PaneHeader(Text::graphemesTitle);
    sectionLayout->addWidget(header_);
    table_ = new GraphemeTableView;
    // The table scrolls, so in a short window it gives up its height before
    // the counts above it are cut, down to its title row.
    table_->setMinimumHeight(GraphemeRowDelegate::rowHeight());
    sectionLayout->addWidget(new EditorBox(table_), 1);
    return section;
}

void StringInspectorToolView::copyRevealed() {
    // Taken once, so that the text judged for sensitivity is exactly the text copied.
    const QString text = state_.revealed();
    Pasteboard::copy(text, Pasteboard::isSensitive(text));
}

void StringInspectorToolView::removeInvisibles() {
    // The button is disabled in the same case, but this method is public and can be called without
    // a click.
    if (!Text::removeEnabled(state_.output())) return;
    state_.removeInvisibles();
}

void StringInspectorToolView::showOutput() {
    const InspectorOutput& output = state_.output();
    // Without stats the tiles keep their last values, unseen, because the whole grid is hidden
    // next.
    if (output.stats) grid_->setStats(*output.stats);
    grid_->setVisible(output.stats.has_value());
    // output is const, so the model gets its own copy of the rows and the state keeps its own.
    table_->tableModel()->setGraphemes(output.graphemes);
    header_->setDetail(Text::graphemesDetail(output.graphemes.size()));
}

void StringInspectorToolView::refresh() {
    workingLabel_->setVisible(compute_->working());
    remove_->setEnabled(Text::removeEnabled(state_.output()));
    input_->refresh();
}

}  // namespace tinkerdesk

#include "moc_StringInspectorToolView.cpp"
