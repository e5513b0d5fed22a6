#include "Tinkerdesk/Integrations/OverlayController.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLayout>
#include <QScreen>

#include "Tinkerdesk/Core/ModelServices.h"
#include "Tinkerdesk/Integrations/CompactOverlayView.h"
#include "Tinkerdesk/Integrations/OverlayState.h"
#include "Tinkerdesk/Integrations/X11Workspaces.h"
#include "Tinkerdesk/ToolInputRegistry.h"
#include "TinkerdeskKit/Transforms/TransformID.h"

namespace tinkerdesk {

namespace {

constexpr int edgeInset = 24;
const QSize initialSize{360, 420};

}  // namespace

OverlayController& OverlayController::shared() {
    static auto* controller = new OverlayController(sharedAppModel(), qApp);
    return *controller;
}

OverlayController::OverlayController(AppModel& model, QObject* parent)
    : QObject(parent), model_(model), state_(new OverlayState(this)) {
    // The window goes while the application still stands: the shared
    // controller is the application's child, and a widget deleted from
    // there, after the application's own teardown, took its editors down
    // with a crash at quit.
    if (QCoreApplication* application = QCoreApplication::instance())
        connect(application, &QCoreApplication::aboutToQuit, this, [this] { delete window_.data(); });
}

OverlayController::~OverlayController() {
    if (!QCoreApplication::closingDown()) delete window_.data();
}

QPoint OverlayController::placement(const QRect& available, const QSize& window) {
    return {available.x() + available.width() - window.width() - edgeInset, available.y() + edgeInset};
}

void OverlayController::show(std::optional<Tool> preselecting) {
    if (preselecting) {
        for (const TransformID transform : allTransforms()) {
            if (tool(transform) != *preselecting || !runsWithoutArgument(transform)) continue;
            state_->setChoice(OverlayChoice::ofTransform(transform));
            if (const std::optional<QString> input = ToolInputRegistry::read(model_, *preselecting)) state_->setInput(*input);
            break;
        }
    }
    if (!window_) {
        // A tool window stays above the application's others and out of the
        // task bar; on top of every other program's too.
        window_ = new CompactOverlayView(*state_, recipeBookOf(model_), userScriptsOf(model_));
        window_->setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint);
        window_->setAttribute(Qt::WA_DeleteOnClose, false);
        // The widest group title may need more than the usual width.
        window_->resize(initialSize.expandedTo(window_->minimumSizeHint()));
    }
    if (!window_->isVisible()) {
        // The layout may grow the window as it shows; it is placed by the
        // size it will have.
        window_->ensurePolished();
        if (QLayout* layout = window_->layout()) layout->activate();
        const QScreen* screen = QGuiApplication::primaryScreen();
        if (screen) window_->move(placement(screen->availableGeometry(), window_->frameGeometry().size()));
        // On every workspace: the window manager drops the property when
        // the window hides, so it is given again at each showing.
        X11Workspaces::beforeShowing(*window_);
        window_->show();
        X11Workspaces::afterShowing(*window_);
        // The frame is known only once the window is shown the first time.
        if (screen) {
            const QPoint placed = placement(screen->availableGeometry(), window_->frameGeometry().size());
            if (window_->frameGeometry().topLeft() != placed) window_->move(placed);
        }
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

#include "moc_OverlayController.cpp"
