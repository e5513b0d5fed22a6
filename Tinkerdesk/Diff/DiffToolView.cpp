/*
 * Builds the diff screen's widgets once and then keeps them in step with a DiffState held by
 * reference. Edits go from the widgets into the state through small callbacks. A new output is
 * handed to both row lists by showOutput, while the state's changed signal and the compute's
 * workingChanged lead to refresh, which reads what is shown afresh. The selected change and the
 * copied mark live in this view, not in the state. The widgets have to be built before the signals
 * are connected, because showOutput and refresh use them without checking.
 */
#include "Tinkerdesk/Diff/DiffToolView.h"

#include <QActionGroup>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QShortcut>
#include <QSplitter>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <utility>

#include "Tinkerdesk/Chrome/ChromeMenuButton.h"
#include "Tinkerdesk/Chrome/CopyAnnouncer.h"
#include "Tinkerdesk/Chrome/ModeTabs.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/Chrome/StatusChips.h"
#include "Tinkerdesk/Chrome/StatusLine.h"
#include "Tinkerdesk/Chrome/ToolBarFlowLayout.h"
#include "Tinkerdesk/Panes/ToolPanes.h"
#include "Tinkerdesk/Chrome/ToolScreen.h"
#include "Tinkerdesk/Chrome/ValueViews.h"
#include "Tinkerdesk/Diff/DiffRows.h"
#include "Tinkerdesk/Diff/DiffText.h"
#include "Tinkerdesk/LiveCompute/BackgroundRelease.h"
#include "Tinkerdesk/LiveCompute/LiveUTF8.h"
#include "Tinkerdesk/Foundation/Pasteboard.h"
#include "VantrellUI/VantrellTypography.h"

namespace tinkerdesk {

namespace Text = DiffText;
using LiveUTF8::qt;
namespace Type = vantrell::VantrellType;

// --- Pane names

PaneNameButton::PaneNameButton(std::function<QString()> get, std::function<void(const QString&)> set, QString fallback,
                               QWidget* parent)
    : QWidget(parent), get_(std::move(get)), set_(std::move(set)), fallback_(std::move(fallback)) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The label is made from the member fallback_, since the parameter was moved from in the
    // initialiser list. It keeps naming the pane by its default even after a rename.
    button_ = new PaneIconButton(QStringLiteral("pencil"), Text::renameHelp, Text::renameAccessibleLabel(fallback_),
                                 [this] { edit(); });
    layout->addWidget(button_);

    // As a Qt::Popup this is a window of its own that closes on a click outside it, yet the parent
    // still owns it and deletes it with the button.
    popup_ = new QFrame(this, Qt::Popup | Qt::FramelessWindowHint);
    auto* popupLayout = new QVBoxLayout(popup_);
    popupLayout->setContentsMargins(12, 12, 12, 12);
    // Made without a parent; adding it to popupLayout below gives it to the popup.
    field_ = new QLineEdit;
    field_->setPlaceholderText(fallback_);
    field_->setFont(Type::font(Type::Style::mono));
    field_->setFixedWidth(fieldWidth);
    field_->setAccessibleName(Text::nameFieldAccessibleLabel(fallback_));
    popupLayout->addWidget(field_);
    // Every keystroke renames, so the title follows the typing.
    connect(field_, &QLineEdit::textEdited, this, [this](const QString& text) { set_(text); });
    // Return only closes the popup. The name has already been set letter by letter, so there is
    // nothing left to commit and no earlier name to go back to.
    connect(field_, &QLineEdit::returnPressed, popup_, &QWidget::hide);
}

void PaneNameButton::edit() {
    // setText emits textChanged but not textEdited, so loading the current name doesn't write it
    // back through set_.
    field_->setText(get_());
    // The size must be settled before the move, which centres the popup by its width.
    popup_->adjustSize();
    // Global coordinates, because the popup is a window. With a button 24 wide and a popup of 224
    // + 2 * 12 = 248, x is 12 - 124 = -112: the popup starts 112 pixels left of the button's left
    // edge and hangs from its bottom.
    popup_->move(button_->mapToGlobal(QPoint(button_->width() / 2 - popup_->width() / 2, button_->height())));
    popup_->show();
    field_->setFocus();
}

// --- The screen

