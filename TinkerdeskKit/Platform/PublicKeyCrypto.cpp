/*
 * Turns raw key bytes into OpenSSL keys and signs or checks messages with them. The import
 * functions validate the input's shape, let OpenSSL build the key and hand its ownership to a
 * PlatformKey. The signing and checking methods first test the key's type, then go through
 * signWith or verifyWith, which share one context set-up. The ECDSA methods also convert between
 * the raw r‖s form and DER around those helpers. OpenSSL's per-thread error queue is shared state:
 * it is cleared before the work starts, and failure() drains it into the message the caller gets.
 */
#include "TinkerdeskKit/Platform/PublicKeyCrypto.h"

#include <algorithm>
#include <climits>
#include <memory>
#include <new>
#include <string_view>
#include <vector>

#include <openssl/bn.h>
#include <openssl/core_names.h>
#include <openssl/ec.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/param_build.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>

namespace tinkerdesk {
namespace {

// ---------------------------------------------------------------------------
// Owners for the OpenSSL objects of one call.

struct Free {
    void operator()(EVP_PKEY* p) const noexcept { EVP_PKEY_free(p); }
    void operator()(EVP_PKEY_CTX* p) const noexcept { EVP_PKEY_CTX_free(p); }
    void operator()(EVP_MD_CTX* p) const noexcept { EVP_MD_CTX_free(p); }
    // The wiping variant, because the private scalar in ecPrivate is held this way.
    void operator()(BIGNUM* p) const noexcept { BN_clear_free(p); }
    void operator()(EC_GROUP* p) const noexcept { EC_GROUP_free(p); }
    void operator()(EC_POINT* p) const noexcept { EC_POINT_free(p); }
    void operator()(ECDSA_SIG* p) const noexcept { ECDSA_SIG_free(p); }
    void operator()(OSSL_PARAM_BLD* p) const noexcept { OSSL_PARAM_BLD_free(p); }
    void operator()(OSSL_PARAM* p) const noexcept { OSSL_PARAM_free(p); }
    // For the buffers that the i2d functions allocate; they come from OpenSSL's allocator and must
    // go back to it.
    void operator()(unsigned char* p) const noexcept { OPENSSL_free(p); }
};
template <class T>
using Owned = std::unique_ptr<T, Free>;

// The header keeps the key as void*, so the cast back is done here for the methods below.
EVP_PKEY* pkey(void* p) noexcept { return static_cast<EVP_PKEY*>(p); }

// Reasons that only say which layer passed a failure on ("ASN1 lib") or
// that a decoder did not take the input before another one was tried.
bool isRelay(std::string_view reason) noexcept { return reason.ends_with(" lib") || reason == "unsupported"; }

// The reasons OpenSSL queued on this thread, oldest (the cause) first, and
// an empty queue afterwards so the next call starts clean.
std::string drainErrors() {
    // A queue holding "point is not on curve" and then "EC lib" gives "point is not on curve".
    // With no real cause in the queue the relay reasons are kept, so the text is not empty when
    // OpenSSL said anything readable.
    std::vector<std::string> reasons;
    while (const unsigned long code = ERR_get_error()) {
        const char* reason = ERR_reason_error_string(code);
        // The reason string is null for codes without a registered text. Just neighbouring repeats
        // are merged, so the order of the causes stays visible.
        if (reason && *reason && (reasons.empty() || reasons.back() != reason)) reasons.emplace_back(reason);
    }
    const bool hasCause = std::any_of(reasons.begin(), reasons.end(), [](const std::string& r) { return !isRelay(r); });
    std::string text;
    for (const std::string& reason : reasons) {
        if (hasCause && isRelay(reason)) continue;
        if (!text.empty()) text += "; ";
        text += reason;
    }
    return text;
}

// Reads the queue, so it must run before anything clears it. In a return statement it is evaluated
// before the local owners release their objects.
Unexpected<PlatformCryptoError> failure() { return Unexpected(PlatformCryptoError{drainErrors()}); }
// For refusals decided here rather than by OpenSSL: the given reason replaces whatever the queue
// holds, and the queue is left empty.
Unexpected<PlatformCryptoError> failure(std::string reason) {
    ERR_clear_error();
    return Unexpected(PlatformCryptoError{std::move(reason)});
}

// Fetched once per process, like the message digests: an explicit fetch
// spares every signature the provider lookup of the implicit EVP_sha256().
const EVP_MD* digestMethod(PlatformDigestAlgorithm algorithm) noexcept {
    // The algorithm's numeric value is the index, so the entries must stay in the order of the
    // enumerators. The initialisation runs once even when threads race for it, and the digests are
    // kept until the process ends.
    static const EVP_MD* const table[] = {
        EVP_MD_fetch(nullptr, "MD5", nullptr),    EVP_MD_fetch(nullptr, "SHA1", nullptr),
        EVP_MD_fetch(nullptr, "SHA256", nullptr), EVP_MD_fetch(nullptr, "SHA384", nullptr),
        EVP_MD_fetch(nullptr, "SHA512", nullptr), EVP_MD_fetch(nullptr, "SHA3-256", nullptr),
        EVP_MD_fetch(nullptr, "SHA3-512", nullptr), EVP_MD_fetch(nullptr, "SHA224", nullptr),
    };
    return table[static_cast<int>(algorithm)];
}

// Sizes in bytes, used by rsaSupports to work out the room a signature needs without asking
// OpenSSL.
std::size_t digestSize(PlatformDigestAlgorithm algorithm) noexcept {
    switch (algorithm) {
    case PlatformDigestAlgorithm::md5: return 16;
    case PlatformDigestAlgorithm::sha1: return 20;
    case PlatformDigestAlgorithm::sha256: return 32;
    case PlatformDigestAlgorithm::sha384: return 48;
    case PlatformDigestAlgorithm::sha512: return 64;
    case PlatformDigestAlgorithm::sha3_256: return 32;
    case PlatformDigestAlgorithm::sha3_512: return 64;
    case PlatformDigestAlgorithm::sha224: return 28;
    }
    // Reached just for a value that is no enumerator; the largest size makes rsaSupports ask for
    // the most room.
    return 64;
}

// What the import needs per curve: the name for building the key, the numeric id for point
// arithmetic, and the length of one coordinate.
struct CurveRow {
    const char* groupName;
    int nid;
    std::size_t coordinateBytes;
};

CurveRow curveRow(PlatformCurve curve) noexcept {
    switch (curve) {
    case PlatformCurve::p256: return {SN_X9_62_prime256v1, NID_X9_62_prime256v1, 32};
    case PlatformCurve::p384: return {SN_secp384r1, NID_secp384r1, 48};
    // 521 bits do not fill whole bytes: (521 + 7) / 8 = 66.
    case PlatformCurve::p521: return {SN_secp521r1, NID_secp521r1, 66};
    }
    return {SN_X9_62_prime256v1, NID_X9_62_prime256v1, 32};
}

// The d2i functions take the length as a long, which is 32 bits on some platforms; a larger size
// would turn negative in the cast.
bool fitsLong(ByteView bytes) noexcept { return bytes.size() <= static_cast<std::size_t>(LONG_MAX); }

// The EC key built from a group name and its parameters (public point, and
// the scalar for a private key).
Expected<EVP_PKEY*, PlatformCryptoError> ecFromData(const char* groupName, ByteView point, const BIGNUM* scalar) {
    // The builder stores references to the name, the point and the scalar, so all three must stay
    // alive until OSSL_PARAM_BLD_to_param has made its copy.
    Owned<OSSL_PARAM_BLD> builder(OSSL_PARAM_BLD_new());
    if (!builder) throw std::bad_alloc();
    // A length of 0 for the name lets OpenSSL measure the terminated string itself.
    if (OSSL_PARAM_BLD_push_utf8_string(builder.get(), OSSL_PKEY_PARAM_GROUP_NAME, groupName, 0) != 1 ||
        OSSL_PARAM_BLD_push_octet_string(builder.get(), OSSL_PKEY_PARAM_PUB_KEY, point.data(), point.size()) != 1 ||
        (scalar && OSSL_PARAM_BLD_push_BN(builder.get(), OSSL_PKEY_PARAM_PRIV_KEY, scalar) != 1))
        return failure();
    Owned<OSSL_PARAM> params(OSSL_PARAM_BLD_to_param(builder.get()));
    Owned<EVP_PKEY_CTX> context(EVP_PKEY_CTX_new_from_name(nullptr, "EC", nullptr));
    if (!params || !context || EVP_PKEY_fromdata_init(context.get()) != 1) return failure();
    EVP_PKEY* key = nullptr;
    // A scalar selects a key pair, its absence a public key. This is also where OpenSSL decodes
    // the point and refuses one that is not on the curve.
    if (EVP_PKEY_fromdata(context.get(), &key, scalar ? EVP_PKEY_KEYPAIR : EVP_PKEY_PUBLIC_KEY, params.get()) != 1)
        return failure();
    // The caller owns this raw pointer and must wrap it in a PlatformKey at once.
    return key;
}

// Signing and checking share their set-up: a digest context over the key,
// with the RSA padding parameters when there are any.
Owned<EVP_MD_CTX> signatureContext(EVP_PKEY* key, const EVP_MD* md, bool signing,
                                   const RSASignaturePadding* padding) {
    // A null result means that set-up failed with the reason still queued: signWith reports it,
    // verifyWith discards it.
    Owned<EVP_MD_CTX> context(EVP_MD_CTX_new());
    if (!context) throw std::bad_alloc();
    // Belongs to the digest context and is released with it, so it gets no owner of its own.
    EVP_PKEY_CTX* keyContext = nullptr;
    const int ok = signing ? EVP_DigestSignInit(context.get(), &keyContext, md, nullptr, key)
                           : EVP_DigestVerifyInit(context.get(), &keyContext, md, nullptr, key);
    if (ok != 1) return nullptr;
    // A null padding marks ECDSA and Ed25519, which have no such parameters to set.
    if (padding && *padding == RSASignaturePadding::pss) {
        // Both sides fix the salt at the digest's length, 32 bytes for SHA-256, so a PSS signature
        // made with another salt length does not verify.
        if (EVP_PKEY_CTX_set_rsa_padding(keyContext, RSA_PKCS1_PSS_PADDING) != 1 ||
            EVP_PKEY_CTX_set_rsa_pss_saltlen(keyContext, RSA_PSS_SALTLEN_DIGEST) != 1 ||
            EVP_PKEY_CTX_set_rsa_mgf1_md(keyContext, md) != 1)
            return nullptr;
    } else if (padding) {
        if (EVP_PKEY_CTX_set_rsa_padding(keyContext, RSA_PKCS1_PADDING) != 1) return nullptr;
    }
    return context;
}

bool verifyWith(EVP_PKEY* key, const EVP_MD* md, const RSASignaturePadding* padding, ByteView message,
                ByteView signature) {
    ERR_clear_error();
    Owned<EVP_MD_CTX> context = signatureContext(key, md, false, padding);
    // EVP_DigestVerify gives 1 for a match, 0 for a mismatch and possibly a negative value for
    // other errors; comparing with 1 folds the last two into false. The one-shot call is needed
    // because Ed25519 does not take its message in pieces.
    const bool valid = context && EVP_DigestVerify(context.get(), signature.data(), signature.size(),
                                                   message.data(), message.size()) == 1;
    // A mismatch queues its reason; it is no failure of ours.
    ERR_clear_error();
    return valid;
}

Expected<Bytes, PlatformCryptoError> signWith(EVP_PKEY* key, const EVP_MD* md, const RSASignaturePadding* padding,
                                              ByteView message) {
    // Errors left on this thread by earlier OpenSSL calls would otherwise show up in the text of
    // failure().
    ERR_clear_error();
    Owned<EVP_MD_CTX> context = signatureContext(key, md, true, padding);
    std::size_t length = 0;
    // With a null buffer this call signs nothing and reports the largest size the signature can
    // have.
    if (!context || EVP_DigestSign(context.get(), nullptr, &length, message.data(), message.size()) != 1)
        return failure();
    Bytes signature(length);
    if (EVP_DigestSign(context.get(), signature.data(), &length, message.data(), message.size()) != 1)
        return failure();
    // A DER ECDSA signature varies in length: on P-256 the bound is 72 bytes, while many
    // signatures take 70 or 71. The second call stores the true length, and the spare bytes must
    // go.
    signature.resize(length);
    return signature;
}

// A moved-from key holds null and yields EVP_PKEY_NONE, which equals none of the types the methods
// test for, so they refuse it instead of passing null on.
int baseID(void* key) noexcept { return key ? EVP_PKEY_get_base_id(pkey(key)) : EVP_PKEY_NONE; }

std::size_t ecCoordinateBytes(void* key) noexcept {
    // For EC keys the bit count is that of the group order, which on these three curves is as long
    // as a coordinate: 256, 384 and 521 bits give 32, 48 and 66 bytes. Callers check the key type
    // first, so the key is not null here.
    const int bits = EVP_PKEY_get_bits(pkey(key));
    return bits > 0 ? static_cast<std::size_t>(bits + 7) / 8 : 0;
}

}  // namespace

// ---------------------------------------------------------------------------
// Import

Expected<PlatformKey, PlatformCryptoError> PlatformKey::rsaPublic(ByteView pkcs1) {
    if (!fitsLong(pkcs1)) return failure("too long");
    ERR_clear_error();
    // The decoder advances the pointer it is given, so it gets a copy. The end position is not
    // compared with the input's length, which is why trailing bytes pass.
    const unsigned char* cursor = pkcs1.data();
    EVP_PKEY* key = d2i_PublicKey(EVP_PKEY_RSA, nullptr, &cursor, static_cast<long>(pkcs1.size()));
    if (!key) return failure();
    return PlatformKey(key);
}

Expected<PlatformKey, PlatformCryptoError> PlatformKey::rsaPrivate(ByteView pkcs1) {
    if (!fitsLong(pkcs1)) return failure("too long");
    ERR_clear_error();
    const unsigned char* cursor = pkcs1.data();
    // Naming RSA as the type tells the decoder which key structure to expect, since the bytes
    // carry no algorithm name.
    EVP_PKEY* key = d2i_PrivateKey(EVP_PKEY_RSA, nullptr, &cursor, static_cast<long>(pkcs1.size()));
    if (!key) return failure();
    return PlatformKey(key);
}

Expected<PlatformKey, PlatformCryptoError> PlatformKey::ecPublic(PlatformCurve curve, ByteView point) {
    const CurveRow row = curveRow(curve);
    // The length is 65, 97 or 133 bytes depending on the curve. It is tested before the first byte
    // is read, so an empty view is not indexed. Compressed points, which begin with 0x02 or 0x03,
    // are refused.
    if (point.size() != 1 + 2 * row.coordinateBytes || point[0] != 0x04) return failure("invalid encoding");
    ERR_clear_error();
    auto key = ecFromData(row.groupName, point, nullptr);
    if (!key) return Unexpected(std::move(key).error());
    // The new PlatformKey takes over the raw pointer from ecFromData.
    return PlatformKey(*key);
}

Expected<PlatformKey, PlatformCryptoError> PlatformKey::ecPrivate(PlatformCurve curve, ByteView scalar) {
    const CurveRow row = curveRow(curve);
    // The scalar must have the full coordinate length, so a caller with a shorter number has to
    // pad it with leading zeros.
    if (scalar.size() != row.coordinateBytes || !fitsLong(scalar)) return failure("invalid private key");
    ERR_clear_error();
    Owned<EC_GROUP> group(EC_GROUP_new_by_curve_name(row.nid));
    Owned<BIGNUM> d(BN_secure_new());
    if (!group || !d || !BN_bin2bn(scalar.data(), static_cast<int>(scalar.size()), d.get())) return failure();
    // The scalar must name a point: zero and multiples of the order do not.
    if (BN_is_zero(d.get()) || BN_cmp(d.get(), EC_GROUP_get0_order(group.get())) >= 0)
        return failure("invalid private key");
    Owned<EC_POINT> publicPoint(EC_POINT_new(group.get()));
    // With the last point and factor null, this computes the scalar times the curve's generator,
    // which is the public point.
    if (!publicPoint || EC_POINT_mul(group.get(), publicPoint.get(), d.get(), nullptr, nullptr, nullptr) != 1)
        return failure();
    Bytes point(1 + 2 * row.coordinateBytes);
    // The function returns 0 on failure, so comparing with the full size catches both an error and
    // a short write.
    if (EC_POINT_point2oct(group.get(), publicPoint.get(), POINT_CONVERSION_UNCOMPRESSED, point.data(), point.size(),
                           nullptr) != point.size())
        return failure();
    auto key = ecFromData(row.groupName, point, d.get());
    if (!key) return Unexpected(std::move(key).error());
    return PlatformKey(*key);
}

Expected<PlatformKey, PlatformCryptoError> PlatformKey::ed25519Public(ByteView raw) {
    if (raw.size() != 32) return failure("invalid key length");
    ERR_clear_error();
    EVP_PKEY* key = EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr, raw.data(), raw.size());
    if (!key) return failure();
    return PlatformKey(key);
}

