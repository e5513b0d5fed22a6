#pragma once

// What the start-up leaves on disk waits for its first frame: writing the
// settings file ends in a wait on the disk (tens of milliseconds on a busy
// one, from the GUI thread) that the first window has no use for, and a
// first launch stores its first values before that window draws.

class QWidget;

namespace vantrell {
class VantrellDefaults;
}

namespace tinkerdesk {

// Holds defaults' writes until window has drawn its first frame; they are
// let go as well if the window goes before it draws, or the application
// quits first, so nothing set is ever left unwritten. Without a window
// (a start in the background) nothing is held.
void holdSettingsWritesUntilFirstFrame(vantrell::VantrellDefaults& defaults, QWidget* window);

}  // namespace tinkerdesk
