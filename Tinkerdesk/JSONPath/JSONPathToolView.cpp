/*
 * Builds the JSONPath screen and keeps it in step with its state. An edit in the expression field,
 * the document pane or the examples menu goes to the state, whose changed() leads to stateChanged;
 * that starts an evaluation through task_ unless the texts are those of the latest run or the
 * screen is hidden. The delivered display goes back into the state, and displayChanged() then
 * passes it to the match list and updates the other widgets. refresh writes the widgets from the
 * state and working_, so it needs the three rows to be built first.
 */
#include "Tinkerdesk/JSONPath/JSONPathToolView.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QShowEvent>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

#include "Tinkerdesk/Chrome/AdaptiveSplit.h"
#include "Tinkerdesk/Chrome/ChromeMenuButton.h"
#include "Tinkerdesk/Chrome/ChromeStyle.h"
#include "Tinkerdesk/Chrome/CopyButton.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/Chrome/ReadableColor.h"
#include "Tinkerdesk/Panes/ToolPanes.h"
#include "Tinkerdesk/Chrome/ToolScreen.h"
#include "Tinkerdesk/Chrome/ValueViews.h"
#include "Tinkerdesk/JSONPath/JSONPathMatchList.h"
#include "Tinkerdesk/LiveCompute/LiveCompute.h"
#include "Tinkerdesk/LiveCompute/LiveUTF8.h"
#include "Tinkerdesk/Foundation/Pasteboard.h"
#include "VantrellUI/VantrellThemeStore.h"
#include "VantrellUI/VantrellTypography.h"

