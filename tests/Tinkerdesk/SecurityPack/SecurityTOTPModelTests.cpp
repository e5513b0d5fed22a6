// The one-time password model: parsing with the engine's messages, what a
// link overwrites and a bare secret leaves, adopting the pack input and
// forgetting the secret, New Secret, and the changed-option count.

#include <gtest/gtest.h>

#include <QSignalSpy>

#include <limits>

#include "Tinkerdesk/Core/PackStates.h"
#include "Tinkerdesk/SecurityPack/SecurityTOTPModel.h"
#include "TinkerdeskKit/Security/TOTP.h"

namespace tinkerdesk {
namespace {

// The state must stay above the model: members are built in this order and destroyed in reverse,
// so the model never holds a state that is not there.
struct Fixture {
    PackToolState base;
    SecurityTOTPModel model{base};
};

// No secret is a resting state and not a failure: there is no error, but no config either, as that
// needs a secret.
TEST(SecurityTOTPModel, StartsEmptyWithTheDefaultOptions) {
    Fixture f;
    EXPECT_TRUE(f.model.secretText().isEmpty());
    EXPECT_TRUE(f.model.issuer().isEmpty());
    EXPECT_TRUE(f.model.account().isEmpty());
    EXPECT_EQ(f.model.algorithm(), TOTPAlgorithm::sha1);
    EXPECT_EQ(f.model.digits(), 6);
    EXPECT_EQ(f.model.period(), 30);
    EXPECT_EQ(f.model.kind(), TOTPConfig::Kind::totp);
    EXPECT_EQ(f.model.counter(), 0u);
    EXPECT_FALSE(f.model.showQR());
    EXPECT_FALSE(f.model.error());
    EXPECT_FALSE(f.model.secret());
    EXPECT_FALSE(f.model.config());
    EXPECT_EQ(f.model.changedOptionCount(), 0);
}

TEST(SecurityTOTPModel, ShowsEachEngineMessage) {
    // The cases stand on both sides of a range where there is one: a period of 0 and one of 3601
    // both fail against 1 to 3600. The text " - -" is only separators, so nothing is left of it
    // and it counts as an empty secret, unlike blank text, which is no error.
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"https://example.com/?secret=JBSWY3DP", "Only otpauth:// links are supported."},
        {" - -", "The secret is empty."},
        {"otpauth://totp/a?issuer=x", "The link has no secret= parameter."},
        {"otpauth://push/a?secret=JBFHX9CSUMMI2IFV", "The link type must be totp or hotp (otpauth://totp/\u2026)."},
        {"otpauth://totp/a?secret=JBFHX9CSUMMI2IFV&algorithm=MD5",
         "Unsupported algorithm \u201cMD5\u201d (use SHA1, SHA256 or SHA512)."},
        {"otpauth://hotp/a?secret=JBFHX9CSUMMI2IFV", "An hotp link needs a numeric counter= parameter."},
        {"otpauth://hotp/a?secret=JBFHX9CSUMMI2IFV&counter=-1", "An hotp link needs a numeric counter= parameter."},
        {"otpauth://totp/a?secret=JBFHX9CSUMMI2IFV&digits=9", "digits must be 6, 7 or 8."},
        {"otpauth://totp/a?secret=JBFHX9CSUMMI2IFV&period=0", "period must be 1\u20133600 seconds."},
        {"otpauth://totp/a?secret=JBFHX9CSUMMI2IFV&period=3601", "period must be 1\u20133600 seconds."},
    };
    for (const Case& c : cases) {
        Fixture f;
        f.model.setSecretText(QStringLiteral("JBFHX9CSUMMI2IFV"));
        // The model must hold a secret at this point, or its absence after the bad text would
        // prove nothing.
        ASSERT_TRUE(f.model.secret());
        f.model.setSecretText(QString::fromUtf8(c.text));
        EXPECT_EQ(f.model.error(), QString::fromUtf8(c.message)) << c.text;
        // No code of the earlier secret beside text that no longer parses.
        EXPECT_FALSE(f.model.secret()) << c.text;
        EXPECT_FALSE(f.model.config()) << c.text;
    }
    // The Base32 decoder's own message follows the engine's prefix.
    Fixture f;
    // The digit 1 is outside the Base32 alphabet, which has A to Z and 2 to 7. Only the prefix is
    // compared, so the decoder may word the rest as it likes.
    f.model.setSecretText(QStringLiteral("JBSWY3DP1"));
    ASSERT_TRUE(f.model.error());
    EXPECT_TRUE(f.model.error()->startsWith(QStringLiteral("The secret is not valid Base32: "))) << f.model.error()->toStdString();
    // A link the engine cannot read at all.
    f.model.setSecretText(QStringLiteral("otpauth://"));
    ASSERT_TRUE(f.model.error());
    EXPECT_FALSE(f.model.secret());
}

