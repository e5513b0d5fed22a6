#include "Tinkerdesk/QuickPanel/QuickPanelState.h"

namespace tinkerdesk {

QuickPanelState::QuickPanelState(QuickPanelInputs inputs, QObject* parent)
    : QObject(parent), inputs_(std::move(inputs)), evaluation_(inputs_.evaluation) {
    clipboardUTF8_ = inputs_.clipboard.toStdString();
}

QuickPanelState::~QuickPanelState() = default;

std::optional<QuickResult> QuickPanelState::currentResult() const {
    if (!(evaluatedChoice_ == choice_)) return std::nullopt;
    return evaluation_.result();
}

QString QuickPanelState::choiceTitle() const { return {}; }
QuickAction QuickPanelState::pickerAction() const { return choice_.kind == Choice::Kind::action ? choice_.action : QuickAction::autoDetect; }
void QuickPanelState::setPickerAction(QuickAction) {}
void QuickPanelState::chooseRecipe(const UUID&) {}
bool QuickPanelState::handleKey(int, Qt::KeyboardModifiers, const QString&) { return false; }
void QuickPanelState::applyTypeAhead() {}
void QuickPanelState::openInMainWindow() {}
void QuickPanelState::copyResult() {}
void QuickPanelState::openDetection(std::size_t) {}
QuickEvaluation QuickPanelState::runRecipe(const Recipe&, const std::string&) { return QuickEvaluation::empty(); }
void QuickPanelState::setChoice(const Choice&) {}
void QuickPanelState::runChoice() {}

}  // namespace tinkerdesk
