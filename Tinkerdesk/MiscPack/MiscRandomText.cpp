/*
 * Turns the random picker's modes, finished draws and history into the strings shown on screen,
 * and reads the range fields back into numbers. Nothing here draws at random or keeps state: each
 * function works from its arguments, the mode table and fixed words. The words of a mode all come
 * through one table lookup, while the texts of a draw are built from values already drawn. Field
 * text is meant to go through trimmedField() first, because wholeNumber() and decimalNumber()
 * refuse any space left in it.
 */
#include "Tinkerdesk/MiscPack/MiscRandomText.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "Tinkerdesk/LiveCompute/LiveUTF8.h"
#include "TinkerdeskKit/Support/EnumTable.h"

namespace tinkerdesk::MiscPackText::Random {

using LiveUTF8::qt;

namespace {

// The one way into miscRandomModeTable, so a new mode needs its own row there before any of the
// functions below can serve it.
const MiscRandomModeRow& row(MiscRandomMode mode) { return enumEntry(miscRandomModeTable, mode); }

// Two overloads, as counts arrive signed and container sizes unsigned; the casts pick the matching
// 64-bit QString::number.
QString number(std::int64_t value) { return QString::number(static_cast<qlonglong>(value)); }
QString number(std::size_t value) { return QString::number(static_cast<qulonglong>(value)); }

}  // namespace

// rawValue is a string_view and carries its own length, hence qt; the other columns are
// null-terminated and go through fromUtf8.
QString title(MiscRandomMode mode) { return qt(row(mode).rawValue); }
QString verb(MiscRandomMode mode) { return QString::fromUtf8(row(mode).verb); }
QString symbol(MiscRandomMode mode) { return QString::fromUtf8(row(mode).symbol); }
QString emptyText(MiscRandomMode mode) { return QString::fromUtf8(row(mode).emptyText); }
QString actionHelp(MiscRandomMode mode) { return verb(mode) + QStringLiteral(" (Ctrl+Return)"); }
QString trailingText(MiscRandomMode mode) {
    return secureSourceName + QStringLiteral(" \u00B7 Ctrl+Return ") + verb(mode);
}

QString diceDetail(const RandomDiceRoll& roll) {
    return qt(roll.detail) + QStringLiteral("  (range ") + number(roll.minimum) + QStringLiteral("\u2013") +
           number(roll.maximum) + QStringLiteral(")");
}

QString coinsLabel(std::int64_t coins) {
    return number(coins) + QStringLiteral(" coin") + (coins == 1 ? QString() : QStringLiteral("s"));
}

QString coinsValue(const std::vector<bool>& flips) {
    // A single coin is spelled out, and coinsDetail() then returns nothing, since a tally would
    // only repeat it.
    if (flips.size() == 1) return flips[0] ? QStringLiteral("Heads") : QStringLiteral("Tails");
    QString value;
    // Slightly generous: n flips take n letters and n - 1 spaces, so 3 flips reserve 6 and use 5.
    value.reserve(static_cast<qsizetype>(flips.size() * 2));
    for (std::size_t i = 0; i < flips.size(); ++i) {
        if (i) value += QLatin1Char(' ');
        value += flips[i] ? QLatin1Char('H') : QLatin1Char('T');
    }
    return value;
}

QString coinsDetail(const std::vector<bool>& flips) {
    if (flips.size() == 1) return {};
    std::size_t heads = 0;
    for (bool flip : flips) heads += flip ? 1 : 0;
    return number(heads) + QStringLiteral(" heads \u00B7 ") + number(flips.size() - heads) + QStringLiteral(" tails");
}

QString numbersLabel(const QString& from, const QString& to, std::int64_t count, bool decimals) {
    QString label = from + QStringLiteral("\u2013") + to;
    // A single whole number drops the count, but a single decimal keeps it: 0 to 1 gives "0–1 ×
    // 1".
    if (decimals || count >= 2) label += QStringLiteral(" \u00D7 ") + number(count);
    return label;
}

QString numbersValue(const QStringList& numbers) {
    return numbers.join(numbers.size() < 13 ? QStringLiteral(", ") : QStringLiteral("\n"));
}

QString listLabel(std::int64_t pickCount, std::size_t items) {
    return number(pickCount) + QStringLiteral(" of ") + number(items);
}

QString teamsValue(const std::vector<std::vector<std::string>>& teams) {
    QStringList lines;
    for (std::size_t i = 0; i < teams.size(); ++i) {
        QStringList members;
        for (const std::string& member : teams[i]) members << qt(member);
        // Teams are numbered from 1, and one without members still gets its line, ending after the
        // colon.
        lines << QStringLiteral("Team ") + number(i + 1) + QStringLiteral(": ") + members.join(QStringLiteral(", "));
    }
    return lines.join(QLatin1Char('\n'));
}

// items is the number of names shared out over all teams, not the size of one team.
QString teamsLabel(std::size_t teams, std::size_t items) {
    return number(teams) + QStringLiteral(" teams of ") + number(items);
}

QString shuffledLabel(std::size_t items) { return QStringLiteral("Shuffled ") + number(items); }

QString trimmedField(const QString& text) {
    qsizetype start = 0, end = text.size();
    // Only spaces and tabs count as blank. A line feed or a no-break space stays in the text and
    // makes both number readers refuse it.
    const auto blank = [](QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); };
    while (start < end && blank(text[start])) ++start;
    while (end > start && blank(text[end - 1])) --end;
    return text.mid(start, end - start);
}

