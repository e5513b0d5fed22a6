#pragma once

// What a program's "-...StartupReport YES" run measures: how long after the
// kernel started the process its first window drew, and how much memory it
// holds then. Shared by the application and the previewer, which print one
// line each and quit.

#include <QtGlobal>

#include <QString>

#include <functional>

class QWidget;

namespace vantrell {

// Resident memory of this process in bytes, from /proc; 0 when unknown.
qint64 residentMemoryBytes();
// The highest resident memory of this process so far, in bytes; 0 when unknown.
qint64 peakResidentMemoryBytes();
// Milliseconds since the kernel started this process; negative when unknown.
double millisecondsSinceProcessStart();

// The start-up's phases: each mark notes how far into the process a step
// of the start-up ended, for the report to print beside its first frame
// (where the time went: the loader, the toolkit, the model, the window,
// the first paint). Marks are taken on the GUI thread.
void markStartupPhase(const char* name);
// "name 12.3, name 20.1, ...": each phase's end in milliseconds since the
// process started, in the order they were marked; empty before the first.
QString startupPhasesText();

// Calls done once, on the turn of the event loop after window's first paint
// (by then that frame has been handed to the window system); painting, when
// given, as that paint begins.
void whenFirstFrameDrawn(QWidget* window, std::function<void()> done, std::function<void()> painting = {});

}  // namespace vantrell
