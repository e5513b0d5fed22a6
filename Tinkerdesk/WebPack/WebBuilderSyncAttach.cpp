// The widget side of the builders' text sync: watching the screen's shows
// and its first drawn frame.

#include <QWidget>

#include "Tinkerdesk/Foundation/LayoutIntent.h"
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
    if (isDeferral()) {
        FrameDrawnSignal* probe = afterFirstFrame(
            screen, [self = QPointer<WebBuilderSyncBase>(this)] { if (self) self->firstFrameDrawn(); },
            mainQueueDeferral);
        // A 1 × 1 point centred over the screen's content, not in its layout.
        if (probe) LayoutIntent::markFloats(probe);
    }
    screen->installEventFilter(this);
    if (screen->isVisible()) appeared();
}

}  // namespace tinkerdesk
