#pragma once
// The screen helper of the tools whose engines stop early when asked (diff,
// regular expressions, list comparison, and the AES, CIDR and user-agent
// tools). It is the live helper's token run: every run gets a fresh
// cancellation token, which is cancelled the moment a newer input supersedes
// the run or the screen that owns the helper goes away, and a value computed
// under a cancelled token is never published, even when the engine ignored
// the token and ran to its end. The timing, the working flag and the order of
// publishing are the live helper's own: the flag is true from the start of a
// run exactly when the size measure is above liveComputeWaitThreshold; a run
// that publishes assigns the output first and clears the flag second; a
// superseded or cancelled run writes neither, so the flag stays as the newer
// run set it.

#include <QObject>

#include "Tinkerdesk/LiveCompute/LiveCompute.h"

namespace tinkerdesk {

template <class State>
    requires CancellableLiveTool<State>
using CancellableCompute = LiveCompute<State>;

// What a cancellable tool's screen calls once, in its constructor, over its
// state: the helper, owned by the screen. The state must outlive the screen.
template <class State>
    requires CancellableLiveTool<State>
CancellableCompute<State>* cancellableCompute(State& state, QObject* screen) {
    return new CancellableCompute<State>(state, screen);
}

}  // namespace tinkerdesk
