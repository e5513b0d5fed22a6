/*
 * Lays out the verdict chip, the two input panes, the error area and the status line, and keeps
 * them in step with the texts and the state. The live helper validates a snapshot of both texts
 * and hands the outcome to applyOutput(); refresh() then shows what io_ and state_ hold. Because
 * refresh() runs far more often than outcomes arrive, it compares revisions to skip rebuilding the
 * list and looking up the highlight. A click on an issue only changes the state's pick, and the
 * mark in the JSON pane follows from that.
 */
#include "Tinkerdesk/JSONPack/JSONPackValidateView.h"

#include <QStackedWidget>
#include <QVBoxLayout>

#include "Tinkerdesk/Chrome/AdaptiveSplit.h"
#include "Tinkerdesk/Chrome/PackIssueList.h"
#include "Tinkerdesk/Chrome/PackOptionsMenu.h"
#include "Tinkerdesk/Panes/PackScreenParts.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/Chrome/ResultWidgets.h"
#include "Tinkerdesk/Chrome/StatusChips.h"
#include "Tinkerdesk/Chrome/StatusLine.h"
#include "Tinkerdesk/Chrome/ToolBarFlowLayout.h"
#include "Tinkerdesk/Chrome/ToolFirstFrame.h"
#include "Tinkerdesk/Panes/ToolPanes.h"
#include "Tinkerdesk/Chrome/ToolScreen.h"
#include "Tinkerdesk/Chrome/ValueViews.h"
#include "Tinkerdesk/JSONPack/JSONPackLive.h"
#include "Tinkerdesk/Core/PackStates.h"

