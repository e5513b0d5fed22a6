/*
 * Encrypts and decrypts text with AES in three forms: GCM under a raw key, a passphrase envelope
 * that uses GCM under a PBKDF2 key, and the salted CBC format of openssl enc. Each path checks its
 * input first, then obtains the key, then feeds the platform cipher in pieces, looking at the
 * cancellation token between them. Failures come back as an AESError whose kind tells bad input,
 * malformed text, failed authentication and cancellation apart. Decrypted text is handed out after
 * the cipher's finish step has accepted it and the bytes have proved to be UTF-8; until then it is
 * wiped on failure.
 */
#include "TinkerdeskKit/Security/AESTool.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <vector>

#include "TinkerdeskKit/Encoding/Base64Tool.h"
#include "TinkerdeskKit/Encoding/SecretEncoding.h"
#include "TinkerdeskKit/Platform/CryptoDigest.h"
#include "TinkerdeskKit/Platform/Memory.h"
#include "TinkerdeskKit/Platform/SecureWipe.h"
#include "TinkerdeskKit/Platform/SymmetricCrypto.h"
#include "TinkerdeskKit/Platform/UTF8.h"
#include "TinkerdeskKit/Support/ASCII.h"
#include "TinkerdeskKit/Support/RandomGenerator.h"

