// The readers of the security engines' encrypted and hashed texts never
// crash or hang on arbitrary input: bcrypt hash texts, the passphrase
// envelope and the OpenSSL enc format, and raw-key AES-GCM text. The leading
// byte picks the entry point; the rest is the text. Keys are fixed so no
// run pays for a key derivation, except the single-pass legacy one.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "TinkerdeskKit/Security/AESTool.h"
#include "TinkerdeskKit/Security/Bcrypt.h"

using namespace tinkerdesk;

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

constexpr std::size_t maxInput = 1 << 16;

const Bytes key(32, 0x5A);
const Bytes iv(16, 0xA5);
const Bytes nonce(12, 0x3C);

void bcrypt(std::string_view text) {
    const auto parts = Bcrypt::parse(text);
    if (!parts) {
        check(!parts.error().message.empty());
        return;
    }
    check(parts->cost >= Bcrypt::minCost && parts->cost <= Bcrypt::maxCost);
    check(parts->salt.size() == 16 && parts->checksum.size() == 23);
    const std::string again = Bcrypt::format(*parts);
    check(again.size() == 60 && Bcrypt::parse(again) == parts);
    // Only the cheapest cost is worth computing here.
    if (parts->cost == Bcrypt::minCost) {
        const auto verified = Bcrypt::verify("password", text);
        check(verified.has_value());
    }
}

template <class Result>
void checkResult(const Result& result) {
    if (!result) check(!result.error().message.empty());
}

void envelope(std::string_view text) {
    const auto read = AESTool::readEnvelope(text);
    checkResult(read);
    if (!read) return;
    check(read->salt.size() == 16 && read->nonce.size() == 12 && read->tag.size() == 16 && read->header.size() == 33);
    check(read->iterations >= AESTool::envelopeMinIterations && read->iterations <= AESTool::maxIterations);
    checkResult(AESTool::openEnvelope(*read, key));
}

void openSSL(std::string_view text) {
    const auto read = AESTool::readOpenSSL(text);
    checkResult(read);
    if (read) {
        check(read->salt.size() == 8 && !read->ciphertext.empty() && read->ciphertext.size() % 16 == 0);
        checkResult(AESTool::openOpenSSL(*read, key, iv));
    }
    checkResult(AESTool::decryptOpenSSL(text, "passphrase", {OpenSSLKeyDerivation::legacySHA256, 1}));
    (void)AESTool::detectFormat(text);
}

void rawKey(std::string_view text) { checkResult(AESTool::openWithKey(text, key, nonce)); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0 || size > maxInput) return 0;
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    switch (data[0] % 4) {
    case 0: bcrypt(text); break;
    case 1: envelope(text); break;
    case 2: openSSL(text); break;
    default: rawKey(text); break;
    }
    return 0;
}
