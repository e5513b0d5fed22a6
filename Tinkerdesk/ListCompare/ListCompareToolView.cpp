/*
 * Builds the list compare screen once and then keeps it in step with ListCompareState along one
 * path: a tab, menu item, button or pane edit calls a setter on the state, the state announces the
 * change, and refresh() reads the values back into the widgets. A comparison's output returns
 * along that path too. The state is held by reference and must outlive the view's use of it.
 */
#include "Tinkerdesk/ListCompare/ListCompareToolView.h"

#include <QEvent>
#include <QMenu>
#include <QVBoxLayout>

#include "Tinkerdesk/Chrome/AdaptiveSplit.h"
#include "Tinkerdesk/Chrome/ChromeMenuButton.h"
#include "Tinkerdesk/Foundation/LayoutIntent.h"
#include "Tinkerdesk/Chrome/ModeTabs.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/Chrome/StatusChips.h"
#include "Tinkerdesk/Chrome/StatusLine.h"
#include "Tinkerdesk/Chrome/ToolBarFlowLayout.h"
#include "Tinkerdesk/Panes/ToolPanes.h"
#include "Tinkerdesk/Chrome/ToolScreen.h"
#include "Tinkerdesk/Chrome/ValueViews.h"
#include "Tinkerdesk/ListCompare/ListCompareText.h"
#include "Tinkerdesk/LiveCompute/LiveUTF8.h"
#include "VantrellUI/VantrellTypography.h"

