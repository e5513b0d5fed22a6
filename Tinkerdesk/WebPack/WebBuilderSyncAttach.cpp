// The widget side of the builders' text sync: watching the screen's shows
// and its first drawn frame.

#include <QWidget>

#include "Tinkerdesk/Chrome/ToolFirstFrame.h"
#include "Tinkerdesk/WebPack/WebBuilderSync.h"

namespace tinkerdesk {

bool webBuilderDeferral() { return FirstFrameSwitches::process().toolScreenDeferral; }

void WebBuilderSyncBase::attach(QWidget* screen) {
    attach(screen, FirstFrameSwitches::process().mainQueueDeferral);
}

void WebBuilderSyncBase::attach(QWidget* screen, bool mainQueueDeferral) {
    if (screen_) screen_->removeEventFilter(this);
    screen_ = screen;
    frameProbeMade_ = false;
    makeFrameProbe_ = nullptr;
    if (!screen) return;
    makeFrameProbe_ = [this, screen, mainQueueDeferral] {
        afterFirstFrame(
            screen, [self = QPointer<WebBuilderSyncBase>(this)] { if (self) self->firstFrameDrawn(); },
            mainQueueDeferral);
    };
    screen->installEventFilter(this);
    if (screen->isVisible()) {
        frameProbeMade_ = true;
        makeFrameProbe_();
        appeared();
    }
}

}  // namespace tinkerdesk
