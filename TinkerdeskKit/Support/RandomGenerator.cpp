#include "TinkerdeskKit/Support/RandomGenerator.h"

#include <sys/random.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace tinkerdesk {

std::uint64_t SystemRandomGenerator::next() {
    if (available_ == 0) {
        auto* bytes = reinterpret_cast<unsigned char*>(pool_);
        std::size_t filled = 0;
        while (filled < sizeof pool_) {
            const ssize_t got = getrandom(bytes + filled, sizeof pool_ - filled, 0);
            if (got > 0) {
                filled += static_cast<std::size_t>(got);
            } else if (got < 0 && errno != EINTR) {
                // Without a secure source no secret may be made; carrying on
                // with predictable values would be worse than stopping.
                std::abort();
            }
        }
        available_ = sizeof pool_ / sizeof pool_[0];
    }
    const std::uint64_t value = pool_[--available_];
    pool_[available_] = 0;
    return value;
}

}  // namespace tinkerdesk