namespace tinkerdesk {
namespace {

using Kind = AESError::Kind;

constexpr std::size_t saltLength = 16;
// The envelope begins with the version at offset 0, the iteration count at 1, the salt at 5 and
// the nonce at 21, so ciphertext starts at 33. encryptEnvelope writes this order and readEnvelope
// slices by it; a change to one must be made in the other.
constexpr std::size_t headerLength = 1 + 4 + saltLength + AESTool::gcmNonceLength;  // 33
constexpr std::size_t openSSLSaltLength = 8;
constexpr std::string_view openSSLMagic = "Salted__";
// Cipher work between two looks at the token.
constexpr std::size_t chunkLength = std::size_t{1} << 20;

AESError error(Kind kind, std::string message) { return {kind, std::move(message)}; }
Unexpected<AESError> fail(Kind kind, std::string message) { return Unexpected(error(kind, std::move(message))); }
Unexpected<AESError> cancelled() { return fail(Kind::cancelled, "Cancelled."); }

const char* const keyMessage = "Enter the key as hex (32, 48 or 64 hex digits).";
const char* const nonceMessage = "Enter the nonce (IV) as hex — 24 hex digits for the standard 12 bytes.";
const char* const passphraseMessage = "Enter a passphrase.";
const char* const base64Message = "The encrypted text is not valid Base64.";
const char* const notTextMessage = "Decrypted, but the result is not UTF-8 text.";

// Whether the decrypted bytes are UTF-8; a leading run of ASCII, the common
// case, is passed over eight bytes at a time.
bool isUTF8(std::string_view text) noexcept {
    // The loop stops with `at` on the first eight-byte word that has a high bit set. Everything
    // before it is ASCII, so `at` is a character boundary and the full validator can start there
    // without cutting a sequence in two.
    std::size_t at = 0;
    for (std::uint64_t word; at + 8 <= text.size(); at += 8) {
        std::memcpy(&word, text.data() + at, 8);
        if (word & 0x8080808080808080ull) break;
    }
    return Unicode::isValidUTF8(text.substr(at));
}

// Splits each 64-bit draw into bytes, lowest first, and drops what is left of the last one: a
// 12-byte nonce uses one whole draw and half of a second.
Bytes secureRandomBytes(std::size_t count) {
    SystemRandomGenerator random;
    Bytes out;
    out.reserve(count);
    while (out.size() < count) {
        std::uint64_t value = random.next();
        for (int k = 0; k < 8 && out.size() < count; ++k, value >>= 8) out.push_back(static_cast<Byte>(value));
    }
    return out;
}

std::string thousands(std::uint64_t value) {
    std::string digits = std::to_string(value);
    // The index is signed because it runs below zero: for two digits it starts at -1 and the loop
    // is skipped. "1234567" gets a comma at 4, then at 1, giving "1,234,567".
    for (std::ptrdiff_t at = static_cast<std::ptrdiff_t>(digits.size()) - 3; at > 0; at -= 3) digits.insert(at, ",");
    return digits;
}

// Runs the cipher over input, writing at out (room for input.size() + 16),
// in chunks with a look at the token between them; the bytes written.
Expected<std::size_t, AESError> runCipher(PlatformAESCipher& cipher, ByteView input, Byte* out,
                                          const CancellationToken& token) {
    // The running total is also the write offset, since an update need not write as many bytes as
    // it was given. On failure or cancellation the bytes already written stay in the caller's
    // buffer, so callers that decrypt must wipe it.
    std::size_t total = 0;
    for (std::size_t at = 0; at < input.size(); at += chunkLength) {
        if (token.isCancelled()) return cancelled();
        std::size_t written = 0;
        if (!cipher.update(input.subspan(at, std::min(chunkLength, input.size() - at)), out + total, written))
            return fail(Kind::malformed, "The cipher could not process the text.");
        total += written;
    }
    // Catches a cancellation that arrived during the last chunk, and is the one look at the token
    // when the input is empty.
    if (token.isCancelled()) return cancelled();
    return total;
}

// Appends ciphertext ‖ tag to out.
Expected<bool, AESError> sealAppend(ByteView key, ByteView nonce, ByteView plaintext, ByteView aad, Bytes& out,
                                    const CancellationToken& token) {
    auto cipher = PlatformAESCipher::make(PlatformAESMode::gcm, true, key, nonce, aad);
    if (!cipher) return fail(Kind::invalidInput, "The key or nonce was refused: " + cipher.error().message + ".");
    // out may already hold an envelope header, so the ciphertext goes in after the existing bytes.
    // On an error return out keeps its enlarged size and partial content; callers drop it.
    const std::size_t start = out.size();
    out.resize(start + plaintext.size() + PlatformAESCipher::blockLength);
    auto written = runCipher(*cipher, plaintext, out.data() + start, token);
    if (!written) return Unexpected(std::move(written).error());
    std::size_t tail = 0;
    if (!cipher->finish(out.data() + start + *written, tail)) return fail(Kind::malformed, "Encryption failed.");
    // Cuts off the unused part of the spare block before the tag is appended, because the opening
    // side finds the tag by counting 16 bytes back from the end.
    out.resize(start + *written + tail);
    const Bytes tag = cipher->tag();
    if (tag.size() != AESTool::gcmTagLength) return fail(Kind::malformed, "Encryption failed.");
    out.insert(out.end(), tag.begin(), tag.end());
    return true;
}

// Opens ciphertext ‖ tag into text, checking the tag and then UTF-8.
Expected<std::string, AESError> openToText(ByteView key, ByteView nonce, ByteView sealed, ByteView aad,
                                           const char* authenticationMessage, const CancellationToken& token) {
    // Must come before the tag is split off: with fewer than 16 bytes the subtraction below would
    // wrap around. Exactly 16 bytes is valid and means an empty plaintext.
    if (sealed.size() < AESTool::gcmTagLength)
        return fail(Kind::malformed, "The encrypted text is too short to hold its 16-byte tag.");
    auto cipher = PlatformAESCipher::make(PlatformAESMode::gcm, false, key, nonce, aad);
    if (!cipher) return fail(Kind::invalidInput, "The key or nonce was refused: " + cipher.error().message + ".");
    const ByteView ciphertext = sealed.first(sealed.size() - AESTool::gcmTagLength);
    // The expected tag has to be in place before finish, which is the step that compares it with
    // the one computed over the ciphertext and the additional data.
    if (!cipher->setTag(sealed.last(AESTool::gcmTagLength))) return fail(Kind::malformed, "Decryption failed.");
    std::string text;
    // The capacity is reserved before resize so that the page advice reaches the memory before the
    // zero-fill touches it.
    text.reserve(ciphertext.size() + PlatformAESCipher::blockLength);
    Memory::adviseLargePages(text.data(), text.capacity());
    text.resize(ciphertext.size() + PlatformAESCipher::blockLength);
    Byte* out = reinterpret_cast<Byte*>(text.data());
    auto written = runCipher(*cipher, ciphertext, out, token);
    std::size_t tail = 0;
    // When runCipher failed, finish is skipped and its error is passed on, so a cancellation is
    // not reported as a wrong key. In both cases the buffer may hold unauthenticated plaintext and
    // is wiped first.
    if (!written || !cipher->finish(out + *written, tail)) {
        secureWipe(text);
        if (!written) return Unexpected(std::move(written).error());
        return fail(Kind::authentication, authenticationMessage);
    }
    text.resize(*written + tail);
    if (!isUTF8(text)) {
        secureWipe(text);
        return fail(Kind::notText, notTextMessage);
    }
    return text;
}

Expected<Bytes, AESError> decodeBase64(std::string_view text) {
    auto bytes = Base64Tool::decodeData(text);
    if (!bytes) return fail(Kind::malformed, base64Message);
    return std::move(*bytes);
}

// Writes the highest byte first, as readEnvelope expects: 600000 is 0x000927C0 and goes out as 00
// 09 27 C0.
void putUInt32(Bytes& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<Byte>(value >> shift));
}

// OpenSSL's EVP_BytesToKey with one round: D1 = H(passphrase ‖ salt),
// Dn = H(Dn-1 ‖ passphrase ‖ salt), concatenated to 48 bytes.
WipedBytes bytesToKey(PlatformDigestAlgorithm algorithm, ByteView passphrase, ByteView salt) {
    WipedBytes out;
    WipedBytes previous;
    // In the first round `previous` is empty and adds nothing to the digest. MD5 gives 16 bytes a
    // round, so three rounds fill 48 exactly; SHA-256 gives 32, so two rounds make 64 and the last
    // 16 are cut off. Callers take the first 32 bytes as the key and the next 16 as the IV.
    while (out.size() < 48) {
        PlatformDigest digest(algorithm);
        digest.update(previous.view());
        digest.update(passphrase);
        digest.update(salt);
        previous = WipedBytes(digest.finalize());
        out.bytes().insert(out.bytes().end(), previous.bytes().begin(), previous.bytes().end());
    }
    WipedBytes result(Bytes(out.bytes().begin(), out.bytes().begin() + 48));
    return result;
}

}  // namespace

