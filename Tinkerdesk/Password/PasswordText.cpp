/*
 * Holds the wording and the small display rules of the password screen: titles, colours, the
 * strength meter, row names, the status line and the numbers in the options. The functions keep no
 * state and mostly turn a generator value into text or a drawing value. parseCount() goes the
 * other way and reads what the user typed. Limits are applied here for display and comparison,
 * while the options keep the number as it was entered.
 */
#include "Tinkerdesk/Password/PasswordText.h"

#include <algorithm>
#include <cmath>

#include "Tinkerdesk/Chrome/ChromeStyle.h"
#include "Tinkerdesk/LiveCompute/LiveUTF8.h"

namespace tinkerdesk::PasswordText {

using LiveUTF8::qt;

QString modeTitle(PasswordMode mode) {
    switch (mode) {
        case PasswordMode::password: return QStringLiteral("Password");
        case PasswordMode::passphrase: return QStringLiteral("Passphrase");
        case PasswordMode::hex: return QStringLiteral("Hex");
        case PasswordMode::base64url: return QStringLiteral("Base64URL");
        case PasswordMode::pin: return QStringLiteral("PIN");
        case PasswordMode::custom: return QStringLiteral("Custom");
    }
    // Reached only by a value outside the enumerators. The switch has no default, so a compiler
    // can warn when a new mode lacks a title.
    return {};
}

QString stringPresetTitle(RandomStringPreset preset) {
    switch (preset) {
        case RandomStringPreset::licenseKey: return QStringLiteral("License Key");
        case RandomStringPreset::apiKey: return QStringLiteral("API Key");
        case RandomStringPreset::nanoID: return QStringLiteral("Nano ID");
        case RandomStringPreset::slug: return QStringLiteral("Slug");
    }
    return {};
}

QString alphabetPresetTitle(RandomAlphabetPreset preset) {
    switch (preset) {
        case RandomAlphabetPreset::alphanumeric: return QStringLiteral("Alphanumeric");
        case RandomAlphabetPreset::crockford: return QStringLiteral("Crockford Base32");
        case RandomAlphabetPreset::hex: return QStringLiteral("Hex");
        case RandomAlphabetPreset::noLookAlikes: return QStringLiteral("No Look-Alikes");
        case RandomAlphabetPreset::lowercase: return QStringLiteral("Lowercase + Digits");
        case RandomAlphabetPreset::digits: return QStringLiteral("Digits");
    }
    return {};
}

QString presetsHelp() {
    return QStringLiteral("License key (XXXXX-\u2026), API key (%1\u2026), Nano ID or slug").arg(qt(apiKeyPrefix));
}

QString prefixHelp() { return QStringLiteral("Fixed text before each string, e.g. ") + qt(apiKeyPrefix); }

// The count that can really be asked for: 0 becomes 1 and 5000 becomes 1000.
std::int64_t requestedCount(std::int64_t count) { return std::clamp<std::int64_t>(count, 1, PasswordOptions::maxCount); }

QString strengthLabel(PasswordStrength strength) { return qt(rawValue(strength)); }

QColor strengthColor(PasswordStrength strength, bool dark) {
    switch (strength) {
        case PasswordStrength::weak: return ChromeStyle::systemRed(dark);
        case PasswordStrength::fair: return ChromeStyle::systemOrange(dark);
        case PasswordStrength::strong: return ChromeStyle::systemGreen(dark);
        case PasswordStrength::excellent: return ChromeStyle::accent();
    }
    return {};
}

std::int64_t roundedBits(double bits) {
    // Casting an infinity or NaN to an integer is undefined, so these read as 0. Other values
    // round to the nearest whole number, 77.5 to 78.
    if (!std::isfinite(bits)) return 0;
    return static_cast<std::int64_t>(std::round(bits));
}

QString bitsText(double bits) { return QString::number(roundedBits(bits)) + QStringLiteral(" bits of entropy"); }

double meterFill(double bits) {
    // Written as a negation so that NaN, which fails every comparison, gives an empty meter along
    // with zero and negatives. Above that 128 bits fill it: 64 gives 0.5 and 200 stops at 1.
    if (!(bits > 0)) return 0;
    return std::min(bits / 128.0, 1.0);
}

QString meterAccessibleLabel(double bits) {
    return strengthLabel(PasswordTool::strength(bits)) + QStringLiteral(", ") + bitsText(bits);
}

// Rows count from 0 and names from 1, so index 2 is "password 3" in password mode and "string 3"
// in the others.
QString axName(PasswordMode mode, int index) {
    return (mode == PasswordMode::password ? QStringLiteral("password ") : QStringLiteral("string ")) +
           QString::number(index + 1);
}

QString copyRowTitle(PasswordMode mode, int index) { return QStringLiteral("Copy ") + axName(mode, index); }

// The hover wash replaces the stripe instead of adding to it. Stripes fall on odd indexes, so the
// first row is plain.
double rowBackgroundOpacity(int index, bool hovering) {
    if (hovering) return 0.06;
    return index % 2 == 1 ? 0.03 : 0;
}

std::optional<QString> headerDetail(int count) {
    if (count <= 0) return std::nullopt;
    return QString::number(count);
}

// Compares with the limited count, so 1000 strings for a typed 5000 are no shortfall, while 10 for
// a wanted 20 are. An empty result is not reported as one either.
bool showsShortfall(int generated, std::int64_t count) { return generated > 0 && generated < requestedCount(count); }

StatusLineValues statusValues(int generated, std::int64_t count) {
    StatusLineValues values;
    // A shortfall fills only the error text; the normal status and its trailing text are left
    // unset.
    if (showsShortfall(generated, count)) {
        values.errorText = QStringLiteral("Only %1 different values are possible").arg(generated);
        return values;
    }
    values.ok = okStatus;
    values.trailing = trailingStatus;
    return values;
}

QString copyAllText(const QStringList& output) { return output.join(QLatin1Char('\n')); }

QString lengthLabel(std::int64_t length) { return QStringLiteral("Length: ") + QString::number(length); }
QString wordsLabel(std::int64_t words) { return QStringLiteral("Words: ") + QString::number(words); }
QString groupsLabel(std::int64_t groupSize) {
    if (groupSize == 0) return QStringLiteral("Groups: off");
    return QStringLiteral("Groups of ") + QString::number(groupSize);
}

int sliderPosition(std::int64_t length) {
    return static_cast<int>(std::clamp<std::int64_t>(length, sliderMinimum, sliderMaximum));
}

QString alphabetHelp(int distinct) { return QString::number(distinct) + QStringLiteral(" different characters"); }
QString alphabetAccessibleLabel(int distinct) { return QStringLiteral("Alphabet, ") + alphabetHelp(distinct); }
bool showsAlphabetWarning(int distinct) { return distinct <= 1; }

// The cast picks one exact overload of toString(), whatever type std::int64_t is on the platform.
QString countText(std::int64_t count, const QLocale& locale) {
    return locale.toString(static_cast<qlonglong>(count));
}

// Tries the user's locale first, because "1.000" means a thousand in German and is no whole number
// in the C locale, which serves as the fallback. Empty text, other text and numbers beyond 64 bits
// give no value; zero and negatives are returned as typed.
std::optional<std::int64_t> parseCount(const QString& text, const QLocale& locale) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) return std::nullopt;
    bool ok = false;
    const qlonglong value = locale.toLongLong(trimmed, &ok);
    if (ok) return value;
    const qlonglong plain = QLocale::c().toLongLong(trimmed, &ok);
    if (ok) return plain;
    return std::nullopt;
}

}  // namespace tinkerdesk::PasswordText