namespace tinkerdesk {

namespace Text = JSONPathText;
using LiveUTF8::qt;
using vantrell::VantrellThemeToken;
namespace Type = vantrell::VantrellType;

namespace {

// A labelled chrome button of the status row.
ChromeButton* statusButton(const QString& title, const QString& symbol, const QString& help) {
    auto* button = new ChromeButton(symbol);
    button->setTitle(title);
    button->setShowsTitle(true);
    button->setToolTip(help);
    button->setAccessibleName(title);
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return button;
}

// An empty text returns false before the pasteboard is touched, so copying from a display without
// matches leaves the clipboard as it was.
bool copyText(const QString& text) { return !text.isEmpty() && Pasteboard::copy(text, Pasteboard::isSensitive(text)); }

}  // namespace

JSONPathToolView::JSONPathToolView(JSONPathState& state, QWidget* parent)
    : JSONPathToolView(state, liveComputeQuietPeriod, parent) {}

// The order matters: the rows are built before the signals are connected and showDisplay runs,
// since both lead to code that uses the widgets' pointers.
JSONPathToolView::JSONPathToolView(JSONPathState& state, std::chrono::milliseconds quietPeriod, QWidget* parent)
    : QWidget(parent), state_(state), task_(new LiveComputeTask(LiveComputePool::shared(), quietPeriod, this)) {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* screen = new ToolScreen(this);
    outer->addWidget(screen);

    screen->addContent(buildExpressionRow());
    screen->addContent(buildStatusRow());
    screen->addContent(buildSplit(), 1);

    connect(&state_, &JSONPathState::changed, this, &JSONPathToolView::stateChanged);
    connect(&state_, &JSONPathState::displayChanged, this, &JSONPathToolView::showDisplay);
    // Whatever display the state already holds is shown first; start then evaluates the current
    // texts.
    showDisplay();
    start();
}

JSONPathToolView::~JSONPathToolView() = default;

QWidget* JSONPathToolView::buildExpressionRow() {
    auto* expressionRow = new QWidget;
    auto* expressionLine = new QHBoxLayout(expressionRow);
    expressionLine->setContentsMargins(0, 0, 0, 0);
    expressionLine->setSpacing(8);
    expression_ = new QLineEdit;
    Type::apply(expression_, Type::Style::mono);
    expression_->setPlaceholderText(Text::expressionPlaceholder);
    expression_->setAccessibleName(Text::expressionAccessibleLabel);
    expression_->setText(state_.expression());
    // textEdited fires for the user's typing but not for setText, so the text that refresh writes
    // into the field does not come back here as an edit.
    connect(expression_, &QLineEdit::textEdited, this, [this](const QString& text) { state_.setExpression(text); });
    expressionLine->addWidget(expression_, 1, Qt::AlignVCenter);

    examplesButton_ = new ChromeMenuButton;
    examplesButton_->setText(Text::examplesTitle);
    examplesButton_->setToolTip(Text::examplesHelp);
    examplesButton_->setAccessibleName(Text::examplesTitle);
    examplesButton_->setFont(Type::font(Type::Style::subheadline));
    examplesMenu_ = new QMenu(examplesButton_);
    for (std::size_t i = 0; i < examples().size(); ++i) {
        QAction* action = examplesMenu_->addAction(examples()[i].title);
        // The action keeps the example's index, not its text; insertExample looks the expression
        // up when it is chosen.
        connect(action, &QAction::triggered, this, [this, i] { insertExample(i); });
    }
    examplesButton_->setMenu(examplesMenu_);
    expressionLine->addWidget(examplesButton_, 0, Qt::AlignVCenter);

    expressionCopy_ = new CopyButton(state_.expression(), true, Text::expressionCopyName);
    expressionLine->addWidget(expressionCopy_, 0, Qt::AlignVCenter);
    return expressionRow;
}

QWidget* JSONPathToolView::buildStatusRow() {
    statusRow_ = new QWidget;
    auto* statusLine = new QHBoxLayout(statusRow_);
    statusLine->setContentsMargins(0, 0, 0, 0);
    statusLine->setSpacing(12);
    expressionError_ = new ErrorLabel;
    // Hidden until refresh finds an expression error in the display.
    expressionError_->setVisible(false);
    statusLine->addWidget(expressionError_, 1, Qt::AlignVCenter);
    count_ = new QLabel;
    count_->setTextFormat(Qt::PlainText);
    Type::apply(count_, Type::Style::callout, true);
    statusLine->addWidget(count_, 0, Qt::AlignVCenter);
    note_ = new QLabel;
    note_->setTextFormat(Qt::PlainText);
    Type::apply(note_, Type::Style::callout, true);
    HintForeground::apply(note_);
    statusLine->addWidget(note_, 0, Qt::AlignVCenter);
    statusLine->addStretch(1);
    workingLabel_ = new WorkingLabel;
    statusLine->addWidget(workingLabel_, 0, Qt::AlignVCenter);
    copyValues_ = statusButton(Text::copyValuesTitle, Text::copyValuesSymbol, Text::copyValuesHelp);
    connect(copyValues_, &QAbstractButton::clicked, this, [this] { copyValues(); });
    statusLine->addWidget(copyValues_, 0, Qt::AlignVCenter);
    copyPaths_ = statusButton(Text::copyPathsTitle, Text::copyPathsSymbol, Text::copyPathsHelp);
    connect(copyPaths_, &QAbstractButton::clicked, this, [this] { copyPaths(); });
    statusLine->addWidget(copyPaths_, 0, Qt::AlignVCenter);
    return statusRow_;
}

AdaptiveSplit* JSONPathToolView::buildSplit() {
    QWidget* documentSide = buildDocumentSide();
    QWidget* matchesSide = buildMatchesSide();
    split_ = new AdaptiveSplit(sideBySideWidth);
    split_->addPane(documentSide, AdaptivePanePosition::first, paneMinimumWidth, paneMinimumHeight);
    split_->addPane(matchesSide, AdaptivePanePosition::last, paneMinimumWidth, paneMinimumHeight);
    return split_;
}

QWidget* JSONPathToolView::buildDocumentSide() {
    auto* documentSide = new QWidget;
    auto* documentColumn = new QVBoxLayout(documentSide);
    documentColumn->setContentsMargins(0, 0, 0, 0);
    documentColumn->setSpacing(6);
    InputPaneOptions documentOptions;
    documentOptions.axLabel = Text::documentAccessibleLabel;
    documentOptions.tool = Tool::jsonPath;
    // The pane reads and writes the document through these two functions, so an edit reaches
    // stateChanged by the same signal as an edit of the expression.
    document_ = new InputPane(Text::documentTitle,
                              TextBinding{[this] { return state_.document(); },
                                          [this](const QString& text) { state_.setDocument(text); }},
                              std::move(documentOptions));
    documentColumn->addWidget(document_, 1);
    documentError_ = new ErrorLabel;
    documentError_->setVisible(false);
    documentColumn->addWidget(documentError_);
    return documentSide;
}

QWidget* JSONPathToolView::buildMatchesSide() {
    auto* matchesSide = new QWidget;
    auto* matchesColumn = new QVBoxLayout(matchesSide);
    matchesColumn->setContentsMargins(0, 0, 0, 0);
    matchesColumn->setSpacing(6);
    matchesHeader_ = new PaneHeader(Text::matchesTitle);
    matchesColumn->addWidget(matchesHeader_);
    matches_ = new JSONPathMatchListView;
    matchesColumn->addWidget(new EditorBox(matches_), 1);
    return matchesSide;
}

// Evaluates the current texts. The work gets its own copy of them and reads nothing from the state
// or the widgets, which may change while it runs.
void JSONPathToolView::start() {
    Inputs snapshot{state_.expression(), state_.document()};
    // Copied before snapshot is moved into the work below. It names the texts of the latest run,
    // which stateChanged compares with the state's.
    key_ = snapshot;
    // The expression's length plays no part: only the document is large.
    const std::size_t size = LiveUTF8::sizeMeasure(snapshot.document);
    working_ = liveComputeWaits(size);
    task_->run(
        size,
        [snapshot = std::move(snapshot)](const CancellationToken& token) {
            return JSONPathState::evaluate(snapshot.document, snapshot.expression, token);
        },
        [this](JSONPathDisplay display) {
            // Cleared before setDisplay, because displayChanged() leads to refresh, which reads
            // it; in the other order the working label would stay on screen after the run.
            working_ = false;
            state_.setDisplay(std::move(display));
        });
    // Until the run delivers, this shows the previous display beside the new texts, with the
    // working label if the run is expected to wait.
    refresh();
}

void JSONPathToolView::stateChanged() {
    // The latest run already covers these texts. A hidden screen gets here when an edit from A to
    // B is taken back: no run started for B, so key_ still holds A.
    if (key_ && key_->expression == state_.expression() && key_->document == state_.document()) {
        refresh();
        return;
    }
    // A kept screen that is hidden evaluates when it is shown again.
    if (hidden_) {
        refresh();
        return;
    }
    start();
}

void JSONPathToolView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Spontaneous events come from the window system, as when a minimized window returns; they
    // start nothing. A show after a real hide evaluates even if the texts stayed the same.
    if (event->spontaneous() || !hidden_) return;
    hidden_ = false;
    start();
}

