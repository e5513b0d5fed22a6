// Key pairs: the fixed encodings of a known Ed25519 key, the OpenSSH private
// key layout, comments and malformed material here; every generated type
// against the command-line tools (ssh-keygen reads our OpenSSH private key
// and prints our public line and fingerprint, openssl reads our PKCS #8 key
// and derives our SPKI), skipped when the tools are missing.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <unistd.h>

#include "TinkerdeskKit/Encoding/Base64Tool.h"
#include "TinkerdeskKit/Encoding/HashTool.h"
#include "TinkerdeskKit/Platform/KeyGeneration.h"
#include "TinkerdeskKit/Security/KeyPair.h"

using namespace tinkerdesk;

namespace {

namespace fs = std::filesystem;

Bytes fromHex(std::string_view hex) { return hexBytes(hex).value(); }

// RFC 8032 section 7.1, test 1.
const Bytes rfcSeed = fromHex("9d61b19deffd5a60ba844af492ec2cc44449c5697b326919703bac031cae7f60");
const Bytes rfcPublic = fromHex("d75a980182b10ab7d54bfed3c964073a0ee172f3daa62325af021a68f707511a");

// The DER inside a PEM block (or the OpenSSH block).
Bytes pemBody(const std::string& pem) {
    const std::size_t start = pem.find('\n') + 1;
    const std::size_t end = pem.find("-----END");
    return Base64Tool::decodeData(pem.substr(start, end - start)).value();
}

struct SSHReader {
    ByteView bytes;
    std::size_t at = 0;
    std::uint32_t uint32() {
        EXPECT_LE(at + 4, bytes.size());
        const std::uint32_t v = (std::uint32_t{bytes[at]} << 24) | (std::uint32_t{bytes[at + 1]} << 16) |
                                (std::uint32_t{bytes[at + 2]} << 8) | bytes[at + 3];
        at += 4;
        return v;
    }
    Bytes string() {
        const std::uint32_t n = uint32();
        EXPECT_LE(at + n, bytes.size());
        Bytes out(bytes.begin() + static_cast<std::ptrdiff_t>(at), bytes.begin() + static_cast<std::ptrdiff_t>(at + n));
        at += n;
        return out;
    }
};

std::string run(const std::string& command) {
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    if (!pipe) return {};
    std::string output;
    char buffer[4096];
    while (const std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe.get())) output.append(buffer, n);
    return output;
}

bool haveTool(const char* name) { return std::system((std::string("command -v ") + name + " >/dev/null 2>&1").c_str()) == 0; }

std::string trimmed(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) text.pop_back();
    return text;
}

// A private folder for key files (ssh-keygen refuses keys others can read).
struct KeyFolder {
    fs::path path = fs::temp_directory_path() / ("keypair-tests-" + std::to_string(::getpid()));
    KeyFolder() {
        fs::create_directories(path);
        fs::permissions(path, fs::perms::owner_all, fs::perm_options::replace);
    }
    ~KeyFolder() { fs::remove_all(path); }
    std::string write(const std::string& name, const std::string& text) const {
        const fs::path file = path / name;
        std::ofstream(file, std::ios::binary) << text;
        fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::replace);
        return "'" + file.string() + "'";
    }
};

}  // namespace

TEST(KeyPair, TypesCarryRawValuesAndNotes) {
    const struct {
        KeyPairType type;
        const char* raw;
        const char* note;
    } rows[] = {
        {KeyPairType::rsa2048, "RSA 2048", "widest compatibility"},
        {KeyPairType::rsa3072, "RSA 3072", "NIST-recommended beyond 2030"},
        {KeyPairType::rsa4096, "RSA 4096", "slow to generate"},
        {KeyPairType::p256, "EC P-256", "ES256 / ecdsa-sha2-nistp256"},
        {KeyPairType::p384, "EC P-384", "ES384 / ecdsa-sha2-nistp384"},
        {KeyPairType::ed25519, "Ed25519", "modern default for SSH"},
    };
    ASSERT_EQ(std::size(rows), allKeyPairTypes.size());
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        EXPECT_EQ(allKeyPairTypes[i], rows[i].type);
        EXPECT_EQ(rawValue(rows[i].type), rows[i].raw);
        EXPECT_EQ(note(rows[i].type), rows[i].note);
        EXPECT_EQ(keyPairTypeFromRawValue(rows[i].raw), rows[i].type);
    }
    EXPECT_EQ(keyPairTypeFromRawValue("ed25519"), std::nullopt);
    EXPECT_EQ(keyPairTypeFromRawValue("RSA 1024"), std::nullopt);
}

