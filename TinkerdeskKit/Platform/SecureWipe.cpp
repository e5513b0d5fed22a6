#include "TinkerdeskKit/Platform/SecureWipe.h"

#include <openssl/crypto.h>

namespace tinkerdesk {

void secureWipe(void* data, std::size_t size) noexcept {
    if (data && size) OPENSSL_cleanse(data, size);
}

void secureWipe(Bytes& bytes) noexcept {
    // Growing to the capacity allocates nothing and makes the whole buffer
    // elements, so every byte written is one the vector owns.
    bytes.resize(bytes.capacity());
    secureWipe(bytes.data(), bytes.size());
    bytes.clear();
}

void secureWipe(std::string& text) noexcept {
    // A short string lives inside the object itself; capacity() covers that
    // buffer too.
    text.resize(text.capacity());
    secureWipe(text.data(), text.size());
    text.clear();
}

}  // namespace tinkerdesk
