#include "Tinkerdesk/Integrations/OverlayController.h"

#include <QApplication>
#include <QScreen>

#include "Tinkerdesk/AppModel.h"
#include "Tinkerdesk/Integrations/CompactOverlayView.h"
#include "Tinkerdesk/Integrations/OverlayState.h"
#include "TinkerdeskKit/Transforms/TransformID.h"

namespace tinkerdesk {

namespace {

constexpr int edgeInset = 24;
const QSize initialSize{360, 420};

}  // namespace

OverlayController& OverlayController::shared() {
    static auto* controller = new OverlayController(AppModel::shared(), qApp);
    return *controller;
}

OverlayController::OverlayController(AppModel& model, QObject* parent)
    : QObject(parent), model_(model), state_(new OverlayState(this)) {}

OverlayController::~OverlayController() { delete window_.data(); }

QPoint OverlayController::placement(const QRect& available, const QSize& window) {
    return {available.x() + available.width() - window.width() - edgeInset, available.y() + edgeInset};
}

void OverlayController::show(std::optional<Tool> preselecting) {
    if (preselecting) {
        for (const TransformID transform : allTransforms()) {
            if (tool(transform) != *preselecting || !runsWithoutArgument(transform)) continue;
            state_->setChoice(OverlayChoice::ofTransform(transform));
            if (const std::optional<QString> input = model_.input(*preselecting)) state_->setInput(*input);
            break;
        }
    }
    if (!window_) {
        // A tool window stays above the application's others and out of the
        // task bar; on top of every other program's too.
        window_ = new CompactOverlayView(*state_, model_);
        window_->setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint);
        window_->setAttribute(Qt::WA_DeleteOnClose, false);
        window_->resize(initialSize);
    }
    if (!window_->isVisible()) {
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            window_->move(placement(screen->availableGeometry(), window_->frameGeometry().size()));
        window_->show();
    }
    window_->raise();
    window_->activateWindow();
}

void OverlayController::toggle() {
    if (isVisible()) {
        window_->hide();
        return;
    }
    show();
}

CompactOverlayView* OverlayController::window() const { return static_cast<CompactOverlayView*>(window_.data()); }

bool OverlayController::isVisible() const { return window_ && window_->isVisible(); }

}  // namespace tinkerdesk