DiffToolView::DiffToolView(DiffState& state, QWidget* parent) : QWidget(parent), state_(state) {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* screen = new ToolScreen(this);
    outer->addWidget(screen);

    screen->addContent(buildToolbar());
    screen->addContent(buildTextsOverResult(), 1);
    screen->addContent(buildStatusLine());

    // A hidden list keeps the width it last showed at; its page of the
    // stack is what it will be as wide as. A stack not shown has no width
    // yet to wrap at, and wrapping a line of megabytes at a few pixels
    // would make millions of rows.
    state_.setWrapWidths([this] {
        DiffWrapping wrapping = sideBySide_->wrapWidths(stack_->contentsRect().width());
        // isVisible is also false while a parent is hidden, so this holds for the whole screen
        // being out of view and not just for the stack.
        if (!stack_->isVisible()) wrapping.widths.clear();
        return wrapping;
    });
    // refresh and working() call through compute_, which has no value until this line, so neither
    // may run earlier.
    compute_ = cancellableCompute(state_, this);
    connect(compute_, &LiveComputeBase::workingChanged, this, &DiffToolView::refresh);
    connect(&state_, &DiffState::outputChanged, this, &DiffToolView::showOutput);
    connect(&state_, &DiffState::changed, this, &DiffToolView::refresh);
    // Taken over first so that the showOutput call below finds equal hunks and just passes the
    // rows on.
    shownHunks_ = state_.output().hunks;
    // The state may already hold a result when the view is made, and the signals connected above
    // tell only of later changes.
    showOutput();
    refresh();
}

// The wrap callback captures this view, and the state is merely borrowed and can live longer. Left
// in place, the callback would reach into destroyed widgets.
DiffToolView::~DiffToolView() { state_.setWrapWidths({}); }

ToolBarRow* DiffToolView::buildToolbar() {
    auto* toolbar = new ToolBarRow;
    std::vector<std::pair<DiffLayout, QString>> layouts;
    for (DiffLayout layout : allDiffLayouts) layouts.emplace_back(layout, qt(title(layout)));
    // The tabs get a way to read and write the layout, not a copy of it, so refresh can bring them
    // back in line when the state's layout is changed from elsewhere.
    layoutTabs_ = new ModeTabs(std::move(layouts), ModeBinding<DiffLayout>{[this] { return state_.layout(); },
                                                                           [this](const DiffLayout& layout) { state_.setLayout(layout); }});
    layoutTabs_->setAccessibleName(QStringLiteral("Layout"));
    toolbar->addLeading(layoutTabs_);

    workingLabel_ = new WorkingLabel;
    toolbar->addTrailing(workingLabel_);
    options_ = new ChromeMenuButton;
    options_->setLeadingSymbol(QStringLiteral("slider.horizontal.3"));
    options_->setFont(Type::font(Type::Style::subheadline));
    options_->setToolTip(Text::optionsHelp);
    optionsMenu_ = new QMenu(options_);
    options_->setMenu(optionsMenu_);
    // The check marks are fixed when the actions are made, so the menu is filled again each time
    // it is about to open.
    connect(optionsMenu_, &QMenu::aboutToShow, this, &DiffToolView::rebuildOptionsMenu);
    rebuildOptionsMenu();
    toolbar->addTrailing(options_);
    swap_ = new ToolIconButton(Text::swapTitle, QStringLiteral("arrow.left.arrow.right"), [this] { swapSides(); });
    toolbar->addTrailing(swap_);
    // The button starts without a title. The constructor's closing refresh gives it one, and later
    // calls switch it between the plain and the copied form.
    copy_ = new ChromeButton(QStringLiteral("doc.on.doc"));
    copy_->setShowsTitle(true);
    copy_->setToolTip(Text::copyHelp);
    connect(copy_, &QAbstractButton::clicked, this, &DiffToolView::copyUnifiedDiff);
    toolbar->addTrailing(copy_);
    return toolbar;
}

QSplitter* DiffToolView::buildTextsOverResult() {
    vertical_ = new QSplitter(Qt::Vertical);
    // Dragging the handle stops at the minimum height of either half instead of folding it away.
    vertical_->setChildrenCollapsible(false);
    vertical_->addWidget(buildTexts());
    vertical_->addWidget(buildResult());
    vertical_->setStretchFactor(0, 1);
    vertical_->setStretchFactor(1, 1);
    return vertical_;
}

