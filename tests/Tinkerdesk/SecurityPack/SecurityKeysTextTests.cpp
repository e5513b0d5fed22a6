// The key pair and one-time password words, the code card's codes against
// the RFC vectors and oathtool, the countdown ring's colour, the counter
// field's parsing and wrap, and the otpauth QR code read back by zbarimg.

#include <gtest/gtest.h>

#include <QImage>
#include <QLineEdit>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "Tinkerdesk/Chrome/ChromeStyle.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/SecurityPack/SecurityCounterField.h"
#include "Tinkerdesk/SecurityPack/SecurityKeyPairText.h"
#include "Tinkerdesk/SecurityPack/SecurityTOTPCard.h"
#include "Tinkerdesk/SecurityPack/SecurityTOTPQR.h"
#include "Tinkerdesk/SecurityPack/SecurityTOTPText.h"
#include "TinkerdeskKit/Security/TOTP.h"
#include "VantrellUI/VantrellThemeStore.h"

namespace tinkerdesk {
namespace {

namespace Text = SecurityPackText;

constexpr std::uint64_t largest = std::numeric_limits<std::uint64_t>::max();

TEST(SecurityKeyPairText, TypesSectionsAndFormats) {
    ASSERT_EQ(Text::keyTypeSections().size(), 2u);
    EXPECT_EQ(Text::keyTypeSections()[0].title, QStringLiteral("RSA"));
    EXPECT_EQ(Text::keyTypeSections()[1].title, QStringLiteral("Elliptic Curve"));
    QStringList names;
    for (const auto& section : Text::keyTypeSections())
        for (const KeyPairType type : section.types) names << Text::keyTypeName(type);
    EXPECT_EQ(names, (QStringList{"RSA 2048", "RSA 3072", "RSA 4096", "EC P-256", "EC P-384", "Ed25519"}));
    EXPECT_EQ(Text::keyTypeNote(KeyPairType::rsa4096), QStringLiteral("slow to generate"));
    EXPECT_EQ(Text::keyTypeNote(KeyPairType::ed25519), QStringLiteral("modern default for SSH"));
    EXPECT_EQ(Text::formatTitles(), (QStringList{"PEM (PKCS#8)", "OpenSSH"}));
}

TEST(SecurityKeyPairText, ButtonsTitlesAndStatus) {
    struct Case {
        KeyPairFormat format;
        const char* privateTitle;
        const char* publicTitle;
    };
    for (const Case& c : {Case{KeyPairFormat::openssh, "Private Key (OpenSSH)", "Public Key (authorized_keys)"},
                          Case{KeyPairFormat::pem, "Private Key (PKCS#8)", "Public Key (SPKI)"}}) {
        EXPECT_EQ(Text::privateKeyTitle(c.format), QString::fromUtf8(c.privateTitle));
        EXPECT_EQ(Text::publicKeyTitle(c.format), QString::fromUtf8(c.publicTitle));
    }
    EXPECT_EQ(Text::generateTitle(false), QStringLiteral("Generate"));
    EXPECT_EQ(Text::generateTitle(true), QStringLiteral("Regenerate"));
    EXPECT_EQ(Text::generateHelp(KeyPairType::rsa3072), QStringLiteral("Generate a new RSA 3072 key pair (Ctrl+Return)"));
    EXPECT_EQ(Text::generateLink(KeyPairType::ed25519), QStringLiteral("Generate Ed25519"));
    EXPECT_EQ(Text::generatedText(QStringLiteral("12 ms")),
              QStringLiteral("Generated in 12 ms \u00B7 never leaves this computer"));

    KeyPairOutput output;
    output.openSSHPublic = "ssh-ed25519 AAAA me@host";
    output.publicPEM = "-----BEGIN PUBLIC KEY-----\nAA==\n-----END PUBLIC KEY-----\n";
    output.openSSHPrivate = "-----BEGIN OPENSSH PRIVATE KEY-----\n";
    output.privatePEM = "-----BEGIN PRIVATE KEY-----\n";
    output.summary = "Ed25519";
    // The authorized_keys line ends in the line feed of a file of it; the
    // PEM blocks already do.
    EXPECT_EQ(Text::publicKeyText(KeyPairFormat::openssh, output), QStringLiteral("ssh-ed25519 AAAA me@host\n"));
    EXPECT_EQ(Text::publicKeyText(KeyPairFormat::pem, output), QString::fromStdString(output.publicPEM));
    EXPECT_EQ(Text::privateKeyText(KeyPairFormat::openssh, output), QString::fromStdString(output.openSSHPrivate));
    EXPECT_EQ(Text::privateKeyText(KeyPairFormat::pem, output), QString::fromStdString(output.privatePEM));
    EXPECT_EQ(Text::keyRowValue(output, "ssh-ed25519"), QStringLiteral("Ed25519 \u00B7 ssh-ed25519"));

    struct Name {
        KeyPairFormat format;
        bool privateKey;
        const char* sshType;
        const char* name;
    };
    for (const Name& n : {Name{KeyPairFormat::openssh, true, "ssh-ed25519", "id_ed25519"},
                          Name{KeyPairFormat::openssh, false, "ssh-ed25519", "id_ed25519.pub"},
                          Name{KeyPairFormat::openssh, true, "ssh-rsa", "id_rsa"},
                          Name{KeyPairFormat::openssh, false, "ecdsa-sha2-nistp384", "id_ecdsa.pub"},
                          Name{KeyPairFormat::pem, true, "ssh-rsa", "private-key.pem"},
                          Name{KeyPairFormat::pem, false, "ssh-ed25519", "public-key.pem"}})
        EXPECT_EQ(Text::keyFileName(n.format, n.privateKey, n.sshType), QString::fromUtf8(n.name)) << n.name;
}

TEST(SecurityTOTPText, PickerChoicesAndCaptions) {
    EXPECT_EQ(Text::algorithmChoice(TOTPAlgorithm::sha1), QStringLiteral("SHA1"));
    EXPECT_EQ(Text::algorithmChoice(TOTPAlgorithm::sha512), QStringLiteral("SHA512"));
    EXPECT_EQ(Text::digitsChoice(7), QStringLiteral("7 Digits"));
    EXPECT_EQ(Text::periodChoice(90), QStringLiteral("90 Seconds"));
    EXPECT_EQ(Text::kindChoice(TOTPConfig::Kind::totp), QStringLiteral("Time-Based (TOTP)"));
    EXPECT_EQ(Text::kindChoice(TOTPConfig::Kind::hotp), QStringLiteral("Counter-Based (HOTP)"));

    struct Case {
        TOTPConfig::Kind kind;
        std::uint64_t counter;
        const char* label;
    };
    for (const Case& c : {Case{TOTPConfig::Kind::totp, 41, "Next"}, Case{TOTPConfig::Kind::hotp, 0, "Counter 1"},
                          Case{TOTPConfig::Kind::hotp, 9223372036854775807ull, "Counter 9223372036854775808"},
                          Case{TOTPConfig::Kind::hotp, largest, "Counter 0"}})
        EXPECT_EQ(Text::nextCodeLabel(c.kind, c.counter), QString::fromUtf8(c.label)) << c.counter;
    EXPECT_EQ(Text::currentCodeAccessibleLabel(QStringLiteral("123456")), QStringLiteral("Current code 1 2 3 4 5 6"));
    EXPECT_EQ(Text::ringAccessibleLabel(5), QStringLiteral("5 seconds left"));
}

TOTPConfig rfcConfig(TOTPConfig::Kind kind, int digits, std::uint64_t counter = 0) {
    TOTPConfig config;
    config.kind = kind;
    config.secret = toBytes("12345678901234567890");
    config.digits = digits;
    config.counter = counter;
    return config;
}

TEST(SecurityTOTPCodes, FollowTheRFCVectors) {
    struct Case {
        TOTPConfig config;
        double seconds;
        std::string code;
        std::string next;
        std::optional<int> remaining;
        const char* nextLabel;
    };
    const Case cases[] = {
        // RFC 6238: 59 s is the last second of step 1; step 2 follows.
        {rfcConfig(TOTPConfig::Kind::totp, 8), 59, "94287082", "37359152", 1, "Next"},
        {rfcConfig(TOTPConfig::Kind::totp, 8), 1111111109, "07081804", "14050471", 1, "Next"},
        {rfcConfig(TOTPConfig::Kind::totp, 6), 1111111111, "050471",
         TOTP::hotp(toBytes("12345678901234567890"), 37037038, 6, TOTPAlgorithm::sha1), 29, "Next"},
        // RFC 4226: the counter's own code; the clock plays no part.
        {rfcConfig(TOTPConfig::Kind::hotp, 6, 0), 1111111111, "755224", "287082", std::nullopt, "Counter 1"},
        {rfcConfig(TOTPConfig::Kind::hotp, 6, 8), 0, "399871", "520489", std::nullopt, "Counter 9"},
        // The largest counter is followed by 0.
        {rfcConfig(TOTPConfig::Kind::hotp, 6, largest), 0,
         TOTP::hotp(toBytes("12345678901234567890"), largest, 6, TOTPAlgorithm::sha1), "755224", std::nullopt,
         "Counter 0"},
    };
    for (const Case& c : cases) {
        const SecurityTOTPCodes codes = securityTOTPCodes(c.config, c.seconds);
        EXPECT_EQ(codes.code, QString::fromStdString(c.code)) << c.seconds;
        EXPECT_EQ(codes.next, QString::fromStdString(c.next)) << c.seconds;
        EXPECT_EQ(codes.remaining, c.remaining) << c.seconds;
        EXPECT_EQ(codes.nextLabel, QString::fromUtf8(c.nextLabel)) << c.seconds;
        EXPECT_EQ(codes.period, 30);
    }
}

TEST(SecurityTOTPCodes, AgreeWithOathtool) {
    const QString oathtool = QStandardPaths::findExecutable(QStringLiteral("oathtool"));
    if (oathtool.isEmpty()) GTEST_SKIP() << "oathtool is not installed";
    auto config = TOTP::parse("JBSWY3DPEHPK3PXP");
    ASSERT_TRUE(config);
    struct Case {
        TOTPAlgorithm algorithm;
        int digits;
        const char* option;
    };
    for (const Case& c : {Case{TOTPAlgorithm::sha1, 6, "--totp"}, Case{TOTPAlgorithm::sha256, 8, "--totp=sha256"},
                          Case{TOTPAlgorithm::sha512, 7, "--totp=sha512"}}) {
        TOTPConfig cfg = config.value();
        cfg.algorithm = c.algorithm;
        cfg.digits = c.digits;
        QProcess process;
        // An absolute moment in UTC, so the machine's zone plays no part.
        process.start(oathtool, {QString::fromLatin1(c.option), QStringLiteral("-d"), QString::number(c.digits),
                                 QStringLiteral("-b"), QStringLiteral("-N"), QStringLiteral("2005-03-18 01:58:29 UTC"),
                                 QStringLiteral("JBSWY3DPEHPK3PXP")});
        ASSERT_TRUE(process.waitForFinished());
        const QString expected = QString::fromUtf8(process.readAllStandardOutput()).trimmed();
        EXPECT_EQ(securityTOTPCodes(cfg, 1111111109).code, expected) << c.option;
    }
}

TEST(SecurityTOTPRing, TurnsOrangeForTheLastFiveSeconds) {
    struct Case {
        int remaining;
        bool orange;
    };
    {
        SecurityTOTPRing ring;
        for (const Case& c : {Case{1, true}, Case{5, true}, Case{6, false}, Case{30, false}}) {
            ring.setRemaining(c.remaining, 30);
            const bool isDark = vantrell::VantrellEnvironment::isDark(&ring);
            const QColor orange = ChromeStyle::systemOrange(isDark);
            EXPECT_EQ(Text::ringWarns(c.remaining), c.orange) << c.remaining;
            EXPECT_EQ(ring.arcColor() == orange, c.orange) << c.remaining;
            if (!c.orange) {
                EXPECT_EQ(ring.arcColor(), ChromeStyle::themed(vantrell::VantrellThemeToken::accent, &ring)) << c.remaining;
            }
            EXPECT_EQ(ring.accessibleName(), Text::ringAccessibleLabel(c.remaining));
        }
    }
}

TEST(SecurityCounterField, ParsesSixtyFourBitDecimalsOnly) {
    struct Case {
        const char* text;
        std::optional<std::uint64_t> value;
    };
    for (const Case& c : {Case{"0", 0}, Case{"42", 42}, Case{"007", 7}, Case{"18446744073709551615", largest},
                          Case{"18446744073709551616", std::nullopt}, Case{"99999999999999999999", std::nullopt},
                          Case{"", std::nullopt}, Case{"-1", std::nullopt}, Case{"1e3", std::nullopt},
                          Case{"\u0661", std::nullopt}})
        EXPECT_EQ(SecurityCounterField::parse(QString::fromUtf8(c.text)), c.value) << c.text;
}

TEST(SecurityCounterField, StepsWrapAtTheLargestValueAndStopAtZero) {
    struct Case {
        std::uint64_t from;
        int direction;
        std::uint64_t to;
    };
    for (const Case& c : {Case{0, 1, 1}, Case{9223372036854775807ull, 1, 9223372036854775808ull},
                          Case{largest, 1, 0}, Case{0, -1, 0}, Case{5, -1, 4}, Case{largest, -1, largest - 1}})
        EXPECT_EQ(SecurityCounterField::stepped(c.from, c.direction), c.to) << c.from << " " << c.direction;

    SecurityCounterField field;
    std::optional<std::uint64_t> edited;
    QObject::connect(&field, &SecurityCounterField::valueEdited, [&](std::uint64_t value) { edited = value; });
    field.setValue(largest);
    EXPECT_FALSE(edited);
    EXPECT_EQ(field.lineEdit()->text(), QStringLiteral("18446744073709551615"));
    field.upButton()->click();
    EXPECT_EQ(edited, 0u);
    EXPECT_EQ(field.lineEdit()->text(), QStringLiteral("0"));
    EXPECT_FALSE(field.downButton()->isEnabled());
    field.downButton()->click();
    EXPECT_EQ(field.value(), 0u);

    // A typed number past 64 bits is not taken; the field shows the value
    // again when editing ends.
    field.lineEdit()->setText(QStringLiteral("18446744073709551616"));
    emit field.lineEdit()->textEdited(field.lineEdit()->text());
    EXPECT_EQ(field.value(), 0u);
    emit field.lineEdit()->editingFinished();
    EXPECT_EQ(field.lineEdit()->text(), QStringLiteral("0"));
    field.lineEdit()->setText(QStringLiteral("77"));
    emit field.lineEdit()->textEdited(field.lineEdit()->text());
    EXPECT_EQ(field.value(), 77u);
    EXPECT_EQ(edited, 77u);
}

std::optional<QString> readBack(const QImage& image) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("code.png"));
    if (!image.save(path)) return std::nullopt;
    QProcess zbar;
    zbar.start(QStringLiteral("zbarimg"), {QStringLiteral("--raw"), QStringLiteral("-q"), path});
    if (!zbar.waitForFinished() || zbar.exitCode() != 0) return std::nullopt;
    QString text = QString::fromUtf8(zbar.readAllStandardOutput());
    if (text.endsWith(QLatin1Char('\n'))) text.chop(1);
    return text;
}