TEST(SecurityTOTPModel, BlankTextIsNoErrorAndNoCode) {
    for (const char* text : {"", " ", "\n\t \n"}) {
        Fixture f;
        // A foreign link goes in first because a fresh model has no error to clear, and setting ""
        // on it would be no change at all.
        f.model.setSecretText(QStringLiteral("nope://x"));
        f.model.setSecretText(QString::fromUtf8(text));
        EXPECT_FALSE(f.model.error()) << text;
        EXPECT_FALSE(f.model.secret()) << text;
    }
}

// The seven are issuer, account, algorithm, digits, period, kind and counter. The steps share one
// model on purpose, as each shows what the text before it left behind.
TEST(SecurityTOTPModel, ALinkSetsItsSevenPropertiesABareSecretNone) {
    Fixture f;
    f.model.setSecretText(QStringLiteral(
        "otpauth://hotp/ACME:ada@example.com?secret=JBFHX9CSUMMI2IFV&algorithm=SHA512&digits=8&counter=18446744073709551615"));
    ASSERT_FALSE(f.model.error());
    EXPECT_EQ(f.model.issuer(), QStringLiteral("ACME"));
    EXPECT_EQ(f.model.account(), QStringLiteral("ada@example.com"));
    EXPECT_EQ(f.model.algorithm(), TOTPAlgorithm::sha512);
    EXPECT_EQ(f.model.digits(), 8);
    EXPECT_EQ(f.model.kind(), TOTPConfig::Kind::hotp);
    // The counter in the link is 2^64 - 1, the largest value that fits, so a parser going through
    // a signed or narrower type would fail here.
    EXPECT_EQ(f.model.counter(), std::numeric_limits<std::uint64_t>::max());
    // Algorithm, digits and kind differ from their defaults. The period is still 30, and the
    // issuer, account and counter are not options that count.
    EXPECT_EQ(f.model.changedOptionCount(), 3);

    // A bare secret keeps the link's properties.
    f.model.setSecretText(QStringLiteral("gezd gnbv-gy3t qojq"));
    EXPECT_FALSE(f.model.error());
    EXPECT_EQ(f.model.issuer(), QStringLiteral("ACME"));
    EXPECT_EQ(f.model.digits(), 8);
    EXPECT_EQ(f.model.kind(), TOTPConfig::Kind::hotp);
    // Lower case and separators give the plain secret; the link carries it
    // upper-case, unpadded and unbroken.
    const auto config = f.model.config();
    // The config is dereferenced next, so the test must end here if there is none.
    ASSERT_TRUE(config);
    // 16 Base32 characters of 5 bits are 80 bits, which gives the 10 bytes of "1234567890".
    EXPECT_EQ(config->secret, toBytes("1234567890"));
    // The "&" in the search text marks the end of the value, so a secret with anything after it
    // would not match.
    EXPECT_NE(TOTP::uri(*config).find("secret=GEZDGNBVGY3TQOJQ&"), std::string::npos) << TOTP::uri(*config);

    // A time-based link sets the counter back to 0 and the period it names.
    f.model.setSecretText(QStringLiteral("otpauth://totp/x?secret=JBFHX9CSUMMI2IFV&period=45"));
    EXPECT_EQ(f.model.counter(), 0u);
    EXPECT_EQ(f.model.period(), 45);
    EXPECT_EQ(f.model.kind(), TOTPConfig::Kind::totp);
    // This label has no "issuer:" part, so the issuer from the first link is emptied and not kept.
    EXPECT_EQ(f.model.issuer(), QString());
    EXPECT_EQ(f.model.account(), QStringLiteral("x"));
    // 45 seconds is none of the menu's periods and counts as changed.
    EXPECT_EQ(f.model.changedOptionCount(), 1);
}

// Parsing this link again would empty the issuer, which it does not name, and so lose what the
// user typed into that field.
TEST(SecurityTOTPModel, TheSameTextDoesNotParseAgain) {
    Fixture f;
    f.model.setSecretText(QStringLiteral("otpauth://totp/x?secret=JBFHX9CSUMMI2IFV"));
    f.model.setIssuer(QStringLiteral("Edited"));
    // The spy starts after the edit, so the signal of setIssuer() is not counted.
    QSignalSpy changes(&f.model, &SecurityPackModel::changed);
    f.model.setSecretText(QStringLiteral("otpauth://totp/x?secret=JBFHX9CSUMMI2IFV"));
    EXPECT_EQ(changes.count(), 0);
    EXPECT_EQ(f.model.issuer(), QStringLiteral("Edited"));
}

