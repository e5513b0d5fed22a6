/*
 * Lays out a toolbar, an input and output pair above a list of invalid lines, and a status line,
 * and keeps them in step with the state. Edits, menu choices and row clicks call setters on
 * state_; the live helper runs the conversion and hands the outcome to applyOutput. refresh() then
 * redraws from the state alone, doing the costly parts when the output's revision has moved and
 * the cheap parts on each call.
 */
#include "Tinkerdesk/JSONPack/JSONPackLinesView.h"

#include <QKeyEvent>
#include <QLineEdit>

#include "Tinkerdesk/Chrome/AdaptiveSplit.h"
#include "Tinkerdesk/Chrome/IOSplit.h"
#include "Tinkerdesk/Chrome/ModeTabs.h"
#include "Tinkerdesk/Chrome/PackIssueList.h"
#include "Tinkerdesk/Chrome/PackOptionsMenu.h"
#include "Tinkerdesk/Panes/PackScreenParts.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/Chrome/StatusLine.h"
#include "Tinkerdesk/Chrome/ToolBarFlowLayout.h"
#include "Tinkerdesk/Chrome/ToolFirstFrame.h"
#include "Tinkerdesk/Panes/ToolPanes.h"
#include "Tinkerdesk/Chrome/ToolScreen.h"
#include "Tinkerdesk/Chrome/ValueViews.h"
#include "Tinkerdesk/JSONPack/JSONPackLive.h"
#include "Tinkerdesk/Core/PackStates.h"
#include "VantrellUI/VantrellTypography.h"