TEST(SecurityTOTPQR, TheCodeReadsBackAsExactlyItsLink) {
    if (QStandardPaths::findExecutable(QStringLiteral("zbarimg")).isEmpty()) GTEST_SKIP() << "zbarimg is not installed";
    const QString links[] = {
        QStringLiteral("otpauth://totp/Example%20Inc.:name@example.com?secret=JBSWY3DPEHPK3PXP&issuer=Example%20Inc."),
        QStringLiteral("otpauth://hotp/b%C3%BCro?secret=GEZDGNBVGY3TQOJQGEZDGNBVGY3TQOJQ&algorithm=SHA512&digits=8&"
                       "counter=18446744073709551615"),
    };
    for (const QString& link : links) {
        const QImage image = SecurityTOTPQR::render(link.toUtf8());
        ASSERT_FALSE(image.isNull());
        // A whole number of pixels per module, at least 512 across.
        EXPECT_GE(image.width(), SecurityTOTPQR::targetPixels);
        EXPECT_EQ(image.width(), image.height());
        EXPECT_EQ(readBack(image), link);
    }
}

TEST(SecurityTOTPQR, ALinkPastLevelMHasNoPicture) {
    // Level M holds 2331 bytes in byte mode.
    EXPECT_TRUE(SecurityTOTPQR::render(QByteArray(2400, 'A')).isNull());
    EXPECT_FALSE(SecurityTOTPQR::render(QByteArray(2000, 'A')).isNull());
}

}  // namespace
}  // namespace tinkerdesk