std::optional<std::int64_t> wholeNumber(const QString& trimmed) {
    const QByteArray bytes = trimmed.toUtf8();
    // A view into bytes, which must therefore outlive it.
    std::string_view text(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // Catches both an empty field and a lone sign.
    if (text.empty()) return std::nullopt;
    // Checked by byte, so a second sign, a decimal point and digits of other scripts all end here.
    for (char c : text)
        if (c < '0' || c > '9') return std::nullopt;
    // Read with the sign, so that the most negative number fits.
    const std::string signedText = (negative ? std::string("-") : std::string()) + std::string(text);
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(signedText.data(), signedText.data() + signedText.size(), value);
    // Digits beyond 64 bits are refused, not clamped: 9223372036854775807 reads, one more gives
    // nothing.
    if (error != std::errc() || end != signedText.data() + signedText.size()) return std::nullopt;
    return value;
}

std::optional<double> decimalNumber(const QString& trimmed) {
    const QByteArray bytes = trimmed.toUtf8();
    const char* begin = bytes.constData();
    const char* end = begin + bytes.size();
    // from_chars reads the C locale's form whatever the process locale is,
    // but takes no "+"; a "+" is allowed before anything but another sign.
    if (begin != end && *begin == '+') {
        ++begin;
        // Without this check "+-5" would lose its plus and read as -5.
        if (begin != end && (*begin == '+' || *begin == '-')) return std::nullopt;
    }
    if (begin == end) return std::nullopt;
    double value = 0;
    const auto [stop, error] = std::from_chars(begin, end, value);
    // The whole text must be used up: "1,5" stops at the comma and is refused. This comes before
    // the range check because from_chars also moves stop past a number that is out of range, so
    // "1e999x" is refused too.
    if (stop != end) return std::nullopt;
    // Past the double range the text still reads, as an infinity or zero,
    // which the engine then judges.
    if (error == std::errc::result_out_of_range) return std::strtod(std::string(begin, end).c_str(), nullptr);
    if (error != std::errc()) return std::nullopt;
    return value;
}

// Lets a result of several lines fit one row: two team lines become "Team 1: a · Team 2: b".
QString historyLine(const QString& value) {
    QString line = value;
    line.replace(QLatin1Char('\n'), QStringLiteral(" \u00B7 "));
    return line;
}

QString historyDetail(std::size_t entries) { return QStringLiteral("last ") + number(entries); }

QString resultSummary(const QString& label, const QDateTime& date, const QTimeZone& zone) {
    // Converted before formatting, so the clock follows zone whatever zone date itself carries.
    return label + QStringLiteral(" \u00B7 ") + date.toTimeZone(zone).toString(QStringLiteral("HH:mm:ss"));
}

}  // namespace tinkerdesk::MiscPackText::Random
