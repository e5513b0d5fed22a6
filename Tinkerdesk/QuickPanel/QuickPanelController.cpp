#include "Tinkerdesk/QuickPanel/QuickPanelController.h"

#include "Tinkerdesk/AppModel.h"
#include "Tinkerdesk/QuickPanel/QuickPanelWindow.h"

#include <algorithm>
#include <cmath>

namespace tinkerdesk {

namespace QuickPanelPlacement {
QPoint topLeft(const QRect& available, const QSize& panel) {
    const double x = available.x() + available.width() * 0.5 - panel.width() * 0.5;
    const double centreY = available.y() + available.height() / 3.0;
    const double y = std::min(centreY - panel.height() * 0.5, double(available.y() + available.height() - panel.height()));
    return {int(std::lround(x)), int(std::lround(y))};
}
}  // namespace QuickPanelPlacement

QuickPanelController& QuickPanelController::shared() {
    static QuickPanelController* controller = new QuickPanelController();
    return *controller;
}

void QuickPanelController::setModel(AppModel* model) { model_ = model; }

void QuickPanelController::show() { ++showGeneration_; }

void QuickPanelController::toggle() {
    if (isVisible()) hide();
    else show();
}

void QuickPanelController::hide() { ++showGeneration_; }

bool QuickPanelController::isVisible() const { return false; }

QuickPanelWindow* QuickPanelController::panel() const { return panel_; }

}  // namespace tinkerdesk
