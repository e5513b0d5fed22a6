#include "Tinkerdesk/Chrome/ToolFirstFrame.h"

#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

#include <cmath>
#include <limits>
#include <utility>

#include "Tinkerdesk/Chrome/AdaptiveSplit.h"
#include "Tinkerdesk/ToolSwitchTiming/ToolSwitchTiming.h"
#include "VantrellUI/VantrellDefaults.h"
#include "VantrellUI/VantrellSnapshot.h"

namespace tinkerdesk {

namespace {

// Marks the deferred container whose content is being or has been built.
const char* const deferredContentProperty = "tinkerdeskInsideDeferredContent";

// A clear area that takes all the room it is offered and says nothing to
// assistive technology.
void makeClear(QWidget* widget) {
    widget->setAttribute(Qt::WA_NoSystemBackground);
    widget->setAttribute(Qt::WA_TranslucentBackground);
    widget->setAutoFillBackground(false);
    widget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    widget->setFocusPolicy(Qt::NoFocus);
}

QVBoxLayout* bareColumn(QWidget* widget) {
    auto* layout = new QVBoxLayout(widget);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    return layout;
}

// Keeps a probe at the centre of the view it watches, above its siblings.
class ProbeCentre final : public QObject {
public:
    ProbeCentre(QWidget* view, FrameDrawnSignal* probe) : QObject(probe), view_(view), probe_(probe) {
        view->installEventFilter(this);
        place();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == view_ && (event->type() == QEvent::Resize || event->type() == QEvent::Show)) place();
        return QObject::eventFilter(watched, event);
    }

private:
    void place() {
        if (!view_ || !probe_) return;
        probe_->move(view_->width() / 2, view_->height() / 2);
        probe_->raise();
    }

    QPointer<QWidget> view_;
    QPointer<FrameDrawnSignal> probe_;
};

// The main-queue variant: one queued hop after the view is first shown.
class ShownHop final : public QObject {
public:
    ShownHop(QWidget* view, std::function<void()> action) : QObject(view), action_(std::move(action)) {
        view->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == parent() && event->type() == QEvent::Show && !hopped_) {
            hopped_ = true;
            QMetaObject::invokeMethod(
                this, [this] { if (action_) action_(); }, Qt::QueuedConnection);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> action_;
    bool hopped_ = false;
};

}  // namespace

// --- Switches

FirstFrameSwitches FirstFrameSwitches::read(const vantrell::VantrellDefaults& defaults, bool snapshotMode) {
    FirstFrameSwitches switches;
    switches.toolScreenDeferral = !defaults.boolValue(QLatin1String(eagerToolScreensKey)) && !snapshotMode;
    switches.editorDeferral = switches.toolScreenDeferral && !defaults.boolValue(QLatin1String(eagerEditorsKey));
    switches.mainQueueDeferral = defaults.boolValue(QLatin1String(mainQueueDeferralKey));
    return switches;
}

const FirstFrameSwitches& FirstFrameSwitches::process() {
    static const FirstFrameSwitches switches =
        read(vantrell::VantrellDefaults::standard(), vantrell::VantrellSnapshot::requestedDirectory().has_value());
    return switches;
}

bool isRecentToolSwitch(std::uint64_t lastSwitchNs, std::uint64_t nowNs) noexcept {
    // Unsigned arithmetic, as the clock gives it: a reading before the
    // switch wraps around to a large distance and counts as long ago.
    return lastSwitchNs != 0 && nowNs - lastSwitchNs < editorDeferralWindowNs;
}

namespace {
std::uint64_t lastToolSwitchStart = 0;
}  // namespace

std::uint64_t lastToolSwitchStartNs() noexcept { return lastToolSwitchStart; }
void noteToolSwitchStart(std::uint64_t uptimeNs) noexcept { lastToolSwitchStart = uptimeNs; }

FirstFrameContext FirstFrameContext::standard() {
    return FirstFrameContext{FirstFrameSwitches::process(), [] { return lastToolSwitchStartNs(); },
                             SwitchClock::system().uptimeNs};
}

bool insideDeferredContent(const QWidget* widget) {
    for (const QWidget* at = widget; at; at = at->parentWidget()) {
        if (at->property(deferredContentProperty).toBool()) return true;
    }
    return false;
}

// --- Probe

FrameDrawnSignal::FrameDrawnSignal(std::function<void()> action, QWidget* parent)
    : QWidget(parent), action_(std::move(action)) {
    setObjectName(QStringLiteral("FrameDrawnSignal"));
    setFixedSize(1, 1);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::NoFocus);
}

bool FrameDrawnSignal::event(QEvent* event) {
    const bool handled = QWidget::event(event);
    if (event->type() == QEvent::Show || event->type() == QEvent::ParentChange) enteredWindow();
    return handled;
}

void FrameDrawnSignal::enteredWindow() {
    // In a window: under a top-level that the platform has a window for. A
    // probe of a widget tree that was never shown waits.
    if (fired_ || isWindow()) return;
    const QWidget* top = window();
    if (!top || !top->windowHandle()) return;
    update();
    if (fallbackScheduled_) return;
    fallbackScheduled_ = true;
    // A window that is hidden or covered may never paint the probe; its
    // content comes all the same. The timer dies with the probe.
    QTimer::singleShot(frameDrawnFallbackMs, this, &FrameDrawnSignal::fire);
}

void FrameDrawnSignal::paintEvent(QPaintEvent*) {
    // Nothing to draw: that the window painted this point is the news.
    fire();
}

void FrameDrawnSignal::fire() {
    if (fired_) return;
    fired_ = true;
    if (!action_) return;
    // Never inside the paint pass: the content's construction belongs to a
    // later turn of the event loop than the frame it waited for.
    QTimer::singleShot(frameDrawnActionDelayMs, this, [this] {
        if (action_) action_();
    });
}