// RFC 8410's structures around the RFC 8032 key, and OpenSSH's layout.
TEST(KeyPair, KnownEd25519KeyEncodesExactly) {
    const KeyPairMaterial material = KeyPairMaterial::ed25519(rfcSeed, rfcPublic);
    const auto output = KeyPairEncoder::encode(material, "ada@example", 0x01020304u);
    ASSERT_TRUE(output.has_value()) << output.error().message;

    Bytes pkcs8 = fromHex("302e020100300506032b657004220420");
    pkcs8.insert(pkcs8.end(), rfcSeed.begin(), rfcSeed.end());
    EXPECT_EQ(pemBody(output->privatePEM), pkcs8);
    EXPECT_EQ(output->privatePEM.rfind("-----BEGIN PRIVATE KEY-----\n", 0), 0u);
    EXPECT_TRUE(output->privatePEM.ends_with("\n-----END PRIVATE KEY-----\n"));

    Bytes spki = fromHex("302a300506032b6570032100");
    spki.insert(spki.end(), rfcPublic.begin(), rfcPublic.end());
    EXPECT_EQ(pemBody(output->publicPEM), spki);
    EXPECT_TRUE(output->publicPEM.ends_with("\n-----END PUBLIC KEY-----\n"));

    Bytes blob = fromHex("0000000b7373682d65643235353139" "00000020");
    blob.insert(blob.end(), rfcPublic.begin(), rfcPublic.end());
    EXPECT_EQ(output->openSSHPublic, "ssh-ed25519 " + Base64Tool::encode(blob) + " ada@example");
    const Bytes digest = HashTool::digest(blob, HashAlgorithm::sha256).value();
    EXPECT_EQ(output->fingerprint, "SHA256:" + Base64Tool::encode(digest, false, false));
    EXPECT_EQ(output->fingerprint.find('='), std::string::npos);
    EXPECT_EQ(output->summary, "Ed25519");
    EXPECT_EQ(KeyPairEncoder::sshKeyType(material), "ssh-ed25519");

    // openssh-key-v1: magic, "none" twice, no KDF options, one key, the
    // blob, then the private section padded to 8 bytes.
    ASSERT_EQ(output->openSSHPrivate.rfind("-----BEGIN OPENSSH PRIVATE KEY-----\n", 0), 0u);
    EXPECT_TRUE(output->openSSHPrivate.ends_with("\n-----END OPENSSH PRIVATE KEY-----\n"));
    for (std::size_t start = output->openSSHPrivate.find('\n') + 1, end; start < output->openSSHPrivate.size();
         start = end + 1) {
        end = output->openSSHPrivate.find('\n', start);
        EXPECT_LE(end - start, 70u);
    }
    const Bytes file = pemBody(output->openSSHPrivate);
    const std::string magic("openssh-key-v1\0", 15);
    ASSERT_EQ(toText(ByteView(file).first(15)), magic);
    SSHReader reader{file, 15};
    EXPECT_EQ(toText(reader.string()), "none");
    EXPECT_EQ(toText(reader.string()), "none");
    EXPECT_TRUE(reader.string().empty());
    EXPECT_EQ(reader.uint32(), 1u);
    EXPECT_EQ(reader.string(), blob);
    const Bytes section = reader.string();
    EXPECT_EQ(reader.at, file.size());
    EXPECT_EQ(section.size() % 8, 0u);
    SSHReader inner{section};
    EXPECT_EQ(inner.uint32(), 0x01020304u);
    EXPECT_EQ(inner.uint32(), 0x01020304u);
    EXPECT_EQ(toText(inner.string()), "ssh-ed25519");
    EXPECT_EQ(inner.string(), rfcPublic);
    Bytes both = rfcSeed;
    both.insert(both.end(), rfcPublic.begin(), rfcPublic.end());
    EXPECT_EQ(inner.string(), both);
    EXPECT_EQ(toText(inner.string()), "ada@example");
    for (Byte pad = 1; inner.at < section.size(); ++pad) EXPECT_EQ(section[inner.at++], pad);
}

