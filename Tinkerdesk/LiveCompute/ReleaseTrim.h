#pragma once
// The hand-back of freed memory to the system, beside the release thread
// (BackgroundRelease.cpp), for the few that need it apart from a deletion.

class QThreadPool;

namespace tinkerdesk {

// The release thread's hand-back, for memory freed without a deletion
// handed over (a view deleted with the engine resources it held, which the
// engine's own threads let go of): once a quiet period has passed since the
// last call or hand-over. Only on the GUI thread; elsewhere nothing.
void trimWhenQuiet();

// The threads of pool take part in that hand-back: each hands back the free
// space at the top of its own allocator arena, which glibc keeps (up to the
// trim bound, arenaTopKept an arena) and malloc_trim gives back for no arena but
// the GUI thread's. A worker that read a large input otherwise kept up to
// that much of it resident for good: ten workers and more, after a few large
// pastes. Done only while the pool is idle, on its own threads; the global
// pool and the release thread always take part. For a pool made on the GUI
// thread (and, if ever deleted, deleted there).
void handBackArenasOf(QThreadPool& pool);
// The calling thread's arena hands the free space at its top back to the
// system (the large blocks it is lent to that end are never touched). False
// where the allocator is not glibc's.
bool handBackThreadArenaTop();

}  // namespace tinkerdesk
