/*
 * Computes bcrypt hashes and moves them to and from their 60-character text form. A password and
 * salt become big-endian words that drive a deliberately slow Blowfish key setup, and the
 * resulting cipher state then encrypts a fixed text to give the checksum. Hashing with a fresh
 * salt and verifying both go through the path that takes a given salt, so range checks,
 * cancellation and formatting behave alike in both. Verifying reads the stored text into parts,
 * hashes again with those parts and compares the two texts. The cipher state lives on the stack of
 * one call, so calls share nothing mutable.
 */
#include "TinkerdeskKit/Security/Bcrypt.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "TinkerdeskKit/Encoding/HashTool.h"
#include "TinkerdeskKit/Platform/SecureWipe.h"
#include "TinkerdeskKit/Security/BlowfishDigits.h"
#include "TinkerdeskKit/Support/ASCII.h"
#include "TinkerdeskKit/Support/RandomGenerator.h"

namespace tinkerdesk {

std::string_view prefix(BcryptVariant variant) noexcept {
    switch (variant) {
    case BcryptVariant::a: return "$2a$";
    case BcryptVariant::b: return "$2b$";
    case BcryptVariant::y: return "$2y$";
    }
    // Reached only for a value outside the enumerators, since each of them returns above.
    return "$2b$";
}

namespace {

using Kind = BcryptError::Kind;

// Converts to any Expected that carries a BcryptError, so parsing, hashing and verifying can all
// return it directly.
Unexpected<BcryptError> fail(Kind kind, std::string message) { return Unexpected(BcryptError{kind, std::move(message)}); }

// ---------------------------------------------------------------------------
// EksBlowfish

struct Blowfish {
    // The working state of one hash: 18 subkeys and four S-boxes of 256 words. It has no initial
    // values, so reset() must run before anything else reads it.
    std::uint32_t p[18];
    std::uint32_t s[4][256];

    // Copies 72 bytes into P and 4096 into the S-boxes; the source tables must have the same
    // layout as these arrays.
    void reset() noexcept {
        std::memcpy(p, BlowfishDigits::initialP, sizeof p);
        std::memcpy(s, BlowfishDigits::initialS, sizeof s);
    }

    // One table lookup per byte of x, high byte first. The sums wrap modulo 2^32, as the cipher
    // requires, and because addition and XOR are mixed the grouping of the operations can't be
    // changed.
    std::uint32_t f(std::uint32_t x) const noexcept {
        return ((s[0][x >> 24] + s[1][(x >> 16) & 0xFF]) ^ s[2][(x >> 8) & 0xFF]) + s[3][x & 0xFF];
    }

    // Sixteen Feistel rounds, two per loop step so that the halves needn't be swapped each time.
    // p[0] goes in before the loop, p[1] to p[16] inside it and p[17] after it. The halves are
    // exchanged on the way out, and both arguments are overwritten in place.
    void encrypt(std::uint32_t& left, std::uint32_t& right) const noexcept {
        std::uint32_t l = left ^ p[0];
        std::uint32_t r = right;
        for (int i = 1; i < 17; i += 2) {
            r ^= f(l) ^ p[i];
            l ^= f(r) ^ p[i + 1];
        }
        left = r ^ p[17];
        right = l;
    }

    // The key schedule's pass over P and the S-boxes, each pair of words
    // the encryption of the previous pair, optionally XORed with the next
    // two salt words first.
    template <bool withSalt>
    void fill(const std::uint32_t* salt) noexcept {
        // l and r run on from P into the S-boxes without being cleared, so every word depends on
        // all those written before it. The order of the loops is therefore part of the result.
        std::uint32_t l = 0, r = 0;
        // The position in the four salt words also carries on: P takes nine pairs, which leaves j
        // at 18 & 3 = 2, so the first S-box starts with salt words 2 and 3.
        unsigned j = 0;
        for (int i = 0; i < 18; i += 2) {
            if constexpr (withSalt) {
                l ^= salt[j];
                r ^= salt[j + 1];
                j = (j + 2) & 3;
            }
            // Encrypts with the very tables being replaced: pairs already written are used at once
            // for the following ones.
            encrypt(l, r);
            p[i] = l;
            p[i + 1] = r;
        }
        for (auto& box : s) {
            for (int i = 0; i < 256; i += 2) {
                if constexpr (withSalt) {
                    l ^= salt[j];
                    r ^= salt[j + 1];
                    j = (j + 2) & 3;
                }
                encrypt(l, r);
                box[i] = l;
                box[i + 1] = r;
            }
        }
    }