Expected<PlatformKey, PlatformCryptoError> PlatformKey::ed25519Private(ByteView seed) {
    // Just the seed is taken; the common 64-byte form, a seed followed by its public key, is
    // refused.
    if (seed.size() != 32) return failure("invalid key length");
    ERR_clear_error();
    EVP_PKEY* key = EVP_PKEY_new_raw_private_key(EVP_PKEY_ED25519, nullptr, seed.data(), seed.size());
    if (!key) return failure();
    return PlatformKey(key);
}

PlatformKey& PlatformKey::operator=(PlatformKey&& other) noexcept {
    // Without this test a self-move would free the key and then go on holding it.
    if (this != &other) {
        EVP_PKEY_free(pkey(key_));
        key_ = other.key_;
        other.key_ = nullptr;
    }
    return *this;
}

// Null after a move, which EVP_PKEY_free accepts.
PlatformKey::~PlatformKey() { EVP_PKEY_free(pkey(key_)); }

Expected<PlatformKey, PlatformCryptoError> PlatformKey::publicKey() const {
    // Through the SubjectPublicKeyInfo form, which every key type has and
    // which carries no private part.
    ERR_clear_error();
    unsigned char* encoded = nullptr;
    // Given a null pointer, i2d_PUBKEY allocates the buffer and leaves the pointer at its start. A
    // moved-from key takes the -1 path, and its failure has an empty message because nothing was
    // queued.
    const int length = key_ ? i2d_PUBKEY(pkey(key_), &encoded) : -1;
    // Takes the buffer before the length is tested, so each return below releases it.
    Owned<unsigned char> owner(encoded);
    if (length <= 0) return failure();
    const unsigned char* cursor = encoded;
    EVP_PKEY* key = d2i_PUBKEY(nullptr, &cursor, length);
    if (!key) return failure();
    return PlatformKey(key);
}