TEST(KeyPair, CheckIntegerKeepsThePrivateTextStable) {
    const KeyPairMaterial material = KeyPairMaterial::ed25519(rfcSeed, rfcPublic);
    const auto a = KeyPairEncoder::encode(material, "c", 77u).value();
    const auto b = KeyPairEncoder::encode(material, "c", 77u).value();
    EXPECT_EQ(a, b);
    // Drawn afresh without one; everything else stays.
    const auto c = KeyPairEncoder::encode(material, "c").value();
    const auto d = KeyPairEncoder::encode(material, "c").value();
    EXPECT_NE(c.openSSHPrivate, d.openSSHPrivate);
    EXPECT_EQ(c.openSSHPublic, a.openSSHPublic);
    EXPECT_EQ(c.privatePEM, a.privatePEM);
}

TEST(KeyPair, CommentIsCleanedAndOnlyTouchesTheOpenSSHTexts) {
    const KeyPairMaterial material = KeyPairMaterial::ed25519(rfcSeed, rfcPublic);
    const auto plain = KeyPairEncoder::encode(material, "", 5u).value();
    const std::string line = plain.openSSHPublic;
    EXPECT_EQ(std::count(line.begin(), line.end(), ' '), 1);
    const struct {
        const char* comment;
        const char* expected;  // "" when the line has no comment
    } rows[] = {
        {"  \t ", ""},
        {"\r\n", ""},
        {" ada@host ", "ada@host"},
        {"two\r\nlines\n", "two  lines"},
        {"Zoë’s laptop", "Zoë’s laptop"},
    };
    for (const auto& row : rows) {
        const auto output = KeyPairEncoder::encode(material, row.comment, 5u).value();
        const std::string expected = *row.expected ? line + " " + row.expected : line;
        EXPECT_EQ(output.openSSHPublic, expected) << row.comment;
        EXPECT_EQ(output.privatePEM, plain.privatePEM);
        EXPECT_EQ(output.publicPEM, plain.publicPEM);
        EXPECT_EQ(output.fingerprint, plain.fingerprint);
        EXPECT_EQ(output.openSSHPrivate == plain.openSSHPrivate, *row.expected == '\0') << row.comment;
    }
}

TEST(KeyPair, MalformedMaterialIsRefused) {
    const Bytes point(65, 0x04);
    const struct {
        KeyPairMaterial material;
        const char* message;
    } rows[] = {
        {KeyPairMaterial::ed25519(Bytes(31, 1), rfcPublic), "An Ed25519 key needs a 32-byte seed and a 32-byte public key."},
        {KeyPairMaterial::ed25519(rfcSeed, {}), "An Ed25519 key needs a 32-byte seed and a 32-byte public key."},
        {KeyPairMaterial::ec(ECCurve::p256, Bytes(48, 1), point), "The EC key has the wrong length for its curve."},
        {KeyPairMaterial::ec(ECCurve::p384, Bytes(48, 1), point), "The EC key has the wrong length for its curve."},
        {KeyPairMaterial::ec(ECCurve::p256, Bytes(32, 0), point), "The EC key has the wrong length for its curve."},
        {KeyPairMaterial::ec(ECCurve::p256, Bytes(32, 1), Bytes(65, 0x02)), "The EC key has the wrong length for its curve."},
        {KeyPairMaterial::rsa({}), "The RSA key is not a PKCS#1 RSAPrivateKey with two primes."},
        {KeyPairMaterial::rsa(fromHex("3003020100")), "The RSA key is not a PKCS#1 RSAPrivateKey with two primes."},
        // A public key (two integers) in place of the private one.
        {KeyPairMaterial::rsa(fromHex("3006020105020103")), "The RSA key is not a PKCS#1 RSAPrivateKey with two primes."},
    };
    for (const auto& row : rows) {
        const auto output = KeyPairEncoder::encode(row.material, "x", 1u);
        ASSERT_FALSE(output.has_value());
        EXPECT_EQ(output.error().message, row.message);
        EXPECT_EQ(output.error().errorDescription(), row.message);
    }
}

