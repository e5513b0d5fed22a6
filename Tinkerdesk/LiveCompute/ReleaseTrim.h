#pragma once
// The hand-back of freed memory to the system and the allocator's arenas,
// beside the release thread (BackgroundRelease.cpp) for the few that need
// them apart from a deletion.

namespace tinkerdesk {

// The release thread's hand-back, for memory freed without a deletion
// handed over (a view deleted with the engine resources it held, which the
// engine's own threads let go of): once a quiet period has passed since the
// last call or hand-over. Only on the GUI thread; elsewhere nothing.
void trimWhenQuiet();

// At most this many allocator arenas in all, the main one included, set
// with the large-block rule before main: glibc gives every new thread that
// allocates an arena of its own, up to eight per core, and the free space
// at the top of each (up to twice largeAllocatorBlock) stays resident, out
// of the hand-back's reach, so a process whose pools had run on many threads
// kept tens of megabytes more once its inputs were cleared. The threads
// share these few.
inline constexpr int allocatorArenas = 4;

}  // namespace tinkerdesk