// ---------------------------------------------------------------------------
// RSA

std::size_t PlatformKey::rsaModulusBits() const noexcept {
    // The 0 for other key types is what lets rsaSupports answer false for them without a test of
    // its own.
    if (baseID(key_) != EVP_PKEY_RSA) return 0;
    const int bits = EVP_PKEY_get_bits(pkey(key_));
    return bits > 0 ? static_cast<std::size_t>(bits) : 0;
}

bool PlatformKey::rsaSupports(RSASignaturePadding padding, PlatformDigestAlgorithm digest) const noexcept {
    const std::size_t bits = rsaModulusBits();
    if (bits == 0) return false;
    const std::size_t hashLength = digestSize(digest);
    if (padding == RSASignaturePadding::pkcs1v15) {
        // EMSA-PKCS1-v1_5: 0x00 0x01, at least eight 0xFF, 0x00, then the
        // DigestInfo (19 bytes of algorithm header for SHA-2, then the hash).
        const std::size_t modulusBytes = (bits + 7) / 8;
        // A 512-bit modulus has 64 bytes: SHA-256 needs 19 + 32 + 11 = 62 and fits, SHA-384 needs
        // 78 and does not.
        return modulusBytes >= 19 + hashLength + 11;
    }
    // EMSA-PSS with a salt as long as the hash: the encoded message holds
    // both, a 0x01 separator and the 0xBC trailer, in modBits - 1 bits.
    const std::size_t encodedBytes = (bits - 1 + 7) / 8;
    // A 1024-bit modulus gives 128 bytes, too few for SHA-512, which needs 2 * 64 + 2 = 130. The
    // missing bit matters at 1025 bits: the modulus takes 129 bytes, the encoded message still
    // 128.
    return encodedBytes >= 2 * hashLength + 2;
}

