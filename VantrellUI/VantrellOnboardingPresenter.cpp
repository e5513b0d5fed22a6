/*
 * Shows the onboarding window and records in the defaults that it was shown. The first-launch path
 * waits, checks the record again and joins the ordinary show(), which reuses a living window or
 * builds one around the supplied content. An accepted close reports back to the presenter, which
 * removes the window on a later turn of the event loop.
 */
#include "VantrellUI/VantrellOnboardingPresenter.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include <cmath>

#include "VantrellUI/VantrellDefaults.h"
#include "VantrellUI/VantrellThemeStore.h"

namespace vantrell {

namespace {
// Tells its presenter once a close has been accepted.
class OnboardingWindow final : public QWidget {
public:
    // CustomizeWindowHint turns off the default title bar set, so only the listed parts are asked
    // for and there is no maximize button.
    explicit OnboardingWindow(std::function<void()> willClose)
        : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                               Qt::WindowMinimizeButtonHint),
          willClose_(std::move(willClose)) {}

protected:
    void closeEvent(QCloseEvent* event) override {
        // The base handler goes first, so the test below sees the final answer; a refused close
        // reports nothing.
        QWidget::closeEvent(event);
        if (event->isAccepted() && willClose_) willClose_();
    }

private:
    std::function<void()> willClose_;
};
}  // namespace

VantrellOnboardingPresenter::VantrellOnboardingPresenter(QString defaultsKey, QString title, QSize size,
                                                         MakeView makeView, QObject* parent)
    : VantrellOnboardingPresenter(VantrellDefaults::standard(), std::move(defaultsKey), std::move(title), size,
                                  std::move(makeView), parent) {}

VantrellOnboardingPresenter::VantrellOnboardingPresenter(VantrellDefaults& defaults, QString defaultsKey, QString title,
                                                         QSize size, MakeView makeView, QObject* parent)
    : QObject(parent),
      defaults_(defaults),
      defaultsKey_(std::move(defaultsKey)),
      title_(std::move(title)),
      size_(size),
      makeView_(std::move(makeView)) {}

// The window has no parent widget, so nothing else deletes it.
VantrellOnboardingPresenter::~VantrellOnboardingPresenter() { delete window_; }

bool VantrellOnboardingPresenter::hasBeenShown() const { return defaults_.boolValue(defaultsKey_); }

void VantrellOnboardingPresenter::showOnFirstLaunch(double delay) {
    if (hasBeenShown()) return;
    // Seconds become milliseconds: 0.6 gives 600. Negative, infinite and NaN delays give 0, which
    // still waits for the event loop.
    const int ms = std::isfinite(delay) && delay > 0 ? static_cast<int>(std::lround(delay * 1000)) : 0;
    QTimer::singleShot(ms, this, [this] {
        // Checked again because show() may have been called during the wait.
        if (!hasBeenShown()) show();
    });
}

void VantrellOnboardingPresenter::show() {
    // Closing the window early still counts as having shown it.
    defaults_.setValue(defaultsKey_, true);
    if (window_) {
        window_->show();
        window_->raise();
        window_->activateWindow();
        return;
    }

    auto* window = new OnboardingWindow([this] { windowWillClose(); });
    window->setWindowTitle(title_);
    // Deletion is left to windowWillClose(), which can still keep a window that was shown again.
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    // The content may keep the closure longer than the window lives; the guarded pointer then
    // reads null and the call does nothing.
    const QPointer<QWidget> weak = window;
    QWidget* content = makeView_ ? makeView_([weak] {
        if (weak) weak->close();
    })
                                 : nullptr;
    auto* layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    if (content) {
        vantrellThemed(content);
        layout->addWidget(content);
    }
    window->setFixedSize(size_);
    if (QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen()) {
        QRect frame(QPoint(), size_);
        // The available area leaves out panels and docks, so the window is centred in the space
        // that is free.
        frame.moveCenter(screen->availableGeometry().center());
        window->move(frame.topLeft());
    }
    window_ = window;
    window->show();
    window->raise();
    window->activateWindow();
}

void VantrellOnboardingPresenter::windowWillClose() {
    // After the close has run its course: the window and its content go, so
    // the next showing builds both afresh.
    const QPointer<QWidget> closing = window_;
    QTimer::singleShot(0, this, [this, closing] {
        // A window shown again before this ran stays.
        if (!closing || closing->isVisible()) return;
        if (window_ == closing) window_ = nullptr;
        closing->deleteLater();
    });
}

}  // namespace vantrell

#include "moc_VantrellOnboardingPresenter.cpp"
