/*
 * Builds the lines screen from a toolbar, an input and output split and a status line, all over
 * one LinesState. Controls write to the state, and its changed signal runs refresh, which sets the
 * controls from the state again. The output text takes a separate path through outputChanged. The
 * widgets and the compute object must exist before the first refresh, as it dereferences them
 * without a test.
 */
#include "Tinkerdesk/Lines/LinesToolView.h"

#include <QCheckBox>
#include <QComboBox>
#include <QShortcut>
#include <QVBoxLayout>

#include "Tinkerdesk/Chrome/AdaptiveSplit.h"
#include "Tinkerdesk/Chrome/IOSplit.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/Chrome/StatusLine.h"
#include "Tinkerdesk/Chrome/ToolBarFlowLayout.h"
#include "Tinkerdesk/Panes/ToolPanes.h"
#include "Tinkerdesk/Chrome/ToolScreen.h"
#include "Tinkerdesk/Chrome/ValueViews.h"
#include "Tinkerdesk/LiveCompute/LiveUTF8.h"
#include "Tinkerdesk/Chrome/TextPackControls.h"
#include "VantrellUI/VantrellTypography.h"

namespace tinkerdesk {

namespace Text = LinesText;
using LiveUTF8::qt;

LinesToolView::LinesToolView(LinesState& state, QWidget* parent) : QWidget(parent), state_(state) {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* screen = new ToolScreen(this);
    outer->addWidget(screen);

    screen->addContent(buildToolbar());
    screen->addContent(buildPanes(), 1);
    screen->addContent(buildStatusLine());

    // Made after the panes and controls, and before refresh, which asks it whether work is
    // running.
    compute_ = liveCompute(state_, this);
    connect(compute_, &LiveComputeBase::workingChanged, this, &LinesToolView::refresh);
    // The output pane is filled here and not in refresh, so a keystroke or a switch does not set
    // the same result again.
    connect(&state_, &LinesState::outputChanged, this, [this] { output_->setText(qt(state_.output().text)); });
    connect(&state_, &LinesState::changed, this, &LinesToolView::refresh);
    // The state may already hold a result from before this view was made, and no signal will come
    // for that one.
    output_->setText(qt(state_.output().text));
    refresh();
}

LinesToolView::~LinesToolView() = default;

ToolBarRow* LinesToolView::buildToolbar() {
    auto* toolbar = new ToolBarRow;
    operation_ = new QComboBox;
    // Items follow the order of allLineOperations. The handler below turns an index into an
    // operation through that array and refresh casts the operation back to an index, so enum
    // values and array positions must match.
    for (LineOperation operation : allLineOperations) operation_->addItem(qt(rawValue(operation)));
    operation_->setAccessibleName(Text::operationTitle);
    operation_->setToolTip(Text::operationTitle);
    operation_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    operation_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    operation_->setFont(vantrell::VantrellType::font(vantrell::VantrellType::Style::subheadline));
    // activated fires for the user's choice and not for setCurrentIndex, so refresh does not
    // trigger it.
    connect(operation_, &QComboBox::activated, this, [this](int index) {
        if (index >= 0 && index < static_cast<int>(allLineOperations.size()))
            state_.setOperation(allLineOperations[static_cast<std::size_t>(index)]);
    });
    toolbar->addLeading(operation_);

    caseSensitive_ = new QCheckBox(Text::caseSensitiveTitle);
    // toggled fires for setChecked in refresh too; the round ends there because the state already
    // holds that value and emits nothing.
    connect(caseSensitive_, &QCheckBox::toggled, this, [this](bool on) { state_.setCaseSensitive(on); });
    toolbar->addLeading(caseSensitive_);

    reshuffle_ = new ChromeButton(QStringLiteral("shuffle"));
    reshuffle_->setTitle(Text::reshuffleTitle);
    reshuffle_->setShowsTitle(true);
    reshuffle_->setAccessibleName(Text::reshuffleTitle);
    reshuffle_->setToolTip(Text::reshuffleTitle + QStringLiteral(" (Ctrl+R)"));
    auto* shortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_R), this);
    // Ctrl+R acts while the focus is in this view or one of its children.
    shortcut->setContext(Qt::WidgetWithChildrenShortcut);
    // The shortcut belongs to the view, not the button, so it still fires when the button is
    // hidden and has to test the operation itself.
    connect(shortcut, &QShortcut::activated, this, [this] { if (Text::showsReshuffle(state_.operation())) state_.reshuffle(); });
    connect(reshuffle_, &QAbstractButton::clicked, this, [this] { state_.reshuffle(); });
    toolbar->addLeading(reshuffle_);

    workingLabel_ = new WorkingLabel;
    toolbar->addTrailing(workingLabel_);
    apply_ = makeTextPackApplyButton([this] { state_.applyToInput(); });
    toolbar->addTrailing(apply_);
    return toolbar;
}

AdaptiveSplit* LinesToolView::buildPanes() {
    InputPaneOptions inputOptions;
    inputOptions.axLabel = Text::inputAccessibleLabel;
    inputOptions.tool = Tool::lines;
    // The pane reads and writes the state's text through the binding, so typing goes straight to
    // setInput.
    input_ = new InputPane(Text::inputTitle,
                           TextBinding{[this] { return state_.input(); },
                                       [this](const QString& text) { state_.setInput(text); }},
                           std::move(inputOptions));
    OutputPaneOptions outputOptions;
    outputOptions.axLabel = Text::outputAccessibleLabel;
    outputOptions.primary = true;
    outputOptions.tool = Tool::lines;
    output_ = new OutputPane(Text::outputTitle, std::move(outputOptions));
    return IOSplit::make(input_, output_);
}

StatusLine* LinesToolView::buildStatusLine() {
    status_ = new StatusLine;
    return status_;
}

void LinesToolView::refresh() {
    const LineOperation operation = state_.operation();
    const auto index = static_cast<int>(operation);
    // Set when it differs, so an operation changed elsewhere shows up in the box.
    if (operation_->currentIndex() != index) operation_->setCurrentIndex(index);
    caseSensitive_->setVisible(Text::showsCaseSensitive(operation));
    if (caseSensitive_->isChecked() != state_.caseSensitive()) caseSensitive_->setChecked(state_.caseSensitive());
    reshuffle_->setVisible(Text::showsReshuffle(operation));
    reshuffle_->setEnabled(Text::showsReshuffle(operation));
    workingLabel_->setVisible(compute_->working());
    apply_->setEnabled(Text::applyEnabled(state_, compute_->working()));
    // Brings text set from outside the editor, such as by Apply, into the input pane.
    input_->refresh();
    status_->setValues(Text::statusValues(state_));
}

}  // namespace tinkerdesk

#include "moc_LinesToolView.cpp"
