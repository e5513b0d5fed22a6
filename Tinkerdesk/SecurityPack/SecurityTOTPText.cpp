/*
 * Builds the texts that depend on a value, as pure functions of their arguments.
 */
#include "Tinkerdesk/SecurityPack/SecurityTOTPText.h"

#include <QStringList>

namespace tinkerdesk::SecurityPackText {

QString algorithmChoice(TOTPAlgorithm algorithm) {
    const std::string_view name = linkName(algorithm);
    // The length is passed along because a string view need not end in a zero byte.
    return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
}

QString digitsChoice(int digits) { return QString::number(digits) + QStringLiteral(" Digits"); }

QString periodChoice(int seconds) { return QString::number(seconds) + QStringLiteral(" Seconds"); }

QString kindChoice(TOTPConfig::Kind kind) {
    // Any kind other than totp reads as counter-based.
    return kind == TOTPConfig::Kind::totp ? QStringLiteral("Time-Based (TOTP)") : QStringLiteral("Counter-Based (HOTP)");
}

QString nextCodeLabel(TOTPConfig::Kind kind, std::uint64_t counter) {
    // The counter plays no part for time-based codes.
    if (kind == TOTPConfig::Kind::totp) return QStringLiteral("Next");
    // Unsigned addition wraps: the largest counter is followed by 0.
    return QStringLiteral("Counter ") + QString::number(counter + 1);
}

QString currentCodeAccessibleLabel(const QString& code) {
    QStringList digits;
    // Spaces between the characters make a screen reader speak "123456" digit by digit and not as
    // one number.
    for (const QChar c : code) digits << QString(c);
    return currentCodeName + QLatin1Char(' ') + digits.join(QLatin1Char(' '));
}

QString ringAccessibleLabel(int remaining) { return QString::number(remaining) + QStringLiteral(" seconds left"); }

}  // namespace tinkerdesk::SecurityPackText
