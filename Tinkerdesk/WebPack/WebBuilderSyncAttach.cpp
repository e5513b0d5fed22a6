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
    if (!screen) return;
    // The probe is made now, with the screen, so that it is shown with it: a
    // child made while its parent is already shown would stay hidden and
    // never report a frame. Without deferral the first frame has nothing to do.
    if (isDeferral())
        afterFirstFrame(
            screen, [self = QPointer<WebBuilderSyncBase>(this)] { if (self) self->firstFrameDrawn(); },
            mainQueueDeferral);
    screen->installEventFilter(this);
    if (screen->isVisible()) appeared();
}

}  // namespace tinkerdesk
