#include "Tinkerdesk/Onboarding/OnboardingWindowController.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include "Tinkerdesk/Onboarding/OnboardingView.h"
#include "VantrellUI/VantrellDefaults.h"
#include "VantrellUI/VantrellThemeStore.h"
#include "VantrellUI/VantrellWindows.h"

namespace tinkerdesk {

namespace {

// Escape is the view's to take: it finishes from anywhere but a text field,
// where it stays with the field (the shortcut recorder cancels with it)
// instead of closing the window as a dialog's Escape would.
class OnboardingDialog final : public QDialog {
public:
    OnboardingDialog() : QDialog(nullptr, vantrell::dialogWindowFlags(Qt::Dialog)) {}

protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (event->matches(QKeySequence::Cancel)) {
            event->ignore();
            return;
        }
        QDialog::keyPressEvent(event);
    }
};

}  // namespace

bool OnboardingSettings::showsAtLaunch(const vantrell::VantrellDefaults& defaults) {
    return !defaults.boolValue(shownKey);
}

OnboardingWindowController& OnboardingWindowController::shared() {
    static auto* controller = new OnboardingWindowController(vantrell::VantrellDefaults::standard());
    return *controller;
}

OnboardingWindowController::OnboardingWindowController(vantrell::VantrellDefaults& defaults, QObject* parent)
    : QObject(parent), defaults_(defaults) {}

OnboardingWindowController::~OnboardingWindowController() { delete window_.data(); }

OnboardingView* OnboardingWindowController::view() const { return view_.data(); }

void OnboardingWindowController::show() {
    // Before anything shows, so quitting at once still counts as shown.
    defaults_.setValue(OnboardingSettings::shownKey, true);
    if (!window_) {
        auto* window = new OnboardingDialog;
        window->setObjectName(QStringLiteral("onboardingWindow"));
        window->setWindowTitle(OnboardingText::windowTitle);
        window->setSizeGripEnabled(false);
        auto* layout = new QVBoxLayout(window);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSizeConstraint(QLayout::SetFixedSize);
        vantrell::vantrellThemed(window);
        window_ = window;
    }
    // A new view each time: every show starts on the welcome page.
    delete view_.data();
    QPointer<OnboardingWindowController> self(this);
    auto* view = new OnboardingView([self] {
        if (self && self->window_) self->window_->close();
    });
    window_->layout()->addWidget(view);
    view_ = view;
    window_->setFixedSize(OnboardingLayout::width, OnboardingLayout::height);
    vantrell::centerOnScreen(window_);
    vantrell::presentWindow(window_);
    view->forwardButton()->setFocus();
}

}  // namespace tinkerdesk

#include "moc_OnboardingWindowController.cpp"