// Each pane reads and writes its text in the state through a binding, and its rename button does
// the same with the label. The button works on the label as stored, whereas the title shown goes
// through Text::paneTitle with the default name.
QSplitter* DiffToolView::buildTexts() {
    auto* inputs = new QSplitter(Qt::Horizontal);
    inputs->setChildrenCollapsible(false);
    InputPaneOptions leftOptions;
    leftOptions.axLabel = QStringLiteral("Original text");
    leftOptions.tool = Tool::diff;
    leftPane_ = new InputPane(Text::paneTitle(state_.leftLabel(), DiffState::defaultLeftLabel),
                              TextBinding{[this] { return state_.left(); },
                                          [this](const QString& text) { state_.setLeft(text); }},
                              std::move(leftOptions));
    leftName_ = new PaneNameButton([this] { return state_.leftLabel(); },
                                   [this](const QString& name) { state_.setLeftLabel(name); }, DiffState::defaultLeftLabel);
    leftPane_->addAccessory(leftName_);
    InputPaneOptions rightOptions;
    rightOptions.axLabel = QStringLiteral("Changed text");
    rightOptions.tool = Tool::diff;
    rightPane_ = new InputPane(Text::paneTitle(state_.rightLabel(), DiffState::defaultRightLabel),
                               TextBinding{[this] { return state_.right(); },
                                           [this](const QString& text) { state_.setRight(text); }},
                               std::move(rightOptions));
    rightName_ = new PaneNameButton([this] { return state_.rightLabel(); },
                                    [this](const QString& name) { state_.setRightLabel(name); },
                                    DiffState::defaultRightLabel);
    rightPane_->addAccessory(rightName_);
    leftPane_->setMinimumWidth(paneMinimumWidth);
    rightPane_->setMinimumWidth(paneMinimumWidth);
    inputs->addWidget(leftPane_);
    inputs->addWidget(rightPane_);
    // Both halves of the vertical splitter ask for the same minimum, so the two together need at
    // least 2 * 136 = 272 pixels plus the handle.
    inputs->setMinimumHeight(halfMinimumHeight);
    return inputs;
}

QWidget* DiffToolView::buildResult() {
    auto* resultHalf = new QWidget;
    auto* resultLayout = new QVBoxLayout(resultHalf);
    resultLayout->setContentsMargins(0, 4, 0, 0);
    resultLayout->setSpacing(8);
    header_ = new PaneHeader(Text::differencesTitle);
    // Both step buttons sit in one widget, so refresh can disable them together and describe the
    // position of the current change once.
    navigation_ = new QWidget;
    auto* navigationLayout = new QHBoxLayout(navigation_);
    navigationLayout->setContentsMargins(0, 0, 0, 0);
    navigationLayout->setSpacing(4);
    previous_ = new ToolIconButton(Text::previousTitle, QStringLiteral("chevron.up"), [this] { stepChange(-1); });
    next_ = new ToolIconButton(Text::nextTitle, QStringLiteral("chevron.down"), [this] { stepChange(+1); });
    // Alt rather than Ctrl+Alt: Ctrl+Alt+Up and Down switch workspaces on
    // common desktops.
    const auto shortcut = [this](QKeySequence keys, auto action) {
        auto* made = new QShortcut(keys, this);
        // The keys work while the focus is in this view or in one of its children, such as the
        // text panes, and leave the rest of the window alone.
        made->setContext(Qt::WidgetWithChildrenShortcut);
        connect(made, &QShortcut::activated, this, action);
    };
    shortcut(QKeySequence(Qt::ALT | Qt::Key_Up), [this] { stepChange(-1); });
    shortcut(QKeySequence(Qt::ALT | Qt::Key_Down), [this] { stepChange(+1); });
    // Copying with nothing to copy does nothing, as the disabled button would.
    shortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C), [this] { copyUnifiedDiff(); });
    navigationLayout->addWidget(previous_);
    navigationLayout->addWidget(next_);
    header_->addTrailing(navigation_);
    resultLayout->addWidget(header_);
    stack_ = new QStackedWidget;
    for (const Text::ResultContent content :
         {Text::ResultContent::tooLarge, Text::ResultContent::pasteBoth, Text::ResultContent::identical}) {
        // The optional is dereferenced unchecked: a content may be added to this list only if
        // Text::hint has a hint for it.
        const Text::Hint hint = *Text::hint(content);
        auto* shown = new EmptyHint(hint.text, hint.symbol);
        // The pairs let hintFor find a page by its content. The blank page and the two lists are
        // left out, which is how refresh tells them from hints.
        hints_.push_back({content, shown});
        stack_->addWidget(shown);
    }
    blank_ = new QWidget;
    // Both lists exist and are fed all the time, so a change of layout only turns a page of the
    // stack.
    unified_ = new DiffRowsView(DiffLayout::unified);
    sideBySide_ = new DiffRowsView(DiffLayout::sideBySide);
    stack_->addWidget(blank_);
    stack_->addWidget(unified_);
    stack_->addWidget(sideBySide_);
    resultLayout->addWidget(new EditorBox(stack_), 1);
    resultHalf->setMinimumHeight(halfMinimumHeight);
    return resultHalf;
}