void JSONPathToolView::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // Minimizing the window does not count as hiding, so edits made meanwhile are still evaluated
    // at once.
    if (!event->spontaneous()) hidden_ = true;
}

void JSONPathToolView::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // A new style changes the count's colour but none of the texts, so a full refresh is not
    // needed.
    if (ChromeStyle::isRestyle(event)) recolor();
}

void JSONPathToolView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    fitStatusRow();
}

// Decides whether the two copy buttons show their titles, by comparing the width the full row
// would need with the width it has. With a count of 80 pixels and buttons of 110 and 100, three
// parts are shown and needed is 290 + 36 = 326: a row of 326 keeps the titles, one of 325 drops
// them.
void JSONPathToolView::fitStatusRow() {
    int needed = 0;
    int shown = 0;
    for (QWidget* part : {static_cast<QWidget*>(expressionError_), static_cast<QWidget*>(count_),
                          static_cast<QWidget*>(note_), static_cast<QWidget*>(workingLabel_)}) {
        // isHidden tells whether the part itself was hidden; isVisible would be false for every
        // part while the screen is not yet shown.
        if (part->isHidden()) continue;
        // An error message wraps; it needs no more than a short line.
        needed += part == expressionError_ ? std::min(part->sizeHint().width(), 200) : part->sizeHint().width();
        ++shown;
    }
    for (ChromeButton* button : {copyValues_, copyPaths_}) {
        needed += button->sizeHint().width();
        // A button without its title reports a narrower hint, so the title's width is added back.
        // needed then stays the same in both forms; otherwise dropping the titles would make room
        // for them and the row would flip at each call.
        if (!button->showsTitle())
            needed += ChromeButtonStyle::iconTitleSpacing + button->fontMetrics().horizontalAdvance(button->title());
        ++shown;
    }
    // The 12 is the spacing set in buildStatusRow; change both together.
    needed += 12 * shown;
    const bool compact = needed > statusRow_->width();
    AdaptiveLabelStyle::apply(copyValues_, compact);
    AdaptiveLabelStyle::apply(copyPaths_, compact);
}