bool PlatformKey::verifyRSA(RSASignaturePadding padding, PlatformDigestAlgorithm digest, ByteView message,
                            ByteView signature) const {
    if (baseID(key_) != EVP_PKEY_RSA) return false;
    // The non-null padding is what tells signatureContext to set RSA parameters.
    return verifyWith(pkey(key_), digestMethod(digest), &padding, message, signature);
}

Expected<Bytes, PlatformCryptoError> PlatformKey::signRSA(RSASignaturePadding padding, PlatformDigestAlgorithm digest,
                                                          ByteView message) const {
    // rsaSupports is not asked here; a modulus too short for the digest comes back as OpenSSL's
    // own failure from signWith.
    if (baseID(key_) != EVP_PKEY_RSA) return failure("wrong key type");
    return signWith(pkey(key_), digestMethod(digest), &padding, message);
}

// ---------------------------------------------------------------------------
// ECDSA: JOSE writes r and s side by side at the coordinate length; the
// platform reads and writes the DER ECDSA-Sig-Value.

bool PlatformKey::verifyECDSA(PlatformDigestAlgorithm digest, ByteView message, ByteView signature) const {
    if (baseID(key_) != EVP_PKEY_EC) return false;
    const std::size_t half = ecCoordinateBytes(key_);
    // The exact length is required, 64 bytes on P-256 and 132 on P-521, so the two halves below
    // stay inside the view.
    if (half == 0 || signature.size() != 2 * half) return false;
    Owned<ECDSA_SIG> value(ECDSA_SIG_new());
    BIGNUM* r = BN_bin2bn(signature.data(), static_cast<int>(half), nullptr);
    BIGNUM* s = BN_bin2bn(signature.data() + half, static_cast<int>(half), nullptr);
    // On success the signature object takes over r and s, so they are freed by hand just on the
    // failing path, where BN_free accepts null.
    if (!value || !r || !s || ECDSA_SIG_set0(value.get(), r, s) != 1) {
        BN_free(r);
        BN_free(s);
        throw std::bad_alloc();
    }
    unsigned char* der = nullptr;
    // DER integers drop leading zeros and gain a 0x00 when the top bit is set, so this length
    // differs from 2 * half and varies between signatures.
    const int length = i2d_ECDSA_SIG(value.get(), &der);
    Owned<unsigned char> owner(der);
    if (length <= 0) throw std::bad_alloc();
    return verifyWith(pkey(key_), digestMethod(digest), nullptr, message,
                      ByteView(der, static_cast<std::size_t>(length)));
}