TEST(SecurityTOTPModel, TheOptionsCount) {
    struct Case {
        TOTPAlgorithm algorithm;
        int digits;
        int period;
        TOTPConfig::Kind kind;
        int count;
    };
    // Each option that differs from its default adds one: 7 digits and 15 seconds give 2, and
    // changing all four gives 4. The first case sets the defaults themselves and stays at 0, so
    // values are compared and edits are not counted.
    for (const Case& c : {Case{TOTPAlgorithm::sha1, 6, 30, TOTPConfig::Kind::totp, 0},
                          Case{TOTPAlgorithm::sha256, 6, 30, TOTPConfig::Kind::totp, 1},
                          Case{TOTPAlgorithm::sha1, 7, 15, TOTPConfig::Kind::totp, 2},
                          Case{TOTPAlgorithm::sha512, 8, 60, TOTPConfig::Kind::hotp, 4}}) {
        Fixture f;
        f.model.setAlgorithm(c.algorithm);
        f.model.setDigits(c.digits);
        f.model.setPeriod(c.period);
        f.model.setKind(c.kind);
        EXPECT_EQ(f.model.changedOptionCount(), c.count);
    }
}

// Adopting moves the text: the model gets it unchanged and the shared pack input is left empty, so
// the secret does not remain there.
TEST(SecurityTOTPModel, AdoptsThePackInputAndEmptiesIt) {
    struct Case {
        const char* input;
        const char* secretText;
        bool adopted;
    };
    for (const Case& c : {Case{"", "", false}, Case{"  ", "  ", true}, Case{"JBFHX9CSUMMI2IFV", "JBFHX9CSUMMI2IFV", true},
                          Case{"otpauth://totp/a?secret=JBFHX9CSUMMI2IFV", "otpauth://totp/a?secret=JBFHX9CSUMMI2IFV", true}}) {
        Fixture f;
        f.base.setInput(QString::fromUtf8(c.input));
        f.model.adoptPackInput();
        EXPECT_EQ(f.model.secretText(), QString::fromUtf8(c.secretText)) << c.input;
        EXPECT_TRUE(f.base.input().isEmpty()) << c.input;
        // Two spaces are carried over as they are but give no secret, so the expectation looks at
        // the trimmed input.
        EXPECT_EQ(f.model.secret().has_value(), QString::fromUtf8(c.input).trimmed().size() > 0) << c.input;
    }
}

TEST(SecurityTOTPModel, ClearSecretForgetsTheSecretAndKeepsTheOptions) {
    Fixture f;
    // Counter 7 and 7 digits differ from the defaults 0 and 6, so a clear that reset them would be
    // noticed.
    f.model.setSecretText(QStringLiteral("otpauth://hotp/ACME:ada?secret=JBFHX9CSUMMI2IFV&counter=7&digits=7"));
    // Switched on so that the check below can see it go off along with the secret.
    f.model.setShowQR(true);
    f.model.clearSecret();
    EXPECT_TRUE(f.model.secretText().isEmpty());
    EXPECT_FALSE(f.model.secret());
    EXPECT_FALSE(f.model.error());
    EXPECT_FALSE(f.model.showQR());
    EXPECT_FALSE(f.model.config());
    EXPECT_EQ(f.model.issuer(), QStringLiteral("ACME"));
    EXPECT_EQ(f.model.account(), QStringLiteral("ada"));
    EXPECT_EQ(f.model.counter(), 7u);
    EXPECT_EQ(f.model.digits(), 7);
    EXPECT_EQ(f.model.kind(), TOTPConfig::Kind::hotp);

    // A failed parse goes too.
    f.model.setSecretText(QStringLiteral("ftp://x"));
    f.model.clearSecret();
    EXPECT_FALSE(f.model.error());
}

// Starts from a counter-based link to show the change of kind. Unlike a time-based link, which
// sets the counter to 0, a new secret leaves the 7 in place.
TEST(SecurityTOTPModel, NewSecretIsTimeBasedAndKeepsTheRest) {
    Fixture f;
    f.model.setSecretText(QStringLiteral("otpauth://hotp/ACME:ada?secret=JBFHX9CSUMMI2IFV&counter=7&digits=8&algorithm=SHA256"));
    f.model.generateSecret();
    EXPECT_EQ(f.model.kind(), TOTPConfig::Kind::totp);
    EXPECT_EQ(f.model.secretText().size(), 32);
    // The text must be bare Base32, without padding or separators.
    for (const QChar c : f.model.secretText())
        EXPECT_TRUE((c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('2') && c <= QLatin1Char('7')));
    ASSERT_TRUE(f.model.secret());
    // 32 characters of 5 bits are 160 bits, which is 20 bytes exactly.
    EXPECT_EQ(f.model.secret()->size(), 20u);
    EXPECT_EQ(f.model.issuer(), QStringLiteral("ACME"));
    EXPECT_EQ(f.model.digits(), 8);
    EXPECT_EQ(f.model.algorithm(), TOTPAlgorithm::sha256);
    EXPECT_EQ(f.model.counter(), 7u);
    // Copied out because the next call replaces the text; two calls in a row must not give the
    // same secret.
    const QString first = f.model.secretText();
    f.model.generateSecret();
    EXPECT_NE(f.model.secretText(), first);
}

}  // namespace
}  // namespace tinkerdesk
