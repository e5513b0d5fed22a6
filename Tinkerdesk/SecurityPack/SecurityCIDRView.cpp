/*
 * Builds the CIDR screen and keeps its widgets in step with the model. Edits go from the widgets
 * to the model's setters, whose changed() signal leads to refresh(), while a new result arrives
 * through outputChanged() and leads to showOutput(). refresh() deals with the mode, the settings
 * and the working label, and showOutput() with the figures, the listed blocks and the status line.
 * Both write to widgets that the build methods create, so they run only once construction has got
 * that far.
 */
#include "Tinkerdesk/SecurityPack/SecurityCIDRView.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QShortcut>
#include <QSpinBox>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "Tinkerdesk/Chrome/CopyAnnouncer.h"
#include "Tinkerdesk/Chrome/IOSplit.h"
#include "Tinkerdesk/Chrome/ModeTabs.h"
#include "Tinkerdesk/Panes/PackScreenParts.h"
#include "Tinkerdesk/Chrome/ResultWidgets.h"
#include "Tinkerdesk/Chrome/StatusLine.h"
#include "Tinkerdesk/Chrome/ToolBarFlowLayout.h"
#include "Tinkerdesk/Panes/ToolPanes.h"
#include "Tinkerdesk/Chrome/ToolScreen.h"
#include "Tinkerdesk/Chrome/ValueViews.h"
#include "Tinkerdesk/Foundation/Pasteboard.h"
#include "Tinkerdesk/SecurityPack/SecurityCIDRText.h"
#include "VantrellUI/VantrellTypography.h"

namespace tinkerdesk {

namespace {

namespace Text = SecurityPackText;
namespace Type = vantrell::VantrellType;

// The figures a calculated block has, in the order the model gives them;
// the probe's row is the last and shows only with a probe.
const std::array<const QString*, 8> figureLabels = {
    &Text::cidrNetwork,   &Text::cidrMask,      &Text::cidrWildcard, &Text::cidrFirstHost,
    &Text::cidrLastHost,  &Text::cidrAddresses, &Text::cidrHosts,    &Text::cidrProbe,
};
// One width for all the labels, so the values line up in a column.
constexpr double labelWidth = 96;

}  // namespace

// The order matters: buildPanes() creates figuresPage_, which the shortcut takes as its parent,
// and compute_ must exist before refresh() asks whether it is working.
SecurityCIDRView::SecurityCIDRView(SecurityCIDRModel& state, QWidget* parent) : QWidget(parent), state_(state) {
    ToolScreen* screen = PackScreenParts::makeScreen(this);

    screen->addContent(buildToolbar());
    screen->addContent(buildPanes(), 1);

    // Ctrl+Shift+C copies the network while the figures show; the output
    // pane's own copy button answers it on the other tabs.
    copyFigure_ = new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C), figuresPage_);
    // The window context lets the keys work wherever the focus is. Qt passes over a shortcut whose
    // parent widget is hidden, so having figuresPage_ as its parent is what keeps this one quiet
    // on the other tabs.
    copyFigure_->setContext(Qt::WindowShortcut);
    connect(copyFigure_, &QShortcut::activated, this, [this] {
        const QString value = state_.primaryValue();
        // The copy is announced only if there was a value and the pasteboard took it.
        if (!value.isEmpty() && Pasteboard::copy(value, false)) CopyAnnouncer::announceCopied(this);
    });

    screen->addContent(buildStatusLine());

    compute_ = cancellableCompute(state_, this);
    connect(compute_, &LiveComputeBase::workingChanged, this, &SecurityCIDRView::refresh);
    connect(&state_, &SecurityCIDRModel::outputChanged, this, &SecurityCIDRView::showOutput);
    connect(&state_, &SecurityCIDRModel::changed, this, &SecurityCIDRView::refresh);
    // Called by hand because the signals report only later changes; the model may already hold an
    // output and settings.
    showOutput();
    refresh();
}

SecurityCIDRView::~SecurityCIDRView() = default;

ToolBarRow* SecurityCIDRView::buildToolbar() {
    auto* toolbar = new ToolBarRow;
    modeTabs_ = PackScreenParts::makeModeTabs(state_, Text::cidrModeLabel);
    toolbar->addLeading(modeTabs_);
    probe_ = new QLineEdit;
    probe_->setPlaceholderText(Text::cidrProbePrompt);
    probe_->setAccessibleName(Text::cidrProbe);
    probe_->setToolTip(Text::cidrProbeHelp);
    probe_->setFont(Type::font(Type::Style::mono));
    probe_->setClearButtonEnabled(true);
    probe_->setMinimumWidth(160);
    probe_->setMaximumWidth(260);
    // textEdited fires for the user's typing but not for setText(), so refresh() can write the
    // field without feeding the model again.
    connect(probe_, &QLineEdit::textEdited, this, [this](const QString& text) { state_.setProbe(text); });
    toolbar->addLeading(probe_);
    // Label and spin box share one parent, so refresh() shows or hides them together.
    partsGroup_ = new QWidget;
    auto* partsRow = new QHBoxLayout(partsGroup_);
    partsRow->setContentsMargins(0, 0, 0, 0);
    partsRow->setSpacing(4);
    auto* partsLabel = new QLabel(Text::cidrParts);
    partsLabel->setFont(Type::font(Type::Style::subheadline));
    partsRow->addWidget(partsLabel);
    parts_ = new QSpinBox;
    // The range is set before valueChanged is connected. A new spin box stands at 0, so setRange()
    // moves it to 2, and an earlier connection would write that 2 over the model's own value.
    parts_->setRange(SecurityCIDRModel::minParts, SecurityCIDRModel::maxParts);
    parts_->setAccessibleName(Text::cidrParts);
    parts_->setToolTip(Text::cidrPartsHelp);
    parts_->setFont(Type::font(Type::Style::mono));
    // Without this a number would reach the model digit by digit: typing 64 would first split into
    // 6 parts. Now it arrives on Enter, on leaving the field or on a step.
    parts_->setKeyboardTracking(false);
    connect(parts_, &QSpinBox::valueChanged, this, [this](int value) { state_.setParts(value); });
    partsRow->addWidget(parts_);
    toolbar->addLeading(partsGroup_);
    workingLabel_ = new WorkingLabel;
    toolbar->addTrailing(workingLabel_);
    return toolbar;
}

