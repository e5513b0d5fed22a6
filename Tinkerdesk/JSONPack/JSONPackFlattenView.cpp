/*
 * Builds the toolbar, the options menu and the two panes over one state object, then starts live
 * conversion with the state's compute function. A user's choice travels from a widget's callback
 * into a setter on state_, and refresh() carries the state back into the widgets. The pickers
 * speak in row numbers, so their callbacks translate between a row and an entry of a fixed list.
 */
#include "Tinkerdesk/JSONPack/JSONPackFlattenView.h"

#include <QComboBox>
#include <QVBoxLayout>

#include "Tinkerdesk/Chrome/AdaptiveSplit.h"
#include "Tinkerdesk/Chrome/ModeTabs.h"
#include "Tinkerdesk/Chrome/PackOptionsMenu.h"
#include "Tinkerdesk/Panes/PackScreenParts.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/Chrome/StatusLine.h"
#include "Tinkerdesk/Chrome/ToolBarFlowLayout.h"
#include "Tinkerdesk/Panes/ToolPanes.h"
#include "Tinkerdesk/Chrome/ToolScreen.h"
#include "Tinkerdesk/Chrome/ValueViews.h"
#include "Tinkerdesk/JSONPack/JSONPackLive.h"
#include "Tinkerdesk/Core/PackStates.h"

namespace tinkerdesk {

namespace Text = JSONPackFlattenText;
using Mode = JSONPackFlattenState::Mode;

JSONPackFlattenView::JSONPackFlattenView(PackToolState& io, JSONPackFlattenState& state, QWidget* parent)
    : JSONPackTwoPaneViewOf(io, state, parent) {
    // The toolbar and the panes come before startLive because refresh() uses modeTabs_, arrays_
    // and swap_ unchecked, and the header gives those pointers no initial value.
    buildToolbar();
    buildPanes();

    startLive(this, &JSONPackFlattenState::compute);
}

JSONPackFlattenView::~JSONPackFlattenView() = default;

void JSONPackFlattenView::buildToolbar() {
    modeTabs_ = PackScreenParts::makeModeTabs(state_, Text::directionLabel);
    toolbar_->addLeading(modeTabs_);

    arrays_ = PackScreenParts::makePicker(Text::arraysTitle, Text::arraysHelp);
    // Rows are added in list order and a chosen row is looked up in the same list, while refresh()
    // selects the row by the enum's number. The list and the enum's values must therefore keep the
    // same order.
    for (JSONFlattenArrayStyle style : allJSONFlattenArrayStyles) arrays_->addItem(Text::arrayStyleLabel(style));
    // activated reports a user's choice and stays silent on setCurrentIndex, so refresh() can move
    // the selection without writing to the state again.
    connect(arrays_, &QComboBox::activated, this, [this](int index) {
        if (index >= 0 && index < static_cast<int>(allJSONFlattenArrayStyles.size()))
            state_.setArrayStyle(allJSONFlattenArrayStyles[static_cast<std::size_t>(index)]);
    });
    toolbar_->addLeading(arrays_);

    addWorkingLabel();
    addOptionsMenu(Text::optionsHelp);
    std::vector<std::pair<QString, int>> separators;
    const auto& choices = Text::separatorChoices();
    for (std::size_t i = 0; i < choices.size(); ++i) separators.emplace_back(choices[i].label, static_cast<int>(i));
    options_->addPicker(
        Text::separatorTitle, separators,
        [this] {
            const auto& all = Text::separatorChoices();
            for (std::size_t i = 0; i < all.size(); ++i)
                if (all[i].value == state_.separator()) return static_cast<int>(i);
            // A separator set from elsewhere may match none of the choices, and then no row number
            // fits.
            return -1;
        },
        [this](int index) {
            const auto& all = Text::separatorChoices();
            if (index >= 0 && index < static_cast<int>(all.size()))
                state_.setSeparator(all[static_cast<std::size_t>(index)].value);
        });
    options_->addSeparator();
    options_->addToggle(Text::keepEmptyTitle, [this] { return state_.keepEmpty(); },
                        [this](bool keep) { state_.setKeepEmpty(keep); });
    swap_ = makePackSwapButton([this] { swap(); });
    toolbar_->addTrailing(swap_);
}

void JSONPackFlattenView::buildPanes() {
    const Mode mode = state_.mode();
    addPanes({Text::inputTitle(mode), Text::inputAccessibleLabel(mode), SyntaxLanguage::json},
             {Text::outputTitle(mode), Text::outputAccessibleLabel(mode), SyntaxLanguage::json}, Tool::jsonFlatten);
}

void JSONPackFlattenView::swap() { state_.swap(io_); }

void JSONPackFlattenView::refresh() {
    const Mode mode = state_.mode();
    const auto& output = state_.output();
    modeTabs_->refresh();
    const auto arrayIndex = static_cast<int>(state_.arrayStyle());
    if (arrays_->currentIndex() != arrayIndex) arrays_->setCurrentIndex(arrayIndex);
    showRun(Text::changedCount(state_));
    // While a run is under way the stored result may belong to earlier text or options, so it
    // can't be swapped in.
    swap_->setEnabled(!Text::swapDisabled(output, live_->working()));

    inputPane_->setTitle(Text::inputTitle(mode), Text::inputAccessibleLabel(mode));
    outputPane_->setTitle(Text::outputTitle(mode), Text::outputAccessibleLabel(mode));
    // The size is that of the engine's own string, not of the QString. Both values are passed as
    // callables, so nothing is read until showOutput asks for it.
    showOutput([&output] { return Text::outputText(output); },
               [&output] { return output.value ? output.value->output.size() : std::size_t(0); });
    statusLine_->setValues(Text::statusValues(state_, locale()));
}

}  // namespace tinkerdesk

#include "moc_JSONPackFlattenView.cpp"
