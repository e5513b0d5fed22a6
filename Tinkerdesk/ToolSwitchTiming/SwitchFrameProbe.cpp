#include "Tinkerdesk/ToolSwitchTiming/SwitchFrameProbe.h"

#include <QEvent>
#include <QResizeEvent>

#include "Tinkerdesk/Foundation/LayoutIntent.h"

namespace tinkerdesk {

SwitchFrameProbe::SwitchFrameProbe(QWidget* parent) : SwitchFrameProbe(ToolSwitchTiming::shared(), parent) {}

SwitchFrameProbe::SwitchFrameProbe(ToolSwitchTiming& timing, QWidget* parent) : QWidget(parent), timing_(&timing) {
    setFixedSize(1, 1);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::NoFocus);
    setAccessibleName(QString());
    // It sits in the window's corner under whatever is there.
    LayoutIntent::markFloats(this);
    joinWhenInWindow();
}

SwitchFrameProbe::~SwitchFrameProbe() {
    if (timing_ && joined_) timing_->removeProbe(this);
}

void SwitchFrameProbe::joinWhenInWindow() {
    // A probe counts once it belongs to a window of its own (not while it
    // is a window itself, unparented), and from then on until it is destroyed.
    if (joined_ || !timing_ || isWindow()) return;
    joined_ = true;
    timing_->addProbe(this);
}

bool SwitchFrameProbe::event(QEvent* event) {
    if (event->type() == QEvent::ParentChange || event->type() == QEvent::Show) joinWhenInWindow();
    // Above its siblings, so that no opaque sibling keeps it from painting.
    if (event->type() == QEvent::Show) raise();
    return QWidget::event(event);
}

void SwitchFrameProbe::paintEvent(QPaintEvent*) {
    // Nothing to draw: the window's frame being painted is the news.
    if (timing_) timing_->mark(SwitchPhase::draw);
}

SwitchPhaseMarker::SwitchPhaseMarker(QWidget* screen, std::optional<Tool> tool, bool visible)
    : SwitchPhaseMarker(screen, tool, visible, ToolSwitchTiming::shared()) {}

SwitchPhaseMarker::SwitchPhaseMarker(QWidget* screen, std::optional<Tool> tool, bool visible,
                                     ToolSwitchTiming& timing)
    : QObject(screen), timing_(&timing), tool_(tool), visible_(visible) {
    screen->installEventFilter(this);
    if (visible_) {
        timing.mark(SwitchPhase::built);
        awaitingFrame_ = true;
    }
}

void SwitchPhaseMarker::update(std::optional<Tool> tool, bool visible) {
    if (visible && !visible_) {
        if (timing_) timing_->mark(SwitchPhase::built);
        awaitingFrame_ = true;
    }
    visible_ = visible;
    tool_ = tool;
    // A kept screen shown again keeps its size and may get no resize: its
    // size now is its first frame.
    if (awaitingFrame_) {
        if (auto* screen = qobject_cast<QWidget*>(parent()); screen && screen->isVisible()) sized(screen->size());
    }
}

bool SwitchPhaseMarker::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parent() && awaitingFrame_) {
        if (event->type() == QEvent::Resize) {
            sized(static_cast<QResizeEvent*>(event)->size());
        } else if (event->type() == QEvent::Show) {
            sized(static_cast<QWidget*>(watched)->size());
        }
    }
    return QObject::eventFilter(watched, event);
}

void SwitchPhaseMarker::sized(const QSize& size) {
    if (!awaitingFrame_ || size.width() <= 0 || size.height() <= 0) return;
    awaitingFrame_ = false;
    if (timing_) timing_->mark(SwitchPhase::layout);
}

}  // namespace tinkerdesk

#include "moc_SwitchFrameProbe.cpp"
