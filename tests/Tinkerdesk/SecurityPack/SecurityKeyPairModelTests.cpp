// The key pair model: its first state and kept type, generation on the pool
// with its outcome applied on the GUI thread, the encodings following the
// format and the comment without a new key, failures that keep the previous
// key, and the key dropped by clearKey().

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

#include <QThread>

#include <atomic>
#include <memory>

#include "../../EventLoopWaits.h"
#include "Tinkerdesk/LiveCompute/LiveCompute.h"
#include "Tinkerdesk/Core/PackStates.h"
#include "Tinkerdesk/SecurityPack/SecurityKeyPairModel.h"
#include "TinkerdeskKit/Security/KeyPair.h"
#include "VantrellUI/VantrellDefaults.h"

namespace tinkerdesk {
namespace {

const QString typeKey = QStringLiteral("keyPair.type");

struct StoredType {
    explicit StoredType(std::optional<QString> value) {
        auto& defaults = vantrell::VantrellDefaults::standard();
        if (value) defaults.setValue(typeKey, *value);
        else defaults.remove(typeKey);
    }
    ~StoredType() { vantrell::VantrellDefaults::standard().remove(typeKey); }
};

void waitForGeneration(SecurityKeyPairModel& model) {
    ASSERT_TRUE(QTest::qWaitFor([&] { return !model.generating(); }, 30000));
}

TEST(SecurityKeyPairModel, StartsFromTheStoredTypeOrEd25519) {
    struct Case {
        std::optional<QString> stored;
        KeyPairType type;
    };
    for (const Case& c : {Case{std::nullopt, KeyPairType::ed25519}, Case{QStringLiteral("RSA 3072"), KeyPairType::rsa3072},
                          Case{QStringLiteral("rsa 3072"), KeyPairType::ed25519},
                          Case{QStringLiteral("DSA 1024"), KeyPairType::ed25519}}) {
        StoredType stored(c.stored);
        PackToolState base;
        SecurityKeyPairModel model(base);
        EXPECT_EQ(model.type(), c.type) << c.stored.value_or(QStringLiteral("(none)")).toStdString();
        EXPECT_EQ(model.format(), KeyPairFormat::openssh);
        EXPECT_TRUE(model.comment().isEmpty());
        EXPECT_FALSE(model.material());
        EXPECT_FALSE(model.generating());
        EXPECT_FALSE(model.error());
        EXPECT_FALSE(model.generationSeconds());
        EXPECT_FALSE(model.encodedOutput());
    }
    StoredType stored(QStringLiteral("unknown"));
    PackToolState base;
    SecurityKeyPairModel model(base);
    model.setType(KeyPairType::rsa3072);
    EXPECT_EQ(vantrell::VantrellDefaults::standard().value(typeKey).toString(), QStringLiteral("RSA 3072"));
}

TEST(SecurityKeyPairModel, GeneratesOffTheGUIThreadOnceAtATime) {
    StoredType stored(std::nullopt);
    PackToolState base;
    SecurityKeyPairModel model(base);
    std::atomic<int> calls = 0;
    std::atomic<bool> onGUIThread = false;
    QThread* gui = QThread::currentThread();
    model.setGenerator([&](KeyPairType type) {
        ++calls;
        onGUIThread = QThread::currentThread() == gui;
        return KeyPairGenerator::generate(type);
    });
    const std::uint32_t firstCheck = model.checkInt();
    model.generate();
    EXPECT_TRUE(model.generating());
    model.generate();  // ignored while one runs
    waitForGeneration(model);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(onGUIThread);
    ASSERT_TRUE(model.material());
    EXPECT_EQ(model.material()->kind, KeyPairMaterial::Kind::ed25519);
    ASSERT_TRUE(model.generationSeconds());
    EXPECT_GE(*model.generationSeconds(), 0.0);
    // A fresh check integer comes with every key (a repeat is one in 2^32).
    EXPECT_NE(model.checkInt(), firstCheck);

    const auto output = model.encodedOutput();
    ASSERT_TRUE(output);
    EXPECT_EQ(output->summary, "Ed25519");
    EXPECT_EQ(KeyPairEncoder::sshKeyType(*model.material()), "ssh-ed25519");
    // The same key encodes to the same OpenSSH text every time.
    EXPECT_EQ(model.encodedOutput()->openSSHPrivate, output->openSSHPrivate);
}

TEST(SecurityKeyPairModel, TheCommentChangesOnlyTheOpenSSHTexts) {
    StoredType stored(std::nullopt);
    PackToolState base;
    SecurityKeyPairModel model(base);
    model.generate();
    waitForGeneration(model);
    const auto before = model.encodedOutput();
    ASSERT_TRUE(before);
    model.setComment(QStringLiteral("ada@engine"));
    const auto after = model.encodedOutput();
    ASSERT_TRUE(after);
    EXPECT_EQ(after->openSSHPublic, before->openSSHPublic + " ada@engine");
    EXPECT_NE(after->openSSHPrivate, before->openSSHPrivate);
    EXPECT_EQ(after->privatePEM, before->privatePEM);
    EXPECT_EQ(after->publicPEM, before->publicPEM);
    EXPECT_EQ(after->fingerprint, before->fingerprint);
    model.setFormat(KeyPairFormat::pem);
    model.setFormat(KeyPairFormat::openssh);
    EXPECT_EQ(model.encodedOutput()->openSSHPrivate, after->openSSHPrivate);
}

TEST(SecurityKeyPairModel, AFailureKeepsThePreviousKeyAndTheNextRunClearsIt) {
    StoredType stored(std::nullopt);
    PackToolState base;
    SecurityKeyPairModel model(base);
    model.generate();
    waitForGeneration(model);
    ASSERT_TRUE(model.material());
    const KeyPairMaterial key = *model.material();
    const std::uint32_t check = model.checkInt();

    model.setGenerator([](KeyPairType) -> Expected<KeyPairMaterial, KeyPairError> {
        return Unexpected(KeyPairError{"RSA key generation failed: unknown error"});
    });
    model.generate();
    waitForGeneration(model);
    EXPECT_EQ(model.error(), QStringLiteral("RSA key generation failed: unknown error"));
    ASSERT_TRUE(model.material());
    EXPECT_EQ(*model.material(), key);
    EXPECT_EQ(model.checkInt(), check);

    model.setGenerator(&KeyPairGenerator::generate);
    model.generate();
    EXPECT_FALSE(model.error());
    waitForGeneration(model);
    EXPECT_FALSE(model.error());
    EXPECT_NE(*model.material(), key);
}

TEST(SecurityKeyPairModel, ClearKeyDropsTheKeyAndKeepsTheChoices) {
    StoredType stored(std::nullopt);
    PackToolState base;
    SecurityKeyPairModel model(base);
    model.setType(KeyPairType::p256);
    model.setFormat(KeyPairFormat::pem);
    model.setComment(QStringLiteral("ci"));
    model.generate();
    waitForGeneration(model);
    ASSERT_TRUE(model.material());
    QSignalSpy changes(&model, &SecurityPackModel::changed);
    model.clearKey();
    EXPECT_EQ(changes.count(), 1);
    EXPECT_FALSE(model.material());
    EXPECT_FALSE(model.generationSeconds());
    EXPECT_FALSE(model.encodedOutput());
    EXPECT_EQ(model.type(), KeyPairType::p256);
    EXPECT_EQ(model.format(), KeyPairFormat::pem);
    EXPECT_EQ(model.comment(), QStringLiteral("ci"));
    model.clearKey();
    EXPECT_EQ(changes.count(), 1);
}

TEST(SecurityKeyPairModel, AKeyArrivingAfterTheClearIsStillApplied) {
    StoredType stored(std::nullopt);
    PackToolState base;
    SecurityKeyPairModel model(base);
    model.generate();
    model.clearKey();  // the screen went while the key was being made
    waitForGeneration(model);
    EXPECT_TRUE(model.material());
}

}  // namespace
}  // namespace tinkerdesk
