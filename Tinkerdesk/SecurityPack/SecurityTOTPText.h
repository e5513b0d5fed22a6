#pragma once
// The one-time password screen's words: the Options menu with its pickers,
// the field labels and prompts, the link section, the code card's captions
// and accessibility texts, the countdown ring's warning rule, the empty
// state, the status line and the otpauth QR code's texts. Pure functions and
// constants, so they are tested in tables without widgets.

#include <QString>

#include <array>
#include <cstdint>

#include "TinkerdeskKit/Security/TOTP.h"

namespace tinkerdesk::SecurityPackText {

inline const QString optionsHelp = QStringLiteral("Algorithm, digits, period and type (an otpauth:// link sets these)");
inline const QString algorithmTitle = QStringLiteral("Algorithm");
inline const QString digitsTitle = QStringLiteral("Digits");
inline const QString periodTitle = QStringLiteral("Period");
inline const QString kindTitle = QStringLiteral("Type");
inline const QString newSecretTitle = QStringLiteral("New Secret");
inline const QString newSecretSymbol = QStringLiteral("key");
inline const QString newSecretHelp = QStringLiteral("Generate a random 160-bit Base32 secret");

inline const QString secretHeader = QStringLiteral("Secret");
inline const QString secretLabel = QStringLiteral("Secret");
inline const QString secretPrompt = QStringLiteral("Base32 secret or otpauth:// link");
inline const QString issuerLabel = QStringLiteral("Issuer");
inline const QString issuerPrompt = QStringLiteral("Example Inc.");
inline const QString accountLabel = QStringLiteral("Account");
inline const QString accountPrompt = QStringLiteral("name@example.com");
inline const QString counterLabel = QStringLiteral("Counter");
inline const QString counterUpHelp = QStringLiteral("Next counter");
inline const QString counterDownHelp = QStringLiteral("Previous counter");
inline constexpr int fieldLabelWidth = 72;

inline const QString linkHeader = QStringLiteral("otpauth:// Link");
inline const QString qrToggleTitle = QStringLiteral("QR Code");
inline const QString qrToggleSymbol = QStringLiteral("qrcode");
inline const QString qrToggleHelp = QStringLiteral("Show the link as a QR code for an authenticator app");
inline const QString linkLabel = QStringLiteral("otpauth link");

inline const QString totpEmptySymbol = QStringLiteral("timer");
inline const QString totpEmptyTitle = QStringLiteral("Paste a Base32 secret or an otpauth:// link");
inline const QString totpTrailing = QStringLiteral("Secrets stay in memory only and are cleared when you leave this tool");

inline const QString currentCodeName = QStringLiteral("Current code");
inline const QString nextCodeName = QStringLiteral("Next code");

inline const QString qrWarning =
    QStringLiteral("Scan with an authenticator app. The code contains the secret \u2014 don't share screenshots.");
inline const QString qrCopyTitle = QStringLiteral("Copy Image");
inline const QString qrCopySymbol = QStringLiteral("doc.on.doc");
inline const QString qrImageAccessibleLabel = QStringLiteral("QR code of the otpauth link");

// The pickers' fixed choices, in menu order.
inline constexpr std::array<int, 3> digitChoices{6, 7, 8};
inline constexpr std::array<int, 4> periodChoices{15, 30, 60, 90};
inline constexpr std::array<TOTPConfig::Kind, 2> kindChoices{TOTPConfig::Kind::totp, TOTPConfig::Kind::hotp};

QString algorithmChoice(TOTPAlgorithm algorithm);
QString digitsChoice(int digits);
QString periodChoice(int seconds);
QString kindChoice(TOTPConfig::Kind kind);

// "Next" for time-based codes, "Counter 8" (the counter after this one,
// wrapping to 0 after the largest) for counter-based ones.
QString nextCodeLabel(TOTPConfig::Kind kind, std::uint64_t counter);
// "Current code 1 2 3 4 5 6": each digit read on its own.
QString currentCodeAccessibleLabel(const QString& code);
// "5 seconds left".
QString ringAccessibleLabel(int remaining);
// The ring turns orange for the last five seconds of a period.
constexpr bool ringWarns(int remaining) { return remaining < 6; }

}  // namespace tinkerdesk::SecurityPackText
