// The AES, bcrypt and CIDR models: the start state, the rules that move
// secrets out of the pack input and switch the direction on their own, the
// bounds of the cost and the split, and the engines' messages reaching the
// status line's values.

#include <gtest/gtest.h>

#include <QLocale>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <string>

#include "../../EventLoopWaits.h"
#include "Tinkerdesk/LiveCompute/LiveUTF8.h"
#include "Tinkerdesk/Core/PackStates.h"
#include "Tinkerdesk/SecurityPack/SecurityAESModel.h"
#include "Tinkerdesk/SecurityPack/SecurityAESText.h"
#include "Tinkerdesk/SecurityPack/SecurityBcryptModel.h"
#include "Tinkerdesk/SecurityPack/SecurityBcryptText.h"
#include "Tinkerdesk/SecurityPack/SecurityCIDRModel.h"
#include "Tinkerdesk/SecurityPack/SecurityCIDRText.h"
#include "TinkerdeskKit/Catalog/ToolCatalog.h"
#include "VantrellUI/VantrellDefaults.h"

namespace tinkerdesk {
namespace {

namespace Text = SecurityPackText;

// The pack's sample texts, as a sample load or a detection puts them.
ToolSample sampleFor(Tool tool) {
    // A missing sample is recorded as a failure here, but the test runs on with an empty sample in
    // its place, since a function that returns a value cannot use ASSERT. Callers that go on to
    // dereference the secondary text therefore check it with an ASSERT of their own.
    const std::optional<ToolSample> found = sample(tool);
    EXPECT_TRUE(found.has_value());
    return found.value_or(ToolSample(""));
}

QString qs(const std::string& text) { return QString::fromStdString(text); }

// Numbers are grouped as the window's locale writes them; the tests pin en_US.
const QLocale enUS(QLocale::English, QLocale::UnitedStates);

// Settings in an INI file of a temporary folder, so a test begins with no stored cost and leaves
// nothing in the user's own settings.
struct Store {
    // Declared before the defaults because their file path is built from it. Members are destroyed
    // in reverse order, so the settings object is gone before the folder is removed.
    QTemporaryDir folder;
    std::unique_ptr<vantrell::VantrellDefaults> defaults = std::make_unique<vantrell::VantrellDefaults>(
        std::make_unique<QSettings>(folder.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat));
};

// --- AES

TEST(SecurityAESModel, StartsEncryptingWithThePassphraseEnvelopeAndItsCounts) {
    // The envelope and the OpenSSL format have separate iteration counts, 600,000 and 10,000, so
    // both are checked. The output equals a default Output because nothing has been computed yet.
    PackToolState base;
    SecurityAESModel model(base);
    EXPECT_EQ(model.mode(), AESMode::encrypt);
    EXPECT_EQ(model.format(), AESTextFormat::envelope);
    EXPECT_TRUE(model.passphrase().isEmpty());
    EXPECT_TRUE(model.keyHex().isEmpty());
    EXPECT_TRUE(model.nonceHex().isEmpty());
    EXPECT_EQ(model.iterations(), 600'000u);
    EXPECT_EQ(model.derivation(), OpenSSLKeyDerivation::pbkdf2);
    EXPECT_EQ(model.openSSLIterations(), 10'000u);
    EXPECT_EQ(model.output(), SecurityAESModel::Output{});
}

// The pack state carries the ciphertext as its input and the passphrase as its secondary text. The
// model takes the passphrase over and empties the secondary, then reads the direction and the
// format from the ciphertext itself.
TEST(SecurityAESModel, TheSamplesPassphraseMovesIntoItsFieldAndTheCiphertextTurnsTheToolToDecrypting) {
    const ToolSample aes = sampleFor(Tool::aes);
    // The loop below dereferences the secondary text, so the test has to stop here if the sample
    // has none.
    ASSERT_TRUE(aes.secondary.has_value());
    // Loaded before the model exists (the sample opens the tool) and while
    // it exists (the screen is up): both end the same way.
    for (bool before : {true, false}) {
        SCOPED_TRACE(before);
        PackToolState base;
        std::unique_ptr<SecurityAESModel> model;
        // A model built here is already listening, and sees the ciphertext arrive first and the
        // passphrase second. The one built after both setters finds them in place and has to take
        // them up in its constructor.
        if (!before) model = std::make_unique<SecurityAESModel>(base);
        base.setInput(qs(aes.input));
        base.setSecondary(qs(*aes.secondary));
        if (before) model = std::make_unique<SecurityAESModel>(base);
        EXPECT_EQ(model->passphrase(), qs(*aes.secondary));
        // The passphrase is moved, not copied: a value left here would remain in the pack input
        // after the model's own field had been cleared.
        EXPECT_TRUE(base.secondary().isEmpty());
        EXPECT_EQ(model->mode(), AESMode::decrypt);
        EXPECT_EQ(model->format(), AESTextFormat::openSSL);

        // compute is static and works on the inputs taken from the model, so it runs directly on
        // this thread with no event loop. The token from never() does not cancel it, and the
        // model's own output() plays no part.
        const SecurityAESModel::Output out = SecurityAESModel::compute(model->inputs(), CancellationToken::never());
        EXPECT_FALSE(out.error.has_value()) << out.error.value_or(QString()).toStdString();
        EXPECT_FALSE(out.text.isEmpty());
    }
}

// Recognition depends on the text alone: surrounding white space is ignored, and the envelope's
// opening characters count only when the text is long enough. Anything else leaves both the
// direction and the format as they were.
TEST(SecurityAESModel, OnlyRecognisedCiphertextSwitchesTheDirection) {
    struct Case {
        const char* input;
        std::optional<AESTextFormat> switchesTo;
    };
    // 68 characters of "AQA…" are the shortest envelope.
    const std::string envelope = "AQAJJ8A" + std::string(61, 'A');
    // The rows hold bare pointers, so the envelope string must outlive the table. Its length is 7
    // + 61 = 68 characters and it switches, while the same seven opening characters by themselves
    // do not.
    const Case cases[] = {
        {"U2FsdGVkX1+abc", AESTextFormat::openSSL},
        {"  U2FsdGVkX1+abc\n", AESTextFormat::openSSL},
        {envelope.c_str(), AESTextFormat::envelope},
        {"AQAJJ8A", std::nullopt},
        {"Hello, world", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        PackToolState base;
        SecurityAESModel model(base);
        // No row switches to the raw key format, so starting from it makes a change visible.
        // Starting from the default envelope, the envelope row would pass its format check even if
        // nothing had been switched.
        model.setFormat(AESTextFormat::rawKey);
        base.setInput(QString::fromUtf8(c.input));
        if (c.switchesTo) {
            EXPECT_EQ(model.mode(), AESMode::decrypt);
            EXPECT_EQ(model.format(), *c.switchesTo);
        } else {
            EXPECT_EQ(model.mode(), AESMode::encrypt);
            EXPECT_EQ(model.format(), AESTextFormat::rawKey);
        }
    }
}

TEST(SecurityAESModel, AWrongPassphraseGivesTheEnginesMessageAndNeverOutput) {
    const ToolSample aes = sampleFor(Tool::aes);
    PackToolState base;
    SecurityAESModel model(base);
    // Setting the ciphertext is enough to turn the model to decrypting OpenSSL text. The sample's
    // secondary is left out on purpose, so the wrong passphrase below is the one that gets used.
    base.setInput(qs(aes.input));
    model.setPassphrase(QStringLiteral("not-the-passphrase"));
    const SecurityAESModel::Output out = SecurityAESModel::compute(model.inputs(), CancellationToken::never());
    ASSERT_TRUE(out.error.has_value());
    EXPECT_FALSE(out.error->isEmpty());
    EXPECT_TRUE(out.text.isEmpty());
    // The status line's values take the error over unchanged and then carry no success text, so a
    // failure cannot show both at once.
    const StatusLineValues status = Text::aesStatusValues(out, enUS);
    EXPECT_EQ(status.errorText, out.error);
    EXPECT_FALSE(status.ok.has_value());
}

TEST(SecurityAESModel, EveryFormatRoundTripsThroughItsOwnDecryption) {
    struct Case {
        AESTextFormat format;
        OpenSSLKeyDerivation derivation;
        const char* summary;
    };
    // The summaries show which settings a format reads. The 1,000 iterations set below appear for
    // the envelope alone, the OpenSSL format stays at its own 10,000, and a key of 32 hex digits
    // is 16 bytes, which makes the raw key row AES-128.
    const Case cases[] = {
        {AESTextFormat::envelope, OpenSSLKeyDerivation::pbkdf2, "AES-256-GCM \u00B7 PBKDF2 \u00B7 1,000 iterations"},
        {AESTextFormat::rawKey, OpenSSLKeyDerivation::pbkdf2, "AES-128-GCM"},
        {AESTextFormat::openSSL, OpenSSLKeyDerivation::pbkdf2, "AES-256-CBC \u00B7 PBKDF2 \u00B7 10,000 iterations"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.format));
        PackToolState base;
        SecurityAESModel model(base);
        model.setFormat(c.format);
        // Passphrase, key, nonce and count are set whatever the format is, and a format uses just
        // what it needs. 1,000 iterations in place of the default 600,000 keep the key derivation
        // short.
        model.setIterations(1'000);
        model.setPassphrase(QStringLiteral("swordfish"));
        model.setKeyHex(QStringLiteral("000102030405060708090a0b0c0d0e0f"));
        model.setNonceHex(QStringLiteral("000000000000000000000001"));
        // The dash and the accented letter take more than one byte in UTF-8, so the round trip
        // also covers the conversion between text and bytes.
        base.setInput(QStringLiteral("Meet at noon \u2014 caf\u00E9"));
        const SecurityAESModel::Output sealed = SecurityAESModel::compute(model.inputs(), CancellationToken::never());
        // The message after the assertion is evaluated only when the assertion fails, which is
        // exactly when the error holds a value. Dereferencing it here is therefore valid.
        ASSERT_FALSE(sealed.error.has_value()) << sealed.error->toStdString();
        EXPECT_EQ(Text::aesStatusValues(sealed, enUS).ok, QString::fromUtf8(c.summary));

        // The direction is set by hand, so the test does not rely on the sealed text being
        // recognised. The passphrase, key and nonce stay in the model from the first half and are
        // what the decryption uses.
        model.setMode(AESMode::decrypt);
        base.setInput(sealed.text);
        const SecurityAESModel::Output opened = SecurityAESModel::compute(model.inputs(), CancellationToken::never());
        ASSERT_FALSE(opened.error.has_value()) << opened.error->toStdString();
        EXPECT_EQ(opened.text, QStringLiteral("Meet at noon \u2014 caf\u00E9"));
    }
}

TEST(SecurityAESModel, ABadKeyOrNonceIsTheEnginesMessage) {
    struct Case {
        const char* key;
        const char* nonce;
        const char* message;
    };
    // A row has one bad field. The four digits \"0001\" make 2 bytes, short of the smallest AES
    // key of 16, and the nonce row has a valid 16-byte key so that the nonce is what gets
    // reported. The nonce needs 24 hex digits because two digits make one byte of its 12.
    const Case cases[] = {
        {"", "000000000000000000000001", "Enter the key as hex (32, 48 or 64 hex digits)."},
        {"0001", "000000000000000000000001", "2 bytes; AES needs 16, 24 or 32."},
        {"000102030405060708090a0b0c0d0e0f", "0102",
         "Enter the nonce (IV) as hex \u2014 24 hex digits for the standard 12 bytes."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        PackToolState base;
        SecurityAESModel model(base);
        model.setFormat(AESTextFormat::rawKey);
        model.setKeyHex(QString::fromUtf8(c.key));
        model.setNonceHex(QString::fromUtf8(c.nonce));
        base.setInput(QStringLiteral("text"));
        const SecurityAESModel::Output out = SecurityAESModel::compute(model.inputs(), CancellationToken::never());
        ASSERT_TRUE(out.error.has_value());
        // Only the end of the message is compared, which leaves room for words in front of it. The
        // second row, for example, starts its expectation at the byte count.
        EXPECT_TRUE(out.error->endsWith(QString::fromUtf8(c.message))) << out.error->toStdString();
        EXPECT_TRUE(out.text.isEmpty());
    }
}

TEST(SecurityAESModel, ACancelledRunGivesNoText) {
    PackToolState base;
    SecurityAESModel model(base);
    model.setPassphrase(QStringLiteral("swordfish"));
    base.setInput(QStringLiteral("text"));
    CancellationToken token;
    // Cancelling before compute is called makes the outcome independent of timing. The test asks
    // only that no text comes back and leaves open whether an error is set.
    token.cancel();
    EXPECT_TRUE(SecurityAESModel::compute(model.inputs(), token).text.isEmpty());
}

TEST(SecurityAESModel, ClearingTheSecretsEmptiesPassphraseAndKeyAndKeepsTheRest) {
    PackToolState base;
    SecurityAESModel model(base);
    model.setFormat(AESTextFormat::rawKey);
    model.setPassphrase(QStringLiteral("swordfish"));
    model.setKeyHex(QStringLiteral("000102030405060708090a0b0c0d0e0f"));
    model.setNonceHex(QStringLiteral("000000000000000000000001"));
    int changes = 0;
    // Connected after the setters above, so that their own change signals are not counted.
    QObject::connect(&model, &SecurityAESModel::changed, [&changes] { ++changes; });
    model.clearSecrets();
    // Two fields are emptied but one signal is sent, so a listener does not see a state with the
    // passphrase gone and the key still there.
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(model.passphrase().isEmpty());
    EXPECT_TRUE(model.keyHex().isEmpty());
    // The nonce stays, since a GCM nonce is not a secret, and so does the chosen format.
    EXPECT_EQ(model.nonceHex(), QStringLiteral("000000000000000000000001"));
    EXPECT_EQ(model.format(), AESTextFormat::rawKey);
    // With nothing left to clear the call sends no signal, and the count remains at 1.
    model.clearSecrets();
    EXPECT_EQ(changes, 1);
}

TEST(SecurityAESText, WordsOfTheFormatsAndDirections) {
    // Both iteration counts are passed in these calls, and the format decides which one is
    // written: 600,000 for the envelope, 10,000 for OpenSSL with PBKDF2. The raw key and the
    // legacy MD5 derivation show no count at all.
    EXPECT_EQ(Text::aesFormatDetail(AESTextFormat::envelope, 600'000, OpenSSLKeyDerivation::pbkdf2, 10'000, enUS),
              QStringLiteral("Passphrase \u00B7 600,000 iterations"));
    EXPECT_EQ(Text::aesFormatDetail(AESTextFormat::rawKey, 600'000, OpenSSLKeyDerivation::pbkdf2, 10'000, enUS),
              QStringLiteral("Raw Key"));
    EXPECT_EQ(Text::aesFormatDetail(AESTextFormat::openSSL, 600'000, OpenSSLKeyDerivation::pbkdf2, 10'000, enUS),
              QStringLiteral("OpenSSL \u00B7 10,000 iterations"));
    EXPECT_EQ(Text::aesFormatDetail(AESTextFormat::openSSL, 600'000, OpenSSLKeyDerivation::legacyMD5, 10'000, enUS),
              QStringLiteral("OpenSSL \u00B7 Legacy (MD5)"));
    EXPECT_EQ(Text::aesInputTitle(AESMode::encrypt), QStringLiteral("Text"));
    EXPECT_EQ(Text::aesInputTitle(AESMode::decrypt), QStringLiteral("Ciphertext"));
    EXPECT_EQ(Text::aesOutputTitle(AESMode::encrypt), QStringLiteral("Ciphertext"));
    EXPECT_EQ(Text::aesOutputTitle(AESMode::decrypt), QStringLiteral("Text"));

    struct Case {
        const char* typed;
        std::optional<std::uint32_t> count;
    };
    // Commas, dots and spaces are dropped as grouping marks, so \"600,000\" and \"600.000\" both
    // give 600000. An empty text or a word gives no value, and neither does 99999999999: it is
    // above 4294967295, the largest 32-bit count, and must not wrap round to a smaller one.
    const Case cases[] = {{"600,000", 600'000}, {"600.000", 600'000}, {" 1 000 ", 1'000},
                          {"", std::nullopt},   {"many", std::nullopt}, {"99999999999", std::nullopt}};
    for (const Case& c : cases) EXPECT_EQ(Text::aesParseIterations(QString::fromUtf8(c.typed)), c.count) << c.typed;
}

// --- bcrypt

TEST(SecurityBcryptModel, StartsHashingAtTheStoredCostWithinItsBounds) {
    struct Case {
        std::optional<QVariant> stored;
        int cost;
    };
    // A stored value that is not a whole number falls back to 10, as an absent one does:
    // \"twelve\" and 1.5 both do so. A whole number out of range is moved to the nearest bound
    // instead, 2 to 4 and 40 to 31. The text \"14\" counts as a number, which matters because an
    // INI file keeps its values as text.
    const Case cases[] = {
        {std::nullopt, 10},          {QVariant(12), 12},  {QVariant(QStringLiteral("14")), 14},
        {QVariant(QStringLiteral("twelve")), 10}, {QVariant(1.5), 10}, {QVariant(2), 4},
        {QVariant(40), 31},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored->toString().toStdString() : "absent");
        Store store;
        // Stored before the model is built, because the starting cost is read at construction.
        if (c.stored) store.defaults->setValue(SecurityBcryptModel::costKey, *c.stored);
        PackToolState base;
        SecurityBcryptModel model(base, *store.defaults);
        EXPECT_EQ(model.cost(), c.cost);
        EXPECT_EQ(model.mode(), BcryptMode::hash);
        EXPECT_TRUE(model.password().isEmpty());
        // The seed is 0 until a run is started; the cancelled run further down leaves it at 1.
        EXPECT_EQ(model.saltSeed(), 0u);
        EXPECT_FALSE(model.running());
        EXPECT_EQ(model.progress(), 0.0);
        EXPECT_TRUE(model.hashOutput().isEmpty());
        EXPECT_FALSE(model.verifyResult().has_value());
        EXPECT_FALSE(model.error().has_value());
        EXPECT_FALSE(model.elapsedSeconds().has_value());
    }
}

TEST(SecurityBcryptModel, TheCostIsKeptWithinFourToThirtyOneAndWrittenOnEveryChange) {
    Store store;
    PackToolState base;
    SecurityBcryptModel model(base, *store.defaults);
    // The same model goes through the rows in turn. The last row goes from 31 back to 4, so a
    // write that failed to follow the change would leave the older value in the settings.
    const std::pair<int, int> cases[] = {{12, 12}, {3, 4}, {-1, 4}, {31, 31}, {32, 31}, {4, 4}};
    for (const auto& [asked, kept] : cases) {
        model.setCost(asked);
        EXPECT_EQ(model.cost(), kept) << asked;
        // What is stored is the bounded value, not the one asked for: asking for 32 writes 31.
        EXPECT_EQ(store.defaults->integer(SecurityBcryptModel::costKey), kept) << asked;
    }
}

TEST(SecurityBcryptModel, TheSamplesPasswordMovesIntoItsFieldAndItsHashTurnsTheToolToVerify) {
    const ToolSample bcrypt = sampleFor(Tool::bcrypt);
    ASSERT_TRUE(bcrypt.secondary.has_value());
    for (bool before : {true, false}) {
        SCOPED_TRACE(before);
        Store store;
        PackToolState base;
        std::unique_ptr<SecurityBcryptModel> model;
        // As with the AES model, both orders are tried: a model that watches the hash and then the
        // password arrive, and one that finds them at construction. The store and the pack state
        // are declared first, so they outlive the model built on them.
        if (!before) model = std::make_unique<SecurityBcryptModel>(base, *store.defaults);
        base.setInput(qs(bcrypt.input));
        base.setSecondary(qs(*bcrypt.secondary));
        if (before) model = std::make_unique<SecurityBcryptModel>(base, *store.defaults);
        EXPECT_EQ(model->password(), qs(*bcrypt.secondary));
        EXPECT_TRUE(base.secondary().isEmpty());
        EXPECT_EQ(model->mode(), BcryptMode::verify);
    }
}

TEST(SecurityBcryptModel, OnlyAHashTextTurnsTheToolToVerify) {
    const QString hash = qs(sampleFor(Tool::bcrypt).input);
    QString otherForm = hash;
    // The first four characters are the version tag. Replacing them with another tag of the same
    // length leaves the cost, salt and digest in place, so the text still has the shape of a hash.
    otherForm.replace(0, 4, QStringLiteral("$2y$"));
    // White space around a hash is ignored and the other version tag is accepted. A proper tag and
    // cost are not enough by themselves: the third row is cut short and leaves the model hashing.
    const std::pair<QString, BcryptMode> cases[] = {
        {hash, BcryptMode::verify},
        {QStringLiteral("  ") + otherForm + QStringLiteral("\n"), BcryptMode::verify},
        {QStringLiteral("$2b$04$tooShort"), BcryptMode::hash},
        {QStringLiteral("correct horse battery staple"), BcryptMode::hash},
    };
    for (const auto& [text, mode] : cases) {
        SCOPED_TRACE(text.toStdString());
        Store store;
        PackToolState base;
        SecurityBcryptModel model(base, *store.defaults);
        base.setInput(text);
        EXPECT_EQ(model.mode(), mode);
    }
}

// Runs the model's current mode to its end on a pool of the test's own.
void runToEnd(SecurityBcryptModel& model, LiveComputePool& pool) {
    // run() returns while the work is still going on in the pool, which is why running() is true
    // straight afterwards. The wait turns the event loop so that the result can reach the model.
    // Blocking on the pool comes last and makes sure that no worker is left when the test goes on.
    model.run();
    EXPECT_TRUE(model.running());
    QTRY_VERIFY_WITH_TIMEOUT(!model.running(), 20000);
    pool.waitForDone();
}

TEST(SecurityBcryptModel, ASeventyThreeBytePasswordIsHashedWithTheNoticeAndMatchesItsFirstSeventyTwoBytes) {
    Store store;
    LiveComputePool pool;
    PackToolState base;
    SecurityBcryptModel model(base, *store.defaults, pool);
    // Cost 4 is the lowest allowed and means 2^4 = 16 rounds, which keeps the four runs of this
    // test short.
    model.setCost(4);
    // ASCII letters take one byte each in UTF-8, so this is 73 bytes, one more than bcrypt reads.
    const QString long73 = QString(72, QLatin1Char('a')) + QLatin1Char('b');
    model.setPassword(long73);
    // The flag is set as soon as the password is, before any run.
    EXPECT_TRUE(model.passwordTruncated());
    runToEnd(model, pool);
    ASSERT_FALSE(model.error().has_value()) << model.error()->toStdString();
    EXPECT_TRUE(model.hashOutput().startsWith(QStringLiteral("$2b$04$")));
    // 7 characters of tag and cost, 22 of salt and 31 of digest make the 60 of a bcrypt hash.
    EXPECT_EQ(model.hashOutput().size(), 60);
    EXPECT_EQ(model.roundsTotal(), 16u);
    EXPECT_EQ(model.roundsDone(), 16u);
    EXPECT_EQ(Text::bcryptRounds(model.roundsDone(), model.roundsTotal(), enUS), QStringLiteral("Round 16 of 16"));
    ASSERT_TRUE(Text::bcryptStatusValues(model).ok.has_value());
    EXPECT_TRUE(Text::bcryptStatusValues(model).ok->startsWith(QStringLiteral("Hashed in ")));

    // The 73rd byte is what bcrypt ignores: the first 72 match, one fewer does not.
    base.setInput(model.hashOutput());
    EXPECT_EQ(model.mode(), BcryptMode::verify);
    struct Case {
        QString password;
        bool truncated;
        bool matches;
    };
    // 75 bytes are cut to the same 72 letters that were hashed, so they match and the flag is set.
    // 71 letters are short of the limit and form a different password, so they do not match.
    const Case cases[] = {{QString(72, QLatin1Char('a')), false, true},
                          {QString(72, QLatin1Char('a')) + QStringLiteral("zzz"), true, true},
                          {QString(71, QLatin1Char('a')), false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.password.size());
        model.setPassword(c.password);
        EXPECT_EQ(model.passwordTruncated(), c.truncated);
        runToEnd(model, pool);
        ASSERT_TRUE(model.verifyResult().has_value());
        EXPECT_EQ(*model.verifyResult(), c.matches);
        const StatusLineValues status = Text::bcryptStatusValues(model);
        if (c.matches) {
            ASSERT_TRUE(status.ok.has_value());
            EXPECT_TRUE(status.ok->startsWith(QStringLiteral("The password matches the hash \u00B7 ")));
        } else {
            // A mismatch is a finished check with the answer false, yet the status line shows it
            // in its error text.
            EXPECT_EQ(status.errorText, QStringLiteral("The password does not match the hash"));
        }
    }
}

TEST(SecurityBcryptModel, AMalformedHashIsTheEnginesMessageNotAMismatch) {
    Store store;
    LiveComputePool pool;
    PackToolState base;
    SecurityBcryptModel model(base, *store.defaults, pool);
    // Set by hand, because a text this short is not recognised as a hash and would leave the model
    // hashing. Its cost of 99 is also beyond the upper bound of 31.
    model.setMode(BcryptMode::verify);
    model.setPassword(QStringLiteral("secret"));
    base.setInput(QStringLiteral("$2b$99$nothing"));
    runToEnd(model, pool);
    ASSERT_TRUE(model.error().has_value());
    // No answer, not even false: a hash that cannot be read says nothing about the password. The
    // run still starts and ends as usual, and the error is its result.
    EXPECT_FALSE(model.verifyResult().has_value());
    EXPECT_EQ(Text::bcryptStatusValues(model).errorText, model.error());
}

TEST(SecurityBcryptModel, ACancelledRunShowsNothingOfIt) {
    Store store;
    LiveComputePool pool;
    PackToolState base;
    SecurityBcryptModel model(base, *store.defaults, pool);
    // Cost 20 means 2^20 = 1,048,576 rounds, long enough for the cancel below to come while the
    // work is under way.
    model.setCost(20);
    model.setPassword(QStringLiteral("secret"));
    model.run();
    model.cancel();
    // cancel() clears the running state at once and does not wait for the worker.
    EXPECT_FALSE(model.running());
    // The order matters: once the worker has ended, whatever it posted is in the queue, and
    // delivering it then shows that the model ignores a late report. Delivered earlier, a report
    // posted afterwards would go untested.
    pool.waitForDone();
    deliverPostedEvents();
    EXPECT_FALSE(model.running());
    EXPECT_TRUE(model.hashOutput().isEmpty());
    EXPECT_FALSE(model.elapsedSeconds().has_value());
    // Starting the run raised the seed from 0, and cancelling does not take that back.
    EXPECT_EQ(model.saltSeed(), 1u);
}

TEST(SecurityBcryptModel, ANewPasswordDropsWhatTheOldOneGaveAndStopsItsRun) {
    Store store;
    LiveComputePool pool;
    PackToolState base;
    SecurityBcryptModel model(base, *store.defaults, pool);
    model.setCost(4);
    model.setPassword(QStringLiteral("first"));
    runToEnd(model, pool);
    ASSERT_FALSE(model.hashOutput().isEmpty());
    // The hash and its time belong to the first password, so they go as soon as the password
    // changes. Left standing, they would read as the result for the second.
    model.setPassword(QStringLiteral("second"));
    EXPECT_TRUE(model.hashOutput().isEmpty());
    EXPECT_FALSE(model.elapsedSeconds().has_value());
    EXPECT_FALSE(Text::bcryptStatusValues(model).ok.has_value());

    model.setCost(20);
    model.run();
    // Changing the password in the middle of a run stops it as cancel() does. The worker is then
    // waited for and its events delivered, to show that no hash of the second password turns up
    // under the third.
    model.setPassword(QStringLiteral("third"));
    EXPECT_FALSE(model.running());
    pool.waitForDone();
    deliverPostedEvents();
    EXPECT_TRUE(model.hashOutput().isEmpty());
}

TEST(SecurityBcryptModel, ClearingThePasswordKeepsTheHashAndTheCost) {
    Store store;
    PackToolState base;
    // No run is started here, so the model is given no pool of the test's own.
    SecurityBcryptModel model(base, *store.defaults);
    model.setCost(12);
    model.setPassword(QStringLiteral("secret"));
    model.clearPassword();
    EXPECT_TRUE(model.password().isEmpty());
    EXPECT_EQ(model.cost(), 12);
}

// --- CIDR

TEST(SecurityCIDRModel, StartsCalculatingWithFourPartsAndNoProbe) {
    PackToolState base;
    SecurityCIDRModel model(base);
    EXPECT_EQ(model.mode(), CIDRMode::calculate);
    EXPECT_TRUE(model.probe().isEmpty());
    EXPECT_EQ(model.parts(), 4);
    EXPECT_EQ(model.output(), SecurityCIDRModel::Output{});
}

TEST(SecurityCIDRModel, SplitPartsAreKeptWithinTwoTo65536) {
    PackToolState base;
    SecurityCIDRModel model(base);
    // Values out of range move to the nearest bound: 0 and 1 become 2, and 65537 becomes 65536.
    // Rounding to a power of two is not done here but when the split is computed.
    const std::pair<int, int> cases[] = {{8, 8}, {1, 2}, {0, 2}, {65536, 65536}, {65537, 65536}, {2, 2}};
    for (const auto& [asked, kept] : cases) {
        model.setParts(asked);
        EXPECT_EQ(model.parts(), kept) << asked;
    }
}

// Fills the inputs by hand without a model, so the bounds that setParts keeps are not applied. The
// default of four parts is the model's own starting value.
SecurityCIDRModel::Output computed(CIDRMode mode, const QString& input, const QString& probe = {}, int parts = 4) {
    SecurityCIDRModel::Inputs inputs;
    inputs.mode = mode;
    inputs.input = input;
    inputs.probe = probe;
    inputs.parts = parts;
    return SecurityCIDRModel::compute(inputs, CancellationToken::never());
}

TEST(SecurityCIDRModel, CalculateGivesTheBlocksFiguresAndTheProbesAnswer) {
    const SecurityCIDRModel::Output out =
        computed(CIDRMode::calculate, QStringLiteral("192.168.10.0/24"), QStringLiteral("192.168.10.77"));
    ASSERT_FALSE(out.error.has_value());
    // A /24 leaves 8 bits for addresses, so there are 2^8 = 256 of them. Taking off the network
    // address .0 and the broadcast address .255 leaves 254 hosts, from .1 to .254. The wildcard is
    // the mask with its bits inverted. The comparison covers the order of the rows as well as
    // their values.
    const std::vector<SecurityCIDRModel::Row> rows = {
        {QStringLiteral("Network"), QStringLiteral("192.168.10.0/24")},
        {QStringLiteral("Mask"), QStringLiteral("255.255.255.0")},
        {QStringLiteral("Wildcard"), QStringLiteral("0.0.0.255")},
        {QStringLiteral("First host"), QStringLiteral("192.168.10.1")},
        {QStringLiteral("Last host"), QStringLiteral("192.168.10.254")},
        {QStringLiteral("Addresses"), QStringLiteral("256")},
        {QStringLiteral("Hosts"), QStringLiteral("254")},
        {QStringLiteral("Probe"), QStringLiteral("192.168.10.77 is inside")},
    };
    EXPECT_EQ(out.rows, rows);
    EXPECT_EQ(Text::cidrStatusValues(out).ok, QStringLiteral("IPv4 /24"));

    struct Case {
        const char* probe;
        const char* answer;
    };
    // An IPv6 probe against an IPv4 block is answered as outside, not refused. The broadcast
    // address is inside although it is no host, and the spaces around it are gone from the answer.
    const Case cases[] = {{"192.168.11.1", "192.168.11.1 is outside"}, {"::1", "::1 is outside"},
                          {" 192.168.10.255 ", "192.168.10.255 is inside"}};
    for (const Case& c : cases) {
        const auto probed = computed(CIDRMode::calculate, QStringLiteral("192.168.10.0/24"), QString::fromUtf8(c.probe));
        // Calling back() on an empty vector is undefined, so the rows are checked first.
        ASSERT_FALSE(probed.rows.empty());
        EXPECT_EQ(probed.rows.back().value, QString::fromUtf8(c.answer));
    }
    // A bad probe says why; the block's figures stay.
    const auto bad = computed(CIDRMode::calculate, QStringLiteral("192.168.10.0/24"), QStringLiteral("300.1.1.1"));
    EXPECT_TRUE(bad.error.has_value());
    // The eight rows of a good probe less the probe's own. An error and rows can thus be present
    // in the same output.
    EXPECT_EQ(bad.rows.size(), 7u);
}

TEST(SecurityCIDRModel, APrefixPastTheAddressWidthIsTheEnginesMessageInEveryBlockMode) {
    // The expected message is read from the engine, so a change of its wording does not break this
    // test. An IPv4 address has 32 bits, which makes 33 one too many.
    const auto engine = CIDRTool::parseBlock("10.0.0.0/33");
    ASSERT_FALSE(engine.has_value());
    // Summarise is not in this list because its errors begin with a line number and would not
    // equal the engine's message.
    for (CIDRMode mode : {CIDRMode::calculate, CIDRMode::split}) {
        const auto out = computed(mode, QStringLiteral("10.0.0.0/33"));
        EXPECT_EQ(out.error, QString::fromStdString(engine.error().message));
        EXPECT_TRUE(out.rows.empty());
        EXPECT_TRUE(out.text.isEmpty());
        EXPECT_EQ(Text::cidrStatusValues(out).errorText, out.error);
        EXPECT_FALSE(Text::cidrStatusValues(out).ok.has_value());
    }
}

TEST(SecurityCIDRModel, SplitListsEqualPartsRoundedUpToAPowerOfTwo) {
    struct Case {
        const char* block;
        int parts;
        const char* text;
        const char* summary;
    };
    const Case cases[] = {
        {"192.168.10.0/24", 4, "192.168.10.0/26\n192.168.10.64/26\n192.168.10.128/26\n192.168.10.192/26",
         "4 subnets of /26"},
        {"10.0.0.0/8", 3, "10.0.0.0/10\n10.64.0.0/10\n10.128.0.0/10\n10.192.0.0/10", "4 subnets of /10"},
        {"10.1.2.3/30", 2, "10.1.2.0/31\n10.1.2.2/31", "2 subnets of /31"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.block);
        const auto out = computed(CIDRMode::split, QString::fromUtf8(c.block), {}, c.parts);
        ASSERT_FALSE(out.error.has_value()) << out.error->toStdString();
        EXPECT_EQ(out.text, QString::fromUtf8(c.text));
        EXPECT_EQ(out.summary, QString::fromUtf8(c.summary));
    }
    // The upper bound of the split: 65536 is 2^16, so /8 becomes /24. The summary writes the count
    // without grouping, as compute is given no locale.
    const auto all = computed(CIDRMode::split, QStringLiteral("10.0.0.0/8"), {}, 65536);
    EXPECT_EQ(all.summary, QStringLiteral("65536 subnets of /24"));
    // A /32 is a single address with no bit left to split on, so even two parts are an error.
    EXPECT_TRUE(computed(CIDRMode::split, QStringLiteral("10.0.0.1/32"), {}, 2).error.has_value());
}

TEST(SecurityCIDRModel, SummariseCollapsesThePastedLinesAndNamesTheFirstBadOne) {
    const auto out = computed(CIDRMode::summarise,
                              QStringLiteral("10.0.0.0/25\n10.0.0.128/25\n\n192.168.1.7\nnonsense\n10.0.1.0/24"));
    EXPECT_EQ(out.text, QStringLiteral("10.0.0.0/23\n192.168.1.7/32"));
    EXPECT_EQ(out.summary, QStringLiteral("4 blocks \u2192 2 blocks"));
    ASSERT_TRUE(out.error.has_value());
    // The blank third line is not counted as a block but does count as a line, so the number
    // matches what the user sees in the editor.
    EXPECT_TRUE(out.error->startsWith(QStringLiteral("Line 5: "))) << out.error->toStdString();
    EXPECT_EQ(Text::cidrSummariseSummary(1, 1), QStringLiteral("1 block \u2192 1 block"));
}

TEST(SecurityCIDRModel, BlankInputIsQuiet) {
    for (CIDRMode mode : allCIDRModes) {
        // White space alone is treated as no input in all the modes, so an empty editor does not
        // show an error.
        const auto out = computed(mode, QStringLiteral("  \n"));
        EXPECT_FALSE(out.error.has_value());
        EXPECT_FALSE(out.summary.has_value());
        EXPECT_TRUE(out.text.isEmpty());
        EXPECT_TRUE(out.rows.empty());
    }
}

TEST(SecurityCIDRText, WordsOfTheModes) {
    EXPECT_EQ(Text::cidrInputTitle(CIDRMode::calculate), QStringLiteral("Block"));
    EXPECT_EQ(Text::cidrInputTitle(CIDRMode::split), QStringLiteral("Block"));
    EXPECT_EQ(Text::cidrInputTitle(CIDRMode::summarise), QStringLiteral("Blocks"));
    EXPECT_EQ(Text::cidrOutputTitle(CIDRMode::split), QStringLiteral("Subnets"));
    EXPECT_EQ(Text::cidrOutputTitle(CIDRMode::summarise), QStringLiteral("Summary"));
    // A count of one takes the singular.
    EXPECT_EQ(Text::cidrSplitSummary(1, 24), QStringLiteral("1 subnet of /24"));
    EXPECT_EQ(Text::cidrBlockSummary(true, 64), QStringLiteral("IPv6 /64"));
}

}  // namespace
}  // namespace tinkerdesk