AdaptiveSplit* SecurityCIDRView::buildPanes() {
    input_ = PackScreenParts::makeInputPane(Text::cidrInputTitle(state_.mode()), PackScreenParts::mainText(state_.base()),
                                            Text::cidrInputAccessibleLabel(state_.mode()), SyntaxLanguage::plain,
                                            Tool::cidr);
    results_ = new QStackedWidget;
    results_->addWidget(buildFiguresPage());
    // Starts with the Split title; refresh() sets the one for the current mode.
    output_ = PackScreenParts::makeOutputPane(Text::cidrOutputTitle(CIDRMode::split), Text::cidrOutputTitle(CIDRMode::split),
                                              SyntaxLanguage::plain, Tool::cidr);
    results_->addWidget(output_);
    return IOSplit::make(input_, results_);
}

QWidget* SecurityCIDRView::buildFiguresPage() {
    figuresPage_ = new QWidget;
    auto* figuresColumn = new QVBoxLayout(figuresPage_);
    figuresColumn->setContentsMargins(0, 0, 0, 0);
    figuresColumn->setSpacing(ToolScreen::spacing);
    card_ = new ResultCard;
    // One row for each label, built once and kept in rows_; showOutput() later changes only their
    // values and visibility.
    for (const QString* label : figureLabels) {
        auto* row = new DataRow(*label, QString(), DataRow::Layout::inlined(labelWidth), true);
        rows_.push_back(row);
        card_->addWidget(row);
    }
    figuresScroll_ = makeVerticalScroll();
    figuresScroll_->setAccessibleName(QStringLiteral("Details"));
    auto* scroll = figuresScroll_;
    auto* scrolled = new QWidget;
    auto* scrolledColumn = new QVBoxLayout(scrolled);
    scrolledColumn->setContentsMargins(0, 0, 0, 0);
    scrolledColumn->addWidget(card_);
    scrolledColumn->addStretch(1);
    scroll->setWidget(scrolled);
    scroll->setWidgetResizable(true);
    // The scroll area and the empty state have the same stretch and are shown one at a time, so
    // whichever is visible fills the page.
    figuresColumn->addWidget(scroll, 1);
    empty_ = new QuietEmptyState(QStringLiteral("point.3.filled.connected.trianglepath.dotted"), Text::cidrEmptyTitle);
    figuresColumn->addWidget(empty_, 1);
    return figuresPage_;
}

StatusLine* SecurityCIDRView::buildStatusLine() {
    status_ = new StatusLine;
    return status_;
}

// Rows are paired with the output by index. Without a probe the output has seven rows, so indexes
// 0 to 6 show and the eighth, the probe's, is hidden. With no rows at all, as for blank input or a
// bad block, the empty state takes the card's place.
void SecurityCIDRView::showOutput() {
    const SecurityCIDRModel::Output& out = state_.output();
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        const bool shown = i < out.rows.size();
        rows_[i]->setVisible(shown);
        if (shown) rows_[i]->setValue(out.rows[i].value);
    }
    const bool figures = !out.rows.empty();
    figuresScroll_->setVisible(figures);
    empty_->setVisible(!figures);
    output_->setText(out.text);
    status_->setValues(Text::cidrStatusValues(out));
}

// Runs for a change in the model and for the start or end of a computation, so it must be harmless
// to repeat.
void SecurityCIDRView::refresh() {
    const CIDRMode mode = state_.mode();
    modeTabs_->refresh();
    probe_->setVisible(mode == CIDRMode::calculate);
    // Writing only on a difference leaves the cursor where it is while the user types, since
    // setText() would move it to the end.
    if (probe_->text() != state_.probe()) probe_->setText(state_.probe());
    partsGroup_->setVisible(mode == CIDRMode::split);
    // setValue() emits valueChanged and so calls setParts() again; the model then finds the value
    // unchanged, which ends the round trip.
    if (parts_->value() != state_.parts()) parts_->setValue(state_.parts());
    workingLabel_->setVisible(compute_->working());
    input_->setTitle(Text::cidrInputTitle(mode), Text::cidrInputAccessibleLabel(mode));
    input_->refresh();
    // The page follows the selected mode at once, without waiting for that mode's output.
    results_->setCurrentWidget(mode == CIDRMode::calculate ? figuresPage_ : static_cast<QWidget*>(output_));
    output_->setTitle(Text::cidrOutputTitle(mode));
}

}  // namespace tinkerdesk

#include "moc_SecurityCIDRView.cpp"
