/*
 * Carries one showing from the clipboard to the screen in three steps: the text is read, a pool
 * task evaluates it and ranks tools, and a queued call returns to present(), which builds the
 * card. The steps share a Shown object and the number showGeneration_ had at the start; show() and
 * hide() both raise that number, so an overtaken showing finds a different one and stops. The
 * window is kept between showings, while each presentation gives it a new state and view.
 */
#include "Tinkerdesk/QuickPanel/QuickPanelController.h"

#include "Tinkerdesk/Core/RecipeBook.h"
#include "Tinkerdesk/Core/ToolNavigator.h"
#include "Tinkerdesk/Core/UserScriptService.h"
#include "Tinkerdesk/LiveCompute/LiveCompute.h"
#include "Tinkerdesk/Foundation/Pasteboard.h"
#include "Tinkerdesk/QuickPanel/QuickPanelState.h"
#include "Tinkerdesk/QuickPanel/QuickPanelView.h"
#include "Tinkerdesk/QuickPanel/QuickPanelWindow.h"
#include "TinkerdeskKit/Clipboard/ClipboardPrivacy.h"
#include "TinkerdeskKit/Clipboard/SensitivityDetector.h"
#include "TinkerdeskKit/Detection/ToolDetector.h"
#include "TinkerdeskKit/Platform/TimeZone.h"
#include "TinkerdeskKit/Quick/QuickRunner.h"

#include <QClipboard>
#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <QThreadPool>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <string>

namespace tinkerdesk {

namespace QuickPanelPlacement {
QPoint topLeft(const QRect& available, const QSize& panel) {
    // Halves round away from zero, as lround does.
    const double x = available.x() + available.width() * 0.5 - panel.width() * 0.5;
    // On a 1920 by 1080 area at the origin, a 600 by 400 panel gets x = 960 - 300 = 660 and y =
    // 360 - 200 = 160.
    const double centred = available.y() + available.height() / 3.0 - panel.height() * 0.5;
    const double lowest = double(available.y()) + available.height() - panel.height();
    return {int(std::lround(x)), int(std::lround(std::min(centred, lowest)))};
}
}  // namespace QuickPanelPlacement

struct QuickPanelController::Shown {
    QString text;
    bool concealed = false;
    QuickEvaluation evaluation = QuickEvaluation::empty();
    std::vector<Detection> detections;
};

QuickPanelController& QuickPanelController::shared() {
    // Never deleted, so no destructor runs while the process tears down its statics, when Qt's
    // application object may be gone.
    static QuickPanelController* controller = new QuickPanelController();
    return *controller;
}

void QuickPanelController::setModel(AppModel* model) { model_ = model; }

void QuickPanelController::show() {
    const std::uint64_t token = ++showGeneration_;
    // Another program's text is read off the GUI thread: the panel comes
    // once it has arrived, unless a hide or a later show came first.
    Pasteboard::readStringThen(QClipboard::Clipboard, this, [this, token](std::optional<QString> text) {
        // Tested before the work as well as in present(), so an overtaken read costs no
        // evaluation.
        if (token != showGeneration_) return;
        auto shown = std::make_shared<Shown>();
        shown->text = std::move(text).value_or(QString());
        shown->concealed = Pasteboard::clipboardConcealed();
        // The evaluation and then the detection, one after the other on the
        // pool; the handler returns at once.
        LiveComputePool::shared().pool().start([this, shown, token] {
            const std::string utf8 = shown->text.toStdString();
            const auto now = std::chrono::system_clock::now();
            shown->evaluation = QuickRunner::evaluate(QuickAction::autoDetect, utf8, QuickRunner::liveInputLimit, now,
                                                      TimeZone::current());
            // The limit counts UTF-8 bytes, not characters; a text above it gets no detections and
            // the list stays empty.
            if (std::int64_t(utf8.size()) <= QuickRunner::liveInputLimit)
                shown->detections = ToolDetector::rank(utf8, now, 3);
            // Widgets belong to the GUI thread, so the result is handed over by a queued call; the
            // worker is done writing to shown by then.
            QMetaObject::invokeMethod(this, [this, shown, token] { present(token, *shown); }, Qt::QueuedConnection);
        });
    });
}

void QuickPanelController::toggle() {
    if (isVisible()) hide();
    else show();
}

void QuickPanelController::hide() {
    // Raised even when no panel is visible, since a showing may still be on its way.
    ++showGeneration_;
    if (panel_) panel_->hide();
}

bool QuickPanelController::isVisible() const { return panel_ && panel_->isVisible(); }

QuickPanelWindow* QuickPanelController::panel() const { return panel_; }

QuickPanelView* QuickPanelController::view() const {
    return panel_ ? qobject_cast<QuickPanelView*>(panel_->content()) : nullptr;
}

QuickPanelWindow& QuickPanelController::ensurePanel() {
    // The QPointer turns null if the window is destroyed, and a new one is then built and
    // connected.
    if (!panel_) {
        panel_ = new QuickPanelWindow();
        panel_->onCancel = [this] { hide(); };
        connect(panel_, &QuickPanelWindow::focusLost, this, [this] { hide(); });
    }
    return *panel_;
}

void QuickPanelController::present(std::uint64_t token, const Shown& shown) {
    // A later show or a hide happened meanwhile.
    if (token != showGeneration_) return;
    QuickPanelInputs inputs;
    inputs.clipboard = shown.text;
    inputs.concealed = shown.concealed;
    inputs.evaluation = shown.evaluation;
    inputs.detections = shown.detections;
    if (model_) {
        inputs.recipes = recipeBookOf(*model_).recipes();
        inputs.scripts = userScriptsOf(*model_).userScriptRunner();
    }
    const QString clipboard = shown.text;
    inputs.copy = [this, clipboard](const QString& text) {
        const std::string source = clipboard.toStdString();
        // The source counts as well as the result: text derived from a secret, say decoded from
        // it, may no longer look like one, yet is still copied as concealed.
        const bool concealed = SensitivityDetector::isSensitive(source) || Pasteboard::concealedTexts().matches(source) ||
                               Pasteboard::isSensitive(text);
        Pasteboard::copy(text, concealed, false);
        hide();
    };
    inputs.open = [this](Tool tool, const QString& input, bool detect) {
        hide();
        if (model_) navigatorOf(*model_).open(tool, input, detect);
    };
    inputs.close = [this] { hide(); };

    auto* state = new QuickPanelState(std::move(inputs));
    auto* view = new QuickPanelView(*state);
    // The state goes with its card, after the card's own widgets.
    state->setParent(view);
    QuickPanelWindow& panel = ensurePanel();
    panel.setContent(view);
    // place() uses panel_ directly, so it comes after ensurePanel(), and before show() so that the
    // window has its placement when it appears.
    place();
    panel.show();
    panel.raise();
    panel.activateWindow();
    view->setFocus(Qt::ActiveWindowFocusReason);
    emit presented();
}

void QuickPanelController::place() {
    // The screen is chosen once for the showing; the window keeps to its
    // area whatever size the card settles at.
    QScreen* screen = QGuiApplication::screenAt(QCursor::pos());
    if (!screen) screen = QGuiApplication::primaryScreen();
    if (!screen) {
        panel_->setPlacement([](const QSize&) { return QPoint(0, 0); });
        return;
    }
    const QRect available = screen->availableGeometry();
    // The area is captured by value because the function is handed to the window and can be called
    // after this method returns.
    panel_->setPlacement([available](const QSize& size) { return QuickPanelPlacement::topLeft(available, size); });
}

}  // namespace tinkerdesk

#include "moc_QuickPanelController.cpp"