StatusLine* DiffToolView::buildStatusLine() {
    status_ = new StatusLine;
    return status_;
}

void DiffToolView::rebuildOptionsMenu() {
    optionsMenu_->clear();
    optionsMenu_->addSection(Text::granularityTitle);
    // An action group is exclusive by default, so picking one granularity unchecks the one before.
    auto* group = new QActionGroup(optionsMenu_);
    for (DiffGranularity granularity : allDiffGranularities) {
        QAction* action = optionsMenu_->addAction(qt(title(granularity)));
        action->setCheckable(true);
        action->setChecked(state_.granularity() == granularity);
        group->addAction(action);
        // triggered comes only from the entry picked; toggled would come from the entry being
        // unchecked as well and set the old granularity again.
        connect(action, &QAction::triggered, this, [this, granularity] { state_.setGranularity(granularity); });
    }
    optionsMenu_->addSeparator();
    const struct {
        QString title;
        bool on;
        void (DiffState::*set)(bool);
    } toggles[] = {
        {QStringLiteral("Ignore Whitespace"), state_.ignoreWhitespace(), &DiffState::setIgnoreWhitespace},
        {QStringLiteral("Ignore Case"), state_.ignoreCase(), &DiffState::setIgnoreCase},
        {QStringLiteral("Ignore Line Endings"), state_.ignoreLineEndings(), &DiffState::setIgnoreLineEndings},
    };
    for (const auto& toggle : toggles) {
        QAction* action = optionsMenu_->addAction(toggle.title);
        action->setCheckable(true);
        action->setChecked(toggle.on);
        // The table is local and gone by the time the action fires, so the lambda takes a copy of
        // the member pointer.
        const auto set = toggle.set;
        // Connected after setChecked, so that showing the current value doesn't call the setter.
        connect(action, &QAction::toggled, this, [this, set](bool on) { (state_.*set)(on); });
    }
}

void DiffToolView::stepChange(int step) {
    const auto count = static_cast<int>(state_.output().hunks.size());
    // Without changes there is nothing to step through, and Text::stepChange is spared a count of
    // zero.
    if (count == 0) return;
    currentChange_ = Text::stepChange(currentChange_, count, step);
    // Comes before the scroll, so the row models and the counter already know the new change when
    // the list moves to it.
    refresh();
    scrollToCurrentChange();
}

void DiffToolView::scrollToCurrentChange() {
    const std::optional<int> target = Text::scrollTarget(state_.output(), currentChange_, state_.layout());
    if (!target) return;
    // A list scrolls at once, so reduce-motion changes nothing here.
    (state_.layout() == DiffLayout::sideBySide ? sideBySide_ : unified_)->scrollToRow(*target);
}

void DiffToolView::copyUnifiedDiff() {
    // The same test that enables the button, needed here because the shortcut doesn't pass through
    // it.
    if (!Text::copyEnabled(state_.output(), compute_->working())) return;
    // The names as typed: the engine trims them and falls back on its own.
    const QString text = qt(state_.output().unifiedDiff(LiveUTF8::utf8(state_.leftLabel()),
                                                        LiveUTF8::utf8(state_.rightLabel()), Text::copyContext));
    // A copy that fails returns before the announcement and the check mark, so neither claims a
    // success.
    if (!Pasteboard::copy(text, Pasteboard::isSensitive(text))) return;
    CopyAnnouncer::announceCopied(this);
    copiedDiff_ = true;
    refresh();
    // With the view as its context, the callback is dropped if the view is destroyed within the
    // 1200 ms.
    QTimer::singleShot(copiedMs, this, [this] {
        copiedDiff_ = false;
        refresh();
    });
}

void DiffToolView::swapSides() { state_.swapSides(); }

