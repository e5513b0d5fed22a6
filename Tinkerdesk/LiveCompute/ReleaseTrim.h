#pragma once
// The hand-back of freed memory to the system, beside the release thread
// (BackgroundRelease.cpp), for the few that need it apart from a deletion.

namespace tinkerdesk {

// The release thread's hand-back, for memory freed without a deletion
// handed over (a view deleted with the engine resources it held, which the
// engine's own threads let go of): once a quiet period has passed since the
// last call or hand-over. Only on the GUI thread; elsewhere nothing.
void trimWhenQuiet();

}  // namespace tinkerdesk