namespace tinkerdesk {

namespace Text = JSONPackValidateText;
using JSONPackScreenSupport::qt;

JSONPackValidateView::JSONPackValidateView(PackToolState& io, JSONPackValidateState& state, QWidget* parent)
    : QWidget(parent), io_(io), state_(state) {
    auto* screen = PackScreenParts::makeScreen(this);

    screen->addContent(buildToolbar());
    screen->addContent(buildSplit(), 1);
    screen->addContent(buildStatusLine());

    // refresh() calls live_->working(), and live_ has no initial value, so this assignment must
    // come before the first refresh().
    live_ = JSONPackLive::makeTwoTextLive(
        this, io_, state_,
        [](const JSONPackValidateState::Inputs& inputs) {
            // A run reads both texts, so its size is their sum: 2 MB of JSON with a 1 MB schema
            // counts as 3 MB.
            return JSONPackLive::bytes(inputs.instance.text) + JSONPackLive::bytes(inputs.schema.text);
        },
        [](const JSONPackValidateState::Inputs& inputs, const CancellationToken& token) {
            return JSONPackValidateState::compute(inputs, token);
        },
        &JSONPackValidateState::applyOutput);
    // An edit refreshes the screen at once, without waiting for the next outcome, so the mark is
    // looked up again in the new text.
    connect(&io_, &PackToolState::changed, this, &JSONPackValidateView::refresh);
    refresh();
}

JSONPackValidateView::~JSONPackValidateView() = default;

ToolBarRow* JSONPackValidateView::buildToolbar() {
    toolbar_ = new ToolBarRow;
    const Text::Verdict verdict = Text::verdict(state_.output(), locale());
    chip_ = new StatusChip(verdict.text, verdict.symbol, verdict.tone);
    toolbar_->addLeading(chip_);
    workingLabel_ = new WorkingLabel;
    toolbar_->addTrailing(workingLabel_);
    options_ = new PackOptionsMenu(Text::optionsHelp);
    options_->addToggle(Text::assertFormatsTitle, [this] { return state_.assertFormats(); },
                        [this](bool on) { state_.setAssertFormats(on); });
    toolbar_->addTrailing(options_);
    return toolbar_;
}

AdaptiveSplit* JSONPackValidateView::buildSplit() {
    jsonPane_ = PackScreenParts::makeInputPane(QStringLiteral("JSON"), PackScreenParts::mainText(io_),
                                               QStringLiteral("JSON to validate"), SyntaxLanguage::json,
                                               Tool::jsonSchemaValidate);
    schemaPane_ = PackScreenParts::makeInputPane(QStringLiteral("Schema"), PackScreenParts::secondaryText(io_),
                                                 QStringLiteral("JSON Schema"), SyntaxLanguage::json,
                                                 Tool::jsonSchemaValidate);
    // The two inputs have a split of their own, which then becomes the first pane of the outer
    // split, with the error area as the last.
    auto* inputs = new AdaptiveSplit(sideBySideWidth);
    inputs->addPane(jsonPane_, AdaptivePanePosition::first, 240, 64);
    inputs->addPane(schemaPane_, AdaptivePanePosition::last, 240, 64);

    errorArea_ = new QStackedWidget;
    emptyPanel_ = new QWidget;
    auto* emptyLayout = new QVBoxLayout(emptyPanel_);
    emptyLayout->setContentsMargins(0, 0, 0, 0);
    emptyLayout->setSpacing(4);
    // The empty panel carries the same title as the issue list, so the heading stays when the
    // stack changes pages.
    emptyLayout->addWidget(new PaneHeader(Text::issuesTitle, std::nullopt));
    emptyState_ = new QuietEmptyState(Text::emptySymbol(state_.output()), Text::emptyTitle(state_.output()));
    emptyLayout->addWidget(new EditorBox(emptyState_), 1);
    errorArea_->addWidget(emptyPanel_);
    issues_ = new PackIssueList(Text::issuesTitle);
    connect(issues_, &PackIssueList::rowActivated, this, [this](int row) {
        const auto& value = state_.output().value;
        // The outcome is read at the time of the click, and may by then have no value or fewer
        // issues than the row suggests, so the row is checked before its id is used.
        if (value && row >= 0 && row < static_cast<int>(value->issues.size()))
            state_.toggleSelection(value->issues[static_cast<std::size_t>(row)].id);
    });
    errorArea_->addWidget(issues_);

    split_ = makeStackedPaneSplit();
    split_->addPane(inputs, AdaptivePanePosition::first, 0, 144);
    split_->addPane(errorArea_, AdaptivePanePosition::last, 0, 96);
    return split_;
}

StatusLine* JSONPackValidateView::buildStatusLine() {
    statusLine_ = new StatusLine;
    return statusLine_;
}

bool JSONPackValidateView::working() const { return live_->working(); }

void JSONPackValidateView::refresh() {
    const auto& output = state_.output();
    const Text::Verdict verdict = Text::verdict(output, locale());
    chip_->setText(verdict.text);
    chip_->setSystemImage(verdict.symbol);
    chip_->setTone(verdict.tone);
    PackScreenParts::showToolbarState(workingLabel_, live_->working(), options_, Text::changedCount(state_));
    jsonPane_->refresh();
    schemaPane_->refresh();

    const HighlightKey key{state_.outputRevision(), io_.inputRevision(), state_.selected()};
    // The key is empty at first, so the first refresh always looks up. After that the stored
    // result serves until one part changes: with outcome 4, text 9 and pick 2, a refresh for the
    // working label costs no lookup, while picking 3 or typing a character does.
    if (highlightKey_ != key) {
        highlightKey_ = key;
        ++highlightLookups_;
        highlight_ = Text::jsonPaneHighlight(state_, io_.input(), &instanceConversions_);
    }
    jsonPane_->setError(highlight_);
    schemaPane_->setError(Text::schemaError(output));

    // shownRevision_ starts at the largest value and the state's revision at 0, so the first
    // refresh fills the list even if no run has finished.
    if (shownRevision_ != state_.outputRevision()) {
        shownRevision_ = state_.outputRevision();
        if (output.value) {
            std::vector<PackIssueItem> items;
            items.reserve(output.value->issues.size());
            for (const JSONSchemaIssue& issue : output.value->issues)
                items.push_back({Text::issueLocation(issue), qt(issue.message), qt(issue.keyword)});
            issues_->setItems(std::move(items));
            issues_->setDetail(Text::issueDetail(*output.value));
            issues_->setCopyText(Text::issueCopyText(*output.value));
        } else {
            // A failed or empty outcome clears the rows of the previous one, and the stack turns
            // to the empty panel below.
            issues_->setItems({});
        }
    }
    std::optional<int> selectedRow;
    // Rows are made in the order of the issues, so the picked id is also the row number. This
    // comes after setItems() so that the row exists when it is selected.
    if (state_.selected() && output.value &&
        *state_.selected() < static_cast<std::int64_t>(output.value->issues.size()))
        selectedRow = static_cast<int>(*state_.selected());
    issues_->model()->setSelectedRow(selectedRow);
    emptyState_->setSymbol(Text::emptySymbol(output));
    emptyState_->setTitle(Text::emptyTitle(output));
    // A valid document has a value but no issues, so it shows the empty panel, whose title then
    // says that the JSON matches.
    errorArea_->setCurrentWidget(Text::showsIssues(output) ? static_cast<QWidget*>(issues_) : emptyPanel_);
    statusLine_->setValues(Text::statusValues(state_));
}

}  // namespace tinkerdesk

#include "moc_JSONPackValidateView.cpp"
