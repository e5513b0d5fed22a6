// Hashing arbitrary bytes: for every algorithm, feeding the input in pieces
// cut where the input's own bytes say gives the digest of one call, our own
// code agrees with the platform's hashes (HMAC included), and the text readers never crash
// (strict hex reads back what hex wrote).

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "TinkerdeskKit/Encoding/HashTool.h"

using namespace tinkerdesk;

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

constexpr std::size_t maxInput = 1 << 16;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > maxInput) return 0;
    const ByteView input(data, size);
    for (HashAlgorithm a : allHashAlgorithms) {
        auto whole = HashTool::hasher(a, std::nullopt);
        whole->update(input);
        const Bytes expected = whole->finalize();
        check(expected.size() == digestLength(a));

        auto own = HashTool::streamingHasher(a);
        std::size_t at = 0, cut = 0;
        while (at < size) {
            // Piece lengths 0 ... 300 taken from the input, so cuts land on
            // and around every block size.
            const std::size_t piece = std::min<std::size_t>((data[cut % size] * 7u + cut) % 301, size - at);
            ++cut;
            own->update(input.subspan(at, piece));
            at += piece;
        }
        check(own->finalize() == expected);

        if (supportsHMAC(a)) {
            const ByteView key = input.first(std::min<std::size_t>(size, 200));
            // The tool's HMAC (over the platform's hashes where it has them)
            // against the same construction over our own code.
            HMACHash own(key, *hmacBlockSize(a), [a] { return HashTool::streamingHasher(a); });
            own.update(input);
            check(own.finalize() == *HashTool::hmac(key, input, a));
        }
    }

    const std::string_view text(reinterpret_cast<const char*>(data), size);
    (void)HashTool::parseExpected(text);
    if (size > 0) check(hexBytes(HashTool::hex(input)) == Bytes(input.begin(), input.end()));
    return 0;
}
