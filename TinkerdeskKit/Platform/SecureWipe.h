#pragma once
// Overwriting secrets (passphrases, derived keys, private key bytes) once
// they are no longer needed, in a way the optimiser may not drop as a dead
// store.

#include <cstddef>
#include <string>
#include <utility>

#include "TinkerdeskKit/Support/Bytes.h"

namespace tinkerdesk {

void secureWipe(void* data, std::size_t size) noexcept;

// Zeroes the whole allocation the container holds (its capacity, not only
// its size) and leaves it empty.
void secureWipe(Bytes& bytes) noexcept;
void secureWipe(std::string& text) noexcept;

// Bytes wiped when the holder goes out of scope: for the copies of a secret
// that one operation makes for itself.
class WipedBytes final {
public:
    WipedBytes() = default;
    explicit WipedBytes(Bytes bytes) noexcept : bytes_(std::move(bytes)) {}
    explicit WipedBytes(std::size_t size) : bytes_(size) {}
    WipedBytes(const WipedBytes&) = delete;
    WipedBytes& operator=(const WipedBytes&) = delete;
    WipedBytes(WipedBytes&& other) noexcept : bytes_(std::move(other.bytes_)) {}
    WipedBytes& operator=(WipedBytes&& other) noexcept {
        if (this != &other) {
            secureWipe(bytes_);
            bytes_ = std::move(other.bytes_);
        }
        return *this;
    }
    ~WipedBytes() { secureWipe(bytes_); }

    Bytes& bytes() noexcept { return bytes_; }
    const Bytes& bytes() const noexcept { return bytes_; }
    ByteView view() const noexcept { return bytes_; }
    Byte* data() noexcept { return bytes_.data(); }
    std::size_t size() const noexcept { return bytes_.size(); }

private:
    Bytes bytes_;
};

}  // namespace tinkerdesk
