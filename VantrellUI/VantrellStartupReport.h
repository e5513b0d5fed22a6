#pragma once

// What a program's "-...StartupReport YES" run measures: how long after the
// kernel started the process its first window drew, and how much memory it
// holds then. Shared by the application and the previewer, which print one
// line each and quit.

#include <QtGlobal>

#include <functional>

class QWidget;

namespace vantrell {

// Resident memory of this process in bytes, from /proc; 0 when unknown.
qint64 residentMemoryBytes();
// The highest resident memory of this process so far, in bytes; 0 when unknown.
qint64 peakResidentMemoryBytes();
// Milliseconds since the kernel started this process; negative when unknown.
double millisecondsSinceProcessStart();

// Calls done once, on the turn of the event loop after window's first paint
// (by then that frame has been handed to the window system).
void whenFirstFrameDrawn(QWidget* window, std::function<void()> done);

}  // namespace vantrell
