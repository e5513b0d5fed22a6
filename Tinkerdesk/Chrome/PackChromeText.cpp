/*
 * Writes seeds and counts as field text and reads typed text back into numbers. The two readers
 * treat excess differently: parseSeed yields nothing for a value that doesn't fit, while
 * parseCount saturates, so that clamped can bring the result to a bound. An empty optional means
 * the text isn't a number, which is distinct from a typed 0.
 */
#include "Tinkerdesk/Chrome/PackChromeText.h"

#include <charconv>
#include <limits>
#include <string>
#include <string_view>

#include "TinkerdeskKit/Platform/Numbers.h"

namespace tinkerdesk {

namespace {

QString qt(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

}  // namespace

namespace PackChromeText {

QString optionsTitle(int changed) {
    if (changed == 0) return QStringLiteral("Options");
    return QStringLiteral("Options (") + QString::number(changed) + QLatin1Char(')');
}

QString count(qint64 value, const QLocale& locale) {
    return qt(Numbers::grouped(static_cast<std::int64_t>(value), locale.name().toStdString()));
}

QString plainNumber(qint64 value) { return QString::number(value); }

QString seedText(std::uint64_t seed) { return QString::number(seed); }

std::optional<std::uint64_t> parseSeed(const QString& text) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) return std::nullopt;
    std::string ascii;
    ascii.reserve(static_cast<std::size_t>(trimmed.size()));
    for (QChar c : trimmed) {
        // from_chars reads ASCII digits only; a locale's own digits or a
        // sign are not a seed.
        if (c.unicode() < u'0' || c.unicode() > u'9') return std::nullopt;
        ascii.push_back(static_cast<char>(c.unicode()));
    }
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(ascii.data(), ascii.data() + ascii.size(), value);
    // The loop let only digits through, so what can fail here is the range: 18446744073709551616,
    // one past the top, sets the error and gives nothing instead of wrapping.
    if (error != std::errc() || end != ascii.data() + ascii.size()) return std::nullopt;
    return value;
}

std::optional<qint64> parseCount(const QString& text, const QLocale& locale) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) return std::nullopt;
    bool ok = false;
    const qlonglong read = locale.toLongLong(trimmed, &ok);
    if (ok) return read;
    // Plain digits, and digits past the 64-bit range (which saturate).
    QString digits = trimmed;
    // Reached when the locale's reader refuses the text. Separators are dropped wherever they
    // stand, so a number whose grouping an edit has upset still reads.
    digits.remove(locale.groupSeparator());
    const bool negative = digits.startsWith(QLatin1Char('-')) || digits.startsWith(locale.negativeSign());
    if (negative) digits.remove(0, digits.startsWith(QLatin1Char('-')) ? 1 : locale.negativeSign().size());
    if (digits.isEmpty()) return std::nullopt;
    qint64 value = 0;
    for (QChar c : digits) {
        const int digit = c.digitValue();
        if (digit < 0) return std::nullopt;
        // Tested before multiplying, because signed overflow is undefined. After
        // 922337203685477580 a digit 7 still fits and gives the maximum, while an 8 saturates;
        // further digits then keep it there.
        if (value > (std::numeric_limits<qint64>::max() - digit) / 10) value = std::numeric_limits<qint64>::max();
        else value = value * 10 + digit;
    }
    return negative ? -value : value;
}

qint64 clamped(qint64 value, qint64 lowest, qint64 highest) {
    if (value < lowest) return lowest;
    if (value > highest) return highest;
    return value;
}

QString issueAccessibleText(const QString& location, const QString& message) {
    return location + QStringLiteral(": ") + message;
}

}  // namespace PackChromeText

}  // namespace tinkerdesk