Expected<Bytes, PlatformCryptoError> PlatformKey::signECDSA(PlatformDigestAlgorithm digest, ByteView message) const {
    if (baseID(key_) != EVP_PKEY_EC) return failure("wrong key type");
    const std::size_t half = ecCoordinateBytes(key_);
    auto der = signWith(pkey(key_), digestMethod(digest), nullptr, message);
    if (!der) return der;
    const unsigned char* cursor = der->data();
    Owned<ECDSA_SIG> value(d2i_ECDSA_SIG(nullptr, &cursor, static_cast<long>(der->size())));
    if (!value) return failure();
    const BIGNUM* r = nullptr;
    const BIGNUM* s = nullptr;
    // Both pointers still belong to the signature object, so they are not freed here and are valid
    // while it lives.
    ECDSA_SIG_get0(value.get(), &r, &s);
    Bytes raw(2 * half);
    // Fixed-width output: on P-256 an r that needs just 31 bytes gets one leading 0x00, so s
    // starts at byte 32 regardless. A number too wide for its half gives -1.
    if (BN_bn2binpad(r, raw.data(), static_cast<int>(half)) < 0 ||
        BN_bn2binpad(s, raw.data() + half, static_cast<int>(half)) < 0)
        return failure();
    return raw;
}

// ---------------------------------------------------------------------------
// Ed25519 signs the message itself, so no digest is named.

bool PlatformKey::verifyEd25519(ByteView message, ByteView signature) const {
    if (baseID(key_) != EVP_PKEY_ED25519) return false;
    // The digest must be null: EVP refuses Ed25519 with a named one.
    return verifyWith(pkey(key_), nullptr, nullptr, message, signature);
}

Expected<Bytes, PlatformCryptoError> PlatformKey::signEd25519(ByteView message) const {
    if (baseID(key_) != EVP_PKEY_ED25519) return failure("wrong key type");
    return signWith(pkey(key_), nullptr, nullptr, message);
}

}  // namespace tinkerdesk