void DiffToolView::showOutput() {
    const DiffResult& result = state_.output();
    // Hunks are compared by value, so a new result with equal hunks keeps the selected change.
    // Otherwise the index is dropped, as it could point past the end: the fifth of five changes
    // means nothing in a result with two.
    if (result.hunks != shownHunks_) {
        shownHunks_ = result.hunks;
        currentChange_.reset();
    }
    // The result replaced holds the compared texts, often the last copy
    // of a pasted one: freed on the release thread once the lists let go.
    std::shared_ptr<const DiffResult> replaced = std::exchange(shown_, state_.sharedOutput());
    // The old result stays alive in replaced while both lists take the new one. Without that, the
    // last reference might go inside setResult, and the freeing would happen here on the GUI
    // thread.
    unified_->setResult(shown_, state_.shownLines());
    sideBySide_->setResult(shown_, state_.shownLines());
    // Nothing is replaced on the constructor's call, when shown_ was still empty.
    if (replaced) releaseOnPool(std::move(replaced));
}

EmptyHint* DiffToolView::hintFor(Text::ResultContent content) const {
    for (const auto& [shownFor, hint] : hints_) {
        if (shownFor == content) return hint;
    }
    return nullptr;
}

EmptyHint* DiffToolView::resultHint() const {
    // The cast gives null for the blank page and the row lists, so a caller gets a hint only while
    // one is on show.
    auto* current = qobject_cast<EmptyHint*>(stack_->currentWidget());
    return current;
}

// Works out everything from the current state instead of being told what changed, so signals of
// different kinds can share it and repeated calls do no harm.
void DiffToolView::refresh() {
    const DiffResult& result = state_.output();
    const bool working = compute_->working();
    layoutTabs_->refresh();
    workingLabel_->setVisible(working);
    options_->setText(Text::optionsTitle(state_));
    options_->setAccessibleName(Text::optionsTitle(state_));
    swap_->setEnabled(Text::swapEnabled(state_));
    copy_->setTitle(Text::copyTitle(copiedDiff_));
    copy_->setSymbol(copiedDiff_ ? QStringLiteral("checkmark") : QStringLiteral("doc.on.doc"));
    copy_->setAccessibleName(Text::copyAccessibleLabel(copiedDiff_));
    copy_->setEnabled(Text::copyEnabled(result, working));

    leftPane_->setTitle(Text::paneTitle(state_.leftLabel(), DiffState::defaultLeftLabel), QStringLiteral("Original text"));
    rightPane_->setTitle(Text::paneTitle(state_.rightLabel(), DiffState::defaultRightLabel),
                         QStringLiteral("Changed text"));
    leftPane_->refresh();
    rightPane_->refresh();

    header_->setDetail(Text::changeCounter(result, currentChange_));
    navigation_->setEnabled(Text::navigationEnabled(result));
    navigation_->setAccessibleDescription(Text::navigationValue(result, currentChange_));

    // The hunk is copied rather than passed on as a pointer, so what the row models receive
    // doesn't depend on how long the result lives.
    const std::optional<DiffHunk> hunk = [&]() -> std::optional<DiffHunk> {
        if (const DiffHunk* current = Text::currentHunk(result, currentChange_)) return *current;
        return std::nullopt;
    }();
    // The list not on show gets the hunk too, so it marks the same change when the layout is
    // switched.
    unified_->rowModel()->setCurrentHunk(hunk);
    sideBySide_->rowModel()->setCurrentHunk(hunk);

    const Text::ResultContent content = Text::resultContent(state_, working);
    // Hints are tried first and the blank page second; whatever is left is a list. For the unified
    // content, hintFor returns null, the blank test fails and the last branch picks unified_.
    if (EmptyHint* shown = hintFor(content)) {
        stack_->setCurrentWidget(shown);
    } else if (content == Text::ResultContent::blank) {
        stack_->setCurrentWidget(blank_);
    } else {
        stack_->setCurrentWidget(content == Text::ResultContent::sideBySide ? sideBySide_ : unified_);
    }
    // A list shown for the other layout starts where it was last left; the
    // selected change, which the header counts, is what the user was reading.
    QWidget* list = stack_->currentWidget() == unified_ || stack_->currentWidget() == sideBySide_
                        ? stack_->currentWidget()
                        : nullptr;
    if (list && list != shownList_) scrollToCurrentChange();
    // Kept while a hint or the blank page is up. Going from unified to blank and back finds the
    // same list again and leaves its scroll position alone; only a different list is scrolled to
    // the change.
    if (list) shownList_ = list;
    status_->setValues(Text::statusValues(state_));
}

}  // namespace tinkerdesk

#include "moc_DiffToolView.cpp"