FrameDrawnSignal* afterFirstFrame(QWidget* view, std::function<void()> action, bool mainQueueDeferral) {
    if (!view) return nullptr;
    if (mainQueueDeferral) {
        new ShownHop(view, std::move(action));
        return nullptr;
    }
    auto* probe = new FrameDrawnSignal(std::move(action), view);
    new ProbeCentre(view, probe);
    return probe;
}

// --- Well

int DeferredWell::topPadding(qreal headerHeight) {
    return headerHeight > 0 ? static_cast<int>(std::lround(headerHeight + 4)) : 0;
}

DeferredWell::DeferredWell(qreal headerHeight, QWidget* parent)
    : QWidget(parent), topPadding_(topPadding(headerHeight)) {
    setObjectName(QStringLiteral("DeferredWell"));
    makeClear(this);
    setContentsMargins(0, topPadding_, 0, 0);
}

// --- Deferred region

namespace {

// Builds the deferred content into host in place of its placeholder.
QWidget* swapInContent(QWidget* host, DeferredBuilder& build, QPointer<QWidget>& placeholder,
                       QPointer<FrameDrawnSignal>& probe) {
    QWidget* content = build ? build(host) : nullptr;
    if (!content) content = new QWidget(host);
    build = nullptr;
    // Out of the layout but still on view until the content covers it.
    QPointer<QWidget> leaving = std::exchange(placeholder, nullptr);
    if (leaving) host->layout()->removeWidget(leaving);
    probe = nullptr;
    if (content->parentWidget() != host) content->setParent(host);
    host->layout()->addWidget(content);
    // Shown at the room the placeholder had, the content is laid out once:
    // at a new child's 100 x 30 it was laid out (an editor's text wrapped)
    // first there and then again at its size.
    content->setGeometry(host->contentsRect());
    content->show();
    if (leaving) {
        // Hidden after the content is shown, on top of it: a pointer over
        // the placeholder has moved into the content by then, so the hide
        // no longer asks the X server where the pointer is (and dispatches
        // a leave and enter) a second time, after the show did. The probe
        // lives in the placeholder and may be the caller: both go once
        // control is back in the event loop.
        leaving->hide();
        leaving->deleteLater();
    }
    return content;
}

}  // namespace

FirstFrameDeferred::FirstFrameDeferred(DeferredBuilder content, QWidget* placeholder, QWidget* parent)
    : FirstFrameDeferred(std::move(content), placeholder, FirstFrameContext::standard(), parent) {}

FirstFrameDeferred::FirstFrameDeferred(DeferredBuilder content, QWidget* placeholder, const FirstFrameContext& context,
                                       QWidget* parent)
    : QWidget(parent), build_(std::move(content)), placeholder_(placeholder) {
    setObjectName(QStringLiteral("FirstFrameDeferred"));
    bareColumn(this);
    if (!context.switches.toolScreenDeferral) {
        makeReady();
        return;
    }
    if (!placeholder_) placeholder_ = new DeferredWell(0, this);
    placeholder_->setParent(this);
    layout()->addWidget(placeholder_);
    probe_ = afterFirstFrame(
        placeholder_, [self = QPointer<FirstFrameDeferred>(this)] { if (self) self->makeReady(); },
        context.switches.mainQueueDeferral);
}

void FirstFrameDeferred::makeReady() {
    if (content_) return;
    setProperty(deferredContentProperty, true);
    content_ = swapInContent(this, build_, placeholder_, probe_);
    emit ready(content_);
}

// --- Deferred editor

FirstFrameEditor::FirstFrameEditor(DeferredBuilder content, QWidget* parent)
    : FirstFrameEditor(std::move(content), FirstFrameContext::standard(), parent) {}

FirstFrameEditor::FirstFrameEditor(DeferredBuilder content, const FirstFrameContext& context, QWidget* parent)
    : QWidget(parent), build_(std::move(content)) {
    setObjectName(QStringLiteral("FirstFrameEditor"));
    bareColumn(this);
    // Recency is judged once, when the editor is made.
    const bool recent = context.lastToolSwitchNs && context.uptimeNs &&
                        isRecentToolSwitch(context.lastToolSwitchNs(), context.uptimeNs());
    if (!(context.switches.editorDeferral && recent) || insideDeferredContent(this)) {
        makeReady();
        return;
    }
    placeholder_ = new QWidget(this);
    placeholder_->setObjectName(QStringLiteral("FirstFrameEditorPlaceholder"));
    makeClear(placeholder_);
    layout()->addWidget(placeholder_);
    probe_ = afterFirstFrame(
        placeholder_, [self = QPointer<FirstFrameEditor>(this)] { if (self) self->makeReady(); },
        context.switches.mainQueueDeferral);
}

bool FirstFrameEditor::event(QEvent* event) {
    // Placed inside deferred content after it was made: that content was the
    // deferral, so the editor comes before its first frame.
    if (!content_ && (event->type() == QEvent::Show || event->type() == QEvent::ParentChange) &&
        insideDeferredContent(this))
        makeReady();
    return QWidget::event(event);
}

void FirstFrameEditor::makeReady() {
    if (content_) return;
    content_ = swapInContent(this, build_, placeholder_, probe_);
    emit ready(content_);
}

// --- Stacked split

AdaptiveSplit* makeStackedPaneSplit(QWidget* parent) {
    // A side-by-side width no window reaches: the panes always stack.
    return new AdaptiveSplit(std::numeric_limits<double>::max(), parent);
}

}  // namespace tinkerdesk

#include "moc_ToolFirstFrame.cpp"
