/*
 * Turns labels, reveal states, integers and durations into the texts that security screens show,
 * from the arguments alone and with no shared state.
 */
#include "Tinkerdesk/SecurityPack/SecurityPackText.h"

#include <cmath>
#include <string>

#include "TinkerdeskKit/Platform/Numbers.h"

namespace tinkerdesk::SecurityPackText {

QString valueAccessibleLabel(const QString& label, const QString& value) { return label + QStringLiteral(": ") + value; }

QString revealHelp(const QString& title, bool revealed) {
    return (revealed ? QStringLiteral("Hide ") : QStringLiteral("Show ")) + title;
}

QString revealSymbol(bool revealed) { return revealed ? QStringLiteral("eye.slash") : QStringLiteral("eye"); }

QString groupedInteger(std::int64_t value, const QLocale& locale) {
    // QLocale::name gives the language_TERRITORY form, such as en_US.
    const std::string text = Numbers::grouped(value, locale.name().toStdString());
    if (text.empty()) return QString::number(value);
    return QString::fromStdString(text);
}

QString elapsedText(double seconds) {
    // NaN compares false with everything, so the sign test alone would let it through. Zero then
    // takes the millisecond branch below.
    if (!std::isfinite(seconds) || seconds < 0) seconds = 0;
    if (seconds < 1) {
        // std::round takes halves away from zero.
        return QString::number(static_cast<long long>(std::round(seconds * 1000))) + QStringLiteral(" ms");
    }
    // One decimal from one second up: 1.5 reads "1.5 s".
    return QString::fromStdString(Numbers::fixed(seconds, 1)) + QStringLiteral(" s");
}

}  // namespace tinkerdesk::SecurityPackText