namespace AESTool {

// ---------------------------------------------------------------------------
// Raw-key AES-GCM

Expected<Bytes, AESError> readKey(std::string_view hex) {
    auto key = bytes(SecretEncoding::hex, hex);
    // Unreadable hex and an empty field get the same prompt; well-formed hex of the wrong length
    // gets its byte count instead, so 40 digits are answered with "20 bytes".
    if (!key || key->empty()) return fail(Kind::invalidInput, keyMessage);
    if (key->size() != 16 && key->size() != 24 && key->size() != 32) {
        // The size is read before the wipe, so the message does not depend on what the wipe leaves
        // in the container.
        const std::size_t size = key->size();
        secureWipe(*key);
        return fail(Kind::invalidInput, std::to_string(size) + " bytes; AES needs 16, 24 or 32.");
    }
    return std::move(*key);
}

Expected<Bytes, AESError> readNonce(std::string_view hex) {
    auto nonce = bytes(SecretEncoding::hex, hex);
    if (!nonce || nonce->size() != gcmNonceLength) return fail(Kind::invalidInput, nonceMessage);
    return std::move(*nonce);
}

// A GCM nonce must not be used twice under one key: a repeat reveals the XOR of the two plaintexts
// and lets tags be forged. gcmSeal and sealWithKey take the nonce from their caller and cannot
// notice a repeat.
Bytes randomNonce() { return secureRandomBytes(gcmNonceLength); }

namespace {

// Repeats the length checks of readKey and readNonce for callers that pass bytes directly. An
// empty key gets the prompt rather than "0 bytes"; nullopt means both lengths are right.
std::optional<AESError> rawKeyInputError(ByteView key, ByteView nonce) {
    if (key.size() != 16 && key.size() != 24 && key.size() != 32)
        return error(Kind::invalidInput, key.empty() ? std::string(keyMessage)
                                                     : std::to_string(key.size()) + " bytes; AES needs 16, 24 or 32.");
    if (nonce.size() != gcmNonceLength) return error(Kind::invalidInput, nonceMessage);
    return std::nullopt;
}

const char* const rawKeyAuthenticationMessage = "Wrong key or nonce, or the text was changed.";

}  // namespace

// Returns the ciphertext followed by the 16-byte tag. GCM does not pad, so the result is 16 bytes
// longer than the plaintext, and an empty plaintext gives the tag alone. The nonce is not
// included; the receiver needs it separately, along with the same aad.
Expected<Bytes, AESError> gcmSeal(ByteView key, ByteView nonce, ByteView plaintext, ByteView aad,
                                  const CancellationToken& token) {
    if (auto problem = rawKeyInputError(key, nonce)) return Unexpected(std::move(*problem));
    if (token.isCancelled()) return cancelled();
    Bytes out;
    // Covers the spare block and the tag, so sealAppend's resize and insert do not reallocate.
    out.reserve(plaintext.size() + PlatformAESCipher::blockLength + gcmTagLength);
    if (auto sealed = sealAppend(key, nonce, plaintext, aad, out, token); !sealed)
        return Unexpected(std::move(sealed).error());
    return out;
}

// Follows the same steps as openToText but returns bytes as they are, with no UTF-8 check, so it
// also opens binary data. The aad must equal the one given when sealing, or authentication fails.
Expected<Bytes, AESError> gcmOpen(ByteView key, ByteView nonce, ByteView sealed, ByteView aad,
                                  const CancellationToken& token) {
    if (auto problem = rawKeyInputError(key, nonce)) return Unexpected(std::move(*problem));
    if (token.isCancelled()) return cancelled();
    if (sealed.size() < gcmTagLength)
        return fail(Kind::malformed, "The encrypted text is too short to hold its 16-byte tag.");
    auto cipher = PlatformAESCipher::make(PlatformAESMode::gcm, false, key, nonce, aad);
    if (!cipher) return fail(Kind::invalidInput, "The key or nonce was refused: " + cipher.error().message + ".");
    const ByteView ciphertext = sealed.first(sealed.size() - gcmTagLength);
    if (!cipher->setTag(sealed.last(gcmTagLength))) return fail(Kind::malformed, "Decryption failed.");
    Bytes out(ciphertext.size() + PlatformAESCipher::blockLength);
    auto written = runCipher(*cipher, ciphertext, out.data(), token);
    std::size_t tail = 0;
    // Output may leave this method only once finish has accepted the tag; before that the
    // decrypted bytes could come from altered ciphertext.
    if (!written || !cipher->finish(out.data() + *written, tail)) {
        secureWipe(out);
        if (!written) return Unexpected(std::move(written).error());
        return fail(Kind::authentication, rawKeyAuthenticationMessage);
    }
    out.resize(*written + tail);
    return out;
}

Expected<std::string, AESError> sealWithKey(std::string_view plaintext, ByteView key, ByteView nonce,
                                            const CancellationToken& token) {
    if (auto problem = rawKeyInputError(key, nonce)) return Unexpected(std::move(*problem));
    if (token.isCancelled()) return cancelled();
    auto cipher = PlatformAESCipher::make(PlatformAESMode::gcm, true, key, nonce);
    if (!cipher) return fail(Kind::invalidInput, "The key or nonce was refused: " + cipher.error().message + ".");
    // One pass: each piece is encrypted into a buffer that stays in cache
    // and encoded from there, so the ciphertext is never held whole. Pieces
    // are whole Base64 groups (a multiple of 3 bytes); the last one carries
    // the tag.
    const ByteView input = bytesOf(plaintext);
    const std::size_t sealedLength = input.size() + gcmTagLength;
    std::string out;
    // This is the exact Base64 length, padding included, so appending does not reallocate: 100
    // bytes of text plus the tag make 116, which round up to 39 groups and 156 characters.
    out.reserve((sealedLength + 2) / 3 * 4);
    Memory::adviseLargePages(out.data(), out.capacity());
    // 786,432 bytes, which encode to 1,048,576 characters without padding. A size that is not a
    // multiple of 3 would put "=" in the middle of the output.
    constexpr std::size_t piece = 3 * (std::size_t{1} << 18);
    Bytes buffer(piece + PlatformAESCipher::blockLength + gcmTagLength);
    std::size_t at = 0;
    // The comparison is strict so that a final piece is left for the code below, which must append
    // the tag. An input of exactly one piece skips the loop, and so does an empty one.
    for (; input.size() - at > piece; at += piece) {
        if (token.isCancelled()) return cancelled();
        std::size_t written = 0;
        // GCM yields as many bytes as it takes. A shorter result would make the encoder below read
        // stale bytes from the reused buffer, so it counts as a failure.
        if (!cipher->update(input.subspan(at, piece), buffer.data(), written) || written != piece)
            return fail(Kind::malformed, "Encryption failed.");
        out += Base64Tool::encode(ByteView(buffer).first(piece));
    }
    if (token.isCancelled()) return cancelled();
    std::size_t written = 0, tail = 0;
    if (!cipher->update(input.subspan(at), buffer.data(), written) || !cipher->finish(buffer.data() + written, tail))
        return fail(Kind::malformed, "Encryption failed.");
    const Bytes tag = cipher->tag();
    if (tag.size() != gcmTagLength) return fail(Kind::malformed, "Encryption failed.");
    // The tag goes straight after the last ciphertext bytes and is encoded together with them.
    // Encoding it separately could leave padding between the two.
    std::memcpy(buffer.data() + written + tail, tag.data(), tag.size());
    out += Base64Tool::encode(ByteView(buffer).first(written + tail + tag.size()));
    secureWipe(buffer);
    return out;
}

namespace {

// Whether the bytes are all printable ASCII above the space: no white
// space, no line breaks, nothing beyond ASCII. Eight at a time.
bool isDenseASCII(std::string_view text) noexcept {
    constexpr std::uint64_t ones = 0x0101010101010101ull;
    constexpr std::uint64_t highs = 0x8080808080808080ull;
    // The bits of all words are gathered here and tested once at the end. A borrow in the
    // subtraction can spill into the next byte and mark it wrongly, but it starts only at a byte
    // of 0x20 or less, which already makes the answer false.
    std::uint64_t seen = 0;
    std::size_t at = 0;
    for (std::uint64_t word; at + 8 <= text.size(); at += 8) {
        std::memcpy(&word, text.data() + at, 8);
        // A byte of 0x20 or less sets its high bit in (word - 0x21…) & ~word.
        seen |= word | ((word - 0x21 * ones) & ~word);
    }
    for (; at < text.size(); ++at) {
        const auto c = static_cast<unsigned char>(text[at]);
        if (c <= ' ') return false;
        seen |= c;
    }
    return (seen & highs) == 0;
}

// Base64 text decoded a piece at a time, each piece handed to sink in
// order. Pieces are whole groups of four characters; every piece but the
// last must be dense ASCII without "=" (the last may hold padding and
// trailing white space). False when the text is not of that shape or a
// piece does not decode, and the caller then decodes the text whole.
// Each piece is decoded into one reused buffer, just after the `keep` bytes
// the sink asked to see again (it returns how many of the bytes it was handed
// to hold back for the next piece, at most `keep`), so nothing is zero-filled
// or shifted per piece.
template <class Sink>
bool decodeInPieces(std::string_view text, std::size_t keep, Sink&& sink) {
    // 1,048,576 characters are 262,144 groups of four, or 786,432 bytes. White space inside a
    // piece would shift the groups and make a cut fall within one, which is why the earlier pieces
    // must be dense.
    constexpr std::size_t piece = std::size_t{1} << 20;
    // The first `keep` bytes are room for what the sink holds back; decoding starts after them.
    std::vector<Byte> buffer(keep + Base64Tool::decodedDataCapacity(piece));
    std::size_t held = 0;
    for (std::size_t at = 0; at < text.size(); at += piece) {
        const std::string_view part = text.substr(at, piece);
        const bool last = at + piece >= text.size();
        if (!last && (!isDenseASCII(part) || part.find('=') != std::string_view::npos)) return false;
        auto written = Base64Tool::decodeDataInto(part, buffer.data() + keep);
        if (!written) return false;
        // The held bytes end exactly where the new ones begin, so the sink sees one continuous
        // run. With keep 16, the first view starts at offset 16 and, once 16 bytes are held, later
        // ones start at 0.
        const ByteView bytes(buffer.data() + keep - held, held + *written);
        const std::optional<std::size_t> hold = sink(bytes);
        // An empty result stops the run. A larger hold than `keep` would be copied to before the
        // start of the buffer.
        if (!hold || *hold > keep) return false;
        // Source and target can overlap after a short piece: with 16 bytes held and 3 new ones,
        // the last 16 move from offset 3 to 0. This must happen before the next decode overwrites
        // the buffer from `keep` on.
        std::memmove(buffer.data() + keep - *hold, bytes.data() + bytes.size() - *hold, *hold);
        held = *hold;
    }
    return true;
}

}  // namespace

Expected<std::string, AESError> openWithKey(std::string_view text, ByteView key, ByteView nonce,
                                            const CancellationToken& token) {
    if (auto problem = rawKeyInputError(key, nonce)) return Unexpected(std::move(*problem));
    if (ASCII::trimmed(text, ASCII::whitespace).empty()) return fail(Kind::malformed, "Paste the encrypted text.");
    if (token.isCancelled()) return cancelled();
    // Large texts are decoded and decrypted a piece at a time, so the whole
    // ciphertext is never held; the last 16 bytes, the tag, are held back
    // from the cipher until the end.
    if (text.size() > (std::size_t{4} << 20)) {
        // The cipher gets its key and nonce now but its tag only at the end, when the last piece
        // shows which bytes are the tag.
        auto cipher = PlatformAESCipher::make(PlatformAESMode::gcm, false, key, nonce);
        if (!cipher) return fail(Kind::invalidInput, "The key or nonce was refused: " + cipher.error().message + ".");
        std::string plain;
        // Enough for the decoded text and the spare block each update asks for, so the resizes
        // below do not move the plaintext.
        plain.reserve(text.size() / 4 * 3 + PlatformAESCipher::blockLength);
        Memory::adviseLargePages(plain.data(), plain.capacity());
        Bytes held;  // the last bytes seen, which may be the tag
        // The sink returns nullopt both for cancellation and for a cipher failure. This flag keeps
        // a cancelled call from falling through to the whole-text decode.
        bool stopped = false;
        const bool split = decodeInPieces(text, gcmTagLength, [&](ByteView bytes) -> std::optional<std::size_t> {
            if (token.isCancelled()) {
                stopped = true;
                return std::nullopt;
            }
            // Everything but the last 16 bytes can be decrypted. The first piece of 786,432 bytes
            // passes on 786,416; the next view holds 786,448, of which 786,432 pass on.
            const std::size_t ready = bytes.size() > gcmTagLength ? bytes.size() - gcmTagLength : 0;
            const std::size_t start = plain.size();
            plain.resize(start + ready + PlatformAESCipher::blockLength);
            std::size_t written = 0;
            if (!cipher->update(bytes.first(ready), reinterpret_cast<Byte*>(plain.data()) + start, written))
                return std::nullopt;
            plain.resize(start + written);
            // Copied because decodeInPieces reuses its buffer, which is gone by the time the tag
            // is checked. The returned size asks for the same bytes again at the front of the next
            // view.
            held.assign(bytes.begin() + static_cast<std::ptrdiff_t>(ready), bytes.end());
            return held.size();
        });
        if (stopped) {
            secureWipe(plain);
            return cancelled();
        }
        if (split) {
            if (held.size() < gcmTagLength) {
                secureWipe(plain);
                return fail(Kind::malformed, "The encrypted text is too short to hold its 16-byte tag.");
            }
            Byte end[PlatformAESCipher::blockLength];
            std::size_t tail = 0;
            if (!cipher->setTag(held) || !cipher->finish(end, tail)) {
                secureWipe(plain);
                return fail(Kind::authentication, rawKeyAuthenticationMessage);
            }
            plain.append(reinterpret_cast<const char*>(end), tail);
            // Checked over the whole text and not per piece, because a multi-byte character may
            // straddle two pieces.
            if (!isUTF8(plain)) {
                secureWipe(plain);
                return fail(Kind::notText, notTextMessage);
            }
            return plain;
        }
        // Reached when the pieces did not fit, for instance when line breaks run through the text.
        // What was decrypted so far is unauthenticated, so it is wiped, and the work below starts
        // again from the first character with a new cipher.
        secureWipe(plain);
    }
    auto sealed = decodeBase64(text);
    if (!sealed) return Unexpected(std::move(sealed).error());
    return openToText(key, nonce, *sealed, {}, rawKeyAuthenticationMessage, token);
}

// ---------------------------------------------------------------------------
// The passphrase envelope

namespace {

const char* const envelopeAuthenticationMessage = "Wrong passphrase, or the text was changed.";

// Both ends are inclusive. The lower bound depends on the format: envelopes pass
// envelopeMinIterations, while the OpenSSL paths pass 1, the least PBKDF2 can run.
std::optional<AESError> iterationError(std::uint32_t iterations, std::uint32_t least) {
    if (iterations >= least && iterations <= maxIterations) return std::nullopt;
    return error(Kind::invalidInput,
                 "The iteration count must be from " + thousands(least) + " to " + thousands(maxIterations) + ".");
}

Expected<WipedBytes, AESError> envelopeKey(std::string_view passphrase, ByteView salt, std::uint32_t iterations,
                                           const CancellationToken& token) {
    // 32 bytes select AES-256. A false return from the derivation is reported as a cancellation.
    WipedBytes key(32);
    if (!pbkdf2HMACSHA256(bytesOf(passphrase), salt, iterations, key.bytes(), token)) return cancelled();
    return key;
}

}  // namespace

Expected<std::string, AESError> encryptEnvelope(std::string_view plaintext, std::string_view passphrase,
                                                std::uint32_t iterations, const CancellationToken& token) {
    if (passphrase.empty()) return fail(Kind::invalidInput, passphraseMessage);
    if (auto problem = iterationError(iterations, envelopeMinIterations)) return Unexpected(std::move(*problem));
    if (token.isCancelled()) return cancelled();
    // A new salt for each call gives a new key, so encrypting the same text twice under one
    // passphrase gives different envelopes.
    const Bytes salt = secureRandomBytes(saltLength);
    const Bytes nonce = secureRandomBytes(gcmNonceLength);
    auto key = envelopeKey(passphrase, salt, iterations, token);
    if (!key) return Unexpected(std::move(key).error());

    Bytes out;
    out.reserve(headerLength + plaintext.size() + PlatformAESCipher::blockLength + gcmTagLength);
    out.push_back(envelopeVersion);
    putUInt32(out, iterations);
    out.insert(out.end(), salt.begin(), salt.end());
    out.insert(out.end(), nonce.begin(), nonce.end());
    // The header is passed as additional data, so altering the version, count, salt or nonce makes
    // the tag fail. It is a copy because sealAppend resizes out while this view is in use.
    const Bytes header(out.begin(), out.end());
    if (auto sealed = sealAppend(key->view(), nonce, bytesOf(plaintext), header, out, token); !sealed)
        return Unexpected(std::move(sealed).error());
    if (token.isCancelled()) return cancelled();
    return Base64Tool::encode(out);
}

Expected<Envelope, AESError> readEnvelope(std::string_view text) {
    if (ASCII::trimmed(text, ASCII::whitespace).empty()) return fail(Kind::malformed, "Paste the encrypted text.");
    auto bytes = decodeBase64(text);
    if (!bytes) return Unexpected(std::move(bytes).error());
    const Bytes& b = *bytes;
    // A text with another version byte is called unsupported only if it is long enough to be an
    // envelope; a shorter one is reported as too short. The least length is 33 + 16 = 49 bytes,
    // which holds an empty plaintext.
    if (b.empty() || (b[0] != envelopeVersion && b.size() < headerLength + gcmTagLength))
        return fail(Kind::malformed, "The text is too short to be an encrypted envelope.");
    if (b[0] != envelopeVersion)
        return fail(Kind::unsupported, "This envelope has version " + std::to_string(b[0]) +
                                           "; only version 1 envelopes can be opened here.");
    if (b.size() < headerLength + gcmTagLength)
        return fail(Kind::malformed, "The text is too short to be an encrypted envelope.");
    Envelope envelope;
    envelope.version = b[0];
    // Each byte is widened before the shift, because a promoted int would overflow when a first
    // byte of 0x80 or more moves up 24 bits.
    envelope.iterations = (std::uint32_t{b[1]} << 24) | (std::uint32_t{b[2]} << 16) | (std::uint32_t{b[3]} << 8) | b[4];
    // The count comes from text that is not yet authenticated, and the caller will run that many
    // rounds, so the range is enforced before any key is derived.
    if (envelope.iterations < envelopeMinIterations || envelope.iterations > maxIterations)
        return fail(Kind::malformed, "The envelope asks for " + thousands(envelope.iterations) +
                                         " iterations; envelopes use " + thousands(envelopeMinIterations) + " to " +
                                         thousands(maxIterations) + ".");
    const auto at = [&](std::size_t offset) { return b.begin() + static_cast<std::ptrdiff_t>(offset); };
    envelope.salt.assign(at(5), at(5 + saltLength));
    envelope.nonce.assign(at(5 + saltLength), at(headerLength));
    envelope.ciphertext.assign(at(headerLength), at(b.size() - gcmTagLength));
    envelope.tag.assign(at(b.size() - gcmTagLength), b.end());
    // The header is kept byte for byte, since openEnvelope must authenticate the same 33 bytes
    // that were sealed.
    envelope.header.assign(b.begin(), at(headerLength));
    return envelope;
}

// Takes a key that is already derived. The passphrase's salt and iteration count matter here only
// as part of the authenticated header, so a key made with other values ends as an authentication
// error.
Expected<std::string, AESError> openEnvelope(const Envelope& envelope, ByteView key, const CancellationToken& token) {
    if (key.size() != 32) return fail(Kind::invalidInput, "An envelope key has 32 bytes.");
    // readEnvelope stores the ciphertext and tag apart; openToText expects them joined with the
    // tag last.
    Bytes sealed;
    sealed.reserve(envelope.ciphertext.size() + envelope.tag.size());
    sealed.insert(sealed.end(), envelope.ciphertext.begin(), envelope.ciphertext.end());
    sealed.insert(sealed.end(), envelope.tag.begin(), envelope.tag.end());
    return openToText(key, envelope.nonce, sealed, envelope.header, envelopeAuthenticationMessage, token);
}

Expected<std::string, AESError> decryptEnvelope(std::string_view text, std::string_view passphrase,
                                                const CancellationToken& token) {
    if (passphrase.empty()) return fail(Kind::invalidInput, passphraseMessage);
    if (token.isCancelled()) return cancelled();
    // Parsing comes before the derivation, so damaged text is refused without the cost of PBKDF2.
    auto envelope = readEnvelope(text);
    if (!envelope) return Unexpected(std::move(envelope).error());
    auto key = envelopeKey(passphrase, envelope->salt, envelope->iterations, token);
    if (!key) return Unexpected(std::move(key).error());
    return openEnvelope(*envelope, key->view(), token);
}

// ---------------------------------------------------------------------------
// The OpenSSL-compatible format

Expected<Bytes, AESError> deriveOpenSSLKey(std::string_view passphrase, ByteView salt, const OpenSSLOptions& options,
                                           const CancellationToken& token) {
    // Returns 48 bytes, the 32-byte key followed by the 16-byte IV. The legacy derivations ignore
    // options.iterations; PBKDF2 requires it to be within range. The result is plain Bytes, which
    // callers here move into WipedBytes.
    if (token.isCancelled()) return cancelled();
    switch (options.derivation) {
    case OpenSSLKeyDerivation::legacyMD5:
        return Bytes(bytesToKey(PlatformDigestAlgorithm::md5, bytesOf(passphrase), salt).bytes());
    case OpenSSLKeyDerivation::legacySHA256:
        return Bytes(bytesToKey(PlatformDigestAlgorithm::sha256, bytesOf(passphrase), salt).bytes());
    case OpenSSLKeyDerivation::pbkdf2: break;
    }
    if (auto problem = iterationError(options.iterations, 1)) return Unexpected(std::move(*problem));
    Bytes out(48);
    if (!pbkdf2HMACSHA256(bytesOf(passphrase), salt, options.iterations, out, token)) return cancelled();
    return out;
}

Expected<std::string, AESError> encryptOpenSSL(std::string_view plaintext, std::string_view passphrase,
                                               const OpenSSLOptions& options, const CancellationToken& token) {
    if (passphrase.empty()) return fail(Kind::invalidInput, passphraseMessage);
    // Refused before any salt is drawn; decryptOpenSSL still accepts the legacy derivations.
    if (options.derivation != OpenSSLKeyDerivation::pbkdf2)
        return fail(Kind::invalidInput, "The legacy key derivation only opens older files; encrypt with PBKDF2.");
    if (auto problem = iterationError(options.iterations, 1)) return Unexpected(std::move(*problem));
    const Bytes salt = secureRandomBytes(openSSLSaltLength);
    auto derived = deriveOpenSSLKey(passphrase, salt, options, token);
    if (!derived) return Unexpected(std::move(derived).error());
    const WipedBytes keyAndIV(std::move(*derived));
    // Key and IV are views into keyAndIV, which therefore has to stay alive while they are used.
    const ByteView key = keyAndIV.view().first(32);
    const ByteView iv = keyAndIV.view().subspan(32, 16);

    auto cipher = PlatformAESCipher::make(PlatformAESMode::cbc, true, key, iv);
    if (!cipher) return fail(Kind::invalidInput, "The key was refused: " + cipher.error().message + ".");

    // openssl enc -a writes 64-character lines, and reads no longer ones. The
    // ciphertext is made and encoded a piece of whole lines at a time straight
    // into those lines, so only the text and its output are ever whole (not
    // the ciphertext, its Base64 and the wrapped copy besides).
    constexpr std::size_t lineBytes = 48;  // 64 characters
    // 196,608 bytes, or 4096 whole lines. Being a multiple of 48, it ends both on a line and on a
    // Base64 group.
    constexpr std::size_t pieceBytes = lineBytes * 4096;
    // CBC padding adds 1 to 16 bytes, so a full extra block follows a text that already fills its
    // blocks. For 100 bytes the ciphertext is 112, the total 128 and the Base64 172 characters,
    // with 2 line breaks.
    const std::size_t total = openSSLMagic.size() + openSSLSaltLength +
                              (plaintext.size() / PlatformAESCipher::blockLength + 1) * PlatformAESCipher::blockLength;
    const std::size_t characters = (total + 2) / 3 * 4;
    // The prefaulting thread works on this buffer. It is declared after out, so its jthread is
    // joined before out is destroyed, on early returns too.
    std::string out;
    out.reserve(characters + characters / 64);
    Memory::adviseLargePages(out.data(), out.capacity());
    // Nothing reallocates the text, so its pages can be mapped in ahead of
    // the lines as they are written.
    const std::jthread prefaulting = Memory::prefaultBeside(out.data(), out.capacity());

    Bytes staging;
    // What is left over stays below one piece, and a round adds at most one piece and a block, so
    // staging does not reallocate.
    staging.reserve(2 * pieceBytes + PlatformAESCipher::blockLength);
    staging.insert(staging.end(), openSSLMagic.begin(), openSSLMagic.end());
    staging.insert(staging.end(), salt.begin(), salt.end());
    // Encodes the staged bytes: whole pieces only until the last call, so no
    // padding can fall inside the text.
    const auto encodeStaged = [&](bool last) {
        // Until the last call the count is rounded down to whole pieces: of 196,624 staged bytes,
        // 196,608 are encoded and 16 wait for the next round.
        const std::size_t taken = last ? staging.size() : staging.size() / pieceBytes * pieceBytes;
        if (taken == 0) return;
        const std::string encoded = Base64Tool::encode(ByteView(staging.data(), taken));
        for (std::size_t at = 0; at < encoded.size(); at += 64) {
            // The break goes before each line except the first, so the text ends without a
            // newline.
            if (!out.empty()) out += '\n';
            out.append(encoded, at, 64);
        }
        staging.erase(staging.begin(), staging.begin() + static_cast<std::ptrdiff_t>(taken));
    };
    const ByteView input = bytesOf(plaintext);
    for (std::size_t at = 0; at < input.size(); at += pieceBytes) {
        if (token.isCancelled()) return cancelled();
        const ByteView piece = input.subspan(at, std::min(pieceBytes, input.size() - at));
        const std::size_t start = staging.size();
        staging.resize(start + piece.size() + PlatformAESCipher::blockLength);
        std::size_t written = 0;
        if (!cipher->update(piece, staging.data() + start, written))
            return fail(Kind::malformed, "The cipher could not process the text.");
        // CBC emits whole blocks and keeps a partial one inside the cipher, so staging is cut to
        // what was really written.
        staging.resize(start + written);
        encodeStaged(false);
    }
    // finish writes the padded last block. An empty plaintext skips the loop above and gets its
    // single block here.
    const std::size_t start = staging.size();
    staging.resize(start + PlatformAESCipher::blockLength);
    std::size_t tail = 0;
    if (!cipher->finish(staging.data() + start, tail)) return fail(Kind::malformed, "Encryption failed.");
    staging.resize(start + tail);
    if (token.isCancelled()) return cancelled();
    encodeStaged(true);
    return out;
}

Expected<OpenSSLText, AESError> readOpenSSL(std::string_view text) {
    if (ASCII::trimmed(text, ASCII::whitespace).empty()) return fail(Kind::malformed, "Paste the encrypted text.");
    auto bytes = decodeBase64(text);
    if (!bytes) return Unexpected(std::move(bytes).error());
    const Bytes& b = *bytes;
    const std::size_t headerSize = openSSLMagic.size() + openSSLSaltLength;
    // The length test must come first, or the comparison could read past the end of a short input.
    if (b.size() < headerSize || std::memcmp(b.data(), openSSLMagic.data(), openSSLMagic.size()) != 0)
        return fail(Kind::malformed,
                    "This is not OpenSSL enc output: it begins with “Salted__” (U2FsdGVkX1 in Base64).");
    // Padding means there is at least one block even for an empty plaintext, so a bare header is
    // damaged too.
    if (b.size() == headerSize || (b.size() - headerSize) % PlatformAESCipher::blockLength != 0)
        return fail(Kind::malformed, "The OpenSSL text is damaged: its ciphertext is not whole 16-byte blocks.");
    OpenSSLText result;
    result.salt.assign(b.begin() + static_cast<std::ptrdiff_t>(openSSLMagic.size()),
                       b.begin() + static_cast<std::ptrdiff_t>(headerSize));
    result.ciphertext.assign(b.begin() + static_cast<std::ptrdiff_t>(headerSize), b.end());
    return result;
}

Expected<std::string, AESError> openOpenSSL(const OpenSSLText& text, ByteView key, ByteView iv,
                                            const CancellationToken& token) {
    if (key.size() != 32 || iv.size() != 16)
        return fail(Kind::invalidInput, "AES-256-CBC takes a 32-byte key and a 16-byte IV.");
    auto cipher = PlatformAESCipher::make(PlatformAESMode::cbc, false, key, iv);
    if (!cipher) return fail(Kind::invalidInput, "The key was refused: " + cipher.error().message + ".");
    // One block more than the ciphertext, as runCipher requires of its output buffer; the excess
    // is cut off after finish.
    std::string plain(text.ciphertext.size() + PlatformAESCipher::blockLength, '\0');
    Byte* out = reinterpret_cast<Byte*>(plain.data());
    auto written = runCipher(*cipher, text.ciphertext, out, token);
    std::size_t tail = 0;
    if (!written || !cipher->finish(out + *written, tail)) {
        secureWipe(plain);
        if (!written) return Unexpected(std::move(written).error());
        // CBC carries no tag: a bad final padding is all a wrong key shows.
        return fail(Kind::authentication,
                    "Wrong passphrase, key derivation or iteration count, or the text was changed.");
    }
    plain.resize(*written + tail);
    // A wrong key leaves a valid-looking padding about once in 256 tries. The text is then random
    // bytes, and this check is what usually turns it away.
    if (!isUTF8(plain)) {
        secureWipe(plain);
        return fail(Kind::notText, notTextMessage);
    }
    return plain;
}

Expected<std::string, AESError> decryptOpenSSL(std::string_view text, std::string_view passphrase,
                                               const OpenSSLOptions& options, const CancellationToken& token) {
    if (passphrase.empty()) return fail(Kind::invalidInput, passphraseMessage);
    // The count is checked only where it is used, and before the text is decoded. deriveOpenSSLKey
    // checks it again for those who call it directly.
    if (options.derivation == OpenSSLKeyDerivation::pbkdf2)
        if (auto problem = iterationError(options.iterations, 1)) return Unexpected(std::move(*problem));
    if (token.isCancelled()) return cancelled();
    auto read = readOpenSSL(text);
    if (!read) return Unexpected(std::move(read).error());
    auto derived = deriveOpenSSLKey(passphrase, read->salt, options, token);
    if (!derived) return Unexpected(std::move(derived).error());
    const WipedBytes keyAndIV(std::move(*derived));
    // Splits the 48 bytes at the same point as encryptOpenSSL: 32 for the key, 16 for the IV.
    return openOpenSSL(*read, keyAndIV.view().first(32), keyAndIV.view().subspan(32, 16), token);
}

// ---------------------------------------------------------------------------

std::optional<AESTextFormat> detectFormat(std::string_view text) {
    // Judges by the opening characters and length without decoding, so a match is a hint and
    // reading the text may still fail. Raw-key output carries no marker and normally gives
    // nullopt.
    const std::string_view t = ASCII::trimmed(text, ASCII::whitespace);
    // Ten characters cover 60 of the 64 bits of "Salted__". The eleventh also carries bits of the
    // salt, so it varies and cannot be part of the test.
    if (t.starts_with("U2FsdGVkX1")) return AESTextFormat::openSSL;
    // Version 1 and a count below 2^24 begin the Base64 with "AQA"; header and
    // tag take 49 bytes, 68 characters.
    if (t.starts_with("AQA") && t.size() >= 68) return AESTextFormat::envelope;
    return std::nullopt;
}

}  // namespace AESTool

}  // namespace tinkerdesk