    // Touches P only; the key reaches the S-boxes through the fill that follows.
    void mixKey(const std::uint32_t (&key)[18]) noexcept {
        for (int i = 0; i < 18; ++i) p[i] ^= key[i];
    }
};

// The 72 key bytes the schedule reads, as 18 big-endian words: the bytes of
// the password and a zero byte, repeated as often as needed.
void keyWords(std::string_view password, std::uint32_t (&words)[18]) noexcept {
    // For the password "ab" the cycle is three bytes, 61 62 00, and the first two words are
    // 0x61620061 and 0x62006162. With 72 bytes or more the cycle is 73 long, so the 72 bytes read
    // here end before the zero byte and nothing repeats.
    const std::size_t length = std::min(password.size(), Bcrypt::maxPasswordBytes) + 1;
    std::size_t at = 0;
    for (auto& word : words) {
        std::uint32_t w = 0;
        for (int k = 0; k < 4; ++k) {
            // The index equal to the password's size stands for the closing zero byte, which is
            // not stored in the view and so must not be read from it.
            const Byte b = at < password.size() ? static_cast<Byte>(password[at]) : 0;
            w = (w << 8) | b;
            at = at + 1 == length ? 0 : at + 1;
        }
        word = w;
    }
}

// The hash proper: 24 bytes, of which bcrypt keeps 23. False when cancelled.
bool eksBlowfish(std::string_view password, ByteView salt, int cost, Byte (&out)[24], const CancellationToken& token,
                 const Bcrypt::Progress& progress) {
    std::uint32_t key[18];
    keyWords(password, key);
    std::uint32_t saltWords[4];
    for (int i = 0; i < 4; ++i)
        saltWords[i] = (std::uint32_t{salt[4 * i]} << 24) | (std::uint32_t{salt[4 * i + 1]} << 16) |
                       (std::uint32_t{salt[4 * i + 2]} << 8) | salt[4 * i + 3];

    Blowfish state;
    state.reset();
    state.mixKey(key);
    // The salt is mixed in during this first fill only; the rounds below use it as a plain key
    // instead.
    state.fill<true>(saltWords);

    // 64 bits wide, so that cost 31 gives 2147483648 without overflow; cost 4 gives 16. The caller
    // must have checked the cost, since a negative shift would be undefined.
    const std::uint64_t rounds = std::uint64_t{1} << cost;
    bool cancelled = false;
    for (std::uint64_t round = 0; round < rounds; ++round) {
        // Read before the round's work, so a token cancelled early stops the hash before any
        // round. Leaving here skips the final encryption and out stays unwritten, but the wiping
        // at the end still runs.
        if (token.isCancelled()) {
            cancelled = true;
            break;
        }
        // Password first, then salt, with a full fill after each: swapping the two would give a
        // different hash.
        state.mixKey(key);
        state.fill<false>(nullptr);
        // The salt as a key: its 16 bytes repeated to 72, so each P word
        // takes the salt word at its index modulo 4.
        for (int i = 0; i < 18; ++i) state.p[i] ^= saltWords[i & 3];
        state.fill<false>(nullptr);
        if (progress) progress(round + 1, rounds);
    }

    if (!cancelled) {
        // "OrpheanBeholderScryDoubt", encrypted 64 times.
        static constexpr Byte magic[24] = {'O', 'r', 'p', 'h', 'e', 'a', 'n', 'B', 'e', 'h', 'o', 'l',
                                           'd', 'e', 'r', 'S', 'c', 'r', 'y', 'D', 'o', 'u', 'b', 't'};
        std::uint32_t text[6];
        for (int i = 0; i < 6; ++i)
            text[i] = (std::uint32_t{magic[4 * i]} << 24) | (std::uint32_t{magic[4 * i + 1]} << 16) |
                      (std::uint32_t{magic[4 * i + 2]} << 8) | magic[4 * i + 3];
        // The three 8-byte blocks are encrypted independently, and encrypt() doesn't change the
        // state, so only the 64 passes per block matter and not how the loops are nested.
        for (int pass = 0; pass < 64; ++pass)
            for (int i = 0; i < 6; i += 2) state.encrypt(text[i], text[i + 1]);
        for (int i = 0; i < 6; ++i)
            for (int k = 0; k < 4; ++k) out[4 * i + k] = static_cast<Byte>(text[i] >> (24 - 8 * k));
        secureWipe(text, sizeof text);
    }
    // Both outcomes pass here, because the state and the key words are derived from the password.
    secureWipe(&state, sizeof state);
    secureWipe(key, sizeof key);
    return !cancelled;
}

// ---------------------------------------------------------------------------
// bcrypt's Base64: its own alphabet, no padding, bits taken high first.

constexpr std::string_view alphabet = "./ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

// Maps a character to its 6-bit value, or to -1 outside the alphabet. Indexing goes through
// unsigned char because plain char may be signed, and bytes above 127 would then give negative
// indexes.
constexpr std::array<signed char, 256> decodeTable = [] {
    std::array<signed char, 256> table{};
    for (auto& entry : table) entry = -1;
    for (std::size_t i = 0; i < alphabet.size(); ++i) table[static_cast<unsigned char>(alphabet[i])] = static_cast<signed char>(i);
    return table;
}();

std::string encode64(ByteView bytes) {
    std::string out;
    // The exact length without padding: 16 bytes give 66 / 3 = 22 characters and 23 give 94 / 3 =
    // 31, which with the 7 of the prefix and cost make 60.
    out.reserve((bytes.size() * 4 + 2) / 3);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::uint32_t b0 = bytes[i];
        const std::uint32_t b1 = i + 1 < bytes.size() ? bytes[i + 1] : 0;
        const std::uint32_t b2 = i + 2 < bytes.size() ? bytes[i + 2] : 0;
        out += alphabet[b0 >> 2];
        out += alphabet[((b0 & 0x03) << 4) | (b1 >> 4)];
        // A last group of one byte ends after two characters and one of two bytes after three. The
        // unused low bits are zero, because b1 and b2 default to zero.
        if (i + 1 >= bytes.size()) break;
        out += alphabet[((b1 & 0x0F) << 2) | (b2 >> 6)];
        if (i + 2 >= bytes.size()) break;
        out += alphabet[b2 & 0x3F];
    }
    return out;
}

// count bytes from text, whose characters are all in the alphabet (checked
// by the caller); the low bits of the last character beyond them are dropped.
Bytes decode64(std::string_view text, std::size_t count) {
    Bytes out;
    out.reserve(count);
    // Holds the bits not yet written out, at most four between characters. 22 characters carry 132
    // bits, of which 128 become the salt and 4 are dropped; 31 carry 186, of which 2 are dropped.
    std::uint32_t buffer = 0;
    int bits = 0;
    for (const char c : text) {
        buffer = (buffer << 6) | static_cast<std::uint32_t>(decodeTable[static_cast<unsigned char>(c)]);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            if (out.size() < count) out.push_back(static_cast<Byte>(buffer >> bits));
        }
        buffer &= (1u << bits) - 1;
    }
    return out;
}

