#pragma once
// A screen's processing task over its batch: one run keyed by the tool's
// run key (the batch's revision and the options), started when the screen
// is made and again whenever the key changes, the previous run superseded.
// The screen owns it, so its run ends, without "Cancelled.", when the
// screen goes away. GUI thread.

#include <QPointer>

#include <optional>
#include <utility>

#include "Tinkerdesk/ImagePack/ImagePackBatch.h"

namespace tinkerdesk {

template <class Key>
class ImageBatchKeyedRun final {
public:
    explicit ImageBatchKeyedRun(ImageBatchState& batch) : batch_(&batch) {}
    ImageBatchKeyedRun(const ImageBatchKeyedRun&) = delete;
    ImageBatchKeyedRun& operator=(const ImageBatchKeyedRun&) = delete;
    ~ImageBatchKeyedRun() { stop(); }

    // Starts a run with makeWork()'s work when the key differs from the
    // last one it saw (always the first time). True when one started.
    template <class MakeWork>
    bool update(const Key& key, MakeWork&& makeWork) {
        if (last_ && *last_ == key) return false;
        last_ = key;
        stop();
        if (batch_) run_ = batch_->process(std::forward<MakeWork>(makeWork)());
        return true;
    }

    // Ends the current run as a task going away would.
    void stop() {
        if (run_ && !run_->isFinished()) run_->cancel();
        run_.clear();
    }

    ImageBatchRun* run() const { return run_.data(); }

private:
    QPointer<ImageBatchState> batch_;
    std::optional<Key> last_;
    QPointer<ImageBatchRun> run_;
};

}  // namespace tinkerdesk