TEST(KeyPair, PlatformRefusesAnRSASizeItCannotMake) {
    const auto tiny = PlatformKeyGeneration::rsa(64);
    ASSERT_FALSE(tiny.has_value());
    EXPECT_EQ(tiny.error().step, PlatformKeyGenerationError::Step::generate);
}

// Every type the screen offers, and P-521, which the encoder also takes.
TEST(KeyPairOracle, ToolsReadWhatWeWrite) {
    const bool ssh = haveTool("ssh-keygen");
    const bool openssl = haveTool("openssl");
    if (!ssh && !openssl)
        GTEST_SKIP() << "neither ssh-keygen nor openssl is installed (scripts/setup installs openssh-client and openssl)";
    const KeyFolder folder;

    struct Case {
        std::string name;
        KeyPairMaterial material;
        std::string summary, sshType, sshLabel;  // sshLabel: ssh-keygen -l's type in parentheses
        int bits;
    };
    std::vector<Case> cases;
    const struct {
        KeyPairType type;
        const char* summary;
        const char* sshType;
        const char* label;
        int bits;
    } types[] = {
        {KeyPairType::rsa2048, "RSA 2048-bit", "ssh-rsa", "RSA", 2048},
        {KeyPairType::rsa3072, "RSA 3072-bit", "ssh-rsa", "RSA", 3072},
        {KeyPairType::rsa4096, "RSA 4096-bit", "ssh-rsa", "RSA", 4096},
        {KeyPairType::p256, "P-256", "ecdsa-sha2-nistp256", "ECDSA", 256},
        {KeyPairType::p384, "P-384", "ecdsa-sha2-nistp384", "ECDSA", 384},
        {KeyPairType::ed25519, "Ed25519", "ssh-ed25519", "ED25519", 256},
    };
    for (const auto& t : types) {
        auto material = KeyPairGenerator::generate(t.type);
        ASSERT_TRUE(material.has_value()) << material.error().message;
        cases.push_back({std::string(rawValue(t.type)), std::move(*material), t.summary, t.sshType, t.label, t.bits});
    }
    auto p521 = PlatformKeyGeneration::ec(PlatformCurve::p521);
    ASSERT_TRUE(p521.has_value());
    cases.push_back({"P-521", KeyPairMaterial::ec(ECCurve::p521, p521->scalar, p521->point), "P-521",
                     "ecdsa-sha2-nistp521", "ECDSA", 521});

    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        const auto output = KeyPairEncoder::encode(c.material, "tinkerdesk test key", 0xCAFEF00Du);
        ASSERT_TRUE(output.has_value()) << output.error().message;
        EXPECT_EQ(output->summary, c.summary);
        EXPECT_EQ(KeyPairEncoder::sshKeyType(c.material), c.sshType);
        EXPECT_EQ(output->openSSHPublic.rfind(c.sshType + " ", 0), 0u);
        const std::string stem = "key" + std::to_string(i);
        if (ssh) {
            const std::string file = folder.write(stem, output->openSSHPrivate);
            EXPECT_EQ(trimmed(run("ssh-keygen -y -f " + file + " 2>&1")), output->openSSHPublic);
            EXPECT_EQ(trimmed(run("ssh-keygen -l -E sha256 -f " + file + " 2>&1")),
                      std::to_string(c.bits) + " " + output->fingerprint + " tinkerdesk test key (" + c.sshLabel + ")");
        }
        if (openssl) {
            const std::string file = folder.write(stem + ".pem", output->privatePEM);
            EXPECT_EQ(run("openssl pkey -in " + file + " -pubout 2>&1"), output->publicPEM);
            EXPECT_EQ(run("openssl pkey -in " + file + " -check -noout 2>&1"), "Key is valid\n");
            // And openssl writes the same PKCS #8 back.
            EXPECT_EQ(run("openssl pkey -in " + file + " 2>&1"), output->privatePEM);
        }
    }
}
