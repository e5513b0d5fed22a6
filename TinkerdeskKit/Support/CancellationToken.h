#pragma once
// A single shared flag through which a caller asks a running computation to
// stop early. Cancellation is cooperative: engines poll isCancelled() at
// points of their own choosing. Once set, the flag never clears.

#include <atomic>
#include <memory>

namespace tinkerdesk {

class CancellationToken final {
public:
    CancellationToken() = default;
    CancellationToken(const CancellationToken&) = delete;
    CancellationToken& operator=(const CancellationToken&) = delete;

    void cancel() noexcept { cancelled_.store(true, std::memory_order_release); }
    bool isCancelled() const noexcept { return cancelled_.load(std::memory_order_acquire); }

    // A token that is never cancelled, for callers that have no means to cancel.
    static const CancellationToken& never() noexcept {
        static const CancellationToken token;
        return token;
    }

private:
    std::atomic<bool> cancelled_{false};
};

using CancellationTokenPtr = std::shared_ptr<CancellationToken>;

}  // namespace tinkerdesk
