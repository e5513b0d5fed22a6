/*
 * Builds the statistics screen and moves data between its widgets, the state and the background
 * computation. User choices go into the state through its setters; recompute() hands the
 * document's table and those options to compute_, and the result returns through the state's
 * apply(). refresh() works the other way, copying state into the widgets, and uses the output
 * revision to leave the result pane alone when nothing new was applied.
 */
#include "Tinkerdesk/CSVPack/CSVStatsToolView.h"

#include <QComboBox>

#include <array>

#include "Tinkerdesk/CSVPack/CSVPackControls.h"
#include "Tinkerdesk/CSVPack/CSVPackLayout.h"
#include "Tinkerdesk/CSVPack/CSVPackPanes.h"
#include "Tinkerdesk/CSVPack/CSVStatsToolState.h"
#include "Tinkerdesk/Chrome/AdaptiveSplit.h"
#include "Tinkerdesk/Chrome/PackOptionsMenu.h"
#include "Tinkerdesk/Panes/PackScreenParts.h"
#include "Tinkerdesk/Chrome/StatusLine.h"
#include "Tinkerdesk/Chrome/ToolBarFlowLayout.h"
#include "Tinkerdesk/Panes/ToolPanes.h"
#include "Tinkerdesk/Chrome/ToolScreen.h"
#include "Tinkerdesk/Chrome/ValueViews.h"
#include "Tinkerdesk/LiveCompute/LiveUTF8.h"
#include "Tinkerdesk/Core/PackStates.h"

namespace tinkerdesk {

namespace {

// A picker index is a position in this array, both when a choice is stored and when refresh()
// selects the current one. The state's default of 5 has to stay in the list, or no entry would
// match it at start.
constexpr std::array<std::int64_t, 3> topCounts{3, 5, 10};

}  // namespace

CSVStatsToolView::CSVStatsToolView(PackToolState& base, CSVStatsToolState& state, CSVPackDocument& doc,
                                   QWidget* parent)
    : QWidget(parent), base_(base), state_(state), doc_(doc), compute_(new CSVPackCompute<Key>(this)) {
    auto* screen = PackScreenParts::makeScreen(this);

    auto* toolbar = new ToolBarRow;
    top_ = PackScreenParts::makePicker(QStringLiteral("Top Values"),
                                       QStringLiteral("How many of the most frequent values to list per column"));
    for (std::int64_t count : topCounts) top_->addItem(QStringLiteral("Top %1").arg(count));
    // activated fires on user choice, not when code changes the index, so the selection made by
    // refresh() does not write back to the state.
    connect(top_, &QComboBox::activated, this, [this](int index) {
        if (index >= 0 && index < static_cast<int>(topCounts.size()))
            state_.setTopCount(topCounts[static_cast<std::size_t>(index)]);
    });
    toolbar->addLeading(top_);
    workingLabel_ = new WorkingLabel;
    toolbar->addTrailing(workingLabel_);
    options_ = new PackOptionsMenu(QStringLiteral("Options"));
    addCSVPackOutputDelimiters(*options_, state_);
    toolbar->addTrailing(options_);
    screen->addContent(toolbar);

    input_ = new CSVPackInputPane(QStringLiteral("CSV"), base_, CSVPackInputPane::Text::input, doc_, Tool::csvStats);
    result_ = new CSVPackResultPane(QStringLiteral("Statistics"), QStringLiteral("statistics"),
                                    QString::fromUtf8(CSVStatsText::emptyTitle), QStringLiteral("chart.bar.xaxis"),
                                    Tool::csvStats);
    split_ = CSVPackLayout::addBody(screen, 620, {input_, 260, 120}, {result_, 320, 120}, status_);

    // Comes last because both callbacks use widgets created above.
    followCSVPackScreen(this, doc_, state_, compute_, [this] { recompute(); }, [this] { refresh(); });
}

CSVStatsToolView::~CSVStatsToolView() = default;

bool CSVStatsToolView::working() const { return compute_->working(); }

void CSVStatsToolView::recompute() {
    const Key key{doc_.revision(), state_.topCount(), state_.outputDelimiter()};
    // The key covers the parse revision and both options. An unchanged key means that work was
    // already handed over, so repeated calls, such as after the changed() that apply() emits, do
    // not start it again.
    if (compute_->key() == key) return;
    compute_->update(
        key, LiveUTF8::sizeMeasure(base_.input()),
        [table = doc_.table(), top = key.top, delimiter = key.delimiter](const CancellationToken& token) {
            return CSVStatsToolState::compute(table, top, delimiter, token);
        },
        [this](CSVStatsToolState::Computed computed) { state_.apply(std::move(computed)); });
}

void CSVStatsToolView::refresh() {
    for (std::size_t k = 0; k < topCounts.size(); ++k)
        if (topCounts[k] == state_.topCount()) PackScreenParts::select(top_, static_cast<int>(k));
    workingLabel_->setVisible(compute_->working() || doc_.parsing());
    options_->refresh();
    // Both counters start at 0, so the pane is left as built until the first apply() makes the
    // revision 1. A view made later over a state at revision 3 shows the held output on its first
    // refresh.
    if (shownOutput_ != state_.outputRevision()) {
        shownOutput_ = state_.outputRevision();
        result_->setOutput(state_.output());
    }
    // Set on every refresh, since the parse or its error can change without a new output revision.
    status_->setValues(CSVStatsText::statusValues(doc_.parsed(), state_.totals()));
}

}  // namespace tinkerdesk

#include "moc_CSVStatsToolView.cpp"
