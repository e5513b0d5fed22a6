/*
 * Builds the lorem screen once, then keeps it in step with LoremState: a control's signal calls a
 * setter or regenerate, the state makes its text and emits changed, and refresh copies options and
 * text back into the widgets. The build functions must all have run before refresh, which
 * dereferences the widgets they store. The state is held by reference and has to outlive the view.
 */
#include "Tinkerdesk/Lorem/LoremToolView.h"

#include <QCheckBox>
#include <QShortcut>
#include <QVBoxLayout>

#include "Tinkerdesk/Chrome/ModeTabs.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/Chrome/StatusLine.h"
#include "Tinkerdesk/Chrome/ToolBarFlowLayout.h"
#include "Tinkerdesk/Panes/ToolPanes.h"
#include "Tinkerdesk/Chrome/ToolScreen.h"
#include "Tinkerdesk/LiveCompute/LiveUTF8.h"
#include "Tinkerdesk/Chrome/TextPackControls.h"

namespace tinkerdesk {

namespace Text = LoremText;
using LiveUTF8::qt;

LoremToolView::LoremToolView(LoremState& state, QWidget* parent) : QWidget(parent), state_(state) {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* screen = new ToolScreen(this);
    outer->addWidget(screen);

    screen->addContent(buildToolbar());
    screen->addContent(buildText(), 1);
    screen->addContent(buildStatusLine());

    // The state made its first text in its own constructor, before this view could hear changed,
    // so refresh is called once by hand to show it.
    connect(&state_, &LoremState::changed, this, &LoremToolView::refresh);
    refresh();
}

LoremToolView::~LoremToolView() = default;

ToolBarRow* LoremToolView::buildToolbar() {
    auto* toolbar = new ToolBarRow;
    count_ = new TextPackNumberField(Text::countTitle, LoremState::minimumCount, LoremState::maximumCount, countWidth);
    // Set before the connection is made, so filling the field in does not write back to the state.
    count_->setValue(state_.count());
    count_->setAccessibleName(Text::countTitle);
    connect(count_, &TextPackNumberField::valueChanged, this, [this](int count) { state_.setCount(count); });
    toolbar->addLeading(count_);

    std::vector<std::pair<LoremUnit, QString>> units;
    for (LoremUnit unit : allLoremUnits) units.emplace_back(unit, qt(rawValue(unit)));
    unitTabs_ = new ModeTabs(std::move(units), ModeBinding<LoremUnit>{[this] { return state_.unit(); },
                                                                      [this](const LoremUnit& unit) { state_.setUnit(unit); }});
    unitTabs_->setAccessibleName(Text::unitLabel);
    toolbar->addLeading(unitTabs_);

    startWithLorem_ = new QCheckBox(Text::startWithLoremTitle);
    startWithLorem_->setChecked(state_.startWithLorem());
    connect(startWithLorem_, &QCheckBox::toggled, this, [this](bool on) { state_.setStartWithLorem(on); });
    toolbar->addLeading(startWithLorem_);

    generate_ = new ChromeButton(QStringLiteral("arrow.clockwise"));
    generate_->setTitle(Text::generateTitle);
    generate_->setShowsTitle(true);
    generate_->setAccessibleName(Text::generateTitle);
    generate_->setToolTip(Text::generateTitle + QStringLiteral(" (Ctrl+R)"));
    auto* shortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_R), this);
    // Ctrl+R works only while the focus is in this view or one of its children.
    shortcut->setContext(Qt::WidgetWithChildrenShortcut);
    connect(shortcut, &QShortcut::activated, this, [this] { state_.regenerate(); });
    connect(generate_, &QAbstractButton::clicked, this, [this] { state_.regenerate(); });
    toolbar->addTrailing(generate_);
    return toolbar;
}

OutputPane* LoremToolView::buildText() {
    OutputPaneOptions options;
    options.axLabel = Text::outputAccessibleLabel;
    options.primary = true;
    options.tool = Tool::lorem;
    output_ = new OutputPane(Text::outputTitle(state_), std::move(options));
    return output_;
}

StatusLine* LoremToolView::buildStatusLine() {
    status_ = new StatusLine;
    return status_;
}

// Runs within the setter a control called. The comparisons, with the setters' own equality tests,
// end the round trip: a count of 500 reaching the state is held as 200, the field is put back to
// 200 here, and a setCount(200) that follows returns at once.
void LoremToolView::refresh() {
    if (count_->value() != state_.count()) count_->setValue(state_.count());
    unitTabs_->refresh();
    if (startWithLorem_->isChecked() != state_.startWithLorem()) startWithLorem_->setChecked(state_.startWithLorem());
    output_->setTitle(Text::outputTitle(state_), Text::outputAccessibleLabel);
    output_->setText(state_.output());
    status_->setValues(Text::statusValues(state_.output()));
}

}  // namespace tinkerdesk

#include "moc_LoremToolView.cpp"
