/*
 * Ties the list compare state, its screen, its input text and its sample to Tool::listCompare; the
 * entries after the first reach the state through the same StateIn key.
 */
#include "Tinkerdesk/ListCompare/ListCompareState.h"
#include "Tinkerdesk/ListCompare/ListCompareToolView.h"
#include "Tinkerdesk/Core/ModelStates.h"
#include "Tinkerdesk/Core/ToolRegistration.h"

namespace tinkerdesk {

void registerListCompare(ToolRegistration& registry) {
    registry.state<ListCompareState>(Tool::listCompare);
    registry.screen(Tool::listCompare, viewOver<ListCompareToolView>(StateIn<ListCompareState>{Tool::listCompare}));
    // List A; List B and the options stay.
    registry.input(Tool::listCompare, stateText(StateIn<ListCompareState>{Tool::listCompare}, &ListCompareState::left, &ListCompareState::setLeft));
    // Takes both setters, unlike the input above, so a sample can fill both lists.
    registry.sample(Tool::listCompare,
                    bothSides(StateIn<ListCompareState>{Tool::listCompare}, &ListCompareState::setLeft, &ListCompareState::setRight));
}

}  // namespace tinkerdesk