namespace tinkerdesk {

namespace Text = ListCompareText;
namespace Type = vantrell::VantrellType;
using LiveUTF8::qt;

ListCompareToolView::ListCompareToolView(ListCompareState& state, QWidget* parent) : QWidget(parent), state_(state) {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* screen = new ToolScreen(this);
    outer->addWidget(screen);

    screen->addContent(buildToolbar());
    screen->addContent(buildSplit(), 1);
    screen->addContent(buildStatusLine());

    // Comes after the parts and before refresh(), which reads compute_->working() and the widgets
    // made above. A finished comparison needs no connection of its own, as setOutput() emits
    // changed() as well as outputChanged().
    compute_ = cancellableCompute(state_, this);
    connect(compute_, &LiveComputeBase::workingChanged, this, &ListCompareToolView::refresh);
    connect(&state_, &ListCompareState::changed, this, &ListCompareToolView::refresh);
    refresh();
}

ToolBarRow* ListCompareToolView::buildToolbar() {
    auto* toolbar = new ToolBarRow;
    std::vector<std::pair<ListCompareOperation, QString>> operations;
    // refresh() later sends bare titles without their operations, so both loops must walk
    // allListCompareOperations in the same order.
    for (ListCompareOperation operation : allListCompareOperations)
        operations.emplace_back(operation, Text::tabTitle(operation, state_));
    tabs_ = new ModeTabs(std::move(operations),
                         ModeBinding<ListCompareOperation>{[this] { return state_.operation(); },
                                                           [this](const ListCompareOperation& operation) {
                                                               state_.setOperation(operation);
                                                           }});
    tabs_->setAccessibleName(Text::resultAccessibleLabel);
    toolbar->addLeading(tabs_);

    workingLabel_ = new WorkingLabel;
    toolbar->addTrailing(workingLabel_);
    options_ = new ChromeMenuButton;
    options_->setLeadingSymbol(QStringLiteral("slider.horizontal.3"));
    options_->setFont(Type::font(Type::Style::subheadline));
    options_->setToolTip(Text::optionsHelp);
    options_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    menu_ = new QMenu(options_);
    // The index ties three places together: these titles, the switch below and the on[] array in
    // refresh() must keep one order. The separator before index 3 sets sorting apart from the
    // three options before it.
    const QString titles[] = {Text::ignoreCaseTitle, Text::trimTitle, Text::ignoreEmptyTitle, Text::sortTitle};
    for (int k = 0; k < 4; ++k) {
        if (k == 3) menu_->addSeparator();
        QAction* action = menu_->addAction(titles[k]);
        action->setCheckable(true);
        connect(action, &QAction::toggled, this, [this, k](bool on) {
            switch (k) {
                case 0: state_.setCaseInsensitive(on); break;
                case 1: state_.setTrim(on); break;
                case 2: state_.setIgnoreEmpty(on); break;
                default: state_.setSort(on); break;
            }
        });
        toggles_[k] = action;
    }
    options_->setMenu(menu_);
    toolbar->addTrailing(options_);
    swap_ = new ToolIconButton(Text::swapTitle, QStringLiteral("arrow.left.arrow.right"), [this] { state_.swapLists(); });
    toolbar->addTrailing(swap_);
    return toolbar;
}

AdaptiveSplit* ListCompareToolView::buildSplit() {
    InputPaneOptions aOptions;
    aOptions.axLabel = Text::listAAccessibleLabel;
    aOptions.tool = Tool::listCompare;
    listA_ = new InputPane(Text::listATitle,
                           TextBinding{[this] { return state_.left(); },
                                       [this](const QString& text) { state_.setLeft(text); }},
                           std::move(aOptions));
    InputPaneOptions bOptions;
    bOptions.axLabel = Text::listBAccessibleLabel;
    bOptions.tool = Tool::listCompare;
    listB_ = new InputPane(Text::listBTitle,
                           TextBinding{[this] { return state_.right(); },
                                       [this](const QString& text) { state_.setRight(text); }},
                           std::move(bOptions));
    OutputPaneOptions outputOptions;
    outputOptions.axLabel = Text::outputAccessibleLabel(state_.operation());
    outputOptions.primary = true;
    outputOptions.tool = Tool::listCompare;
    output_ = new OutputPane(qt(title(state_.operation())), std::move(outputOptions));
    // Both hints exist from the start; one shows at a time, letting clicks
    // through to the pane.
    pasteHint_ = new EmptyHint(QStringLiteral("Paste a list into A and B"), QStringLiteral("list.bullet.indent"), output_);
    // The hints are children of output_, which is why placeHint() works in that pane's
    // coordinates. Their symbols must match the ones outputHint() returns, as refresh() picks the
    // hint to show by symbol.
    noItemsHint_ = new EmptyHint(QStringLiteral("No items"), QStringLiteral("circle.slash"), output_);
    for (EmptyHint* hint : {pasteHint_, noItemsHint_}) {
        hint->setAttribute(Qt::WA_TransparentForMouseEvents);
        LayoutIntent::markFloats(hint);
        hint->hide();
    }
    // The hints are added to no layout here, so the pane's resize and show events are what keep
    // them placed.
    output_->installEventFilter(this);
    split_ = new AdaptiveSplit(sideBySideWidth);
    split_->addPane(listA_, AdaptivePanePosition::first, 184, 96);
    split_->addPane(listB_, AdaptivePanePosition::middle, 184, 96);
    split_->addPane(output_, AdaptivePanePosition::last, 200, 96);
    return split_;
}

StatusLine* ListCompareToolView::buildStatusLine() {
    status_ = new StatusLine;
    return status_;
}

// isVisibleTo() does not ask whether the window itself is on screen, so the answer holds before
// the first show as well. refresh() makes at most one of the two visible.
EmptyHint* ListCompareToolView::shownHint() const {
    if (pasteHint_->isVisibleTo(output_)) return pasteHint_;
    if (noItemsHint_->isVisibleTo(output_)) return noItemsHint_;
    return nullptr;
}

void ListCompareToolView::refresh() {
    QStringList titles;
    for (ListCompareOperation operation : allListCompareOperations) titles << Text::tabTitle(operation, state_);
    tabs_->setTitles(titles);
    tabs_->refresh();
    workingLabel_->setVisible(compute_->working());
    const QString optionsTitle = Text::optionsTitle(state_);
    options_->setText(optionsTitle);
    options_->setAccessibleName(optionsTitle);
    const bool on[4] = {state_.caseInsensitive(), state_.trim(), state_.ignoreEmpty(), state_.sort()};
    for (int k = 0; k < 4; ++k) {
        // After a click the action already matches the state and is skipped. When the state was
        // changed elsewhere, the blocker keeps toggled() from calling the setter again from inside
        // this refresh.
        if (toggles_[k]->isChecked() == on[k]) continue;
        const QSignalBlocker blocker(toggles_[k]);
        toggles_[k]->setChecked(on[k]);
    }
    swap_->setEnabled(Text::swapEnabled(state_));
    listA_->refresh();
    listB_->refresh();

    const ListCompareOperation operation = state_.operation();
    output_->setTitle(qt(title(operation)), Text::outputAccessibleLabel(operation));
    // The shared text is handed over only when it is another one: a result
    // of megabytes is not compared per keystroke.
    const QString text = state_.shownText();
    // shownText_ shares the buffer last handed over and so keeps it alive: a different text cannot
    // turn up at the same address, and an equal pointer and size mean the same text. Choosing
    // another tab or receiving a new output can bring another buffer. textShown_ covers the first
    // call, where an empty text could match the still empty shownText_ and not reach the pane.
    if (!textShown_ || text.constData() != shownText_.constData() || text.size() != shownText_.size()) {
        output_->setText(text);
        shownText_ = text;
        textShown_ = true;
    }
    const std::optional<Text::Hint> hint = Text::outputHint(state_);
    pasteHint_->setVisible(hint && hint->symbol == pasteHint_->symbol());
    noItemsHint_->setVisible(hint && hint->symbol == noItemsHint_->symbol());
    // Runs once visibility is settled, since placeHint() skips a hidden hint and one just shown
    // may hold an old position.
    placeHint();
    status_->setValues(Text::statusValues(state_));
}

bool ListCompareToolView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == output_ && (event->type() == QEvent::Resize || event->type() == QEvent::Show)) placeHint();
    return QWidget::eventFilter(watched, event);
}

void ListCompareToolView::placeHint() {
    for (EmptyHint* hint : {pasteHint_, noItemsHint_}) {
        if (!hint->isVisibleTo(output_)) continue;
        // Centred over the pane, 24 further down from its top.
        const QRect area = output_->rect().adjusted(0, hintTopInset, 0, 0);
        // A hint larger than the area is cut to it, so it does not spill over the pane's edges.
        const QSize size = hint->sizeHint().boundedTo(area.size());
        // For a pane of 400 by 300 the area runs from y 24 to 299 with its centre at (199, 161),
        // and a hint of 200 by 100 lands at (99, 111).
        hint->setGeometry(QRect(QPoint(area.center().x() - size.width() / 2, area.center().y() - size.height() / 2),
                                size));
        hint->raise();
    }
}

}  // namespace tinkerdesk

#include "moc_ListCompareToolView.cpp"