namespace tinkerdesk {

namespace Text = JSONPackLinesText;
using Mode = JSONPackLinesState::Mode;
using JSONPackScreenSupport::qt;

JSONPackLinesView::JSONPackLinesView(PackToolState& io, JSONPackLinesState& state, QWidget* parent)
    : QWidget(parent), io_(io), state_(state) {
    auto* screen = PackScreenParts::makeScreen(this);

    screen->addContent(buildToolbar());
    screen->addContent(buildSplit(), 1);
    screen->addContent(buildStatusLine());

    // Created after the widgets and before the first refresh(), which both fills those widgets and
    // calls live_->working().
    live_ = JSONPackLive::makeTextLive(this, io_, state_, &JSONPackLinesState::compute,
                                       &JSONPackLinesState::applyOutput);
    // The input pane follows the tool text through its own connection, since refresh() sets its
    // title and error mark but not its text.
    connect(&io_, &PackToolState::changed, inputPane_, &InputPane::refresh);
    refresh();
}

JSONPackLinesView::~JSONPackLinesView() = default;

ToolBarRow* JSONPackLinesView::buildToolbar() {
    toolbar_ = new ToolBarRow;
    modeTabs_ = PackScreenParts::makeModeTabs(state_, Text::directionLabel);
    toolbar_->addLeading(modeTabs_);

    keys_ = new QLineEdit;
    keys_->setFixedWidth(keysWidth);
    keys_->setAccessibleName(Text::keysAccessibleLabel);
    keys_->setFont(vantrell::VantrellType::font(vantrell::VantrellType::Style::subheadline));
    keys_->setClearButtonEnabled(false);
    keys_->installEventFilter(this);
    // textEdited fires for the user's typing and not for setText or clear(), so refresh() can
    // write to the field without calling back into the state.
    connect(keys_, &QLineEdit::textEdited, this, [this](const QString& text) { state_.setKeys(text); });
    toolbar_->addLeading(keys_);

    workingLabel_ = new WorkingLabel;
    toolbar_->addTrailing(workingLabel_);
    options_ = new PackOptionsMenu(Text::optionsHelp);
    std::vector<std::pair<QString, int>> keyModes;
    for (std::size_t i = 0; i < allJSONLinesKeyModes.size(); ++i)
        keyModes.emplace_back(Text::keyModeLabel(allJSONLinesKeyModes[i]), static_cast<int>(i));
    // The menu identifies a key mode by its position in allJSONLinesKeyModes, while the current
    // row comes from the enum's number, so the two orders must agree.
    options_->addPicker(
        Text::keyFilterTitle, keyModes, [this] { return static_cast<int>(state_.keyMode()); },
        [this](int index) {
            if (index >= 0 && index < static_cast<int>(allJSONLinesKeyModes.size()))
                state_.setKeyMode(allJSONLinesKeyModes[static_cast<std::size_t>(index)]);
        });
    options_->addSeparator();
    options_->addToggle(Text::prettyTitle, [this] { return state_.pretty(); }, [this](bool on) { state_.setPretty(on); });
    options_->addToggle(Text::skipInvalidTitle, [this] { return state_.skipInvalid(); },
                        [this](bool on) { state_.setSkipInvalid(on); });
    toolbar_->addTrailing(options_);
    swap_ = makePackSwapButton([this] { swap(); });
    toolbar_->addTrailing(swap_);
    return toolbar_;
}

AdaptiveSplit* JSONPackLinesView::buildSplit() {
    inputPane_ = PackScreenParts::makeInputPane(Text::inputTitle(state_.mode()), PackScreenParts::mainText(io_),
                                                Text::inputAccessibleLabel(state_.mode()), SyntaxLanguage::json,
                                                Tool::jsonLines);
    outputPane_ = PackScreenParts::makeOutputPane(Text::outputTitle(state_.mode()),
                                                  Text::outputAccessibleLabel(state_.mode()), SyntaxLanguage::json,
                                                  Tool::jsonLines);
    ioSplit_ = IOSplit::make(inputPane_, outputPane_);
    issues_ = new PackIssueList(Text::issuesTitle);
    // A row number means something just for the issues now stored, so it is checked against them
    // before use. The pick is kept as a line number, not a row, which lets it survive a new run
    // that lists the line at another position.
    connect(issues_, &PackIssueList::rowActivated, this, [this](int row) {
        const auto& value = state_.output().value;
        if (value && row >= 0 && row < static_cast<int>(value->issues.size()))
            state_.toggleSelection(value->issues[static_cast<std::size_t>(row)].line);
    });
    split_ = makeStackedPaneSplit();
    split_->addPane(ioSplit_, AdaptivePanePosition::first, 0, upperMinimumHeight);
    split_->addPane(issues_, AdaptivePanePosition::last, 0, issuesMinimumHeight);
    // Starts hidden; refresh() shows the list once there are issues to display.
    issues_->hide();
    return split_;
}

StatusLine* JSONPackLinesView::buildStatusLine() {
    statusLine_ = new StatusLine;
    return statusLine_;
}

bool JSONPackLinesView::working() const { return live_->working(); }

void JSONPackLinesView::swap() { state_.swap(io_); }

// Consumes Escape while the key field has text, so the press goes no further. In an empty field
// the key is passed on and keeps its usual effect.
bool JSONPackLinesView::eventFilter(QObject* watched, QEvent* event) {
    // Escape in the key field clears the filter.
    if (watched == keys_ && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape && !keys_->text().isEmpty()) {
        keys_->clear();
        // clear() doesn't raise textEdited, so the state has to be told here. The field is already
        // empty by then, and a refresh set off by the setter finds the two equal.
        state_.setKeys(QString());
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void JSONPackLinesView::refresh() {
    const Mode mode = state_.mode();
    const auto& output = state_.output();
    modeTabs_->refresh();
    // setText moves the cursor to the end, so writing an unchanged text would disturb someone
    // typing in the middle of the field.
    if (keys_->text() != state_.keys()) keys_->setText(state_.keys());
    keys_->setPlaceholderText(Text::keysPlaceholder(state_.keyMode()));
    keys_->setToolTip(Text::keysHelp(state_.keyMode()));
    PackScreenParts::showToolbarState(workingLabel_, live_->working(), options_, Text::changedCount(state_));
    swap_->setEnabled(!Text::swapDisabled(output, live_->working()));

    // Set on each refresh, outside the revision test, because picking another row moves the mark
    // without a new outcome.
    inputPane_->setError(Text::revealedIssue(state_));
    inputPane_->setTitle(Text::inputTitle(mode), Text::inputAccessibleLabel(mode));
    outputPane_->setTitle(Text::outputTitle(mode), Text::outputAccessibleLabel(mode));

    const bool showsIssues = Text::showsIssues(state_);
    // Filling the output pane and rebuilding the issue rows can be slow for large results, so a
    // change of option or pick skips this block. It relies on the state raising the revision with
    // each outcome it stores.
    if (shownRevision_ != state_.outputRevision()) {
        shownRevision_ = state_.outputRevision();
        // A refused run gives an empty text and a size of 0, which clears what the previous
        // conversion left in the pane.
        outputPane_->setText(Text::outputText(output),
                             output.value && output.value->lines ? output.value->lines->output.size() : 0);
        if (output.value) {
            std::vector<PackIssueItem> items;
            items.reserve(output.value->issues.size());
            for (const JSONLinesIssue& issue : output.value->issues)
                items.push_back({Text::issueLocation(issue), qt(issue.message), Text::issueDetail(issue)});
            issues_->setItems(std::move(items));
            issues_->setDetail(Text::issueDetail(*output.value));
            issues_->setCopyText(Text::issueCopyText(*output.value));
        } else {
            issues_->setItems({});
        }
    }
    std::optional<int> selectedRow;
    if (output.value && state_.selectedLine()) {
        const auto& issues = output.value->issues;
        for (std::size_t i = 0; i < issues.size(); ++i)
            if (issues[i].line == *state_.selectedLine()) selectedRow = static_cast<int>(i);
    }
    issues_->model()->setSelectedRow(selectedRow);
    // Shown after its rows and selection are set, so the list doesn't appear with the previous
    // run's contents.
    issues_->setVisible(showsIssues);
    statusLine_->setValues(Text::statusValues(state_, locale()));
}

}  // namespace tinkerdesk

#include "moc_JSONPackLinesView.cpp"