// Four characters of prefix, two digits of cost, "$", 22 of salt and 31 of checksum.
constexpr std::size_t hashTextLength = 60;

}  // namespace

namespace Bcrypt {

Expected<BcryptHash, BcryptError> parse(std::string_view text) {
    const std::string_view t = ASCII::trimmed(text, ASCII::whitespace);
    if (t.empty()) return fail(Kind::malformedHash, "Paste a bcrypt hash.");
    BcryptHash result;
    if (t.starts_with("$2a$")) result.variant = BcryptVariant::a;
    else if (t.starts_with("$2b$")) result.variant = BcryptVariant::b;
    else if (t.starts_with("$2y$")) result.variant = BcryptVariant::y;
    else return fail(Kind::malformedHash, "A bcrypt hash begins with $2a$, $2b$ or $2y$.");
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    // The length is tested first because the characters at 4 to 6 are read right after it.
    if (t.size() < 7 || !isDigit(t[4]) || !isDigit(t[5]) || t[6] != '$')
        return fail(Kind::malformedHash, "The cost of a bcrypt hash is two digits followed by $, as in $2b$10$.");
    result.cost = (t[4] - '0') * 10 + (t[5] - '0');
    if (result.cost < minCost || result.cost > maxCost)
        return fail(Kind::invalidCost, "The cost must be from 04 to 31; this hash has " + std::string(t.substr(4, 2)) + ".");
    // The cost was judged before this, so a shortened hash with an impossible cost is reported for
    // its cost. From here on the fixed offsets of salt and checksum are known to exist.
    if (t.size() != hashTextLength)
        return fail(Kind::malformedHash,
                    "A bcrypt hash has 60 characters; this one has " + std::to_string(t.size()) + ".");
    const std::string_view body = t.substr(7);
    for (const char c : body)
        if (decodeTable[static_cast<unsigned char>(c)] < 0)
            return fail(Kind::malformedHash, "The salt and hash of a bcrypt hash use only . / A–Z a–z 0–9.");
    result.salt = decode64(body.substr(0, 22), saltLength);
    result.checksum = decode64(body.substr(22), 23);
    return result;
}

std::string format(const BcryptHash& hash) {
    std::string out(prefix(hash.variant));
    // Always two digits: cost 4 becomes "04", which parse() insists on.
    out += static_cast<char>('0' + hash.cost / 10 % 10);
    out += static_cast<char>('0' + hash.cost % 10);
    out += '$';
    out += encode64(hash.salt);
    out += encode64(hash.checksum);
    return out;
}

Bytes randomSalt() {
    SystemRandomGenerator random;
    Bytes salt(saltLength);
    // Each 64-bit draw fills eight bytes, low byte first, so 16 bytes take two draws; the inner
    // bound would also cut a draw short for a length that is no multiple of eight.
    for (std::size_t i = 0; i < salt.size(); i += 8) {
        std::uint64_t value = random.next();
        for (std::size_t k = 0; k < 8 && i + k < salt.size(); ++k, value >>= 8) salt[i + k] = static_cast<Byte>(value);
    }
    return salt;
}

Expected<BcryptHashResult, BcryptError> hashWithSalt(std::string_view password, int cost, BcryptVariant variant,
                                                     ByteView salt, const CancellationToken& token,
                                                     const Progress& progress) {
    if (cost < minCost || cost > maxCost) return fail(Kind::invalidCost, "The cost must be from 4 to 31.");
    if (salt.size() != saltLength) return fail(Kind::invalidSalt, "A bcrypt salt has 16 bytes.");
    Byte raw[24];
    if (!eksBlowfish(password, salt, cost, raw, token, progress)) return fail(Kind::cancelled, "Cancelled.");
    // The 24th byte of the raw result is left out, as the hash text has no room for it.
    BcryptHash parts{variant, cost, Bytes(salt.begin(), salt.end()), Bytes(raw, raw + 23)};
    secureWipe(raw, sizeof raw);
    return BcryptHashResult{format(parts), exceedsPasswordLimit(password)};
}

Expected<BcryptHashResult, BcryptError> hash(std::string_view password, int cost, BcryptVariant variant,
                                             const CancellationToken& token, const Progress& progress) {
    // Checked here as well as in hashWithSalt(), so that no random salt is drawn for a cost that
    // will be refused.
    if (cost < minCost || cost > maxCost) return fail(Kind::invalidCost, "The cost must be from 4 to 31.");
    // The temporary salt lives until the call returns, which is long enough for the view passed
    // on.
    return hashWithSalt(password, cost, variant, randomSalt(), token, progress);
}

Expected<BcryptVerifyResult, BcryptError> verify(std::string_view password, std::string_view hashText,
                                                 const CancellationToken& token, const Progress& progress) {
    const auto parts = parse(hashText);
    if (!parts) return Unexpected(parts.error());
    // Cost and salt come from the hash text, so checking takes as long as creating that hash did,
    // and a cancelled check is an error and not a mismatch.
    const auto again = hashWithSalt(password, parts->cost, parts->variant, parts->salt, token, progress);
    if (!again) return Unexpected(again.error());
    // The pasted text is trimmed just as parse() trims it; otherwise a trailing line break would
    // turn a right password into a mismatch.
    const bool matches =
        HashTool::constantTimeEquals(bytesOf(again->hash), bytesOf(ASCII::trimmed(hashText, ASCII::whitespace)));
    return BcryptVerifyResult{matches, again->passwordTruncated};
}

}  // namespace Bcrypt

}  // namespace tinkerdesk