void JSONPathToolView::insertExample(std::size_t index) {
    // An index past the table is ignored.
    if (index >= examples().size()) return;
    // The field is not touched here: changed() leads to stateChanged, and each of its paths ends
    // in refresh, which writes the new expression into it. The document stays as it is.
    state_.setExpression(examples()[index].expression);
}

// Copies from the last delivered display, so during a run this is still the previous evaluation's
// text.
bool JSONPathToolView::copyValues() { return copyText(state_.display().valuesJSON); }

bool JSONPathToolView::copyPaths() { return copyText(state_.display().pathsText); }

void JSONPathToolView::showDisplay() {
    matches_->matchModel()->setDisplay(state_.sharedDisplay());
    refresh();
}

void JSONPathToolView::recolor() {
    const JSONPathResult* result = state_.display().outcome.result();
    const bool dark = vantrell::VantrellEnvironment::isDark(this);
    const QColor background = ChromeStyle::windowBackground(dark);
    // Green takes a result with at least one match; zero matches, or an outcome with no result,
    // get the hint colour.
    const QColor color = result && Text::countIsPositive(*result)
                             ? ReadableColor::against(ChromeStyle::systemGreen(dark), background)
                             : HintForeground::color(this);
    ChromeStyle::setTextColor(count_, color);
}

void JSONPathToolView::refresh() {
    const JSONPathDisplay& display = state_.display();
    // Written only when it differs, because setText moves the cursor to the end and clears the
    // undo history, which would disturb typing in the middle of the expression.
    if (expression_->text() != state_.expression()) expression_->setText(state_.expression());
    expressionCopy_->setCopyText(state_.expression());
    document_->refresh();

    // The pointer is null unless the outcome is of this kind, so each part below hides itself when
    // its kind is absent.
    const JSONPathOutcome::ExpressionError* expressionError = display.outcome.expressionError();
    expressionError_->setVisible(expressionError != nullptr);
    if (expressionError) expressionError_->setMessage(qt(expressionError->message));
    const JSONPathResult* result = display.outcome.result();
    count_->setVisible(result != nullptr);
    // The note needs a truncated result; a complete one shows its count alone.
    const std::optional<QString> note = result ? Text::truncationNote(*result) : std::nullopt;
    note_->setVisible(note.has_value());
    if (result) count_->setText(Text::countText(*result));
    if (note) note_->setText(*note);
    recolor();

    workingLabel_->setVisible(working_);
    // The buttons follow the texts they copy, so neither can be clicked when there is nothing to
    // put on the clipboard.
    copyValues_->setEnabled(!display.valuesJSON.isEmpty());
    copyPaths_->setEnabled(!display.pathsText.isEmpty());

    // Comes after the texts and visibility of the status row are set, since it measures them. The
    // document's error lies outside that row and can follow.
    fitStatusRow();

    const JSONPathOutcome::DocumentError* documentError = display.outcome.documentError();
    documentError_->setVisible(documentError != nullptr);
    if (documentError) documentError_->setMessage(qt(documentError->message));
}

}  // namespace tinkerdesk

#include "moc_JSONPathToolView.cpp"
