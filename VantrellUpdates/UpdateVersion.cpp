/*
 * Orders two version strings by trimming them, cutting them at the dots and comparing the pieces
 * in pairs until one pair differs. Each piece falls into a digit run and a remainder, held as
 * views into the caller's strings, and no digit run is turned into an integer.
 */
#include "VantrellUpdates/UpdateVersion.h"

#include <QStringList>

namespace vantrell::updates {

namespace {

struct VersionPart {
    QStringView digits;  // without leading zeros
    QStringView tag;     // whatever follows the digits
};

VersionPart split(QStringView part) {
    // isDigit() also accepts digits of other scripts; the limit to ASCII keeps text order and
    // number order the same.
    qsizetype end = 0;
    while (end < part.size() && part[end].isDigit() && part[end].unicode() < 128) ++end;
    QStringView digits = part.first(end);
    while (digits.size() > 1 && digits.front() == QLatin1Char('0')) digits = digits.sliced(1);
    // A lone zero becomes empty, so an empty part equals 0: "1..2" equals "1.0.2".
    if (digits.size() == 1 && digits.front() == QLatin1Char('0')) digits = {};
    return {digits, part.sliced(end)};
}

int sign(int value) { return (value > 0) - (value < 0); }

int compareParts(QStringView a, QStringView b) {
    const VersionPart left = split(a);
    const VersionPart right = split(b);
    // Longer digit runs (leading zeros gone) are larger numbers.
    if (left.digits.size() != right.digits.size()) return left.digits.size() < right.digits.size() ? -1 : 1;
    // At equal length, text order is number order.
    if (const int digits = sign(left.digits.compare(right.digits)); digits != 0) return digits;
    // A pre-release tag comes before the bare number.
    if (left.tag.isEmpty() != right.tag.isEmpty()) return left.tag.isEmpty() ? 1 : -1;
    // Plain text order: "b10" sorts before "b2".
    return sign(left.tag.compare(right.tag));
}

}  // namespace

int compareVersions(const QString& a, const QString& b) {
    const QStringView left = QStringView(a).trimmed();
    const QStringView right = QStringView(b).trimmed();
    const auto leftParts = left.split(QLatin1Char('.'));
    const auto rightParts = right.split(QLatin1Char('.'));
    const qsizetype count = std::max(leftParts.size(), rightParts.size());
    for (qsizetype i = 0; i < count; ++i) {
        // So "1.2" is newer than "1.2.0b1": 0 against 0b1.
        const QStringView x = i < leftParts.size() ? leftParts[i] : QStringView(u"0");
        const QStringView y = i < rightParts.size() ? rightParts[i] : QStringView(u"0");
        if (const int result = compareParts(x, y); result != 0) return result;
    }
    return 0;
}

}  // namespace vantrell::updates
